#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>
#include <QSlider>

#include <algorithm>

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
