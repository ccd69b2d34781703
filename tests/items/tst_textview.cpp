/*
 * Tests how text boxes are laid out, edited, spell-checked, dropped onto and painted, using real
 * views in a scene that is never put in a window. A Fixture holds one project, sheet and scene:
 * add() puts a box into the model without undo steps, show() gives it a view, and render() paints
 * the area around it into an image. Results are read from the model, from the two undo stacks, or
 * by counting dark and red pixels in that image. Key presses are sent straight to the content item
 * by press() and type(). The settings in UserDefault are shared by all tests, so init() sets them
 * again before each one.
 */
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/Product.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/styles/ItemStyleFactory.h"
#include "text/SpellChecker.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

namespace {

// Going through a QTextDocument gives the string the form toHtml() writes, which lets a test
// compare a box's stored HTML with it character by character.
QString htmlOf(const QString& text, const QTextCharFormat& format = QTextCharFormat())
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text, format);
    return document.toHtml();
}

// The explicit black makes the glyphs count as dark in isDark(). No font family is set, and
// dropOutsideEditing() relies on that.
QTextCharFormat pointSize(double size)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    format.setForeground(QColor(Qt::black));
    return format;
}

// Only strong red passes. A red line blended half and half with white has green and blue near 128
// and is not counted, so faint edge pixels drop out.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// Pure red has a qGray of 87, which is below 110, so red must be excluded by name or underlines
// and shadows would count as ink.
bool isDark(QRgb pixel)
{
    return qGray(pixel) < 110 && !isRed(pixel);
}

int countPixels(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int count = 0;
    // Clipping to the image keeps pixel() within its valid range; an area wholly outside the image
    // gives a count of 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (test(image.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// A project with one sheet; its text boxes are shown in one scene of the given context.
struct Fixture {
    // Declared before the scene, so that the scene and its views are destroyed first, while the
    // project they show still exists.
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    std::unique_ptr<GraphicsScene> scene;

    explicit Fixture(PaintContextType context = PaintContextEditor)
        : project(std::make_unique<Project>())
        , scene(std::make_unique<GraphicsScene>(context))
    {
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        project->setupCustomObservations();
        // The clipboard object is shared by the whole process, so a flag left set by an earlier
        // test would otherwise carry over into this one.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    QUndoStack* undo() const { return project->undoStack(); }
    QUndoStack* textUndo() const { return project->textUndoStack(); }

    // Every box starts at (10, 20), so two boxes added in a row lie on top of each other until a
    // test moves one.
    TextItem* add(const QString& html, const QSizeF& size = QSizeF(100.0, 50.0),
                  Qt::Alignment vertical = Qt::AlignTop)
    {
        auto* item = new TextItem();
        item->init(QPointF(10.0, 20.0), size);
        // The lock keeps the preparation off the undo stack; tests count steps from zero
        // afterwards. The style is assigned first because the alignment is then set through it.
        project->lockUndoStack();
        item->setItemStyle(ItemStyleFactory::createDefaultStyle(item));
        item->textItemStyle()->setVAlignment(vertical);
        item->setHtmlString(html);
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    // Returns null when the item's view is not a TextItemGraphics. The view is added only if it
    // has no scene yet, so showing a box twice does no harm.
    TextItemGraphics* show(TextItem* item)
    {
        auto* view = qobject_cast<TextItemGraphics*>(item->graphicsItem(scene.get())->toGraphicsObject());
        if (view && !view->scene())
            scene->addItem(view);
        return view;
    }

    // 4 pixels per millimetre over the box and a margin of 5 mm around it.
    QImage render(TextItem* item)
    {
        // The views are put directly into the scene, so the item's position serves as a scene
        // position. A box of 60 by 30 gives a source of 70 by 40 and an image of 280 by 160
        // pixels.
        const QRectF source(item->pos() - QPointF(5.0, 5.0), item->size() + QSizeF(10.0, 10.0));
        QImage image((source.size() * 4.0).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene->render(&painter, QRectF(image.rect()), source);
        return image;
    }

    // Converts a rectangle in the box's own coordinates to pixels of the image from render(), so
    // margin and factor must match there: the box's corner (0, 0) becomes pixel (20, 20).
    // Fractions are rounded outwards.
    static QRect pixelsOf(const TextItem* item, const QRectF& local)
    {
        return QRectF((local.topLeft() + QPointF(5.0, 5.0)) * 4.0, local.size() * 4.0).toAlignedRect();
    }
};

// The event goes directly to the given item, so the outcome does not depend on the scene's focus
// item or on an active window. No key release is sent.
void press(GraphicsScene* scene, QGraphicsItem* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    scene->sendEvent(target, &event);
}

// Each character is a press of its own, with its code as the key and itself as the text. A
// lower-case letter's code is not a Qt key constant: "a" is 97, Qt::Key_A is 65.
void type(GraphicsScene* scene, QGraphicsItem* target, const QString& text)
{
    for (const QChar c : text)
        press(scene, target, c.unicode(), Qt::NoModifier, QString(c));
}

} // namespace

// Each test function builds its own Fixture, so undo counts and views never carry over from one to
// the next.
class TestTextView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void verticalPlacement_data();
    void verticalPlacement();
    void tallTextStaysInItsBox();
    void leavingStoresOneStep();
    void enteringTwiceChangesNothing();
    void editorKeys();
    void typingAfterClearingKeepsTheBoxLook();
    void misspellingUnderlines_data();
    void misspellingUnderlines();
    void underlinesHidden_data();
    void underlinesHidden();
    void contextClick();
    void dropOutsideEditing_data();
    void dropOutsideEditing();
    void overflowingYearBoxShowsStripes();
    void followsItsStyleAndSize();
    void overlapOfTextRectangles();
    void hoverFrame();
    void shadowFallsBehindTheText();
};

// QTest calls this before each test function and each data row. It is needed because
// underlinesHidden() and overflowingYearBoxShowsStripes() change these settings and do not put
// them back.
void TestTextView::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::English);
}

