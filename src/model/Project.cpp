#include "model/Project.h"

#include "app/AsyncWatcher.h"
#include "app/SingleBackgroundThread.h"
#include "app/Utilities.h"
#include "edit/ProjectAttributeUndoCommand.h"
#include "edit/SheetListModifyUndoCommand.h"
#include "model/AcrylSheet.h"
#include "model/AttributeName.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/CanvasSheet.h"
#include "model/DbFile.h"
#include "model/ImageItem.h"
#include "model/Pagination.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/ThemePack.h"
#include "model/ThemePackManager.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QThread>
#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int kThumbnailSide = 300;
constexpr int kCancelWaitMs = 30000;

void toMainThread(QObject* object)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && object->thread() == QThread::currentThread())
        object->moveToThread(application->thread());
}

// The sheet rendered into a transparent image of the fitted size; null for a sheet without area.
QImage renderSheetThumbnail(Sheet* sheet, const QSizeF& bounds)
{
    const QSizeF size = sheet->size();
    if (!(size.width() > 0.0) || !(size.height() > 0.0)) {
        qWarning() << "Sheet::createThumbnail() invalid aspectSize:" << size;
        return QImage();
    }
    const QSize fitted = size.scaled(bounds, Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsScene scene(PaintContextThumbnail);
    SheetGraphics* graphics = sheet->createSheetGraphics(&scene);
    if (graphics)
        scene.addItem(graphics);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)), sheet->boundingRect(), Qt::KeepAspectRatio);
    painter.end();
    delete graphics;
    return image;
}

} // namespace

Project::Project(ThemePack* pack)
    : RootPropertyObserver()
    , Document(DbFile::DocumentTypeProject)
    , mOwningThemePack(pack)
{
    if (!pack)
        createDbFileInstance();
}

Project::Project(DbFile* dbFile)
    : RootPropertyObserver()
    , Document(dbFile)
{
}

Project::~Project()
{
    // Runners, registry and container go before the sheets and the project's own members.
    destroy();
}

// ---------------------------------------------------------------------------------------------
// Creation

Project* Project::projectFromProduct(Product* product, bool withoutSheets, QString* error)
{
    auto* project = new Project(static_cast<ThemePack*>(nullptr));
    toMainThread(project);
    project->setProduct(product);
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    if (withoutSheets) {
        project->deleteAllSheets();
        project->mCurrentSheet = nullptr;
    }
    return project;
}

Project* Project::projectFromThemePack(const QString& documentId, ThemePack* pack, QString* error)
{
    auto* project = new Project(pack);
    toMainThread(project);
    project->setDocumentId(documentId);
    if (!project->initFromDb(error, false)) {
        delete project;
        if (error)
            *error = QStringLiteral("got init error!!");
        return nullptr;
    }
    if (pack && pack->isMasterThemePack() && project->mProduct) {
        const MagneticGridDefinition cover = project->mProduct->coverMagneticGridDefinition();
        if (!cover.isEmpty())
            project->mCoverGrid = cover;
        project->mSheetGrid = project->mProduct->pageMagneticGridDefinition();
    }
    return project;
}

Project* Project::projectFromThemePackProject(Product* product, Project* themePackProject, bool forAutoFill,
                                              int pageCount, int itemsPerPage, const AttributeHash* attributes,
                                              QString* error)
{
    auto* project = new Project(static_cast<ThemePack*>(nullptr));
    toMainThread(project);
    project->setProduct(product);
    project->mCreationPageCount = pageCount;
    project->mItemsPerPage = itemsPerPage;
    if (themePackProject) {
        project->mUsedThemePackProjectId = themePackProject->documentId();
        project->mCreatedForAutoFill = forAutoFill;
        // The default sheets depend on the print and strip styles, so they come before init.
        if (attributes && product && (product->isPhotoPrint() || product->isPhotoStrip())) {
            for (auto it = attributes->constBegin(); it != attributes->constEnd(); ++it) {
                if (it.key() == AttributeName::PhotoPrintStyle || it.key() == AttributeName::PhotoStripStyle)
                    project->setAttribute(it.key(), it.value());
            }
        }
    }
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    return project;
}

