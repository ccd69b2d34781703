/*
 * Checks how property setters, the root observer and its undo stack work together. A setter that
 * really changes a value puts one command on the root's stack and makes the root announce the
 * change; undo and redo announce it again without adding commands. Between beginChanges and
 * endChanges the stack is locked, values are written directly, and only the net change of each
 * property enters one macro. Trees without a root or without a stack apply values but record
 * nothing. Each test gets a fresh root, stack and shape, so no undo state carries over.
 */
#include "edit/PropertyUndoCommand.h"
#include "model/persistence/PropertyObserver.h"
#include "model/persistence/RootPropertyObserver.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <limits>
#include <memory>

namespace {
// Keys are compared by address, so setters and expectations have to use these same arrays; a
// literal with equal text need not match. The first four texts are also the names of Shape's
// properties, while kFake names none of them.
const char kOpacity[] = "opacity";
const char kPos[] = "pos";
const char kName[] = "name";
const char kMoving[] = "moving";
const char kFake[] = "reorderItem";
} // namespace

// A small model object with one property of each comparison kind.
class Shape : public PropertyObserver
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(bool moving READ moving WRITE setMoving)

public:
    using PropertyObserver::PropertyObserver;

    double opacity() const { return mOpacity; }
    QPointF pos() const { return mPos; }
    QString name() const { return mName; }
    bool moving() const { return mMoving; }

    // changeProperty gets the field, the new value, the key and the undo text, and it decides
    // whether anything changed. The comparison depends on the type: numbers exactly, points with a
    // tolerance, strings by equality.
    void setOpacity(double value) { changeProperty(mOpacity, value, kOpacity, QStringLiteral("Shape opacity changed")); }
    void setPos(const QPointF& value) { changeProperty(mPos, value, kPos, QStringLiteral("Shape position changed")); }
    void setName(const QString& value) { changeProperty(mName, value, kName, QStringLiteral("Shape name changed")); }
    // A flag of the interaction itself: neither recorded nor undone.
    void setMoving(bool value) { mMoving = value; }

    // Collects the keys handed to the topmost observer of a tree that has no root. When a child
    // changes, the key lands in the list of the top object and the child's own list stays empty.
    void customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                   const QVariant& newValue) override
    {
        rootlessChanges.append(key);
    }

    QList<PropertyKeyType> rootlessChanges;

private:
    // The tests undo back to these defaults and compare with 1.0, a null point and an empty name,
    // so changing one here breaks their expectations.
    double mOpacity = 1.0;
    QPointF mPos;
    QString mName;
    bool mMoving = false;
};

// Listens to its root the way panels and graphics items do.
class Listener : public PropertyObserver
{
    Q_OBJECT

public:
    using PropertyObserver::PropertyObserver;
    QList<PropertyKeyType> keys;

public Q_SLOTS:
    // Keeps the keys in order of arrival and ignores the values. A slot connected twice would show
    // up as a repeated key.
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue)
    {
        keys.append(propertyKey);
    }
};

class TestPropertyObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void setterProtocol_data();
    void setterProtocol();
    void changesTravelUpTheParentChain();
    void rootlessAndInertTrees();
    void interactiveChangeIsOneMacro();
    void interactionBackToStartLeavesNoStep();
    void beginChangesWhileOpenClosesTheFirst();
    void emptyChangeTextKeepsUndoWorking();
    void restoreChangesAndSwitches();
    void objectDeletedWhileChanging();
    void macrosGroupCommands();
    void fakeChangesAndListeners();
    void listenerConnectsOncePerRoot();

private:
    std::unique_ptr<RootPropertyObserver> mRoot;
    // The tests never delete this pointer themselves; cleanup clears it together with the root,
    // and init sets it again.
    Shape* mShape = nullptr;
};

void TestPropertyObserver::initTestCase()
{
    // Known by name from the start, before anything registers them on purpose.
    QVERIFY(QMetaType::fromName("PropertyKeyType").isValid());
    // The name has to lead to the very type used in C++, not just to some valid type.
    QCOMPARE(QMetaType::fromName("PropertyKeyType"), QMetaType::fromType<PropertyKeyType>());
    QVERIFY(QMetaType::fromName("DisplayMode").isValid());
}