void TestTextView::verticalPlacement_data()
{
    QTest::addColumn<int>("alignment");
    // The part of the free height that lies above the text: none at the top, half when centred,
    // all of it at the bottom.
    QTest::addColumn<double>("share");

    QTest::newRow("top") << int(Qt::AlignTop) << 0.0;
    QTest::newRow("centre") << int(Qt::AlignVCenter) << 0.5;
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 1.0;
}

void TestTextView::verticalPlacement()
{
    QFETCH(int, alignment);
    QFETCH(double, share);

    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("short"), pointSize(12.0)), QSizeF(100.0, 50.0),
                                 Qt::Alignment(alignment));
    TextItemGraphics* view = fixture.show(item);
    QVERIFY(view);
    TextItemContentGraphics* content = view->contentGraphics();
    const QRectF box = item->contentRect();
    // The document is laid out in its own units and the content item is scaled by
    // fontPointScale(), so the box height is converted before the two heights are compared.
    const double height = box.height() * ApplicationDefault::fontPointScaleInverse();
    const double documentHeight = content->document()->size().height();
    // The text has to be lower than the box, since the alignment has no effect on text that
    // overflows.
    QVERIFY(documentHeight < height);
    // The free height is taken in document units, shared out, then scaled back to box units. With
    // 40 units free, centring moves the text down by 20 units times the scale.
    const double expected = box.top() + (height - documentHeight) * share * ApplicationDefault::fontPointScale();
    QVERIFY2(qAbs(content->pos().y() - expected) < 1e-6, qPrintable(QString::number(content->pos().y())));
    QCOMPARE(content->pos().x(), box.left());
    QCOMPARE(content->scale(), ApplicationDefault::fontPointScale());
    QVERIFY(!item->hasTextOverFlow());
}

