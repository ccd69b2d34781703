/*
 * Checks how input on a graphics item is refused or reaches the model, and how a change in the
 * model shows up in the graphics item. Most tests fill a project while its undo stack is locked,
 * ask a model item for its view in one particular scene, and then compare model, view, undo count
 * or painted pixels. The refusal tests mostly start from a shown box holding "ab", while the
 * embossing tests share a small material-cover book. Shakes and repaints run in the event loop, so
 * some checks have to wait or process events first.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/SpineTextItem.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/items/LineItemGraphics.h"
#include "view/items/OutstandingErrorItem.h"
#include "view/items/SpineTextItemGraphics.h"
#include "view/actors/HoverActor.h"
#include "view/items/TextItemContentGraphics.h"

#include "RestrictedTextFixture.h"

#include <QDomDocument>
#include <QGraphicsSceneDragDropEvent>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QUndoStack>

namespace {

const QSizeF kCoverSize(400.0, 200.0);
const QRectF kCoverCrop(10.0, 10.0, 380.0, 180.0);

// The product is parsed from inline XML and offers two embossing fonts, "GR/28" and "HE/12". Tests
// look them up by these ids, so changing an id here makes productFont() return an empty value.
std::unique_ptr<Product> materialBook()
{
    QDomDocument document;
    document.setContent(QStringLiteral(
        "<product id=\"m1\" type=\"materialcoverbook\" sort=\"5\"><sheets>"
        "<sheet type=\"cover\"><cover><basespinewidth>6</basespinewidth></cover></sheet>"
        "</sheets><attributes>"
        "<embossingFont id=\"GR/28\" fontfamily=\"Garamond\" pointsize=\"28\" pointsizedisplay=\"28\"/>"
        "<embossingFont id=\"HE/12\" fontfamily=\"Helvetica\" pointsize=\"12\" pointsizedisplay=\"12\"/>"
        "</attributes></product>"));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("m1"));
}

// Linear search in which the first value with a matching id wins. An unknown id gives a
// default-constructed value instead of a failure.
AttributeValue productFont(const Product& product, const QString& id)
{
    for (const AttributeValue& value : product.attributeValues(AttributeName::EmbossingFont)) {
        if (value.text(AttributeValue::kIdKey) == id)
            return value;
    }
    return AttributeValue();
}

// The hex text has no leading "#". "a08020" is later expected in the document as QColor(0xa0,
// 0x80, 0x20).
AttributeValue embossingColor(const QString& id, const QString& hex)
{
    AttributeValue value(AttributeName::EmbossingColor);
    value.insert(AttributeValue::kIdKey, id);
    value.insert(AttributeValue::kColorKey, hex);
    return value;
}

// A material-cover book in a project embossed in dark gold.
struct Book {
    // The project gets a bare pointer to the product. Members are destroyed in reverse order, so
    // the product has to stay declared before the project to outlive it.
    std::unique_ptr<Product> product = materialBook();
    std::unique_ptr<Project> project = std::make_unique<Project>();
    MaterialCoverSheet* cover = new MaterialCoverSheet();

    Book()
    {
        project->setProduct(product.get());
        // Attributes and cover are put in place under the lock, which keeps the set-up apart from
        // the changes a test makes later.
        project->lockUndoStack();
        project->setAttribute(AttributeName::EmbossingFont, productFont(*product, QStringLiteral("GR/28")));
        project->setAttribute(AttributeName::EmbossingColor, embossingColor(QStringLiteral("gold"), QStringLiteral("a08020")));
        project->setAttribute(AttributeName::EmbossingBox, AttributeValue(AttributeName::EmbossingBox));
        cover->init(kCoverSize, kCoverCrop, 6.0);
        project->appendSheets({cover});
        project->setCurrentSheet(cover);
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    // Adds a text in the 28 point font to the cover's current layer. The plain text is converted
    // because the item stores HTML, so characters such as "<" arrive escaped. The font goes in
    // through the setter without undo, before the lock; text and insertion follow under the lock.
    EmbossingTextItem* add(const QRectF& rect, const QString& text)
    {
        auto* item = new EmbossingTextItem();
        item->init(rect.topLeft(), rect.size());
        item->setEmbossingFontNoUndo(productFont(*product, QStringLiteral("GR/28")));
        project->lockUndoStack();
        item->setHtmlString(Qt::convertFromPlainText(text));
        cover->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// At position 1 charFormat() describes the character before the cursor, which is the first one.
// The document must hold at least one character. The const_cast is there because QTextCursor takes
// a non-const document, though nothing is changed through it.
QColor firstCharColor(const QTextDocument* document)
{
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(1);
    return cursor.charFormat().foreground().color();
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

// Restricted text boxes refuse what they may not hold; embossed texts mark a wrong place; line
// elements are boxes like every other.
class TestRestrictedTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after every test function and every data row, so
    // these two are not tests themselves.
    void init();
    void cleanup();
    void enterIsRefusedWithAShake();
    // Qt Test finds the data slot by its "_data" suffix and runs editingKeysPass() once for each
    // row it adds.
    void editingKeysPass_data();
    void editingKeysPass();
    void composedInputIsBlocked();
    void repeatedRefusalsEndInPlace();
    void boxDeletedMidShakeUnlocks();
    void otherApplicationTypeShowsAMessage();
    void boxWithoutProjectDoesNotShake();
    void droppedLineBreakIsRefused();
    void restrictedViewsAreSelectable();
    void outstandingMarker();
    void spineAndOtherSheets();
    void newEmbossingColourRecolours();
    void lineViewIsABox();
    void lineCapsReachBeyondTheBox();
    void lineIsMovedAndResizedAsABox();
};

void TestRestrictedTexts::init()
{
    // The application type and the preview mode outlive a single test. Without this reset, a type
    // of 1 set by one test would turn the shake expected by another into a message box.
    ApplicationDefault::overrideApplicationType(-1);
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

// Runs even when a test returned early at a failed check, so its settings do not leak into the
// next one.
void TestRestrictedTexts::cleanup()
{
    ApplicationDefault::overrideApplicationType(-1);
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestRestrictedTexts::enterIsRefusedWithAShake()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    const QPointF start = shown.text->pos();
    const int steps = shown.project->undoStack()->count();
    // Must exist before the key press, since a spy records only what is emitted after its
    // construction.
    QSignalSpy refused(shown.box, &InputValidatingTextItemGraphics::invalidInput);

    pressKey(shown.view->viewport(), Qt::Key_Return);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(shown.shownText(), QStringLiteral("ab"));
    QVERIFY(shown.box->isShaking());
    // The shake moves the model item itself, so the stack is locked meanwhile; otherwise the
    // wobble could end up as undo steps.
    QVERIFY(shown.project->undoStackIsLocked());
    // The shake starts two units to the left.
    QCOMPARE(shown.text->pos(), start - QPointF(2.0, 0.0));

    // Keeps the event loop running until the shake ends, for at most ten seconds. A plain check
    // here would see the box still shaking.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.box->isShaking(), 10000);
    QCOMPARE(shown.text->pos(), start);
    QVERIFY(!shown.project->undoStackIsLocked());
    // A refused key leaves no trace: same position, stack unlocked again and the same number of
    // steps as before.
    QCOMPARE(shown.project->undoStack()->count(), steps);
    QCOMPARE(shown.box->pos(), start);
}

void TestRestrictedTexts::editingKeysPass_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");

    // The cursor stands at the end of "ab", so Backspace removes the "b" and leaves "a".
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "a";
    QTest::newRow("left then typing") << int(Qt::Key_Left) << int(Qt::NoModifier) << "ab";
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << "ab";
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << "ab";
    QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << "ab";
    QTest::newRow("select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << "ab";
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << "ab";
    // Nothing is selected, so cutting leaves the text whole. The row is about the shortcut passing
    // without a refusal.
    QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier) << "ab";
    QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "ab";
}

void TestRestrictedTexts::editingKeysPass()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);

    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    // The cursor is a copy, so moving it has no effect on the box until setTextCursor() hands it
    // back. The end position matters for the Backspace row, which would delete nothing at the
    // start of the text.
    QTextCursor end = shown.box->textCursor();
    end.movePosition(QTextCursor::End);
    shown.box->setTextCursor(end);
    QSignalSpy refused(shown.box, &InputValidatingTextItemGraphics::invalidInput);

    pressKey(shown.view->viewport(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(refused.size(), 0);
    QVERIFY(!shown.box->isShaking());
    QCOMPARE(shown.shownText(), after);
    // Select all leaves the text as it was, so only the selection shows that the shortcut really
    // worked.
    if (key == Qt::Key_A && modifiers == Qt::ControlModifier)
        QCOMPARE(shown.box->textCursor().selectedText(), QStringLiteral("ab"));
}

void TestRestrictedTexts::composedInputIsBlocked()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    // One event carries both a preedit text, "x", and a commit of two line breaks. Neither may get
    // through: the commit would change the text, and the preedit would appear in the block's
    // layout without being part of the text.
    QInputMethodEvent composed(QStringLiteral("x"), {});
    composed.setCommitString(QStringLiteral("\n\n"));
    // Sent through the scene straight to the content item, so no real input method is needed.
    shown.view->graphicsScene()->sendEvent(shown.box->contentGraphics(), &composed);
    QCOMPARE(shown.shownText(), QStringLiteral("ab"));
    QVERIFY(shown.box->contentGraphics()->textCursor().block().layout()->preeditAreaText().isEmpty());
}

void TestRestrictedTexts::repeatedRefusalsEndInPlace()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    // Taken before the first refusal. If a later refusal took a shifted position, say 2 units to
    // the left, for the resting place, the box would end up there and the comparison with this
    // value would fail.
    const QPointF start = shown.text->pos();

    for (int i = 0; i < 3; ++i) {
        // A pause of at least 60 ms lets the previous shake get under way before the next refusal
        // comes in.
        if (i > 0)
            QTest::qWait(60);
        pressKey(shown.view->viewport(), Qt::Key_Return);
    }
    // The last refusal has just started its shake, however long the waits took.
    QVERIFY(shown.box->isShaking());
    QTRY_VERIFY_WITH_TIMEOUT(!shown.box->isShaking(), 10000);
    QCOMPARE(shown.text->pos(), start);
    QVERIFY(!shown.project->undoStackIsLocked());

    // The next change is recorded again.
    shown.box->setEditing(false);
    const int steps = shown.project->undoStack()->count();
    shown.text->setPos(start + QPointF(10.0, 0.0));
    // Exactly one more step shows that the locks of all three refusals were released. A lock left
    // over would swallow this move.
    QCOMPARE(shown.project->undoStack()->count(), steps + 1);
    shown.project->undoStack()->undo();
    QCOMPARE(shown.text->pos(), start);
}

void TestRestrictedTexts::boxDeletedMidShakeUnlocks()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    pressKey(shown.view->viewport(), Qt::Key_Return);
    QVERIFY(shown.box->isShaking());
    QVERIFY(shown.project->undoStackIsLocked());
    // The box goes while its shake still holds the lock. Destroying it has to release the lock, or
    // the project would stay unable to record changes.
    delete shown.box;
    QVERIFY(!shown.project->undoStackIsLocked());
    // Nothing of the stopped shake runs on.
    const QPointF left = shown.text->pos();
    // Gives a leftover timer or animation time to fire. The text need not be back at its start; it
    // only must not move any further.
    QTest::qWait(100);
    QCOMPARE(shown.text->pos(), left);
}

void TestRestrictedTexts::otherApplicationTypeShowsAMessage()
{
    ApplicationDefault::overrideApplicationType(1);
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    const QPointF start = shown.text->pos();

    QString title;
    QString message;
    // The message box is modal and keeps pressKey() from returning, so it has to be answered from
    // inside its own event loop. This timer does that.
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        // Until a message box is the active modal widget the cast gives null and the tick does
        // nothing; the timer tries again 20 ms later.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            message = box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->defaultButton()->click();
        }
    });
    answer.start();
    pressKey(shown.view->viewport(), Qt::Key_Return);
    // Reached only once the message box is closed, so title and message are filled in by now.
    answer.stop();
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(message, QStringLiteral("The Char you entered is not valid."));
    QVERIFY(!shown.box->isShaking());
    QCOMPARE(shown.text->pos(), start);
    QCOMPARE(shown.shownText(), QStringLiteral("ab"));
}

void TestRestrictedTexts::boxWithoutProjectDoesNotShake()
{
    NoBreakText text;
    text.init(QPointF(10.0, 10.0), QSizeF(100.0, 40.0));
    GraphicsScene scene(PaintContextEditor);
    InputValidatingTextItemGraphics box(&text, &scene);
    scene.addItem(&box);
    QSignalSpy refused(&box, &InputValidatingTextItemGraphics::invalidInput);
    // There is no view to type into, so the key event is built by hand and sent to the content
    // item. The refusal is still signalled, but without a project neither shake nor move follows.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    scene.sendEvent(box.contentGraphics(), &enter);
    QCOMPARE(refused.size(), 1);
    QVERIFY(!box.isShaking());
    QCOMPARE(text.pos(), QPointF(10.0, 10.0));
    // A scene deletes the items it still holds. Removing the box first gives it back to this
    // function, where it lives on the stack.
    scene.removeItem(&box);
}

void TestRestrictedTexts::droppedLineBreakIsRefused()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    shown.box->setEditing(false);
    const QString stored = shown.text->htmlString();
    const int steps = shown.project->undoStack()->count();
    // Hands a text drop directly to the box. The mime data is a local of the lambda and lives as
    // long as the event that points to it. Without a given position the drop happens at the
    // scene's origin.
    auto drop = [&](const QString& dropped, const QPointF& scenePos = QPointF()) {
        QMimeData data;
        data.setText(dropped);
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setMimeData(&data);
        event.setScenePos(scenePos);
        event.setProposedAction(Qt::CopyAction);
        shown.box->handleDropEvent(&event);
    };

    // The drop is refused as a whole: neither "c" nor "d" is kept, although each letter alone
    // would be allowed.
    drop(QStringLiteral("c\nd"));
    QCOMPARE(shown.shownText(), QStringLiteral("ab"));
    QCOMPARE(shown.text->htmlString(), stored);
    QVERIFY(shown.box->isShaking());
    QTRY_VERIFY_WITH_TIMEOUT(!shown.box->isShaking(), 10000);
    QCOMPARE(shown.project->undoStack()->count(), steps);

    // Text the box may hold goes in as one step, where it is dropped: just after the last letter.
    TextItemContentGraphics* content = shown.box->contentGraphics();
    const QTextBlock last = content->document()->lastBlock();
    const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
    // A block's length counts its closing separator, so length minus one is the cursor position
    // behind the last letter. For "ab" the length is 3 and cursorToX(2) gives the right edge of
    // "b". One unit further right and half a line down is a point that clearly means the end of
    // the text.
    const QPointF afterEnd = last.layout()->position() +
                             QPointF(line.cursorToX(last.length() - 1) + 1.0, line.y() + line.height() / 2.0);
    drop(QStringLiteral("cd"), content->mapToScene(afterEnd));
    QCOMPARE(shown.text->plainText(), QStringLiteral("abcd"));
    QCOMPARE(shown.project->undoStack()->count(), steps + 1);
}

void TestRestrictedTexts::restrictedViewsAreSelectable()
{
    Book book;
    SpineTextItem* spine = book.cover->spineTextItem();
    EmbossingTextItem* front = book.add(QRectF(250.0, 50.0, 120.0, 30.0), QStringLiteral("Anna"));
    // An embossed text in a fixed place is locked, yet selectable.
    book.project->lockUndoStack();
    spine->setIsVisible(true);
    front->setGeometryLock(true);
    book.project->unlockUndoStack();
    // Declared after the book, so the scene and the views in it are destroyed before the model.
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* spineView = dynamic_cast<SpineTextItemGraphics*>(spine->graphicsItem(&scene));
    auto* frontView = dynamic_cast<EmbossingTextItemGraphics*>(front->graphicsItem(&scene));
    QVERIFY(spineView && frontView);
    QVERIFY(spineView->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(frontView->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(spineView->spineTextItem(), spine);
    frontView->setSelected(true);
    QVERIFY(frontView->isSelected());

    // The badge lies over the hover actor, which may delete it first when the scene goes.
    OutstandingErrorItem* marker = frontView->errorMarker();
    QVERIFY(marker);
    QVERIFY(marker->parentItem() == scene.hoverActor());
    delete marker;
    // The view has to notice that its badge is gone. A stale pointer here would be dangerous to
    // any later use, including the deletion of the view on the next line.
    QVERIFY(!frontView->errorMarker());
    delete frontView;
}

void TestRestrictedTexts::outstandingMarker()
{
    Book book;
    // Spans x 250 to 350 and y 60 to 80, inside the crop rectangle, which ends at 390 and 190. The
    // marker therefore exists from the start but stays hidden.
    EmbossingTextItem* item = book.add(QRectF(250.0, 60.0, 100.0, 20.0), QStringLiteral("Anna"));
    DrawingView view(book.project.get());
    QVERIFY(showAndWait(view, DisplayModeOverview));
    GraphicsScene* scene = view.graphicsScene();
    auto* box = dynamic_cast<EmbossingTextItemGraphics*>(item->graphicsItem(scene));
    QVERIFY(box);
    OutstandingErrorItem* marker = box->errorMarker();
    QVERIFY(marker);
    QVERIFY(!marker->isWarning());
    QCOMPARE(marker->toolTip(), QStringLiteral("Embossing Text is too close on cropbox. Click for more information"));
    QVERIFY(!item->isOutstanding());
    QVERIFY(!marker->isVisible());

    // Moved out of every allowed area.
    item->setPos(QPointF(5.0, 60.0));
    // At x = 5 the text spans 5 to 105 and crosses the left crop edge at 10. No explicit check is
    // called here: the move alone updates flag and badge.
    QVERIFY(item->isOutstanding());
    QVERIFY(marker->isVisible());
    // Editing hides the badge, and ending it brings the badge back without another move of the
    // item.
    item->setIsEditing(true);
    QVERIFY(!marker->isVisible());
    item->setIsEditing(false);
    QVERIFY(marker->isVisible());

    UserDefault::instance()->_setPreviewDrawingMode(true);
    box->checkItemIsOutstandingVisibility();
    QVERIFY(!marker->isVisible());
    UserDefault::instance()->_setPreviewDrawingMode(false);

    // On its own sheet it shows; the single-sheet mode of another sheet hides it.
    scene->setDisplayMode(DisplayModeSheet, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();
    box->checkItemIsOutstandingVisibility();
    QCOMPARE(scene->currentSheetGraphics(), box->sheetGraphics());
    QVERIFY(marker->isVisible());
    // Painted, the badge sits on the box's top-left corner.
    const QPointF corner = box->mapToScene(box->boundingRect().topLeft() + QPointF(3.0, 3.0));
    // The comma expression repaints on every try and then yields only the distance check, because
    // painting is what puts the badge in place. The extra parentheses keep the macro from reading
    // the comma as a separator between arguments.
    QTRY_VERIFY((view.viewport()->grab(), QLineF(marker->scenePos(), corner).length() < 0.01));
    // A red pill of 25 screen units in the single-sheet mode, whatever the zoom.
    QCOMPARE(marker->boundingRect(), QRectF(0.0, 0.0, 25.0, 25.0));
    const QImage shown = view.viewport()->grab().toImage();
    const QPoint badge = view.mapFromScene(marker->scenePos());
    // Half way across and 2 pixels below the top edge, where the rounded ends of the pill do not
    // reach.
    const QColor fill = shown.pixelColor(badge + QPoint(12, 2));
    // Each channel may differ by up to 11. For red, 0xD7 is 215, so 204 to 226 pass.
    QVERIFY2(qAbs(fill.red() - 0xD7) < 12 && qAbs(fill.green() - 0x2F) < 12 && qAbs(fill.blue() - 0x0F) < 12,
             qPrintable(fill.name()));

    // Back inside the front area.
    item->setPos(QPointF(250.0, 60.0));
    QVERIFY(!item->isOutstanding());
    QVERIFY(!marker->isVisible());
}

void TestRestrictedTexts::spineAndOtherSheets()
{
    Book book;
    // Lies wholly off the sheet, at x -200 to -80 and y -50 to -20. It counts as outstanding until
    // it is marked as a spine text, even though its place stays the same.
    EmbossingTextItem* item = book.add(QRectF(-200.0, -50.0, 120.0, 30.0), QStringLiteral("Anna"));
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* box = dynamic_cast<EmbossingTextItemGraphics*>(item->graphicsItem(&scene));
    QVERIFY(box);
    box->checkItemIsOutstanding();
    QVERIFY(item->isOutstanding());
    item->updateIsOnSpine(true);
    box->checkItemIsOutstanding();
    QVERIFY(!item->isOutstanding());

    // On a sheet that is no material cover the flag is left as it is.
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    project->lockUndoStack();
    project->appendSheets({sheet});
    auto* loose = new EmbossingTextItem();
    // Far outside the 300 by 200 sheet, so a check that did judge it would raise the flag.
    loose->init(QPointF(-500.0, -500.0), QSizeF(100.0, 30.0));
    loose->setHtmlString(Qt::convertFromPlainText(QStringLiteral("Ben")));
    sheet->currentLayer()->appendItem(loose);
    project->unlockUndoStack();
    GraphicsScene other(PaintContextEditor);
    other.addItem(sheet->graphicsItem(&other));
    auto* looseView = dynamic_cast<EmbossingTextItemGraphics*>(loose->graphicsItem(&other));
    QVERIFY(looseView);
    // Both values are tried, since a check that forced the flag either way would pass with one of
    // them.
    for (bool flag : {true, false}) {
        loose->setIsOutstanding(flag);
        looseView->checkItemIsOutstanding();
        QCOMPARE(loose->isOutstanding(), flag);
    }
}

void TestRestrictedTexts::newEmbossingColourRecolours()
{
    Book book;
    EmbossingTextItem* first = book.add(QRectF(250.0, 50.0, 120.0, 30.0), QStringLiteral("Anna"));
    EmbossingTextItem* second = book.add(QRectF(250.0, 100.0, 120.0, 30.0), QStringLiteral("Ben"));
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* one = dynamic_cast<EmbossingTextItemGraphics*>(first->graphicsItem(&scene));
    auto* two = dynamic_cast<EmbossingTextItemGraphics*>(second->graphicsItem(&scene));
    QVERIFY(one && two);
    // The colour comes from the project attribute set in Book; the text item itself was given only
    // a font.
    QCOMPARE(firstCharColor(one->document()), QColor(0xa0, 0x80, 0x20));

    book.project->setAttribute(AttributeName::EmbossingColor, embossingColor(QStringLiteral("silver"), QStringLiteral("c0c0c8")));
    // A single change of the project attribute has to reach every embossed text in the scene, so
    // both views are examined.
    QCOMPARE(firstCharColor(one->document()), QColor(0xc0, 0xc0, 0xc8));
    QCOMPARE(firstCharColor(two->document()), QColor(0xc0, 0xc0, 0xc8));
    QCOMPARE(one->document()->toPlainText(), QStringLiteral("Anna"));

    // Another attribute leaves the colour.
    book.project->setAttribute(AttributeName::EmbossingBox, AttributeValue(AttributeName::EmbossingBox));
    QCOMPARE(firstCharColor(two->document()), QColor(0xc0, 0xc0, 0xc8));

    // A new embossing font reaches the document.
    first->setEmbossingFont(productFont(*book.product, QStringLiteral("HE/12")));
    QTextCursor cursor(one->document());
    cursor.setPosition(1);
    // The text began with the 28 point font, so 12 can only come from the new one.
    QCOMPARE(cursor.charFormat().font().pointSizeF(), 12.0);
}

void TestRestrictedTexts::lineViewIsABox()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    project->lockUndoStack();
    project->appendSheets({sheet});
    auto* line = new LineItem();
    line->init(QPointF(20.0, 10.0), QSizeF(40.0, 20.0));
    sheet->currentLayer()->appendItem(line);
    project->unlockUndoStack();
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(sheet->graphicsItem(&scene));
    QGraphicsItem* graphics = line->graphicsItem(&scene);
    QVERIFY(graphics);
    // qgraphicsitem_cast compares type() with the class's Type value, so the cast below works only
    // while the two agree.
    QCOMPARE(graphics->type(), int(LineItemGraphics::Type));
    auto* view = qgraphicsitem_cast<LineItemGraphics*>(graphics);
    QVERIFY(view);
    QVERIFY(qobject_cast<ItemGraphics*>(view));
    // With clipping on, painting would be cut at the item's shape. A stroke thicker than its box
    // relies on this flag being off.
    QVERIFY(!(view->flags() & QGraphicsItem::ItemClipsToShape));
    QVERIFY(view->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!view->canDoSpecialContentMove());
    // The rectangle starts at the origin and holds only the size; the place on the sheet is in
    // pos().
    QCOMPARE(view->boundingRect(), QRectF(0.0, 0.0, 40.0, 20.0));
    QCOMPARE(view->pos(), QPointF(20.0, 10.0));
}

void TestRestrictedTexts::lineCapsReachBeyondTheBox()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(100.0, 100.0), QRectF(0.0, 0.0, 100.0, 100.0));
    project->lockUndoStack();
    project->appendSheets({sheet});
    // A thick line in a flat box: the stroke is taller than the box.
    auto* line = new LineItem();
    line->init(QPointF(20.0, 45.0), QSizeF(60.0, 4.0));
    line->setLineHeight(16.0);
    line->setLineColor(Qt::blue);
    line->setLineOpacity(100.0);
    line->setPenStyle(Qt::SolidLine);
    line->setCapStyle(Qt::FlatCap);
    sheet->currentLayer()->appendItem(line);
    project->unlockUndoStack();

    GraphicsScene scene(PaintContextThumbnail);
    // The line goes into the scene without its sheet, so its position is also its scene position
    // and nothing else is painted around it.
    QGraphicsItem* graphics = line->graphicsItem(&scene);
    QVERIFY(graphics);
    scene.addItem(graphics);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target are the same size, so one scene unit is one pixel and the samples below
    // can be read as scene coordinates.
    scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    painter.end();
    // Above and below the box, inside the stroke.
    QCOMPARE(image.pixelColor(50, 41), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(50, 53), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(50, 30), QColor(Qt::white));
}

void TestRestrictedTexts::lineIsMovedAndResizedAsABox()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    auto* line = new LineItem();
    line->init(QPointF(100.0, 100.0), QSizeF(120.0, 40.0));
    line->setLineHeight(20.0);
    line->setLineColor(Qt::blue);
    line->setLineOpacity(100.0);
    sheet->currentLayer()->appendItem(line);
    project->unlockUndoStack();

    DrawingView view(project.get());
    QVERIFY(showAndWait(view, DisplayModeSheet));
    GraphicsScene* scene = view.graphicsScene();
    auto* box = qgraphicsitem_cast<LineItemGraphics*>(line->graphicsItem(scene));
    QVERIFY(box);

    // A click selects it.
    QWidget* viewport = view.viewport();
    // The centre of the box lies on the stroke. The same view point serves for the click and as
    // the start of the drag.
    const QPoint centre = view.mapFromScene(box->mapToScene(box->boundingRect().center()));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QApplication::processEvents();
    QVERIFY(box->isSelected());

    // A drag moves it, one step.
    const int steps = project->undoStack()->count();
    const QPoint offset(80, 40);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    // Four moves of (20, 10) pixels each, which must still end up as a single undo step.
    for (int step = 1; step <= 4; ++step) {
        const QPointF at(centre + offset * step / 4);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre + offset);
    QApplication::processEvents();
    const QGraphicsItem* parent = box->parentItem();
    // The item's position is in its parent's coordinates while the view maps to the scene, so both
    // ends are converted. Their difference leaves only the distance moved.
    const QPointF moved = parent->mapFromScene(view.mapToScene(centre + offset)) - parent->mapFromScene(view.mapToScene(centre));
    QVERIFY2(QLineF(line->pos(), QPointF(100.0, 100.0) + moved).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2").arg(line->pos().x()).arg(line->pos().y())));
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("item moved"));
    // The view has to follow the model exactly, without the tolerance allowed for the mouse path.
    QCOMPARE(box->pos(), line->pos());

    // An arrow key moves it by one step as well.
    const QPointF before = line->pos();
    QTest::keyClick(viewport, Qt::Key_Right);
    QApplication::processEvents();
    QVERIFY(line->pos().x() > before.x());
    QCOMPARE(project->undoStack()->count(), steps + 2);

    // A resize is one step and rebuilds the outline for the new size.
    line->beginChanges(QStringLiteral("item resized"), line, "isResizing");
    line->setSize(QSizeF(200.0, 40.0));
    line->endChanges();
    QCOMPARE(project->undoStack()->count(), steps + 3);
    QCOMPARE(box->boundingRect(), QRectF(0.0, 0.0, 200.0, 40.0));
    QApplication::processEvents();
    const QImage shown = viewport->grab().toImage();
    // x = 190 is beyond the former width of 120 but within the new 200, and y = 20 is half the
    // height. It is blue only if the line is drawn at its new length.
    const QPoint farEnd = view.mapFromScene(box->mapToScene(QPointF(190.0, 20.0)));
    QCOMPARE(shown.pixelColor(farEnd), QColor(Qt::blue));
    // Takes back the resize alone; the drag and the arrow key stay on the stack.
    project->undoStack()->undo();
    QCOMPARE(line->size(), QSizeF(120.0, 40.0));
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

QTEST_MAIN(TestRestrictedTexts)
#include "tst_restrictedtexts.moc"
