/*
 * Checks how the look of a sheet (bleed, shading, barcode) is painted, cached and keyed. The first
 * tests use a pixmap cache alone, where a miss in find() makes the thread the renderer of that key
 * until its insert(). The next ones change project, product or sheet and compare the cache keys
 * that result. The last group paints the look actor into images and counts the steps its sheet
 * view is asked for, telling the cached road from the direct one. The actor's cache is shared by
 * the whole process, so painting tests use sheet sizes or scales of their own to avoid finding an
 * earlier look.
 */
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "view/actors/GuardedPixmapCache.h"
#include "view/actors/LookFeelActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QAtomicInt>
#include <QDomDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// A view that counts its look steps and paints a look of its own in every context, so that the
// cached and the direct road have antialiased edges and a gradient to agree on.
class CountingSheetGraphics : public SheetGraphics
{
public:
    using SheetGraphics::SheetGraphics;

    // Counts, then lets the base paint, so the real bleed is part of the picture. paintBarcode()
    // below does the same.
    void paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        ++bleedSteps;
        SheetGraphics::paintCropBoxBleed(painter, option, widget);
    }
    // Replaces the base look instead of adding to it, so the picture does not depend on product or
    // attributes. Both counters rise: the member serves tests that hold the view, the static one
    // those that cannot reach it.
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        ++lookSteps;
        ++sLookStepsOfAll;
        const QRectF bounds = boundingRect();
        // Black fades from alpha 120 at the centre to clear, filled into a band one sixth of the
        // width to the right of the middle. On bounds 426 wide the band is 71 wide.
        QLinearGradient shade(bounds.center(), QPointF(bounds.center().x() + bounds.width() / 6.0, 0.0));
        shade.setColorAt(0.0, QColor(0, 0, 0, 120));
        shade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(QRectF(bounds.center().x(), bounds.top(), bounds.width() / 6.0, bounds.height()), shade);
        // An opaque slanted line of fractional width gives antialiased edges. Its opacity also
        // lets tests tell it from the shade, whose alpha stays at 120 or below.
        painter->setPen(QPen(QColor(40, 60, 200), 1.3));
        painter->drawLine(QPointF(bounds.width() * 0.3, 0.0), QPointF(bounds.width() * 0.7, bounds.height()));
    }
    void paintBarcode(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        ++barcodeSteps;
        SheetGraphics::paintBarcode(painter, option, widget);
    }

    int bleedSteps = 0;
    int lookSteps = 0;
    int barcodeSteps = 0;
    // Across every view: thumbnails make and drop a scene of their own each time.
    static int sLookStepsOfAll;
};

int CountingSheetGraphics::sLookStepsOfAll = 0;

// Every sheet of a Fixture is of this class, which is what makes the static_casts to
// CountingSheetGraphics below valid.
class CountingSheet : public Sheet
{
public:
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override
    {
        return new CountingSheetGraphics(this, scene, nullptr);
    }
};

// Builds a minimal product from XML. The type is used twice, so "canvas" gives the id "p-canvas"
// and the type "canvas". The single page is 216 by 303 with a crop box inset by 3 on all sides.
std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"book\"><sheets>"
                                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height>"
                                       "</cropbox></dimensions></sheet></sheets></product>")
                            .arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A project of the product type with two sheets of the given type.
struct Fixture {
    // Declared before the project, and so destroyed after it, because the project is given a raw
    // pointer to the product.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;

    // The crop box is the size less 3 on each side: 426 by 303 gives 420 by 297. Two sheets are
    // made so that a test can compare the same content at index 0 and index 1.
    explicit Fixture(Sheet::Type type, const QString& productType = QStringLiteral("flatbook"),
                     const QSizeF& size = QSizeF(426.0, 303.0))
        : product(makeProduct(productType))
        , project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->setProduct(product.get());
        for (int i = 0; i < 2; ++i) {
            auto* sheet = new CountingSheet();
            sheet->init(type, size, QRectF(3.0, 3.0, size.width() - 6.0, size.height() - 6.0));
            sheets.append(sheet);
        }
        project->lockUndoStack();
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
    }

    // Changes one entry of an attribute and keeps its others, since it starts from the project's
    // present value. A value stored under another key also becomes the id as text: a frame width
    // of 4.0 gets the id "4", so that it differs from the earlier "2".
    void set(const char* kind, const char* key, const QVariant& value)
    {
        AttributeValue attribute = project->attribute(kind);
        attribute.setKind(kind);
        attribute.insert(key, value);
        // Values of a kind count as equal while their ids agree.
        if (key != AttributeValue::kIdKey)
            attribute.insert(AttributeValue::kIdKey, value.toString());
        project->lockUndoStack();
        project->setAttribute(kind, attribute);
        project->unlockUndoStack();
    }
};

