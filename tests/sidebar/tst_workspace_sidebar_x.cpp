#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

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

// Whether the grab shows the indicator's blue arrow in the indicator's place; the tab bar around
// it is grey.
bool arrowShown(const QImage& shot, QWidget* root, TabButton* tab)
{
    const QRect place(tab->indicator()->mapTo(root, QPoint(0, 0)), tab->indicator()->size());
    int bluePixels = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.blue() - colour.red() > 80)
                ++bluePixels;
        }
    return bluePixels >= 10;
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
};

void TestWorkspaceSideBarX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    DocumentManager::instance();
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

    const QImage shot = host.grab().toImage();
    QVERIFY(arrowShown(shot, &host, bar->designButton()));
    QVERIFY(!arrowShown(shot, &host, bar->imageButton()));
    QVERIFY(!arrowShown(shot, &host, bar->detailButton()));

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
    Project project;
    project.init();
    DrawingProjectWidget workspace(&project, nullptr);
    workspace.resize(1200, 800);
    workspace.sideBar()->setup();
    workspace.sideBar()->displayChanged();
    workspace.show();
    QVERIFY(QTest::qWaitForWindowExposed(&workspace));
    DocumentSideBarWidget* document = workspace.sideBar()->documentSideBar();
    SideBarToolBar* bar = document->toolBar();
    QVERIFY(bar->isVisible());
    // The tab bar sits at the bottom of the side bar, right of the one-pixel border.
    const QRect barPlace(bar->mapTo(&workspace, QPoint(0, 0)), bar->size());
    QCOMPARE(barPlace.height(), 62);
    QCOMPARE(barPlace.right(), workspace.width() - 1);

    QTest::mouseClick(bar->detailButton(), Qt::LeftButton);
    QCOMPARE(int(bar->activeButton()), 0);
    QCOMPARE(document->pageStack()->currentWidget(), workspace.obtainDetailNavigator());
    QVERIFY(workspace.obtainDetailNavigator()->isVisible());
    const QImage shot = workspace.grab().toImage();
    QVERIFY(arrowShown(shot, &workspace, bar->detailButton()));
    QVERIFY(!arrowShown(shot, &workspace, bar->imageButton()));
}

QTEST_MAIN(TestWorkspaceSideBarX)
#include "tst_workspace_sidebar_x.moc"
