/*
 * Runs one DrawingProjectWidget in an exposed window and drives it as a user would, with the right
 * arrow key and a click on the overview button. The key press has to reach the project's current
 * sheet, the title bar's page box and the painted viewport alike. Since animations and exposure
 * take time on a real display, the steps wait with the QTRY macros and go on once the state is
 * reached.
 */
#include "app/UserDefault.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/TitleBar.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

// The workspace in a window on a real X server, driven by keys and clicks.
class TestProjectWorkspaceX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysAndOverviewButton();
};

void TestProjectWorkspaceX::initTestCase()
{
    // Skipping in initTestCase() skips the remaining cases too, so on another platform nothing
    // here runs or fails.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestProjectWorkspaceX::keysAndOverviewButton()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    QList<Sheet*> sheets;
    // Of different shapes, so that each shows differently.
    const QSizeF sizes[] = {QSizeF(600.0, 300.0), QSizeF(300.0, 300.0), QSizeF(300.0, 500.0)};
    for (const QSizeF& size : sizes) {
        auto* sheet = new Sheet();
        // Takes 3 off each side: a sheet of 600 by 300 gets an area of 594 by 294 starting at (3,
        // 3).
        sheet->init(Sheet::DoublePage, size, QRectF(QPointF(3.0, 3.0), size - QSizeF(6.0, 6.0)));
        sheets.append(sheet);
    }
    project->appendSheets(sheets);
    project->setCurrentSheet(sheets.first());
    project->unlockUndoStack();

    auto widget = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
    widget->resize(1400, 900);
    widget->setActive(nullptr);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    DrawingView* view = widget->drawingView();
    view->setAnimationState(false, false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    widget->onDisplaySheet(sheets.first());
    QTRY_COMPARE(widget->graphicsScene()->displayMode(), DisplayModeSheet);
    QTRY_VERIFY(!view->isAnimating());
    QApplication::processEvents();
    TitleBar* title = widget->titleBar();
    QTRY_VERIFY(title->pageBox()->isVisible());
    QCOMPARE(title->pageBox()->count(), 3);
    QCOMPARE(title->pageBox()->currentIndex(), 0);
    // Taken only once the animation has ended, so a difference found later comes from the other
    // sheet and not from a transition still running.
    const QImage before = view->viewport()->grab().toImage();

    // The key goes to the view, which therefore gets the focus first.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QTRY_COMPARE(project->currentSheet(), sheets.at(1));
    QCOMPARE(title->pageBox()->currentIndex(), 1);
    QCOMPARE(title->pageBox()->currentText(), sheets.at(1)->pageNumberString());
    QTRY_VERIFY(!view->isAnimating());
    // Grabs anew on each try, as the new sheet may be painted some time after the animation stops.
    QTRY_VERIFY(view->viewport()->grab().toImage() != before);

    QPushButton* overview = title->overviewButton();
    QTRY_VERIFY(overview->isVisible());
    QTest::mouseClick(overview, Qt::LeftButton, {}, overview->rect().center());
    QTRY_COMPARE(widget->graphicsScene()->displayMode(), DisplayModeOverview);
    widget->updateComponents();
    QTRY_VERIFY(!title->pageBox()->isVisible());
    QVERIFY(title->newProjectButton()->isVisible());

    // Deactivated and destroyed before the project, to which the widget holds a plain pointer.
    widget->setInActive();
    widget.reset();
    project.reset();
}

QTEST_MAIN(TestProjectWorkspaceX)
#include "tst_projectworkspace_x.moc"
