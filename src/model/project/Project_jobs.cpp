// The long jobs on a whole project: automatic filling, format and orientation change, theme-pack
// change and image fill. Model objects are touched on the GUI thread only, one sheet per pass of
// its event loop; the pool or one-shot thread only registers photos with the image registry.

#include "model/project/Project.h"

#include "app/ApplicationDefault.h"
#include "app/GuiSlice.h"
#include "app/SingleBackgroundThread.h"
#include "images/FaceScanBatch.h"
#include "images/ImageManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/project/AutoFillRunner.h"
#include "model/themepacks/AutoFillSettings.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/Calendar.h"
#include "model/page/CoverSheet.h"
#include "model/project/FormatChangeRunner.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/project/OrientationChangeRunner.h"
#include "model/page/Pagination.h"
#include "model/catalogue/Product.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "sources/LinkCache.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

template <class Runner>
bool isCancelled(const Runner* runner)
{
    return runner && runner->isJobCancelled();
}

// Tells the runner a sheet is filled; false once the job is cancelled, and no report goes out then.
template <class Runner>
bool reportSheetFilled(Runner* runner, Sheet* sheet)
{
    if (isCancelled(runner))
        return false;
    if (runner)
        runner->sheetFilledExtern(sheet);
    return true;
}

// Cover sheets are never laid out by the walk of an automatic fill, nor the closing sheets of
// some products.
bool skippedByAutoFill(const Product* product, const Sheet* sheet)
{
    if (qobject_cast<const CoverSheet*>(sheet))
        return true;
    const Product::ProductType type = product->productType();
    if ((type == Product::Wired || type == Product::Booklet) && sheet->type() == Sheet::FirstAndLast)
        return true;
    return (type == Product::SignatureFlat || type == Product::CubeFlat) && sheet->type() == Sheet::CoverSheet;
}

// A sheet that no layout of the theme pack fits (a canvas, a poster) still takes the chosen
// photos: into the photo boxes it has, or, having none, the first becomes its whole background.
void placeWithoutLayout(Sheet* sheet, AssetInformationList& assets)
{
    QList<ImageItem*> boxes = ThemePackSheetApplier::imageBoxes(sheet);
    BackgroundImageItem* background = nullptr;
    if (boxes.isEmpty()) {
        background = sheet->backgroundItem(DataTypes::FullPage);
        if (!background)
            return;
        boxes.append(background);
    }
    ThemePackSheetApplier::assign(assets, boxes, false);
    if (background && background->hasContent())
        sheet->setActiveBackgroundImageItem(background);
}

// Runs step on the project's thread, one call per event-loop pass, while it returns true, then
// done. A project that goes away first drops both, as does a newer stop of its slices.
void runSheetSlices(Project* project, const std::function<bool()>& step, const std::function<void()>& done,
                    const std::function<bool()>& stopped)
{
    QMetaObject::invokeMethod(
        project,
        [project, step, done, stopped] {
            if (stopped())
                return;
            if (step())
                runSheetSlices(project, step, done, stopped);
            else
                done();
        },
        Qt::QueuedConnection);
}

// The image boxes an image fill changes: plain photo boxes of the sheet's current layer.
QList<ImageItem*> fillableImageBoxes(const Sheet* sheet)
{
    QList<ImageItem*> boxes;
    const Layer* layer = sheet->currentLayer();
    if (!layer)
        return boxes;
    for (Item* item : layer->items()) {
        auto* image = qobject_cast<ImageItem*>(item);
        if (image && !qobject_cast<StickerItem*>(item) && !qobject_cast<BackgroundImageItem*>(item))
            boxes.append(image);
    }
    return boxes;
}

bool isImageFillSheet(const Sheet* sheet)
{
    const Sheet::Type type = sheet->type();
    return type != Sheet::CoverSheet && type != Sheet::CalenderCover && type != Sheet::FirstAndLast
           && type != Sheet::BackCoverSheet;
}

// Starts a whole-project job on a copy of the payload that names the project.
template <class Runner, class Payload>
Runner* startProjectJob(Project* project, AsyncWatcher* watcher, Payload payload)
{
    payload.project = project;
    auto* runner = new Runner(watcher, payload);
    runner->execute();
    return runner;
}

} // namespace

