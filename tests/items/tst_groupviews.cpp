/*
 * Builds small projects in memory, asks viewOf for the graphics of their items, and checks how
 * groups, layers, stickers, backgrounds and hover badges behave. Some tests use a bare thumbnail
 * scene, others an Editor whose scene supplies hovering and display modes. Checks read geometry
 * and flags, paint an item straight into an image, or hand a hand-made press to a scene. In each
 * test the project is declared before the scene or editor that shows it, so C++ destroys the
 * graphics side first.
 */
#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Pagination.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/items/ClearContentButton.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/items/LayerGraphics.h"
#include "view/items/OutstandingErrorItem.h"
#include "view/items/StickerItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/actors/HoverActor.h"
#include "view/actors/RectPointPicker.h"

#include "ItemViewFixtures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// One project with a single current double-page sheet, the common start of the tests that need no
// picture file. The raw sheet pointer is only for access; no test deletes it.
struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;

    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet = new Sheet();
        // The inner rectangle is inset by 3 on each side: 3 + 294 + 3 = 300 across and 3 + 194 + 3
        // = 200 down.
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
    }

    // Creates any item type that has a default constructor and an init(pos, size), and appends it
    // to the sheet's current layer. It makes its own lock and unlock call, so a caller that has
    // already locked the undo stack ends up with a nested pair. The returned pointer is not for
    // the caller to delete.
    template <typename T>
    T* add(const QPointF& pos, const QSizeF& size)
    {
        auto* item = new T();
        item->init(pos, size);
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// Something below the background that takes presses.
class PressRecorder : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    // Counts delivered presses, so a test can tell "never arrived" (0) from "arrived once" (1).
    int presses = 0;

protected:
    // Accepting the event makes this item the scene's mouse grabber, which the background test
    // reads back afterwards.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Makes a left-button press without a view, so the positions and buttons a view would normally
// fill in are set by hand. The position is in scene coordinates. The caller owns the event and
// must keep it alive while a raw pointer from get() is in use.
std::unique_ptr<QGraphicsSceneMouseEvent> pressAt(const QPointF& scenePos, Qt::KeyboardModifiers modifiers = {})
{
    auto event = std::make_unique<QGraphicsSceneMouseEvent>(QEvent::GraphicsSceneMousePress);
    event->setScenePos(scenePos);
    event->setButtonDownScenePos(Qt::LeftButton, scenePos);
    event->setButton(Qt::LeftButton);
    event->setButtons(Qt::LeftButton);
    event->setModifiers(modifiers);
    return event;
}

const QColor kBadgeRed(0xD7, 0x2F, 0x0F);

// Compares channel by channel, alpha included, so a transparent pixel never matches an opaque
// colour. With the default tolerance of 8 the two badge colours stay apart: their green channels,
// 0x99 and 0x2F, differ by 106.
bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

class TestGroupViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot after each test function, and for data-driven ones after each row.
    // The clipboard object is shared by the whole process, so a flag left set by one row would
    // reach the next.
    void cleanup();

    void groupIsAnItemView();
    void groupScalesItsMembers_data();
    void groupScalesItsMembers();
    void childAtGivesTheFirstChild();
    void onlyTheForegroundLayerPaintsPageNumbers();
    void foregroundLayerRepaintsOnPaginationChanges();

    void stickerMinimumSize_data();
    void stickerMinimumSize();
    void stickerEdgeHandleKeepsTheAspect();
    void backgroundPassesPressesOn_data();
    void backgroundPassesPressesOn();
    void backgroundOnMaterialCover();

    void badgesKeepTheirScreenSize_data();
    void badgesKeepTheirScreenSize();
    void badgesTurnWithTheBox_data();
    void badgesTurnWithTheBox();
    void clearWithAutomaticLayout_data();
    void clearWithAutomaticLayout();
    void outstandingBadgeColours();
};

