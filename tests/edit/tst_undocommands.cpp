/*
 * Checks undo commands by comparing the serialised document before a change, after it, after undo
 * and after redo, so that a difference anywhere in the saved data shows up. Most tests build a
 * Fixture, whose project starts with four sheets and an empty undo stack; the effect tests use a
 * bare RootPropertyObserver instead. Expected log output is read from the shared sLog: a test
 * notes logSize() first, acts, and then filters what logSince() returns. Where ownership matters,
 * a QPointer shows whether a command still keeps an object alive.
 */
#include "TestSupport.h"

#include "edit/ImageEffectListModifyUndoCommand.h"
#include "edit/ItemGroupUndoCommand.h"
#include "edit/TextEditUndoTrackingCommand2.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QPointer>
#include <QSet>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

namespace {

// The ids "portrait" and "landscape" are the ones projectAttributeLog() looks up, so the two must
// change together. A fixture that does not parse ends the whole program through qFatal().
std::unique_ptr<Product> makeProduct()
{
    const QString xml = QStringLiteral(
        "<product id=\"poster_x\" type=\"poster\" productgroup=\"g\" sort=\"1\" marketingType=\"m\">"
        "<attributes><orientation id=\"portrait\" default=\"1\"/><orientation id=\"landscape\"/></attributes>"
        "<sheets><sheet type=\"page\"><dimensions><width>300</width><height>200</height>"
        "<cropbox><left>5</left><top>5</top><width>290</width><height>190</height></cropbox>"
        "</dimensions><page><default>1</default><min>1</min><max>1</max><step>1</step></page>"
        "</sheet></sheets></product>");
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("fixture does not parse");
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

// The sheet is created without an owner, so the caller has to hand it to a project. The crop box
// leaves a margin of 5 on each side: 5 + 290 = 295 of 300 and 5 + 190 = 195 of 200.
Sheet* makeSheet()
{
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(5.0, 5.0, 290.0, 190.0));
    return sheet;
}

// A project in a container of its own with four sheets, set up without undo steps; the product
// only lends its attribute values.
struct Fixture {
    // Declared before the project and therefore destroyed after it, so the attribute values it
    // lends outlast their user.
    std::unique_ptr<Product> product = makeProduct();
    std::unique_ptr<Project> project;
    // The starting order, kept as a reference: after an undo, project->sheets() has to equal this
    // list again.
    SheetList sheets;

    Fixture()
        : project(std::make_unique<Project>())
    {
        QString error;
        if (!project->createFile(&error))
            qFatal("no container: %s", qPrintable(error));
        project->setupCustomObservations();
        // Tests compare absolute step counts, so the setup must leave none behind. The lock keeps
        // the calls below from recording, and clear() makes sure that counting starts at 0.
        project->lockUndoStack();
        for (int index = 0; index < 4; ++index)
            sheets.append(makeSheet());
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
        stack()->clear();
    }

    QUndoStack* stack() const { return project->undoStack(); }
    Layer* layer() const { return sheets.first()->currentLayer(); }

    // Appends below the lock, so the item belongs to the starting state and not to the undo
    // history. Items stand in the layer in the order of the calls, which the index checks and list
    // comparisons depend on.
    LineItem* add(const QPointF& pos)
    {
        auto* item = new LineItem();
        item->init(pos, QSizeF(20.0, 10.0));
        project->lockUndoStack();
        layer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    TextItem* addText()
    {
        auto* text = new TextItem();
        text->init(QPointF(10.0, 10.0), QSizeF(100.0, 40.0));
        project->lockUndoStack();
        layer()->appendItem(text);
        project->unlockUndoStack();
        return text;
    }

    // The document as saved, without the save time, which moves on between two saves.
    QByteArray bytes() const
    {
        QByteArray data;
        project->saveToData(data, Storable::SaveModeDocument);
        QString text = QString::fromUtf8(data);
        // The pattern stops at the next quote, so only this attribute goes:
        // lastModificationDate="x" id="1" keeps its id. Without this, two saves of the same state
        // could differ and the byte comparisons would fail at random.
        text.replace(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")), QString());
        return text.toUtf8();
    }
};

// Takes a position from logSize() and returns a copy of everything logged after it, or an empty
// list if nothing was. The mutex is held while copying because messages may arrive from other
// threads.
QStringList logSince(int start)
{
    QMutexLocker locker(&sLogMutex);
    return sLog.mid(start);
}

int logSize()
{
    QMutexLocker locker(&sLogMutex);
    return int(sLog.size());
}

// Keeps the order of the lines, and the break adds a line once even if several prefixes fit it, so
// the result can be compared with an exact expected list.
QStringList linesStartingWith(const QStringList& lines, const QStringList& prefixes)
{
    QStringList found;
    for (const QString& line : lines) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix)) {
                found.append(line);
                break;
            }
        }
    }
    return found;
}

