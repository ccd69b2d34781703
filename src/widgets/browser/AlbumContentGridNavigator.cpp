#include "widgets/browser/AlbumContentGridNavigator.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "images/ImageManager.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/persistence/Document.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/LinkCache.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ImageDragInformation.h"
#include "widgets/browser/AlbumContentGridTitleBar.h"
#include "widgets/browser/GooglePhotosPickerWidget.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileSystemWatcher>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstLoadDelay = 300;
constexpr int kFolderSettleDelay = 1000;
constexpr int kButtonsScrollLimit = 36;

} // namespace

AlbumContentGridNavigator::AlbumContentGridNavigator(Document* document, const AlbumKey& key, const QString& title,
                                                     NavigationWidget* stack, NavigationPage* previous, bool pickerFlag)
    : GridGraphicsNavigationPage(stack, previous)
    , mPickerFlag(pickerFlag)
    , mDocument(document)
    , mKey(key)
    , mTitle(title)
{
    setObjectName(QStringLiteral("AlbumContentGridNavigator"));
    mFilter = AlbumDataTypes::LinkFilter(UserDefault::lastSidebarFilter());
    mSorting = AlbumDataTypes::Sorting(UserDefault::lastSidebarSorting());
    if (mKey.type == AlbumDataTypes::Favorites)
        mFilter = AlbumDataTypes::FilterFavorites;
    if (stack)
        stack->setTitleBarVisible(false);
    if (auto* list = qobject_cast<AlbumNavigator*>(previous); list && list->useGridRatingIndicator())
        mRatingType = PixmapGridItem::RatingCheckMark;

    mGrid->setBlockCalcLayout(true);
    mGrid->setObjectName(QStringLiteral("AlbumContentGridNavigatorGrid"));
    mGrid->setSpacing(QPointF(5, 10));
    mGrid->setSelectionMode(GridGraphics::SelectionMulti);
    mGrid->setPolicy(50, 4, 1, 1.1, -1);
    mGrid->setFeatures(false, false, UserDefault::showSidebarTitles());
    mGrid->setViewportInsets(QPointF(20, 10));
    // Albums run to thousands of photos: only the cells near the view are made.
    mGrid->setLazyContainers(true);
    mGridView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mGrid->setBlockCalcLayout(false);

    connect(mGridView, &AutoScrollGraphicsView::scrollbarValueChanged, this,
            &AlbumContentGridNavigator::onScrollBarValueChanged, Qt::QueuedConnection);

    mTitleBar = new AlbumContentGridTitleBar(stack, this, mKey);
    mContentLayout->insertWidget(0, mTitleBar);
    // The picker takes images one by one or all at once; Image Fill would leave the picker.
    mTitleBar->setHasImageFillFeature(!mPickerFlag);
    mTitleBar->setHasAddAllFeature(mPickerFlag);
    mTitleBar->setAdditionalButtonsVisible(true);

    if (Project* project = Document::toProject(mDocument)) {
        connect(project, &Project::uniqueImageIdsChanged, this, &AlbumContentGridNavigator::onUniqueImageIdsChanged);
        connect(project, &PropertyObserver::propertyDidChange, this, &AlbumContentGridNavigator::onPropertyDidChange);
    }

    mWatcher = new QFileSystemWatcher(this);
    if (!mKey.fileWatcherPath.isEmpty())
        mWatcher->addPath(mKey.fileWatcherPath);
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, &AlbumContentGridNavigator::onDirectoryChanged,
            Qt::QueuedConnection);
    connect(mWatcher, &QFileSystemWatcher::fileChanged, this, &AlbumContentGridNavigator::onFileChanged);

    setLoadingActive(true);
    if (mKey.isLazyLoadSource())
        connect(mGridView, &AutoScrollGraphicsView::loadNextItems, this, &AlbumContentGridNavigator::onLoadNextItems);

    mPlaceholder = new TransparentWidget(this);
    mPlaceholder->setObjectName(QStringLiteral("DummyGrid"));
    mPlaceholder->hide();
    mContentLayout->insertWidget(1, mPlaceholder, 1);

    if (mKey.type == AlbumDataTypes::GooglePhotos) {
        mPickerPanel = new GooglePhotosPickerWidget(mStackedWidget);
        mStackedWidget->addWidget(mPickerPanel);
        GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
        connect(picker, &GooglePhotosPickerManager::mediaItemsReady, this, [this] { refresh(true); });
        connect(picker, &GooglePhotosPickerManager::authenticatedChanged, this, [this](bool authenticated) {
            if (!authenticated)
                returnToFirstPageInStack(true);
        });
        connect(picker, &GooglePhotosPickerManager::waitPickerUrlTimedOut, this,
                [this] { returnToFirstPageInStack(true); });
    }
}

