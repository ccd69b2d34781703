/*
 * Checks how page items, layers and their sheet behave inside a project: which calls change the
 * tree, which add an undo step, what gets announced and who owns an object once it is taken out.
 * Most tests build a Fixture, place items through its add(), which bypasses the undo stack, and
 * then compare the tree, the stack and the recorded changes around one operation. Because add()
 * still records announcements, a test that examines them clears the list first. Rows from the
 * _data slots drive the test slot of the same name, and the last test builds trees on a worker
 * thread.
 */
#include "WarningCatcher.h"
#include "edit/RemoveItemUndoCommand.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/calendar/CalendarItem.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineTextItemStyle.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePackPreset.h"
#include "view/items/LayerGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// One announcement of the tree, as panels and views receive it.
struct Change {
    PropertyObserver* observer;
    PropertyKeyType key;
    QVariant oldValue;
    QVariant newValue;
};

// A project with one sheet of three layers (background, current, foreground), observed and with
// its undo stack, as the editor works on it. Built without the document manager.
struct Fixture {
    // The only member that frees anything here; sheet and current are plain pointers that the
    // fixture itself never deletes.
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    Layer* current = nullptr;
    // Announcements in the order they arrive, including those made while the undo stack is locked.
    QList<Change> changes;

    // The connected lambda captures this, so a fixture has to stay at the address where it was
    // built. Moving one would leave the lambda appending to the old object.
    explicit Fixture(const QSizeF& size = QSizeF(200.0, 100.0))
        : project(std::make_unique<Project>())
    {
        sheet = new Sheet();
        sheet->setSize(size);
        // The order fixes the indexes that tests rely on: background is 0 and first(), current is
        // 1, foreground is 2 and last().
        for (Layer::LayerType type : {Layer::BackgroundLayer, Layer::CurrentLayer, Layer::ForegroundLayer}) {
            Layer* layer = new Layer();
            layer->init(type, size);
            sheet->appendLayer(layer);
            if (type == Layer::CurrentLayer)
                current = layer;
        }
        sheet->setProject(project.get());
        project->setupCustomObservations();
        // Connected last, so nothing announced while the tree is being built ends up in changes.
        // The project is also the context object, which ends the connection together with it.
        QObject::connect(project.get(), &RootPropertyObserver::propertyDidChange, project.get(),
                         [this](PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue) {
                             changes.append(Change{observer, key, oldValue, newValue});
                         });
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Keeps order and duplicates, so a test can compare a whole sequence or count how often one
    // key occurs.
    QList<PropertyKeyType> keys() const
    {
        QList<PropertyKeyType> result;
        for (const Change& change : changes)
            result.append(change.key);
        return result;
    }

    // A new item of kind T at the top of the current layer, added without an undo step.
    template <class T>
    T* add(const QPointF& pos = QPointF(10.0, 10.0), const QSizeF& size = QSizeF(40.0, 30.0), Item* parent = nullptr)
    {
        T* item = new T();
        item->init(pos, size);
        // The lock spans just the append. The stack stays as it was, which lets tests count steps
        // from zero right after adding their items.
        project->lockUndoStack();
        (parent ? parent : current)->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// Takes any Item, a layer included. The list runs from bottom to top, and the place of an item in
// it is its zValue.
QList<Item*> childrenOf(const Item* parent)
{
    return parent->items();
}

// Counts the reactions of an item to its tree's changes.
class CountingItem : public Item
{
    Q_OBJECT

public:
    using Item::Item;
    // Set back to zero by the test once setup is finished, so that only the change under test is
    // counted.
    int reactions = 0;

protected:
    // Counts every call whatever the observer or key, and does not pass it on to the base class.
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override
    {
        ++reactions;
    }
};

} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills a table, and the
// slot without that ending then runs once per row.
class TestItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fuzzyAndExactSetters_data();
    void fuzzyAndExactSetters();
    void nonFiniteGeometryIsIgnored();
    void rotationKeepsThePivot();
    void zValueClampsAndReorders();
    void editingRaisesAndRestoresWithoutUndo();
    void lockedInsertMovesFromTheOldParent();
    void imageCounters_data();
    void imageCounters();
    void insertIndexIsClampedAndCyclesRefused();
    void removedItemBelongsToItsCommand();
    void groupPositionsAndImageIds();
    void geometryPermission();
    void screenShotTurnsBothWays();
    void layerFollowsTheSheetSize();
    void layerTypeAttribute_data();
    void layerTypeAttribute();
    void layerCommandOwnsTheRemovedLayer();
    void layerViewsFollowTheTree();
    void defaultStylePerKind_data();
    void defaultStylePerKind();
    void styleChangeKeepsThePreviousStyle();
    void themePackPresetReplacesColoursAndImages();
    void repeatedSetupReactsOnce();
    void uuidsAreUnique();
    void debugLine();
    void workerBuiltTreesEndOnTheMainThread();
};

void TestItems::fuzzyAndExactSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("value");
    // True when the write must take effect, which means one undo step and one announcement; false
    // when it must leave no trace.
    QTest::addColumn<bool>("changes");

