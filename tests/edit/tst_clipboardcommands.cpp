// Cut, copy, paste, delete, undo and redo of the edit commands on a real project in a shown
// workspace, with the offscreen platform's in-process clipboard.

#include "AddItemsSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/page/ImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/ReferenceLine.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/ClipboardData.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/ShowProgressDisplayGraphics.h"

#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// The handler is reached without a workspace object, so tests that open two workspaces use the
// same accessor for both.
ActionHandler* handler()
{
    return AddWorkspace::handler();
}

// Looks at the current layer only, which is the layer addBox() fills.
QList<Item*> currentItems(const Sheet* sheet)
{
    return sheet->currentLayer()->items();
}

// Adds a 60 x 40 box of the given type to the current layer with the undo stack locked, so step
// counts taken afterwards do not include it. The photo is just an id written into the box:
// "photo-hash" makes it count as filled although no picture is stored under that name.
// addPhotoBox() is the variant with real bytes.
template <typename T = ImageItem>
T* addBox(AddWorkspace& workspace, Sheet* sheet, const QPointF& pos, const QString& photo = QString())
{
    auto* box = new T();
    box->init(pos, QSizeF(60.0, 40.0));
    workspace.project->lockUndoStack();
    sheet->currentLayer()->appendItem(box);
    // Decided at compile time, because other item types need not have the image setters. For those
    // types a photo argument is silently ignored.
    if constexpr (std::is_base_of_v<ImageItem, T>) {
        if (!photo.isEmpty()) {
            box->setImageHash(photo);
            box->setImageSize(QSizeF(60.0, 40.0));
        }
    }
    workspace.project->unlockUndoStack();
    return box;
}

// Replaces the selection with exactly these items. The scene has to be showing, or be able to
// take, their graphics; an empty list just clears the selection.
void select(AddWorkspace& workspace, const QList<Item*>& items)
{
    workspace.scene()->clearSelection();
    for (Item* item : items) {
        QGraphicsItem* view = item->graphicsItem(workspace.scene());
        // A scene reports only its own items as selected, so graphics that belong to no scene yet
        // are added first.
        if (!view->scene())
            workspace.scene()->addItem(view);
        view->setSelected(true);
    }
}

// Opens the text box for editing and returns its graphics. The result is null when the item has no
// text graphics or when the scene did not accept the edit; callers then skip their test.
TextItemGraphics* editText(AddWorkspace& workspace, TextItem* text)
{
    auto* view = qobject_cast<TextItemGraphics*>(text->graphicsItem(workspace.scene())->toGraphicsObject());
    if (!view)
        return nullptr;
    if (!view->scene())
        workspace.scene()->addItem(view);
    workspace.scene()->setEditingItemGraphics(view, QPointF(), false);
    return workspace.scene()->editItemGraphics() == view ? view : nullptr;
}

// The third sheet, emptied, with automatic layout off; no undo step.
Sheet* emptySheet(AddWorkspace& workspace)
{
    // Tests that need automatic layout take the same sheet straight from the workspace instead,
    // since this helper switches the layout off for the whole project.
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    return sheet;
}

// Puts mime data on the system clipboard and lets the application clipboard read it.
void putOnClipboard(QMimeData* data)
{
    // The clipboard takes ownership of the data, so callers create it with new, never delete it
    // and use a fresh object for each call.
    QApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    ApplicationClipboard::instance()->refresh();
}

// A macro of that many position changes of the box, pushed as one step.
void pushMacro(AddWorkspace& workspace, Item* box, int children)
{
    // Successive positions always differ, so no move repeats the one before it: step 49 goes to
    // (59, 10), step 50 to (10, 11). The caller checks that the macro really holds that many
    // children.
    workspace.project->beginMacro(QStringLiteral("many moves"));
    for (int i = 0; i < children; ++i)
        box->setPos(QPointF(10.0 + i % 50, 10.0 + i / 50));
    workspace.project->endMacro();
}

// A box showing a photo of that colour, stored in the project's container.
ImageItem* addPhotoBox(AddWorkspace& workspace, Sheet* sheet, const QPointF& pos, const QColor& colour)
{
    // The box gets the id under which the container filed the bytes, so the picture can be found
    // again through imageData(). Boxes of different colours get different bytes.
    const QString id = workspace.project->dbFile()->addImage(pngBytes(colour, QSize(40, 20)), DbFile::ImageTypeImage,
                                                             QString());
    return addBox(workspace, sheet, pos, id);
}

// The Edit menu's entry as the menu shows it for the current selection and clipboard.
QAction* pasteImageContentEntry()
{
    // The entry's visibility and enabled state are computed by this update, so it has to run after
    // the selection and clipboard are set and before the entry is read. The result is null when
    // the menu has no entry with exactly this text.
    handler()->updateEditMenu();
    const QList<QAction*> actions = handler()->editMenu()->actions();
    for (QAction* action : actions) {
        if (action->text() == QLatin1String("Paste Image content"))
            return action;
    }
    return nullptr;
}

// Serialises a value with its QDataStream operator, giving the bytes that a test can place under
// one of the application's mime types.
template <typename T>
QByteArray streamed(const T& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// The sheet remembers the layout it was last given, outside the undo history.
QString withoutLayoutChoice(QString xml)
{
    // Removes the self-closing element together with the white space before it, so no blank line
    // is left behind to upset the comparison. It must be applied to both sides, as either may
    // carry the element.
    return xml.remove(QRegularExpression(QStringLiteral("\\s*<themepackSheetId [^>]*/>")));
}

} // namespace

