#pragma once

#include <QString>
#include <QWidget>

class DoubleSpinBox;
class QTimer;
class Slider;

// A slider and a decimal spin box side by side editing one value in steps. The slider works on
// whole positions (value / step); the spin box shows the value itself. Delayed, slider moves are
// reported once the slider has rested for 200 ms.
class SliderValueWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SliderValueWidget(QWidget* parent = nullptr);
    SliderValueWidget(double minimum, double maximum, double step, const QString& suffix, double value,
                      QWidget* parent = nullptr, bool delayed = false);

    // A step of 0 or below is refused: every position is a division by it.
    void setStep(double step);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // Sets slider and spin box without a signal; nothing while the widget updates itself.
    void setValue(double value);
    // As setValue, then valueChanged with the value, also in the middle of an own update.
    void setValueWithSignal(double value);
    // Sets only the spin box, without a signal.
    void setValueText(double value);

    double value() const;
    double minumum() const;
    double maximum() const;
    double step() const;
    void setDescription(const QString& suffix);
    void setTextDecimals(int decimals);

    Slider* slider() const { return mSlider; }
    // Made here when first asked for if the control never shows it.
    DoubleSpinBox* spinBox() const;

Q_SIGNALS:
    void valueChanged(double value);
    // The knob was pressed, and released.
    void valueChangedStarted();
    void valueChangedFinished();

protected:
    // A control that never shows the spin box: the spin box is made when first asked for, hidden
    // and outside the row, with the state it would have had.
    struct HiddenSpinBox {
    };
    SliderValueWidget(double minimum, double maximum, double step, double value, HiddenSpinBox,
                      QWidget* parent = nullptr);

private Q_SLOTS:
    void onSliderValueChanged();
    void onSpinBoxValueChanged();
    void onTimerTimeOut();

private:
    void build(double minimum, double maximum, double step, const QString& suffix, double value);
    // The spin box for a change of its settings: made now if it was left for later.
    DoubleSpinBox* settingsSpinBox() const;
    void makeSpinBox();
    void setSpinBoxValue(double value);
    int positionFor(double value) const;
    // The slider's position as a value, into the spin box and out as valueChanged.
    void reportSliderValue();

    bool mGuard = false;
    Slider* mSlider = nullptr;
    DoubleSpinBox* mSpinBox = nullptr;
    // While the spin box is left for later: what it was last given, and its suffix.
    bool mSpinBoxLater = false;
    bool mBuilt = false;
    double mSpinBoxValue = 0;
    QString mSuffix;
    double mStep = 1;
    double mMinimum = 0;
    double mMaximum = 100;
    QTimer* mTimer = nullptr;
    bool mDelayed = false;
};