void TestTextView::tallTextStaysInItsBox()
{
    const QString tall = htmlOf(QStringLiteral("one two three four five six seven eight nine ten"), pointSize(40.0));
    Fixture editor;
    TextItem* item = editor.add(tall, QSizeF(60.0, 30.0), Qt::AlignBottom);
    TextItemGraphics* view = editor.show(item);
    QVERIFY(view);
    // Taller than the box: top-aligned whatever the alignment, and the editor notes the overflow.
    QCOMPARE(view->contentGraphics()->pos(), item->contentRect().topLeft());
    QVERIFY(item->hasTextOverFlow());
    // The content item reports a height cut to the box, not that of the whole document. Its
    // rectangle is in document units, hence the scaling before the comparison.
    QVERIFY(qAbs(view->contentGraphics()->boundingRect().height() * ApplicationDefault::fontPointScale()
                 - item->contentRect().height())
            < 1e-6);

    const QImage image = editor.render(item);
    const QRectF content = item->contentRect();
    // The text must be visible in the box, or the zero counts below it would also hold for an
    // empty picture.
    QVERIFY(countPixels(image, Fixture::pixelsOf(item, content), isDark) > 100);
    // Nothing of the lines below the box shows, neither ink nor their underlines.
    const QRect below = Fixture::pixelsOf(item, QRectF(0.0, content.bottom() + 0.5, item->size().width(), 4.0));
    // The strip begins half a millimetre, or 2 pixels, under the content so that rounding at the
    // edge does not matter. Red needs its own count because isDark() rejects it.
    QCOMPARE(countPixels(image, below, isDark), 0);
    QCOMPARE(countPixels(image, below, isRed), 0);

    // A thumbnail scene lays the text out too but leaves the flag alone.
    Fixture thumbnail(PaintContextThumbnail);
    TextItem* other = thumbnail.add(tall, QSizeF(60.0, 30.0));
    QVERIFY(thumbnail.show(other));
    QVERIFY(!other->hasTextOverFlow());
}

// Follows one box through three editing sessions: unchanged, typed into, and emptied. Text steps
// live on the text stack during a session; on leaving they are replaced by at most one step on the
// project's stack.
void TestTextView::leavingStoresOneStep()
{
    Fixture fixture;
    const QString original = htmlOf(QStringLiteral("Hello"), pointSize(14.0));
    TextItem* item = fixture.add(original);
    TextItemGraphics* view = fixture.show(item);
    QVERIFY(view);
    GraphicsScene* scene = fixture.scene.get();
    // Keys go to the content item, not to the box's view. The pointer is used again in the last
    // session, so the content item has to outlive the end of editing.
    QGraphicsItem* editor = view->contentGraphics();

    // In and out without a change: nothing to undo.
    view->setEditing(true, view->mapToScene(item->contentRect().center()));
    QVERIFY(item->isEditing());
    // While editing, the box itself takes neither hover events nor focus and the content item is
    // editable; the checks after setEditing(false) expect focus and text interaction to be
    // switched back.
    QVERIFY(!view->acceptHoverEvents());
    QVERIFY(!(view->flags() & QGraphicsItem::ItemIsFocusable));
    QVERIFY(view->contentGraphics()->textInteractionFlags() & Qt::TextEditable);
    view->setEditing(false);
    QVERIFY(!item->isEditing());
    QCOMPARE(fixture.undo()->count(), 0);
    // Entering and leaving must not rewrite the HTML, even into an equivalent form, since the
    // strings are compared as they are.
    QCOMPARE(item->htmlString(), original);
    QVERIFY(view->flags() & QGraphicsItem::ItemIsFocusable);
    QCOMPARE(view->contentGraphics()->textInteractionFlags(), Qt::NoTextInteraction);

    // Typing goes onto the text stack, Enter as a level of its own; leaving is one project step.
    view->setEditing(true, view->mapToScene(item->contentRect().topLeft()));
    // The cursor is a copy, so the move to the end takes effect only once it is set on the view
    // again.
    QTextCursor end = view->textCursor();
    end.movePosition(QTextCursor::End);
    view->setTextCursor(end);
    type(scene, editor, QStringLiteral("abc"));
    // How many levels the three letters make is left open. The later counts are relative to it: if
    // "abc" is one level, Enter makes two and the "d" after it three.
    const int afterTyping = fixture.textUndo()->count();
    QVERIFY(afterTyping >= 1);
    press(scene, editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCOMPARE(fixture.textUndo()->count(), afterTyping + 1);
    type(scene, editor, QStringLiteral("d"));
    QCOMPARE(fixture.textUndo()->count(), afterTyping + 2);
    QCOMPARE(fixture.textUndo()->undoText(), QStringLiteral("TextBox edited"));
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("Helloabc\nd"));
    QCOMPARE(fixture.undo()->count(), 0);

    // Undo of the last text step takes the "d" back, redo brings it again.
    fixture.textUndo()->undo();
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("Helloabc\n"));
    fixture.textUndo()->redo();
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("Helloabc\nd"));

    view->setEditing(false);
    // Leaving empties the text stack and puts the whole session on the project's stack as a single
    // step, which until then has stayed at 0.
    QCOMPARE(fixture.textUndo()->count(), 0);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text edited"));
    QVERIFY(!item->htmlString().contains(QChar(0)));
    QCOMPARE(item->plainText(), QStringLiteral("Helloabc\nd"));
    // Undoing the project step restores the exact HTML, and the shown document has to follow the
    // model without being opened again.
    fixture.undo()->undo();
    QCOMPARE(item->htmlString(), original);
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("Hello"));

    // Everything deleted: the box stores no text at all.
    view->setEditing(true, view->mapToScene(item->contentRect().center()));
    press(scene, editor, Qt::Key_A, Qt::ControlModifier);
    press(scene, editor, Qt::Key_Delete);
    QVERIFY(view->document()->isEmpty());
    view->setEditing(false);
    // An empty QTextDocument still yields markup from toHtml(), so a cleared box needs a case of
    // its own for nothing to be stored and hasContent() to be false.
    QCOMPARE(item->htmlString(), QString());
    QVERIFY(!item->hasContent());
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text edited"));
}

