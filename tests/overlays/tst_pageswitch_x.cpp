/*
 * Checks the previous and next page strips at the edges of a drawing view, in a workspace shown in
 * a real window. Tests call showWorkspace to build a project with a chosen current sheet, then
 * compare the strips' visibility, places, fades and click handling with grabs and with the
 * project's current sheet. Strip places are scene rectangles, so onScreen turns them into viewport
 * points before the mouse or a grab uses them. cleanup tears everything down after a test, as the
 * workspace refers to the project and the animation flag is shared by the application.
 */
#include "displayroots/SheetProjectFixture.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/scene/SwitchPageGraphicsItem.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 5)
{
    // The channels are compared one by one, bounds included: with a tolerance of 5, a red of 100
    // matches 95 to 105. Alpha is not looked at.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// A style whose scroll bars are 15 pixels wide.
class NarrowBarStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // A fixed extent makes the strip's inset predictable whatever the desktop style: 0.85 * 15
        // = 12.75. Other metrics go on to the base style.
        if (metric == PM_ScrollBarExtent)
            return 15;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Counts the double clicks that reach it.
class ClickRecorder : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int doubleClicks = 0;

protected:
    // The default handler ignores a press on an item that is neither movable nor selectable;
    // accepting it keeps the event from travelling on to items beneath.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++doubleClicks;
        event->accept();
    }
};

} // namespace

// The page-switch strips of a workspace shown in a real window.
class TestPageSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void stripsFollowTheCurrentSheet_data();
    void stripsFollowTheCurrentSheet();
    void anotherCurrentSheetIsSeenOnceQueued();
    void scrollBarInsetsTheNextStrip();
    void hoverFadesTheBackgroundIn();
    void quickPassStillFades();
    void pressInAStripSwitchesTheSheet();
    void doubleClickOnAStripIsDropped();

private:
    void showWorkspace(int sheetCount, int current);
    QPoint onScreen(const QPointF& scenePos) const;

    // Declared before the workspace, which is built on it, so the project is also destroyed after
    // the workspace when the members go.
    std::unique_ptr<Project> mProject;
    std::unique_ptr<DrawingProjectWidget> mWorkspace;
    // Filled by makeSheetProject in showWorkspace; the tests use the positions as page order, so
    // index 0 is the first sheet.
    QList<Sheet*> mSheets;
    // Borrowed from the workspace, like the root below; both are valid from showWorkspace until
    // cleanup resets the workspace.
    DrawingView* mView = nullptr;
    SwitchPageDisplayGraphics* mRoot = nullptr;
};

void TestPageSwitch::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestPageSwitch::cleanup()
{
    // The workspace goes first because it holds a pointer to the project. The raw pointers are
    // cleared afterwards so that nothing stale is left for the next test.
    mWorkspace.reset();
    mProject.reset();
    mSheets.clear();
    mView = nullptr;
    mRoot = nullptr;
    // The clipboard object is one for the whole application, so a flag left on would carry over
    // into the next test.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestPageSwitch::showWorkspace(int sheetCount, int current)
{
    mProject = makeSheetProject(sheetCount, mSheets);
    // Set before the workspace is made, so the view starts on this sheet and no later switch is
    // mixed into the test.
    mProject->setCurrentSheet(mSheets.at(current));
    mWorkspace = std::make_unique<DrawingProjectWidget>(mProject.get(), nullptr);
    mWorkspace->resize(1300, 900);
    mWorkspace->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWorkspace.get()));
    mView = mWorkspace->drawingView();
    QVERIFY(mView);
    // Cleared once more after the window came up, before the display mode is set, so the mode
    // change does not meet a running animation.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    mView->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    mRoot = mView->graphicsScene()->switchPageDisplayGraphics();
    // The strips' root may appear with a delay; the events after it let pending layout settle
    // before a test reads positions.
    QTRY_VERIFY(mRoot->isVisible());
    QApplication::processEvents();
}

QPoint TestPageSwitch::onScreen(const QPointF& scenePos) const
{
    // The result is in viewport pixels, which is what mouse events sent to the viewport and images
    // grabbed from it use.
    return mView->mapFromScene(scenePos);
}

void TestPageSwitch::stripsFollowTheCurrentSheet_data()
{
    // A strip is expected where there is a sheet to go to: the previous one when the current index
    // is above 0, the next one when it is below the count minus one. With a single sheet neither
    // holds.
    QTest::addColumn<int>("sheetCount");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("previousShown");
    QTest::addColumn<bool>("nextShown");
    QTest::newRow("first sheet") << 3 << 0 << false << true;
    QTest::newRow("middle sheet") << 3 << 1 << true << true;
    QTest::newRow("last sheet") << 3 << 2 << true << false;
    QTest::newRow("only sheet") << 1 << 0 << false << false;
}

