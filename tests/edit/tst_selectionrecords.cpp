/*
 * Checks the records that describe a scene's selection, display mode and text editing, and the
 * workspace record that gathers them. Editor builds a project and a view, and the tests select,
 * edit or change the display mode there, call refresh() on a record and compare its flags and
 * object lists. Records are snapshots that follow the scene through refresh(), except that entries
 * for destroyed objects turn null. Expected flags are partly hexadecimal masks, while the bits
 * that depend on the project are asked from the project by permissionBits(). The clipboard object
 * and the mouse pointer are shared by all tests.
 */
#include "edit/DisplayInfo.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "edit/EditingInfo.h"
#include "edit/SelectionInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QTest>
#include <QTextCursor>

#include <memory>
#include <type_traits>

namespace {

// Setting this hash is what makes a box count as filled; a box added without it counts as empty.
constexpr const char* kHash = "0123456789abcdef0123456789abcdef";

// A project with one sheet (or a material cover) shown by an editor scene of its own view.
struct Editor {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    // Declared after project, so it is destroyed first; the view shows that project and must not
    // outlive it.
    std::unique_ptr<DrawingView> view;

    // Builds the sheets, makes the first one current and only then creates the view on the
    // finished project. sheetCount must be at least 1, because sheets.first() is taken without a
    // check. With materialCover only the sheet at index 0 is a cover: Editor(true, 3) gives one
    // cover and two ordinary sheets.
    explicit Editor(bool materialCover = false, int sheetCount = 1)
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        SheetList sheets;
        for (int index = 0; index < sheetCount; ++index) {
            Sheet* made = nullptr;
            if (materialCover && index == 0) {
                auto* cover = new MaterialCoverSheet();
                // The inner rectangle leaves 3 units free on each side: 300 - 2 * 3 = 294 and 200
                // - 2 * 3 = 194.
                cover->init(QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0), 10.0);
                made = cover;
            } else {
                made = new Sheet();
                made->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
            }
            sheets.append(made);
        }
        project->appendSheets(sheets);
        sheet = sheets.first();
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        view = std::make_unique<DrawingView>(project.get());
        view->resize(800, 600);
        // The clipboard object is shared by the whole process, so the flag gets a known value here
        // and again in the destructor.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
    ~Editor()
    {
        // The view goes while the project still exists and before the flag is cleared, so whatever
        // its destruction does to the flag does not reach the next test.
        view.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }

    // Adds a box to the current layer of the first sheet. filled matters for ImageItem and classes
    // derived from it, such as StickerItem; for a TextItem the branch is not compiled and the
    // argument has no effect.
    template <typename T>
    T* add(const QPointF& pos, bool filled = false)
    {
        auto* item = new T();
        item->init(pos, QSizeF(50.0, 40.0));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        if constexpr (std::is_base_of_v<ImageItem, T>) {
            if (filled)
                item->setImageHash(QString::fromLatin1(kHash));
        }
        project->unlockUndoStack();
        return item;
    }

