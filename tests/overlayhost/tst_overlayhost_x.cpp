/*
 * Drives the overlay host of the application's main window with mouse clicks and checks geometry,
 * grabbed pixels and closing. initTestCase starts the application once and leaves the window
 * shown; both tests reuse that window and end by waiting until the host is hidden, so neither
 * leaves a panel for the next. The first test covers the resting place and the backdrop click with
 * its early guard, the second the close button.
 */
#include "StartSupport.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "widgets/toolkit/FolvaneBlurEffect.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

QWidget *whitePanel()
{
    auto *panel = new QLabel(QStringLiteral("panel"));
    // Its own sheet: the overlay's style sheet would otherwise decide its ground.
    panel->setStyleSheet(QStringLiteral("QLabel { background-color: white; color: black; }"));
    // The geometry checks count on this size: the expected rectangle and the button's corner are
    // computed from 400 by 300.
    panel->setFixedSize(400, 300);
    return panel;
}

int distance(const QColor &a, const QColor &b)
{
    // Sums the channel differences, so the result runs from 0 to 765; alpha is left out. White
    // against a grey of 180 gives 225.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

} // namespace

// The overlay host over the real main window on an X server, driven with the mouse.
class TestOverlayHostX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelRestsWithItsButtonAndClosesOnTheBackdrop();
    void closeButtonClosesTheSecondPanel();
};

void TestOverlayHostX::initTestCase()
{
    // Skipping here skips the test functions too, so they may take the started application for
    // granted.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(completeApplicationStart());
    MainWindow *window = mainWindow();
    QVERIFY(window);
    // Cuts the window off from this signal, so a quit announced during the tests does not reach it
    // that way.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    window->resize(1100, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestOverlayHostX::panelRestsWithItsButtonAndClosesOnTheBackdrop()
{
    MainWindow *window = mainWindow();
    StartScreenOverlayWidget *host = window->overlayHost();
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    int closedByUser = 0;
    config.overlayClosedCallback = [&closedByUser] { ++closedByUser; };
    QElapsedTimer clock;
    // Started before the panel is requested, so the elapsed time is never less than the panel's
    // age and the guard check below cannot click too late unnoticed.
    clock.start();
    StartScreenOverlayContentWidget *content =
        window->showWidgetOverlay(whitePanel(), OverlayIdentifier::ImagePicker, config);
    QVERIFY(content);
    QTest::qWait(StartScreenOverlayWidget::animationDuration + 30);
    QTRY_VERIFY(host->closeButton()->isVisible());

    const QPoint rest = StartScreenOverlayWidget::restingPosition(host->size(), QSize(400, 300));
    QCOMPARE(content->geometry(), QRect(rest, QSize(400, 300)));
    const QRect button = host->closeButton()->geometry();
    // QRect's right edge is x plus width minus one, hence 399 for a panel 400 wide.
    QCOMPARE(button.topRight(), QPoint(rest.x() + 399, rest.y()));

    // The window's grab: the host's own leaves out what its translucent content holds.
    const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab is in device pixels while widget positions are logical, so the lookup multiplies by
    // this ratio.
    const double ratio = grab.devicePixelRatio();
    auto at = [&](const QPoint &p) {
        const QPoint inWindow = host->mapTo(window, p);
        return grab.pixelColor(int(inWindow.x() * ratio), int(inWindow.y() * ratio));
    };
    const QColor backdrop = at(QPoint(5, 5));
    QVERIFY2(distance(at(rest + QPoint(300, 60)), Qt::white) < 12, "the panel is at its resting place");
    QVERIFY2(distance(backdrop, Qt::white) > 200, "the backdrop is darkened");
    QVERIFY2(distance(at(button.center() + QPoint(8, 8)), backdrop) > 30, "the close button is drawn");

    // Too soon after the panel appeared: the click belonged to what was there before.
    const qint64 soon = 450 - clock.elapsed();
    if (soon > 0) {
        // The show took less than the guard; the click lands inside it.
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(5, 5));
        // Waits out a closing animation, so a click wrongly taken as a close would have shown by
        // now.
        QTest::qWait(StartScreenOverlayWidget::animationDuration + 50);
        QCOMPARE(window->currentOverlayContent(), content);
        QVERIFY(host->isVisible());
    }
    // Lets the guard run out; the lower bound of zero covers a machine that is already past 600
    // ms.
    QTest::qWait(qMax<qint64>(0, 600 - clock.elapsed()));
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!window->currentOverlayContent());
    QTRY_VERIFY(host->isHidden());
    QVERIFY(window->blurEffect()->isHidden());
    // Closing through the backdrop does not run the configured callback.
    QCOMPARE(closedByUser, 0);
}

void TestOverlayHostX::closeButtonClosesTheSecondPanel()
{
    MainWindow *window = mainWindow();
    StartScreenOverlayWidget *host = window->overlayHost();
    OverlayConfig config;
    config.closeButtonVisible = true;
    StartScreenOverlayContentWidget *content =
        window->showWidgetOverlay(whitePanel(), OverlayIdentifier::SystemPreferences, config);
    // The spy has to exist before the click, and its count is read straight after it: the signal
    // comes within the click, while hiding the host may take longer.
    QSignalSpy closed(content, &StartScreenOverlayContentWidget::overlayClosed);
    QTRY_VERIFY(host->closeButton()->isVisible());
    QTest::mouseClick(host->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(host->isHidden());
    QVERIFY(!window->currentOverlayContent());
}

QTEST_MAIN(TestOverlayHostX)
#include "tst_overlayhost_x.moc"
