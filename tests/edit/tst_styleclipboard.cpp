/*
 * Tests copying the look of a box to the application's clipboard and pasting it to the selection,
 * the sheet, the project or all open projects. A test builds boxes, copies from one through
 * handler(), runs a menu entry or slot, and compares saved XML from before and after. Boxes of
 * derived classes, such as stickers and embossing texts, must stay as they were, and undo has to
 * bring back the saved form apart from the modification time. Clipboard and document manager are
 * shared by all tests: init() clears the styles, while opened projects stay until the end.
 */
#include "StyleClipboardSupport.h"

#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/styles/DefaultTextItemStyle.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace stylesupport;

namespace {

// Runs the entry's command as choosing it does, whatever the menu state made of it.
void choose(QAction* entry)
{
    // On a null entry the check records the failure and leaves only this helper; the calling test
    // goes on.
    QVERIFY(entry);
    // QAction::trigger() does nothing on a disabled action, so the entry is enabled first. Tests
    // can thus run a command that the menu would have greyed out.
    entry->setEnabled(true);
    entry->trigger();
}

ImageEffectContainer greyscale()
{
    ImageEffectContainer effects;
    effects.append(ImageEffectFactory::createEffect(QStringLiteral("GreyscaleEffect")));
    return effects;
}

// Saves the style alone, so that boxes with different places and sizes can be compared by their
// look.
QByteArray styleXml(const Item* item)
{
    return savedXml(item->itemStyle());
}

// The saved form without the time of the last change, which any change and its undo move on.
QByteArray withoutModificationTime(const QByteArray& saved)
{
    // The leading space is part of the match, so the attribute goes without leaving a double
    // space. The expression is static because two saved forms pass through here for each
    // comparison.
    static const QRegularExpression time(QStringLiteral(" lastModificationDate=\"[^\"]*\""));
    return QString::fromUtf8(saved).remove(time).toUtf8();
}

// Where two saved forms part, with some text around it; empty when they are equal.
QByteArray firstDifference(QByteArray actual, QByteArray expected)
{
    actual = withoutModificationTime(actual);
    expected = withoutModificationTime(expected);
    if (actual == expected)
        return QByteArray();
    // If one text is the beginning of the other, the loop stops at the end of the shorter one, and
    // that counts as the point where they part.
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    // The excerpt starts up to 80 bytes before the difference and runs for at most 200: a
    // difference at 500 shows bytes 420 to 619, one at 50 starts at 0.
    const int from = qMax(0, at - 80);
    return "actual: ..." + actual.mid(from, 200) + "\nexpected: ..." + expected.mid(from, 200);
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: here that
// is the test itself, which then stops at the failing line. The do-while makes it a single
// statement and gives the local variable its own scope.
#define COMPARE_SAVED(object, expected)                                                                       \
    do {                                                                                                      \
        const QByteArray difference = firstDifference(savedXml(object), expected);                           \
        QVERIFY2(difference.isEmpty(), difference.constData());                                               \
    } while (false)

// The text of every step on the stack, oldest first.
QStringList steps(const QUndoStack* stack)
{
    QStringList texts;
    for (int i = 0; i < stack->count(); ++i)
        texts << stack->text(i);
    return texts;
}

// A project whose first sheet holds a styled source box, a plain box, a sticker, a group with
// a box and the sheet's backgrounds; the second sheet a plain box and a text box.
struct PasteScene : StyleWorkspace {
    ImageItem* source = nullptr;
    ImageItem* plain = nullptr;
    // Lies inside a group, to show that pasting to a sheet or project also reaches group members.
    ImageItem* grouped = nullptr;
    // Lies on the second sheet, so a paste to the selection or to the first sheet must leave it
    // alone.
    ImageItem* elsewhere = nullptr;
    StickerItem* sticker = nullptr;
    TextItem* text = nullptr;

    PasteScene()
    {
        source = add<ImageItem>(0, QPointF(20.0, 20.0));
        plain = add<ImageItem>(0, QPointF(120.0, 20.0));
        sticker = add<StickerItem>(0, QPointF(220.0, 20.0));
        auto* group = add<ItemGroup>(0, QPointF(20.0, 150.0));
        grouped = add<ImageItem>(0, QPointF(10.0, 10.0), group);
        elsewhere = add<ImageItem>(1, QPointF(20.0, 20.0));
        text = add<TextItem>(1, QPointF(120.0, 120.0));
        // Changes made through quietly() leave no undo step. The tests count steps on the stack,
        // so the set-up must not add any.
        quietly([this] {
            auto* style = qobject_cast<DefaultItemStyle*>(source->itemStyle());
            // The tests compare against this styled source, so without a default style the run is
            // stopped at once.
            if (!style)
                qFatal("an image box without a default style");
            // Colour, width and effect set the source apart from the untouched boxes, so a pasted
            // look can be told from the one a box had before.
            style->setBorderColor(QColor(200, 30, 40));
            style->setBorderWidth(4.0);
            source->setImageEffects(greyscale());
        });
    }

    // pasteImage_data() names its targets by their place in this list, so the order is part of the
    // tests: QList<int>{1} means plain, and index 3 is elsewhere.
    QList<ImageItem*> imageBoxes() const { return {source, plain, grouped, elsewhere}; }

    // Every image-derived box that is not an exact image box.
    QList<ImageItem*> otherImageBoxes() const
    {
        QList<ImageItem*> others;
        const QList<ImageItem*> all = project->itemsOfType<ImageItem>();
        for (ImageItem* box : all) {
            // itemsOfType() also returns boxes of derived classes; the comparison of class names
            // keeps those and drops the exact image boxes.
            if (box->className() != QLatin1String("ImageItem"))
                others << box;
        }
        return others;
    }

    // Leaves source as the selection, so a test that pastes to another selection has to select it
    // after this call.
    void copySource() const
    {
        select({source});
        handler()->onCopyItemAppearance(true);
    }
};

// Makes the open project active, shows its sheets and selects the item; false without a view.
bool selectInOpenProject(Project* project, Item* item)
{
    DocumentManager* manager = DocumentManager::instance();
    manager->setActiveProject(project);
    DrawingProjectWidget* workspace = manager->drawingProjectWidget(project);
    if (!workspace)
        return false;
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    GraphicsScene* scene = workspace->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    QGraphicsItem* graphics = item->graphicsItem(scene);
    auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    if (!view)
        return false;
    if (!view->scene())
        scene->addItem(view);
    // Qt ignores setSelected(true) on an item that lacks this flag, so it is set first. The view
    // has to be in the scene by now as well, or the scene would not count it as selected.
    view->setFlag(QGraphicsItem::ItemIsSelectable, true);
    view->setSelected(true);
    return true;
}

} // namespace

class TestStyleClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copy_data();
    void copy();
    void copyOfTextBoxReplacesImageStyle();
    void pasteImage_data();
    void pasteImage();
    void pastedStylesAreOwnObjects();
    void pasteFromElsewhereDoesNothing();
    void pasteText_data();
    void pasteText();
    void textStyleToSameTypes_data();
    void textStyleToSameTypes();
    void imageStyleToSameTypesInEveryOpenProject();
    void textStyleToAllOpenProjects();
    void replaceEmojii_data();
    void replaceEmojii();
    void cleanupTestCase();

private:
    // Held through unique_ptr, so the projects keep their addresses when the vector grows, which
    // the document manager and the references in the tests depend on. They are freed with the test
    // object, after cleanupTestCase() has deleted their workspaces.
    std::vector<std::unique_ptr<StyleProject>> mOpenProjects;
};

