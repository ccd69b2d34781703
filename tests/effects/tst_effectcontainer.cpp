/*
 * Checks how an effect container stores, compares, hashes and reorders its effects, and how its
 * edits pass through an undo stack. Some tests use a free-standing container built by containerOf,
 * others an UndoableTree whose container records edits as commands on the tree's stack. The latter
 * usually fill the container, clear the stack so that step counts start at zero, edit, and then go
 * through undo and redo. Letters turns an effect order into a short string such as AXYB. The undo
 * tests follow effects by address, which works because undo and redo bring back the same objects,
 * not clones.
 */
#include "EffectTests.h"

#include "app/DataTypes.h"
#include "edit/ImageEffectListModifyUndoCommand.h"
#include "model/ImageEffects/ImageEffectFactory.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Builds a free-standing, non-global container with default effects in the order of the class
// names. Take effect pointers from the returned container: returning may copy, and a copy holds
// clones at other addresses.
ImageEffectContainer containerOf(const QString& name, const QStringList& classes)
{
    ImageEffectContainer container(false, name);
    for (const QString& className : classes)
        container.append(createEffect(className));
    return container;
}

// The effects of a tree's container by letter, for comparing orders.
struct Letters
{
    // Pairs effects and letters by position, so names needs at least as many characters as there
    // are effects; a shorter string would be read past its end.
    explicit Letters(const QList<ImageEffect*>& effects, const QString& names)
    {
        for (int i = 0; i < effects.size(); ++i)
            byEffect.insert(effects.at(i), names.at(i));
    }
    // An effect without a letter shows up as '?', so an unexpected object in the container fails
    // the string comparison instead of being skipped.
    QString of(const QList<ImageEffect*>& effects) const
    {
        QString text;
        for (ImageEffect* effect : effects)
            text += byEffect.value(effect, QLatin1Char('?'));
        return text;
    }
    // Keyed by address, so the letters stay right after a reorder. Tests also add entries here for
    // effects that are not in the container yet, or never will be.
    QHash<ImageEffect*, QChar> byEffect;
};

} // namespace

// QTest finds the tests through the meta-object, so a new one has to be a private slot. A slot
// ending in _data fills the table for the slot with the same name before the suffix, which then
// runs once per row. Because Q_OBJECT stands in a .cpp, the moc output has to be included at the
// end.
class TestEffectContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void equality_data();
    void equality();
    void assignment();
    void effectHash();
    void indexListAndSortedList();
    void insertUndoRedo();
    void removeUndoRedo();
    void removeOfForeignEffectChangesNothing();
    void commandTexts();
    void move_data();
    void move();
    void moveByPairsKeepsGivenOrderOfEqualTargets();
    void freeStandingContainerAnnouncesParameterChanges();
    void commandOwnsWhatItRemoved();
    void cloneOnWorkerThreadEndsOnMainThread();
};

void TestEffectContainer::construction()
{
    ImageEffectContainer plain;
    QVERIFY(!plain.isGlobal());
    QVERIFY(plain.name().isEmpty());
    QVERIFY(plain.effects().isEmpty());
    QCOMPARE(plain.parent(), nullptr);

    ImageEffectContainer global(true, QStringLiteral("Original"));
    QVERIFY(global.isGlobal());
    QCOMPARE(global.name(), QStringLiteral("Original"));

    ImageEffectContainer source = containerOf(QStringLiteral("Warm"), {"SepiaEffect", "BlurEffect"});
    // A non-default value shows that copying carries parameters over; two fresh effects would
    // compare equal even if the copy had merely created new ones.
    source.effects().at(1)->setProperty("radius", 3.5);
    const ImageEffectContainer copy(source);
    QCOMPARE(copy.name(), QStringLiteral("Warm"));
    QCOMPARE(copy.count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Copying is deep: the clone is another object with equal content, and its parent is the
        // copy, so it does not depend on the source's lifetime.
        QVERIFY(copy.effects().at(i) != source.effects().at(i));
        QVERIFY(*copy.effects().at(i) == *source.effects().at(i));
        QCOMPARE(copy.effects().at(i)->parent(), &copy);
    }
}

