#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <optional>

class Item;
class ItemStyle;

// The outline of an item, built for the item's current size. Control points are kept relative to
// that size (x as a fraction of the width, y of the height), so they follow resizing.
class ShapePath : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QList<QPointF> controlPoints READ controlPoints WRITE setControlPoints)

public:
    explicit ShapePath(QObject* parent = nullptr);
    ~ShapePath() override;

    // A new shape for a shape id of the shape picker: "" and "RectPath" give the rectangle, the
    // parametric outlines have their own ids, any other id is an SVG outline of that file name.
    static ShapePath* create(const QString& shapeId);

    virtual QList<QPointF> controlPoints() const;
    virtual void setControlPoints(const QList<QPointF>& controlPoints);
    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    virtual QString shapeId() const;
    // The point clamped to what the outline allows, in absolute item coordinates.
    virtual QPointF validateControlPoint(unsigned int index, const QPointF& point) const;
    // Sets one point from absolute item coordinates; an index past the end is ignored.
    virtual void updateControlPoint(unsigned int index, const QPointF& point);
    virtual QPainterPath recreatePainterPath();

    void setItemStyle(ItemStyle* itemStyle);
    ItemStyle* itemStyle() const;
    Item* item() const;

    // The outline for the item's current size, in item coordinates.
    QPainterPath path();
    // The same for an owner the caller already knows (item() would give it).
    QPainterPath path(Item* owner);
    QList<QPointF> absolutControlPoints();

    QSizeF size() const;

protected:
    // Point 0 as the outline uses it: the stored one, else the shape's default.
    QPointF firstControlPoint(const QPointF& defaultPoint) const;

    QList<QPointF> mControlPoints;
    QPainterPath mPainterPath;
    QSizeF mSize = QSizeF(-1, -1);

private:
    // The size the kept rectangle was built for; none is kept while it is unset.
    std::optional<QSizeF> mRectangleSize;
};
