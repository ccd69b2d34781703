/*
 * Drives the layout command through a real window: a project is built from a catalogue product,
 * its first calendar page gets two image boxes, and the menu entry is clicked with synthesized
 * mouse events. Another page is grabbed before and after the command, and the difference between
 * the grabs is judged together with that page's item count and the undo stack. Helper lambdas in
 * the test switch between displays and answer the modal question, which blocks the click that
 * opens it. The order matters throughout: selection before the command, the answer armed before
 * the click, and the workspace widget deleted before the project it was built on.
 */
#include "StartScreenSupport.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "app/ApplicationDefault.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// How many pixels differ between the two grabs inside the rectangle.
int changedPixels(const QImage& before, const QImage& after, const QRect& rect)
{
    // Only every second column of every second row is sampled, so the result is about a quarter of
    // the changed pixels: a fully changed 100 x 100 rectangle gives 2500.
    int changed = 0;
    // Clipping to both images keeps pixel() in range when the grabs differ in size. With no common
    // area the loops do not run and the result is 0.
    const QRect area = rect.intersected(before.rect()).intersected(after.rect());
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

} // namespace

// "Apply Layout" as a user runs it on a real X server: picked from the shown menu, the question
// answered with a click, the overview showing the other pages with the new layout.
class TestBackgroundLayoutX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applyLayoutFromTheShownMenu();
};

