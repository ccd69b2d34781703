/*
 * Decides when a document is written, where it goes and whether it may be closed. onSave() writes
 * to the file the document already has and passes a document without one to onSaveAs(), which
 * comes back to onSave() if the chosen path is the document's own. onCloseCurrent() and
 * onCloseAll() destroy a document only after askDocumentSave() has agreed. A null document given
 * to the saving methods stands for the open ThemePack or, without one, the active project. A timer
 * reminds the user of a changed project that has no file of its own yet.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/Product.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "widgets/workspace/ProjectSelector.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A container created in this run or lying in the temporary folder is not yet a file of the
// user's own; a read-only document works on such a copy too.
bool isUnsavedDocument(const Document *document)
{
    // The document itself must not be null here; a missing container is allowed and counts as
    // unsaved.
    const DbFile *file = document->dbFile();
    return !file || file->isTempFile() || file->isReadOnly() || DbFile::isTempFilePath(file->filePath());
}

QString containerPath(const Document *document)
{
    const DbFile *file = document->dbFile();
    return file ? file->filePath() : QString();
}

QString saveFailureTitle(Document *document)
{
    // A free function has no translation context of its own, so the texts are looked up in that of
    // DocumentManager.
    return Document::toThemePack(document) ? DocumentManager::tr("The ThemePack could not be saved.")
                                           : DocumentManager::tr("The Project could not be saved.");
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// True means that nothing is left unsaved, which is more than a write that went through: the
// document must not be dirty any more. Without any document there is nothing to lose, and the
// result is true as well.
bool DocumentManager::onSave(Document *document)
{
    if (!document)
        document = mThemePack ? static_cast<Document *>(mThemePack) : activeProject();
    if (!document)
        return true;

    if (isUnsavedDocument(document)) {
        onSaveAs(document);
        // A cancelled or failed Save As leaves the document where it was.
        return !isUnsavedDocument(document) && !document->isDirty();
    }

    // The user may relink a lost file in here, which changes the container's path. The path for
    // the messages is therefore read only afterwards.
    if (!checkDocumentFileExists(document))
        return false;

    const bool success = document->save();
    const QString path = containerPath(document);
    // Read after save(), so damage noticed during the write is seen too. It is tested before the
    // plain write failure because the advice differs: a damaged file must be kept, while a failed
    // write can go elsewhere with Save As.
    const bool corrupted = document->dbFile() && document->dbFile()->isCorrupted();

    QString reason;
    QString message;
    if (corrupted) {
        reason = QStringLiteral("corrupt");
        message = tr("The file\n%1\nis damaged, therefore your changes could not be saved.\n\nDo not continue "
                     "working on this project and contact our support. Do not delete the file, it is needed to "
                     "recover whatever is still readable.")
                      .arg(path);
    } else if (!success) {
        reason = QStringLiteral("write failed");
        message = tr("Your changes could not be written to\n%1\n\nSave to a different location using \"Save "
                     "As...\", otherwise your changes will be lost.")
                      .arg(path);
    }
    if (!message.isEmpty()) {
        // One arg() call fills all four places in a single pass, so a path that itself contains
        // "%3" is not altered.
        qWarning().noquote() << QStringLiteral("onSave(): %1 docPath: %2 isCorrupted: %3 success: %4")
                                    .arg(reason, path, trueOrFalse(corrupted), trueOrFalse(success));
        QMessageBox::warning(mMainWindow, saveFailureTitle(document), message, QMessageBox::Ok);
    }
    return success && !document->isDirty();
}

// Gives no result of its own. A caller that has to know the outcome looks at the document
// afterwards, as onSave() does.
void DocumentManager::onSaveAs(Document *document)
{
    if (!document)
        document = mThemePack ? static_cast<Document *>(mThemePack) : activeProject();
    if (!document)
        return;
    if (!checkDocumentFileExists(document))
        return;

    const bool isThemePack = Document::toThemePack(document) != nullptr;
    // A project not saved yet is named after its product's title and description; as a file it
    // is the title alone.
    QString proposal = document->documentName();
    const Project *project = Document::toProject(document);
    if (project && project->hasProductTitleName() && project->product())
        proposal = project->product()->title();
    const QString path = requestDialogFileName(true, !isThemePack, isThemePack, mMainWindow, proposal);
    if (path.isEmpty())
        return;
    const QString title = saveFailureTitle(document);

    // Looks for the open document that already occupies the chosen path. If it is this one, Save
    // As becomes a plain save. If it is another, the path is refused, because writing there would
    // replace a file that is still in use.
    Document *holder = nullptr;
    for (Project *project : std::as_const(mProjects)) {
        if (isSameFilePath(containerPath(project), path)) {
            holder = project;
            break;
        }
    }
    if (!holder && mThemePack && isSameFilePath(containerPath(mThemePack), path))
        holder = mThemePack;
    if (holder == document) {
        onSave(document);
        return;
    }
    if (holder) {
        QMessageBox::warning(mMainWindow, title, tr("A Project with the same name is already opened!"),
                             QMessageBox::Ok);
        return;
    }

    QString error;
    if (document->saveAs(path, &error)) {
        updateRecentDocuments(document);
        if (Project *project = Document::toProject(document)) {
            updateMainWindowTitle();
            Q_EMIT projectNameChanged(project);
        }
        // The document has a file of its own now: no reminder any more.
        updateFirstSaveHintTimer();
        return;
    }
    if (error.isEmpty())
        error = tr("Your changes could not be written to\n%1\n\nChoose a different location.").arg(path);
    QMessageBox::warning(mMainWindow, title, error, QMessageBox::Ok);
}

// True means that the caller may drop the document: it had no changes, they were saved, or the
// user chose Discard. A failed or cancelled save gives false, so the document is not closed with
// changes still in it.
bool DocumentManager::askDocumentSave(Document *document, bool withoutCancel)
{
    if (!document)
        document = mThemePack ? static_cast<Document *>(mThemePack) : activeProject();
    if (!document || !document->isDirty())
        return true;

    QMessageBox box(mMainWindow);
    box.setText(tr("The document has been modified."));
    box.setInformativeText(tr("Do you want to save your changes?"));
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard;
    if (!withoutCancel)
        buttons |= QMessageBox::Cancel;
    box.setStandardButtons(buttons);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    // The box leaves the screen before a long save begins.
    QCoreApplication::processEvents();

    // Closing the box without a button counts as Cancel (the escape button).
    if (answer == QMessageBox::Save) {
        onSave(document);
        return !document->isDirty();
    }
    return answer == QMessageBox::Discard;
}

void DocumentManager::onCloseCurrent()
{
    Document *document = mThemePack ? static_cast<Document *>(mThemePack) : activeProject();
    if (!document)
        return;
    if (askDocumentSave(document, false)) {
        destroyDocument(document, false);
        return;
    }
    if (mProjectSelector)
        mProjectSelector->setVisible(true);
    if (mMainWindow)
        mMainWindow->setVisible(true);
}

bool DocumentManager::onCloseAll(bool shuttingDown)
{
    // Set before the first document goes, so that code running during the closing can see it. A
    // refusal sets it back to false below.
    mShuttingDown = shuttingDown;
    bool refused = false;
    if (mThemePack) {
        if (askDocumentSave(mThemePack, false))
            destroyDocument(mThemePack, false);
        else
            refused = true;
    } else {
        // The loop ends only because destroyDocument() takes the project out of mProjects.
        // Projects closed before a refusal stay closed: with three open and Cancel at the second
        // question, the last one is gone and two remain.
        while (!mProjects.isEmpty()) {
            Project *project = mProjects.last();
            // The user sees the workspace the question is about.
            setActiveProject(project);
            if (!askDocumentSave(project, false)) {
                refused = true;
                break;
            }
            destroyDocument(project, false);
        }
    }

    if (refused) {
        if (mProjectSelector)
            mProjectSelector->setVisible(true);
        if (mMainWindow)
            mMainWindow->setVisible(true);
        mShuttingDown = false;
        return false;
    }
    // Reached only when nothing was refused. The pointer is reset so that a second call deletes
    // null, which does nothing.
    delete mLinkLoadDocument;
    mLinkLoadDocument = nullptr;
    return true;
}

bool DocumentManager::needsFirstSaveHint() const
{
    const Project *project = activeProject();
    // isUnsavedDocument() counts a read-only document as unsaved too, so it has to be excluded
    // here separately. A project without changes needs no reminder, since nothing would be lost.
    return project && isUnsavedDocument(project) && project->isDirty()
           && !(project->dbFile() && project->dbFile()->isReadOnly()) && !project->owningThemePack()
           && !ApplicationDefault::isThemePackVersion();
}

void DocumentManager::updateFirstSaveHintTimer()
{
    if (!needsFirstSaveHint()) {
        mFirstSaveHintTimer.stop();
        return;
    }
    // Starting a running timer would begin its interval anew. Leaving it alone lets this method be
    // called often without pushing the reminder further back.
    if (!mFirstSaveHintTimer.isActive())
        mFirstSaveHintTimer.start(ApplicationDefault::firstSaveHintInterval());
}

void DocumentManager::showFirstSaveHint()
{
    // The pointer turns null if the project is deleted while the box is open. Passing that null on
    // would make onSave() fall back to whichever document is open then, hence the test before the
    // call.
    const QPointer<Project> project = activeProject();
    QString informative = tr("Save it now to choose where your work is stored.");
    if (UserDefault::instance()->_autoSaveActive())
        informative += QStringLiteral("\n\n")
                       + tr("Automatic Save takes effect only after the project has been saved for the first time.");

    QMessageBox box(mMainWindow);
    box.setIcon(QMessageBox::Information);
    box.setText(tr("Your project has not been saved yet."));
    box.setInformativeText(informative);
    QPushButton *saveNow = box.addButton(tr("Save Now"), QMessageBox::AcceptRole);
    box.addButton(tr("Later"), QMessageBox::RejectRole);
    box.setDefaultButton(saveNow);
    box.exec();

    // The project may have been closed while the box was up.
    if (box.clickedButton() == saveNow && project)
        onSave(project);
    // After "Later" or a cancelled save the need still stands and the timer goes on for another
    // round; after a successful save it is stopped.
    updateFirstSaveHintTimer();
}
