/*
 * Lists the image sources available on this computer and opens the chosen one. The constructor
 * fills mRows once, and row count, cells and clicks all index into that list, so a row number
 * means the same source in each of them. A click either pushes a further page onto the navigation
 * stack or, for a local folder, adds an album and returns to the first page. Dialogs and
 * permission answers can outlive this page, so the handlers check a QPointer to it before going
 * on.
 */
#include "widgets/browser/AlbumAddNavigator.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/persistence/Document.h"
#include "platform/PhotosManager.h"
#include "sources/AlbumKey.h"
#include "sources/GooglePhotosPickerManager.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumGroupTypeNavigator.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/IconAndLabelCell.h"
#include "widgets/browser/StyleableIconAndLabelCell.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/TableView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>

namespace {

// The account file is outside input: anything larger is not an account file.
constexpr qint64 kMaxAccountFileSize = 1024 * 1024;

} // namespace

// The order of the appends is the order of the rows. Sources that are switched off or not found
// get no row at all, so a row's number does not identify its source; mRows has to be asked.
AlbumAddNavigator::AlbumAddNavigator(Document* document, bool googleFlag, NavigationWidget* stack,
                                     NavigationPage* previous, bool pickerFlag)
    : TableViewNavigationPage(this, stack, previous)
    , mPickerFlag(pickerFlag)
    , mDocument(document)
{
    setObjectName(QStringLiteral("AlbumAddNavigator"));
    mRows.append(LocalFolder);
    if (googleFlag && ApplicationDefault::googlePhotosEnabled())
        mRows.append(Google);
    PhotosManager* photos = PhotosManager::instance();
    if (photos->checkIPhotoAvailable())
        mRows.append(IPhoto);
    if (photos->checkApertureAvailable())
        mRows.append(Aperture);
    if (photos->checkPhotosAvailable())
        mRows.append(Photos);
    if (checkDropBoxAvailable())
        mRows.append(Dropbox);
    // Has to come after the last append, since rowCount() reports the size of mRows.
    mTableView->refresh();
}

AlbumAddNavigator::~AlbumAddNavigator() = default;

