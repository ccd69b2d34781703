/*
 * Builds the page that asks for a target folder and hands it to the export. Each change of the
 * path text runs updatePathStatus(), whose message doubles as the verdict: an empty one enables
 * "Next". Pressing "Next" checks the path again, offers to create a missing folder and then pushes
 * the progress page. That page begins exporting as soon as it is constructed, so every check has
 * to come before it is created.
 */
#include "widgets/toolkit/SaveImagesOptionNavigationPage.h"

#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/SaveImagesDialog.h"
#include "widgets/toolkit/SaveImagesProgressNavigationPage.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Dialogs of the page belong to the main window; without one, to the page's own window.
QWidget* dialogParent(QWidget* page)
{
    QWidget* main = GuiBase::topLevelWidget();
    return main ? main : page->window();
}

} // namespace

SaveImagesOptionNavigationPage::SaveImagesOptionNavigationPage(SaveImagesDialog* dialog, NavigationWidget* stack,
                                                               NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mDialog(dialog)
{
    auto* content = new TransparentWidget(this);
    auto* contentLayout = new QVBoxLayout(content);

    auto* picture = new QLabel(content);
    picture->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/export_images.jpeg")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(picture);

    auto* headline = new QLabel(tr("Export project photos"), content);
    headline->setObjectName(QStringLiteral("saveImagesHeadlineLabel"));
    contentLayout->addWidget(headline);

    // The source text is a key; every catalogue, English included, gives the words.
    auto* description = new QLabel(tr("export project photos description"), content);
    description->setObjectName(QStringLiteral("saveImagesDescriptionLabel"));
    description->setWordWrap(true);
    contentLayout->addWidget(description);
    contentLayout->addSpacing(5);

    auto* row = new TransparentWidget(content);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    mPathEdit = new QLineEdit(row);
    // Paths come from the folder chooser only.
    mPathEdit->setReadOnly(true);
    mPathEdit->setContentsMargins(0, 0, 0, 0);
    mPathEdit->setFixedWidth(720);
    mChooseButton = new FlatImageButton(QStringLiteral("..."), row);
    mChooseButton->setFixedSize(40, 22);
    rowLayout->addWidget(mPathEdit, 0, Qt::AlignLeft);
    rowLayout->addWidget(mChooseButton, 0, Qt::AlignRight);
    contentLayout->addWidget(row);

    mStatusLabel = new QLabel(content);
    mStatusLabel->setObjectName(QStringLiteral("saveImagesStatusLabel"));
    mStatusLabel->setWordWrap(true);
    contentLayout->addWidget(mStatusLabel);

    mSourceCheckBox = new CheckBox(tr("Add images as source after export"), content);
    mSourceCheckBox->setChecked(false);
    contentLayout->addWidget(mSourceCheckBox, 0, Qt::AlignLeft);
    contentLayout->addStretch();

    // Index 0 puts the content above whatever the base page already holds in its layout.
    mContentLayout->insertWidget(0, content);

    toolBar->nextButton->setText(tr("Next"));
    toolBar->nextButton->setEnabled(false);

    // textChanged comes only when the text differs, so choosing the same folder twice does not
    // check it again; onNextButtonClicked() does its own check for that.
    connect(mPathEdit, &QLineEdit::textChanged, this, &SaveImagesOptionNavigationPage::updatePathStatus);
    connect(mChooseButton, &QAbstractButton::pressed, this, &SaveImagesOptionNavigationPage::onButtonClicked);
    // The empty path edit has sent no textChanged yet, so this first call puts up the hint to
    // select a folder.
    updatePathStatus();

    // The folder chooser opens right after the dialog shows.
    QMetaObject::invokeMethod(this, &SaveImagesOptionNavigationPage::onButtonClicked, Qt::QueuedConnection);
}

SaveImagesOptionNavigationPage::~SaveImagesOptionNavigationPage() = default;

QString SaveImagesOptionNavigationPage::path() const
{
    // The edit may hold blanks around the path; the checks and the export both use this trimmed
    // form, so they agree on the folder.
    return mPathEdit->text().trimmed();
}

void SaveImagesOptionNavigationPage::onButtonClicked()
{
    const QString folder = GuiBase::getExistingDirectory(dialogParent(this), tr("Choose album"),
                                                         ApplicationDirectories::documentsDirectory());
    // Cancelling the chooser gives an empty string, and the path chosen before then stays.
    if (!folder.isEmpty())
        mPathEdit->setText(folder);
}

// The cases run from no path, through a relative one, to an absolute path that names something
// other than a folder. The first that applies sets the message; if none does, the message stays
// empty, which clears the label and enables "Next".
void SaveImagesOptionNavigationPage::updatePathStatus()
{
    const QString folder = path();
    QString status;
    if (folder.isEmpty()) {
        status = tr("Please select a folder using the '...' button.");
    } else if (QDir::isRelativePath(folder)) {
        // A relative path such as "photos/out" would depend on the process's working directory, so
        // it is refused even if that folder exists.
        status = tr("Please enter a valid folder path.");
    } else {
        // An absolute path that does not exist passes here without a message, because
        // onNextButtonClicked() can still create it.
        const QFileInfo info(folder);
        if (info.exists() && !info.isDir())
            status = tr("The selected path is not a folder.");
    }
    mStatusLabel->setText(status);
    toolBar->nextButton->setEnabled(status.isEmpty());
}

void SaveImagesOptionNavigationPage::onNextButtonClicked()
{
    const QString folder = path();
    if (folder.isEmpty())
        return;
    // The folder may have changed since it was chosen: a path that became a file would make
    // every photo fail while the export reports itself finished.
    updatePathStatus();
    // updatePathStatus() returns nothing; the button state it has just set is its result, and the
    // label already shows the reason for a refusal.
    if (!toolBar->nextButton->isEnabled())
        return;
    // A page built while the stack slides would never be shown, yet it would export.
    NavigationWidget* stack = navigationWidget();
    if (!stack || stack->animationIsRunning())
        return;

    // Answering No leaves the user on this page with the path kept, so another folder can be
    // chosen.
    if (!QFileInfo::exists(folder)) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            dialogParent(this), tr("Export project photos"),
            tr("The folder \"%1\" does not exist. Would you like to create it?").arg(folder),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
        // mkpath() also creates missing parent folders and succeeds if the folder has appeared in
        // the meantime.
        if (!QDir().mkpath(folder)) {
            QMessageBox::critical(dialogParent(this), tr("Error"),
                                  tr("The folder could not be created. Please choose a different location."),
                                  QMessageBox::Ok);
            return;
        }
        updatePathStatus();
    }

    // The check box is read only now, so its last state counts. The page passes itself as the
    // previous one of the new page.
    pushNewWidgetToNavigationStack(
        new SaveImagesProgressNavigationPage(folder, mSourceCheckBox->isChecked(), mDialog, stack, this), true);
}