// A render scene of the context with the sheet's view and its look actor, as the renderers make it.
struct RenderScene {
    // The scene owns the items added to it and deletes them, so view and actor are plain pointers.
    // Tests declare a RenderScene after its Fixture, which makes the views go before the sheets
    // they show.
    GraphicsScene scene;
    CountingSheetGraphics* view = nullptr;
    LookFeelActor* actor = nullptr;

    RenderScene(Sheet* sheet, PaintContextType context)
        : scene(context)
    {
        view = static_cast<CountingSheetGraphics*>(sheet->sheetGraphics(&scene));
        scene.addItem(view);
        actor = new LookFeelActor(view, &scene, nullptr);
        scene.addItem(actor);
        // Completes the wiring between the two; it comes last because it needs both view and
        // actor.
        view->setParentForLookAndFeelActorItems(actor);
    }

    // The translation comes first in code and so stays in device pixels: at scale 2 the point (10,
    // 10) lands on (20.4, 20.7). Sheet edges thus fall between pixels, where the cached road has
    // to round.
    static QTransform transform(double pixelsPerMillimetre)
    {
        QTransform t;
        t.translate(0.4, 0.7);
        t.scale(pixelsPerMillimetre, pixelsPerMillimetre);
        return t;
    }

    // The key the actor uses when painted by paintActor.
    quint32 key(double pixelsPerMillimetre) const
    {
        // The aligned rect grows outwards to whole pixels. A rect 433 wide starting at 0 maps to
        // 0.4..433.4 at scale 1 and becomes 434 pixels. Both this method and paintActor() must use
        // transform(), otherwise the key names another size than the one painted.
        const QRect device = transform(pixelsPerMillimetre).mapRect(LookFeelActor::cachedSheetRect(view)).toAlignedRect();
        return LookFeelActor::cacheKey(view, device.size());
    }

    // The actor alone, painted at pixelsPerMillimetre with a fractional offset.
    QImage paintActor(double pixelsPerMillimetre, const QSize& size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. The transparent start also lets tests measure by
        // alpha what the actor has painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setWorldTransform(transform(pixelsPerMillimetre));
        actor->paint(&painter, nullptr, nullptr);
        // Ends painting on the image before it is handed out.
        painter.end();
        return image;
    }
};

// Over the area, inset by two pixels: strokes reaching out of the sheet are cut off in the cache.
int largestDifference(const QImage& a, const QImage& b, const QRect& area, int* differing)
{
    int largest = 0;
    *differing = 0;
    const QRect inner = area.adjusted(2, 2, -2, -2).intersected(a.rect());
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                               qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            largest = qMax(largest, d);
            if (d > 8)
                ++*differing;
        }
    }
    return largest;
}

// The seed goes into the red channel, so a test can read back which pixmap it got. Seeds 256 apart
// look the same.
QPixmap filledPixmap(int seed)
{
    QPixmap pixmap(4, 3);
    pixmap.fill(QColor(seed % 256, 10, 20));
    return pixmap;
}

} // namespace

class TestLookFeel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. themePackChangesTheKey() later looks up a catalogue product by
    // id and depends on this loading.
    void initTestCase();
    void init();
    void cleanup();
    void leastRecentlyUsedIsEvicted();
    void twoThreadsRenderOnce();
    void nestedMissOnOneThreadRendersAgain();
    void keyIngredients_data();
    void keyIngredients();
    void keyBytesInOrder();
    void themePackChangesTheKey();
    void thumbnailsRenderTheLookOnce();
    void previewPdfBypassesTheCache();
    void stepsByContext_data();
    void stepsByContext();
    void animationSuppressesTheLook();
    void cachedEqualsDirect();
};

void TestLookFeel::initTestCase()
{
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The embedded catalogue, for the templates of the theme packs.
    ProductManager::instance()->loadProducts();
}