Project* Project::toThemePackProject(ThemePack* pack) const
{
    QDomDocument document(QStringLiteral("copy"));
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement element = createAndAppendElement(root, this);
    saveToNode(element, Storable::SaveModeCopy);

    auto* copy = new Project(pack);
    copy->initFromNode(element, Storable::SaveModeCopy);
    copy->setDocumentId(createGuid(false));
    copy->setDocumentName(copy->initialDocumentName());
    copy->setIsDirty(true);
    return copy;
}

void Project::postCreateWithAttributes(const AttributeHash& attributes)
{
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        const char* kind = it.key();
        if (kind == PropertyKeys::language || kind == PropertyKeys::startMonth || kind == PropertyKeys::startYear)
            continue;
        setAttribute(kind, it.value());
    }

    if (mProduct) {
        const bool switched = attribute(AttributeName::Orientation).isOrientationSwitched();
        Sheet* first = mSheets.isEmpty() ? nullptr : mSheets.first();
        const QSizeF size = mProduct->pageSize();
        const QRectF crop = mProduct->pageCropBox();
        const QSizeF turnedSize(size.height(), size.width());
        const QRectF turnedCrop(crop.y(), crop.x(), crop.height(), crop.width());
        const Product::ProductType type = mProduct->productType();
        if (switched && first) {
            Sheet* turned = nullptr;
            if (type == Product::Poster && qobject_cast<PosterSheet*>(first)) {
                turned = new PosterSheet();
                turned->init(Sheet::Poster, turnedSize, turnedCrop);
            } else if ((type == Product::Forex || type == Product::AluDibond || type == Product::Gallery
                        || type == Product::Acryl)
                       && qobject_cast<AcrylSheet*>(first)) {
                turned = new AcrylSheet();
                turned->init(Sheet::Acryl, turnedSize, turnedCrop);
            } else if (type == Product::Canvas && qobject_cast<CanvasSheet*>(first)) {
                turned = new CanvasSheet();
                turned->init(Sheet::Canvas, turnedSize, turnedCrop);
            }
            if (turned)
                replaceFirstSheetTurned(turned);
        }

        if (mProduct->isCalendar() && mCalendar) {
            const int year = attributes.value(PropertyKeys::startYear).value(PropertyKeys::startYear).toInt();
            const int month = attributes.value(PropertyKeys::startMonth).value(PropertyKeys::startMonth).toInt();
            const QVariant language = attributes.value(PropertyKeys::language).value(PropertyKeys::language);
            mCalendar->updateStartValues(year, month, language.isValid() ? language.toLocale() : QLocale());
        }
    }

    if (QUndoStack* stack = undoStack())
        stack->clear();
}

void Project::replaceFirstSheetTurned(Sheet* turned)
{
    Sheet* old = mSheets.first();
    // Applied directly and owned here: nothing of the creation is to be undone.
    lockUndoStack();
    insertSheets(mSheets.size(), {turned});
    removeSheets(createSheetIndexList({old}));
    unlockUndoStack();
    delete old;
    if (undoStack())
        turned->setupCustomObservations();
}

void Project::init()
{
    Document::init();
    mCreationDate = QDateTime::currentDateTimeUtc();
    mLastModificationDate = mCreationDate;
    mVersion = Version::applicationVersion();
    mAttributeChanged = false;
    mAutoLayoutActive = mProduct && mProduct->canApplyAutoLayout();
    mCountImagesWithAutoLayout = 0;
    mCountImagesWithoutAutoLayout = 0;
    if (mProduct) {
        for (const char* kind : mProduct->attributeNames())
            setAttribute(kind, mProduct->defaultAttributeValue(kind));
    }

    setupDefaultSheets();

    if (mProduct && mProduct->isCalendar()) {
        auto* calendar = new Calendar();
        adoptToThreadOf(calendar, this);
        calendar->setProject(this);
        mCalendar = calendar;
        calendar->init();
    }
    if (mProduct && mProduct->hasProjectDesignStyle()) {
        auto* style = new ProjectDesignStyle();
        adoptToThreadOf(style, this);
        style->setProject(this);
        mDesignStyle = style;
        style->initWithProduct(mProduct);
    }
    // A project made for an automatic fill sets up its observations when the fill ends.
    if (!mCreatedForAutoFill)
        setupCustomObservations();
    mIsFormatChange = false;
}

