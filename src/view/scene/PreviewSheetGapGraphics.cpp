/*
 * Keeps an unpainted strip beside a preview and shows an add button there while the strip is
 * hovered and the preview can take a sheet on that side. The button is made on first demand.
 * Layout may come before or after that, so whichever comes second places the button.
 */
#include "view/scene/PreviewSheetGapGraphics.h"

#include "view/scene/AddPageGraphicsPathItem.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"

#include <QPen>

PreviewSheetGapGraphics::PreviewSheetGapGraphics(PreviewSheetGraphics* preview, DataTypes::Location location)
    : QGraphicsRectItem(preview)
    , mPreview(preview)
    , mLocation(location)
{
    setPen(QPen(Qt::NoPen));
}

PreviewSheetGapGraphics::~PreviewSheetGapGraphics() = default;

AddPageGraphicsPathItem* PreviewSheetGapGraphics::addButton()
{
    if (mButton)
        return mButton;
    mButton = new AddPageGraphicsPathItem(mPreview, mLocation);
    // Stacked right above its gap, where it stood when every gap made it at once.
    if (mPreview) {
        const QList<QGraphicsItem*> siblings = mPreview->childItems();
        // A gap missing from the list gives -1 + 1 = 0 and is skipped; for a gap at index 1, the
        // button goes below the sibling at index 2.
        const int after = int(siblings.indexOf(this)) + 1;
        if (after > 0 && after < siblings.size() && siblings.at(after) != mButton)
            mButton->stackBefore(siblings.at(after));
    }
    placeButton();
    return mButton;
}

// Callers must have set mButton. The strip's height includes the caption, so half the caption
// height is taken off its middle.
void PreviewSheetGapGraphics::placeButton()
{
    if (!mLaidOut)
        return;
    const QRectF area = rect();
    mButton->setPos(area.x() + area.width() / 2.0,
                    area.y() + area.height() / 2.0 - OverviewDisplayGraphics::kPreviewSheetCaptionHeight / 2.0);
}

void PreviewSheetGapGraphics::adjustGeometry(const QRectF& rect)
{
    setRect(rect);
    mLaidOut = true;
    if (mButton)
        placeButton();
}

void PreviewSheetGapGraphics::setHovering(bool hovering, bool* changed)
{
    HoverGraphics::setHovering(hovering, changed);
    const bool offered = hovering && mPreview && mPreview->canAddSheet(mLocation);
    // A button never made is hidden and without a tool tip already.
    if (!offered && !mButton)
        return;
    // With nothing offered the button already exists here, so it is only hidden, not made.
    addButton()->setVisible(offered);
    mButton->setToolTip(offered ? PreviewSheetGraphics::tr("Add Sheet") : QString());
}

bool PreviewSheetGapGraphics::overwriteHoverCursor(QCursor&)
{
    return false;
}

void PreviewSheetGapGraphics::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