// Qt Test calls this before each test function and each data row, so no row sees a style copied by
// the row before.
void TestStyleClipboard::init()
{
    ApplicationClipboard::instance()->clearStyles();
}

// Only a single selected box whose class is ImageItem or TextItem itself gives a style. A derived
// box, two boxes or no box leave the clipboard without one, and no row expects both kinds.
void TestStyleClipboard::copy_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("tracked");
    QTest::addColumn<bool>("imageStyle");
    QTest::addColumn<bool>("textStyle");

    QTest::newRow("image box") << "image" << true << true << false;
    QTest::newRow("image box, untracked") << "image" << false << true << false;
    QTest::newRow("text box") << "text" << true << false << true;
    QTest::newRow("sticker") << "sticker" << true << false << false;
    QTest::newRow("embossing box") << "embossing" << true << false << false;
    QTest::newRow("two image boxes") << "two" << true << false << false;
    QTest::newRow("nothing") << "none" << true << false << false;
}

void TestStyleClipboard::copy()
{
    QFETCH(QString, selected);
    QFETCH(bool, tracked);
    QFETCH(bool, imageStyle);
    QFETCH(bool, textStyle);

    PasteScene scene;
    auto* embossing = scene.add<EmbossingTextItem>(0, QPointF(300.0, 200.0));
    QList<Item*> selection;
    // The row "none" matches no branch and leaves the selection empty.
    if (selected == QLatin1String("image"))
        selection = {scene.source};
    else if (selected == QLatin1String("text"))
        selection = {scene.text};
    else if (selected == QLatin1String("sticker"))
        selection = {scene.sticker};
    else if (selected == QLatin1String("embossing"))
        selection = {embossing};
    else if (selected == QLatin1String("two"))
        selection = {scene.source, scene.plain};
    scene.select(selection);
    const QByteArray before = savedXml(scene.project.get());

    EventLog log;
    handler()->onCopyItemAppearance(tracked);
    // The event follows the argument alone: a tracked call reports it even in the rows where
    // nothing could be copied.
    QCOMPARE(log.events, tracked ? QStringList{"CopyItemStyle"} : QStringList());
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    // The clipboard is refreshed before its answers are read, here and in the checks further down.
    clipboard->refresh();
    QCOMPARE(clipboard->hasImageStyle(), imageStyle);
    QCOMPARE(clipboard->hasImageEffects(), imageStyle);
    QCOMPARE(clipboard->hasTextStyle(), textStyle);
    if (imageStyle) {
        // createImageStyle() gives a new object that belongs to the caller, hence the unique_ptr.
        // It must be another object than the box's own style, yet have the same saved form.
        std::unique_ptr<ItemStyle> made(clipboard->createImageStyle());
        QVERIFY(made && made.get() != scene.source->itemStyle());
        QCOMPARE(savedXml(made.get()), styleXml(scene.source));
        QCOMPARE(clipboard->imageEffects().effectHash(), scene.source->imageEffects().effectHash());
    }
    if (textStyle) {
        std::unique_ptr<ItemStyle> made(clipboard->createTextStyle());
        QVERIFY(made && made.get() != scene.text->itemStyle());
        QCOMPARE(savedXml(made.get()), styleXml(scene.text));
    }
    // A copy never changes the project.
    COMPARE_SAVED(scene.project.get(), before);
    QCOMPARE(scene.undo()->count(), 0);

    // The direct form takes no embossing box and reports nothing.
    clipboard->clearStyles();
    handler()->onCopyItemAppearance(embossing);
    // The cast picks the overload for text boxes, as a bare nullptr names no type. A null box
    // copies nothing.
    handler()->onCopyItemAppearance(static_cast<TextItem*>(nullptr));
    clipboard->refresh();
    QVERIFY(!clipboard->hasTextStyle());
    // The log still covers the first call, so an unchanged list shows that the two direct calls
    // added no event.
    QCOMPARE(log.events, tracked ? QStringList{"CopyItemStyle"} : QStringList());
}

