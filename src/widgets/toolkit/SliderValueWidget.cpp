/*
 * Couples an integer slider with a spin box for fractional values. The slider stores positions,
 * and a position times mStep is the value, so positionFor() converts one way and value() the
 * other. A change on either side is copied to the other and reported through valueChanged().
 * mGuard is set during such updates, so that the signals they raise do not come back as new user
 * input. The spin box can be left out at first and made on demand, with its settings kept in
 * members until then.
 */
#include "widgets/toolkit/SliderValueWidget.h"

#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/Slider.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

SliderValueWidget::SliderValueWidget(QWidget* parent)
    : QWidget(parent)
{
    build(0, 100, 1, QString(), 0);
}

// With delayed set, slider moves are reported only once the slider has rested for 200 ms; spin box
// changes are still reported at once.
SliderValueWidget::SliderValueWidget(double minimum, double maximum, double step, const QString& suffix,
                                     double value, QWidget* parent, bool delayed)
    : QWidget(parent)
    , mDelayed(delayed)
{
    build(minimum, maximum, step, suffix, value);
}

// The HiddenSpinBox argument only selects this constructor. The spin box is then made by the first
// spinBox() call, or by a later change of step, range, suffix or decimals.
SliderValueWidget::SliderValueWidget(double minimum, double maximum, double step, double value, HiddenSpinBox,
                                     QWidget* parent)
    : QWidget(parent)
    , mSpinBoxLater(true)
{
    build(minimum, maximum, step, QString(), value);
}

void SliderValueWidget::build(double minimum, double maximum, double step, const QString& suffix, double value)
{
    mSlider = new Slider(this);
    mSlider->setOrientation(Qt::Horizontal);
    mSlider->setTracking(true);
    if (!mSpinBoxLater)
        mSpinBox = new DoubleSpinBox(this);
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(200);
    connect(mTimer, &QTimer::timeout, this, &SliderValueWidget::onTimerTimeOut);
    connect(mSlider, &QSlider::valueChanged, this, &SliderValueWidget::onSliderValueChanged);
    connect(mSlider, &QSlider::sliderPressed, this, &SliderValueWidget::valueChangedStarted);
    connect(mSlider, &QSlider::sliderReleased, this, &SliderValueWidget::valueChangedFinished);
    if (mSpinBox)
        connect(mSpinBox, &QDoubleSpinBox::valueChanged, this, &SliderValueWidget::onSpinBoxValueChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSlider, 1);
    if (mSpinBox)
        layout->addWidget(mSpinBox, 0);

    // The ranges follow the step, so the step comes first.
    mMinimum = minimum;
    // Both limits are stored up front because setStep() works out the slider's range from them.
    mMaximum = maximum;
    setStep(step);
    setMinimum(minimum);
    setMaximum(maximum);
    setDescription(suffix);
    setValue(value);
    // From here on settingsSpinBox() may create the postponed spin box; set earlier, the calls
    // above would already have made it.
    mBuilt = true;
}

DoubleSpinBox* SliderValueWidget::spinBox() const
{
    if (!mSpinBox && mSpinBoxLater)
        const_cast<SliderValueWidget*>(this)->makeSpinBox();
    return mSpinBox;
}

DoubleSpinBox* SliderValueWidget::settingsSpinBox() const
{
    // While building, the settings are the ones the later spin box is made with.
    return mBuilt ? spinBox() : mSpinBox;
}

void SliderValueWidget::makeSpinBox()
{
    mSpinBoxLater = false;
    mSpinBox = new DoubleSpinBox(this);
    // The late spin box is not put into the layout and starts hidden, so whoever asks for it has
    // to place and show it.
    mSpinBox->hide();
    QScopedValueRollback<bool> guard(mGuard, true);
    // The steps the building takes, then the value it was last given: range and decimals have
    // not changed since, so the spin box ends as it would have.
    mSpinBox->setSingleStep(mStep);
    // The range must precede the value, which a spin box clamps to the range it has at that
    // moment.
    mSpinBox->setRange(mMinimum, mMaximum);
    mSpinBox->setMinimum(mMinimum);
    mSpinBox->setMaximum(mMaximum);
    mSpinBox->setSuffix(mSuffix);
    mSpinBox->setValue(mSpinBoxValue);
    connect(mSpinBox, &QDoubleSpinBox::valueChanged, this, &SliderValueWidget::onSpinBoxValueChanged);
    // If this widget has already been polished, its new child is styled right away, not just when
    // first shown.
    if (testAttribute(Qt::WA_WState_Polished))
        mSpinBox->ensurePolished();
}

void SliderValueWidget::setSpinBoxValue(double value)
{
    // Without a spin box the value is remembered, and makeSpinBox() applies it later.
    if (mSpinBox)
        mSpinBox->setValue(value);
    else
        mSpinBoxValue = value;
}