    // Returns null when the item has no view for this scene or the view is not an ItemGraphics. A
    // view that belongs to no scene yet is added, because Qt lists an item among a scene's
    // selected items only when it is part of that scene.
    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        auto* itemView = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        if (itemView && !itemView->scene())
            scene()->addItem(itemView);
        return itemView;
    }

    // The item must have a view, as the result of viewOf() is used unchecked. Selections add up,
    // so a test that wants a fresh one calls clearSelection() first.
    void select(Item* item) const { viewOf(item)->setSelected(true); }

    // Sheets are selected in the overview through their previews.
    void selectSheet(Sheet* selected, bool on = true) const
    {
        scene()->orbit(selected);
        // A sheet without a preview is passed over silently, so a wrong sheet shows only in the
        // later comparison of the record.
        const QList<PreviewSheetGraphics*> previews = scene()->overviewDisplayGraphics()->previewSheetGraphics();
        for (PreviewSheetGraphics* preview : previews) {
            if (preview->sheet() == selected)
                preview->setSelected(on);
        }
    }

    // Puts the mouse pointer over the middle of the item's view.
    void pointAt(Item* item) const
    {
        ItemGraphics* itemView = viewOf(item);
        const QPointF scenePos = itemView->mapToScene(itemView->boundingRect().center());
        // mapFromScene() answers in viewport coordinates, so the viewport, not the view, has to
        // turn the point into a global one. The result holds for the current scroll position and
        // place on screen; after a change of either the pointer must be set again.
        QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePos)));
    }

    // 500 pixels left of and above the viewport's corner lies outside the viewport whatever its
    // size.
    void pointAway() const { QCursor::setPos(view->viewport()->mapToGlobal(QPoint(-500, -500))); }

    // The bits the project grants for the selected sheets, as the record asks them.
    unsigned permissionBits(const QList<Sheet*>& selectedSheets) const
    {
        // Adding sheets and the fixed order do not depend on the selection; removing and moving
        // are asked only for a list that is not empty. permissionBits({}) can therefore give no
        // more than CanAddSheets and FixedSheetOrder.
        unsigned bits = 0;
        if (project->canAddSheets({}, -1, false))
            bits |= SelectionInfo::CanAddSheets;
        if (!selectedSheets.isEmpty() && project->canRemoveSheets(selectedSheets))
            bits |= SelectionInfo::CanRemoveSheets;
        if (!selectedSheets.isEmpty() && project->canChangeIndicesOfSheets(selectedSheets))
            bits |= SelectionInfo::CanMoveSheets;
        if (project->hasFixedSheetOrder())
            bits |= SelectionInfo::FixedSheetOrder;
        return bits;
    }
};

// Unwraps the guarded pointers in order. An entry whose object is gone stays in the list as null,
// so the comparison with the expected objects fails instead of matching a shortened list.
QList<QObject*> alive(const QList<QPointer<QObject>>& entries)
{
    QList<QObject*> objects;
    for (const QPointer<QObject>& entry : entries)
        objects.append(entry.data());
    return objects;
}

// A workspace whose scene is that of a view made elsewhere.
class SceneWorkspace : public DrawingProjectWidget
{
public:
    SceneWorkspace(Project* project, GraphicsScene* scene)
        : DrawingProjectWidget(project, nullptr)
        , mScene(scene)
    {
    }
    // The workspace record gets its scene through this virtual function, so the constructor
    // argument decides which scene, or none, the workspace reports.
    GraphicsScene* graphicsScene() const override { return mScene; }

private:
    // Not owned; the view that made the scene has to outlive its use here.
    GraphicsScene* mScene;
};

} // namespace

class TestSelectionRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void noEditorSceneGivesEmptyRecords_data();
    void noEditorSceneGivesEmptyRecords();
    void currentSheetStandsInSheetDisplay_data();
    void currentSheetStandsInSheetDisplay();
    void kindBitsBySelection();
    void overviewTakesSheetsAndTheBoxUnderThePointer();
    void effectEditing();
    void deadEntriesAreSkipped();
    void editingText();
    void workspaceRecord();
};

void TestSelectionRecords::initTestCase()
{
    // The pointer tests rely on QCursor::setPos() without a real mouse in play. A failure in
    // initTestCase() keeps Qt Test from running the other slots.
    QVERIFY(QGuiApplication::platformName() == QLatin1String("offscreen"));
}

void TestSelectionRecords::noEditorSceneGivesEmptyRecords_data()
{
    // 0 leaves the scene pointer null, 1 takes a scene made for thumbnails, and 2 takes the editor
    // scene in a mode for which the selection and display records must stay empty.
    QTest::addColumn<int>("kind");
    QTest::newRow("null scene") << 0;
    QTest::newRow("render scene") << 1;
    QTest::newRow("display mode 5") << 2;
}

