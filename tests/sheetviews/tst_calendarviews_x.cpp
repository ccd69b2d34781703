/*
 * Shows a wall calendar in a real editor window and checks on screen grabs that the hook, the
 * rings and the month grid of its first two calendar pages can be seen. The test selects the first
 * page before the view exists, waits for the window, then grabs the viewport once per page.
 * inkOnScreen counts dark pixels in rectangles given in sheet millimetres. On platforms other than
 * xcb everything is skipped.
 */
#include "SheetViewSupport.h"

#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/CalendarItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace sheetviews;

namespace {

// Dark ink of the view's grab inside a rectangle of sheet millimetres.
int inkOnScreen(DrawingView& view, SheetOrbit* orbit, const QImage& grab, const QRectF& sheetRect)
{
    // Maps from the sheet through its orbit to the scene and on to viewport pixels. The result is
    // clipped to the grab, so a rectangle outside the window counts 0.
    const QRect onScreen = view.mapFromScene(orbit->mapToScene(sheetRect)).boundingRect();
    int ink = 0;
    const QRect within = onScreen.intersected(grab.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(grab.pixel(x, y)) < 90)
                ++ink;
        }
    }
    return ink;
}

} // namespace

// A new wall calendar shown in the editor's single-sheet mode in a real window.
class TestCalendarViewsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hookRingsAndGridOnScreen();
};

void TestCalendarViewsX::initTestCase()
{
    // A skip in initTestCase skips the tests that follow as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
}

void TestCalendarViewsX::hookRingsAndGridOnScreen()
{
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("calendar_a3")), false, &error));
    QVERIFY2(project, qPrintable(error));
    QList<CalendarPageSheet*> pages;
    for (Sheet* sheet : project->sheets()) {
        if (auto* page = qobject_cast<CalendarPageSheet*>(sheet))
            pages.append(page);
    }
    // The loop below needs a second page to switch to.
    QVERIFY(pages.size() >= 2);
    project->lockUndoStack();
    project->setCurrentSheet(pages.first());
    project->unlockUndoStack();

    DrawingView view(project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    view.graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    view.resize(1200, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Keeps events running until the page's orbit has been put into a scene.
    QTRY_VERIFY(view.graphicsScene()->orbit(pages.first())->scene());

    for (CalendarPageSheet* page : {pages.at(0), pages.at(1)}) {
        // The first page is current already, so only the second pass switches.
        if (page != project->currentSheet()) {
            project->lockUndoStack();
            project->setCurrentSheet(page);
            project->unlockUndoStack();
            view.adjustGeometry(false);
        }
        SheetOrbit* orbit = view.graphicsScene()->orbit(page);
        QVERIFY(orbit && orbit->scene());
        // Lets pending layout and paint events run before the viewport is grabbed.
        QTest::qWait(50);
        const QImage grab = view.viewport()->grab().toImage();
        const QRectF crop = page->cropBox();
        const QPointF hook(page->size().width() / 2.0, crop.y());
        // The hook reaches 10 mm above the crop box and the rings run along its top edge, both
        // drawn over the sheet view's edge.
        QVERIFY2(inkOnScreen(view, orbit, grab, QRectF(hook + QPointF(-5.0, -9.0), QSizeF(10.0, 6.0))) > 10,
                 "no hook above the page");
        QVERIFY2(inkOnScreen(view, orbit, grab, QRectF(crop.x() + 5.0, crop.y() - 1.5, 100.0, 6.0)) > 50,
                 "no rings along the top");
        // The month grid of this page.
        const QRectF grid(page->calendarItem()->pos(), page->calendarItem()->size());
        // Counted per page, so a grid that shows on the first page only is noticed.
        QVERIFY2(inkOnScreen(view, orbit, grab, grid) > 300, "no month grid");
    }
}

QTEST_MAIN(TestCalendarViewsX)
#include "tst_calendarviews_x.moc"
