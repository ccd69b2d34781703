#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

// The Edit menu as a user meets it on a real X server: opened from the menu bar, read, and
// walked with the keyboard.
class TestActionHandlerX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editMenuFromTheMenuBar();
};

void TestActionHandlerX::editMenuFromTheMenuBar()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    QMenu* edit = DocumentManager::instance()->actionHandler()->editMenu();
    QVERIFY(edit);
    QAction* arrange = nullptr;
    const QList<QAction*> actions = edit->actions();
    for (QAction* action : actions) {
        if (action->menu() && action->menu()->title() == QLatin1String("Arrange"))
            arrange = action;
    }
    QVERIFY(arrange);
    // As an update shows it for a selection; its entries stay enabled throughout. The update
    // on opening runs first and, without a project, hides it.
    const QMetaObject::Connection showArrange
        = connect(edit, &QMenu::aboutToShow, arrange, [arrange] { arrange->setVisible(true); });

    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = window->menuBar();
    const QRect entry = bar->actionGeometry(edit->menuAction());
    QVERIFY(entry.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, entry.center());
    QTRY_VERIFY(edit->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(edit));

    // What the shown menu holds: the standard entries, disabled, and the submenu, without
    // separators before the first update.
    QStringList shown;
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue;
        QVERIFY(edit->actionGeometry(action).height() > 0);
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text())
                     + (action->isEnabled() ? QStringLiteral(" (enabled)") : QString());
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("-"),
                                 QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                                 QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Select All"),
                                 QStringLiteral("-"), QStringLiteral("Arrange (enabled)")}));

    // The arrow keys pass the disabled entries; Right opens the submenu, Return picks.
    QMenu* arrangeMenu = arrange->menu();
    QAction* bringToFront = arrangeMenu->actions().first();
    QCOMPARE(bringToFront->text(), QStringLiteral("Bring to Front"));
    QSignalSpy triggered(bringToFront, &QAction::triggered);
    QTest::keyClick(edit, Qt::Key_Down);
    QTRY_COMPARE(edit->activeAction(), arrange);
    QTest::keyClick(edit, Qt::Key_Right);
    QTRY_VERIFY(arrangeMenu->isVisible());
    QTRY_COMPARE(arrangeMenu->activeAction(), bringToFront);
    QTest::keyClick(arrangeMenu, Qt::Key_Return);
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!edit->isVisible());

    disconnect(showArrange);
    arrange->setVisible(false);
    window->hide();
}

QTEST_MAIN(TestActionHandlerX)
#include "tst_actionhandler_x.moc"
