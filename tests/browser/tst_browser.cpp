#include "BrowserSupport.h"
#include "LocalHttpServer.h"
#include "StartSupport.h"

#include "app/UserDefault.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumCell.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumContentGridTitleBar.h"
#include "widgets/browser/AlbumGroupTypeNavigator.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/QrCodeGenerator.h"
#include "widgets/browser/GooglePhotosPickerWidget.h"
#include "widgets/browser/IconAndLabelCell.h"
#include "widgets/browser/ImageDetailContentWidget.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/browser/NoDataCell.h"
#include "widgets/browser/StyleableIconAndLabelCell.h"
#include "widgets/toolkit/AnimationLabel.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TableView.h"
#include "widgets/toolkit/TableViewDelegate.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDragEnterEvent>
#include <QJsonObject>
#include <QLabel>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A table over a fixed list of album keys, as a source's album list would make them.
class KeyTable : public TableViewDelegate
{
public:
    // The table gets this object as its delegate and asks it for rows and cells. refresh() is
    // called in the body, when all members are set and virtual calls already reach the overrides
    // below, so rowCount() answers from the finished key list.
    KeyTable(Document* document, const QList<AlbumKey>& keys, bool selectable)
        : mDocument(document)
        , mKeys(keys)
        , mSelectable(selectable)
        , table(this)
    {
        table.resize(300, 400);
        table.show();
        table.refresh();
    }
    int rowCount() const override { return int(mKeys.size()); }
    // Inside a const method the table member is const too, while a cell wants a table it may
    // change; hence the const_cast. The row is not checked, so it must lie below rowCount().
    TableViewCell* tableViewCreateCellForIndex(int row, bool*) const override
    {
        auto* cell = new AlbumCell(mDocument, mKeys.at(row), const_cast<TableView*>(&table));
        cell->setSelectable(mSelectable);
        return cell;
    }
    // Null when the row's cell is not an AlbumCell or there is none. Tests fetch the cell through
    // here again at each try, so they do not hold on to a cell that a refresh has replaced.
    AlbumCell* cell(int row) const { return qobject_cast<AlbumCell*>(table.tableViewCellForIndex(row)); }

    // Not owned: the tests pass their mProject, which outlives the table.
    Document* mDocument;
    QList<AlbumKey> mKeys;
    bool mSelectable;
    // Declared last, so it is built after the key list and destroyed before it; the cells can go
    // while the document pointer and the keys are still there.
    TableView table;
};

// Makes a key that belongs to no real folder: the name "first" gives the key text "key-first". The
// type is a plain number cast without a range check, so that data rows can carry it, and a size of
// -1 is passed on as it is.
AlbumKey keyOf(int type, const QString& name, int size, const QUrl& cover = QUrl())
{
    AlbumKey key;
    key.key = QStringLiteral("key-") + name;
    key.type = AlbumDataTypes::Type(type);
    key.lastUsedName = name;
    key.lastKnownSize = size;
    key.coverLink = cover;
    return key;
}

// One landscape, one portrait and one square photo, ten seconds apart, so that name order and date
// order agree. Tests rely on the count of three and on a.png being 3:2; the relocation and preview
// tests break if these change.
QList<PhotoSpec> threePhotos()
{
    return {{QStringLiteral("a.png"), QSize(30, 20), 0},
            {QStringLiteral("b.png"), QSize(20, 30), 10},
            {QStringLiteral("c.png"), QSize(25, 25), 20}};
}

// Puts the page on the stack and shows the stack at the size, as a side bar would.
void showPage(NavigationWidget& stack, NavigationPage* page, const QSize& size)
{
    stack.push(page, false);
    stack.resize(size);
    stack.show();
}

// The link cache's answer for a cell, as its refresh would deliver it.
AlbumRefreshPayload refreshAnswer(int state, const AlbumKey& requested, const AlbumKey& refreshed)
{
    // The payload carries the key that was asked for and the key as refreshed, which may differ in
    // a real answer. The tests here pass the same key twice, so only the state decides what the
    // cell shows.
    AlbumRefreshPayload payload;
    payload.albumKey = requested;
    payload.refreshedKey = refreshed;
    payload.result = state;
    return payload;
}

// The caller owns the result. Qt's drag and drop events only point at their data, so the tests
// keep it in a unique_ptr that outlives the events.
QMimeData* urlsData(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data fills
// the rows for the slot of the same name, which then runs once for each row, with init() before
// and cleanup() after it.
class TestBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cellDescriptions_data();
    void cellDescriptions();
    void localCellRefreshesItsState();
    void failedCoverKeepsThePlaceholder();
    void selectableCellTogglesItsMarkAfterTheClickOnly();
    void removingAnAlbumAsksFirst();

    void albumListRows();
    void droppedFolders_data();
    void droppedFolders();
    void dragAcceptance_data();
    void dragAcceptance();
    void relocatingAMissingFolder_data();
    void relocatingAMissingFolder();
    void albumRowOpensItsGridAndStacksCouple();
    void doubleClickedPhotoReachesTheRoot();

    void gridListsFilteredLinks_data();
    void gridListsFilteredLinks();
    void gridFollowsFilterAndKeepsAnchor();
    void emptyAlbumTexts_data();
    void emptyAlbumTexts();
    void folderChangesReloadOnce();

    void titleBarButtons();
    void gridSizeStoredOnce();

    void localFolderChoices_data();
    void localFolderChoices();

    void dropboxAccountFile_data();
    void dropboxAccountFile();
    void dropboxAlbumsAndDone();
    void sourceRows_data();
    void sourceRows();
    void photoLibraryRoads();
    void googleRowWithAToken();
    void largeAlbumMakesOnlyTheCellsNearTheView();

    void previewFollowsTheGridAndMarksFavourites();
    void previewClosesOnAClickBesideThePhoto();
    void previewOfABrokenPhotoSaysSoAndCloses();
    void previewWithoutItsGridCannotStep();

    void qrImageOfAText_data();
    void qrImageOfAText();
    void pickerPanelFollowsThePickerClient();
    void repickEndsTheSessionAtTheService();

private:
    // Null when the project cannot be made.
    std::unique_ptr<Project> newProject();
    // A grid page over three photos, shown on the stack, its cells made.
    AlbumContentGridNavigator* photoGrid(NavigationWidget& stack, const QString& name);

    // Shared by all tests and removed at the end of the run. A sub-folder written by one test is
    // still there for those that follow, so a new test needs a new name.
    QTemporaryDir mFolder;
    // Pages and tables hold this as a plain pointer. They are locals of a test, or belong to one,
    // and so are gone before cleanup() destroys the project.
    std::unique_ptr<Project> mProject;
};

// When a check fails here, Qt Test runs none of the test functions. That matters for the product
// list: newProject() takes its first entry without looking whether there is one.
void TestBrowser::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(mFolder.isValid());
}

// Any product will do for the browser, so the first is taken. The error text is logged because
// init() can only report that the pointer was null, not why.
std::unique_ptr<Project> TestBrowser::newProject()
{
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error));
    if (!project)
        qWarning("%s", qPrintable(error));
    return project;
}

void TestBrowser::init()
{
    // The pages take their start values from these settings, and what one test stores would
    // otherwise carry over to the next. In the terms of the data rows below, filter 2 is all
    // photos and sorting 1 is newest last; titleBarButtons() and gridSizeStoredOnce() count on
    // size 1.
    UserDefault::setLastSidebarFilter(2);
    UserDefault::setLastSidebarSorting(1);
    UserDefault::setLastSidebarGridSize(1);
    mProject = newProject();
    // A failed check in init() keeps the test function from running, so the tests can use mProject
    // without checking it again.
    QVERIFY(mProject);
}

void TestBrowser::cleanup()
{
    // Runs after failed tests too, and by then the test's own stack and pages have been destroyed.
    mProject.reset();
}

// Types and states are given as plain numbers, so a renumbered enum shows up as a failing row. The
// description is made of the source's name and, after the dash, the count or the reason why there
// is none.
void TestBrowser::cellDescriptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("description");

    // The key already knows a size of 4, but until the refresh has answered the count is shown as
    // two dashes.
    QTest::newRow("not refreshed") << 1 << 0 << 4 << "Local - -- images";
    QTest::newRow("one image") << 1 << 1 << 1 << "Local - 1 image";
    QTest::newRow("several images") << 6 << 1 << 12 << "Dropbox - 12 images";
    QTest::newRow("library album without images") << 9 << 1 << 0 << "Photos Album - No Images";
    // A size of -1 drops the count and the dash, whereas 0 in the row before is a known count and
    // says "No Images".
    QTest::newRow("library album of unknown size") << 9 << 1 << -1 << "Photos Album";
    QTest::newRow("instagram") << 5 << 1 << 3 << "Instagram";
    QTest::newRow("facebook login") << 0 << 3 << 3 << "Facebook - Not connected to Facebook";
    QTest::newRow("google login") << 10 << 6 << 3 << "Google Photos - Not connected to Google";
    QTest::newRow("flickr login") << 7 << 5 << 3 << "Flickr - Not connected to Flickr";
    QTest::newRow("unavailable") << 1 << 2 << 3 << "Local - Unavailible";
}

// Hands the answer straight to the cell instead of waiting for the link cache, so states such as a
// missing login can be shown without any service. The name holds markup on purpose, to prove that
// it is not interpreted.
void TestBrowser::cellDescriptions()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(int, size);
    QFETCH(QString, description);
    const AlbumKey key = keyOf(type, QStringLiteral("<b>Trip</b>"), size);
    KeyTable table(mProject.get(), {key}, false);
    AlbumCell* cell = table.cell(0);
    QVERIFY(cell);
    cell->onAlbumRefreshed(refreshAnswer(state, key, key));
    QCOMPARE(cell->descriptionText(), description);
    // Names are shown as they are, never as markup.
    QCOMPARE(cell->headlineText(), QStringLiteral("<b>Trip</b>"));
    // The cover pulses while the album is still to be refreshed and stands still in the failure
    // states. An available album is left out, as its cover may be loading;
    // failedCoverKeepsThePlaceholder() looks at that case.
    if (state != AlbumCell::Available)
        QCOMPARE(cell->coverLabel()->isPulsing(), state == AlbumCell::NotRefreshed);
}

