/*
 * Puts zoom buttons around the inherited slider and turns clicks and wheel deltas into slider
 * positions, each worth 0.01 of zoom. Clicks set the slider directly, while wheel moves go through
 * setValueWithSignal(). Whenever the slider's value changes, onZoomSliderValueChanged() disables
 * the button that has reached its end.
 */
#include "widgets/workspace/ZoomSlider.h"

#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>
#include <QKeySequence>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStep = 0.01;

QKeySequence standardKey(QKeySequence::StandardKey key)
{
    // A platform may bind several keys to an action or none; the first is taken, and an empty list
    // gives an empty sequence, which means no shortcut.
    return QKeySequence::keyBindings(key).value(0);
}

} // namespace

ZoomSlider::ZoomSlider(QWidget* parent)
    : SliderValueWidget(1.0, 2.0, kStep, 1.0, HiddenSpinBox(), parent)
    , mZoomOutButton(new SvgImageButton(this))
    , mZoomInButton(new SvgImageButton(this))
{
    slider()->setFixedWidth(100);

    mZoomOutButton->setFlat(true);
    mZoomOutButton->setObjectName(QStringLiteral("zoomOutButton"));
    mZoomOutButton->setShortcut(standardKey(QKeySequence::ZoomOut));
    mZoomInButton->setFlat(true);
    mZoomInButton->setObjectName(QStringLiteral("zoomInButton"));
    mZoomInButton->setShortcut(standardKey(QKeySequence::ZoomIn));

    // The slider-value row becomes: buttons on either side of the slider, centred.
    auto* row = qobject_cast<QHBoxLayout*>(layout());
    // The slider leaves the row first so that it can return between the buttons. This relies on
    // the base class using a QHBoxLayout.
    row->removeWidget(slider());
    row->setSpacing(5);
    row->addStretch();
    row->addWidget(mZoomOutButton);
    row->addWidget(slider());
    row->addWidget(mZoomInButton);
    row->addStretch();

    connect(mZoomInButton, &QPushButton::clicked, this, &ZoomSlider::onZoomInButtonClicked);
    connect(mZoomOutButton, &QPushButton::clicked, this, &ZoomSlider::onZoomOutButtonClicked);
    connect(slider(), &QSlider::valueChanged, this, &ZoomSlider::onZoomSliderValueChanged);
    // No valueChanged has reached the new connection yet, so the buttons get their first state by
    // hand.
    onZoomSliderValueChanged(slider()->value());
}

ZoomSlider::~ZoomSlider() = default;

void ZoomSlider::setZoomInToolTip(const QString& toolTip)
{
    mZoomInButton->setToolTip(toolTip);
}

void ZoomSlider::setZoomOutToolTip(const QString& toolTip)
{
    mZoomOutButton->setToolTip(toolTip);
}

void ZoomSlider::increaseSliderValue(bool up)
{
    const int minimum = slider()->minimum();
    // Five steps make six levels: on 100 to 200 a step is 20, and the levels lie at 100, 120, 140,
    // 160, 180 and 200.
    const double step = (slider()->maximum() - minimum) / 5.0;
    if (step <= 0.0)
        return;
    // The level is the last one at or below the position. From 130, which is level 1, up goes to
    // 140 and down to 100.
    const int level = int(std::floor((slider()->value() - minimum) / step));
    const int next = up ? level + 1 : level - 1;
    if (next < 0 || next > 5)
        return;
    slider()->setValue(int(minimum + step * next));
}

void ZoomSlider::increaseWithMouseWheel(int delta)
{
    if (delta == 0)
        return;
    // On 100 to 200 this is 5, so a delta of 120 moves 150 to 155, and 198 stops at 200.
    const int largest = int((slider()->maximum() - slider()->minimum()) / 20.0);
    const int move = std::clamp(delta, -largest, largest);
    const int position = std::clamp(slider()->value() + move, slider()->minimum(), slider()->maximum());
    // At an end the position stays the same and nothing is announced. Otherwise it is converted to
    // a zoom factor, 155 becoming 1.55.
    if (position != slider()->value())
        setValueWithSignal(position * kStep);
}

void ZoomSlider::onZoomInButtonClicked()
{
    increaseSliderValue(true);
}

void ZoomSlider::onZoomOutButtonClicked()
{
    increaseSliderValue(false);
}

void ZoomSlider::onZoomSliderValueChanged(int position)
{
    mZoomInButton->setEnabled(position < slider()->maximum());
    mZoomOutButton->setEnabled(position > slider()->minimum());
}
