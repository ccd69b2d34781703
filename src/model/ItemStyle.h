#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"
#include "text/ShapePath.h"

#include <QPainterPath>

class Item;

// Base of the styles of items.
class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ShapePath* shapePath READ shapePath WRITE setShapePath)

public:
    explicit ItemStyle(QObject* parent = nullptr);
    ~ItemStyle() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The item the style is attached to (its parent observer), or null.
    Item* item() const;
    void setItem(Item* item);

    // The outline of the item. Replaced shape paths stay children of the style, so undo can set
    // them again.
    ShapePath* shapePath() const;
    void setShapePath(ShapePath* shapePath);
    QString shapeId() const;
    void setShapeId(const QString& shapeId);
    QPainterPath shape() const;

private:
    ShapePath* mShapePath = nullptr;
};
