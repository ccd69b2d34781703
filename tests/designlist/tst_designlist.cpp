/*
 * Drives the design list from HTTP answer to painted cell and checks it through signals, logged
 * messages, request counts and pixels. Most tests put a body on the local server, have the
 * DesignManager singleton reload through loadList, then build a DesignGrid and inspect its cells.
 * Manager, image cache, log and server live on from test to test, so tests use thumbnail paths of
 * their own and compare counts with earlier ones. The first-use test depends on running before the
 * others.
 */
#include "DesignListSupport.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "view/scene/ProgressIndicator.h"
#include "widgets/workspace/DesignNavigator.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>
#include <QLayout>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// The messages that mark the end of a load, one for success and three for failure. loadList relies
// on a load logging one of them; a new way to end needs its prefix here, or the wait runs into its
// timeout.
const QStringList kListOutcomes = {QStringLiteral("Designs loaded:"), QStringLiteral("Error loading design list:"),
                                   QStringLiteral("Failed to parse JSON:"),
                                   QStringLiteral("No designs array found in JSON:")};

int listOutcomes()
{
    int count = 0;
    for (const QString &prefix : kListOutcomes)
        count += logCount(prefix);
    return count;
}

QStringList titles(const QList<DesignDefinition> &designs)
{
    QStringList list;
    for (const DesignDefinition &design : designs)
        list << design.title;
    return list;
}

// A port nothing listens on.
int closedPort()
{
    // Port 0 lets the system pick a free port. Once the probe closes, a connection to that number
    // is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// The design list read from a local update server, its grids and cells, offscreen.
class TestDesignList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // Qt Test runs slots in the order they are declared, and this one has to come first: it
    // expects a manager that has not loaded yet, one list request in total and absolute log
    // counts.
    void firstUseFetchesTheListOnceForEveryGrid();
    void listAnswers_data();
    void listAnswers();
    void largeAnswerIsQuotedOnlyUpToTheCap();
    void openableTargets_data();
    void openableTargets();
    void clicksOpenOnlyWebAddresses();
    void thumbnailsAreFetchedOnceAndKept();
    void largeThumbnailFitsTheCell();
    void thumbnailFailures_data();
    void thumbnailFailures();
    void cellGoneBeforeItsThumbnailArrives();
    void hoveredOrSelectedCellShowsTheMark();
    void navigatorHoldsOneGrid();

private:
    // Loads a list from the server and waits for the manager's verdict on it.
    bool loadList(const QByteArray &body, int status = 200);

    // Shared by all tests. Routes and request counts pile up during the run.
    DesignServer mServer;
};

void TestDesignList::initTestCase()
{
    // Installed before anything can load, since the log helpers see only what the handler has
    // captured.
    qInstallMessageHandler(captureMessage);
    // Fixes the language, so that title_de is preferred whatever the machine's locale.
    UserDefault::setUserLanguage(QStringLiteral("de"));
    QVERIFY(mServer.start());
}

void TestDesignList::init()
{
    // Runs before each test and each data row. It resets only what the server will answer; the
    // manager keeps the designs of the previous load until the next one.
    mServer.setList(kFixtureList);
}

bool TestDesignList::loadList(const QByteArray &body, int status)
{
    mServer.setList(body, status);
    // The count must be taken before the refresh, or an outcome logged at once would be missed.
    // True means only that the load ended, be it in success or failure; false means that 10
    // seconds passed without a verdict.
    const int before = listOutcomes();
    DesignManager::instance()->refreshDesignList();
    return QTest::qWaitFor([before] { return listOutcomes() > before; }, 10000);
}

