/*
 * Drives the layout switcher popover with real mouse events on a shown DrawingProjectWidget and
 * checks the outcome in pixels, in the sheet's items and in the undo stack. The test opens the
 * popover from a button in the scene, filters its grid, inspects a grab of the grid and then
 * answers No to the question a cell raises. The stages depend on each other in that order, since
 * each works on widgets or cells that the previous one brought up. The helpers decide whether the
 * platform allows the test and capture the sheet for a before and after comparison.
 */
#include "SwitcherFixture.h"

#include "view/actors/ButtonGraphicsItem.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/actors/ControlActor.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/FilterButtonToggle.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"
#include "widgets/workspace/LayoutSwitcherGridItem.h"

#include <QTest>
#include <QUndoStack>

using namespace switcher;

namespace {

// The platform plugin is known here because QTEST_MAIN creates the application before any test
// function runs. Under another plugin, such as offscreen, the test skips itself.
bool onScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Each line holds class name, x and width, in the order the sheet lists its items. A box that is
// removed, replaced, reordered, shifted sideways or resized in width therefore makes two snapshots
// differ.
QStringList snapshot(const Sheet* sheet)
{
    QStringList lines;
    for (const Item* item : sheet->itemsOfType<Item>())
        lines.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(item->metaObject()->className())).arg(item->pos().x()).arg(item->size().width()));
    return lines;
}

} // namespace

class TestLayoutSwitcherOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void layoutButtonFilterClickAndNo();

private:
    // Held as a member so that cleanup() removes the directory even when a failed check leaves the
    // test function early.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestLayoutSwitcherOnScreen::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
}

// Runs after the test function whether it passed, failed or skipped. The pack manager and the
// directory override are reset before the directory they were set up for disappears; after a skip
// mDir is null and the reset does nothing.
void TestLayoutSwitcherOnScreen::cleanup()
{
    ThemePackManager::resetInstanceForTesting();
    ApplicationDirectories::overrideThemePackDirectoryResource(QString());
    mDir.reset();
}

void TestLayoutSwitcherOnScreen::layoutButtonFilterClickAndNo()
{
    if (!onScreen())
        QSKIP("needs the X server");
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/packs-XXXXXX"));
    QVERIFY(installMasterPack(mDir->path(), {QStringLiteral("LLLLL"), QStringLiteral("LL"), QStringLiteral("LLL"),
                                             QStringLiteral("LS")}));
    std::unique_ptr<Project> project = book(QStringLiteral("LLL"));
    Sheet* page = project->currentSheet();
    project->lockUndoStack();
    project->setAutoLayoutActive(false);
    project->unlockUndoStack();

    auto widget = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
    widget->resize(1400, 1000);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    DrawingView* view = widget->drawingView();
    QVERIFY(view);
    view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    QApplication::processEvents();
    ControlActor* controls = view->graphicsScene()->orbit(page)->controlActor();
    controls->updateSheetPositions();
    QApplication::processEvents();
    // The view was shown without its opening transition, whose end would clear the flag that
    // holds every grid's layout back.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);

    ButtonGraphicsItem* button = nullptr;
    for (ButtonGraphicsItem* candidate : controls->layoutButtons()) {
        if (candidate && candidate->isVisible() && candidate->layoutKind() == ThemePack::FullSheetLayout)
            button = candidate;
    }
    QVERIFY(button);
    // deviceTransform() maps the item straight to viewport pixels, which is what QTest needs for a
    // click on the viewport.
    const QRect onViewport =
        button->deviceTransform(view->viewportTransform()).mapRect(button->boundingRect()).toAlignedRect();
    QTest::mouseMove(view->viewport(), onViewport.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onViewport.center());

    PopOverNew* popover = nullptr;
    // The lookup is repeated on each try, so a popover that is created or shown a little after the
    // click is still found.
    QTRY_VERIFY((popover = widget->layoutSwitcherPopover(ThemePack::FullSheetLayout)) && popover->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QCOMPARE(popover->size(), QSize(300, 600));
    auto* switcher = popover->findChild<LayoutSwitcher*>();
    QVERIFY(switcher);
    LayoutSwitcherGrid* grid = switcher->masterGrid();
    QCOMPARE(grid->layoutSheets().size(), 4);

    QTest::mouseClick(switcher->filterButtons()->buttons().at(2), Qt::LeftButton);
    QCOMPARE(grid->layoutSheets().size(), 2);
    for (const Sheet* sheet : grid->layoutSheets())
        QCOMPARE(imageCount(sheet), 2);
    // The new cells grow into their places.
    QTRY_VERIFY(!grid->grid()->animationIsRunning());
    QApplication::processEvents();
    const QImage shot = grid->view()->viewport()->grab().toImage();
    // Two cells are drawn; nothing lies below them.
    QRect cells;
    for (int i = 0; i < 2; ++i) {
        GridDelegateItem* cell = grid->grid()->gridItemForIndex(i);
        QVERIFY(cell);
        const QRect rect = grid->view()->mapFromScene(cell->mapRectToScene(cell->rect())).boundingRect();
        QVERIFY2(differentPixels(shot, rect.adjusted(2, 2, -2, -2)) > 20, qPrintable(QString::number(i)));
        cells = cells.united(rect);
    }
    // QRect::bottom() is the last row inside the cells. With cells ending at row 299 in a shot 500
    // high, the strip starts at 339 and is 161 high, ending at row 499, the last of the shot.
    const QRect below(0, cells.bottom() + 40, shot.width(), shot.height() - cells.bottom() - 40);
    QVERIFY(below.height() > 50);
    QCOMPARE(differentPixels(shot, below), 0);

    // A click on the first cell asks about the image box that would be lost; No keeps the page.
    const QStringList before = snapshot(page);
    const int steps = project->undoStack()->count();
    QString asked;
    bool wasModal = false;
    // Armed before the click, because a modal message box may run its own event loop inside the
    // click and hold back the lines after it. Without a box the lambda leaves asked empty and the
    // wait below fails.
    QTimer::singleShot(300, [&asked, &wasModal]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        wasModal = box->isModal() && box->isVisible();
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    GridDelegateItem* first = grid->grid()->gridItemForIndex(0);
    const QPoint centre = grid->view()->mapFromScene(first->mapToScene(first->rect().center()));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!asked.isEmpty());
    QVERIFY(wasModal);
    // The page was built from LLL and the filtered cells have two images each, so 3 - 2 = 1 box is
    // lost.
    QCOMPARE(asked, QStringLiteral("With changing the themepack, 1 imageboxes will be lost. Proceed?"));
    QTRY_VERIFY(!popover->isVisible());
    QCOMPARE(snapshot(page), before);
    QCOMPARE(project->undoStack()->count(), steps);
}

QTEST_MAIN(TestLayoutSwitcherOnScreen)
#include "tst_layoutswitcher_x.moc"