void TestPageSwitch::stripsFollowTheCurrentSheet()
{
    QFETCH(int, sheetCount);
    QFETCH(int, current);
    QFETCH(bool, previousShown);
    QFETCH(bool, nextShown);
    showWorkspace(sheetCount, current);
    QCOMPARE(mRoot->previousSheetItem()->isVisible(), previousShown);
    QCOMPARE(mRoot->nextSheetItem()->isVisible(), nextShown);
    QCOMPARE(mRoot->previousSheetItem()->toolTip(), QStringLiteral("Previous page"));
    QCOMPARE(mRoot->nextSheetItem()->toolTip(), QStringLiteral("Next page"));

    // Both strips run the viewport's full height at its edges.
    const QRect viewport = mView->viewport()->rect();
    for (SwitchPageGraphicsItem* strip : {mRoot->previousSheetItem(), mRoot->nextSheetItem()})
        QCOMPARE(strip->size(), QSizeF(45.0, viewport.height()));
    // The next strip is moved left by 0.85 of the scroll bar's extent while the bar is visible; an
    // extent of 20 would give 17. Without a visible bar it ends at the viewport's edge.
    const double inset = mView->verticalScrollBar()->isVisible()
                             ? 0.85 * mView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mView)
                             : 0.0;
    QCOMPARE(onScreen(mRoot->previousSheetSceneRect().topLeft()), QPoint(0, 0));
    // Subtracting the scene position of the viewport's left edge gives the strip's right end as a
    // distance, which is then compared with viewport pixels; this takes a zoom of one for granted.
    // Less than one pixel of rounding is allowed.
    QVERIFY(qAbs(mRoot->nextSheetSceneRect().right() - mView->mapToScene(QPoint(0, 0)).x()
                 - (viewport.width() - inset)) < 1.0);

    // A shown strip's chevron is on screen, a hidden one's is not.
    const QImage shown = mView->viewport()->grab().toImage();
    for (SwitchPageGraphicsItem* strip : {mRoot->previousSheetItem(), mRoot->nextSheetItem()}) {
        // Clipped to the image because reading a pixel outside it is not valid.
        const QRect area = mView->mapFromScene(strip->sceneBoundingRect()).boundingRect().intersected(shown.rect());
        // Counts near-white pixels in the strip's area. More than 30 of them stand for a drawn
        // chevron, and the comparison works both ways: a hidden strip must stay at 30 or below.
        int light = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                light += qGray(shown.pixel(x, y)) > 230 ? 1 : 0;
        }
        QCOMPARE(light > 30, strip->isVisible());
    }
}

void TestPageSwitch::anotherCurrentSheetIsSeenOnceQueued()
{
    showWorkspace(3, 0);
    QVERIFY(!mRoot->previousSheetItem()->isVisible());
    // Changes the project behind the view's back; the strips follow once events have run, which is
    // why the checks below retry instead of reading at once.
    mProject->setCurrentSheet(mSheets.last());
    QTRY_VERIFY(mRoot->previousSheetItem()->isVisible());
    QTRY_VERIFY(!mRoot->nextSheetItem()->isVisible());
}

void TestPageSwitch::scrollBarInsetsTheNextStrip()
{
    showWorkspace(3, 1);
    // Lives on the stack, and a widget does not take ownership of its style, so the view has to
    // let go of it before this function ends.
    NarrowBarStyle style;
    mView->setStyle(&style);
    mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTRY_VERIFY(mView->verticalScrollBar()->isVisible());
    QApplication::processEvents();
    // Has the view work out its geometry again now that style and scroll bar have changed, before
    // the strip's place is read.
    mView->adjustGeometry(false);
    const QRectF next = mRoot->nextSheetSceneRect();
    // The viewport's right edge in scene units, again with one unit to the pixel.
    const double viewportRight = mView->mapToScene(QPoint(0, 0)).x() + mView->viewport()->width();
    // The expected gap is 0.85 of the 15 pixel bar, 12.75; the message gives the measured gap when
    // it differs.
    QVERIFY2(qAbs(viewportRight - next.right() - 12.75) < 1.0,
             qPrintable(QString::number(viewportRight - next.right())));
    QCOMPARE(next.width(), 45.0);
    // Takes the local style off the view before it is destroyed.
    mView->setStyle(nullptr);
}

