/*
 * Builds sliders and check boxes from an image effect's parameter list and keeps them in step with
 * the effect. User input travels from a control's signal through senderSpec, which finds the
 * parameter by the sending widget, to setValue on the effect. Changes made elsewhere come back
 * through onPropertyDidChange and are written to the matching control. Both paths share mUpdating:
 * while one of them is writing, the other returns early, so they cannot feed each other.
 */
#include "widgets/panels/EffectValueWidget.h"

#include "app/Utilities.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/persistence/RootPropertyObserver.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Compares the text, not the pointers, so equal names held in different places match. A null name
// matches nothing, not even another null.
bool sameProperty(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

QString toolTipForProperty(const char* name)
{
    if (sameProperty(name, "autoCorrect"))
        return EffectValueWidget::tr("correct image automatically");
    if (sameProperty(name, "brightness"))
        return EffectValueWidget::tr("change brightness");
    if (sameProperty(name, "contrast"))
        return EffectValueWidget::tr("change contrast");
    if (sameProperty(name, "saturation"))
        return EffectValueWidget::tr("change saturation");
    return QString();
}

} // namespace

// A null effect is accepted: the widget then has an empty content area, no header and no controls.
EffectValueWidget::EffectValueWidget(ImageEffect* effect, bool showHeader, QWidget* parent)
    : StyleAbleWidget(parent)
    , mEffect(effect)
{
    mMainLayout = new QVBoxLayout(this);
    mMainLayout->setContentsMargins(0, 0, 0, 0);
    mMainLayout->setSpacing(10);

    mContent = new TransparentWidget(this);
    mContent->setObjectName(QStringLiteral("EffectValueWidgetContent"));
    auto* contentLayout = new QVBoxLayout(mContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    if (!effect) {
        mMainLayout->addWidget(mContent);
        return;
    }
    const ImageEffectSpec spec = effect->spec();

    if (showHeader) {
        auto* headerRow = new QHBoxLayout;
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(10);
        mHeader = new SwitchCheckBox(spec.displayName, this);
        mHeader->setChecked(effect->enabled());
        mContent->setVisible(mHeader->isChecked());
        headerRow->addWidget(mHeader);
        mMainLayout->addLayout(headerRow);
        // Connected only after setChecked above, so showing the initial state does not write it
        // back to the effect.
        connect(mHeader, &QCheckBox::stateChanged, this, &EffectValueWidget::onEffectEnableChanged);
    }
    mMainLayout->addWidget(mContent);

    for (const ImageEffectValueSpec& valueSpec : spec.values) {
        auto* row = new QVBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        // The control is created with this widget as parent, but moves under mContent once its row
        // joins the content layout. That is why hiding mContent hides it too.
        QWidget* control = createValueWidget(valueSpec);
        if (valueSpec.widgetType == ImageEffectValueSpec::CheckBoxControl) {
            // A check box carries its own caption, so it gets spacing instead of the label the
            // other controls have above them.
            if (control)
                row->addWidget(control);
            row->addSpacing(10);
        } else {
            row->addWidget(new QLabel(removeDoubleDotIfNeeded(valueSpec.displayName), mContent));
            if (control)
                row->addWidget(control);
        }
        contentLayout->addLayout(row);
        // senderSpec and controlForProperty both rely on this entry; a control left out of the map
        // would have its signals ignored.
        if (control)
            mControls.insert(control, valueSpec);
    }

    // Only a document's effect announces its changes; the editor's working copy has no root.
    if (RootPropertyObserver* root = effect->rootPropertyObserver())
        connect(root, &PropertyObserver::propertyDidChange, this, &EffectValueWidget::onPropertyDidChange);
}

// Adds below the content area and outside it, so the widget stays visible when the header switch
// hides the parameters.
void EffectValueWidget::addWigetToVLayout(QWidget* widget, Qt::Alignment alignment)
{
    mMainLayout->addWidget(widget, 0, alignment);
}

QWidget* EffectValueWidget::controlForProperty(const char* propertyName) const
{
    for (auto it = mControls.cbegin(); it != mControls.cend(); ++it) {
        if (sameProperty(it.value().propertyName, propertyName))
            return it.key();
    }
    return nullptr;
}

QWidget* EffectValueWidget::createValueWidget(const ImageEffectValueSpec& spec)
{
    QWidget* control = nullptr;
    if (spec.widgetType == ImageEffectValueSpec::SliderControl)
        control = createRealSlider(spec);
    else if (spec.widgetType == ImageEffectValueSpec::CheckBoxControl)
        control = createCheckbox(spec);
    if (control) {
        const QString tip = toolTipForProperty(spec.propertyName);
        if (!tip.isEmpty())
            control->setToolTip(tip);
    }
    return control;
}

// The width of the range decides the presentation. From -100 to 100 the range is 200, so the step
// argument is 2 and the value is shown as a percentage without decimals; from 0 to 1 the step
// argument is 0.01 and there is no suffix.
QWidget* EffectValueWidget::createRealSlider(const ImageEffectValueSpec& spec)
{
    const double minimum = spec.minimum.toDouble();
    const double maximum = spec.maximum.toDouble();
    const double range = maximum - minimum;
    const bool percent = range >= 100.0;
    const double current = mEffect ? mEffect->value(spec).toDouble() : spec.defaultValue.toDouble();
    auto* slider = new SliderValueWidget(minimum, maximum, range / 100.0,
                                         percent ? QStringLiteral("%") : QString(), current, this, true);
    if (percent)
        slider->setTextDecimals(0);
    connect(slider, &SliderValueWidget::valueChanged, this, &EffectValueWidget::onSliderChanged);
    connect(slider, &SliderValueWidget::valueChangedStarted, this, &EffectValueWidget::onSliderStarted);
    connect(slider, &SliderValueWidget::valueChangedFinished, this, &EffectValueWidget::onSliderFinished);
    return slider;
}

QWidget* EffectValueWidget::createCheckbox(const ImageEffectValueSpec& spec)
{
    auto* box = new CheckBox(removeDoubleDotIfNeeded(spec.displayName), this);
    box->setChecked(mEffect && mEffect->value(spec).toBool());
    connect(box, &QCheckBox::toggled, this, &EffectValueWidget::onCheckboxChanged);
    return box;
}

// Works only inside a slot called by a signal: sender() is null on a direct call, which finds no
// entry and leaves *spec untouched.
bool EffectValueWidget::senderSpec(ImageEffectValueSpec* spec) const
{
    auto* control = qobject_cast<QWidget*>(sender());
    const auto it = mControls.constFind(control);
    if (it == mControls.cend())
        return false;
    *spec = it.value();
    return true;
}

// Only announces the request; removing the effect is up to whoever receives the signal.
void EffectValueWidget::onDeleteClicked()
{
    if (mEffect)
        Q_EMIT deleteEffect(mEffect.data());
}

void EffectValueWidget::onEffectEnableChanged()
{
    if (!mEffect || !mHeader)
        return;
    const bool on = mHeader->isChecked();
    mEffect->setEnabled(on);
    // The weak pointer is tested again because setEnabled may set off other code that deletes the
    // effect.
    if (mEffect)
        mContent->setVisible(on && mEffect->hasParameters());
}

void EffectValueWidget::onSliderStarted()
{
    // When a change is already open, the drag joins it without setting mDragChangeOpen, so
    // onSliderFinished will not end a change that was begun elsewhere.
    if (!mEffect || !mEffect->rootPropertyObserver() || mEffect->isChanging())
        return;
    ImageEffectValueSpec spec;
    if (!senderSpec(&spec))
        return;
    mEffect->beginChanges(tr("%1 changed").arg(spec.displayName));
    mDragChangeOpen = true;
}

void EffectValueWidget::onSliderFinished()
{
    if (!mDragChangeOpen)
        return;
    mDragChangeOpen = false;
    // The effect may have gone, or its change may have been ended, during the drag; the flag is
    // already reset by then, so the next drag starts fresh.
    if (!mEffect || !mEffect->isChanging())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mEffect->endChanges();
}

void EffectValueWidget::onSliderChanged(double value)
{
    if (mUpdating || !mEffect)
        return;
    ImageEffectValueSpec spec;
    if (!senderSpec(&spec))
        return;
    // Slider positions are truncated whole steps: a bound that is not one would leave the range.
    const double low = spec.minimum.toDouble();
    const double high = spec.maximum.toDouble();
    // std::clamp is undefined when the lower bound exceeds the upper one, so a reversed range
    // passes the value through. With bounds 0 and 1, a value of 1.2 is written as 1.
    if (low <= high)
        value = std::clamp(value, low, high);
    // Without the guard, the effect's own notification would set the slider again while the user
    // is still dragging it.
    QScopedValueRollback<bool> guard(mUpdating, true);
    mEffect->setValue(spec, value);
}

void EffectValueWidget::onCheckboxChanged(bool checked)
{
    if (mUpdating || !mEffect)
        return;
    ImageEffectValueSpec spec;
    if (!senderSpec(&spec))
        return;
    {
        // The inner scope ends the guard before the signal below, so if a receiver changes the
        // effect in response, the controls still follow.
        QScopedValueRollback<bool> guard(mUpdating, true);
        mEffect->setValue(spec, checked);
    }
    Q_EMIT onEffectActiveChanged(checked);
}

void EffectValueWidget::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey,
                                            QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    // The root reports changes of other objects as well, so everything but this effect is filtered
    // out.
    if (mUpdating || !mEffect || property != mEffect.data())
        return;
    const ImageEffectValueSpec spec = mEffect->valueSpecForProperty(propertyKey);
    // A key that belongs to no parameter gives a spec without a name.
    if (!spec.propertyName)
        return;
    QWidget* control = controlForProperty(spec.propertyName);
    if (!control)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    if (auto* slider = qobject_cast<SliderValueWidget*>(control)) {
        slider->setValue(newValue.toDouble());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // mUpdating already stops our own slot; the blocker also keeps toggled from reaching other
        // listeners of the box.
        const QSignalBlocker blocker(box);
        box->setChecked(newValue.toBool());
    }
}
