/*
 * Drives the workspace side bar with mouse clicks, tab requests from the document manager, scene
 * selections and repeated setup calls, then compares the checked button, the current stack page
 * and the page's parent widget. The narrow cases run on a small tab host over plain pages that the
 * test owns, while the later ones build real workspace widgets, inside or outside the manager's
 * set of open documents. Tabs are often written as numbers: 0 is details, 1 is images and 2 is
 * design. Settings, products and open documents live in process-wide singletons, so products are
 * loaded once, settings are reset before each run and documents are closed after it.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/page/LineItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PaintContextType.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/ToolbarCartWidget.h"

#include <QGraphicsObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <memory>


namespace {

// A tab host over pages the test owns, as the document manager owns the real ones.
class PageHost : public ToolbarNavigationWidget
{
public:
    // The parameters hide the members of the same name, so each initializer copies an argument
    // into its member. A page may be null: hostWithoutDesignPage passes no background page.
    PageHost(NavigationWidget* image, NavigationWidget* detail, NavigationWidget* background)
        : ToolbarNavigationWidget(nullptr, false, nullptr)
        , image(image)
        , detail(detail)
        , background(background)
    {
    }

    // One flag covers all tabs, so a refused click on the active tab goes through the same answer
    // as one on another tab.
    bool toolbarSwitchAllowed(DataTypes::ActivatedTab) const override { return !refuse; }
    // Keeps the order and the number of notifications, so that a test can tell one call from a
    // repeated one.
    void navigatorActivated(NavigationWidget* navigator) override { activated << navigator; }
    NavigationWidget* obtainImageNavigator() const override { return image; }
    // Counts its calls, which is why the counter is mutable in a const method.
    // setupTakesPagesInPlace uses the count to prove that repeated setups ask for the detail page
    // only once.
    NavigationWidget* obtainDetailNavigator() const override
    {
        ++detailAsked;
        return detail;
    }
    NavigationWidget* obtainBackgroundNavigator() const override { return background; }

    // These are guarded pointers because a test may delete a page while the host is alive. The
    // obtain methods then return null instead of a dangling address.
    QPointer<NavigationWidget> image;
    QPointer<NavigationWidget> detail;
    QPointer<NavigationWidget> background;
    bool refuse = false;
    mutable int detailAsked = 0;
    QList<NavigationWidget*> activated;
};

// Owns the three plain pages of a test. Declare it before the host that uses them: locals are
// destroyed in reverse order, so the host hands its pages back first and the destructor here then
// deletes pages without a parent.
struct Pages {
    Pages()
        : image(new NavigationWidget)
        , detail(new NavigationWidget)
        , background(new NavigationWidget)
    {
    }
    // A page that a test has already deleted reads as null through its guarded pointer, and
    // deleting null does nothing, so no page is freed twice.
    ~Pages()
    {
        delete image.data();
        delete detail.data();
        delete background.data();
    }
    QPointer<NavigationWidget> image;
    QPointer<NavigationWidget> detail;
    QPointer<NavigationWidget> background;
};

// Lists the checked states in tab-number order (details, images, design), so that the result can
// be compared directly with onlyChecked().
QList<bool> checks(SideBarToolBar* bar)
{
    return {bar->detailButton()->isChecked(), bar->imageButton()->isChecked(), bar->designButton()->isChecked()};
}

// For tab 2 this gives {false, false, true}. A number outside 0 to 2 gives three times false,
// which would mean that no tab is checked.
QList<bool> onlyChecked(int tab)
{
    return {tab == 0, tab == 1, tab == 2};
}

// Creates an item that the caller owns. A kind that is not listed falls through to ImageItem, so a
// misspelt name in a data row yields an image box and no error.
Item* makeItem(const QString& kind, bool content)
{
    Item* item = nullptr;
    if (kind == QLatin1String("TextItem"))
        item = new TextItem();
    else if (kind == QLatin1String("EmbossingTextItem"))
        item = new EmbossingTextItem();
    else if (kind == QLatin1String("SpineTextItem"))
        item = new SpineTextItem();
    else if (kind == QLatin1String("InputValidatingTextItem"))
        item = new InputValidatingTextItem();
    else if (kind == QLatin1String("LineItem"))
        item = new LineItem();
    else if (kind == QLatin1String("StickerItem"))
        item = new StickerItem();
    else
        item = new ImageItem();
    item->init(QPointF(10.0, 10.0), QSizeF(50.0, 40.0));
    // Only an item that passes the cast to ImageItem receives the hash. For other kinds the flag
    // has no effect, so a mixed row such as "image and text" can pass one flag for both items.
    if (content) {
        if (auto* image = qobject_cast<ImageItem*>(item))
            image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    }
    return item;
}

// Gives the item's view in the scene, or null. QGraphicsItem is no QObject, so the pointer must go
// through toGraphicsObject() before qobject_cast can test its type; both steps give null when the
// type does not fit.
ItemGraphics* viewOf(Item* item, GraphicsScene* scene)
{
    QGraphicsItem* graphics = item->graphicsItem(scene);
    return graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
}

} // namespace

// The side bar, its tab hosts and their tab bars.
class TestWorkspaceSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once, and init and cleanup around each data row, not just around
    // each test function. A slot ending in _data supplies the rows for the slot named without that
    // ending.
    void initTestCase();
    void init();
    void cleanup();
    void tabBarFollowsClicks_data();
    void tabBarFollowsClicks();
    void requestsTurnThePage_data();
    void requestsTurnThePage();
    void hostWithoutDesignPage();
    void designTabGivenLater_data();
    void designTabGivenLater();
    void setupTakesPagesInPlace();
    void teardownGivesPagesBack();
    void automaticSwitch_data();
    void automaticSwitch();
    void themePackEditionSwitch();
    void sideBarHosts();
    void displayFollowsSceneMode();
    void lateEffectHostMatchesOneMadeAtOnce_data();
    void lateEffectHostMatchesOneMadeAtOnce();
    void workspaceTeardownKeepsNavigators();
    void managerNavigatorsSurviveTheWorkspace();
    void requestTurnsTheActiveWorkspace();
    void sharedPackPagesStayWithTheShownWorkspace();
    void englishWordings();
};

namespace {

DocumentManager* manager()
{
    return DocumentManager::instance();
}

// Builds a project from the first loaded product, so initTestCase must have found at least one.
// Returns null on failure and drops the error text, which leaves the check to the caller. The
// caller owns the project until it is passed to the document manager.
Project* newProject()
{
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    if (project)
        project->setIsDirty(false);
    return project;
}

// Gives null when the manager has no workspace for the project, and also when that workspace's
// side bar has not been set up yet, because the document host does not exist before then.
DocumentSideBarWidget* documentHostOf(Project* project)
{
    DrawingProjectWidget* workspace = manager()->drawingProjectWidget(project);
    return workspace ? workspace->sideBar()->documentSideBar() : nullptr;
}

} // namespace

void TestWorkspaceSideBar::initTestCase()
{
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // newProject() takes the first product without looking, so an empty list has to stop the run
    // here. Qt Test executes no test function once initTestCase has failed.
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
}

void TestWorkspaceSideBar::init()
{
    // automaticSwitch and themePackEditionSwitch change these process-wide values. Setting them
    // before each row keeps a row with the setting off from influencing the next one.
    UserDefault::setAutomaticSidebarSwitch(true);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    // Requests of the document manager reach every tab bar.
    DocumentManager::instance();
}

// Runs after a failed test too. A failed check leaves the test function at once, so documents it
// had opened are still in the manager and would otherwise reach the next test.
void TestWorkspaceSideBar::cleanup()
{
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    // The theme pack is closed before the list of open projects is fetched, so the loop below sees
    // only the projects that are still open after it.
    if (ThemePack* pack = manager()->themePack()) {
        pack->setIsDirty(false);
        manager()->destroyDocument(pack, false);
    }
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
}

// Where end equals start, nothing may turn: a click on the active tab, a double click on either
// kind of tab, and a click that the host refuses.
void TestWorkspaceSideBar::tabBarFollowsClicks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("end");
    QTest::newRow("click on the active tab") << 1 << "imageButton" << false << false << 1;
    QTest::newRow("click on Details") << 1 << "detailButton" << false << false << 0;
    QTest::newRow("click on Design") << 0 << "designButton" << false << false << 2;
    QTest::newRow("click back on My Photos") << 2 << "imageButton" << false << false << 1;
    QTest::newRow("double click on another tab") << 1 << "designButton" << true << false << 1;
    QTest::newRow("double click on the active tab") << 2 << "designButton" << true << false << 2;
    QTest::newRow("click the delegate refuses") << 1 << "detailButton" << false << true << 1;
    QTest::newRow("refused click on the active tab") << 0 << "detailButton" << false << true << 0;
}

void TestWorkspaceSideBar::tabBarFollowsClicks()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(bool, doubleClick);
    QFETCH(bool, refuse);
    QFETCH(int, end);
    Pages pages;
    PageHost host(pages.image, pages.detail, pages.background);
    // Simulated mouse events are aimed at the middle of the button, so the host needs a real size
    // and has to be shown before the clicks.
    host.resize(310, 600);
    host.setup(DataTypes::ActivatedTab(start));
    host.show();
    SideBarToolBar* bar = host.toolBar();
    QCOMPARE(checks(bar), onlyChecked(start));
    // Set only after setup, so that the host opens on its start tab while switching is still
    // allowed and the refusal concerns the click alone.
    host.refuse = refuse;
    QSignalSpy changed(bar, &SideBarToolBar::activeButtonChanged);

    // Looks the button up by object name, so the names in the data rows are tied to those the bar
    // gives its buttons. The check guards against a renamed button.
    auto* target = bar->findChild<TabButton*>(button);
    QVERIFY(target);
    if (doubleClick)
        QTest::mouseDClick(target, Qt::LeftButton);
    else
        QTest::mouseClick(target, Qt::LeftButton);

    QCOMPARE(int(bar->activeButton()), end);
    QCOMPARE(checks(bar), onlyChecked(end));
    // The signal stands for a real change, not for a click. From tab 1, a click on details gives
    // one signal, while a double click on design leaves tab 1 active and gives none.
    QCOMPARE(changed.count(), end == start ? 0 : 1);
    NavigationWidget* expectedPage = end == 0 ? pages.detail : end == 1 ? pages.image : pages.background;
    QCOMPARE(host.pageStack()->currentWidget(), expectedPage);
    // The indicator marks the checked tab only.
    for (TabButton* tab : {bar->detailButton(), bar->imageButton(), bar->designButton()})
        QCOMPARE(tab->indicator()->isVisibleTo(tab), tab->isChecked());
}

void TestWorkspaceSideBar::requestsTurnThePage_data()
{
    // The last column counts announcements of changed theme-pack definitions. Only a real move
    // onto design makes one: 1 to 2 gives one, while 2 to 0 and 2 to 2 give none.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("definitionsChanged");
    QTest::newRow("the active tab") << 1 << 1 << 0 << 0;
    QTest::newRow("Design") << 1 << 2 << 1 << 1;
    QTest::newRow("Details") << 2 << 0 << 1 << 0;
    QTest::newRow("Design while on Design") << 2 << 2 << 0 << 0;
    // The valid tabs are 0 to 2, so the cast makes a value that matches no button. The bar must
    // ignore it and stay on tab 1.
    QTest::newRow("a tab that does not exist") << 1 << 3 << 0 << 0;
}

void TestWorkspaceSideBar::requestsTurnThePage()
{
    QFETCH(int, start);
    QFETCH(int, request);
    QFETCH(int, emitted);
    QFETCH(int, definitionsChanged);
    Pages pages;
    PageHost host(pages.image, pages.detail, pages.background);
    host.setup(DataTypes::ActivatedTab(start));
    QWidget* before = host.pageStack()->currentWidget();
    // Drops whatever setup reported while opening the start page, so that the list compared below
    // holds only the effect of the request.
    host.activated.clear();
    QSignalSpy changed(host.toolBar(), &SideBarToolBar::activeButtonChanged);
    QSignalSpy definitions(ThemePackManager::instance(), &ThemePackManager::themePackDefinitionsChanged);

    // The request travels through the manager's signal and not through a call on the host. It
    // therefore reaches a host that the manager knows nothing about.
    DocumentManager::instance()->emitTabChangeRequested(DataTypes::ActivatedTab(request));

    QCOMPARE(changed.count(), emitted);
    QCOMPARE(definitions.count(), definitionsChanged);
    // A request that emits nothing must leave the start tab in place. For the row requesting tab 3
    // this yields 1, so the checks below never look for a tab that does not exist.
    const int end = emitted ? request : start;
    QCOMPARE(int(host.toolBar()->activeButton()), end);
    QCOMPARE(checks(host.toolBar()), onlyChecked(end));
    NavigationWidget* expectedPage = end == 0 ? pages.detail : end == 1 ? pages.image : pages.background;
    QCOMPARE(host.pageStack()->currentWidget(), expectedPage);
    // Told once about a page that really changed, never about the one that stays.
    QCOMPARE(host.activated, emitted ? QList<NavigationWidget*>{expectedPage} : QList<NavigationWidget*>());
    if (!emitted)
        QCOMPARE(host.pageStack()->currentWidget(), before);
}

void TestWorkspaceSideBar::hostWithoutDesignPage()
{
    Pages pages;
    // With no background page, setup must hide the design button and leave the other two usable.
    PageHost host(pages.image, pages.detail, nullptr);
    host.setup(DataTypes::TabImages);
    host.resize(310, 600);
    host.show();
    QVERIFY(host.toolBar()->designButton()->isHidden());
    QVERIFY(!host.toolBar()->imageButton()->isHidden());
    QSignalSpy definitions(ThemePackManager::instance(), &ThemePackManager::themePackDefinitionsChanged);

    DocumentManager::instance()->emitTabChangeRequested(DataTypes::TabDesign);
    // Only the marks move; the page stays.
    QCOMPARE(checks(host.toolBar()), onlyChecked(2));
    QCOMPARE(host.pageStack()->currentWidget(), pages.image.data());
    // A host with a design page announces changed definitions on this move. Here the mark moved
    // but no page turned, so the signal must stay silent.
    QCOMPARE(definitions.count(), 0);

    // A background page on a later setup brings the button back.
    host.background = pages.background;
    host.setup(DataTypes::TabImages);
    QVERIFY(!host.toolBar()->designButton()->isHidden());
}

// askedFirst reads the design button while the bar still has no design tab. givenWhenShown delays
// setHasDesign() until after show(), which forces the bar to change its layout while visible.
void TestWorkspaceSideBar::designTabGivenLater_data()
{
    QTest::addColumn<bool>("askedFirst");
    QTest::addColumn<bool>("givenWhenShown");
    QTest::addColumn<int>("active");

    QTest::newRow("given before shown") << false << false << int(DataTypes::TabImages);
    QTest::newRow("given once shown") << false << true << int(DataTypes::TabImages);
    QTest::newRow("asked for, then given") << true << false << int(DataTypes::TabImages);
    QTest::newRow("active before given") << false << false << int(DataTypes::TabDesign);
    QTest::newRow("active, given once shown") << false << true << int(DataTypes::TabDesign);
}

// A bar that gets its design page late shows the design tab as a bar that had it from the start.
void TestWorkspaceSideBar::designTabGivenLater()
{
    QFETCH(bool, askedFirst);
    QFETCH(bool, givenWhenShown);
    QFETCH(int, active);
    const auto tab = DataTypes::ActivatedTab(active);
    // This bar has its design tab from the start. Both bars get the same size, 310 by 62, because
    // the last check compares their rendered images pixel by pixel.
    SideBarToolBar reference(true);
    reference.setDesignToolTip(QStringLiteral("show design"));
    reference.setActiveButton(tab);
    reference.resize(310, 62);
    reference.show();

    SideBarToolBar bar(false);
    // The hint is set while the bar has no design tab yet. It must be remembered and show up on
    // the button later, which the tool tip check below confirms.
    bar.setDesignToolTip(QStringLiteral("show design"));
    if (askedFirst)
        QVERIFY(bar.designButton()->isHidden());
    // In the rows with design active, this selects a tab the bar does not have yet. Once the tab
    // is given, it must appear checked just as in the reference.
    bar.setActiveButton(tab);
    bar.resize(310, 62);
    if (!givenWhenShown)
        bar.setHasDesign(true);
    bar.show();
    if (givenWhenShown)
        bar.setHasDesign(true);
    // Both windows must be exposed and the pending layout events delivered before geometry and
    // pixels are read. Otherwise a tab added after show() could be measured in its old place.
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QApplication::processEvents();

    QVERIFY(bar.designButton()->isVisible());
    QCOMPARE(bar.designButton()->geometry(), reference.designButton()->geometry());
    QCOMPARE(bar.designButton()->toolTip(), QStringLiteral("show design"));
    QCOMPARE(bar.designButton()->toolBarButtonText(), reference.designButton()->toolBarButtonText());
    QCOMPARE(checks(&bar), checks(&reference));
    QCOMPARE(bar.grab().toImage(), reference.grab().toImage());
}

void TestWorkspaceSideBar::setupTakesPagesInPlace()
{
    Pages pages;
    PageHost host(pages.image, pages.detail, pages.background);
    host.setup(DataTypes::TabImages);
    // Pages creates its widgets without names, so these names can only come from setup. Tests with
    // real navigators find the same names.
    QCOMPARE(pages.image->objectName(), QStringLiteral("sideBarImagePage"));
    QCOMPARE(pages.detail->objectName(), QStringLiteral("sideBarDetailPage"));
    QCOMPARE(pages.background->objectName(), QStringLiteral("sideBarBackgroundPage"));
    QCOMPARE(host.pageStack()->count(), 3);
    QCOMPARE(host.pageStack()->currentWidget(), pages.image.data());

    // Every activation sets up again: the same pages stay in once, the detail page is asked once.
    host.setup(DataTypes::TabDetails);
    host.setup(DataTypes::TabImages);
    QCOMPARE(host.pageStack()->count(), 3);
    // Three setups but one question: the host keeps the detail page it was given. The image and
    // background pages are looked up anew, which is why changing host.image or host.background
    // takes effect at the next setup.
    QCOMPARE(host.detailAsked, 1);
    QCOMPARE(int(host.toolBar()->activeButton()), 1);

    // Another document's photos take the place of the last one's, which goes back unharmed.
    auto* other = new NavigationWidget;
    QPointer<NavigationWidget> otherGuard(other);
    host.image = other;
    host.setup(DataTypes::TabImages);
    // Still 3 and not 4, since the new image page replaces the old one instead of joining it.
    QCOMPARE(host.pageStack()->count(), 3);
    QCOMPARE(host.pageStack()->currentWidget(), other);
    QVERIFY(pages.image);
    // Having no parent means that the stack no longer owns the page. If it stayed a child, the
    // host's destruction would delete it along with the stack.
    QCOMPARE(pages.image->parent(), nullptr);
    // Deleting a widget also removes it from its stack, so the count drops here from 3 to 2.
    delete other;
    QVERIFY(otherGuard.isNull());
    // A page deleted while in the stack is never touched again.
    delete pages.background.data();
    DocumentManager::instance()->emitTabChangeRequested(DataTypes::TabDesign);
    // Of the three pages, the replaced image page and the background page are deleted, which
    // leaves the detail page. The request for design must get by without the missing page.
    QCOMPARE(host.pageStack()->count(), 1);
}

void TestWorkspaceSideBar::teardownGivesPagesBack()
{
    Pages pages;
    // Held by pointer so that this host can be destroyed in the middle of the test, while the
    // pages and the second host live on.
    auto first = std::make_unique<PageHost>(pages.image, pages.detail, pages.background);
    first->setup(DataTypes::TabImages);
    // A shared page moves into the host that shows it.
    auto* sharedDesign = new NavigationWidget;
    QPointer<NavigationWidget> shared(sharedDesign);
    // The next setup swaps the host's own background page for the shared one, so pages.background
    // is already released before the teardown.
    first->background = sharedDesign;
    first->setup(DataTypes::TabImages);
    Pages secondPages;
    PageHost second(secondPages.image, secondPages.detail, sharedDesign);
    second.setup(DataTypes::TabDesign);
    // A widget has one parent, so the second setup takes the shared page out of the first host's
    // stack.
    QCOMPARE(sharedDesign->parentWidget(), second.pageStack());

    // The dying host may release only the pages still in its own stack. Clearing the parent of
    // each page it ever showed would pull the shared page out of the second host.
    first.reset();
    QVERIFY(pages.image && pages.detail && pages.background && shared);
    QCOMPARE(pages.image->parent(), nullptr);
    QCOMPARE(pages.detail->parent(), nullptr);
    QCOMPARE(pages.background->parent(), nullptr);
    // The host that shows it keeps it.
    QCOMPARE(sharedDesign->parentWidget(), second.pageStack());
    QCOMPARE(second.pageStack()->currentWidget(), sharedDesign);
    // Setting up without a background page makes the second host release the shared page. Pages
    // does not own that page, so the test deletes it by hand afterwards.
    second.background = nullptr;
    second.setup(DataTypes::TabImages);
    QCOMPARE(sharedDesign->parent(), nullptr);
    delete sharedDesign;
}

// Details opens only if the setting is on, exactly one item is selected, and that item is a text
// box, embossed text, spine text, a line or an image box with content. In the other rows the tab
// must stay where it was.
void TestWorkspaceSideBar::automaticSwitch_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("details");
    QTest::newRow("text box") << QStringList{"TextItem"} << false << true << true;
    QTest::newRow("embossed text") << QStringList{"EmbossingTextItem"} << false << true << true;
    QTest::newRow("spine text") << QStringList{"SpineTextItem"} << false << true << true;
    QTest::newRow("line") << QStringList{"LineItem"} << false << true << true;
    QTest::newRow("filled image box") << QStringList{"ImageItem"} << true << true << true;
    QTest::newRow("empty image box") << QStringList{"ImageItem"} << false << true << false;
    QTest::newRow("filled sticker") << QStringList{"StickerItem"} << true << true << false;
    QTest::newRow("validating text box") << QStringList{"InputValidatingTextItem"} << false << true << false;
    QTest::newRow("two text boxes") << QStringList{"TextItem", "TextItem"} << false << true << false;
    QTest::newRow("image and text") << QStringList{"ImageItem", "TextItem"} << true << true << false;
    QTest::newRow("nothing selected") << QStringList{} << false << true << false;
    QTest::newRow("setting off, text box") << QStringList{"TextItem"} << false << false << false;
    QTest::newRow("setting off, filled image") << QStringList{"ImageItem"} << true << false << false;
}

void TestWorkspaceSideBar::automaticSwitch()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, content);
    QFETCH(bool, switchOn);
    QFETCH(bool, details);
    UserDefault::setAutomaticSidebarSwitch(switchOn);
    GraphicsScene scene(PaintContextEditor);
    // Owns the items, while views below holds plain pointers to their graphics, which are not to
    // be used once the items are gone.
    std::vector<std::unique_ptr<Item>> items;
    QList<ItemGraphics*> views;
    for (const QString& kind : kinds) {
        items.emplace_back(makeItem(kind, content));
        ItemGraphics* view = viewOf(items.back().get(), &scene);
        // Prints the kind on failure, because a row can hold several items and the row name does
        // not tell which one got no view.
        QVERIFY2(view, qPrintable(kind));
        views << view;
    }
    Pages pages;
    PageHost host(pages.image, pages.detail, pages.background);
    // Starts on design, so a selection that must not switch shows as tab 2 left unchanged and
    // cannot be confused with a move to details.
    host.setup(DataTypes::TabDesign);
    QSignalSpy changed(host.toolBar(), &SideBarToolBar::activeButtonChanged);

    host.onSceneSelectionChanged(views);

    const int end = details ? 0 : 2;
    QCOMPARE(int(host.toolBar()->activeButton()), end);
    QCOMPARE(checks(host.toolBar()), onlyChecked(end));
    QCOMPARE(host.pageStack()->currentWidget(), details ? pages.detail.data() : pages.background.data());
    QCOMPARE(changed.count(), details ? 1 : 0);
    // Destroys the items while the scene and the host that was handed their views still exist.
    items.clear();
}

void TestWorkspaceSideBar::themePackEditionSwitch()
{
    // Turns the theme-pack edition on for this test. init and cleanup both put back -1, -1, so the
    // override does not outlast it.
    ApplicationDefault::overrideThemePackEditions(1, 0);
    GraphicsScene scene(PaintContextEditor);
    // Any kind of box counts in the theme-pack edition, even an empty one or two of them.
    std::unique_ptr<Item> empty(makeItem(QStringLiteral("ImageItem"), false));
    std::unique_ptr<Item> sticker(makeItem(QStringLiteral("StickerItem"), false));
    Pages pages;
    PageHost host(pages.image, pages.detail, pages.background);
    host.setup(DataTypes::TabImages);
    QSignalSpy definitions(ThemePackManager::instance(), &ThemePackManager::themePackDefinitionsChanged);

    // In automaticSwitch an empty image box alone, or two items together, leave the tab as it is.
    // Here the same kind of selection must open details.
    host.onSceneSelectionChanged({viewOf(empty.get(), &scene), viewOf(sticker.get(), &scene)});
    QCOMPARE(int(host.toolBar()->activeButton()), 0);
    QCOMPARE(host.pageStack()->currentWidget(), pages.detail.data());

    // An empty selection also acts in this edition: it moves from details to design, whereas
    // automaticSwitch expects it to change nothing.
    host.onSceneSelectionChanged({});
    QCOMPARE(int(host.toolBar()->activeButton()), 2);
    QCOMPARE(host.pageStack()->currentWidget(), pages.background.data());
    // Only the move onto design counts; the earlier move from images to details made no
    // announcement.
    QCOMPARE(definitions.count(), 1);

    // The setting wins over the edition.
    UserDefault::setAutomaticSidebarSwitch(false);
    host.onSceneSelectionChanged({viewOf(empty.get(), &scene)});
    // With the setting off, a selected box no longer opens details, so design from the previous
    // step stays active.
    QCOMPARE(int(host.toolBar()->activeButton()), 2);
}

void TestWorkspaceSideBar::sideBarHosts()
{
    // Declared before the workspace, so it is destroyed after the widget that holds its address.
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    DrawingProjectWidgetSideBar* side = workspace.sideBar();
    // Neither host exists before the first setup, so a caller has to be ready for null from both
    // accessors.
    QVERIFY(!side->documentSideBar() && !side->effectSideBar());
    auto* border = side->findChild<PixelWidget*>(QStringLiteral("sideBarLeftBorder"));
    QVERIFY(border);
    // Without a host nothing turns.
    side->setActiveButton(DataTypes::TabDesign);
    // Details is the fixed answer when there is no host. The design request just made is not
    // remembered.
    QCOMPARE(side->activeButton(), DataTypes::TabDetails);

    side->setup();
    DocumentSideBarWidget* document = side->documentSideBar();
    EffectSideBarWidget* effects = side->effectSideBar();
    QVERIFY(document && effects);
    // The effect host is made when first asked for. Both accessors have run by now, so the stack
    // holds the two real hosts.
    QCOMPARE(side->hostStack()->count(), 2);
    QVERIFY(document->cartWidget());
    QVERIFY(!effects->cartWidget());
    QCOMPARE(document->detailPage(), workspace.obtainDetailNavigator());
    QCOMPARE(workspace.obtainDetailNavigator()->objectName(), QStringLiteral("sideBarDetailPage"));
    // No translator is installed here, so these are the source texts. englishWordings checks the
    // translated ones.
    QCOMPARE(document->toolBar()->designButton()->toolTip(), QStringLiteral("show design"));
    QCOMPARE(document->toolBar()->imageButton()->toolTip(), QStringLiteral("show my photos"));
    QCOMPARE(document->toolBar()->detailButton()->toolTip(), QStringLiteral("show product details"));
    QCOMPARE(effects->toolBar()->imageButton()->toolTip(), QStringLiteral("use preset effects"));
    QCOMPARE(effects->toolBar()->detailButton()->toolTip(), QStringLiteral("create own effects"));
    QCOMPARE(document->toolBar()->imageButton()->toolBarButtonText(), QStringLiteral("My Photos"));
    QCOMPARE(effects->toolBar()->imageButton()->toolBarButtonText(), QStringLiteral("Effect Options"));
    QCOMPARE(effects->toolBar()->detailButton()->toolBarButtonText(), QStringLiteral("Create Effect"));
    // The caption is kept in toolBarButtonText(), and the ordinary button text stays empty.
    QCOMPARE(document->toolBar()->imageButton()->text(), QString());

    // A later activation reuses both hosts and opens both on My Photos again.
    DocumentManager::instance()->emitTabChangeRequested(DataTypes::TabDetails);
    // A request from the manager reaches the effect host too, although it is not the one being
    // shown.
    QCOMPARE(int(effects->toolBar()->activeButton()), 0);
    side->setup();
    QCOMPARE(side->documentSideBar(), document);
    QCOMPARE(side->effectSideBar(), effects);
    QCOMPARE(side->hostStack()->count(), 2);
    QCOMPARE(int(document->toolBar()->activeButton()), 1);
    QCOMPARE(int(effects->toolBar()->activeButton()), 1);
    QCOMPARE(document->pageStack()->indexOf(workspace.obtainDetailNavigator()), 0);
    // Images is the marked tab, yet the workspace's detail navigator is the only page in the
    // stack, so the marked tab need not have a page.
    QCOMPARE(document->pageStack()->count(), 1);

    // The side bar turns the tabs of the host it shows; the first tab is Details.
    side->displayChanged();
    side->setActiveButton(DataTypes::ActivatedTab(0));
    QCOMPARE(side->activeButton(), DataTypes::TabDetails);
    // The effect host keeps tab 1 because setActiveButton() turns only the shown host. A request
    // through the manager, as above, turns both.
    QCOMPARE(int(effects->toolBar()->activeButton()), 1);
    QCOMPARE(document->pageStack()->currentWidget(), workspace.obtainDetailNavigator());

    // The effect list's apply comes out of the side bar.
    QSignalSpy apply(side, &DrawingProjectWidgetSideBar::applyEffect);
    Q_EMIT effects->applyEffect();
    QCOMPARE(apply.count(), 1);
}

void TestWorkspaceSideBar::displayFollowsSceneMode()
{
    Project project;
    project.init();
    DrawingProjectWidget workspace(&project, nullptr);
    DrawingProjectWidgetSideBar* side = workspace.sideBar();
    side->setup();
    GraphicsScene* scene = workspace.graphicsScene();
    QVERIFY(scene);

    scene->setDisplayMode(DisplayModeEffect, true);
    // Read after the mode change and before displayChanged(), so the comparison below measures the
    // refresh made by displayChanged() alone.
    const int refreshed = side->effectSideBar()->refreshCount();
    side->displayChanged();
    QCOMPARE(side->hostStack()->currentWidget(), side->effectSideBar());
    QCOMPARE(side->effectSideBar()->refreshCount(), refreshed + 1);
    // Now the tabs of the effect host turn.
    side->setActiveButton(DataTypes::TabDetails);
    QCOMPARE(int(side->effectSideBar()->toolBar()->activeButton()), 0);
    // The document host is hidden now and must keep its images tab while the effect host turns to
    // details.
    QCOMPARE(int(side->documentSideBar()->toolBar()->activeButton()), 1);
    ImageItem box;
    side->setEffectImageItem(&box);
    QCOMPARE(side->effectImageItem(), &box);
    // The box is a local declared after the workspace, so it is destroyed first. Taking the
    // pointer back keeps the side bar from holding the address of a dead item.
    side->setEffectImageItem(nullptr);
    QCOMPARE(side->effectImageItem(), nullptr);

    scene->setDisplayMode(DisplayModeSheet, true);
    side->displayChanged();
    QCOMPARE(side->hostStack()->currentWidget(), side->documentSideBar());
    // The count has not moved since the first switch: showing the document host again does not
    // refresh the effect host.
    QCOMPARE(side->effectSideBar()->refreshCount(), refreshed + 1);
}

namespace {

// A step of lateEffectHostMatchesOneMadeAtOnce besides a tab request: another activation.
constexpr int kActivate = -1;

// What a tab host shows and how: tabs, page and hints.
void compareHosts(ToolbarNavigationWidget* made, ToolbarNavigationWidget* reference)
{
    // A failed QCOMPARE returns from this helper only. The test is marked as failed, but the
    // caller goes on with its next statement.
    QCOMPARE(made->toolBar()->activeButton(), reference->toolBar()->activeButton());
    for (DataTypes::ActivatedTab tab : {DataTypes::TabDetails, DataTypes::TabImages, DataTypes::TabDesign}) {
        TabButton* button = made->toolBar()->button(tab);
        TabButton* expected = reference->toolBar()->button(tab);
        QCOMPARE(button->isChecked(), expected->isChecked());
        QCOMPARE(button->isHidden(), expected->isHidden());
        QCOMPARE(button->toolTip(), expected->toolTip());
        QCOMPARE(button->toolBarButtonText(), expected->toolBarButtonText());
    }
    QCOMPARE(made->pageStack()->count(), reference->pageStack()->count());
    QCOMPARE(made->pageStack()->currentIndex(), reference->pageStack()->currentIndex());
    // The two hosts have different page objects, so their pointers cannot be compared with each
    // other. Each side instead answers whether its current page is its own image page, and the
    // answers must agree.
    QCOMPARE(made->pageStack()->currentWidget() == made->obtainImageNavigator(),
             reference->pageStack()->currentWidget() == reference->obtainImageNavigator());
    QCOMPARE(made->pageStack()->currentWidget() == made->obtainDetailNavigator(),
             reference->pageStack()->currentWidget() == reference->obtainDetailNavigator());
}

} // namespace

// The effect host is made when first asked for: made after any tab requests and activations, it
// is what a host made at the activation has become, and the side bar's sizes do not wait for it.
void TestWorkspaceSideBar::lateEffectHostMatchesOneMadeAtOnce_data()
{
    // Each number is a tab request, and kActivate, being -1, cannot clash with a tab. In "details,
    // then activated again" the request turns to 0 and the new setup opens images again, so a host
    // made afterwards must start on 1.
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("nothing") << QList<int>{};
    QTest::newRow("details") << QList<int>{DataTypes::TabDetails};
    QTest::newRow("design") << QList<int>{DataTypes::TabDesign};
    QTest::newRow("photos, already open") << QList<int>{DataTypes::TabImages};
    QTest::newRow("details twice") << QList<int>{DataTypes::TabDetails, DataTypes::TabDetails};
    QTest::newRow("details, then design") << QList<int>{DataTypes::TabDetails, DataTypes::TabDesign};
    QTest::newRow("design, then photos") << QList<int>{DataTypes::TabDesign, DataTypes::TabImages};
    QTest::newRow("details, photos, design")
        << QList<int>{DataTypes::TabDetails, DataTypes::TabImages, DataTypes::TabDesign};
    QTest::newRow("details, then activated again") << QList<int>{DataTypes::TabDetails, kActivate};
    QTest::newRow("activated again, then details and design")
        << QList<int>{kActivate, DataTypes::TabDetails, kActivate, DataTypes::TabDetails, DataTypes::TabDesign};
}

void TestWorkspaceSideBar::lateEffectHostMatchesOneMadeAtOnce()
{
    QFETCH(QList<int>, steps);
    Project earlyProject;
    Project lateProject;
    DrawingProjectWidget early(&earlyProject, nullptr);
    DrawingProjectWidget late(&lateProject, nullptr);
    DrawingProjectWidgetSideBar* earlySide = early.sideBar();
    DrawingProjectWidgetSideBar* lateSide = late.sideBar();
    earlySide->setup();
    // This call is what creates the reference host, before any step runs. The late side bar is not
    // asked for its effect host until the steps are over.
    EffectSideBarWidget* reference = earlySide->effectSideBar();
    QVERIFY(reference);
    lateSide->setup();
    for (int step : steps) {
        if (step == kActivate) {
            earlySide->setup();
            lateSide->setup();
        } else {
            // One request reaches both side bars, so the two go through the same steps.
            manager()->emitTabChangeRequested(DataTypes::ActivatedTab(step));
        }
    }
    // A hidden page of a stack counts in its sizes: the host not made yet must not change them.
    QCOMPARE(lateSide->sizeHint(), earlySide->sizeHint());
    // Both size checks have to come before the late host is asked for, because asking creates it
    // and would hide a difference.
    QCOMPARE(lateSide->minimumSizeHint(), earlySide->minimumSizeHint());

    EffectSideBarWidget* made = lateSide->effectSideBar();
    QVERIFY(made && made != reference);
    // A second call must return the same host and not build another.
    QCOMPARE(lateSide->effectSideBar(), made);
    QCOMPARE(lateSide->hostStack()->count(), 2);
    QCOMPARE(lateSide->hostStack()->indexOf(made), earlySide->hostStack()->indexOf(reference));
    // Making the host must not bring it to the front. It takes the same stack position as the
    // reference and stays hidden behind the document host.
    QCOMPARE(lateSide->hostStack()->currentWidget(), lateSide->documentSideBar());
    QVERIFY(made->isHidden());
    compareHosts(made, reference);
    QCOMPARE(lateSide->sizeHint(), earlySide->sizeHint());

    // From now on it follows requests and activations itself.
    manager()->emitTabChangeRequested(DataTypes::TabDetails);
    compareHosts(made, reference);
    earlySide->setup();
    lateSide->setup();
    compareHosts(made, reference);
    QSignalSpy apply(lateSide, &DrawingProjectWidgetSideBar::applyEffect);
    Q_EMIT made->applyEffect();
    // The relay of applyEffect must also be connected for a host made late, and only once, or the
    // signal would come out twice.
    QCOMPARE(apply.count(), 1);
}

// The detail navigator and the effect host belong to the workspace, so its destruction deletes
// both. The manager's navigators are treated differently, as the next test shows.
void TestWorkspaceSideBar::workspaceTeardownKeepsNavigators()
{
    Project project;
    auto workspace = std::make_unique<DrawingProjectWidget>(&project, nullptr);
    workspace->sideBar()->setup();
    QPointer<NavigationWidget> detail(workspace->obtainDetailNavigator());
    QPointer<EffectSideBarWidget> effects(workspace->sideBar()->effectSideBar());
    QVERIFY(detail && effects);
    workspace.reset();
    // The workspace's own navigator and the effect host go with it; nothing is left behind.
    QVERIFY(detail.isNull());
    QVERIFY(effects.isNull());
}

void TestWorkspaceSideBar::managerNavigatorsSurviveTheWorkspace()
{
    Project* project = newProject();
    QVERIFY(project);
    // From here the manager closes the project, and the test must not delete it. Adding it also
    // makes it active, since the active navigators are expected to exist on the next lines.
    QVERIFY(manager()->addDocument(project, false));
    QPointer<NavigationWidget> album(manager()->activeAlbumNavigator());
    QPointer<NavigationWidget> design(manager()->activeBackgroundNavigator());
    QVERIFY(album && design);
    DocumentSideBarWidget* host = documentHostOf(project);
    QVERIFY(host);
    QCOMPARE(album->parentWidget(), host->pageStack());
    QCOMPARE(host->pageStack()->currentWidget(), album.data());
    QVERIFY(!host->toolBar()->designButton()->isHidden());

    // A second workspace of the project, made outside the set, takes the pages on its setup and
    // gives them back when it goes.
    auto* outside = new DrawingProjectWidget(project, nullptr);
    // A page can sit in one stack only, so this setup takes album and design away from the
    // workspace the manager made.
    outside->sideBar()->setup();
    QCOMPARE(album->parentWidget(), outside->sideBar()->documentSideBar()->pageStack());
    QCOMPARE(design->parentWidget(), outside->sideBar()->documentSideBar()->pageStack());
    QPointer<NavigationWidget> outsideDetail(outside->obtainDetailNavigator());
    delete outside;
    QVERIFY(album && design);
    // The pages do not return to the first workspace by themselves. They stay without a parent
    // until its host is set up again.
    QCOMPARE(album->parent(), nullptr);
    QCOMPARE(design->parent(), nullptr);
    QVERIFY(outsideDetail.isNull());

    // Closing the project deletes the navigators once, after its workspace let them go.
    manager()->setActiveProject(nullptr);
    // Activating the project again runs the setup of its own host, which picks up the parentless
    // pages.
    manager()->setActiveProject(project);
    QCOMPARE(album->parentWidget(), host->pageStack());
    manager()->destroyDocument(project, false);
    QVERIFY(album.isNull());
    QVERIFY(design.isNull());
}

void TestWorkspaceSideBar::requestTurnsTheActiveWorkspace()
{
    Project* project = newProject();
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    DocumentSideBarWidget* host = documentHostOf(project);
    QVERIFY(host);
    QSignalSpy definitions(ThemePackManager::instance(), &ThemePackManager::themePackDefinitionsChanged);

    manager()->emitTabChangeRequested(DataTypes::TabDesign);
    QCOMPARE(host->pageStack()->currentWidget(), manager()->activeBackgroundNavigator());
    QCOMPARE(host->pageStack()->currentWidget()->objectName(), QStringLiteral("sideBarBackgroundPage"));
    // One announcement for the move from images to design. The repeated request below finds design
    // already active and adds none.
    QCOMPARE(definitions.count(), 1);
    manager()->emitTabChangeRequested(DataTypes::TabDesign);
    QCOMPARE(definitions.count(), 1);

    manager()->emitTabChangeRequested(DataTypes::TabDetails);
    // The detail page comes from the workspace itself, whereas the album and background pages come
    // from the manager.
    QCOMPARE(host->pageStack()->currentWidget(), manager()->drawingProjectWidget(project)->obtainDetailNavigator());
    // Activation opens My Photos again.
    manager()->setActiveProject(nullptr);
    manager()->setActiveProject(project);
    QCOMPARE(host->pageStack()->currentWidget(), manager()->activeAlbumNavigator());
    QCOMPARE(int(host->toolBar()->activeButton()), 1);
}

void TestWorkspaceSideBar::sharedPackPagesStayWithTheShownWorkspace()
{
    auto* pack = new ThemePack;
    QString error;
    // The pack needs its file before projects are appended. The error text is printed if that
    // fails.
    QVERIFY2(pack->createFile(&error), qPrintable(error));
    Project* source = newProject();
    // The returned projects are used after source has been deleted, so they have to be independent
    // of it.
    Project* first = pack->appendProject(source);
    Project* second = pack->appendProject(source);
    delete source;
    QVERIFY(first && second);
    pack->setIsDirty(false);
    QVERIFY(manager()->addDocument(pack, false));
    QCOMPARE(manager()->activeProject(), first);
    QPointer<NavigationWidget> album(manager()->activeAlbumNavigator());
    QVERIFY(album);
    // The pack has one album for its projects. It sits in the active workspace and moves when
    // another project is activated.
    QCOMPARE(album->parentWidget(), documentHostOf(first)->pageStack());

    manager()->setActiveProject(second);
    DocumentSideBarWidget* shown = documentHostOf(second);
    QCOMPARE(album->parentWidget(), shown->pageStack());

    // The first workspace goes; the pack's album stays where it is shown.
    manager()->destroyDocument(first, true);
    // Destroying the first workspace must not take along a page that has moved to the second one,
    // nor clear its parent there.
    QVERIFY(album);
    QCOMPARE(manager()->activeProject(), second);
    QCOMPARE(album->parentWidget(), shown->pageStack());
    QCOMPARE(shown->pageStack()->currentWidget(), album.data());
}

void TestWorkspaceSideBar::englishWordings()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Folvane_en.qm")));
    // The texts are looked up while the widgets are set up, so the translator has to be installed
    // before the workspace is built.
    QVERIFY(QCoreApplication::installTranslator(&english));
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    workspace.sideBar()->setup();
    // Removed before the effect host is first asked for below. Its hints must still come out in
    // English, so their wording has to be settled during setup and not when the host is made.
    QCoreApplication::removeTranslator(&english);
    SideBarToolBar* document = workspace.sideBar()->documentSideBar()->toolBar();
    SideBarToolBar* effects = workspace.sideBar()->effectSideBar()->toolBar();
    const QStringList shown{document->imageButton()->toolBarButtonText(), document->detailButton()->toolBarButtonText(),
                            document->designButton()->toolBarButtonText(), document->designButton()->toolTip(),
                            document->imageButton()->toolTip(), document->detailButton()->toolTip(),
                            effects->imageButton()->toolTip(), effects->detailButton()->toolTip()};
    // The translation differs from the source even where both are English, such as "Show design"
    // for "show design" and "Photos" for "My Photos". The extra parentheses keep the commas in the
    // list from being read as further macro arguments.
    QCOMPARE(shown, (QStringList{"Photos", "Options", "Design", "Show design", "Show photos", "Show options",
                                 "Use preset effects", "Create own effects"}));
}

// Supplies main() with an application object, which widgets require. The generated moc code is
// included below because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestWorkspaceSideBar)
#include "tst_workspace_sidebar.moc"
