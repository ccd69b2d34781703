#include "UpdateStandIn.h"
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "platform/Updater.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/NoMasterThemepackOverlayWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"
#include "widgets/toolkit/FlatImageButton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Takes the addresses that QDesktopServices would otherwise pass to the desktop, so a click on a
// download button opens no browser. Qt finds the slot by its name at run time, which is why this
// class needs Q_OBJECT and the moc include at the end.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Grows over the whole run, since one recorder serves all tests. A test that compares the list
    // has to clear it first.
    QList<QUrl> urls;

public Q_SLOTS:
    // The name and the single QUrl parameter must match the "handle" string given to
    // setUrlHandler(). A rename here still compiles but breaks the delivery.
    void handle(const QUrl &url) { urls << url; }
};

// Flattens the overlay into one line, so that a single comparison covers texts and visibility
// together. A hidden widget gives "-" and a visible one without text gives nothing, so "status="
// and "status=-" are different results.
QString visibleTexts(const UpdateAvailableOverlayWidget &overlay)
{
    QStringList parts;
    // isVisibleTo() asks whether the widget would show if the overlay did. The overlay is never
    // shown in these tests, so isVisible() would be false for each widget.
    auto add = [&](const QString &name, QWidget *widget, const QString &text) {
        parts << name + QLatin1Char('=') + (widget->isVisibleTo(&overlay) ? text : QStringLiteral("-"));
    };
    add(QStringLiteral("title"), overlay.titleLabel(), overlay.titleLabel()->text());
    add(QStringLiteral("info"), overlay.infoLabel(), overlay.infoLabel()->text());
    add(QStringLiteral("status"), overlay.statusLabel(), overlay.statusLabel()->text());
    // The bar is described by its maximum, not its value: 100 stands for a measured download,
    // while 0 is how Qt marks a busy bar without a known end, given a minimum of 0.
    add(QStringLiteral("bar"), overlay.progressBar(), QString::number(overlay.progressBar()->maximum()));
    add(QStringLiteral("install"), overlay.installButton(), overlay.installButton()->text());
    add(QStringLiteral("close"), overlay.closeButton(), overlay.closeButton()->text());
    return parts.join(QLatin1Char('|'));
}

} // namespace

// The consent, broken-installation, permission and update panels.
class TestStartOverlays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void consentFollowsTheBox_data();
    void consentFollowsTheBox();
    void brokenInstallationOffersANewCopy();
    void permissionPanelPlaysAndCloses();
    void updateSteps_data();
    void updateSteps();
    void installLaterGoesBackToClose();
    void downloadProgress_data();
    void downloadProgress();
    void installAtTheReadyStep();
    void goneDriverKeepsTheLastState();

private:
    // Qt keeps only a plain pointer to the handler, so the recorder has to live until
    // cleanupTestCase() has unregistered it.
    std::unique_ptr<UrlRecorder> mRecorder;
    // Owned here, while Updater is given only the bare pointer. Each update test replaces it and
    // must hand over the new one before it builds its overlay.
    std::unique_ptr<UpdateStandIn> mDriver;
};

void TestStartOverlays::initTestCase()
{
    // This version comes back in the expected text of the "9 nothing new" row, so the two have to
    // change together.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.4.2"));
    mRecorder = std::make_unique<UrlRecorder>();
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), mRecorder.get(), "handle");
}

void TestStartOverlays::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // The driver is destroyed with this test object, after this function. Clearing the pointer
    // first keeps Updater from holding on to it beyond that.
    Updater::instance()->setCurrentUpdate(nullptr);
}

void TestStartOverlays::consentFollowsTheBox_data()
{
    // Two starting points make the same clicks cross from off to on and from on to off.
    QTest::addColumn<bool>("stored");
    QTest::newRow("no consent stored") << false;
    QTest::newRow("consent given before") << true;
}

