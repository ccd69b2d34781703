// Copy, paste, delete and undo by the keys on a real X server: the editor shows the pasted box,
// its removal and its return, and the saved project agrees with each.

#include "AddItemsSupport.h"
#include "PopupMenuSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "view/items/TextItemGraphics.h"
#include "view/items/ItemGraphics.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QImage>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The pixels that differ between the grabs inside the rectangle.
int changedPixels(const QImage& first, const QImage& second, const QRect& area)
{
    // The area is cut to both grabs first, since QImage::pixel needs coordinates inside the image.
    // An area that misses them leaves an empty rectangle, the loops do not run and the result is
    // 0, so callers that expect 0 have to check their rectangle beforehand.
    int changed = 0;
    const QRect inside = area.intersected(first.rect()).intersected(second.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

// The share of pixels in the rectangle that are clearly red.
double redShare(const QImage& image, const QRect& area)
{
    int red = 0;
    int all = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++all;
            // Red has to beat the stronger of the other two channels by more than 80: pure red
            // passes with 255 > 0 + 80, white fails with 255 > 255 + 80, and so does a pale
            // 200/130/90 with 200 > 210.
            if (pixel.red() > std::max(pixel.green(), pixel.blue()) + 80)
                ++red;
        }
    }
    // The cast comes before the division, so 3 red pixels of 4 give 0.75 and not 0. An area
    // outside the image counts no pixels and yields 0.0 instead of a division by zero.
    return all ? double(red) / all : 0.0;
}

} // namespace

// Each test builds its own AddWorkspace, but the main window, the handler and the clipboards are
// shared by the process. The tests therefore bring selection, focus and clipboard into the state
// they need before they send a key.
class TestClipboardCommandsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void copyPasteDeleteUndoByKeys();
    void keysInAnEditedText_data();
    void keysInAnEditedText();
    void pasteImageContentThroughTheEditMenu();
};

void TestClipboardCommandsX::initTestCase()
{
    // A skip in initTestCase skips the remaining tests too, so none of them runs its window
    // activation and screen comparisons on another platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
}

void TestClipboardCommandsX::copyPasteDeleteUndoByKeys()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    // The box belongs to the setup and is not a user's step, so it is added while the undo stack
    // is locked. The single Ctrl+Z further down has to reach the deletion and nothing older.
    workspace.project->lockUndoStack();
    auto* original = new ImageItem();
    original->init(QPointF(40.0, 40.0), QSizeF(40.0, 30.0));
    sheet->currentLayer()->appendItem(original);
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    mainWindow->activateWindow();
    // Activation is granted by the window system at some later time. Shortcuts of the main window
    // fire only while it is active, so a key sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    QGraphicsItem* originalView = original->graphicsItem(workspace.scene());
    QVERIFY(originalView && originalView->scene());
    originalView->setSelected(true);
    // The menu is refreshed after the selection and before the key, because the shortcut of a
    // disabled action does not trigger. The same refresh precedes the later keys, as paste, delete
    // and undo each depend on what the step before left.
    AddWorkspace::handler()->updateEditMenu();
    QApplication::processEvents();
    const QString alone = workspace.xml();
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    // Goes from sheet to scene to viewport pixels. mapFromScene gives a polygon, so its bounding
    // rectangle is taken to match the pixel rectangles of the grabs.
    auto onScreen = [&](const QRectF& onSheet) {
        return workspace.view()->mapFromScene(sheetView->mapRectToScene(onSheet)).boundingRect();
    };
    QWidget* viewport = workspace.view()->viewport();
    const QImage before = viewport->grab().toImage();

    QTest::keyClick(mainWindow, Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(ApplicationClipboard::instance()->hasItems());
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 2);
    Item* pasted = sheet->currentLayer()->items().last();
    QVERIFY(pasted != original);
    QVERIFY(workspace.isSelected(pasted));
    QCOMPARE(pasted->size(), original->size());
    const QString twice = workspace.xml();
    QVERIFY(twice != alone);

    // The part of the copy's place that the original and its frame do not cover.
    const QRect originalOnScreen = onScreen(QRectF(original->pos(), original->size())).adjusted(-10, -10, 10, 10);
    // The original was grown by 10 pixels on each side to take in its selection frame, which
    // disappears when the copy becomes the selection. The copy's own rectangle stays as it is.
    const QRect pastedOnScreen = onScreen(QRectF(pasted->pos(), pasted->size()));
    // Cuts the copy down to a strip beyond the grown original. If that spans x 30 to 90 and the
    // copy 50 to 110, the third case moves the left edge to 91 and leaves 20 columns. A copy
    // wholly to the right or below also gets the gap in between.
    QRect probe = pastedOnScreen;
    if (pastedOnScreen.left() > originalOnScreen.right())
        probe.setLeft(originalOnScreen.right() + 1);
    else if (pastedOnScreen.top() > originalOnScreen.bottom())
        probe.setTop(originalOnScreen.bottom() + 1);
    else if (pastedOnScreen.right() > originalOnScreen.right())
        probe.setLeft(originalOnScreen.right() + 1);
    else
        probe.setTop(originalOnScreen.bottom() + 1);
    // A strip without area would make the later comparison for 0 changed pixels pass without
    // looking at anything, so the test stops here.
    QVERIFY2(probe.width() > 2 && probe.height() > 2, "the copy lies on the original");
    QApplication::processEvents();
    const QImage withCopy = viewport->grab().toImage();
    // More than one full row's worth of pixels must differ: a strip 20 wide needs at least 21,
    // which a few stray pixels do not reach.
    QVERIFY(changedPixels(before, withCopy, probe) > probe.width());

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Delete);
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 1);
    QCOMPARE(sheet->currentLayer()->items().first(), original);
    QCOMPARE(workspace.xml(), alone);
    QApplication::processEvents();
    const QImage removed = viewport->grab().toImage();
    // No tolerance here: the strip leaves out the original and its frame, so the change of
    // selection does not count and the background must be back exactly.
    QCOMPARE(changedPixels(before, removed, probe), 0);

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 2);
    // The undo is judged by the saved project and the picture, not by the pointer in pasted, which
    // is not used again after the deletion.
    QCOMPARE(workspace.xml(), twice);
    QApplication::processEvents();
    const QImage back = viewport->grab().toImage();
    QVERIFY(changedPixels(before, back, probe) > probe.width());
}

