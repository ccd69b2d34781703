/*
 * Shows a document's albums as table rows, with the favourites row on top, and turns clicks, drops
 * and token changes into navigation or document changes. The document is the only store: rows are
 * built from its current album list, and refresh() rebuilds the table after a change. A click is
 * routed by the cell's state to a login dialog, a warning, a relocation or a photo grid pushed on
 * the same stack. The grids report back through signals, which are passed on with the grid as
 * argument, while refresh() sends null.
 */
#include "widgets/browser/AlbumNavigator.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/LinkCache.h"
#include "widgets/browser/AlbumCell.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/StyleableIconAndLabelCell.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/TableView.h"

#include "widgets/browser/FacebookLoginWidget.h"
#include "widgets/browser/GooglePhotosLoginWidget.h"

#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>

namespace {

// A dropped URL names a folder of photos only when it is a local folder holding image files.
QString imageFolderOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    const QString path = url.toLocalFile();
    // The directory test comes first, so the image search runs only on folders. An empty result
    // means "not a photo folder" to both callers.
    if (!QFileInfo(path).isDir() || imageFilesFromPath(path).isEmpty())
        return QString();
    return path;
}

// The parent may go while the dialog runs (the document closed), and the dialog with it.
template <typename Dialog>
bool runLoginDialog(QWidget* parent)
{
    // exec() runs a nested event loop, so the pointer has to notice if the parent deletes the
    // dialog meanwhile.
    QPointer<QDialog> dialog(new Dialog(parent));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // If the parent already deleted the dialog, data() is null and the delete does nothing; the
    // result was copied before.
    delete dialog.data();
    return accepted;
}

} // namespace

AlbumNavigator::AlbumNavigator(Document* document, NavigationWidget* stack, NavigationPage* previous, bool pickerFlag)
    : TableViewNavigationPage(this, stack, previous)
    , mPickerFlag(pickerFlag)
    , mDocument(document)
{
    setObjectName(QStringLiteral("AlbumNavigator"));
    setAcceptDrops(true);
    // Nobody can be connected to albumContentCountChanged yet, so this first refresh only fills
    // the table.
    refresh();
    UserDefault* settings = UserDefault::instance();
    connect(settings, &UserDefault::facebookTokenChanged, this, &AlbumNavigator::onFacebookTokenChanged);
    connect(settings, &UserDefault::instagramTokenChanged, this, &AlbumNavigator::onInstagramTokenChanged);
    connect(settings, &UserDefault::flickrTokenChanged, this, &AlbumNavigator::onFlickrTokenChanged);
    // Without a project there is no album signal to follow, and the list depends on the other
    // callers of refresh().
    if (Project* project = Document::toProject(mDocument)) {
        connect(project, &Project::albumsChanged, this, &AlbumNavigator::onAlbumCountChanged);
        connect(project, &Project::imageFillFinished, this, &AlbumNavigator::onImageFillFinished);
    }
    if (stack)
        stack->setBackButtonToolTip(tr("back to image folder selection"));
    // The baseline that onAlbumCountChanged() compares with.
    mLastAlbumCount = mDocument ? int(mDocument->albums().size()) : 0;
}

AlbumNavigator::~AlbumNavigator() = default;

int AlbumNavigator::rowCount() const
{
    // One row more than there are albums: three albums give 4 rows, and a null document still
    // gives the favourites row.
    return (mDocument ? int(mDocument->albums().size()) : 0) + 1;
}

TableViewCell* AlbumNavigator::tableViewCreateCellForIndex(int row, bool* flag) const
{
    Q_UNUSED(flag)
    if (row == 0) {
        auto* cell = new StyleableIconAndLabelCell(tr("Favorites"), mTableView);
        cell->setIconObjectName(QStringLiteral("groupFavorites"));
        return cell;
    }
    const QList<AlbumKey> albums = mDocument ? mDocument->albums() : QList<AlbumKey>();
    // Row 0 is taken, so row r shows album r - 1. With three albums, rows 1 to 3 are valid and row
    // 4 yields null.
    if (row < 1 || row > albums.size())
        return nullptr;
    auto* cell = new AlbumCell(mDocument, albums.at(row - 1), mTableView);
    cell->setRemovableRow(true);
    return cell;
}

