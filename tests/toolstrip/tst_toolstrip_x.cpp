/*
 * Drives the workspace with mouse input on a real X display and checks the outcome in rendered
 * pixels, in the event log and in the project's list of reference lines. Each test builds its own
 * workspace, shows it and waits until it is exposed before any input is sent. Clicks on the photo
 * and its strip go straight to the widgets, while the ruler drags go through the window and are
 * fed by timers, because a running drag has its own event loop.
 */
#include "ToolStripFixture.h"

#include "model/project/ReferenceLine.h"
#include "view/dragdrop/DragManager.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ItemWidget.h"
#include "widgets/workspace/Ruler.h"
#include "widgets/workspace/RulerWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QDrag>

using namespace toolstrip;

namespace {

bool onScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Through the window, as the platform delivers them: the drag's loop watches the window's events.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at)
{
    // The window handle exists only once the top-level widget has a native window, so the widget
    // must have been shown first. Positions are then relative to that window, hence the mapping
    // from the target's own coordinates.
    QWindow* window = target->window()->windowHandle();
    const QPoint inWindow = target->mapTo(target->window(), at);
    if (type == QEvent::MouseMove)
        QTest::mouseMove(window, inWindow);
    else if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
}

// Moves the pointer over the target in a few steps and releases it there, from timers, so that
// it runs inside the drag's own loop.
void scheduleDragTo(QWidget* target, const QList<QPoint>& path)
{
    // Three points give moves at 60, 120 and 180 ms and the release at 440 ms, at the last point.
    // The path must not be empty, since its last point is read for the release. With the target as
    // context object, pending steps are dropped if it is destroyed.
    int delay = 60;
    for (const QPoint& point : path) {
        QTimer::singleShot(delay, target, [target, point] { sendMouse(target, QEvent::MouseMove, point); });
        delay += 60;
    }
    QTimer::singleShot(delay + 200, target, [target, last = path.last()] {
        sendMouse(target, QEvent::MouseButtonRelease, last);
    });
}

QColor shown(const QImage& image, const QPointF& at)
{
    return image.pixelColor(at.toPoint());
}

bool reddish(const QColor& colour)
{
    // Pure red passes; blue fails on both channels, and white fails because its blue is 255. The
    // slack leaves room for blended pixels.
    return colour.red() > 150 && colour.blue() < 100;
}

} // namespace

class TestToolStripOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void stripButtonTurnsThePhoto();
    void rulerDragsMakeAndDeleteNothingButMovedLines();
};

void TestToolStripOnScreen::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
}

void TestToolStripOnScreen::stripButtonTurnsThePhoto()
{
    if (!onScreen())
        QSKIP("needs the X server");
    Workspace workspace;
    workspace.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(workspace.widget.get()));
    const QString photo = workspace.addPhoto(halvesPng(QSize(60, 60), Qt::red, Qt::blue));
    auto* box = workspace.add<ImageItem>(photo, QRectF(60.0, 60.0, 120.0, 120.0));
    ItemGraphics* boxView = workspace.viewOf(box);
    DrawingView* view = workspace.view();
    const QRectF onViewport = view->mapFromScene(boxView->sceneBoundingRect()).boundingRect();
    // Each sample sits a quarter in from its edge, the middle of a half: in a box shown 120 pixels
    // wide, 30 pixels from the left or right edge.
    const QPointF left(onViewport.left() + onViewport.width() / 4, onViewport.center().y());
    const QPointF right(onViewport.right() - onViewport.width() / 4, onViewport.center().y());
    const QPointF upper(onViewport.center().x(), onViewport.top() + onViewport.height() / 4);
    const QPointF lower(onViewport.center().x(), onViewport.bottom() - onViewport.height() / 4);
    QTRY_VERIFY(reddish(shown(view->viewport()->grab().toImage(), left)));
    QVERIFY(!reddish(shown(view->viewport()->grab().toImage(), right)));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onViewport.center().toPoint());
    ItemWidget* strip = nullptr;
    // The lookup is repeated on each retry, so the strip may be created or shown some time after
    // the click.
    QTRY_VERIFY((strip = view->findChild<ItemWidget*>()) && strip->isVisible());
    QCOMPARE(strip->itemGraphics(), boxView);
    SvgImageButton* rotate = nullptr;
    for (SvgImageButton* button : strip->findChildren<SvgImageButton*>()) {
        if (button->toolTip() == QLatin1String("Image rotate 90"))
            rotate = button;
    }
    QVERIFY(rotate && rotate->isVisible());
    // The strip lies above the box, clear of it.
    QVERIFY(strip->geometry().bottom() < onViewport.top());

    QStringList order;
    EventLog log;
    const double rotation = box->imageRotation();
    // Notes whether the rotation still had its old value when the event arrived. The later
    // comparison with a single "event" therefore requires logging to come before the turn, and to
    // happen once.
    log.onEvent = [&](const QString&) { order << (box->imageRotation() == rotation ? "event" : "late event"); };
    QTest::mouseClick(rotate, Qt::LeftButton);
    QTRY_COMPARE(log.events, QStringList{"Detailview/ItemMenuRotateImage"});
    QCOMPARE(order, QStringList{"event"});
    QVERIFY(box->imageRotation() != rotation);
    // The halves now lie above and below each other.
    QTRY_VERIFY([&] {
        // One grab serves all four samples, so they show the same frame. Comparing them with each
        // other, not with a fixed colour, accepts a quarter turn in either direction.
        const QImage image = view->viewport()->grab().toImage();
        return reddish(shown(image, left)) == reddish(shown(image, right))
            && reddish(shown(image, upper)) != reddish(shown(image, lower));
    }());
}