void TestDesignList::firstUseFetchesTheListOnceForEveryGrid()
{
    // The grids are made before anything else asks for the manager, as a document opened
    // before the start ends would.
    DesignGrid first;
    DesignGrid second;
    // With no designs yet, a grid stays hidden.
    QVERIFY(first.isHidden());
    // The spy is still in time although the grids came first: the answer is handled in the event
    // loop, which doesn't run until the wait below.
    QSignalSpy changed(DesignManager::instance(), &DesignManager::designsChanged);
    QVERIFY(changed.wait(10000));
    DesignManager::instance();

    const QList<DesignDefinition> designs = DesignManager::instance()->designs();
    QCOMPARE(titles(designs), QStringList({"A", "B"}));
    // Relative thumbnail addresses are resolved against the directory of the list, so t/a.png
    // lands under /theme_server/folvane-designs/.
    QCOMPARE(designs.at(0).thumbnailUrl, QUrl(mServer.base() + QStringLiteral("t/a.png")));
    QCOMPARE(designs.at(1).thumbnailUrl, QUrl(mServer.base() + QStringLiteral("b.png")));
    QCOMPARE(designs.at(0).targetUrl, QUrl(QStringLiteral("https://h/a")));
    // Targets, unlike thumbnails, are not resolved: rel/b stays as written.
    QCOMPARE(designs.at(1).targetUrl.toString(), QStringLiteral("rel/b"));
    // The one warning belongs to C. The element 42 is passed over without this message.
    QCOMPARE(logCount(QStringLiteral("No thumbnail URL found for design:")), 1);
    QCOMPARE(logLines(QStringLiteral("Designs loaded:")), QStringList({"Designs loaded: 2"}));

    for (DesignGrid *grid : {&first, &second}) {
        QVERIFY(!grid->isHidden());
        QCOMPARE(titles(grid->designs()), QStringList({"A", "B"}));
        QCOMPARE(grid->mGrid->containers().size(), 2);
        QCOMPARE(grid->gridCaptionForIndex(1), QStringLiteral("B"));
    }
    // Leaves time for an unwanted second request to reach the server before counting.
    QTest::qWait(200);
    QCOMPARE(mServer.server.requestCount(kListPath), 1);
}

void TestDesignList::listAnswers_data()
{
    // A row gives the answer to serve and its effects: the warning prefix with how many new ones
    // to expect, whether designsChanged fires, and the titles held afterwards. An empty warning
    // skips the log check. With refused set, nothing reaches the server, so body and status don't
    // matter.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QStringList>("expected");

    const QStringList fixture{"A", "B"};
    // An empty list is a valid answer and clears the designs, while the failed loads further down
    // leave the fixture in place.
    QTest::newRow("empty array") << QByteArray("{\"designs\":[]}") << 200 << false << QString() << 0 << true << QStringList();
    // A designs key of the wrong type counts as an empty list, without a warning; only a missing
    // key is a failure.
    QTest::newRow("designs is no array") << QByteArray("{\"designs\":5}") << 200 << false << QString() << 0 << true
                                         << QStringList();
    QTest::newRow("connection refused") << QByteArray() << 200 << true << "Error loading design list:" << 1 << false << fixture;
    QTest::newRow("404") << QByteArray("gone") << 404 << false << "Error loading design list:" << 1 << false << fixture;
    QTest::newRow("no JSON") << QByteArray("{") << 200 << false << "Failed to parse JSON:" << 1 << false << fixture;
    QTest::newRow("no designs key") << QByteArray("{\"items\":[]}") << 200 << false
                                    << "No designs array found in JSON:" << 1 << false << fixture;
    QTest::newRow("top level is an array") << QByteArray("[{\"designs\":[]}]") << 200 << false
                                           << "No designs array found in JSON:" << 1 << false << fixture;
    // A bad element costs only itself: X is dropped with one warning and Y still loads.
    QTest::newRow("title given as a number")
        << QByteArray("{\"designs\":[{\"title_en\":7,\"thumbnailUrl\":\"x.png\",\"targetUrl\":\"https://h/x\"},"
                      "{\"title_en\":\"Y\",\"thumbnailUrl\":\"y.png\",\"targetUrl\":\"https://h/y\"}]}")
        << 200 << false << "No title found for design:" << 1 << true << QStringList({"Y"});
    QTest::newRow("German title wins over the English one")
        << QByteArray("{\"designs\":[{\"title_de\":\"Rosen\",\"title_en\":\"Roses\",\"title_fr\":\"Roses FR\","
                      "\"thumbnailUrl\":\"r.png\",\"targetUrl\":\"https://h/r\"}]}")
        << 200 << false << QString() << 0 << true << QStringList({"Rosen"});
    QTest::newRow("thumbnail given as a number")
        << QByteArray("{\"designs\":[{\"title_en\":\"X\",\"thumbnailUrl\":3,\"targetUrl\":\"https://h/x\"},"
                      "{\"title_en\":\"Y\",\"thumbnailUrl\":\"y.png\",\"targetUrl\":\"https://h/y\"}]}")
        << 200 << false << "No thumbnail URL found for design:" << 1 << true << QStringList({"Y"});
    // Gives two warnings, for X without a target and Y with an empty one. The string and the array
    // are skipped as non-objects before their target is looked at, so they add none.
    QTest::newRow("missing and empty target")
        << QByteArray("{\"designs\":[{\"title_en\":\"X\",\"thumbnailUrl\":\"x.png\"},\"text\",[1],"
                      "{\"title_en\":\"Y\",\"thumbnailUrl\":\"y.png\",\"targetUrl\":\"\"},"
                      "{\"title_en\":\"Z\",\"thumbnailUrl\":\"z.png\",\"targetUrl\":\"https://h/z\"}]}")
        << 200 << false << "No target URL found for design:" << 2 << true << QStringList({"Z"});
}