void TestSelectionRecords::noEditorSceneGivesEmptyRecords()
{
    QFETCH(int, kind);
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QPointF(10.0, 10.0), true);
    GraphicsScene render(PaintContextThumbnail);
    GraphicsScene* scene = nullptr;
    if (kind == 1) {
        scene = &render;
    } else if (kind == 2) {
        scene = editor.scene();
        // The box is selected and put into editing before the mode changes, so the scene has
        // something to report and the empty record has to come from the mode.
        editor.select(image);
        editor.scene()->setEditingItemGraphics(editor.viewOf(image), QPointF(), false);
        editor.scene()->setDisplayMode(DisplayMode(5), true);
    }

    SelectionInfo selection(scene);
    selection.refresh();
    DisplayInfo display;
    display.scene = scene;
    display.refresh();
    EditingInfo editing;
    editing.scene = scene;
    editing.refresh();
    QCOMPARE(selection.flags, 0u);
    QVERIFY(selection.objects.isEmpty());
    QVERIFY(selection.views.isEmpty());
    QCOMPARE(display.flags, 0u);
    // In the third row a box was made the editing item on purpose, so the editing flags are left
    // unchecked there.
    if (kind != 2)
        QCOMPARE(editing.flags, 0u);
    QVERIFY(!selection.singleSelectItem() && !selection.singleSelectSheet() && !selection.firstSelectedItem());
    // Ends the editing begun in the third row while the editor and its view still exist.
    editor.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestSelectionRecords::currentSheetStandsInSheetDisplay_data()
{
    QTest::addColumn<bool>("materialCover");
    // The rows share the rest of the expected mask; this column carries the bit that tells an
    // ordinary sheet from a cover.
    QTest::addColumn<unsigned>("sheetBit");
    QTest::newRow("ordinary sheet") << false << unsigned(SelectionInfo::SheetAcceptsItems);
    QTest::newRow("material cover") << true << unsigned(SelectionInfo::MaterialCoverShown);
}

void TestSelectionRecords::currentSheetStandsInSheetDisplay()
{
    QFETCH(bool, materialCover);
    QFETCH(unsigned, sheetBit);
    Editor editor(materialCover);
    // The box is added but not selected: without a selection the current sheet itself becomes the
    // record's object, and its orbit the matching view.
    editor.add<ImageItem>(QPointF(10.0, 10.0));
    editor.scene()->setDisplayMode(DisplayModeSheet, true);

    SelectionInfo selection(editor.scene());
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.sheet}));
    QCOMPARE(alive(selection.views), (QList<QObject*>{editor.scene()->orbit(editor.sheet)}));
    // 0xAA is 0x80 + 0x20 + 0x08 + 0x02, the part common to both rows. The permissions are asked
    // for this sheet, since the record treats it as the selected one.
    QCOMPARE(selection.flags, 0xAAu | sheetBit | editor.permissionBits({editor.sheet}));
    QCOMPARE(selection.singleSelectSheet(), editor.sheet);
    QVERIFY(!selection.singleSelectItem());
    QCOMPARE(selection.objectsOfType<Sheet>(), (QList<Sheet*>{editor.sheet}));
    QVERIFY(selection.objectsOfType<ItemGraphics>().isEmpty());
}

