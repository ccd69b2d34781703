#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>

#include <algorithm>

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/HolidayListLoader.h"
#include "online/ProductUpdater.h"
#include "online/VersionCheckLoader.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBarCartButton.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

namespace {

const QColor kHolidayColour(0, 210, 0);

// A holiday list whose country has one day long past and whose region BY has every day of the
// years around today, so whichever months the calendar shows carry BY's marks.
QByteArray servedHolidays()
{
    QByteArray days;
    const int year = QDate::currentDate().year();
    for (QDate day(year - 1, 1, 1); day.year() <= year + 2; day = day.addDays(1))
        days += "<d><value>" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "</value></d>";
    return "<?xml version=\"1.0\"?><holidays><result><DE><dates><d><value>19900101</value></d></dates>"
           "<regions><BY><dates>" + days + "</dates></BY></regions></DE></result></holidays>";
}

// Pixels of the holiday colour in a grab.
int holidayInk(const QImage& grab)
{
    int ink = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            // Small day numbers blend with the white page; their hue stays.
            if (c.green() - std::max(c.red(), c.blue()) > 50)
                ++ink;
        }
    }
    return ink;
}

} // namespace

// The version rules of the update feed, served on 127.0.0.1, seen through the real main window
// on an X server: a version below the feed's minimum may design but not order.
class TestOnlineX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cartButtonAsksForAnUpdate();
    void calendarShowsTheDownloadedRegionDays();

private:
    LocalHttpServer mServer;
};

void TestOnlineX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0"));
    // A new project's first paint would bring the automatic-layout hint over the workspace.
    UserDefault::setShowAutoLayoutHint(false);
    QVERIFY(mServer.startServing());
    LocalHttpServer::Route feed;
    feed.body = "<?xml version=\"1.0\"?><rss><channel><item><title>offer</title>"
                "<forbiddenversions versions=\"4.1\"/><minversion>5.1</minversion></item></channel></rss>";
    mServer.setRoute(QStringLiteral("/updates/appcast_mac.xml"), feed);
    LocalHttpServer::Route holidays;
    holidays.body = servedHolidays();
    mServer.setRoute(QStringLiteral("/updates/holidays.xml"), holidays);
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));

    // The local copy of an earlier run knows another country only; the download replaces it.
    const QString localCopy = ApplicationDefault::localHolidayList();
    QVERIFY(writeBytes(localCopy, "<holidays><result><AT><dates><d><value>19900101</value></d></dates></AT></result></holidays>"));
    QSignalSpy holidaysLoaded(HolidayListLoader::instance(), &HolidayListLoader::loadingFinished);
    QVERIFY(holidaysLoaded.wait(10000));
    QCOMPARE(fileBytes(localCopy), holidays.body);

    VersionCheckLoader* loader = VersionCheckLoader::instance();
    QSignalSpy ready(loader, &VersionCheckLoader::ready);
    QVERIFY(loader->isReady() || ready.wait(10000));
    QCOMPARE(mServer.requestCount(QStringLiteral("/updates/appcast_mac.xml")), 1);

    ProductManager::instance()->loadProducts();
    auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    window->resize(1300, 850);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(project, qPrintable(error));
    QVERIFY(DocumentManager::instance()->addDocument(project, false));
}

void TestOnlineX::cartButtonAsksForAnUpdate()
{
    QVERIFY(!VersionCheckLoader::instance()->isOrderingAllowed());
    auto* window = DocumentManager::instance()->mainWindow();
    ToolBarCartButton* cart = nullptr;
    QTRY_VERIFY((cart = window->findChild<ToolBarCartButton*>()) && cart->button()->isVisible());

    QString seen;
    QImage grab;
    // The box is modal: it is read and closed from the event loop that its exec() runs.
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen = box->objectName() + QLatin1Char('|') + box->text();
        grab = box->grab().toImage();
        box->reject();
        poll.stop();
    });
    poll.start();
    SvgImageButton* button = cart->button();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), 10000);
    QCOMPARE(seen, QStringLiteral("OrderNotAllowedMessageBox|Please update"));
    // The box was painted: not one flat colour.
    QVERIFY(!grab.isNull());
    const QRgb corner = grab.pixel(2, 2);
    bool varied = false;
    for (int y = 0; y < grab.height() && !varied; y += 3)
        for (int x = 0; x < grab.width() && !varied; x += 3)
            varied = grab.pixel(x, y) != corner;
    QVERIFY(varied);
}

void TestOnlineX::calendarShowsTheDownloadedRegionDays()
{
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("calendar_a3")),
                                                   false, &error);
    QVERIFY2(project, qPrintable(error));
    Calendar* calendar = project->calendar();
    QVERIFY(calendar);
    project->lockUndoStack();
    calendar->setHolidayColor(kHolidayColour);
    calendar->setShowHolidays(1);
    calendar->setHolidayListKey(QStringLiteral("DE;BY"));
    project->unlockUndoStack();
    QVERIFY(DocumentManager::instance()->addDocument(project, false));

    DrawingProjectWidget* workspace = DocumentManager::instance()->projectWidget(project);
    QVERIFY(workspace);
    QTRY_VERIFY(workspace->isVisible());
    // BY's days are marked once the sheets are painted.
    QTRY_VERIFY_WITH_TIMEOUT(holidayInk(workspace->grab().toImage()) > 50, 15000);

    // The country alone has no day in view: the marks go.
    project->lockUndoStack();
    calendar->setHolidayListKey(QStringLiteral("DE"));
    project->unlockUndoStack();
    workspace->update();
    QTRY_COMPARE_WITH_TIMEOUT(holidayInk(workspace->grab().toImage()), 0, 15000);
}

QTEST_MAIN(TestOnlineX)
#include "tst_online_x.moc"