// The clipboard holds an image look or a text look, not both: copying one kind drops the other,
// and the test goes through both directions.
void TestStyleClipboard::copyOfTextBoxReplacesImageStyle()
{
    PasteScene scene;
    scene.copySource();
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->refresh();
    QVERIFY(clipboard->hasImageStyle() && clipboard->hasImageEffects());
    scene.select({scene.text});
    handler()->onCopyItemAppearance();
    clipboard->refresh();
    QVERIFY(clipboard->hasTextStyle());
    QVERIFY(!clipboard->hasImageStyle());
    QVERIFY(!clipboard->hasImageEffects());
    // And the other way round.
    scene.copySource();
    clipboard->refresh();
    QVERIFY(clipboard->hasImageStyle());
    QVERIFY(!clipboard->hasTextStyle());
}

void TestStyleClipboard::pasteImage_data()
{
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selectText");
    // This column and the next say what the targets are expected to receive, not which submenu is
    // used: in the text box rows both are false although a style or effects are pasted.
    QTest::addColumn<bool>("style");
    QTest::addColumn<bool>("effects");
    // Indices into the scene's image boxes: source, plain, grouped, elsewhere.
    QTest::addColumn<QList<int>>("targets");
    // The first text names the undo step itself, the others its inner steps in order. An empty
    // list means that no step may be recorded.
    QTest::addColumn<QStringList>("stepTexts");
    QTest::addColumn<QString>("event");

    const QString both = QStringLiteral("Paste Image style / effects");
    const QString effects = QStringLiteral("Paste Image effects");
    const QString style = QStringLiteral("Paste Image style");
    const QStringList bothSteps = {"Image style and effects changed", "Image effects changed", "Image style changed"};

    QTest::newRow("style and effects to selection")
        << both << "Apply to selection" << false << true << true << QList<int>{1} << bothSteps
        << "PasteImageStyleToSelection";
    // Sheet rows reach indices 0 to 2, with the group member among them; project rows add index 3
    // from the second sheet.
    QTest::newRow("style and effects to sheet, groups included")
        << both << "Apply to sheet" << false << true << true << QList<int>{0, 1, 2} << bothSteps
        << "PasteImageStyleToSheet";
    QTest::newRow("style and effects to project")
        << both << "Apply to project" << false << true << true << QList<int>{0, 1, 2, 3} << bothSteps
        << "PasteImageStyleToProject";
    QTest::newRow("effects to sheet") << effects << "Apply to sheet" << false << false << true << QList<int>{0, 1, 2}
                                      << QStringList{"Image effects changed"} << "PasteImageStyleToSheet";
    QTest::newRow("effects to selection") << effects << "Apply to selection" << false << false << true << QList<int>{1}
                                          << QStringList{"Image effects changed"} << "PasteImageStyleToSelection";
    QTest::newRow("style to project") << style << "Apply to project" << false << true << false
                                      << QList<int>{0, 1, 2, 3} << QStringList{"Image style changed"}
                                      << "PasteImageStyleToProject";
    // A selected text box offers no image box to change, so no step is expected, yet the event is
    // still sent.
    QTest::newRow("style to selection of a text box")
        << style << "Apply to selection" << true << false << false << QList<int>{} << QStringList{}
        << "PasteImageStyleToSelection";
    QTest::newRow("effects to selection of a text box")
        << effects << "Apply to selection" << true << false << false << QList<int>{} << QStringList{}
        << "PasteImageStyleToSelection";
}