void TestClipboardCommandsX::keysInAnEditedText_data()
{
    QTest::addColumn<bool>("validated");
    QTest::newRow("text box") << false;
    QTest::newRow("embossing") << true;
}

void TestClipboardCommandsX::keysInAnEditedText()
{
    QFETCH(bool, validated);
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.project->lockUndoStack();
    // Both kinds are handled through TextItem, so the rest of the test is the same for the two
    // rows except for how the first letters get in.
    TextItem* text = validated ? new EmbossingTextItem() : new TextItem();
    text->init(QPointF(40.0, 40.0), QSizeF(120.0, 40.0));
    sheet->currentLayer()->appendItem(text);
    workspace.project->unlockUndoStack();
    workspace.showSheet(sheet);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    auto* view = qobject_cast<TextItemGraphics*>(text->graphicsItem(workspace.scene())->toGraphicsObject());
    QVERIFY(view && view->scene());
    workspace.view()->setFocus();
    workspace.scene()->setEditingItemGraphics(view, QPointF(), false);
    QCOMPARE(workspace.scene()->editItemGraphics(), view);
    QApplication::processEvents();
    // Counted once editing has begun, so that a step made by entering edit mode would not be
    // mistaken for one made by typing or pasting.
    const int steps = workspace.undo()->count();

    // The embossing text is filled through a cursor on the document, the plain one by keys. Either
    // way the caret must end up behind "AB", or the paste would not give "ABCD"; the cursor is
    // handed back to the view for that reason.
    if (validated) {
        QTextCursor cursor(view->document());
        cursor.insertText(QStringLiteral("AB"));
        view->setTextCursor(cursor);
    } else {
        QTest::keyClicks(workspace.view()->viewport(), QStringLiteral("AB"));
    }
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("AB"));
    QApplication::clipboard()->setText(QStringLiteral("CD"));
    QApplication::processEvents();
    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(workspace.view()->viewport(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("ABCD"));

    // Undo takes back the paste alone, on the text's own stack.
    QTest::keyClick(workspace.view()->viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("AB"));
    // The project's stack has the same length as before the typing, and the box is still being
    // edited: Ctrl+Z went to the text and did not leave it.
    QCOMPARE(workspace.undo()->count(), steps);
    QVERIFY(workspace.scene()->editItemGraphics() == view);
}