void TestStartOverlays::consentFollowsTheBox()
{
    QFETCH(bool, stored);
    // Must be stored before the panel is built, because the first check expects the box to start
    // in the stored state.
    UserDefault::setGoogleAnalyticsAllowed(stored);
    GoogleAnalyticsOverlayWidget panel;
    panel.show();
    // Four views of one choice have to agree: the box, the panel's answer, the row's "checked"
    // property and the button's text. With consent off the button reads "Quit Application", with
    // it on "Next".
    auto check = [&panel](bool checked) {
        QCOMPARE(panel.agreeBox()->isChecked(), checked);
        QCOMPARE(panel.enableGoogleAnalytics(), checked);
        QCOMPARE(panel.confirmRow()->property("checked").toBool(), checked);
        QCOMPARE(panel.nextButton()->text(), checked ? QStringLiteral("Next") : QStringLiteral("Quit Application"));
    };
    check(stored);
    QCOMPARE(panel.agreeBox()->objectName(), QStringLiteral("googleCheckBox"));
    QCOMPARE(panel.nextButton()->objectName(), QStringLiteral("DataProtectionNextButton"));
    QCOMPARE(panel.nextButton()->minimumWidth(), 100);
    QCOMPARE(panel.agreeLabel()->text(), QStringLiteral("I agree with data Protection."));
    // Toggles come in pairs, so the box is back at the stored value before the label is tried.
    // With stored consent the checks run true, false, true, false, true.
    panel.agreeBox()->toggle();
    check(!stored);
    panel.agreeBox()->toggle();
    check(stored);
    // The label toggles the box as the box itself does.
    QTest::mouseClick(panel.agreeLabel(), Qt::LeftButton);
    check(!stored);
    QTest::mouseClick(panel.agreeLabel(), Qt::LeftButton);
    check(stored);

    // Both rows go on with the box off, so the click below falls on the button while it reads
    // "Quit Application". The signal comes all the same; what the user chose has to be read from
    // enableGoogleAnalytics().
    if (stored)
        panel.agreeBox()->toggle();
    QSignalSpy next(&panel, &GoogleAnalyticsOverlayWidget::onNextButtonClicked);
    QTest::mouseClick(panel.nextButton(), Qt::LeftButton);
    QCOMPARE(next.count(), 1);
    QVERIFY(!panel.enableGoogleAnalytics());
}

void TestStartOverlays::brokenInstallationOffersANewCopy()
{
    // Drops whatever earlier tests recorded, as the comparison further down is with the whole
    // list.
    mRecorder->urls.clear();
    NoMasterThemepackOverlayWidget panel;
    QStringList texts;
    // The order of the labels counts: two of them share an object name, and the expected list has
    // the headline first. Labels whose names lack the prefix are passed over.
    for (QLabel *label : panel.findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("NoMasterThemepack")))
            texts << label->objectName() + QLatin1Char(':') + label->text();
    }
    QCOMPARE(texts, (QStringList{"NoMasterThemepackHeadline:Installation failure",
                                 "NoMasterThemepackDescription:It seems that your installtion is broken.",
                                 "NoMasterThemepackDescription:Try reinstall"}));
    FlatImageButton *download = nullptr;
    // The button is found by its visible text, so changing that text makes the QVERIFY after the
    // loop fail before anything is clicked.
    for (auto *button : panel.findChildren<FlatImageButton *>()) {
        if (button->text() == QLatin1String("Download a new copy"))
            download = button;
    }
    QVERIFY(download);
    QTest::mouseClick(download, Qt::LeftButton);
    const QUrl address(ApplicationDefault::downloadUrl());
    // The outcome depends on the configured address. If the panel's own rule accepts it, exactly
    // that one address must have been opened; if not, the click must open nothing.
    if (NoMasterThemepackOverlayWidget::isOpenableDownloadAddress(address))
        QCOMPARE(mRecorder->urls, QList<QUrl>{address});
    else
        QVERIFY(mRecorder->urls.isEmpty());

    // Quitting is expected as a signal of the DocumentManager singleton. The spy must exist before
    // the click, and a count of one also shows that a single button led there.
    QSignalSpy quits(DocumentManager::instance(), &DocumentManager::quitApplication);
    for (auto *button : panel.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Quit Application"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(quits.count(), 1);
}

void TestStartOverlays::permissionPanelPlaysAndCloses()
{
    StartScreenOverlayWidget host;
    host.resize(900, 700);
    host.show();
    auto *panel = new SystemPreferencesOverlayWidget;
    QCOMPARE(panel->objectName(), QStringLiteral("SystemPreferencesOverlayWidget"));
    auto *headline = panel->findChild<QLabel *>(QStringLiteral("SystemPreferencesOverlayWidgetHeadline"));
    QVERIFY(headline);
    QCOMPARE(headline->text(), QStringLiteral("You have to go to settings"));
    QCOMPARE(panel->animationLabel()->objectName(), QStringLiteral("SystemPreferencesOverlayWidgetGif"));
    // isValid() is false when the animation can't be found or decoded. The frame count above one
    // then tells a moving picture from a still one.
    QVERIFY(panel->movie()->isValid());
    QCOMPARE(panel->movie()->state(), QMovie::Running);
    QVERIFY(panel->movie()->frameCount() > 1);
    QCOMPARE(panel->button()->text(), QStringLiteral("Show Settings"));

    auto *content = new StartScreenOverlayContentWidget(panel, OverlayIdentifier::SystemPreferences);
    // Closing is watched at two levels. The content reports it within the click, so its count is
    // compared directly; the host's signal may come later and is polled for.
    QSignalSpy closed(content, &StartScreenOverlayContentWidget::overlayClosed);
    QSignalSpy hidden(&host, &StartScreenOverlayWidget::closeOverlay);
    host.prepareForWidget(content, true);
    QTRY_VERIFY(host.closeButton()->isVisible());
    // No settings page here: the button closes the panel, as the close button would.
    panel->button()->click();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(hidden.count(), 1);
    // Another click after the host has closed is still reported by the content, so its count goes
    // from 1 to 2.
    panel->button()->click();
    QCOMPARE(closed.count(), 2);
}

