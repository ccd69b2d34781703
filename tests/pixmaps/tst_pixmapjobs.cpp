/*
 * Loads stored images and linked files through a real project's ImageManager and checks what is
 * handed back to the object that asked. A test builds a payload from a receiver, a slot and a key
 * or URL with a size, and often holds the queue with a QueueBlock while it cancels, replaces or
 * repeats the request. Deliveries reach recording slots through the event loop or, on some
 * cancellations, inside the cancelling call, so tests count them both at once and after a wait.
 * Two further places are checked: the manager's table of pending requests, with one entry per
 * receiver, and the static ImageManager::_cache, which is not tied to one project.
 */
#include "app/AsyncQueueManager.h"
#include "app/AsyncRunner.h"
#include "app/UserDefault.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/ImageManager.h"
#include "images/LinkPixmapLoadPayload.h"
#include "images/LinkPixmapLoadRunner.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/HashPixmapGridItem.h"
#include "widgets/browser/ImageDetailContentWidget.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"

#include "QueueBlock.h"
#include "TestSupport.h"

#include <QApplication>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The slots are found by the SLOT strings further down, so a renamed slot or a changed parameter
// type still compiles and shows up only as a missing delivery.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Payloads are kept as copies in order of arrival, so their flags can be read after the job
    // has ended and a second delivery shows as a second entry.
    QList<HashPixmapLoadPayload> stored;
    QList<LinkPixmapLoadPayload> links;

public Q_SLOTS:
    void onDidHashPixmap(const HashPixmapLoadPayload &payload) { stored.append(payload); }
    void onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload) { links.append(payload); }
};

// An image box view that records what it is given.
class BoxView : public ImageItemGraphics
{
    Q_OBJECT

public:
    BoxView()
        : ImageItemGraphics(nullptr, false, nullptr)
    {
    }
    // The order counts: a smaller request that was cancelled for a larger one is expected first,
    // the larger one last.
    QList<HashPixmapLoadPayload> stored;

public Q_SLOTS:
    void onDidLoadHiResPixmap(const HashPixmapLoadPayload &payload) { stored.append(payload); }
};

// An image box view that asks for its picture at the given sizes whenever it is painted.
class PaintingBox : public BoxView
{
    Q_OBJECT

public:
    // Not owned. paint() touches it only while sizes has entries, so sizes must be emptied before
    // the project that owns the manager is closed.
    ImageManager *manager = nullptr;
    QString imageId;
    // Empty means that a paint asks for nothing. A test fills it just before one repaint, so that
    // the paints from showing the window start no loads.
    QList<QSize> sizes;
    // What it was given, kept by the test also once the box is gone.
    std::shared_ptr<QList<HashPixmapLoadPayload>> given = std::make_shared<QList<HashPixmapLoadPayload>>();

    // Must not be empty, or the scene would have no area to paint and paint() would not be called.
    QRectF boundingRect() const override { return QRectF(0.0, 0.0, 50.0, 50.0); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // Nothing is drawn; the requests go out in list order from inside the paint, so {40x30,
        // 320x240} asks for the small picture first and the large one second.
        for (const QSize &size : std::as_const(sizes)) {
            HashPixmapLoadPayload payload(this, SLOT(onGiven(HashPixmapLoadPayload)));
            payload.setKey(ImageCacheKey(imageId, size));
            manager->loadHashPixmapAsync(payload);
        }
    }

public Q_SLOTS:
    // Writes through the shared pointer, so a test holding its own copy of the pointer still sees
    // these deliveries after deleting the box.
    void onGiven(const HashPixmapLoadPayload &payload) { given->append(payload); }
};

// Built on the real detail widget because one test emits its urlChanged signal and expects the
// pending load to be cancelled by that.
class DetailView : public ImageDetailContentWidget
{
    Q_OBJECT

public:
    QList<LinkPixmapLoadPayload> links;

public Q_SLOTS:
    void onDidCacheLinkPixmap(const LinkPixmapLoadPayload &payload) { links.append(payload); }
};

// Signatures are written in Qt's normalised form: HashPixmapLoadPayload without const and &
// matches a slot that takes a const reference.
const char *const kHashSlot = SLOT(onDidHashPixmap(HashPixmapLoadPayload));
const char *const kBoxSlot = SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload));
const char *const kLinkSlot = SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload));

// The buffer writes straight into the returned array, so the result holds the same bytes a file of
// that format would.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Red grows from left to right and green from top to bottom, so a pixel's colour tells its place.
// At x = 100 of 200 red is 100 * 255 / 200 = 127, and the same holds for green at half height; the
// link tests look for that middle value after scaling.
QImage gradient(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    return image;
}

// Log lines of the running test, from any thread.
QtMessageHandler sPreviousHandler = nullptr;