void TestEffectContainer::equality_data()
{
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<int>("rightCount");
    QTest::addColumn<bool>("rightDiffers");
    // Both operators need their own expected value, because != is not the negation of ==. For two
    // containers named Custom that differ in a parameter, both give true.
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("unequal");

    QTest::newRow("same") << "Warm" << "Warm" << 2 << false << true << false;
    QTest::newRow("one parameter differs") << "Warm" << "Warm" << 2 << true << false << true;
    QTest::newRow("other name") << "Warm" << "Cold" << 2 << false << false << true;
    QTest::newRow("other count") << "Warm" << "Warm" << 1 << false << false << true;
    // With the name Custom on the left, == passes over parameter values, while != still reports
    // them. A different number of effects makes even Custom containers unequal.
    QTest::newRow("custom, parameter differs") << "Custom" << "Custom" << 2 << true << true << true;
    QTest::newRow("custom, other count") << "Custom" << "Custom" << 1 << false << false << true;
    QTest::newRow("custom, same") << "Custom" << "Custom" << 2 << false << true << false;
    // The leniency depends on the left operand, so swapping the operands can change the result of
    // ==.
    QTest::newRow("only the left name counts") << "Warm" << "Custom" << 2 << true << false << true;
    QTest::newRow("custom is case-sensitive") << "custom" << "custom" << 2 << true << false << true;
}

void TestEffectContainer::equality()
{
    QFETCH(QString, leftName);
    QFETCH(QString, rightName);
    QFETCH(int, rightCount);
    QFETCH(bool, rightDiffers);
    QFETCH(bool, equal);
    QFETCH(bool, unequal);

    const ImageEffectContainer left = containerOf(leftName, {"BlurEffect", "SepiaEffect"});
    // mid(0, 1) keeps just the BlurEffect, so the radius set below on index 0 meets the same kind
    // of effect whatever the row's count.
    ImageEffectContainer right = containerOf(rightName, QStringList{"BlurEffect", "SepiaEffect"}.mid(0, rightCount));
    if (rightDiffers)
        right.effects().at(0)->setProperty("radius", 11.0);
    QCOMPARE(left == right, equal);
    QCOMPARE(left != right, unequal);
}

void TestEffectContainer::assignment()
{
    ImageEffectContainer target = containerOf(QStringLiteral("Warm"), {"BlurEffect", "SepiaEffect"});
    // Kept for comparing addresses; nothing is read through these pointers after the assignments.
    const QList<ImageEffect*> before = target.effects();
    QSignalSpy changes(&target, &ImageEffectContainer::changed);

    const ImageEffectContainer same = containerOf(QStringLiteral("Warm"), {"BlurEffect", "SepiaEffect"});
    // Assigning equal content does nothing: no signal, and the old effect objects stay, so
    // pointers held elsewhere remain usable.
    target = same;
    QCOMPARE(changes.count(), 0);
    QCOMPARE(target.effects(), before);

    ImageEffectContainer other = containerOf(QStringLiteral("Warm"), {"BlurEffect", "SepiaEffect"});
    // The spelling has to match the effect's own property name, since setProperty with an unknown
    // name just adds a dynamic property to that one object.
    other.effects().at(1)->setProperty("treshhold", 0.5);
    // One differing parameter replaces both effects, including the BlurEffect that was already
    // equal, yet changed is emitted once for the whole assignment.
    target = other;
    QCOMPARE(changes.count(), 1);
    QCOMPARE(target.count(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!before.contains(target.effects().at(i)));
        QVERIFY(*target.effects().at(i) == *other.effects().at(i));
    }
    QCOMPARE(target.effects().at(1)->property("treshhold").toDouble(), 0.5);
}

