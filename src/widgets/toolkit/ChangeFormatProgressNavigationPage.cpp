/*
 * Creates a copy of the open project in the new format, lets a runner fill it and reports the
 * progress. The constructor makes the copy and queues start(); the runner then reports through
 * onSheetFilled() and, at the end, onFormatChangeFinished(). The page keeps the copy in
 * mNewProject until it hands it to the start screen on success; on the other ways out the copy is
 * deleted, though not while a runner may still work on it. mFinished and mCancelled keep late
 * sheet notifications from touching the page.
 */
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"

#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/FormatChangeRunner.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Project* activeProject()
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
}

// Takes a plain number because the source project may have no product; Product::Unknown is in
// neither group.
bool isBoundBook(int type)
{
    return type == Product::Book || type == Product::SoftCoverBook || type == Product::MaterialCoverBook;
}

bool isLayFlat(int type)
{
    switch (type) {
    case Product::RealPhoto:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
    case Product::SignatureFlat:
    case Product::CubeFlat:
        return true;
    default:
        return false;
    }
}

} // namespace

// Deleted from the event loop: the caller may be inside the runner's last signal. The copy's
// container in the temporary folder goes with it, or every discarded copy would stay on disk.
void ChangeFormatProgressNavigationPage::deleteProjectLater(Project* project)
{
    // Both the runner's finish and its destruction can lead here for the same project; the mark
    // lets the second call do nothing.
    if (!project || project->property("formatChangeDiscarded").toBool())
        return;
    project->setProperty("formatChangeDiscarded", true);
    // Read now, because the project can no longer be asked when destroyed is emitted.
    const QString path = project->dbFile() ? project->dbFile()->filePath() : QString();
    if (DbFile::isTempFilePath(path)) {
        // destroyed comes from the QObject destructor, after the project's own has run, so the
        // file is removed when the Project part is already gone.
        QObject::connect(project, &QObject::destroyed, [path] {
            QFile::remove(path);
            // Side files that SQLite may leave next to a database.
            for (const char* suffix : {"-wal", "-shm", "-journal"})
                QFile::remove(path + QLatin1String(suffix));
        });
    }
    project->deleteLater();
}

int ChangeFormatProgressNavigationPage::pageCountForFormatChange(int sourceType, int sourcePages, const Product* target)
{
    // A soft cover book of 24 pages going to a lay-flat one with 26 to 100 pages: raised to 26,
    // plus 2 for the covers, gives 28. With 100 source pages the sum of 102 is cut back to 100 by
    // the last line.
    int pages = qMin(sourcePages, target->pageCountMax());
    pages = qMax(pages, target->pageCountMin());
    // A bound book's covers become pages of a lay-flat book.
    if (isBoundBook(sourceType) && isLayFlat(target->productType()))
        pages += 2;
    return qMin(pages, target->pageCountMax());
}

