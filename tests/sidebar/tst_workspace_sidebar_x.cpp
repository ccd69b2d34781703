#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "DetailsColumnSupport.h"
#include "DragLoopSupport.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "view/dragdrop/DragManager.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PaintContextType.h"
#include "model/project/Project.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QGraphicsObject>
#include <QTest>
#include <QTimer>

namespace {

// A tab host over pages the test owns.
class PageHost : public ToolbarNavigationWidget
{
public:
    PageHost()
        : ToolbarNavigationWidget(nullptr, false, nullptr)
    {
    }
    NavigationWidget* obtainImageNavigator() const override { return image; }
    NavigationWidget* obtainDetailNavigator() const override { return detail; }
    NavigationWidget* obtainBackgroundNavigator() const override { return background; }

    QPointer<NavigationWidget> image = new NavigationWidget;
    QPointer<NavigationWidget> detail = new NavigationWidget;
    QPointer<NavigationWidget> background = new NavigationWidget;
};

// The pixels in the place of a tab's indicator that differ from the same place of another tab.
int indicatorDifference(const QImage& shot, QWidget* root, TabButton* tab, TabButton* other)
{
    const QPoint place = tab->indicator()->mapTo(root, QPoint(0, 0));
    const QPoint otherPlace = other->indicator()->mapTo(root, QPoint(0, 0));
    const QSize size = tab->indicator()->size();
    int differing = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QColor a = shot.pixelColor(place + QPoint(x, y));
            const QColor b = shot.pixelColor(otherPlace + QPoint(x, y));
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 90)
                ++differing;
        }
    return differing;
}

// Only the checked tab shows its arrow.
void checkArrows(const QImage& shot, QWidget* root, SideBarToolBar* bar)
{
    QList<TabButton*> checked;
    QList<TabButton*> unchecked;
    for (TabButton* tab : {bar->imageButton(), bar->detailButton(), bar->designButton()})
        (tab->isChecked() ? checked : unchecked) << tab;
    QCOMPARE(checked.size(), 1);
    QVERIFY(indicatorDifference(shot, root, checked.first(), unchecked.first()) >= 10);
    QCOMPARE(indicatorDifference(shot, root, unchecked.first(), unchecked.last()), 0);
}

// A collapsible panel with a tall content, made by the side bar's table for the boxes.
class TallPanel : public PropertyWidget
{
    Q_OBJECT

public:
    TallPanel()
        : container(new SideBarContainerWidget(QStringLiteral("Tall Section"), this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(container);
        auto* content = new QWidget();
        content->setAttribute(Qt::WA_StyledBackground, true);
        content->setStyleSheet(QStringLiteral("background: #d02020;"));
        content->setMinimumHeight(160);
        container->addWidget(QStringLiteral("Content:"), content);
        setSideBarContainer(container);
    }
    void rowToMask(const DrawingProjectWidgetInfo&) override { collapse(false); }
    SideBarContainerWidget* container;
};

// The rows of the grab in which the section's red content shows.
int paintedHeight(const QImage& shot)
{
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.red() > 150 && colour.green() < 90 && colour.blue() < 90) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

// The side bar's tabs under a real mouse on a real X server.
class TestWorkspaceSideBarX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickAndDoubleClick();
    void workspaceShowsItsTabs();
    void noSwitchWhileADragRuns();
    void lateEffectHostPaintsAsOneMadeAtOnce();
    void clickedBoxFillsTheDetailsColumn();
};

void TestWorkspaceSideBarX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication,
               DocumentManager::instance()->mainWindow(), nullptr);
}

