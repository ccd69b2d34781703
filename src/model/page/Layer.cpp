/*
 * Keeps one layer of a sheet in step with that sheet and builds the layer's view from its items'
 * views. The sheet is not stored: sheet() casts the QObject parent on each call, and the
 * destructor, the observation setup and the size handling all depend on it.
 */
#include "model/page/Layer.h"

#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "view/items/LayerGraphics.h"

Layer::Layer(QObject* parent)
    : Item(parent)
{
}

Layer::~Layer()
{
    // When QObject deletes the layer as a child of a dying sheet, the parent is no longer a Sheet,
    // so the cast gives null and forgetLayer is not called on it.
    if (Sheet* owner = sheet())
        owner->forgetLayer(this);
}

void Layer::setupCustomObservations()
{
    Item::setupCustomObservations();
    connectPropertyObserver(sheet());
}

void Layer::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Item::initFromNode(element, mode);
    // Text that is no int, or beyond the int range, reads as 0.
    setType(LayerType(element.attribute(QStringLiteral("type"), QStringLiteral("1")).toInt()));
}

void Layer::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Item::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("type"), QString::number(int(mType)));
}

void Layer::setType(LayerType type)
{
    mType = type;
}

void Layer::init(const LayerType& type, const QSizeF& size)
{
    Item::init(QPointF(0.0, 0.0), size);
    mType = type;
}

void Layer::setSheet(Sheet* sheet)
{
    setParentObserver(sheet);
}

void Layer::ensureGraphicsItems()
{
    for (Item* child : items())
        addChildItemToAllItems(child);
}

QGraphicsItem* Layer::createGraphicsItemForScene(GraphicsScene* scene)
{
    LayerGraphics* graphics = new LayerGraphics(this, scene, nullptr);
    for (Item* child : items()) {
        if (QGraphicsItem* childGraphics = child->graphicsItem(scene))
            childGraphics->setParentItem(graphics);
    }
    return graphics;
}

Layer* Layer::layer() const
{
    return const_cast<Layer*>(this);
}

Sheet* Layer::sheet() const
{
    // A sheet is an observer itself: one cast of the parent says all.
    return qobject_cast<Sheet*>(parent());
}

void Layer::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue)
{
    Sheet* owner = sheet();
    // The observer test keeps size changes of other observed objects from resizing the layer; the
    // base class still hears of every change.
    if (key == PropertyKeys::size && owner && observer == owner)
        setSize(owner->size());
    Item::onPropertyDidChange(observer, key, oldValue, newValue);
}
