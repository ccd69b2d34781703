#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>
#include <QSlider>

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStep = 0.01;

} // namespace

ZoomSlider::ZoomSlider(QWidget* parent)
    : QWidget(parent)
    , mSlider(new QSlider(Qt::Horizontal, this))
{
    mSlider->setRange(100, 200);
    mSlider->setValue(100);
    mSlider->setFixedWidth(100);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addStretch();
    layout->addWidget(mSlider);
    layout->addStretch();
    connect(mSlider, &QSlider::valueChanged, this, [this](int position) { Q_EMIT valueChanged(position * kStep); });
}

ZoomSlider::~ZoomSlider() = default;

double ZoomSlider::value() const
{
    return mSlider->value() * kStep;
}

void ZoomSlider::increaseWithMouseWheel(int delta)
{
    if (delta == 0)
        return;
    const int largest = (mSlider->maximum() - mSlider->minimum()) / 20;
    const int step = std::clamp(delta, -largest, largest);
    const int position = std::clamp(mSlider->value() + step, mSlider->minimum(), mSlider->maximum());
    if (position != mSlider->value())
        mSlider->setValue(position);
}

void ZoomSlider::increaseSliderValue(bool up)
{
    const int minimum = mSlider->minimum();
    const double step = (mSlider->maximum() - minimum) / 5.0;
    if (step <= 0.0)
        return;
    const int level = int(std::floor((mSlider->value() - minimum) / step));
    const int next = up ? level + 1 : level - 1;
    if (next < 0 || next > 5)
        return;
    mSlider->setValue(int(minimum + step * next));
}

void ZoomSlider::setValue(double value)
{
    const QSignalBlocker blocker(mSlider);
    mSlider->setValue(int(std::lround(value / kStep)));
}