void TestTextView::enteringTwiceChangesNothing()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("Hello world"), pointSize(14.0)));
    TextItemGraphics* view = fixture.show(item);
    view->setEditing(true, view->mapToScene(item->contentRect().topLeft()));
    QTextCursor cursor = view->textCursor();
    // Position 3 is behind "Hel", so typing "xy" gives "Helxylo world" and leaves the cursor at 5.
    cursor.setPosition(3);
    view->setTextCursor(cursor);
    type(fixture.scene.get(), view->contentGraphics(), QStringLiteral("xy"));
    const int steps = fixture.textUndo()->count();
    QVERIFY(steps > 0);
    const int position = view->textCursor().position();

    // The view is already editing. The point given is the opposite corner, so a second start that
    // placed the cursor anew would most likely move it away from 5.
    view->setEditing(true, view->mapToScene(item->contentRect().bottomRight()));
    QCOMPARE(view->textCursor().position(), position);
    QCOMPARE(fixture.textUndo()->count(), steps);
    // The document's own undo history must survive as well; loading the text again would clear it.
    QVERIFY(view->document()->isUndoAvailable());
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("Helxylo world"));
}

void TestTextView::editorKeys()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("keep"), pointSize(14.0)));
    TextItem* empty = fixture.add(QString());
    TextItemGraphics* view = fixture.show(item);
    TextItemGraphics* emptyView = fixture.show(empty);
    GraphicsScene* scene = fixture.scene.get();

    view->setEditing(true, view->mapToScene(item->contentRect().topLeft()));
    type(scene, view->contentGraphics(), QStringLiteral("z"));
    const QString typed = view->document()->toPlainText();
    // The document's own undo is never used from the keyboard.
    press(scene, view->contentGraphics(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view->document()->toPlainText(), typed);
    press(scene, view->contentGraphics(), Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y and Ctrl+Shift+Z are the usual redo keys of different platforms; neither may alter
    // the text here.
    press(scene, view->contentGraphics(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->document()->toPlainText(), typed);
    // Select All works in a box with text...
    press(scene, view->contentGraphics(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->textCursor().selectedText(), typed);
    view->setEditing(false);

    // ...and does nothing in an empty one.
    emptyView->setEditing(true, emptyView->mapToScene(empty->contentRect().center()));
    // Kept to show that Ctrl+A leaves the cursor where it was, besides selecting nothing.
    const QTextCursor before = emptyView->textCursor();
    press(scene, emptyView->contentGraphics(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!emptyView->textCursor().hasSelection());
    QCOMPARE(emptyView->textCursor().position(), before.position());
    QVERIFY(emptyView->document()->isEmpty());
    // An empty box starts in the box's default look.
    QCOMPARE(emptyView->document()->defaultStyleSheet(), QStringLiteral("style=\"color:#000000;\""));
    QCOMPARE(emptyView->document()->defaultStyleSheet().size(), 22);
    QCOMPARE(emptyView->textCursor().charFormat().fontPointSize(), empty->defaultTextCharFormat().fontPointSize());
    // Nothing was typed here, so leaving this box must not add a second step to the project's
    // stack.
    emptyView->setEditing(false);
    // Only the typed "z" was stored.
    QCOMPARE(fixture.undo()->count(), 1);
}

void TestTextView::typingAfterClearingKeepsTheBoxLook()
{
    Fixture fixture;
    // Two looks in the text: the box's style keeps its own.
    QTextDocument mixed;
    QTextCursor writer(&mixed);
    writer.insertText(QStringLiteral("small"), pointSize(8.0));
    writer.insertText(QStringLiteral("er"), pointSize(9.0));
    // The text uses 8 and 9 points while the style is set to 30 below, so the size of newly typed
    // text tells which of them it came from.
    TextItem* item = fixture.add(mixed.toHtml());
    fixture.project->lockUndoStack();
    // The format is changed as a copy and handed back to the style; the block format is treated
    // the same way.
    QTextCharFormat look = item->textItemStyle()->format();
    look.setFontPointSize(30.0);
    item->textItemStyle()->setFormat(look);
    QTextBlockFormat block = item->textItemStyle()->blockFormat();
    block.setTopMargin(7.0);
    item->textItemStyle()->setBlockFormat(block);
    fixture.project->unlockUndoStack();
    TextItemGraphics* view = fixture.show(item);
    GraphicsScene* scene = fixture.scene.get();

    view->setEditing(true, view->mapToScene(item->contentRect().center()));
    press(scene, view->contentGraphics(), Qt::Key_A, Qt::ControlModifier);
    // Removing all the text also removes the characters that carried the old look, so what is
    // typed next has to get its format from the style.
    press(scene, view->contentGraphics(), Qt::Key_Backspace);
    QVERIFY(view->document()->isEmpty());
    type(scene, view->contentGraphics(), QStringLiteral("big"));
    QTextCursor cursor(view->document());
    // A cursor reports the format of the character before it, so position 2 reads the "i" of
    // "big".
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontPointSize(), 30.0);
    // The paragraph format must come back too, not only the character format.
    QCOMPARE(view->document()->begin().blockFormat().topMargin(), 7.0);
}

void TestTextView::misspellingUnderlines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("segments");

    QTest::newRow("correct text") << "The house is green" << 150.0 << 0;
    QTest::newRow("one misspelt word") << "The huose is green" << 150.0 << 1;
    QTest::newRow("the same word three times") << "teh cat teh dog teh" << 150.0 << 3;
    QTest::newRow("two misspelt words") << "speling and grammer" << 150.0 << 2;
    // -1: one segment for each line the word is broken over.
    QTest::newRow("a word broken over lines") << "Qwxzqwxzqwxzqwxzqwxzqwxzqwxz" << 25.0 << -1;
}

void TestTextView::misspellingUnderlines()
{
    QFETCH(QString, text);
    // Also decides how the text wraps: at 150 the rows are meant to fit on one line, at 25 the
    // long word has to be broken.
    QFETCH(double, width);
    QFETCH(int, segments);

    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(text, pointSize(14.0)), QSizeF(width, 60.0));
    TextItemGraphics* view = fixture.show(item);
    const QList<QLineF> lines = view->contentGraphics()->misspellingUnderlines();
    // Where the long word breaks depends on the font, so the expected number is read from the
    // layout. At least two lines are required, or the row would not test a broken word.
    if (segments < 0) {
        segments = view->document()->begin().layout()->lineCount();
        QVERIFY(segments >= 2);
    }
    QCOMPARE(lines.size(), segments);
    const QImage image = fixture.render(item);
    // Works in both directions: misspelt text must show red, and correct text must show none at
    // all.
    QCOMPARE(countPixels(image, image.rect(), isRed) > 0, segments > 0);
    // Each segment lies under its own stretch of text.
    for (const QLineF& line : lines) {
        QVERIFY(line.dx() > 0.0);
        QCOMPARE(line.dy(), 0.0);
    }
    // Runs only for the narrow row, where each segment must lie lower than the one before. In the
    // wide rows the segments share a line and have equal heights.
    for (int i = 1; width < 30.0 && i < lines.size(); ++i)
        QVERIFY(lines.at(i - 1).y1() < lines.at(i).y1());
}

void TestTextView::underlinesHidden_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("language");

    QTest::newRow("no language") << false << int(SpellChecker::None);
    QTest::newRow("preview drawing") << true << int(SpellChecker::English);
}