void TestDesignList::listAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, refused);
    QFETCH(QString, warning);
    QFETCH(int, warnings);
    QFETCH(bool, changes);
    QFETCH(QStringList, expected);

    DesignGrid grid;
    // Starts each row from A and B, so that a failed load has something to keep. The spy is
    // created after this load and doesn't count its signal.
    QVERIFY(loadList(kFixtureList));
    QVERIFY(!grid.isHidden());
    const int warningsBefore = warning.isEmpty() ? 0 : logCount(warning);
    QSignalSpy changed(DesignManager::instance(), &DesignManager::designsChanged);

    if (refused)
        ProductUpdater::setRequestBase(QStringLiteral("http://127.0.0.1:%1/updates/").arg(closedPort()));
    // The result is only stored here, because a failing QVERIFY returns at once and would leave
    // the closed port as request base for the tests that follow.
    const bool answered = loadList(body, status);
    ProductUpdater::setRequestBase(mServer.server.url(QStringLiteral("/updates/")));
    QVERIFY(answered);

    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(titles(DesignManager::instance()->designs()), expected);
    // The grid is visible exactly when there are designs, also after a failure that kept the old
    // ones.
    QCOMPARE(grid.isHidden(), expected.isEmpty());
    QCOMPARE(grid.mGrid->containers().size(), expected.size());
    if (!warning.isEmpty())
        QCOMPARE(logCount(warning), warningsBefore + warnings);
    if (changes)
        QCOMPARE(logLines(QStringLiteral("Designs loaded:")).constLast(),
                 QStringLiteral("Designs loaded: %1").arg(expected.size()));
}

void TestDesignList::largeAnswerIsQuotedOnlyUpToTheCap()
{
    // About 5 MB of valid JSON without the list.
    QByteArray body = "{\"other\":\"";
    // The filler sits in a key other than designs, so the answer parses but ends in the warning
    // that quotes it.
    body += QByteArray(5 * 1024 * 1024, 'x');
    body += "\"}";
    const QString prefix = QStringLiteral("No designs array found in JSON:");
    const int before = logCount(prefix);
    QVERIFY(loadList(body));
    const QStringList lines = logLines(prefix);
    QCOMPARE(lines.size(), before + 1);
    // Room for the prefix, a space, the quoted text up to the limit and one more character.
    // Without the cap the line would run to more than 5 million characters.
    QVERIFY2(lines.constLast().size() <= prefix.size() + 1 + DesignManager::kQuotedTextLimit + 1,
             qPrintable(QString::number(lines.constLast().size())));
    QVERIFY(lines.constLast().contains(QStringLiteral("\"other\"")));

    // The same for an element.
    QByteArray element = "{\"designs\":[{\"title_en\":\"X\",\"thumbnailUrl\":\"x.png\",\"note\":\"";
    // The element has title and thumbnail but no target, so it is the target warning that quotes
    // its 100,000 characters.
    element += QByteArray(100000, 'y');
    element += "\"}]}";
    QVERIFY(loadList(element));
    const QString last = logLines(QStringLiteral("No target URL found for design:")).constLast();
    QVERIFY(last.size() <= QStringLiteral("No target URL found for design:").size() + 1 + DesignManager::kQuotedTextLimit + 1);
}

void TestDesignList::openableTargets_data()
{
    // Openable means http or https together with a host; the rows break one condition or the
    // other.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("openable");

    QTest::newRow("https") << "https://h/a" << true;
    QTest::newRow("http with port and query") << "http://h:8080/a?x=1" << true;
    // QUrl lowercases the scheme while parsing, so capitals make no difference.
    QTest::newRow("scheme in capitals") << "HTTPS://H/a" << true;
    QTest::newRow("relative") << "rel/b" << false;
    // This row has a host but no scheme, the next a scheme but no host, since without slashes
    // "rel" is only a path.
    QTest::newRow("scheme-relative") << "//h/a" << false;
    QTest::newRow("https without host") << "https:rel" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("application scheme") << "mailto:someone@example.org" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDesignList::openableTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, openable);
    QCOMPARE(DesignGridItem::isOpenableTarget(QUrl(target, QUrl::TolerantMode)), openable);
}

