/*
 * Collects the ids of the project's photos and exports them one after another. start() takes one
 * id off the pending list and launches its job; the job's answer arrives in onImageSaved(), which
 * updates the preview and the bar and calls start() again. An empty list ends this loop in
 * finish(), which swaps the view and enables "Close". A photo that fails is passed over without a
 * retry, so finishing means that each was tried, not that each was written.
 */
#include "widgets/toolkit/SaveImagesProgressNavigationPage.h"

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"
#include "images/ImageSaveRunner.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "order/WizardNavigationToolBar.h"
#include "sources/AlbumKey.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/SaveImagesDialog.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDebug>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The ids of the photos a project shows, each once.
QStringList usedImageIds(const Project* project)
{
    if (!project)
        return {};
    QSet<QString> ids;
    // Groups included; the sheets' backgrounds are image items as well.
    for (const ImageItem* item : project->itemsOfType<ImageItem>())
        ids.insert(item->imageHash());
    const Product* product = project->product();
    const SheetList sheets = project->sheets();
    // The cover background of such a book is asked for explicitly. If the loop above has already
    // found the same photo, the set keeps it once.
    if (product && product->productType() == Product::MaterialCoverBook && !sheets.isEmpty()
        && qobject_cast<MaterialCoverSheet*>(sheets.first())) {
        if (const BackgroundImageItem* cover = sheets.first()->backgroundItem(DataTypes::FullPage))
            ids.insert(cover->imageHash());
    }
    // Items with an empty image hash all fall on one empty id; left in, it would start a job for
    // no photo.
    ids.remove(QString());
    // A QSet has no defined order, so the photos are not exported in page order.
    return QStringList(ids.cbegin(), ids.cend());
}

} // namespace

SaveImagesProgressNavigationPage::SaveImagesProgressNavigationPage(const QString& targetFolder, bool addAsSource,
                                                                   SaveImagesDialog* dialog, NavigationWidget* stack,
                                                                   NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mTargetFolder(targetFolder)
    , mDialog(dialog)
    , mAddAsSource(addAsSource)
{
    // Without a manager the list stays empty, and the page goes straight to its finished view.
    DocumentManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance() : nullptr;
    if (manager) {
        mDocument = manager->activeDocument();
        mPendingImageIds = usedImageIds(manager->activeProject());
    }

    mPreview = new QLabel(this);
    mPreview->setFixedSize(670, 350);
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setContentsMargins(0, 0, 0, 0);
    // Stands in until the first exported photo yields a thumbnail.
    mPreview->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/no_album_cover.png")));

    mProgressBar = new QProgressBar(this);
    mProgressBar->setMinimum(0);
    // Taken while the list is still complete; start() shortens it, and onImageSaved() works out
    // the progress from this total.
    mProgressBar->setMaximum(int(mPendingImageIds.size()));
    mProgressBar->setValue(0);
    mProgressBar->setFixedWidth(300);
    mProgressBar->setTextVisible(false);

    auto* progressView = new TransparentWidget(this);
    auto* progressLayout = new QVBoxLayout(progressView);
    progressLayout->addWidget(mPreview, 0, Qt::AlignHCenter);
    progressLayout->addSpacing(30);
    progressLayout->addWidget(mProgressBar, 0, Qt::AlignHCenter);
    progressLayout->addStretch();

    auto* finishedView = new TransparentWidget(this);
    auto* finishedLayout = new QVBoxLayout(finishedView);
    finishedLayout->addWidget(new QLabel(tr("The Export is finished!"), finishedView), 0, Qt::AlignCenter);

    mViews = new QStackedWidget(this);
    mViews->setStyleSheet(QStringLiteral("background:transparent;"));
    // The order of adding matters: index 0 is the progress view, index 1 the finished view that
    // finish() selects.
    mViews->addWidget(progressView);
    mViews->addWidget(finishedView);
    mViews->setCurrentIndex(0);
    mContentLayout->insertWidget(0, mViews);

    toolBar->nextButton->setText(tr("Close"));
    toolBar->nextButton->setEnabled(false);
    connect(toolBar->nextButton, &QAbstractButton::clicked, this, &SaveImagesProgressNavigationPage::onCloseClicked);

    // Has to come last: with nothing to export, start() calls finish() at once, which uses the
    // views and the button. finished() is then emitted before a caller can connect to it, while
    // isFinished() already returns true.
    start();
}

SaveImagesProgressNavigationPage::~SaveImagesProgressNavigationPage() = default;

void SaveImagesProgressNavigationPage::start()
{
    if (mPendingImageIds.isEmpty()) {
        finish();
        return;
    }
    // The payload names the receiver and slot for the answer. The slot is given as text, so
    // renaming onImageSaved() or changing its parameter must be repeated here.
    ImageSavePayload payload(this, SLOT(onImageSaved(ImageSavePayload)));
    // The id leaves the list before its job runs, so the list holds only photos not yet started.
    payload.imageId = mPendingImageIds.takeFirst();
    payload.folder = mTargetFolder;
    payload.document = mDocument;
    ImageManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance()->linkLoadImageManager()
                                                             : nullptr;
    if (!manager) {
        // Without a registry there is no watcher to run the job under: the photo counts as not
        // exported rather than being written by a job nobody can cancel.
        qInfo() << "SaveImagesProgressNavigationPage::start: no image registry, not saved:" << payload.imageId;
        // Queued so that start() returns first; a direct call would nest start() and
        // onImageSaved() one level deeper for each remaining photo.
        QMetaObject::invokeMethod(this, "onImageSaved", Qt::QueuedConnection, Q_ARG(ImageSavePayload, payload));
        return;
    }
    (new ImageSaveRunner(manager, payload))->execute();
}

void SaveImagesProgressNavigationPage::onImageSaved(ImageSavePayload payload)
{
    if (payload.success()) {
        const QImage thumbnail = ImageHelper::thumbnailFromImageData(payload.data, QSize());
        // Data that gives no thumbnail leaves the previous picture in place.
        if (!thumbnail.isNull())
            mPreview->setPixmap(QPixmap::fromImage(thumbnail));
        // Done after each exported photo rather than once at the end, and only for an album key
        // whose lastKnownSize is not 0.
        if (mAddAsSource && mDocument) {
            const AlbumKey album = AlbumKey::albumKeyFromLocalPath(mTargetFolder);
            if (album.lastKnownSize != 0)
                mDocument->addAlbum(album);
        }
    }
    // With 5 photos, 4 are pending when the first answer arrives, so the bar shows 5 - 4 = 1; the
    // last answer finds 0 pending and fills it. Failed photos advance it too.
    mProgressBar->setValue(mProgressBar->maximum() - int(mPendingImageIds.size()));
    start();
}

void SaveImagesProgressNavigationPage::finish()
{
    toolBar->nextButton->setEnabled(true);
    mViews->setCurrentIndex(1);
    mFinished = true;
    Q_EMIT finished();
}

void SaveImagesProgressNavigationPage::onCloseClicked()
{
    // Climbs the parent chain to the nearest enclosing dialog and accepts it; without one, the
    // click does nothing.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget)) {
            dialog->accept();
            return;
        }
    }
}