void TestEffectContainer::effectHash()
{
    ImageEffectContainer container = containerOf(QString(), {"BlurEffect", "NegateEffect", "SharpenEffect"});
    QVERIFY(!container.effectHash().isEmpty());
    for (ImageEffect* effect : container.effects())
        effect->setEnabled(false);
    // Disabled effects add nothing, and with nothing enabled the result is an empty string, not
    // the hash of empty input. It is thus the same as for a container without effects.
    QCOMPARE(container.effectHash(), QString());
    QCOMPARE(ImageEffectContainer().effectHash(), QString());

    ImageEffect* sharpen = container.effects().at(2);
    sharpen->setEnabled(true);
    // Rebuilds the hash by hand for a single enabled effect: class name followed by its value
    // data, MD5, then hex. The 16 digest bytes give the 32 characters checked below. Changing this
    // composition changes the hash of containers whose effects have not changed.
    const QByteArray expected = QCryptographicHash::hash(QByteArray("SharpenEffect") + sharpen->effectHashValueData(),
                                                         QCryptographicHash::Md5)
                                    .toHex();
    QCOMPARE(container.effectHash(), QString::fromLatin1(expected));
    QCOMPARE(container.effectHash().size(), 32);

    // A parameter-less effect still counts by its class name.
    container.effects().at(1)->setEnabled(true);
    const QString withNegate = container.effectHash();
    QVERIFY(withNegate != QString::fromLatin1(expected));
    container.effects().at(1)->setEnabled(false);
    // Disabling the effect again restores the earlier hash, so the value depends on the present
    // state and not on how it was reached.
    QCOMPARE(container.effectHash(), QString::fromLatin1(expected));

    sharpen->setProperty("radius", 2.0);
    QVERIFY(container.effectHash() != QString::fromLatin1(expected));
    sharpen->setEnabled(false);
    QCOMPARE(container.effectHash(), QString());

    // An enabled correction at its defaults still enters the hash.
    const ImageEffectContainer correction = containerOf(QString(), {"ImageCorrectionEffect"});
    // Whether an effect modifies the image is not what decides about the hash; being enabled is.
    QVERIFY(!correction.effects().at(0)->modifiesImage());
    QCOMPARE(correction.effectHash().size(), 32);
}

void TestEffectContainer::indexListAndSortedList()
{
    ImageEffectContainer container = containerOf(QString(), {"BlurEffect", "SepiaEffect", "NegateEffect"});
    const QList<ImageEffect*> e = container.effects();
    const auto stranger = makeEffect(QStringLiteral("LomoEffect"));

    // The list keeps the order of the request, not of the container. An effect the container does
    // not hold is kept too, with index -1, so the result is as long as the input.
    const ImageEffectContainer::IndexPairList pairs = container.createIndexList({e.at(2), stranger.get(), e.at(0)});
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs.at(0), ImageEffectContainer::IndexPair(2, e.at(2)));
    QCOMPARE(pairs.at(1), ImageEffectContainer::IndexPair(-1, stranger.get()));
    QCOMPARE(pairs.at(2), ImageEffectContainer::IndexPair(0, e.at(0)));

    // Sorting goes by index in the container. The stranger's -1 is below 0, which puts it ahead of
    // the effects that are held.
    const QList<ImageEffect*> sorted = container.sortedList({e.at(2), e.at(0), stranger.get(), e.at(1)});
    QCOMPARE(sorted, (QList<ImageEffect*>{stranger.get(), e.at(0), e.at(1), e.at(2)}));
}

void TestEffectContainer::insertUndoRedo()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("BlurEffect")));
    tree.container->append(createEffect(QStringLiteral("SharpenEffect")));
    QCOMPARE(tree.stack()->count(), 2);
    QCOMPARE(tree.stack()->text(0), QStringLiteral("Image Effect added"));
    tree.stack()->clear();
    const Letters letters(tree.container->effects(), QStringLiteral("AB"));
    ImageEffect* x = createEffect(QStringLiteral("NegateEffect"));
    ImageEffect* y = createEffect(QStringLiteral("SepiaEffect"));
    // The new effects get their letters before the insertion, in a copy of the table, because the
    // first table knows just the two effects present when it was made.
    Letters all = letters;
    all.byEffect.insert(x, QLatin1Char('X'));
    all.byEffect.insert(y, QLatin1Char('Y'));

    QSignalSpy changes(tree.container, &ImageEffectContainer::changed);
    // Given out of order: the command sorts them.
    tree.container->insert({{2, y}, {1, x}});
    QCOMPARE(all.of(tree.container->effects()), QStringLiteral("AXYB"));
    // Two effects in one call make one undo step and one signal, so listeners do not see the
    // half-finished order AXB.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(tree.stack()->text(0), QStringLiteral("2 Image Effects added"));
    QCOMPARE(x->parent(), tree.container);
    // Insertion also connects the effect to the root of the tree, besides making the container its
    // parent.
    QCOMPARE(x->rootPropertyObserver(), &tree.root);

    tree.stack()->undo();
    QCOMPARE(all.of(tree.container->effects()), QStringLiteral("AB"));
    // Undoing an insertion takes the effect out without deleting it. It has no parent then, and
    // the redo below puts the same object back.
    QCOMPARE(x->parent(), nullptr);
    QCOMPARE(changes.count(), 2);
    tree.stack()->redo();
    QCOMPARE(all.of(tree.container->effects()), QStringLiteral("AXYB"));
    QCOMPARE(y->parent(), tree.container);
    QCOMPARE(changes.count(), 3);

    // Appending an empty list records nothing.
    tree.container->append(QList<ImageEffect*>());
    tree.container->insert(ImageEffectContainer::IndexPairList());
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(changes.count(), 3);
}