    // At zero a purely relative comparison would call 0 and 1e-13 different, since the permitted
    // difference shrinks to nothing. This row needs an absolute tolerance as well.
    QTest::newRow("point below the tolerance at 0") << QByteArray("pos") << QVariant(QPointF(0.0, 0.0))
                                                    << QVariant(QPointF(0.0, 1e-13)) << false;
    QTest::newRow("point within the relative tolerance")
        << QByteArray("pos") << QVariant(QPointF(1.0, 1.0)) << QVariant(QPointF(1.0000000000001, 1.0)) << false;
    // The difference is 1e-8 of the value, against 1e-13 in the row before, so the two rows
    // enclose the tolerance from both sides.
    QTest::newRow("point beyond the tolerance") << QByteArray("pos") << QVariant(QPointF(1.0, 1.0))
                                                << QVariant(QPointF(1.00000001, 1.0)) << true;
    // A difference of 1e-13 on 50 is a relative one of about 2e-15.
    QTest::newRow("size within the relative tolerance") << QByteArray("size") << QVariant(QSizeF(50.0, 20.0))
                                                        << QVariant(QSizeF(50.0000000000001, 20.0)) << false;
    QTest::newRow("rotation origin below the tolerance")
        << QByteArray("rotationOrigin") << QVariant(QPointF(0.5, 0.0)) << QVariant(QPointF(0.5, 1e-13)) << false;
    // Doubles near 10 lie about 1.8e-15 apart, so adding 1e-14 gives a truly different number. A
    // fuzzy comparison would swallow it, but the angle has to take it.
    QTest::newRow("rotation is exact") << QByteArray("rotation") << QVariant(10.0) << QVariant(10.0 + 1e-14) << true;
    QTest::newRow("same rotation") << QByteArray("rotation") << QVariant(10.0) << QVariant(10.0) << false;
    QTest::newRow("same lock") << QByteArray("geometryLock") << QVariant(true) << QVariant(true) << false;
    QTest::newRow("visibility") << QByteArray("isVisible") << QVariant(true) << QVariant(false) << true;
}

void TestItems::fuzzyAndExactSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, start);
    QFETCH(QVariant, value);
    QFETCH(bool, changes);

    Fixture fixture;
    LineItem* item = fixture.add<LineItem>();
    fixture.project->lockUndoStack();
    // Writing by name lets one test body serve all the properties. The start value goes in under
    // the lock so that it adds no step of its own.
    QVERIFY(item->setProperty(property.constData(), start));
    fixture.project->unlockUndoStack();
    fixture.changes.clear();
    const int commands = fixture.undo()->count();

    // setProperty returns true for a declared property even if the setter then ignores the value,
    // so this proves only that the name and type fit.
    QVERIFY(item->setProperty(property.constData(), value));

    QCOMPARE(fixture.undo()->count(), commands + (changes ? 1 : 0));
    int announced = 0;
    // Only the tested property is counted, because one write can announce others too: a new
    // rotation also announces pos. Going through QByteArray compares the text of the key.
    for (const Change& change : std::as_const(fixture.changes))
        announced += QByteArray(change.key) == property ? 1 : 0;
    QCOMPARE(announced, changes ? 1 : 0);
    if (changes) {
        QCOMPARE(item->property(property.constData()), value);
        fixture.undo()->undo();
        QCOMPARE(item->property(property.constData()), start);
    } else {
        QCOMPARE(item->property(property.constData()), start);
    }
}

// NaN is unequal to everything, itself included, so a setter that only asks whether the value
// differs would accept it and add a step. Non-finite input therefore has to be turned away
// separately.
void TestItems::nonFiniteGeometryIsIgnored()
{
    Fixture fixture;
    LineItem* item = fixture.add<LineItem>(QPointF(1.0, 2.0), QSizeF(3.0, 4.0));
    fixture.changes.clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    // One bad coordinate rejects the whole point: the valid 0.0 for y must not be taken over
    // either, so y is still 2.0 at the end.
    item->setPos(QPointF(nan, 0.0));
    item->setPos(QPointF(0.0, infinity));
    item->setSize(QSizeF(-infinity, 1.0));
    item->setRotation(nan);
    item->setRotation(infinity);
    item->setRotationOrigin(QPointF(nan, nan));
    // Writing a single coordinate has to refuse NaN just as setPos does.
    item->setX(nan);

    QCOMPARE(item->pos(), QPointF(1.0, 2.0));
    QCOMPARE(item->size(), QSizeF(3.0, 4.0));
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->rotationOrigin(), QPointF(0.5, 0.5));
    QCOMPARE(fixture.undo()->count(), 0);
    QVERIFY(fixture.changes.isEmpty());
}

void TestItems::rotationKeepsThePivot()
{
    Fixture fixture;
    LineItem* item = fixture.add<LineItem>(QPointF(0.0, 0.0), QSizeF(100.0, 50.0));
    // The origin is a fraction of the size, not a length: 0.5, 0.5 on a 100 x 50 item is the point
    // 50, 25.
    QCOMPARE(item->rotationOrigin(), QPointF(0.5, 0.5));
    fixture.changes.clear();

    item->setRotation(90.0);

    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(item->rotation(), 90.0);
    // With y pointing down, a turn by 90 degrees takes the centre offset (50, 25) to (-25, 50).
    // Keeping the centre at (50, 25) needs pos = (50 + 25, 25 - 50) = (75, -25).
    QVERIFY(PropertyObserver::isSameValue(item->pos(), QPointF(75.0, -25.0)));
    QTransform placement;
    // Translate comes before rotate, so a mapped point is first turned about the item's own corner
    // and then moved to pos. The other order would turn pos as well.
    placement.translate(item->pos().x(), item->pos().y());
    placement.rotate(item->rotation());
    const QPointF centre = placement.map(QPointF(50.0, 25.0));
    // Sine and cosine leave rounding errors, so the centre is compared with a small absolute
    // margin instead of exactly.
    QVERIFY2(std::abs(centre.x() - 50.0) < 1e-9 && std::abs(centre.y() - 25.0) < 1e-9,
             qPrintable(QStringLiteral("centre moved to %1, %2").arg(centre.x()).arg(centre.y())));
    // Both the position and the angle are announced; only the angle is a step of its own.
    QCOMPARE(fixture.keys(), (QList<PropertyKeyType>{PropertyKeys::pos, PropertyKeys::rotation}));

    // A single undo has to restore both values, as the position shift has no step of its own. Redo
    // must bring back the shifted position and not just the angle.
    fixture.undo()->undo();
    QCOMPARE(item->rotation(), 0.0);
    QVERIFY(PropertyObserver::isSameValue(item->pos(), QPointF(0.0, 0.0)));
    fixture.undo()->redo();
    QVERIFY(PropertyObserver::isSameValue(item->pos(), QPointF(75.0, -25.0)));

    // A negative angle about the top-left corner leaves the position alone.
    item->setRotationOrigin(QPointF(0.0, 0.0));
    // The item is still turned by 90 degrees when its origin changes, so the check below also
    // fails if setting the origin moves the position.
    item->setRotation(-30.0);
    QVERIFY(PropertyObserver::isSameValue(item->pos(), QPointF(75.0, -25.0)));
}