void TestLookFeel::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// Runs after each data row too, even a failed one. The "preview drawing mode" row of
// keyIngredients() switches the global setting on and leaves it to this method to switch it off.
void TestLookFeel::cleanup()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestLookFeel::leastRecentlyUsedIsEvicted()
{
    GuardedPixmapCache cache;
    for (quint32 key = 0; key < 100; ++key) {
        QPixmap out;
        // A miss reserves the key for this thread, and the insert() that follows releases it. A
        // miss left without an insert would keep the key in flight.
        QVERIFY(!cache.find(key, out));
        cache.insert(key, filledPixmap(int(key)), 1);
    }
    QCOMPARE(cache.count(), 100);
    QCOMPARE(cache.inFlightCount(), 0);
    // Reading key 0 makes key 1 the least recently used.
    QPixmap out;
    // Order of use is now 1, 2, up to 99, then 0. The cache is full at a total cost of 100, so
    // inserting key 100 pushes out key 1 and leaves 0 and 2.
    QVERIFY(cache.find(0, out));
    QCOMPARE(out.toImage().pixelColor(0, 0), QColor(0, 10, 20));
    QVERIFY(!cache.find(100, out));
    cache.insert(100, filledPixmap(100), 1);
    QCOMPARE(cache.count(), 100);
    QVERIFY(cache.contains(0));
    QVERIFY(!cache.contains(1));
    QVERIFY(cache.contains(2));
    QVERIFY(cache.contains(100));

    // A cost above the limit is held to it: the entry fits alone instead of being dropped.
    QVERIFY(!cache.find(500, out));
    // A cost of 1000 counts as 100, the whole limit, so all other entries have to go and the count
    // drops to 1.
    cache.insert(500, filledPixmap(5), 1000);
    QVERIFY(cache.contains(500));
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.inFlightCount(), 0);
}

void TestLookFeel::twoThreadsRenderOnce()
{
    GuardedPixmapCache cache;
    // A new key per round makes both threads start from a miss again; twenty rounds give the race
    // more than one chance to show.
    for (quint32 key = 1; key <= 20; ++key) {
        QAtomicInt renders = 0;
        QSemaphore ready;
        QSemaphore go;
        QPixmap results[2];
        bool hits[2] = {false, false};
        auto work = [&](int index) {
            // Each thread reports in and then waits at the gate, so that both reach find() at
            // nearly the same time.
            ready.release();
            go.acquire();
            QPixmap pixmap;
            // One thread gets the miss and renders. The other is held inside find() until the
            // insert, then returns with a hit and the stored pixmap.
            hits[index] = cache.find(key, pixmap);
            if (!hits[index]) {
                renders.fetchAndAddOrdered(1);
                // Long enough for the other thread to arrive at the key while it is rendered.
                QThread::msleep(20);
                QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
                // Green is 50 for one thread and 150 for the other, so equal results prove that
                // both got the same rendering and not two similar ones.
                image.fill(QColor(int(key) * 10, index * 100 + 50, 7));
                pixmap = QPixmap::fromImage(image);
                cache.insert(key, pixmap, 1);
            }
            results[index] = pixmap;
        };
        std::unique_ptr<QThread> first(QThread::create(work, 0));
        std::unique_ptr<QThread> second(QThread::create(work, 1));
        first->start();
        second->start();
        ready.acquire(2);
        go.release(2);
        // Once both threads have ended, hits and results can be read here without a lock.
        QVERIFY(first->wait(10000));
        QVERIFY(second->wait(10000));

        QCOMPARE(renders.loadRelaxed(), 1);
        // Exactly one hit: two would mean that nobody rendered, none that both did.
        QVERIFY(hits[0] != hits[1]);
        QCOMPARE(results[0].toImage(), results[1].toImage());
        QCOMPARE(cache.inFlightCount(), 0);
        QVERIFY(cache.contains(key));
    }
}

