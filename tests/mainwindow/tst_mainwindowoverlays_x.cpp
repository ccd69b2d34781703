/*
 * Drives the application's real main window with mouse clicks and checks it through grabbed
 * pixels, widget positions and document state. Qt Test runs the slots in declaration order, and
 * they share one window and the DocumentManager singleton, so projects opened by one slot are
 * still there for the next. The last slot depends on that: it needs an open, active project that
 * it can mark as changed. Overlays, the slide and the web page progress only while the event loop
 * turns, so their results are polled with QTRY macros instead of being read at once.
 */
#include "StartPageDriver.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/toolkit/FolvaneBlurEffect.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

AlbumKey album(const QString &key)
{
    AlbumKey result;
    result.key = key;
    result.type = AlbumDataTypes::Local;
    result.lastUsedName = key;
    return result;
}

// Sorted, so the order in which albums were added does not matter. Duplicates stay in the list, so
// an album merged twice shows up as an extra name.
QStringList albumNames(const Project *project)
{
    QStringList names;
    for (const AlbumKey &key : project->albums())
        names << key.key;
    names.sort();
    return names;
}

} // namespace

// The window as a user meets it on a real X server: the start screen's product list, an
// overlay over the blurred window and its close button.
class TestMainWindowOverlaysX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void overlayDarkensTheBlurredWindow();
    void createSlidesTheStartScreenOut();
    void newProjectGetsTheOpenProjectsAlbums();
    void closeRefusedWhileDocumentsStayOpen();
};

void TestMainWindowOverlaysX::initTestCase()
{
    // A skip in initTestCase() skips the whole class, so no other slot has to test the platform
    // again.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // newProjectGetsTheOpenProjectsAlbums() takes products().first(), which needs a list that is
    // not empty.
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    MainWindow *window = mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestMainWindowOverlaysX::overlayDarkensTheBlurredWindow()
{
    MainWindow *window = mainWindow();
    // A workspace of one colour, so its blurred picture keeps that colour.
    auto *plain = new QWidget;
    plain->setAutoFillBackground(true);
    QPalette palette = plain->palette();
    palette.setColor(QPalette::Window, QColor(200, 120, 40));
    plain->setPalette(palette);
    // The stack becomes the parent of the plain widget.
    window->projectWidgetStack()->addWidget(plain);
    window->projectWidgetStack()->setCurrentWidget(plain);
    // Lets the switch to the plain page take effect before the overlay goes up over it.
    QCoreApplication::processEvents();

    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    auto *panel = new QLabel(QStringLiteral("panel"));
    panel->setFixedSize(200, 100);
    window->showWidgetOverlay(panel, QStringLiteral("manual-mode"), config);
    QPushButton *close = window->overlayHost()->closeButton();
    QTRY_VERIFY(close->isVisible());

    const QImage grab = window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 0xC0 of black over the colour leaves a quarter of it.
    const double keep = 1.0 - 0xC0 / 255.0;
    // keep is 1 - 192/255, about 0.247, so (200, 120, 40) is expected to darken to (49, 30, 10).
    const QColor expected(qRound(200 * keep), qRound(120 * keep), qRound(40 * keep));
    // The grabbed image is measured in device pixels: at a ratio of 2 the logical point (60, 60)
    // is pixel (120, 120). The point has to lie outside the panel and the button, or their colour
    // would be read.
    const double ratio = grab.devicePixelRatio();
    const QColor corner = grab.pixelColor(int(60 * ratio), int(60 * ratio));
    // Six steps per channel leave room for rounding in the blur and the blending.
    QVERIFY2(qAbs(corner.red() - expected.red()) <= 6 && qAbs(corner.green() - expected.green()) <= 6
                 && qAbs(corner.blue() - expected.blue()) <= 6,
             qPrintable(corner.name() + QStringLiteral(" expected ") + expected.name()));

    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!window->currentOverlayContent());
    QTRY_VERIFY(window->overlayHost()->isHidden());
    QVERIFY(window->blurEffect()->isHidden());
    QVERIFY(window->imageDetailOverlayWidget()->isHidden());
    // removeWidget() takes the page out of the stack but does not delete it, so the delete has to
    // follow.
    window->projectWidgetStack()->removeWidget(plain);
    delete plain;
}

