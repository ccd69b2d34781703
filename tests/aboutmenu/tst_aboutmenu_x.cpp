/*
 * Opens the About menu by a click on the menu bar, picks an entry with Down and Return, and checks
 * what comes up: the modal licence dialog with its web page, or the message box with an address
 * when no browser is found. Both tests share the manager and the window that initTestCase shows
 * once. Each works out the number of Down presses from the menu itself, drives the menu, and then
 * judges the result by widget state and by dark pixels in a picture of the window.
 */
#include "AboutMenuSupport.h"

#include "platform/MemoryCredentialStore.h"
#include "app/UserDefault.h"
#include "app/ApplicationDefault.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QAbstractButton>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

// The About menu on a real X server, driven with the mouse and the keyboard.
class TestAboutMenuX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void licencesFromTheMenu();
    void dataProtectionWithoutABrowser();

private:
    bool onX() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }
    // Down steps from the top of the menu to the entry; separators and hidden entries are skipped.
    static int stepsTo(QMenu *menu, const QString &text)
    {
        // The first Down press lands on the first usable entry, so counting starts at 1 there: for
        // A, separator, hidden B, C the result for C is 2. A text that is not found gives the
        // number of all usable entries, which leads to the last one.
        int steps = 0;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            ++steps;
            if (action->text() == text)
                break;
        }
        return steps;
    }
};

void TestAboutMenuX::initTestCase()
{
    // A skip in initTestCase skips the test functions too, so they need not ask for the platform
    // again.
    if (!onX())
        QSKIP("needs the xcb platform on an X server");
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    QVERIFY(window());
    // With no slot named, this cuts all connections of the signal to the window, so a quit request
    // does not reach it during the tests.
    disconnect(manager(), &DocumentManager::quitApplication, window(), nullptr);
    window()->resize(1200, 800);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void TestAboutMenuX::licencesFromTheMenu()
{
    QMenuBar *bar = manager()->menuBar();
    QMenu *about = manager()->aboutMenu();
    const int steps = stepsTo(about, QStringLiteral("Third Party Licences"));

    bool modal = false;
    QSize size;
    QString title;
    int darkPixels = 0;
    bool exposed = false;
    bool headingDrawn = false;
    bool contentShown = false;
    bool closedByEscape = false;
    // The first function opens the dialog and the second one inspects it while it runs. Results go
    // into locals and are checked afterwards, because a failed QVERIFY in the second function
    // would return from that function alone, before the Escape that closes the dialog.
    QVERIFY(whileLicenseDialogRuns(
        [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(about->menuAction()).center());
            QTRY_VERIFY(about->isVisible());
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(about, Qt::Key_Down);
            QTest::keyClick(about, Qt::Key_Return);
        },
        [&](LicenseDialog *dialog) {
            modal = QApplication::activeModalWidget() == dialog && dialog->isModal();
            size = dialog->size();
            exposed = QTest::qWaitForWindowExposed(dialog);
            ProgressWebEngineView *view = dialog->webView();
            waitForTitle(view->page(), QStringLiteral("Third Party Licences"));
            title = view->page()->title();
            contentShown = QTest::qWaitFor([&] { return view->stack()->currentWidget() == view->webView(); }, 60000);
            // The heading's text is drawn: dark pixels on the white page (the loading page is grey
            // without text). A sanitizer build on a busy machine paints the page's first frame late.
            headingDrawn = QTest::qWaitFor([&] {
                // Read from the screen, as the user sees it, and not by painting the widget again.
                const QImage shot = dialog->screen()->grabWindow(dialog->winId()).toImage();
                // Reset for each attempt, so the counts of several grabs do not add up to a pass.
                darkPixels = 0;
                // The bounds follow the grab when it is smaller, and an empty grab counts nothing
                // instead of reading outside the image.
                for (int y = 10; y < qMin(120, shot.height()); ++y) {
                    for (int x = 10; x < qMin(500, shot.width()); ++x) {
                        if (qGray(shot.pixel(x, y)) < 80)
                            ++darkPixels;
                    }
                }
                return darkPixels > 100;
            }, 60000);
            QTest::keyClick(dialog, Qt::Key_Escape);
            closedByEscape = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 20000);
        }));
    QVERIFY(modal);
    QCOMPARE(size, QSize(800, 600));
    QCOMPARE(title, QStringLiteral("Third Party Licences"));
    QVERIFY(exposed);
    QVERIFY(contentShown);
    QVERIFY2(headingDrawn, qPrintable(QString::number(darkPixels)));
    QVERIFY(closedByEscape);
    QVERIFY(!QApplication::activeModalWidget());
}

// No browser can be found (an empty search path): the address is shown for the user to copy.
void TestAboutMenuX::dataProtectionWithoutABrowser()
{
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    // Runs on an early return from a failed check too, so later code finds the search path again.
    // An unset BROWSER and an empty one both read as empty and stay unset.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
    });
    QMenuBar *bar = manager()->menuBar();
    QMenu *about = manager()->aboutMenu();
    const int steps = stepsTo(about, QStringLiteral("Data Protection"));
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(about->menuAction()).center());
    QTRY_VERIFY(about->isVisible());
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(about, Qt::Key_Down);
    QTest::keyClick(about, Qt::Key_Return);

    QMessageBox *box = nullptr;
    // The pointer is assigned anew at each try; while no box exists it is null and the && stops
    // before isVisible().
    QTRY_VERIFY((box = window()->findChild<QMessageBox *>(QStringLiteral("UnopenedAddressBox"))) && box->isVisible());
    QCOMPARE(box->informativeText(), ApplicationDefault::dataProtectionUrl());
    QVERIFY(box->informativeText().startsWith(QLatin1String("https://")));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // The address is on screen: the box paints text, not an empty face.
    const QImage shot = box->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
        }
    }
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // The box has to be deleted, not just hidden, for the search among the window's children to
    // fail.
    QTRY_VERIFY(!window()->findChild<QMessageBox *>(QStringLiteral("UnopenedAddressBox")));
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestAboutMenuX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aboutmenu_x.moc"