void TestDesignList::clicksOpenOnlyWebAddresses()
{
    QVERIFY(loadList(kFixtureList));
    // In place before the first click, so no address gets through to the system's browser.
    UrlCatcher catcher;
    DesignGrid grid;
    grid.resize(300, 600);
    grid.show();
    // The clicks go to viewport positions, so the view has to be on screen and laid out before
    // they are worked out.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    DesignGridItem *a = designCell(&grid, 0);
    DesignGridItem *b = designCell(&grid, 1);
    QVERIFY(a && b);

    // Only the left button opens a target.
    QTest::mouseClick(grid.mView->viewport(), Qt::RightButton, {}, viewportPoint(&grid, a));
    QCOMPARE(catcher.opened.size(), 0);

    // Not selected beforehand, and it still opens.
    QVERIFY(!grid.mGrid->selectedIndices().contains(0));
    QTest::mouseClick(grid.mView->viewport(), Qt::LeftButton, {}, viewportPoint(&grid, a));
    QCOMPARE(catcher.opened, QList<QUrl>({QUrl(QStringLiteral("https://h/a"))}));

    const int refusals = logCount(QStringLiteral("Design target not opened"));
    // B's target is the relative rel/b, so the click is refused with one log line and the catcher
    // still holds just the address of A.
    QTest::mouseClick(grid.mView->viewport(), Qt::LeftButton, {}, viewportPoint(&grid, b));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(logCount(QStringLiteral("Design target not opened")), refusals + 1);
}

void TestDesignList::thumbnailsAreFetchedOnceAndKept()
{
    // A path no other test uses, so the request count starts at zero and the image cache can't
    // hold the picture yet.
    const QString path = kDesignsPath + QStringLiteral("k/keep.png");
    mServer.server.setRoute(path, {200, pngBytes(kThumbA, QSize(300, 100))});
    const QByteArray list = "{\"designs\":[{\"title_en\":\"K\",\"thumbnailUrl\":\"k/keep.png\",\"targetUrl\":\"https://h/k\"}]}";
    QVERIFY(loadList(list));
    DesignGrid grid;
    DesignGridItem *cell = designCell(&grid, 0);
    QVERIFY(cell);
    const double ratio = cell->gridAspectRatio();
    // The cell has a fixed shape of 500 to 355, about 1.41, before any picture is there. The 3 to
    // 1 thumbnail must not change it.
    QVERIFY(qAbs(ratio - 500.0 / 355.0) < 1e-9);

    // Repaints while the thumbnail is on its way ask no second time.
    renderDesignCell(cell);
    renderDesignCell(cell);
    // Painting is what starts the download, and it finishes only while the event loop runs inside
    // this wait. Both paints above thus happen with the request still open.
    QTRY_VERIFY(!GenericNetworkLoader::instance()->getCachedPixmap(cell->design().thumbnailUrl).isNull());
    QCOMPARE(mServer.server.requestCount(path), 1);
    QVERIFY(!cell->hasPixmapError());
    // A wide picture leaves the shape of the cell as it was.
    QCOMPARE(cell->gridAspectRatio(), ratio);

    const QImage image = renderDesignCell(cell);
    const QRectF bounds = cell->boundingRect();
    // The thumbnail sits 5 px above the middle; below the caption and away from the mark.
    QVERIFY(nearColour(image.pixelColor(int(bounds.width() / 2) - 40, int(bounds.height() / 2) - 5), kThumbA));
    // The ground is white wherever the picture does not reach.
    QVERIFY(nearColour(image.pixelColor(1, int(bounds.height()) - 2), Qt::white));

    // refresh() deletes the cells and makes new ones, so the old pointer must not be used
    // afterwards. QPointer turns null when its object dies, which proves the rebuild.
    QPointer<DesignGridItem> old(cell);
    grid.refresh();
    DesignGridItem *rebuilt = designCell(&grid, 0);
    QVERIFY(old.isNull());
    QVERIFY(rebuilt);
    // The new cell finds the picture in the loader's cache, so the count stays at 1 even after the
    // pause.
    renderDesignCell(rebuilt);
    QTest::qWait(200);
    QCOMPARE(mServer.server.requestCount(path), 1);
}

