/*
 * Drives the recent-projects page in the application's main window, with mouse events and
 * screenshots instead of direct calls. Set-up runs once: it points update requests at a local
 * server with empty news pages, waits for the news loader and shows the window. Each test then
 * restarts the start screen, and the two page tests store their recent files before reachPage()
 * clicks through to the page. Screenshots are in device pixels while view positions are logical,
 * so the pixel checks multiply by the screen's ratio.
 */
#include "LocalHttpServer.h"
#include "RecentPageSupport.h"
#include "StartPageDriver.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "startscreen/ProjectGridItem.h"
#include "startscreen/RecentProjectsNavigationPage.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace RecentPageSupport;

namespace {

// Null when the document manager's window is missing or of another type.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Counts pixels whose grey value is strictly less than the limit. Parts of the rectangle outside
// the image are cut off, and with nothing left the count is 0.
int darkIn(const QImage &image, const QRect &rect, int below)
{
    int dark = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < below)
                ++dark;
        }
    }
    return dark;
}

} // namespace

// The recent-projects page reached from the real window's start page and used with the mouse.
class TestRecentPageX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWithoutNewsBeginsAtTheStartPage();
    void cardsOpenWithADoubleClick();
    void emptyListShowsTheNotice();

private:
    RecentProjectsNavigationPage *reachPage();

    // A member, so it keeps serving through all tests; the request base set in initTestCase()
    // points to it.
    LocalHttpServer mServer;
    // Outside the system's temporary folder, where projects take their file's name.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_recentpage_x-XXXXXX")};
};

void TestRecentPageX::initTestCase()
{
    // Skipping here skips every test of the class, not just the set-up.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    // An empty news page on the local update server: the start begins at the start page.
    QVERIFY(mServer.startServing());
    // Set before the loader is first used below, so its requests go to the local server.
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    UserDefault::setGoogleAnalyticsAllowed(true);
    // One route for each of the three languages, for example
    // "/updates/newspage_full/newspage_de.html", so the result is the same whichever of them is
    // asked for.
    for (const char *language : {"de", "fr", "en"})
        mServer.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)),
                         LocalHttpServer::Route{});
    // Availability means something only after loading has ended, so readiness is awaited first.
    QTRY_VERIFY_WITH_TIMEOUT(NewsPageLoader::instance()->isReady(), 10000);
    QVERIFY(!NewsPageLoader::instance()->newsPageAvailable());
    MainWindow *window = mainWindow();
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The null slot cuts every connection of this signal to the window, so a quit request during a
    // test no longer reaches it.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

// Returns null as soon as one step fails: restart, start page ready, click on the tile, page
// change. Recent files must be stored before the call, since the page shows the list it finds.
RecentProjectsNavigationPage *TestRecentPageX::reachPage()
{
    StartScreenWidget *screen = StartPageDriver::restartAtTheStart(mainWindow());
    if (!screen)
        return nullptr;
    auto *start = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    if (!start || !StartPageDriver::waitForStartPage(start) || !StartPageDriver::clickTile(start, "projects"))
        return nullptr;
    // Both conditions must hold at once: the new page is current and the animation has ended.
    // Testing the page alone would let a click land while it is still moving.
    if (!QTest::qWaitFor([screen] { return qobject_cast<RecentProjectsNavigationPage *>(screen->currentPage())
                                           && !screen->navigationWidget()->animationIsRunning(); },
                         5000))
        return nullptr;
    auto *page = qobject_cast<RecentProjectsNavigationPage *>(screen->currentPage());
    // The grid settles after its resize timer.
    QTest::qWait(500);
    return page;
}

void TestRecentPageX::startWithoutNewsBeginsAtTheStartPage()
{
    StartScreenWidget *screen = StartPageDriver::restartAtTheStart(mainWindow());
    QVERIFY(screen);
    auto *start = qobject_cast<StartScreenWebviewPage *>(screen->navigationWidget()->currentPage());
    QVERIFY(start);
    // A single page on the stack shows that no news page was put before the start page.
    QCOMPARE(screen->navigationWidget()->count(), 1);
    QVERIFY(StartPageDriver::waitForStartPage(start));
    // The page paints a moment after its scripts are ready, later still in a sanitizer build.
    const auto drawn = [start] {
        // Samples every fourth pixel in both directions and compares it with the one near the
        // corner. A shot of 400 by 400 gives 10,000 samples, of which more than 100 must differ.
        // An empty shot gives none and counts as not drawn.
        const QImage shot = start->webView()->grab().toImage();
        int differing = 0;
        for (int y = 0; y < shot.height(); y += 4) {
            for (int x = 0; x < shot.width(); x += 4)
                differing += shot.pixel(x, y) != shot.pixel(1, 1) ? 1 : 0;
        }
        return differing > 100;
    };
    QVERIFY2(QTest::qWaitFor(drawn, 20000), "the start page draws nothing");
}