void TestStartOverlays::updateSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    // Used by the first row and the last: a step outside the known ones must look just like an
    // update that has not started. The format is that of visibleTexts().
    const QString defaults = QStringLiteral("title=Update available|info=There is an update available. You will get "
                                            "notified.|status=|bar=0|install=-|close=Close");
    QTest::newRow("0 nothing started") << 0 << defaults;
    QTest::newRow("1 checking") << 1
                                << "title=-|info=-|status=Checking for new Update. Please be patient.|bar=0|install=-|close=Close";
    QTest::newRow("2 downloading")
        << 2 << "title=Update available|info=There is an update available. You will get notified.|status=Downloading "
                "Update...|bar=100|install=-|close=Close";
    QTest::newRow("3 verifying") << 3
                                 << "title=Update available|info=There is an update available. You will get "
                                    "notified.|status=Verifying Update|bar=0|install=-|close=Close";
    QTest::newRow("4 extracting") << 4
                                  << "title=Update available|info=There is an update available. You will get "
                                     "notified.|status=Extracting Update|bar=0|install=-|close=Close";
    // The step with a choice: both buttons show, and closing now means "Install later". The bar
    // and the info text are hidden.
    QTest::newRow("5 ready") << 5
                             << "title=Update available|info=-|status=Extracting Finished|bar=-|install=Install "
                                "Update|close=Install later";
    QTest::newRow("6 installing") << 6
                                  << "title=Update available|info=There is an update available. You will get "
                                     "notified.|status=Installing Update|bar=0|install=-|close=Close";
    // The install button is reused to restart the software, and the close button is hidden, so
    // restarting is the one button left.
    QTest::newRow("7 installed") << 7
                                 << "title=Update successfull|info=Update success description|status=|bar=-|install=Restart "
                                    "software|close=-";
    // The status text is the error set by updateSteps(). That error is set for every row, so the
    // other rows also prove that it stays out of their texts.
    QTest::newRow("8 failed") << 8
                              << "title=Update failed|info=Udpate failed description|status=disk full|bar=-|install=-|close=Close";
    QTest::newRow("9 nothing new")
        << 9 << "title=No Update available|info=-|status=Tessaravond 5.4.2 is currently the newest version available.|bar=-|install=-|close=Close";
    QTest::newRow("outside the steps") << 42 << defaults;
}

void TestStartOverlays::updateSteps()
{
    QFETCH(int, step);
    QFETCH(QString, expected);
    mDriver = std::make_unique<UpdateStandIn>();
    // The error comes first because recording it also ends the update as failed. Set the other way
    // round, it would replace the step under test and every row would show the failed state.
    mDriver->setUpdateError(QStringLiteral("disk full"));
    // The cast lets a number through that names no step, such as 42 in the last row.
    mDriver->setUpdateStep(BasicUpdateDriver::UpdateStep(step));
    Updater::instance()->setCurrentUpdate(mDriver.get());
    UpdateAvailableOverlayWidget overlay(nullptr);
    QCOMPARE(overlay.objectName(), QStringLiteral("UpdateAvailableOverlayWidget"));
    QCOMPARE(overlay.maximumWidth(), 445);
    // No text until the overlay has slid in.
    QVERIFY(overlay.titleLabel()->text().isEmpty() && overlay.installButton()->text().isEmpty());
    // No host slides the overlay in here, so the test makes the call itself.
    overlay.onFullyShown();
    QCOMPARE(visibleTexts(overlay), expected);
    // No bytes have been reported yet, and the bar rests at 50 of 100 until they are.
    if (step == 2)
        QCOMPARE(overlay.progressBar()->value(), 50);
}