// Runs on whichever thread logs. The inner block ends the lock before the previous handler is
// called, so a handler that logs again cannot deadlock on the mutex.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&sLogMutex);
        sLog.append(text);
    }
    if (sPreviousHandler)
        sPreviousHandler(type, context, text);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a row may
// close the project without disturbing the next one.
class TestPixmapJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void storedImageOutcomes_data();
    void storedImageOutcomes();
    void jobCancelledWhileQueuedIsDeliveredOnce();
    void smallerRequestWhileLoadingStartsNothing();
    void largerRequestCancelsQueuedSmallerOne();
    void largerRequestWhileSmallerRunsIsOutdated();
    void gridCellLeavingTheViewCancelsItsQueuedLoad();
    void loadsAskedForInAPaint_data();
    void loadsAskedForInAPaint();
    void storedImageCellDrawsWhatItLoaded_data();
    void storedImageCellDrawsWhatItLoaded();

    void linkLoadsAtTheFittingSize_data();
    void linkLoadsAtTheFittingSize();
    void linkThatCannotBeLoaded();
    void newerLinkRequestMakesTheFirstOutdated();
    void cacheOnlyLoadCancelledIsStillCachedAndDelivered();
    void detailViewChangingItsUrlCancelsTheLoad();
    void colourConversionLogLeavesOutTheQuery();

private:
    // The returned id is what ImageCacheKey takes. Callers check that it is not empty before they
    // load, so a store that refuses the bytes is not mistaken for a failed load.
    QString storeImage(const QByteArray &bytes)
    {
        return mProject->dbFile()->addImage(bytes, DbFile::ImageType(0), QString());
    }
    // Files live in the test's own temporary directory and go with it in cleanup(). A failed write
    // gives an empty URL.
    QUrl writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = mDir->filePath(name);
        if (!writeBytes(path, bytes))
            return QUrl();
        return QUrl::fromLocalFile(path);
    }
    // Goes through mProject on each call, so it must not be used once a test has closed the
    // project.
    ImageManager *images() const { return mProject->imageManager(); }
    // Only builds the payload. A test can keep it and later compare its key with that of the
    // delivered one.
    HashPixmapLoadPayload request(QObject *receiver, const char *slot, const QString &id, const QSize &size)
    {
        HashPixmapLoadPayload payload(receiver, slot);
        payload.setKey(ImageCacheKey(id, size));
        return payload;
    }
    // Aspect mode and cache-only flag stay at the payload's defaults; tests that need other values
    // set them before loading.
    LinkPixmapLoadPayload linkRequest(QObject *receiver, const char *slot, const QUrl &url, const QSize &size)
    {
        LinkPixmapLoadPayload payload(receiver, slot);
        payload.mUrl = url;
        payload.mSize = size;
        return payload;
    }
    // Runs the event loop while it waits, and queued deliveries need that to arrive. It returns as
    // soon as the condition holds, so the ten seconds are spent only on failure.
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

    // Declared before mProject and therefore destroyed after it, the same order that cleanup()
    // keeps.
    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Project> mProject;
    QString mImageId;
};

// If a check fails here, Qt Test does not run the test function, so the tests can take mProject
// and mImageId as set.
void TestPixmapJobs::init()
{
    // One page job and one side-bar job at a time, so a test decides what is queued.
    UserDefault::setPerformanceOption(0);
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mProject = std::make_unique<Project>();
    QString error;
    QVERIFY2(mProject->createFile(&error), qPrintable(error));
    // 400x300 has the shape of the sizes asked for later, such as 40x30, 200x150 and 320x240, so
    // these results match the requested size exactly.
    mImageId = storeImage(encoded(gradient(QSize(400, 300)), "PNG"));
    QVERIFY(!mImageId.isEmpty());
}

void TestPixmapJobs::cleanup()
{
    // Lets deliveries that are already queued arrive while the project still exists.
    QTest::qWait(20);
    mProject.reset();
    // Objects given to deleteLater() during the teardown are deleted now instead of in the middle
    // of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mDir.reset();
}

void TestPixmapJobs::storedImageOutcomes_data()
{
    // "missing" stands for an id the store lacks, "decoded" for both image and pixmap being
    // filled, and "success" for what the payload reports about itself.
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("success");

    QTest::newRow("stored image") << "stored" << false << false << true << true;
    QTest::newRow("stored wide-gamut image") << "wide" << false << false << true << true;
    QTest::newRow("id the store lacks") << "absent" << false << true << false << false;
    // Cancelled before the store is asked, so the id is not reported as missing, and a cancelled
    // stored-image load counts as a success. A cancelled link load does not.
    QTest::newRow("id the store lacks, cancelled") << "absent" << true << false << false << true;
    QTest::newRow("bytes that do not decode") << "truncated" << false << false << false << false;
}