void TestDesignList::largeThumbnailFitsTheCell()
{
    const QString path = kDesignsPath + QStringLiteral("tall.png");
    // At 1 to 6 the picture is far taller than the cell's shape, so its height decides the scale.
    mServer.server.setRoute(path, {200, pngBytes(kThumbB, QSize(200, 1200))});
    const QByteArray list = "{\"designs\":[{\"title_en\":\"T\",\"thumbnailUrl\":\"tall.png\",\"targetUrl\":\"https://h/t\"}]}";
    QVERIFY(loadList(list));
    DesignGrid grid;
    DesignGridItem *cell = designCell(&grid, 0);
    QVERIFY(cell);
    renderDesignCell(cell);
    QTRY_VERIFY(!GenericNetworkLoader::instance()->getCachedPixmap(cell->design().thumbnailUrl).isNull());
    // Unselected, so the mark does not cover the middle.
    grid.mGrid->setSelectedIndices({});
    const QImage image = renderDesignCell(cell);
    const int w = image.width();
    const int h = image.height();
    // The same 5 px above the middle where cells place their thumbnail.
    QVERIFY(nearColour(image.pixelColor(w / 2, h / 2 - 5), kThumbB));
    // Drawn at its own size the picture would cover the whole height of the cell.
    QVERIFY(nearColour(image.pixelColor(w / 2, h - 3), Qt::white));
    QVERIFY(nearColour(image.pixelColor(w / 2, 1), Qt::white));
}

void TestDesignList::thumbnailFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Left empty where the text comes from the network layer; then only the number of new messages
    // is checked, not their wording.
    QTest::addColumn<QString>("error");

    QTest::newRow("404") << 404 << QByteArray("not here") << QString();
    // The download succeeds here and decoding fails, so both kinds of failure have to end in the
    // same cell state.
    QTest::newRow("bytes of no picture") << 200 << QByteArray("GIF89a but not really") << "Invalid image data";
}

void TestDesignList::thumbnailFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    // Builds a path per row from its name without spaces, such as fail-404.png or
    // fail-bytesofnopicture.png. A shared path would mix up the request counts of the rows.
    const QString name = QStringLiteral("fail-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).remove(' '));
    mServer.server.setRoute(kDesignsPath + name, {status, body});
    const QString list = QStringLiteral("{\"designs\":[{\"title_en\":\"F\",\"thumbnailUrl\":\"%1\",\"targetUrl\":\"https://h/f\"}]}");
    QVERIFY(loadList(list.arg(name).toUtf8()));
    DesignGrid grid;
    DesignGridItem *cell = designCell(&grid, 0);
    QVERIFY(cell);
    const int before = logCount(QStringLiteral("Image load error:"));
    renderDesignCell(cell);
    QTRY_VERIFY(cell->hasPixmapError());
    const QStringList lines = logLines(QStringLiteral("Image load error:"));
    QCOMPARE(lines.size(), before + 1);
    if (!error.isEmpty())
        QCOMPARE(lines.constLast(), QStringLiteral("Image load error: ") + error);
    // Either state will do: no indicator was ever made, or it is hidden again.
    QTRY_VERIFY(!cell->loadingIndicator() || !cell->loadingIndicator()->isVisible());
    // A failed cell asks no more on later paints.
    renderDesignCell(cell);
    // Time for a retry to show up at the server, if the paint had started one.
    QTest::qWait(200);
    QCOMPARE(mServer.server.requestCount(kDesignsPath + name), 1);
}

void TestDesignList::cellGoneBeforeItsThumbnailArrives()
{
    const QString path = kDesignsPath + QStringLiteral("late.png");
    // The final true makes the server hold the answer back until release(), so the test decides
    // when the picture arrives.
    mServer.server.setRoute(path, {200, pngBytes(kThumbB, QSize(50, 50)), QByteArray(), true});
    const QByteArray list = "{\"designs\":[{\"title_en\":\"L\",\"thumbnailUrl\":\"late.png\",\"targetUrl\":\"https://h/l\"}]}";
    QVERIFY(loadList(list));
    // Built from the server's address, because the cell that knows it no longer exists when the
    // cache is checked.
    const QUrl url(mServer.base() + QStringLiteral("late.png"));
    {
        DesignGrid grid;
        DesignGridItem *cell = designCell(&grid, 0);
        QVERIFY(cell);
        renderDesignCell(cell);
        // Waits until the request has reached the server, so the grid is destroyed with the
        // download truly under way.
        QTRY_COMPARE(mServer.server.requestCount(path), 1);
    }
    mServer.server.release();
    // The loader still takes the picture; the cell that asked for it is gone.
    QTRY_VERIFY(!GenericNetworkLoader::instance()->getCachedPixmap(url).isNull());
    // Keeps the event loop running a little longer, so that a late call into the deleted cell
    // would surface in this test and not in the next.
    QTest::qWait(100);
}