void TestStartOverlays::installLaterGoesBackToClose()
{
    mDriver = std::make_unique<UpdateStandIn>();
    // Starts one step before the ready one, so that the install button begins hidden and its
    // appearance is due to the next step.
    mDriver->setUpdateStep(BasicUpdateDriver::Extracting);
    Updater::instance()->setCurrentUpdate(mDriver.get());
    UpdateAvailableOverlayWidget overlay(nullptr);
    overlay.onFullyShown();
    mDriver->setUpdateStep(BasicUpdateDriver::ExtractingFinished);
    // Steps arrive through the event loop.
    QVERIFY(!overlay.installButton()->isVisibleTo(&overlay));
    QTRY_COMPARE(overlay.closeButton()->text(), QStringLiteral("Install later"));
    QVERIFY(overlay.installButton()->isVisibleTo(&overlay));
    // Leaving the ready step has to undo both of its changes: the install button goes and "Install
    // later" turns back into "Close".
    mDriver->setUpdateStep(BasicUpdateDriver::Installing);
    QTRY_COMPARE(overlay.closeButton()->text(), QStringLiteral("Close"));
    QVERIFY(!overlay.installButton()->isVisibleTo(&overlay));
    mDriver->setUpdateStep(BasicUpdateDriver::InstallerFinished);
    QTRY_VERIFY(!overlay.closeButton()->isVisibleTo(&overlay));
    QCOMPARE(overlay.installButton()->text(), QStringLiteral("Restart software"));
}

void TestStartOverlays::downloadProgress_data()
{
    QTest::addColumn<qlonglong>("received");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<int>("value");
    QTest::newRow("half") << 512LL << 1024LL << 50;
    // 1023 of 1024 is 99.9 percent and must read 99, so the bar is full only when all bytes are
    // there.
    QTest::newRow("rounded down") << 1023LL << 1024LL << 99;
    QTest::newRow("all") << 1024LL << 1024LL << 100;
    // With a total of 0 or -1 no share can be worked out, and the bar keeps its resting value of
    // 50.
    QTest::newRow("no total") << 5LL << 0LL << 50;
    QTest::newRow("unknown total") << 5LL << -1LL << 50;
    // Both numbers exceed 2147483647, the largest 32-bit int. The result, 3000000000 * 100 /
    // 6000000000 = 50, needs 64-bit arithmetic.
    QTest::newRow("beyond an int") << 3000000000LL << 6000000000LL << 50;
}

void TestStartOverlays::downloadProgress()
{
    QFETCH(qlonglong, received);
    QFETCH(qlonglong, total);
    QFETCH(int, value);
    mDriver = std::make_unique<UpdateStandIn>();
    mDriver->setUpdateStep(BasicUpdateDriver::Downloading);
    Updater::instance()->setCurrentUpdate(mDriver.get());
    UpdateAvailableOverlayWidget overlay(nullptr);
    overlay.onFullyShown();
    QCOMPARE(overlay.progressBar()->value(), 50);
    mDriver->report(received, total);
    // A fixed wait instead of a polling check: where the value is expected to stay at 50, polling
    // would succeed at once, before the report had been handled.
    QTest::qWait(20);
    QCOMPARE(overlay.progressBar()->maximum(), 100);
    QCOMPARE(overlay.progressBar()->value(), value);
}

void TestStartOverlays::installAtTheReadyStep()
{
    mDriver = std::make_unique<UpdateStandIn>();
    mDriver->setUpdateStep(BasicUpdateDriver::ExtractingFinished);
    Updater::instance()->setCurrentUpdate(mDriver.get());
    UpdateAvailableOverlayWidget overlay(nullptr);
    overlay.onFullyShown();
    // Both buttons ask to close through this same signal, so the signal alone doesn't tell what
    // was chosen. That is read from shouldInstallUpdate(), which only the install button turns on.
    QSignalSpy close(&overlay, &UpdateAvailableOverlayWidget::closeOverlay);
    QVERIFY(!overlay.shouldInstallUpdate());
    overlay.closeButton()->click();
    QCOMPARE(close.count(), 1);
    QVERIFY(!overlay.shouldInstallUpdate());
    overlay.installButton()->click();
    QCOMPARE(close.count(), 2);
    QVERIFY(overlay.shouldInstallUpdate());
}

void TestStartOverlays::goneDriverKeepsTheLastState()
{
    mDriver = std::make_unique<UpdateStandIn>();
    mDriver->setUpdateStep(BasicUpdateDriver::Downloading);
    Updater::instance()->setCurrentUpdate(mDriver.get());
    UpdateAvailableOverlayWidget overlay(nullptr);
    overlay.onFullyShown();
    // The driver dies while the overlay is still there. The wait lets pending events run, and the
    // overlay must keep its last text rather than go blank.
    mDriver.reset();
    QTest::qWait(20);
    QCOMPARE(overlay.statusLabel()->text(), QStringLiteral("Downloading Update..."));
    // A later refresh without the driver offers the way out.
    QMetaObject::invokeMethod(&overlay, "onUpdateStateChanged");
    // No waiting is needed here: the overlay lives in this thread, so the call by name has already
    // run.
    QVERIFY(overlay.closeButton()->isVisibleTo(&overlay));
    QCOMPARE(overlay.closeButton()->text(), QStringLiteral("Close"));
}

QTEST_MAIN(TestStartOverlays)
#include "tst_startoverlays.moc"