// Values between two positions are cut toward zero: at step 0.25, 0.6 gives 2.4 and so position 2,
// which reads back as 0.5.
int SliderValueWidget::positionFor(double value) const
{
    const double quotient = value / mStep;
    // 1.15 / 0.01 is 114.999…: a quotient a rounding error away from a whole position is that position.
    const double nearest = std::round(quotient);
    // The tolerance grows with the position, as rounding errors do, but never falls below 1e-9.
    double position = std::abs(quotient - nearest) <= 1e-9 * std::max(1.0, std::abs(nearest)) ? nearest
                                                                                                 : std::trunc(quotient);
    // A NaN fails the comparison above and passes through trunc(), and converting it to int would
    // be undefined.
    if (std::isnan(position))
        return 0;
    // The same holds for a number beyond the int range, so it ends at the nearest limit,
    // infinities included.
    position = std::clamp(position, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(position);
}

void SliderValueWidget::setStep(double step)
{
    // Written as a negation so that NaN is refused along with zero and negative steps; mStep is a
    // divisor in positionFor().
    if (!(step > 0))
        return;
    // Made before anything changes, so that it takes the settings it was built with.
    DoubleSpinBox* box = settingsSpinBox();
    mStep = step;
    // A new range can push the current value to a limit and make the controls signal; the guard
    // keeps that from being reported as a user's change.
    QScopedValueRollback<bool> guard(mGuard, true);
    // One position per arrow key.
    mSlider->setSingleStep(1);
    if (box)
        box->setSingleStep(step);
    // Limits of 0 and 2 at step 0.05 give the positions 0 to 40.
    mSlider->setRange(positionFor(mMinimum), positionFor(mMaximum));
    if (box)
        box->setRange(mMinimum, mMaximum);
}

void SliderValueWidget::setMinimum(double minimum)
{
    DoubleSpinBox* box = settingsSpinBox();
    mMinimum = minimum;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setMinimum(positionFor(minimum));
    if (box)
        box->setMinimum(minimum);
}

void SliderValueWidget::setMaximum(double maximum)
{
    DoubleSpinBox* box = settingsSpinBox();
    mMaximum = maximum;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setMaximum(positionFor(maximum));
    if (box)
        box->setMaximum(maximum);
}

void SliderValueWidget::setValue(double value)
{
    // A listener that calls back from a guarded valueChanged() is ignored here, so the control
    // being operated does not shift under the user.
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    // Only the slider is tied to the step. At step 0.25, setValue(0.6) puts it at 0.5, which
    // value() returns, while the spin box is given 0.6.
    mSlider->setValue(positionFor(value));
    setSpinBoxValue(value);
}

void SliderValueWidget::setValueWithSignal(double value)
{
    setValue(value);
    Q_EMIT valueChanged(value);
}

// Changes the displayed number alone; the slider and therefore value() stay as they are.
void SliderValueWidget::setValueText(double value)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    setSpinBoxValue(value);
}

double SliderValueWidget::value() const
{
    return mSlider->value() * mStep;
}

double SliderValueWidget::minumum() const
{
    return mSlider->minimum() * mStep;
}

// Read back from the slider, so the limit is a whole number of steps: a maximum of 1.1 at step
// 0.25 returns 1.0.
double SliderValueWidget::maximum() const
{
    return mSlider->maximum() * mStep;
}

double SliderValueWidget::step() const
{
    return mStep;
}

void SliderValueWidget::setDescription(const QString& suffix)
{
    DoubleSpinBox* box = settingsSpinBox();
    mSuffix = suffix;
    if (box)
        box->setSuffix(suffix);
}

void SliderValueWidget::setTextDecimals(int decimals)
{
    // The decimals are not kept in a member, so after building this call creates a postponed spin
    // box to hold them.
    DoubleSpinBox* box = settingsSpinBox();
    QScopedValueRollback<bool> guard(mGuard, true);
    if (box)
        box->setDecimals(decimals);
}

void SliderValueWidget::onSliderValueChanged()
{
    if (mGuard)
        return;
    if (mDelayed) {
        // Starting a running timer restarts it, so a continuous drag reports nothing until it
        // pauses.
        mTimer->start();
        return;
    }
    reportSliderValue();
}

void SliderValueWidget::onTimerTimeOut()
{
    if (mGuard)
        return;
    reportSliderValue();
}

void SliderValueWidget::reportSliderValue()
{
    // Held while the signal is emitted too, so neither the spin box's echo nor a listener's
    // setValue() starts another round.
    QScopedValueRollback<bool> guard(mGuard, true);
    const double value = mSlider->value() * mStep;
    setSpinBoxValue(value);
    Q_EMIT valueChanged(value);
}

void SliderValueWidget::onSpinBoxValueChanged()
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    // The slider moves to a whole position, but listeners receive the spin box's own value, which
    // may lie between two positions.
    mSlider->setValue(positionFor(mSpinBox->value()));
    Q_EMIT valueChanged(mSpinBox->value());
    update();
}