void TestWorkspaceSideBarX::clickAndDoubleClick()
{
    PageHost host;
    host.setup(DataTypes::TabImages);
    host.resize(310, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    SideBarToolBar* bar = host.toolBar();
    QSignalSpy changed(bar, &SideBarToolBar::activeButtonChanged);

    QTest::mouseClick(bar->designButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(host.pageStack()->currentWidget(), host.background.data());
    QTest::mouseDClick(bar->imageButton(), Qt::LeftButton);
    QTest::mouseRelease(bar->imageButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(bar->activeButton()), 2);
    QCOMPARE(host.pageStack()->currentWidget(), host.background.data());
    QVERIFY(bar->designButton()->isChecked());
    QVERIFY(!bar->imageButton()->isChecked());

    checkArrows(host.grab().toImage(), &host, bar);

    // A click on the checked tab leaves it checked.
    QTest::mouseClick(bar->designButton(), Qt::LeftButton);
    QVERIFY(bar->designButton()->isChecked());
    QCOMPARE(changed.count(), 1);
    delete host.image.data();
    delete host.detail.data();
    delete host.background.data();
}

void TestWorkspaceSideBarX::workspaceShowsItsTabs()
{
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(project, qPrintable(error));
    project->setIsDirty(false);
    DocumentManager* manager = DocumentManager::instance();
    QVERIFY(manager->addDocument(project, false));
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DrawingProjectWidget* workspace = manager->projectWidget(project);
    QVERIFY(workspace);
    QTRY_VERIFY(workspace->isVisible());
    DocumentSideBarWidget* document = workspace->sideBar()->documentSideBar();
    QVERIFY(document);
    SideBarToolBar* bar = document->toolBar();
    QTRY_VERIFY(bar->designButton()->isVisible());
    QCOMPARE(document->pageStack()->currentWidget(), manager->activeAlbumNavigator());
    // The tab bar sits at the bottom of the side bar, at the window's right edge.
    const QRect barPlace(bar->mapTo(workspace, QPoint(0, 0)), bar->size());
    QCOMPARE(barPlace.height(), 62);
    QCOMPARE(barPlace.right(), workspace->width() - 1);
    QSignalSpy changed(bar, &SideBarToolBar::activeButtonChanged);

    QTest::mouseClick(bar->designButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(document->pageStack()->currentWidget(), manager->activeBackgroundNavigator());
    QVERIFY(manager->activeBackgroundNavigator()->isVisible());
    QTest::mouseDClick(bar->imageButton(), Qt::LeftButton);
    QTest::mouseRelease(bar->imageButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(document->pageStack()->currentWidget(), manager->activeBackgroundNavigator());

    checkArrows(workspace->grab().toImage(), workspace, bar);
    QVERIFY(bar->designButton()->indicator()->isVisible());
    manager->destroyDocument(project, false);
}

void TestWorkspaceSideBarX::noSwitchWhileADragRuns()
{
    PageHost host;
    host.setup(DataTypes::TabImages);
    host.resize(310, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    GraphicsScene scene(PaintContextEditor);
    ImageItem box;
    box.init(QPointF(10.0, 10.0), QSizeF(50.0, 40.0));
    box.setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    QGraphicsItem* graphics = box.graphicsItem(&scene);
    auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(view);

    QWidget* source = host.pageStack();
    const QPoint start = source->rect().center();
    bool dragRan = false;
    int tabDuring = -1;
    QObject loop;
    inNextDragLoop(&loop, {{150, [&] { QTest::mouseMove(source, start + QPoint(10, 10)); }},
                           {300,
                            [&] {
                                dragRan = DragManager::instance()->currentDrag() != nullptr;
                                host.onSceneSelectionChanged({view});
                                tabDuring = int(host.toolBar()->activeButton());
                                QTest::keyClick(source, Qt::Key_Escape);
                            }},
                           // Should the platform miss the key, the release ends the drag instead
                           // of hanging the run.
                           {3000, [&] { QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, start); }}});
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, start);
    QPixmap picture(20, 20);
    picture.fill(Qt::darkGreen);
    DragManager::instance()->startGridSortDrag({0}, picture, source);

    QVERIFY(dragRan);
    QCOMPARE(tabDuring, 1);
    // Once the drag is over the same box switches to Details.
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    host.onSceneSelectionChanged({view});
    QCOMPARE(int(host.toolBar()->activeButton()), 0);
    delete host.image.data();
    delete host.detail.data();
    delete host.background.data();
}

// The effect host is made when first asked for: the side bar in a shown window looks the same
// before it is made, and the host made on entering the effect editor as one made at activation.
void TestWorkspaceSideBarX::lateEffectHostPaintsAsOneMadeAtOnce()
{
    Project earlyProject;
    earlyProject.init();
    Project lateProject;
    lateProject.init();
    DrawingProjectWidget early(&earlyProject, nullptr);
    DrawingProjectWidget late(&lateProject, nullptr);
    early.sideBar()->setup();
    QVERIFY(early.sideBar()->effectSideBar());
    late.sideBar()->setup();
    for (DrawingProjectWidget* workspace : {&early, &late}) {
        workspace->resize(1000, 700);
        workspace->show();
        QVERIFY(QTest::qWaitForWindowExposed(workspace));
    }
    QApplication::processEvents();
    QCOMPARE(late.sideBar()->geometry(), early.sideBar()->geometry());
    QCOMPARE(late.sideBar()->grab().toImage(), early.sideBar()->grab().toImage());

    for (DrawingProjectWidget* workspace : {&early, &late}) {
        workspace->graphicsScene()->setDisplayMode(DisplayModeEffect, true);
        workspace->sideBar()->displayChanged();
    }
    EffectSideBarWidget* made = late.sideBar()->effectSideBar();
    QTRY_VERIFY(made->isVisible());
    QTRY_VERIFY(early.sideBar()->effectSideBar()->isVisible());
    QApplication::processEvents();
    QCOMPARE(made->geometry(), early.sideBar()->effectSideBar()->geometry());
    QCOMPARE(late.sideBar()->grab().toImage(), early.sideBar()->grab().toImage());
}

// A box clicked in the view of the real main window: the Details column shows its panels within
// the settling time, and a click on a section header folds the section in view.
void TestWorkspaceSideBarX::clickedBoxFillsTheDetailsColumn()
{
    // A new project would bring the automatic-layout hint over the box to click.
    UserDefault::setShowAutoLayoutHint(false);
    UserDefault::instance()->_setPreviewDrawingMode(false);
    const QString tall = QStringLiteral("GeometryPropertyWidget");
    const SensitiveSideBar::PanelFactory before = SensitiveSideBar::panelFactory(tall);
    SensitiveSideBar::registerPanelClass(tall, [] { return new TallPanel(); });

    AddWorkspace space(QStringLiteral("book_a4"));
    auto* box = new ImageItem();
    box->init(QPointF(40.0, 40.0), QSizeF(90.0, 70.0));
    showItemsAlone(space, {box});
    DrawingProjectWidget* workspace = space.widget.get();
    GraphicsScene* scene = space.scene();
    DrawingView* drawing = space.view();
    QVERIFY(placeDetailsBeside(space));
    SensitiveSideBar* details = workspace->sensitiveSideBar();
    QTRY_VERIFY(details->isVisible());

    QGraphicsItem* view = box->graphicsItem(scene);
    QVERIFY(view && view->scene());
    QWidget* viewport = drawing->viewport();
    const QPoint at = drawing->mapFromScene(view->sceneBoundingRect().center());
    QVERIFY2(viewport->rect().contains(at), "the box is out of view");
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(scene->selectedItems().size(), 1);
    // The selection reaches the side bar a turn later and its rebuild waits for the selection to
    // settle: until then the column still shows what it showed before the click.
    const auto titles = [details] {
        QStringList classes;
        for (PropertyWidget* panel : details->shownPanels())
            classes << QString::fromLatin1(panel->metaObject()->className());
        return classes;
    };
    QTRY_COMPARE_WITH_TIMEOUT(titles(), (QStringList{"StyleChangePropertyWidget", "TallPanel", "VideoTutorialsPropertyWidget"}),
                              10000);
    QTRY_VERIFY(!details->isUpdatePending());
    QCOMPARE(titles(), (QStringList{"StyleChangePropertyWidget", "TallPanel", "VideoTutorialsPropertyWidget"}));
    QWidget* column = details->scrollArea()->widget();
    QCOMPARE(column->objectName(), QStringLiteral("sideBarWidget"));
    QCOMPARE(column->width(), 298);
    QCOMPARE(details->scrollArea()->width(), 310);

    auto* panel = static_cast<TallPanel*>(details->cachedPanel(tall));
    QTRY_VERIFY(!panel->container->isCollapsed() && !panel->container->isAnimating());
    details->scrollArea()->ensureWidgetVisible(panel);
    QApplication::processEvents();
    const QImage openShot = column->grab().toImage();
    const int open = paintedHeight(openShot);
    const int openHeight = panel->height();
    QVERIFY2(open >= 150, qPrintable(QString::number(open)));

    // A click on the header folds the section: smaller half-way, down to its header at the end.
    QTest::mouseClick(panel->container, Qt::LeftButton, Qt::NoModifier, panel->container->header()->geometry().center());
    QElapsedTimer sinceClick;
    sinceClick.start();
    QVERIFY(panel->container->isAnimating());
    // The first frame that has shrunk while the fold still runs; a machine too busy to draw one
    // before the fold's 300 ms are over shows none.
    QImage midwayShot;
    int midwayHeight = -1;
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (!panel->container->isAnimating())
                return true;
            if (midwayHeight < 0 && panel->height() < openHeight) {
                midwayHeight = panel->height();
                midwayShot = column->grab().toImage();
            }
            return false;
        },
        10000));
    QApplication::processEvents();
    const QImage closedShot = column->grab().toImage();
    const int closedHeight = panel->height();
    if (midwayHeight >= 0) {
        QVERIFY2(midwayHeight >= closedHeight,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(openHeight).arg(midwayHeight).arg(closedHeight)));
        QVERIFY(midwayShot != openShot);
    } else {
        QVERIFY2(sinceClick.elapsed() >= 300, "the fold ended at once");
    }
    QVERIFY(closedShot != openShot);
    // The red content is gone; what stays is the header.
    QVERIFY(paintedHeight(closedShot) < open - 150);
    QCOMPARE(panel->container->contentWidget()->height(), 0);
    QVERIFY(closedHeight <= panel->container->header()->geometry().bottom() + 12);

    SensitiveSideBar::registerPanelClass(tall, before);
}

QTEST_MAIN(TestWorkspaceSideBarX)
#include "tst_workspace_sidebar_x.moc"
