/*
 * Opens the settings menu with a mouse click, walks by keyboard to the language submenu, picks
 * French and cancels the restart question that follows. The window and menus come from the
 * DocumentManager singleton, which initTestCase prepares by loading products, showing the window
 * and updating the menus; the second slot relies on that state. A timer answers the question from
 * inside the question's own loop, and the last checks confirm that the window stays open with the
 * choice stored.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

DocumentManager *manager()
{
    return DocumentManager::instance();
}

MainWindow *window()
{
    // The cast gives null when the manager's main window is of another type.
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

// Moves the open menu's highlight down to the entry of that text; false when it never comes.
bool keyDownTo(QMenu *menu, const QString &text)
{
    // Thirty presses bound the search, so a missing entry ends in false instead of an endless
    // loop.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() && menu->activeAction()->text() == text)
            return true;
    }
    return false;
}

} // namespace

// The Settings menu as a user meets it on a real X server.
class TestSettingsMenuX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void languageChangedFromTheMenuBar();
};

void TestSettingsMenuX::initTestCase()
{
    // A skip in initTestCase makes Qt Test skip the other slots of the class too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    MainWindow *main = window();
    // A quit request would close the window and end the run.
    disconnect(manager(), &DocumentManager::quitApplication, main, nullptr);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    manager()->updateMenus();
}

void TestSettingsMenuX::languageChangedFromTheMenuBar()
{
    // Starting from "en" means the "fr" read at the end can only come from the menu choice.
    UserDefault::setUserLanguage(QStringLiteral("en"));
    QMenuBar *bar = manager()->menuBar();
    QAction *title = nullptr;
    for (QAction *action : bar->actions()) {
        // The title is found by the menu it opens, so its label does not matter.
        if (action->menu() == manager()->settingsMenu())
            title = action;
    }
    QVERIFY(title);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(manager()->settingsMenu()));

    QVERIFY(keyDownTo(manager()->settingsMenu(), QStringLiteral("Change Language")));
    QMenu *languages = manager()->settingsMenu()->activeAction()->menu();
    QVERIFY(languages);
    QTest::keyClick(manager()->settingsMenu(), Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(languages));
    QAction *french = nullptr;
    for (QAction *action : languages->actions()) {
        if (action->data().toString() == QLatin1String("fr"))
            french = action;
    }
    QVERIFY(french);
    // Pressing Down first would move the highlight off French if the submenu opened with it there.
    if (languages->activeAction() != french)
        QVERIFY(keyDownTo(languages, french->text()));

    // The question runs its own loop: it is looked at and answered from there.
    bool seen = false;
    QStringList buttons;
    QString text;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // An early return leaves the timer running, so the next tick tries again until the box is
        // really on screen and can take a click.
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        // Stopped before the click, so no later tick collects the button texts twice.
        poll.stop();
        seen = true;
        text = box->text();
        QAbstractButton *cancel = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            buttons << button->text();
            if (button->text() == QLatin1String("Cancel"))
                cancel = button;
        }
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
    });
    poll.start(50);
    // The timer has to be running by now, because this key press may not return until the question
    // is answered.
    QTest::keyClick(languages, Qt::Key_Return);
    QTRY_VERIFY(seen);
    QCOMPARE(text, QStringLiteral("The Setting takes effect after you have restarted the Software! Dou you want to "
                                  "restart the Software now?"));
    QCOMPARE(buttons.size(), 2);
    QVERIFY(buttons.contains(QStringLiteral("Restart Application")));
    QVERIFY(buttons.contains(QStringLiteral("Cancel")));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The program goes on with the new language stored for the next start.
    QVERIFY(window()->isVisible());
    QCOMPARE(UserDefault::userLanguage(), QStringLiteral("fr"));
    QVERIFY(french->isChecked());
}

QTEST_MAIN(TestSettingsMenuX)
#include "tst_settingsmenu_x.moc"