// Pastes once, then checks the boxes one by one, the undo step, and the project after the undo.
// Targets must match the source, and the boxes that are not targets must keep the form saved
// before the paste.
void TestStyleClipboard::pasteImage()
{
    QFETCH(QString, submenu);
    QFETCH(QString, entry);
    QFETCH(bool, selectText);
    QFETCH(bool, style);
    QFETCH(bool, effects);
    QFETCH(QList<int>, targets);
    QFETCH(QStringList, stepTexts);
    QFETCH(QString, event);

    PasteScene scene;
    scene.copySource();
    if (selectText)
        scene.select({scene.text});
    else
        scene.select({scene.plain});
    const QByteArray sourceStyle = styleXml(scene.source);
    const QString sourceEffects = scene.source->imageEffects().effectHash();
    const QList<ImageItem*> boxes = scene.imageBoxes();
    QList<QByteArray> stylesBefore;
    QStringList effectsBefore;
    for (ImageItem* box : boxes) {
        stylesBefore << styleXml(box);
        effectsBefore << box->imageEffects().effectHash();
    }
    QList<QByteArray> othersBefore;
    const QList<ImageItem*> others = scene.otherImageBoxes();
    // Guards against an empty list, for which the comparison loop below would pass without
    // checking anything.
    QVERIFY(!others.isEmpty());
    for (ImageItem* other : others)
        othersBefore << savedXml(other);
    const QByteArray textBefore = savedXml(scene.text);
    const QByteArray before = savedXml(scene.project.get());

    EventLog log;
    choose(editEntry(submenu, entry));
    QCOMPARE(log.events, QStringList{event});

    for (int i = 0; i < boxes.size(); ++i) {
        const bool target = targets.contains(i);
        // Style and effects are judged apart. In the row "effects to sheet", for example, index 1
        // keeps its old style but must have the source's effects, and index 3 keeps both.
        QCOMPARE(styleXml(boxes.at(i)), target && style ? sourceStyle : stylesBefore.at(i));
        QCOMPARE(boxes.at(i)->imageEffects().effectHash(), target && effects ? sourceEffects : effectsBefore.at(i));
    }
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(savedXml(others.at(i)), othersBefore.at(i));
    QCOMPARE(savedXml(scene.text), textBefore);

    // One step or none, named as the user reads it in the Undo entry.
    QUndoStack* stack = scene.undo();
    QCOMPARE(stack->count(), stepTexts.isEmpty() ? 0 : 1);
    if (!stepTexts.isEmpty()) {
        QCOMPARE(stack->text(0), stepTexts.first());
        const QUndoCommand* step = stack->command(0);
        QStringList inner;
        for (int i = 0; i < step->childCount(); ++i) {
            // A child counts as an inner step if it has a text and children of its own; other
            // children are passed over. A paste of style and effects must leave two names here, a
            // paste of one kind none.
            if (!step->child(i)->text().isEmpty() && step->child(i)->childCount() > 0)
                inner << step->child(i)->text();
        }
        QCOMPARE(inner, stepTexts.mid(1));
        // A single undo must take back the whole paste, on all sheets and inside groups.
        stack->undo();
    }
    // In the rows without a step nothing was undone, so here the comparison shows that the paste
    // itself changed nothing.
    COMPARE_SAVED(scene.project.get(), before);
}