void TestLookFeel::nestedMissOnOneThreadRendersAgain()
{
    GuardedPixmapCache cache;
    QPixmap outer;
    QVERIFY(!cache.find(7, outer));
    QCOMPARE(cache.inFlightCount(), 1);
    // The same key again on this thread, as a nested paint does: no deadlock, a second render.
    QPixmap inner;
    QVERIFY(!cache.find(7, inner));
    cache.insert(7, filledPixmap(1), 1);
    // The first insert answers the inner miss alone. The outer one still holds the key, so the
    // holds are counted per miss and must be matched by as many inserts.
    QCOMPARE(cache.inFlightCount(), 1);
    cache.insert(7, filledPixmap(2), 1);
    QCOMPARE(cache.inFlightCount(), 0);
    QVERIFY(cache.find(7, outer));
    // Red 2 shows that the later insert has replaced the pixmap of the earlier one.
    QCOMPARE(outer.toImage().pixelColor(0, 0), QColor(2, 10, 20));

    // A null result is stored too, so that waiters wake up; finding it is a hit.
    QVERIFY(!cache.find(8, outer));
    cache.insert(8, QPixmap(), 1);
    QCOMPARE(cache.inFlightCount(), 0);
    // The return value, not the pixmap, tells a hit from a miss; a caller testing isNull() would
    // render again for nothing.
    QVERIFY(cache.find(8, outer));
    QVERIFY(outer.isNull());

    // An insert by a thread that never missed the key leaves the renderer's hold alone.
    QVERIFY(!cache.find(9, outer));
    std::unique_ptr<QThread> stranger(QThread::create([&cache] { cache.insert(9, filledPixmap(3), 1); }));
    stranger->start();
    QVERIFY(stranger->wait(10000));
    // Still 1 after the other thread's insert: the hold belongs to the thread that missed, and its
    // own insert has to release it.
    QCOMPARE(cache.inFlightCount(), 1);
    cache.insert(9, filledPixmap(4), 1);
    QCOMPARE(cache.inFlightCount(), 0);
}

// A row gives the sheet type and product, a step run before the first key and a step run before
// the second. The steps are stored as functions because the fixture they work on is created later,
// in the test itself. Rows expecting false matter as much as the others: a key that changes
// without need would cause the same look to be rendered again.
void TestLookFeel::keyIngredients_data()
{
    using Change = std::function<void(Fixture&)>;
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<int>("sheetIndex");
    QTest::addColumn<Change>("prepare");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("changesKey");

    const Change nothing = [](Fixture&) {};
    QTest::newRow("cover coating") << int(Sheet::CoverSheet) << "flatbook" << 0
                                   << Change([](Fixture& f) { f.set(AttributeName::Coating, AttributeValue::kIdKey, "matt"); })
                                   << Change([](Fixture& f) { f.set(AttributeName::Coating, AttributeValue::kIdKey, "gloss"); })
                                   << true;
    QTest::newRow("back cover coating") << int(Sheet::BackCoverSheet) << "flatbook" << 0 << nothing
                                        << Change([](Fixture& f) { f.set(AttributeName::Coating, AttributeValue::kIdKey, "gloss"); })
                                        << true;
    // Coating counts on the two cover types above but not on a spread, so this change must leave
    // the key alone.
    QTest::newRow("coating on a spread") << int(Sheet::DoublePage) << "flatbook" << 0 << nothing
                                         << Change([](Fixture& f) { f.set(AttributeName::Coating, AttributeValue::kIdKey, "gloss"); })
                                         << false;
    QTest::newRow("end-leaf colour") << int(Sheet::FirstPage) << "flatbook" << 0 << nothing
                                     << Change([](Fixture& f) { f.set(AttributeName::Endleaf, AttributeValue::kColorKey, "203040"); })
                                     << true;
    QTest::newRow("end-leaf colour, last page") << int(Sheet::LastPage) << "flatbook" << 0 << nothing
                                                << Change([](Fixture& f) { f.set(AttributeName::Endleaf, AttributeValue::kColorKey, "203040"); })
                                                << true;
    QTest::newRow("canvas frame thickness") << int(Sheet::Canvas) << "canvas" << 0
                                            << Change([](Fixture& f) { f.set(AttributeName::FrameThickness, AttributeValue::kFrameWidthKey, 2.0); })
                                            << Change([](Fixture& f) { f.set(AttributeName::FrameThickness, AttributeValue::kFrameWidthKey, 4.0); })
                                            << true;
    QTest::newRow("booklet binding") << int(Sheet::DoublePage) << "booklet" << 0
                                     << Change([](Fixture& f) { f.set(AttributeName::Binding, AttributeValue::kIdKey, "stitch"); })
                                     << Change([](Fixture& f) { f.set(AttributeName::Binding, AttributeValue::kIdKey, "thread"); })
                                     << true;
    // The same change as in the booklet row above; with a flatbook the binding stays out of the
    // key.
    QTest::newRow("binding of another product") << int(Sheet::DoublePage) << "flatbook" << 0
                                                << Change([](Fixture& f) { f.set(AttributeName::Binding, AttributeValue::kIdKey, "stitch"); })
                                                << Change([](Fixture& f) { f.set(AttributeName::Binding, AttributeValue::kIdKey, "thread"); })
                                                << false;
    QTest::newRow("barcode choice") << int(Sheet::DoublePage) << "flatbook" << 0
                                    << Change([](Fixture& f) { f.set(AttributeName::Barcode, AttributeValue::kIdKey, "normal"); })
                                    << Change([](Fixture& f) { f.set(AttributeName::Barcode, AttributeValue::kIdKey, "no-barcode"); })
                                    << true;
    QTest::newRow("advent style") << int(Sheet::Poster) << "adventcalendar" << 0
                                  << Change([](Fixture& f) { f.set(AttributeName::AdventCalendarStyle, AttributeValue::kTextureKey, "stars"); })
                                  << Change([](Fixture& f) { f.set(AttributeName::AdventCalendarStyle, AttributeValue::kTextureKey, "snow"); })
                                  << true;
    QTest::newRow("advent display mode") << int(Sheet::Poster) << "adventcalendar" << 0
                                         << Change([](Fixture& f) { f.set(AttributeName::AdventCalendarStyle, AttributeValue::kTextureKey, "stars"); })
                                         << Change([](Fixture& f) { f.project->setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode(2)); })
                                         << true;
    // Nothing is changed here. The second key is taken from the sheet at index 1, so the position
    // in the project alone must make the difference.
    QTest::newRow("sheet index") << int(Sheet::DoublePage) << "flatbook" << 1 << nothing << nothing << true;
    QTest::newRow("preview drawing mode") << int(Sheet::DoublePage) << "flatbook" << 0 << nothing
                                          << Change([](Fixture&) { UserDefault::instance()->_setPreviewDrawingMode(true); })
                                          << true;
    QTest::newRow("barcode need") << int(Sheet::DoublePage) << "flatbook" << 0 << nothing
                                  << Change([](Fixture& f) { f.sheets.first()->setType(Sheet::FirstAndLast); })
                                  << true;
    QTest::newRow("unrelated attribute") << int(Sheet::DoublePage) << "flatbook" << 0 << nothing
                                         << Change([](Fixture& f) { f.set(AttributeName::Endleaf, AttributeValue::kColorKey, "203040"); })
                                         << false;
}

