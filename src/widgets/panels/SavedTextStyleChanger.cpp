/*
 * Lets the user pick, save and delete named text styles, and owns the style copy that would be
 * saved. setIndex brings in both index and style; a pick by the user changes only the index and
 * emits changed(). Saving and deleting go to UserDefault, then drop the held style and rebuild the
 * combo without emitting changed(). While the "--" entry for mixed styles is shown, combo
 * positions lie one above the saved indexes.
 */
#include "widgets/panels/SavedTextStyleChanger.h"

#include "app/UserDefault.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace {

// Recognises the built-in name in any letter case.
bool isNoStyleName(const QString& name)
{
    return name.compare(QLatin1String("no style"), Qt::CaseInsensitive) == 0;
}

bool askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No,
                    GuiBase::topLevelWidget());
    // Enter confirms, because Yes is the default button.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

SavedTextStyleChanger::SavedTextStyleChanger(QWidget* parent)
    : StyleAbleWidget(parent)
    , mStyleListBox(new ComboBox(this))
    , mRemoveButton(new SvgImageButton(this))
    , mAddButton(new SvgImageButton(this))
{
    mStyleListBox->setToolTip(tr("selection from saved text styles"));
    mRemoveButton->setObjectName(QStringLiteral("removeTextStyleButton"));
    mRemoveButton->setToolTip(tr("delete selected text style"));
    mRemoveButton->setEnabled(false);
    mAddButton->setObjectName(QStringLiteral("addTextStyleButton"));
    mAddButton->setToolTip(tr("save settings as text style"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(mStyleListBox, 1);
    layout->addWidget(mAddButton);
    layout->addWidget(mRemoveButton);
    reloadCombo();
    connect(mStyleListBox, &QComboBox::currentIndexChanged, this, &SavedTextStyleChanger::onComboChanged);
    connect(mAddButton, &QAbstractButton::clicked, this, &SavedTextStyleChanger::onAddClicked);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &SavedTextStyleChanger::onRemoveClicked);
}

SavedTextStyleChanger::~SavedTextStyleChanger()
{
    // The held style is not a child of this widget, so it must be deleted by hand; deleting null
    // does nothing.
    delete mHeldStyle;
}

void SavedTextStyleChanger::setIndex(int index, DefaultTextItemStyle* style)
{
    if (index == mIndex && style == mHeldStyle)
        return;
    // Ownership passes to this widget with the call. Any pointer obtained earlier from heldStyle()
    // becomes invalid when a different style arrives, while passing the held one again keeps it
    // alive.
    if (style != mHeldStyle)
        delete mHeldStyle;
    mIndex = index;
    mHeldStyle = style;
    reloadCombo();
}

void SavedTextStyleChanger::updateButtons()
{
    // With the mixed index -1 neither condition holds, so nothing can be saved or deleted.
    mAddButton->setEnabled(mIndex == 0);
    mRemoveButton->setEnabled(mIndex > 0);
}

void SavedTextStyleChanger::reloadCombo()
{
    // Filling the combo emits currentIndexChanged. Without the guard, the first addItem would make
    // onComboChanged overwrite mIndex before it is used at the end of this method.
    QScopedValueRollback<bool> guard(mGuard, true);
    mStyleListBox->clear();
    mMixedEntryShown = false;
    // The extra entry takes position 0 and stays until the next reload, even after the user has
    // picked something else.
    if (mIndex == -1) {
        mStyleListBox->addItem(QStringLiteral("--"));
        mMixedEntryShown = true;
    }
    const QList<SavedTextStyle> saved = UserDefault::instance()->_savedTextStyles();
    for (const SavedTextStyle& style : saved)
        mStyleListBox->addItem(isNoStyleName(style.name) ? tr("No Style") : style.name);
    mStyleListBox->setEnabled(saved.size() >= 2);
    updateButtons();
    // Index 0 and the mixed index both select position 0: "No Style" in the plain list, "--" in
    // the mixed one.
    mStyleListBox->setCurrentIndex(mIndex > 0 ? mIndex : 0);
}

void SavedTextStyleChanger::onComboChanged()
{
    if (mGuard)
        return;
    const int current = mStyleListBox->currentIndex();
    if (current < 0)
        return;
    // In the list "--", "No Style", "A", position 2 gives index 1, the saved "A". Picking "--"
    // gives -1, which the next check rejects.
    const int picked = mMixedEntryShown ? current - 1 : current;
    if (picked < 0 || picked == mIndex)
        return;
    // The index and buttons are updated before changed(), so a listener reads the new state. The
    // held style stays until setIndex replaces it.
    mIndex = picked;
    updateButtons();
    Q_EMIT changed();
}

void SavedTextStyleChanger::onAddClicked()
{
    if (mIndex != 0 || !mHeldStyle) {
        qDebug() << "can not save textstyle";
        return;
    }
    bool accepted = false;
    QString name = QInputDialog::getText(GuiBase::topLevelWidget(), tr("New text style"),
                                         tr("Name for new text style:"), QLineEdit::Normal, QString(), &accepted);
    // The first entry is refused under the text the list shows for it.
    const QString first = mStyleListBox->count() > 0 ? mStyleListBox->itemText(0) : QString();
    if (!accepted || name.isEmpty() || name == QLatin1String("--") || name == first) {
        qDebug() << "can not save textstyle invalid name";
        return;
    }
    // Any other spelling of the built-in name is kept as that name.
    if (isNoStyleName(name))
        name = tr("No Style");
    // Only the user's entries can be overwritten; entry 0 is built in.
    bool taken = false;
    for (int i = 1; i < mStyleListBox->count(); ++i)
        taken = taken || mStyleListBox->itemText(i) == name;
    if (taken
        && !askYesNo(tr("Overwrite text style?"),
                     tr("A text style with this name already exists. Would you like to overwrite the style?"))) {
        qDebug() << "no overwrite";
        return;
    }
    // On refusal the held style is kept, so that the user can try again under another name.
    const int stored = UserDefault::instance()->_addSavedTextStyle(name, mHeldStyle);
    if (stored <= 0) {
        qDebug() << "can not save textstyle UserDefault returned false" << mHeldStyle;
        return;
    }
    // The new or overwritten entry becomes the current one. heldStyle() is null from here until
    // the next setIndex.
    mIndex = stored;
    delete mHeldStyle;
    mHeldStyle = nullptr;
    reloadCombo();
}

void SavedTextStyleChanger::onRemoveClicked()
{
    qDebug() << "remove saved style index:" << mIndex;
    // Entry 0 is built in and -1 stands for no single style, so neither can be deleted.
    if (mIndex < 1)
        return;
    if (!askYesNo(tr("Do you really want to delete?"), tr("Do you really want to delete this text style?")))
        return;
    UserDefault::instance()->_removeSavedTextStyle(mIndex);
    // The old index no longer names the deleted style, so the row falls back to "No Style" and
    // holds no style until setIndex is called.
    mIndex = 0;
    delete mHeldStyle;
    mHeldStyle = nullptr;
    reloadCombo();
}
