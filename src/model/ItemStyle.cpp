/*
 * Keeps an item's shadow colour and outline, and ties the style to its item through the parent
 * observer. A new outline takes one of two ways in setShapePath: while the undo stack is locked
 * the pointer is swapped and the change tracked, otherwise a command is pushed. shape and shapeId
 * answer empty while there is no outline.
 */
#include "model/ItemStyle.h"

#include "model/Item.h"
#include "model/PropertyKeys.h"

#include <QCoreApplication>
#include <QThread>

ItemStyle::ItemStyle(QObject* parent)
    : PropertyObserver(parent)
{
}

ItemStyle::~ItemStyle() = default;

void ItemStyle::init()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no thread to adopt, and the style stays where it was
    // made.
    if (application)
        adoptToThreadOf(this, application);
}

void ItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}

void ItemStyle::setItem(Item* item)
{
    // The observer comes first, so that item() already answers the new item when the observations
    // are set up.
    setParentObserver(item);
    setupCustomObservations();
}

Item* ItemStyle::item() const
{
    // Null when there is no parent observer or it is not an Item.
    return qobject_cast<Item*>(parentObserver());
}

void ItemStyle::setShadowColor(const QColor& color)
{
    changeProperty(mShadowColor, color, PropertyKeys::shadowColor, tr("Shadow color changed"));
}

bool ItemStyle::hasFillColor() const
{
    return false;
}

void ItemStyle::resetUseOwn()
{
    mUseOwnProperty = UseOwnNothing;
}

ShapePath* ItemStyle::shapePath() const
{
    return mShapePath;
}

void ItemStyle::setShapePath(ShapePath* shapePath)
{
    // Compares pointers, not shape ids: another object with the same id still counts as a change.
    if (shapePath == mShapePath)
        return;
    if (undoStackIsLocked()) {
        ShapePath* old = mShapePath;
        mShapePath = shapePath;
        // Null is allowed and removes the outline.
        if (mShapePath)
            mShapePath->setItemStyle(this);
        trackPropertyChange(this, PropertyKeys::shapePath, QVariant::fromValue(old), QVariant::fromValue(mShapePath));
        return;
    }
    pushPropertyUndoCommand(PropertyKeys::shapePath, QVariant::fromValue(mShapePath), QVariant::fromValue(shapePath),
                            tr("Shape Changed"));
}

QString ItemStyle::shapeId() const
{
    return mShapePath ? mShapePath->shapeId() : QString();
}

void ItemStyle::setShapeId(const QString& shapeId)
{
    setShapePath(ShapePath::create(shapeId));
}

QPainterPath ItemStyle::shape() const
{
    return mShapePath ? mShapePath->path() : QPainterPath();
}