AutoFillRunner* Project::applyAutoFill(const AutoFillPayload& payload)
{
    return startProjectJob<AutoFillRunner>(this, watcher(), payload);
}

FormatChangeRunner* Project::applyFormatChange(const FormatChangePayload& payload)
{
    return startProjectJob<FormatChangeRunner>(this, watcher(), payload);
}

OrientationChangeRunner* Project::applyOrientationChange(const OrientationChangePayload& payload)
{
    return startProjectJob<OrientationChangeRunner>(this, watcher(), payload);
}

AssetInformationList Project::registerAutoFillAssets(const QList<LinkInformation>& links,
                                                     const std::function<bool()>& cancelled,
                                                     FaceScanBatch* faceScans) const
{
    AssetInformationList assets;
    ImageManager* manager = imageManager();
    if (!manager)
        return assets;
    // In batches of about one photo per core: each batch is read, hashed and stored in one
    // transaction, and its scans start from the bytes just read while the next batch loads, so
    // the whole list never sits in memory and the scans begin with the first batch.
    const int batchSize = std::max(8, QThread::idealThreadCount());
    for (int from = 0; from < links.size(); from += batchSize) {
        if (cancelled())
            break;
        const int to = std::min(int(links.size()), from + batchSize);
        QList<QUrl> urls;
        for (int i = from; i < to; ++i)
            urls.append(links.at(i).highRes);
        QList<QByteArray> bytes;
        const QStringList ids = manager->registerImageUrls(urls, DbFile::ImageTypeImage, QString(), &bytes);
        for (int i = from; i < to; ++i) {
            if (cancelled())
                break;
            const LinkInformation& link = links.at(i);
            const QString id = ids.value(i - from);
            const AssetInformation asset =
                id.isEmpty() ? AssetInformation() : AssetInformation(link, id, manager->imageSize(id));
            if (asset.imageId().isEmpty()) {
                qWarning() << "Project: the photo" << link.highRes.toString() << "is no image; left out";
                continue;
            }
            assets.appendAsset(asset);
            if (faceScans)
                faceScans->add(id, bytes.value(i - from));
        }
    }
    return assets;
}

void Project::finishFilledProject()
{
    if (!mSheets.isEmpty()) {
        if (auto* cover = qobject_cast<CoverSheet*>(mSheets.first()))
            cover->calculateAndSetSpineWidth(-1);
    }
    // Images the run left unused go at the next save, not before it.
    mCreatedForAutoFill = false;
    setupCustomObservations();
}

void Project::restoreAfterCancelledJob(Project* albumSource)
{
    setupDefaultSheets();
    if (albumSource) {
        for (const AlbumKey& key : albumSource->albums())
            addAlbum(key);
    }
}

