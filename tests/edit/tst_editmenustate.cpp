/*
 * Checks which entries the Edit menu, the context menu and the add-sheet menu show and enable for
 * a given project, selection, clipboard and display mode. A test builds a Workspace, which makes
 * its project the active one, brings it into a state and calls updateEditMenu or
 * onUndoRedoChanged. It then finds entries by text and reads them as one-character marks. Context
 * menu tests go through rightClick, which records the menu while it is open. Clipboard, handler,
 * spell checker and external programs are shared by the process, so tests clear or reset what they
 * depend on.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/SpellChecker.h"
#include "view/items/TextItemGraphics.h"
#include "platform/ExternalApplicationManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/ClipboardData.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// Gives an image box a hash so that it counts as filled. No picture is stored under it in these
// tests, which look at menu entries and not at the painted image.
constexpr const char* kHash = "0123456789abcdef0123456789abcdef";

// The page limits are the only variable part; pages come in steps of 2. The sheet measures include
// a margin of 3 around the crop box: 216 = 210 + 2 * 3 and 303 = 297 + 2 * 3. The id p-book is
// what the paste test compares copies with.
std::unique_ptr<Product> makeProduct(int minPages, int maxPages)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" "
                                       "marketingType=\"books\"><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>%1</min><max>%2</max>"
                                       "<step>2</step></page></sheet></sheets></product>")
                            .arg(minPages)
                            .arg(maxPages));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// Puts a copy summary on the system clipboard as a copy of sheets or items writes it.
void putCopy(const ClipboardData& data)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << data;
    // The clipboard takes ownership of the mime data, so it is allocated here and not deleted.
    auto* mime = new QMimeData();
    mime->setData(ClipboardData::mimeType(), bytes);
    QApplication::clipboard()->setMimeData(mime);
}

// A step that changes nothing: pushing it calls redo at once, and only its text matters to the
// menu and the buttons.
class NamedCommand : public QUndoCommand
{
public:
    explicit NamedCommand(const QString& text) { setText(text); }
    void undo() override {}
    void redo() override {}
};

// An active project of double-page sheets, shown in a workspace of the main window.
struct Workspace {
    // Members are destroyed in reverse order. The project is given a bare pointer to the product
    // and the widget one to the project, so this order of declaration keeps each alive longer than
    // its user.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;
    SheetList sheets;

    // The first sheet can be passed in to test another sheet type; it counts towards sheetCount.
    // There must be at least one sheet, since the first becomes the current one.
    explicit Workspace(int sheetCount = 6, int minPages = 4, int maxPages = 40, Sheet* first = nullptr)
        : product(makeProduct(minPages, maxPages))
        , project(std::make_unique<Project>())
    {
        QApplication::clipboard()->clear();
        project->setProduct(product.get());
        project->setupUndoStack();
        project->setupCustomObservations();
        // Building the project must not leave steps on the undo stack, as the undo test expects it
        // to start empty.
        project->lockUndoStack();
        if (first) {
            // A double page is two product pages wide: 432 = 2 * 216. Less the margin of 3 on each
            // side, the inner rectangle is 426 by 297.
            first->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
            sheets << first;
        }
        while (sheets.size() < sheetCount) {
            auto* sheet = new DoublePageSheet();
            sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
            sheets << sheet;
        }
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
        DocumentManager* manager = DocumentManager::instance();
        // The widget has the main window as parent and a unique_ptr as owner. That works because
        // it is destroyed through the pointer first, which also takes it out of the parent's
        // children.
        widget = std::make_unique<DrawingProjectWidget>(project.get(), manager->mainWindow());
        widget->resize(1000, 700);
        // The flag lives in a shared clipboard object. It is reset here and in the destructor so
        // that one test's state does not reach the next.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
    }
    ~Workspace()
    {
        // The shared manager has to let go of the project before widget and project are destroyed,
        // or it would keep a dangling pointer. The widget goes next, while its project still
        // exists.
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    GraphicsScene* scene() const { return widget->graphicsScene(); }
    // Needed by the tests that right-click: they turn scene positions into viewport positions,
    // which calls for a shown window with a settled size.
    void showWindow() const
    {
        widget->window()->resize(1200, 800);
        widget->window()->show();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
        widget->drawingView()->resize(900, 600);
    }
    void display(DisplayMode mode) const { scene()->setDisplayMode(mode, true); }

    // Puts an 80 by 60 box on the first sheet's current layer without an undo step. Positions
    // passed by the tests lie at least 160 apart horizontally, so boxes do not overlap.
    template <typename T>
    T* add(const QPointF& pos, bool filled = false)
    {
        auto* item = new T();
        item->init(pos, QSizeF(80.0, 60.0));
        project->lockUndoStack();
        sheets.first()->currentLayer()->appendItem(item);
        // setImageHash exists for image boxes only, so the branch must be resolved at compile time
        // for TextItem to build. For other types the filled argument has no effect.
        if constexpr (std::is_base_of_v<ImageItem, T>) {
            if (filled)
                item->setImageHash(QString::fromLatin1(kHash));
        }
        project->unlockUndoStack();
        return item;
    }

    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        // An item outside a scene does not show up in the scene's selection, so the view is added
        // before a test selects or edits it.
        if (view && !view->scene())
            scene()->addItem(view);
        return view;
    }

    // Adds to the selection and does not clear it, so calls for two boxes leave both selected. The
    // item needs an ItemGraphics view.
    void select(Item* item) const { viewOf(item)->setSelected(true); }
    // Sheets are selected in the overview through their previews.
    void selectSheet(Sheet* sheet) const
    {
        scene()->orbit(sheet);
        const QList<PreviewSheetGraphics*> previews = scene()->overviewDisplayGraphics()->previewSheetGraphics();
        // Selects the previews of this sheet and leaves the others as they are; two calls
        // therefore give a selection of two sheets.
        for (PreviewSheetGraphics* preview : previews) {
            if (preview->sheet() == sheet)
                preview->setSelected(true);
        }
    }
};

ActionHandler* handler()
{
    return DocumentManager::instance()->actionHandler();
}

// A submenu is found by its title as well as by its action's text. Hidden entries are found too,
// since visibility is what many tests ask about; nullptr means that no entry has this text.
QAction* entry(QMenu* menu, const QString& text)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->text() == text || (action->menu() && action->menu()->title() == text))
            return action;
    }
    return nullptr;
}

// The name must be the full current text, so finding an entry such as Undo "Move" already proves
// its wording. The warning names the entry in the log when a check then fails on "?".
QAction* top(const QString& text)
{
    QAction* action = entry(handler()->editMenu(), text);
    if (!action)
        qWarning() << "no entry" << text;
    return action;
}

// Yields nullptr when the submenu is missing, has no menu or lacks the entry.
QAction* inSubmenu(const QString& submenu, const QString& text)
{
    QAction* opener = top(submenu);
    return opener && opener->menu() ? entry(opener->menu(), text) : nullptr;
}

// "+" visible and enabled, "o" visible and disabled, "-" hidden.
QString look(QAction* action)
{
    if (!action)
        return QStringLiteral("?");
    if (!action->isVisible())
        return QStringLiteral("-");
    return action->isEnabled() ? QStringLiteral("+") : QStringLiteral("o");
}

// One mark per name in the given order, so a whole group is compared at once: "+o" for Group and
// Ungroup means the first is enabled and the second only visible.
QString looks(const QStringList& names)
{
    QString all;
    for (const QString& name : names)
        all += look(top(name));
    return all;
}

} // namespace

class TestEditMenuState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so a copy left by an earlier one cannot enable
    // Paste.
    void init() { QApplication::clipboard()->clear(); }
    void separators_data();
    void separators();
    void overviewNothingSelected();
    void overviewPaste_data();
    void overviewPaste();
    void deleteAtTheMinimumPageCount_data();
    void deleteAtTheMinimumPageCount();
    void editedTextWithoutSelection();
    void severalSheetsBackgrounds();
    void endLeafFirstPage();
    void addSheetEntries();
    void automaticLayoutHidesEntries();
    void groupAndUngroup();
    void undoTextsAndButtons();
    void externalEditorEntries();
    void launchTakesAnArgumentList();
    void contextMenuSelection_data();
    void contextMenuSelection();
    void contextMenuBesideEverySheet();
    void contextMenuLeavesEditMode();
    void addSheetButtonMenu();
    void spellingSuggestions_data();
    void spellingSuggestions();
    void mixedSelectionPasteStyles();
};

void TestEditMenuState::separators_data()
{
    // Entries as letters, separators as "|", hidden entries in lower case.
    QTest::addColumn<QString>("entries");
    // In "A|b|C" the entry b is hidden, so its two separators would meet; one is to remain, giving
    // "A|C". A separator behind the last visible entry stays, while one with no visible entry
    // before it does not show.
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the top") << "|A" << "A";
    QTest::newRow("doubled") << "A||B" << "A|B";
    QTest::newRow("after a hidden run") << "A|b|C" << "A|C";
    QTest::newRow("after the last visible entry") << "A|" << "A|";
    QTest::newRow("only hidden entries") << "a|b|" << "";
}

void TestEditMenuState::separators()
{
    QFETCH(QString, entries);
    QFETCH(QString, expected);
    QMenu menu;
    for (const QChar c : entries) {
        if (c == QLatin1Char('|')) {
            QAction* separator = menu.addSeparator();
            // Separators start hidden, so each "|" in the result was switched on by
            // enableSeparators.
            separator->setVisible(false);
        } else {
            // The letter's case sets the visibility, but the text is stored in upper case: "b"
            // becomes a hidden entry "B".
            menu.addAction(QString(c.toUpper()))->setVisible(c.isUpper());
        }
    }
    handler()->enableSeparators(&menu);
    QString shown;
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions) {
        if (action->isVisible())
            shown += action->isSeparator() ? QStringLiteral("|") : action->text();
    }
    QCOMPARE(shown, expected);
}

void TestEditMenuState::overviewNothingSelected()
{
    Workspace workspace;
    workspace.display(DisplayModeOverview);
    handler()->updateEditMenu();
    // The marks follow the names: with no sheet selected Cut, Copy and Delete are off, Select All
    // is on, and Paste is off because init and the Workspace cleared the clipboard.
    QCOMPARE(looks({"Cut", "Copy", "Delete", "Select All", "Paste"}), QStringLiteral("ooo+o"));
    QCOMPARE(look(top("Add sheet")), QStringLiteral("+"));
    // Nothing of the sheet display shows.
    QCOMPARE(looks({"Go to Details", "Clear content", "Group"}), QStringLiteral("---"));
}

void TestEditMenuState::overviewPaste_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("enabled");
    // Items carry no product id here and can still be pasted. Sheets can be pasted only when their
    // id equals that of the project's product.
    QTest::newRow("items into the selected sheet") << 2 << 0 << QString() << true;
    QTest::newRow("sheets of another product") << 0 << 1 << "p-other" << false;
    QTest::newRow("sheets of this product") << 0 << 1 << "p-book" << true;
    QTest::newRow("nothing copied") << 0 << 0 << QString() << false;
}

void TestEditMenuState::overviewPaste()
{
    QFETCH(int, items);
    QFETCH(int, sheets);
    QFETCH(QString, productId);
    QFETCH(bool, enabled);
    Workspace workspace;
    workspace.display(DisplayModeOverview);
    // The second sheet is chosen because the project's current sheet was set to the first. The
    // paste target checked below thus has to come from the selection.
    workspace.selectSheet(workspace.sheets.at(1));
    ClipboardData copy;
    copy.itemCount = items;
    copy.sheetCount = sheets;
    copy.pageCount = sheets * 2;
    copy.productId = productId;
    putCopy(copy);
    handler()->updateEditMenu();
    QCOMPARE(top("Paste")->isEnabled(), enabled);
    const ActionHandler::StandardActionModes modes = handler()->standardActionModes(handler()->info());
    // The mode is 1 for sheets, 2 for items and 0 when nothing can be pasted; the nested choice
    // works it out from the row. Text being edited uses 3, which another test checks.
    QCOMPARE(modes.pasteMode, enabled ? (items ? 2 : 1) : 0);
    if (items)
        QCOMPARE(handler()->currentPasteSheet(handler()->info()), workspace.sheets.at(1));
}

void TestEditMenuState::deleteAtTheMinimumPageCount_data()
{
    QTest::addColumn<int>("minPages");
    QTest::addColumn<bool>("enabled");
    // Six double pages make 12 pages and two of them are selected, which would leave 8. With a
    // minimum of 12 that is too few; with a minimum of 4 it is allowed.
    QTest::newRow("at the minimum") << 12 << false;
    QTest::newRow("above it") << 4 << true;
}

void TestEditMenuState::deleteAtTheMinimumPageCount()
{
    QFETCH(int, minPages);
    QFETCH(bool, enabled);
    Workspace workspace(6, minPages);
    QCOMPARE(Project::pageCount(workspace.project->sheets()), 12);
    workspace.display(DisplayModeOverview);
    workspace.selectSheet(workspace.sheets.at(0));
    workspace.selectSheet(workspace.sheets.at(2));
    handler()->updateEditMenu();
    QCOMPARE(top("Delete")->isEnabled(), enabled);
}

void TestEditMenuState::editedTextWithoutSelection()
{
    Workspace workspace;
    TextItem* text = workspace.add<TextItem>(QPointF(40.0, 40.0));
    workspace.display(DisplayModeSheet);
    workspace.scene()->setEditingItemGraphics(workspace.viewOf(text), QPointF(), false);
    handler()->updateEditMenu();
    // The text is in edit mode but empty, so Cut, Copy and Delete have nothing to act on, and the
    // cleared clipboard offers nothing to paste.
    QCOMPARE(looks({"Cut", "Copy", "Delete", "Select All", "Paste"}), QStringLiteral("ooo+o"));
    QApplication::clipboard()->setText(QStringLiteral("words"));
    // Refreshed by hand after the clipboard changed, so the check does not hang on when a
    // clipboard signal arrives.
    handler()->updateEditMenu();
    QCOMPARE(look(top("Paste")), QStringLiteral("+"));
    QCOMPARE(handler()->standardActionModes(handler()->info()).pasteMode, 3);
    // Editing ends while the view and scene still exist, before the Workspace is torn down.
    workspace.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestEditMenuState::severalSheetsBackgrounds()
{
    Workspace workspace;
    workspace.display(DisplayModeOverview);
    workspace.selectSheet(workspace.sheets.at(0));
    workspace.selectSheet(workspace.sheets.at(1));
    handler()->updateEditMenu();
    QCOMPARE(look(top("Delete this Background")), QStringLiteral("+"));
    // With two sheets selected, deleting a background is open for each part of the page, whereas
    // the effects and applying a layout to other pages stay visible in their submenus but
    // disabled.
    const QStringList pages = {"This Double page", "This Left page", "This Right page"};
    for (const QString& page : pages) {
        QVERIFY(inSubmenu("Delete this Background", page)->isEnabled());
        QVERIFY(!inSubmenu("Define Background Effects", page)->isEnabled());
    }
    for (const QString& page : {"on all Double pages", "on all Left pages", "on all Right pages"})
        QVERIFY(!inSubmenu("Apply Layout", page)->isEnabled());
}

void TestEditMenuState::endLeafFirstPage()
{
    // Created here and handed to the Workspace, which initialises it and appends it to the project
    // as the first of three sheets.
    auto* leaf = new BookEndLeafSheet();
    Workspace workspace(3, 4, 40, leaf);
    // Set after the Workspace is built, because its constructor initialises the passed sheet as a
    // double page.
    leaf->setType(Sheet::FirstPage);
    workspace.display(DisplayModeOverview);
    workspace.selectSheet(leaf);
    handler()->updateEditMenu();
    // On a first page only the right half counts, so the layout can go to right pages alone, and
    // background entries for the double and left page are off.
    QVERIFY(inSubmenu("Apply Layout", "on all Right pages")->isEnabled());
    for (const QString& page : {"on all Double pages", "on all Left pages"})
        QVERIFY(!inSubmenu("Apply Layout", page)->isEnabled());
    for (const QString& page : {"This Double page", "This Left page"}) {
        QVERIFY(!inSubmenu("Delete this Background", page)->isEnabled());
        QVERIFY(!inSubmenu("Define Background Effects", page)->isEnabled());
    }
}

void TestEditMenuState::addSheetEntries()
{
    // Twelve pages now; up to 40 allowed, so 32 more is too many.
    Workspace workspace(6, 4, 40);
    workspace.display(DisplayModeOverview);
    handler()->updateEditMenu();
    const QList<QAction*> entries = top("Add sheet")->menu()->actions();
    QStringList texts;
    QList<int> data;
    QList<bool> enabled;
    for (QAction* action : entries) {
        texts << action->text();
        // The data holds the number of sheets, not pages: "8 pages" carries 4, as a double page
        // has two.
        data << action->data().toInt();
        enabled << action->isEnabled();
    }
    QCOMPARE(texts, (QStringList{"2 pages", "4 pages", "8 pages", "16 pages", "32 pages"}));
    QCOMPARE(data, (QList<int>{1, 2, 4, 8, 16}));
    // From 12 pages, adding 16 gives 28 and stays within 40; adding 32 gives 44, so the last entry
    // is off.
    QCOMPARE(enabled, (QList<bool>{true, true, true, true, false}));
}

void TestEditMenuState::automaticLayoutHidesEntries()
{
    Workspace workspace;
    ImageItem* image = workspace.add<ImageItem>(QPointF(40.0, 40.0), true);
    TextItem* text = workspace.add<TextItem>(QPointF(200.0, 40.0));
    workspace.display(DisplayModeSheet);
    workspace.select(image);
    workspace.select(text);
    const QStringList hidden = {"Add TextBox", "Add ImageBox", "Add LineBox", "Clear content", "Group", "Ungroup"};
    handler()->updateEditMenu();
    // Two ungrouped boxes are selected, so Group is on and Ungroup visible but off. This first
    // look matters: it shows that the entries were there before the automatic layout hides them.
    QCOMPARE(looks(hidden), QStringLiteral("+++++o"));
    workspace.project->lockUndoStack();
    workspace.project->setAutoLayoutActive(true);
    workspace.project->unlockUndoStack();
    handler()->updateEditMenu();
    // Hidden and not merely disabled, including Ungroup, which was already off before.
    QCOMPARE(looks(hidden), QStringLiteral("------"));
    QCOMPARE(look(top("Add To Global Clipboard")), QStringLiteral("-"));
}

void TestEditMenuState::groupAndUngroup()
{
    Workspace workspace;
    ImageItem* first = workspace.add<ImageItem>(QPointF(40.0, 40.0), true);
    ImageItem* second = workspace.add<ImageItem>(QPointF(200.0, 40.0), true);
    workspace.display(DisplayModeSheet);
    workspace.select(first);
    handler()->updateEditMenu();
    // One box is not enough for a group; the second selection below is added to the first and
    // turns Group on.
    QCOMPARE(looks({"Group", "Ungroup"}), QStringLiteral("oo"));
    workspace.select(second);
    handler()->updateEditMenu();
    QCOMPARE(looks({"Group", "Ungroup"}), QStringLiteral("+o"));
}

void TestEditMenuState::undoTextsAndButtons()
{
    Workspace workspace;
    workspace.display(DisplayModeSheet);
    // The tests call this by hand after each change of the stack, so menu and tool bar are up to
    // date when they are read.
    handler()->onUndoRedoChanged();
    ToolBar* bar = workspace.widget->toolBar();
    QCOMPARE(top("Undo")->text(), QStringLiteral("Undo"));
    QVERIFY(!top("Undo")->isEnabled());
    QVERIFY(!bar->undoButton()->isEnabled());
    workspace.project->undoStack()->push(new NamedCommand(QStringLiteral("Move")));
    handler()->onUndoRedoChanged();
    // The entry is looked up by its new text, so a wording without the step's name would not be
    // found.
    QCOMPARE(top("Undo \"Move\"")->isEnabled(), true);
    QVERIFY(bar->undoButton()->isEnabled());
    QCOMPARE(bar->undoButton()->toolTip(), QStringLiteral("Undo \"Move\""));
    QVERIFY(!bar->redoButton()->isEnabled());
    workspace.project->undoStack()->undo();
    handler()->onUndoRedoChanged();
    QCOMPARE(top("Redo \"Move\"")->isEnabled(), true);
    QCOMPARE(bar->redoButton()->toolTip(), QStringLiteral("Redo \"Move\""));
    // With the only step undone the text falls back to plain "Undo", and the entry is off again.
    QCOMPARE(top("Undo")->isEnabled(), false);
}

void TestEditMenuState::externalEditorEntries()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("editor"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The manager is shared, so programs registered before would change the number of entries
    // counted below.
    ExternalApplicationManager::instance()->removeExternalApplications();
    // A path without a file must give an empty result and add nothing; the count of four entries
    // further down confirms it.
    QVERIFY(ExternalApplicationManager::instance()->registerApplication(folder.filePath(QStringLiteral("none"))).isEmpty());
    QCOMPARE(ExternalApplicationManager::instance()->registerApplication(program).name, QStringLiteral("editor"));

    Workspace workspace;
    ImageItem* image = workspace.add<ImageItem>(QPointF(40.0, 40.0), true);
    workspace.display(DisplayModeSheet);
    workspace.select(image);
    handler()->updateEditMenu();
    QCOMPARE(look(top("Open external with...")), QStringLiteral("+"));
    QCOMPARE(look(top("Reset to original Image")), QStringLiteral("-"));
    const QList<QAction*> entries = top("Open external with...")->menu()->actions();
    // One program, a separator and the two fixed entries. The program's entry carries the full
    // path in its data while showing the file name alone.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("editor"));
    QCOMPARE(entries.at(0)->data().value<ExternalApplication>().path, program);
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Define Own Program..."));
    QCOMPARE(entries.at(3)->text(), QStringLiteral("Remove Own Programs"));
    QVERIFY(entries.at(3)->isEnabled());

    ExternalApplicationManager::instance()->removeExternalApplications();
    handler()->updateEditMenu();
    // The entries are fetched again after the update. Without programs the separator goes as well,
    // leaving the two fixed entries, and there is nothing to remove.
    const QList<QAction*> rebuilt = top("Open external with...")->menu()->actions();
    QCOMPARE(rebuilt.size(), 2);
    QVERIFY(!rebuilt.at(1)->isEnabled());
}

void TestEditMenuState::launchTakesAnArgumentList()
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("marker"));
    const QString program = folder.filePath(QStringLiteral("editor"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes its first argument alone to the marker file, without a line end. If the
    // path were split at the blank, the marker would hold just the part before it.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(marker).toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A file name a shell would split and run.
    const QString image = folder.filePath(QStringLiteral("a b; touch pwned.jpg"));
    ExternalApplicationHandle handle;
    handle.url = QUrl::fromLocalFile(image);
    handle.application = ExternalApplicationManager::applicationForPath(program);
    ExternalApplicationManager* manager = ExternalApplicationManager::instance();
    QVERIFY(manager->launchFileWithApplication(handle));
    QVERIFY(manager->externalApplicationHandle(image));
    // Gives an empty string while the marker does not exist. The program runs as a process of its
    // own, so the check below polls until the whole path has arrived.
    const auto written = [&marker] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_COMPARE(written(), image);
    // A shell would have taken the part after the semicolon as a second command and created this
    // file.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned.jpg"))));

    ExternalApplicationHandle refused = handle;
    refused.url = QUrl::fromLocalFile(folder.filePath(QStringLiteral("other.jpg")));
    // The marker exists but was created by a redirection and has no execute permission. It must be
    // refused, and a refused launch must leave no handle for its file.
    refused.application = ExternalApplicationManager::applicationForPath(marker);
    QVERIFY(!manager->launchFileWithApplication(refused));
    QVERIFY(!manager->externalApplicationHandle(folder.filePath(QStringLiteral("other.jpg"))));
}

namespace {

struct OpenMenu {
    QStringList entries;
    // Tells a menu without visible entries from no menu at all, which the entry list alone could
    // not.
    bool seen = false;
};

// Right-clicks the view at the scene position; while the menu is open, records its visible
// entries ("+" enabled, "o" disabled) and runs then closes it.
OpenMenu rightClick(Workspace& workspace, const QPointF& scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const std::function<void(QMenu*)>& whileOpen = {})
{
    OpenMenu open;
    DrawingView* view = workspace.widget->drawingView();
    // Queued before the event is sent, because the open menu runs its own event loop inside
    // sendEvent and the lines after it wait. That is also why capturing the local result by
    // reference works.
    QTimer::singleShot(0, [&open, whileOpen] {
        QMenu* menu = handler()->contextMenu();
        if (!menu)
            return;
        open.seen = true;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isVisible())
                open.entries << (action->isSeparator() ? QStringLiteral("-")
                                                        : (action->isEnabled() ? "+" : "o") + action->text());
        }
        if (whileOpen)
            whileOpen(menu);
        // Ends the menu's event loop, so that sendEvent returns and the test goes on.
        menu->close();
    });
    const QPoint local = view->mapFromScene(scenePos);
    // The event wants the position twice, in the viewport and on the screen; both come from the
    // same point, so they agree.
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, view->viewport()->mapToGlobal(local), modifiers);
    QApplication::sendEvent(view->viewport(), &event);
    return open;
}

QPointF centreOf(Workspace& workspace, Item* item)
{
    // The centre is taken in the item's own coordinates and mapped to the scene, which is what
    // rightClick expects.
    ItemGraphics* view = workspace.viewOf(item);
    return view->mapToScene(view->boundingRect().center());
}

} // namespace

void TestEditMenuState::contextMenuSelection_data()
{
    // Bit i stands for box i.
    QTest::addColumn<int>("preselected");
    // This column is an index while the one before is a bit mask: 2 is binary 10 and preselects
    // box 1, 3 preselects both, and a clicked value of 0 means the first box.
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("selected");
    // Without a modifier a click on an unselected box replaces the selection. With Shift or Ctrl
    // it adds the box, and a click on one of a selected pair keeps both.
    QTest::newRow("unselected box, another selected") << 2 << 0 << int(Qt::NoModifier) << QList<int>{0};
    QTest::newRow("with Shift") << 2 << 0 << int(Qt::ShiftModifier) << QList<int>{0, 1};
    QTest::newRow("with Ctrl") << 2 << 0 << int(Qt::ControlModifier) << QList<int>{0, 1};
    QTest::newRow("one of a selected pair") << 3 << 0 << int(Qt::NoModifier) << QList<int>{0, 1};
}

void TestEditMenuState::contextMenuSelection()
{
    QFETCH(int, preselected);
    QFETCH(int, clicked);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, selected);
    Workspace workspace;
    QList<Item*> boxes = {workspace.add<ImageItem>(QPointF(40.0, 40.0), true),
                          workspace.add<ImageItem>(QPointF(250.0, 40.0), true)};
    workspace.display(DisplayModeSheet);
    workspace.showWindow();
    for (int i = 0; i < boxes.size(); ++i) {
        if (preselected & (1 << i))
            workspace.select(boxes.at(i));
    }
    const OpenMenu open = rightClick(workspace, centreOf(workspace, boxes.at(clicked)),
                                     Qt::KeyboardModifiers(modifiers));
    QVERIFY(open.seen);
    // Filled in ascending order, so the expected lists in the data have to be ascending too.
    QList<int> now;
    for (int i = 0; i < boxes.size(); ++i) {
        if (workspace.viewOf(boxes.at(i))->isSelected())
            now << i;
    }
    QCOMPARE(now, selected);
    // Undo and Redo stay out unless text is edited; the box entries are there.
    QVERIFY(!open.entries.contains(QStringLiteral("oUndo")));
    QVERIFY(open.entries.contains(QStringLiteral("+Cut")));
    QCOMPARE(open.entries.contains(QStringLiteral("+Group")), selected.size() == 2);
    // What the handler noted about the click is valid only while the menu is open. Left behind, it
    // would make a later use of the Edit menu act at the old position.
    QVERIFY(!handler()->contextInfo().widget);
    QVERIFY(!handler()->hasContextPos());
}

void TestEditMenuState::contextMenuBesideEverySheet()
{
    Workspace workspace;
    workspace.display(DisplayModeSheet);
    workspace.showWindow();
    ClipboardData copy;
    copy.itemCount = 1;
    putCopy(copy);
    // This point lies far off the sheets, so a copied item has no place to go: Paste is shown but
    // disabled although the clipboard holds an item.
    const OpenMenu beside = rightClick(workspace, QPointF(-5000.0, -5000.0));
    QVERIFY(beside.seen);
    QVERIFY(beside.entries.contains(QStringLiteral("oPaste")));
    QVERIFY(!beside.entries.contains(QStringLiteral("+Add TextBox")));
    QVERIFY(!handler()->hasContextPos());
    // On the sheet the same copy can be pasted.
    const OpenMenu onSheet = rightClick(workspace, QPointF(100.0, 100.0));
    QVERIFY(onSheet.entries.contains(QStringLiteral("+Paste")));
    QVERIFY(onSheet.entries.contains(QStringLiteral("+Add TextBox")));
}

void TestEditMenuState::contextMenuLeavesEditMode()
{
    Workspace workspace;
    TextItem* text = workspace.add<TextItem>(QPointF(40.0, 40.0));
    ImageItem* image = workspace.add<ImageItem>(QPointF(250.0, 40.0), true);
    workspace.display(DisplayModeSheet);
    workspace.showWindow();
    workspace.scene()->setEditingItemGraphics(workspace.viewOf(text), QPointF(), false);
    // The click goes to the other box while the text is being edited. It must end the editing and
    // select the clicked box before the menu is filled, so that the entries are those of an image
    // box.
    const OpenMenu open = rightClick(workspace, centreOf(workspace, image));
    QVERIFY(open.seen);
    QVERIFY(!workspace.scene()->editItemGraphics());
    QVERIFY(workspace.viewOf(image)->isSelected());
    QVERIFY(open.entries.contains(QStringLiteral("+Change to effect mode")));
}

void TestEditMenuState::addSheetButtonMenu()
{
    Workspace workspace(6, 4, 40);
    workspace.display(DisplayModeOverview);
    handler()->updateEditMenu();
    // The caller owns the returned menu, but its actions are the very objects of the Edit menu's
    // submenu, as the comparison of pointers below shows. Enabling is thus decided in one place.
    std::unique_ptr<Menu> menu(handler()->addSheetContextMenu());
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries, top("Add sheet")->menu()->actions());
    QCOMPARE(entries.first()->text(), QStringLiteral("2 pages"));
    // The last entry adds 32 pages to the 12 there are, more than the 40 allowed.
    QVERIFY(!entries.last()->isEnabled());
    // The workspace's own button carries such a menu.
    QMenu* buttonMenu = workspace.widget->toolBar()->addSheetButton()->menu();
    QVERIFY(buttonMenu);
    QCOMPARE(buttonMenu->actions(), entries);
}

void TestEditMenuState::spellingSuggestions_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("a checker with suggestions") << int(SpellChecker::English);
    QTest::newRow("no checker") << int(SpellChecker::None);
}

void TestEditMenuState::spellingSuggestions()
{
    QFETCH(int, language);
    // Set before suggestions are asked for, so that the expected list and the menu come from the
    // same checker.
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::Language(language));
    const QString word = QStringLiteral("speling");
    const QStringList suggestions = SpellChecker::suggest(word);
    // At least two suggestions are needed, as a single one could not show the order in which the
    // menu lists them.
    if (language != SpellChecker::None && suggestions.size() < 2)
        QSKIP("the English dictionary is not installed");

    Workspace workspace;
    TextItem* text = workspace.add<TextItem>(QPointF(40.0, 40.0));
    workspace.display(DisplayModeSheet);
    workspace.showWindow();
    auto* view = qobject_cast<TextItemGraphics*>(workspace.viewOf(text));
    QVERIFY(view);
    workspace.scene()->setEditingItemGraphics(view, QPointF(), false);
    // This is a copy of the view's cursor. Inserting changes the document directly, but the
    // selection takes effect in the view only through setTextCursor.
    QTextCursor cursor = view->textCursor();
    QVERIFY(!cursor.isNull());
    cursor.insertText(word);
    cursor.select(QTextCursor::Document);
    view->setTextCursor(cursor);

    const OpenMenu open = rightClick(workspace, centreOf(workspace, text));
    QVERIFY(open.seen);
    QVERIFY(workspace.scene()->editItemGraphics());
    QStringList expected;
    // The menu lists suggestions from last to first: for a, b, c it shows c, b, a. Without any,
    // one disabled entry takes their place.
    for (auto it = suggestions.crbegin(); it != suggestions.crend(); ++it)
        expected << QStringLiteral("+") + *it;
    if (expected.isEmpty())
        expected << QStringLiteral("oNo Suggestions available");
    expected << QStringLiteral("-");
    // Only the head of the menu is compared, up to and including the separator after the
    // suggestions; the usual entries follow.
    QCOMPARE(open.entries.mid(0, expected.size()), expected);
    // Text is edited: Undo and Redo are offered, and Cut acts on the selected text.
    const auto isUndo = [](const QString& entry) { return entry.mid(1).startsWith(QStringLiteral("Undo")); };
    QVERIFY(std::any_of(open.entries.cbegin(), open.entries.cend(), isUndo));
    QVERIFY(open.entries.contains(QStringLiteral("+Cut")));
    workspace.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
    // The checker's language is shared by the process, so it is switched off again for the tests
    // that follow.
    SpellChecker::changeLanguage(SpellChecker::None);
}

void TestEditMenuState::mixedSelectionPasteStyles()
{
    DefaultTextItemStyle textStyle;
    DefaultImageItemStyle imageStyle;
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    // Both styles are set between one begin and commit, so that the clipboard offers the text
    // style and the image style together.
    clipboard->begin();
    clipboard->setTextStyle(&textStyle);
    clipboard->setImageStyle(&imageStyle);
    clipboard->commit();

    Workspace workspace;
    ImageItem* image = workspace.add<ImageItem>(QPointF(40.0, 40.0), true);
    TextItem* text = workspace.add<TextItem>(QPointF(200.0, 40.0));
    workspace.display(DisplayModeSheet);
    workspace.select(image);
    workspace.select(text);
    handler()->updateEditMenu();
    for (const QString& submenu : {QStringLiteral("Paste Image style"), QStringLiteral("Paste Text style")}) {
        QCOMPARE(look(top(submenu)), QStringLiteral("+"));
        // With an image and a text selected, neither style fits the whole selection, so that one
        // target is off. Sheet and project stay open because they do not depend on what is
        // selected.
        QVERIFY2(!inSubmenu(submenu, QStringLiteral("Apply to selection"))->isEnabled(), qPrintable(submenu));
        QVERIFY(inSubmenu(submenu, QStringLiteral("Apply to sheet"))->isEnabled());
        QVERIFY(inSubmenu(submenu, QStringLiteral("Apply to project"))->isEnabled());
    }
    // One kind alone: its own part only, applicable to the selection.
    workspace.viewOf(text)->setSelected(false);
    handler()->updateEditMenu();
    QCOMPARE(look(top(QStringLiteral("Paste Text style"))), QStringLiteral("-"));
    QVERIFY(inSubmenu(QStringLiteral("Paste Image style"), QStringLiteral("Apply to selection"))->isEnabled());
}

// Supplies a main function with a QApplication, which widgets need. The generated moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestEditMenuState)
#include "tst_editmenustate.moc"