// ---------------------------------------------------------------------------------------------
// XML form

void Project::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Project::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}

QList<ImageItem*> Project::imageItemsForHashes(const QList<QString>& imageIds) const
{
    QList<QString> wanted = imageIds;
    wanted.removeAll(QString());
    if (wanted.isEmpty())
        return {};
    QList<ImageItem*> found;
    for (ImageItem* item : itemsOfType<ImageItem>()) {
        if (wanted.contains(item->imageHash()))
            found << item;
    }
    return found;
}

int Project::pageCount(const QList<Sheet*>& sheets)
{
    int count = 0;
    for (const Sheet* sheet : sheets) {
        if (sheet)
            count += sheet->pageCount();
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Properties and attributes

void Project::setCurrentSheet(Sheet* sheet)
{
    mCurrentSheet = sheet;
    Q_EMIT currentSheetChanged();
}

void Project::setUsedThemePackProjectId(const QString& id)
{
    changeProperty(mUsedThemePackProjectId, id, PropertyKeys::usedThemePackProjectId,
                   tr("UsedThemePackProjectId Changed"));
}

AttributeValue Project::attribute(const char* const& kind) const
{
    return mAttributes.value(kind);
}

void Project::setAttribute(const char* const& kind, const AttributeValue& value)
{
    auto stored = mAttributes.find(kind);
    if (stored == mAttributes.end())
        stored = mAttributes.insert(kind, AttributeValue());
    if (*stored == value)
        return;
    if (undoStackIsLocked()) {
        const AttributeValue oldValue = *stored;
        *stored = value;
        trackPropertyChange(this, PropertyKeys::attribute, QVariant::fromValue(oldValue), QVariant::fromValue(value));
        return;
    }
    pushUndoCommand(new ProjectAttributeUndoCommand(this, kind, *stored, value));
}

void Project::setChangedAttribute(const char* const& kind, const AttributeValue& value)
{
    mChangedAttributes.insert(kind, value);
}

QString Project::localizedAttributeName(const char* const& kind) const
{
    return mProduct ? mProduct->localizedAttributeName(kind) : QString::fromLatin1(kind);
}

Calendar* Project::calendar() const
{
    return mCalendar;
}

Pagination* Project::pagination() const
{
    return mPagination;
}

ProjectDesignStyle* Project::designStyle() const
{
    return mDesignStyle;
}

ThemePack* Project::usedThemePack() const
{
    const Project* used = usedThemePackProject();
    return used ? used->owningThemePack() : nullptr;
}

Project* Project::usedThemePackProject() const
{
    return ThemePackManager::instance()->themePackProject(mUsedThemePackProjectId);
}

// ---------------------------------------------------------------------------------------------
// Sheet list

void Project::insertSheets(int index, const QList<Sheet*>& sheets)
{
    SheetIndexList pairs;
    for (int i = 0; i < sheets.size(); ++i)
        pairs.append(qMakePair(index + i, sheets.at(i)));
    insertSheets(pairs);
}

void Project::appendSheets(const QList<Sheet*>& sheets)
{
    insertSheets(mSheets.size(), sheets);
}

SheetIndexList Project::validSheetPairs(const SheetIndexList& sheets,
                                        DataTypes::ContainerModifyCommand command) const
{
    SheetIndexList valid;
    int count = int(mSheets.size());
    QSet<Sheet*> seen;
    for (const auto& pair : sheets) {
        Sheet* sheet = pair.second;
        bool ok = sheet && !seen.contains(sheet);
        if (ok && command == DataTypes::ContainerInsert)
            ok = !mSheets.contains(sheet) && pair.first >= 0 && pair.first <= count;
        else if (ok && command == DataTypes::ContainerRemove)
            ok = mSheets.contains(sheet);
        else if (ok)
            ok = mSheets.contains(sheet) && pair.first >= 0 && pair.first < count;
        if (!ok) {
            qWarning() << "Project: skipping a sheet-list pair at index" << pair.first << "of" << count
                       << "for command" << command;
            continue;
        }
        seen.insert(sheet);
        valid.append(pair);
        if (command == DataTypes::ContainerInsert)
            ++count;
    }
    return valid;
}

void Project::insertSheets(const SheetIndexList& sheets)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerInsert);
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerInsert));
        return;
    }
    for (const auto& pair : pairs) {
        Sheet* sheet = pair.second;
        emitUniqueImageIdsChanged(imageUniqueIdsOfSheet(sheet));
        sheet->setProject(this);
        mSheets.insert(pair.first, sheet);
    }
    setCurrentSheet(pairs.first().second);
}