bool Project::applyAutoFillPrivate(AutoFillPayload& payload)
{
    AutoFillRunner* runner = payload.runner;
    // The product is fixed at creation; without one there is nothing to fill.
    Product* product = mProduct;
    if (!product)
        return !isCancelled(runner);
    QList<LinkInformation> links;
    if (!runGuiSlice(runner, [&] { links = mAutoFillList; }))
        return false;

    // Off the GUI thread: the photos go into the registry and are measured; their faces are
    // looked for on other threads meanwhile, and each placement waits only for its own photo.
    FaceScanBatch faceScans(imageManager(), [runner] { return isCancelled(runner); });
    AssetInformationList assets =
        registerAutoFillAssets(links, [runner] { return isCancelled(runner); }, &faceScans);

    std::unique_ptr<ThemePackSheetApplier> applier;
    AutoFillSettings settings;
    SheetList walk;
    Sheet* reserved = nullptr;
    int closingLayout = 0;
    const bool automaticLayout = product->canApplyAutoLayout();
    if (!runGuiSlice(runner, [&] {
            applier = ThemePackSheetApplier::create(usedThemePackProject(), this);
            settings.imagesPerPage = double(assets.size()) / double(std::max(1, product->pageCountMax()));
            // No layout has no boxes: a wish of 0 per page counts as none.
            settings.imageCount = mItemsPerPage > 0 ? double(mItemsPerPage) : -1.0;
            settings.cycleLayouts = product->keepSheetOrder();
            walk = mSheets;
            if (!walk.isEmpty()
                && (walk.last()->type() == Sheet::LastPage || walk.last()->type() == Sheet::BackCoverSheet))
                reserved = walk.takeLast();
            if (reserved) {
                AutoFillSettings closing = settings;
                closing.useAssetCount = true;
                closingLayout = applier->largestLayout(reserved->type(), closing);
            }
        }))
        return false;

    // keep: photos held back for the closing sheet, which a sheet added before it must leave.
    auto fill = [&](Sheet* sheet, int keep) {
        if (!automaticLayout || (!assets.isEmpty() && mAutoLayoutActive)) {
            if (keep > 0 && assets.size() > keep) {
                AssetInformationList offered;
                for (int i = 0; i < assets.size() - keep; ++i)
                    offered.appendAsset(assets.at(i));
                const int before = int(offered.size());
                if (!applier->fill(sheet, offered, settings))
                    placeWithoutLayout(sheet, offered);
                // The applier places from the front of what it is offered.
                assets.remove(0, before - int(offered.size()));
            } else if (!applier->fill(sheet, assets, settings) && !assets.isEmpty()) {
                placeWithoutLayout(sheet, assets);
            }
        }
    };
    auto report = [runner](Sheet* sheet) { return reportSheetFilled(runner, sheet); };

    bool completed = true;
    for (Sheet* sheet : std::as_const(walk)) {
        if (!runGuiSlice(runner, [&] {
                // Where no sheet follows and none can be added, the last one takes what is left.
                const bool closing = !reserved && sheet == walk.last() && !canAddSheets({}, -1, true);
                settings.useAssetCount = closing;
                if (!skippedByAutoFill(product, sheet))
                    fill(sheet, 0);
                else
                    // A cover takes no photo from the fill but the boxes the user fills it with.
                    applier->fill(sheet);
            })
            || !report(sheet)) {
            completed = false;
            break;
        }
    }

    while (completed) {
        bool more = false;
        runGuiSlice(runner, [&] {
            more = !assets.isEmpty() && canAddSheets({}, -1, true);
            // What the closing sheet's own layouts take, not the largest layout of any sheet: a
            // back cover takes none.
            if (more && reserved && closingLayout >= assets.size()) {
                qDebug() << "Autofill stop creating a bunch of sheets, the last assets will fit on the remaining single sheet!";
                more = false;
            }
        });
        if (!more)
            break;
        bool validForCart = false;
        bool stop = false;
        while (!validForCart && !stop) {
            Sheet* added = nullptr;
            if (!runGuiSlice(runner, [&] {
                    const int last = sheetMoveRange().second;
                    if (!canAddSheets({}, -1, true) || last < 0)
                        return;
                    added = insertDefaultSheetAt(last, true);
                    if (added)
                        fill(added, closingLayout > 0 ? 1 : 0);
                })) {
                completed = false;
                break;
            }
            if (!added) {
                stop = true;
                break;
            }
            if (!report(added)) {
                completed = false;
                break;
            }
            runGuiSlice(runner, [&] { validForCart = product->isPageCountValidForCart(pageCount(mSheets)); });
        }
        if (stop)
            break;
    }

    if (completed && reserved) {
        settings.useAssetCount = true;
        completed = runGuiSlice(runner, [&] { fill(reserved, 0); }) && report(reserved);
    }
    payload.unplacedPhotos = completed ? int(assets.size()) : 0;
    // Photos left unplaced need no scan now.
    faceScans.finish();
    // A cancelled run gets its default sheets back when the runner ends, on the GUI thread.
    return completed && runGuiSlice(runner, [&] { finishFilledProject(); });
}