void TestPropertyObserver::init()
{
    PropertyObserver::registerMetaTypes();
    mRoot = std::make_unique<RootPropertyObserver>();
    // Without this call the root stays locked and records nothing, as rootlessAndInertTrees shows.
    mRoot->setupUndoStack();
    mShape = new Shape();
    mShape->setParentObserver(mRoot.get());
}

void TestPropertyObserver::cleanup()
{
    mRoot.reset();
    mShape = nullptr;
}

// Each row gives a start value, the next value, whether that counts as a change, and the undo text
// expected if it does.
void TestPropertyObserver::setterProtocol_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("next");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("text");

    // NaN is unequal even to itself, so under an exact comparison setting it again is a change.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("number equal") << QByteArray(kOpacity) << QVariant(0.5) << QVariant(0.5) << false << QString();
    // Doubles just above 0.5 lie about 1.1e-16 apart, so adding 1e-15 gives a different value,
    // about nine steps away.
    QTest::newRow("number compares exactly") << QByteArray(kOpacity) << QVariant(0.5) << QVariant(0.5 + 1e-15) << true
                                             << "Shape opacity changed";
    QTest::newRow("nan always changes") << QByteArray(kOpacity) << QVariant(nan) << QVariant(nan) << true
                                        << "Shape opacity changed";
    // The tolerance is relative, as in qFuzzyCompare: the difference times 1e12 may not exceed the
    // smaller value. Here 1e-11 gives 10, which is below 100, so the points are equal; in the next
    // row 1e-9 gives 1000 and they differ.
    QTest::newRow("point within tolerance") << QByteArray(kPos) << QVariant(QPointF(100, 200))
                                            << QVariant(QPointF(100 + 1e-11, 200)) << false << QString();
    QTest::newRow("point beyond tolerance") << QByteArray(kPos) << QVariant(QPointF(100, 200))
                                            << QVariant(QPointF(100 + 1e-9, 200)) << true << "Shape position changed";
    // A relative tolerance is useless against zero, so an absolute bound applies there: 1e-13
    // still counts as zero, 1e-11 in the next row no longer does.
    QTest::newRow("point near zero within") << QByteArray(kPos) << QVariant(QPointF(0, 5))
                                            << QVariant(QPointF(1e-13, 5)) << false << QString();
    QTest::newRow("point near zero beyond") << QByteArray(kPos) << QVariant(QPointF(0, 5))
                                            << QVariant(QPointF(1e-11, 5)) << true << "Shape position changed";
    QTest::newRow("text equal") << QByteArray(kName) << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a"))
                                << false << QString();
    QTest::newRow("text changed") << QByteArray(kName) << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b"))
                                  << true << "Shape name changed";
}

void TestPropertyObserver::setterProtocol()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, start);
    QFETCH(QVariant, next);
    QFETCH(bool, changes);
    QFETCH(QString, text);

    // The start value is set up as the project does while it reads: with the stack locked.
    mRoot->lockUndoStack();
    // Goes through the setter by property name, so the same code serves every row. While the stack
    // is locked the value is assigned without a command, which leaves the count at 0.
    mShape->setProperty(property.constData(), start);
    mRoot->unlockUndoStack();
    QUndoStack* stack = mRoot->undoStack();
    QCOMPARE(stack->count(), 0);

    // Created after the start value is set, so it counts only what the next value causes.
    QSignalSpy changed(mRoot.get(), &PropertyObserver::propertyDidChange);
    mShape->setProperty(property.constData(), next);
    if (!changes) {
        QCOMPARE(stack->count(), 0);
        QCOMPARE(changed.count(), 0);
        return;
    }

    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), text);
    const auto* command = dynamic_cast<const PropertyUndoCommand*>(stack->command(0));
    QVERIFY(command);
    // QUndoStack never merges commands with id -1, so two changes of the same property stay two
    // steps.
    QCOMPARE(command->id(), -1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<PropertyObserver*>(), mShape);
    // The key is the setter's own constant: compared by address, not by text.
    const PropertyKeyType key = changed.at(0).at(1).value<PropertyKeyType>();
    QCOMPARE(QByteArray(key), property);
    // The row's byte array holds its own copy of the name. Equal text at another address shows
    // that the key did not come from the caller.
    QVERIFY(key != property.constData());
    // Compared as text because NaN never equals itself, while its text does.
    QCOMPARE(mShape->property(property.constData()).toString(), next.toString());
    QVERIFY(!mRoot->undoStackIsLocked());

    stack->undo();
    QCOMPARE(mShape->property(property.constData()).toString(), start.toString());
    QCOMPARE(changed.count(), 2);
    // Undo announces the change with the values swapped: what was new is now the old value.
    QCOMPARE(changed.at(1).at(2).toString(), next.toString());
    QCOMPARE(changed.at(1).at(3).toString(), start.toString());
    stack->redo();
    QCOMPARE(mShape->property(property.constData()).toString(), next.toString());
    // Redo writes the value through the same property but must not record it as a further command.
    QCOMPARE(stack->count(), 1);
    QVERIFY(!mRoot->undoStackIsLocked());
}

