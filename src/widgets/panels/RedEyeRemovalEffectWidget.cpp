#include "widgets/panels/RedEyeRemovalEffectWidget.h"

#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RedEyeRemovalEffectWidget::RedEyeRemovalEffectWidget(RedEyeRemovalEffect* effect, EffectDisplayGraphics* view,
                                                     QWidget* parent)
    : StyleAbleWidget(parent)
    , mEffect(effect)
    , mView(view)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    mSwitch = new SwitchCheckBox(effect ? effect->spec().displayName : QString(), this);
    mSwitch->setChecked(effect && effect->enabled());
    header->addWidget(mSwitch, 1);
    mDeleteButton = new SvgImageButton(this);
    mDeleteButton->setObjectName(QStringLiteral("deleteEffectButton"));
    mDeleteButton->setToolTip(tr("remove effect"));
    header->addWidget(mDeleteButton);
    layout->addLayout(header);

    connect(mSwitch, &QCheckBox::stateChanged, this, &RedEyeRemovalEffectWidget::onEffectEnableChanged);
    connect(mDeleteButton, &QAbstractButton::clicked, this, &RedEyeRemovalEffectWidget::onDeleteClicked);
}

void RedEyeRemovalEffectWidget::onDeleteClicked()
{
    if (mEffect)
        Q_EMIT deleteEffect(mEffect.data());
}

void RedEyeRemovalEffectWidget::onEffectEnableChanged()
{
    if (mEffect)
        mEffect->setEnabled(mSwitch->isChecked());
}