ChangeFormatProgressNavigationPage::ChangeFormatProgressNavigationPage(StartScreenWidget* startScreen, Product* product,
                                                                       const AttributeHash& attributes,
                                                                       bool copySheets, NavigationWidget* stack,
                                                                       NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
    , mProduct(product)
{
    // The early returns below leave the widgets null and start() unqueued, so the page stays
    // without content; onSheetFilled() tests the label for that reason.
    Project* source = activeProject();
    if (!source || !product) {
        qDebug() << "ChangeFormatProgressNavigationPage::ChangeFormatProgressNavigationPage"
                 << (source ? "no target product" : "no open project to change");
        return;
    }
    Project* templateProject = nullptr;
    if (ThemePack* pack = source->usedThemePack()) {
        const QList<Project*> templates = pack->projectsForProduct(product);
        // value(0) gives null for an empty list, so a missing template is passed on as null.
        templateProject = templates.value(0);
    }
    const int sourceType = source->product() ? int(source->product()->productType()) : int(Product::Unknown);
    const int pages = pageCountForFormatChange(sourceType, Project::pageCount(source->sheets()), product);

    QString error;
    Project* project = Project::projectFromThemePackProject(product, templateProject, true, pages, -1, nullptr, &error);
    if (!project) {
        qDebug().noquote() << "ChangeFormatProgressNavigationPage::ChangeFormatProgressNavigationPage" << error;
        return;
    }
    // From here on the destructor or discardNewProject() takes care of the copy.
    mNewProject = project;
    project->postCreateWithAttributes(attributes);
    if (copySheets)
        project->setupSheetsFromOtherProject(source);

    mPreview = new EmptyHelpWidget(this);
    mPreview->setObjectName(QStringLiteral("ChangeFormatPreview"));
    mProgressBar = new QProgressBar(this);
    mProgressBar->setMinimum(0);
    mProgressBar->setMaximum(int(project->sheets().size()));
    mProgressBar->setFixedWidth(300);
    mProgressBar->setTextVisible(false);
    mProgressBar->setValue(0);
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("ChangeFormatStatusLabel"));
    mCancelButton = new FlatImageButton(tr("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("ChangeFormatCancelButton"));

    auto* box = new QVBoxLayout;
    box->setContentsMargins(10, 10, 10, 10);
    box->addWidget(mPreview, 1);
    box->addWidget(mProgressBar, 0, Qt::AlignHCenter | Qt::AlignBottom);
    box->addWidget(mStatusLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);
    box->addWidget(mCancelButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    mContentLayout->insertLayout(0, box, 1);

    mProgressBar->hide();
    leftButton()->hide();
    rightButton()->setEnabled(false);
    rightButton()->setText(tr("Ready"));
    // The base page already routes the right button to onRightButtonClicked.
    connect(mCancelButton, &QPushButton::clicked, this, &ChangeFormatProgressNavigationPage::onCancelButtonClicked);

    // Without a sheet this shows "Preparing..."; the label and the preview must exist by now.
    onSheetFilled(nullptr, QImage());
    // Queued, so that start() runs from the event loop after construction and takes the page's
    // size at that time for the thumbnails.
    connect(this, &ChangeFormatProgressNavigationPage::requestStart, this, &ChangeFormatProgressNavigationPage::start,
            Qt::QueuedConnection);
    Q_EMIT requestStart();
}

ChangeFormatProgressNavigationPage::~ChangeFormatProgressNavigationPage()
{
    Project* project = mNewProject.data();
    mNewProject = nullptr;
    if (!project)
        return;
    FormatChangeRunner* runner = mRunner.data();
    if (!runner) {
        deleteProjectLater(project);
        return;
    }
    // The runner still works on the copy: it goes once the runner has let go of it.
    runner->cancelRequested();
    // The lambdas capture no page pointer and have the project as context, so the connections
    // outlive the page. Whichever signal comes first deletes the copy.
    QPointer<Project> guarded(project);
    connect(runner, &FormatChangeRunner::notifyFinished, project, [guarded] { deleteProjectLater(guarded); });
    connect(runner, &QObject::destroyed, project, [guarded] { deleteProjectLater(guarded); });
}

Project* ChangeFormatProgressNavigationPage::newProject() const
{
    return mNewProject.data();
}

FormatChangeRunner* ChangeFormatProgressNavigationPage::runner() const
{
    return mRunner.data();
}

void ChangeFormatProgressNavigationPage::start()
{
    Project* source = activeProject();
    // Allows one run at most: once a runner exists, or the page has finished or been cancelled,
    // another request changes nothing.
    if (!mNewProject || !source || mRunner || mFinished || mCancelled)
        return;
    // The strings have the form Qt's SLOT macro produces, a leading "1" and the signature. A
    // renamed slot must be changed here by hand, as the compiler does not compare them.
    FormatChangePayload payload(this, "1onFormatChangeFinished(FormatChangePayload)", "1onSheetFilled(Sheet*, QImage)");
    payload.thumbnailSize = QSizeF(width(), height());
    payload.sourceProject = source;
    payload.project = mNewProject;
    mRunner = mNewProject->applyFormatChange(payload);
}

void ChangeFormatProgressNavigationPage::onSheetFilled(Sheet* sheet, QImage thumbnail)
{
    // Notifications still queued after a cancel or the end may name sheets that are gone.
    if (mCancelled || mFinished || (mRunner && mRunner->isCanceled()))
        return;
    if (!mStatusLabel)
        return;
    if (!sheet) {
        mStatusLabel->setText(tr("Preparing..."));
    } else {
        const int type = sheet->type();
        if (type == Sheet::FirstPage || type == Sheet::DoublePage || type == Sheet::LastPage) {
            mProgressBar->show();
            mProgressBar->setValue(sheet->sheetIndex());
            const QString text = sheet->pageCount() < 2 ? tr("Sheet: %1") : tr("Sheets: %1");
            mStatusLabel->setText(text.arg(sheet->pageNumberString()));
        } else {
            mStatusLabel->setText(sheet->pageNumberString());
        }
    }
    if (!thumbnail.isNull())
        mPreview->setPixmap(QPixmap::fromImage(thumbnail));
    mPreview->repaint();
}

void ChangeFormatProgressNavigationPage::onFormatChangeFinished(FormatChangePayload payload)
{
    // Set first, so sheet notifications still in the queue are ignored from now on.
    mFinished = true;
    mRunner = nullptr;
    if (mProgressBar)
        mProgressBar->hide();
    QPointer<StartScreenWidget> startScreen(startScreenWidget());
    if (payload.success()) {
        Project* project = mNewProject.data();
        // Handed over: from here the start screen's caller owns it.
        mNewProject = nullptr;
        if (startScreen)
            startScreen->finish(project);
        else
            deleteProjectLater(project);
        return;
    }
    // The copy is kept for now; the right button, enabled here, discards it through
    // onRightButtonClicked(), and otherwise the destructor does.
    if (payload.canceled || mCancelled) {
        mStatusLabel->setText(tr("Canceled"));
        mCancelButton->setEnabled(false);
        rightButton()->setText(tr("Close"));
        rightButton()->setEnabled(true);
        return;
    }
    mStatusLabel->setText(tr("Error during rendering."));
    // The message box runs its own event loop, in which this page or the start screen may be
    // deleted, so both are tested afterwards. If the page is gone, its destructor has dealt with
    // the copy.
    QPointer<ChangeFormatProgressNavigationPage> self(this);
    QMessageBox::critical(this, tr("The Project could not be filled."), tr("Make sure you have enough free disk space."),
                          QMessageBox::Ok);
    if (self)
        discardNewProject();
    if (startScreen)
        startScreen->finish(static_cast<Document*>(nullptr));
}

void ChangeFormatProgressNavigationPage::onCancelButtonClicked()
{
    // After the end (or before the start) there is nothing left to stop.
    if (mRunner && !mFinished) {
        // Set before the runner is asked to stop, so a sheet reported during that call is already
        // ignored.
        mCancelled = true;
        mRunner->cancelRequested();
    }
    mCancelButton->setEnabled(false);
    mStatusLabel->setText(tr("Canceling..."));
}

void ChangeFormatProgressNavigationPage::onRightButtonClicked()
{
    discardNewProject();
    if (StartScreenWidget* startScreen = startScreenWidget())
        startScreen->finish(static_cast<Document*>(nullptr));
}

void ChangeFormatProgressNavigationPage::discardNewProject()
{
    Project* project = mNewProject.data();
    // Cleared first, so the destructor finds nothing left to delete.
    mNewProject = nullptr;
    if (!project)
        return;
    if (FormatChangeRunner* runner = mRunner.data()) {
        runner->cancelRequested();
        // The runner may still use the copy, so the deletion waits until the runner is destroyed;
        // without a runner it is requested directly.
        QPointer<Project> guarded(project);
        connect(runner, &QObject::destroyed, project, [guarded] { deleteProjectLater(guarded); });
        return;
    }
    deleteProjectLater(project);
}