void TestDesignList::hoveredOrSelectedCellShowsTheMark()
{
    const QString path = kDesignsPath + QStringLiteral("mark.png");
    // Nearly the shape of the cell, 1.42 against 1.41, so the thumbnail covers the area around the
    // mark. Both cells share the address, so the second one can paint from the cache once the
    // first has loaded it.
    mServer.server.setRoute(path, {200, pngBytes(kThumbB, QSize(355, 250))});
    const QByteArray list = "{\"designs\":[{\"title_en\":\"M\",\"thumbnailUrl\":\"mark.png\",\"targetUrl\":\"https://h/m\"},"
                            "{\"title_en\":\"N\",\"thumbnailUrl\":\"mark.png\",\"targetUrl\":\"https://h/n\"}]}";
    QVERIFY(loadList(list));
    DesignGrid grid;
    DesignGridItem *cell = designCell(&grid, 0);
    DesignGridItem *other = designCell(&grid, 1);
    QVERIFY(cell && other);
    renderDesignCell(cell);
    QTRY_VERIFY(!GenericNetworkLoader::instance()->getCachedPixmap(cell->design().thumbnailUrl).isNull());
    // A selected cell shows the mark too, so the selection is cleared to get a plain picture to
    // compare with.
    grid.mGrid->setSelectedIndices({});

    const QColor highlight(QStringLiteral("#FF6014"));
    const QRectF bounds = cell->boundingRect();
    const QPoint centre = bounds.center().toPoint();
    // Inside the circle but left of the white mark drawn in its middle.
    const QPoint ring = centre - QPoint(15, 0);

    QImage plain = renderDesignCell(cell);
    QVERIFY(!nearColour(plain.pixelColor(ring), highlight, 30));

    // The event goes straight to the cell through the scene, so neither a shown window nor the
    // real mouse position plays a part.
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    grid.mScene->sendEvent(cell, &enter);
    QVERIFY(cell->isHovered());
    QCOMPARE(cell->cursor().shape(), Qt::PointingHandCursor);
    QImage hovered = renderDesignCell(cell);
    // The wider tolerance of 30 per channel allows for blending with the thumbnail and for
    // smoothed edges.
    QVERIFY(nearColour(hovered.pixelColor(ring), highlight, 30));
    QVERIFY(nearColour(hovered.pixelColor(centre), Qt::white, 30));
    // Outside the circle the thumbnail shows as before.
    QCOMPARE(hovered.pixelColor(centre - QPoint(30, 0)), plain.pixelColor(centre - QPoint(30, 0)));

    // Leaving must undo both the mark and the cursor.
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    grid.mScene->sendEvent(cell, &leave);
    QVERIFY(!cell->isHovered());
    QCOMPARE(cell->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!nearColour(renderDesignCell(cell).pixelColor(ring), highlight, 30));

    // Selection alone brings up the mark, without hover, and only on the cell selected.
    grid.mGrid->setSelectedIndices({1});
    QVERIFY(nearColour(renderDesignCell(other).pixelColor(ring), highlight, 30));
    QVERIFY(!nearColour(renderDesignCell(cell).pixelColor(ring), highlight, 30));
}

void TestDesignList::navigatorHoldsOneGrid()
{
    NavigationWidget stack;
    auto *page = new DesignNavigator(nullptr, &stack);
    QCOMPARE(page->title(), QStringLiteral("Design"));
    QCOMPARE(page->findChildren<DesignGrid *>().size(), 1);
    QCOMPARE(page->findChildren<DesignGrid *>().constFirst(), page->grid());
    // Looks for the layout that holds the grid directly; indexOf gives -1 for the others.
    QLayout *holder = nullptr;
    for (QLayout *layout : page->findChildren<QLayout *>())
        if (layout->indexOf(page->grid()) >= 0)
            holder = layout;
    QVERIFY(holder);
    QCOMPARE(holder->contentsMargins(), QMargins(0, 0, 5, 0));
    QCOMPARE(holder->spacing(), 0);
    // Deleting the page first takes it out of its parent, so the stack doesn't delete it again
    // when it goes out of scope.
    delete page;
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDesignList)
#include "tst_designlist.moc"
