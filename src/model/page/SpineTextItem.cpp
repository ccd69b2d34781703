/*
 * A text item for a spine, with locked geometry, no tabs and no document margin, whose style keeps
 * its own font size when the project design changes. It holds a guarded link to a background item
 * owned elsewhere; the background's colour style is looked up through that link on each call, so
 * it is null once the item is gone.
 */
#include "model/page/SpineTextItem.h"

#include "model/styles/DefaultTextItemStyle.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "view/items/SpineTextItemGraphics.h"

SpineTextItem::SpineTextItem(QObject* parent)
    : InputValidatingTextItem(parent)
{
}

SpineTextItem::~SpineTextItem() = default;

void SpineTextItem::init(const QPointF& pos, const QSizeF& size)
{
    TextItem::init(pos, size);
    // The base init resets the type number to -1, so the 0 that selects the spine placeholder must
    // be set after it.
    setGeometryLock(true);
    setTypeNumber(0);
}

bool SpineTextItem::canStartGeometryChange() const
{
    return false;
}

bool SpineTextItem::isTabAllowed() const
{
    return false;
}

QGraphicsItem* SpineTextItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    return new SpineTextItemGraphics(this, scene, nullptr);
}

double SpineTextItem::documentMargin() const
{
    return 0.0;
}

void SpineTextItem::updateProjectDesignStyle(ProjectDesignStyle* designStyle)
{
    DefaultTextItemStyle* style = textItemStyle();
    if (!designStyle || !style) {
        TextItem::updateProjectDesignStyle(designStyle);
        return;
    }
    // Read before the base call overwrites it: with 9 points here and 14 in the design, the style
    // goes to 14 and then back to 9.
    const double ownSize = style->format().fontPointSize();
    TextItem::updateProjectDesignStyle(designStyle);
    QTextCharFormat size;
    size.setFontPointSize(ownSize);
    QTextCharFormat format = style->format();
    format.merge(size);
    style->setFormat(format);
}

void SpineTextItem::setSpineBackgroundItem(SpineBackgroundImageItem* item)
{
    mSpineBackgroundItem = item;
}

SpineBackgroundImageItem* SpineTextItem::spineBackgroundItem() const
{
    return qobject_cast<SpineBackgroundImageItem*>(mSpineBackgroundItem.data());
}

SpineBackgroundColorStyle* SpineTextItem::spineBackgroundStyle() const
{
    const SpineBackgroundImageItem* background = spineBackgroundItem();
    return background ? qobject_cast<SpineBackgroundColorStyle*>(background->itemStyle()) : nullptr;
}
