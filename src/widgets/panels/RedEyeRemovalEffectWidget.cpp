/*
 * Builds the editing panel of one red-eye effect and gives the effect's eyes their rows. Rows come
 * from the constructor and from onAddRedEye, both through addRedEyeControl, which files them in
 * mRows by eye. They leave through dropRow, which runs before the model is asked to remove the
 * eye. Switching the effect off also removes the eyes that have rows, so switching it on again
 * starts with one new eye.
 */
#include "widgets/panels/RedEyeRemovalEffectWidget.h"

#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/page/ImageItem.h"
#include "view/actors/RedEyeRemovalGraphics.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "widgets/panels/RedEyeWidget.h"
#include "widgets/toolkit/ImageEffectGraphics.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"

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
    // A null effect gives a switch without text that is off, no rows, and hidden eye controls.
    const bool enabled = effect && effect->enabled();
    mSwitch->setChecked(enabled);
    header->addWidget(mSwitch, 1);
    // The effect list removes effects through this button.
    mDeleteButton = new SvgImageButton(this);
    mDeleteButton->setObjectName(QStringLiteral("deleteEffectButton"));
    mDeleteButton->setToolTip(tr("remove effect"));
    header->addWidget(mDeleteButton);
    layout->addLayout(header);

    mEyeContainer = new TransparentWidget(this);
    auto* eyes = new QVBoxLayout(mEyeContainer);
    eyes->setContentsMargins(0, 0, 0, 0);
    eyes->setSpacing(5);
    layout->addWidget(mEyeContainer);
    mAddButton = new SecondaryButton(tr("add a further eye remover"), this);
    layout->addWidget(mAddButton);
    mEyeContainer->setVisible(enabled);
    mAddButton->setVisible(enabled);

    // Each new row asks effectGraphics() for the photo, so mView and mEyeContainer must be set
    // before this loop. Eyes get rows even while the effect is off; they stay hidden with the
    // container.
    if (effect) {
        for (RedEye* eye : effect->redEyes())
            addRedEyeControl(eye);
    }

    connect(mAddButton, &QAbstractButton::clicked, this, &RedEyeRemovalEffectWidget::onAddRedEye);
    // Connected after setChecked above, so building the panel does not run onEffectEnableChanged
    // and write to the effect.
    connect(mSwitch, &QCheckBox::stateChanged, this, &RedEyeRemovalEffectWidget::onEffectEnableChanged);
    connect(mDeleteButton, &QAbstractButton::clicked, this, &RedEyeRemovalEffectWidget::onDeleteClicked);
}

RedEyeRemovalEffectWidget::~RedEyeRemovalEffectWidget()
{
    // The rows are deleted here, while the members still exist, and mRows is emptied first so that
    // it holds no dangling rows meanwhile.
    const QList<RedEyeWidget*> rows = mRows.values();
    mRows.clear();
    qDeleteAll(rows);
}

ImageEffectGraphics* RedEyeRemovalEffectWidget::effectGraphics() const
{
    return mView ? mView->effectGraphics() : nullptr;
}

QList<RedEyeWidget*> RedEyeRemovalEffectWidget::eyeRows() const
{
    // mRows has no order, so the layout supplies it. A row that dropRow took out, or whose eye is
    // gone and reads as null, does not match its entry and is left out.
    QList<RedEyeWidget*> rows;
    QLayout* layout = mEyeContainer->layout();
    for (int i = 0; i < layout->count(); ++i) {
        auto* row = qobject_cast<RedEyeWidget*>(layout->itemAt(i)->widget());
        if (row && mRows.value(row->redEye()) == row)
            rows << row;
    }
    return rows;
}

void RedEyeRemovalEffectWidget::addRedEyeControl(RedEye* eye)
{
    // The check keeps one row per eye and also absorbs a null result of addEye().
    if (!eye || mRows.contains(eye))
        return;
    auto* row = new RedEyeWidget(eye, this);
    mRows.insert(eye, row);
    mEyeContainer->layout()->addWidget(row);
    connect(row, &RedEyeWidget::removeClicked, this, &RedEyeRemovalEffectWidget::onRemoveRedEyeClicked);
}

void RedEyeRemovalEffectWidget::dropRow(RedEyeWidget* row)
{
    // The entry goes first, which makes a repeated click on this row fail the check in
    // onRemoveRedEyeClicked. Hiding is needed because deleteLater keeps the row alive until
    // control returns to the event loop.
    mRows.remove(row->redEye());
    row->hide();
    mEyeContainer->layout()->removeWidget(row);
    // Its ellipse goes now; the row may be inside its own button's click.
    delete row->ellipse();
    row->deleteLater();
}

void RedEyeRemovalEffectWidget::onRemoveRedEyeClicked()
{
    auto* row = qobject_cast<RedEyeWidget*>(sender());
    if (!row || mRows.value(row->redEye()) != row)
        return;
    // The eye is read before the row goes, and the row with its ellipse goes before the eye,
    // because the ellipse was built on that eye.
    RedEye* eye = row->redEye();
    dropRow(row);
    if (mEffect && eye)
        mEffect->removeEye(eye);
}

void RedEyeRemovalEffectWidget::onAddRedEye()
{
    if (mEffect)
        addRedEyeControl(mEffect->addEye());
}

void RedEyeRemovalEffectWidget::onDeleteClicked()
{
    if (mEffect)
        Q_EMIT deleteEffect(mEffect.data());
}

void RedEyeRemovalEffectWidget::onEffectEnableChanged()
{
    if (!mEffect)
        return;
    const bool on = mSwitch->isChecked();
    mEffect->setEnabled(on);
    mEyeContainer->setVisible(on);
    mAddButton->setVisible(on);
    if (on) {
        // Eyes that were loaded with a disabled effect keep their rows; only an empty panel gets a
        // first eye.
        if (mRows.isEmpty())
            onAddRedEye();
        return;
    }
    // eyeRows() returns a separate list, so dropRow can change the layout and mRows during the
    // loop. With three eyes, switching off drops all three, and switching on again adds just one.
    const QList<RedEyeWidget*> rows = eyeRows();
    for (RedEyeWidget* row : rows) {
        RedEye* eye = row->redEye();
        dropRow(row);
        mEffect->removeEye(eye);
    }
}