void TestTextView::underlinesHidden()
{
    QFETCH(bool, preview);
    QFETCH(int, language);

    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("teh huose"), pointSize(14.0)), QSizeF(150.0, 60.0));
    TextItemGraphics* view = fixture.show(item);
    // Both words are found before the settings change, so the missing red later is due to the
    // settings and not to the spelling check.
    QCOMPARE(view->contentGraphics()->misspellingUnderlines().size(), 2);
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::Language(language));
    // The settings affect painting only: the list of underlines is still filled although none of
    // them is drawn.
    QVERIFY(!view->contentGraphics()->misspellingUnderlines().isEmpty());
    const QImage image = fixture.render(item);
    QCOMPARE(countPixels(image, image.rect(), isRed), 0);
    // Dark pixels show that the text itself was painted, so the absence of red is not that of a
    // blank image.
    QVERIFY(countPixels(image, image.rect(), isDark) > 50);
}

void TestTextView::contextClick()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("house teh"), pointSize(20.0)), QSizeF(150.0, 60.0));
    TextItemGraphics* view = fixture.show(item);
    view->setEditing(true, view->mapToScene(item->contentRect().topLeft()));
    const QList<QLineF> lines = view->contentGraphics()->misspellingUnderlines();
    QCOMPARE(lines.size(), 1);
    // Makes a scene point from a horizontal position in the content item and an underline. Going
    // up 4 document units from the underline lands in the letters of that line.
    auto sceneAt = [&](double x, const QLineF& line) {
        return view->contentGraphics()->mapToScene(QPointF(x, line.y1() - 4.0));
    };
    const QLineF misspelt = lines.first();

    // On the correct word: the cursor only moves.
    QTextCursor startCursor = view->textCursor();
    // Starting from 0 makes the move visible: the click below has to leave the cursor behind at
    // least one character of "house".
    startCursor.setPosition(0);
    view->setTextCursor(startCursor);
    // "house " fills the line from 0 to the start of the underline, so a third of that distance
    // lies within the correct word.
    view->setCursorForPosition(sceneAt(misspelt.x1() / 3.0, misspelt), true);
    QVERIFY(!view->textCursor().hasSelection());
    QVERIFY(view->textCursor().position() > 0 && view->textCursor().position() <= 5);

    // On the misspelt word: it is selected.
    view->setCursorForPosition(sceneAt((misspelt.x1() + misspelt.x2()) / 2.0, misspelt), true);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("teh"));

    // With a selection nothing changes.
    view->setCursorForPosition(sceneAt(misspelt.x1() / 3.0, misspelt), true);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("teh"));
}