// Four boxes end up with the same look, but each must have its own style object; with a shared
// one, an edit of one box would show in the others.
void TestStyleClipboard::pastedStylesAreOwnObjects()
{
    PasteScene scene;
    scene.copySource();
    choose(editEntry(QStringLiteral("Paste Image style"), QStringLiteral("Apply to project")));
    QList<ItemStyle*> styles;
    for (ImageItem* box : scene.imageBoxes()) {
        QVERIFY(box->itemStyle());
        // The list grows by one style per box, so each is compared with all styles before it,
        // beginning with the source's own.
        QVERIFY(!styles.contains(box->itemStyle()));
        styles << box->itemStyle();
        QCOMPARE(styleXml(box), styleXml(scene.source));
    }
    // A change of one pasted look leaves the others alone.
    auto* changed = qobject_cast<DefaultItemStyle*>(scene.plain->itemStyle());
    QVERIFY(changed);
    scene.quietly([changed] { changed->setBorderColor(Qt::green); });
    // This is the border colour PasteScene gave the source, which grouped received by the paste
    // and must keep.
    QCOMPARE(qobject_cast<DefaultItemStyle*>(scene.grouped->itemStyle())->borderColor(), QColor(200, 30, 40));
}

void TestStyleClipboard::pasteFromElsewhereDoesNothing()
{
    PasteScene scene;
    scene.copySource();
    scene.select({scene.plain});
    const QByteArray before = savedXml(scene.project.get());
    EventLog log;
    // Neither a menu entry nor one of another command tells what to paste where.
    QVERIFY(QMetaObject::invokeMethod(handler(), "onPasteImageStyleOrEffects"));
    // Carries the same text as a real entry but comes from no submenu, so the text alone must not
    // be enough for the handler to act.
    QAction stranger(QStringLiteral("Apply to selection"));
    QObject::connect(&stranger, SIGNAL(triggered()), handler(), SLOT(onPasteImageStyleOrEffects()));
    QObject::connect(&stranger, SIGNAL(triggered()), handler(), SLOT(onPasteTextStyleOrFormat()));
    stranger.trigger();
    // This is a real entry, but the clipboard holds only an image look, so the text command has
    // nothing to paste even though choose() enables it.
    choose(editEntry(QStringLiteral("Paste Text style"), QStringLiteral("Apply to selection")));
    QCOMPARE(log.events, QStringList());
    COMPARE_SAVED(scene.project.get(), before);
    QCOMPARE(scene.undo()->count(), 0);
}

void TestStyleClipboard::pasteText_data()
{
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("entry");
    // Indices into: the first text box, the second on the same sheet, the one in a group, the
    // one on another sheet.
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QString>("stepText");

    const QString both = QStringLiteral("Paste Text style / format");
    const QString style = QStringLiteral("Paste Text style");
    const QString format = QStringLiteral("Paste Text format");
    QTest::newRow("style and format to selection") << both << "Apply to selection" << QList<int>{1}
                                                   << "Text style and format changed";
    QTest::newRow("style and format to sheet") << both << "Apply to sheet" << QList<int>{0, 1, 2}
                                               << "Text style and format changed";
    QTest::newRow("style to project") << style << "Apply to project" << QList<int>{0, 1, 2, 3}
                                      << "Text style changed";
    QTest::newRow("style to selection") << style << "Apply to selection" << QList<int>{1} << "Text style changed";
    // Pasting the format alone must change no box's style and record no step, whichever of the
    // three places is chosen.
    QTest::newRow("format to selection") << format << "Apply to selection" << QList<int>{} << QString();
    QTest::newRow("format to sheet") << format << "Apply to sheet" << QList<int>{} << QString();
    QTest::newRow("format to project") << format << "Apply to project" << QList<int>{} << QString();
}

