/*
 * Checks how items are joined into a group and released again, once through the static functions
 * of ItemGroup and once through the undo command that wraps them. Tests that place items build a
 * fresh Fixture, put line boxes on the current layer with the undo stack locked, run a grouping
 * step, and compare stacking order, positions and undo count with expected values. The central
 * rule is that grouping and ungrouping rewrite an item's position, rotation and parent but never
 * move what is drawn, so drawnCorners is taken before and after a step. The later tests cover the
 * lifetime of the group object and the views that a GraphicsScene builds from the model.
 */
#include "edit/ItemGroupUndoCommand.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QTest>
#include <QTransform>
#include <QUndoStack>

#include <memory>

namespace {

// A project with one sheet, observed and with its undo stack, as the editor works on it.
struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    Layer* current = nullptr;

    Fixture()
        : project(std::make_unique<Project>())
    {
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(0.0, 0.0, 300.0, 200.0));
        current = sheet->currentLayer();
        sheet->setProject(project.get());
        project->setupCustomObservations();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // A line box placed without an undo step; turned about its top-left corner by rotation.
    LineItem* add(const QRectF& rect, double rotation = 0.0, Item* parent = nullptr)
    {
        // The rect is in the coordinates of whatever parent the item is appended to: the layer by
        // default, otherwise the given group. The work between lock and unlock leaves nothing on
        // the undo stack, which tests that count undo steps rely on.
        auto* item = new LineItem();
        item->init(rect.topLeft(), rect.size());
        project->lockUndoStack();
        (parent ? parent : current)->appendItem(item);
        item->setRotation(rotation);
        // Set again after the rotation, so the item ends exactly at the rect's top-left whatever
        // the calls before did to its position.
        item->setPos(rect.topLeft());
        project->unlockUndoStack();
        return item;
    }

    // Runs a grouping step as the editor does.
    ItemGroup* group(const QList<Item*>& items)
    {
        // Returns null when createGroup refuses the items, so callers check the result before
        // using it. No scene is passed, so the step runs on the model alone.
        project->lockUndoStack();
        ItemGroup* made = ItemGroup::createGroup(nullptr, items);
        project->unlockUndoStack();
        return made;
    }
};

// Where an item's corners are drawn on its sheet.
QPolygonF drawnCorners(const Item* item)
{
    // Walks from the item up to its layer, appending each parent's transform on the right, so the
    // innermost one is applied to a point first. Within one step the point is turned about the
    // item's own origin and then moved by its position. The layer itself is left out, and a
    // missing parent also ends the walk, so the result is comparable before and after a change of
    // parent.
    QTransform toSheet;
    for (const Item* step = item; step && !qobject_cast<const Layer*>(step); step = step->parentItem()) {
        QTransform local;
        local.translate(step->pos().x(), step->pos().y());
        local.rotate(step->rotation());
        toSheet = toSheet * local;
    }
    return toSheet.map(QPolygonF(QRectF(QPointF(0.0, 0.0), item->size())));
}

// Compares corner by corner in order, so a square turned by 90 degrees does not pass for the
// unturned one even though it covers the same kind of area. The tolerance absorbs the rounding of
// rotations.
bool sameCorners(const QPolygonF& a, const QPolygonF& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (QLineF(a.at(i), b.at(i)).length() > 1e-9)
            return false;
    }
    return true;
}

bool sameAngle(double a, double b)
{
    // Whole turns are ignored: 15 - 200 = -185 equals 175, since the difference of -360 leaves a
    // remainder of 0.
    return qAbs(std::remainder(a - b, 360.0)) < 1e-9;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupBoxCoversTheTurnedMembers_data();
    void groupBoxCoversTheTurnedMembers();
    void groupLandsAboveTheTopmostMember_data();
    void groupLandsAboveTheTopmostMember();
    void tooFewItemsChangeNothing();
    void ungroupingKeepsTheDrawing_data();
    void ungroupingKeepsTheDrawing();
    void ungroupingThroughASceneMatchesTheModel();
    void ungroupingWithoutParentChangesNothing();
    void commandIsOneStepAndKeepsTheGroup();
    void groupOverrides();
    void groupViewIsShapedByItsMembers();
};

