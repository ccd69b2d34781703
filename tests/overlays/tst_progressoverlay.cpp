/*
 * Tests the spinning progress indicator and the overlay that shows it with a progress bar. The
 * indicator tests hang it on a plain rectangle in a small scene and check how queued show and hide
 * requests end, on which thread they run, its size on screen and its painting against the SVG
 * renderer. The overlay tests build a real drawing view through shownOverlay and compare its
 * geometry and grabbed colours with the step that was set. init and cleanup run around each test,
 * so the scene and the application-wide animation flag start fresh.
 */
#include "displayroots/SheetProjectFixture.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/ProgressIndicator.h"
#include "view/scene/ShowProgressDisplayGraphics.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 4)
{
    // Compares channel by channel with the bounds included: for 0x33, which is 51, the default
    // tolerance accepts 47 to 55.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The rotation animations an indicator holds, the one disposed of later included.
int animationsOf(const ProgressIndicator* indicator)
{
    // Carries out pending deleteLater calls first, which processEvents alone does not do;
    // otherwise an animation already given up would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(indicator->findChildren<QPropertyAnimation*>().size());
}

// The bounding box of the light pixels of a grab (the indicator's white ring on a dark ground).
QRect lightBox(const QImage& image)
{
    // Stays null when no pixel is light enough, so isValid tells whether any was found.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey above 30 counts, which takes in the dim, smoothed edge of the ring but not a
            // black ground.
            if (qGray(image.pixel(x, y)) > 30)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Counts the presses that reach it.
class PressRecorder : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        // The default handler would ignore the press, as the item is neither movable nor
        // selectable, and the scene would then offer it to items beneath.
        event->accept();
    }
};

} // namespace

class TestProgressOverlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestsRunInTheOrderPosted();
    void repeatedShowsShareOneAnimation();
    void requestForADestroyedIndicatorIsSkipped();
    void requestsFromAWorkerRunOnTheGuiThread();
    void modeChangeStopsTheSpinUntilShownAgain();
    void screenSizeIgnoresTheZoom_data();
    void screenSizeIgnoresTheZoom();
    void paintMatchesTheDirectRendering_data();
    void paintMatchesTheDirectRendering();
    void paintLeavesThePainterAsItFoundIt();

    void overlayBarFollowsTheStep_data();
    void overlayBarFollowsTheStep();
    void overlaySwallowsPressesOnThePanel();

private:
    ShowProgressDisplayGraphics* shownOverlay();

    // One scene serves all the tests; cleanup empties it, so a test finds just the holder made by
    // init.
    QGraphicsScene mScene;
    // Owned by the scene after addItem; cleared together with the scene's items.
    QGraphicsRectItem* mHolder = nullptr;
    std::unique_ptr<Project> mProject;
    // Declared after the project it is built on, so it is destroyed first; cleanup keeps the same
    // order.
    std::unique_ptr<DrawingView> mView;
};