void TestGroupViews::cleanup()
{
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestGroupViews::groupIsAnItemView()
{
    Fixture fixture;
    ImageItem* a = fixture.add<ImageItem>(QPointF(10.0, 10.0), QSizeF(40.0, 20.0));
    ImageItem* b = fixture.add<ImageItem>(QPointF(60.0, 30.0), QSizeF(50.0, 40.0));
    fixture.project->lockUndoStack();
    // Both members must already be on the layer when they are grouped; their positions are
    // relative to the group afterwards.
    ItemGroup* group = ItemGroup::createGroup(nullptr, {a, b});
    fixture.project->unlockUndoStack();
    QVERIFY(group);
    // The editor gives every box a warning overlay of its size; it is no member.
    Editor editor(fixture.project.get());
    ItemGraphics* view = viewOf(group, editor.scene());
    auto* groupView = qobject_cast<ItemGroupGraphics*>(view);
    QVERIFY(groupView && groupView->warningOverlay());
    QVERIFY(groupView);
    QCOMPARE(groupView->type(), int(QGraphicsItem::UserType + 1));
    QCOMPARE(groupView->group(), group);
    QVERIFY(groupView->handlesChildEvents());
    QVERIFY(groupView->canDoSpecialContentMove());
    // The editor's warning overlay also belongs to the group's view, so a size of exactly 2 shows
    // that the member list leaves it out. The order follows the list given to createGroup.
    const QList<ItemGraphics*> members = groupView->childItemGraphics();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(0)->item(), a);
    QCOMPARE(members.at(1)->item(), b);
    // The shape is the members' union: the gap between them is not part of the group.
    QVERIFY(groupView->shape().contains(QPointF(5.0, 5.0)));
    // In group coordinates the first member spans x from 0 to 40 and the second starts at x = 50,
    // so x = 45 lies within the group's bounds but on no member.
    QVERIFY(!groupView->shape().contains(QPointF(45.0, 5.0)));
}

// Sixteen rows: eight handle ids, each with and without Shift. They share one expected result,
// since neither the handle nor the modifier may turn a group's scaling into a plain resize.
void TestGroupViews::groupScalesItsMembers_data()
{
    QTest::addColumn<unsigned>("handleId");
    QTest::addColumn<bool>("shift");
    // Corner and edge handles of the selection frame, by their ids.
    for (unsigned id = 0; id < 8; ++id) {
        QTest::addRow("handle %u", id) << id << false;
        QTest::addRow("handle %u with Shift", id) << id << true;
    }
}

void TestGroupViews::groupScalesItsMembers()
{
    QFETCH(unsigned, handleId);
    QFETCH(bool, shift);
    Fixture fixture;
    ImageItem* a = fixture.add<ImageItem>(QPointF(10.0, 10.0), QSizeF(40.0, 20.0));
    ImageItem* b = fixture.add<ImageItem>(QPointF(60.0, 30.0), QSizeF(50.0, 40.0));
    fixture.project->lockUndoStack();
    ItemGroup* group = ItemGroup::createGroup(nullptr, {a, b});
    fixture.project->unlockUndoStack();
    QVERIFY(group);
    // The group takes the union of its members: x from 10 to 110 and y from 10 to 70, hence 100 x
    // 60. The members then move by (-10, -10), which puts the second one at (50, 20).
    QCOMPARE(group->size(), QSizeF(100.0, 60.0));
    QCOMPARE(a->pos(), QPointF(0.0, 0.0));
    QCOMPARE(b->pos(), QPointF(50.0, 20.0));

    GraphicsScene scene(PaintContextThumbnail);
    auto* view = qobject_cast<ItemGroupGraphics*>(viewOf(group, &scene));
    QVERIFY(view);
    RectPointPicker handle(handleId, view);
    const auto event = pressAt(QPointF(0.0, 0.0), shift ? Qt::ShiftModifier : Qt::NoModifier);
    // The changer settles its action from the view, the handle and the press, so the event has to
    // outlive this call. The pointer is not used again once the view's changer has been reset
    // below.
    auto* changer = new GeometryChanger(view, &handle, event.get());
    view->setGeometryChanger(changer);
    QCOMPARE(changer->action(), int(GeometryChangeScale));
    // The new rectangle comes first, the old one second. The factor is 150 / 100 = 90 / 60 = 1.5
    // on both axes, so the second member goes from (50, 20) to (75, 30) and from 50 x 40 to 75 x
    // 60.
    view->applyGeometryChange(changer, QRectF(0.0, 0.0, 150.0, 90.0), QRectF(0.0, 0.0, 100.0, 60.0));
    view->setGeometryChanger(nullptr);

    QCOMPARE(group->size(), QSizeF(150.0, 90.0));
    QCOMPARE(a->pos(), QPointF(0.0, 0.0));
    QCOMPARE(a->size(), QSizeF(60.0, 30.0));
    QCOMPARE(b->pos(), QPointF(75.0, 30.0));
    QCOMPARE(b->size(), QSizeF(75.0, 60.0));
}

