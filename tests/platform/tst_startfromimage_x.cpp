#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "platform/PlatformAnswers.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenWidget.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

} // namespace

// A program started from its disk image: the start screen's first checks tell it and show the
// hint to install it first, in the real window.
class TestStartFromImageX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hintShownAtApplicationStart();
};

void TestStartFromImageX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // No consent question over the hint.
    UserDefault::setGoogleAnalyticsAllowed(false);
    MainWindow *window = mainWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestStartFromImageX::hintShownAtApplicationStart()
{
    MainWindow *window = mainWindow();
    PlatformAnswers::current().volumeName = QStringLiteral("Tessaravond");
    window->switchToNewProjectMode(true);
    StartScreenWidget *screen = window->startScreenWidget();
    QTRY_COMPARE(screen->pos(), QPoint(0, 0));
    QTRY_VERIFY(screen->currentPage());
    const QImage bare = window->grab().toImage();

    QTRY_VERIFY_WITH_TIMEOUT(window->currentOverlayContent(), 10000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    auto *headline = content->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    QVERIFY(headline);
    QCOMPARE(headline->text(), QStringLiteral("Not correctly installed"));
    QTRY_VERIFY(headline->isVisible());
    // The hint's panel is drawn where it lies in the window, once its show has got far enough.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage shown = window->grab().toImage();
            const QRect panel(headline->mapTo(window, QPoint(0, 0)), headline->size());
            return shown != bare && shown.copy(panel) != bare.copy(panel);
        }(),
        10000);

    // Its only way on is to quit and install.
    auto *ok = content->findChild<QAbstractButton *>(QStringLiteral("HintOkButton"));
    QVERIFY(ok);
    QSignalSpy quit(DocumentManager::instance(), &DocumentManager::quitApplication);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(quit.size(), 1);
    PlatformAnswers::reset();
}

QTEST_MAIN(TestStartFromImageX)
#include "tst_startfromimage_x.moc"
