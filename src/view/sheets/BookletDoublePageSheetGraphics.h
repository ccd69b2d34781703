#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

// The view of a booklet spread; thread-bound booklets show their thread down the fold.
class BookletDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookletDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BookletDoublePageSheetGraphics() override;

    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The places of the thread tiles, 12 mm high, in whole steps centred on the crop box's height.
    QList<QRectF> threadTiles(const QSizeF& viewBox) const;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;
};
