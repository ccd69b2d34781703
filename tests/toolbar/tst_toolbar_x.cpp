#include "projectcommands/ProjectCommandsFixture.h"

#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "view/scene/DrawingView.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QMenu>
#include <QTest>
#include <QWheelEvent>

// The tool bar in a workspace of the main window on a real X server, driven by the mouse.
class TestToolBarX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void zoomButtonsAndWheelMoveTheView();
    void autoLayoutSwitchAsksTheDocumentManager();
    void menuOpensAboveTheButton();

private:
    DrawingProjectWidget* openWorkspace(const QString& name);
};

void TestToolBarX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    // Saving a project writes the program's version into it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(mainWindow());
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestToolBarX::cleanup()
{
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    mainWindow()->hideStartScreenWidget();
    mainWindow()->closeStartScreenOverlay();
}

DrawingProjectWidget* TestToolBarX::openWorkspace(const QString& name)
{
    Project* project = savedProject(QDir::homePath() + QStringLiteral("/saved"), name);
    if (!project || !manager()->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    mainWindow()->hideStartScreenWidget();
    DrawingProjectWidget* workspace = manager()->projectWidget(project);
    if (workspace && workspace->drawingView())
        workspace->drawingView()->setAnimationState(false, false);
    return workspace;
}

void TestToolBarX::zoomButtonsAndWheelMoveTheView()
{
    DrawingProjectWidget* workspace = openWorkspace(QStringLiteral("zoom"));
    QVERIFY(workspace);
    QTRY_VERIFY(workspace->isVisible());
    ZoomSlider* zoom = workspace->toolBar()->zoomSlider();
    QTRY_VERIFY(zoom->zoomInButton()->isVisible());
    zoom->setValue(1.0);
    workspace->drawingView()->onZoomChanged(1.0);

    const double levels[] = {1.2, 1.4};
    for (double level : levels) {
        QTest::mouseClick(zoom->zoomInButton(), Qt::LeftButton, {}, zoom->zoomInButton()->rect().center());
        QCOMPARE(zoom->slider()->value(), int(std::lround(level * 100)));
        QTRY_VERIFY(qFuzzyCompare(workspace->drawingView()->zoomScale(), level));
    }
    QVERIFY(zoom->zoomOutButton()->isEnabled());

    // The wheel over the view with Ctrl held zooms through the slider, at most five positions.
    DrawingView* view = workspace->drawingView();
    view->setFocus();
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    QWidget* viewport = view->viewport();
    const QPoint centre = viewport->rect().center();
    QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QTest::keyRelease(view, Qt::Key_Control);
    QCOMPARE(zoom->slider()->value(), 145);
    QTRY_VERIFY(qFuzzyCompare(view->zoomScale(), 1.45));
}

void TestToolBarX::autoLayoutSwitchAsksTheDocumentManager()
{
    DrawingProjectWidget* workspace = openWorkspace(QStringLiteral("layout"));
    QVERIFY(workspace);
    Project* project = workspace->project();
    project->setAutoLayoutActive(false);
    ToolBarAutoLayoutButton* toggle = workspace->toolBar()->autoLayoutButton();
    QTRY_VERIFY(toggle->checkBox()->isChecked());
    QCOMPARE(toggle->objectName(), QStringLiteral("toolBarAutoLayoutButton"));

    // Switching back to automatic asks nothing: the project changes at once and the box follows.
    toggle->show();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    QVERIFY(project->autoLayoutActive());
    QTRY_VERIFY(!toggle->checkBox()->isChecked());
    QCOMPARE(toggle->objectName(), QStringLiteral("toolBarAutoLayoutButtonActive"));
}

void TestToolBarX::menuOpensAboveTheButton()
{
    QWidget window;
    window.setGeometry(300, 400, 400, 200);
    auto* button = new ToolBarMenuButton(&window);
    button->setToolBarButtonText(QStringLiteral("Add"));
    button->setGeometry(150, 100, 90, 62);
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("1 sheet"));
    menu->addAction(QStringLiteral("2 sheets"));
    button->setMenuInUpDirection(menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QRect shown;
    QTimer::singleShot(0, menu, [&] {
        QTRY_VERIFY(menu->isVisible());
        shown = menu->geometry();
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QTRY_VERIFY(!shown.isNull());
    const QPoint top = button->mapToGlobal(QPoint(button->width() / 2, 0));
    QCOMPARE(shown.bottom() + 1, top.y() - 5);
    QVERIFY(std::abs(shown.center().x() - top.x()) <= 1);
}

QTEST_MAIN(TestToolBarX)
#include "tst_toolbar_x.moc"
