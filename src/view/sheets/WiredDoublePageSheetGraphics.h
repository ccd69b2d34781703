#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

class WiredDoublePageSheet;

// The view of a wire-bound spread: the wire rings down the fold over the pages' shadow, and
// rounded page corners. It shows no binding gradient, fold line or first-page hint.
class WiredDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    WiredDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~WiredDoublePageSheetGraphics() override;

    QPainterPath shape() const override;
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Layout thumbnails of products without wire binding show no rings.
    void setHookInvisible();
    bool isHookVisible() const { return mHookVisible; }
    WiredDoublePageSheet* wiredDoublePageSheet() const;

    // The rings' places for a ring picture of that view box.
    QList<QRectF> ringRects(const QSizeF& viewBox) const;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    bool mHookVisible = true;
};
