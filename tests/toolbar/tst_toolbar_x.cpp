#include "projectcommands/ProjectCommandsFixture.h"

#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "view/scene/DrawingView.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/Ruler.h"
#include "widgets/workspace/RulerWidget.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "widgets/workspace/ToolBarButton.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QFontMetrics>
#include <QLabel>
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
    void captionsFitTheirButtons();
    void verticalRulerNumbersRunAlongIt();

private:
    DrawingProjectWidget* openWorkspace(const QString& name);
    // A sheet of the project in the editor, the automatic layout off; no undo step.
    static void showSheetWithoutAutoLayout(DrawingProjectWidget* workspace)
    {
        Project* project = workspace->project();
        project->lockUndoStack();
        project->setAutoLayoutActive(false);
        project->unlockUndoStack();
        workspace->onDisplaySheet(project->sheets().at(std::min<qsizetype>(2, project->sheets().size() - 1)));
    }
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

// Every caption shows whole: not broken into more lines than the button's height leaves below
// its image ("New Image box" in three lines was cut off), and drawn inside its button.
void TestToolBarX::captionsFitTheirButtons()
{
    DrawingProjectWidget* workspace = openWorkspace(QStringLiteral("captions"));
    QVERIFY(workspace);
    // Without the automatic layout the box buttons show.
    showSheetWithoutAutoLayout(workspace);
    workspace->updateComponents();
    QApplication::processEvents();
    int checked = 0;
    bool imageBox = false;
    auto* bar = workspace->findChild<ToolBar*>();
    QVERIFY(bar);
    for (ToolBarButton* button : bar->findChildren<ToolBarButton*>()) {
        QLabel* caption = button->label();
        if (!button->isVisible() || !caption || caption->text().isEmpty())
            continue;
        ++checked;
        imageBox = imageBox || button->objectName() == QLatin1String("toolBarImageBoxButton");
        const QString name = button->objectName() + QLatin1Char(' ') + caption->text();
        QTRY_VERIFY2(caption->heightForWidth(caption->width()) <= caption->height(), qPrintable(name));
        QTRY_VERIFY2(button->rect().contains(caption->geometry()),
                     qPrintable(name + QStringLiteral(": caption %1,%2 %3x%4 in %5x%6 (least %7)")
                                           .arg(caption->x()).arg(caption->y()).arg(caption->width())
                                           .arg(caption->height()).arg(button->width()).arg(button->height())
                                           .arg(button->minimumWidth())));
        const QFontMetrics metrics(caption->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, caption->width(), 10000),
                                                  Qt::AlignCenter | Qt::TextWordWrap, caption->text());
        QVERIFY2(needed.height() <= caption->height() + 2 && needed.width() <= caption->width() + 2,
                 qPrintable(name + QStringLiteral(": needs %1x%2 in %3x%4")
                                       .arg(needed.width()).arg(needed.height())
                                       .arg(caption->width()).arg(caption->height())));
    }
    QVERIFY(checked > 3);
    QTRY_VERIFY(imageBox);
}

// The vertical ruler's numbers are written along it: a number of several digits is one run of
// ink as long as the number is wide, not a column of single digits one per line.
void TestToolBarX::verticalRulerNumbersRunAlongIt()
{
    UserDefault::instance()->_setRulerActive(true);
    DrawingProjectWidget* workspace = openWorkspace(QStringLiteral("ruler"));
    QVERIFY(workspace);
    showSheetWithoutAutoLayout(workspace);
    QTRY_VERIFY(workspace->ruler()->isVisible());
    RulerWidget* vertical = workspace->ruler()->verticalRuler();
    QTRY_VERIFY(vertical->isVisible() && vertical->height() > 200);
    QTest::qWait(200);
    const QImage shot = vertical->grab().toImage();
    const QRgb background = shot.pixel(shot.width() / 3, 1);
    // Rows with ink in the label's part of the ruler, away from the ticks at its far edge. The
    // characters of one number lie a pixel or two apart; lines of a column of digits further.
    int longest = 0;
    int start = -1;
    int lastInk = -100;
    for (int y = 0; y < shot.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shot.width() * 2 / 5 && !ink; ++x)
            ink = qAbs(qGray(shot.pixel(x, y)) - qGray(background)) > 40;
        if (!ink)
            continue;
        if (y - lastInk > 3)
            start = y;
        lastInk = y;
        longest = std::max(longest, y - start + 1);
    }
    const int tens = QFontMetrics(vertical->font()).horizontalAdvance(QStringLiteral("10"));
    QVERIFY2(longest >= tens - 2, qPrintable(QStringLiteral("longest run %1, two digits %2").arg(longest).arg(tens)));
    // Nothing reaches past the ruler's breadth: the turned number fits it.
    QCOMPARE(vertical->width(), RulerWidget::kThickness);
}

QTEST_MAIN(TestToolBarX)
#include "tst_toolbar_x.moc"
