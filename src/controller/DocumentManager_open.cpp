/*
 * Turns a path, whether it comes from outside the program or from a file dialog, into an open
 * document, and finds the file of an open document again when it has gone from disk. Outside
 * requests wait in mFileOpenQueue until mStartCompleted is set; after that they go straight to
 * openDocument(), where the Open command ends as well. requestDialogFileName() builds the dialogs
 * for opening, for saving and for the search of a lost file. checkDocumentFileExists() has the id
 * of the chosen file compared by checkForSameDocument() before the document's own container is
 * moved to it.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/page/ImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

// Existence is checked on the resolved name, not on the one handed in. A missing file is only
// logged, without a message box, and does not enter the queue.
void DocumentManager::handleFileOpenRequest(const QString &path)
{
    const QString resolved = resolveLongFileName(path);
    QString line = QStringLiteral("DocumentManager: file open request from outside: ") + resolved;
    if (resolved != path)
        line += QStringLiteral(" resolved from ") + path;
    qInfo().noquote() << line;
    if (resolved.isEmpty() || !QFileInfo::exists(resolved)) {
        qWarning().noquote() << "DocumentManager: file of the open request does not exist: " + resolved;
        return;
    }
    if (mStartCompleted) {
        if (mMainWindow)
            mMainWindow->hideStartScreenWidget();
        openDocument(resolved);
        return;
    }
    // Exactly that string: a spelling that differs only in case is looked up when it opens.
    if (!mFileOpenQueue.contains(resolved, Qt::CaseSensitive))
        mFileOpenQueue << resolved;
}

bool DocumentManager::openDocument(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A match among the open documents ends the call with success before the ThemePack check, so
    // that check can only refuse a path that still has to be loaded.
    if (findActiveDocumentAndMakeActive(path))
        return true;
    if (checkThemePackOpen(true))
        return false;

    QString error;
    if (Document *document = Document::createFromFile(path, &error)) {
        // The manager takes the document over only when addDocument() accepts it; after a refusal
        // it still belongs to this method and is deleted here. If error is empty by then, the user
        // gets the general format text below.
        if (addDocument(document, false))
            return true;
        delete document;
    }
    if (error.isEmpty()) {
        qInfo() << "No error was set during init of db";
        error = tr("The document has not a valid format.");
    }
    // baseName() stops at the first dot, so a file called "trip.summer.db" appears as "trip" in
    // this title.
    QMessageBox::critical(mMainWindow.data(), tr("The document \"%1\" could not be read.").arg(QFileInfo(path).baseName()),
                          error, QMessageBox::Ok);
    return false;
}

void DocumentManager::onCreateNewProject()
{
    // This comes before the ThemePack check, so preview drawing is off even when the command is
    // refused.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    if (mThemePack) {
        QMessageBox::warning(mMainWindow.data(), tr("ThemePack is open"),
                             tr("No Project can be created when a ThemePack is open. Please close your opened "
                                "ThemePack first!"));
        return;
    }
    if (mMainWindow)
        mMainWindow->switchToNewProjectMode(false);
}

void DocumentManager::onOpenProject()
{
    if (mThemePack) {
        QMessageBox::warning(mMainWindow.data(), tr("ThemePack is open"),
                             tr("No Project can be opened while a ThemePack is open. Please close your opened "
                                "ThemePack first!"));
        return;
    }
    const QString path = requestDialogFileName(false, true, false, mMainWindow.data());
    if (!path.isEmpty())
        openDocument(path);
}

// The flag save picks one of two dialogs, the other two flags choose the filter. With both set,
// the ThemePack filter stands first and is the one preselected; with neither set, the project
// filter is used. An empty result means that no file was chosen.
QString DocumentManager::requestDialogFileName(bool save, bool projects, bool themePacks, QWidget *parent,
                                               const QString &proposedName) const
{
    const QString projectFilter = tr("Project Files (*.%1)").arg(ApplicationDefault::projectFileExtenstion());
    const QString themePackFilter = tr("ThemePack Files (*.%1)").arg(ApplicationDefault::themePackFileExtension());

    QString word;
    QString filter;
    if (projects && themePacks) {
        word = tr("Document");
        filter = themePackFilter + QStringLiteral(";;") + projectFilter;
    } else if (themePacks) {
        word = tr("ThemePack");
        filter = themePackFilter;
    } else {
        word = tr("Project");
        filter = projectFilter;
    }

    const QString folder = UserDefault::lastSaveOpenFolder();
    if (!save)
        return QFileDialog::getOpenFileName(parent, tr("Open %1 File").arg(word), folder, filter);

    // A dialog of its own for the default suffix: the dialogs used on Linux add no extension,
    // and a file without one would not show in the Open dialog's filter again. The dialog asks
    // before it replaces the name with the suffix, so nothing is overwritten unasked.
    const QString extension = themePacks && !projects ? ApplicationDefault::themePackFileExtension()
                                                      : ApplicationDefault::projectFileExtenstion();
    QFileDialog dialog(parent, tr("Save %1 As").arg(word), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    QString proposal = plainFileNameFrom(proposedName, QString());
    // One dot before the extension, whatever the name ends with.
    while (proposal.endsWith(QLatin1Char('.')) || proposal.endsWith(QLatin1Char(' ')))
        proposal.chop(1);
    // A proposal "Summer. ." has been cut to "Summer" by now and gets exactly one dot and the
    // extension. If nothing but dots and blanks was there, the dialog opens without a proposed
    // name.
    if (!proposal.isEmpty())
        dialog.selectFile(QDir(folder).filePath(proposal + QLatin1Char('.') + extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A name typed with some other suffix is kept as it is; only a name without any, such as
    // "trip", gets the extension below.
    QString path = dialog.selectedFiles().constFirst();
    // A platform dialog may leave the default suffix out.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    return path;
}

// True means that the document has a file to work with: the known one, or one the user found in
// the dialog. onSave() and onSaveAs() call this first and stop on false. By then the user has been
// told in a box, except for a null document, which fails silently.
bool DocumentManager::checkDocumentFileExists(Document *document)
{
    if (!document)
        return false;
    DbFile *file = document->dbFile();
    const QString docPath = file ? file->filePath() : QString();
    if (!docPath.isEmpty() && QFile::exists(docPath))
        return true;

    qWarning().noquote() << "checkDocumentFileExists(): The Document is no longer available at disk! docPath: " + docPath;
    const auto answer = QMessageBox::question(
        nullptr, tr("Search Source File"),
        tr("The Document is no longer available at disk! Would you like to search it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);

    if (answer != QMessageBox::Yes) {
        qWarning() << "checkDocumentFileExists(): Search for the Document was canceled!";
    } else {
        const QString path =
            requestDialogFileName(false, document->documentType() == DbFile::DocumentTypeProject,
                                  document->documentType() == DbFile::DocumentTypeThemePack, mMainWindow.data());
        if (path.isEmpty()) {
            qWarning() << "checkDocumentFileExists(): Search for the Document was canceled!";
        } else if (!checkForSameDocument(document, path)) {
            QMessageBox::critical(mMainWindow.data(), tr("Fatal Error"), tr("That is not the original Project File !"),
                                  QMessageBox::Ok);
            qWarning() << "checkDocumentFileExists(): The Document is not the original Project File!";
        } else if (path == docPath) {
            // The file has come back to its old path while the boxes were open. The container
            // already points there, so nothing is reopened.
            return true;
        } else {
            // Tried on a container of its own first: a failed open resets the container it runs
            // on, and the document must stay on its old path then.
            QString error;
            bool relinked = false;
            {
                // The block ends the probe's life before the real container opens the same file.
                DbFile probe;
                // The type has to match as well as the id, so a file that opens as another kind of
                // document is turned down.
                relinked = probe.open(path, &error) == document->documentType();
                probe.close();
            }
            // The real open can still fail after the probe has succeeded, so its result has the
            // last word.
            if (relinked && file)
                relinked = file->open(path, &error) != DbFile::DocumentTypeNone;
            if (!relinked) {
                qWarning().noquote() << "checkDocumentFileExists(): The Document could not be relinked: " + error;
            } else {
                qInfo().noquote() << "checkDocumentFileExists(): The Document was relinked to new path: " + path;
                if (Project *project = Document::toProject(document)) {
                    // Images that failed on the old path are tried again.
                    for (ImageItem *item : project->itemsOfType<ImageItem>())
                        item->setLoadingError(false);
                }
                updateRecentDocuments(document);
                updateMainWindowTitle();
                return true;
            }
        }
    }

    // A declined search, a cancelled dialog, a wrong file and a failed relink all end here, so a
    // wrong file shows two boxes in a row.
    qWarning() << "checkDocumentFileExists(): The Document could not be saved!";
    QMessageBox::warning(mMainWindow.data(), QString(), tr("The Project could not be saved."), QMessageBox::Ok);
    return false;
}

// Identity rests on the id stored in the file, not on its name or place, so a renamed or moved
// file is accepted. An empty path, an id that cannot be read and a null document all count as "not
// the same".
bool DocumentManager::checkForSameDocument(Document *document, const QString &path)
{
    if (path.isEmpty()) {
        qWarning() << "checkForSameDocument(): no fileName was given!";
        return false;
    }
    // Only read: the chosen file may belong to another project and is never upgraded or repaired.
    const QString id = DbFile::peekDocumentId(path);
    if (id.isEmpty()) {
        qWarning() << "checkForSameDocument(): The Document could not be opened!";
        return false;
    }
    return document && id == document->documentId();
}