AlbumContentGridNavigator::~AlbumContentGridNavigator() = default;

QList<LinkInformation> AlbumContentGridNavigator::linkInfos() const
{
    QList<LinkInformation> result;
    for (int i = 0; i < mLinks.size(); ++i) {
        auto* cell = qobject_cast<LinkPixmapGridItem*>(mGrid->gridItemForIndex(i));
        if (cell && cell->hasPixmapError())
            continue;
        result.append(mLinks.at(i));
    }
    return result;
}

LinkInformation AlbumContentGridNavigator::linkAt(int gridIndex) const
{
    if (gridIndex < 0 || gridIndex >= mLinks.size())
        return LinkInformation();
    return mLinks.at(gridIndex);
}

void AlbumContentGridNavigator::setButton(bool enabled, bool feature)
{
    mTitleBar->setAddAllEnabled(enabled);
    mTitleBar->setHasAddAllFeature(feature);
    mTitleBar->updateButtons();
}

QString AlbumContentGridNavigator::title() const
{
    return mTitle;
}

QWidget* AlbumContentGridNavigator::cornerWidget() const
{
    auto* button = new SvgImageButton();
    button->setObjectName(QStringLiteral("imageRefreshButton"));
    connect(button, &SvgImageButton::clicked, this, &AlbumContentGridNavigator::onBtnRefreshClicked);
    return button;
}

void AlbumContentGridNavigator::fullyShown()
{
    GridGraphicsNavigationPage::fullyShown();
    QPointer<AlbumContentGridNavigator> self(this);
    QTimer::singleShot(kFirstLoadDelay, this, [self] {
        if (self)
            self->refresh(false);
    });
}

bool AlbumContentGridNavigator::showEmptyIndicator() const
{
    return mGrid->containers().isEmpty();
}

QString AlbumContentGridNavigator::emptyIndicationText() const
{
    if (mKey.type == AlbumDataTypes::Favorites)
        return tr("You have not defined any favorite images.");
    if (mFilter == AlbumDataTypes::FilterAll)
        return tr("There are no images in the selected folder");
    return tr("There are no images for the selected filter");
}

void AlbumContentGridNavigator::drawEmptyIndication(QPainter* painter, const QString& text)
{
    if (!painter)
        return;
    painter->save();
    painter->translate(0, 150);
    GridGraphicsNavigationPage::drawEmptyIndication(painter, text);
    painter->restore();
}

ApplicationStyle AlbumContentGridNavigator::applicationStyle() const
{
    if (mPickerFlag)
        return ApplicationStyleLoader::instance()->applicationStyle(3);
    return GridGraphicsNavigationPage::applicationStyle();
}

void AlbumContentGridNavigator::resizeEvent(QResizeEvent* event)
{
    GridGraphicsNavigationPage::resizeEvent(event);
}

LinkInformationsRefreshPayload AlbumContentGridNavigator::newRequest(bool force, bool loadNext,
                                                                     const QString& pageToken) const
{
    LinkInformationsRefreshPayload request(const_cast<AlbumContentGridNavigator*>(this),
                                           SLOT(onLinkInformationsRefreshed(LinkInformationsRefreshPayload)));
    request.reload = force;
    request.nextPage = loadNext;
    request.albums = {mKey};
    request.filter = mFilter;
    request.sorting = mSorting;
    request.pageToken = pageToken;
    if (mFilter != AlbumDataTypes::FilterAll) {
        if (Project* project = Document::toProject(mDocument)) {
            request.usedIds = project->usedImageUniqueIds();
            const QStringList ids = project->favoriteImageIds();
            request.favoriteIds = QSet<QString>(ids.begin(), ids.end());
        }
    }
    return request;
}

