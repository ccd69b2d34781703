/*
 * Drives the application's main window with synthetic keys and clicks and checks the results
 * through signals of the shared DocumentManager and through the opened menu. The first step shows
 * the window and opens one document, and the tests then run in declared order on that same window.
 * The digit and Quit tests leave the document open and put back the mode or menu state they
 * changed. The File menu test closes every project, so a test that needs a document has to be
 * declared before it.
 */
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenWidget.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

DocumentManager *manager()
{
    return DocumentManager::instance();
}

MainWindow *window()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

// Takes the first product in catalogue order that allows both sheet layout changes and auto
// layout. The catalogue has to be loaded first. Null comes back when no product fits; the error
// text is dropped, so the caller has only the pointer to check.
Project *newBook()
{
    for (Product *product : ProductManager::instance()->products()) {
        if (product && product->canChangeSheetLayouts() && product->canApplyAutoLayout()) {
            QString error;
            return Project::projectFromProduct(product, false, &error);
        }
    }
    return nullptr;
}

} // namespace

// The menus as a user meets them on a real X server: keys with the menus closed, and the File
// menu opened from the menu bar.
class TestMenuBarX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void digitKeysSwitchTheSideBarTab_data();
    void digitKeysSwitchTheSideBarTab();
    void digitTypedIntoATextBoxStaysText();
    void digitKeysDisabledWhileEditingEffects();
    void quitKeyWithTheMenuBarDisabled();
    void fileMenuOpenedFromTheMenuBar();
};

void TestMenuBarX::initTestCase()
{
    // A skip in initTestCase skips the whole class, so on another platform no test touches a
    // window.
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
    // Window shortcuts fire only in the active window, so the key tests depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(main));
    Project *project = newBook();
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    manager()->updateMenus();
}

// Both columns are plain int, so the key and tab enums need no metatype of their own in the table;
// the test casts them back. Row 2 sends Key_2 and expects TabDetails.
void TestMenuBarX::digitKeysSwitchTheSideBarTab_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("tab");
    QTest::newRow("1 my photos") << int(Qt::Key_1) << int(DataTypes::TabImages);
    QTest::newRow("2 details") << int(Qt::Key_2) << int(DataTypes::TabDetails);
    QTest::newRow("3 backgrounds") << int(Qt::Key_3) << int(DataTypes::TabDesign);
}

void TestMenuBarX::digitKeysSwitchTheSideBarTab()
{
    QFETCH(int, key);
    QFETCH(int, tab);
    // An open popup would take the key before the window's shortcuts see it.
    QVERIFY(!QApplication::activePopupWidget());
    QSignalSpy requests(manager(), &DocumentManager::onSideBarTabChangeRequested);
    QTest::keyClick(window(), Qt::Key(key));
    QCOMPARE(requests.count(), 1);
    // The first at(0) picks the emission, the second its first argument.
    QCOMPARE(int(requests.at(0).at(0).value<DataTypes::ActivatedTab>()), tab);
}

void TestMenuBarX::digitTypedIntoATextBoxStaysText()
{
    // The box lives in the same window as the shortcuts, so the digit could trigger one of them; a
    // focused line edit claims printable keys for itself first.
    auto *box = new QLineEdit(window()->centralWidget());
    box->setGeometry(10, 10, 200, 30);
    box->show();
    box->setFocus();
    // Focus may arrive only through the event loop, so it is polled.
    QTRY_VERIFY(box->hasFocus());
    QSignalSpy requests(manager(), &DocumentManager::onSideBarTabChangeRequested);
    QTest::keyClick(box, Qt::Key_1);
    QCOMPARE(box->text(), QStringLiteral("1"));
    QCOMPARE(requests.count(), 0);
    delete box;
}