void TestRecentPageX::cardsOpenWithADoubleClick()
{
    QDir dir(mDir.path());
    QVERIFY(storeRecent(dir, {"Garden.tessaravond", "Wedding.tessaravond", "Holiday.tessaravond"}));
    RecentProjectsNavigationPage *page = reachPage();
    QVERIFY(page);
    GridGraphics *grid = page->gridWidget()->mGrid;
    QCOMPARE(page->gridCount(), 3);
    QGraphicsView *view = page->gridWidget()->mView;
    // One shot serves all three cards. The conversion drops the alpha channel, so colours compare
    // directly with opaque white.
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.devicePixelRatio();
    for (int i = 0; i < 3; ++i) {
        auto *card = qobject_cast<ProjectGridItem *>(grid->gridItemForIndex(i));
        QVERIFY(card);
        const QRect rect = view->mapFromScene(card->mapToScene(card->rect())).boundingRect();
        // With a ratio of 2, a card at logical x 10 starts at pixel 20 of the shot, and its size
        // doubles as well.
        const QRect scaled(QPoint(int(rect.x() * ratio), int(rect.y() * ratio)), rect.size() * ratio);
        const QRectF picture = ProjectGridItem::imageRect(card->rect(), card->info().thumbnail,
                                                          DocumentManager::devicePixmapRatio());
        const QPoint pictureTopLeft = view->mapFromScene(card->mapToScene(picture.topLeft()));
        // White card interior left of the picture, the shadow darker just outside the picture's edge.
        QCOMPARE(shot.pixelColor(int((rect.x() + 4) * ratio), int((rect.y() + rect.height() / 2) * ratio)),
                 QColor(Qt::white));
        // The picture's width and height are in item units but are added to a view position, which
        // holds while the view shows the grid unscaled.
        const QPoint shadow(int((pictureTopLeft.x() + picture.width() / 2) * ratio),
                            int((pictureTopLeft.y() + picture.height() + 1) * ratio));
        QVERIFY2(qGray(shot.pixel(shadow)) < 254, "no shadow under the picture");
        // The bold name in the caption area.
        const QRect caption(scaled.x() + int(20 * ratio), scaled.bottom() - int(60 * ratio), scaled.width() - int(40 * ratio),
                            int(40 * ratio));
        QVERIFY2(darkIn(shot, caption, 120) > 10, "no name under the card");
    }

    int finished = 0;
    QString path;
    StartScreenWidget *screen = mainWindow()->startScreenWidget();
    // The flow's end is taken here, not by the document manager.
    screen->start([&] {
        ++finished;
        path = screen->resultFilePath();
    });
    auto *second = grid->gridItemForIndex(1);
    const QPoint centre = view->mapFromScene(second->mapToScene(second->rect().center()));
    // The events go to the viewport, where a graphics view receives its mouse input, and the
    // centre is in the viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(finished, 1);
    QCOMPARE(QFileInfo(path), QFileInfo(dir.filePath("Wedding.tessaravond")));
}

void TestRecentPageX::emptyListShowsTheNotice()
{
    // Replaces the list left by an earlier test, since the tests share one folder and one stored
    // list.
    QVERIFY(storeRecent(QDir(mDir.path()), {}));
    RecentProjectsNavigationPage *page = reachPage();
    QVERIFY(page);
    QCOMPARE(page->gridCount(), 0);
    QGraphicsView *view = page->gridWidget()->mView;
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.devicePixelRatio();
    const QPoint origin = view->mapFromScene(page->gridWidget()->mGrid->mapToScene(QPointF(0, 0)));
    // The icon's white disc against the page's ground at the painted place.
    const QColor icon = shot.pixelColor(int((origin.x() + 24) * ratio), int((origin.y() + 8) * ratio));
    QVERIFY2(qGray(icon.rgb()) > 245, qPrintable(icon.name()));
    // The notice's text starts 60 logical pixels right of the grid's origin, clear of the icon
    // checked above.
    QVERIFY(darkIn(shot, QRect(int((origin.x() + 60) * ratio), int(origin.y() * ratio), int(300 * ratio), int(48 * ratio)),
                   120) > 20);
    QVERIFY(!page->allProjectsLabel()->isVisible());
}

QTEST_MAIN(TestRecentPageX)
#include "tst_recentpage_x.moc"