void TestItems::zValueClampsAndReorders()
{
    Fixture fixture;
    LineItem* first = fixture.add<LineItem>();
    LineItem* second = fixture.add<LineItem>();
    LineItem* third = fixture.add<LineItem>();
    fixture.changes.clear();

    // Three siblings allow 0 to 2, so 99999 becomes 2. The item is moved rather than swapped, and
    // the other two keep their relative order.
    first->setZValue(99999);
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{second, third, first}));
    QCOMPARE(first->zValue(), 2);
    QCOMPARE(fixture.undo()->count(), 1);
    QVERIFY(fixture.keys().contains(PropertyKeys::reorderItem));

    // Anything below the range becomes 0, which here restores the order in which the items were
    // added.
    first->setZValue(-5);
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{first, second, third}));
    QCOMPARE(fixture.undo()->count(), 2);

    // An item that is already at the requested place must not leave an empty step on the stack.
    third->setZValue(third->zValue());
    QCOMPARE(fixture.undo()->count(), 2);

    fixture.undo()->undo();
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{second, third, first}));
    fixture.undo()->undo();
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{first, second, third}));

    // The property writes by name too, truncating the number.
    QVERIFY(first->setProperty("zValue", 1.9));
    // Rounding would have given 2 for 1.9; truncation gives 1, one place above the 0 where the
    // item stands after the undo.
    QCOMPARE(first->zValue(), 1);
}

void TestItems::editingRaisesAndRestoresWithoutUndo()
{
    Fixture fixture;
    LineItem* first = fixture.add<LineItem>();
    fixture.add<LineItem>();
    fixture.add<LineItem>();
    fixture.changes.clear();

    // Editing lifts the item from 0 to the top, and ending it has to find the way back to 0. The
    // place held before editing must be remembered in between.
    first->setIsEditing(true);
    QCOMPARE(first->zValue(), 2);
    QVERIFY(first->isEditing());
    first->setIsEditing(false);
    QCOMPARE(first->zValue(), 0);
    QVERIFY(!first->isEditing());

    QCOMPARE(fixture.undo()->count(), 0);
    // One announcement for starting and one for ending. Only isEditing is counted, so the test
    // leaves open what the raising itself announces.
    QCOMPARE(fixture.keys().count(PropertyKeys::isEditing), 2);
}

void TestItems::lockedInsertMovesFromTheOldParent()
{
    Fixture fixture;
    ItemGroup* group = fixture.add<ItemGroup>();
    LineItem* line = fixture.add<LineItem>(QPointF(), QSizeF(5.0, 5.0), group);
    fixture.changes.clear();

    fixture.project->lockUndoStack();
    // The line still belongs to the group here. Inserting it elsewhere has to detach it first, or
    // it would be listed under two parents.
    fixture.current->insertItem(0, line);
    fixture.project->unlockUndoStack();

    QCOMPARE(fixture.keys(), (QList<PropertyKeyType>{PropertyKeys::beforeRemoveItem, PropertyKeys::removeItem,
                                                     PropertyKeys::insertItem}));
    // Index 1 is the removal, sent by the old parent, and index 2 the insertion, sent by the new
    // one. An observer thus sees the line leave before it arrives.
    QCOMPARE(fixture.changes.at(1).observer, group);
    QCOMPARE(fixture.changes.at(2).observer, fixture.current);
    QCOMPARE(fixture.changes.at(2).newValue.value<Item*>(), line);
    QVERIFY(group->items().isEmpty());
    QCOMPARE(line->parentItem(), fixture.current);
    // Index 0 puts the line below the group, which was the only child of the layer until now.
    QCOMPARE(childrenOf(fixture.current).first(), line);
}

// Only plain image boxes are counted, and each placement goes to one of two counters depending on
// the layout mode. Stickers and backgrounds change neither.
void TestItems::imageCounters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<int>("withAutoLayout");
    QTest::addColumn<int>("withoutAutoLayout");

    QTest::newRow("image box, automatic layout") << "ImageItem" << true << 1 << 0;
    QTest::newRow("image box, manual layout") << "ImageItem" << false << 0 << 1;
    QTest::newRow("sticker") << "StickerItem" << true << 0 << 0;
    QTest::newRow("background") << "BackgroundImageItem" << false << 0 << 0;
}

