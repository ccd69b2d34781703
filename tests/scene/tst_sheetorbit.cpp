/*
 * Tests the scene node that holds one sheet's view and its actors: how they stack, which of them
 * show, how they follow the sheet's size, and whether they repaint when the display mode, the
 * preview drawing mode or the animation state changes. The tests build a two-sheet project shown
 * by a DrawingView, drive it through the scene, the view or the UserDefault singleton, and read
 * the outcome from the orbit's accessors or from grabbed pixels. Preview mode, the theme-pack
 * override and the clipboard's animation flag are process-wide, so they are reset before and after
 * each test run. Data-driven tests code their steps and expected results as strings of letters.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/AnimationActor.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/actors/ButtonGraphicsItem.h"
#include "view/actors/ControlActor.h"
#include "view/actors/HoverActor.h"
#include "view/actors/LookFeelActor.h"
#include "view/actors/MagnetActor.h"
#include "view/actors/SelectionActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QPaintEvent>
#include <QTest>

#include <memory>

namespace {

// The colour snapshotOfTheCurrentSheet() expects where the bleed has been cut away and the view's
// background is visible.
const QColor kGround(0x71, 0x71, 0x71);

// Compares red, green and blue and leaves alpha out. With the default tolerance (203, 37, 30)
// matches (200, 40, 30), while (204, 40, 30) does not.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Paints one flat colour, so that a single pixel tells the box from the white sheet.
// snapshotOfTheCurrentSheet() looks for the same RGB values; change both together.
class BoxGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), QColor(200, 40, 30));
    }
};

class BoxItem : public Item
{
public:
    // Makes a new graphics object on each call and hands it to the caller; the item itself keeps
    // no pointer to it here.
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new BoxGraphics(this, scene, nullptr);
    }
};

// A two-spread project in an editor view; the spreads have a wide bleed.
struct Fixture {
    // Declared before the view, because the view is built on a raw pointer to the project and has
    // to go first.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    // Raw pointers to sheets handed to the project; the fixture does not delete them, and they are
    // of use only while the project lives.
    QList<Sheet*> sheets;
    BoxItem* box = nullptr;
    std::unique_ptr<DrawingView> view;

    Fixture()
    {
        project->setupCustomObservations();
        // Sheets, current sheet and box are all set up while the undo stack is locked. The lock
        // must be paired with the unlock before the view is made.
        project->lockUndoStack();
        for (int i = 0; i < 2; ++i) {
            auto* sheet = new Sheet();
            // The crop box leaves a bleed of 30 on all four sides: 600 - 30 - 540 = 30 across and
            // 300 - 30 - 240 = 30 down.
            sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(30.0, 30.0, 540.0, 240.0));
            sheets.append(sheet);
        }
        project->appendSheets(sheets);
        // Tests rely on orbit(0) belonging to the current sheet and orbit(1) to the other one.
        project->setCurrentSheet(sheets.first());
        box = new BoxItem();
        // Covers x 100 to 220 and y 80 to 170, so its centre is (160, 125), the point the snapshot
        // test probes for the box colour.
        box->init(QPointF(100.0, 80.0), QSizeF(120.0, 90.0));
        sheets.first()->currentLayer()->appendItem(box);
        project->unlockUndoStack();
        view = std::make_unique<DrawingView>(project.get());
    }

    ~Fixture()
    {
        // The view was made from project.get() and must be gone before the project is. The
        // explicit order states what the member order would also give.
        view.reset();
        project.reset();
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }
    // The index counts the fixture's sheets and must be 0 or 1.
    SheetOrbit* orbit(int index) const { return scene()->orbit(sheets.at(index)); }

    // Brings the view into the state that the pixel and repaint tests start from: a fixed window
    // size, really on screen, in the single-sheet mode. Events are run at the end so that work
    // posted by the mode change is done before the caller measures.
    void showSheetMode()
    {
        view->resize(1100, 900);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        scene()->setDisplayMode(DisplayModeSheet, true);
        QApplication::processEvents();
    }
};

// Collects what the view's viewport repaints.
class PaintRecorder : public QObject
{
public:
    // The union, in viewport coordinates, of the regions painted since the last reset; a test
    // resets it by assigning an empty region.
    QRegion painted;

protected:
    // Watches without interfering: the base class result is returned, so the paint event still
    // reaches the viewport and is handled as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type must be checked before the cast, since the filter sees every kind of event sent
        // to the viewport.
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// What an orbit shows and holds, read through its accessors as callers do.
QStringList orbitState(SheetOrbit* orbit)
{
    // Text entries let a plain QCOMPARE of two lists report the first entry that differs, so a
    // failure names the actor or button state at fault.
    QStringList state;
    // Writes a rectangle as position and size, for example "0,0 600x300".
    const auto rect = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    state << QStringLiteral("sheet %1").arg(orbit->sheetGraphics()->isVisible());
    const QList<QGraphicsItem*> actors = {orbit->lookFeelActor(), orbit->animationActor(), orbit->selectionActor(),
                                          orbit->magnetActor(), orbit->controlActor()};
    for (QGraphicsItem* actor : actors) {
        // The visibility takes %1; the three-string arg() then fills %2, %3 and %4 in one pass
        // with bounding rectangle, shape bounds and scene rectangle.
        state << QStringLiteral("actor %1 %2 shape %3 scene %4")
                     .arg(actor->isVisible())
                     .arg(rect(actor->boundingRect()), rect(actor->shape().boundingRect()),
                          rect(actor->sceneBoundingRect()));
    }
    ControlActor* control = orbit->controlActor();
    // Held in a local so that cbegin() and cend() belong to one container, whether the accessor
    // returns a reference or a value.
    const auto buttons = control->layoutButtons();
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        state << QStringLiteral("button %1 %2").arg(int(it.key())).arg(it.value()->isVisible());
    const auto rows = control->autoLayoutButtons();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        state << QStringLiteral("row %1 %2").arg(int(it.key())).arg(it.value()->isVisible());
    state << QStringLiteral("captions %1").arg(control->captions().size());
    state << QStringLiteral("children %1").arg(control->childItems().size());
    state << QStringLiteral("magnet %1").arg(orbit->magnetActor()->isGridTemporarilyShown());
    return state;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and for data-driven tests around
// each row, so no row inherits settings from the one before.
class TestSheetOrbit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void construction();
    void actorsMadeLateStackInTheirPlaces_data();
    void actorsMadeLateStackInTheirPlaces();
    void visibility_data();
    void visibility();
    void switchPageHiddenWhileEditing();
    void snapshotOfTheCurrentSheet();
    void noSnapshotUnderEditZoom();
    void actorsFollowTheSheetSize();
    void actorsAfterChangesMatchAFreshOrbit_data();
    void actorsAfterChangesMatchAFreshOrbit();
    void modeChangesRepaintTheActors_data();
    void modeChangesRepaintTheActors();
};

void TestSheetOrbit::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestSheetOrbit::cleanup()
{
    // Runs after a failed test too. A failing QVERIFY returns early from the test and would
    // otherwise leave preview mode or the theme-pack override set for the next one.
    init();
}

void TestSheetOrbit::construction()
{
    Fixture fixture;
    SheetOrbit* orbit = fixture.orbit(0);
    QVERIFY(orbit);
    QVERIFY(orbit->flags() & QGraphicsItem::ItemHasNoContents);
    SheetGraphics* sheetView = orbit->sheetGraphics();
    QCOMPARE(sheetView->orbit(), orbit);
    // The sheet view first, then the actors in their stacking order.
    const QList<QGraphicsItem*> expected = {sheetView, orbit->lookFeelActor(), orbit->animationActor(),
                                            orbit->selectionActor(), orbit->magnetActor(), orbit->controlActor()};
    // The list above is built first, so actors that are made on request exist by the time
    // childItems() is read. Comparing whole lists checks stacking order and count together: an
    // extra child fails as well.
    QCOMPARE(orbit->childItems(), expected);
    for (QGraphicsItem* child : expected) {
        QVERIFY(child);
        // Actors share the sheet view's extent, so an actor's local coordinates cover the same
        // area as the sheet.
        QCOMPARE(child->boundingRect(), sheetView->boundingRect());
    }
    QCOMPARE(orbit->boundingRect(), sheetView->boundingRect());
    // No snapshot before the view animates: the animation actor paints nothing.
    QVERIFY(orbit->animationActor()->pixmap().isNull());
}

void TestSheetOrbit::actorsMadeLateStackInTheirPlaces_data()
{
    // Steps: s, m, c ask for the selection, magnet and control actor; S shows the single sheet.
    QTest::addColumn<QString>("steps");
    // The letters run in order: "cms" asks for the control actor, then the magnet, then the
    // selection, the reverse of the order in which they must stack.
    QTest::newRow("control first") << "cms";
    QTest::newRow("magnet, then selection") << "msc";
    QTest::newRow("selection, then control") << "scm";
    QTest::newRow("shown by the single-sheet mode") << "S";
}

void TestSheetOrbit::actorsMadeLateStackInTheirPlaces()
{
    QFETCH(QString, steps);
    Fixture fixture;
    SheetOrbit* orbit = fixture.orbit(0);
    // Given to the orbit after it was made: above every actor, as if they were made at once.
    auto* later = new QGraphicsRectItem(orbit);
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        // The accessor call is the step itself; the check on its result just catches a null actor.
        case 's': QVERIFY(orbit->selectionActor()); break;
        case 'm': QVERIFY(orbit->magnetActor()); break;
        case 'c': QVERIFY(orbit->controlActor()); break;
        case 'S': fixture.scene()->setDisplayMode(DisplayModeSheet, true); break;
        }
    }
    // Whatever order the steps used, selection comes below magnet and magnet below control, and
    // the foreign child stays on top even though it was there before the late actors.
    const QList<QGraphicsItem*> expected = {orbit->sheetGraphics(), orbit->lookFeelActor(), orbit->animationActor(),
                                            orbit->selectionActor(), orbit->magnetActor(), orbit->controlActor(),
                                            later};
    QCOMPARE(orbit->childItems(), expected);
}

void TestSheetOrbit::visibility_data()
{
    // Cast to DisplayMode in the test; by the row names 0 is the overview, 1 the sheet and 2 the
    // effect mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("themePackEdition");
    // Sheet view and look, selection, magnet, control, page switch, in-preview-mode flag.
    QTest::addColumn<QString>("shown");

    // The test looks letters up with a case-sensitive contains(): S is the sheet view, s the
    // selection, and dots merely keep columns aligned. "SL.M..." thus means sheet view, look and
    // magnet shown, the rest hidden.
    QTest::newRow("overview") << 0 << false << false << false << "SL.....";
    QTest::newRow("overview, animating") << 0 << true << false << false << "SL.....";
    QTest::newRow("overview, preview, animating") << 0 << true << true << false << "SL....P";
    QTest::newRow("overview, theme-pack edition") << 0 << false << false << true << "SL.M...";
    QTest::newRow("sheet") << 1 << false << false << false << "SLsMCW.";
    // An animation in the sheet mode hides the sheet view and the other actors listed, but leaves
    // the selection actor visible unless preview mode is on.
    QTest::newRow("sheet, animating") << 1 << true << false << false << "..s....";
    QTest::newRow("sheet, preview") << 1 << false << true << false << "SL...WP";
    // The in-preview-mode flag goes down as well while the sheet mode animates; the overview row
    // with the same settings keeps it.
    QTest::newRow("sheet, preview, animating") << 1 << true << true << false << ".......";
    QTest::newRow("sheet, theme-pack edition, animating") << 1 << true << false << true << "..s....";
    QTest::newRow("effect") << 2 << false << false << false << ".......";
    // The theme-pack edition brings the magnet actor back in the effect mode, until preview mode
    // or an animation hides it again.
    QTest::newRow("effect, theme-pack edition") << 2 << false << false << true << "...M...";
    QTest::newRow("effect, theme-pack edition, preview") << 2 << false << true << true << "......P";
    QTest::newRow("effect, theme-pack edition, animating") << 2 << true << false << true << ".......";
}

void TestSheetOrbit::visibility()
{
    QFETCH(int, mode);
    QFETCH(bool, animating);
    QFETCH(bool, preview);
    QFETCH(bool, themePackEdition);
    QFETCH(QString, shown);

    // Both settings are made before the fixture, so the view is built with them already in force.
    ApplicationDefault::overrideThemePackEditions(themePackEdition ? 1 : 0, -1);
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    Fixture fixture;
    SheetOrbit* orbit = fixture.orbit(0);
    fixture.scene()->setDisplayMode(DisplayMode(mode), true);
    // Passes the animation flag straight to the orbit, so no animation has to run and no snapshot
    // is needed.
    orbit->setActorVisibility(animating);

    const bool sheet = shown.contains(QLatin1Char('S'));
    QCOMPARE(orbit->sheetGraphics()->isVisible(), sheet);
    QCOMPARE(orbit->lookFeelActor()->isVisible(), shown.contains(QLatin1Char('L')));
    QCOMPARE(orbit->selectionActor()->isVisible(), shown.contains(QLatin1Char('s')));
    QCOMPARE(orbit->magnetActor()->isVisible(), shown.contains(QLatin1Char('M')));
    QCOMPARE(orbit->controlActor()->isVisible(), shown.contains(QLatin1Char('C')));
    QCOMPARE(fixture.scene()->switchPageDisplayGraphics()->isVisible(), shown.contains(QLatin1Char('W')));
    QCOMPARE(fixture.scene()->isInPreviewMode(), shown.contains(QLatin1Char('P')));
    // The box lives in the sheet view and goes with it.
    QCOMPARE(fixture.box->graphicsItem(fixture.scene())->isVisible(), sheet);

    // A display-mode change or a new current sheet recomputes without the animation.
    if (animating && mode != 0) {
        // In the sheet mode the call above hid the sheet view, and changing the current sheet must
        // bring it back. In the effect mode it stays hidden. The overview did not hide it, so mode
        // 0 has nothing to check here.
        fixture.project->setCurrentSheet(fixture.sheets.at(1));
        QVERIFY(orbit->sheetGraphics()->isVisible() == (mode != 2));
    }
}

void TestSheetOrbit::switchPageHiddenWhileEditing()
{
    Fixture fixture;
    SheetOrbit* orbit = fixture.orbit(0);
    GraphicsScene* scene = fixture.scene();
    scene->setDisplayMode(DisplayModeSheet, true);
    QVERIFY(scene->switchPageDisplayGraphics()->isVisible());
    // toGraphicsObject() gives null for an item that is no QGraphicsObject, and qobject_cast
    // passes null on, so one check covers both cases.
    auto* boxView = qobject_cast<ItemGraphics*>(fixture.box->graphicsItem(scene)->toGraphicsObject());
    QVERIFY(boxView);
    scene->setEditingItemGraphics(boxView, QPointF(), false);
    // Starting or ending an edit is followed by an explicit recomputation with the animation flag
    // off; the page switch is read after that.
    orbit->setActorVisibility(false);
    QVERIFY(!scene->switchPageDisplayGraphics()->isVisible());
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    orbit->setActorVisibility(false);
    QVERIFY(scene->switchPageDisplayGraphics()->isVisible());
}

void TestSheetOrbit::snapshotOfTheCurrentSheet()
{
    UserDefault::instance()->_setPreviewDrawingMode(true);
    Fixture fixture;
    // Fetched to show that the orbit of a sheet that is not current gets no snapshot.
    SheetOrbit* other = fixture.orbit(1);
    fixture.showSheetMode();
    SheetOrbit* orbit = fixture.orbit(0);
    QCOMPARE(orbit->parentItem(), static_cast<QGraphicsItem*>(fixture.scene()->sheetDisplayGraphics()));
    // Grabbed before the animation starts, because from then on the sheet view is hidden and the
    // snapshot takes its place.
    const QImage live = fixture.view->viewport()->grab().toImage();

    fixture.view->setAnimationState(true, false);
    const QPixmap snapshot = orbit->animationActor()->pixmap();
    // toAlignedRect() rounds outwards to whole units: a span from 10.2 to 50.6 becomes 10 to 51,
    // 41 wide. The snapshot therefore has one pixel per scene unit of this rectangle.
    const QRect target = orbit->mapRectToScene(orbit->boundingRect()).toAlignedRect();
    QCOMPARE(snapshot.size(), target.size());
    QVERIFY(other->animationActor()->pixmap().isNull());
    QVERIFY(orbit->animationActor()->isVisible());
    QVERIFY(!orbit->sheetGraphics()->isVisible());
    // The flag for rendering a snapshot must be down again once the snapshot is taken, and the
    // hover actor must be visible afterwards.
    QVERIFY(!fixture.scene()->isRenderingSnapshot());
    QVERIFY(fixture.scene()->hoverActor()->isVisible());

    // In preview drawing mode the sheet is cut at its crop box: the bleed shows the view's ground.
    const QImage image = snapshot.toImage();
    QVERIFY(near(image.pixelColor(2, 2), kGround));
    QVERIFY(near(image.pixelColor(image.width() - 3, image.height() - 3), kGround));
    // Inside, the snapshot is what the view showed: the sheet's white and the box.
    const QPointF origin = target.topLeft();
    for (const QPointF& model : {QPointF(300.0, 150.0), QPointF(160.0, 125.0), QPointF(500.0, 60.0)}) {
        // One model point is followed into both images: through the scene and minus the target's
        // corner into the snapshot, and through mapFromScene() into the grabbed viewport.
        const QPointF onScene = orbit->sheetGraphics()->mapToScene(model);
        const QColor shot = image.pixelColor((onScene - origin).toPoint());
        const QColor shown = live.pixelColor(fixture.view->mapFromScene(onScene));
        QVERIFY2(near(shot, shown, 6), qPrintable(shot.name() + QLatin1Char(' ') + shown.name()));
    }
    // Checks the colour itself, as the comparison above would also pass if the box were absent
    // from both images.
    QVERIFY(near(image.pixelColor((orbit->sheetGraphics()->mapToScene(QPointF(160.0, 125.0)) - origin).toPoint()),
                 QColor(200, 40, 30)));

    fixture.view->setAnimationState(false, false);
    QVERIFY(!orbit->animationActor()->isVisible());
    QVERIFY(orbit->sheetGraphics()->isVisible());
}

void TestSheetOrbit::noSnapshotUnderEditZoom()
{
    Fixture fixture;
    fixture.showSheetMode();
    SheetOrbit* orbit = fixture.orbit(0);
    fixture.view->setAnimationState(true, false);
    // Taken at zoom 1 with the box at its first place; this image is the reference for the two
    // comparisons below.
    const QImage first = orbit->animationActor()->pixmap().toImage();
    QVERIFY(!first.isNull());
    fixture.view->setAnimationState(false, false);

    // The box moves; under an edit zoom the stand-in stays the one taken before.
    fixture.box->setPos(QPointF(350.0, 120.0));
    fixture.view->setEditZoomScale(1.5);
    // A snapshot taken now would show the box at its new place and differ from the first, so
    // equality proves that the old one was kept.
    fixture.view->setAnimationState(true, false);
    QCOMPARE(orbit->animationActor()->pixmap().toImage(), first);
    QVERIFY(orbit->animationActor()->isVisible());
    fixture.view->setAnimationState(false, false);
    fixture.view->setEditZoomScale(1.0);

    // Back at zoom 1 the next animation takes a new one.
    fixture.view->setAnimationState(true, false);
    QVERIFY(orbit->animationActor()->pixmap().toImage() != first);
    fixture.view->setAnimationState(false, false);

    // Outside the sheet mode the animation actor stays hidden.
    fixture.scene()->setDisplayMode(DisplayModeOverview, true);
    fixture.view->setAnimationState(true, false);
    QVERIFY(!orbit->animationActor()->isVisible());
    fixture.view->setAnimationState(false, false);
}

void TestSheetOrbit::actorsFollowTheSheetSize()
{
    Fixture fixture;
    SheetOrbit* orbit = fixture.orbit(0);
    fixture.scene()->setDisplayMode(DisplayModeSheet, true);
    // Locked around the model change, as in the fixture, and unlocked before the results are read.
    fixture.project->lockUndoStack();
    fixture.sheets.first()->setSize(QSizeF(800.0, 400.0));
    fixture.project->unlockUndoStack();
    const QRectF resized = fixture.sheets.first()->boundingRect();
    QCOMPARE(resized.size(), QSizeF(800.0, 400.0));
    QCOMPARE(orbit->boundingRect(), resized);
    const QList<QGraphicsItem*> actors = {orbit->lookFeelActor(), orbit->animationActor(), orbit->selectionActor(),
                                          orbit->magnetActor(), orbit->controlActor()};
    for (QGraphicsItem* actor : actors)
        QCOMPARE(actor->boundingRect(), resized);
    // The scene sees the new extent too; captions and buttons stand outside the sheet.
    QRectF covered;
    for (QGraphicsItem* actor : actors)
        covered |= actor->mapRectToScene(actor->boundingRect());
    // Only sizes are compared, yet a displaced actor still shows: at scale 1, one actor shifted by
    // 10 would widen the union from 800 to 810.
    QCOMPARE(covered.size(), orbit->mapRectToScene(resized).size());
}

void TestSheetOrbit::actorsAfterChangesMatchAFreshOrbit_data()
{
    // Steps: o, s, e the display modes; p, n preview drawing mode on and off; c the second
    // sheet made current. A broken-off animation leaves the view placed unlike a fresh one, so
    // the animation has its own tests above.
    QTest::addColumn<QString>("steps");
    QTest::newRow("overview only") << "o";
    QTest::newRow("into the sheet") << "s";
    QTest::newRow("sheet and back") << "so";
    QTest::newRow("preview in the overview, then the sheet") << "ps";
    // Ends with the settings it would have had without the preview steps, so it catches state left
    // over from the detour.
    QTest::newRow("preview on and off in the sheet") << "spn";
    QTest::newRow("effect and back to the sheet") << "ses";
    QTest::newRow("effect under preview") << "pe";
    QTest::newRow("other sheet, then the sheet") << "cs";
}

void TestSheetOrbit::actorsAfterChangesMatchAFreshOrbit()
{
    QFETCH(QString, steps);
    Fixture changed;
    changed.view->resize(1100, 900);
    changed.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(changed.view.get()));
    // These three variables record where the steps end, so that the second fixture can be brought
    // to the same end state directly.
    bool preview = false;
    bool second = false;
    DisplayMode mode = DisplayModeOverview;
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'o': mode = DisplayModeOverview; changed.scene()->setDisplayMode(mode, true); break;
        case 's': mode = DisplayModeSheet; changed.scene()->setDisplayMode(mode, true); break;
        case 'e': mode = DisplayModeEffect; changed.scene()->setDisplayMode(mode, true); break;
        case 'p': preview = true; UserDefault::instance()->_setPreviewDrawingMode(true); break;
        case 'n': preview = false; UserDefault::instance()->_setPreviewDrawingMode(false); break;
        case 'c': second = true; changed.project->setCurrentSheet(changed.sheets.at(1)); break;
        }
        // Events run after each step, so the intermediate states are really processed instead of
        // being merged into the last one.
        QApplication::processEvents();
    }

    // Made after the steps, so it picks up the preview setting from UserDefault; only the current
    // sheet and the mode have to be repeated.
    Fixture fresh;
    if (second)
        fresh.project->setCurrentSheet(fresh.sheets.at(1));
    // The size must equal that of the changed view, since the two viewports are compared pixel by
    // pixel at the end.
    fresh.view->resize(1100, 900);
    fresh.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.view.get()));
    fresh.scene()->setDisplayMode(mode, true);
    QApplication::processEvents();
    QCOMPARE(UserDefault::instance()->_previewDrawingMode(), preview);

    // Both orbits are compared, the one of the sheet that is not current included.
    for (int i = 0; i < changed.sheets.size(); ++i)
        QCOMPARE(orbitState(changed.orbit(i)), orbitState(fresh.orbit(i)));
    QCOMPARE(changed.scene()->isInPreviewMode(), fresh.scene()->isInPreviewMode());
    const QImage shown = changed.view->viewport()->grab().toImage();
    QCOMPARE(shown, fresh.view->viewport()->grab().toImage());
}

void TestSheetOrbit::modeChangesRepaintTheActors_data()
{
    QTest::addColumn<bool>("previewChange");
    QTest::addColumn<int>("toMode");
    // This row's mode is the one showSheetMode() sets anyway; the test does not read it when the
    // preview setting is what changes.
    QTest::newRow("preview drawing mode on") << true << int(DisplayModeSheet);
    QTest::newRow("sheet to overview") << false << int(DisplayModeOverview);
    QTest::newRow("sheet to effect") << false << int(DisplayModeEffect);
}

void TestSheetOrbit::modeChangesRepaintTheActors()
{
    QFETCH(bool, previewChange);
    QFETCH(int, toMode);
    Fixture fixture;
    fixture.showSheetMode();
    PaintRecorder recorder;
    fixture.view->viewport()->installEventFilter(&recorder);
    // Waits for a first paint, so that painting still pending from showing the window is not taken
    // for the effect of the change.
    QTRY_VERIFY(!recorder.painted.isEmpty());
    SheetOrbit* orbit = fixture.orbit(0);
    // The sheet's place is measured in viewport coordinates before the change, because the change
    // may move or hide the orbit.
    const QRect before = fixture.view->mapFromScene(orbit->sceneBoundingRect()).boundingRect();
    recorder.painted = QRegion();
    if (previewChange)
        UserDefault::instance()->_setPreviewDrawingMode(true);
    else
        fixture.scene()->setDisplayMode(DisplayMode(toMode), true);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QApplication::processEvents();
    // Where the sheet stood is painted anew, whatever shows there now.
    const QRect visible = before & fixture.view->viewport()->rect();
    QVERIFY(!visible.isEmpty());
    // The whole visible part must be covered; a strip left unpainted makes the intersection
    // smaller than the rectangle and fails.
    QCOMPARE(recorder.painted.intersected(visible), QRegion(visible));
}

QTEST_MAIN(TestSheetOrbit)
#include "tst_sheetorbit.moc"
