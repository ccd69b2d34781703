#include "platform/MouseTracker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

// Offscreen no pointer can be grabbed: the tracker says so and reports nothing.
class tst_MouseTracker : public QObject
{
    Q_OBJECT

private slots:
    void noGrabNoReports();
};

void tst_MouseTracker::noGrabNoReports()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QTest::ignoreMessage(QtWarningMsg, "failed to create event tap !!");
    MouseTracker tracker(nullptr);
    QSignalSpy tracked(&tracker, &MouseTracker::didTrackMouse);
    QWidget *popup = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MouseTrackerPopup"))
            popup = widget;
    QVERIFY(popup);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress}) {
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &event);
    }
    QVERIFY(tracked.isEmpty());
}

QTEST_MAIN(tst_MouseTracker)
#include "tst_mousetracker.moc"