// The usual pattern is to build a workspace of its own, take the project's XML, run a command
// through the handler, then undo and compare the XML again. The handler and the clipboards are
// shared by the whole process, so tests that check what a paste brings fill the clipboard
// themselves first.
class TestClipboardCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deleteClearsContentFirst();
    void cutRemovesAtOnce();
    void deleteRemoves_data();
    void deleteRemoves();
    void deleteWithAutomaticLayout();
    void deleteLeavesReferenceLines();
    void copiedItemsInZOrder();
    void copyPasteItemsRoundTrip();
    void textCopyWithoutSelection();
    void textPaste_data();
    void textPaste();
    void validatedBoxRefusesPaste();
    void sheetsOfAnotherProduct();
    void sheetsCopiedAndPasted();
    void pasteWithAutomaticLayout();
    void deleteAndCutInText();
    void largeUndoWaitsForTheEventLoop_data();
    void largeUndoWaitsForTheEventLoop();
    void undoWhileEditingText();
    void undoInEffectEditing();
    void undoEndsARunningDrag();
    void deleteItemUnderCursor();
    void goToDetails();
    void contextEvents_data();
    void contextEvents();
    void pasteImageContentIntoAnotherProject();
    void pasteImageContentOnlyForOnePhoto_data();
    void pasteImageContentOnlyForOnePhoto();
    void pasteImageContentStoresTheBytes_data();
    void pasteImageContentStoresTheBytes();
};

// QtTest calls this once before the other slots and runs none of them if it fails. The product
// check sits here because each test opens a "book_a4" project.
void TestClipboardCommands::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

// Deleting a filled image box takes two commands: the first empties it and leaves the box, the
// second removes the box. Each is an undo step of its own, so the test undoes them one at a time
// against two snapshots.
void TestClipboardCommands::deleteClearsContentFirst()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    ImageItem* box = addBox(workspace, sheet, QPointF(30.0, 30.0), QStringLiteral("photo-hash"));
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    select(workspace, {box});

    handler()->onDelete(false);
    // The same object must still be on the sheet, not a new empty box in its place.
    QCOMPARE(currentItems(sheet), QList<Item*>{box});
    QVERIFY(!box->hasContent());
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("Items removed"));
    // The state between the two deletes, which the first undo below has to restore.
    const QString cleared = workspace.xml();

    select(workspace, {box});
    handler()->onDelete(false);
    QVERIFY(currentItems(sheet).isEmpty());

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), cleared);
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// Unlike a delete, cutting takes a filled box away in a single step and does not stop at emptying
// it.
void TestClipboardCommands::cutRemovesAtOnce()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    ImageItem* box = addBox(workspace, sheet, QPointF(30.0, 30.0), QStringLiteral("photo-hash"));
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();
    select(workspace, {box});

    handler()->onCut();
    QVERIFY(currentItems(sheet).isEmpty());
    QCOMPARE(workspace.undo()->count(), steps + 1);
    // The application clipboard reads the system clipboard anew here, so the check sees what the
    // cut has just put there.
    ApplicationClipboard::instance()->refresh();
    QVERIFY(ApplicationClipboard::instance()->hasSingleImageItem());

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// An empty step name means that the undo text is not checked for that row. The sticker row sets
// stickers apart from image boxes: it carries a picture id and still goes with the first delete.
void TestClipboardCommands::deleteRemoves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("step");

    QTest::newRow("sticker with a picture") << "sticker" << 1 << "";
    QTest::newRow("three empty boxes") << "image" << 3 << "3 items removed";
    QTest::newRow("one empty text box") << "text" << 1 << "";
}

void TestClipboardCommands::deleteRemoves()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QString, step);

    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    QList<Item*> boxes;
    for (int i = 0; i < count; ++i) {
        // The boxes are 60 wide and start 80 apart, at 20, 100 and 180, so they do not overlap.
        const QPointF pos(20.0 + 80.0 * i, 30.0);
        if (kind == QLatin1String("sticker"))
            boxes << addBox<StickerItem>(workspace, sheet, pos, QStringLiteral("sticker-hash"));
        else if (kind == QLatin1String("text"))
            boxes << addBox<TextItem>(workspace, sheet, pos);
        else
            boxes << addBox(workspace, sheet, pos);
    }
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();
    select(workspace, boxes);

    handler()->onDelete(false);
    QVERIFY(currentItems(sheet).isEmpty());
    // One step however many boxes were selected, so that one undo brings them all back.
    QCOMPARE(workspace.undo()->count(), steps + 1);
    if (!step.isEmpty())
        QCOMPARE(workspace.undo()->undoText(), step);
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// With automatic layout on, removing the box and arranging the rest form one step, named after the
// layout. The filled box also goes at once here, without being emptied first.
void TestClipboardCommands::deleteWithAutomaticLayout()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    QVERIFY(workspace.project->autoLayoutActive());
    Sheet* sheet = workspace.sheet(2);
    const QList<ImageItem*> images = {addBox(workspace, sheet, QPointF(20.0, 30.0), QStringLiteral("photo-hash")),
                                      addBox(workspace, sheet, QPointF(120.0, 30.0))};
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();
    // Becomes null if the item is destroyed, so the check below never handles a dangling pointer;
    // a null pointer is not in the list either.
    QPointer<Item> removed(images.first());
    select(workspace, {images.first()});

    handler()->onDelete(false);
    QCOMPARE(workspace.undo()->count(), steps + 1);
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("Auto Layout"));
    QVERIFY(!currentItems(sheet).contains(removed.data()));
    workspace.undo()->undo();
    // The layout picked during the delete stays remembered after the undo, so the plain XML could
    // differ although every item is back.
    QCOMPARE(withoutLayoutChoice(workspace.xml()), withoutLayoutChoice(before));
}