void TestTextView::dropOutsideEditing_data()
{
    // The cursor position aimed at, counted in characters of "Hello": 0 is before the "H" and 5
    // after the "o".
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("expected");
    QTest::newRow("on the start") << 0 << "X1Hello";
    QTest::newRow("inside the word") << 2 << "HeX1llo";
    QTest::newRow("on the end") << 5 << "HelloX1";
}

void TestTextView::dropOutsideEditing()
{
    QFETCH(int, at);
    QFETCH(QString, expected);
    Fixture fixture;
    // No font family in the text: showing it takes the style's look, and leaves no selection.
    TextItem* item = fixture.add(htmlOf(QStringLiteral("Hello"), pointSize(14.0)), QSizeF(150.0, 50.0));
    TextItemGraphics* view = fixture.show(item);
    QVERIFY(!item->isEditing());
    QVERIFY(!view->textCursor().hasSelection());
    const QImage shown = fixture.render(item);
    const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb();
    int highlighted = 0;
    for (int y = 0; y < shown.height(); ++y) {
        // Setting the alpha bits on both sides compares the colours alone. A single pixel in the
        // highlight colour would mean that a selection was painted.
        for (int x = 0; x < shown.width(); ++x)
            highlighted += int((shown.pixel(x, y) | 0xff000000u) == (highlight | 0xff000000u));
    }
    QCOMPARE(highlighted, 0);

    // The scene point of the place between the characters.
    TextItemContentGraphics* content = view->contentGraphics();
    const QTextBlock block = content->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    const QRectF blockRect = content->document()->documentLayout()->blockBoundingRect(block);
    // The point lies half a unit beside the boundary, on the right at the start and on the left
    // elsewhere. It stays within the text and is still nearest to the wanted position: for 2, just
    // left of the gap between "e" and "l".
    const QPointF local(blockRect.left() + line.cursorToX(at) + (at == 0 ? 0.5 : -0.5),
                        blockRect.top() + line.y() + line.height() / 2.0);
    QMimeData data;
    // Both forms are offered with different words, so the result shows that the plain text was
    // taken and the HTML ignored.
    data.setHtml(QStringLiteral("<b>ignored look</b>"));
    data.setText(QStringLiteral("X1"));
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    drop.setScenePos(content->mapToScene(local));
    view->handleDropEvent(&drop);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text edited"));
    QCOMPARE(item->plainText(), expected);
    // Plain text only: the dropped characters take the text's look.
    QTextCursor dropped(view->document());
    // Position at + 1 is just behind the dropped "X", so the format read is that of the first new
    // character.
    dropped.setPosition(at + 1);
    QVERIFY(dropped.charFormat().fontWeight() != QFont::Bold);

    // The stored form keeps it.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("item"));
    document.appendChild(element);
    // Writes the box to XML and reads it into a second one that has no project and no view, so the
    // text can only come from the stored form.
    item->saveToNode(element, Storable::SaveMode(0));
    TextItem reloaded;
    reloaded.initFromNode(element, Storable::SaveMode(0));
    QCOMPARE(reloaded.plainText(), expected);

    // Without text nothing happens.
    QMimeData none;
    QGraphicsSceneDragDropEvent empty(QEvent::GraphicsSceneDrop);
    empty.setMimeData(&none);
    view->handleDropEvent(&empty);
    QCOMPARE(fixture.undo()->count(), 1);
}

