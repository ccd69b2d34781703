/*
 * Drives the project selector in the title bar with simulated mouse and key input, against one
 * main window and the document manager it shares with the application. The setup opens two
 * projects and makes the first one active. The tests then run in the order they are declared and
 * build on each other's state: the keys switch to the second project, the hover test needs both
 * projects open, and the last test closes the active one. Waiting checks are used where an effect
 * may arrive through the event loop.
 */
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProjectCountIndicator.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/TitleBar.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QtTest>

namespace {

DocumentManager *manager()
{
    return DocumentManager::instance();
}

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

// Takes the first product of the catalogue, so the catalogue must be loaded and not empty;
// initTestCase checks that before its first call. If no project can be made, the null is passed on
// and the error text is dropped.
Project *newProject()
{
    QString error;
    Project *project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    if (project)
        project->setIsDirty(false);
    return project;
}

// Pixels of the badge's orange inside the rectangle of a grab.
int orangePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. A rectangle
    // with top 0 and height 10 ends at row 9.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Accepts red from 244 to 255, green from 77 to 115 and blue from 1 to 39. Edge pixels
            // blended far into the background fall outside and are not counted.
            if (qAbs(c.red() - 0xFF) < 12 && qAbs(c.green() - 0x60) < 20 && qAbs(c.blue() - 0x14) < 20)
                ++count;
        }
    }
    return count;
}

} // namespace

// The project selector as the user drives it with the mouse and the keys, on a real X server.
class TestTitleBarSelectorX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chooseTheSecondProjectWithTheKeys();
    void hoverShowsTheCloseButtonInPlaceOfTheBadge();
    void closeButtonClosesTheActiveProject();
};

void TestTitleBarSelectorX::initTestCase()
{
    // Skipping here skips the tests of the whole class, since QtTest runs none of them after a
    // skipped initTestCase.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // New projects would bring the automatic-layout hint over what these tests click.
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    MainWindow *window = mainWindow();
    window->resize(1300, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    disconnect(manager(), &DocumentManager::quitApplication, window, nullptr);
    for (int i = 0; i < 2; ++i)
        QVERIFY(manager()->addDocument(newProject(), false));
    // Fixes the starting point: the key test expects index 0 before it moves on.
    manager()->setActiveProject(manager()->openProjects().first());
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
    QTRY_VERIFY(manager()->projectSelector()->isVisible());
}

void TestTitleBarSelectorX::chooseTheSecondProjectWithTheKeys()
{
    const QList<Project *> projects = manager()->openProjects();
    QCOMPARE(projects.size(), 2);
    ProjectSelector *selector = manager()->projectSelector();
    ComboBox *box = selector->projectBox();
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->currentIndex(), 0);

    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    QAbstractItemView *popup = box->view();
    // The keys go to the popup's view, not to the box. Down moves from row 0 to row 1 and Return
    // accepts that row.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE(manager()->activeProject(), projects.at(1));
    DrawingProjectWidget *second = manager()->projectWidget(projects.at(1));
    QCOMPARE(mainWindow()->projectWidgetStack()->currentWidget(), second);
    QTRY_VERIFY(second->isVisible());
    // There is one selector for all projects here: after the switch the same object must sit in
    // the title bar of the second project.
    QCOMPARE(selector->parentWidget(), second->titleBar());
    QVERIFY(selector->isVisible());
    QCOMPARE(box->currentIndex(), 1);
}

void TestTitleBarSelectorX::hoverShowsTheCloseButtonInPlaceOfTheBadge()
{
    ProjectSelector *selector = manager()->projectSelector();
    QCOMPARE(manager()->openProjects().size(), 2);
    // Away from the selector first.
    QTest::mouseMove(mainWindow(), QPoint(5, mainWindow()->height() - 5));
    QTRY_VERIFY(selector->countIndicator()->isVisible());
    // Read while the badge is showing, because the same area is examined again after the close
    // button has taken its place.
    const QRect badgeArea = selector->countIndicator()->geometry();
    const QImage before = selector->grab().toImage();
    QVERIFY(orangePixels(before, badgeArea) > 60);

    QTest::mouseMove(selector, QPoint(selector->projectBox()->width() / 2, selector->height() / 2));
    QTRY_VERIFY(selector->closeButton()->isVisible());
    QVERIFY(!selector->countIndicator()->isVisible());
    QVERIFY(selector->closeButton()->geometry().intersects(badgeArea));
    QTRY_VERIFY(orangePixels(selector->grab().toImage(), badgeArea) < 20);
}

void TestTitleBarSelectorX::closeButtonClosesTheActiveProject()
{
    ProjectSelector *selector = manager()->projectSelector();
    if (manager()->metaObject()->indexOfSlot("onCloseCurrent()") < 0)
        QSKIP("the document manager has no close command in this build");
    // Unchanged projects close without a question.
    for (Project *project : manager()->openProjects())
        project->setIsDirty(false);
    Project *active = manager()->activeProject();
    QList<quintptr> removed;
    // The lambda writes to a local list by reference, so the connection must be broken before this
    // method returns.
    const QMetaObject::Connection watch = connect(manager(), &DocumentManager::willRemoveProject, this,
                                                  [&removed](Project *project) { removed << quintptr(project); });
    // The pointer enters the selector first, since hovering it is what brings up the close button.
    QTest::mouseMove(selector, QPoint(selector->projectBox()->width() / 2, selector->height() / 2));
    QTest::mouseMove(selector->closeButton());
    QTRY_VERIFY(selector->closeButton()->isVisible());
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(removed.size(), 1);
    // Compared as addresses: the closed project is gone.
    disconnect(watch);
    QCOMPARE(removed.first(), quintptr(active));
    QCOMPARE(manager()->openProjects().size(), 1);
    QVERIFY(manager()->openProjects().first() != active);
}

QTEST_MAIN(TestTitleBarSelectorX)
#include "tst_titlebar_selector_x.moc"