void TestLookFeel::keyIngredients()
{
    using Change = std::function<void(Fixture&)>;
    QFETCH(int, sheetType);
    QFETCH(QString, productType);
    QFETCH(int, sheetIndex);
    QFETCH(Change, prepare);
    QFETCH(Change, change);
    QFETCH(bool, changesKey);

    Fixture fixture(Sheet::Type(sheetType), productType);
    prepare(fixture);
    GraphicsScene scene(PaintContextThumbnail);
    const QSize size(200, 140);
    const SheetGraphics* first = fixture.sheets.first()->sheetGraphics(&scene);
    const quint32 before = LookFeelActor::cacheKey(first, size);
    // An unchanged view must give the same key again, or the cache would never hit. One pixel more
    // in width must already give another.
    QCOMPARE(before, LookFeelActor::cacheKey(first, size));
    QVERIFY(before != LookFeelActor::cacheKey(first, QSize(201, 140)));

    change(fixture);
    // Looked up anew for the second key, since a row may name the other sheet.
    const SheetGraphics* subject = fixture.sheets.at(sheetIndex)->sheetGraphics(&scene);
    const quint32 after = LookFeelActor::cacheKey(subject, size);
    QCOMPARE(after != before, changesKey);
}

// Pins the byte layout itself, which comparing keys cannot do: two fields swapped would still give
// differing keys.
void TestLookFeel::keyBytesInOrder()
{
    // A cover: coating text, size, type, the four flag bytes, the barcode byte, the pack, the index.
    Fixture fixture(Sheet::CoverSheet);
    fixture.set(AttributeName::Coating, AttributeValue::kIdKey, "gloss");
    fixture.set(AttributeName::Barcode, AttributeValue::kIdKey, "no-barcode");
    GraphicsScene scene(PaintContextThumbnail);
    const SheetGraphics* view = fixture.sheets.at(1)->sheetGraphics(&scene);

    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        // Types decide the bytes. The QString takes 4 + 10 bytes, the size 8, the sheet type 4,
        // the five single bytes 5, the plain literal 4 + 13 with its closing zero, and the index
        // 4, which makes 52. Turning the literal into a QString would change the result.
        stream << QStringLiteral("gloss") << QSize(320, 240) << qint32(Sheet::CoverSheet) << quint8(0) << quint8(0)
               << quint8(0) << quint8(0) << quint8(1) << "no_themepack" << qint32(1);
    }
    const QByteArray bytes = LookFeelActor::cacheKeyBytes(view, QSize(320, 240));
    QCOMPARE(bytes, expected);
    // The fixed seed 0 keeps the hash independent of Qt's per-process seed; the result is cut to
    // 32 bits.
    QCOMPARE(LookFeelActor::cacheKey(view, QSize(320, 240)), quint32(qHash(expected, 0)));
}