void TestItems::imageCounters()
{
    QFETCH(QString, kind);
    QFETCH(bool, autoLayout);
    QFETCH(int, withAutoLayout);
    QFETCH(int, withoutAutoLayout);

    Fixture fixture;
    // Set before the item is appended, since the mode in force at placement decides which counter
    // grows.
    fixture.project->setAutoLayoutActive(autoLayout);
    Item* item = dynamic_cast<Item*>(Storable::construct(kind));
    // The cast gives null if the name yields no item, and the test stops before using it.
    QVERIFY(item);
    item->init(QPointF(1.0, 1.0), QSizeF(10.0, 10.0));

    // Appended without the lock, unlike in add(), so this takes the path that pushes an undo
    // command.
    fixture.current->appendItem(item);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("item added"));
    QCOMPARE(item->parentItem(), fixture.current);
    QCOMPARE(fixture.project->countImagesWithAutoLayout(), withAutoLayout);
    QCOMPARE(fixture.project->countImagesWithoutAutoLayout(), withoutAutoLayout);

    // The counters are statistics of placements: undo and redo leave them.
    fixture.undo()->undo();
    // Undo takes the item out of its parent without deleting it, as redo needs the same object
    // again.
    QVERIFY(!item->parent());
    fixture.undo()->redo();
    // After the placement, one undo and one redo, the image box with automatic layout still counts
    // 1: not 0 from the undo and not 2 from the redo.
    QCOMPARE(fixture.project->countImagesWithAutoLayout(), withAutoLayout);
    QCOMPARE(fixture.project->countImagesWithoutAutoLayout(), withoutAutoLayout);
}

void TestItems::insertIndexIsClampedAndCyclesRefused()
{
    Fixture fixture;
    LineItem* a = fixture.add<LineItem>();
    LineItem* b = fixture.add<LineItem>();
    LineItem* low = new LineItem();
    low->init(QPointF(), QSizeF(1.0, 1.0));
    LineItem* high = new LineItem();
    high->init(QPointF(), QSizeF(1.0, 1.0));

    // The index is limited to the range from 0 to the number of children: -3 becomes 0, and 99
    // becomes 3, behind low, a and b.
    fixture.current->insertItem(-3, low);
    fixture.current->insertItem(99, high);
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{low, a, b, high}));
    fixture.undo()->undo();
    fixture.undo()->undo();
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{a, b}));
    // Redo has to arrive at the clamped places again, so both items return exactly where they
    // first went.
    fixture.undo()->redo();
    fixture.undo()->redo();
    QCOMPARE(childrenOf(fixture.current), (QList<Item*>{low, a, b, high}));

    ItemGroup* outer = fixture.add<ItemGroup>();
    ItemGroup* inner = fixture.add<ItemGroup>(QPointF(), QSizeF(5.0, 5.0), outer);
    const int commands = fixture.undo()->count();
    // Outer already contains inner, so this would close a loop. The next call tries the same with
    // an item as its own parent.
    inner->insertItem(0, outer);
    outer->insertItem(0, outer);
    // Refusal must not depend on the undo command, so a third loop is tried with the stack locked,
    // this time placing the layer inside its own descendant.
    fixture.project->lockUndoStack();
    inner->insertItem(0, fixture.current);
    fixture.project->unlockUndoStack();

    // A refused insertion must leave no step, and it must not have detached anything from its old
    // parent before refusing.
    QCOMPARE(fixture.undo()->count(), commands);
    QCOMPARE(outer->items(), (QList<Item*>{inner}));
    QVERIFY(inner->items().isEmpty());
    QCOMPARE(outer->parentItem(), fixture.current);
    QCOMPARE(fixture.current->sheet(), fixture.sheet);
}

void TestItems::removedItemBelongsToItsCommand()
{
    Fixture fixture;
    // A QPointer turns null when its object is deleted, which lets the test ask about an item
    // after it may be gone.
    QPointer<LineItem> removed = fixture.add<LineItem>();
    QPointer<LineItem> moved = fixture.add<LineItem>();
    ItemGroup* group = fixture.add<ItemGroup>();

    fixture.current->removeItem(removed);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("item removed"));
    QVERIFY(!removed->parent());
    QVERIFY(!fixture.current->items().contains(removed.data()));
    fixture.undo()->undo();
    // Undo returns the item to its old index 0, below the other two, and not to the top.
    QCOMPARE(removed->zValue(), 0);
    // Redone so that the item is outside the tree when the stack is cleared below; otherwise its
    // parent would own it.
    fixture.undo()->redo();

    // Taken out, then placed elsewhere: the second tree owns it now.
    fixture.current->removeItem(moved);
    group->appendItem(moved);
    QCOMPARE(moved->parentItem(), group);

    // Clearing destroys the commands. One of them still holds the parentless item and takes it
    // along, while the moved item has a new parent by now and must survive the command that once
    // removed it.
    fixture.undo()->clear();
    QVERIFY(removed.isNull());
    QVERIFY(!moved.isNull());
    QCOMPARE(moved->parentItem(), group);

    // Items that are deleted directly leave their parent's list.
    delete moved.data();
    QVERIFY(group->items().isEmpty());
}

