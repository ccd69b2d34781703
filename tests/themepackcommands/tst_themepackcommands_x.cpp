/*
 * Opens the layout switcher popover for the left page by sending mouse and key events through the
 * project menu, then checks which popover opened, where it sits and what its grid paints. Qt Test
 * runs initTestCase first, and the layouts it installs there decide how many cells the later test
 * expects. The main window and manager come from the fixture and are shared by both steps. Menus,
 * popover and animations finish in the event loop, so the checks poll for them instead of testing
 * once.
 */
#include "projectcommands/ProjectCommandsFixture.h"
#include "layoutswitcher/SwitcherFixture.h"

#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using switcher::differentPixels;

// The layout change of one page side chosen in the Project menu on a real X server.
class TestThemePackCommandsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leftPageFromTheProjectMenu();

private:
    // Must outlive initTestCase: QTemporaryDir deletes its directory when destroyed, so a local
    // there would be gone before the test function runs.
    std::unique_ptr<QTemporaryDir> mPacks;
};

void TestThemePackCommandsX::initTestCase()
{
    // A skip raised in initTestCase skips the test functions too, so nothing below runs on another
    // platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    mPacks = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/packs-XXXXXX"));
    // Two left-page layouts (end leaves) besides a double page.
    QVERIFY(switcher::installMasterPack(mPacks->path() + QLatin1Char('/'), {QStringLiteral("LLL")}, switcher::kBook,
                                        {QStringLiteral("L"), QStringLiteral("PP")}));
    QVERIFY(mainWindow());
    mainWindow()->resize(1400, 1000);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestThemePackCommandsX::leftPageFromTheProjectMenu()
{
    std::unique_ptr<Project> made = switcher::book(QStringLiteral("LL"));
    made->lockUndoStack();
    made->setAutoLayoutActive(false);
    made->unlockUndoStack();
    // Taken before release() empties the unique_ptr; the rest of the test reaches the project
    // through this plain pointer.
    Project* project = made.get();
    QVERIFY(manager()->addDocument(made.release(), false));
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());
    DrawingProjectWidget* workspace = manager()->projectWidget(project);
    QVERIFY(workspace);
    QTRY_VERIFY(workspace->isVisible());
    DrawingView* view = workspace->drawingView();
    QVERIFY(view);
    view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    QApplication::processEvents();
    // Shown without the opening transition, whose end would release the grids' layout.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);

    QMenuBar* bar = manager()->menuBar();
    QMenu* menu = manager()->projectMenu();
    QVERIFY(bar && menu);
    QMenu* change = nullptr;
    for (QAction* action : menu->actions()) {
        // The mnemonic marker is stripped from a copy, so the action keeps its label. The match is
        // on the exact English text, and a translated or reworded entry leaves the pointer null.
        if (action->menu() && action->text().remove(QLatin1Char('&')) == QLatin1String("Change this Themepack"))
            change = action->menu();
    }
    QVERIFY(change);
    QAction* left = nullptr;
    for (QAction* action : change->actions()) {
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("This Left page"))
            left = action;
    }
    QVERIFY(left);

    // Menu entries are not child widgets, so the click goes to the entry's rectangle in the bar's
    // own coordinates.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(change->menuAction()).center());
    QTRY_VERIFY(change->isVisible());
    // Making the entry current lets Return trigger it without depending on the pointer position.
    // Triggering closes the whole menu chain, which the next wait confirms.
    change->setActiveAction(left);
    QTest::keyClick(change, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());

    PopOverNew* popover = nullptr;
    // The assignment sits inside the polled condition, so the popover is looked up again on each
    // try, and the null test guards isVisible().
    QTRY_VERIFY((popover = workspace->layoutSwitcherPopover(ThemePack::LeftPageLayout)) && popover->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QVERIFY(!workspace->layoutSwitcherPopover(ThemePack::FullSheetLayout));

    // Beside the left half of the sheet: nearer to its middle than to the right half's.
    Sheet* page = project->currentSheet();
    const QRectF sheetRect = view->graphicsScene()->orbit(page)->sceneBoundingRect();
    const QPolygon onView = view->mapFromScene(sheetRect);
    // Both rectangles are converted to global coordinates, because sheet and popover belong to
    // different widgets.
    const QRect sheetOnScreen(view->viewport()->mapToGlobal(onView.boundingRect().topLeft()),
                              onView.boundingRect().size());
    const QRect shown(popover->mapToGlobal(QPoint(0, 0)), popover->size());
    // The middles of the halves lie at one and three quarters of the width. For a sheet starting
    // at 200 and 800 wide they are 400 and 800; a popover centred at 500 is 100 from the left one
    // and 300 from the right, and passes.
    const int leftMiddle = sheetOnScreen.left() + sheetOnScreen.width() / 4;
    const int rightMiddle = sheetOnScreen.left() + 3 * sheetOnScreen.width() / 4;
    QVERIFY2(qAbs(shown.center().x() - leftMiddle) < qAbs(shown.center().x() - rightMiddle),
             qPrintable(QStringLiteral("popover %1, sheet %2..%3")
                            .arg(shown.center().x())
                            .arg(sheetOnScreen.left())
                            .arg(sheetOnScreen.right())));
    QVERIFY(shown.intersects(mainWindow()->geometry()));

    auto* switcher = popover->findChild<LayoutSwitcher*>();
    QVERIFY(switcher);
    LayoutSwitcherGrid* grid = switcher->masterGrid();
    QVERIFY(grid);
    const QList<Sheet*> listed = grid->layoutSheets();
    // The installed double page must not be offered here.
    QCOMPARE(listed.size(), 2);
    for (const Sheet* sheet : listed)
        QCOMPARE(sheet->type(), Sheet::LastPage);
    // Cell positions and the grabbed picture must belong to the same settled layout, so the grab
    // waits for the animation and pending events.
    QTRY_VERIFY(!grid->grid()->animationIsRunning());
    QApplication::processEvents();
    const QImage shot = grid->view()->viewport()->grab().toImage();
    for (int i = 0; i < listed.size(); ++i) {
        GridDelegateItem* cell = grid->grid()->gridItemForIndex(i);
        QVERIFY(cell);
        const QRect rect = grid->view()->mapFromScene(cell->mapRectToScene(cell->rect())).boundingRect();
        // The inset of 2 pixels per side keeps the cell's edge out of the count: a 100 by 80 cell
        // is examined as 96 by 76. The message gives the index of the failing cell.
        QVERIFY2(differentPixels(shot, rect.adjusted(2, 2, -2, -2)) > 20, qPrintable(QString::number(i)));
    }

    // The switchers are cleaned up while the project still exists; project, page and the listed
    // sheets are not used after destroyDocument.
    workspace->cleanupAllLayoutSwitcher();
    project->setIsDirty(false);
    manager()->destroyDocument(project, false);
}

// The generated main creates the application object before the test object, so initTestCase can
// already ask for the platform name.
QTEST_MAIN(TestThemePackCommandsX)
#include "tst_themepackcommands_x.moc"