void TestPixmapJobs::storedImageOutcomes()
{
    QFETCH(QString, which);
    QFETCH(bool, cancel);
    QFETCH(bool, missing);
    QFETCH(bool, decoded);
    QFETCH(bool, success);

    QString id = mImageId;
    if (which == QLatin1String("absent"))
        id = QStringLiteral("0123456789abcdef0123456789abcdef");
    if (which == QLatin1String("truncated")) {
        // The header still tells the size, so the bytes are stored; the pixel data is damaged.
        QByteArray damaged = encoded(gradient(QSize(64, 48)), "PNG");
        // In a PNG the letters IDAT open the pixel data; 12 bytes further on skips those four
        // letters and the first eight data bytes. Stopping 20 bytes before the end spares the
        // closing chunk. The length stays the same and each byte touched does change, since the
        // XOR value is not zero.
        for (int i = int(damaged.indexOf("IDAT")) + 12; i < damaged.size() - 20; ++i)
            damaged[i] = char(damaged[i] ^ 0x5a);
        id = storeImage(damaged);
        QVERIFY(!id.isEmpty());
    }
    if (which == QLatin1String("wide")) {
        QImage wide = gradient(QSize(64, 48));
        // This only labels the pixels and converts nothing. The PNG carries the label, which gives
        // the loader something to convert from.
        wide.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        id = storeImage(encoded(wide, "PNG"));
        QVERIFY(!id.isEmpty());
    }

    Receiver receiver;
    // Keeps the job queued so that the cancelling row reaches it before it starts. In these tests
    // the flag is false around stored-image loads and true around link loads.
    QueueBlock block(false);
    QVERIFY(images()->loadHashPixmapAsync(request(&receiver, kHashSlot, id, QSize(200, 150))));
    // Jobs are cancelled by their receiver, not by key, so no handle to the job is needed.
    if (cancel)
        QVERIFY(AsyncQueueManager::instance()->tryCancellingRunner(&receiver));
    // Has to come before the wait, as the held job would not run otherwise.
    block.open();
    QVERIFY(waitFor([&] { return !receiver.stored.isEmpty(); }));

    const HashPixmapLoadPayload &result = receiver.stored.first();
    QCOMPARE(result.isCancelled(), cancel);
    QCOMPARE(result.mImageMissing, missing);
    QCOMPARE(!result.mImage.isNull(), decoded);
    QCOMPARE(!result.mPixmap.isNull(), decoded);
    QCOMPARE(result.success(), success);
    // Only bytes that fail to decode count as an error; an id the store lacks leaves the count at
    // zero.
    QCOMPARE(result.mErrorCount > 0, which == QLatin1String("truncated"));
    if (decoded) {
        // The result has the requested size even when the photo is smaller: the 64x48 wide-gamut
        // one is enlarged 3.125 times to 200x150.
        QCOMPARE(result.mPixmap.size(), QSize(200, 150));
        QVERIFY(!ImageManager::_cache.pixmapForKey(result.key()).isNull());
        // Display pictures are sRGB, whatever the photo was taken in.
        if (which == QLatin1String("wide"))
            QCOMPARE(result.mImage.colorSpace(), QColorSpace(QColorSpace::SRgb));
    }
    // Checked for every row, because the entry has to go whatever the outcome was.
    QVERIFY(!images()->hashPixmapRequests().contains(&receiver));
}

// A cancelled queued job is handed back inside tryCancellingRunner(), so the count is already 1
// before any event is processed. When the block goes out of scope the queue moves on, and the wait
// after it would reveal a second delivery.
void TestPixmapJobs::jobCancelledWhileQueuedIsDeliveredOnce()
{
    Receiver receiver;
    {
        QueueBlock block(false);
        QVERIFY(images()->loadHashPixmapAsync(request(&receiver, kHashSlot, mImageId, QSize(40, 30))));
        QVERIFY(AsyncQueueManager::instance()->tryCancellingRunner(&receiver));
        QCOMPARE(receiver.stored.size(), 1);
    }
    QTest::qWait(200);
    QCOMPARE(receiver.stored.size(), 1);
    QVERIFY(receiver.stored.first().isCancelled());
    QVERIFY(receiver.stored.first().mPixmap.isNull());
}

// The second request is accepted but gets no job and no delivery of its own. The 200x150 load
// comes back marked outdated and without a pixmap, since 100x75 was asked for last, yet its
// picture is in the cache.
void TestPixmapJobs::smallerRequestWhileLoadingStartsNothing()
{
    BoxView box;
    QueueBlock block(false);
    const HashPixmapLoadPayload first = request(&box, kBoxSlot, mImageId, QSize(200, 150));
    QVERIFY(images()->loadHashPixmapAsync(first));
    QVERIFY(images()->loadHashPixmapAsync(request(&box, kBoxSlot, mImageId, QSize(100, 75))));
    block.open();
    QVERIFY(waitFor([&] { return !box.stored.isEmpty(); }));
    // Gives a second load, if one had been started, time to arrive and spoil the count below.
    QTest::qWait(200);

    QCOMPARE(box.stored.size(), 1);
    const HashPixmapLoadPayload &delivered = box.stored.first();
    QCOMPARE(delivered.key().hash(), first.key().hash());
    QVERIFY(!delivered.isCancelled());
    QVERIFY(delivered.mOutdated);
    QVERIFY(delivered.mPixmap.isNull());
    QVERIFY(!ImageManager::_cache.pixmapForKey(first.key()).isNull());
    QVERIFY(!images()->hashPixmapRequests().contains(&box));
}