void AlbumContentGridNavigator::refresh(bool force)
{
    if (mKey.type == AlbumDataTypes::GooglePhotos && !GooglePhotosPickerManager::instance()->mediaItemsSet()) {
        if (mPickerPanel) {
            mPlaceholder->hide();
            mStackedWidget->show();
            mStackedWidget->setCurrentWidget(mPickerPanel);
        }
        GooglePhotosPickerManager::instance()->ensureSession();
        mTitleBar->setHasRepickFeature(false);
        mTitleBar->updateButtons();
        return;
    }
    if (force) {
        mAnchor = LinkInformation();
        mNextPageToken.clear();
    }
    LinkCache::refreshLinkInformationsAsync(mDocument, newRequest(force, false, QString()));
    setLoadingActive(true);
}

void AlbumContentGridNavigator::onLoadNextItems()
{
    if (mLinks.isEmpty() || mNextPageToken.isEmpty() || mBusy)
        return;
    mBusy = true;
    mGrid->setLoadingItemsEnabled(true);
    mGridView->setLoadNextItemsDisabled(true);
    LinkCache::refreshLinkInformationsAsync(mDocument, newRequest(false, true, mNextPageToken));
}

void AlbumContentGridNavigator::onLinkInformationsRefreshed(const LinkInformationsRefreshPayload& payload)
{
    if (payload.nextPage) {
        mBusy = false;
        mGridView->setLoadNextItemsDisabled(false);
        mGrid->setLoadingItemsEnabled(false);
    }
    if (!payload.success()) {
        setLoadingActive(false);
        return;
    }
    // An answer to an older filter or order would undo the newer choice; its own answer follows.
    if (payload.filter != mFilter || payload.sorting != mSorting)
        return;
    mNextPageToken = payload.pageToken;
    mLinks = payload.links;
    QMetaObject::invokeMethod(this, &AlbumContentGridNavigator::refreshGrid, Qt::QueuedConnection);
    if (mKey.type == AlbumDataTypes::GooglePhotos && GooglePhotosPickerManager::instance()->mediaItemsSet()) {
        mTitleBar->setHasRepickFeature(true);
        mTitleBar->updateButtons();
    }
}

void AlbumContentGridNavigator::refreshGrid()
{
    mCellsByUniqueId.clear();
    const bool empty = mLinks.isEmpty();
    mPlaceholder->setVisible(empty);
    mStackedWidget->setVisible(!empty);
    setLoadingActive(false);
    update();
    emit contentCountChanged();
    QMetaObject::invokeMethod(this, &AlbumContentGridNavigator::softRefresh, Qt::QueuedConnection);
}

void AlbumContentGridNavigator::softRefresh()
{
    mGridView->onScrollBarValueChanged(-1);
    mGridScene->update();
    update();
    mGrid->setZoomScale(GridGraphics::ZoomScale(UserDefault::lastSidebarGridSize()));
    mGrid->refresh(false);
    if (mLinks.isEmpty() || mAnchor == LinkInformation())
        return;
    const int found = int(mLinks.indexOf(mAnchor));
    if (found < 0)
        return;
    mGrid->setSelectedIndices({found});
    mGrid->scrollTo(found);
    mAnchor = LinkInformation();
}

void AlbumContentGridNavigator::anchorAfterChange()
{
    const QList<int> selected = mGrid->selectedIndices();
    if (selected.isEmpty() || mLinks.isEmpty())
        return;
    const int n = int(selected.size());
    const int last = selected.last();
    const int index = std::max(0, std::min(int(mLinks.size()) - n - 1, last - n + 1));
    mAnchor = mLinks.value(index);
}

void AlbumContentGridNavigator::onFilterChanged(AlbumDataTypes::LinkFilter filter)
{
    if (filter == mFilter)
        return;
    mFilter = filter;
    anchorAfterChange();
    refresh(false);
}

void AlbumContentGridNavigator::onSortingChanged(AlbumDataTypes::Sorting sorting)
{
    if (sorting == mSorting)
        return;
    mSorting = sorting;
    anchorAfterChange();
    refresh(false);
}

void AlbumContentGridNavigator::onBtnRefreshClicked()
{
    refresh(true);
}

void AlbumContentGridNavigator::onGridSizeChanged(GridGraphics::ZoomScale size)
{
    mGrid->setZoomScale(size);
    mGrid->refresh(true);
    emit gridSizeChanged();
}

void AlbumContentGridNavigator::onResetFavorites()
{
    Project* project = Document::toProject(mDocument);
    if (!project)
        return;
    project->setProperty("favoriteImageIds", QStringList());
    refresh(true);
}