void TestClipboardCommandsX::pasteImageContentThroughTheEditMenu()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.project->lockUndoStack();
    auto* source = new ImageItem();
    source->init(QPointF(40.0, 40.0), QSizeF(60.0, 45.0));
    sheet->currentLayer()->appendItem(source);
    // The picture is 80 by 60 and the box 60 by 45, both 4:3, so the red can fill the box without
    // bars and the share of 0.8 is within reach.
    source->setImageHash(workspace.project->dbFile()->addImage(pngBytes(Qt::red, QSize(80, 60)),
                                                               DbFile::ImageTypeImage, QString()));
    source->setImageSize(QSizeF(60.0, 45.0));
    auto* target = new ImageItem();
    // The first box ends at y = 40 + 45 = 85 and this one starts at 120, so neither the clicks nor
    // the measured areas overlap.
    target->init(QPointF(40.0, 120.0), QSizeF(60.0, 45.0));
    sheet->currentLayer()->appendItem(target);
    workspace.project->unlockUndoStack();

    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    auto* bar = mainWindow->findChild<QMenuBar*>();
    QVERIFY(bar);
    // Below the menu bar, which stays reachable for the Edit menu.
    workspace.widget->setGeometry(0, bar->height(), 1200, 850);
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    // Shrunk by 4 pixels on each side to keep the border and selection frame out of the red share.
    auto onScreen = [&](Item* item) {
        const QRectF area(item->pos(), item->size());
        return workspace.view()->mapFromScene(sheetView->mapRectToScene(area)).boundingRect().adjusted(4, 4, -4, -4);
    };
    QWidget* viewport = workspace.view()->viewport();
    // Takes a new grab at each call, which lets the QTRY checks poll until the picture has been
    // painted.
    auto shownRed = [&](Item* item) { return redShare(viewport->grab().toImage(), onScreen(item)); };
    QTRY_VERIFY(shownRed(source) > 0.8);
    QVERIFY(shownRed(target) < 0.05);

    // The photo box chosen by a click and copied by the keys; then the empty box chosen.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onScreen(source).center());
    QTRY_VERIFY(workspace.isSelected(source));
    AddWorkspace::handler()->updateEditMenu();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    QTest::keyClick(mainWindow, Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(ApplicationClipboard::instance()->hasSingleImage(), 10000);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onScreen(target).center());
    QTRY_VERIFY(workspace.isSelected(target));
    // With both boxes selected the paste would no longer show that the empty one alone is its
    // target.
    QVERIFY(!workspace.isSelected(source));
    const QString empty = workspace.xml();

    bool clicked = false;
    // Scheduled before the click that opens the menu, so the helper runs while events are
    // processed with the menu up. The flag is captured by reference and waited for below.
    QTimer::singleShot(50, [&] {
        clickWhenShown(QStringLiteral("Paste Image content"), [&] { clicked = true; });
    });
    QMenu* edit = AddWorkspace::handler()->editMenu();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(clicked);
    // The popup has to be gone before the viewport is used again.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(target->imageHash(), source->imageHash());
    QCOMPARE(workspace.undo()->undoText(), QStringLiteral("Image assigned"));
    QTRY_VERIFY(shownRed(target) > 0.8);

    AddWorkspace::handler()->updateEditMenu();
    // Undone from the same menu, whose first entry now names the step.
    QString undoText;
    // The entry is looked up by its beginning because its full text carries the name of the step;
    // the first match is kept.
    for (QAction* entry : edit->actions()) {
        if (undoText.isEmpty() && entry->text().startsWith(QLatin1String("Undo")))
            undoText = entry->text();
    }
    QVERIFY(!undoText.isEmpty());
    bool undone = false;
    QTimer::singleShot(50, [&] { clickWhenShown(undoText, [&] { undone = true; }); });
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(undone);
    // The paste is one step: the menu's Undo alone empties the box again.
    QTRY_VERIFY_WITH_TIMEOUT(!target->hasContent(), 10000);
    QCOMPARE(workspace.xml(), empty);
    QTRY_VERIFY(shownRed(target) < 0.05);
    QVERIFY(shownRed(source) > 0.8);
}

QTEST_MAIN(TestClipboardCommandsX)
#include "tst_clipboardcommands_x.moc"
