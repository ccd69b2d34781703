/*
 * Carries out commands on the active project and the cart: compacting the project file, image
 * export and import, format and layout mode, ordering, preview PDF, undo and redo. Compaction
 * leaves the GUI thread: onOptimizeProject() prepares the container and hands the vacuum to a
 * background thread, while mOptimisingProject marks the project. Either onOptimisationFinished()
 * or, if the project closes first, waitForOptimisationOf() clears that mark and hides the overlay.
 * Both cart commands pass the same two gates, the resume box and the check whether ordering is
 * allowed. Modal dialogs run event loops of their own, so a project fetched before one may be gone
 * after it.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDirectories.h"
#include "app/SingleBackgroundThread.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/VersionCheckLoader.h"
#include "order/CartDialog.h"
#include "order/CartManager.h"
#include "order/PdfPreviewCreationDialog.h"
#include "platform/Updater.h"
#include "sources/AlbumKey.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"
#include "widgets/toolkit/SaveImagesDialog.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace {

// Sizes are divided by this as integers, so the messages show whole megabytes rounded down:
// 1572864 bytes read as 1 MB.
constexpr qint64 kMegabyte = 1048576;

void sendEvent(GoogleAnalyticsManager::EventCategory category, const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action, QString(), -1);
}

// A project that never got a file of its own has nothing to compact.
bool hasOwnFile(const Project *project)
{
    // One sign is enough to refuse: the container's own flag or a path in the temporary folder. A
    // null project or one without a container has no file either, so callers may pass the result
    // of activeProject() unchecked.
    const DbFile *file = project ? project->dbFile() : nullptr;
    return file && !file->isTempFile() && !DbFile::isTempFilePath(file->filePath());
}

QLabel *descriptionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
    // Wrapping works together with the fixed width below: a long text grows downwards instead of
    // widening the panel.
    label->setWordWrap(true);
    label->setFixedWidth(230);
    return label;
}

} // namespace

// ---- Optimise the project file ----

void DocumentManager::onOptimizeProject()
{
    // The steps of this method depend on their order: save, drop the undo history, remove unused
    // images, measure the file, stop other users of it, and only then compact. Until the save has
    // succeeded, each return leaves the undo history and the images as they were.
    Project *project = activeProject();
    if (!hasOwnFile(project))
        return;
    QWidget *parent = mMainWindow.data();
    const QMessageBox::StandardButton answer = QMessageBox::question(
        parent, tr("Optimize Project"),
        tr("Optimisation cleans up and reduces the size of your project file. Once optimised, you cannot revert "
           "it to its previous state.\n\nDo you wish to continue?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // The question's event loop may have closed the project or made another one active.
    if (project != activeProject() || !hasOwnFile(project))
        return;
    // onSave() returns true only if the project is no longer dirty, so a cancelled or failed save
    // ends the command before anything is removed.
    if (project->isDirty() && !onSave(project))
        return;

    // Unused images are only unused once no undo step can bring their items back.
    if (QUndoStack *stack = project->undoStack())
        stack->clear();
    project->removeUnusedImages();

    DbFile *file = project->dbFile();
    const QString path = file->filePath();
    // Measured after the save and the removal of images. This size is what the disk space check is
    // given and what its message shows: 157286400 bytes read as 150 MB.
    const qint64 size = QFileInfo(path).size();
    // Asked only after the unused images are gone, because their removal can itself leave space to
    // reclaim.
    if (!file->needsVacuum()) {
        qInfo().noquote() << "[OPTIMIZE]" << path << "skipped, already optimized, dbSize:" << size;
        QMessageBox::information(parent, tr("Optimize Project"), tr("Your project is already optimized."));
        return;
    }
    if (!file->hasEnoughDiskSpace(size)) {
        QMessageBox::warning(parent, tr("Optimize Project"),
                             tr("Not enough disk space available. The optimization requires at least %1 MB of free "
                                "disk space.")
                                 .arg(size / kMegabyte));
        return;
    }
    qInfo().noquote() << "[OPTIMIZE]" << path << "starting, availableSpace:" << file->availableDiskSpace();

    // Compaction rewrites the file as a whole, so the project's background work is cancelled here
    // and pending connections are closed below, before the job starts. The overlay goes up in
    // between, while the GUI thread is still in this method.
    project->cancelBackgroundWork();
    if (mMainWindow && mMainWindow->progressOverlayWidget()) {
        mMainWindow->progressOverlayWidget()->showWithText(
            tr("Optimize Project"),
            tr("Your project is being optimised. Depending on the size of the project, this process may take a "
               "little longer. Please do not close the Tessaravond software."));
    }
    file->closePendingConnections();
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("OptimizeProject"));

    // Closing the project waits for the compaction instead of deleting the file under it.
    mOptimisingProject = project;
    // The connection is not taken down after a run. Without UniqueConnection each further
    // optimisation would add one more call of the slot for the same signal.
    connect(this, &DocumentManager::willRemoveProject, this, &DocumentManager::waitForOptimisationOf,
            Qt::UniqueConnection);

    // The background job writes the result and the callback reads it, both after this method has
    // returned. Each lambda holds a share, so the object lives until the last of them is gone.
    auto result = std::make_shared<DbFile::VacuumResult>();
    // The job holds the container only: the project is the GUI thread's.
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [file, path, result] {
            // The container is captured as a bare pointer. It stays valid during the job because
            // waitForOptimisationOf() holds up the closing of the project until the vacuum is
            // done.
            QElapsedTimer timer;
            timer.start();
            *result = file->vacuum();
            // Without a connection nothing was compacted; that is no success.
            if (result->path.isEmpty()) {
                result->path = path;
                result->failed = true;
            }
            qInfo().noquote() << "[OPTIMIZE]" << path << "vacuum finished, elapsed:" << timer.elapsed() << "ms";
        },
        [this, result] { onOptimisationFinished(*result); }, this, project);
}

// Runs for each project that is about to be removed once the connection exists, and returns at
// once unless it is the one being compacted. For that one it blocks the calling thread until the
// job is over. It then clears the mark and hides the overlay itself, so this path does not depend
// on the finishing callback.
void DocumentManager::waitForOptimisationOf(Project *project)
{
    // When nothing is being compacted the mark is null too. Without the first test a null project
    // would match it and be dereferenced in the log line.
    if (!project || project != mOptimisingProject.data())
        return;
    qInfo().noquote() << "[OPTIMIZE]" << project->dbFile()->filePath() << "project closes, waiting for the vacuum";
    SingleBackgroundThread::waitForGuard(project, -1);
    mOptimisingProject.clear();
    if (mMainWindow && mMainWindow->progressOverlayWidget())
        mMainWindow->progressOverlayWidget()->hide();
}

// The mark is cleared and the overlay hidden before any box opens: a box blocks here until it is
// answered, and the progress display would stay up all that time.
void DocumentManager::onOptimisationFinished(const DbFile::VacuumResult &result)
{
    qInfo().noquote() << "[OPTIMIZE]" << result.path << "callback on main thread";
    mOptimisingProject.clear();
    if (mMainWindow && mMainWindow->progressOverlayWidget())
        mMainWindow->progressOverlayWidget()->hide();
    QWidget *parent = mMainWindow.data();
    if (result.failed) {
        QMessageBox::warning(parent, tr("Optimize Project"), tr("The optimization could not be completed."));
        return;
    }
    // Both numbers are rounded down separately and need not add up to the old size. Going from 200
    // MB to 124.5 MB frees 75.5 MB, and the text says 75 MB freed and 124 MB new size.
    QMessageBox::information(parent, tr("Optimize Project"),
                             tr("Optimization complete.\n%1 MB freed.\nNew project size: %2 MB.")
                                 .arg((result.sizeBefore - result.sizeAfter) / kMegabyte)
                                 .arg(result.sizeAfter / kMegabyte));
}

// ---- Images, format and layout mode ----

void DocumentManager::onExportImages()
{
    // Sent before the project is looked up, so the event counts uses of the command, not finished
    // exports.
    sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("ExportImages"));
    Project *project = activeProject();
    if (!project)
        return;
    const DbFile *file = project->dbFile();
    // A project without a container and one whose container lists no images get the same message
    // below.
    if (file && !file->imageIds(DbFile::ImageTypeImage).isEmpty()) {
        SaveImagesDialog dialog(mMainWindow ? mMainWindow->centralWidget() : nullptr);
        dialog.exec();
        return;
    }
    QMessageBox::information(GuiBase::topLevelWidget(), tr("No Images"),
                             tr("Your Project does not contain any images to export!"));
}

void DocumentManager::onFormatChange()
{
    sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("ChangeFormat"));
    // There may be no active project, so receivers of this signal have to expect null. The signal
    // goes out before the main window starts the change.
    Q_EMIT formatChangeRequested(activeProject());
    if (mMainWindow)
        mMainWindow->startFormatChange();
}

void DocumentManager::onAutoLayoutChange()
{
    Project *project = activeProject();
    if (!project) {
        qDebug() << "void DocumentManager::onAutoLayoutChange()" << "No Active Project For Auto Layout Change!";
        return;
    }
    const bool automatic = project->autoLayoutActive();
    // The panel is needed only for leaving automatic mode while the hint is still wanted. Going
    // back to automatic, or leaving it with the hint switched off, changes the mode at once.
    if (!automatic || !UserDefault::showManualModeHint()) {
        project->setAutoLayoutActive(!automatic);
        return;
    }
    if (!mMainWindow)
        return;

    // The widgets below are children of this panel, so they are deleted together with it. The
    // inner layouts start without a parent and are handed over by addLayout().
    auto *panel = new QWidget(mMainWindow.data());
    panel->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    picture->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/deactivate_auto_layout_hint.jpg")));
    content->addWidget(picture);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(20, 20, 20, 20);
    texts->setSpacing(0);
    auto *headline = new QLabel(tr("The manual mode"), panel);
    headline->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    texts->addWidget(headline);
    texts->addSpacing(20);
    const QStringList points{tr("Freie Grösse und Position für Bild- und Textboxen"), tr("Freies Gestalten"),
                             tr("Eigene Layouts anlegen")};
    for (const QString &point : points) {
        texts->addWidget(descriptionLabel(QStringLiteral("- ") + point, panel));
        texts->addSpacing(5);
    }
    // The stretch takes up the spare height, which puts the closing line at the bottom of the
    // column.
    texts->addStretch();
    texts->addWidget(descriptionLabel(tr("For automatic image assignment..."), panel));
    content->addLayout(texts);
    outer->addLayout(content);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 10, 20, 10);
    buttons->setSpacing(10);
    auto *dontShow = new CheckBox(tr("Dont show this anymore"), panel);
    buttons->addWidget(dontShow);
    buttons->addStretch();
    auto *cancel = new SecondaryButton(tr("Cancel"), panel);
    cancel->setObjectName(QStringLiteral("ManualModeCancelButton"));
    buttons->addWidget(cancel);
    auto *ok = new HighlightButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("ManualModeOkButton"));
    buttons->addWidget(ok);
    outer->addLayout(buttons);

    // Close button and backdrop click are both turned off, which leaves the panel's own Cancel and
    // OK buttons as the ways out set up here.
    OverlayConfig config;
    config.closeButtonVisible = false;
    config.backdropClickEnabled = false;
    config.fullSize = false;
    StartScreenOverlayContentWidget *overlay =
        mMainWindow->showWidgetOverlay(panel, OverlayIdentifier::ImagePicker, config);
    if (!overlay)
        return;
    // Stored at once, so the choice counts however the panel goes.
    connect(dontShow, &QCheckBox::stateChanged, panel,
            [dontShow](int) { UserDefault::setShowManualModeHint(!dontShow->isChecked()); });
    // The panel is the context object of these connections, so they end when it is deleted, and
    // the captured overlay pointer is not used by them after that.
    connect(cancel, &QAbstractButton::clicked, panel, [overlay] { overlay->closeOverlay(); });
    connect(ok, &QAbstractButton::clicked, panel, [this, overlay, automatic] {
        // The mode changes in the callback handed to closeOverlay(), not in the click itself. The
        // active project is fetched again there, as another one may be active by then. The
        // captured value is true whenever the panel was shown, so OK always sets manual mode.
        overlay->closeOverlay([this, automatic] {
            if (Project *now = activeProject())
                now->setAutoLayoutActive(!automatic);
        });
    });
}

// ---- Cart ----

void DocumentManager::onAddToCart()
{
    Project *project = activeProject();
    DrawingProjectWidget *workspace = projectWidget(project);
    if (!project || !workspace)
        return;
    // Editing of an item in the scene is ended before the project goes on to the cart.
    if (GraphicsScene *scene = workspace->graphicsScene())
        scene->unsetEditingItemGraphics();
    // True from the resume box ends the command. It is asked before the ordering check, so the
    // update message does not appear in that case.
    if (CartManager::sharedCartManager()->showResumeMessageBox(workspace))
        return;
    if (!VersionCheckLoader::instance()->isOrderingAllowed()) {
        showOrderNotAllowedMessageBox();
        return;
    }
    CartDialog dialog(project, CartDialog::AddProject, workspace);
    dialog.exec();
    // Read after exec() has returned, so the new project is started when the cart dialog's event
    // loop has already ended.
    if (dialog.newProjectRequested())
        onCreateNewProject();
}

void DocumentManager::onOpenCart()
{
    if (CartManager::sharedCartManager()->showResumeMessageBox(projectWidget(activeProject())))
        return;
    if (!VersionCheckLoader::instance()->isOrderingAllowed()) {
        showOrderNotAllowedMessageBox();
        return;
    }
    // The cart can be opened without an active project. The dialog gets null in place of one, and
    // the main window's central widget as parent instead of a workspace.
    CartDialog dialog(nullptr, CartDialog::OpenCart, mMainWindow ? mMainWindow->centralWidget() : nullptr);
    dialog.exec();
    if (dialog.newProjectRequested())
        onCreateNewProject();
}

void DocumentManager::showOrderNotAllowedMessageBox()
{
    QMessageBox box(mMainWindow.data());
    box.setObjectName(QStringLiteral("OrderNotAllowedMessageBox"));
    // CustomizeWindowHint switches off the default title bar hints; without it, taking out the
    // maximise flag might have no effect.
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    box.setIconPixmap(cachedPixmapFromFile(QStringLiteral(":/images/update_icon.png")));
    box.setText(tr("Please update"));
    box.setInformativeText(tr("With your current Version of Tessaravond you cannot order anymore. Please update to "
                              "the current Version"));
    box.addButton(QMessageBox::Cancel);
    QPushButton *install = box.addButton(tr("Install Update"), QMessageBox::YesRole);
    box.exec();
    // A button added with a text of its own has no standard button value, so the pointers are
    // compared. Cancel and closing the box both leave without an update.
    if (box.clickedButton() == install)
        Updater::instance()->installUpdate();
}

// ---- Preview PDF, albums, properties, undo ----

QString DocumentManager::previewPdfPath(const QString &chosen)
{
    // A pdf suffix in any case is kept, so "Book.PDF" comes back unchanged. Any other suffix is
    // replaced, not extended: "/a/my.book.txt" becomes "/a/my.book.pdf", and "/a/book" becomes
    // "/a/book.pdf".
    const QFileInfo info(chosen);
    if (info.suffix().toLower() == QLatin1String("pdf"))
        return chosen;
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
}

void DocumentManager::onCreatePreviewPdf()
{
    Project *project = activeProject();
    if (!project || !projectWidget(project))
        return;
    QWidget *parent = mMainWindow.data();
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("CreatePreviewPdfMessageBox"));
    box.setText(tr("Create Preview PDF"));
    box.setInformativeText(
        tr("Please note that the PDF is not produced in print quality and is used for control purposes only and is "
           "intended to simplify the voting. You can tune in your book with help of the PDF file with friends or for "
           "checking by mail."));
    box.addButton(QMessageBox::Cancel);
    QPushButton *create = box.addButton(tr("Create Preview PDF"), QMessageBox::YesRole);
    box.setDefaultButton(create);
    box.exec();
    if (box.clickedButton() != create)
        return;

    const QString proposal = QDir(ApplicationDirectories::defaultSaveDirectory())
                                 .filePath(plainFileNameFrom(project->documentName(), tr("Preview")) + QStringLiteral(".pdf"));
    const QString chosen = QFileDialog::getSaveFileName(parent, tr("Save PDF"), proposal, tr("Pdf (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // The dialog's event loops may have closed the project.
    if (project != activeProject())
        return;
    // Counted only once a target is chosen and the project is still the active one, so cancelled
    // attempts send nothing.
    sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("CreatePreviewPDF"));
    PdfPreviewCreationDialog dialog(project, previewPdfPath(chosen), mMainWindow ? mMainWindow->centralWidget() : nullptr);
    dialog.exec();
}

void DocumentManager::onImportImages()
{
    if (!activeProject())
        return;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, tr("Choose album"),
                                                             UserDefault::lastLocalImageFolder(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    UserDefault::setLastLocalImageFolder(folder);
    const AlbumKey key = AlbumKey::albumKeyFromLocalPath(folder);
    // Fetched again because the folder dialog ran an event loop in which the first project may
    // have been closed. The folder is remembered even then, but no album is added.
    Project *project = activeProject();
    if (key.lastKnownSize > 0) {
        if (project)
            project->addAlbum(key);
        return;
    }
    QMessageBox::warning(nullptr, tr("Invalid Folder"), tr("The selected folder doesnt contain any images"));
}

void DocumentManager::onShowProjectProperties()
{
    // The selection is cleared before the details tab is requested. The request itself goes out
    // even when there is no workspace.
    if (DrawingProjectWidget *workspace = projectWidget(activeProject())) {
        if (GraphicsScene *scene = workspace->graphicsScene())
            scene->clearSelection();
    }
    Q_EMIT onSideBarTabChangeRequested(DataTypes::TabDetails);
}

void DocumentManager::onUndo()
{
    // One helper serves both directions: true undoes, false redoes.
    actionHandler()->undoRedoHelper(true);
}

void DocumentManager::onRedo()
{
    actionHandler()->undoRedoHelper(false);
}