// Here nothing is fed in by hand: the shown cells get their answers through the link cache, one
// for a folder with photos and one for a folder that does not exist.
void TestBrowser::localCellRefreshesItsState()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("refresh"), threePhotos());
    AlbumKey present = AlbumKey::albumKeyFromLocalPath(folder);
    present.lastKnownSize = 1; // stale: the folder has three now
    AlbumKey missing = AlbumKey::albumKeyFromLocalPath(mFolder.filePath(QStringLiteral("gone")));
    // Set by hand, so that the key names the absent folder whatever albumKeyFromLocalPath() makes
    // of such a path. The folder "gone" must not exist yet: previewWithoutItsGridCannotStep()
    // creates one of that name, and is declared later for that reason or at least must stay so.
    missing.key = mFolder.filePath(QStringLiteral("gone"));
    missing.fileWatcherPath = missing.key;
    missing.lastUsedName = QStringLiteral("gone");
    KeyTable table(mProject.get(), {present, missing}, false);
    // The answer arrives through the event loop, so the state is polled. The row's cell is looked
    // up anew at each try.
    QTRY_COMPARE(table.cell(0)->state(), int(AlbumCell::Available));
    // The 3 can come only from the refresh, since the key was given a count of 1.
    QCOMPARE(table.cell(0)->descriptionText(), QStringLiteral("Local - 3 images"));
    QTRY_COMPARE(table.cell(1)->state(), int(AlbumCell::Unavailable));
    QCOMPARE(table.cell(1)->descriptionText(), QStringLiteral("Local - Unavailible"));
    // Later visibility does not ask again.
    table.cell(0)->cellGetsVisible();
    QCOMPARE(table.cell(0)->state(), int(AlbumCell::Available));
}

// Plays the whole life of a cover that cannot be loaded: refreshed, load failed, refreshed again.
// The cover's address names a file that was never written.
void TestBrowser::failedCoverKeepsThePlaceholder()
{
    const AlbumKey key = keyOf(1, QStringLiteral("broken"), 2, QUrl::fromLocalFile(mFolder.filePath("none.png")));
    KeyTable table(mProject.get(), {key}, false);
    AlbumCell* cell = table.cell(0);
    cell->onAlbumRefreshed(refreshAnswer(AlbumCell::Available, key, key));
    // The load's answer is made by hand with a null second argument and the address of the cell's
    // own cover, so the failure belongs to the cover the cell is showing.
    LinkPixmapLoadPayload failed(cell, nullptr);
    failed.mUrl = key.coverLink;
    cell->onPixmapLoaded(failed);
    QVERIFY(cell->hasNoCover());
    QVERIFY(!cell->coverLabel()->isPulsing());
    // Shown again, the cell keeps the placeholder and does not wait for a cover.
    cell->onAlbumRefreshed(refreshAnswer(AlbumCell::Available, key, key));
    QVERIFY(!cell->coverLabel()->isPulsing());
    QVERIFY(cell->hasNoCover());
}

// A click marks an album only after a delay, because it may turn out to be the first half of a
// double click, which must leave the mark alone. The test checks both sides of that delay.
void TestBrowser::selectableCellTogglesItsMarkAfterTheClickOnly()
{
    const AlbumKey first = keyOf(6, QStringLiteral("first"), 2);
    const AlbumKey second = keyOf(6, QStringLiteral("second"), 2);
    KeyTable table(mProject.get(), {first, second}, true);
    // The mouse events below are aimed at points inside the cells, so the window must be on screen
    // with its layout done.
    QVERIFY(QTest::qWaitForWindowExposed(&table.table));
    AlbumCell* cell = table.cell(0);
    QVERIFY(cell->checkBox()->isVisible());
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, 20));
    // Straight after the click nothing is marked yet; a mark at this point would also be set by
    // every double click.
    QVERIFY(table.table.mAlbumsToAdd.isEmpty());
    QTRY_COMPARE(table.table.mAlbumsToAdd, QList<AlbumKey>{first});
    QVERIFY(cell->checkBox()->isChecked());

    AlbumCell* other = table.cell(1);
    QTest::mouseDClick(other, Qt::LeftButton, {}, QPoint(20, 20));
    // Time for a late single click to act, had the double click left one pending. Only then does
    // the unchanged list prove anything.
    QTest::qWait(400);
    QCOMPARE(table.table.mAlbumsToAdd, QList<AlbumKey>{first});
    QVERIFY(!other->checkBox()->isChecked());

    // The check box marks and unmarks at once.
    QTest::mouseClick(cell->checkBox(), Qt::LeftButton);
    QVERIFY(table.table.mAlbumsToAdd.isEmpty());
}

// The confirmation is answered from a timer, because onDeleteButtonClicked() returns only after
// the message box has been closed.
void TestBrowser::removingAnAlbumAsksFirst()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("remove"), threePhotos());
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
    NavigationWidget stack;
    auto* list = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    showPage(stack, list, QSize(300, 500));
    // Row 0 is the favourites row, so the first album is in row 1.
    auto* cell = qobject_cast<AlbumCell*>(list->tableView()->tableViewCellForIndex(1));
    QVERIFY(cell && cell->isInDocument());
    QVERIFY(!cell->checkBox()->isVisible());

    // No comes first: it must leave the album and its cell in place, since the same cell is used
    // again for Yes.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Armed before the call that opens the box, and fired by the box's own event loop. Without
        // it the test would hang in the modal dialog.
        QTimer::singleShot(100, this, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Remove Favorite"));
            // The second "remove" is the album's name, taken from the folder made above.
            QCOMPARE(box->text(), QStringLiteral("Do you really want to remove remove from your favourites?"));
            box->button(answer)->click();
        });
        cell->onDeleteButtonClicked();
        // One album is left after No and none after Yes, already when the call returns.
        QCOMPARE(mProject->albums().size(), answer == QMessageBox::No ? 1 : 0);
    }
    // Only the favourites row remains. The table's count is awaited, as it need not follow the
    // project within the call.
    QTRY_COMPARE(list->tableView()->count(), 1);
}

// The list has one fixed row for the favourites, followed by one row for each album of the
// project.
void TestBrowser::albumListRows()
{
    NavigationWidget stack;
    auto* list = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    stack.push(list, false);
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->tableView()->count(), 1);
    auto* favourites = qobject_cast<StyleableIconAndLabelCell*>(list->tableView()->tableViewCellForIndex(0));
    QVERIFY(favourites);
    QCOMPARE(favourites->text(), QStringLiteral("Favorites"));
    QCOMPARE(favourites->objectName(), QStringLiteral("groupFavorites"));
    QCOMPARE(list->title(), QStringLiteral("Choose Photolocation"));
    // With no albums, row 1 is one past the end, and the factory must answer null instead of
    // reading beyond the album list.
    bool flag = false;
    QVERIFY(!list->tableViewCreateCellForIndex(1, &flag));

    // An album added anywhere rebuilds the list; the same key again changes nothing.
    QSignalSpy rebuilt(list, &AlbumNavigator::albumContentCountChanged);
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("rows"), threePhotos());
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
    // Compared without waiting: the table is rebuilt within addAlbum().
    QCOMPARE(list->tableView()->count(), 2);
    QCOMPARE(rebuilt.count(), 1);
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
    // Still one: the second key equals the first, so no album was added and no rebuild was
    // signalled.
    QCOMPARE(rebuilt.count(), 1);
    QVERIFY(qobject_cast<AlbumCell*>(list->tableView()->tableViewCellForIndex(1)));
}

void TestBrowser::droppedFolders_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<int>("added");

    // The empty folder between the two others is skipped without ending the drop, so p2 after it
    // is still added.
    QTest::newRow("two photo folders and an empty one") << QStringList{"p1", "empty", "p2"} << 2;
    // Photos dropped as files add nothing, although their folders would be welcome.
    QTest::newRow("only files") << QStringList{"p1/a.png", "p2/b.png"} << 0;
    QTest::newRow("a missing folder") << QStringList{"nowhere"} << 0;
}

// Each row gets a root folder of its own, removed at its end, so "nowhere" is sure to be missing.
// The page is never shown; the events are sent to it directly.
void TestBrowser::droppedFolders()
{
    QFETCH(QStringList, folders);
    QFETCH(int, added);
    QTemporaryDir root;
    makePhotoFolder(root.path(), QStringLiteral("p1"), threePhotos());
    makePhotoFolder(root.path(), QStringLiteral("p2"), threePhotos());
    QDir(root.path()).mkpath(QStringLiteral("empty"));
    QList<QUrl> urls;
    for (const QString& folder : std::as_const(folders))
        urls.append(QUrl::fromLocalFile(QDir(root.path()).filePath(folder)));

    NavigationWidget stack;
    auto* list = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    stack.push(list, false);
    std::unique_ptr<QMimeData> data(urlsData(urls));
    // The drop reaches the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event afterwards can only be the page's own doing.
    drop.setAccepted(false);
    QApplication::sendEvent(list, &drop);
    // A drop that adds no album is also refused, so acceptance and count are checked together. The
    // table then has one row more than there are albums, for the favourites.
    QCOMPARE(drop.isAccepted(), added > 0);
    QCOMPARE(mProject->albums().size(), added);
    QCOMPARE(list->tableView()->count(), added + 1);
    for (const AlbumKey& key : mProject->albums())
        QCOMPARE(key.type, AlbumDataTypes::Local);
}