void TestGroups::groupBoxCoversTheTurnedMembers_data()
{
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<double>("firstRotation");
    QTest::addColumn<QRectF>("second");
    QTest::addColumn<QRectF>("group");

    // The union spans x 10..60 and y 10..40, hence a group of 50 x 30 at (10, 10).
    QTest::newRow("two flat boxes") << QRectF(10.0, 10.0, 20.0, 10.0) << 0.0 << QRectF(50.0, 30.0, 10.0, 10.0)
                                    << QRectF(10.0, 10.0, 50.0, 30.0);
    // 20 x 10 at (0, 0) turned by 90 covers x -10..0 and y 0..20.
    QTest::newRow("a quarter turn") << QRectF(0.0, 0.0, 20.0, 10.0) << 90.0 << QRectF(5.0, 5.0, 5.0, 5.0)
                                    << QRectF(-10.0, 0.0, 20.0, 20.0);
    // The second box adds nothing to the union, so the group is exactly as large as the first.
    QTest::newRow("one inside the other") << QRectF(0.0, 0.0, 100.0, 100.0) << 0.0 << QRectF(10.0, 10.0, 5.0, 5.0)
                                          << QRectF(0.0, 0.0, 100.0, 100.0);
}

void TestGroups::groupBoxCoversTheTurnedMembers()
{
    QFETCH(QRectF, first);
    QFETCH(double, firstRotation);
    QFETCH(QRectF, second);
    QFETCH(QRectF, group);

    Fixture fixture;
    LineItem* a = fixture.add(first, firstRotation);
    LineItem* b = fixture.add(second);
    // Taken before grouping, because afterwards the members' positions are relative to the group.
    const QPolygonF aDrawn = drawnCorners(a);
    const QPolygonF bDrawn = drawnCorners(b);

    ItemGroup* made = fixture.group({a, b});
    QVERIFY(made);
    QVERIFY(QLineF(made->pos(), group.topLeft()).length() < 1e-9);
    QVERIFY(qAbs(made->width() - group.width()) < 1e-9 && qAbs(made->height() - group.height()) < 1e-9);
    // A new group is always expected unturned; the turn stays with the member, as the checks on
    // its rotation and size below show.
    QCOMPARE(made->rotation(), 0.0);
    QCOMPARE(made->items(), (QList<Item*>{a, b}));
    // With the group unturned, a flat member's new position is just the difference of the two
    // corners: in the first row (50, 30) - (10, 10) = (40, 20).
    QVERIFY(QLineF(b->pos(), second.topLeft() - group.topLeft()).length() < 1e-9);
    QCOMPARE(a->rotation(), firstRotation);
    QCOMPARE(a->size(), first.size());
    QVERIFY(sameCorners(drawnCorners(a), aDrawn));
    QVERIFY(sameCorners(drawnCorners(b), bDrawn));
    // A plain sum is enough here because the group has no rotation. In the quarter turn row the
    // member sits at (10, 0) in a group at (-10, 0), which gives (0, 0) again.
    QCOMPARE(a->absolutePosition(), a->pos() + made->pos());
    // While it is in a group, a member is not hit by itself; the group is hit instead. Ungrouping
    // reverses this.
    QVERIFY(!a->isHitTestRelevant());
}

void TestGroups::groupLandsAboveTheTopmostMember_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("after");

    // Names run from bottom to top, and G stands for the new group. It takes the place of the
    // highest grouped item: in AXB that is B, above X, while in ABX it stays below X.
    QTest::newRow("other between") << "AXB" << "AB" << "XG";
    QTest::newRow("other on top") << "ABX" << "AB" << "GX";
    QTest::newRow("other below, given top first") << "XAB" << "BA" << "XG";
    // C is the topmost member although it is given first, so the group lands above both X and Y.
    QTest::newRow("three of four") << "AXBYC" << "CAB" << "XYG";
}

void TestGroups::groupLandsAboveTheTopmostMember()
{
    QFETCH(QString, order);
    QFETCH(QString, grouped);
    QFETCH(QString, after);

    Fixture fixture;
    QMap<QChar, Item*> byName;
    for (int i = 0; i < order.size(); ++i)
        byName.insert(order.at(i), fixture.add(QRectF(10.0 * i, 5.0, 8.0, 8.0)));
    QList<Item*> items;
    for (QChar name : grouped)
        items.append(byName.value(name));

    ItemGroup* made = fixture.group(items);
    QVERIFY(made);
    // Names are looked up by item below, so G must not occur in the order strings of the table.
    byName.insert(QLatin1Char('G'), made);
    QString names;
    for (Item* item : fixture.current->items())
        names += byName.key(item);
    QCOMPARE(names, after);
    // Members keep their stacking order among themselves.
    QString members;
    for (Item* item : made->items())
        members += byName.key(item);
    QString expected = order;
    // Strips every name that was not grouped: AXBYC with CAB becomes ABC, the stacking order and
    // not the order in which the items were given.
    expected.remove(QRegularExpression(QStringLiteral("[^%1]").arg(grouped)));
    QCOMPARE(members, expected);
}