// The order of the tests matters: the login states come before the service types, and a grid opens
// only when nothing earlier has ended the click.
void AlbumNavigator::tableViewDidClickOnIndex(int row)
{
    if (row == 0) {
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                      QStringLiteral("NavigateToFavorites"), QString(), -1);
        AlbumKey favourites;
        favourites.type = AlbumDataTypes::Favorites;
        auto* grid = new AlbumContentGridNavigator(mDocument, favourites, tr("Favorites"), navigationWidget(), this,
                                                   mPickerFlag);
        pushNewWidgetToNavigationStack(grid, true);
        emit albumContentCountChanged(grid);
        return;
    }
    // The cast gives null for a missing cell or one of another class, and the click is then
    // dropped.
    auto* cell = qobject_cast<AlbumCell*>(mTableView->tableViewCellForIndex(row));
    if (!cell)
        return;
    // Key and state are copied before any dialog runs. A login can change a token, which calls
    // refresh() from within the dialog's event loop, so the cell is not used after it.
    const AlbumKey key = cell->key();
    const int state = cell->state();
    auto instagramWarning = [this] {
        MessageBox::warning(this, tr("Instagram disabled"), tr("Instagram is disabled"), QMessageBox::Ok, QMessageBox::Ok);
    };
    if (state == AlbumCell::FacebookLoginNeeded) {
        // A new token rebuilds the list through the settings' signal; the click ends here.
        runFacebookLogin(this);
        return;
    }
    if (state == AlbumCell::InstagramLoginNeeded) {
        instagramWarning();
        return;
    }
    if (state == AlbumCell::GoogleLoginNeeded) {
        // The page itself may be deleted while the dialog runs. The login has to stand left of the
        // &&, so that the guard is tested after it.
        QPointer<AlbumNavigator> self(this);
        if (runGoogleLogin(this) && self)
            showAlbumDetails(key, key.lastUsedName);
        return;
    }
    // Reached when no login is asked for: an Instagram album ends in the warning even if its cell
    // is Available.
    if (key.type == AlbumDataTypes::Instagram) {
        instagramWarning();
        return;
    }
    if (state == AlbumCell::FlickrLoginNeeded || key.type == AlbumDataTypes::Flickr) {
        MessageBox::warning(this, tr("Flickr disabled"), tr("Flickr is disabled"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Only a local album can be pointed at another folder; for other types the click has no
    // effect.
    if (state == AlbumCell::Unavailable) {
        if (key.type == AlbumDataTypes::Local)
            relocateAlbum(cell);
        return;
    }
    // A state not handled so far ignores the click.
    if (state == AlbumCell::Available)
        showAlbumDetails(key, key.lastUsedName);
}

bool AlbumNavigator::runFacebookLogin(QWidget* parent)
{
    return runLoginDialog<FacebookLoginWidget>(parent);
}

bool AlbumNavigator::runGoogleLogin(QWidget* parent)
{
    return runLoginDialog<GooglePhotosLoginWidget>(parent);
}

void AlbumNavigator::tableViewDidDoubleClickOnIndex(int row)
{
    tableViewDidClickOnIndex(row);
}

void AlbumNavigator::tableViewWillDeleteIndices(const QList<int>& rows)
{
    // The row numbers are not needed, since refresh() reads the document's list again.
    Q_UNUSED(rows)
    refresh();
}

void AlbumNavigator::showAlbumDetails(const AlbumKey& key, const QString& title)
{
    auto* grid = new AlbumContentGridNavigator(mDocument, key, title, navigationWidget(), this, mPickerFlag);
    pushNewWidgetToNavigationStack(grid, true);
    // Connected after the push, so a count change raised during the push is not forwarded; the
    // emit below announces the grid anyway.
    connect(grid, &AlbumContentGridNavigator::contentCountChanged, this, &AlbumNavigator::onContentCountChanged);
    connect(grid, &AlbumContentGridNavigator::indexDoubleClicked, this, &AlbumNavigator::onIndexDoubleClicked);
    emit albumContentCountChanged(grid);
}

// Swaps an unavailable local album for the folder the user picks. Cancelling the dialog leaves the
// document as it was.
void AlbumNavigator::relocateAlbum(AlbumCell* cell)
{
    const AlbumKey old = cell->key();
    const QString folder = GuiBase::getExistingDirectory(this, tr("Choose album"), UserDefault::lastLocalImageFolder());
    if (folder.isEmpty() || !mDocument)
        return;
    const AlbumKey replacement = AlbumKey::albumKeyFromLocalPath(folder);
    // The new folder must have the same recorded size as the old album. If the old key says 120
    // and the folder gives 118, nothing is changed and no message appears.
    if (replacement.lastKnownSize != old.lastKnownSize)
        return;
    mDocument->removeAlbum(old);
    mDocument->addAlbum(replacement);
    // Removing one album and adding one leaves the count equal, so onAlbumCountChanged() cannot be
    // relied on to notice the swap.
    refresh();
}

QString AlbumNavigator::title() const
{
    return tr("Choose Photolocation");
}

QWidget* AlbumNavigator::cornerWidget() const
{
    return nullptr;
}

void AlbumNavigator::prepareForShow()
{
    TableViewNavigationPage::prepareForShow();
    // The document may have changed while another page covered this one.
    refresh();
}

void AlbumNavigator::fullyShown()
{
    TableViewNavigationPage::fullyShown();
}

ApplicationStyle AlbumNavigator::applicationStyle() const
{
    if (mPickerFlag)
        return ApplicationStyleLoader::instance()->applicationStyle(3);
    return TableViewNavigationPage::applicationStyle();
}

void AlbumNavigator::onFacebookTokenChanged(QString token)
{
    // The cached links go before the rebuild, so that new cells do not start from links cached
    // under the previous token. The other two token slots keep the same order.
    Q_UNUSED(token)
    LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupFacebook);
    refresh();
}

void AlbumNavigator::onInstagramTokenChanged(QString token)
{
    Q_UNUSED(token)
    LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupInstagram);
    refresh();
}

