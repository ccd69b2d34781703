/*
 * Lets the user pick, save and delete named magnetic grids. A position in the combo is also the
 * index in UserDefault's list, and mIndex holds the current one. setIndex brings in the entry and
 * grid from outside; a pick by the user updates mIndex and emits changed(). Saving and deleting
 * write to UserDefault and rebuild the combo without emitting changed(), and mGuard keeps such
 * rebuilds from looking like picks.
 */
#include "widgets/panels/SavedMagneticDefinitionChanger.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Recognises the stored name of the built-in entry in any letter case, so that reloadCombo can
// show a translated text instead.
bool isNoDefinitionName(const QString& name)
{
    return name.compare(QLatin1String("no definition"), Qt::CaseInsensitive) == 0;
}

bool askYesNo(const QString& title, const QString& text)
{
    // Yes is preselected, so Enter confirms. Any result other than Yes counts as a refusal.
    return MessageBox::warning(GuiBase::topLevelWidget(), title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace

SavedMagneticDefinitionChanger::SavedMagneticDefinitionChanger(QWidget* parent)
    : StyleAbleWidget(parent)
    , mComboBox(new ComboBox(this))
    , mAddButton(new SvgImageButton(this))
    , mRemoveButton(new SvgImageButton(this))
{
    mComboBox->setToolTip(tr("selection from saved magnetic grid styles"));
    mComboBox->setFocusPolicy(Qt::NoFocus);
    // SavedTextStyleChanger gives its buttons the same object names, so a lookup or style rule by
    // these names alone matches both widgets.
    mAddButton->setObjectName(QStringLiteral("addTextStyleButton"));
    mAddButton->setToolTip(tr("save settings as magnetic grid style"));
    mRemoveButton->setObjectName(QStringLiteral("removeTextStyleButton"));
    mRemoveButton->setToolTip(tr("delete selected magnetic grid style"));
    mRemoveButton->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(mComboBox, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(mAddButton);
    buttons->addWidget(mRemoveButton);
    layout->addLayout(buttons);

    // Fills the combo before the signals are connected, and sets the buttons for the starting
    // index 0.
    reloadCombo();
    connect(mComboBox, &QComboBox::currentIndexChanged, this, &SavedMagneticDefinitionChanger::onComboChanged);
    connect(mAddButton, &QAbstractButton::clicked, this, &SavedMagneticDefinitionChanger::onAddClicked);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &SavedMagneticDefinitionChanger::onRemoveClicked);
}

SavedMagneticDefinitionChanger::~SavedMagneticDefinitionChanger() = default;

void SavedMagneticDefinitionChanger::setIndex(int index, MagneticGridDefinition definition)
{
    // The grid is compared too: after a pick mDefinition is blank, so the same index with a real
    // grid still has to be taken in.
    if (index == mIndex && definition == mDefinition)
        return;
    mIndex = index;
    mDefinition = definition;
    reloadCombo();
}

void SavedMagneticDefinitionChanger::reloadCombo()
{
    // Clearing and filling the combo emits currentIndexChanged. With mIndex at 3, the first
    // addItem would select position 0, and without the guard onComboChanged would store 0 and lose
    // the 3.
    QScopedValueRollback<bool> guard(mGuard, true);
    mComboBox->clear();
    const QList<SavedMagneticGridDefinition> saved = UserDefault::instance()->_savedMagneticGridDefinitions();
    for (const SavedMagneticGridDefinition& entry : saved)
        mComboBox->addItem(isNoDefinitionName(entry.name) ? tr("No Style") : entry.name);
    // With a single entry there is nothing to choose between.
    mComboBox->setEnabled(saved.size() > 1);
    // Saving is offered only for a grid that matches no saved one, deleting only for the user's
    // own entries. A negative index turns both off and shows entry 0.
    mAddButton->setEnabled(mIndex == 0);
    mRemoveButton->setEnabled(mIndex > 0);
    mComboBox->setCurrentIndex(mIndex > 0 ? mIndex : 0);
}

void SavedMagneticDefinitionChanger::onComboChanged()
{
    if (mGuard)
        return;
    const int current = mComboBox->currentIndex();
    if (current < 0 || current == mIndex)
        return;
    // The old grid does not belong to the new entry, so it is blanked and adding stays off, even
    // for entry 0, until setIndex supplies a grid. All of this is in place before changed() goes
    // out, so a listener can read index().
    mIndex = current;
    mDefinition = MagneticGridDefinition();
    mAddButton->setEnabled(false);
    mRemoveButton->setEnabled(mIndex > 0);
    emitChanged();
}

void SavedMagneticDefinitionChanger::onAddClicked()
{
    if (mIndex != 0 || mDefinition.isEmpty()) {
        qDebug() << "can not save magnetic grid style";
        return;
    }
    bool accepted = false;
    const QString name = QInputDialog::getText(GuiBase::topLevelWidget(), tr("New magnetic grid style"),
                                               tr("Name for new magnetic grid style:"), QLineEdit::Normal,
                                               QString(), &accepted);
    // Read after the dialog has closed, so entries changed while it was open are seen.
    const QList<SavedMagneticGridDefinition> saved = UserDefault::instance()->_savedMagneticGridDefinitions();
    const QString reserved = saved.isEmpty() ? QString() : saved.constFirst().name;
    // The built-in entry is also refused under the name the list shows for it.
    const QString shownReserved = mComboBox->count() > 0 ? mComboBox->itemText(0) : QString();
    if (!accepted || name.isEmpty() || name == QLatin1String("--") || name == reserved || name == shownReserved) {
        qDebug() << "can not save magnetic grid style invalid name" << name;
        return;
    }
    // Starts at 1 because the built-in name was refused above. The comparison is exact: "Grid" and
    // "grid" are different names and raise no question.
    bool taken = false;
    for (int i = 1; i < mComboBox->count(); ++i)
        taken = taken || mComboBox->itemText(i) == name;
    if (taken
        && !askYesNo(tr("Overwrite magnetic grid style?"),
                     tr("A magnetic grid style with this name already exists. Would you like to overwrite the "
                        "style?"))) {
        qDebug() << "no overwrite";
        return;
    }
    const int stored = UserDefault::instance()->_addSavedMagneticGridDefinition(name, mDefinition);
    // A valid result is the entry's position, and position 0 belongs to the built-in entry, so
    // anything below 1 is a failure. The grid and index stay as they were.
    if (stored < 1) {
        qDebug() << "can not save magnetic grid style" << name << "UserDefault refused";
        return;
    }
    // The index may stay the same on an overwrite, so the combo is reloaded in any case.
    mIndex = stored;
    reloadCombo();
}

void SavedMagneticDefinitionChanger::onRemoveClicked()
{
    qDebug() << "remove saved style index:" << mIndex;
    if (mIndex < 1)
        return;
    if (!askYesNo(tr("Do you really want to delete?"), tr("Do you really want to delete this magnetic grid style?")))
        return;
    UserDefault::instance()->_removeSavedMagneticGridDefinition(mIndex);
    // After the removal the old index could point to the following entry, so the row returns to
    // entry 0.
    mIndex = 0;
    mDefinition = MagneticGridDefinition();
    reloadCombo();
}

void SavedMagneticDefinitionChanger::emitChanged()
{
    Q_EMIT changed();
}