// The box is there as something that a delete reaching past the selected line could take by
// mistake.
void TestClipboardCommands::deleteLeavesReferenceLines()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    addBox(workspace, sheet, QPointF(30.0, 30.0));
    workspace.project->lockUndoStack();
    auto* line = new ReferenceLine();
    line->init(150.0, false);
    workspace.project->addReferenceLine(sheet->type(), line);
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    ReferenceLineActor* lines = workspace.scene()->referenceLineActor();
    // The graphics of the line may appear only once events have run, and first() below needs a
    // non-empty list.
    QTRY_VERIFY(!lines->referenceLineGraphics().isEmpty());
    // With only the line selected, Delete takes neither the box nor the sheet nor the line.
    lines->referenceLineGraphics().first()->setSelected(true);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    handler()->onDelete(false);
    // The count catches an empty step that the XML comparison alone would miss.
    QCOMPARE(workspace.undo()->count(), steps);
    QCOMPARE(workspace.xml(), before);
    QCOMPARE(workspace.project->referenceLines(sheet->type()).size(), 1);
}

void TestClipboardCommands::copiedItemsInZOrder()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    // Different sizes tell the copies apart; the z values run against the order of adding.
    QList<Item*> boxes;
    // Box 0 is 40 wide with z 2, box 1 is 50 wide with z 0 and box 2 is 60 wide with z 1. Neither
    // the order of adding nor that of selecting can produce the expected 50, 60, 40 by chance.
    const QList<int> zs = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Item* box = addBox(workspace, sheet, QPointF(20.0 + 90.0 * i, 30.0));
        // Size and z value are changed under a lock of their own, because addBox() has already
        // released its lock.
        workspace.project->lockUndoStack();
        box->setSize(QSizeF(40.0 + 10.0 * i, 30.0));
        box->setZValue(zs.at(i));
        workspace.project->unlockUndoStack();
        boxes << box;
    }
    workspace.showSheet(sheet);
    select(workspace, boxes);

    handler()->onCopy();
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->refresh();
    // The items are newly built from the clipboard data and belong to the caller, hence the
    // qDeleteAll at the end.
    const QList<Item*> copies = clipboard->createItems();
    QCOMPARE(copies.size(), 3);
    // z 0 is the second box, z 1 the third, z 2 the first.
    const QList<double> widths = {50.0, 60.0, 40.0};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(copies.at(i)->size().width(), widths.at(i));
    const QList<QPixmap> shots = clipboard->pixmaps();
    QCOMPARE(shots.size(), 3);
    // Each screenshot has its box's shape, in the same order.
    for (int i = 0; i < 3; ++i) {
        // Checked first, because the height of a null pixmap is 0 and would be the divisor below.
        QVERIFY(!shots.at(i).isNull());
        // The expected ratios are 1.67, 2.0 and 1.33. They lie at least 0.33 apart, so a tolerance
        // of 0.1 allows for rounding to whole pixels and still notices a swapped pair.
        QVERIFY(qAbs(shots.at(i).width() / double(shots.at(i).height()) - widths.at(i) / 30.0) < 0.1);
    }
    qDeleteAll(copies);
}

// The original is left alone, the copy is appended behind it and becomes the selection, and one
// undo removes the copy again.
void TestClipboardCommands::copyPasteItemsRoundTrip()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    Item* box = addBox(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    select(workspace, {box});

    handler()->onCopy();
    // Gives the clipboard's change notification a chance to arrive before the paste looks at the
    // content.
    QApplication::processEvents();
    handler()->onPaste();
    QCOMPARE(currentItems(sheet).size(), 2);
    Item* pasted = currentItems(sheet).last();
    QVERIFY(pasted != box);
    QVERIFY(workspace.isSelected(pasted));
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("item added"));
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// With a caret but no selected text, Copy must leave the clipboard as it was; it must not fall
// back to copying the text box. The marker text "kept" shows whether anything was written.
void TestClipboardCommands::textCopyWithoutSelection()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    auto* text = addBox<TextItem>(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    TextItemGraphics* view = editText(workspace, text);
    if (!view)
        QSKIP("text editing is not available in this build");
    QTextCursor cursor(view->document());
    cursor.insertText(QStringLiteral("hello"));
    // A QTextCursor is a separate object, so moving it has no effect on the editor until it is
    // handed back to the view.
    view->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QApplication::processEvents();

    handler()->onCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

    cursor.setPosition(1);
    // Positions lie between characters: 1 to 4 in "hello" covers "ell".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    handler()->onCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ell"));
    ApplicationClipboard::instance()->refresh();
    // Text copied inside the application is recognisable as such, beyond the plain text; the
    // textPaste rows depend on this difference.
    QVERIFY(ApplicationClipboard::instance()->hasApplicationHtml());
}

// The "pasted" column is unused in the "own" row, where the test copies from the box itself. The
// cursor column follows from the insertion: four characters at 5 end at 9, and "hi!" ends at 8
// because the dropped emoji does not count. When a selection is replaced, the caret is expected at
// its start, 6.
void TestClipboardCommands::textPaste_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("selectBold");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("pastedBold");
    QTest::addColumn<int>("cursorAt");

    // The box holds "plain BOLD"; a paste goes in after "plain" or over "BOLD".
    QTest::newRow("own text keeps its bold") << "own" << "" << false << "plainBOLD BOLD" << true << 9;
    QTest::newRow("foreign bold becomes plain") << "foreign" << "<b>loud</b>" << false << "plainloud BOLD" << false
                                                << 9;
    QTest::newRow("plain over bold takes the bold") << "plain" << "soft" << true << "plain soft" << true << 6;
    QTest::newRow("foreign over bold takes the bold") << "foreign" << "<i>soft</i>" << true << "plain soft" << true
                                                      << 6;
    QTest::newRow("emoji dropped") << "plain" << QString::fromUtf8("hi\xF0\x9F\x98\x80!") << false
                                   << "plainhi! BOLD" << false << 8;
}