void TestGroups::tooFewItemsChangeNothing()
{
    Fixture fixture;
    LineItem* a = fixture.add(QRectF(10.0, 10.0, 20.0, 10.0));
    LineItem* loose = new LineItem();
    loose->init(QPointF(1.0, 1.0), QSizeF(2.0, 2.0));
    // No parent takes this item, so the test keeps ownership of it.
    std::unique_ptr<LineItem> owner(loose);

    // Grouping needs two different items that have a parent. One item, none, the same one twice,
    // one without a parent and a null entry each fall short of that.
    QVERIFY(!fixture.group({a}));
    QVERIFY(!fixture.group({}));
    QVERIFY(!fixture.group({a, a}));
    QVERIFY(!fixture.group({loose, a}));
    QVERIFY(!fixture.group({a, nullptr}));

    // Two items at the same index of different parents are one place: nothing to group.
    ItemGroup* holder = new ItemGroup();
    holder->init(QPointF(100.0, 100.0), QSizeF(50.0, 50.0));
    fixture.project->lockUndoStack();
    fixture.current->appendItem(holder);
    fixture.project->unlockUndoStack();
    LineItem* inner = fixture.add(QRectF(1.0, 1.0, 5.0, 5.0), 0.0, holder);
    // Makes sure the case is really set up: both items are the first child of their own parent, so
    // they share a z value.
    QCOMPARE(inner->zValue(), a->zValue());
    QVERIFY(!fixture.group({a, inner}));

    // The refused calls must leave stacking, positions, parents and the undo stack as they were.
    QCOMPARE(fixture.current->items(), (QList<Item*>{a, holder}));
    QCOMPARE(a->pos(), QPointF(10.0, 10.0));
    QCOMPARE(inner->parentItem(), holder);
    QCOMPARE(fixture.undo()->count(), 0);
}

void TestGroups::ungroupingKeepsTheDrawing_data()
{
    QTest::addColumn<double>("groupRotation");
    QTest::newRow("flat") << 0.0;
    QTest::newRow("turned by 30") << 30.0;
    QTest::newRow("turned back by 200") << -200.0;
}

void TestGroups::ungroupingKeepsTheDrawing()
{
    QFETCH(double, groupRotation);

    Fixture fixture;
    // The items y and z frame the group from below and above, so the test can tell whether the
    // released members return to the group's own slot rather than to the end of the list.
    LineItem* y = fixture.add(QRectF(0.0, 0.0, 5.0, 5.0));
    LineItem* a = fixture.add(QRectF(40.0, 30.0, 20.0, 10.0), 15.0);
    LineItem* b = fixture.add(QRectF(80.0, 60.0, 30.0, 20.0));
    LineItem* z = fixture.add(QRectF(200.0, 0.0, 5.0, 5.0));
    ItemGroup* group = fixture.group({a, b});
    QVERIFY(group);
    QCOMPARE(fixture.current->items(), (QList<Item*>{y, group, z}));
    fixture.project->lockUndoStack();
    group->setRotation(groupRotation);
    fixture.project->unlockUndoStack();
    // Measured after the group is turned, since it is this turned drawing that must survive the
    // release.
    const QPolygonF aDrawn = drawnCorners(a);
    const QPolygonF bDrawn = drawnCorners(b);

    fixture.project->lockUndoStack();
    const QList<Item*> released = ItemGroup::destroyGroup(group, nullptr);
    fixture.project->unlockUndoStack();

    QCOMPARE(released, (QList<Item*>{a, b}));
    QCOMPARE(fixture.current->items(), (QList<Item*>{y, a, b, z}));
    QVERIFY(group->items().isEmpty());
    QVERIFY(!group->parentItem());
    // The group's rotation is handed on to the members by addition; for the row of -200 this gives
    // -185, compared without regard to whole turns.
    QVERIFY(sameAngle(a->rotation(), 15.0 + groupRotation));
    QVERIFY(sameAngle(b->rotation(), groupRotation));
    QVERIFY(sameCorners(drawnCorners(a), aDrawn));
    QVERIFY(sameCorners(drawnCorners(b), bDrawn));
    QVERIFY(a->isHitTestRelevant());
    // A dissolved group is left alive, empty and without a parent, so deleting it falls to the
    // caller.
    delete group;
}