void TestBrowser::dragAcceptance_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    // Made here and not in the test, since the rows hold real addresses. Qt Test calls this once,
    // before the first row runs.
    const QString photos = makePhotoFolder(mFolder.path(), QStringLiteral("drag"), threePhotos());
    QTest::newRow("photo folder") << QList<QUrl>{QUrl::fromLocalFile(photos)} << true;
    // Both refused rows carry a good folder in second place. It does not make up for a first
    // address that is a file or is not local.
    QTest::newRow("file first, folder later")
        << QList<QUrl>{QUrl::fromLocalFile(photos + "/a.png"), QUrl::fromLocalFile(photos)} << false;
    QTest::newRow("remote address") << QList<QUrl>{QUrl(QStringLiteral("https://x/y")), QUrl::fromLocalFile(photos)}
                                    << false;
}

void TestBrowser::dragAcceptance()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    NavigationWidget stack;
    auto* list = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    stack.push(list, false);
    std::unique_ptr<QMimeData> data(urlsData(urls));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // As for the drop: the event starts refused, so that the page must accept it.
    enter.setAccepted(false);
    QApplication::sendEvent(list, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

void TestBrowser::relocatingAMissingFolder_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("replaced");
    // The missing album had three photos. A folder with three takes its place; one with four is
    // not taken for the same album, and the old key stays.
    QTest::newRow("as many photos as before") << 3 << true;
    QTest::newRow("one photo more") << 4 << false;
}

// Clicking an album whose folder is gone asks for its new place. The project must hold one album
// before and after, whichever folder is chosen.
void TestBrowser::relocatingAMissingFolder()
{
    QFETCH(int, photos);
    QFETCH(bool, replaced);
    QTemporaryDir root;
    const QString old = makePhotoFolder(root.path(), QStringLiteral("old"), threePhotos());
    // The key is made while the folder still exists, so that it carries the real count, and the
    // folder is removed only afterwards. The count is what the chosen folder is measured against.
    const AlbumKey missing = AlbumKey::albumKeyFromLocalPath(old);
    QVERIFY(QDir(old).removeRecursively());
    QList<PhotoSpec> specs = threePhotos();
    if (photos > 3)
        specs.append({QStringLiteral("d.png"), QSize(10, 10), 30});
    const QString moved = makePhotoFolder(root.path(), QStringLiteral("moved"), specs);
    mProject->addAlbum(missing);

    NavigationWidget stack;
    auto* list = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    showPage(stack, list, QSize(300, 500));
    auto* cell = qobject_cast<AlbumCell*>(list->tableView()->tableViewCellForIndex(1));
    QVERIFY(cell);
    // The click has to wait for this state: the row of an available album opens its grid instead
    // of the folder chooser.
    QTRY_COMPARE(cell->state(), int(AlbumCell::Unavailable));
    QString caption;
    // Set up before the click, which returns only when the modal chooser has been answered.
    ModalAnswer<QFileDialog> reply([&](QFileDialog* chooser) {
        caption = chooser->windowTitle();
        chooseFolder(chooser, moved);
    });
    list->tableViewDidClickOnIndex(1);
    QVERIFY(reply.answered());
    QCOMPARE(caption, QStringLiteral("Choose album"));
    // The album is replaced where it stands and not added beside the old one.
    QCOMPARE(mProject->albums().size(), 1);
    QCOMPARE(mProject->albums().first().key, replaced ? moved : old);
    // The chosen folder is not remembered as the last one.
    QVERIFY(UserDefault::lastLocalImageFolder() != moved);
}

// The overview page holds two inner stacks, the album list and the image sources. When one of them
// goes deeper, the other hides to make room, and it returns when the first is back at its start.
void TestBrowser::albumRowOpensItsGridAndStacksCouple()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("open"), threePhotos());
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
    NavigationWidget outer;
    auto* root = new AlbumOverviewNavigator(mProject.get(), &outer, nullptr, false);
    showPage(outer, root, QSize(300, 700));
    AlbumNavigator* list = root->albumList();
    auto* cell = qobject_cast<AlbumCell*>(list->tableView()->tableViewCellForIndex(1));
    QVERIFY(cell);
    // An unavailable row would open the folder chooser on a click, so the refresh is awaited
    // first.
    QTRY_COMPARE(cell->state(), int(AlbumCell::Available));

    QSignalSpy current(root, &AlbumOverviewNavigator::albumContentCountChanged);
    list->tableViewDidClickOnIndex(1);
    // The grid is on the stack as soon as the click returns; its photos and the hiding of the
    // other stack come later and are awaited.
    QCOMPARE(root->albumStack()->count(), 2);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    QVERIFY(grid);
    QCOMPARE(grid->title(), QStringLiteral("open"));
    QVERIFY(!current.isEmpty());
    // The signal carries the grid now in front. The last one counts, as several may be sent on the
    // way.
    QCOMPARE(current.last().first().value<AlbumContentGridNavigator*>(), grid);
    QTRY_VERIFY(!root->sourcesStack()->isVisible());
    QTRY_COMPARE(grid->gridCount(), 3);

    root->albumStack()->pop(false);
    QTRY_VERIFY(root->sourcesStack()->isVisible());
    // Now the other way round: a page on the sources stack hides the album list until it is
    // popped.
    root->sourcesStack()->push(new AlbumGroupTypeNavigator(mProject.get(), 5, root->sourcesStack(), nullptr), false);
    QTRY_VERIFY(!root->albumStack()->isVisible());
    root->sourcesStack()->pop(false);
    QTRY_VERIFY(root->albumStack()->isVisible());

    // The favourites row opens the favourites of every album.
    list->tableViewDidClickOnIndex(0);
    auto* favourites = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    QVERIFY(favourites);
    QCOMPARE(favourites->title(), QStringLiteral("Favorites"));
    QCOMPARE(favourites->filter(), AlbumDataTypes::FilterFavorites);
}

// Follows a double click from the grid through the album list to the overview page, whose signal
// is what the rest of the program would listen to.
void TestBrowser::doubleClickedPhotoReachesTheRoot()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("double"), threePhotos());
    const AlbumKey key = AlbumKey::albumKeyFromLocalPath(folder);
    mProject->addAlbum(key);
    NavigationWidget outer;
    auto* root = new AlbumOverviewNavigator(mProject.get(), &outer, nullptr, false);
    showPage(outer, root, QSize(300, 700));
    // Opens the grid directly, without a click on the row, so the cell's state does not matter
    // here.
    root->albumList()->showAlbumDetails(key, key.lastUsedName);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    QVERIFY(grid);
    QTRY_COMPARE(grid->gridCount(), 3);
    QSignalSpy photo(root, &AlbumOverviewNavigator::indexDoubleClicked);
    grid->gridDidDoubleClickOnIndex(2);
    QCOMPARE(photo.count(), 1);
    const auto info = photo.first().first().value<LinkInformation>();
    QCOMPARE(info.highRes, grid->links().at(2).highRes);
    QCOMPARE(info.thumb, grid->links().at(2).thumb);
    // The link that is passed on has both addresses but no name.
    QVERIFY(info.name.isEmpty());
    // Index 3 is one past the last of three photos. It must neither send a signal nor read beyond
    // the list, and linkAt() answers with an empty link.
    grid->gridDidDoubleClickOnIndex(3);
    QCOMPARE(photo.count(), 1);
    QVERIFY(grid->linkAt(3).highRes.isEmpty());
}

void TestBrowser::gridListsFilteredLinks_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("sorting");
    QTest::addColumn<QStringList>("expected");

    // img10 is landscape, img2 portrait, IMG1 square; file times run opposite to the names.
    QTest::newRow("all, newest last") << 2 << 1 << QStringList{"img10.png", "img2.png", "IMG1.png"};
    QTest::newRow("all, newest first") << 2 << 10 << QStringList{"IMG1.png", "img2.png", "img10.png"};
    // Natural order compares the digits as numbers and ignores case: 1, 2, 10. A plain comparison
    // by character would put img10 before img2 and capitals before small letters.
    QTest::newRow("natural name order") << 2 << 2 << QStringList{"IMG1.png", "img2.png", "img10.png"};
    QTest::newRow("natural name order, descending") << 2 << 20 << QStringList{"img10.png", "img2.png", "IMG1.png"};
    QTest::newRow("square") << 3 << 1 << QStringList{"IMG1.png"};
    QTest::newRow("portrait") << 4 << 1 << QStringList{"img2.png"};
    QTest::newRow("landscape") << 5 << 1 << QStringList{"img10.png"};
    // The test puts img2 into the project and marks IMG1 as favourite, so used and unused share
    // out the three photos between them, and favourites is a set of its own.
    QTest::newRow("used") << 0 << 1 << QStringList{"img2.png"};
    QTest::newRow("unused") << 1 << 1 << QStringList{"img10.png", "IMG1.png"};
    QTest::newRow("favourites") << 6 << 1 << QStringList{"IMG1.png"};
}