// Follows the same course as pasteImage(), but for text boxes in a scene of its own. The embossing
// box stands for the derived classes that a text paste must not touch.
void TestStyleClipboard::pasteText()
{
    QFETCH(QString, submenu);
    QFETCH(QString, entry);
    QFETCH(QList<int>, targets);
    QFETCH(QString, stepText);

    StyleWorkspace scene;
    auto* source = scene.add<TextItem>(0, QPointF(20.0, 20.0));
    auto* second = scene.add<TextItem>(0, QPointF(120.0, 20.0));
    auto* group = scene.add<ItemGroup>(0, QPointF(20.0, 150.0));
    auto* grouped = scene.add<TextItem>(0, QPointF(10.0, 10.0), group);
    auto* elsewhere = scene.add<TextItem>(1, QPointF(20.0, 20.0));
    auto* embossing = scene.add<EmbossingTextItem>(0, QPointF(250.0, 150.0));
    const QList<TextItem*> boxes = {source, second, grouped, elsewhere};
    // Size and alignment give the source a style unlike that of the other three boxes, which stay
    // as they were created.
    scene.quietly([source] {
        auto* style = source->textItemStyle();
        QTextCharFormat format = style->format();
        format.setFontPointSize(33.0);
        style->setFormat(format);
        style->setAlignment(Qt::AlignRight);
    });
    scene.select({source});
    handler()->onCopyItemAppearance();
    scene.select({second});
    // The first entry is the source's own style, which every target must show after the paste; the
    // other boxes are compared with their own entry.
    QList<QByteArray> stylesBefore;
    for (TextItem* box : boxes)
        stylesBefore << styleXml(box);
    const QByteArray embossingBefore = savedXml(embossing);
    const QByteArray before = savedXml(scene.project.get());

    EventLog log;
    choose(editEntry(submenu, entry));
    // Unlike the image commands, the text commands report no event.
    QCOMPARE(log.events, QStringList());
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(styleXml(boxes.at(i)), targets.contains(i) ? stylesBefore.first() : stylesBefore.at(i));
    QCOMPARE(savedXml(embossing), embossingBefore);
    QCOMPARE(steps(scene.undo()), stepText.isEmpty() ? QStringList() : QStringList{stepText});
    if (!stepText.isEmpty())
        scene.undo()->undo();
    COMPARE_SAVED(scene.project.get(), before);
}

void TestStyleClipboard::textStyleToSameTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("restyled");

    // In this row source, same, grouped and untyped all carry -1. Equal numbers are not enough
    // here: -1 means no type, and the command must change nothing.
    QTest::newRow("no type") << -1 << false;
    QTest::newRow("type 2") << 2 << true;
}

// The command takes the selected box's style to the text boxes with the same type number
// throughout the project. It works from the selection, so nothing is copied to the clipboard
// first.
void TestStyleClipboard::textStyleToSameTypes()
{
    QFETCH(int, type);
    QFETCH(bool, restyled);

    StyleWorkspace scene;
    auto* source = scene.add<TextItem>(0, QPointF(20.0, 20.0));
    auto* same = scene.add<TextItem>(1, QPointF(20.0, 20.0));
    auto* group = scene.add<ItemGroup>(2, QPointF(20.0, 150.0));
    auto* grouped = scene.add<TextItem>(2, QPointF(10.0, 10.0), group);
    auto* other = scene.add<TextItem>(0, QPointF(150.0, 20.0));
    auto* untyped = scene.add<TextItem>(0, QPointF(150.0, 150.0));
    auto* embossing = scene.add<EmbossingTextItem>(0, QPointF(250.0, 150.0));
    // same lies on another sheet and grouped inside a group, and both share the source's number.
    // other has a different number, untyped has none, and embossing has the right number but a
    // derived class, so these three must keep their look.
    scene.quietly([&] {
        source->setTypeNumber(type);
        same->setTypeNumber(type);
        grouped->setTypeNumber(type);
        other->setTypeNumber(3);
        untyped->setTypeNumber(-1);
        embossing->setTypeNumber(type);
        source->textItemStyle()->setAlignment(Qt::AlignHCenter);
    });
    scene.select({source});
    const QByteArray sourceStyle = styleXml(source);
    // If the two styles were equal from the start, the comparison after the command would prove
    // nothing.
    QVERIFY(sourceStyle != styleXml(same));
    const QByteArray otherBefore = savedXml(other);
    const QByteArray untypedBefore = savedXml(untyped);
    const QByteArray embossingBefore = savedXml(embossing);
    const QByteArray before = savedXml(scene.project.get());

    // The entry exists in the theme-pack edition only; the command runs in every edition.
    QVERIFY(QMetaObject::invokeMethod(handler(), "onApplyTextStyleToSameTypes"));
    if (!restyled) {
        COMPARE_SAVED(scene.project.get(), before);
        QCOMPARE(scene.undo()->count(), 0);
        return;
    }
    QCOMPARE(styleXml(same), sourceStyle);
    QCOMPARE(styleXml(grouped), sourceStyle);
    QVERIFY(same->itemStyle() != source->itemStyle() && grouped->itemStyle() != same->itemStyle());
    QCOMPARE(savedXml(other), otherBefore);
    QCOMPARE(savedXml(untyped), untypedBefore);
    QCOMPARE(savedXml(embossing), embossingBefore);
    // Two boxes on two sheets are changed, but the user gets a single step to undo.
    QCOMPARE(steps(scene.undo()), QStringList{"multi Style Change"});
    scene.undo()->undo();
    COMPARE_SAVED(scene.project.get(), before);
}