// A queued smaller job is finished with inside the second call. The larger request therefore keeps
// its own entry and comes back with its pixmap, unlike in the next test, where the smaller job is
// already running.
void TestPixmapJobs::largerRequestCancelsQueuedSmallerOne()
{
    BoxView box;
    QueueBlock block(false);
    QVERIFY(images()->loadHashPixmapAsync(request(&box, kBoxSlot, mImageId, QSize(40, 30))));
    const HashPixmapLoadPayload larger = request(&box, kBoxSlot, mImageId, QSize(320, 240));
    QVERIFY(images()->loadHashPixmapAsync(larger));
    // The smaller one is given back at once, cancelled.
    QCOMPARE(box.stored.size(), 1);
    QVERIFY(box.stored.first().isCancelled());
    QCOMPARE(box.stored.first().key().size(), QSize(40, 30));

    block.open();
    QVERIFY(waitFor([&] { return box.stored.size() == 2; }));
    const HashPixmapLoadPayload &result = box.stored.last();
    QCOMPARE(result.key().hash(), larger.key().hash());
    QVERIFY(!result.isCancelled());
    QVERIFY(!result.mOutdated);
    QCOMPARE(result.mPixmap.size(), QSize(320, 240));
}

void TestPixmapJobs::largerRequestWhileSmallerRunsIsOutdated()
{
    BoxView box;
    // Nothing ahead: the smaller job starts at once and counts as running.
    QVERIFY(images()->loadHashPixmapAsync(request(&box, kBoxSlot, mImageId, QSize(41, 31))));
    // No other test asks for 41x31 or 321x241, so a picture found in the cache under the larger
    // size comes from this test.
    const HashPixmapLoadPayload larger = request(&box, kBoxSlot, mImageId, QSize(321, 241));
    QVERIFY(images()->loadHashPixmapAsync(larger));
    QVERIFY(waitFor([&] { return box.stored.size() == 2; }));
    // The cancelled job is delivered once, however early its body saw the cancellation.
    QTest::qWait(200);
    QCOMPARE(box.stored.size(), 2);

    QVERIFY(box.stored.first().isCancelled());
    const HashPixmapLoadPayload &result = box.stored.last();
    QCOMPARE(result.key().hash(), larger.key().hash());
    // The cancelled job took the box's entry with it.
    QVERIFY(result.mOutdated);
    // An outdated delivery brings no pixmap, but the work is not lost: the decoded picture is
    // still put in the cache.
    QVERIFY(result.mPixmap.isNull());
    QVERIFY(!ImageManager::_cache.pixmapForKey(larger.key()).isNull());
}

namespace {

// Supplies the grid with one link cell per URL. The grid asks for the count and creates its cells
// through these two overrides.
class LinkCells : public GridGraphicsDelegate
{
public:
    QList<QUrl> urls;
    Document *document = nullptr;
    // Set after construction, because the grid's constructor already takes this delegate. It must
    // be filled in before the grid creates cells, which are given it.
    GridGraphics *grid = nullptr;

    int gridCount() const override { return int(urls.size()); }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override
    {
        // value() yields an empty URL for an index outside the list instead of asserting. The same
        // URL fills both parts of the link.
        return new LinkPixmapGridItem(index, grid, document, false, PixmapGridItem::RatingNone,
                                      LinkInformation{urls.value(index), urls.value(index)});
    }
};

} // namespace

