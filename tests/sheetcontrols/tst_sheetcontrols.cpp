/*
 * Drives the editor's per-sheet controls (the layout switchers, the automatic-layout rows and the
 * captions) through real projects, and checks what they show, apply, record and undo. A Workspace
 * builds a project, puts a drawing widget on it and hands out the control actor and sheet view of
 * a chosen sheet. The tests act on those objects or click on the viewport, then compare item
 * geometry, undo counts, layout requests, recorded events or grabbed pixels. The theme pack
 * manager is a shared singleton, so layouts added to its template by one test stay there for later
 * tests until the manager is reset. Tests that measure the screen are skipped unless the platform
 * plugin is xcb.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "model/persistence/Storable.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/actors/ButtonGraphicsItem.h"
#include "view/actors/ControlActor.h"
#include "view/actors/DescGraphicsItem.h"
#include "view/actors/HoverableGraphicsPathItem.h"
#include "view/actors/SheetDescGraphicsItem.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>


namespace {

// Compares channel by channel with an inclusive tolerance and ignores alpha. With the default of
// 40, the grey 0xb2 (178) is not near white (255), because each channel differs by 77.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Counts the pixels of an area that match a colour. Tests ask for a minimum count instead of exact
// pixels, because antialiased text and icons blend at their edges.
int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40)
{
    int count = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside becomes an empty
    // rectangle whose bottom lies above its top, so the loops do not run and the count is 0.
    // QRect's bottom and right are inclusive, hence the <= in both loops.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (near(image.pixelColor(x, y), colour, tolerance))
                ++count;
        }
    }
    return count;
}

// Every item of the sheet as "class x y w h": what a layout change rearranges.
QStringList snapshot(const Sheet* sheet)
{
    // Lines follow layer order and then item order, so a reordering shows up as well as a move.
    // Three fixed decimals keep tiny floating point differences after an undo from making two
    // snapshots differ.
    QStringList lines;
    for (const Layer* layer : sheet->layers()) {
        for (const Item* item : layer->items()) {
            lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(QLatin1String(item->metaObject()->className()))
                             .arg(item->pos().x(), 0, 'f', 3)
                             .arg(item->pos().y(), 0, 'f', 3)
                             .arg(item->size().width(), 0, 'f', 3)
                             .arg(item->size().height(), 0, 'f', 3));
        }
    }
    return lines;
}

// A product read from the shipped catalogue file with its pack key replaced.
std::unique_ptr<Product> productWithKey(const QString& fileName, const QString& key)
{
    // Returns null when the resource cannot be opened or is not well-formed XML, so callers verify
    // the pointer before using it.
    QFile file(QStringLiteral(":/products/%1.xml").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(file.readAll()))
        return nullptr;
    // The key is the text node inside the element, so the value is set on the first child and not
    // on the element itself.
    QDomElement keyElement = document.documentElement().firstChildElement(QStringLiteral("themePackKey"));
    keyElement.firstChild().setNodeValue(key);
    return std::make_unique<Product>(document.documentElement(), fileName);
}

// A project filled from the shipped master pack, shown in a workspace of its own.
struct Workspace {
    // The project is declared before the widget that is built on a raw pointer to it, so the
    // project exists first and is destroyed last.
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;

    // Takes ownership of the project. Null is accepted and leaves both members empty; the
    // accessors below dereference the widget, so tests verify the project before they call them.
    explicit Workspace(Project* made)
        : project(made)
    {
        if (project)
            widget = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
    }

    static Workspace book(const QString& productId = QStringLiteral("book_a4"))
    {
        // Every failure on the way (unknown product, no master pack, no project made) falls
        // through to one warning and an empty workspace, which lets the calling test stop at its
        // own QVERIFY.
        Product* product = ProductManager::instance()->productForId(productId);
        Project* templ = product ? ThemePackManager::instance()->masterThemePackProjectForProduct(product) : nullptr;
        QString error;
        Project* made = templ ? Project::projectFromThemePackProject(product, templ, true, 24, 0, nullptr, &error) : nullptr;
        if (!made) {
            qWarning() << "no book made" << productId << error;
            return Workspace(nullptr);
        }
        // As when the editor opens it: with undo.
        made->setupCustomObservations();
        // Boxes on each page of the spreads: two on the left, one on the right.
        made->lockUndoStack();
        // The boxes are added while the undo stack is locked, so a fresh book starts with an undo
        // count of 0. Tests rely on that when they check that an action recorded nothing.
        for (Sheet* sheet : made->sheets()) {
            if (sheet->type() != Sheet::DoublePage)
                continue;
            const QSizeF size = sheet->size();
            // Fractions of the sheet size keep every box on one side of the middle. On a sheet 400
            // wide the left boxes span 20 to 140 and the right one 240 to 360, with the middle at
            // 200. The left row therefore ranks layouts for two photos and the right row for one.
            const QList<QRectF> boxes = {QRectF(size.width() * 0.05, size.height() * 0.1, size.width() * 0.3, size.height() * 0.3),
                                         QRectF(size.width() * 0.05, size.height() * 0.5, size.width() * 0.3, size.height() * 0.3),
                                         QRectF(size.width() * 0.6, size.height() * 0.2, size.width() * 0.3, size.height() * 0.5)};
            for (const QRectF& rect : boxes) {
                auto* box = new ImageItem();
                box->init(rect.topLeft(), rect.size());
                sheet->currentLayer()->appendItem(box);
            }
        }
        made->unlockUndoStack();
        return Workspace(made);
    }

    // A project of one sheet of that type and class for the product.
    static Workspace single(Product* product, Sheet::Type type, bool doublePage = false)
    {
        // Builds the smallest project that gives a sheet its controls. The product comes in as a
        // raw pointer, so a test that owns its product declares it before the workspace, and the
        // product then outlives the project.
        auto* made = new Project();
        made->setProduct(product);
        made->setupCustomObservations();
        made->lockUndoStack();
        Sheet* sheet = doublePage ? new DoublePageSheet() : new Sheet();
        // The crop box is inset by 3 on all four sides: 3 + 414 = 417 = 420 - 3 across, and 3 +
        // 291 = 294 = 297 - 3 down.
        sheet->init(type, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        made->appendSheets({sheet});
        made->setCurrentSheet(sheet);
        made->unlockUndoStack();
        return Workspace(made);
    }

    // Declaring a destructor suppresses the implicit move constructor, so it is asked for here.
    // The unique_ptr members make the type move-only, and a moved-from workspace has nothing left
    // to destroy.
    Workspace(Workspace&&) = default;
    ~Workspace()
    {
        // The widget goes first, because it still points at the project while it is being torn
        // down.
        widget.reset();
        project.reset();
    }

    // These accessors walk from the widget to the view, its scene and the sheet's orbit, which
    // holds both the control actor and the sheet graphics. They need a workspace with a project.
    DrawingView* view() const { return widget->drawingView(); }
    GraphicsScene* scene() const { return view()->graphicsScene(); }
    ControlActor* controls(Sheet* sheet) const { return scene()->orbit(sheet)->controlActor(); }
    SheetGraphics* sheetView(Sheet* sheet) const { return scene()->orbit(sheet)->sheetGraphics(); }

    // Returns the first match in project order, or null when the project has no sheet of that
    // type.
    Sheet* firstOfType(Sheet::Type type) const
    {
        for (Sheet* sheet : project->sheets()) {
            if (sheet->type() == type)
                return sheet;
        }
        return nullptr;
    }

    // Shows the sheet alone on a real screen; false without one.
    bool show(Sheet* sheet)
    {
        // The window must be exposed before anything is measured, since geometry and grabs depend
        // on its real size. The sheet is made current before the display mode changes, and events
        // are processed both before and after the positions are updated, so that callers read
        // settled rectangles.
        widget->resize(1400, 1000);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget.get()))
            return false;
        project->setCurrentSheet(sheet);
        scene()->setDisplayMode(DisplayModeSheet, true);
        QApplication::processEvents();
        controls(sheet)->updateSheetPositions();
        QApplication::processEvents();
        return true;
    }

    // The item's rectangle on the viewport.
    QRect onViewport(const QGraphicsItem* item) const
    {
        // deviceTransform also handles items that ignore the view's zoom, which a plain mapping to
        // the scene would not. Rounding outwards to whole pixels can enlarge the rectangle
        // slightly, so the tests that use it allow a pixel of difference.
        return item->deviceTransform(view()->viewportTransform()).mapRect(item->boundingRect()).toAlignedRect();
    }

    // Renders the viewport, so the image is read with the same coordinates that onViewport
    // returns.
    QImage grab() const { return view()->viewport()->grab().toImage(); }
};

// The shipped pack has one layout per photo count and kind: to step through several, its
// template gains copies of the model with the boxes moved down a little and ids of their own.
void addSiblingLayouts(const Sheet* model, int count)
{
    // The copies go into the template project that the theme pack manager owns, not into the book.
    // They stay there for every later book from the same template until the manager is reset.
    Project* templ = model->project();
    templ->lockUndoStack();
    for (int i = 0; i < count; ++i) {
        // Constructing by the model's class name makes the copy the same kind of sheet, so a
        // copied DoublePageSheet is again a DoublePageSheet.
        auto* made = dynamic_cast<Sheet*>(Storable::construct(QLatin1String(model->metaObject()->className())));
        made->init(model->type(), model->size(), model->cropBox());
        // The sheet count grows with every append, which keeps the ids distinct. If the template
        // holds 10 sheets, two copies end in 10 and 11. Distinct ids matter because a sheet
        // remembers its applied layout by id.
        made->setSheetId(QStringLiteral("%1-sibling-%2").arg(model->sheetId()).arg(templ->sheets().size()));
        templ->appendSheets({made});
        for (const ImageItem* box : ThemePackSheetApplier::imageBoxes(model)) {
            auto* copy = new ImageItem();
            // Each copy is shifted by a different amount, the first by 2, the second by 4 and so
            // on, so stepping from one to the next changes the item positions and shows in a
            // snapshot.
            copy->init(box->pos() + QPointF(0.0, 2.0 * (i + 1)), box->size());
            made->currentLayer()->appendItem(copy);
        }
    }
    templ->unlockUndoStack();
}

// The left-page row of the book's first spread, ranking at least minimum layouts.
AutoLayoutButtonGraphicsItem* rowWithLayouts(const Workspace& book, int minimum, Sheet** sheetOut)
{
    // Returns null when the book has no double page, the side has no row or nothing is ranked,
    // because a first ranked layout is needed as the model for copies.
    Sheet* sheet = book.firstOfType(Sheet::DoublePage);
    AutoLayoutButtonGraphicsItem* row = sheet ? book.controls(sheet)->autoLayoutButtons().value(DataTypes::LocationLeft) : nullptr;
    if (!row || row->rankedLayouts().isEmpty())
        return nullptr;
    // With a minimum of 3 and one ranked layout, two copies are added. When earlier tests have
    // already left enough layouts in the template, nothing is added, so a row may rank more than
    // the minimum.
    const int missing = minimum - row->rankedLayouts().count();
    if (missing > 0) {
        addSiblingLayouts(row->rankedLayouts().first(), missing);
        // The row keeps its own ranking, so it has to calculate again before the new sheets appear
        // in it.
        row->calculateLayouts();
    }
    *sheetOut = sheet;
    // The count is checked once more, since copies help only if the ranking accepts them.
    return row->rankedLayouts().count() >= minimum ? row : nullptr;
}

// The middle of the page a layout kind covers: the left or right half, or the whole sheet.
QPointF middleOfArea(const Sheet* sheet, int kind)
{
    // On a sheet of 420 by 297 this gives (105, 148.5) for a left kind, (315, 148.5) for a right
    // kind and (210, 148.5) for any other. An item placed there belongs to the side that the kind
    // covers.
    const QSizeF size = sheet->size();
    if (kind == ThemePack::LeftPageLayout || kind == ThemePack::CoverLeftLayout)
        return QPointF(size.width() * 0.25, size.height() * 0.5);
    if (kind == ThemePack::RightPageLayout || kind == ThemePack::CoverRightLayout)
        return QPointF(size.width() * 0.75, size.height() * 0.5);
    return QPointF(size.width() * 0.5, size.height() * 0.5);
}

bool onScreen()
{
    // Tests that move the mouse or read pixels ask this first and skip themselves on other
    // platform plugins, such as offscreen.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds each slot the rows of its _data
// partner. The order matters where the shared template is concerned, since copies added by one
// test are seen by the next. Q_OBJECT in a source file also needs the moc include at the end,
// after this class.
class TestSheetControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controlsPerSheetKind_data();
    void controlsPerSheetKind();
    void controlsFollowAutomaticLayoutAndEditing_data();
    void controlsFollowAutomaticLayoutAndEditing();
    void controlsMadeWhenFirstNeeded_data();
    void controlsMadeWhenFirstNeeded();
    void readOnlyProjectShowsNoControls();
    void captionsStandAboveTheirSides_data();
    void captionsStandAboveTheirSides();
    void captionsRebuiltOnceTheChangeIsDone();
    void popoverOnlyForAnExistingSwitcher();
    void steppingWrapsAndIsOneUndoStep_data();
    void steppingWrapsAndIsOneUndoStep();
    void unrankedCurrentLayoutGivesTheBest();
    void addingTextAppliesTheNewRanking();
    void textOnTheSideDisablesAddText();
    void wiredCoverOfTheCarPack();
    void withoutApplierEveryArrowIsDisabled();
    void overviewRowShowsOnlyTheArrows_data();
    void overviewRowShowsOnlyTheArrows();
    void iconColoursFollowHoverAndEnabling();
    void themePackChangeRanksAnew();
    void switcherCaptionSidesAndHoverOnScreen();
    void arrowClickOnScreenChangesTheLayout();
    void rowClicksOnScreen_data();
    void rowClicksOnScreen();
};

void TestSheetControls::initTestCase()
{
    // Products are loaded first because the master pack is looked up through one of them. If this
    // check fails, Qt Test runs none of the test functions, which is preferable to each of them
    // failing for the same reason.
    ProductManager::instance()->loadProducts();
    QVERIFY(ThemePackManager::instance()->masterThemePackProjectForProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4"))));
}

void TestSheetControls::init()
{
    // Runs before every test function and every data row. The setting lives in a shared singleton,
    // so it is put back to a known state each time.
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestSheetControls::cleanupTestCase()
{
    // Frees the packs while the application object in main still exists.
    ThemePackManager::resetInstanceForTesting();
}

void TestSheetControls::controlsPerSheetKind_data()
{
    // Enum values travel as plain ints. Sides 0, 1 and 2 stand for the left page, the right page
    // and the whole sheet, and the expected lists are in ascending order of side, as the controls
    // are iterated.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("switcherSides");
    QTest::addColumn<QList<int>>("rowSides");
    QTest::addColumn<QStringList>("tooltips");
    // A sheet with two pages has three switchers but only two rows: the whole-sheet switcher has
    // no automatic row beside it. A first page has controls on the right alone.
    QTest::newRow("double page") << int(Sheet::DoublePage) << QList<int>{0, 1, 2} << QList<int>{0, 1}
                                 << QStringList{"Change Left Layout", "Change Right Layout", "Change Doublesheet Layout"};
    QTest::newRow("first page") << int(Sheet::FirstPage) << QList<int>{1} << QList<int>{1}
                                << QStringList{"Change Right Layout"};
    QTest::newRow("cover") << int(Sheet::CoverSheet) << QList<int>{0, 1, 2} << QList<int>{0, 1}
                           << QStringList{"Change Left Layout", "Change Right Layout", "Change Cover Layout"};
}

void TestSheetControls::controlsPerSheetKind()
{
    QFETCH(int, type);
    QFETCH(QList<int>, switcherSides);
    QFETCH(QList<int>, rowSides);
    QFETCH(QStringList, tooltips);
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = book.firstOfType(Sheet::Type(type));
    QVERIFY(sheet);
    ControlActor* controls = book.controls(sheet);
    QList<int> sides;
    QStringList tips;
    // Sides and tooltips are collected in the same pass, so equal positions in the two lists
    // belong to the same button.
    for (ButtonGraphicsItem* button : controls->layoutButtons()) {
        sides.append(int(button->side()));
        tips.append(button->toolTip());
        // Only the page buttons carry a caption, and it repeats the tooltip.
        QCOMPARE(button->caption() != nullptr, button->side() != DataTypes::LocationSheet);
        if (button->caption())
            QCOMPARE(button->caption()->text(), button->toolTip());
        // The actor must be the parent, because other tests ask for visibility relative to it and
        // compare positions in its coordinates.
        QCOMPARE(button->parentItem(), controls);
    }
    QCOMPARE(sides, switcherSides);
    QCOMPARE(tips, tooltips);
    // The list is reused for the rows and would otherwise still hold the switcher sides.
    sides.clear();
    for (AutoLayoutButtonGraphicsItem* row : controls->autoLayoutButtons())
        sides.append(int(row->side()));
    QCOMPARE(sides, rowSides);

    // A render scene gets the captions only.
    GraphicsScene render(PaintContextThumbnail);
    // The second actor shares the sheet view but is given the thumbnail scene, so only the paint
    // context differs. It is declared after that scene and is therefore destroyed before it.
    ControlActor plain(book.sheetView(sheet), &render);
    QVERIFY(plain.layoutButtons().isEmpty());
    QVERIFY(plain.autoLayoutButtons().isEmpty());
}

void TestSheetControls::controlsFollowAutomaticLayoutAndEditing_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("automatic layout off") << false;
    QTest::newRow("automatic layout on") << true;
}

void TestSheetControls::controlsFollowAutomaticLayoutAndEditing()
{
    QFETCH(bool, automatic);
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = book.firstOfType(Sheet::DoublePage);
    ControlActor* controls = book.controls(sheet);
    // isVisibleTo asks only about visibility below the actor, so the check works although the
    // widget is never shown.
    const auto check = [&](bool switchers, bool rows) {
        for (ButtonGraphicsItem* button : controls->layoutButtons())
            QCOMPARE(button->isVisibleTo(controls), switchers);
        for (AutoLayoutButtonGraphicsItem* row : controls->autoLayoutButtons())
            QCOMPARE(row->isVisibleTo(controls), rows);
    };
    // Setting the opposite value first makes the second call a real change whatever state the
    // project started in. For the row with automatic layout on, the calls are false and then true.
    book.project->setAutoLayoutActive(!automatic);
    book.project->setAutoLayoutActive(automatic);
    check(!automatic, automatic);

    // Any item of the project being edited hides every control of every sheet.
    Sheet* other = book.project->sheets().at(book.project->sheets().indexOf(sheet) + 1);
    // value(0) gives null for an empty layer where at(0) would assert, and the check below then
    // ends the test. The item sits on the sheet after the one observed, which proves that the
    // hiding crosses sheets.
    Item* edited = other->currentLayer()->items().value(0);
    QVERIFY(edited);
    edited->setIsEditing(true);
    check(false, false);
    edited->setIsEditing(false);
    check(!automatic, automatic);
}

void TestSheetControls::controlsMadeWhenFirstNeeded_data()
{
    // Each word picks one way of touching the controls for the first time. All five must lead to
    // the same complete set.
    QTest::addColumn<QString>("need");
    QTest::newRow("sheet shown") << QStringLiteral("show");
    QTest::newRow("buttons asked") << QStringLiteral("buttons");
    QTest::newRow("rows asked") << QStringLiteral("rows");
    QTest::newRow("captions asked") << QStringLiteral("captions");
    QTest::newRow("popover opened") << QStringLiteral("popover");
}

void TestSheetControls::controlsMadeWhenFirstNeeded()
{
    QFETCH(QString, need);
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = book.firstOfType(Sheet::DoublePage);
    QVERIFY(sheet);
    ControlActor* controls = book.controls(sheet);
    // Counts only the three control classes among the actor's children, so any other child does
    // not disturb the expected totals.
    const auto made = [controls] {
        int count = 0;
        for (QGraphicsItem* child : controls->childItems()) {
            if (dynamic_cast<ButtonGraphicsItem*>(child) || dynamic_cast<AutoLayoutButtonGraphicsItem*>(child)
                || dynamic_cast<SheetDescGraphicsItem*>(child))
                ++count;
        }
        return count;
    };
    // Switching automatic layout off means that the switchers, not the rows, are the controls
    // expected to appear once the edit ends.
    book.project->setAutoLayoutActive(false);
    // In the overview the actor is hidden and nothing has asked for its controls, so none exist
    // yet. The test must not call an accessor such as layoutButtons before the count, since that
    // call would itself create them.
    book.scene()->setDisplayMode(DisplayModeOverview, true);
    QVERIFY(!controls->isVisible());
    QCOMPARE(made(), 0);
    // An edit begun while the controls wait still hides them once they are made.
    Item* edited = sheet->currentLayer()->items().value(0);
    QVERIFY(edited);
    edited->setIsEditing(true);
    QCOMPARE(made(), 0);

    if (need == QLatin1String("show")) {
        book.project->setCurrentSheet(sheet);
        book.scene()->setDisplayMode(DisplayModeSheet, true);
        QVERIFY(controls->isVisible());
    } else if (need == QLatin1String("buttons")) {
        // The accessors create the controls on demand, so asking for one family is enough to bring
        // all three into being.
        QCOMPARE(controls->layoutButtons().size(), 3);
    } else if (need == QLatin1String("rows")) {
        QCOMPARE(controls->autoLayoutButtons().size(), 2);
    } else if (need == QLatin1String("captions")) {
        QCOMPARE(controls->captions().size(), 2);
    } else {
        // The remaining case is the popover, which needs an existing switcher and so forces the
        // controls to be made even for a hidden actor.
        controls->showPopover(DataTypes::LocationLeft);
    }
    // Two captions, three switchers and two rows, all at once, placed under the sheet.
    QCOMPARE(made(), 7);
    for (AutoLayoutButtonGraphicsItem* row : controls->autoLayoutButtons())
        QCOMPARE(row->pos().y(), controls->boundingRect().bottom() + 4.0);
    // The edit began before these buttons existed, so they must read the current editing state
    // when made instead of waiting for the next signal.
    for (ButtonGraphicsItem* button : controls->layoutButtons())
        QVERIFY(!button->isVisibleTo(controls));
    edited->setIsEditing(false);
    for (ButtonGraphicsItem* button : controls->layoutButtons())
        QVERIFY(button->isVisibleTo(controls));
    // Still seven after all the accessor calls above: repeated requests return the existing
    // controls and do not add a second set.
    QCOMPARE(made(), 7);
}

void TestSheetControls::readOnlyProjectShowsNoControls()
{
    Product* advent = ProductManager::instance()->productForId(QStringLiteral("adventcalendar_a3"));
    QVERIFY(advent);
    Workspace calendar = Workspace::single(advent, Sheet::CalenderCover);
    // This is the precondition of the test: the read-only state comes with the product, without
    // anything being set on the project here.
    QVERIFY(calendar.project->isItemReadOnly());
    Sheet* sheet = calendar.project->sheets().first();
    ControlActor* controls = calendar.controls(sheet);
    // The controls do exist. Without these two checks the loop below could pass simply because
    // there was nothing to look at.
    QVERIFY(!controls->layoutButtons().isEmpty());
    QVERIFY(!controls->autoLayoutButtons().isEmpty());
    // Both modes are tried because each would normally show one of the two families: switchers
    // when automatic layout is off, rows when it is on.
    for (bool automatic : {false, true}) {
        calendar.project->setAutoLayoutActive(automatic);
        for (QGraphicsItem* control : controls->childItems()) {
            if (dynamic_cast<ButtonGraphicsItem*>(control) || dynamic_cast<AutoLayoutButtonGraphicsItem*>(control))
                QVERIFY(!control->isVisibleTo(controls));
        }
    }
}

void TestSheetControls::captionsStandAboveTheirSides_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("sides");
    // A pair of pages has one caption per page, while the inlay of a folded card has a single
    // caption for the whole sheet.
    QTest::newRow("pair of pages") << QStringLiteral("book_a4") << int(Sheet::FirstAndLast) << QList<int>{0, 1};
    QTest::newRow("folded card inlay") << QStringLiteral("card_folded_a6") << int(Sheet::DoublePage) << QList<int>{2};
}

void TestSheetControls::captionsStandAboveTheirSides()
{
    QFETCH(QString, productId);
    QFETCH(int, type);
    QFETCH(QList<int>, sides);
    if (!onScreen())
        QSKIP("needs the X server");
    Product* product = ProductManager::instance()->productForId(productId);
    QVERIFY(product);
    // Both data rows use a DoublePageSheet, so the difference in captions comes from the product
    // and the sheet type, not from the sheet's class.
    Workspace workspace = Workspace::single(product, Sheet::Type(type), true);
    Sheet* sheet = workspace.project->sheets().first();
    QVERIFY(workspace.show(sheet));
    ControlActor* controls = workspace.controls(sheet);
    QCOMPARE(controls->captions().size(), sides.size());
    // Maps the actor's own coordinates to viewport pixels. The captions need a transform of their
    // own further down, because they do not scale with the zoom as the actor does.
    const QTransform actorToViewport = controls->deviceTransform(workspace.view()->viewportTransform());
    const QRectF sheetRect = actorToViewport.mapRect(controls->boundingRect());
    // Measures three scene units at the current zoom. At a zoom of 2 this is 6 pixels, so the gap
    // above the sheet grows with the zoom while the text does not.
    const double threeUnits = actorToViewport.map(QLineF(0, 0, 0, 3)).length();
    const QImage shot = workspace.grab();
    for (int side : sides) {
        SheetDescGraphicsItem* caption = controls->captions().value(DataTypes::Location(side));
        QVERIFY(caption);
        QVERIFY(!caption->text().isEmpty());
        const QRectF onScreenRect =
            caption->deviceTransform(workspace.view()->viewportTransform()).mapRect(caption->boundingRect());
        // The expected width comes from the caption's own font, so the test does not depend on
        // which font is installed. The item is five pixels wider than the text.
        const QRect text = QFontMetrics(caption->font()).boundingRect(caption->text());
        // The caption keeps its pixel size at any zoom.
        QCOMPARE(qRound(onScreenRect.width()), text.width() + 5);
        // Viewport y grows downwards, so standing above the sheet means that the caption's bottom
        // edge is the sheet's top minus the gap.
        QVERIFY(qAbs(onScreenRect.bottom() - (sheetRect.top() - threeUnits)) < 1.0);
        // A page caption is flush with the outer edge of its page, and a whole-sheet caption is
        // centred over the sheet.
        if (side == DataTypes::LocationLeft)
            QVERIFY(qAbs(onScreenRect.left() - sheetRect.left()) < 1.0);
        else if (side == DataTypes::LocationRight)
            QVERIFY(qAbs(onScreenRect.right() - sheetRect.right()) < 1.0);
        else
            QVERIFY(qAbs(onScreenRect.center().x() - sheetRect.center().x()) < 1.0);
        // Its grey text is really drawn there.
        QVERIFY2(countNear(shot, onScreenRect.toAlignedRect(), QColor(0xb2, 0xb2, 0xb2), 12) > 5,
                 qPrintable(caption->text()));
    }
}

void TestSheetControls::captionsRebuiltOnceTheChangeIsDone()
{
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    Workspace workspace = Workspace::single(product, Sheet::FirstAndLast, true);
    Sheet* sheet = workspace.project->sheets().first();
    ControlActor* controls = workspace.controls(sheet);
    SheetDescGraphicsItem* right = controls->captions().value(DataTypes::LocationRight);
    QVERIFY(right);
    // The starting position is checked first, so that the later difference can only come from the
    // size change.
    QCOMPARE(right->pos().x(), controls->boundingRect().right());
    workspace.project->lockUndoStack();
    sheet->setSize(QSizeF(600.0, 297.0));
    workspace.project->unlockUndoStack();
    // Captions are placed when made: they follow the new width only after the rebuild, which
    // waits until the project has finished the change.
    const double oldRight = right->pos().x();
    // The sheet grows from 420 to 600, which moves the right edge by 180. The caption's position
    // was set when it was made and has not moved.
    QCOMPARE(controls->boundingRect().right(), oldRight + 180.0);
    Q_EMIT workspace.project->orientationChanged();
    // Read straight after the signal and before any event is processed, this still finds the old
    // position, which shows that the rebuild does not run inside the emit.
    QCOMPARE(controls->captions().value(DataTypes::LocationRight)->pos().x(), oldRight);
    // The retrying comparison spins the event loop, which lets the waiting rebuild run. The
    // caption is looked up again each time because the rebuild may replace the object, so the
    // earlier pointer must not be used from here on.
    QTRY_COMPARE(controls->captions().value(DataTypes::LocationRight)->pos().x(), controls->boundingRect().right());
    // The rebuild replaces the captions; the count would be higher if the old ones stayed.
    QCOMPARE(controls->captions().size(), 2);
}

void TestSheetControls::popoverOnlyForAnExistingSwitcher()
{
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* first = book.firstOfType(Sheet::FirstPage);
    QVERIFY(first);
    ControlActor* controls = book.controls(first);
    // A first page has a right switcher only, so asking for the whole sheet below is a request for
    // a switcher that does not exist.
    QVERIFY(!controls->layoutButtons().contains(DataTypes::LocationSheet));
    // Opening the popover from code is not a user's click, so no event may be recorded; the spy is
    // read at the end of the test.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    controls->showPopover(DataTypes::LocationSheet);
    QVERIFY(book.widget->layoutSwitcherRequests().isEmpty());
    controls->showPopover(DataTypes::LocationRight);
    const auto requests = book.widget->layoutSwitcherRequests();
    QCOMPARE(requests.size(), 1);
    // The side is translated into a layout kind, and the popover is anchored at the scene position
    // of the button that asked for it.
    QCOMPARE(requests.first().layoutKind, int(ThemePack::RightPageLayout));
    QCOMPARE(requests.first().scenePos, controls->layoutButtons().value(DataTypes::LocationRight)->scenePos());
    QCOMPARE(events.count(), 0);
}

void TestSheetControls::steppingWrapsAndIsOneUndoStep_data()
{
    QTest::addColumn<bool>("next");
    QTest::newRow("next past the last gives the first") << true;
    QTest::newRow("previous from the first gives the last") << false;
}

void TestSheetControls::steppingWrapsAndIsOneUndoStep()
{
    QFETCH(bool, next);
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    // Two layouts are the least with which a step changes anything. With only one, both arrows are
    // disabled.
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 2, &sheet);
    QVERIFY(row);
    QVERIFY(row->previousIcon()->isEnabled() && row->nextIcon()->isEnabled());
    QUndoStack* undo = book.project->undoStack();
    // The count bounds the walk below to at most count + 1 steps, so a row that never reaches the
    // end fails the comparison after it instead of looping forever. With layouts A and B and next
    // set, the walk stops at B and the step under test must give A.
    const int count = row->rankedLayouts().count();
    // Walk to the end the step leaves from, one undo step each.
    for (int i = 0; i <= count && row->currentLayout() != (next ? row->rankedLayouts().last() : row->rankedLayouts().first()); ++i)
        row->onSwitchLayout(next);
    const QList<Sheet*> ranked = row->rankedLayouts();
    QCOMPARE(row->currentLayout(), next ? ranked.last() : ranked.first());

    // Taken after the walk, because the undo at the end must lead back to this state and not to
    // the fresh book.
    const QStringList before = snapshot(sheet);
    const int steps = undo->count();
    row->onSwitchLayout(next);
    Sheet* expected = next ? ranked.first() : ranked.last();
    QCOMPARE(row->currentLayout(), expected);
    // The sheet stores the id of the applied layout per kind, so it has to agree with what the row
    // reports as current.
    QCOMPARE(sheet->themePackSheetId(row->layoutKind()), expected->sheetId());
    // A step may move many items, yet it must arrive on the stack as one entry, so that a single
    // undo restores the whole sheet.
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(undo->text(undo->count() - 1), QStringLiteral("Layout Change"));
    undo->undo();
    QCOMPARE(snapshot(sheet), before);
}

void TestSheetControls::unrankedCurrentLayoutGivesTheBest()
{
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 2, &sheet);
    QVERIFY(row);
    QUndoStack* undo = book.project->undoStack();
    // Direction has no meaning when the current layout is not in the ranking: forwards and
    // backwards must both apply the first entry.
    for (bool next : {true, false}) {
        // Makes a layout for two photos current, which the removal below then pushes out of the
        // ranking.
        row->onSwitchLayout(true);
        const Sheet* applied = row->currentLayout();
        QVERIFY(applied);
        // One photo less on the side ranks the layouts for one, none of which was applied.
        Item* removed = nullptr;
        // Looks for a photo on the row's own side; the last match is taken. A photo of the other
        // page would leave this row's ranking as it was.
        for (Item* item : sheet->currentLayer()->items()) {
            if (qobject_cast<ImageItem*>(item) && sheet->themepackTypeForItem(item) == row->layoutKind())
                removed = item;
        }
        QVERIFY(removed);
        sheet->currentLayer()->removeItem(removed);
        const QList<Sheet*> ranked = row->rankedLayouts();
        QVERIFY(!ranked.isEmpty());
        // The list holds non-const pointers, so the cast is needed only for the lookup and nothing
        // is changed through it.
        QVERIFY(!ranked.contains(const_cast<Sheet*>(applied)));
        const int steps = undo->count();
        row->onSwitchLayout(next);
        QCOMPARE(row->currentLayout(), ranked.first());
        QCOMPARE(sheet->themePackSheetId(row->layoutKind()), ranked.first()->sheetId());
        QCOMPARE(undo->count(), steps + 1);
        // Two undos are needed: the first takes back the layout change, the second the removal.
        // The step from the start of the round stays on the stack.
        undo->undo();
        undo->undo();
        // Undo puts back the same object, not a copy, so the pointer can be looked up again.
        QVERIFY(sheet->currentLayer()->items().contains(removed));
    }
}

void TestSheetControls::addingTextAppliesTheNewRanking()
{
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 1, &sheet);
    QVERIFY(row);
    QVERIFY(row->addTextIcon()->isEnabled());
    QUndoStack* undo = book.project->undoStack();

    // Two photos and a text fit no shipped page layout: nothing changes.
    QStringList before = snapshot(sheet);
    row->addTextToLayout();
    // The count is still 0 because the book's boxes were added under the lock, so a failed attempt
    // leaves not even an empty step behind.
    QCOMPARE(undo->count(), 0);
    QCOMPARE(snapshot(sheet), before);

    // With a third photo the pack's titled page fits.
    auto* third = new ImageItem();
    // The middle of the row's side makes the photo count for this row. It starts there and reaches
    // 30 further right and down.
    third->init(middleOfArea(sheet, row->layoutKind()), QSizeF(30.0, 30.0));
    sheet->currentLayer()->appendItem(third);
    // Appending the photo is itself undoable, so the step count and the snapshot are read only
    // after it.
    const int steps = undo->count();
    before = snapshot(sheet);
    row->addTextToLayout();
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(undo->text(undo->count() - 1), QStringLiteral("Layout Change"));
    QVERIFY(row->currentLayout());
    QCOMPARE(sheet->themePackSheetId(row->layoutKind()), row->currentLayout()->sheetId());
    // The side now holds a text box, so the row ranks with it and offers no second one.
    bool hasText = false;
    const AssetInformationList assets = sheet->assetsForThemePackType(row->layoutKind());
    for (int i = 0; i < assets.count(); ++i)
        hasText = hasText || assets.at(i).type() == AssetInformation::Text;
    // Reading the side's assets also yields styles that belong to no placed item. They are
    // released here, after the loop has finished reading the asset types.
    ThemePackSheetApplier::deleteUnplacedStyles(ThemePackSheetApplier::stylesOf(assets));
    QVERIFY(hasText);
    QVERIFY(!row->addTextIcon()->isEnabled());
    // A single undo removes the text box and restores the old layout together, since both were one
    // step.
    undo->undo();
    QCOMPARE(snapshot(sheet), before);
}

void TestSheetControls::textOnTheSideDisablesAddText()
{
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 1, &sheet);
    QVERIFY(row);
    QVERIFY(row->addTextIcon()->isEnabled());
    auto* text = new TextItem();
    // On a sheet 420 wide the left box spans 105 to 125, well inside the left half, so it counts
    // as text of this row's side.
    text->init(middleOfArea(sheet, row->layoutKind()), QSizeF(20.0, 10.0));
    sheet->currentLayer()->appendItem(text);
    QVERIFY(!row->addTextIcon()->isEnabled());
    book.project->undoStack()->undo();
    // After the undo the pointer is only compared and never dereferenced, so the check does not
    // depend on who keeps the removed item.
    QVERIFY(!sheet->currentLayer()->items().contains(text));
    QVERIFY(row->addTextIcon()->isEnabled());
}

void TestSheetControls::wiredCoverOfTheCarPack()
{
    // The product is declared before the workspace that uses it, so it is destroyed after it. The
    // same holds for the second product below.
    std::unique_ptr<Product> car = productWithKey(QStringLiteral("wired_a4"), QStringLiteral("CAR"));
    QVERIFY(car);
    QCOMPARE(car->productType(), Product::Wired);
    Workspace project = Workspace::single(car.get(), Sheet::CalenderCover);
    Sheet* sheet = project.project->sheets().first();
    ControlActor* controls = project.controls(sheet);
    ButtonGraphicsItem* button = controls->layoutButtons().value(DataTypes::LocationSheet);
    AutoLayoutButtonGraphicsItem* row = controls->autoLayoutButtons().value(DataTypes::LocationSheet);
    QVERIFY(button && row);
    QCOMPARE(button->toolTip(), QStringLiteral("Change Cover Layout"));
    // For this key the two controls of the same side differ: the switcher asks for full-sheet
    // layouts while the automatic row still ranks cover layouts.
    QCOMPARE(button->layoutKind(), int(ThemePack::FullSheetLayout));
    QCOMPARE(row->layoutKind(), int(ThemePack::CoverLayout));
    controls->showPopover(DataTypes::LocationSheet);
    // value(0) gives a default entry when no request was made, so a missing popover ends in a
    // failed comparison and not in an invalid access.
    QCOMPARE(project.widget->layoutSwitcherRequests().value(0).layoutKind, int(ThemePack::FullSheetLayout));

    // Any other key keeps the cover kind for the switcher too.
    std::unique_ptr<Product> plain = productWithKey(QStringLiteral("wired_a4"), QStringLiteral("car"));
    // The key differs from the first one only in case, which shows that the match is
    // case-sensitive.
    Workspace other = Workspace::single(plain.get(), Sheet::CalenderCover);
    QCOMPARE(other.controls(other.project->sheets().first())->layoutButtons().value(DataTypes::LocationSheet)->layoutKind(),
             int(ThemePack::CoverLayout));
}

void TestSheetControls::withoutApplierEveryArrowIsDisabled()
{
    // The key names no pack, so no applier can be made and there is nothing to rank.
    std::unique_ptr<Product> orphan = productWithKey(QStringLiteral("book_a4"), QStringLiteral("no-such-pack"));
    QVERIFY(orphan);
    auto* made = new Project();
    made->setProduct(orphan.get());
    made->setupCustomObservations();
    made->lockUndoStack();
    auto* sheet = new DoublePageSheet();
    sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
    made->appendSheets({sheet});
    made->setCurrentSheet(sheet);
    auto* box = new ImageItem();
    // The box spans 20 to 120 on a sheet whose middle is at 210, so the left side does hold a
    // photo. The empty ranking is therefore due to the absent pack and not to an empty page.
    box->init(QPointF(20.0, 20.0), QSizeF(100.0, 80.0));
    sheet->currentLayer()->appendItem(box);
    made->unlockUndoStack();
    // Both messages must be announced before the workspace is built. Qt Test fails a test when an
    // announced message does not arrive, so these lines also check that the failure is logged.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating sheet Applier for product failed")));
    QTest::ignoreMessage(QtInfoMsg, "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::calculateLayouts");
    // The workspace takes ownership here; the raw pointer stays usable for the final check because
    // the workspace lives until the end of the test.
    Workspace workspace(made);
    AutoLayoutButtonGraphicsItem* row = workspace.controls(sheet)->autoLayoutButtons().value(DataTypes::LocationLeft);
    QVERIFY(row);
    QVERIFY(row->rankedLayouts().isEmpty());
    QVERIFY(!row->previousIcon()->isEnabled());
    QVERIFY(!row->nextIcon()->isEnabled());
    QVERIFY(!row->allLayoutsIcon()->isEnabled());
    const QStringList before = snapshot(sheet);
    // The slot is called directly, past the disabled icon, so the row itself has to cope with an
    // empty ranking.
    row->onSwitchLayout(true);
    QCOMPARE(snapshot(sheet), before);
    QCOMPARE(made->undoStack()->count(), 0);
}

void TestSheetControls::overviewRowShowsOnlyTheArrows_data()
{
    QTest::addColumn<DataTypes::Location>("side");
    QTest::addColumn<bool>("flushRight");
    // The left row starts at the left margin. The right and whole-sheet rows end at the right
    // margin.
    QTest::newRow("left page") << DataTypes::LocationLeft << false;
    QTest::newRow("right page") << DataTypes::LocationRight << true;
    QTest::newRow("whole sheet") << DataTypes::LocationSheet << true;
}

void TestSheetControls::overviewRowShowsOnlyTheArrows()
{
    QFETCH(DataTypes::Location, side);
    QFETCH(bool, flushRight);
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = book.firstOfType(Sheet::DoublePage);
    PreviewSheetGraphics preview(sheet, nullptr);
    // The row is a child of the preview, which deletes it, so it needs no owner here.
    auto* row = new AutoLayoutButtonGraphicsItem(&preview, side);
    QCOMPARE(row->parentItem(), &preview);
    row->updatePosition();
    QVERIFY(row->previousIcon()->isVisibleTo(row) && row->nextIcon()->isVisibleTo(row));
    QVERIFY(!row->allLayoutsIcon()->isVisibleTo(row) && !row->addTextIcon()->isVisibleTo(row));
    // The width covers just the two arrows, with the second starting halfway at 24. The two hidden
    // icons take up no room.
    QCOMPARE(row->boundingRect().width(), 48.0);
    QCOMPARE(row->nextIcon()->pos().x(), 24.0);
    const QRectF r = preview.boundingRect();
    // With a preview 200 wide starting at 0, the left position is 15 and the right one 15 + 200 -
    // 30 - 48 = 137. The row then ends at 185, again 15 from the edge. The height works alike: 150
    // high gives 150 - 35 + 4 = 119.
    const double expectedX = flushRight ? r.x() + 15.0 + r.width() - 30.0 - 48.0 : r.x() + 15.0;
    QCOMPARE(row->pos(), QPointF(expectedX, r.y() + r.height() - 35.0 + 4.0));
}

void TestSheetControls::iconColoursFollowHoverAndEnabling()
{
    struct Case {
        bool hovered;
        bool enabled;
        QColor ground;
    };
    // The fourth combination, neither hovered nor enabled, is not listed. The third shows that a
    // disabled icon does not take the highlight colour even under the pointer.
    const Case cases[] = {
        {true, true, QColor(0xFF, 0x60, 0x14)},
        {false, true, QColor(0x44, 0x44, 0x44)},
        {true, false, QColor(0x55, 0x55, 0x55)},
    };
    for (const Case& c : cases) {
        HoverableGraphicsPathItem icon(QStringLiteral(":/images/ic_keyboard_arrow_right_white_24px.svg"), 30.0, nullptr);
        icon.setEnabled(c.enabled);
        icon.setHovering(c.hovered, nullptr);
        QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        icon.paint(&painter, nullptr, nullptr);
        // The painter is ended before the pixels are read, so that all drawing has reached the
        // image.
        painter.end();
        // The corner shows the ground; the white arrow is drawn over it at the icon's opacity.
        QVERIFY(near(image.pixelColor(1, 1), c.ground, 3));
        // Expected brightness is the ground blended towards white. Not hovered: 68 + 187 * 0.5 =
        // 161.5, rounded to 162. Disabled: 85 + 170 * 0.3 = 136.
        const double opacity = c.hovered && c.enabled ? 1.0 : c.enabled ? 0.5 : 0.3;
        // Scans the middle line for its brightest pixel, which lies where the arrow covers the
        // ground fully and not at a blended edge.
        int brightest = 0;
        for (int x = 0; x < 30; ++x)
            brightest = qMax(brightest, image.pixelColor(x, 15).red());
        const int expected = qRound(c.ground.red() + (255 - c.ground.red()) * opacity);
        QVERIFY2(qAbs(brightest - expected) <= 6, qPrintable(QString::number(brightest)));
        QCursor cursor;
        // A disabled icon also claims the cursor, so that the pointer shows it cannot be clicked.
        QVERIFY(icon.overwriteHoverCursor(cursor));
        QCOMPARE(cursor.shape(), c.enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    }
}

void TestSheetControls::themePackChangeRanksAnew()
{
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 2, &sheet);
    QVERIFY(row);
    // Gives the row a current layout, so that the reset below has both a ranking and a current
    // sheet to invalidate.
    row->onSwitchLayout(true);
    // The manager's packs go, and with them the layout sheets the row ranked.
    ThemePackManager::resetInstanceForTesting();
    // The row must notice that its sheets are gone without being told by the project, since no
    // signal has been sent yet.
    QVERIFY(row->rankedLayouts().isEmpty());
    QVERIFY(!row->currentLayout());
    row->onSwitchLayout(true); // nothing left to apply, and nothing dereferenced
    // The signal is emitted by hand to make the row rank again; this time the layouts come from
    // newly loaded packs.
    Q_EMIT book.project->thempackChanged();
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(book.project->product());
    QVERIFY(templ);
    // The copies added earlier vanished with the old packs, so only the one shipped layout for
    // this photo count is left.
    QCOMPARE(row->rankedLayouts().size(), 1);
    addSiblingLayouts(row->rankedLayouts().first(), 2);
    Q_EMIT book.project->thempackChanged();
    const QList<Sheet*> ranked = row->rankedLayouts();
    QCOMPARE(ranked.size(), 3);
    // Each layout must belong to the new template. A sheet of the old one would be a pointer into
    // a deleted project.
    for (const Sheet* layout : ranked)
        QCOMPARE(layout->project(), templ);
    // Three layouts and four steps, so the walk also goes past the end and wraps around once.
    for (int i = 0; i < ranked.size() + 1; ++i) {
        row->onSwitchLayout(true);
        QVERIFY(templ->sheets().contains(const_cast<Sheet*>(row->currentLayout())));
    }
}

void TestSheetControls::switcherCaptionSidesAndHoverOnScreen()
{
    if (!onScreen())
        QSKIP("needs the X server");
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = book.firstOfType(Sheet::DoublePage);
    // The switchers are visible only while automatic layout is off.
    book.project->setAutoLayoutActive(false);
    QVERIFY(book.show(sheet));
    ControlActor* controls = book.controls(sheet);
    const QColor grey(0xb2, 0xb2, 0xb2);
    const QColor white(0xff, 0xff, 0xff);
    for (DataTypes::Location side : {DataTypes::LocationLeft, DataTypes::LocationRight}) {
        ButtonGraphicsItem* button = controls->layoutButtons().value(side);
        QVERIFY(button && button->isVisible());
        const QRect whole = book.onViewport(button);
        const QRect caption = book.onViewport(button->caption());
        const QRect sheetRect = book.onViewport(book.sheetView(sheet));
        // The page's button stands under its own edge of the sheet, its caption towards the middle.
        if (side == DataTypes::LocationLeft) {
            // The icon is 24 pixels wide and followed by a gap of 8, so the caption starts 32
            // pixels in. One pixel is allowed for rounding.
            QVERIFY(qAbs(whole.left() - sheetRect.left()) <= 1);
            QVERIFY(caption.left() >= whole.left() + 24 + 8 - 1);
        } else {
            QVERIFY(qAbs(whole.right() - sheetRect.right()) <= 1);
            QVERIFY(caption.right() <= whole.right() - 24 - 8 + 1);
        }
        // QRect's right edge is inclusive: with the edge at pixel 123 the icon starts at 123 - 23
        // = 100 and is 24 pixels wide.
        const QRect icon = side == DataTypes::LocationLeft ? QRect(whole.left(), whole.top(), 24, 24)
                                                           : QRect(whole.right() - 23, whole.top(), 24, 24);
        QImage shot = book.grab();
        QVERIFY(countNear(shot, icon, grey, 12) > 20);
        // No white at all may appear before hovering. Otherwise the check for white afterwards
        // would prove nothing.
        QCOMPARE(countNear(shot, icon, white, 12), 0);
        QVERIFY(countNear(shot, caption, grey, 12) > 5);

        // Hovering turns the icon and the caption white.
        QTest::mouseMove(book.view()->viewport(), icon.center());
        // The hover arrives through the event loop, so the test waits for it, and then lets the
        // repaint happen before it grabs again.
        QTRY_VERIFY(button->isHovering());
        QApplication::processEvents();
        shot = book.grab();
        QVERIFY(countNear(shot, icon, white, 12) > 20);
        QVERIFY(countNear(shot, caption, white, 12) > 5);
        QCOMPARE(book.view()->viewport()->cursor().shape(), Qt::PointingHandCursor);

        // A click asks for the layouts of the page.
        const int before = book.widget->layoutSwitcherRequests().size();
        QTest::mouseClick(book.view()->viewport(), Qt::LeftButton, {}, icon.center());
        QTRY_COMPARE(book.widget->layoutSwitcherRequests().size(), before + 1);
        QCOMPARE(book.widget->layoutSwitcherRequests().last().layoutKind, button->layoutKind());
        // The switcher opened; it holds the pointer until it closes again.
        PopOverNew* switcher = book.widget->layoutSwitcherPopover(button->layoutKind());
        QVERIFY(switcher && switcher->isVisible());
        switcher->hide();
        // Moves to a corner away from the buttons, so that the next side starts unhovered.
        QTest::mouseMove(book.view()->viewport(), QPoint(5, 5));
        QTRY_VERIFY(!button->isHovering());
    }
}

void TestSheetControls::arrowClickOnScreenChangesTheLayout()
{
    if (!onScreen())
        QSKIP("needs the X server");
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, 2, &sheet);
    QVERIFY(row);
    book.project->setAutoLayoutActive(true);
    QVERIFY(book.show(sheet));
    QVERIFY(row->isVisible());
    // Measured after the sheet is shown, because the viewport transform is settled only then.
    const QRect next = book.onViewport(row->nextIcon());
    // The icons keep their pixel size at the editor's zoom.
    QVERIFY(qAbs(next.width() - 30) <= 1 && qAbs(next.height() - 30) <= 1);
    QImage shot = book.grab();
    // A small patch just inside the icon's corner shows the ground colour, clear of the arrow in
    // the middle.
    QVERIFY(countNear(shot, QRect(next.topLeft() + QPoint(1, 1), QSize(3, 3)), QColor(0x44, 0x44, 0x44), 6) > 0);

    // Hovering the arrow lights it up in the highlight colour.
    QTest::mouseMove(book.view()->viewport(), next.center());
    QTRY_VERIFY(row->nextIcon()->isHovering());
    QApplication::processEvents();
    shot = book.grab();
    QVERIFY(countNear(shot, QRect(next.topLeft() + QPoint(1, 1), QSize(3, 3)), QColor(0xFF, 0x60, 0x14), 6) > 0);

    const QString before = sheet->themePackSheetId(row->layoutKind());
    // Only the sheet's own area is kept, so the highlighted arrow elsewhere in the view does not
    // take part in the comparison.
    const QImage sheetBefore = book.grab().copy(book.onViewport(book.sheetView(sheet)));
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QTest::mouseClick(book.view()->viewport(), Qt::LeftButton, {}, next.center());
    QTRY_COMPARE(events.count(), 1);
    // The second argument of the signal is the action name. Exactly one event is expected for one
    // click.
    QCOMPARE(events.first().at(1).toString(), QStringLiteral("SwitchSmartLayout"));
    QVERIFY(row->currentLayout());
    QCOMPARE(sheet->themePackSheetId(row->layoutKind()), row->currentLayout()->sheetId());
    QVERIFY(sheet->themePackSheetId(row->layoutKind()) != before || row->rankedLayouts().size() > 1);
    QApplication::processEvents();
    // The repaint may lag behind the click, so the view is grabbed again and again until the sheet
    // looks different or the time runs out.
    QTRY_VERIFY(book.grab().copy(book.onViewport(book.sheetView(sheet))) != sheetBefore);
}

void TestSheetControls::rowClicksOnScreen_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("ranked");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("changesSheet");
    QTest::addColumn<bool>("asksForLayouts");
    // An empty event name means that the click must record nothing. A disabled arrow stays silent,
    // while adding text is recorded even when no layout fits and the sheet stays as it is.
    QTest::newRow("previous") << "previous" << 2 << "SwitchSmartLayout" << true << false;
    QTest::newRow("previous with one layout is disabled") << "previous" << 1 << QString() << false << false;
    QTest::newRow("next with one layout is disabled") << "next" << 1 << QString() << false << false;
    QTest::newRow("all layouts") << "all" << 1 << "ShowSmartLayouts" << false << true;
    QTest::newRow("add text without a fitting layout") << "text" << 1 << "AddSmartLayoutText" << false << false;
}

void TestSheetControls::rowClicksOnScreen()
{
    QFETCH(QString, icon);
    QFETCH(int, ranked);
    QFETCH(QString, event);
    QFETCH(bool, changesSheet);
    QFETCH(bool, asksForLayouts);
    if (!onScreen())
        QSKIP("needs the X server");
    // A fresh manager: the template holds only the shipped layouts again.
    ThemePackManager::resetInstanceForTesting();
    Workspace book = Workspace::book();
    QVERIFY(book.project);
    Sheet* sheet = nullptr;
    AutoLayoutButtonGraphicsItem* row = rowWithLayouts(book, ranked, &sheet);
    QVERIFY(row);
    // An exact count is possible only after the reset above; copies left by other tests would
    // raise it and enable arrows that the data row expects to be disabled.
    QCOMPARE(row->rankedLayouts().size(), ranked);
    QCOMPARE(row->previousIcon()->isEnabled(), ranked > 1);
    QCOMPARE(row->nextIcon()->isEnabled(), ranked > 1);
    QVERIFY(row->allLayoutsIcon()->isEnabled());
    book.project->setAutoLayoutActive(true);
    QVERIFY(book.show(sheet));
    // Any name other than the first three, here "text", selects the add-text icon.
    HoverableGraphicsPathItem* target = icon == QLatin1String("previous") ? row->previousIcon()
                                        : icon == QLatin1String("next")   ? row->nextIcon()
                                        : icon == QLatin1String("all")    ? row->allLayoutsIcon()
                                                                          : row->addTextIcon();
    QVERIFY(target->isVisible());
    const QStringList before = snapshot(sheet);
    // Read after the setup, so that only the click itself is measured.
    const int steps = book.project->undoStack()->count();
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QTest::mouseClick(book.view()->viewport(), Qt::LeftButton, {}, book.onViewport(target).center());
    QApplication::processEvents();
    QStringList actions;
    // The spy holds one argument list per recorded event, and the action names are gathered so
    // that the order and the number of events are compared at once.
    for (const QList<QVariant>& recorded : events)
        actions.append(recorded.at(1).toString());
    QCOMPARE(actions, event.isEmpty() ? QStringList() : QStringList{event});
    QCOMPARE(snapshot(sheet) != before, changesSheet);
    // The undo count must follow the sheet exactly: one step when it changed and none when it did
    // not.
    QCOMPARE(book.project->undoStack()->count(), steps + (changesSheet ? 1 : 0));
    const auto requests = book.widget->layoutSwitcherRequests();
    QCOMPARE(requests.size(), asksForLayouts ? 1 : 0);
    if (asksForLayouts) {
        QCOMPARE(requests.first().layoutKind, row->layoutKind());
        // The request is anchored at the row's position, not at the icon that was clicked.
        QCOMPARE(requests.first().scenePos, row->scenePos());
    }
}

int main(int argc, char** argv)
{
    // The application must exist before any widget, and it is declared before the test object so
    // that it outlives it.
    QApplication app(argc, argv);
    // The names and the version are set before the tests run, since loading the packs in the first
    // test function already depends on the version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    // The shipped packs open only for the version that built them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestSheetControls test;
    // Tells Qt Test where this source file lies, so that it can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sheetcontrols.moc"
