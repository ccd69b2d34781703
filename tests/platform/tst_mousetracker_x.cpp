#include "platform/MouseTracker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#ifdef TESSARAVOND_HAVE_XTEST
#include "XTestPointer.h"
#endif

namespace {

QWidget *trackerPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MouseTrackerPopup") && widget->isVisible())
            return widget;
    return nullptr;
}

bool sendMouse(QWidget *popup, QEvent::Type type, Qt::MouseButton button, const QPointF &global)
{
    QMouseEvent event(type, popup->mapFromGlobal(global), global, button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(popup, &event);
    return event.isAccepted();
}

} // namespace

// The tracker on a real X server, where its popup can take the pointer.
class tst_MouseTrackerX : public QObject
{
    Q_OBJECT

private slots:
    void decisions_data();
    void decisions();
    void truncation_data();
    void truncation();
    void movesAndFirstPress();
    void keysPassOn();
    void destroyedWithoutClick();
    void pointerOfTheServer();
};

void tst_MouseTrackerX::decisions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("isMove");
    QTest::addColumn<bool>("passOn");
    QTest::addColumn<bool>("disable");

    QTest::newRow("move") << int(QEvent::MouseMove) << int(Qt::NoButton) << true << true << true << false;
    QTest::newRow("left press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << true << false << false << true;
    QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << true << false << false << true;
    QTest::newRow("middle press") << int(QEvent::MouseButtonPress) << int(Qt::MiddleButton) << false << false << true << false;
    QTest::newRow("key press") << int(QEvent::KeyPress) << int(Qt::NoButton) << false << false << true << false;
}

void tst_MouseTrackerX::decisions()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(bool, report);
    QFETCH(bool, isMove);
    QFETCH(bool, passOn);
    QFETCH(bool, disable);
    const MouseTrackerPrivate::Decision decision =
        MouseTrackerPrivate::decide(QEvent::Type(type), Qt::MouseButton(button));
    QCOMPARE(decision.report, report);
    QCOMPARE(decision.isMove, isMove);
    QCOMPARE(decision.passOn, passOn);
    QCOMPARE(decision.disable, disable);
}

void tst_MouseTrackerX::truncation_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fractions") << QPointF(10.7, 20.2) << QPoint(10, 20);
    QTest::newRow("just below a point") << QPointF(30.99, 0.5) << QPoint(30, 0);
    QTest::newRow("left of the main screen") << QPointF(-5.7, 3.0) << QPoint(-5, 3);
}

void tst_MouseTrackerX::truncation()
{
    QFETCH(QPointF, position);
    QFETCH(QPoint, expected);
    QCOMPARE(MouseTrackerPrivate::truncated(position), expected);
}

// Sent events pass the application's dispatch, which hands widgets whole global points, so the
// positions here are whole; the truncation has its own table above.
void tst_MouseTrackerX::movesAndFirstPress()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QObject owner;
    auto *tracker = new MouseTracker(&owner);
    QSignalSpy tracked(tracker, &MouseTracker::didTrackMouse);
    QTRY_VERIFY(trackerPopup());
    QWidget *popup = trackerPopup();

    sendMouse(popup, QEvent::MouseMove, Qt::NoButton, QPointF(10, 20));
    QCOMPARE(tracked.size(), 1);
    QCOMPARE(tracked.at(0).at(0).toBool(), true);
    QCOMPARE(tracked.at(0).at(1).toPoint(), QPoint(10, 20));

    // The middle button is not a choice.
    sendMouse(popup, QEvent::MouseButtonPress, Qt::MiddleButton, QPointF(12, 22));
    QCOMPARE(tracked.size(), 1);

    // The first right press is reported once, swallowed, and ends the tracking.
    QVERIFY(sendMouse(popup, QEvent::MouseButtonPress, Qt::RightButton, QPointF(30, 40)));
    QCOMPARE(tracked.size(), 2);
    QCOMPARE(tracked.at(1).at(0).toBool(), false);
    QCOMPARE(tracked.at(1).at(1).toPoint(), QPoint(30, 40));
    QVERIFY(!trackerPopup());
    sendMouse(popup, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(31, 41));
    sendMouse(popup, QEvent::MouseMove, Qt::NoButton, QPointF(32, 42));
    QCOMPARE(tracked.size(), 2);
}

