/*
 * Keeps an embossed text's look in step with the model and, in the editor, tests at each paint
 * whether the text lies inside the cover's allowed areas. After the base painting,
 * checkItemIsOutstanding() stores the result in the item's flag, and
 * checkItemIsOutstandingVisibility() derives the badge's visibility from that flag, the display
 * mode and the editing state. Property changes take another path: they restyle the document or
 * refresh the badge without repeating the geometry test.
 */
#include "view/items/EmbossingTextItemGraphics.h"

#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/items/OutstandingErrorItem.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTransform>

#include <cstring>
#include <utility>

namespace {

// Falls back to comparing the text, so equal keys at different addresses match; a null key matches
// nothing.
bool isKey(PropertyKeyType key, const char* name)
{
    return key && (key == name || std::strcmp(key, name) == 0);
}

} // namespace

EmbossingTextItemGraphics::EmbossingTextItemGraphics(EmbossingTextItem* item, GraphicsScene* scene,
                                                     QGraphicsItem* parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Other scenes get no badge, so mErrorMarker can be null and has to be tested before use.
    if (scene && scene->paintContextType() == PaintContextEditor) {
        mErrorMarker = new OutstandingErrorItem(this);
        mErrorMarker->hide();
        mErrorMarker->setIsWarning(false);
        mErrorMarker->setToolTip(tr("Embossing Text is too close on cropbox. Click for more information"));
    }
}

EmbossingTextItemGraphics::~EmbossingTextItemGraphics()
{
    // The member is cleared before the deletion starts, so a forgetErrorMarker() call made during
    // it finds no match.
    delete std::exchange(mErrorMarker, nullptr);
}

void EmbossingTextItemGraphics::forgetErrorMarker(OutstandingErrorItem* marker)
{
    // Once forgotten, the badge is not deleted again by the destructor.
    if (mErrorMarker == marker)
        mErrorMarker = nullptr;
}

EmbossingTextItem* EmbossingTextItemGraphics::embossingTextItem() const
{
    return qobject_cast<EmbossingTextItem*>(textItem());
}

void EmbossingTextItemGraphics::checkItemIsOutstanding()
{
    EmbossingTextItem* item = embossingTextItem();
    // On any sheet that is not a material cover the flag stays as it was.
    const auto* cover = item ? qobject_cast<const MaterialCoverSheet*>(item->sheet()) : nullptr;
    if (!cover)
        return;
    bool outstanding = false;
    const QRectF own = idealTextRect();
    // A text on the spine, or no text at all, stands nowhere wrong.
    if (!item->isOnSpine() && !own.isNull()) {
        QTransform toSheet;
        const QPointF position = item->absolutePosition();
        // Qt applies the later call first: the text turns about its own origin, then moves to its
        // position. A 100 x 20 rectangle at the origin, turned by 90 degrees and placed at (50,
        // 50), covers x 30 to 50 and y 50 to 150.
        toSheet.translate(position.x(), position.y());
        toSheet.rotate(item->rotation());
        const QRectF text = toSheet.mapRect(own);
        outstanding = true;
        for (const QRectF& allowed : cover->allowedEmbossingRects()) {
            // One area has to hold the whole bounding box: a text reaching across two areas is
            // outstanding, and so is any front text on a cover without areas.
            if (allowed.contains(text)) {
                outstanding = false;
                break;
            }
        }
    }
    // This runs at each editor paint, so an unchanged result must not write to the model again.
    if (outstanding == item->isOutstanding())
        return;
    item->setIsOutstanding(outstanding);
    checkItemIsOutstandingVisibility();
}

void EmbossingTextItemGraphics::checkItemIsOutstandingVisibility() const
{
    if (!mErrorMarker)
        return;
    const EmbossingTextItem* item = embossingTextItem();
    const GraphicsScene* scene = graphicsScene();
    bool visible = false;
    if (item && scene && item->isOutstanding() && !UserDefault::instance()->_previewDrawingMode()
        && !item->isEditing()) {
        // The overview shows the badge on any sheet, the sheet mode on the current sheet alone,
        // and other modes not at all.
        if (scene->displayMode() == DisplayModeOverview)
            visible = true;
        else if (scene->displayMode() == DisplayModeSheet)
            visible = sheetGraphics() && sheetGraphics() == scene->currentSheetGraphics();
    }
    mErrorMarker->setVisible(visible);
}

void EmbossingTextItemGraphics::paintWarning(const PaintContext& context) const
{
    if (mErrorMarker && context.contextType == PaintContextEditor) {
        mErrorMarker->updatePosition();
        checkItemIsOutstandingVisibility();
    }
    InputValidatingTextItemGraphics::paintWarning(context);
}

void EmbossingTextItemGraphics::mergeIntoDocument(const QTextCharFormat& format)
{
    QTextDocument* doc = document();
    if (!doc)
        return;
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    // Merging replaces just the properties set in the format, so a new colour keeps the font and a
    // new font keeps the colour.
    all.mergeCharFormat(format);
}

void EmbossingTextItemGraphics::updateColor()
{
    const EmbossingTextItem* item = embossingTextItem();
    const Project* project = item ? item->project() : nullptr;
    if (!project)
        return;
    QTextCharFormat format;
    format.setForeground(QBrush(project->attribute(AttributeName::EmbossingColor).color(), Qt::SolidPattern));
    mergeIntoDocument(format);
}

void EmbossingTextItemGraphics::updateFont()
{
    const EmbossingTextItem* item = embossingTextItem();
    if (!item)
        return;
    QTextCharFormat format;
    format.setFont(item->embossingFont().font(), QTextCharFormat::FontPropertiesAll);
    mergeIntoDocument(format);
}

void EmbossingTextItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                    QVariant oldValue, QVariant newValue)
{
    InputValidatingTextItemGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    EmbossingTextItem* item = embossingTextItem();
    if (!item || !observer)
        return;
    if (observer == item->project() && isKey(key, PropertyKeys::attribute)) {
        // All project attributes share one key, so the kind inside the new value singles out the
        // embossing colour.
        const char* kind = newValue.value<AttributeValue>().kind();
        if (kind && std::strcmp(kind, AttributeName::EmbossingColor) == 0)
            updateColor();
    } else if (observer == item) {
        if (isKey(key, PropertyKeys::embossingFont))
            updateFont();
        else if (isKey(key, PropertyKeys::isEditing))
            checkItemIsOutstandingVisibility();
    }
}

void EmbossingTextItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    InputValidatingTextItemGraphics::paint(painter, option, widget);
    const GraphicsScene* scene = graphicsScene();
    // Print, preview and thumbnail painting leave the item's flag alone.
    if (scene && scene->paintContextType() == PaintContextEditor)
        checkItemIsOutstanding();
}
