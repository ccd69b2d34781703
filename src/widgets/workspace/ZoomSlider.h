#pragma once

#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

class SvgImageButton;

// The zoom control of the tool bar: zoom factors 1.0 to 2.0 on the slider positions 100 to 200,
// with a button on either side that steps between six levels.
class ZoomSlider : public SliderValueWidget
{
    Q_OBJECT

public:
    explicit ZoomSlider(QWidget* parent = nullptr);
    ~ZoomSlider() override;

    void setZoomInToolTip(const QString& toolTip);
    void setZoomOutToolTip(const QString& toolTip);
    // One of the six zoom levels up or down; nothing past the ends.
    void increaseSliderValue(bool up);
    // Moves by the wheel's delta, at most a twentieth of the range per call and within its ends;
    // a move is announced at once.
    void increaseWithMouseWheel(int delta);

    SvgImageButton* zoomInButton() const { return mZoomInButton; }
    SvgImageButton* zoomOutButton() const { return mZoomOutButton; }

public Q_SLOTS:
    void onZoomInButtonClicked();
    void onZoomOutButtonClicked();
    void onZoomSliderValueChanged(int position);

private:
    SvgImageButton* mZoomOutButton = nullptr;
    SvgImageButton* mZoomInButton = nullptr;
};