void TestPropertyObserver::changesTravelUpTheParentChain()
{
    auto* group = new Shape(mShape);
    // Two levels below the shape, so the root has to be found by walking several parents.
    auto* child = new Shape(group);
    QCOMPARE(child->parentObserver(), group);
    QCOMPARE(child->rootPropertyObserver(), mRoot.get());

    QSignalSpy rootChanges(mRoot.get(), &PropertyObserver::propertyDidChange);
    QSignalSpy groupChanges(group, &PropertyObserver::propertyDidChange);
    child->setOpacity(0.25);
    QCOMPARE(rootChanges.count(), 1);
    // The root sends the signal, but its first argument names the object that changed. The group
    // in between stays silent, so listeners have to connect to the root.
    QCOMPARE(rootChanges.at(0).at(0).value<PropertyObserver*>(), child);
    QCOMPARE(groupChanges.count(), 0);
    QCOMPARE(mRoot->undoStack()->count(), 1);
    mRoot->undoStack()->undo();
    QCOMPARE(child->opacity(), 1.0);
}

void TestPropertyObserver::rootlessAndInertTrees()
{
    // Without a root the setters assign directly and hand the change to the topmost observer.
    Shape top;
    auto* child = new Shape(&top);
    // Without a root there is no stack to record on, and the observer reports itself as locked.
    QVERIFY(child->undoStackIsLocked());
    child->setOpacity(0.3);
    QCOMPARE(child->opacity(), 0.3);
    QCOMPARE(top.rootlessChanges, QList<PropertyKeyType>{kOpacity});
    QVERIFY(child->rootlessChanges.isEmpty());
    // The test fails if this message does not appear, so the line also checks that the command is
    // thrown away. It is not run either: opacity stays 0.3 instead of becoming 0.9.
    QTest::ignoreMessage(QtDebugMsg, "COMMAND DELETED");
    child->pushUndoCommand(new PropertyUndoCommand(child, kOpacity, 0.3, 0.9, QStringLiteral("never run")));
    QCOMPARE(child->opacity(), 0.3);
    child->beginChanges(QStringLiteral("nothing"));
    QVERIFY(!child->isChanging());

    // A root without its undo stack records and announces nothing.
    RootPropertyObserver inert;
    auto* shape = new Shape(&inert);
    QSignalSpy changed(&inert, &PropertyObserver::propertyDidChange);
    QVERIFY(inert.undoStackIsLocked());
    // One lock and two unlocks: however the calls are paired, a root without a stack stays locked.
    inert.lockUndoStack();
    inert.unlockUndoStack();
    inert.unlockUndoStack();
    QVERIFY(inert.undoStackIsLocked());
    shape->setName(QStringLiteral("direct"));
    QCOMPARE(shape->name(), QStringLiteral("direct"));
    QCOMPARE(changed.count(), 0);
    inert.beginChanges(QStringLiteral("drag"));
    QVERIFY(!inert.isChanging());
    // The command is dropped without being run, so the name keeps its value.
    shape->pushUndoCommand(new PropertyUndoCommand(shape, kName, QStringLiteral("direct"), QStringLiteral("x"),
                                                   QStringLiteral("never run")));
    QCOMPARE(shape->name(), QStringLiteral("direct"));
    QVERIFY(inert.undoStack() == nullptr);

    // Once the stack exists the same tree records.
    inert.setupUndoStack();
    // As a QObject child, the stack is deleted together with its root.
    QCOMPARE(inert.undoStack()->parent(), &inert);
    shape->setName(QStringLiteral("recorded"));
    // Only the change made after the set-up is counted; the earlier direct one is not added later.
    QCOMPARE(inert.undoStack()->count(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestPropertyObserver::interactiveChangeIsOneMacro()
{
    QUndoStack* stack = mRoot->undoStack();
    QSignalSpy announced(mRoot.get(), &PropertyObserver::willAddNewUndoCommand);
    // The last two arguments name a flag property that is set to true while the change is open and
    // back to false when it ends. Here the shape is its own flag object.
    mShape->beginChanges(QStringLiteral("Move shape"), mShape, kMoving);
    QVERIFY(mShape->isChanging());
    QVERIFY(mShape->moving());
    QVERIFY(mRoot->undoStackIsLocked());
    // Ten moves from (10, 1) to (100, 10). Each is visible in the shape at once, yet none reaches
    // the locked stack.
    for (int step = 1; step <= 10; ++step)
        mShape->setPos(QPointF(step * 10, step));
    QCOMPARE(mShape->pos(), QPointF(100, 10));
    QCOMPARE(stack->count(), 0);

    mShape->endChanges();
    QVERIFY(!mShape->isChanging());
    QVERIFY(!mShape->moving());
    QVERIFY(!mRoot->undoStackIsLocked());
    QCOMPARE(mShape->pos(), QPointF(100, 10));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Move shape"));
    const QUndoCommand* macro = stack->command(0);
    // The ten moves shrink to one child command: its old value is the position before the first
    // move, its new value the one after the last.
    QCOMPARE(macro->childCount(), 1);
    const auto* command = dynamic_cast<const PropertyUndoCommand*>(macro->child(0));
    QVERIFY(command);
    QCOMPARE(command->oldValue().toPointF(), QPointF());
    QCOMPARE(command->newValue().toPointF(), QPointF(100, 10));
    // Only a lower bound is fixed, so the test does not depend on how many announcements one macro
    // makes.
    QVERIFY(announced.count() >= 1);

    stack->undo();
    QCOMPARE(mShape->pos(), QPointF());
    stack->redo();
    QCOMPARE(mShape->pos(), QPointF(100, 10));
}

// What counts is the net change when the interaction ends. The position goes from (0, 0) to (5, 5)
// and back, the opacity from 1.0 to 0.1 and back, so nothing is left to record and no empty macro
// may appear.
void TestPropertyObserver::interactionBackToStartLeavesNoStep()
{
    mShape->beginChanges(QStringLiteral("Move shape"));
    mShape->setPos(QPointF(5, 5));
    mShape->setOpacity(0.1);
    mShape->setPos(QPointF());
    mShape->setOpacity(1.0);
    mShape->endChanges();
    QCOMPARE(mRoot->undoStack()->count(), 0);
    QVERIFY(!mRoot->undoStackIsLocked());

    // Ending without an open change does nothing.
    mShape->endChanges();
    mShape->restoreChanges();
    QVERIFY(!mRoot->undoStackIsLocked());
}

void TestPropertyObserver::beginChangesWhileOpenClosesTheFirst()
{
    mShape->beginChanges(QStringLiteral("first"));
    mShape->setOpacity(0.5);
    // Ends the first change as endChanges would, so its macro is on the stack before the second
    // one opens. The opacity therefore belongs to "first" and the name to "second".
    mShape->beginChanges(QStringLiteral("second"));
    QVERIFY(mRoot->undoStackIsLocked());
    mShape->setName(QStringLiteral("renamed"));
    mShape->endChanges();
    // One lock per open change, not one per begin.
    QVERIFY(!mRoot->undoStackIsLocked());

    QUndoStack* stack = mRoot->undoStack();
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->text(0), QStringLiteral("first"));
    QCOMPARE(stack->text(1), QStringLiteral("second"));
    // Takes back "second" alone: the name is empty again while the opacity keeps 0.5 until the
    // next undo.
    stack->undo();
    QCOMPARE(mShape->name(), QString());
    QCOMPARE(mShape->opacity(), 0.5);
    stack->undo();
    QCOMPARE(mShape->opacity(), 1.0);
}

void TestPropertyObserver::emptyChangeTextKeepsUndoWorking()
{
    mShape->beginChanges(QString());
    // An empty text opens no change and must not take the lock either. A lock left behind here
    // would keep every later setter from being recorded.
    QVERIFY(!mShape->isChanging());
    QVERIFY(!mRoot->undoStackIsLocked());
    mShape->endChanges();

    mShape->setOpacity(0.7);
    QCOMPARE(mRoot->undoStack()->count(), 1);
    mRoot->undoStack()->undo();
    QCOMPARE(mShape->opacity(), 1.0);

    // An empty text while a change is open closes that change and opens none.
    mShape->beginChanges(QStringLiteral("drag"));
    mShape->setOpacity(0.2);
    mShape->beginChanges(QString());
    QVERIFY(!mShape->isChanging());
    QVERIFY(!mRoot->undoStackIsLocked());
    QCOMPARE(mRoot->undoStack()->count(), 1);
    QCOMPARE(mRoot->undoStack()->text(0), QStringLiteral("drag"));
    mShape->setName(QStringLiteral("after"));
    // With no change open, the new name becomes an ordinary step of its own after the "drag"
    // macro.
    QCOMPARE(mRoot->undoStack()->count(), 2);
}

void TestPropertyObserver::restoreChangesAndSwitches()
{
    QSignalSpy changed(mRoot.get(), &PropertyObserver::propertyDidChange);
    mShape->beginChanges(QStringLiteral("resize"));
    mShape->setPos(QPointF(1, 1));
    mShape->setPos(QPointF(2, 2));
    // Goes back to the value from before beginChanges, (0, 0), not to the previous step (1, 1).
    // The change stays open, so the interaction can go on from there.
    mShape->restoreChanges();
    QCOMPARE(mShape->pos(), QPointF());
    QVERIFY(mShape->isChanging());
    mShape->setPos(QPointF(3, 3));

    // Untracked changes are applied but take no part in the macro.
    mShape->disableChangeTracking();
    mShape->setOpacity(0.4);
    mShape->enableChangeTracking();

    mRoot->disableSignals();
    const int before = changed.count();
    // With signals off the change is not announced, but it is still tracked and ends up in the
    // macro.
    mShape->setName(QStringLiteral("quiet"));
    QCOMPARE(changed.count(), before);
    mRoot->enableSignals();

    mShape->endChanges();
    QUndoStack* stack = mRoot->undoStack();
    QCOMPARE(stack->count(), 1);
    // The two children are the position, from (0, 0) to (3, 3), and the name, from empty to
    // "quiet". The untracked opacity is missing, which is why it keeps 0.4 after the undo.
    QCOMPARE(stack->command(0)->childCount(), 2);
    stack->undo();
    QCOMPARE(mShape->pos(), QPointF());
    QCOMPARE(mShape->name(), QString());
    QCOMPARE(mShape->opacity(), 0.4);
}

void TestPropertyObserver::objectDeletedWhileChanging()
{
    // An item deleted in the middle of an interaction (its flag object too) drops out of the
    // record; the change of the remaining object still becomes the macro.
    auto* doomed = new Shape(mRoot.get());
    // A separate object carries the flag, so it can be deleted while the change is still open.
    auto* flag = new Shape(mRoot.get());
    mShape->beginChanges(QStringLiteral("Move shapes"), flag, kMoving);
    QVERIFY(flag->moving());
    mShape->setPos(QPointF(7, 7));
    // Changed before it is deleted, so the open record already holds an entry for it that has to
    // go.
    doomed->setOpacity(0.2);
    delete doomed;
    delete flag;
    // Has to pass over the deleted object and still reset the shape to (0, 0).
    mShape->restoreChanges();
    QCOMPARE(mShape->pos(), QPointF());
    // Moved again because the restore brought the shape back to its start; without a net change,
    // ending would record no macro.
    mShape->setPos(QPointF(8, 8));
    mShape->endChanges();

    QUndoStack* stack = mRoot->undoStack();
    QVERIFY(!mRoot->undoStackIsLocked());
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->command(0)->childCount(), 1);
    stack->undo();
    QCOMPARE(mShape->pos(), QPointF());
}

void TestPropertyObserver::macrosGroupCommands()
{
    QUndoStack* stack = mRoot->undoStack();
    // The commands of the three setters are grouped under one stack entry, so a single undo takes
    // back opacity, name and position together.
    mShape->beginMacro(QStringLiteral("Panel change"));
    mShape->setOpacity(0.5);
    mShape->setName(QStringLiteral("x"));
    mShape->setPos(QPointF(4, 4));
    mShape->endMacro();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->command(0)->childCount(), 3);
    stack->undo();
    QCOMPARE(mShape->opacity(), 1.0);
    QCOMPARE(mShape->name(), QString());
    QCOMPARE(mShape->pos(), QPointF());
}