// A set, because the scene promises no useful order for its selected items. Together with
// viewsOf() it compares the view objects themselves, not just their number.
QSet<QGraphicsItem*> selectedViews(GraphicsScene* scene)
{
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    return QSet<QGraphicsItem*>(selected.cbegin(), selected.cend());
}

QSet<QGraphicsItem*> viewsOf(const QList<Item*>& items, GraphicsScene* scene)
{
    QSet<QGraphicsItem*> views;
    for (Item* item : items)
        views.insert(item->existingGraphicsItem(scene));
    return views;
}

// Returns null if the class name does not yield an ImageEffect; init() is then skipped. A caller
// that gets an effect has to take care of its ownership.
ImageEffect* createEffect(const QString& className)
{
    auto* effect = dynamic_cast<ImageEffect*>(Storable::construct(className));
    if (effect)
        effect->init();
    return effect;
}

} // namespace

// Each test builds its own project or root, so undo steps do not leak from one to the next. The
// log is shared by all of them, which is why positions in it are noted per test.
class TestUndoCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void setterRecordsOnlyWhenUnlocked();
    void insertionAndRemovalOwnTheirItem();
    void ungroupUndoneSelectsTheSameGroup();
    void groupingUndoneWithoutItsScene();
    void sheetMoveGoesBackAndForth();
    void sheetCommandTextsAndLog();
    void effectTexts();
    void effectsMovedToOneIndexKeepTheirOrder();
    void projectAttributeLog();
    void textTrackingFollowsTheDocument();
    void textTrackingWithoutItsView();
};

void TestUndoCommands::initTestCase()
{
    // QTest calls this once ahead of the other slots, so the handler is in place before a test
    // notes its first log position.
    qInstallMessageHandler(captureMessage);
}

void TestUndoCommands::setterRecordsOnlyWhenUnlocked()
{
    Fixture fixture;
    LineItem* line = fixture.add(QPointF(10.0, 10.0));
    const QByteArray original = fixture.bytes();

    line->setPos(QPointF(40.0, 30.0));
    QCOMPARE(fixture.stack()->count(), 1);
    QCOMPARE(line->pos(), QPointF(40.0, 30.0));
    const QByteArray changed = fixture.bytes();
    QVERIFY(changed != original);
    fixture.stack()->undo();
    QCOMPARE(fixture.bytes(), original);
    fixture.stack()->redo();
    QCOMPARE(fixture.bytes(), changed);

    // The lock suppresses only the recording, not the change: the position moves on to 70 while
    // the count stays at 1.
    fixture.project->lockUndoStack();
    line->setPos(QPointF(70.0, 30.0));
    fixture.project->unlockUndoStack();
    QCOMPARE(line->pos(), QPointF(70.0, 30.0));
    QCOMPARE(fixture.stack()->count(), 1);
}

void TestUndoCommands::insertionAndRemovalOwnTheirItem()
{
    Fixture fixture;
    LineItem* first = fixture.add(QPointF(10.0, 10.0));
    fixture.add(QPointF(50.0, 10.0));
    const QByteArray original = fixture.bytes();

    // The QPointer turns null when the item is deleted, which makes visible whether the layer or
    // the command holds it at each stage.
    QPointer<LineItem> inserted = new LineItem();
    inserted->init(QPointF(90.0, 10.0), QSizeF(20.0, 10.0));
    fixture.layer()->insertItem(1, inserted);
    QCOMPARE(fixture.stack()->count(), 1);
    QCOMPARE(fixture.layer()->items().indexOf(inserted), 1);
    const QByteArray withItem = fixture.bytes();

    fixture.stack()->undo();
    QVERIFY(inserted);
    // Undone, the item is out of the layer but alive in the command. It has to survive because
    // redo puts the same object back, at index 1 between the two others.
    QVERIFY(!inserted->parentItem());
    QCOMPARE(fixture.bytes(), original);
    fixture.stack()->redo();
    QCOMPARE(fixture.layer()->items().indexOf(inserted), 1);
    QCOMPARE(fixture.bytes(), withItem);

    // Undone, then dropped with its command: the item goes with it, once.
    fixture.stack()->undo();
    fixture.stack()->clear();
    QVERIFY(!inserted);
    QCOMPARE(fixture.bytes(), original);

    // A removal never undone deletes the item when its command goes.
    QPointer<LineItem> removed = first;
    fixture.layer()->removeItem(first);
    QCOMPARE(fixture.stack()->count(), 1);
    QVERIFY(removed);
    fixture.stack()->clear();
    QVERIFY(!removed);
}