void TestMenuBarX::digitKeysDisabledWhileEditingEffects()
{
    GraphicsScene *scene = manager()->drawingProjectWidget(manager()->activeProject())->graphicsScene();
    QVERIFY(scene);
    scene->setDisplayMode(DisplayModeEffect, true);
    manager()->updateViewMenu();
    QSignalSpy requests(manager(), &DocumentManager::onSideBarTabChangeRequested);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        QTest::keyClick(window(), key);
    // Read while effect mode is still on. The same spy then has to go from 0 to 1 after the switch
    // back, which shows that the keys were resting and the spy was listening.
    QCOMPARE(requests.count(), 0);
    scene->setDisplayMode(DisplayModeOverview, true);
    manager()->updateViewMenu();
    QTest::keyClick(window(), Qt::Key_2);
    QCOMPARE(requests.count(), 1);
}

void TestMenuBarX::quitKeyWithTheMenuBarDisabled()
{
    // The bindings come from the platform and can be an empty list, hence the check before first()
    // is used.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::Quit);
    QVERIFY(!bindings.isEmpty());
    // The signal still reaches this spy, because initTestCase cut only its connections to the main
    // window.
    QSignalSpy quits(manager(), &DocumentManager::quitApplication);
    QSignalSpy requests(manager(), &DocumentManager::onSideBarTabChangeRequested);
    // As while the start screen runs: the View keys rest, Quit still works.
    manager()->setMenuBarEnabled(false);
    QTest::keyClick(window(), Qt::Key_1);
    QTest::keySequence(window(), bindings.first());
    // Enabled again before the comparisons: a failing QCOMPARE returns at once and would leave the
    // bar disabled for the next test.
    manager()->setMenuBarEnabled(true);
    QCOMPARE(quits.count(), 1);
    QCOMPARE(requests.count(), 0);
}

void TestMenuBarX::fileMenuOpenedFromTheMenuBar()
{
    // No document: the states of an empty workspace.
    for (Project *project : manager()->openProjects()) {
        project->setIsDirty(false);
        QVERIFY(manager()->closeDocument(project));
    }
    // Closing the last project offers the start screen; here the user comes through the menu.
    window()->hideStartScreenWidget();
    QTRY_VERIFY(!window()->isStartScreenVisible());

    QMenuBar *bar = manager()->menuBar();
    // value(0) gives null for a bar without titles, which the next check reports instead of an
    // index assertion.
    QAction *fileTitle = bar->actions().value(0);
    QVERIFY(fileTitle && fileTitle->menu() == manager()->fileMenu());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(fileTitle).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(manager()->fileMenu()));

    auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // Flattens the menu into one list so that order, visibility and enabled state are compared
    // together: hidden actions are left out, a separator becomes "-", and a disabled Save reads
    // "Save (off)".
    QStringList entries;
    for (QAction *action : shown->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else
            entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    QCOMPARE(entries, (QStringList{"New Project...", "Open Project...", "Recent Projects", "-", "Save (off)",
                                   "Save As... (off)", "-", "Close (off)", "Close All (off)", "Quit"}));
    // Each shown entry lies inside the open menu, one below the other.
    int lastTop = -1;
    for (QAction *action : shown->actions()) {
        if (!action->isVisible())
            continue;
        const QRect place = shown->actionGeometry(action);
        QVERIFY(shown->rect().contains(place));
        // lastTop starts at -1, so the first entry may sit at 0; after that an equal top fails
        // too.
        QVERIFY(place.top() > lastTop);
        lastTop = place.top();
    }

    // With no entry active yet, Down selects the first one.
    QTest::keyClick(shown, Qt::Key_Down);
    QCOMPARE(shown->activeAction()->text(), QStringLiteral("New Project..."));
    QTest::keyClick(shown, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(window()->isStartScreenVisible());
    // Polled as well, so the widget may reach its place after it becomes visible.
    QTRY_COMPARE(window()->startScreenWidget()->pos(), QPoint(0, 0));
}

QTEST_MAIN(TestMenuBarX)
#include "tst_menubar_x.moc"