// Runs each row through the whole path, from the stored settings through the link cache to the
// grid's list. The folder is the same for all rows; from the second row on, its files are
// rewritten in place with the same times.
void TestBrowser::gridListsFilteredLinks()
{
    QFETCH(int, filter);
    QFETCH(int, sorting);
    QFETCH(QStringList, expected);
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("collect"),
                                           {{QStringLiteral("img10.png"), QSize(40, 20), 0},
                                            {QStringLiteral("img2.png"), QSize(20, 40), 60},
                                            {QStringLiteral("IMG1.png"), QSize(30, 30), 120}});
    // A photo's id can be had from its address alone, so the project can be told of photos before
    // any grid has listed them. The address must be written just as the grid will write it.
    auto idOf = [&folder](const char* name) {
        LinkInformation link;
        link.highRes = QUrl::fromLocalFile(folder + QLatin1Char('/') + QLatin1String(name));
        return link.uniqueId();
    };
    const QString used = idOf("img2.png");
    const QString favourite = idOf("IMG1.png");
    // The project uses one photo and marks another as favourite; the grid asks the link cache
    // with both sets.
    auto* box = new ImageItem();
    box->init(QPointF(10, 10), QSizeF(50, 50));
    // The item is test setting and not an edit, so the undo stack is locked while it goes in. Each
    // lock needs its unlock.
    mProject->lockUndoStack();
    mProject->sheets().first()->currentLayer()->appendItem(box);
    box->setImageUniqueId(used);
    mProject->unlockUndoStack();
    mProject->setFavoriteImageIds({favourite});
    // Lets the changes to the project settle before the page is built, so that the first request
    // already goes out with both sets of ids.
    QCoreApplication::processEvents();
    // Stored after init() has reset them and before the page is made, which takes its first filter
    // and sorting from here.
    UserDefault::setLastSidebarFilter(filter);
    UserDefault::setLastSidebarSorting(sorting);
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder),
                                               QStringLiteral("collect"), &stack, nullptr, false);
    // Placed before the page is shown, so that the first rebuild cannot be missed. Waiting for the
    // signal and not for a count also suits rows with any number of results.
    QSignalSpy rebuilt(grid, &AlbumContentGridNavigator::contentCountChanged);
    showPage(stack, grid, QSize(300, 600));
    QTRY_VERIFY(rebuilt.count() > 0);
    QStringList names;
    for (const LinkInformation& link : grid->links())
        names << link.highRes.fileName();
    QCOMPARE(names, expected);
    for (const LinkInformation& link : grid->links()) {
        // The square, portrait and landscape filters depend on the size, so each link must have
        // one. A local photo also serves as its own thumbnail.
        QVERIFY(link.size.isValid());
        QCOMPARE(link.thumb, link.highRes);
    }
}

// Ten landscape photos but for p2, which is portrait, dated ten seconds apart. Changing the filter
// must keep the view near the photos that were selected before.
void TestBrowser::gridFollowsFilterAndKeepsAnchor()
{
    QList<PhotoSpec> photos;
    for (int i = 0; i < 10; ++i)
        photos.append({QStringLiteral("p%1.png").arg(i), i == 2 ? QSize(20, 40) : QSize(40, 20), i * 10});
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("anchor"), photos);
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder),
                                               QStringLiteral("anchor"), &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 600));
    QTRY_COMPARE(grid->gridCount(), 10);
    // The last cell is awaited as well as the count, so that the grid is complete before a
    // selection is made.
    QTRY_VERIFY(grid->grid()->gridItemForIndex(9));
    grid->grid()->setSelectedIndices({3, 4});

    // The same filter again asks nothing.
    QSignalSpy rebuilt(grid, &AlbumContentGridNavigator::contentCountChanged);
    grid->onFilterChanged(AlbumDataTypes::FilterAll);
    // A fixed wait, because the point is that no rebuild comes.
    QTest::qWait(200);
    QCOMPARE(rebuilt.count(), 0);

    // Landscape drops p2; the anchor is photo 3 (min(10 - 2 - 1, 4 - 2 + 1)), still there.
    const LinkInformation anchor = grid->links().at(3);
    grid->onFilterChanged(AlbumDataTypes::FilterLandscape);
    // Ten less p2. The anchor p3 had index 3 and moves up to 2, the index that indexOf() finds and
    // the selection must have.
    QTRY_COMPARE(grid->gridCount(), 9);
    QTRY_COMPARE(grid->grid()->selectedIndices(), QList<int>{int(grid->links().indexOf(anchor))});

    // A forced reload forgets the anchor.
    grid->grid()->setSelectedIndices({5});
    // The new sorting and the forced reload follow each other without a pause, so the reload comes
    // while the first request may still be under way.
    grid->onSortingChanged(AlbumDataTypes::CreationDateDescending);
    grid->onBtnRefreshClicked();
    // p9 has the latest time, 90 seconds after the start, and passes the landscape filter that is
    // still set, so it leads the descending order.
    QTRY_COMPARE(grid->links().first().highRes.fileName(), QStringLiteral("p9.png"));
}

void TestBrowser::emptyAlbumTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    // The same empty folder gives two texts: with all photos shown the folder itself is to blame,
    // with a narrower filter the filter may be. The favourites have a text of their own.
    QTest::newRow("all") << 1 << 2 << "There are no images in the selected folder";
    QTest::newRow("portrait") << 1 << 4 << "There are no images for the selected filter";
    QTest::newRow("favourites") << 11 << 2 << "You have not defined any favorite images.";
}

void TestBrowser::emptyAlbumTexts()
{
    QFETCH(int, type);
    QFETCH(int, filter);
    QFETCH(QString, text);
    UserDefault::setLastSidebarFilter(filter);
    QDir(mFolder.path()).mkpath(QStringLiteral("nothing"));
    AlbumKey key = AlbumKey::albumKeyFromLocalPath(mFolder.filePath(QStringLiteral("nothing")));
    // The favourites are not tied to a folder: the key text is empty and the type alone names the
    // album. The new project has no favourite photos.
    if (type == 11)
        key = AlbumKey{QString(), AlbumDataTypes::Favorites};
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), key, QStringLiteral("x"), &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 600));
    QSignalSpy rebuilt(grid, &AlbumContentGridNavigator::contentCountChanged);
    // Runs the event loop until the grid has been rebuilt. The checks below would otherwise see a
    // grid that is empty because it has not loaded yet.
    QVERIFY(rebuilt.wait(10000));
    QCOMPARE(grid->gridCount(), 0);
    QVERIFY(grid->showEmptyIndicator());
    QCOMPARE(grid->emptyIndicationText(), text);
    // Looked up by object name, since the page offers no method for it here; renaming the widget
    // breaks this test.
    QVERIFY(grid->findChild<QWidget*>(QStringLiteral("DummyGrid"))->isVisible());
    // The favourites album keeps the stored filter as it was.
    QCOMPARE(UserDefault::lastSidebarFilter(), filter);
}

// Files that arrive together must cause a single reload, not one for each, and a reload still
// waiting must not outlive its page.
void TestBrowser::folderChangesReloadOnce()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("watched"), threePhotos());
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder),
                                               QStringLiteral("watched"), &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 600));
    QTRY_COMPARE(grid->gridCount(), 3);
    QSignalSpy rebuilt(grid, &AlbumContentGridNavigator::contentCountChanged);
    for (int i = 0; i < 10; ++i)
        writeBytes(QDir(folder).filePath(QStringLiteral("new%1.png").arg(i)), pngBytes(Qt::red, QSize(8, 8)));
    // Three photos and ten new ones. The longer limit covers the time for which the page waits for
    // further changes.
    QTRY_COMPARE_WITH_TIMEOUT(grid->gridCount(), 13, 5000);
    // Long enough for a second reload to show itself; the count of one means nothing before that.
    QTest::qWait(1500);
    QCOMPARE(rebuilt.count(), 1);

    // A page popped while its reload waits goes without a crash.
    writeBytes(QDir(folder).filePath(QStringLiteral("late.png")), pngBytes(Qt::red, QSize(8, 8)));
    // Time for the change to be noticed while the reload is still being held back, so that the pop
    // falls in between.
    QTest::qWait(200);
    stack.pop(false);
    // Lets the held-back reload fall due after its page has gone. There is nothing to compare:
    // getting through this wait is the test.
    QTest::qWait(1300);
}

// The title bar offers different buttons for each kind of album. Filter 5 and sorting 20 differ
// from the values set by init(), so both buttons must show themselves as active.
void TestBrowser::titleBarButtons()
{
    UserDefault::setLastSidebarFilter(5);
    UserDefault::setLastSidebarSorting(20);
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("bar"), threePhotos());
    // What the title bar must show for one album: the two buttons, and the number of entries in
    // the sort menu.
    struct Case {
        AlbumKey key;
        bool filterShown;
        bool sortShown;
        int sortEntries;
    };
    AlbumKey library = keyOf(9, QStringLiteral("library"), 3);
    AlbumKey picker = keyOf(10, QStringLiteral("picker"), 3);
    // The local folder has everything, the favourites have no filter button, the library album has
    // one more way to sort, and the picker album has no sort button though its entries are still
    // counted.
    const QList<Case> cases = {{AlbumKey::albumKeyFromLocalPath(folder), true, true, 4},
                               {AlbumKey{QString(), AlbumDataTypes::Favorites}, false, true, 4},
                               {library, true, true, 5},
                               {picker, true, false, 4}};
    for (const Case& c : cases) {
        NavigationWidget stack;
        auto* grid = new AlbumContentGridNavigator(mProject.get(), c.key, QStringLiteral("t"), &stack, nullptr, false);
        showPage(stack, grid, QSize(300, 600));
        AlbumContentGridTitleBar* bar = grid->titleBar();
        QCOMPARE(bar->filterButton()->isVisible(), c.filterShown);
        QCOMPARE(bar->sortButton()->isVisible(), c.sortShown);
        QCOMPARE(bar->sortEntries().size(), c.sortEntries);
        // The active mark is checked on hidden buttons too, since it follows the stored setting
        // and not what is visible.
        QCOMPARE(bar->filterButton()->property("active").toString(), QStringLiteral("true"));
        QCOMPARE(bar->sortButton()->property("active").toString(), QStringLiteral("true"));
        // Size 1 was stored by init(), so button 1 is active and button 0 is not.
        QCOMPARE(bar->sizeButton(1)->property("active").toString(), QStringLiteral("true"));
        QCOMPARE(bar->sizeButton(0)->property("active").toString(), QStringLiteral("false"));
        // A picker album never offers Image Fill.
        QCOMPARE(bar->imageFillButton()->isVisible(), c.key.type != AlbumDataTypes::GooglePhotos);
        bar->setAdditionalButtonsVisible(false);
        QVERIFY(!bar->imageFillButton()->isVisible());
    }
}