void TestEffectContainer::removeUndoRedo()
{
    UndoableTree tree;
    for (const char* name : {"BlurEffect", "SharpenEffect", "NegateEffect", "SepiaEffect"})
        tree.container->append(createEffect(QString::fromLatin1(name)));
    tree.stack()->clear();
    const QList<ImageEffect*> e = tree.container->effects();
    const Letters letters(e, QStringLiteral("ABCD"));

    tree.container->remove(e.at(1));
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ACD"));
    // The pointer is still valid after the removal because the command on the stack keeps the
    // effect alive.
    QCOMPARE(e.at(1)->parent(), nullptr);
    QCOMPARE(tree.stack()->text(0), QStringLiteral("Image Effect removed"));
    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ABCD"));
    QCOMPARE(e.at(1)->parent(), tree.container);

    // Several at once, given in any order, come back at their places.
    tree.container->remove(QList<ImageEffect*>{e.at(3), e.at(0), e.at(2)});
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("B"));
    // The undone step was discarded.
    QCOMPARE(tree.stack()->text(0), QStringLiteral("3 Image Effects removed"));
    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ABCD"));
    tree.stack()->redo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("B"));
    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ABCD"));
}

void TestEffectContainer::removeOfForeignEffectChangesNothing()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("BlurEffect")));
    UndoableTree other;
    other.container->append(createEffect(QStringLiteral("SharpenEffect")));
    tree.stack()->clear();
    // A QPointer becomes null when its object is deleted, so the later checks can tell a surviving
    // effect from a dangling address.
    QPointer<ImageEffect> foreign = other.container->effects().at(0);
    QSignalSpy changes(tree.container, &ImageEffectContainer::changed);

    tree.container->remove(foreign.data());
    QCOMPARE(tree.stack()->count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(foreign->parent(), other.container);

    // Not even a locked removal touches an effect it does not hold.
    tree.root.lockUndoStack();
    // Index 0 is a valid place here, held by the tree's own BlurEffect. The effect in the pair
    // decides and not the index, so that BlurEffect must stay as well.
    tree.container->remove(ImageEffectContainer::IndexPairList{{0, foreign.data()}});
    tree.root.unlockUndoStack();
    QCOMPARE(foreign->parent(), other.container);
    QCOMPARE(changes.count(), 0);

    // Nor does a command told to remove it.
    {
        // The inner block destroys the command before the checks below. They therefore cover its
        // destructor too: it must not delete an effect that redo did not take out.
        ImageEffectListModifyUndoCommand command(tree.container, {{0, foreign.data()}}, DataTypes::ContainerRemove);
        command.redo();
    }
    QVERIFY(foreign);
    QCOMPARE(tree.container->count(), 1);
}

void TestEffectContainer::commandTexts()
{
    ImageEffectContainer container;
    // The smart pointers keep ownership. The same two effects go through six commands that are
    // never executed, so creating and destroying such a command must leave its effects alone.
    const auto a = makeEffect(QStringLiteral("BlurEffect"));
    const auto b = makeEffect(QStringLiteral("BlurEffect"));
    const QList<std::pair<int, ImageEffect*>> one{{0, a.get()}};
    const QList<std::pair<int, ImageEffect*>> two{{0, a.get()}, {1, b.get()}};
    const struct {
        int kind;
        const char* single;
        const char* several;
    } rows[] = {{DataTypes::ContainerInsert, "Image Effect added", "2 Image Effects added"},
                {DataTypes::ContainerRemove, "Image Effect removed", "2 Image Effects removed"},
                {DataTypes::ContainerMove, "Image Effect moved", "2 Image Effects moved"}};
    for (const auto& row : rows) {
        // The text is set on construction and depends on the kind and the number of pairs. It does
        // not matter that the container is empty and holds none of these effects.
        QCOMPARE(ImageEffectListModifyUndoCommand(&container, one, row.kind).text(), QString::fromLatin1(row.single));
        QCOMPARE(ImageEffectListModifyUndoCommand(&container, two, row.kind).text(),
                 QString::fromLatin1(row.several));
    }
}