// Builds the same text for each row, fills the clipboard either by a copy from the box or with
// data made by hand, sets the caret or selection, and pastes once.
void TestClipboardCommands::textPaste()
{
    QFETCH(QString, source);
    QFETCH(QString, pasted);
    QFETCH(bool, selectBold);
    QFETCH(QString, expected);
    QFETCH(bool, pastedBold);
    QFETCH(int, cursorAt);

    // The emoji row can only pass with a pattern to filter by, so the whole test is skipped
    // without one.
    if (handler()->emojiRegex().pattern().isEmpty())
        QSKIP("this build carries no emoji pattern");
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    auto* text = addBox<TextItem>(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    TextItemGraphics* view = editText(workspace, text);
    if (!view)
        QSKIP("text editing is not available in this build");
    QTextCursor cursor(view->document());
    // The first insertion ends with the space, so the bold word occupies positions 6 to 10.
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("BOLD"), bold);
    view->setTextCursor(cursor);

    if (source == QLatin1String("own")) {
        // Copies the bold word through the handler itself, so the clipboard holds the
        // application's own format and not just HTML.
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        handler()->onCopy();
        QApplication::processEvents();
        cursor.setPosition(5);
        view->setTextCursor(cursor);
    } else {
        // Foreign content is given as HTML alone and plain content as text alone, so a paste
        // cannot choose the other form.
        auto* data = new QMimeData();
        if (source == QLatin1String("foreign"))
            data->setHtml(pasted);
        else
            data->setText(pasted);
        putOnClipboard(data);
    }
    if (selectBold) {
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
    } else {
        // Position 5 lies after "plain" and before the space, which is why the space follows the
        // pasted text in the expected strings.
        cursor.setPosition(5);
    }
    view->setTextCursor(cursor);
    const int start = selectBold ? 6 : 5;

    handler()->onPaste();
    QCOMPARE(view->document()->toPlainText(), expected);
    QTextCursor probe(view->document());
    // charFormat() describes the character before the cursor. One past the start therefore asks
    // about the first pasted character: position 6 for a paste at 5.
    probe.setPosition(start + 1);
    QCOMPARE(probe.charFormat().fontWeight() == QFont::Bold, pastedBold);
    const QTextCursor after = view->textCursor();
    QCOMPARE(after.position(), cursorAt);
    QVERIFY(!after.hasSelection());
}

// Text that breaks the box's rules is refused as a whole. The first paste must leave the document
// empty, neither cutting the text at the line break nor joining its two halves.
void TestClipboardCommands::validatedBoxRefusesPaste()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    // An embossing takes no line breaks.
    auto* text = addBox<EmbossingTextItem>(workspace, sheet, QPointF(30.0, 30.0));
    QVERIFY(!text->isNewLineAllowed());
    workspace.showSheet(sheet);
    TextItemGraphics* view = editText(workspace, text);
    if (!view)
        QSKIP("text editing is not available in this build");

    auto* data = new QMimeData();
    data->setText(QStringLiteral("AB\nCD"));
    putOnClipboard(data);
    handler()->onPaste();
    QCOMPARE(view->document()->toPlainText(), QString());

    // A new object is needed, because the clipboard owns the one from the first paste.
    data = new QMimeData();
    data->setText(QStringLiteral("AB"));
    putOnClipboard(data);
    handler()->onPaste();
    // Shows that the refusal came from the line break and not from the box taking no paste at all.
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("AB"));
}

// Sheets copied from one product must not enter a project of another. Both projects are books, so
// the product itself is what differs and not just the product type.
void TestClipboardCommands::sheetsOfAnotherProduct()
{
    AddWorkspace other(QStringLiteral("book_a4"));
    other.showOverview();
    other.scene()->selectItems(QList<Sheet*>{other.sheet(2)});
    handler()->onCopy();
    QApplication::processEvents();
    ApplicationClipboard::instance()->refresh();
    // Without sheets on the clipboard the refusal below would prove nothing, so the test is
    // skipped and not passed.
    if (!ApplicationClipboard::instance()->hasSheets())
        QSKIP("the inner sheets of this product cannot be copied");

    const QList<Product*> products = ProductManager::instance()->products();
    Product* different = nullptr;
    // Takes the first book in the catalogue with another id; which one it is makes no difference
    // to the test.
    for (Product* product : products) {
        if (product->productId() != QLatin1String("book_a4") && product->productType() == Product::Book) {
            different = product;
            break;
        }
    }
    if (!different)
        QSKIP("the catalogue holds no second book");
    AddWorkspace workspace(different);
    workspace.showOverview();
    workspace.scene()->selectItems(QList<Sheet*>{workspace.sheet(1)});
    const QString before = workspace.xml();
    // Mode 0 means that no paste is on offer. The command is then called all the same, since it
    // has to refuse by itself and not rely on a disabled menu entry.
    QCOMPARE(handler()->standardActionModes(handler()->info()).pasteMode, 0);
    handler()->onPaste();
    QCOMPARE(workspace.xml(), before);
}

// Copies two sheets, compares what the clipboard rebuilds with the selection record, then pastes
// them and undoes the paste. Whether sheets can be copied or added depends on the product, so both
// stages can skip.
void TestClipboardCommands::sheetsCopiedAndPasted()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    workspace.showOverview();
    // The names follow the order of selecting: "first" is the later sheet of the two.
    Sheet* second = workspace.sheet(2);
    Sheet* first = workspace.sheet(3);
    // The later sheet selected first; the copies follow the order of the selection record.
    workspace.scene()->selectItems(QList<Sheet*>{first});
    workspace.scene()->selectItems(QList<Sheet*>{first, second});
    const DrawingProjectWidgetInfo record = handler()->info();
    if (handler()->standardActionModes(record).copyMode != 1)
        QSKIP("these sheets cannot be copied");
    // The expected order is read from the record the handler works with, so the test makes no
    // assumption about how the scene sorts its selection.
    const QList<Sheet*> order = record.selection.objectsOfType<Sheet>();
    handler()->onCopy();
    QApplication::processEvents();
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->refresh();
    QVERIFY(clipboard->hasSheets());
    // The rebuilt sheets belong to the caller and are deleted after the comparison; the paste
    // below makes its own.
    const QList<Sheet*> copies = clipboard->createSheets();
    QCOMPARE(copies.size(), order.size());
    for (int i = 0; i < copies.size(); ++i)
        QCOMPARE(copies.at(i)->type(), order.at(i)->type());
    qDeleteAll(copies);

    // The copy has been verified by now, but a project that has reached its page limit offers no
    // sheet paste.
    if (handler()->standardActionModes(handler()->info()).pasteMode != 1)
        QSKIP("the product takes no more sheets");
    const QString before = workspace.xml();
    const int sheets = int(workspace.project->sheets().size());
    handler()->onPaste();
    QCOMPARE(int(workspace.project->sheets().size()), sheets + int(order.size()));
    const QList<Sheet*> selected = handler()->info().selection.objectsOfType<Sheet>();
    QCOMPARE(selected.size(), order.size());
    // The pasted sheets become the selection, and neither original may be left in it.
    for (Sheet* sheet : selected)
        QVERIFY(sheet != first && sheet != second);
    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
}