void TestBackgroundLayoutX::applyLayoutFromTheShownMenu()
{
    // The test depends on window activation and on popups that receive clicks, so it is skipped on
    // any platform plugin other than xcb.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    // Starts without a layout file from an earlier run. A missing file only makes remove() return
    // false, which does not matter here.
    QFile::remove(ApplicationDefault::layoutThemePackFilePath());
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<QMainWindow*>(manager->mainWindow());
    QVERIFY(window);
    ActionHandler* handler = manager->actionHandler();

    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("calendar_a3")), false, &error));
    QVERIFY2(project, qPrintable(error));
    QList<Sheet*> pages;
    for (Sheet* sheet : project->sheets()) {
        if (sheet->type() == Sheet::CalenderPage)
            pages.append(sheet);
    }
    // The first calendar page is the source and the second the target, so the layout has other
    // pages to reach.
    QVERIFY(pages.size() >= 3);
    Sheet* source = pages.at(0);
    // Two large boxes: the empty-box marks show where a layout put them.
    project->lockUndoStack();
    const QSizeF size = source->size();
    // The fractions keep the boxes apart at any page size: the first ends at 0.45 of the width,
    // the second begins at 0.55. Each covers 0.4 x 0.5 = 0.2 of the page.
    for (const QRectF& rect : {QRectF(0.05 * size.width(), 0.05 * size.height(), 0.4 * size.width(), 0.5 * size.height()),
                               QRectF(0.55 * size.width(), 0.4 * size.height(), 0.4 * size.width(), 0.5 * size.height())}) {
        auto* box = new ImageItem();
        box->init(rect.topLeft(), rect.size());
        source->currentLayer()->appendItem(box);
    }
    // The boxes went in under the lock, so they are no undo step. The check for exactly one step
    // at the end relies on that.
    project->unlockUndoStack();

    window->resize(1500, 1100);
    auto* workspace = new DrawingProjectWidget(project.get(), window);
    workspace->setGeometry(0, window->menuBar()->sizeHint().height(), 1500, 1000);
    manager->setActiveProject(project.get());
    QVERIFY(closeOfferedStartScreen());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    workspace->show();
    DrawingView* view = workspace->drawingView();
    QVERIFY(view && QTest::qWaitForWindowExposed(view->window()));
    GraphicsScene* scene = workspace->graphicsScene();
    SheetOrbit* sourceOrbit = scene->orbit(source);
    // The source page is left as the only selected preview; the loop also deselects the others.
    for (PreviewSheetGraphics* preview : scene->overviewDisplayGraphics()->previewSheetGraphics())
        preview->setSelected(preview->sheet() == source);
    // A page the layout reaches, as the single-sheet display shows it.
    Sheet* target = pages.at(1);
    // Shows the target page alone, grabs it, then goes back to the overview with the source page
    // current. Both grabs are thus taken in the same display, and the command finds the same state
    // as before the first grab.
    auto grabPage = [&] {
        project->setCurrentSheet(target);
        scene->setDisplayMode(DisplayModeSheet, true);
        view->adjustGeometry(false);
        QTest::qWait(300);
        // A busy machine may still be on the way to the page.
        (void)QTest::qWaitFor([&] { return !view->isAnimating(); }, 10000);
        const QImage shown = view->viewport()->grab().toImage();
        project->setCurrentSheet(source);
        scene->setDisplayMode(DisplayModeOverview, true);
        view->adjustGeometry(false);
        QTest::qWait(100);
        return shown;
    };
    const QImage before = grabPage();
    // The grab changed the display mode and the current sheet, so the selection is set again
    // before the command reads it.
    for (PreviewSheetGraphics* preview : scene->overviewDisplayGraphics()->previewSheetGraphics())
        preview->setSelected(preview->sheet() == source);

    // A calendar's pages are single pages: the Edit menu offers the plain entry, no submenu.
    QMenu* edit = handler->editMenu();
    QAction* applyLayout = nullptr;
    for (QAction* action : edit->actions()) {
        if (!action->menu() && action->text() == QLatin1String("Apply Layout"))
            applyLayout = action;
    }
    QVERIFY(applyLayout);
    QMenuBar* bar = window->menuBar();
    // The menu is opened by a click on the bar, because the entry can be clicked by position only
    // while the popup is on screen.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(edit->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QTRY_VERIFY(applyLayout->isVisible() && applyLayout->isEnabled());

    // The question opens inside the click; a click on its button answers it.
    bool answered = false;
    // Held in a std::function so that the lambda can pass itself to the timer. It looks for a
    // visible message box every 20 ms until it finds one, and captures locals by reference, so it
    // must finish before the test returns.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(20, answer);
            return;
        }
        QCOMPARE(box->windowTitle(), QStringLiteral("Apply Layout"));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(yes, Qt::LeftButton, Qt::NoModifier, yes->rect().center());
        answered = true;
    };
    // Armed before the click, since the click does not return until the question is closed and
    // nothing after it could answer.
    QTimer::singleShot(0, answer);
    QTest::mouseMove(edit, edit->actionGeometry(applyLayout).center());
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(applyLayout).center());
    QTRY_VERIFY(answered);
    // Answering only starts the work; the results may be read once the handler and the workspace
    // both report that they are done.
    QTRY_VERIFY(!handler->isApplyingLayout());
    QTRY_VERIFY(!workspace->isLongRunningProcess());
    QCOMPARE(target->currentLayer()->items().size(), 2);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Apply Layout"));
    // The whole command must be a single step, however many pages it changed.
    QCOMPARE(project->undoStack()->count(), 1);

    // The other page shows the new boxes.
    const QImage after = grabPage();
    // Two boxes of about a fifth of the page each: tens of thousands of the sampled pixels.
    const int changed = changedPixels(before, after, before.rect());
    // With a quarter of the pixels sampled, 30000 stands for about 120000 changed pixels of the
    // viewport, far more than a blinking or redrawn detail would give.
    QVERIFY2(changed > 30000, qPrintable(QString::number(changed)));

    // The widget holds a raw pointer to the project, so the project is first deactivated, then the
    // widget deleted, and only then the project released.
    window->hide();
    manager->setActiveProject(nullptr);
    delete workspace;
    project.reset();
    ThemePackManager::resetInstanceForTesting();
}

QTEST_MAIN(TestBackgroundLayoutX)
#include "tst_backgroundlayout_x.moc"
