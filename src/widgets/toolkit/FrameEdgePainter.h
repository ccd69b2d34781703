#pragma once

#include <QImage>
#include <QObject>

class QAbstractScrollArea;
class QStyleOptionFrame;

// Paints a scroll area's frame from a small rendering of it by its style: the raster engine
// strokes a large frame's outline pixel by pixel, while its edges are runs of one colour each.
// Any frame that is not of plain opaque edges, and any other device pixel ratio, is painted by
// the style as before.
class FrameEdgePainter : public QObject
{
public:
    static void install(QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FrameEdgePainter(QAbstractScrollArea* area);
    bool paintFrame(QAbstractScrollArea* area);
    const QImage& probe(QAbstractScrollArea* area, const QStyleOptionFrame& option, int width);

    // The last small rendering and what it was made from; null when its edges are not plain.
    QImage mProbe;
    QByteArray mProbeKey;
};
