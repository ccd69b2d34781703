/*
 * Lists the albums of one source group in a table, from which the user marks some to add to the
 * document. Loading starts on first display: Dropbox folders are scanned directly, other groups
 * are requested from LinkCache and answered in onAlbumsLoaded. Both ways fill mAlbums and set
 * mLoadState before refreshing the table. The table callbacks rely on that state and on
 * visibleAlbums, which leaves out what the document already holds. Done, or a double click, hands
 * the marked albums to the document.
 */
#include "widgets/browser/AlbumGroupTypeNavigator.h"

#include "app/UserDefault.h"
#include "model/persistence/Document.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/LinkCache.h"
#include "widgets/browser/AlbumCell.h"
#include "widgets/browser/NoDataCell.h"
#include "widgets/toolkit/TableView.h"

#include <QDir>

// The base class gets this before the members here are constructed, so its constructor can keep
// the pointer but cannot yet reach this class's overrides.
AlbumGroupTypeNavigator::AlbumGroupTypeNavigator(Document* document, int group, NavigationWidget* stack,
                                                 NavigationPage* previous)
    : TableViewDoneNavigationPage(this, stack, previous)
    , mDocument(document)
    , mGroup(group)
{
    setObjectName(QStringLiteral("AlbumGroupTypeNavigator"));
    setLoadingActive(true);
}

AlbumGroupTypeNavigator::~AlbumGroupTypeNavigator() = default;

QString AlbumGroupTypeNavigator::title() const
{
    switch (mGroup) {
    case IPhotoGroup: return tr("iPhoto");
    case ApertureGroup: return tr("Aperture");
    case PhotosGroup:
    case PhotosUserGroup: return tr("Photos");
    default: return QString();
    }
}

void AlbumGroupTypeNavigator::prepareForShow() {}

void AlbumGroupTypeNavigator::fullyShown()
{
    TableViewDoneNavigationPage::fullyShown();
    // Loading waits until the page is first shown; showing it again keeps the list already
    // fetched.
    if (mLoadedOnce)
        return;
    mLoadedOnce = true;
    loadAlbums();
}

// Until a result arrives the state is Loading, and the table then has a single row for the message
// cell.
void AlbumGroupTypeNavigator::loadAlbums()
{
    mAlbums.clear();
    mLoadState = Loading;
    if (mGroup == DropboxGroup) {
        loadDropBoxAlbums();
        return;
    }
    // SLOT turns the signature into a string that is matched at run time, so renaming
    // onAlbumsLoaded or its parameter type requires changing this text as well.
    AlbumGroupTypeRefreshPayload request(this, SLOT(onAlbumsLoaded(AlbumGroupTypeRefreshPayload)));
    request.groupType = AlbumDataTypes::GroupType(mGroup);
    request.reload = true;
    setLoadingActive(true);
    LinkCache::refreshAlbumGroupAsync(mDocument, request);
}

void AlbumGroupTypeNavigator::onAlbumsLoaded(const AlbumGroupTypeRefreshPayload& payload)
{
    setLoadingActive(false);
    mAlbums = payload.albums;
    if (!mAlbums.isEmpty()) {
        mMessage.clear();
        mLoadState = Loaded;
        // The last alternative serves the remaining Photos user group; Dropbox does not come
        // through this slot.
        const QString action = mGroup == IPhotoGroup      ? QStringLiteral("CountIPhotoAlbums")
                               : mGroup == ApertureGroup ? QStringLiteral("CountApertureAlbums")
                               : mGroup == PhotosGroup   ? QStringLiteral("CountPhotosAlbums")
                                                         : QStringLiteral("CountPhotosUserAlbums");
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, action,
                                                      QString::number(mAlbums.size()), -1);
    } else {
        mMessage = mGroup == IPhotoGroup      ? tr("No Iphoto Albums or Rolls availible.")
                   : mGroup == ApertureGroup ? tr("No Aperture Albums availible.")
                                             : tr("No Photos Albums availible.");
        mLoadState = Empty;
    }
    mTableView->refresh();
}

void AlbumGroupTypeNavigator::loadDropBoxAlbums()
{
    setLoadingActive(true);
    const QDir root(UserDefault::dropboxPath());
    // The path is tested for emptiness because a QDir made from an empty string means the working
    // directory, which exists and would be scanned.
    if (!UserDefault::dropboxPath().isEmpty() && root.exists()) {
        AlbumKey own = AlbumKey::albumKeyFromLocalPath(root.absolutePath());
        // Folders with a lastKnownSize of zero are left out. If the root has 3, subfolder A has 5
        // and B has 0, the list becomes the root and A. Deeper levels are not visited.
        if (own.lastKnownSize > 0) {
            own.type = AlbumDataTypes::Dropbox;
            mAlbums.append(own);
        }
        const QStringList subfolders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : subfolders) {
            AlbumKey key = AlbumKey::albumKeyFromLocalPath(root.absolutePath() + QLatin1Char('/') + name);
            if (key.lastKnownSize > 0) {
                key.type = AlbumDataTypes::Dropbox;
                mAlbums.append(key);
            }
        }
    }
    if (!mAlbums.isEmpty()) {
        mMessage.clear();
        mLoadState = Loaded;
    } else {
        mMessage = tr("No Drobox Folders with images availible.");
        mLoadState = Empty;
    }
    setLoadingActive(false);
    mTableView->refresh();
}

// Worked out afresh on each call, so albums added to the document drop out. Table rows index this
// list, not mAlbums: with A, B and C loaded and B already held, row 1 is C.
QList<AlbumKey> AlbumGroupTypeNavigator::visibleAlbums() const
{
    const QList<AlbumKey> held = mDocument ? mDocument->albums() : QList<AlbumKey>();
    QList<AlbumKey> visible;
    for (const AlbumKey& key : mAlbums) {
        if (!held.contains(key))
            visible.append(key);
    }
    return visible;
}

int AlbumGroupTypeNavigator::rowCount() const
{
    // While loading or empty, the one row is the message cell. A loaded list whose albums are all
    // in the document gives zero rows.
    return mLoadState == Loaded ? int(visibleAlbums().size()) : 1;
}

TableViewCell* AlbumGroupTypeNavigator::tableViewCreateCellForIndex(int row, bool* flag) const
{
    Q_UNUSED(flag)
    if (mLoadState != Loaded)
        return row == 0 ? new NoDataCell(mMessage, mTableView) : nullptr;
    const QList<AlbumKey> visible = visibleAlbums();
    if (row < 0 || row >= visible.size())
        return nullptr;
    auto* cell = new AlbumCell(mDocument, visible.at(row), mTableView);
    cell->setSelectable(true);
    return cell;
}

void AlbumGroupTypeNavigator::tableViewDidDoubleClickOnIndex(int row)
{
    if (mLoadState != Loaded)
        return;
    const QList<AlbumKey> visible = visibleAlbums();
    if (row < 0 || row >= visible.size())
        return;
    // Marks the album and then acts like Done, so albums marked earlier are added along with it.
    mTableView->addAlbumtoAdd(visible.at(row));
    onDoneButtonClicked();
}

void AlbumGroupTypeNavigator::onDoneButtonClicked()
{
    // Works on a copy, so the loop is unaffected if the table's marks change while albums are
    // being added.
    const QList<AlbumKey> marked = mTableView->mAlbumsToAdd;
    if (mDocument) {
        for (const AlbumKey& key : marked)
            mDocument->addAlbum(key);
    }
    // The base handling comes last, when the document already has the albums. It also runs without
    // a document.
    TableViewDoneNavigationPage::onDoneButtonClicked();
}