void Project::removeSheets(const QList<Sheet*>& sheets)
{
    removeSheets(createSheetIndexList(sheets));
}

void Project::removeSheets(const SheetIndexList& sheets)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerRemove);
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerRemove));
        return;
    }
    // The current position moves down past every removed position at or below it.
    int position = mCurrentSheet ? int(mSheets.indexOf(mCurrentSheet)) : -1;
    bool matched = true;
    while (matched) {
        matched = false;
        for (const auto& pair : pairs) {
            if (position >= 0 && position == pair.first) {
                --position;
                matched = true;
            }
        }
    }
    for (const auto& pair : pairs) {
        Sheet* sheet = pair.second;
        emitUniqueImageIdsChanged(imageUniqueIdsOfSheet(sheet));
        mSheets.removeAll(sheet);
        sheet->setProject(nullptr);
    }
    if (mSheets.isEmpty())
        setCurrentSheet(nullptr);
    else
        setCurrentSheet(mSheets.at(std::clamp(position, 0, int(mSheets.size()) - 1)));
}

void Project::moveSheets(int index, const QList<Sheet*>& sheets, bool* moved)
{
    const QList<Sheet*> sorted = sortedSheetList(sheets);
    QList<Sheet*> copy = mSheets;
    SheetIndexList pairs;
    int target = index;
    for (Sheet* sheet : sorted) {
        const int from = int(copy.indexOf(sheet));
        if (from < 0)
            continue;
        if (from < target)
            --target;
        if (from != target)
            copy.move(from, target);
        pairs.append(qMakePair(target, sheet));
        ++target;
    }
    const bool changed = copy != mSheets;
    if (changed)
        moveSheets(pairs, nullptr);
    if (moved)
        *moved = changed;
}

void Project::moveSheets(const SheetIndexList& sheets, SheetIndexList* reverse)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerMove);
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerMove));
        return;
    }
    for (const auto& pair : pairs) {
        const int from = int(mSheets.indexOf(pair.second));
        if (reverse)
            reverse->prepend(qMakePair(from, pair.second));
        if (from != pair.first)
            mSheets.move(from, pair.first);
    }
}

QList<Sheet*> Project::sortedSheetList(const QList<Sheet*>& sheets) const
{
    SheetIndexList pairs = createSheetIndexList(sheets);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const QPair<int, Sheet*>& a, const QPair<int, Sheet*>& b) { return a.first < b.first; });
    QList<Sheet*> sorted;
    for (const auto& pair : pairs)
        sorted.append(pair.second);
    return sorted;
}

SheetIndexList Project::createSheetIndexList(const QList<Sheet*>& sheets) const
{
    SheetIndexList pairs;
    for (Sheet* sheet : sheets)
        pairs.append(qMakePair(int(mSheets.indexOf(sheet)), sheet));
    return pairs;
}

Sheet* Project::setupDefaultSheets()
{
    deleteAllSheets();
    // The product's own sheets for the page count come with the catalogue's sheet rules.
    QList<Sheet*> created;
    if (!created.isEmpty())
        insertSheets(mSheets.size(), created);
    Sheet* first = mSheets.isEmpty() ? nullptr : mSheets.first();
    setCurrentSheet(first);
    return first;
}

