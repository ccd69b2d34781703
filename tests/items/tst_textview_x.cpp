/*
 * Types into a text box through a shown view and checks what reaches the document, the undo
 * stacks, the clipboard and the screen. The test builds a project with one sheet and one empty
 * text item, then finds the graphics object that shows the item in the view's scene. Key events go
 * to the viewport, while results are read back from the document, the item and grabs of the
 * viewport. The order matters: the blank grab comes before typing, and the single undo step is
 * looked for only after editing has ended.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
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
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

namespace {

// Counts the dark pixels of the image within the area. An area wholly outside the image gives an
// empty intersection, so the loops don't run and the result is 0.
int inkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // qGray weighs the channels as (11r + 16g + 5b) / 32, so dark colours count as well as
            // black: pure red gives 87 and is counted, pure green gives 127 and is not.
            if (qGray(pixel) < 90)
                ++count;
        }
    }
    return count;
}

} // namespace

// A text box edited with the keyboard in a shown editor on a real X server.
class TestTextViewX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typingShowsTheTextAndLeavesOneStep();
};

void TestTextViewX::initTestCase()
{
    // A skip raised in initTestCase skips the test functions of the class too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::None);
}

void TestTextViewX::typingShowsTheTextAndLeavesOneStep()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    // The stack is locked while the page is built, and the test later relies on undoStack() still
    // being empty after typing.
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    auto* text = new TextItem();
    text->init(QPointF(100.0, 100.0), QSizeF(160.0, 60.0));
    text->setItemStyle(ItemStyleFactory::createDefaultStyle(text));
    QTextCharFormat look = text->textItemStyle()->format();
    look.setFontPointSize(60.0);
    look.setForeground(QColor(Qt::black));
    text->textItemStyle()->setFormat(look);
    sheet->currentLayer()->appendItem(text);
    project->unlockUndoStack();

    // Declared after the project, so it is destroyed first, while the project it points to still
    // exists.
    DrawingView view(project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    GraphicsScene* scene = view.graphicsScene();
    view.resize(1100, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene->setDisplayMode(DisplayModeSheet, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();

    QGraphicsItem* graphics = text->graphicsItem(scene);
    auto* box = graphics ? qobject_cast<TextItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Taken once in viewport coordinates and reused for the grabs after typing, so the view must
    // not scroll or zoom in between.
    const QRect onScreen = view.mapFromScene(box->mapRectToScene(text->contentRect())).boundingRect();
    QCOMPARE(inkPixels(view.viewport()->grab().toImage(), onScreen), 0);

    view.activateWindow();
    view.setFocus();
    box->setEditing(true, box->mapToScene(text->contentRect().center()));
    QApplication::processEvents();
    QCOMPARE(scene->focusItem(), box->contentGraphics());
    QTest::keyClicks(view.viewport(), QStringLiteral("abc"));
    QCOMPARE(box->document()->toPlainText(), QStringLiteral("abc"));
    // During editing the steps sit on the text stack alone. Ending the edit empties it and leaves
    // one "Text edited" step on the project's stack.
    QVERIFY(project->textUndoStack()->count() >= 1);
    QCOMPARE(project->undoStack()->count(), 0);

    // Copy goes to the edit actions, which put the selected text on the clipboard.
    ActionHandler& actions = *DocumentManager::instance()->actionHandler();
    QTextCursor cursor = box->textCursor();
    // Anchor 1 and position 3 enclose the second and third characters of "abc", hence "bc".
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QApplication::clipboard()->clear();
    actions.onCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bc"));
    // The platform's Copy key in the editor goes to the application's edit actions too.
    DocumentManager::instance();
    // Without clearing, the "bc" left by onCopy() would satisfy the check after the key press.
    QApplication::clipboard()->clear();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QTest::keyClick(view.viewport(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(box->document()->toPlainText(), QStringLiteral("abc"));
    cursor.clearSelection();
    box->setTextCursor(cursor);

    box->setEditing(false);
    QApplication::processEvents();
    QCOMPARE(project->undoStack()->count(), 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Text edited"));
    QCOMPARE(project->textUndoStack()->count(), 0);
    QCOMPARE(text->plainText(), QStringLiteral("abc"));

    QTest::qWait(50);
    const QImage shown = view.viewport()->grab().toImage();
    QVERIFY(inkPixels(shown, onScreen) > 50);
    // The ink stays inside the box.
    const QRect around = onScreen.adjusted(-40, -40, 40, 40);
    // The difference is the ink in the ring between the box grown by 1 pixel and the box grown by
    // 40. The one pixel allows for glyph edges on the border.
    QCOMPARE(inkPixels(shown, around) - inkPixels(shown, onScreen.adjusted(-1, -1, 1, 1)), 0);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

QTEST_MAIN(TestTextViewX)
#include "tst_textview_x.moc"