void TestMainWindowOverlaysX::createSlidesTheStartScreenOut()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    window->switchToNewProjectMode(false);
    StartScreenWidget *screen = window->startScreenWidget();
    // The page is driven only after the screen has come to rest at the top; clicks during the
    // slide could miss.
    QTRY_COMPARE(screen->pos(), QPoint(0, 0));
    QTRY_VERIFY(screen->currentPage());
    auto *page = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    QVERIFY(StartPageDriver::waitForStartPage(page));
    QVERIFY(StartPageDriver::walkToProduct(page, QStringLiteral("books"), QStringLiteral("premium"),
                                           QStringLiteral("book_a4")));
    QTRY_VERIFY(page->rightButton()->isVisible());
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 4, 5000);
    QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    // The script's answer arrives through the channel; the slide starts with it and ends below.
    const QPoint below(0, screen->parentWidget()->height() - 1);
    // Both conditions are needed: the screen is also not animating before the slide begins, and
    // the position alone could match while the animation still runs. In a parent 900 high the
    // target is y = 899.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isAnimating() && screen->pos() == below, 15000);
    QVERIFY(!window->isStartScreenVisible());
    Project *project = manager->activeProject();
    QVERIFY(project);
    QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(project));
    // Two null pointers would also have compared equal above.
    QVERIFY(window->projectWidgetStack()->currentWidget());
}

void TestMainWindowOverlaysX::newProjectGetsTheOpenProjectsAlbums()
{
    DocumentManager *manager = DocumentManager::instance();
    MainWindow *window = mainWindow();
    // The projects stay open to the end of the run: the manager holds them.
    auto *first = new Project;
    first->addAlbum(album(QStringLiteral("A")));
    first->addAlbum(album(QStringLiteral("B")));
    auto *second = new Project;
    second->addAlbum(album(QStringLiteral("B")));
    second->addAlbum(album(QStringLiteral("C")));
    QVERIFY(manager->addDocument(first, false));
    QVERIFY(manager->addDocument(second, false));

    QString error;
    Project *created = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(created, qPrintable(error));
    created->addAlbum(album(QStringLiteral("A")));
    window->switchToNewProjectMode(false);
    QTRY_VERIFY(window->startScreenWidget()->currentPage());
    // Hands the project straight to the start screen, without a walk through the web page. The
    // test does not add it to the manager itself, so the checks below show that finish() led to
    // that.
    window->startScreenWidget()->finish(created);
    QTRY_VERIFY(!window->isStartScreenVisible());
    // The project's own A joins A and B from the first and B and C from the second, and each name
    // may appear only once.
    QCOMPARE(albumNames(created), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(manager->activeProject(), created);
    QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(created));
}

void TestMainWindowOverlaysX::closeRefusedWhileDocumentsStayOpen()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(!manager->openProjects().isEmpty());
    manager->activeProject()->setIsDirty(true);
    // The save question for the changed project is answered with Cancel, as a user would.
    QString asked;
    // The message box runs its own event loop inside close(), so the answer must come from a timer
    // started before that call.
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the click, so the timer cannot fire again while the box closes.
        answer.stop();
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    answer.start(20);
    QVERIFY(!window->close());
    // asked stays empty if no box came up, so this also proves that the question was put.
    QCOMPARE(asked, QStringLiteral("The document has been modified."));
    QVERIFY(window->isVisible());
    QVERIFY(!manager->cleanupDone());
    QVERIFY(!manager->openProjects().isEmpty());
    for (Project *project : manager->openProjects())
        project->setIsDirty(false);
}

QTEST_MAIN(TestMainWindowOverlaysX)
#include "tst_mainwindowoverlays_x.moc"