// The paste and the new arrangement of the sheet make one step, which carries the name of the
// paste and not that of the layout, in contrast to the delete with automatic layout.
void TestClipboardCommands::pasteWithAutomaticLayout()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    QVERIFY(workspace.project->autoLayoutActive());
    Sheet* sheet = workspace.sheet(2);
    Item* box = addBox(workspace, sheet, QPointF(20.0, 30.0), QStringLiteral("photo-hash"));
    workspace.showSheet(sheet);
    select(workspace, {box});
    handler()->onCopy();
    QApplication::processEvents();
    // Taken after the copy, so only the paste lies between this snapshot and the undo.
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();
    const int items = int(currentItems(sheet).size());

    handler()->onPaste();
    QCOMPARE(workspace.undo()->count(), steps + 1);
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("item added"));
    // Asks only for more items than before, because the layout may also change the number of boxes
    // on the sheet.
    QVERIFY(int(currentItems(sheet).size()) > items);
    workspace.undo()->undo();
    QCOMPARE(withoutLayoutChoice(workspace.xml()), withoutLayoutChoice(before));
}

// While a text box is being edited, Delete and Cut act on the selected characters and leave the
// box on the sheet.
void TestClipboardCommands::deleteAndCutInText()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    auto* text = addBox<TextItem>(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    TextItemGraphics* view = editText(workspace, text);
    if (!view)
        QSKIP("text editing is not available in this build");
    QTextCursor cursor(view->document());
    cursor.insertText(QStringLiteral("one two three"));
    cursor.setPosition(3);
    // Positions 3 to 7 cover " two" with its leading space, which leaves "one three" with a single
    // space.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);

    handler()->onDelete(false);
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("one three"));
    QCOMPARE(workspace.scene()->editItemGraphics(), view);

    // Fetched again, as the deletion moved the view's cursor. In the shortened text, positions 3
    // to 9 cover " three".
    cursor = view->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    handler()->onCut();
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("one"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" three"));
    // Nothing of the box itself went.
    QCOMPARE(currentItems(sheet), QList<Item*>{text});
}

// The two rows sit on either side of the limit: a step with 199 children is undone inside the
// call, one with 200 is put off to the event loop.
void TestClipboardCommands::largeUndoWaitsForTheEventLoop_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("deferred");
    QTest::newRow("199 at once") << 199 << false;
    QTest::newRow("200 after the announcement") << 200 << true;
}

// A large step is announced first and undone later, so the progress display can appear before the
// work blocks the window. The test records the signals as strings and checks their order as well
// as the state at each stage.
void TestClipboardCommands::largeUndoWaitsForTheEventLoop()
{
    QFETCH(int, children);
    QFETCH(bool, deferred);

    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    Item* box = addBox(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    const QString before = workspace.xml();
    pushMacro(workspace, box, children);
    // The command last carried out stands one below the stack's index. This confirms that the
    // moves were not merged, which would put the step on the wrong side of the limit.
    QCOMPARE(workspace.undo()->command(workspace.undo()->index() - 1)->childCount(), children);
    const QString moved = workspace.xml();
    const int index = workspace.undo()->index();

    QStringList order;
    // The receiver of the connections. It is declared after the list and so destroyed before it,
    // which ends the connections before the lambdas could write to a list that is gone or hear the
    // workspace closing.
    QObject probe;
    connect(workspace.project.get(), &Project::longRunningProcessStarted, &probe,
            [&order](const QString& text) { order << "started " + text; });
    connect(workspace.undo(), &QUndoStack::indexChanged, &probe, [&order] { order << "index"; });
    QUndoStack* stack = workspace.undo();
    // Notes the index at the moment of the signal, so the test can tell that the end was reported
    // after the undo and not before it.
    connect(workspace.project.get(), &Project::longRunningProcessFinished, &probe,
            [&order, stack] { order << "finished at " + QString::number(stack->index()); });

    handler()->onUndo();
    // The small step is already undone when the call returns, without the announcement.
    if (!deferred) {
        QCOMPARE(workspace.undo()->index(), index - 1);
        QVERIFY(!order.contains(QStringLiteral("started Please be patient...")));
        QCOMPARE(workspace.xml(), before);
        return;
    }
    // The large step has not been touched yet: the index is unchanged and the announcement is the
    // only signal so far.
    QCOMPARE(workspace.undo()->index(), index);
    QCOMPARE(order, QStringList{QStringLiteral("started Please be patient...")});
    QVERIFY(workspace.widget->isLongRunningProcess());
    // The workspace hears of the long operation queued, before the deferred undo runs.
    QCoreApplication::sendPostedEvents(workspace.widget.get(), QEvent::MetaCall);
    QVERIFY(!workspace.widget->isEnabled());
    QVERIFY(workspace.scene()->showProgressDisplayGraphics()->isVisible());
    QCOMPARE(workspace.scene()->showProgressDisplayGraphics()->description(), QStringLiteral("Please be patient..."));

    // A second Undo while the first waits does nothing.
    handler()->onUndo();
    // Tries the helper directly as well, past the menu command, while the first undo is still
    // pending.
    handler()->undoRedoHelper(true);
    QTRY_VERIFY(!workspace.widget->isLongRunningProcess());
    QApplication::processEvents();
    QCOMPARE(workspace.undo()->index(), index - 1);
    QCOMPARE(order.first(), QStringLiteral("started Please be patient..."));
    // A single index change proves that neither of the two extra calls was queued to run
    // afterwards.
    QCOMPARE(order.count(QStringLiteral("index")), 1);
    QVERIFY(order.contains("finished at " + QString::number(index - 1)));
    QCOMPARE(workspace.xml(), before);
    QVERIFY(workspace.widget->isEnabled());
    QVERIFY(!workspace.scene()->showProgressDisplayGraphics()->isVisible());

    // Redo takes the same road back.
    handler()->onRedo();
    // The redo is put off as well, so the index has not moved when the call returns.
    QCOMPARE(workspace.undo()->index(), index - 1);
    QTRY_COMPARE(workspace.undo()->index(), index);
    QTRY_VERIFY(!workspace.widget->isLongRunningProcess());
    QCOMPARE(workspace.xml(), moved);
}

// Undo during text editing belongs to the text's own stack. The move of the other box is a real
// project step, there to be undone by mistake if the command went to the wrong stack.
void TestClipboardCommands::undoWhileEditingText()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    auto* text = addBox<TextItem>(workspace, sheet, QPointF(30.0, 30.0));
    Item* other = addBox(workspace, sheet, QPointF(150.0, 30.0));
    workspace.showSheet(sheet);
    // Made outside the lock and therefore recorded, unlike the boxes.
    other->setPos(QPointF(160.0, 40.0));
    const int steps = workspace.undo()->index();
    TextItemGraphics* view = editText(workspace, text);
    if (!view)
        QSKIP("text editing is not available in this build");
    QTextCursor cursor(view->document());
    cursor.insertText(QStringLiteral("one"));
    cursor.insertText(QStringLiteral(" two"));
    QVERIFY(workspace.project->textUndoStack()->canUndo());

    handler()->onUndo();
    // Only asks that the text changed, because the two insertions may be undone one at a time or
    // together.
    QVERIFY(view->document()->toPlainText() != QStringLiteral("one two"));
    QCOMPARE(workspace.undo()->index(), steps);
    QCOMPARE(other->pos(), QPointF(160.0, 40.0));
}