void TestEffectContainer::move_data()
{
    // The target is a gap in the order before the move, from 0 to the number of effects. In the
    // first row, 3 is the gap before D: without A and B, CD remains, and the block goes in before
    // D, giving CABD.
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");

    QTest::newRow("two forward") << 3 << "AB" << "CABD";
    // The moved block takes the order of the container, not of the selection.
    QTest::newRow("selection order does not matter") << 3 << "BA" << "CABD";
    QTest::newRow("two to the front") << 0 << "CD" << "CDAB";
    QTest::newRow("to the end") << 4 << "A" << "BCDA";
    // Gap 2 lies before C. A comes from its left and D from its right, BC remains, and AD goes in
    // between.
    QTest::newRow("gathered around a gap") << 2 << "AD" << "BADC";
    QTest::newRow("already in place") << 0 << "A" << "ABCD";
    // Gap 1 lies directly before B, part of the block itself. The order comes out unchanged, which
    // counts as no move.
    QTest::newRow("block already in place") << 1 << "BC" << "ABCD";
    // A target beyond the end acts like the end.
    QTest::newRow("past the end") << 9 << "B" << "ACDB";
    QTest::newRow("not in the container") << 1 << "Z" << "ABCD";
    // Z is dropped and D is still moved, so a foreign effect does not cancel the call for the
    // others.
    QTest::newRow("stranger ignored") << 0 << "ZD" << "DABC";
    QTest::newRow("nothing") << 2 << "" << "ABCD";
}

void TestEffectContainer::move()
{
    QFETCH(int, to);
    QFETCH(QString, selection);
    QFETCH(QString, result);

    UndoableTree tree;
    for (const char* name : {"BlurEffect", "SharpenEffect", "NegateEffect", "SepiaEffect"})
        tree.container->append(createEffect(QString::fromLatin1(name)));
    tree.stack()->clear();
    const auto stranger = makeEffect(QStringLiteral("LomoEffect"));
    Letters letters(tree.container->effects(), QStringLiteral("ABCD"));
    letters.byEffect.insert(stranger.get(), QLatin1Char('Z'));
    QList<ImageEffect*> list;
    for (const QChar letter : selection)
        list.append(letters.byEffect.key(letter));
    QSignalSpy changes(tree.container, &ImageEffectContainer::changed);

    // Starts as the opposite of the expected answer, so the test fails if move returns without
    // writing the flag.
    bool moved = !(result != QLatin1String("ABCD"));
    tree.container->move(to, list, &moved);
    QCOMPARE(letters.of(tree.container->effects()), result);
    const bool expectMoved = result != QLatin1String("ABCD");
    QCOMPARE(moved, expectMoved);
    // A move that changes nothing must not leave an empty step on the stack or wake listeners.
    QCOMPARE(tree.stack()->count(), expectMoved ? 1 : 0);
    QCOMPARE(changes.count(), expectMoved ? 1 : 0);
    // A foreign effect in the list must not be adopted by the container.
    QCOMPARE(stranger->parent(), nullptr);
    if (!expectMoved)
        return;

    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ABCD"));
    tree.stack()->redo();
    QCOMPARE(letters.of(tree.container->effects()), result);
    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("ABCD"));
}

void TestEffectContainer::moveByPairsKeepsGivenOrderOfEqualTargets()
{
    // Many effects, so that their addresses are in no particular order.
    UndoableTree tree;
    const QString names = QStringLiteral("ABCDEFGH");
    for (int i = 0; i < names.size(); ++i)
        tree.container->append(createEffect(QStringLiteral("NegateEffect")));
    const Letters letters(tree.container->effects(), names);
    const QList<ImageEffect*> e = tree.container->effects();

    // What move(6, [A, B, C]) records: each to the same target in turn.
    tree.container->move(ImageEffectContainer::IndexPairList{{5, e.at(0)}, {5, e.at(1)}, {5, e.at(2)}});
    QCOMPARE(letters.of(tree.container->effects()), QStringLiteral("DEFABCGH"));
    tree.stack()->undo();
    QCOMPARE(letters.of(tree.container->effects()), names);
}