void TestToolStripOnScreen::rulerDragsMakeAndDeleteNothingButMovedLines()
{
    if (!onScreen())
        QSKIP("needs the X server");
    Workspace workspace;
    workspace.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(workspace.widget.get()));
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    QTRY_VERIFY(ruler->horizontalRuler()->isVisible());
    RulerWidget* top = ruler->horizontalRuler();
    RulerWidget* left = ruler->verticalRuler();
    const Sheet::Type type = workspace.sheet->type();

    // This line is the control: it must be the only one left after both drags.
    auto* kept = new ReferenceLine();
    kept->init(80.0, false);
    workspace.project->addReferenceLine(type, kept);
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);

    QTest::mouseClick(ruler->corner(), Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(started.count(), 0);

    // A new line dragged out of the top ruler and released over it again: nothing is made and
    // nothing deleted.
    scheduleDragTo(top, {QPoint(120, 8), QPoint(160, 8), QPoint(200, 8)});
    // The moves are queued before the press because the drag may hold control until the release
    // arrives.
    sendMouse(top, QEvent::MouseButtonPress, QPoint(100, 8));
    QTRY_COMPARE(started.count(), 1);
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    QCOMPARE(workspace.project->referenceLines(type), QList<ReferenceLine*>{kept});

    // A line being moved in the scene and dropped on the left ruler is deleted.
    auto* moved = new ReferenceLine();
    moved->init(50.0, true);
    workspace.project->addReferenceLine(type, moved);
    // Becomes null when the line is destroyed, which a plain pointer could not show.
    const QPointer<ReferenceLine> guard(moved);
    scheduleDragTo(left, {QPoint(7, 200), QPoint(7, 240), QPoint(7, 260)});
    QObject* target = nullptr;
    const QMetaObject::Connection watch = connect(DragManager::instance(), &DragManager::dragStarted, [&target] {
        connect(DragManager::instance()->currentDrag(), &QDrag::targetChanged, [&target](QObject* now) {
            // A null target is reported when the pointer is over none, so the last real one is
            // kept.
            target = now ? now : target;
        });
    });
    // The target is compared without a retry, so this relies on the call running the drag through
    // before it returns.
    DragManager::instance()->startReferenceLineMove(moved, workspace.view()->viewport());
    disconnect(watch);
    QCOMPARE(target, left);
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    QCOMPARE(workspace.project->referenceLines(type), QList<ReferenceLine*>{kept});
    // Leaving the project's list is not enough; the object itself must go too, possibly on a later
    // pass of the event loop.
    QTRY_VERIFY(!guard);
}

QTEST_MAIN(TestToolStripOnScreen)
#include "tst_toolstrip_x.moc"