// Takes one record through three stages: a filled sticker, two image boxes, then a text box on top
// of these. clearSelection() is called between the first two stages only.
void TestSelectionRecords::kindBitsBySelection()
{
    Editor editor;
    ImageItem* empty = editor.add<ImageItem>(QPointF(10.0, 10.0));
    ImageItem* filled = editor.add<ImageItem>(QPointF(80.0, 10.0), true);
    TextItem* text = editor.add<TextItem>(QPointF(10.0, 100.0));
    StickerItem* sticker = editor.add<StickerItem>(QPointF(150.0, 100.0), true);
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    const unsigned sheetBits = SelectionInfo::SheetAcceptsItems | editor.permissionBits({});
    // From HasImageItems to ImageWithContent, without the image-or-sticker pair.
    const unsigned kindBits = 0x7FFC000u & ~unsigned(SelectionInfo::OnlyImageOrStickerItems | SelectionInfo::ImageOrStickerWithContent);

    // A sticker is no image box, even with a photo in it.
    editor.select(sticker);
    SelectionInfo selection(editor.scene());
    selection.refresh();
    QCOMPARE(selection.flags, 0x4u | 0x8u | 0x20u | 0x40u | 0x1000u | 0x8000u | 0x40000u | 0x400000u | 0x4000000u
                                  | editor.permissionBits({}));
    QCOMPARE(selection.singleSelectItem(), static_cast<Item*>(sticker));
    QCOMPARE(selection.firstSelectedItem(QStringLiteral("StickerItem")), static_cast<Item*>(sticker));
    QVERIFY(!selection.firstSelectedItem(QStringLiteral("ImageItem")));
    // selectedItemsOfType() goes by the exact class, so the sticker is no ImageItem here, while
    // objectsOfType() also accepts derived classes and returns it.
    QVERIFY(selection.selectedItemsOfType<ImageItem>().isEmpty());
    QCOMPARE(selection.objectsOfType<ImageItem>(), (QList<ImageItem*>{sticker}));
    QCOMPARE(selection.itemStyles(), (QList<ItemStyle*>{sticker->itemStyle()}));
    QCOMPARE(selection.objectsOfType<ItemGraphics>(), (QList<ItemGraphics*>{editor.viewOf(sticker)}));

    // Two image boxes, only one filled: the content of one is enough.
    editor.scene()->clearSelection();
    editor.select(empty);
    editor.select(filled);
    selection.refresh();
    // The exact comparison also proves that every bit under the mask that is not named here is
    // clear, so a surplus kind bit fails the test as much as a lacking one.
    QCOMPARE(selection.flags & (kindBits | 0x18u),
             unsigned(SelectionInfo::MultiSelection | SelectionInfo::HasImageItems | SelectionInfo::ImageWithContent));
    QVERIFY(selection.flags & SelectionInfo::OnlyImageOrStickerItems);
    QVERIFY(selection.flags & SelectionInfo::ImageOrStickerWithContent);
    QCOMPARE(selection.flags & 0x7u, unsigned(SelectionInfo::ItemsSelected));
    QVERIFY(!selection.singleSelectItem());

    // Different classes: no kind bit at all, whatever the boxes are.
    editor.select(text);
    selection.refresh();
    QVERIFY(!(selection.flags & SelectionInfo::SameClass));
    QCOMPARE(selection.flags & kindBits, 0u);
    QCOMPARE(selection.flags & (SelectionInfo::OnlyImageOrStickerItems | SelectionInfo::ImageOrStickerWithContent), 0u);
    QCOMPARE(selection.selectedItems().size(), 3);
    QCOMPARE(selection.selectedItemsOfType<TextItem>(), (QList<TextItem*>{text}));
    // Mixed classes cost the kind bits; what depends on the sheet and the project stays set.
    QCOMPARE(selection.flags & sheetBits, sheetBits);
}

// Steps through what the overview puts into the record: the project, joined by an image box under
// the pointer, or the selected sheets once there are some. Later steps build on the selection and
// pointer left by earlier ones, so their order matters.
void TestSelectionRecords::overviewTakesSheetsAndTheBoxUnderThePointer()
{
    Editor editor(false, 3);
    ImageItem* image = editor.add<ImageItem>(QPointF(10.0, 10.0));
    StickerItem* sticker = editor.add<StickerItem>(QPointF(150.0, 100.0), true);
    editor.scene()->setDisplayMode(DisplayModeOverview, true);
    const SheetList sheets = editor.project->sheets();
    const unsigned projectBits = editor.permissionBits({});

    // Only a view on screen has boxes under the pointer.
    SelectionInfo selection(editor.scene());
    editor.pointAt(image);
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.project.get()}));
    editor.view->show();
    // Showing the view can change where it lies on screen, so the pointer is placed again.
    editor.pointAt(image);
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.project.get(), image}));
    QCOMPARE(alive(selection.views), (QList<QObject*>{editor.viewOf(image)}));
    QCOMPARE(selection.flags, 0x11u | projectBits);

    // The same scene point with the pointer beyond the view's edge, where the overview goes on
    // out of sight: no box is under the pointer.
    const QPoint pointer = editor.view->viewport()->mapFromGlobal(QCursor::pos());
    const QSize viewportSize = editor.view->viewport()->size();
    // Half of the pointer's position falls short of the pointer: if it is at (400, 300), the
    // viewport becomes 200 by 150 and the pointer lies outside it.
    editor.view->viewport()->resize(pointer.x() / 2, pointer.y() / 2);
    QVERIFY(editor.viewOf(image)->contains(
        editor.viewOf(image)->mapFromScene(editor.view->mapToScene(pointer))));
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.project.get()}));
    editor.view->viewport()->resize(viewportSize);

    // A sticker under the pointer is not taken, although its class derives from ImageItem.
    editor.pointAt(sticker);
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.project.get()}));
    QCOMPARE(selection.flags, 0x29u | projectBits);

    // Selected sheets in the project's order, whatever order they were selected in.
    editor.pointAway();
    editor.selectSheet(sheets.at(2));
    editor.selectSheet(sheets.at(0));
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{sheets.at(0), sheets.at(2)}));
    QCOMPARE(alive(selection.views), (QList<QObject*>{editor.scene()->orbit(sheets.at(0)),
                                                      editor.scene()->orbit(sheets.at(2))}));
    QCOMPARE(selection.flags, 0x32u | editor.permissionBits({sheets.at(0), sheets.at(2)}));

    // One selected sheet is the reference sheet.
    editor.selectSheet(sheets.at(2), false);
    selection.refresh();
    // 0x10AA differs from the 0xAA expected in the next mode by 0x1000 alone.
    QCOMPARE(selection.flags, 0x10AAu | editor.permissionBits({sheets.at(0)}));

    // The same in the fourth mode, but without a reference sheet.
    editor.scene()->setDisplayMode(DisplayModeNone, true);
    // No root is shown in that mode; hidden previews could not be selected.
    editor.scene()->overviewDisplayGraphics()->show();
    // Selected anew, because Qt takes the selection from items when they are hidden.
    editor.selectSheet(sheets.at(0));
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{sheets.at(0)}));
    QCOMPARE(selection.flags, 0xAAu | editor.permissionBits({sheets.at(0)}));
}

