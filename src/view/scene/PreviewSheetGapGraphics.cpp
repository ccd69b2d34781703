#include "view/scene/PreviewSheetGapGraphics.h"

#include "view/scene/AddPageGraphicsPathItem.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"

#include <QPen>

PreviewSheetGapGraphics::PreviewSheetGapGraphics(PreviewSheetGraphics* preview, DataTypes::Location location)
    : QGraphicsRectItem(preview)
    , mPreview(preview)
    , mLocation(location)
    , mButton(new AddPageGraphicsPathItem(preview, location))
{
    setPen(QPen(Qt::NoPen));
}

PreviewSheetGapGraphics::~PreviewSheetGapGraphics() = default;

void PreviewSheetGapGraphics::adjustGeometry(const QRectF& rect)
{
    setRect(rect);
    mButton->setPos(rect.x() + rect.width() / 2.0,
                    rect.y() + rect.height() / 2.0 - OverviewDisplayGraphics::kPreviewSheetCaptionHeight / 2.0);
}

void PreviewSheetGapGraphics::setHovering(bool hovering, bool* changed)
{
    HoverGraphics::setHovering(hovering, changed);
    const bool offered = hovering && mPreview && mPreview->canAddSheet(mLocation);
    mButton->setVisible(offered);
    mButton->setToolTip(offered ? PreviewSheetGraphics::tr("Add Sheet") : QString());
}

bool PreviewSheetGapGraphics::overwriteHoverCursor(QCursor&)
{
    return false;
}

void PreviewSheetGapGraphics::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
