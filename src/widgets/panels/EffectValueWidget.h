#pragma once

#include "model/ImageEffects/ImageEffectValueSpec.h"
#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

class ImageEffect;
class QVBoxLayout;
class SwitchCheckBox;
class TransparentWidget;

// The editor of one image effect: an optional on/off switch with the effect's name above one
// control per parameter, built from the effect's description. Writes the effect's properties;
// on a document's effect a slider drag is one undo step.
class EffectValueWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    EffectValueWidget(ImageEffect* effect, bool showHeader, QWidget* parent = nullptr);

    // Null once the effect is gone.
    ImageEffect* effect() const { return mEffect.data(); }
    void addWigetToVLayout(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());

    QWidget* createValueWidget(const ImageEffectValueSpec& spec);
    QWidget* createRealSlider(const ImageEffectValueSpec& spec);
    QWidget* createCheckbox(const ImageEffectValueSpec& spec);

    SwitchCheckBox* headerSwitch() const { return mHeader; }
    TransparentWidget* content() const { return mContent; }
    // The control of a parameter, or null when it has none.
    QWidget* controlForProperty(const char* propertyName) const;

Q_SIGNALS:
    void deleteEffect(ImageEffect* effect);
    void onEffectActiveChanged(bool checked);

public Q_SLOTS:
    void onDeleteClicked();
    void onEffectEnableChanged();
    void onSliderStarted();
    void onSliderFinished();
    void onSliderChanged(double value);
    void onCheckboxChanged(bool checked);
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    // The parameter the sending control edits; false when the sender is none of ours.
    bool senderSpec(ImageEffectValueSpec* spec) const;

    QPointer<ImageEffect> mEffect;
    bool mUpdating = false;
    // Set while a live change begun by a drag of ours is open: only that one is ended.
    bool mDragChangeOpen = false;
    QHash<QWidget*, ImageEffectValueSpec> mControls;
    QVBoxLayout* mMainLayout = nullptr;
    SwitchCheckBox* mHeader = nullptr;
    TransparentWidget* mContent = nullptr;
};