void TestGroupViews::childAtGivesTheFirstChild()
{
    Fixture fixture;
    // The boxes overlap on purpose. In group coordinates the first covers 0 to 60 and the second
    // 30 to 90 on both axes, so (50, 50) lies in both.
    ImageItem* a = fixture.add<ImageItem>(QPointF(10.0, 10.0), QSizeF(60.0, 60.0));
    ImageItem* b = fixture.add<ImageItem>(QPointF(40.0, 40.0), QSizeF(60.0, 60.0));
    fixture.project->lockUndoStack();
    ItemGroup* group = ItemGroup::createGroup(nullptr, {a, b});
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = qobject_cast<ItemGroupGraphics*>(viewOf(group, &scene));
    QVERIFY(view);
    const QList<ItemGraphics*> members = view->childItemGraphics();
    QCOMPARE(members.size(), 2);
    // Where both lie, the first child answers although the second is drawn on top.
    QCOMPARE(view->childAt(view->mapToScene(QPointF(50.0, 50.0))), members.at(0));
    QCOMPARE(view->childAt(view->mapToScene(QPointF(85.0, 85.0))), members.at(1));
    // This point is inside the group's 90 x 90 bounds but on neither member: x = 85 is past the
    // first box and y = 5 is above the second. The answer is null, not the group itself.
    QCOMPARE(view->childAt(view->mapToScene(QPointF(85.0, 5.0))), nullptr);
}

void TestGroupViews::onlyTheForegroundLayerPaintsPageNumbers()
{
    Fixture fixture;
    GraphicsScene scene(PaintContextThumbnail);
    const QList<Layer*> layers = fixture.sheet->layers();
    QVERIFY(layers.size() >= 2);
    int foreground = 0;
    for (Layer* layer : layers) {
        // The view lives on the stack and is destroyed at the end of each pass, so the scene never
        // holds two layer views at once.
        LayerGraphics view(layer, &scene);
        // QGraphicsScene does not call paint on an item flagged ItemHasNoContents, so the flag
        // alone tells whether a layer can draw anything.
        const bool paints = !(view.flags() & QGraphicsItem::ItemHasNoContents);
        QCOMPARE(paints, layer->type() == Layer::ForegroundLayer);
        foreground += paints ? 1 : 0;
        QCOMPARE(view.boundingRect(), layer->boundingRect());
        // Without a sheet view there is nothing to paint the numbers with.
        QVERIFY(!view.sheetGraphics());
    }
    // Counting guards the loop above: without it, a sheet that had no foreground layer at all
    // would pass too.
    QCOMPARE(foreground, 1);
}