// The first click changes the size from 1 to 2, and the second asks for the size already set,
// which must not be signalled again.
void TestBrowser::gridSizeStoredOnce()
{
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("size"), threePhotos());
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder),
                                               QStringLiteral("size"), &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 600));
    QSignalSpy changed(grid, &AlbumContentGridNavigator::gridSizeChanged);
    SvgImageButton* big = grid->titleBar()->sizeButton(2);
    QTest::mouseClick(big, Qt::LeftButton);
    QTest::mouseClick(big, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(UserDefault::lastSidebarGridSize(), 2);
    QCOMPARE(big->property("active").toString(), QStringLiteral("true"));
    // The active mark moves from one size button to the next; it does not stay on the old one.
    QCOMPARE(grid->titleBar()->sizeButton(1)->property("active").toString(), QStringLiteral("false"));
}

void TestBrowser::localFolderChoices_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("albums");
    QTest::addColumn<QString>("warning");
    QTest::newRow("three photos") << "three" << 1 << "";
    QTest::newRow("no photos") << "none" << 0 << "Invalid Folder";
    // An empty folder name stands for closing the chooser without a choice.
    QTest::newRow("cancelled") << "" << 0 << "";
}

void TestBrowser::localFolderChoices()
{
    QFETCH(QString, folder);
    QFETCH(int, albums);
    QFETCH(QString, warning);
    QTemporaryDir root;
    makePhotoFolder(root.path(), QStringLiteral("three"), threePhotos());
    QDir(root.path()).mkpath(QStringLiteral("none"));
    const QString path = folder.isEmpty() ? QString() : QDir(root.path()).filePath(folder);
    // Stored so that the check at the end can tell a remembered choice from an untouched setting.
    UserDefault::setLastLocalImageFolder(root.path());

    NavigationWidget stack;
    auto* sources = new AlbumAddNavigator(mProject.get(), true, &stack, nullptr, false);
    showPage(stack, sources, QSize(300, 300));
    int dialogs = 0;
    QString shownWarning;
    // Both answers are prepared before the click, as the chooser and the warning that may follow
    // it appear one after the other inside that single call.
    ModalAnswer<QFileDialog> reply([&](QFileDialog* chooser) {
        ++dialogs;
        // A second click while the chooser is open is ignored.
        sources->tableViewDidClickOnIndex(0);
        if (path.isEmpty())
            chooser->reject();
        else
            chooseFolder(chooser, path);
    });
    // In the rows without a warning this is never called, and shownWarning stays empty as
    // expected.
    ModalAnswer<QMessageBox> box([&](QMessageBox* message) {
        shownWarning = message->windowTitle();
        message->button(QMessageBox::Ok)->click();
    });
    sources->tableViewDidClickOnIndex(0);
    QVERIFY(reply.answered());
    // One chooser, in spite of the second click made while it was open.
    QCOMPARE(dialogs, 1);
    QCOMPARE(mProject->albums().size(), albums);
    QCOMPARE(shownWarning, warning);
    // A chosen folder is remembered even when it holds no photos and adds no album; only
    // cancelling leaves the old one.
    QCOMPARE(UserDefault::lastLocalImageFolder(), path.isEmpty() ? root.path() : path);
    if (albums)
        QCOMPARE(mProject->albums().first().type, AlbumDataTypes::Local);
}

void TestBrowser::dropboxAccountFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("path");
    // The personal account comes before the business one. When it has no usable path, the business
    // account is taken instead.
    QTest::newRow("both accounts") << QByteArray(R"({"personal":{"path":"/p"},"business":{"path":"/b"}})") << true
                                   << "/p";
    QTest::newRow("business only") << QByteArray(R"({"business":{"path":"/b"}})") << true << "/b";
    QTest::newRow("personal without path") << QByteArray(R"({"personal":{},"business":{"path":"/b"}})") << true
                                           << "/b";
    // Where no path is found the stored one must be left alone, which is why these rows expect the
    // text that the test stored beforehand.
    QTest::newRow("path not a text") << QByteArray(R"({"personal":{"path":5}})") << false << "unchanged";
    QTest::newRow("not JSON") << QByteArray("{personal") << false << "unchanged";
    QTest::newRow("an array") << QByteArray("[1]") << false << "unchanged";
    QTest::newRow("two MiB of blanks") << QByteArray(2 * 1024 * 1024, ' ') << false << "unchanged";
}

// HOME points to a temporary folder for the time of the check, so that the result does not depend
// on a Dropbox installed on the machine.
void TestBrowser::dropboxAccountFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, found);
    QFETCH(QString, path);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral(".dropbox"));
    QVERIFY(writeBytes(home.filePath(QStringLiteral(".dropbox/info.json")), content));
    UserDefault::setDropboxPath(QStringLiteral("unchanged"));
    // Both the check and the making of the page belong between the two changes of HOME, since the
    // page's rows depend on the same account file.
    const bool answer = AlbumAddNavigator::checkDropBoxAvailable();
    NavigationWidget stack;
    auto* sources = new AlbumAddNavigator(mProject.get(), true, &stack, nullptr, false);
    stack.push(sources, false);
    // Put back before the comparisons, as a failing one leaves the test at once.
    qputenv("HOME", oldHome);
    QCOMPARE(answer, found);
    QCOMPARE(UserDefault::dropboxPath(), path);
    // The local folder and Google are there in each data row, in this order; Dropbox follows only
    // when its folder was found.
    QList<int> rows{AlbumAddNavigator::LocalFolder, AlbumAddNavigator::Google};
    if (found)
        rows.append(AlbumAddNavigator::Dropbox);
    QCOMPARE(sources->rows(), rows);
    QCOMPARE(sources->title(), QStringLiteral("Image Sources"));
}

// D holds two photos, D/a one, D/b none, and D/c no photo itself but a folder d with one. The list
// shows D itself and those of its direct sub-folders that have photos, so b, c and d are missing
// from it.
void TestBrowser::dropboxAlbumsAndDone()
{
    QTemporaryDir box;
    makePhotoFolder(box.path(), QStringLiteral("D"), threePhotos().mid(0, 2));
    const QString root = QDir(box.path()).filePath(QStringLiteral("D"));
    makePhotoFolder(root, QStringLiteral("a"), threePhotos().mid(0, 1));
    QDir(root).mkpath(QStringLiteral("b"));
    makePhotoFolder(root, QStringLiteral("c/d"), threePhotos().mid(0, 1));
    UserDefault::setDropboxPath(root);

    NavigationWidget stack;
    auto* first = new AlbumNavigator(mProject.get(), &stack, nullptr, false);
    // The page to which the list must go back; without it the count of one at the end would prove
    // nothing.
    stack.push(first, false);
    auto* list = new AlbumGroupTypeNavigator(mProject.get(), AlbumGroupTypeNavigator::DropboxGroup, &stack, first);
    showPage(stack, list, QSize(300, 600));
    list->loadAlbums();
    // Compared at once: Dropbox folders are loaded within the call, unlike the library albums in
    // photoLibraryRoads().
    QCOMPARE(list->loadState(), int(AlbumGroupTypeNavigator::Loaded));
    QStringList names;
    for (const AlbumKey& key : list->visibleAlbums()) {
        names << key.lastUsedName;
        QCOMPARE(key.type, AlbumDataTypes::Dropbox);
    }
    QCOMPARE(names, (QStringList{"D", "a"}));
    QCOMPARE(list->tableView()->count(), 2);

    // Mark the second, double-click the first: both are added, and the list goes back.
    list->tableView()->addAlbumtoAdd(list->visibleAlbums().at(1));
    list->tableViewDidDoubleClickOnIndex(0);
    // The marked album and the double-clicked one, which needed no mark of its own.
    QCOMPARE(mProject->albums().size(), 2);
    QTRY_COMPARE(stack.count(), 1);

    // A missing folder leaves the one message row.
    UserDefault::setDropboxPath(box.filePath(QStringLiteral("gone")));
    auto* empty = new AlbumGroupTypeNavigator(mProject.get(), AlbumGroupTypeNavigator::DropboxGroup, &stack, first);
    stack.push(empty, false);
    empty->loadAlbums();
    // An empty list still has one row, which carries the message. So row 0 exists without an album
    // behind it.
    QCOMPARE(empty->rowCount(), 1);
    auto* message = qobject_cast<NoDataCell*>(empty->tableView()->tableViewCellForIndex(0));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("No Drobox Folders with images availible."));
    // The message row has no album to add, so the double click must leave the two albums as they
    // are.
    empty->tableViewDidDoubleClickOnIndex(0);
    QCOMPARE(mProject->albums().size(), 2);
}

void TestBrowser::sourceRows_data()
{
    QTest::addColumn<bool>("libraries");
    QTest::addColumn<bool>("google");
    QTest::addColumn<QStringList>("texts");
    // The local folder is offered in each case, Google depends on the flag given to the page, and
    // the libraries follow in a fixed order.
    QTest::newRow("nothing installed") << false << true << QStringList{"Local file", "Google"};
    QTest::newRow("without the Google flag") << false << false << QStringList{"Local file"};
    QTest::newRow("every library") << true << true
                                   << QStringList{"Local file", "Google", "iPhoto", "Aperture", "Photos"};
}

