#pragma once

#include <QGraphicsRectItem>

class PreviewSheetGraphics;

// The thumbnail area of a preview: parent and frame of the sheet's reparented orbit.
class PreviewSheetThumbGraphics : public QGraphicsRectItem
{
public:
    explicit PreviewSheetThumbGraphics(PreviewSheetGraphics* preview);
    ~PreviewSheetThumbGraphics() override;

    // Fits the preview's sheet orbit into the rectangle, standing on its bottom.
    void adjustGeometry(const QRectF& rect, PreviewSheetGraphics* preview);
};