void TestGroups::ungroupingThroughASceneMatchesTheModel()
{
    // The same group dissolved once through the views of a scene that shows it and once from the model.
    QList<QPolygonF> results[2];
    for (int run = 0; run < 2; ++run) {
        Fixture fixture;
        LineItem* a = fixture.add(QRectF(40.0, 30.0, 20.0, 10.0), 15.0);
        LineItem* b = fixture.add(QRectF(80.0, 60.0, 30.0, 20.0), -40.0);
        ItemGroup* group = fixture.group({a, b});
        fixture.project->lockUndoStack();
        group->setRotation(30.0);
        // Moved as well as turned, so that both parts of the group's transform have to be carried
        // over to the members.
        group->setPos(QPointF(70.0, 20.0));
        fixture.project->unlockUndoStack();

        GraphicsScene scene(PaintContextEditor);
        // The first run passes the scene to destroyGroup, the second passes null and thereby works
        // on the model alone.
        GraphicsScene* used = run == 0 ? &scene : nullptr;
        if (used) {
            QGraphicsItem* sheetView = fixture.sheet->graphicsItem(&scene);
            scene.addItem(sheetView);
            QGraphicsItem* groupView = group->graphicsItem(&scene);
            QVERIFY(qgraphicsitem_cast<ItemGroupGraphics*>(groupView));
            QCOMPARE(groupView->parentItem(), fixture.current->graphicsItem(&scene));
            QCOMPARE(a->graphicsItem(&scene)->parentItem(), groupView);
            QCOMPARE(b->graphicsItem(&scene)->parentItem(), groupView);
        }
        const QPolygonF drawnBefore = drawnCorners(b);
        fixture.project->lockUndoStack();
        QCOMPARE(ItemGroup::destroyGroup(group, used).size(), 2);
        fixture.project->unlockUndoStack();
        QVERIFY(sameCorners(drawnCorners(b), drawnBefore));
        if (used) {
            // The released members' views now hang under the layer's view.
            QCOMPARE(a->graphicsItem(&scene)->parentItem(), fixture.current->graphicsItem(&scene));
        }
        results[run] = {drawnCorners(a), drawnCorners(b)};
        delete group;
    }
    QVERIFY(sameCorners(results[0].at(0), results[1].at(0)));
    QVERIFY(sameCorners(results[0].at(1), results[1].at(1)));
}

void TestGroups::ungroupingWithoutParentChangesNothing()
{
    // A null group, or one without a parent to receive its members, yields an empty list and keeps
    // its content.
    QVERIFY(ItemGroup::destroyGroup(nullptr, nullptr).isEmpty());
    ItemGroup loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    LineItem* member = new LineItem();
    member->init(QPointF(1.0, 2.0), QSizeF(3.0, 4.0));
    loose.appendItem(member);
    QVERIFY(ItemGroup::destroyGroup(&loose, nullptr).isEmpty());
    QCOMPARE(loose.items(), (QList<Item*>{member}));
    QCOMPARE(member->pos(), QPointF(1.0, 2.0));
}