void TestPropertyObserver::fakeChangesAndListeners()
{
    auto* listener = new Listener(mRoot.get());
    // Null connects nothing, so the following change goes unheard.
    listener->connectPropertyObserver(nullptr);
    mShape->setOpacity(0.5);
    QVERIFY(listener->keys.isEmpty());

    listener->connectPropertyObserver(listener);
    mShape->setOpacity(0.6);
    // Reaches listeners like a real change, although Shape has no property of that name. No value
    // is written and no command is pushed: the count of 2 below comes from the two opacity
    // changes.
    mShape->emitFakePropertyChange(mShape, kFake, QVariant(), QVariant(1));
    QCOMPARE(listener->keys, (QList<PropertyKeyType>{kOpacity, kFake}));
    QCOMPARE(mRoot->undoStack()->count(), 2);

    // Announcements need no undo stack and are never recorded.
    RootPropertyObserver inert;
    QSignalSpy changed(&inert, &PropertyObserver::propertyDidChange);
    inert.emitFakePropertyChange(&inert, kFake, QVariant(), QVariant());
    QCOMPARE(changed.count(), 1);
}

// A repeated set-up reacts once; a listener moved to another tree hears its new root only, and
// one whose connection was cut connects again.
void TestPropertyObserver::listenerConnectsOncePerRoot()
{
    auto* listener = new Listener(mRoot.get());
    // Three set-ups on the same root must leave one connection, so one change gives one key.
    for (int i = 0; i < 3; ++i)
        listener->connectPropertyObserver(listener);
    mShape->setOpacity(0.5);
    QCOMPARE(listener->keys, QList<PropertyKeyType>{kOpacity});

    RootPropertyObserver other;
    other.setupUndoStack();
    // Declared after its root, so it is destroyed first.
    Shape shape;
    shape.setParentObserver(&other);
    listener->setParentObserver(&other);
    // Connecting again after the move has to drop the old root as well as join the new one.
    listener->connectPropertyObserver(listener);
    listener->keys.clear();
    mShape->setOpacity(0.6);
    shape.setOpacity(0.7);
    // Both changes carry the same key, so it is the single entry that shows only one root was
    // heard.
    QCOMPARE(listener->keys, QList<PropertyKeyType>{kOpacity});

    // Cuts the connection without telling the listener. Remembering the last root would not be
    // enough here: the next call has to connect again although the root is the same.
    QObject::disconnect(&other, nullptr, listener, nullptr);
    listener->connectPropertyObserver(listener);
    listener->keys.clear();
    shape.setOpacity(0.8);
    QCOMPARE(listener->keys, QList<PropertyKeyType>{kOpacity});
    delete listener;
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestPropertyObserver)
#include "tst_propertyobserver.moc"