void TestGroupViews::foregroundLayerRepaintsOnPaginationChanges()
{
    // Only a product with page-number places gives its projects pagination settings.
    QDomDocument document;
    document.setContent(QStringLiteral(
        "<product id=\"p\" type=\"book\" productgroup=\"book\"><sheets>"
        "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
        "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height></cropbox>"
        "</dimensions></sheet></sheets></product>"));
    Product product(document.firstChildElement(), QStringLiteral("test"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(&product, true, &error));
    QVERIFY2(project, qPrintable(error));
    Pagination* pagination = project->pagination();
    QVERIFY(pagination);
    auto* spread = new DoublePageSheet();
    // Two trimmed pages of 210 x 297 side by side give the 420 x 297 inner rectangle, and the
    // margin of 3 on every side makes the sheet 426 x 303.
    spread->init(Sheet::DoublePage, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
    project->lockUndoStack();
    project->insertSheets(0, {spread});
    project->unlockUndoStack();

    for (const int context : {int(PaintContextEditor), int(PaintContextThumbnail)}) {
        for (Layer* layer : spread->layers()) {
            GraphicsScene scene{PaintContextType(context)};
            auto* view = new LayerGraphics(layer, &scene);
            scene.addItem(view);
            QSignalSpy changed(&scene, &QGraphicsScene::changed);
            // QGraphicsScene reports changes later, from the event loop. Adding the view is itself
            // a change, so it has to be delivered and cleared first; otherwise every combination
            // would look like a repaint.
            QCoreApplication::processEvents();
            changed.clear();
            project->lockUndoStack();
            // Flipping the current value makes every pass a real change, whatever the pass before
            // it left behind. Setting a fixed value would change nothing from the second pass on.
            pagination->setActive(!pagination->active());
            project->unlockUndoStack();
            QCoreApplication::processEvents();
            // A repaint is due in one case only, the foreground layer in an editor scene.
            // Thumbnail scenes stay quiet even for that layer.
            const bool expected = context == PaintContextEditor && layer->type() == Layer::ForegroundLayer;
            QCOMPARE(!changed.isEmpty(), expected);
        }
    }
}

// The longer side of the picture is held at 20 and the other follows its aspect: 100 x 50 gives 20
// x 10. If either side is 0 there is no usable ratio, and the minimum falls back to 20 x 20.
void TestGroupViews::stickerMinimumSize_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("minimum");
    QTest::newRow("wide") << QSizeF(100.0, 50.0) << QSizeF(20.0, 10.0);
    QTest::newRow("tall") << QSizeF(50.0, 100.0) << QSizeF(10.0, 20.0);
    QTest::newRow("square") << QSizeF(70.0, 70.0) << QSizeF(20.0, 20.0);
    QTest::newRow("not known yet") << QSizeF(0.0, 0.0) << QSizeF(20.0, 20.0);
    QTest::newRow("one side not known") << QSizeF(0.0, 40.0) << QSizeF(20.0, 20.0);
}

void TestGroupViews::stickerMinimumSize()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, minimum);
    Fixture fixture;
    // The box is 60 x 40, a ratio none of the pictures has, so a minimum derived from the box
    // instead of the picture would be noticed.
    StickerItem* sticker = fixture.add<StickerItem>(QPointF(10.0, 10.0), QSizeF(60.0, 40.0));
    fixture.project->lockUndoStack();
    sticker->setImageSize(picture);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = qobject_cast<StickerItemGraphics*>(viewOf(sticker, &scene));
    QVERIFY(view);
    // The view reports the same type number as an ordinary image view, so code that looks only at
    // type() cannot tell them apart; the qobject_cast above can.
    QCOMPARE(view->type(), int(ImageItemGraphics::Type));
    const GeometryChangeConstraints constraints = view->geometryChangeConstraints(nullptr);
    QCOMPARE(constraints.minimumWidth, minimum.width());
    QCOMPARE(constraints.minimumHeight, minimum.height());
}