void tst_MouseTrackerX::keysPassOn()
{
    QObject owner;
    auto *tracker = new MouseTracker(&owner);
    QSignalSpy tracked(tracker, &MouseTracker::didTrackMouse);
    QTRY_VERIFY(trackerPopup());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(trackerPopup(), &key);
    QVERIFY(!key.isAccepted());
    QVERIFY(tracked.isEmpty());
    QVERIFY(trackerPopup());
}

void tst_MouseTrackerX::destroyedWithoutClick()
{
    QPointer<QWidget> popup;
    {
        MouseTracker tracker(nullptr);
        QTRY_VERIFY(trackerPopup());
        popup = trackerPopup();
        QCOMPARE(QApplication::activePopupWidget(), popup.data());
    }
    QVERIFY(popup.isNull());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!QWidget::mouseGrabber());

    // A window under the pointer takes the next click.
    QWidget below;
    below.setGeometry(100, 100, 200, 150);
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    bool clicked = false;
    struct Filter : QObject
    {
        bool *flag;
        explicit Filter(bool *f) : flag(f) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                *flag = true;
            return false;
        }
    } filter(&clicked);
    below.installEventFilter(&filter);
    QTest::mouseClick(&below, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(clicked);
}

namespace {

// Records the presses a window receives, with their global positions.
struct PressRecorder : QObject
{
    QList<QPoint> presses;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            presses << static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }
};

} // namespace

// The pointer moved and clicked through the X server, as a user's hand does: the popup's grab
// brings the tracker the events, and once it has its click the next one reaches the window
// under the pointer.
void tst_MouseTrackerX::pointerOfTheServer()
{
#ifndef TESSARAVOND_HAVE_XTEST
    QSKIP("built without the XTest extension");
#else
    XTestPointer pointer;
    QVERIFY(pointer.isAvailable());
    const auto move = [&pointer](const QPoint &point) { pointer.moveTo(point.x(), point.y()); };
    const auto click = [&pointer](unsigned int button) { pointer.click(button); };

    QWidget below;
    below.setGeometry(200, 200, 300, 200);
    PressRecorder recorder;
    below.installEventFilter(&recorder);
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    move(QPoint(50, 50));

    {
        MouseTracker tracker(nullptr);
        QSignalSpy tracked(&tracker, &MouseTracker::didTrackMouse);
        QTRY_VERIFY(trackerPopup());
        move(QPoint(250, 260));
        QTRY_VERIFY(!tracked.isEmpty() && tracked.last().at(1).toPoint() == QPoint(250, 260));
        QVERIFY(tracked.last().at(0).toBool());

        // The right button over the window: reported, kept from the window, the end of tracking.
        move(QPoint(260, 270));
        click(3);
        QTRY_VERIFY(!trackerPopup());
        QCOMPARE(tracked.last().at(0).toBool(), false);
        QCOMPARE(tracked.last().at(1).toPoint(), QPoint(260, 270));
        const qsizetype reports = tracked.size();
        QTest::qWait(100);
        QVERIFY(recorder.presses.isEmpty());

        // The next click is the window's, and the tracker reports nothing more. It goes once the
        // tracker has had its click: the server routes a click by the grab standing when it
        // comes, and a click sent before the program has seen the first still meets the grab.
        move(QPoint(270, 280));
        click(1);
        QTRY_COMPARE(recorder.presses, QList<QPoint>{QPoint(270, 280)});
        QCOMPARE(tracked.size(), reports);
    }
#endif
}

QTEST_MAIN(tst_MouseTrackerX)
#include "tst_mousetracker_x.moc"