void TestPixmapJobs::gridCellLeavingTheViewCancelsItsQueuedLoad()
{
    LinkCells cells;
    cells.document = mProject.get();
    // Thirty cells are more than the 200x120 view can show, which gives the scroll bar the range
    // to push the first one out. Widths run from 60 to 89, so no two files are alike.
    for (int i = 0; i < 30; ++i)
        cells.urls.append(writeFile(QStringLiteral("cell%1.png").arg(i), encoded(gradient(QSize(60 + i, 40)), "PNG")));
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    view.resize(200, 120);
    // Every load the first paint asks for waits behind this block.
    QueueBlock block(true);
    GridGraphics *grid = new GridGraphics(&view, &cells);
    cells.grid = grid;
    scene.addItem(grid);
    grid->setPolicy(50, 3, 3, 1.0, 50);
    grid->refresh(false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto *first = qobject_cast<LinkPixmapGridItem *>(grid->gridItemForIndex(0));
    QVERIFY(first);
    QSignalSpy invisible(first, &PixmapGridItem::itemGetsInvisible);
    QVERIFY(images()->linkPixmapRequests().contains(first));
    // The view is scrolled twice, yet the cell may announce only once that it has left.
    view.verticalScrollBar()->setValue(1);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(invisible.size(), 1);
    // Cancelled before anything was decoded: the entry is gone and nothing was cached.
    QVERIFY(!images()->linkPixmapRequests().contains(first));
    block.open();
    QTest::qWait(300);
    QVERIFY(ImageManager::_cache.linkPixmap(cells.urls.first(), QSize(50, 50), Qt::KeepAspectRatio).isNull());
    // Being cancelled is not a loading error, so the cell must not be marked as failed.
    QVERIFY(!first->hasPixmapError());
}

void TestPixmapJobs::loadsAskedForInAPaint_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QString>("then");
    // What the box is given in the end, in order: the size of each delivery, negative when it
    // came cancelled.
    QTest::addColumn<QList<QSize>>("delivered");

    const QSize small(40, 30);
    const QSize large(320, 240);
    // Stands for a cancelled 40x30 delivery. Flipping the sign lets one list of sizes carry both
    // the order and the outcome.
    const QSize cancelledSmall(-40, -30);
    QTest::newRow("left to run") << QList<QSize>{large} << "nothing" << QList<QSize>{large};
    QTest::newRow("a larger one in the same paint")
        << QList<QSize>{small, large} << "nothing" << QList<QSize>{cancelledSmall, large};
    // One delivery for two requests. It is the large one, which arrives outdated and so without a
    // pixmap.
    QTest::newRow("a smaller one in the same paint") << QList<QSize>{large, small} << "nothing" << QList<QSize>{large};
    QTest::newRow("cancelled by its receiver") << QList<QSize>{small} << "cancel box" << QList<QSize>{cancelledSmall};
    // Cancelling still delivers: both requests come back, the large one as -320x-240. In the two
    // rows after this one the large load is not delivered at all.
    QTest::newRow("page loads cancelled") << QList<QSize>{small, large} << "cancel page loads"
                                          << QList<QSize>{cancelledSmall, QSize(-320, -240)};
    QTest::newRow("document closed") << QList<QSize>{small, large} << "close document" << QList<QSize>{cancelledSmall};
    QTest::newRow("box gone") << QList<QSize>{small, large} << "delete box" << QList<QSize>{cancelledSmall};
}

void TestPixmapJobs::loadsAskedForInAPaint()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QString, then);
    QFETCH(QList<QSize>, delivered);

    QGraphicsScene scene;
    auto *box = new PaintingBox;
    box->manager = images();
    box->imageId = mImageId;
    scene.addItem(box);
    // A second owner of the list, so it can be read after the box has been deleted.
    const std::shared_ptr<QList<HashPixmapLoadPayload>> given = box->given;
    QGraphicsView view(&scene);
    view.resize(120, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Nothing else runs between the paint and what follows it.
    box->sizes = sizes;
    // repaint() paints before it returns, while update() would leave the paint to the event loop
    // and other events could slip in between.
    view.viewport()->repaint();
    // Later paints must not ask again; they would add deliveries and, after the project is closed,
    // reach for a manager that is gone.
    box->sizes.clear();
    // The cast picks the box's QObject part, the pointer that requests are filed under.
    if (then == QLatin1String("cancel box"))
        QVERIFY(AsyncQueueManager::instance()->tryCancellingRunner(static_cast<QObject *>(box)));
    else if (then == QLatin1String("cancel page loads"))
        AsyncQueueManager::instance()->cancelAllHashPixmapLoader();
    else if (then == QLatin1String("close document"))
        mProject.reset();
    // Becomes null by itself when the box is deleted, so the delete at the end does nothing in the
    // "box gone" row.
    const QPointer<PaintingBox> alive(box);
    // Keeps the bare address, which may belong to a deleted box by the end. It is only compared as
    // a key in the request table and not followed.
    QObject *const asked = box;
    if (then == QLatin1String("delete box"))
        delete box;

    // Waits for the expected number at least; the extra 200 ms then let any surplus delivery in,
    // which the comparison of the lists would show.
    QVERIFY(waitFor([&] { return given->size() >= delivered.size(); }));
    QTest::qWait(200);
    QList<QSize> sizesGiven;
    for (const HashPixmapLoadPayload &payload : std::as_const(*given)) {
        const QSize size = payload.key().size();
        sizesGiven.append(payload.isCancelled() ? QSize(-size.width(), -size.height()) : size);
        // A pixmap is missing exactly when the load was cancelled or had been overtaken by another
        // request.
        QCOMPARE(payload.mPixmap.isNull(), payload.isCancelled() || payload.mOutdated);
    }
    QCOMPARE(sizesGiven, delivered);
    delete alive.data();
    // A request left behind would keep an object made later at the same place waiting for good.
    if (mProject)
        QVERIFY(!images()->hashPixmapRequests().contains(asked));
}

