#pragma once

#include <QWidget>

class QSlider;

// The zoom control of the tool bar: zoom factors 1.0 to 2.0 on the slider positions 100 to 200.
class ZoomSlider : public QWidget
{
    Q_OBJECT

public:
    explicit ZoomSlider(QWidget* parent = nullptr);
    ~ZoomSlider() override;

    double value() const;
    // Moves by the wheel's delta, at most a twentieth of the range per call and within its ends;
    // a move is announced as a user's change is.
    void increaseWithMouseWheel(int delta);
    // One of the six zoom levels up or down; nothing past the ends.
    void increaseSliderValue(bool up);
    // Shows a zoom factor without announcing it.
    void setValue(double value);

    QSlider* slider() const { return mSlider; }

Q_SIGNALS:
    void valueChanged(qreal value);

private:
    QSlider* mSlider = nullptr;
};