void TestEffectContainer::freeStandingContainerAnnouncesParameterChanges()
{
    ImageEffectContainer container = containerOf(QStringLiteral("Custom"), {"BlurEffect"});
    QSignalSpy changes(&container, &ImageEffectContainer::changed);
    container.effects().at(0)->setProperty("radius", 12.0);
    QCOMPARE(changes.count(), 1);
    // Setting the value it already has is not a change, so the count stays at 1.
    container.effects().at(0)->setProperty("radius", 12.0);
    QCOMPARE(changes.count(), 1);
    container.effects().at(0)->setEnabled(false);
    QCOMPARE(changes.count(), 2);
    // The name counts as content too, so renaming announces a change like a parameter does.
    container.setName(QStringLiteral("Mine"));
    QCOMPARE(changes.count(), 3);
}

void TestEffectContainer::commandOwnsWhatItRemoved()
{
    UndoableTree tree;
    tree.container->append(createEffect(QStringLiteral("BlurEffect")));
    tree.container->append(createEffect(QStringLiteral("SharpenEffect")));
    QPointer<ImageEffect> removed = tree.container->effects().at(1);
    QPointer<ImageEffect> kept = tree.container->effects().at(0);

    // Removed and never undone: clearing the stack deletes the command and the effect with it.
    tree.container->remove(removed.data());
    QVERIFY(removed);
    tree.stack()->clear();
    QVERIFY(!removed);
    // Clearing also deleted the command that had inserted this effect. An insertion that is in
    // force leaves its effect to the container.
    QVERIFY(kept);

    // An undone insertion holds the effect until a new step discards the command.
    QPointer<ImageEffect> inserted = createEffect(QStringLiteral("NegateEffect"));
    tree.container->append(inserted.data());
    tree.stack()->undo();
    QVERIFY(inserted);
    QCOMPARE(inserted->parent(), nullptr);
    // In a tree, a parameter change is an undo step of its own. Pushing it discards the undone
    // insertion, and that command takes the effect it was holding with it.
    kept->setProperty("radius", 1.0);
    QVERIFY(!inserted);

    // A removal that was undone gives its effect back to the container for good.
    tree.container->remove(kept.data());
    tree.stack()->undo();
    // The removal command is deleted in its undone state and so no longer owns the effect;
    // deleting it here would leave the container with a dangling pointer.
    tree.stack()->clear();
    QVERIFY(kept);
    QCOMPARE(kept->parent(), tree.container);
}

void TestEffectContainer::cloneOnWorkerThreadEndsOnMainThread()
{
    // The pattern matches any non-empty message, so a Qt warning fails the test. Qt reports misuse
    // of objects across threads, such as a parent living in another thread, as warnings.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const ImageEffectContainer source = containerOf(QStringLiteral("Warm"), {"BlurEffect", "SepiaEffect", "NegateEffect"});
    ImageEffectContainer* copy = nullptr;
    ImageEffectContainerList presets;
    QThread* worker = QThread::create([&] {
        copy = new ImageEffectContainer(source);
        ImageEffectContainer built(false, QStringLiteral("Built"));
        built.append(createEffect(QStringLiteral("GreyscaleEffect")));
        // The list stores a copy, since built is destroyed when the lambda ends. The stored
        // container and its effects are thus created on the worker as well.
        presets.append(built);
    });
    worker->start();
    // The lambda writes to local variables by reference, so they may be read only after the worker
    // has finished. Deleting a QThread that is still running would abort the program.
    QVERIFY(worker->wait(10000));
    delete worker;

    QThread* main = QCoreApplication::instance()->thread();
    QVERIFY(copy);
    // A QObject belongs to the thread that created it unless it is moved. Left on the ended
    // worker, the copy would receive no queued signals or events.
    QCOMPARE(copy->thread(), main);
    QVERIFY(*copy == source);
    for (ImageEffect* effect : copy->effects())
        QCOMPARE(effect->thread(), main);
    QCOMPARE(presets.size(), 1);
    QCOMPARE(presets.at(0).effects().at(0)->thread(), main);
    // Usable here: a parameter change is announced on this thread.
    QSignalSpy changes(copy, &ImageEffectContainer::changed);
    copy->effects().at(0)->setProperty("radius", 2.0);
    // The signal has to arrive during setProperty, as no event loop runs before this check; a
    // queued delivery would leave the count at 0.
    QCOMPARE(changes.count(), 1);
    // The copy has no parent, so the test has to delete it.
    delete copy;
}

// Lets a shared main run this class among others. The result is that of qExec: 0 if the tests
// passed, otherwise non-zero.
int runEffectContainerTests(int argc, char** argv)
{
    TestEffectContainer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectcontainer.moc"