void TestTextView::overflowingYearBoxShowsStripes()
{
    Fixture fixture;
    // Without any text of its own, the box shows what the calendar supplies once the type number
    // is set.
    TextItem* year = fixture.add(QString(), QSizeF(8.0, 4.0));
    fixture.project->lockUndoStack();
    year->setTypeNumber(4);
    QTextCharFormat huge = year->textItemStyle()->format();
    huge.setFontPointSize(40.0);
    year->textItemStyle()->setFormat(huge);
    fixture.project->unlockUndoStack();
    auto* calendar = new Calendar();
    fixture.project->setCalendar(calendar);
    calendar->setStartYear(2031);
    TextItemGraphics* view = fixture.show(year);
    // The year is in the document only. The box stores no text, so hasContent() stays false while
    // the overflow is still noted.
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("2031"));
    QVERIFY(!year->hasContent());
    QVERIFY(year->hasTextOverFlow());
    const QImage image = fixture.render(year);
    QVERIFY(countPixels(image, Fixture::pixelsOf(year, QRectF(QPointF(), year->size())), isRed) > 5);

    // A box that fits shows none.
    TextItem* fits = fixture.add(htmlOf(QStringLiteral("ok"), pointSize(10.0)));
    fixture.project->lockUndoStack();
    // render() paints everything in the scene within its area, so this box is moved away from the
    // first one, whose red stripes would otherwise be counted.
    fits->setPos(QPointF(200.0, 100.0));
    fixture.project->unlockUndoStack();
    fixture.show(fits);
    QVERIFY(!fits->hasTextOverFlow());
    // Switches the spelling underlines off, so that red pixels could only be stripes.
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::None);
    QCOMPARE(countPixels(fixture.render(fits), QRect(QPoint(), fixture.render(fits).size()), isRed), 0);
}

void TestTextView::followsItsStyleAndSize()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("short"), pointSize(12.0)));
    TextItemGraphics* view = fixture.show(item);
    TextItemContentGraphics* content = view->contentGraphics();
    const double top = content->pos().y();
    DefaultTextItemStyle* style = item->textItemStyle();

    // Moved to the bottom when the style says so, then pushed in by the margin.
    style->setVAlignment(Qt::AlignBottom);
    QVERIFY(content->pos().y() > top + 5.0);
    const double bottom = content->pos().y();
    style->setHorizontalMargin(10.0);
    QCOMPARE(content->pos().x(), item->contentRect().left());
    // The text width is kept in document units, so the content width, now smaller by the margin,
    // is converted before comparing.
    QVERIFY(qAbs(content->textWidth() - item->contentRect().width() * ApplicationDefault::fontPointScaleInverse()) < 1e-6);

    // A taller box moves the bottom-aligned text down with its edge.
    item->setSize(QSizeF(100.0, 80.0));
    // The box grows from 50 to 80, and text held at the bottom moves by the same 30.
    QVERIFY(qAbs(content->pos().y() - (bottom + 30.0)) < 1e-6);
    style->setOpacity(0.25);
    QCOMPARE(content->opacity(), 0.25);

    // Each of these is its own step on the project's stack; the text is untouched.
    QCOMPARE(fixture.undo()->count(), 4);
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("short"));
}