void AlbumContentGridNavigator::onShowCaptionChanged(bool show)
{
    UserDefault::setShowSidebarTitles(show);
    mGrid->setFeatures(false, false, show);
    mGrid->softRefresh(true);
}

void AlbumContentGridNavigator::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey,
                                                    QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue)
    Q_UNUSED(newValue)
    if (propertyKey == PropertyKeys::autoLayoutActive && property == Document::toProject(mDocument))
        updateAdditionalButtons();
}

void AlbumContentGridNavigator::onScrollBarValueChanged()
{
    updateAdditionalButtons();
}

void AlbumContentGridNavigator::updateAdditionalButtons()
{
    mTitleBar->setAdditionalButtonsVisible(mGridView->verticalScrollBar()->value() < kButtonsScrollLimit);
}

void AlbumContentGridNavigator::onUniqueImageIdsChanged(QSet<QString> imageUniqueIds)
{
    if (mFilter == AlbumDataTypes::FilterUsed || mFilter == AlbumDataTypes::FilterUnused
        || mFilter == AlbumDataTypes::FilterFavorites) {
        const QList<int> selected = mGrid->selectedIndices();
        if (!selected.isEmpty() && !mLinks.isEmpty()) {
            const int last = selected.last();
            const int index =
                std::max(0, std::min(int(mLinks.size()) - 1, mFilter == AlbumDataTypes::FilterUnused ? last + 1 : last));
            mAnchor = mLinks.value(index);
        }
        refresh(false);
        return;
    }
    for (const QString& id : std::as_const(imageUniqueIds)) {
        if (LinkPixmapGridItem* cell = mCellsByUniqueId.value(id))
            cell->triggerRatingUpdate();
    }
    emit contentCountChanged();
}

void AlbumContentGridNavigator::onDirectoryChanged(const QString& path)
{
    Q_UNUSED(path)
    if (mBusy)
        return;
    mBusy = true;
    setLoadingActive(true);
    QTimer::singleShot(kFolderSettleDelay, this, &AlbumContentGridNavigator::unlockMutex);
}

void AlbumContentGridNavigator::onFileChanged(const QString& path)
{
    onDirectoryChanged(path);
}

void AlbumContentGridNavigator::unlockMutex()
{
    mBusy = false;
    refresh(true);
}

int AlbumContentGridNavigator::gridCount() const
{
    return int(mLinks.size());
}

GridDelegateItem* AlbumContentGridNavigator::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    Q_UNUSED(selected)
    if (index < 0 || index >= mLinks.size())
        return nullptr;
    const LinkInformation link = mLinks.at(index);
    auto* cell = new LinkPixmapGridItem(index, mGrid, mDocument, true, mRatingType, link);
    cell->setUseDetailView(mDetailView);
    mCellsByUniqueId.insert(link.uniqueId(), cell);
    return cell;
}

QString AlbumContentGridNavigator::gridCaptionForIndex(int index) const
{
    if (index < 0 || index >= mLinks.size())
        return QString();
    const LinkInformation& link = mLinks.at(index);
    switch (mSorting) {
    case AlbumDataTypes::NameAscending:
    case AlbumDataTypes::NameDescending:
    case AlbumDataTypes::PhotosOrder:
        return link.highRes.isLocalFile() ? link.highRes.fileName() : link.name;
    case AlbumDataTypes::CreationDateAscending:
    case AlbumDataTypes::CreationDateDescending:
        return link.creationDate.toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
    default:
        return QString();
    }
}

void AlbumContentGridNavigator::gridFetchAhead(const QList<int>& indices, const QList<QSizeF>& sizes)
{
    ImageManager* manager = mDocument ? mDocument->imageManager() : nullptr;
    if (!manager)
        return;
    QList<QUrl> urls;
    QList<QSize> pixelSizes;
    for (qsizetype i = 0; i < indices.size() && i < sizes.size(); ++i) {
        const int index = indices.at(i);
        if (index < 0 || index >= mLinks.size() || mLinks.at(index).thumb.isEmpty())
            continue;
        urls.append(mLinks.at(index).thumb);
        pixelSizes.append(PixmapGridItem::pixmapRequestSize(sizes.at(i), true));
    }
    manager->fetchLinkPixmapsAhead(urls, pixelSizes);
}

