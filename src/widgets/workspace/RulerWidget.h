#pragma once

#include <QRect>
#include <QRectF>
#include <QWidget>

class QPainter;
class Ruler;

// One strip of the rulers: the corner, the horizontal or the vertical ruler. The rulers
// measure the current sheet's crop box in millimetres and follow the view's zoom and scroll.
class RulerWidget : public QWidget
{
    Q_OBJECT

public:
    enum RulerType { RulerTypeCorner = 0, RulerTypeHorizontal = 1, RulerTypeVertical = 2 };

    static constexpr int kThickness = 15;

    RulerWidget(Ruler* ruler, RulerType type, QWidget* parent);

    RulerType type() const { return mType; }
    // View pixels per millimetre of the last paint; 0 before the first one with a sheet.
    double scale() const { return mScale; }

    // The current sheet's crop box in this widget's pixels; empty without a scene, view or
    // sheet. The crop box in sheet millimetres goes to cropBox when one is given.
    QRect mappedCropBoxRect(QRectF* cropBox = nullptr) const;

    // The millimetres between labelled ticks: the first of 1, 2, 5, 10, 20, 50, … that puts
    // them at least 35 pixels apart. 0 for a scale that is not positive.
    static double majorStep(double scale);
    // Parts between two labelled ticks that lie the given pixels apart.
    static int subdivisions(double pixelsPerStep);
    // The length of the i-th minor tick as a share of the ruler's breadth.
    static double minorTickFraction(int parts, bool fiveStep, int i);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void drawMeterText(QPainter* painter, double value, int label) const;
    void acceptLineDrag(QDropEvent* event) const;

    Ruler* mRuler = nullptr;
    RulerType mType = RulerTypeCorner;
    double mScale = 0.0;
};