// In effect display Undo must not reach back to steps made on the sheet. The move gives the stack
// something to undo, so an unchanged index means that the command held back.
void TestClipboardCommands::undoInEffectEditing()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    Item* box = addBox(workspace, sheet, QPointF(30.0, 30.0), QStringLiteral("photo-hash"));
    workspace.showSheet(sheet);
    box->setPos(QPointF(40.0, 40.0));
    const int index = workspace.undo()->index();
    workspace.scene()->setDisplayMode(DisplayModeEffect, true);
    // Makes sure the handler sees the effect display; otherwise the undo below would run under the
    // ordinary rules.
    QVERIFY(handler()->info().display.flags & DisplayInfo::EffectDisplay);

    handler()->onUndo();
    QCOMPARE(workspace.undo()->index(), index);
    QCOMPARE(box->pos(), QPointF(40.0, 40.0));
}

// Undo in the middle of a drag has to finish the drag first, or the box would go on moving from a
// position that the undo has just changed.
void TestClipboardCommands::undoEndsARunningDrag()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    Item* box = addBox(workspace, sheet, QPointF(30.0, 30.0));
    workspace.showSheet(sheet);
    box->setPos(QPointF(50.0, 50.0));
    // The state before the drag and after the recorded move. One undo must lead back to exactly
    // this, not past it.
    const QString placed = workspace.xml();
    const int index = workspace.undo()->index();
    select(workspace, {box});
    auto* view = qobject_cast<ItemGraphics*>(box->graphicsItem(workspace.scene())->toGraphicsObject());
    QVERIFY(view);

    // A drag of the box, as the mouse moves it, still running.
    const QPointF press = view->mapToScene(QPointF(25.0, 20.0));
    // Both offsets are measured from the press point, so the second event places the pointer at
    // (9, 4) from it and does not add to the first.
    for (const QPointF& step : {QPointF(2.0, 0.0), QPointF(9.0, 4.0)}) {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(press + step);
        move.setButtonDownScenePos(Qt::LeftButton, press);
        move.setButton(Qt::LeftButton);
        move.setButtons(Qt::LeftButton);
        // The handler is called directly with hand-made events and no release follows, which
        // leaves the drag open.
        view->handleMouseMoveGeometryChange(view, &move);
    }
    QCOMPARE(workspace.scene()->geometryChangeItemGraphics(), view);
    QVERIFY(box->isMoving());

    handler()->onUndo();
    // The drag was closed as a step of its own, and that step was the one undone.
    QVERIFY(!workspace.scene()->geometryChangeItemGraphics());
    QVERIFY(!box->isMoving());
    // If the index was 1, closing the drag makes it 2 and the undo brings it back to 1, while the
    // count stays at 2 because the drag can still be redone.
    QCOMPARE(workspace.undo()->index(), index);
    QCOMPARE(workspace.undo()->count(), index + 1);
    QCOMPARE(workspace.xml(), placed);
}