// Runs the image command with three projects open. Boxes of the same type are restyled in the
// active project and in the second one, and each changed project records the step on its own
// stack.
void TestStyleClipboard::imageStyleToSameTypesInEveryOpenProject()
{
    DocumentManager* manager = DocumentManager::instance();
    // The manager keeps the projects it was given until the end of the run.
    for (int i = 0; i < 3; ++i) {
        mOpenProjects.push_back(std::make_unique<StyleProject>());
        QVERIFY(manager->addDocument(mOpenProjects.back()->project.get(), false));
    }
    // Counting from the front is right because no slot before this one adds projects, and Qt Test
    // runs the slots in the order of their declaration. A new test that opens projects earlier
    // would shift these indices.
    StyleProject& first = *mOpenProjects.at(0);
    StyleProject& second = *mOpenProjects.at(1);
    StyleProject& third = *mOpenProjects.at(2);
    auto* source = first.add<ImageItem>(0, QPointF(20.0, 20.0));
    auto* sameHere = first.add<ImageItem>(2, QPointF(20.0, 20.0));
    auto* otherType = first.add<ImageItem>(0, QPointF(150.0, 20.0));
    auto* sticker = first.add<StickerItem>(0, QPointF(150.0, 150.0));
    auto* sameThere = second.add<ImageItem>(1, QPointF(20.0, 20.0));
    // The third project has no image box added by the test, so it must get no step and keep its
    // saved form.
    third.add<TextItem>(0, QPointF(20.0, 20.0));
    first.quietly([&] {
        // The sticker gets the same type number on purpose: only its class keeps it from being
        // restyled.
        for (ImageItem* box : QList<ImageItem*>{source, sameHere, sticker})
            box->setTypeNumber(4);
        otherType->setTypeNumber(5);
        qobject_cast<DefaultItemStyle*>(source->itemStyle())->setBorderColor(Qt::darkCyan);
    });
    second.quietly([&] { sameThere->setTypeNumber(4); });

    QVERIFY(selectInOpenProject(first.project.get(), source));
    const QByteArray otherBefore = savedXml(otherType);
    const QByteArray stickerBefore = savedXml(sticker);
    const QByteArray firstBefore = savedXml(first.project.get());
    const QByteArray secondBefore = savedXml(second.project.get());
    const QByteArray thirdBefore = savedXml(third.project.get());

    QVERIFY(QMetaObject::invokeMethod(handler(), "onApplyImageToSameTypes"));
    QCOMPARE(styleXml(sameHere), styleXml(source));
    QCOMPARE(styleXml(sameThere), styleXml(source));
    QCOMPARE(savedXml(otherType), otherBefore);
    QCOMPARE(savedXml(sticker), stickerBefore);
    QCOMPARE(steps(first.undo()), QStringList{"multi Style Change"});
    QCOMPARE(steps(second.undo()), QStringList{"multi Style Change"});
    QCOMPARE(steps(third.undo()), QStringList());
    COMPARE_SAVED(third.project.get(), thirdBefore);
    // One undo does not reach across projects, so each changed project is undone on its own stack.
    first.undo()->undo();
    second.undo()->undo();
    COMPARE_SAVED(first.project.get(), firstBefore);
    COMPARE_SAVED(second.project.get(), secondBefore);
    // Leaves no project active, so the next test does not start with this one's workspace as the
    // current one.
    manager->setActiveProject(nullptr);
}