// Checks the rows by the texts a user would read, so that the order and the labels are covered as
// well as the list of sources.
void TestBrowser::sourceRows()
{
    QFETCH(bool, libraries);
    QFETCH(bool, google);
    QFETCH(QStringList, texts);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // A guard, because the checks below leave the test early when they fail, and the tests after
    // it need the real HOME.
    const auto restoreHome = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    // Takes the place of the photo library manager until the end of the test. It must be set up
    // before the page, which asks it for the libraries when it lists its rows.
    StandInPhotos photos;
    photos.iPhoto = photos.aperture = photos.photos = libraries;
    NavigationWidget stack;
    auto* sources = new AlbumAddNavigator(mProject.get(), google, &stack, nullptr, false);
    showPage(stack, sources, QSize(300, 400));
    QStringList shown;
    for (int row = 0; row < sources->rowCount(); ++row) {
        TableViewCell* cell = sources->tableView()->tableViewCellForIndex(row);
        // The rows come in two kinds of cell that share no way to read the text. A row of another
        // kind would add nothing and make the lists differ.
        if (auto* plain = qobject_cast<IconAndLabelCell*>(cell))
            shown << plain->text();
        else if (auto* styled = qobject_cast<StyleableIconAndLabelCell*>(cell))
            shown << styled->text();
    }
    QCOMPARE(shown, texts);
}

void TestBrowser::photoLibraryRoads()
{
    StandInPhotos photos;
    photos.iPhoto = photos.aperture = photos.photos = true;
    // Held by pointer, so that the stack and its page can be destroyed halfway through.
    auto stack = std::make_unique<NavigationWidget>();
    auto* sources = new AlbumAddNavigator(mProject.get(), false, stack.get(), nullptr, false);
    showPage(*stack, sources, QSize(300, 500));
    QCOMPARE(sources->rows(), (QList<int>{AlbumAddNavigator::LocalFolder, AlbumAddNavigator::IPhoto,
                                          AlbumAddNavigator::Aperture, AlbumAddNavigator::Photos}));
    // The group of the list in front, or -1 when another page is in front, so that it can be
    // polled while a push is under way.
    auto openedGroup = [&stack] {
        auto* list = qobject_cast<AlbumGroupTypeNavigator*>(stack->currentPage());
        return list ? list->group() : -1;
    };
    // Without the newer library interface each row opens its list at once.
    // Back once the push has arrived: a stack in flight ignores a pop.
    auto back = [&stack] {
        if (!QTest::qWaitFor([&stack] { return !stack->animationIsRunning(); }))
            return false;
        // The count of one shows that the pop was really carried out and only the sources page is
        // left.
        stack->pop(false);
        return stack->count() == 1;
    };
    for (int row : {1, 2, 3}) {
        sources->tableViewDidClickOnIndex(row);
        // The comparison relies on a source and its album group having the same number.
        QTRY_COMPARE(openedGroup(), sources->rows().at(row));
        QVERIFY(back());
    }

    // With it the permission decides: granted opens the user albums, which load and are counted.
    photos.newApi = true;
    sources->tableViewDidClickOnIndex(3);
    // Nothing opens before the permission has been answered.
    QCOMPARE(stack->count(), 1);
    QVERIFY(photos.permissionAnswer);
    // The click is over once the question is asked: the next click is not ignored.
    sources->tableViewDidClickOnIndex(1);
    QTRY_COMPARE(openedGroup(), int(AlbumGroupTypeNavigator::IPhotoGroup));
    QVERIFY(back());
    QString counted;
    // The number of albums is reported only as a usage event, so the test listens for that event.
    // The lambda writes to a local variable, which is why the guard below must end the connection
    // before the test returns.
    const auto recording = connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
                                   [&counted](GoogleAnalyticsManager::EventCategory, const QString& action,
                                              const QString& label, int) {
                                       if (action == QLatin1String("CountPhotosUserAlbums"))
                                           counted = label;
                                   });
    const auto disconnectRecording = qScopeGuard([recording] { QObject::disconnect(recording); });
    // Empties the stored answer before calling it. A later check for permissionAnswer then sees a
    // new question and not this old one.
    std::exchange(photos.permissionAnswer, nullptr)(true);
    QTRY_COMPARE(openedGroup(), int(AlbumGroupTypeNavigator::PhotosUserGroup));
    auto* list = qobject_cast<AlbumGroupTypeNavigator*>(stack->currentPage());
    list->loadAlbums();
    // The library albums are fetched on the link cache's worker thread, so the state is awaited.
    QTRY_COMPARE(list->loadState(), int(AlbumGroupTypeNavigator::Loaded));
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(counted, QStringLiteral("3"));
    QVERIFY(back());

    // Refused without a main window to explain it: nothing opens.
    sources->tableViewDidClickOnIndex(3);
    std::exchange(photos.permissionAnswer, nullptr)(false);
    QCOMPARE(stack->count(), 1);

    // The page gone before the answer: the answer does nothing.
    sources->tableViewDidClickOnIndex(3);
    QVERIFY(photos.permissionAnswer);
    // The page goes with its stack while the question is still open. The callback that it left
    // behind must then notice this and do nothing.
    stack.reset();
    std::exchange(photos.permissionAnswer, nullptr)(true);
}

// With a stored login the Google row leads straight to the picker's grid, with no login step
// between. No photo is picked yet, so the grid must show its picker panel.
void TestBrowser::googleRowWithAToken()
{
    // Declared before the stack, so that the page is destroyed while the local service and the
    // login are still there.
    SignedInPicker picker;
    QVERIFY(picker.serving);

    NavigationWidget stack;
    auto* sources = new AlbumAddNavigator(mProject.get(), true, &stack, nullptr, true);
    showPage(stack, sources, QSize(320, 600));
    QCOMPARE(sources->rows().value(1), int(AlbumAddNavigator::Google));
    sources->tableViewDidDoubleClickOnIndex(1);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(stack.currentPage());
    QVERIFY(grid);
    QCOMPARE(grid->title(), QStringLiteral("Google Photos"));
    QCOMPARE(grid->albumKey().type, AlbumDataTypes::GooglePhotos);
    QVERIFY(grid->isPicker());
    QVERIFY(grid->pickerPanel());
    // Nothing picked yet: the picker panel, not a request for photos.
    QTRY_VERIFY(grid->pickerPanel()->isVisible());
}

// A large album gets its cells only as they are needed, while the count, the scroll range and a
// selection must still cover the whole album.
void TestBrowser::largeAlbumMakesOnlyTheCellsNearTheView()
{
    QList<PhotoSpec> specs;
    // The numbers are padded to three digits, p000 to p149. Making the folder takes at least 150
    // times 12 ms, 1.8 seconds, because of the pause before each new file.
    for (int i = 0; i < 150; ++i)
        specs.append({QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')), QSize(12, 8), i});
    const QString folder = makePhotoFolder(mFolder.path(), QStringLiteral("large"), specs);
    UserDefault::setLastSidebarSorting(AlbumDataTypes::NameAscending);
    NavigationWidget stack;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder),
                                               QStringLiteral("large"), &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 400));
    QTRY_COMPARE(grid->gridCount(), 150);
    GridGraphics* cells = grid->grid();
    QTRY_VERIFY(cells->gridItemForIndex(0));
    // The grid keeps one slot for each photo, and a slot stays null until its cell is made, so the
    // filled slots are counted.
    auto made = [cells] {
        return int(std::count_if(cells->containers().cbegin(), cells->containers().cend(),
                                 [](const GridContainerGraphics* container) { return container != nullptr; }));
    };
    QCOMPARE(cells->containers().size(), 150);
    // A loose upper bound, well above what a view of this size shows and well below 150, so that
    // small changes in the layout do not fail the test.
    QVERIFY2(made() < 60, qPrintable(QString::number(made())));
    QVERIFY(!cells->gridItemForIndex(149));
    // A photo whose cell was never made has not failed.
    QCOMPARE(grid->linkInfos().size(), 150);

    // The end of the album, scrolled to, gets its cells in their places.
    QScrollBar* bar = grid->mGridView->verticalScrollBar();
    // The range must come from the number of photos and not from the cells made so far, or the end
    // could not be reached.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Fetched without waiting: the scrolling itself makes the cells that come into view.
    GridDelegateItem* last = cells->gridItemForIndex(149);
    QVERIFY(last);
    const QRectF shown = cells->visibleSceneRect();
    QVERIFY(shown.intersects(last->sceneBoundingRect()));
    // The first cell may have been dropped or kept; either will do, as long as it is out of view.
    QVERIFY(!cells->gridItemForIndex(0) || !shown.intersects(cells->gridItemForIndex(0)->sceneBoundingRect()));

    // A shift-click from the first photo selects the whole run, cells never shown included.
    cells->setSelectedIndices({0});
    bar->setValue(bar->maximum());
    // Worked out only after the scrolling, since the same scene point lies elsewhere in the view
    // for each position of the bar.
    const QPoint onLast = grid->mGridView->mapFromScene(last->sceneBoundingRect().center());
    QTest::mouseClick(grid->mGridView->viewport(), Qt::LeftButton, Qt::ShiftModifier, onLast);
    QTRY_COMPARE(cells->selectedIndices().size(), 150);
    // Selecting the run made the remaining cells, so the slots are now all filled.
    QCOMPARE(made(), 150);
}

// Returns null when the photos or the last cell do not arrive in time. The QVERIFY macros cannot
// be used in a function with a result, so the callers check it. The red colour is what the preview
// test looks for in the picture it shows.
AlbumContentGridNavigator* TestBrowser::photoGrid(NavigationWidget& stack, const QString& name)
{
    const QString folder = makePhotoFolder(mFolder.path(), name, threePhotos(), QColor(200, 30, 30));
    auto* grid = new AlbumContentGridNavigator(mProject.get(), AlbumKey::albumKeyFromLocalPath(folder), name,
                                               &stack, nullptr, false);
    showPage(stack, grid, QSize(300, 600));
    if (!QTest::qWaitFor([grid] { return grid->gridCount() == 3 && grid->grid()->gridItemForIndex(2); }))
        return nullptr;
    return grid;
}

