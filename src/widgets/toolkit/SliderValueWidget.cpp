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

SliderValueWidget::SliderValueWidget(double minimum, double maximum, double step, const QString& suffix,
                                     double value, QWidget* parent, bool delayed)
    : QWidget(parent)
    , mDelayed(delayed)
{
    build(minimum, maximum, step, suffix, value);
}

void SliderValueWidget::build(double minimum, double maximum, double step, const QString& suffix, double value)
{
    mSlider = new Slider(this);
    mSlider->setOrientation(Qt::Horizontal);
    mSlider->setTracking(true);
    mSpinBox = new DoubleSpinBox(this);
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(200);
    connect(mTimer, &QTimer::timeout, this, &SliderValueWidget::onTimerTimeOut);
    connect(mSlider, &QSlider::valueChanged, this, &SliderValueWidget::onSliderValueChanged);
    connect(mSlider, &QSlider::sliderPressed, this, &SliderValueWidget::valueChangedStarted);
    connect(mSlider, &QSlider::sliderReleased, this, &SliderValueWidget::valueChangedFinished);
    connect(mSpinBox, &QDoubleSpinBox::valueChanged, this, &SliderValueWidget::onSpinBoxValueChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSlider, 1);
    layout->addWidget(mSpinBox, 0);

    // The ranges follow the step, so the step comes first.
    mMinimum = minimum;
    mMaximum = maximum;
    setStep(step);
    setMinimum(minimum);
    setMaximum(maximum);
    setDescription(suffix);
    setValue(value);
}

int SliderValueWidget::positionFor(double value) const
{
    const double quotient = value / mStep;
    // 1.15 / 0.01 is 114.999…: a quotient a rounding error away from a whole position is that position.
    const double nearest = std::round(quotient);
    double position = std::abs(quotient - nearest) <= 1e-9 * std::max(1.0, std::abs(nearest)) ? nearest
                                                                                                 : std::trunc(quotient);
    if (std::isnan(position))
        return 0;
    position = std::clamp(position, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(position);
}

void SliderValueWidget::setStep(double step)
{
    if (!(step > 0))
        return;
    mStep = step;
    QScopedValueRollback<bool> guard(mGuard, true);
    // One position per arrow key.
    mSlider->setSingleStep(1);
    mSpinBox->setSingleStep(step);
    mSlider->setRange(positionFor(mMinimum), positionFor(mMaximum));
    mSpinBox->setRange(mMinimum, mMaximum);
}

void SliderValueWidget::setMinimum(double minimum)
{
    mMinimum = minimum;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setMinimum(positionFor(minimum));
    mSpinBox->setMinimum(minimum);
}

void SliderValueWidget::setMaximum(double maximum)
{
    mMaximum = maximum;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setMaximum(positionFor(maximum));
    mSpinBox->setMaximum(maximum);
}

void SliderValueWidget::setValue(double value)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setValue(positionFor(value));
    mSpinBox->setValue(value);
}

void SliderValueWidget::setValueWithSignal(double value)
{
    setValue(value);
    Q_EMIT valueChanged(value);
}

void SliderValueWidget::setValueText(double value)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSpinBox->setValue(value);
}

double SliderValueWidget::value() const
{
    return mSlider->value() * mStep;
}

double SliderValueWidget::minumum() const
{
    return mSlider->minimum() * mStep;
}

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
    mSpinBox->setSuffix(suffix);
}

void SliderValueWidget::setTextDecimals(int decimals)
{
    QScopedValueRollback<bool> guard(mGuard, true);
    mSpinBox->setDecimals(decimals);
}

void SliderValueWidget::onSliderValueChanged()
{
    if (mGuard)
        return;
    if (mDelayed) {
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
    QScopedValueRollback<bool> guard(mGuard, true);
    const double value = mSlider->value() * mStep;
    mSpinBox->setValue(value);
    Q_EMIT valueChanged(value);
}

void SliderValueWidget::onSpinBoxValueChanged()
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    mSlider->setValue(positionFor(mSpinBox->value()));
    Q_EMIT valueChanged(mSpinBox->value());
    update();
}
