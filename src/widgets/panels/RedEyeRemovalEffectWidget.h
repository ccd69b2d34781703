#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class EffectDisplayGraphics;
class ImageEffect;
class RedEyeRemovalEffect;
class SvgImageButton;
class SwitchCheckBox;

// The editor row of the red-eye removal effect in the effect list: its on/off switch and the
// button that removes the effect. The eye rows come with the red-eye editor.
class RedEyeRemovalEffectWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    RedEyeRemovalEffectWidget(RedEyeRemovalEffect* effect, EffectDisplayGraphics* view, QWidget* parent = nullptr);

    SwitchCheckBox* enableSwitch() const { return mSwitch; }
    SvgImageButton* deleteButton() const { return mDeleteButton; }

Q_SIGNALS:
    void deleteEffect(ImageEffect* effect);

public Q_SLOTS:
    void onDeleteClicked();
    void onEffectEnableChanged();

private:
    QPointer<RedEyeRemovalEffect> mEffect;
    QPointer<EffectDisplayGraphics> mView;
    SwitchCheckBox* mSwitch = nullptr;
    SvgImageButton* mDeleteButton = nullptr;
};