// Until an image is set, the effect display reports the project and no view; then the box takes
// the project's place, without ever being selected by the test.
void TestSelectionRecords::effectEditing()
{
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QPointF(10.0, 10.0), true);
    editor.scene()->setDisplayMode(DisplayModeEffect, true);
    const unsigned projectBits = editor.permissionBits({});

    SelectionInfo selection(editor.scene());
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{editor.project.get()}));
    QVERIFY(selection.views.isEmpty());
    QCOMPARE(selection.flags, 0x6Du | projectBits);

    editor.scene()->effectDisplayGraphics()->setImageItem(image);
    selection.refresh();
    QCOMPARE(alive(selection.objects), (QList<QObject*>{image}));
    QCOMPARE(selection.views.size(), 1);
    QVERIFY(qobject_cast<ImageItemGraphics*>(selection.views.first().data()));
    // 0x4C with 0x20 makes 0x6C, which is the 0x6D from above without its lowest bit.
    QCOMPARE(selection.flags, 0x4Cu | 0x20u | 0x4000u | 0x400000u | 0x800000u | 0x2000000u | projectBits);
}

// Shows what a record gives when an object dies after refresh(). The flags are plain numbers and
// go on describing the old selection, while the guarded pointers turn null and the accessors pass
// over them. A flag in a kept record is therefore no proof that the object still exists.
void TestSelectionRecords::deadEntriesAreSkipped()
{
    Editor editor;
    ImageItem* first = editor.add<ImageItem>(QPointF(10.0, 10.0));
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    editor.select(first);
    SelectionInfo kept(editor.scene());
    kept.refresh();
    const unsigned flags = kept.flags;
    QCOMPARE(kept.singleSelectItem(), static_cast<Item*>(first));

    editor.project->lockUndoStack();
    // A removed item is left to the caller, so the test can delete it. No refresh() follows, so
    // the record still holds the old entries.
    editor.sheet->currentLayer()->removeItem(first);
    editor.project->unlockUndoStack();
    delete first;
    QCOMPARE(kept.flags, flags);
    QVERIFY(!kept.singleSelectItem());
    QVERIFY(!kept.firstSelectedItem());
    QVERIFY(kept.objectsOfType<ImageItem>().isEmpty());
    QVERIFY(kept.selectedItems().isEmpty());
    QVERIFY(kept.itemStyles().isEmpty());
}

