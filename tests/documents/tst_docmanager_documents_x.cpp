/*
 * Drives the main window through creating two projects from the start screen and then closing it,
 * first with the close cancelled and then completed. Qt Test runs the private slots in declaration
 * order, and they all work on the same DocumentManager singleton and its window, so each slot
 * builds on the state the one before it left. The creating slot leaves two projects open, the
 * cancelled close must keep both, and the last slot closes them for good.
 */
#include "StartPageDriver.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

} // namespace

// New projects made on the start screen as a user makes them, on a real X server.
class TestDocManagerDocumentsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createdTwiceShowsTheSecondWorkspace();
    void closingTheWindowWithAChangedProject();
    void closingTheWindowWithUnchangedProjects();
};

void TestDocManagerDocumentsX::initTestCase()
{
    // A skip inside initTestCase skips every test slot, so on another platform nothing below runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // The creating slot walks to a book product, so an empty catalogue ends the run here.
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    MainWindow *window = mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestDocManagerDocumentsX::createdTwiceShowsTheSecondWorkspace()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QList<Project *> created;
    QImage startScreenGrab;
    // The second round starts with the first project still open, which is the case under test.
    for (int round = 0; round < 2; ++round) {
        window->switchToNewProjectMode(false);
        StartScreenWidget *screen = window->startScreenWidget();
        QTRY_COMPARE(screen->pos(), QPoint(0, 0));
        QTRY_VERIFY(screen->currentPage());
        auto *page = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
        QVERIFY(StartPageDriver::waitForStartPage(page));
        QVERIFY(StartPageDriver::walkToProduct(page, QStringLiteral("books"), QStringLiteral("premium"),
                                               QStringLiteral("book_a4")));
        QTRY_VERIFY(page->rightButton()->isVisible());
        // Each round overwrites the grab, so the one compared at the end shows the start screen
        // just before the second workspace replaced it.
        startScreenGrab = window->centralWidget()->grab().toImage();
        QTest::mouseClick(page->rightButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 4, 30000);
        QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 30000);
        QVERIFY(manager->activeProject());
        created << manager->activeProject();
    }
    QCOMPARE(manager->openProjects(), created);
    QVERIFY(created.at(0) != created.at(1));
    // The second project gets a numbered name: if the first is called "A", the second must be "A
    // 1".
    QCOMPARE(created.at(1)->documentName(), created.at(0)->documentName() + QStringLiteral(" 1"));
    DrawingProjectWidget *second = manager->projectWidget(created.at(1));
    QVERIFY(second);
    QCOMPARE(window->projectWidgetStack()->currentWidget(), second);
    QVERIFY(second->isVisible());
    const QImage workspaceGrab = window->centralWidget()->grab().toImage();
    // Equal sizes are checked first, so that the difference below can only come from the content
    // shown.
    QCOMPARE(workspaceGrab.size(), startScreenGrab.size());
    QVERIFY(workspaceGrab != startScreenGrab);
}

void TestDocManagerDocumentsX::closingTheWindowWithAChangedProject()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    const QList<Project *> open = manager->openProjects();
    QCOMPARE(open.size(), 2);
    // Projects are asked from the last one; its save question is cancelled as a user would.
    open.last()->setIsDirty(true);
    QString asked;
    QTimer answer;
    // The question is modal and holds up close() until it is answered, so the answer has to come
    // from a timer firing in the box's own event loop. Ticks before the box is visible do nothing,
    // and the next one tries again after 20 ms.
    connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        answer.stop();
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    answer.start(20);
    QVERIFY(!window->close());
    // The text stays empty if no question was shown, so this also proves that one appeared.
    QCOMPARE(asked, QStringLiteral("The document has been modified."));
    QVERIFY(window->isVisible());
    QCOMPARE(manager->openProjects(), open);
    QVERIFY(!manager->cleanupDone());
    open.last()->setIsDirty(false);
}

void TestDocManagerDocumentsX::closingTheWindowWithUnchangedProjects()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QCOMPARE(manager->openProjects().size(), 2);
    // New projects start changed; these two are taken as saved.
    for (Project *project : manager->openProjects())
        project->setIsDirty(false);
    // The spy must exist before the close to count the removals. No timer answers a save question
    // here, so both projects have to be unchanged by now or the close would wait on the box.
    QSignalSpy removed(manager, &DocumentManager::willRemoveProject);
    window->close();
    QCOMPARE(removed.size(), 2);
    QVERIFY(manager->openProjects().isEmpty());
    QVERIFY(manager->cleanupDone());
    QVERIFY(!window->isVisible());
    // Shutting down: no start screen comes back for the lost last project.
    QVERIFY(!window->isStartScreenVisible());
}

// The test class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestDocManagerDocumentsX)
#include "tst_docmanager_documents_x.moc"