void TestLookFeel::themePackChangesTheKey()
{
    // Two packs on disk, each with a template made from the fixture's project, loaded as the
    // program loads them.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture(Sheet::DoublePage);
    GraphicsScene scene(PaintContextThumbnail);
    const SheetGraphics* view = fixture.sheets.first()->sheetGraphics(&scene);
    const QSize size(210, 150);
    // Key without a pack, kept to compare with at the end.
    const quint32 without = LookFeelActor::cacheKey(view, size);
    QList<quint32> keys = {without};
    for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
        QString error;
        std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
        QVERIFY2(pack, qPrintable(error));
        const QString templateId = QStringLiteral("template-") + name;
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QVERIFY(product);
        std::unique_ptr<Project> source(Project::projectFromProduct(product, false, &error));
        QVERIFY2(source, qPrintable(error));
        Project* added = pack->appendProject(source.get(), templateId);
        QVERIFY(added);
        added->setProduct(product);
        // The pack's entry for the template receives the product's own theme pack key before
        // saving, as part of the data that is written out.
        pack->projectInfos().last()->themePackKey = product->themePackKey();
        const QString path = folder.filePath(name + QStringLiteral(".themepack"));
        QVERIFY2(pack->saveAs(path, &error), qPrintable(error));
        // The written pack is dropped first, so that what follows works on the one loaded from the
        // file.
        pack.reset();
        ThemePack* loaded = ThemePackManager::instance()->loadThemePackHelper(path, false);
        QVERIFY(loaded);
        fixture.project->lockUndoStack();
        fixture.project->setUsedThemePackProjectId(templateId);
        fixture.project->unlockUndoStack();
        // Makes sure that the template id leads to this very pack; without it a changed key could
        // have another cause.
        QCOMPARE(fixture.project->usedThemePack(), loaded);
        keys.append(LookFeelActor::cacheKey(view, size));
        // Compares with all earlier keys: the second pack must differ from the first and from
        // having none.
        QVERIFY(!keys.mid(0, keys.size() - 1).contains(keys.last()));
    }
    fixture.project->lockUndoStack();
    fixture.project->setUsedThemePackProjectId(QString());
    fixture.project->unlockUndoStack();
    // Taking the pack away brings back the first key, so no trace of the packs stays in it.
    QCOMPARE(LookFeelActor::cacheKey(view, size), without);
    // Drops the manager that loaded the test packs, so later tests start with a new one. By then
    // the project no longer uses a pack, and the temporary folder still exists because it was
    // declared first.
    ThemePackManager::resetInstanceForTesting();
}

void TestLookFeel::thumbnailsRenderTheLookOnce()
{
    Fixture fixture(Sheet::DoublePage, QStringLiteral("flatbook"), QSizeF(431.0, 307.0));
    Sheet* sheet = fixture.sheets.first();
    // The static counter runs on through all tests, so the test works with differences from this
    // start value.
    const int steps = CountingSheetGraphics::sLookStepsOfAll;
    const QImage first = sheet->createThumbnail(333.0);
    QVERIFY(!first.isNull());
    // Thumbnails build their own scene, hence the static counter. One step for the first picture
    // and none for the second shows that the cache outlives those scenes.
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 1);
    const QImage second = sheet->createThumbnail(333.0);
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 1);
    QCOMPARE(second, first);
    // Another size is another picture.
    sheet->createThumbnail(334.0);
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 2);
    // So is another end-leaf colour on an end-leaf sheet.
    sheet->setType(Sheet::FirstPage);
    sheet->createThumbnail(333.0);
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 3);
    sheet->createThumbnail(333.0);
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 3);
    fixture.set(AttributeName::Endleaf, AttributeValue::kColorKey, "0a0b0c");
    sheet->createThumbnail(333.0);
    QCOMPARE(CountingSheetGraphics::sLookStepsOfAll, steps + 4);
    // Each miss along the way has been answered by an insert.
    QCOMPARE(LookFeelActor::mCache.inFlightCount(), 0);
}