void Project::deleteAllSheets()
{
    const SheetList sheets = mSheets;
    mSheets.clear();
    for (Sheet* sheet : sheets) {
        sheet->setProject(nullptr);
        delete sheet;
    }
}

QSet<QString> Project::imageUniqueIdsOfSheet(const Sheet* sheet) const
{
    QSet<QString> ids;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>())
        ids.insert(item->property(PropertyKeys::imageUniqueId).toString());
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        if (BackgroundImageItem* background = sheet->backgroundItem(position))
            ids.insert(background->property(PropertyKeys::imageUniqueId).toString());
    }
    ids.remove(QString());
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Observation

void Project::setupCustomObservations()
{
    setupUndoStack();
    if (!mTextUndoStack) {
        mTextUndoStack = new QUndoStack();
        toMainThread(mTextUndoStack);
        mTextUndoStack->setParent(this);
        connect(mTextUndoStack, &QUndoStack::indexChanged, this, &Project::textUndoRedoChanged);
    }
    connect(this, &RootPropertyObserver::propertyDidChange, this, &Project::onPropertyDidChange,
            Qt::UniqueConnection);
    for (Sheet* sheet : std::as_const(mSheets))
        sheet->setupCustomObservations();
    // Sheets attached without being in the list yet (a tree being built) observe as well.
    for (Sheet* sheet : findChildren<Sheet*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!mSheets.contains(sheet))
            sheet->setupCustomObservations();
    }
    if (mProduct && mProduct->hasProjectDesignStyle() && mDesignStyle)
        mDesignStyle->setupCustomObservations();
}

void Project::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                  QVariant newValue)
{
    if (propertyKey == PropertyKeys::isDrawingViewScaling || propertyKey == PropertyKeys::isEditing)
        return;

    QSet<QString> ids;
    if (propertyKey == PropertyKeys::imageUniqueId) {
        ids.insert(newValue.toString());
        ids.insert(oldValue.toString());
    } else if (propertyKey == PropertyKeys::insertItem || propertyKey == PropertyKeys::removeItem) {
        const QVariant& changed = propertyKey == PropertyKeys::insertItem ? newValue : oldValue;
        if (auto* item = qobject_cast<ImageItem*>(changed.value<QObject*>()))
            ids.insert(item->property(PropertyKeys::imageUniqueId).toString());
        else if (auto* item = qobject_cast<ImageItem*>(changed.value<Item*>()))
            ids.insert(item->property(PropertyKeys::imageUniqueId).toString());
    }
    if (propertyKey == PropertyKeys::startYear || propertyKey == PropertyKeys::startMonth)
        Q_EMIT pageNumberStringsChanged();
    if (propertyKey == PropertyKeys::externalImageHash || propertyKey == PropertyKeys::imageHash
        || propertyKey == PropertyKeys::htmlString)
        emitContentOfItemsChanged();
    ids.remove(QString());
    if (!ids.isEmpty())
        emitUniqueImageIdsChanged(ids);
    if (propertyKey != PropertyKeys::animationStateChanged)
        setIsDirty(true);
}

void Project::emitContentOfItemsChanged()
{
    if (mContentChangePending)
        return;
    mContentChangePending = true;
    QMetaObject::invokeMethod(this, "onContentOfItemsChangedPrivate", Qt::QueuedConnection);
}

void Project::onContentOfItemsChangedPrivate()
{
    mContentChangePending = false;
    Q_EMIT contentOfItemsChanged();
}

void Project::emitUniqueImageIdsChanged(QSet<QString> uniqueImageIds)
{
    uniqueImageIds.remove(QString());
    if (uniqueImageIds.isEmpty())
        return;
    mPendingChangedImageIds.unite(uniqueImageIds);
    if (mImageIdsChangePending)
        return;
    mImageIdsChangePending = true;
    QMetaObject::invokeMethod(this, "onUniqueImageIdsChangedPrivate", Qt::QueuedConnection);
}