void TestGroups::commandIsOneStepAndKeepsTheGroup()
{
    Fixture fixture;
    LineItem* a = fixture.add(QRectF(10.0, 10.0, 20.0, 10.0));
    LineItem* x = fixture.add(QRectF(100.0, 100.0, 5.0, 5.0));
    LineItem* b = fixture.add(QRectF(50.0, 30.0, 10.0, 10.0));

    auto* grouping = new ItemGroupUndoCommand({a, b}, nullptr, nullptr, ItemGroupUndoCommand::CreateGroup);
    QCOMPARE(grouping->text(), QStringLiteral("Items grouped"));
    // QUndoStack::push runs the command's redo at once, so the group exists from here on.
    fixture.undo()->push(grouping);
    QCOMPARE(fixture.undo()->count(), 1);
    // A QPointer turns null when its object is deleted, which is how the checks below follow the
    // group's lifetime.
    QPointer<ItemGroup> group = grouping->group();
    QVERIFY(group);
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, group.data()}));

    fixture.undo()->undo();
    // Undo releases the members at the group's slot, above x, in their own order.
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, a, b}));
    QCOMPARE(a->pos(), QPointF(10.0, 10.0));
    QCOMPARE(b->pos(), QPointF(50.0, 30.0));
    QVERIFY(group);
    QVERIFY(!group->parentItem());

    fixture.undo()->redo();
    // Redo puts the same group object back instead of making a new one, so pointers held by later
    // commands stay valid.
    QCOMPARE(grouping->group(), group.data());
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, group.data()}));
    QCOMPARE(group->pos(), QPointF(10.0, 10.0));
    QCOMPARE(group->size(), QSizeF(50.0, 30.0));
    QCOMPARE(fixture.undo()->count(), 1);

    // Dissolving is a step of its own, undone into the same group again.
    auto* ungrouping = new ItemGroupUndoCommand({}, group, nullptr, ItemGroupUndoCommand::DestroyGroup);
    QCOMPARE(ungrouping->text(), QStringLiteral("Item group destroyed"));
    fixture.undo()->push(ungrouping);
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, a, b}));
    QCOMPARE(a->pos(), QPointF(10.0, 10.0));
    fixture.undo()->undo();
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, group.data()}));
    QCOMPARE(group->items(), (QList<Item*>{a, b}));
    // An undone command stays on the stack for redo, so both are still counted.
    QCOMPARE(fixture.undo()->count(), 2);

    // With the commands gone, a dissolved group goes with them; a placed one stays with its tree.
    fixture.undo()->undo();
    // The ungrouping was already undone above, so the previous call took back the grouping. This
    // one finds the stack at its start, where QUndoStack::undo does nothing.
    fixture.undo()->undo();
    QVERIFY(group);
    fixture.undo()->clear();
    // At this point the group had no parent, so clearing the stack deleted it along with its
    // commands, while the released members stay on the layer.
    QVERIFY(!group);
    QCOMPARE(fixture.current->items(), (QList<Item*>{x, a, b}));
}

void TestGroups::groupOverrides()
{
    Fixture fixture;
    LineItem* a = fixture.add(QRectF(10.0, 10.0, 20.0, 10.0));
    LineItem* b = fixture.add(QRectF(50.0, 30.0, 10.0, 10.0));
    ItemGroup* group = fixture.group({a, b});
    QVERIFY(group->hasContent());
    QVERIFY(!group->canSwitchToEditMode());
    QVERIFY(group->isHitTestRelevant());
    QVERIFY(!group->isEditing());
    // A group counts as being edited as soon as a member is, and stops when that member does.
    b->setIsEditing(true);
    QVERIFY(group->isEditing());
    b->setIsEditing(false);
    QVERIFY(!group->isEditing());

    // A group inside a group is still hit as a group.
    LineItem* c = fixture.add(QRectF(100.0, 100.0, 10.0, 10.0));
    ItemGroup* outer = fixture.group({group, c});
    QVERIFY(outer);
    QCOMPARE(group->parentItem(), outer);
    // Unlike a line box, which stops being hit on its own once it is a member.
    QVERIFY(group->isHitTestRelevant());

    ItemGroup empty;
    QVERIFY(!empty.hasContent());
}

void TestGroups::groupViewIsShapedByItsMembers()
{
    Fixture fixture;
    LineItem* a = fixture.add(QRectF(10.0, 10.0, 20.0, 10.0));
    LineItem* b = fixture.add(QRectF(50.0, 30.0, 10.0, 10.0));
    ItemGroup* group = fixture.group({a, b});
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* sheetView = fixture.sheet->graphicsItem(&scene);
    scene.addItem(sheetView);
    auto* view = qgraphicsitem_cast<ItemGroupGraphics*>(group->graphicsItem(&scene));
    QVERIFY(view);
    QCOMPARE(view->pos(), QPointF(10.0, 10.0));
    // The view's rect starts at its own origin; where the group lies is carried by the view's
    // position alone.
    QCOMPARE(view->boundingRect(), QRectF(0.0, 0.0, 50.0, 30.0));
    QCOMPARE(view->childItems(), (QList<QGraphicsItem*>{a->graphicsItem(&scene), b->graphicsItem(&scene)}));
    QVERIFY(view->handlesChildEvents());
    // Hit where a member is, not in the gap between them.
    const QPainterPath shape = view->shape();
    // In the group's coordinates the members cover x 0..20, y 0..10 and x 40..50, y 20..30. The
    // last point, (30, 15), is inside the bounding rect but in neither member.
    QVERIFY(shape.contains(QPointF(5.0, 5.0)));
    QVERIFY(shape.contains(QPointF(45.0, 25.0)));
    QVERIFY(!shape.contains(QPointF(30.0, 15.0)));
}

int main(int argc, char** argv)
{
    // The tests that build a GraphicsScene need the application object, so it is created before
    // any of them runs.
    QApplication application(argc, argv);
    TestGroups test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groups.moc"