// Follows a text box through three states: edited with a bare caret, edited with four characters
// selected, and no longer edited.
void TestSelectionRecords::editingText()
{
    Editor editor;
    TextItem* text = editor.add<TextItem>(QPointF(10.0, 10.0));
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    auto* view = qobject_cast<TextItemGraphics*>(editor.viewOf(text));
    QVERIFY(view);
    editor.scene()->setEditingItemGraphics(view, QPointF(), false);
    QTextCursor(view->document()).insertText(QStringLiteral("some words"));
    // This is a copy, so a changed caret takes effect only through setTextCursor(). The selection
    // is cleared so that the first comparison can expect no TextHasSelection.
    QTextCursor caret = view->textCursor();
    caret.clearSelection();
    view->setTextCursor(caret);

    EditingInfo editing;
    editing.scene = editor.scene();
    editing.refresh();
    QCOMPARE(editing.flags, unsigned(EditingInfo::Editing | EditingInfo::EditingText));
    QVERIFY(!editing.textCursor().isNull());

    QTextCursor cursor = view->textCursor();
    cursor.setPosition(0);
    // KeepAnchor leaves the anchor at 0 and moves the caret to 4, which selects characters 0 to 3,
    // the word "some".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    editing.refresh();
    QCOMPARE(editing.flags, unsigned(EditingInfo::Editing | EditingInfo::EditingText | EditingInfo::TextHasSelection));
    QCOMPARE(editing.textCursor().selectedText(), QStringLiteral("some"));

    editor.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
    // The same record is used again, so refresh() has to clear what it held before.
    editing.refresh();
    QCOMPARE(editing.flags, 0u);
    QVERIFY(editing.textCursor().isNull());
    QVERIFY(!editing.textDocument());
}

// Points one workspace record at a workspace with a scene, at no widget, and at a workspace
// without a scene. Because the record is reused, each stage also shows which old values are kept
// and which are replaced.
void TestSelectionRecords::workspaceRecord()
{
    Editor editor;
    ImageItem* image = editor.add<ImageItem>(QPointF(10.0, 10.0));
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    editor.select(image);
    QApplication::clipboard()->setText(QStringLiteral("clipped"));

    // Declared after editor, so it is destroyed before the scene and the project it refers to.
    auto workspace = std::make_unique<SceneWorkspace>(editor.project.get(), editor.scene());
    DrawingProjectWidgetInfo info;
    info.widget = workspace.get();
    // This one call also passes the scene on to the display, selection and editing records and
    // refreshes them.
    info.refresh();
    QCOMPARE(info.toolBar.data(), workspace->toolBar());
    QCOMPARE(info.project.data(), editor.project.get());
    QCOMPARE(info.scene.data(), editor.scene());
    QCOMPARE(info.overview.data(), editor.scene()->overviewDisplayGraphics());
    QCOMPARE(info.display.flags, unsigned(DisplayInfo::SheetDisplay));
    QCOMPARE(info.clipboard, ApplicationClipboard::instance());
    QVERIFY(info.clipboard->contentFlags() & ApplicationClipboard::HasText);
    QCOMPARE(info.selection.singleSelectItem(), static_cast<Item*>(image));
    QCOMPARE(info.editing.flags, 0u);

    // Without a widget only the widget's parts go; the snapshot of the selection stays.
    info.widget = nullptr;
    info.refresh();
    QVERIFY(!info.toolBar && !info.project && !info.scene && !info.overview);
    QCOMPARE(info.selection.singleSelectItem(), static_cast<Item*>(image));
    QCOMPARE(info.display.flags, unsigned(DisplayInfo::SheetDisplay));

    // A workspace without a scene answers with empty records.
    SceneWorkspace bare(editor.project.get(), nullptr);
    QVERIFY(!bare.graphicsScene());
    info.widget = &bare;
    // A widget is present this time, so the old snapshot gives way to empty records, unlike after
    // the null widget.
    info.refresh();
    QCOMPARE(info.project.data(), editor.project.get());
    QVERIFY(!info.scene);
    QCOMPARE(info.display.flags, 0u);
    QCOMPARE(info.selection.flags, 0u);
    QVERIFY(info.selection.objects.isEmpty());
    QCOMPARE(info.editing.flags, 0u);

    // The tool bar's undo buttons are there for the undo state to drive.
    QVERIFY(workspace->toolBar()->undoButton());
    QVERIFY(workspace->toolBar()->redoButton());
}

QTEST_MAIN(TestSelectionRecords)
#include "tst_selectionrecords.moc"