namespace {

// The counterpart of LinkCells for pictures held in the project's store; here too grid must be set
// before the cells are created.
class StoredCells : public GridGraphicsDelegate
{
public:
    QStringList ids;
    Document *document = nullptr;
    GridGraphics *grid = nullptr;

    int gridCount() const override { return int(ids.size()); }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override
    {
        return new HashPixmapGridItem(index, grid, document, false, PixmapGridItem::RatingNone, ids.value(index));
    }
};

// Paints the view's items at once and without a window, which is also what makes a cell ask for
// its picture. The empty target rectangle means the whole image, and that has the viewport's size,
// so points from mapFromScene() can be read from it directly.
QImage rendered(QGraphicsView &view)
{
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(), view.viewport()->rect());
    return image;
}

} // namespace

void TestPixmapJobs::storedImageCellDrawsWhatItLoaded_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("stored image") << false;
    QTest::newRow("bytes that do not decode") << true;
}

void TestPixmapJobs::storedImageCellDrawsWhatItLoaded()
{
    QFETCH(bool, damaged);

    // One flat colour, so scaling cannot change the pixel that is read at the centre.
    QImage red(80, 80, QImage::Format_RGB32);
    red.fill(QColor(200, 20, 20));
    QByteArray bytes = encoded(red, "PNG");
    if (damaged) {
        for (int i = int(bytes.indexOf("IDAT")) + 12; i < bytes.size() - 20; ++i)
            bytes[i] = char(bytes[i] ^ 0x5a);
    }
    StoredCells cells;
    cells.document = mProject.get();
    cells.ids << storeImage(bytes);
    QVERIFY(!cells.ids.first().isEmpty());

    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    view.resize(120, 120);
    GridGraphics *grid = new GridGraphics(&view, &cells);
    cells.grid = grid;
    scene.addItem(grid);
    grid->setPolicy(60, 1, 1, 1.0, 60);
    grid->setViewportInsets(QPointF(0, 0));
    grid->refresh(false);
    auto *cell = qobject_cast<HashPixmapGridItem *>(grid->gridItemForIndex(0));
    QVERIFY(cell);

    // The first picture is the placeholder, an outline only; it asks for the load.
    const QPoint centre = view.mapFromScene(cell->sceneBoundingRect().center());
    QCOMPARE(rendered(view).pixelColor(centre), QColor(Qt::white));
    QVERIFY(images()->hashPixmapRequests().contains(cell));
    // The cell has no recording slot, so the end of its load is read from its entry leaving the
    // table.
    QVERIFY(waitFor([&] { return !images()->hashPixmapRequests().contains(cell); }));

    // The second drawing shows the loaded picture or the error. It has to come after the wait, as
    // the first one could only draw the placeholder.
    const QImage after = rendered(view);
    QCOMPARE(cell->hasPixmapError(), damaged);
    const QColor seen = after.pixelColor(centre);
    if (damaged) {
        // The error band across the middle, beside its text.
        QCOMPARE(after.pixelColor(centre + QPoint(-26, 0)), QColor(Qt::red));
    } else {
        // Red near 200 tells the picture from the error band, whose red is 255, and the low green
        // tells it from the white background.
        QVERIFY2(qAbs(seen.red() - 200) < 8 && seen.green() < 30, qPrintable(seen.name()));
    }
}

void TestPixmapJobs::linkLoadsAtTheFittingSize_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<QSize>("expected");

    // Fitting takes the smaller of the two scale factors: 200/800 and 200/600 give 1/4, hence
    // 200x150.
    QTest::newRow("jpeg into a box") << QByteArray("JPG") << QSize(800, 600) << QSize(200, 200)
                                     << int(Qt::KeepAspectRatio) << QSize(200, 150);
    // Covering takes the larger factor: 100/300 and 100/600 give 1/3, hence 100x200, which is
    // taller than the box asked for.
    QTest::newRow("png covering") << QByteArray("PNG") << QSize(300, 600) << QSize(100, 100)
                                  << int(Qt::KeepAspectRatioByExpanding) << QSize(100, 200);
    // The reader cannot decode this format at a size; the full image is scaled instead.
    QTest::newRow("bmp decoded in full") << QByteArray("BMP") << QSize(90, 60) << QSize(30, 30)
                                         << int(Qt::KeepAspectRatio) << QSize(30, 20);
    // An invalid size means that no scaling is wanted, so the picture keeps its 64x32.
    QTest::newRow("no wish keeps the size") << QByteArray("PNG") << QSize(64, 32) << QSize(-1, -1)
                                            << int(Qt::KeepAspectRatio) << QSize(64, 32);
}