void TestGroupViews::stickerEdgeHandleKeepsTheAspect()
{
    Fixture fixture;
    StickerItem* sticker = fixture.add<StickerItem>(QPointF(10.0, 10.0), QSizeF(60.0, 40.0));
    ImageItem* plain = fixture.add<ImageItem>(QPointF(100.0, 10.0), QSizeF(60.0, 40.0));
    GraphicsScene scene(PaintContextThumbnail);
    ItemGraphics* stickerView = viewOf(sticker, &scene);
    ItemGraphics* plainView = viewOf(plain, &scene);
    // The same handle id and the same unmodified press serve both views, so the different actions
    // below come from the kind of item alone: a sticker scales, a plain image box resizes.
    RectPointPicker edge(5, stickerView);
    const auto event = pressAt(QPointF(0.0, 0.0));
    stickerView->setGeometryChanger(new GeometryChanger(stickerView, &edge, event.get()));
    QCOMPARE(stickerView->geometryChanger()->action(), int(GeometryChangeScale));
    // Only one change runs in a scene: starting the second finishes the first.
    plainView->setGeometryChanger(new GeometryChanger(plainView, &edge, event.get()));
    QVERIFY(!stickerView->geometryChanger());
    QCOMPARE(plainView->geometryChanger()->action(), int(GeometryChangeResize));
    plainView->setGeometryChanger(nullptr);
}

void TestGroupViews::backgroundPassesPressesOn_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("not edited") << false;
    QTest::newRow("edited") << true;
}

// Sends one press to a scene where a background lies over a recorder. While the background is not
// being edited the press must fall through to the recorder; while it is edited the press must stop
// at the background.
void TestGroupViews::backgroundPassesPressesOn()
{
    QFETCH(bool, editing);
    Fixture fixture;
    BackgroundImageItem* background = fixture.sheet->backgroundItem(DataTypes::FullPage);
    QVERIFY(background);
    fixture.project->lockUndoStack();
    background->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    background->setImageSize(background->size());
    background->setIsVisible(true);
    background->setIsEditing(editing);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    auto* below = new PressRecorder(QRectF(0.0, 0.0, 300.0, 200.0));
    below->setFlag(QGraphicsItem::ItemIsSelectable, true);
    scene.addItem(below);
    auto* view = qobject_cast<BackGroundImageGraphics*>(viewOf(background, &scene));
    QVERIFY(view);
    // The recorder keeps the default z value of 0, so this puts the background first in line for
    // the press.
    view->setZValue(1.0);
    // A background starts a change without being selected.
    QVERIFY(!view->isSelected());
    const auto probe = pressAt(QPointF(50.0, 50.0));
    QCOMPARE(view->canStartGeometryChange(probe.get()), background->canStartGeometryChange());

    const QPointF at = view->mapToScene(QPointF(50.0, 50.0));
    auto event = pressAt(at);
    // The event goes to the scene, not to an item, because the scene's own delivery is under test:
    // it offers the press to the topmost item and moves on to the next one when it is ignored.
    QApplication::sendEvent(&scene, event.get());
    QCOMPARE(below->presses, editing ? 0 : 1);
    // The item that accepts a press becomes the mouse grabber and gets the moves and the release
    // as well, so this covers the rest of the gesture and not just the press.
    QCOMPARE(scene.mouseGrabberItem() == below, !editing);
    delete view;
}