void AlbumContentGridNavigator::gridDidMoveMouseOnIndex(int index)
{
    const QList<int> selected = mGrid->selectedIndices();
    if (!selected.contains(index))
        return;
    QList<ImageDragInformation> photos;
    for (int i : selected) {
        auto* cell = qobject_cast<LinkPixmapGridItem*>(mGrid->gridItemForIndex(i));
        if (!cell)
            continue;
        if (cell->hasPixmapError())
            return;
        const LinkInformation link = cell->link();
        ImageDragInformation info;
        info.url = link.highRes;
        info.secondUrl = link.thumb;
        info.name = link.id;
        info.aspectRatio = cell->aspectRatio();
        photos.append(info);
    }
    if (photos.isEmpty())
        return;
    GridDelegateItem* under = mGrid->gridItemForIndex(index);
    const QPixmap pixmap = under ? under->gridDragThumbnail(50) : QPixmap();
    DragManager::instance()->startAlbumImageDrag(photos, pixmap, this);
}

void AlbumContentGridNavigator::gridDidDoubleClickOnIndex(int index)
{
    Project* project = Document::toProject(mDocument);
    if (project && index >= 0 && index < mLinks.size()) {
        const QList<ImageItem*> items = project->imageUniqueIdUsedImageItems(mLinks.at(index).uniqueId());
        if (items.size() == 1) {
            if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
                handler->displaySheet(items.first()->sheet(), {items.first()});
            return;
        }
        if (items.size() > 1) {
            popupShowImageOnSheetContextMenu(index, QCursor::pos());
            return;
        }
    }
    emit indexDoubleClicked(index);
}

void AlbumContentGridNavigator::gridContextMenuEvent(int index, const QPoint& screenPos)
{
    popupShowImageOnSheetContextMenu(index, screenPos);
}

void AlbumContentGridNavigator::popupShowImageOnSheetContextMenu(int index, const QPoint& screenPos)
{
    Project* project = Document::toProject(mDocument);
    if (!project || index < 0 || index >= mLinks.size())
        return;
    const QList<ImageItem*> items = project->imageUniqueIdUsedImageItems(mLinks.at(index).uniqueId());
    if (items.isEmpty())
        return;
    QList<QList<QPointer<Item>>> groups;
    Sheet* lastSheet = nullptr;
    for (ImageItem* item : items) {
        Sheet* sheet = item->sheet();
        if (groups.isEmpty() || sheet != lastSheet)
            groups.append(QList<QPointer<Item>>());
        groups.last().append(item);
        lastSheet = sheet;
    }
    static const QList<int> kBareTypes = {5, 8, 9, 11, 12, 13, 14, 20, 22, 26, 29, 30, 31, 32};
    const int productType = project->product() ? int(project->product()->productType()) : 0;
    Menu menu;
    GuiBase::applyNativeStyle(&menu);
    for (const QList<QPointer<Item>>& group : std::as_const(groups)) {
        Sheet* sheet = group.first() ? group.first()->sheet() : nullptr;
        QString text = sheet ? sheet->pageNumberString() : QString();
        if (sheet && !kBareTypes.contains(productType)) {
            if (sheet->type() == 2)
                text = QCoreApplication::translate("General", "Pages %1").arg(text);
            else if (sheet->type() == 1 || sheet->type() == 3)
                text = QCoreApplication::translate("General", "Page %1").arg(text);
        }
        QAction* action = menu.addAction(text);
        action->setData(QVariant::fromValue(group));
        connect(action, &QAction::triggered, this, &AlbumContentGridNavigator::onShowImageOnSheet);
    }
    menu.exec(screenPos);
}

void AlbumContentGridNavigator::onShowImageOnSheet()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    QList<Item*> items;
    const QList<QPointer<Item>> group = action->data().value<QList<QPointer<Item>>>();
    for (const QPointer<Item>& item : group) {
        if (item)
            items.append(item.data());
    }
    if (items.isEmpty() || !items.first()->sheet())
        return;
    if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
        handler->displaySheet(items.first()->sheet(), items);
}

void AlbumContentGridNavigator::gridDidKeyPress(QKeyEvent* event)
{
    if (!event || event->key() != Qt::Key_Space || !mDetailView)
        return;
    const QList<int> selected = mGrid->selectedIndices();
    if (selected.isEmpty())
        return;
    auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    if (!window)
        return;
    window->closeOrShowImageOverlay(QPointer<Project>(Document::toProject(mDocument)), QPointer<GridGraphics>(mGrid),
                                    linkAt(selected.first()).highRes);
    event->accept();
}