void TestPageSwitch::hoverFadesTheBackgroundIn()
{
    showWorkspace(3, 1);
    SwitchPageGraphicsItem* next = mRoot->nextSheetItem();
    const QRectF strip = next->sceneBoundingRect();
    // A quarter of the strip's height below its centre, clear of the chevron, so that the pixel
    // shows the background alone.
    const QPoint inside = onScreen(strip.center() + QPointF(0.0, strip.height() / 4.0));
    // Sampled before the pointer arrives because the expected colour mixes it in: a channel of 255
    // ends at 0.6 * 28 + 0.4 * 255 = 118.8, rounded to 119.
    const QColor before = mView->viewport()->grab().toImage().pixelColor(inside);

    QTest::mouseMove(mView->viewport(), inside);
    QTRY_VERIFY(next->isHovering());
    // Waits for the end of the fade; a grab taken halfway would show a weaker mix than the one
    // computed below.
    QTRY_COMPARE(next->backgroundOpacity(), SwitchPageGraphicsItem::kHoverOpacity);
    QApplication::processEvents();
    // The dark background over what lay below, at 0.6.
    const QColor expected(qRound(0.6 * 0x1C + 0.4 * before.red()), qRound(0.6 * 0x1C + 0.4 * before.green()),
                          qRound(0.6 * 0x1C + 0.4 * before.blue()));
    const QImage lit = mView->viewport()->grab().toImage();
    QVERIFY2(near(lit.pixelColor(inside), expected), qPrintable(lit.pixelColor(inside).name()));
    // The chevron stays fully bright on it.
    const QPoint chevron = onScreen(strip.center() + QPointF(4.0, 0.0));
    QVERIFY2(qGray(lit.pixel(chevron)) > 230, qPrintable(lit.pixelColor(chevron).name()));

    // Away from the strip the background fades out again after a second.
    QTest::mouseMove(mView->viewport(), onScreen(mView->mapToScene(mView->viewport()->rect().center())));
    // Allows far more than the delay and the fade need, so a slow machine does not fail the test.
    QTRY_COMPARE_WITH_TIMEOUT(next->backgroundOpacity(), 0.0, 10000);
    QVERIFY(!next->isHovering());
}

void TestPageSwitch::quickPassStillFades()
{
    showWorkspace(3, 1);
    SwitchPageGraphicsItem* next = mRoot->nextSheetItem();
    const QPoint inside = onScreen(next->sceneBoundingRect().center() + QPointF(0.0, 100.0));

    // The fades as their animations tell them: a busy machine may pass the moments a look at the
    // strip would need.
    QElapsedTimer clock;
    // The highest opacity seen during either fade. The flag beside it tells whether the strip
    // still counted as hovered when that value was first reached.
    double peak = 0.0;
    bool hoveredAtPeak = false;
    // Minus one means not started; a real start time is zero or more, so the checks below can tell
    // the two apart.
    qint64 fadeInStarted = -1;
    qint64 fadeOutStarted = -1;
    // Context object for the connections. It is declared after the variables the lambdas capture
    // and so destroyed before them, which ends the connections while those variables still exist.
    QObject watching;
    const QList<QPropertyAnimation*> fades = next->findChildren<QPropertyAnimation*>();
    // One animation fades in and one fades out; the handlers below tell them apart by their end
    // value, above zero for the fade-in and zero for the fade-out.
    QCOMPARE(fades.size(), 2);
    for (QPropertyAnimation* fade : fades) {
        connect(fade, &QVariantAnimation::valueChanged, &watching, [&](const QVariant& value) {
            // Strictly greater, so later values equal to the peak do not overwrite the hover state
            // noted with it.
            if (value.toDouble() > peak) {
                peak = value.toDouble();
                hoveredAtPeak = next->isHovering();
            }
        });
        connect(fade, &QAbstractAnimation::stateChanged, &watching, [&, fade](QAbstractAnimation::State state) {
            if (state == QAbstractAnimation::Running)
                (fade->endValue().toDouble() > 0.0 ? fadeInStarted : fadeOutStarted) = clock.elapsed();
        });
    }

    clock.start();
    // Enters the strip and leaves it at once, with no wait between the two moves, so the leave
    // normally comes before the fade-in delay is over.
    QTest::mouseMove(mView->viewport(), inside);
    QTest::mouseMove(mView->viewport(), onScreen(mView->mapToScene(mView->viewport()->rect().center())));
    // Both values are read before the clock, so the time taken next is an upper limit for the
    // moment they describe.
    const bool hovering = next->isHovering();
    const double opacity = next->backgroundOpacity();
    // Looked at only while the moments hold: a busy machine may take longer for the two moves.
    const qint64 looked = clock.elapsed();
    // Within the fade-out delay the strip must still count as hovered although the pointer has
    // left.
    if (looked < SwitchPageGraphicsItem::kFadeOutDelay)
        QVERIFY(hovering);
    if (looked < SwitchPageGraphicsItem::kFadeInDelay)
        QCOMPARE(opacity, 0.0);
    // Counted as hovered until a second after the leave: it still lights up, then fades.
    QTRY_VERIFY_WITH_TIMEOUT(fadeOutStarted >= 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(next->backgroundOpacity(), 0.0, 10000);
    QVERIFY(!next->isHovering());
    // The fade-in must have started, and not after the fade-out; both times are printed if this
    // fails.
    QVERIFY2(fadeInStarted >= 0 && fadeInStarted <= fadeOutStarted,
             qPrintable(QStringLiteral("%1 %2").arg(fadeInStarted).arg(fadeOutStarted)));
    // Given the time (only a busy machine leaves it less), the fade-in ran to the full opacity
    // while the strip still counted as hovered.
    if (fadeOutStarted - fadeInStarted > SwitchPageGraphicsItem::kFadeDuration + 100) {
        QCOMPARE(peak, SwitchPageGraphicsItem::kHoverOpacity);
        QVERIFY(hoveredAtPeak);
    }
}

void TestPageSwitch::pressInAStripSwitchesTheSheet()
{
    showWorkspace(3, 0);
    // Aims at the strip's place rather than at the item. The current sheet is compared straight
    // after the click, so the switch has to happen within it.
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onScreen(mRoot->nextSheetSceneRect().center()));
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));
    // Sheet 1 has a sheet before it, so the previous strip comes up; waiting for it lets the view
    // catch up before the next click.
    QTRY_VERIFY(mRoot->previousSheetItem()->isVisible());
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onScreen(mRoot->previousSheetSceneRect().center()));
    QCOMPARE(mProject->currentSheet(), mSheets.at(0));

    // The strips' places count whether they are shown or not (while an item is edited they hide).
    QTRY_VERIFY(mRoot->nextSheetItem()->isVisible());
    mRoot->hide();
    QApplication::processEvents();
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onScreen(mRoot->nextSheetSceneRect().center()));
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));

    // Other buttons and the overview do not switch.
    QTest::mouseClick(mView->viewport(), Qt::RightButton, {}, onScreen(mRoot->nextSheetSceneRect().center()));
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));
    // The place is asked for again after the mode change, because the strip may lie elsewhere in
    // the scene by then.
    mView->graphicsScene()->setDisplayMode(DisplayModeOverview, true);
    QApplication::processEvents();
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onScreen(mRoot->nextSheetSceneRect().center()));
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));
}

