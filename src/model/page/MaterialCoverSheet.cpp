/*
 * Turns a normal cover into one without printed spine content, on which text is embossed instead.
 * Both init methods let CoverSheet do its work first and then empty and hide the spine text and
 * set the single background mode. setSpineText puts the spine's wording into an EmbossingTextItem
 * on the current layer rather than into the hidden spine text item.
 */
#include "model/page/MaterialCoverSheet.h"

#include "model/page/BackgroundImageItem.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "text/LocalResourceTextDocument.h"
#include "view/sheets/MaterialCoverSheetGraphics.h"

#include <QTextCursor>

MaterialCoverSheet::MaterialCoverSheet(QObject* parent)
    : CoverSheet(parent)
{
}

MaterialCoverSheet::~MaterialCoverSheet() = default;

void MaterialCoverSheet::setupCustomObservations()
{
    CoverSheet::setupCustomObservations();
}

void MaterialCoverSheet::init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine,
                              const double& spineWidth)
{
    CoverSheet::init(sizeWithoutSpine, cropBoxWithoutSpine, spineWidth);
    // Looked up only after the base init, and tested because a cover may have no such item.
    if (SpineBackgroundImageItem* background = spineBackgroundItem())
        background->setIsVisible(false);
    if (SpineTextItem* text = spineTextItem()) {
        text->setIsVisible(false);
        text->clearContents();
    }
    setMode(SingleBackgroundMode);
    setActiveBackgroundImageItem(backgroundItem(DataTypes::FullPage));
}

void MaterialCoverSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    CoverSheet::initFromNode(element, mode);
    // Reading is no undo step of its own.
    lockUndoStack();
    if (SpineTextItem* text = spineTextItem()) {
        text->setIsVisible(false);
        text->clearContents();
    }
    // Set after the base class has read the node, so this mode replaces whatever mode the reading
    // left. No return may be added before the unlock below, or the undo stack would stay locked.
    setMode(SingleBackgroundMode);
    unlockUndoStack();
}

bool MaterialCoverSheet::canAddStickers() const
{
    return false;
}

bool MaterialCoverSheet::needsToDrawBarcode() const
{
    return false;
}

bool MaterialCoverSheet::canChangeThemePack(int type) const
{
    return false;
}

SheetGraphics* MaterialCoverSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new MaterialCoverSheetGraphics(this, scene, nullptr), scene);
}

void MaterialCoverSheet::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                             QVariant newValue)
{
    CoverSheet::onPropertyDidChange(observer, key, oldValue, newValue);
}

void MaterialCoverSheet::setSpineText(const QString& text, DefaultTextItemStyle* style)
{
    Layer* layer = currentLayer();
    if (!layer)
        return;
    // One embossed spine text is enough: if one exists, neither its text nor its style is touched.
    // The new item is created only after this check, so an early return leaves nothing behind.
    for (const EmbossingTextItem* existing : itemsOfType<EmbossingTextItem>()) {
        if (existing->isOnSpine())
            return;
    }
    const QRectF rect = rectForNewItem();
    auto* item = new EmbossingTextItem();
    item->init(rect.topLeft(), rect.size());
    layer->appendItem(item);
    item->setupCustomObservations();
    item->updateIsOnSpine(true);
    // Without a product the current font stays.
    AttributeValue smallest = item->embossingFont();
    item->hasSmallestCurrentFont(&smallest);
    item->setEmbossingFontNoUndo(smallest);

    // The text is exchanged in a separate document; the item gets the result only through
    // setHtmlString at the end.
    LocalResourceTextDocument document;
    document.setHtml(item->htmlString());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    if (style) {
        if (DefaultTextItemStyle* own = item->textItemStyle())
            own->setAlignment(style->alignment());
    }
    // The whole document is selected, so the insertion replaces the old text. An empty text just
    // clears it.
    cursor.insertText(text);
    item->setHtmlString(document.toHtml());
}

QList<QRectF> MaterialCoverSheet::allowedEmbossingRects() const
{
    QList<QRectF> rects;
    const QHash<int, QRectF> areas = magneticGridsBoundingRects();
    // An area at (0, 0) of 200 by 100 becomes (6, 6) with 188 by 88; one narrower than 12 gets a
    // negative width. QHash has no fixed order, so a position in the list does not tell back from
    // front.
    for (const QRectF& area : areas)
        rects << area.adjusted(6.0, 6.0, -6.0, -6.0);
    return rects;
}