void TestBrowser::previewFollowsTheGridAndMarksFavourites()
{
    QVERIFY(completeApplicationStart());
    NavigationWidget stack;
    AlbumContentGridNavigator* grid = photoGrid(stack, QStringLiteral("preview"));
    QVERIFY(grid);
    const QList<LinkInformation> links = grid->links();
    // The preview steps through the grid's selection, so the photo it opens with must be the
    // selected one.
    grid->grid()->setSelectedIndices({0});

    ImageDetailOverlayWidget overlay;
    // Chosen so that the division by 1.3 gives whole numbers; the positions checked below all
    // follow from this size.
    overlay.resize(650, 520);
    overlay.show();
    QSignalSpy updated(&overlay, &ImageDetailOverlayWidget::contentUpdated);
    QStringList previewEvents;
    const auto recording = connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
                                   [&previewEvents](GoogleAnalyticsManager::EventCategory, const QString& action,
                                                    const QString& label, int) {
                                       if (action == QLatin1String("ShowPictureInPreviewMode"))
                                           previewEvents << label;
                                   });
    // The lambda fills a local list, so the connection must end before the test does.
    const auto stopRecording = qScopeGuard([recording] { QObject::disconnect(recording); });
    overlay.prepareForImage(mProject.get(), grid->grid(), links.at(0).highRes, true);
    // The panel rises from below: under way it is lower than its place.
    QVERIFY(overlay.content()->currentPos().y() > 60);
    QTRY_VERIFY(!overlay.pixmap().isNull());
    QCOMPARE(overlay.url(), links.at(0).highRes);
    // The middle pixel has the colour that photoGrid() gave the files, which shows that the right
    // picture was loaded and not just some picture.
    QCOMPARE(overlay.pixmap().toImage().pixelColor(overlay.pixmap().rect().center()), QColor(200, 30, 30));
    QTRY_VERIFY(!overlay.isAnimating());
    // 650 / 1.3 by 520 / 1.3, centred; the buttons at the panel's corner and below its middle.
    QCOMPARE(overlay.content()->size(), QSize(500, 400));
    // (650 - 500) / 2 = 75 and (520 - 400) / 2 = 60.
    QCOMPARE(overlay.content()->pos(), QPoint(75, 60));
    // The buttons depend on their own width b: the close button stands on the panel's top right
    // corner, at x 75 + 500, and the other three lie on its lower edge, at y 60 + 400. Around the
    // middle, x 325, previous starts at 325 - 2b, the star at 325 - b/2 and next at 325 + b, which
    // leaves gaps of b/2 between them.
    const int b = overlay.closeButton()->width();
    QCOMPARE(overlay.closeButton()->pos(), QPoint(575, 60 - overlay.closeButton()->height()));
    QCOMPARE(overlay.previousButton()->pos(), QPoint(int(325 - 2.0 * b), 460));
    QCOMPARE(overlay.favoriteButton()->pos(), QPoint(int(325 - b / 2.0), 460));
    QCOMPARE(overlay.nextButton()->pos(), QPoint(325 + b, 460));
    QVERIFY(overlay.closeButton()->isVisible() && overlay.favoriteButton()->isVisible());
    // The first of three photos has nothing before it.
    QVERIFY(!overlay.previousButton()->isEnabled());
    QVERIFY(overlay.nextButton()->isEnabled());

    // Next steps the grid's selection; the preview follows once the selection has settled.
    QTest::mouseClick(overlay.nextButton(), Qt::LeftButton);
    // The selection moves within the click, whereas the picture follows later and is awaited.
    QCOMPARE(grid->grid()->selectedIndices(), QList<int>{1});
    QTRY_COMPARE(overlay.url(), links.at(1).highRes);
    QTRY_VERIFY(overlay.previousButton()->isEnabled());
    QVERIFY(updated.count() >= 1);
    QTest::mouseClick(overlay.nextButton(), Qt::LeftButton);
    QTRY_COMPARE(overlay.url(), links.at(2).highRes);
    // The third photo is the last one.
    QTRY_VERIFY(!overlay.nextButton()->isEnabled());
    // Stepping stops at the end.
    QTest::mouseClick(overlay.nextButton(), Qt::LeftButton);
    QCOMPARE(grid->grid()->selectedIndices(), QList<int>{2});
    QCOMPARE(previewEvents.first(), QStringLiteral("show"));
    // Only the two steps that moved are looked at; what the click at the end may record is left
    // open.
    QCOMPARE(previewEvents.mid(1, 2), (QStringList{QStringLiteral("right"), QStringLiteral("right")}));

    // The star marks the photo as a favourite of the project, and takes the mark back.
    QTRY_VERIFY(!overlay.pixmap().isNull());
    // The project keeps its favourites by photo id, not by address, so the id is what must turn up
    // in the set.
    const QString id = links.at(2).uniqueId();
    QCOMPARE(overlay.favoriteButton()->property("isFavorite").toString(), QStringLiteral("false"));
    QTest::mouseClick(overlay.favoriteButton(), Qt::LeftButton);
    QVERIFY(mProject->favoriteImageIds().contains(id));
    QCOMPARE(overlay.favoriteButton()->property("isFavorite").toString(), QStringLiteral("true"));
    QTest::mouseClick(overlay.favoriteButton(), Qt::LeftButton);
    QVERIFY(!mProject->favoriteImageIds().contains(id));
    QCOMPARE(overlay.favoriteButton()->property("isFavorite").toString(), QStringLiteral("false"));

    // An emptied selection closes the preview with the hide animation.
    QSignalSpy closed(&overlay, &ImageDetailOverlayWidget::closeOverlay);
    grid->grid()->setSelectedIndices({});
    // Sent by hand, so that the preview hears of the empty selection as it would after a user's
    // click.
    emit grid->grid()->gridSelectionChanged();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!overlay.closeButton()->isVisible());
}

// The photo does not fill the panel, so a click inside the panel can still be beside the photo,
// and only such a click closes the preview.
void TestBrowser::previewClosesOnAClickBesideThePhoto()
{
    QVERIFY(completeApplicationStart());
    NavigationWidget stack;
    AlbumContentGridNavigator* grid = photoGrid(stack, QStringLiteral("beside"));
    QVERIFY(grid);
    grid->grid()->setSelectedIndices({0});
    ImageDetailOverlayWidget overlay;
    overlay.resize(650, 520);
    overlay.show();
    QSignalSpy closed(&overlay, &ImageDetailOverlayWidget::closeOverlay);
    overlay.prepareForImage(mProject.get(), grid->grid(), grid->links().at(0).highRes, true);
    QTRY_VERIFY(!overlay.pixmap().isNull());
    QTRY_VERIFY(!overlay.isAnimating());
    // The 3:2 photo fills the panel's width; inside it nothing happens, in the band above it
    // (still inside the panel) the preview closes.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(325, 260));
    // Waits for longer than a closing animation lasts, so that a close begun by the click would
    // have been signalled.
    QTest::qWait(ImageDetailOverlayWidget::animationDuration + 100);
    QCOMPARE(closed.count(), 0);
    // At the panel's width of 500 the photo is about 333 high, which leaves bands of about 33
    // above and below it. The photo thus begins near y 93, and y 70 lies in the upper band, below
    // the panel's top at 60.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(325, 70));
    QTRY_COMPARE(closed.count(), 1);
}

void TestBrowser::previewOfABrokenPhotoSaysSoAndCloses()
{
    QVERIFY(completeApplicationStart());
    const QString path = mFolder.filePath(QStringLiteral("broken.png"));
    // The bytes begin with a true PNG signature, so the file is taken for a PNG and fails only
    // when it is decoded.
    writeBytes(path, QByteArray("\x89PNG\r\n\x1a\n not a picture"));
    ImageDetailOverlayWidget overlay;
    overlay.resize(650, 520);
    overlay.show();
    QSignalSpy closed(&overlay, &ImageDetailOverlayWidget::closeOverlay);
    QString title;
    QString text;
    // Prepared before the load starts, as the error box is modal and the preview closes only after
    // it has been answered.
    ModalAnswer<QMessageBox> box([&](QMessageBox* message) {
        title = message->windowTitle();
        text = message->text();
        message->accept();
    });
    // Neither a project nor a grid is needed to show, or fail to show, a photo.
    overlay.prepareForImage(nullptr, nullptr, QUrl::fromLocalFile(path), true);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(title, QStringLiteral("Error on load"));
    QCOMPARE(text, QStringLiteral("There was an error loading the image"));
    QVERIFY(overlay.pixmap().isNull());
}

// The preview may outlive the grid it was opened from. It must then keep its photo and switch
// stepping off instead of reaching for the grid.
void TestBrowser::previewWithoutItsGridCannotStep()
{
    QVERIFY(completeApplicationStart());
    auto stack = std::make_unique<NavigationWidget>();
    // Creates the folder "gone" that localCellRefreshesItsState() needs to be missing, so this
    // test has to run after that one.
    AlbumContentGridNavigator* grid = photoGrid(*stack, QStringLiteral("gone"));
    QVERIFY(grid);
    // The middle photo, so that both step buttons are enabled at first and their later state can
    // only come from the loss of the grid.
    grid->grid()->setSelectedIndices({1});
    const QUrl url = grid->links().at(1).highRes;
    ImageDetailOverlayWidget overlay;
    overlay.resize(650, 520);
    overlay.show();
    overlay.prepareForImage(mProject.get(), grid->grid(), url, true);
    QTRY_VERIFY(!overlay.pixmap().isNull());
    QVERIFY(overlay.previousButton()->isEnabled() && overlay.nextButton()->isEnabled());
    // Destroys the page and its grid while the overlay is still showing one of its photos.
    stack.reset();
    overlay.setFavoriteButton(false);
    QVERIFY(!overlay.favoriteButton()->isVisible());
    // A new photo lays the buttons out again: stepping is off without the grid.
    overlay.content()->prepareForImage(url, overlay.panelSize());
    QTRY_VERIFY(!overlay.pixmap().isNull());
    QVERIFY(!overlay.previousButton()->isEnabled() && !overlay.nextButton()->isEnabled());
    QTest::mouseClick(overlay.nextButton(), Qt::LeftButton);
    // The click on the disabled button changed nothing.
    QCOMPARE(overlay.url(), url);
}