bool Project::applyFormatChangePrivate(const FormatChangePayload& payload)
{
    FormatChangeRunner* runner = payload.runner;
    Project* source = payload.sourceProject;
    if (!mProduct || !source)
        return !isCancelled(runner);
    std::unique_ptr<ThemePackSheetApplier> applier;
    SheetList targets;
    SheetList sources;
    if (!runGuiSlice(runner, [&] {
            mIsFormatChange = true;
            if (mProduct->isCalendar() && mCalendar && source->calendar()) {
                const int month = mCalendar->startMonth();
                const int year = mCalendar->startYear();
                const QLocale language = mCalendar->language();
                mCalendar->assignFromOther(source->calendar(), false);
                mCalendar->setStartMonth(month);
                mCalendar->setStartYear(year);
                mCalendar->setLanguage(language);
            }
            if (mPagination && source->pagination())
                mPagination->assignFromOther(source->pagination());
            const AttributeHash sourceAttributes = source->attributeHash();
            const auto sourceColour = sourceAttributes.constFind(AttributeName::EmbossingColor);
            if (sourceColour != sourceAttributes.constEnd() && mAttributes.contains(AttributeName::EmbossingColor)) {
                const QStringList allowed = attribute(AttributeName::CoverMaterial).embossingColors();
                if (allowed.contains(sourceColour->text(AttributeValue::kIdKey)))
                    setAttribute(AttributeName::EmbossingColor, *sourceColour);
            }
            applier = ThemePackSheetApplier::create(usedThemePackProject(), this);
            targets = mSheets;
            sources = source->sheets();
        }))
        return false;

    auto report = [runner](Sheet* sheet) { return reportSheetFilled(runner, sheet); };

    bool completed = true;
    int position = 0;
    for (Sheet* target : std::as_const(targets)) {
        if (!runGuiSlice(runner, [&] {
                if (position >= sources.size()) {
                    applier->fill(target);
                    return;
                }
                Sheet* from = sources.at(position);
                target->setLeftPaginationVisible(from->leftPaginationVisible());
                target->setRightPaginationVisible(from->rightPaginationVisible());
                target->setRightPaginationColor(from->rightPaginationColor());
                target->setLeftPaginationColor(from->leftPaginationColor());
                const bool fromMaterial = qobject_cast<MaterialCoverSheet*>(from) != nullptr;
                const bool targetMaterial = qobject_cast<MaterialCoverSheet*>(target) != nullptr;
                if (from->type() == target->type()) {
                    if (fromMaterial == targetMaterial)
                        applier->clone(from, target, source);
                    else
                        applier->fill(target);
                    if (qobject_cast<CoverSheet*>(from) && qobject_cast<CoverSheet*>(target))
                        applier->copySpineStyleFormatChange(from, target, source);
                    ++position;
                } else if (fromMaterial || targetMaterial) {
                    applier->fill(target);
                    ++position;
                } else if (target->type() == Sheet::FirstPage || target->type() == Sheet::LastPage) {
                    // The source sheet waits for the next target sheet.
                    applier->fill(target);
                } else {
                    applier->clone(from, target, source);
                    ++position;
                }
            })
            || !report(target)) {
            completed = false;
            break;
        }
    }

    bool validForCart = true;
    if (completed)
        runGuiSlice(runner, [&] { validForCart = mProduct->isPageCountValidForCart(pageCount(mSheets)); });
    while (completed && !validForCart) {
        Sheet* added = nullptr;
        if (!runGuiSlice(runner, [&] {
                const int last = sheetMoveRange().second;
                if (!canAddSheets({}, -1, true) || last < 0)
                    return;
                added = insertDefaultSheetAt(last, true);
                if (added)
                    applier->fill(added);
            })) {
            completed = false;
            break;
        }
        if (!added)
            break;
        if (!report(added)) {
            completed = false;
            break;
        }
        runGuiSlice(runner, [&] { validForCart = mProduct->isPageCountValidForCart(pageCount(mSheets)); });
    }

    // A cancelled change gets its default sheets and the albums when the runner ends.
    return completed && runGuiSlice(runner, [&] {
               finishFilledProject();
               for (const AlbumKey& key : source->albums())
                   addAlbum(key);
           });
}