void TestItems::groupPositionsAndImageIds()
{
    Fixture fixture;
    ItemGroup* group = fixture.add<ItemGroup>(QPointF(10.0, 10.0), QSizeF(100.0, 100.0));
    LineItem* member = fixture.add<LineItem>(QPointF(5.0, 5.0), QSizeF(5.0, 5.0), group);
    ImageItem* empty = fixture.add<ImageItem>(QPointF(), QSizeF(5.0, 5.0), group);
    ImageItem* filled = fixture.add<ImageItem>(QPointF(), QSizeF(5.0, 5.0), group);
    filled->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    ImageItem* loose = fixture.add<ImageItem>(QPointF(3.0, 4.0));

    // The group stands at 10, 10 and the line at 5, 5 inside it, which adds up to 15, 15. The
    // loose image lies directly on the layer and keeps its own coordinates.
    QCOMPARE(member->absolutePosition(), QPointF(15.0, 15.0));
    QCOMPARE(loose->absolutePosition(), QPointF(3.0, 4.0));
    // Inside a group, the group is the target for hits and its members are passed over.
    QVERIFY(!member->isHitTestRelevant());
    QVERIFY(group->isHitTestRelevant());
    QVERIFY(!empty->hasContent());
    // The image without a hash adds no empty entry to the set. The layer gathers hashes through
    // its groups, and loose has none, so both sets are equal.
    QCOMPARE(group->usedImageHashSet(), (QSet<QString>{QStringLiteral("0123456789abcdef0123456789abcdef")}));
    QCOMPARE(fixture.current->usedImageHashSet(), group->usedImageHashSet());
    QCOMPARE(member->layer(), fixture.current);
    QCOMPARE(member->sheet(), fixture.sheet);
    QCOMPARE(member->project(), fixture.project.get());
    // The upward search starts with the object itself, so a layer is its own layer.
    QCOMPARE(fixture.current->layer(), fixture.current);
    // A layer reports -1 although it stands at index 1 of the sheet, and writing a zValue must not
    // reorder the layers.
    QCOMPARE(fixture.current->zValue(), -1);
    fixture.current->setZValue(5);
    QCOMPARE(fixture.sheet->layers().indexOf(fixture.current), 1);
}

void TestItems::geometryPermission()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    TextItem* text = fixture.add<TextItem>();
    LineItem* line = fixture.add<LineItem>();
    LineItem* locked = fixture.add<LineItem>();
    // The item's own lock forbids changes in both layout modes, as the checks before and after the
    // switch show.
    locked->setGeometryLock(true);

    QVERIFY(image->canStartGeometryChange());
    QVERIFY(!locked->canStartGeometryChange());

    // Automatic layout takes over the geometry of images and texts but leaves lines free.
    fixture.project->setAutoLayoutActive(true);
    QVERIFY(!image->canStartGeometryChange());
    QVERIFY(!text->canStartGeometryChange());
    QVERIFY(line->canStartGeometryChange());
    QVERIFY(!locked->canStartGeometryChange());
    // Editing lifts the refusal for this image while automatic layout stays on.
    image->setIsEditing(true);
    QVERIFY(image->canStartGeometryChange());
    // Automatic layout keeps the frames of plain image boxes.
    QVERIFY(!image->isResizeAble());
}

void TestItems::screenShotTurnsBothWays()
{
    // No project, layer or undo stack is needed for rendering or for setting the angle.
    LineItem item;
    item.init(QPointF(), QSizeF(40.0, 20.0));
    const QImage flat = item.screenShot(true);
    // For 40 x 20 this gives 113.39 and 56.69, rounded to 113 x 57 pixels.
    QCOMPARE(flat.size(), QSize(qRound(40 * 2.834645669291339), qRound(20 * 2.834645669291339)));

    // At 30 degrees the box of a 40 x 20 item is about 44.6 x 37.3, or roughly 126 x 106 pixels
    // against 113 x 57. The opposite angle gives the same box, so the sign must not matter.
    for (double angle : {30.0, -30.0}) {
        item.setRotation(angle);
        const QImage turned = item.screenShot(true);
        // A turned 40 x 20 picture needs a larger box on both sides.
        QVERIFY2(turned.width() > flat.width() + 10 && turned.height() > flat.height() + 10,
                 qPrintable(QStringLiteral("%1 degrees gave %2 x %3").arg(angle).arg(turned.width()).arg(turned.height())));
        // With false the angle is left out, and the picture has the size of the unturned item.
        QCOMPARE(item.screenShot(false).size(), flat.size());
    }
}

void TestItems::layerFollowsTheSheetSize()
{
    Fixture fixture(QSizeF(100.0, 100.0));
    fixture.sheet->setSize(QSizeF(210.0, 297.0));
    // Resizing the sheet carries its three layers along in the same step. Separate steps for the
    // layers would make one undo restore only part of the page.
    QCOMPARE(fixture.undo()->count(), 1);
    for (Layer* layer : fixture.sheet->layers()) {
        QCOMPARE(layer->size(), QSizeF(210.0, 297.0));
        QCOMPARE(layer->pos(), QPointF(0.0, 0.0));
    }
    fixture.undo()->undo();
    for (Layer* layer : fixture.sheet->layers())
        QCOMPARE(layer->size(), QSizeF(100.0, 100.0));
    fixture.undo()->redo();
    QCOMPARE(fixture.current->size(), QSizeF(210.0, 297.0));
    // Undo and redo resize the layers as well, and doing so must not push further steps.
    QCOMPARE(fixture.undo()->count(), 1);
}

// Tells apart an absent attribute, which gives 1, and one that cannot be read as a number, which
// gives 0.
void TestItems::layerTypeAttribute_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("type");

    QTest::newRow("missing") << "<Layer/>" << 1;
    QTest::newRow("letters") << "<Layer type=\"ab\"/>" << 0;
    QTest::newRow("empty") << "<Layer type=\"\"/>" << 0;
    // This is 2 to the power of 32 plus 2. Cutting it down to 32 bits would give 2, the background
    // type, whereas a failed conversion gives 0.
    QTest::newRow("beyond int") << "<Layer type=\"4294967298\"/>" << 0;
    QTest::newRow("background") << "<Layer type=\"2\"/>" << 2;
    // Numbers are not checked against the known types, so a document with an unfamiliar one keeps
    // it.
    QTest::newRow("unknown kind kept as read") << "<Layer type=\"9\"/>" << 9;
    QTest::newRow("negative kind kept as read") << "<Layer type=\"-3\"/>" << -3;
}