void TestUndoCommands::ungroupUndoneSelectsTheSameGroup()
{
    Fixture fixture;
    LineItem* a = fixture.add(QPointF(10.0, 10.0));
    LineItem* b = fixture.add(QPointF(60.0, 40.0));
    fixture.project->lockUndoStack();
    QPointer<ItemGroup> group = ItemGroup::createGroup(nullptr, {a, b});
    fixture.project->unlockUndoStack();
    QVERIFY(group);
    DrawingView view(fixture.project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    GraphicsScene* scene = view.graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    // The layer's view in the scene takes the views of whatever enters the layer.
    QGraphicsItem* layerView = fixture.layer()->graphicsItem(scene);
    if (!layerView->scene())
        scene->addItem(layerView);
    const QByteArray grouped = fixture.bytes();

    const int start = logSize();
    // push() runs the command's redo() at once, so the group is already dissolved when the next
    // line looks at the layer.
    fixture.stack()->push(new ItemGroupUndoCommand({}, group, scene, ItemGroupUndoCommand::DestroyGroup));
    QCOMPARE(fixture.layer()->items(), (QList<Item*>{a, b}));
    QCOMPARE(selectedViews(scene), viewsOf({a, b}, scene));
    fixture.stack()->undo();
    // The same group object must come back, since its view has to be selected again and the saved
    // bytes have to match.
    QVERIFY(group);
    QCOMPARE(fixture.layer()->items(), (QList<Item*>{group.data()}));
    QCOMPARE(group->items(), (QList<Item*>{a, b}));
    QCOMPARE(fixture.bytes(), grouped);
    QCOMPARE(selectedViews(scene), viewsOf({group.data()}, scene));
    // The log line names the kind of command, not the direction: push and undo both write "group
    // destroy".
    QCOMPARE(linesStartingWith(logSince(start), {QStringLiteral("group ")}),
             (QStringList{QStringLiteral("group destroy"), QStringLiteral("group destroy")}));
}

void TestUndoCommands::groupingUndoneWithoutItsScene()
{
    Fixture fixture;
    LineItem* a = fixture.add(QPointF(10.0, 10.0));
    LineItem* b = fixture.add(QPointF(60.0, 40.0));
    const QByteArray loose = fixture.bytes();
    auto view = std::make_unique<DrawingView>(fixture.project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QPointer<GraphicsScene> scene = view->graphicsScene();

    const int start = logSize();
    // The stack owns the command from push() on. The raw pointer may still be used below because
    // nothing there removes the command from the stack.
    auto* grouping = new ItemGroupUndoCommand({a, b}, nullptr, scene, ItemGroupUndoCommand::CreateGroup);
    fixture.stack()->push(grouping);
    QPointer<ItemGroup> group = grouping->group();
    QVERIFY(group);
    QCOMPARE(fixture.layer()->items(), (QList<Item*>{group.data()}));

    // Destroying the view takes its scene along, as the null QPointer proves. Undo and redo then
    // have to regroup the items without touching the scene the command was given.
    view.reset();
    QVERIFY(!scene);
    fixture.stack()->undo();
    QCOMPARE(fixture.layer()->items(), (QList<Item*>{a, b}));
    QCOMPARE(fixture.bytes(), loose);
    fixture.stack()->redo();
    QCOMPARE(grouping->group(), group.data());
    // Three runs of the command, by push, undo and redo, give three equal lines.
    QCOMPARE(linesStartingWith(logSince(start), {QStringLiteral("group ")}),
             (QStringList(3, QStringLiteral("group create"))));
}

void TestUndoCommands::sheetMoveGoesBackAndForth()
{
    Fixture fixture;
    const QByteArray original = fixture.bytes();
    bool moved = false;
    fixture.project->moveSheets(0, {fixture.sheets.at(2), fixture.sheets.at(3)}, &moved);
    QVERIFY(moved);
    QCOMPARE(fixture.stack()->count(), 1);
    // The new order is read back from the project and not spelled out; what matters here is that
    // redo reaches the same order again.
    const SheetList after = fixture.project->sheets();
    QVERIFY(after != fixture.sheets);
    const QByteArray changed = fixture.bytes();

    // The second round starts from what redo left behind, so a command that uses up its stored
    // positions in the first round fails here.
    for (int round = 0; round < 2; ++round) {
        fixture.stack()->undo();
        QCOMPARE(fixture.project->sheets(), fixture.sheets);
        QCOMPARE(fixture.bytes(), original);
        fixture.stack()->redo();
        QCOMPARE(fixture.project->sheets(), after);
        QCOMPARE(fixture.bytes(), changed);
    }
}

void TestUndoCommands::sheetCommandTextsAndLog()
{
    Fixture fixture;
    const int start = logSize();
    // Cleared first, so that the isDirty() check below can only be met by the insertion.
    fixture.project->setIsDirty(false);
    fixture.project->insertSheets(2, {makeSheet()});
    QCOMPARE(fixture.stack()->count(), 1);
    QCOMPARE(fixture.stack()->text(0), QStringLiteral("2 Sheets added"));
    QVERIFY(fixture.project->isDirty());
    fixture.stack()->undo();
    QCOMPARE(fixture.project->sheets(), fixture.sheets);
    fixture.stack()->redo();
    QCOMPARE(fixture.project->sheets().size(), 5);
    // Each run writes two lines, first the general one and then the action really carried out.
    // Unlike the group commands, an undone insertion is logged as "sheet remove".
    QCOMPARE(linesStartingWith(logSince(start), {QStringLiteral("doing sheet action"), QStringLiteral("sheet ")}),
             (QStringList{QStringLiteral("doing sheet action "), QStringLiteral("sheet insert"),
                          QStringLiteral("doing sheet action "), QStringLiteral("sheet remove"),
                          QStringLiteral("doing sheet action "), QStringLiteral("sheet insert")}));

    fixture.project->removeSheets(QList<Sheet*>{fixture.sheets.at(0), fixture.sheets.at(1)});
    // Index 1, because the insertion was redone and is still entry 0. Had it stayed undone, the
    // new push would have replaced it.
    QCOMPARE(fixture.stack()->text(1), QStringLiteral("4 Sheets removed"));
}

void TestUndoCommands::effectTexts()
{
    RootPropertyObserver root;
    ImageEffectContainer container(&root);
    std::unique_ptr<ImageEffect> a(createEffect(QStringLiteral("BlurEffect")));
    std::unique_ptr<ImageEffect> b(createEffect(QStringLiteral("SepiaEffect")));
    const ImageEffectContainer::IndexPairList one{{0, a.get()}};
    const ImageEffectContainer::IndexPairList two{{0, a.get()}, {1, b.get()}};
    // The commands are temporaries that are never pushed, so neither redo() nor undo() runs and
    // only the text is examined. Two effects are announced with their number, a single one
    // without.
    QCOMPARE(ImageEffectListModifyUndoCommand(&container, two, DataTypes::ContainerInsert).text(),
             QStringLiteral("2 Image Effects added"));
    QCOMPARE(ImageEffectListModifyUndoCommand(&container, one, DataTypes::ContainerInsert).text(),
             QStringLiteral("Image Effect added"));
}

void TestUndoCommands::effectsMovedToOneIndexKeepTheirOrder()
{
    for (bool reversed : {false, true}) {
        RootPropertyObserver root;
        // There is no project here, so the root needs a stack of its own before it is locked or
        // pushed to.
        root.setupUndoStack();
        auto* container = new ImageEffectContainer(&root);
        ImageEffect* x = createEffect(QStringLiteral("BlurEffect"));
        ImageEffect* a = createEffect(QStringLiteral("SepiaEffect"));
        ImageEffect* b = createEffect(QStringLiteral("NegateEffect"));
        root.lockUndoStack();
        container->append(QList<ImageEffect*>{x, a, b});
        root.unlockUndoStack();
        // Starting from x, a, b, moving a to 0 gives a, x, b, and then moving b to 0 gives b, a,
        // x. With the pairs reversed it goes over b, x, a to a, b, x.
        const ImageEffectContainer::IndexPairList pairs =
            reversed ? ImageEffectContainer::IndexPairList{{0, b}, {0, a}} : ImageEffectContainer::IndexPairList{{0, a}, {0, b}};
        root.undoStack()->push(new ImageEffectListModifyUndoCommand(container, pairs, DataTypes::ContainerMove));
        // Each pair moves in the order given, so the later one ends up first.
        QCOMPARE(container->effects(), reversed ? (QList<ImageEffect*>{a, b, x}) : (QList<ImageEffect*>{b, a, x}));
        // The moves have to be taken back last first. From b, a, x, returning b to index 2 and
        // then a to 1 gives x, a, b; the other way round, a stays where it is and b ends up last,
        // giving a, x, b.
        root.undoStack()->undo();
        QCOMPARE(container->effects(), (QList<ImageEffect*>{x, a, b}));
    }
}

void TestUndoCommands::projectAttributeLog()
{
    Fixture fixture;
    AttributeValue portrait;
    AttributeValue landscape;
    QVERIFY(fixture.product->attributeValueById(AttributeName::Orientation, QStringLiteral("portrait"), &portrait));
    QVERIFY(fixture.product->attributeValueById(AttributeName::Orientation, QStringLiteral("landscape"), &landscape));
    // The starting value is set without a step, so the change to landscape is the only thing to
    // undo and has a known value to come from.
    fixture.project->lockUndoStack();
    fixture.project->setAttribute(AttributeName::Orientation, portrait);
    fixture.project->unlockUndoStack();
    const QByteArray original = fixture.bytes();

    const int start = logSize();
    fixture.project->setAttribute(AttributeName::Orientation, landscape);
    fixture.stack()->undo();
    QCOMPARE(fixture.bytes(), original);
    const QStringList lines = linesStartingWith(logSince(start), {QStringLiteral("setting project attribute ")});
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(QStringLiteral("(redo)")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral("(undo)")), qPrintable(lines.at(1)));
    // Cuts out the two values: from "... from A to B(redo)" the first section() leaves "A to
    // B(redo)", the second "A to B", and the split gives A and B. The undo line must hold the same
    // pair swapped.
    const QString redoValues = lines.at(0).section(QStringLiteral(" from "), 1).section(QStringLiteral("(redo)"), 0, 0);
    const QString undoValues = lines.at(1).section(QStringLiteral(" from "), 1).section(QStringLiteral("(undo)"), 0, 0);
    const QStringList redoParts = redoValues.split(QStringLiteral(" to "));
    const QStringList undoParts = undoValues.split(QStringLiteral(" to "));
    // Guards the indexing below, and also fails if a value itself contains " to ".
    QCOMPARE(redoParts.size(), 2);
    QCOMPARE(undoParts.size(), 2);
    QVERIFY(redoParts.at(0) != redoParts.at(1));
    QCOMPARE(undoParts.at(0), redoParts.at(1));
    QCOMPARE(undoParts.at(1), redoParts.at(0));
}

void TestUndoCommands::textTrackingFollowsTheDocument()
{
    Fixture fixture;
    TextItem* text = fixture.addText();
    GraphicsScene scene(PaintContextThumbnail);
    TextItemGraphics view(text, &scene);
    QTextDocument* document = view.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("abc"));
    const QString first = document->toPlainText();
    // Elsewhere in the text, so that the document keeps the two edits apart.
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("def "));
    const QString second = document->toPlainText();
    QVERIFY(first != second);

    QUndoStack* textStack = fixture.project->textUndoStack();
    QVERIFY(textStack);
    // The document has already carried out the edits when the command is pushed. The redo() that
    // push() triggers must therefore not repeat one, which the unchanged text confirms.
    textStack->push(new TextEditUndoTrackingCommand2(&view));
    QCOMPARE(textStack->undoText(), QStringLiteral("TextBox edited"));
    QCOMPARE(document->toPlainText(), second);
    // Text edits are tracked on the text stack alone; the project's own stack stays empty, also
    // after the undo and redo below.
    QCOMPARE(fixture.stack()->count(), 0);

    // One step of the stack is one step of the document.
    textStack->undo();
    QCOMPARE(document->toPlainText(), first);
    textStack->redo();
    QCOMPARE(document->toPlainText(), second);
    QCOMPARE(fixture.stack()->count(), 0);
}

void TestUndoCommands::textTrackingWithoutItsView()
{
    Fixture fixture;
    TextItem* text = fixture.addText();
    GraphicsScene scene(PaintContextThumbnail);
    // Held by a unique_ptr so that the view can be destroyed while the command made for it is
    // still on the stack.
    auto view = std::make_unique<TextItemGraphics>(text, &scene);
    QTextCursor cursor(view->document());
    cursor.insertText(QStringLiteral("abc"));
    QUndoStack* textStack = fixture.project->textUndoStack();
    textStack->push(new TextEditUndoTrackingCommand2(view.get()));
    const QByteArray before = fixture.bytes();

    // From here on the command has no view to work on. Undo and redo must get by without it and
    // leave the saved document as it was.
    view.reset();
    textStack->undo();
    textStack->redo();
    QCOMPARE(fixture.bytes(), before);
    QCOMPARE(fixture.stack()->count(), 0);
}

int main(int argc, char** argv)
{
    // The views need a QApplication, and the version has to be set before the first Fixture
    // creates its container.
    QApplication app(argc, argv);
    // A container records the version that wrote it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestUndoCommands test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_undocommands.moc"