void TestPixmapJobs::linkLoadsAtTheFittingSize()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, requested);
    QFETCH(int, aspectMode);
    QFETCH(QSize, expected);

    const QUrl url = writeFile(QStringLiteral("photo.") + QString::fromLatin1(format).toLower(),
                               encoded(gradient(imageSize), format.constData()));
    Receiver receiver;
    LinkPixmapLoadPayload payload = linkRequest(&receiver, kLinkSlot, url, requested);
    payload.mAspectMode = Qt::AspectRatioMode(aspectMode);
    images()->loadLinkPixmapAsync(payload);
    // While the load is pending, the table remembers the size as requested, not the fitted size
    // that comes out later.
    QCOMPARE(images()->linkPixmapRequests().value(&receiver), LinkPixmapCacheKey::forRequest(url, requested));
    QVERIFY(waitFor([&] { return !receiver.links.isEmpty(); }));

    const LinkPixmapLoadPayload &result = receiver.links.first();
    QVERIFY(result.success());
    QVERIFY(!result.mOutdated);
    // mLink.size tells the size of the picture in the file, while mImage and mPixmap have the
    // fitted size.
    QCOMPARE(result.mLink.size, imageSize);
    QCOMPARE(result.mImage.size(), expected);
    QCOMPARE(result.mPixmap.size(), expected);
    // The middle of the picture is the picture's middle, not a placeholder.
    const QColor centre = result.mImage.pixelColor(expected.width() / 2, expected.height() / 2);
    // At the centre of the gradient red and green are both about 127; the margin of 20 allows for
    // JPEG losses and scaling.
    QVERIFY2(qAbs(centre.red() - 127) < 20 && qAbs(centre.green() - 127) < 20, qPrintable(centre.name()));
    // The cache is asked with the size that came out, such as 200x150 for a request of 200x200.
    QVERIFY(!ImageManager::_cache.linkPixmap(url, expected, Qt::KeepAspectRatio).isNull());
    QVERIFY(!images()->linkPixmapRequests().contains(&receiver));
}

// A failed load is still delivered, once the file turns out not to be there. It is told apart from
// a cancelled one by isCancelled(), and its entry leaves the table as usual.
void TestPixmapJobs::linkThatCannotBeLoaded()
{
    Receiver receiver;
    const QUrl missing = QUrl::fromLocalFile(mDir->filePath(QStringLiteral("gone.jpg")));
    images()->loadLinkPixmapAsync(linkRequest(&receiver, kLinkSlot, missing, QSize(50, 50)));
    QVERIFY(waitFor([&] { return !receiver.links.isEmpty(); }));
    const LinkPixmapLoadPayload &result = receiver.links.first();
    QVERIFY(!result.success());
    QVERIFY(!result.isCancelled());
    QVERIFY(result.mLink.data.isEmpty());
    QVERIFY(result.mImage.isNull());
    QVERIFY(result.mPixmap.isNull());
    QVERIFY(!images()->linkPixmapRequests().contains(&receiver));
}

void TestPixmapJobs::newerLinkRequestMakesTheFirstOutdated()
{
    const QUrl first = writeFile(QStringLiteral("a.png"), encoded(gradient(QSize(80, 40)), "PNG"));
    const QUrl second = writeFile(QStringLiteral("b.png"), encoded(gradient(QSize(40, 80)), "PNG"));
    Receiver receiver;
    {
        QueueBlock block(true);
        images()->loadLinkPixmapAsync(linkRequest(&receiver, kLinkSlot, first, QSize(40, 40)));
        // Unlike a larger request for a stored image, this does not cancel the queued job: a.png
        // is loaded all the same, and b.png is not loaded for this request.
        images()->loadLinkPixmapAsync(linkRequest(&receiver, kLinkSlot, second, QSize(40, 40)));
    }
    QVERIFY(waitFor([&] { return !receiver.links.isEmpty(); }));
    QTest::qWait(200);
    // One pending load per receiver: the second request only replaced the remembered one.
    QCOMPARE(receiver.links.size(), 1);
    QCOMPARE(receiver.links.first().mUrl, first);
    QVERIFY(receiver.links.first().mOutdated);
    QVERIFY(receiver.links.first().mPixmap.isNull());
    // 80x40 fitted into 40x40 gives 40x20. The outdated picture is cached under that size although
    // the receiver got no pixmap.
    QVERIFY(!ImageManager::_cache.linkPixmap(first, QSize(40, 20), Qt::KeepAspectRatio).isNull());
    // The single delivery also removes the entry that by then named the second file.
    QVERIFY(!images()->linkPixmapRequests().contains(&receiver));
}