// The command removes the box under the pointer even though the sheet, and not the box, is
// selected in the overview. As with the ordinary delete under automatic layout, the result is one
// step.
void TestClipboardCommands::deleteItemUnderCursor()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    QVERIFY(workspace.project->autoLayoutActive());
    Sheet* sheet = workspace.sheet(2);
    const QList<Item*> images = {addBox(workspace, sheet, QPointF(20.0, 30.0), QStringLiteral("photo-hash")),
                                 addBox(workspace, sheet, QPointF(120.0, 30.0))};
    workspace.showOverview();
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();
    QPointer<Item> target(images.first());

    // The context menu's record sees the sheet and the box under the pointer.
    workspace.scene()->selectItems(QList<Sheet*>{sheet});
    // Writes straight into the handler's own record through the reference, so no context menu has
    // to open and block the test.
    DrawingProjectWidgetInfo& record = const_cast<DrawingProjectWidgetInfo&>(handler()->contextInfo());
    record = handler()->info();
    record.selection.objects.append(target.data());
    handler()->onDeleteItemUnderCursorAction();
    // Emptied again by hand, as after a closed menu. The last call of this test relies on the
    // empty record.
    record = DrawingProjectWidgetInfo();

    QCOMPARE(workspace.undo()->count(), steps + 1);
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("Auto Layout"));
    QVERIFY(!currentItems(sheet).contains(target.data()));
    workspace.undo()->undo();
    // Kept for the final check, which compares against the state after the undo and so needs no
    // filtering of the layout element.
    const QString undone = workspace.xml();
    QCOMPARE(withoutLayoutChoice(undone), withoutLayoutChoice(before));

    // Outside a context menu nothing happens.
    handler()->onDeleteItemUnderCursorAction();
    QCOMPARE(workspace.xml(), undone);
}

// The selected sheet in the overview must become the current one. The display mode is waited for,
// as the change may need the event loop.
void TestClipboardCommands::goToDetails()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    workspace.showOverview();
    Sheet* sheet = workspace.sheet(3);
    workspace.scene()->selectItems(QList<Sheet*>{sheet});
    handler()->onGoToDetails();
    QTRY_COMPARE(workspace.scene()->displayMode(), DisplayModeSheet);
    QCOMPARE(workspace.project->currentSheet(), sheet);
}

// The expected text is the category number, a slash, the action and the label. Category 7 goes
// with the overview and 6 with the sheet display; an empty text means that nothing may be
// recorded.
void TestClipboardCommands::contextEvents_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("event");

    QTest::newRow("copy in overview") << int(DisplayModeOverview) << "onCopyAction" << "7/ContextMenuCopy";
    QTest::newRow("cut in sheet display") << int(DisplayModeSheet) << "onCutAction" << "6/ContextMenuCut";
    QTest::newRow("paste in sheet display") << int(DisplayModeSheet) << "onPasteAction" << "6/ContextMenuPaste";
    QTest::newRow("delete in overview") << int(DisplayModeOverview) << "onDeleteAction" << "7/ContextMenuDelete";
    QTest::newRow("copy in effect editing") << int(DisplayModeEffect) << "onCopyAction" << "";
}

void TestClipboardCommands::contextEvents()
{
    QFETCH(int, mode);
    QFETCH(QString, slot);
    QFETCH(QString, event);

    AddWorkspace workspace(QStringLiteral("book_a4"));
    if (mode == DisplayModeOverview)
        workspace.showOverview();
    else
        workspace.showSheet(workspace.sheet(2));
    // Effect display is entered from the sheet display that showSheet() has just set up.
    if (mode == DisplayModeEffect)
        workspace.scene()->setDisplayMode(DisplayModeEffect, true);
    QStringList events;
    QObject probe;
    connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, &probe,
            [&events](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString& label,
                      int value) {
                // Other events of the handler are ignored. A value other than -1 appends "!", so
                // an unexpected value makes the comparison fail along with a wrong category or
                // label.
                if (action.startsWith(QLatin1String("ContextMenu")))
                    events << QString::number(int(category)) + "/" + action + label + (value == -1 ? "" : "!");
            });
    // Calling the slot by name lets the data rows choose it, and a name that does not exist
    // returns false and fails the test.
    QVERIFY(QMetaObject::invokeMethod(handler(), slot.toLatin1().constData()));
    QCOMPARE(events, event.isEmpty() ? QStringList() : QStringList{event});
}

// The photo has to travel with its bytes, because the target project's container does not know it.
// It replaces the content of each selected box, together with its image correction, in one step.
void TestClipboardCommands::pasteImageContentIntoAnotherProject()
{
    // Made with the same colour and size as the photo in the source box, so the stored bytes can
    // be compared directly.
    const QByteArray photo = pngBytes(Qt::red, QSize(40, 20));
    QString copiedId;
    {
        // The inner scope closes the source project before the target is opened, so the paste can
        // draw on nothing but the clipboard.
        AddWorkspace source(QStringLiteral("book_a4"));
        Sheet* sheet = emptySheet(source);
        ImageItem* box = addPhotoBox(source, sheet, QPointF(30.0, 30.0), Qt::red);
        source.project->lockUndoStack();
        auto* correction = new ImageCorrectionEffect();
        correction->setBrightness(0.4);
        box->setImageCorrectionEffect(correction);
        source.project->unlockUndoStack();
        copiedId = box->imageHash();
        source.showSheet(sheet);
        select(source, {box});
        handler()->onCopy();
        QApplication::processEvents();
    }

    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    // Three cases on one sheet: an empty box, a box whose photo is replaced, and an unselected box
    // that must keep its own.
    ImageItem* empty = addBox(workspace, sheet, QPointF(20.0, 30.0));
    ImageItem* filled = addPhotoBox(workspace, sheet, QPointF(120.0, 30.0), Qt::blue);
    ImageItem* untouched = addPhotoBox(workspace, sheet, QPointF(220.0, 30.0), Qt::green);
    const QString untouchedId = untouched->imageHash();
    // The photo must be absent beforehand, or finding it afterwards would not show that the paste
    // stored it.
    QVERIFY(!workspace.project->dbFile()->imageExists(copiedId));
    workspace.showSheet(sheet);
    select(workspace, {empty, filled});
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    QAction* entry = pasteImageContentEntry();
    QVERIFY(entry);
    QVERIFY(entry->isVisible());
    QVERIFY(entry->isEnabled());
    entry->trigger();

    // The photo now lives in this project's container and both selected boxes show it.
    QCOMPARE(workspace.project->dbFile()->imageData(copiedId), photo);
    for (ImageItem* box : {empty, filled}) {
        QCOMPARE(box->imageHash(), copiedId);
        // The size must come along with the id, and no box may be left in the state of changing
        // its image.
        QVERIFY(!box->imageSize().isEmpty());
        QVERIFY(!box->isChangingImage());
        auto* correction = qobject_cast<ImageCorrectionEffect*>(box->imageCorrectionEffect());
        QVERIFY(correction);
        QCOMPARE(correction->brightness(), 0.4);
    }
    QCOMPARE(untouched->imageHash(), untouchedId);
    QCOMPARE(workspace.undo()->count(), steps + 1);
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("Image assigned"));

    workspace.undo()->undo();
    QCOMPARE(workspace.xml(), before);
    QVERIFY(!empty->hasContent());
}