void TestPageSwitch::doubleClickOnAStripIsDropped()
{
    showWorkspace(3, 1);
    GraphicsScene* scene = mView->graphicsScene();
    const QRectF next = mRoot->nextSheetSceneRect();
    // Reaches 200 units further left than the strip, so one item lies both under the strip and
    // beside it. The same item can then show a dropped double click and a delivered one.
    auto* below = new ClickRecorder(next.adjusted(-200.0, 0.0, 0.0, 0.0));
    // Stacked high, so items with a lower value cannot take the event ahead of the recorder.
    below->setZValue(50000.0);
    scene->addItem(below);
    // Sends the event straight to the scene without the view. Delivery is immediate, so the
    // counter can be read on the next line.
    const auto doubleClickAt = [scene](const QPointF& scenePos) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setScenePos(scenePos);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        QApplication::sendEvent(scene, &event);
    };
    doubleClickAt(next.center());
    QCOMPARE(below->doubleClicks, 0);
    // Beside the strip the item gets it: the strip's place alone drops it.
    doubleClickAt(next.center() - QPointF(100.0, 0.0));
    // The point is 100 units left of the centre and the strip is 45 wide, so it lies 77.5 units
    // outside the strip's edge but still on the recorder.
    QCOMPARE(below->doubleClicks, 1);
    // In every mode, and with the strips hidden.
    scene->setDisplayMode(DisplayModeOverview, true);
    mRoot->hide();
    QApplication::processEvents();
    const QRectF nextInOverview = mRoot->nextSheetSceneRect();
    // Moves the recorder to the strip's place in the overview; left where it was, it might miss
    // both points and prove nothing.
    below->setRect(nextInOverview.adjusted(-200.0, 0.0, 0.0, 0.0));
    doubleClickAt(nextInOverview.center());
    // Still one, so the strip's place dropped this double click as well; the next one beside it
    // brings the count to two.
    QCOMPARE(below->doubleClicks, 1);
    doubleClickAt(nextInOverview.center() - QPointF(100.0, 0.0));
    QCOMPARE(below->doubleClicks, 2);
}

QTEST_MAIN(TestPageSwitch)
#include "tst_pageswitch_x.moc"
