#pragma once

#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/toolkit/TransparentWidget.h"

// A round swatch of the calendar's palette row: white, black, or the custom palette that opens
// the single colours. Ringed in the highlight colour while active or under the pointer.
class CalendarColorPresetWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit CalendarColorPresetWidget(CalendarColorPreset::Preset preset, QWidget* parent = nullptr);
    ~CalendarColorPresetWidget() override;

    CalendarColorPreset::Preset colorPreset() const { return mPreset; }
    void setActive(bool active);
    void setHovered(bool hovered);
    bool isActive() const { return mActive; }
    bool isHovered() const { return mHovered; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CalendarColorPreset::Preset mPreset;
    bool mHovered = false;
    bool mActive = false;
};