void TestBrowser::qrImageOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("border");
    QTest::newRow("short, no border") << QStringLiteral("https://127.0.0.1/p") << 0;
    QTest::newRow("short, one module") << QStringLiteral("https://127.0.0.1/p") << 1;
    // The 300 extra characters force a much larger symbol, so the modules drawn in the same 200
    // pixels are far smaller.
    QTest::newRow("long address") << QStringLiteral("https://127.0.0.1/picker/") + QString(300, QLatin1Char('x')) << 1;
}

// Encodes the text a second time with the library itself and compares the drawn image with that
// symbol, so an error in scaling or in the border shows as a wrong module.
void TestBrowser::qrImageOfAText()
{
    QFETCH(QString, text);
    QFETCH(int, border);
    // Kept in a variable of its own, because encodeText() is given a pointer into these bytes.
    const QByteArray bytes = text.toUtf8();
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const QString svg = QrCodeGenerator::toSvgString(code, quint16(border));
    // The border counts on both sides. The short text of 19 bytes makes a symbol of 25 modules;
    // with a border of one the side is 27, and a module is 200 / 27, about 7.4 pixels wide.
    const int side = code.getSize() + 2 * border;
    QVERIFY(svg.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE svg")));
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %1\"").arg(side)));
    QVERIFY(svg.endsWith(QStringLiteral("</svg>\n")));

    QrCodeGenerator generator;
    const QImage image = generator.generateQr(text, 200, quint16(border), qrcodegen::QrCode::Ecc::MEDIUM);
    QCOMPARE(image.size(), QSize(200, 200));
    QCOMPARE(image.format(), QImage::Format_Mono);
    // Module by module, the middle of each drawn square has the symbol's colour.
    const double module = 200.0 / side;
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            // Half a module is added to reach the middle, away from edges that are rounded to
            // whole pixels. With a side of 27 the first module's middle is 1.5 times 7.4, pixel
            // 11.
            const QPoint centre(int((x + border + 0.5) * module), int((y + border + 0.5) * module));
            QCOMPARE(image.pixelColor(centre) == QColor(Qt::black), code.getModule(x, y));
        }
    }
    // The border is white all round.
    if (border > 0) {
        // Samples the top pixel row, which lies wholly in the border.
        for (int i = 0; i < 200; i += 7)
            QCOMPARE(image.pixelColor(i, 0), QColor(Qt::white));
    }
    // Too long for any version: no image rather than an exception.
    QVERIFY(generator.generateQr(QString(8000, QLatin1Char('z')), 200, 1).isNull());
}

// Sends the picker client's signals by hand and watches how the panel changes between waiting,
// ready and failed. No service is involved. Both web schemes are caught, so that no real browser
// opens.
void TestBrowser::pickerPanelFollowsThePickerClient()
{
    OpenedUrls browser(QStringLiteral("https"));
    OpenedUrls plainBrowser(QStringLiteral("http"));
    auto panel = std::make_unique<GooglePhotosPickerWidget>();
    panel->resize(320, 600);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // Waiting for the address.
    QVERIFY(panel->infoLabel()->text().contains(QStringLiteral("Waiting for the Picker URL")));
    QVERIFY(!panel->chooseButton()->isVisible() && !panel->qrLabel()->isVisible());

    GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
    // The space in the address is deliberate: the code must hold the encoded form, with %20 in its
    // place.
    const QUrl address(QStringLiteral("https://127.0.0.1:9/picker/s1?a=b c"));
    emit picker->pickerUriAvailable(address);
    QVERIFY(panel->chooseButton()->isVisible() && panel->hintLabel()->isVisible() && panel->qrLabel()->isVisible());
    // Opened once, as soon as the address arrives and without a click on the button.
    QCOMPARE(browser.urls, QList<QUrl>{address});
    const QImage shown = panel->qrLabel()->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(200, 200));
    QrCodeGenerator generator;
    const QImage expected = generator.generateQr(QString::fromUtf8(address.toEncoded()), 200, 1);
    // The image has been through a pixmap and may have changed its format, so both are brought to
    // the same one before they are compared.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));

    // An address that is not secure gets its code but never goes to the browser.
    emit picker->pickerUriAvailable(QUrl(QStringLiteral("http://127.0.0.1:9/picker/s2")));
    QVERIFY(panel->qrLabel()->isVisible() && !panel->qrLabel()->pixmap().isNull());
    QVERIFY(plainBrowser.urls.isEmpty());
    // Still the one address from before; the plain http address was not opened under either
    // scheme.
    QCOMPARE(browser.urls.size(), 1);

    // No address any more: waiting again, the code gone.
    emit picker->pickerUriAvailable(QUrl());
    QVERIFY(panel->infoLabel()->text().contains(QStringLiteral("Waiting for the Picker URL")));
    QVERIFY(panel->qrLabel()->pixmap().isNull() && !panel->chooseButton()->isVisible());

    // A service error: the fixed red text, the details only in the log.
    emit picker->pickerUriAvailable(address);
    QTest::ignoreMessage(QtWarningMsg, "GooglePhotosPickerWidget error@poll 500");
    QTest::ignoreMessage(QtWarningMsg, "Picker error (details): poll (HTTP 500)");
    // Both messages must be announced before the signal that causes them. Qt Test also fails the
    // test when an announced message does not come, so they are checked and not just silenced.
    emit picker->errorOccurred(QStringLiteral("poll"), 500, QString());
    QCOMPARE(panel->infoLabel()->text(),
             QStringLiteral("<span style='color:#a00'>Something went wrong while preparing the Google Photos Picker. "
                            "Please try again.</span>"));
    QVERIFY(!panel->chooseButton()->isVisible() && !panel->qrLabel()->isVisible());
    QVERIFY(panel->qrLabel()->pixmap().isNull());

    // Losing the login hides the controls.
    emit picker->pickerUriAvailable(address);
    // The address sent just before has brought the controls back, so this signal has something to
    // hide.
    emit picker->notAuthenticated();
    QVERIFY(!panel->chooseButton()->isVisible() && panel->qrLabel()->pixmap().isNull());

    // Going away stops the polling.
    picker->pollTimer()->start(5000);
    // Announced before the panel is destroyed, since the message is written while it goes away.
    QTest::ignoreMessage(QtInfoMsg, "GooglePhotosPickerWidget destroyed, polling stopped.");
    panel.reset();
    // The timer belongs to the picker client, which lives on after the panel, so it would keep
    // running unless the panel stopped it.
    QVERIFY(!picker->pollTimer()->isActive());
}

// Starts from a stored session whose photos have been picked and asks for a new pick. The old
// session must go both from the settings and from the service before the panel returns.
void TestBrowser::repickEndsTheSessionAtTheService()
{
    LocalHttpServer peer;
    peer.setRoute(QStringLiteral("/v1/sessions/s1"), {200, QByteArrayLiteral("{}")});
    QVERIFY(peer.startServing());
    GooglePhotosPickerManager::setPickerBase(peer.url(QString()));
    // Undone after the stack has been destroyed, because it is declared before it. The page
    // therefore does not outlive the local address.
    const auto restore = qScopeGuard([] { GooglePhotosPickerManager::setPickerBase(QString()); });
    QJsonObject session;
    session.insert(QStringLiteral("id"), QStringLiteral("s1"));
    session.insert(QStringLiteral("mediaItemsSet"), true);
    // Stored before the grid is made, which finds out from here that photos have already been
    // picked.
    UserDefault::setGooglePhotosPickerSession(session);

    NavigationWidget stack;
    AlbumKey picked;
    picked.type = AlbumDataTypes::GooglePhotos;
    auto* grid = new AlbumContentGridNavigator(mProject.get(), picked, QStringLiteral("Google Photos"), &stack,
                                               nullptr, true);
    QVERIFY(grid->pickerPanel());
    showPage(stack, grid, QSize(320, 600));
    // With picked photos the grid asks the link cache, and offers a new pick.
    auto* repick = grid->titleBar()->findChild<SvgImageButton*>(QStringLiteral("triggerRepickGoogleImagesButton"));
    QVERIFY(repick);
    QTRY_VERIFY(repick->isVisible());

    QTest::mouseClick(repick, Qt::LeftButton);
    // The session is forgotten here and ended at the service; the picker panel comes back.
    QVERIFY(UserDefault::googlePhotosPickerSession().value(QStringLiteral("id")).toString().isEmpty());
    // The stored session is gone at once, but the request travels over the local connection and is
    // awaited.
    QTRY_VERIFY(!peer.requestLog().isEmpty());
    QCOMPARE(peer.requestLog().first().method, QByteArray("DELETE"));
    QCOMPARE(peer.requestLog().first().path, QStringLiteral("/v1/sessions/s1"));
    QTRY_VERIFY(grid->pickerPanel()->isVisible());
    // With no picked photos left there is nothing to pick anew, so the button disappears as the
    // panel takes over.
    QTRY_VERIFY(!repick->isVisible());
}

// Makes a main() with the QApplication that widgets need. The moc file has to be included below
// because the test class is defined in this source file and not in a header.
QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