void TestItems::layerTypeAttribute()
{
    QFETCH(QString, element);
    QFETCH(int, type);

    Layer layer;
    QVERIFY(layer.initFromData(element.toUtf8(), Storable::SaveModeDocument));
    QCOMPARE(int(layer.type()), type);

    // Saving and reading once more must give the same type for every row, including those whose
    // first value came from a fallback.
    QByteArray data;
    layer.saveToData(data, Storable::SaveModeDocument);
    Layer copy;
    QVERIFY(copy.initFromData(data, Storable::SaveModeDocument));
    QCOMPARE(int(copy.type()), type);
}

void TestItems::layerCommandOwnsTheRemovedLayer()
{
    Fixture fixture;
    QPointer<Layer> foreground = fixture.sheet->layers().last();
    // Placed in the layer to show later that its contents are deleted together with it.
    QPointer<LineItem> item = fixture.add<LineItem>(QPointF(), QSizeF(1.0, 1.0), foreground);

    fixture.sheet->removeLayer(foreground);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("layer removed"));
    QCOMPARE(fixture.sheet->layers().size(), 2);
    QVERIFY(!foreground->parent());
    fixture.undo()->undo();
    // Undo restores both the place at the end of the list and the link to the sheet.
    QCOMPARE(fixture.sheet->layers().last(), foreground.data());
    QCOMPARE(foreground->sheet(), fixture.sheet);
    fixture.undo()->redo();

    const int commands = fixture.undo()->count();
    // The layer is no longer in the sheet, so removing it again has to do nothing and push
    // nothing.
    fixture.sheet->removeLayer(foreground);
    QCOMPARE(fixture.undo()->count(), commands);

    // The removed layer has no parent, so its command is the last owner. Clearing the stack
    // deletes the layer, and the line inside goes with it.
    fixture.undo()->clear();
    QVERIFY(foreground.isNull());
    QVERIFY(item.isNull());
    QCOMPARE(fixture.sheet->layers().size(), 2);

    // An added layer that was undone goes with its command as well.
    QPointer<Layer> added = new Layer();
    added->init(Layer::CurrentLayer, fixture.sheet->size());
    fixture.sheet->appendLayer(added);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("layer added"));
    QCOMPARE(added->sheet(), fixture.sheet);
    // Undo detaches the layer and leaves it with the command, which deletes it when the stack is
    // cleared.
    fixture.undo()->undo();
    fixture.undo()->clear();
    QVERIFY(added.isNull());
    QCOMPARE(fixture.sheet->layers().size(), 2);
}

void TestItems::layerViewsFollowTheTree()
{
    Fixture fixture;
    LineItem* line = fixture.add<LineItem>();
    // Declared after the fixture and therefore destroyed before it, so the views of this scene go
    // while the items are still alive.
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* sheetView = fixture.sheet->graphicsItem(&scene);
    QVERIFY(sheetView);
    scene.addItem(sheetView);
    QCOMPARE(sheetView->childItems().size(), 3);
    // There is one view per item and scene: a second request returns the existing one instead of
    // building another.
    QCOMPARE(fixture.sheet->graphicsItem(&scene), sheetView);
    QGraphicsItem* layerView = fixture.current->graphicsItem(&scene);
    QCOMPARE(layerView->parentItem(), sheetView);
    QCOMPARE(layerView->type(), int(LayerGraphics::Type));
    // The line's view hangs under its layer's view.
    QVERIFY(line->graphicsItem(&scene));
    QCOMPARE(line->graphicsItem(&scene)->parentItem(), layerView);

    // A new layer joins the sheet's view in every scene; a removed one leaves it.
    Layer* added = new Layer();
    added->init(Layer::CurrentLayer, fixture.sheet->size());
    fixture.sheet->appendLayer(added);
    QCOMPARE(sheetView->childItems().size(), 4);
    fixture.sheet->removeLayer(added);
    QCOMPARE(sheetView->childItems().size(), 3);

    // A view deleted by its scene is forgotten, and the next request makes a new one.
    {
        GraphicsScene other(PaintContextThumbnail);
        QGraphicsItem* view = fixture.current->graphicsItem(&other);
        QVERIFY(view);
        // The scene owns what is added to it, so the view is deleted when other goes out of scope
        // at the end of this block.
        other.addItem(view);
    }
    // This scene may get the same address as the one just destroyed. A stale entry kept for that
    // address would then hand out a deleted view.
    GraphicsScene third(PaintContextThumbnail);
    QGraphicsItem* fresh = fixture.current->graphicsItem(&third);
    QVERIFY(fresh);
    third.addItem(fresh);
    QVERIFY(fresh != layerView);
    QCOMPARE(fixture.current->graphicsItem(&third), fresh);
    // No event loop runs in this test, so pending deleteLater calls are carried out here, while
    // the scenes still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestItems::defaultStylePerKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("style");

    QTest::newRow("image box") << "ImageItem" << "DefaultImageItemStyle";
    QTest::newRow("background") << "BackgroundImageItem" << "BackgroundColorItemStyle";
    QTest::newRow("spine background") << "SpineBackgroundImageItem" << "SpineBackgroundColorStyle";
    QTest::newRow("sticker (no entry of its own)") << "StickerItem" << "BackgroundColorItemStyle";
    QTest::newRow("text box") << "TextItem" << "DefaultTextItemStyle";
    QTest::newRow("spine text") << "SpineTextItem" << "SpineTextItemStyle";
    QTest::newRow("line") << "LineItem" << "BackgroundColorItemStyle";
    QTest::newRow("layer") << "Layer" << "BackgroundColorItemStyle";
    QTest::newRow("calendar grid") << "CalendarItem" << "";
}