void Project::onUniqueImageIdsChangedPrivate()
{
    mImageIdsChangePending = false;
    const QSet<QString> ids = mPendingChangedImageIds;
    mPendingChangedImageIds.clear();
    if (!ids.isEmpty())
        Q_EMIT uniqueImageIdsChanged(ids);
}

// ---------------------------------------------------------------------------------------------
// Dirty flag, saving, container

void Project::setIsDirty(bool dirty)
{
    if (mOwningThemePack)
        mOwningThemePack->setIsDirty(dirty);
    Document::setIsDirty(dirty);
}

bool Project::save()
{
    const bool saved = Document::save();
    // A thumbnail of content the file does not hold would mislead wherever it is shown.
    if (saved && !mOwningThemePack)
        ensureThumbnail();
    return saved;
}

void Project::autoSave()
{
    if (!isDirty() || mOwningThemePack)
        return;
    DbFile* file = dbFile();
    if (!file || file->filePath().isEmpty() || file->isTempFile() || DbFile::isTempFilePath(file->filePath()))
        return;
    if (!QFileInfo::exists(file->filePath())) {
        qWarning() << "Project::autoSave() - file no longer at expected path, skipping";
        return;
    }
    if (!Document::save())
        return;
    // The next save() stores a thumbnail of what is saved then.
    const QString thumbnail = thumbnailImageId();
    if (!thumbnail.isEmpty())
        file->imageRemove(thumbnail);
}

QString Project::ensureThumbnail()
{
    DbFile* file = dbFile();
    if (mSheets.isEmpty() || !file)
        return QString();
    const QImage image = renderSheetThumbnail(mSheets.first(), QSizeF(kThumbnailSide, kThumbnailSide));
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QString();
    // The stored thumbnail is replaced only once the new one is in, in one transaction.
    return file->setThumbnail(bytes, documentId());
}

QString Project::thumbnailImageId() const
{
    if (mOwningThemePack) {
        const QString packThumbnail = mOwningThemePack->thumbnailImageId();
        if (!packThumbnail.isEmpty())
            return packThumbnail;
    }
    return Document::thumbnailImageId();
}

DbFile* Project::dbFile() const
{
    return mOwningThemePack ? mOwningThemePack->dbFile() : Document::dbFile();
}

ImageManager* Project::imageManager() const
{
    return mOwningThemePack ? mOwningThemePack->imageManager() : Document::imageManager();
}

AsyncWatcher* Project::watcher() const
{
    return mOwningThemePack ? mOwningThemePack->watcher() : Document::watcher();
}

QList<AlbumKey> Project::albums() const
{
    return mOwningThemePack ? mOwningThemePack->albums() : Document::albums();
}

void Project::addAlbum(const AlbumKey& key)
{
    if (mOwningThemePack)
        mOwningThemePack->addAlbum(key);
    else
        Document::addAlbum(key);
}

void Project::removeAlbum(const AlbumKey& key)
{
    if (mOwningThemePack)
        mOwningThemePack->removeAlbum(key);
    else
        Document::removeAlbum(key);
}

void Project::cancelBackgroundWork()
{
    if (AsyncWatcher* runners = watcher())
        runners->disconnectRunnerSignals();
    SingleBackgroundThread::waitForGuard(this, kCancelWaitMs);
}

void Project::closeDatabase(bool vacuum)
{
    DbFile* file = dbFile();
    if (!file)
        return;
    file->closePendingConnections();
    if (vacuum)
        file->vacuum();
}

void Project::transportToThread(QThread* dest)
{
    if (!dest || thread() == dest)
        return;
    QThread* current = QThread::currentThread();
    if (current == thread()) {
        moveToThread(dest);
        return;
    }
    // Only the owning thread can give the tree away; the caller waits until it has.
    if (dest == current)
        QMetaObject::invokeMethod(this, "transportToThread", Qt::BlockingQueuedConnection, Q_ARG(QThread*, dest));
}

void Project::transportToThread()
{
    transportToThread(QThread::currentThread());
}