// Gives a material cover and a plain sheet the same background picture and compares them in an
// editor scene and a print scene. The plain sheet is the control: only the cover's background is
// fixed in place, and only in print is it left out.
void TestGroupViews::backgroundOnMaterialCover()
{
    struct {
        std::unique_ptr<Project> project = std::make_unique<Project>();
    } fixture;
    QVERIFY(fixture.project->createFile(nullptr));
    fixture.project->setupCustomObservations();
    // The picture is stored in the project's file, so createFile has to succeed first; the
    // returned id is what the items take as their image hash.
    const QString id =
        fixture.project->dbFile()->addImage(halvesPng(QSize(64, 64), Qt::red, Qt::red), DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    auto* plain = new Sheet();
    plain->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    auto* material = new MaterialCoverSheet();
    material->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
    fixture.project->lockUndoStack();
    fixture.project->appendSheets({plain, material});
    fixture.project->unlockUndoStack();
    BackgroundImageItem* onMaterial = material->backgroundItem(DataTypes::FullPage);
    BackgroundImageItem* onPlain = plain->backgroundItem(DataTypes::FullPage);
    QVERIFY(onMaterial && onPlain);
    QVERIFY(onMaterial->isOnMaterialCoverSheet());
    fixture.project->lockUndoStack();
    for (BackgroundImageItem* background : {onMaterial, onPlain}) {
        background->setImageHash(id);
        background->setImageSize(background->size());
        background->setIsVisible(true);
    }
    fixture.project->unlockUndoStack();

    Editor editor(fixture.project.get());
    GraphicsScene print(PaintContextPrintPdf);
    for (GraphicsScene* scene : {editor.scene(), &print}) {
        const int context = scene->paintContextType();
        auto* materialView = viewOf(onMaterial, scene);
        auto* plainView = viewOf(onPlain, scene);
        QVERIFY(materialView && plainView);
        QVERIFY(!(materialView->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(plainView->flags() & QGraphicsItem::ItemIsMovable);
        // The empty picture's mark shows in the editor; a print leaves out only the material's background.
        const auto painted = [](ItemGraphics* view) {
            QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            view->paint(&painter, nullptr, nullptr);
            painter.end();
            return image;
        };
        QImage blank(400, 400, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        // The editor loads the pictures in the background.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        // Painting is repeated until something appears. The plain background is awaited in both
        // scenes, so a blank cover in the print scene cannot be explained by pictures that are
        // still loading.
        QVERIFY(QTest::qWaitFor([&] { return painted(plainView) != blank; }, 10000));
        if (context == PaintContextEditor)
            QVERIFY(QTest::qWaitFor([&] { return painted(materialView) != blank; }, 10000));
        const QImage materialImage = painted(materialView);
        // Checks both directions at once: the image must be blank in the print scene and must not
        // be blank in the editor.
        QCOMPARE(materialImage == blank, context == PaintContextPrintPdf);
        if (context == PaintContextPrintPdf) {
            delete materialView;
            delete plainView;
        }
    }
}

// The expected side depends on the display mode only, 25 in the single sheet and 20 in the
// overview. Each mode is tried at two zooms, so a badge that grew with the view would measure 75
// or 60 at zoom 3.
void TestGroupViews::badgesKeepTheirScreenSize_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("side");
    QTest::newRow("single sheet, zoom 1") << int(DisplayModeSheet) << 1.0 << 25.0;
    QTest::newRow("single sheet, zoom 3") << int(DisplayModeSheet) << 3.0 << 25.0;
    QTest::newRow("overview, zoom 1") << int(DisplayModeOverview) << 1.0 << 20.0;
    QTest::newRow("overview, zoom 3") << int(DisplayModeOverview) << 3.0 << 20.0;
}

void TestGroupViews::badgesKeepTheirScreenSize()
{
    QFETCH(int, mode);
    QFETCH(double, zoom);
    QFETCH(double, side);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>(QPointF(20.0, 20.0), QSizeF(80.0, 60.0));
    fixture.project->lockUndoStack();
    image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayMode(mode), true);
    ItemGraphics* view = viewOf(image, editor.scene());
    QVERIFY(view);
    // The clear button is fetched only after hovering has been switched on.
    view->setHovering(true);
    ClearContentButton* button = view->clearContentButton();
    QVERIFY(button);
    // Declared after the editor, so it is destroyed first and takes itself out of the hover actor
    // while that still exists.
    OutstandingErrorItem outstanding(view);
    QCOMPARE(outstanding.parentItem(), static_cast<QGraphicsItem*>(editor.scene()->hoverActor()));
    QVERIFY(outstanding.flags() & QGraphicsItem::ItemIgnoresTransformations);
    QCOMPARE(outstanding.cursor().shape(), Qt::PointingHandCursor);
    outstanding.updatePosition();
    const QTransform viewTransform = QTransform::fromScale(zoom, zoom);
    for (QGraphicsItem* badge : {static_cast<QGraphicsItem*>(button), static_cast<QGraphicsItem*>(&outstanding)}) {
        // An item that ignores transformations has no fixed size in scene units. deviceTransform
        // takes the view's scale into account and gives the size in screen pixels.
        const QRectF onScreen = badge->deviceTransform(viewTransform).mapRect(badge->boundingRect());
        QVERIFY2(qAbs(onScreen.width() - side) < 0.01 && qAbs(onScreen.height() - side) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(onScreen.width()).arg(onScreen.height())));
    }
    // The outstanding badge sits 3 units into the box's top-left corner.
    const QPointF corner = view->mapToScene(view->boundingRect().topLeft() + QPointF(3.0, 3.0));
    QVERIFY(QLineF(outstanding.scenePos(), corner).length() < 0.01);
    view->setHovering(false);
}

void TestGroupViews::badgesTurnWithTheBox_data()
{
    QTest::addColumn<double>("rotation");
    QTest::newRow("upright") << 0.0;
    QTest::newRow("30 degrees") << 30.0;
}

void TestGroupViews::badgesTurnWithTheBox()
{
    QFETCH(double, rotation);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>(QPointF(20.0, 20.0), QSizeF(80.0, 60.0));
    fixture.project->lockUndoStack();
    image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    image->setRotation(rotation);
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    ItemGraphics* view = viewOf(image, editor.scene());
    view->setHovering(true);
    ClearContentButton* button = view->clearContentButton();
    QVERIFY(button);
    OutstandingErrorItem outstanding(view);
    outstanding.setIsWarning(false);
    for (QGraphicsItem* badge : {static_cast<QGraphicsItem*>(button), static_cast<QGraphicsItem*>(&outstanding)}) {
        QImage shown(60, 60, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        // The image starts 20 units up and left of the badge's origin, because the turned badge
        // reaches into negative x: 4.58 - 12.5 = -7.92. The painter is only shifted, so any turn
        // seen in the picture comes from the badge's own paint.
        painter.translate(20.0, 20.0);
        badge->paint(&painter, nullptr, nullptr);
        painter.end();
        // The round badge of radius 12.5 turns about its top-left point: its centre moves from
        // (12.5, 12.5) to (4.58, 17.08) at 30 degrees.
        const QPointF upright(32.5, 32.5);
        const QPointF turned(24.58, 37.08);
        // Both probes lie 7 from their own badge centre and outside the other badge. This one is
        // about (18.5, 33.6), 14 away from the upright centre; the other is (39.5, 32.5), about
        // 15.6 away from the turned centre. Both distances exceed the radius of 12.5.
        const QPointF sideOfTurned = turned + QPointF(-0.866, -0.5) * 7.0;
        const QPointF sideOfUpright = upright + QPointF(7.0, 0.0);
        const bool isTurned = rotation != 0.0;
        // Only coverage counts here, not colour. The limit of 200 leaves out faint antialiased
        // pixels at the rim.
        const auto covered = [&shown](const QPointF& at) { return shown.pixelColor(at.toPoint()).alpha() > 200; };
        QCOMPARE(covered(sideOfTurned), isTurned);
        QCOMPARE(covered(sideOfUpright), !isTurned);
        QCOMPARE(covered(isTurned ? turned : upright), true);
    }
    view->setHovering(false);
}

// Automatic layout changes what clearing means for an image box: the box itself goes and no event
// is recorded. A text box is merely emptied and still sends its event, even with automatic layout
// on.
void TestGroupViews::clearWithAutomaticLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<int>("events");
    QTest::newRow("image box") << "image" << false << false << 1;
    QTest::newRow("image box, automatic layout") << "image" << true << true << 0;
    QTest::newRow("text box, automatic layout") << "text" << true << false << 1;
}

void TestGroupViews::clearWithAutomaticLayout()
{
    QFETCH(QString, kind);
    QFETCH(bool, autoLayout);
    QFETCH(bool, removed);
    QFETCH(int, events);
    Fixture fixture;
    Item* item = nullptr;
    fixture.project->lockUndoStack();
    if (kind == QLatin1String("text")) {
        item = fixture.add<TextItem>(QPointF(20.0, 20.0), QSizeF(80.0, 60.0));
        // add has made its own unlock call, so the stack is locked again before the content is
        // set. With the lock taken before the branch, that makes two locks for the two unlocks
        // further down.
        fixture.project->lockUndoStack();
        qobject_cast<TextItem*>(item)->setHtmlString(QStringLiteral("<p>words</p>"));
    } else {
        item = fixture.add<ImageItem>(QPointF(20.0, 20.0), QSizeF(80.0, 60.0));
        fixture.project->lockUndoStack();
        qobject_cast<ImageItem*>(item)->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    }
    fixture.project->setAutoLayoutActive(autoLayout);
    fixture.project->unlockUndoStack();
    fixture.project->unlockUndoStack();
    // The box must count as filled before the press, or the later check that it is empty would
    // prove nothing.
    QVERIFY(item->hasContent());
    // The removed box may be deleted or may live on for undo, and QPointer turns null if it is
    // deleted. The check after the press accepts either case, as long as the box is no longer on
    // the layer.
    const QPointer<Item> guard(item);

    int sent = 0;
    const QMetaObject::Connection counter = connect(
        GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
        [&sent](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString& label, int value) {
            if (category == GoogleAnalyticsManager::App && action == QLatin1String("ClearContent")
                && label == QLatin1String("button") && value == -1)
                ++sent;
        });

    Editor editor(fixture.project.get());
    ItemGraphics* view = viewOf(item, editor.scene());
    view->setHovering(true);
    ClearContentButton* button = view->clearContentButton();
    QVERIFY(button);
    // Read after all the setup, so the difference of exactly one belongs to the press.
    const int steps = fixture.project->undoStack()->count();
    auto press = pressAt(button->scenePos() + QPointF(5.0, 5.0));
    // Goes straight to the button and skips the scene's hit testing. The events are processed
    // afterwards so that work queued by the press is finished before the checks. The button
    // pointer is not used again.
    editor.scene()->sendEvent(button, press.get());
    QCoreApplication::processEvents();
    // The lambda writes to a local variable by reference, while its context object, the test,
    // outlives this function. The connection must therefore end here.
    disconnect(counter);

    QCOMPARE(fixture.project->undoStack()->count(), steps + 1);
    QCOMPARE(sent, events);
    if (removed) {
        QCOMPARE(fixture.project->undoStack()->undoText(), QStringLiteral("Auto Layout"));
        QVERIFY(!guard || !fixture.sheet->currentLayer()->items().contains(guard.data()));
    } else {
        QVERIFY(guard);
        QVERIFY(fixture.sheet->currentLayer()->items().contains(item));
        QVERIFY(!item->hasContent());
    }
}

void TestGroupViews::outstandingBadgeColours()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>(QPointF(20.0, 20.0), QSizeF(80.0, 60.0));
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    ItemGraphics* view = viewOf(image, editor.scene());
    OutstandingErrorItem badge(view);
    // A new badge starts as a warning; the loop then sets both states explicitly.
    QVERIFY(badge.isWarning());
    for (const bool warning : {true, false}) {
        badge.setIsWarning(warning);
        QImage shown(25, 25, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        badge.paint(&painter, nullptr, nullptr);
        painter.end();
        // Left of the mark, inside the round badge.
        QVERIFY(near(shown.pixelColor(6, 12), warning ? QColor(0xE3, 0x99, 0x02) : kBadgeRed));
    }
    // A press asks for the hint and keeps the event.
    auto press = pressAt(badge.scenePos() + QPointF(5.0, 5.0));
    // A new event counts as accepted from the start. Ignoring it first means the check below
    // passes only if the badge accepts it.
    press->ignore();
    editor.scene()->sendEvent(&badge, press.get());
    QVERIFY(press->isAccepted());
}

// QApplication has to exist before any view is made. qExec returns the number of failed tests, so
// the process exits with 0 only if all passed.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestGroupViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupviews.moc"