void TestItems::defaultStylePerKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, style);

    // The item never joins a tree, so this pointer remains the owner and frees the object even if
    // the cast below fails.
    std::unique_ptr<Storable> made(Storable::construct(kind));
    Item* item = dynamic_cast<Item*>(made.get());
    QVERIFY(item);
    item->init(QPointF(1.0, 2.0), QSizeF(3.0, 4.0));
    QCOMPARE(item->itemStyle() ? item->itemStyle()->className() : QString(), style);
    // Not every kind has a style, so the parent is checked only where there is one. Being a child
    // of the item, the style is deleted with it.
    if (item->itemStyle())
        QCOMPARE(item->itemStyle()->parent(), item);
    QVERIFY(item->isVisible());
    QCOMPARE(item->rotationOrigin(), QPointF(0.5, 0.5));
}

void TestItems::styleChangeKeepsThePreviousStyle()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    QPointer<ItemStyle> previous = image->itemStyle();
    BackgroundColorItemStyle* next = new BackgroundColorItemStyle();

    image->setItemStyle(next);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("ItemStyle Changed"));
    QCOMPARE(image->itemStyle(), next);
    QCOMPARE(next->parent(), image);
    // The replaced style stays a child of the image, so undo can put the very same object back.
    QCOMPARE(previous->parent(), image);
    fixture.undo()->undo();
    QCOMPARE(image->itemStyle(), previous.data());
    fixture.undo()->redo();
    QCOMPARE(image->itemStyle(), next);

    // An item read without a style goes back to none.
    LineItem* plain = new LineItem();
    // A line that was initialised has a default style, as defaultStylePerKind shows; one read from
    // a bare element has none.
    QVERIFY(plain->initFromData("<LineItem/>", Storable::SaveModeDocument));
    fixture.project->lockUndoStack();
    fixture.current->appendItem(plain);
    fixture.project->unlockUndoStack();
    QVERIFY(!plain->itemStyle());
    plain->setItemStyle(nullptr);
    // The one step is the style change of the image above. Setting no style where there is none
    // must not add another.
    QCOMPARE(fixture.undo()->count(), 1);
    plain->setItemStyle(new BackgroundColorItemStyle());
    QVERIFY(plain->itemStyle());
    // The step has to cope with a null previous style and restore exactly that.
    fixture.undo()->undo();
    QVERIFY(!plain->itemStyle());
}

void TestItems::themePackPresetReplacesColoursAndImages()
{
    Fixture fixture;
    TextItem* text = fixture.add<TextItem>();
    ImageItem* image = fixture.add<ImageItem>();
    image->setImageHash(QStringLiteral("aaaa"));
    auto* style = qobject_cast<DefaultTextItemStyle*>(text->itemStyle());
    QVERIFY(style);
    fixture.project->lockUndoStack();
    style->setFillColor(QColor(10, 20, 30));
    fixture.project->unlockUndoStack();
    // The preset is matched against the original colours, so both are set to what its elements
    // name as originalValue.
    style->setOriginalFillColor(QColor(10, 20, 30));
    style->setOriginalTextColor(QColor(Qt::black));

    ThemePackPreset preset;
    // The colours are written as alpha, red, green and blue in hex: ff0a141e is the opaque 10, 20,
    // 30 set above and turns into red, while black text turns into green. The third element swaps
    // the image hash aaaa for bbbb.
    const QByteArray xml = "<ThemePackPreset identifier=\"p\">"
                           "<ThemePackChangeElement index=\"0\" value=\"ffff0000\" originalValue=\"ff0a141e\" type=\"0\"/>"
                           "<ThemePackChangeElement index=\"1\" value=\"ff00ff00\" originalValue=\"ff000000\" type=\"0\"/>"
                           "<ThemePackChangeElement index=\"2\" value=\"bbbb\" originalValue=\"aaaa\" type=\"1\"/>"
                           "</ThemePackPreset>";
    QVERIFY(preset.initFromData(xml, Storable::SaveModeDocument));
    QCOMPARE(preset.elements().size(), 3);

    // The macro joins the changes to both items into one step, so the single undo below restores
    // the fill colour and the image together.
    fixture.project->beginMacro(QStringLiteral("preset"));
    text->applyThemePackPreset(&preset);
    image->applyThemePackPreset(&preset);
    fixture.project->endMacro();

    QCOMPARE(style->fillColor(), QColor(Qt::red));
    QCOMPARE(style->format().foreground().color(), QColor(Qt::green));
    QCOMPARE(image->imageHash(), QStringLiteral("bbbb"));
    fixture.undo()->undo();
    QCOMPARE(style->fillColor(), QColor(10, 20, 30));
    QCOMPARE(image->imageHash(), QStringLiteral("aaaa"));
}

void TestItems::repeatedSetupReactsOnce()
{
    Fixture fixture;
    CountingItem* item = new CountingItem();
    item->init(QPointF(), QSizeF(1.0, 1.0));
    fixture.project->lockUndoStack();
    fixture.current->appendItem(item);
    fixture.project->unlockUndoStack();
    // Setup is repeated on purpose, first on the item and then on the whole project. Connections
    // added a second time would make one change arrive more than once.
    item->setupCustomObservations();
    fixture.project->setupCustomObservations();
    item->reactions = 0;

    // The change happens on the background layer, not on the item or its own layer, so it reaches
    // the item as news from the tree.
    fixture.sheet->layers().first()->setIsVisible(false);
    QCOMPARE(item->reactions, 1);
}