void TestClipboardCommands::pasteImageContentOnlyForOnePhoto_data()
{
    // Photos in the copied boxes; the entry pastes only a single one.
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("an empty box") << 0 << false;
    QTest::newRow("one photo") << 1 << true;
    QTest::newRow("two photos") << 2 << false;
}

// Copies boxes with no, one or two photos, then selects an empty box and compares the menu entry
// with what the command really does.
void TestClipboardCommands::pasteImageContentOnlyForOnePhoto()
{
    QFETCH(int, photos);
    QFETCH(bool, enabled);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    QList<Item*> copied;
    if (photos == 0)
        copied.append(addBox(workspace, sheet, QPointF(20.0, 30.0)));
    // One colour for each photo; the list covers at most the two that the data rows ask for.
    const QList<QColor> colours{Qt::red, Qt::blue};
    for (int i = 0; i < photos; ++i)
        copied.append(addPhotoBox(workspace, sheet, QPointF(20.0 + 100.0 * i, 30.0), colours.at(i)));
    // Added before the copy but not part of the copied selection, so it starts out empty in each
    // row.
    ImageItem* target = addBox(workspace, sheet, QPointF(20.0, 200.0));
    workspace.showSheet(sheet);
    select(workspace, copied);
    handler()->onCopy();
    QApplication::processEvents();

    select(workspace, {target});
    const int steps = workspace.undo()->count();
    QAction* entry = pasteImageContentEntry();
    QVERIFY(entry);
    QCOMPARE(entry->isVisible(), enabled);
    QCOMPARE(entry->isEnabled(), enabled);
    // Called directly, as a shortcut would, it still changes nothing without a single photo.
    QMetaObject::invokeMethod(handler(), "onPasteImageContent");
    QCOMPARE(target->hasContent(), enabled);
    // A refused command must not leave an empty step on the stack either.
    QCOMPARE(workspace.undo()->count(), steps + (enabled ? 1 : 0));

    // With no image box selected the entry stays hidden.
    if (enabled) {
        workspace.scene()->clearSelection();
        entry = pasteImageContentEntry();
        QVERIFY(entry && !entry->isVisible() && !entry->isEnabled());
    }
}

void TestClipboardCommands::pasteImageContentStoresTheBytes_data()
{
    // A clipboard from elsewhere: its record's claimed id is not trusted.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("wrong claim") << pngBytes(Qt::magenta, QSize(30, 30)) << true;
    QTest::newRow("not a picture") << QByteArray(300, 'z') << false;
}

// Sends clipboard data made by hand, with an id that does not belong to its bytes. A picture is
// stored under an id of its own; bytes that are no picture leave the project as it was and bring
// up a message.
void TestClipboardCommands::pasteImageContentStoresTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, stored);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = emptySheet(workspace);
    ImageItem* target = addPhotoBox(workspace, sheet, QPointF(20.0, 30.0), Qt::blue);
    const QString oldId = target->imageHash();
    workspace.showSheet(sheet);
    select(workspace, {target});

    ClipboardData summary;
    // The summary announces one image, which is enough to enable the entry even when the bytes
    // turn out to be unusable.
    summary.imageCount = 1;
    auto* data = new QMimeData();
    data->setData(ApplicationMime::clipboardClipDataMimeType(), streamed(summary));
    const ImageRaw raw{QStringLiteral("0123456789abcdef0123456789abcdef"), QString(), bytes};
    data->setData(ApplicationMime::clipboardImageRawMimeType(), streamed(QList<ImageRaw>{raw}));
    putOnClipboard(data);
    const QString before = workspace.xml();
    const int steps = workspace.undo()->count();

    MessageBoxAnswer answer;
    // Armed only where a message is expected, and before the trigger, because the message box
    // blocks inside that call.
    if (!stored)
        answer.arm(QMessageBox::Ok);
    QAction* entry = pasteImageContentEntry();
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();

    if (stored) {
        // The box points at the row the container really holds, under the bytes' own id.
        QVERIFY(target->imageHash() != raw.imageHash);
        QVERIFY(target->imageHash() != oldId);
        QCOMPARE(workspace.project->dbFile()->imageData(target->imageHash()), bytes);
        // The claimed id must not turn up in the container, neither for these bytes nor as an
        // additional row.
        QVERIFY(!workspace.project->dbFile()->imageExists(raw.imageHash));
        QCOMPARE(workspace.undo()->count(), steps + 1);
    } else {
        // The message must really have appeared; its text is compared only after that.
        QVERIFY(answer.seen);
        QCOMPARE(answer.text, QStringLiteral("The photo could not be stored; no box was changed."));
        QCOMPARE(target->imageHash(), oldId);
        QCOMPARE(workspace.undo()->count(), steps);
        // Together with the unchanged step count this shows that the failure was noticed before
        // any box was touched.
        QCOMPARE(workspace.xml(), before);
    }
}

QTEST_MAIN(TestClipboardCommands)
#include "tst_clipboardcommands.moc"