void TestTextView::overlapOfTextRectangles()
{
    Fixture fixture;
    TextItem* left = fixture.add(htmlOf(QStringLiteral("left words"), pointSize(12.0)));
    TextItem* right = fixture.add(htmlOf(QStringLiteral("right words"), pointSize(12.0)));
    TextItemGraphics* leftView = fixture.show(left);
    TextItemGraphics* rightView = fixture.show(right);
    // Both boxes are still at the position add() gives them, so their texts cover each other.
    QVERIFY(leftView->checkIfOverlapsOther(rightView));
    QVERIFY(!leftView->checkIfOverlapsOther(nullptr));

    // Placed so that the two text rectangles meet only along an edge.
    const QRectF mine = leftView->contentGraphics()->idealTextRect();
    const QRectF mapped = leftView->contentGraphics()->mapRectToScene(mine);
    fixture.project->lockUndoStack();
    // Moves the right text by the width of the left one. If the left text runs from 12 to 70, the
    // right one now starts at 70: touching edges do not count as overlap.
    right->setPos(right->pos() + QPointF(mapped.width(), 0.0));
    fixture.project->unlockUndoStack();
    QVERIFY(!leftView->checkIfOverlapsOther(rightView));
    fixture.project->lockUndoStack();
    // Half a unit back, to 69.5 in that example, is already enough to overlap.
    right->setPos(right->pos() - QPointF(0.5, 0.0));
    fixture.project->unlockUndoStack();
    QVERIFY(leftView->checkIfOverlapsOther(rightView));
}

void TestTextView::hoverFrame()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("x"), pointSize(12.0)));
    TextItemGraphics* view = fixture.show(item);
    QVERIFY(view->paintItemHovering());
    view->setSelected(true);
    // A selected box shows no hover frame, although the same view allowed it just before.
    QVERIFY(!view->paintItemHovering());
    // A view built with a null first argument must still answer these calls, with no hover frame
    // and with a document that has nothing to undo.
    TextItemGraphics loose(nullptr, fixture.scene.get());
    QVERIFY(!loose.paintItemHovering());
    QVERIFY(!loose.contentGraphics()->document()->isUndoAvailable());
}

int main(int argc, char** argv)
{
    // The application object has to exist before any test creates views or lays out text. qExec()
    // returns 0 when all tests pass, which becomes the exit code.
    QApplication application(argc, argv);
    TestTextView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textview.moc"

void TestTextView::shadowFallsBehindTheText()
{
    Fixture fixture;
    TextItem* item = fixture.add(htmlOf(QStringLiteral("HHHH"), pointSize(40.0)));
    DefaultTextItemStyle* style = item->textItemStyle();
    fixture.project->lockUndoStack();
    style->setHasShadow(true);
    style->setShadowColor(Qt::red);
    // Full opacity and no blur keep the shadow in the plain red that isRed() accepts; a faded or
    // softened one would be missed.
    style->setShadowOpacity(1.0);
    style->setShadowOffsetX(2.0);
    style->setShadowOffsetY(2.0);
    style->setShadowBlurRadius(0.0);
    fixture.project->unlockUndoStack();
    TextItemGraphics* view = fixture.show(item);
    QVERIFY(view);

    // The red shadow shows beside the black text, once, and the text still covers it.
    const QImage image = fixture.render(item);
    // Widened by 3 units so that the shadow, shifted by 2 units or 8 pixels, stays inside the
    // counted area; the margin of 5 in render() leaves room for it.
    const QRect box = Fixture::pixelsOf(item, QRectF(QPointF(), item->size() + QSizeF(3.0, 3.0)));
    const int ink = countPixels(image, box, isDark);
    const int shadow = countPixels(image, box, isRed);
    QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
    // Where the letters cover the shadow the pixels count as dark, so only the uncovered part is
    // red. With 400 dark pixels, more than 100 red ones are needed.
    QVERIFY2(shadow > ink / 4, qPrintable(QStringLiteral("%1 red against %2 dark").arg(shadow).arg(ink)));
}