void TestItems::uuidsAreUnique()
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        ImageItem item;
        item.init(QPointF(), QSizeF(1.0, 1.0));
        QVERIFY(item.uuid().startsWith(QLatin1Char('{')) && item.uuid().endsWith(QLatin1Char('}')));
        seen.insert(item.uuid());
    }
    // The set drops duplicates, so 50 entries mean that no two items shared an identifier.
    QCOMPARE(seen.size(), 50);

    // Stable while the item lives, new when it is initialised or read again.
    ImageItem item;
    item.init(QPointF(), QSizeF(1.0, 1.0));
    const QString first = item.uuid();
    // Asking twice must not create a new identifier.
    QCOMPARE(item.uuid(), first);
    QByteArray saved;
    item.saveToData(saved, Storable::SaveModeDocument);
    // The item reads back its own saved data and still gets a new identifier, so a loaded copy
    // never shares one with its source.
    QVERIFY(item.initFromData(saved, Storable::SaveModeDocument));
    const QString read = item.uuid();
    QVERIFY(read != first);
    QCOMPARE(item.uuid(), read);
    item.init(QPointF(), QSizeF(1.0, 1.0));
    QVERIFY(item.uuid() != read && item.uuid() != first);
}

void TestItems::debugLine()
{
    ImageItem loose;
    loose.init(QPointF(1.5, 2.0), QSizeF(3.0, 4.0));
    // Without a parent there is no project, sheet or layer to name, so the line shows dashes, an
    // empty s() and -1 for the indexes. The box holds no image, hence content(0).
    QCOMPARE(loose.debug(), QStringLiteral("p(--, --) s() l(-1) ImageItem(index(-1) coord(QRectF(1.5, 2 3x4)) content(0))"));

    Fixture fixture;
    fixture.add<LineItem>();
    LineItem* second = fixture.add<LineItem>(QPointF(0.25, 1.0), QSizeF(2.0, 3.0));
    // The line was added second, hence index(1), and it counts as content without holding any
    // image.
    QCOMPARE(second->debug(), QStringLiteral("p(, --) s(1) l(1) LineItem(index(1) coord(QRectF(0.25, 1 2x3)) content(1))"));
}

void TestItems::workerBuiltTreesEndOnTheMainThread()
{
    // Started before any object exists, because Qt reports a parent in another thread only as a
    // warning and then leaves the parent unset.
    WarningCatcher catcher;

    Layer* layer = nullptr;
    // A tree of the main thread that a worker reads into.
    ImageItem* read = new ImageItem();
    // The worker writes layer through a reference to a local variable, so this function has to
    // wait for the thread before it reads the pointer or returns.
    QThread* worker = QThread::create([&layer, read] {
        layer = new Layer();
        layer->init(Layer::CurrentLayer, QSizeF(100.0, 100.0));
        ItemGroup* group = new ItemGroup();
        group->init(QPointF(), QSizeF(50.0, 50.0));
        ImageItem* image = new ImageItem();
        image->init(QPointF(1.0, 1.0), QSizeF(10.0, 10.0));
        group->appendItem(image);
        layer->appendItem(group);
        // Not initialised, so still the worker's until it joins the tree.
        LineItem* bare = new LineItem();
        group->appendItem(bare);

        // Source and its child live and die on the worker. Only the saved bytes reach read, which
        // belongs to the main thread, so new children have to be created for it there.
        ImageItem source;
        source.init(QPointF(), QSizeF(5.0, 5.0));
        LineItem* child = new LineItem();
        child->init(QPointF(), QSizeF(1.0, 1.0));
        source.appendItem(child);
        QByteArray data;
        source.saveToData(data, Storable::SaveModeCopy);
        read->initFromData(data, Storable::SaveModeCopy);
    });
    worker->start();
    // Waiting also guarantees that everything the worker wrote is visible to this thread.
    QVERIFY(worker->wait(30000));
    delete worker;
    const QStringList warnings = catcher.stop();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QThread* main = QCoreApplication::instance()->thread();
    QVERIFY(layer && read);
    // Ownership is taken only now, when the worker is finished with both trees, and the smart
    // pointers free them at the end.
    std::unique_ptr<Layer> ownedLayer(layer);
    std::unique_ptr<ImageItem> ownedRead(read);
    QList<QObject*> objects{layer, read};
    // The search goes through all levels but follows QObject parents only. An object whose parent
    // was never set would be missing from the count below.
    objects += layer->findChildren<QObject*>();
    objects += read->findChildren<QObject*>();
    // The layer, the group, the box with its correction effect and the bare line with their styles;
    // the read box with its correction effect and its line with theirs; each style's outline and
    // each image style's effect list.
    QCOMPARE(objects.size(), 20);
    // Qt lets an object be moved only by the thread it lives in, so the worker itself had to hand
    // over each of these. Otherwise they would still belong to a thread that has ended.
    for (QObject* object : objects)
        QCOMPARE(object->thread(), main);
    ItemGroup* group = qobject_cast<ItemGroup*>(layer->items().value(0));
    QVERIFY(group);
    // Being listed in items() is not enough: the QObject parent has to match too, also for the
    // bare line that changed threads when it was appended.
    QCOMPARE(group->parent(), layer);
    QCOMPARE(group->items().value(0)->parent(), group);
    QCOMPARE(group->items().value(1)->parent(), group);
    QCOMPARE(read->items().size(), 1);
    QCOMPARE(read->items().first()->parent(), read);
}

int main(int argc, char** argv)
{
    // Needed before any view or image is made, and declared before the test object so that it
    // outlives it. The return value of qExec becomes the exit code, which is zero when nothing
    // failed.
    QApplication application(argc, argv);
    TestItems test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_items.moc"