void TestLookFeel::previewPdfBypassesTheCache()
{
    Fixture fixture(Sheet::DoublePage, QStringLiteral("flatbook"), QSizeF(433.0, 309.0));
    RenderScene preview(fixture.sheets.first(), PaintContextPreviewPdf);
    const int before = LookFeelActor::mCache.count();
    const QImage a = preview.paintActor(1.0, QSize(440, 320));
    const QImage b = preview.paintActor(1.0, QSize(440, 320));
    // Two paints, two renderings. The unchanged count and the absent key below show that the
    // result was not stored either.
    QCOMPARE(preview.view->lookSteps, 2);
    QCOMPARE(a, b);
    QCOMPARE(LookFeelActor::mCache.count(), before);
    QVERIFY(!LookFeelActor::mCache.contains(preview.key(1.0)));
    QCOMPARE(LookFeelActor::mCache.inFlightCount(), 0);
    // Guards against two equal but empty images. With bounds starting at 0 the middle lies at 433
    // / 2 + 0.4 = 216.9, so column 220 falls inside the shaded band.
    QVERIFY(a.pixelColor(220, 100).alpha() > 0);
}

void TestLookFeel::stepsByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("barcode");
    QTest::addColumn<bool>("scaling");
    QTest::addColumn<int>("looks");
    QTest::addColumn<int>("barcodes");
    QTest::addColumn<bool>("cached");

    // Two paints each: a cached look is rendered once.
    QTest::newRow("print, sheet with barcode") << int(PaintContextPrintPdf) << true << false << 0 << 2 << false;
    QTest::newRow("print, sheet without") << int(PaintContextPrintPdf) << false << false << 0 << 0 << false;
    QTest::newRow("layout thumbnail, direct") << int(PaintContextGrid) << true << false << 2 << 2 << false;
    // The barcode is part of the cached picture, so it too is painted once for two paints.
    QTest::newRow("thumbnail, cached") << int(PaintContextThumbnail) << true << false << 1 << 1 << true;
    // The same context as the row above; the zoom flag alone turns caching off.
    QTest::newRow("thumbnail while zooming, direct") << int(PaintContextThumbnail) << true << true << 2 << 2 << false;
    QTest::newRow("screenshot, cached") << int(PaintContextUnused) << false << false << 1 << 0 << true;
    QTest::newRow("theme-pack thumbnail, cached") << int(PaintContextThemePackThumbnail) << false << false << 1 << 0
                                                  << true;
}

void TestLookFeel::stepsByContext()
{
    QFETCH(int, context);
    QFETCH(bool, barcode);
    QFETCH(bool, scaling);
    QFETCH(int, looks);
    QFETCH(int, barcodes);
    QFETCH(bool, cached);

    Fixture fixture(barcode ? Sheet::FirstAndLast : Sheet::DoublePage, QStringLiteral("flatbook"),
                    QSizeF(441.0, 313.0));
    // Must be set before painting, since it decides which road the actor takes.
    fixture.project->setIsDrawingViewScaling(scaling);
    RenderScene render(fixture.sheets.first(), PaintContextType(context));
    // A scale of its own, so that no earlier row's look is found.
    const double scale = 0.3 + 0.01 * context + (scaling ? 0.005 : 0.0) + (barcode ? 0.002 : 0.0);
    render.paintActor(scale, QSize(240, 180));
    render.paintActor(scale, QSize(240, 180));
    QCOMPARE(render.view->lookSteps, looks);
    // Bleed and look belong together, so they are left out, cached or repeated as one.
    QCOMPARE(render.view->bleedSteps, looks);
    QCOMPARE(render.view->barcodeSteps, barcodes);
    QCOMPARE(LookFeelActor::mCache.contains(render.key(scale)), cached);
}