bool Project::changeThemePack(Project* themePackProject, bool)
{
    if (!themePackProject || ApplicationDefault::isThemePackVersion() || mSheets.isEmpty())
        return true;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("ChangeThemepack"),
                                                  QString(), -1);
    const QString undoText = tr("ThemePack changed");
    Q_EMIT longRunningProcessStarted(tr("ThemePack is changing..."));
    beginMacro(undoText);
    const bool exchangeMode = mProduct && mProduct->canApplyAutoLayout();

    struct Job
    {
        std::unique_ptr<ThemePackSheetApplier> applier;
        QList<QPointer<Sheet>> sheets;
        int next = 0;
        QPointer<Project> themePackProject;
    };
    auto job = std::make_shared<Job>();
    job->applier = ThemePackSheetApplier::create(themePackProject, this);
    job->themePackProject = themePackProject;
    if (mProduct) {
        const char* style = mProduct->isPhotoStrip()   ? AttributeName::PhotoStripStyle
                            : mProduct->isPhotoPrint() ? AttributeName::PhotoPrintStyle
                                                       : nullptr;
        const QString styleId = style ? attribute(style).text(AttributeValue::kIdKey) : QString();
        if (!styleId.isEmpty())
            job->applier->filterSheetsByThemePackElementId(styleId);
    }
    for (Sheet* sheet : std::as_const(mSheets))
        job->sheets.append(sheet);

    const int epoch = mSliceEpoch;
    runSheetSlices(
        this,
        [job, exchangeMode] {
            if (job->next >= job->sheets.size())
                return false;
            if (Sheet* sheet = job->sheets.at(job->next++))
                job->applier->exchange(sheet, exchangeMode);
            return true;
        },
        [this, job, exchangeMode] {
            if (Project* used = job->themePackProject) {
                setUsedThemePackProjectId(used->documentId());
                if (mCalendar && used->calendar())
                    mCalendar->assignFromOtherWithRedo(used->calendar(), !exchangeMode);
            }
            endMacro();
            Q_EMIT thempackChanged();
        },
        [this, epoch] { return mSliceEpoch != epoch; });
    return true;
}

void Project::updateWithLinkList(const QList<LinkInformation>& links)
{
    Q_EMIT longRunningProcessStarted(tr("Apply Image Fill..."));
    beginMacro(tr("Image Fill"));
    disableSignals();

    struct Job
    {
        QList<LinkInformation> links;
        int total = 0;
        QList<QPointer<Sheet>> sheets;
        int next = 0;
        QSet<QString> ids;
    };
    auto job = std::make_shared<Job>();
    job->links = links;
    job->total = int(links.size());
    for (Sheet* sheet : std::as_const(mSheets))
        job->sheets.append(sheet);
    const int epoch = mSliceEpoch;

    auto step = [this, job] {
        if (job->next >= job->sheets.size())
            return false;
        Sheet* sheet = job->sheets.at(job->next++);
        if (!sheet || !isImageFillSheet(sheet))
            return true;
        for (ImageItem* box : fillableImageBoxes(sheet)) {
            box->clearContents();
            if (job->links.isEmpty())
                continue;
            const LinkInformation link = job->links.takeFirst();
            box->registerImageUrl(QUrl(link.highRes.toString()), false, false);
            job->ids.insert(box->imageUniqueId());
            Q_EMIT longRunningProcessStep(1.0 - double(job->links.size()) / double(job->total));
        }
        return true;
    };
    auto done = [this, job] {
        emitUniqueImageIdsChanged(job->ids);
        for (const AlbumKey& key : albums())
            LinkCache::instance()->removeAlbumFromCache(key);
        endMacro();
        enableSignals();
        Q_EMIT imageFillFinished();
    };
    auto stopped = [this, epoch] { return mSliceEpoch != epoch; };

    // The photos go into the registry off the GUI thread first; the boxes then find them there.
    QList<QUrl> urls;
    for (const LinkInformation& link : links)
        urls.append(QUrl(link.highRes.toString()));
    ImageManager* manager = imageManager();
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [urls, manager] {
            if (manager)
                manager->registerImageUrls(urls, DbFile::ImageTypeImage);
        },
        [this, step, done, stopped] { runSheetSlices(this, step, done, stopped); }, this, this);
}
