#pragma once

#include <QGraphicsRectItem>

class PreviewSheetGraphics;

// The thumbnail area of a preview: parent and frame of the sheet's reparented orbit.
class PreviewSheetThumbGraphics : public QGraphicsRectItem
{
public:
    explicit PreviewSheetThumbGraphics(PreviewSheetGraphics* preview);
    ~PreviewSheetThumbGraphics() override;

    // Fits the preview's sheet orbit into the rectangle, standing on its bottom. An orbit the
    // scene has is always taken in; a missing one is made only with makeOrbit.
    void adjustGeometry(const QRectF& rect, PreviewSheetGraphics* preview, bool makeOrbit);
    // Makes the sheet's orbit if it has none, or takes in one that is in no scene, where the
    // last layout placed the thumbnail; nothing before the first layout.
    void ensureOrbit(PreviewSheetGraphics* preview);

private:
    QRectF mArea;
    bool mLaidOut = false;
};