// More than a test: on success it also stores the Dropbox folder in the user defaults. A missing,
// oversized, unreadable or malformed account file just means no Dropbox row.
bool AlbumAddNavigator::checkDropBoxAvailable()
{
    const QFileInfo info(QDir::homePath() + QStringLiteral("/.dropbox/info.json"));
    if (!info.isFile() || info.size() > kMaxAccountFileSize)
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    // The read is bounded as well, because the file may have grown since its size was checked.
    const QJsonDocument json = QJsonDocument::fromJson(file.read(kMaxAccountFileSize + 1), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return false;
    const QJsonObject root = json.object();
    for (const char* account : {"personal", "business"}) {
        // A missing account or one of the wrong type turns into an empty object, whose path is not
        // a string, so the loop moves on. With only a "business" entry, the first pass finds
        // nothing and the second stores its path. When both have one, "personal" wins.
        const QJsonValue path = root.value(QLatin1String(account)).toObject().value(QStringLiteral("path"));
        if (path.isString()) {
            UserDefault::setDropboxPath(path.toString());
            return true;
        }
    }
    return false;
}

int AlbumAddNavigator::rowCount() const
{
    return int(mRows.size());
}

TableViewCell* AlbumAddNavigator::tableViewCreateCellForIndex(int row, bool* flag) const
{
    Q_UNUSED(flag)
    if (row < 0 || row >= mRows.size())
        return nullptr;
    switch (mRows.at(row)) {
    case LocalFolder: {
        auto* cell = new StyleableIconAndLabelCell(tr("Local file"), mTableView);
        cell->setIconObjectName(QStringLiteral("groupLocal"));
        return cell;
    }
    case IPhoto:
        return new IconAndLabelCell(QStringLiteral(":/images/iPhoto.png"), tr("iPhoto"), mTableView);
    case Aperture:
        return new IconAndLabelCell(QStringLiteral(":/images/Aperture.png"), tr("Aperture"), mTableView);
    case Dropbox:
        return new IconAndLabelCell(QStringLiteral(":/images/dropbox.png"), tr("Dropbox"), mTableView);
    case Google:
        return new IconAndLabelCell(QStringLiteral(":/images/google.png"), tr("Google"), mTableView);
    default:
        // Photos has no case of its own and is handled here.
        if (mRows.at(row) <= Google)
            return new IconAndLabelCell(QStringLiteral(":/images/fotos.png"), tr("Photos"), mTableView);
        return nullptr;
    }
}

void AlbumAddNavigator::tableViewDidClickOnIndex(int row)
{
    // The handlers below can open modal dialogs, which run their own event loop, so another click
    // may arrive before the first has returned. The guard drops it.
    if (mClickGuard || row < 0 || row >= mRows.size())
        return;
    mClickGuard = true;
    QPointer<AlbumAddNavigator> self(this);
    // Clears the guard on every way out, but only if the page still exists: it may be deleted
    // while a dialog is open, and writing the member would then touch freed memory.
    const auto clear = qScopeGuard([self] {
        if (self)
            self->mClickGuard = false;
    });
    switch (mRows.at(row)) {
    case LocalFolder:
        addLocalFolder();
        break;
    case Google:
        openGooglePhotos();
        break;
    case Photos:
        openPhotosLibrary();
        break;
    case IPhoto:
    case Aperture:
    case Dropbox:
        pushGroupList(mRows.at(row));
        break;
    default:
        break;
    }
}

void AlbumAddNavigator::pushGroupList(int group)
{
    pushNewWidgetToNavigationStack(new AlbumGroupTypeNavigator(mDocument, group, navigationWidget(), this), true);
}

void AlbumAddNavigator::openGooglePhotos()
{
    QPointer<AlbumAddNavigator> self(this);
    // The login runs only when there is no access token yet. The page is checked after it, since
    // the login may outlast the page; a failed login leaves the stack as it was.
    if (GooglePhotosPickerManager::instance()->accessToken().isEmpty()
        && (!AlbumNavigator::runGoogleLogin(this) || !self))
        return;
    AlbumKey selection;
    selection.type = AlbumDataTypes::GooglePhotos;
    pushNewWidgetToNavigationStack(
        new AlbumContentGridNavigator(mDocument, selection, tr("Google Photos"), navigationWidget(), this, mPickerFlag),
        true);
}

void AlbumAddNavigator::openPhotosLibrary()
{
    PhotosManager* photos = PhotosManager::instance();
    // Without the newer Photos interface no permission is asked for, and the group list opens
    // directly.
    if (!photos->newPhotosApiAvailable()) {
        pushGroupList(AlbumGroupTypeNavigator::PhotosGroup);
        return;
    }
    // The answer may come after the page or its stack is gone.
    QPointer<AlbumAddNavigator> self(this);
    QPointer<NavigationWidget> stack(navigationWidget());
    photos->hasPhotosPermissions([self, stack](bool granted) {
        if (!self || !stack)
            return;
        if (granted) {
            self->pushGroupList(AlbumGroupTypeNavigator::PhotosUserGroup);
            return;
        }
        // Refused access leads to the settings overlay instead of a new page. The cast gives null
        // when the main window is missing or of another type, and then nothing happens.
        if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
            window->closeOrShowSettingsPreferencesOverlay();
    });
}

// Shares the click guard, so it does nothing while a click is still being handled.
void AlbumAddNavigator::tableViewDidDoubleClickOnIndex(int row)
{
    tableViewDidClickOnIndex(row);
}

void AlbumAddNavigator::addLocalFolder()
{
    QPointer<AlbumAddNavigator> self(this);
    const QString folder = GuiBase::getExistingDirectory(this, tr("Choose album"), UserDefault::lastLocalImageFolder());
    // The page is tested first because it may have gone while the dialog was open. An empty folder
    // means the user cancelled.
    if (!self || folder.isEmpty())
        return;
    // Stored before the folder is examined, so even one without images becomes the starting point
    // of the next dialog.
    UserDefault::setLastLocalImageFolder(folder);
    const AlbumKey key = AlbumKey::albumKeyFromLocalPath(folder);
    if (key.lastKnownSize > 0) {
        // Without a document no album is added, yet the stack still returns to its first page.
        if (mDocument)
            mDocument->addAlbum(key);
        returnToFirstPageInStack(true);
        return;
    }
    // The page stays open after the warning, so another folder or source can be chosen.
    MessageBox::warning(this, tr("Invalid Folder"), tr("The selected folder doesnt contain any images"),
                        QMessageBox::Ok, QMessageBox::Ok);
}

QString AlbumAddNavigator::title() const
{
    return tr("Image Sources");
}