void TestLookFeel::animationSuppressesTheLook()
{
    Fixture fixture(Sheet::FirstAndLast);
    DrawingView editor(fixture.project.get());
    GraphicsScene* scene = editor.graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetOrbit* orbit = scene->orbit(fixture.sheets.first());
    // The orbit's view comes from CountingSheet, which the cast relies on.
    auto* view = static_cast<CountingSheetGraphics*>(orbit->sheetGraphics());
    LookFeelActor* actor = orbit->lookFeelActor();

    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The painter lives for one call, so the image can be filled and read between paints. At scale
    // 2 a sheet of 426 by 303 takes 852 by 606 pixels and fits the image.
    const auto paintOnce = [&] {
        QPainter painter(&image);
        painter.scale(2.0, 2.0);
        actor->paint(&painter, nullptr, nullptr);
    };
    // The editor paints directly: bleed ring and barcode.
    paintOnce();
    QCOMPARE(view->bleedSteps, 1);
    QCOMPARE(view->lookSteps, 1);
    QCOMPARE(view->barcodeSteps, 1);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    // Counts the line and the barcode ink but not the shade. The line's colour has a grey value of
    // 75, below 100, while black at alpha 120 on white stays at 135 or lighter.
    QVERIFY(dark > 50);

    editor.setAnimationState(true, false);
    QVERIFY(scene->isAnimationRunning());
    image.fill(Qt::white);
    paintOnce();
    // The counters stay at 1 from the first paint: during an animation the actor asks for none of
    // the three steps.
    QCOMPARE(view->bleedSteps, 1);
    QCOMPARE(view->lookSteps, 1);
    QCOMPARE(view->barcodeSteps, 1);
    QCOMPARE(image.pixelColor(300, 300), QColor(Qt::white));
    // Every third pixel in both directions is enough to find a stray mark of any width worth
    // seeing and keeps the number of checks low.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            QCOMPARE(image.pixel(x, y), QColor(Qt::white).rgba());
    // Ends the animation before the editor is destroyed at the end of the test.
    editor.setAnimationState(false, false);
}

void TestLookFeel::cachedEqualsDirect()
{
    Fixture fixture(Sheet::FirstAndLast, QStringLiteral("flatbook"), QSizeF(437.0, 311.0));
    RenderScene render(fixture.sheets.first(), PaintContextThumbnail);
    // A scale that fits no whole pixels: 437 by 311 becomes about 598.7 by 426.1, which fits the
    // image of 610 by 440.
    const double scale = 1.37;
    const QSize size(610, 440);

    const QImage cached = render.paintActor(scale, size);
    QCOMPARE(render.view->lookSteps, 1);
    const QImage again = render.paintActor(scale, size);
    QCOMPARE(render.view->lookSteps, 1);
    // A hit must give the picture of the first paint exactly; a tolerance applies just to the
    // comparison with the direct road.
    QCOMPARE(again, cached);

    // The zoom flag sends the same actor down the direct road.
    fixture.project->setIsDrawingViewScaling(true);
    const QImage direct = render.paintActor(scale, size);
    QCOMPARE(render.view->lookSteps, 2);
    // The device area of the cached picture, worked out as in RenderScene::key(). The comparison
    // keeps two pixels inside it.
    const QRect device =
        RenderScene::transform(scale).mapRect(LookFeelActor::cachedSheetRect(render.view)).toAlignedRect();
    int differing = 0;
    const int largest = largestDifference(cached, direct, device, &differing);
    // Only antialiased edge pixels may differ, and only a little.
    QVERIFY2(largest <= 40, qPrintable(QString::number(largest) + QLatin1Char(' ') + QString::number(differing)));
    // 610 * 440 / 500 gives 536, so fewer than 536 pixels may differ by more than 8. That leaves
    // room for edges but not for a shifted picture.
    QVERIFY2(differing < size.width() * size.height() / 500, qPrintable(QString::number(differing)));
    // The picture is really there: the barcode ink and the drawn line.
    int ink = 0;
    for (int y = 0; y < cached.height(); ++y)
        for (int x = 0; x < cached.width(); ++x)
            ink += qAlpha(cached.pixel(x, y)) > 200 ? 1 : 0;
    QVERIFY(ink > 100);
}

QTEST_MAIN(TestLookFeel)
#include "tst_lookfeel.moc"