void AlbumNavigator::onFlickrTokenChanged(QString token)
{
    Q_UNUSED(token)
    LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupFlickr);
    refresh();
}

// The null argument tells listeners that the list changed and that no particular grid is meant.
void AlbumNavigator::refresh()
{
    if (rowCount() > 0)
        mTableView->show();
    mTableView->refresh();
    emit albumContentCountChanged(nullptr);
}

void AlbumNavigator::onAlbumCountChanged()
{
    const int count = mDocument ? int(mDocument->albums().size()) : 0;
    // Compares counts only: going from 4 to 5 albums rebuilds the list, while an exchange that
    // leaves 4 does not.
    if (count == mLastAlbumCount)
        return;
    refresh();
    mLastAlbumCount = count;
}

void AlbumNavigator::onImageFillFinished()
{
    returnToFirstPageInStack(true);
}

void AlbumNavigator::onContentCountChanged()
{
    // sender() is the grid that raised the signal; a direct call would pass null on.
    emit albumContentCountChanged(qobject_cast<AlbumContentGridNavigator*>(sender()));
}

void AlbumNavigator::onIndexDoubleClicked(int index)
{
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(sender());
    if (!grid)
        return;
    // By grid index over all links: a failed thumbnail before it must not shift the choice.
    if (index < 0 || index >= grid->gridCount())
        return;
    const LinkInformation link = grid->linkAt(index);
    // Only these three fields are handed on; the rest of the struct keeps its defaults, so
    // receivers must not count on it.
    LinkInformation info;
    info.highRes = link.highRes;
    info.thumb = link.thumb;
    info.id = link.id;
    emit indexDoubleClicked(info);
}

bool AlbumNavigator::acceptsDrag(const QMimeData* data)
{
    // The first URL alone decides whether the drag is accepted. dropEvent() tests each one, so a
    // photo folder followed by a text file is accepted and the text file is then skipped.
    return data && data->hasUrls() && !data->urls().isEmpty() && !imageFolderOf(data->urls().first()).isEmpty();
}

void AlbumNavigator::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    TableViewNavigationPage::dragEnterEvent(event);
}

void AlbumNavigator::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    TableViewNavigationPage::dragMoveEvent(event);
}

void AlbumNavigator::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls() || !mDocument)
        return;
    // The drop is accepted once at least one folder was added; otherwise the event is left as it
    // came.
    bool added = false;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        const QString folder = imageFolderOf(url);
        if (folder.isEmpty())
            continue;
        mDocument->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
        added = true;
    }
    if (added)
        event->acceptProposedAction();
}