void TestProgressOverlay::init()
{
    // Its 200 by 100 size gives the centre of (100, 50) that the position check expects.
    mHolder = new QGraphicsRectItem(0.0, 0.0, 200.0, 100.0);
    mScene.addItem(mHolder);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestProgressOverlay::cleanup()
{
    mView.reset();
    mProject.reset();
    // Deletes the items still in the scene, the holder among them, so the pointer is dropped right
    // after.
    mScene.clear();
    mHolder = nullptr;
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestProgressOverlay::requestsRunInTheOrderPosted()
{
    auto* indicator = new ProgressIndicator(mHolder, this);
    // Both calls just post a request. The last one decides the outcome: show then hide ends hidden
    // without an animation, hide then show ends visible and spinning.
    indicator->show();
    indicator->hide();
    // Nothing happens before the event loop runs.
    QVERIFY(!indicator->isVisible());
    QVERIFY(!indicator->isShown());
    QCoreApplication::processEvents();
    QVERIFY(!indicator->isVisible());
    QVERIFY(!indicator->isSpinning());
    QCOMPARE(animationsOf(indicator), 0);

    indicator->hide();
    indicator->show();
    QCoreApplication::processEvents();
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->isSpinning());
    // Centred on its holder.
    QCOMPARE(indicator->pos(), QPointF(100.0, 50.0));
    delete indicator;
}

void TestProgressOverlay::repeatedShowsShareOneAnimation()
{
    auto* indicator = new ProgressIndicator(mHolder, this);
    indicator->show();
    indicator->show();
    QCoreApplication::processEvents();
    QVERIFY(indicator->isSpinning());
    // The second show finds the indicator already shown and must not start another animation, or
    // two would drive the same angle.
    QCOMPARE(animationsOf(indicator), 1);
    // The angle runs in whole degrees.
    QTRY_VERIFY(indicator->rotation() > 0.0);
    // No events run between the two reads, so both give the same angle and the comparison holds
    // while the spin goes on.
    QCOMPARE(indicator->rotation(), std::floor(indicator->rotation()));

    indicator->hide();
    QCoreApplication::processEvents();
    QVERIFY(!indicator->isSpinning());
    // Hiding gives up the animation instead of pausing it, and the show that follows has to end
    // with one again.
    QCOMPARE(animationsOf(indicator), 0);

    indicator->show();
    QCoreApplication::processEvents();
    QVERIFY(indicator->isSpinning());
    QCOMPARE(animationsOf(indicator), 1);
    delete indicator;
}

void TestProgressOverlay::requestForADestroyedIndicatorIsSkipped()
{
    auto* indicator = new ProgressIndicator(mHolder, this);
    indicator->show();
    // Called on the GUI thread this takes effect at once, unlike show and hide, so the indicator
    // is already spinning when it is deleted.
    indicator->directShow();
    indicator->hide();
    delete indicator;
    // The requests still wait in the queue; they must not reach the dead indicator.
    QCoreApplication::processEvents();
    // Deleting the indicator has also taken it off its holder, and running the leftover requests
    // adds nothing back.
    QCOMPARE(mHolder->childItems().size(), 0);
}

void TestProgressOverlay::requestsFromAWorkerRunOnTheGuiThread()
{
    // Made on a worker, as render scenes make their boxes' indicators.
    ProgressIndicator* indicator = nullptr;
    // Created without a parent, as the holder belongs to a scene of the GUI thread; it is attached
    // below once the worker has finished.
    std::unique_ptr<QThread> maker(QThread::create([&indicator] { indicator = new ProgressIndicator(nullptr); }));
    maker->start();
    // The lambda writes to a local by reference, so the thread must be done before the pointer is
    // read. The wait is limited so that a hang fails the test.
    QVERIFY(maker->wait(5000));
    QVERIFY(indicator);
    // A QObject belongs to the thread that made it unless it is moved, so the indicator has to
    // hand itself over to the GUI thread.
    QCOMPARE(indicator->thread(), QCoreApplication::instance()->thread());
    indicator->setParentItem(mHolder);

    std::unique_ptr<QThread> worker(QThread::create([indicator] {
        indicator->show();
        // From another thread the direct calls are deferred as well, and the requests keep their
        // order: show, hide, show ends visible.
        indicator->directHide();
        indicator->directShow();
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    // The worker has finished, yet nothing has changed: its requests wait for the GUI thread's
    // event loop.
    QVERIFY(!indicator->isVisible());
    QTRY_VERIFY(indicator->isVisible());
    QVERIFY(indicator->isSpinning());
    const QList<QPropertyAnimation*> animations = indicator->findChildren<QPropertyAnimation*>();
    QCOMPARE(animations.size(), 1);
    // An animation is driven in the thread it lives in; one left on the finished worker would
    // never advance.
    QCOMPARE(animations.first()->thread(), QCoreApplication::instance()->thread());
    delete indicator;
}

void TestProgressOverlay::modeChangeStopsTheSpinUntilShownAgain()
{
    auto* indicator = new ProgressIndicator(mHolder, this);
    indicator->directShow();
    QVERIFY(indicator->isSpinning());
    // A mode change sets the scale and stops the rotation but leaves the indicator visible.
    indicator->onDisplayModeChanged(DisplayModeSheet);
    QVERIFY(indicator->isVisible());
    QVERIFY(!indicator->isSpinning());
    // The scale follows from the wanted pixels over the 128 unit square: 32 / 128 = 0.25 here and
    // in effect mode, 24 / 128 = 0.1875 in the overview.
    QCOMPARE(indicator->scale(), 0.25);

    // Shown already: another show does not bring the spin back, hide and show do.
    indicator->directShow();
    QVERIFY(!indicator->isSpinning());
    // Both requests are queued and run in this order, so the indicator really passes through
    // hidden and the second one starts a new spin.
    indicator->hide();
    indicator->show();
    QCoreApplication::processEvents();
    QVERIFY(indicator->isSpinning());
    indicator->onDisplayModeChanged(DisplayModeEffect);
    QCOMPARE(indicator->scale(), 0.25);
    indicator->onDisplayModeChanged(DisplayModeOverview);
    QCOMPARE(indicator->scale(), 0.1875);
    delete indicator;
}

void TestProgressOverlay::screenSizeIgnoresTheZoom_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("pixels");
    // The expected pixels depend on the mode alone; the zoom differs within each pair of rows to
    // show that it has no say.
    QTest::newRow("overview") << int(DisplayModeOverview) << 1.0 << 24;
    QTest::newRow("overview zoomed") << int(DisplayModeOverview) << 3.0 << 24;
    QTest::newRow("sheet") << int(DisplayModeSheet) << 1.0 << 32;
    QTest::newRow("sheet zoomed out") << int(DisplayModeSheet) << 0.5 << 32;
}

void TestProgressOverlay::screenSizeIgnoresTheZoom()
{
    QFETCH(int, mode);
    QFETCH(double, zoom);
    QFETCH(int, pixels);
    // With a black ground the light pixels of the grab belong to the ring.
    mScene.setBackgroundBrush(Qt::black);
    auto* indicator = new ProgressIndicator(mHolder, this);
    indicator->onDisplayModeChanged(DisplayMode(mode));
    // Showing starts the spin, which would turn the ring away from upright while the window comes
    // up.
    indicator->directShow();
    indicator->onDisplayModeChanged(DisplayMode(mode)); // keeps the ring upright for the grab
    indicator->setCustomRotation(0.0);

    QGraphicsView view(&mScene);
    // Without scroll bars the viewport keeps the whole 300 by 200 area.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(300, 200);
    view.scale(zoom, zoom);
    view.centerOn(indicator);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // deviceTransform takes into account that an item may ignore the view's zoom; mapping through
    // the scene position would not.
    const QRectF onScreen = indicator->deviceTransform(view.viewportTransform()).mapRect(indicator->boundingRect());
    QCOMPARE(onScreen.size(), QSizeF(pixels, pixels));
    // The ring itself, drawn into that square (its stroke stays a little inside the edge).
    const QRect ring = lightBox(view.viewport()->grab().toImage());
    // The ring takes up about 15/16 of the square. In whole numbers that is 24 * 15 / 16 = 22 and
    // 32 * 15 / 16 = 30, with two pixels allowed either way.
    QVERIFY2(qAbs(ring.width() - pixels * 15 / 16) <= 2, qPrintable(QString::number(ring.width())));
    QVERIFY2(qAbs(ring.height() - pixels * 15 / 16) <= 2, qPrintable(QString::number(ring.height())));
    // The square is widened by a pixel on each side for smoothed edges and rounding.
    QVERIFY(onScreen.adjusted(-1, -1, 1, 1).contains(QRectF(ring)));
    delete indicator;
}

ShowProgressDisplayGraphics* TestProgressOverlay::shownOverlay()
{
    QList<Sheet*> sheets;
    // The project is kept in a member because the view works on it after this function returns.
    mProject = makeSheetProject(1, sheets);
    mView = std::make_unique<DrawingView>(mProject.get());
    mView->resize(1000, 700);
    mView->show();
    if (!QTest::qWaitForWindowExposed(mView.get()))
        return nullptr;
    QCoreApplication::processEvents();
    ShowProgressDisplayGraphics* overlay = mView->graphicsScene()->showProgressDisplayGraphics();
    overlay->setDescription(QStringLiteral("Filling the pages"));
    overlay->show();
    // Showing the overlay may leave requests in the queue, such as the indicator's own; they are
    // run before the caller looks at it. A null result means that the window never came up, so
    // callers check it first.
    QCoreApplication::processEvents();
    return overlay;
}

void TestProgressOverlay::paintMatchesTheDirectRendering_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<double>("opacity");
    // The largest difference of a channel allowed against the renderer drawing directly.
    QTest::addColumn<int>("tolerance");

    QTest::newRow("overview, upright, whole pixels") << 0.1875 << 0.0 << QPointF(40.0, 30.0) << 1.0 << 1.0 << 2;
    QTest::newRow("sheet, turned, whole pixels") << 0.25 << 137.0 << QPointF(41.0, 33.0) << 1.0 << 1.0 << 2;
    // The origin falls between pixels and the ring is turned, so smoothing may differ more from
    // the direct drawing and 24 levels are allowed instead of 2.
    QTest::newRow("overview, turned, between pixels") << 0.1875 << 33.0 << QPointF(40.3, 29.71) << 1.0 << 1.0 << 24;
    // Lands on whole device pixels in spite of the half: 20 * 2 = 40 and 15.5 * 2 = 31.
    QTest::newRow("double pixel ratio") << 0.1875 << 271.0 << QPointF(20.0, 15.5) << 2.0 << 1.0 << 2;
    // Whole device pixels again: 32 * 1.25 = 40 and 24 * 1.25 = 30.
    QTest::newRow("fractional pixel ratio") << 0.25 << 90.0 << QPointF(32.0, 24.0) << 1.25 << 1.0 << 2;
    // The origin lies between pixels here too, yet no difference is allowed: with a reduced
    // opacity the result must equal the renderer's exactly.
    QTest::newRow("half opacity draws the vectors") << 0.25 << 45.0 << QPointF(40.5, 30.25) << 1.0 << 0.5 << 0;
}

void TestProgressOverlay::paintMatchesTheDirectRendering()
{
    QFETCH(double, scale);
    QFETCH(double, angle);
    QFETCH(QPointF, origin);
    QFETCH(double, pixelRatio);
    QFETCH(double, opacity);
    QFETCH(int, tolerance);

    auto* indicator = new ProgressIndicator(mHolder, this);
    QSvgRenderer renderer(QStringLiteral(":/images/progress_indicator.svg"));
    QVERIFY(renderer.isValid());
    // These calls apply to a point in reverse order: it is scaled first, then turned about the
    // item's origin, then moved into place. Another order would shift or distort the ring.
    QTransform transform;
    transform.translate(origin.x(), origin.y());
    transform.rotate(angle);
    transform.scale(scale, scale);

    // A ground of two colours, so the ring is blended over more than one.
    const auto ground = [pixelRatio] {
        // The size is in device pixels for a logical 80 by 60; a ratio of 1.25 gives 100 by 75.
        QImage image(int(80 * pixelRatio), int(60 * pixelRatio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(QColor(30, 40, 60));
        QPainter painter(&image);
        painter.fillRect(QRectF(0.0, 0.0, 40.0, 60.0), QColor(120, 20, 20, 200));
        return image;
    };
    QImage painted = ground();
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&painted);
        painter.setOpacity(opacity);
        painter.setTransform(transform);
        const QStyleOptionGraphicsItem option;
        indicator->paint(&painter, &option, nullptr);
    }
    QImage direct = ground();
    {
        QPainter painter(&direct);
        painter.setOpacity(opacity);
        painter.setTransform(transform);
        // The renderer does not set these hints itself, so they are turned on here for the
        // reference drawing.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        renderer.render(&painter, indicator->boundingRect());
    }

    QVERIFY(lightBox(direct).isValid());
    int largest = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = painted.pixel(x, y);
            const QRgb b = direct.pixel(x, y);
            // Keeps the worst difference of any channel in any pixel, alpha included, so one stray
            // pixel is enough to fail.
            largest = std::max({largest, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(largest <= tolerance, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

// Boxes paint one after another on one painter: what the paint turns on for itself it turns off
// again, and what was on stays on.
void TestProgressOverlay::paintLeavesThePainterAsItFoundIt()
{
    auto* indicator = new ProgressIndicator(mHolder, this);
    const QStyleOptionGraphicsItem option;
    // A position between pixels, at the scale used for a sheet.
    const QTransform transform = QTransform::fromTranslate(40.3, 29.7).scale(0.25, 0.25);
    for (const QPainter::RenderHints preset :
         {QPainter::RenderHints(), QPainter::RenderHints(QPainter::Antialiasing),
          QPainter::RenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform)}) {
        QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setTransform(transform);
        // Both hints are set outright, on or off, so that the painter's defaults cannot change
        // what a case stands for.
        painter.setRenderHint(QPainter::Antialiasing, preset.testFlag(QPainter::Antialiasing));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, preset.testFlag(QPainter::SmoothPixmapTransform));
        // Read back after the setup, so default hints that are not touched here are part of the
        // comparison too.
        const QPainter::RenderHints hints = painter.renderHints();
        indicator->paint(&painter, &option, nullptr);
        QCOMPARE(painter.renderHints(), hints);
        QCOMPARE(painter.transform(), transform);
        QCOMPARE(painter.opacity(), 1.0);
        // Ends painting before the image is read. The check after it makes sure the ring was
        // really drawn on the black ground, since a paint that did nothing would also leave the
        // painter unchanged.
        painter.end();
        QVERIFY(lightBox(image).isValid());
    }
    delete indicator;
}

void TestProgressOverlay::overlayBarFollowsTheStep_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("barWidth");
    QTest::newRow("nothing yet") << 0.0 << 0.0;
    // The bar is the step's share of the 370 unit track: 0.5 * 370 = 185.
    QTest::newRow("half") << 0.5 << 185.0;
    QTest::newRow("done") << 1.0 << 370.0;
}

void TestProgressOverlay::overlayBarFollowsTheStep()
{
    QFETCH(double, step);
    QFETCH(double, barWidth);
    ShowProgressDisplayGraphics* overlay = shownOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->description(), QStringLiteral("Filling the pages"));

    // The veil covers the visible area with ten to spare; the panel sits in its middle.
    const QRectF visible = mView->mapToScene(mView->viewport()->rect()).boundingRect();
    // The right side is relaxed by 20 units, while the left check below asks for at least nine of
    // the ten to spare, leaving one for rounding.
    QVERIFY(overlay->rect().contains(visible.adjusted(0, 0, -20, 0)));
    QVERIFY(overlay->rect().left() <= visible.left() - 9.0);
    const QRectF panel = overlay->panel()->rect();
    QCOMPARE(panel.size(), QSizeF(400.0, 130.0));
    QCOMPARE(panel.center(), overlay->rect().center());
    // The middle of the 400 wide panel and a third of the way down, about 43.3 of 130. The track
    // is centred on the same height, so indicator and bar share one place.
    QCOMPARE(overlay->indicator()->pos(), QPointF(panel.x() + 200.0, panel.y() + 130.0 / 3.0));

    overlay->setStep(step);
    QCoreApplication::processEvents();
    const QImage shown = mView->viewport()->grab().toImage();
    const auto pixel = [&](const QPointF& scenePos) { return shown.pixelColor(mView->mapFromScene(scenePos)); };
    const double trackY = panel.y() + panel.height() / 3.0;
    if (step <= 0.0) {
        QVERIFY(overlay->trackRect().isEmpty());
        // Hiding and showing the indicator may go through the event queue, hence the retry.
        QTRY_VERIFY(overlay->indicator()->isVisible());
        // Thirty units in from the left, where a track would be if one were drawn; the panel's own
        // grey shows that there is none.
        QVERIFY(near(pixel(QPointF(panel.x() + 30.0, trackY)), QColor(0x33, 0x33, 0x33)));
    } else {
        QVERIFY(!overlay->indicator()->isVisible());
        const QRectF track = overlay->trackRect();
        // Starts 10 units inside the panel and ends at 380, which leaves 20 free on the right.
        QCOMPARE(track, QRectF(panel.x() + 10.0, trackY - 10.0, 370.0, 20.0));
        QCOMPARE(overlay->barRect().width(), barWidth);
        // The middle of the filled part: 92.5 units into the track at half, 185 when done.
        QVERIFY(near(pixel(QPointF(panel.x() + 10.0 + barWidth / 2.0, trackY)), QColor(0xFF, 0x60, 0x14)));
        // The unfilled part is sampled in its own middle, at (185 + 370) / 2 = 277.5 units for
        // half. A full bar leaves nothing to sample.
        if (barWidth < track.width())
            QVERIFY(near(pixel(QPointF(panel.x() + 10.0 + (barWidth + 370.0) / 2.0, trackY)), QColor(0x55, 0x55, 0x55)));
    }
    // The panel's own colour beside the track and the veil's half-dimmed ground outside it.
    QVERIFY(near(pixel(QPointF(panel.right() - 8.0, trackY)), QColor(0x33, 0x33, 0x33)));
    // Close to the viewport's corner and far from the centred panel, so the veil alone covers this
    // pixel.
    const QColor veil = shown.pixelColor(5, 5);
    QVERIFY2(near(veil, QColor(0x52, 0x52, 0x52), 6), qPrintable(veil.name()));
    // The description in white in the panel's lower half.
    int white = 0;
    // The text is looked for below the panel's middle, away from indicator and bar; clipping keeps
    // the pixel reads inside the image.
    const QRect lower = mView->mapFromScene(QRectF(panel.x(), panel.center().y(), panel.width(), panel.height() / 2.0))
                            .boundingRect()
                            .intersected(shown.rect());
    for (int y = lower.top(); y <= lower.bottom(); ++y) {
        for (int x = lower.left(); x <= lower.right(); ++x)
            white += qGray(shown.pixel(x, y)) > 200 ? 1 : 0;
    }
    QVERIFY(white > 20);

    // Puts the step back to zero, and the indicator takes the place of the bar again without
    // waiting for events.
    overlay->cleanup();
    QCOMPARE(overlay->step(), 0.0);
    QVERIFY(overlay->indicator()->isVisible());
}

void TestProgressOverlay::overlaySwallowsPressesOnThePanel()
{
    ShowProgressDisplayGraphics* overlay = shownOverlay();
    QVERIFY(overlay);
    GraphicsScene* scene = mView->graphicsScene();
    const QRectF panel = overlay->panel()->rect();
    // Extends 50 units past the panel on all sides, so it certainly lies under the clicked point.
    auto* below = new PressRecorder(panel.adjusted(-50.0, -50.0, 50.0, 50.0));
    scene->addItem(below);
    // To the right of the centre, within the panel's half width of 200 and clear of the indicator.
    const QPoint onPanel = mView->mapFromScene(panel.center() + QPointF(120.0, 0.0));

    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onPanel);
    QCOMPARE(below->presses, 0);
    // Without the overlay the same click reaches the item: the press above was really swallowed.
    overlay->hide();
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onPanel);
    // Exactly one press in total: the second click arrived and the first did not.
    QCOMPARE(below->presses, 1);
}

QTEST_MAIN(TestProgressOverlay)
#include "tst_progressoverlay.moc"