// A text style copied in one project is pasted into all open ones. Projects opened by earlier
// tests are still open at this point, but only the two added here are checked.
void TestStyleClipboard::textStyleToAllOpenProjects()
{
    DocumentManager* manager = DocumentManager::instance();
    for (int i = 0; i < 2; ++i) {
        mOpenProjects.push_back(std::make_unique<StyleProject>());
        QVERIFY(manager->addDocument(mOpenProjects.back()->project.get(), false));
    }
    // The vector may already hold projects from earlier tests, so the two new ones are taken from
    // its end.
    StyleProject& own = *mOpenProjects.at(mOpenProjects.size() - 2);
    StyleProject& other = *mOpenProjects.back();
    auto* source = own.add<TextItem>(0, QPointF(20.0, 20.0));
    auto* here = own.add<TextItem>(2, QPointF(20.0, 20.0));
    auto* there = other.add<TextItem>(1, QPointF(20.0, 20.0));
    auto* embossing = other.add<EmbossingTextItem>(1, QPointF(150.0, 150.0));
    own.quietly([source] { source->textItemStyle()->setAlignment(Qt::AlignRight); });
    const QByteArray embossingBefore = savedXml(embossing);
    const QByteArray ownBefore = savedXml(own.project.get());
    const QByteArray otherBefore = savedXml(other.project.get());

    // Selecting also makes own the active project, and it must come before the copy, which takes
    // its style from the selected box.
    QVERIFY(selectInOpenProject(own.project.get(), source));
    handler()->onCopyItemAppearance();

    EventLog log;
    choose(editEntry(QStringLiteral("Paste Text style"), QStringLiteral("Apply to all projects")));
    QCOMPARE(log.events, QStringList());
    QCOMPARE(styleXml(here), styleXml(source));
    QCOMPARE(styleXml(there), styleXml(source));
    QCOMPARE(savedXml(embossing), embossingBefore);
    // The step is the workspace's own; a box of another project changes on that project's stack.
    QCOMPARE(steps(own.undo()), QStringList{"Text style changed"});
    // How many steps the other project records is left open, so the loop below undoes until none
    // is left before the saved forms are compared.
    QVERIFY(other.undo()->count() > 0);
    own.undo()->undo();
    while (other.undo()->canUndo())
        other.undo()->undo();
    COMPARE_SAVED(own.project.get(), ownBefore);
    COMPARE_SAVED(other.project.get(), otherBefore);
    manager->setActiveProject(nullptr);
}

// The emoji rows hold sequences of several code points that must go as a whole, with no joiner or
// mark left behind. In the keycap row the digit 1 belongs to the sequence and goes too, while the
// digits and umlauts of plain text stay.
void TestStyleClipboard::replaceEmojii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("family") << QStringLiteral("a👨‍👩‍👧b") << QStringLiteral("ab");
    QTest::newRow("subdivision flag") << QStringLiteral("🏴󠁧󠁢󠁷󠁬󠁳󠁿 flag") << QStringLiteral(" flag");
    QTest::newRow("keycap") << QStringLiteral("x1️⃣y") << QStringLiteral("xy");
    QTest::newRow("no emoji") << QStringLiteral("Grüße 123") << QStringLiteral("Grüße 123");
    QTest::newRow("empty") << QString() << QString();
}

void TestStyleClipboard::replaceEmojii()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(handler()->replaceEmojii(text), expected);
}

void TestStyleClipboard::cleanupTestCase()
{
    // The manager has no way yet to let a project go: take the workspaces down first.
    DocumentManager* manager = DocumentManager::instance();
    manager->setActiveProject(nullptr);
    // The workspaces refer to the projects, which are freed later with the test object. Deleting a
    // null widget does no harm, so a project without a workspace needs no check.
    for (const std::unique_ptr<StyleProject>& open : mOpenProjects)
        delete manager->drawingProjectWidget(open->project.get());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Declared after app, so the test object and the projects it holds are destroyed while the
    // application object still exists.
    TestStyleClipboard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_styleclipboard.moc"