void TestPixmapJobs::cacheOnlyLoadCancelledIsStillCachedAndDelivered()
{
    const QUrl url = writeFile(QStringLiteral("precache.jpg"), encoded(gradient(QSize(120, 90)), "JPG"));
    DetailView detail;
    // An entry of the receiver's own that a pre-caching load must leave alone.
    const LinkPixmapCacheKey remembered = LinkPixmapCacheKey::forRequest(QUrl(QStringLiteral("file:///other.jpg")), QSize(9, 9));
    // Put in by hand. If the pre-caching load wrote or removed the receiver's entry, the
    // comparison near the end would fail.
    images()->linkPixmapRequests().insert(&detail, remembered);

    LinkPixmapLoadPayload payload =
        linkRequest(&detail, SLOT(onDidCacheLinkPixmap(LinkPixmapLoadPayload)), url, QSize(60, 60));
    payload.mCacheOnly = true;
    // Created and started directly, because the test needs the runner itself to cancel it at an
    // exact moment.
    auto *runner = new LinkPixmapLoadRunner(images(), payload);
    runner->execute();
    // The body ends before its end is handed to this thread; the cancellation comes in between.
    // Waiting without an event loop keeps the end from reaching this thread (and the runner alive).
    QElapsedTimer timer;
    timer.start();
    while (!runner->isFinished() && timer.elapsed() < 10000)
        QThread::msleep(2);
    QVERIFY(runner->isFinished());
    QVERIFY(detail.links.isEmpty());
    // The picture is decoded by now but not yet delivered. Cancelling has to hand it over within
    // this call, as no event has been processed since the start.
    runner->cancelRequested();

    QCOMPARE(detail.links.size(), 1);
    const LinkPixmapLoadPayload &result = detail.links.first();
    QVERIFY(result.isCancelled());
    // 120x90 fitted into 60x60 gives 60x45. The image is there although the payload is marked
    // cancelled, because the work was already done.
    QCOMPARE(result.mImage.size(), QSize(60, 45));
    QVERIFY(!ImageManager::_cache.linkPixmap(url, QSize(60, 45), Qt::KeepAspectRatio).isNull());
    QCOMPARE(images()->linkPixmapRequests().value(&detail), remembered);
    // Now the queued end of the job reaches this thread and must not deliver again. The runner is
    // not used from here on, since handling its end may delete it.
    QTest::qWait(100);
    QCOMPARE(detail.links.size(), 1);
}

void TestPixmapJobs::detailViewChangingItsUrlCancelsTheLoad()
{
    const QUrl url = writeFile(QStringLiteral("detail.png"), encoded(gradient(QSize(50, 50)), "PNG"));
    DetailView detail;
    QueueBlock block(true);
    LinkPixmapLoadPayload payload = linkRequest(&detail, SLOT(onDidCacheLinkPixmap(LinkPixmapLoadPayload)), url,
                                                QSize(25, 25));
    images()->loadLinkPixmapAsync(payload);
    // The block still holds the job, so the delivery counted next can only come from the
    // cancellation made within this signal.
    Q_EMIT detail.urlChanged();
    QCOMPARE(detail.links.size(), 1);
    QVERIFY(detail.links.first().isCancelled());
    QVERIFY(!detail.links.first().success());
    QVERIFY(!images()->linkPixmapRequests().contains(&detail));
}

void TestPixmapJobs::colourConversionLogLeavesOutTheQuery()
{
    QImage wide = gradient(QSize(40, 30));
    wide.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QString path = mDir->filePath(QStringLiteral("wide.png"));
    QVERIFY(wide.save(path, "PNG"));
    QUrl url = QUrl::fromLocalFile(path);
    // Neither query nor fragment is part of the local path, so the file still opens; both travel
    // only in the URL, from where they could get into a log line.
    url.setQuery(QStringLiteral("token=abc"));
    url.setFragment(QStringLiteral("secret"));

    {
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    sPreviousHandler = qInstallMessageHandler(recordMessage);
    // A failing QVERIFY returns from the function at once; the guard puts the previous handler
    // back on that way out too.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(sPreviousHandler); });
    Receiver receiver;
    images()->loadLinkPixmapAsync(linkRequest(&receiver, kLinkSlot, url, QSize(20, 20)));
    QVERIFY(waitFor([&] { return !receiver.links.isEmpty(); }));
    QVERIFY(receiver.links.first().success());

    // Locked only after the load has ended, because recordMessage() needs the same mutex to log
    // from the loading thread.
    QMutexLocker locker(&sLogMutex);
    const QStringList conversions = sLog.filter(QStringLiteral("sRGB"));
    // Without this check the loop below would pass on an empty list and prove nothing.
    QVERIFY2(!conversions.isEmpty(), qPrintable(sLog.join(QLatin1Char('\n'))));
    for (const QString &line : conversions) {
        QVERIFY2(line.contains(QStringLiteral("wide.png")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("token")) && !line.contains(QStringLiteral("secret")), qPrintable(line));
    }
    QCOMPARE(receiver.links.first().mImage.colorSpace(), QColorSpace(QColorSpace::SRgb));
}

// Written out instead of using QTEST_MAIN so that the version is set before init() creates the
// first project. The value returned by qExec() becomes the exit code, and zero means that no test
// failed.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // As the program's start does; new containers record it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestPixmapJobs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pixmapjobs.moc"
