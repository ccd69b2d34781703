#pragma once

#include "view/items/ItemGraphics.h"

#include <QPainterPath>
#include <QPointer>
#include <QString>

class GraphicsScene;
class LineItem;

// The view of a line item: rows of line segments built into one outline, kept until a line
// property or the size changes. Coordinates of the outline are ten times the model units. It is
// selected, moved and resized as a box; caps and end shapes may reach beyond it.
class LineItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    enum { Type = UserType + 15 };

    LineItemGraphics(LineItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LineItemGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool canDoSpecialContentMove() const override { return false; }
    // The outline of a line-end shape of the line-type resources; empty when unknown.
    QPainterPath pathForId(const QString& id) const;
    LineItem* lineItem() const;

    // Counts beyond this draw as this many: the outline stays buildable.
    static constexpr int kMaxCount = 200;

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

private:
    void buildAndFillPath(QPainter* painter, const QColor& color);

    QPointer<LineItem> mItem;
    QPainterPath mCachedPath;
};
