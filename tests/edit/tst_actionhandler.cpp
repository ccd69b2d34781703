/*
 * Checks the Edit menu and the slots of the ActionHandler that DocumentManager holds. entryName(),
 * names() and state() turn menus into lists of text, so one comparison covers entries, order and
 * separators. Most tests share that one handler, and Qt Test runs them in the order of
 * declaration: stateBeforeTheFirstUpdate() must come before any test that updates the menu, and
 * tests that change shared entries or settings put them back. Tests that destroy entries, or need
 * another edition or a missing resource, build a second handler and free its menus with
 * deleteMenus().
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/project/Project.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

// One top-level entry as a user reads it: "-" for a separator, a trailing ">" for a submenu.
struct Row {
    QString text;
    // Empty for an entry without a shortcut. The order counts, as the list is compared as a whole
    // with QAction::shortcuts().
    QList<QKeySequence> keys;
};

// The suffix keeps apart entries that share a text: "Apply Layout >" opens a submenu, "Apply
// Layout" acts at once.
QString entryName(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    return action->menu() ? action->text() + QStringLiteral(" >") : action->text();
}

QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// The Edit menu of this edition, in order, with the keys of each entry.
QList<Row> expectedEditMenu(bool referenceLineFixed)
{
    // The entry names what a click will do, not the present state: while the line is fixed it
    // offers "off".
    const QString fixation = QStringLiteral("Fixation for Reference Line %1")
                                 .arg(referenceLineFixed ? QStringLiteral("off") : QStringLiteral("on"));
    // The standard keys are asked from Qt, as they differ between platforms and may be several for
    // one entry; the others are the same everywhere.
    return {
        {QStringLiteral("Go to Details"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Auto Correct >"), {}},
        {QStringLiteral("Undo"), QKeySequence::keyBindings(QKeySequence::Undo)},
        {QStringLiteral("Redo"), QKeySequence::keyBindings(QKeySequence::Redo)},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Cut"), QKeySequence::keyBindings(QKeySequence::Cut)},
        {QStringLiteral("Copy"), QKeySequence::keyBindings(QKeySequence::Copy)},
        {QStringLiteral("Paste"), QKeySequence::keyBindings(QKeySequence::Paste)},
        {QStringLiteral("Delete"), {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}},
        {QStringLiteral("Delete Item under Cursor"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Select All"), QKeySequence::keyBindings(QKeySequence::SelectAll)},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Add To Global Clipboard"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Copy Image style / effect"), {}},
        {QStringLiteral("Copy Text style / format"), {}},
        {QStringLiteral("Paste Image content"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Paste Image style / effects >"), {}},
        {QStringLiteral("Paste Image effects >"), {}},
        {QStringLiteral("Paste Image style >"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Paste Text style / format >"), {}},
        {QStringLiteral("Paste Text format >"), {}},
        {QStringLiteral("Paste Text style >"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Change to effect mode"), {}},
        {QStringLiteral("Show details"), {}},
        {fixation, {}},
        {QStringLiteral("Edit Content"), {}},
        {QStringLiteral("Adjust Content >"), {}},
        {QStringLiteral("Clear content"), {key(Qt::CTRL | Qt::Key_J)}},
        {QStringLiteral("Delete this Background >"), {}},
        {QStringLiteral("Delete this Background"), {}},
        {QStringLiteral("Define Background Effects >"), {}},
        {QStringLiteral("Define Background Effect"), {}},
        {QStringLiteral("Apply Layout >"), {}},
        {QStringLiteral("Apply Layout"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Arrange >"), {}},
        {QStringLiteral("Group"), {key(Qt::CTRL | Qt::Key_G)}},
        {QStringLiteral("Ungroup"), {key(Qt::CTRL | Qt::Key_G)}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Add TextBox"), {key(Qt::CTRL | Qt::Key_T)}},
        {QStringLiteral("Add ImageBox"), {key(Qt::CTRL | Qt::Key_P)}},
        {QStringLiteral("Add EmbossingBox"), {}},
        {QStringLiteral("Add LineBox"), {key(Qt::CTRL | Qt::Key_L)}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Add sheet >"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("Open external with... >"), {}},
        {QStringLiteral("Reset to original Image"), {}},
    };
}

// Takes the name as entryName() writes it, so a submenu needs its " >". The first match wins, and
// null means there is none.
QAction* entry(QMenu* menu, const QString& name)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (entryName(action) == name)
            return action;
    }
    return nullptr;
}

// Takes the bare title and adds the suffix itself, so "Apply Layout" finds the submenu and not the
// plain entry of that text.
QMenu* submenu(QMenu* menu, const QString& title)
{
    QAction* action = entry(menu, title + QStringLiteral(" >"));
    return action ? action->menu() : nullptr;
}

// Goes one level deep only: a submenu counts as one name, and its own entries are read by calling
// this on the submenu.
QStringList names(const QMenu* menu)
{
    QStringList list;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions)
        list << entryName(action);
    return list;
}

// Text, visibility and enabled state of every entry, submenus included.
QStringList state(const QMenu* menu, const QString& indent = QString())
{
    QStringList lines;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions) {
        // A visible but disabled Undo gives "Undo|10". Entries of a submenu follow their opener
        // with one more space in front, so equal texts in different submenus stay apart by
        // position.
        lines << indent + entryName(action) + QLatin1Char('|') + QString::number(action->isVisible())
                     + QString::number(action->isEnabled());
        if (action->menu())
            lines << state(action->menu(), indent + QLatin1Char(' '));
    }
    return lines;
}

// A second handler owns menus that live on after it (as the manager's do); the test cleans up.
void deleteMenus(QMenu* editMenu)
{
    // The callers hold a QPointer, which turns null if the menu is already gone.
    if (!editMenu)
        return;
    // A copy of the list is walked, because deleting a submenu also deletes its opening action and
    // so takes it out of the menu.
    const QList<QAction*> actions = editMenu->actions();
    for (QAction* action : actions) {
        // Only submenus without a parent are deleted by hand; one that has a parent is left to
        // that parent.
        if (action->menu() && !action->menu()->parent())
            delete action->menu();
    }
    delete editMenu;
}

// Counts how often it is undone. redo() stays the empty one of QUndoCommand, so pushing the
// command, which calls redo(), changes no count.
class CountingCommand : public QUndoCommand
{
public:
    explicit CountingCommand(int* undone)
        : mUndone(undone)
    {
    }
    void undo() override { ++*mUndone; }

private:
    // Not owned: the test's counter has to be alive whenever undo() can run.
    int* mUndone;
};

} // namespace

// A slot ending in _data() fills the table for the test of the same name, which then runs once for
// each row.
class TestActionHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void editMenuEntries();
    void stateBeforeTheFirstUpdate();
    void submenus_data();
    void submenus();
    void ownership();
    void themePackEdition();
    void referenceLineFixation();
    void slotsByName();
    void withoutProjectNothingChanges();
    void undoGoesThroughTheWorkspace();
    void deletedActionsAreSkipped();
    void windowShortcuts_data();
    void windowShortcuts();
    void emojiPattern_data();
    void emojiPattern();
    void emojiPatternMissing();

private:
    ActionHandler* handler() const { return DocumentManager::instance()->actionHandler(); }
    QMenu* editMenu() const { return handler()->editMenu(); }
};

// When this fails Qt Test runs none of the tests, so they use editMenu() without checking it for
// null.
void TestActionHandler::initTestCase()
{
    QVERIFY(editMenu());
}

void TestActionHandler::editMenuEntries()
{
    QMenu* menu = editMenu();
    QCOMPARE(menu->title(), QStringLiteral("Edit"));
    QVERIFY(qobject_cast<Menu*>(menu));
    // Read from the settings and not assumed, since the stored value decides whether the menu says
    // "on" or "off".
    const QList<Row> expected = expectedEditMenu(UserDefault::instance()->_referenceLineFixed());
    const QList<QAction*> actions = menu->actions();
    QStringList expectedNames;
    for (const Row& row : expected)
        expectedNames << row.text;
    // A mismatch returns here, so the loop below can rely on both lists having the same length.
    QCOMPARE(names(menu), expectedNames);
    for (int i = 0; i < expected.size(); ++i) {
        // Carries the entry's text as the message, as a failure in a loop would not tell which row
        // it was.
        QVERIFY2(actions.at(i)->shortcuts() == expected.at(i).keys, qPrintable(expected.at(i).text));
        QCOMPARE(actions.at(i)->shortcutContext(), Qt::WindowShortcut);
    }
    // The theme-pack entries are missing from this edition.
    for (const QString& name : {QStringLiteral("applyTextStyleToSameTypes"), QStringLiteral("Apply Image Style To Same Types"),
                                QStringLiteral("ThemePack Background Changes >")})
        QVERIFY(!names(menu).contains(name));
    // With one key for both, Group and Ungroup must not be enabled together: Qt treats a key
    // shared by two enabled window shortcuts as ambiguous and triggers neither.
    QCOMPARE(entry(menu, QStringLiteral("Group"))->shortcut(), entry(menu, QStringLiteral("Ungroup"))->shortcut());
}

// Looks at the menu as the constructor leaves it, so nothing may have called updateEditMenu() on
// the shared handler before.
void TestActionHandler::stateBeforeTheFirstUpdate()
{
    const QStringList standard = {QStringLiteral("Undo"),  QStringLiteral("Redo"),   QStringLiteral("Cut"),
                                  QStringLiteral("Copy"),  QStringLiteral("Paste"),  QStringLiteral("Delete"),
                                  QStringLiteral("Select All")};
    const QStringList keptEnabled = {QStringLiteral("Paste Image style / effects >"), QStringLiteral("Paste Image effects >"),
                                     QStringLiteral("Paste Image style >"),           QStringLiteral("Delete this Background >"),
                                     QStringLiteral("Define Background Effects >"),   QStringLiteral("Apply Layout >"),
                                     QStringLiteral("Arrange >")};
    const QList<QAction*> actions = editMenu()->actions();
    QStringList visible;
    QStringList enabled;
    for (QAction* action : actions) {
        if (action->isVisible())
            visible << entryName(action);
        // A hidden entry reads disabled; what counts is its state once an update shows it.
        const bool wasVisible = action->isVisible();
        action->setVisible(true);
        if (action->isEnabled())
            enabled << entryName(action);
        // Put back at once, as the other tests read the same menu.
        action->setVisible(wasVisible);
    }
    // The two lists share no entry: the standard ones start visible but disabled, while the
    // submenus kept enabled start hidden. Separators start hidden too, or "-" would turn up here.
    QCOMPARE(visible, standard);
    QCOMPARE(enabled, keptEnabled);
}

// Each row needs as many keys as entries, because submenus() reads one key for each action; an
// entry or separator without a shortcut takes an empty QKeySequence.
void TestActionHandler::submenus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<QKeySequence>>("keys");
    const QStringList threeTargets = {QStringLiteral("Apply to selection"), QStringLiteral("Apply to sheet"),
                                      QStringLiteral("Apply to project")};
    const QList<QKeySequence> none3 = {QKeySequence(), QKeySequence(), QKeySequence()};
    QTest::newRow("image style and effects") << "Paste Image style / effects" << threeTargets << none3;
    QTest::newRow("image effects") << "Paste Image effects" << threeTargets << none3;
    QTest::newRow("image style") << "Paste Image style" << threeTargets << none3;
    QTest::newRow("text style and format") << "Paste Text style / format" << threeTargets << none3;
    QTest::newRow("text format") << "Paste Text format" << threeTargets << none3;
    // The fourth entry exists in this edition as well, but hidden; themePackEdition() checks that
    // it shows in the other one.
    QTest::newRow("text style, all projects kept hidden")
        << "Paste Text style" << (threeTargets + QStringList{QStringLiteral("Apply to all projects")})
        << (none3 + QList<QKeySequence>{QKeySequence()});
    // The separator counts as an entry, so seven names go with seven keys and the fourth key is
    // empty.
    QTest::newRow("adjust content")
        << "Adjust Content"
        << QStringList{QStringLiteral("Edit Image Content"),      QStringLiteral("Fit Image to Frame"),
                       QStringLiteral("Fit Frame to Image"),      QStringLiteral("-"),
                       QStringLiteral("Flip Image Horizontally"), QStringLiteral("Flip Image Vertically"),
                       QStringLiteral("Image rotate 90")}
        << QList<QKeySequence>{QKeySequence(),
                               key(Qt::CTRL | Qt::ALT | Qt::Key_E),
                               key(Qt::CTRL | Qt::ALT | Qt::Key_C),
                               QKeySequence(),
                               QKeySequence(),
                               QKeySequence(),
                               QKeySequence()};
    const QStringList pages = {QStringLiteral("This Double page"), QStringLiteral("This Left page"),
                               QStringLiteral("This Right page")};
    QTest::newRow("delete background") << "Delete this Background" << pages << none3;
    QTest::newRow("background effects") << "Define Background Effects" << pages << none3;
    QTest::newRow("apply layout") << "Apply Layout"
                                  << QStringList{QStringLiteral("on all Double pages"), QStringLiteral("on all Left pages"),
                                                 QStringLiteral("on all Right pages")}
                                  << none3;
    QTest::newRow("arrange") << "Arrange"
                             << QStringList{QStringLiteral("Bring to Front"), QStringLiteral("Send to Back"),
                                            QStringLiteral("Bring Forward"), QStringLiteral("Send Backward")}
                             << QList<QKeySequence>{key(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                                    key(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
                                                    key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F),
                                                    key(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_B)};
    // The action's text still holds the bare %1, so all five entries read the same at this point.
    QTest::newRow("add sheet") << "Add sheet" << QStringList(5, QStringLiteral("%1 pages"))
                               << QList<QKeySequence>(5, QKeySequence());
    // With no entries the loop in submenus() does not run; the row checks that the submenu exists,
    // has its title and is empty.
    QTest::newRow("open external starts empty") << "Open external with..." << QStringList() << QList<QKeySequence>();
    QTest::newRow("auto correct starts empty") << "Auto Correct" << QStringList() << QList<QKeySequence>();
}

void TestActionHandler::submenus()
{
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    QFETCH(QList<QKeySequence>, keys);
    QMenu* menu = submenu(editMenu(), title);
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    // Comparing the names first also settles the number of actions, which keeps keys.at(i) in
    // range.
    QCOMPARE(names(menu), entries);
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i)->shortcut(), keys.at(i));
        // Entries inside submenus are left to the updates; only the text-style one for all
        // projects belongs to the other edition.
        const bool allProjects = actions.at(i)->text() == QLatin1String("Apply to all projects");
        QCOMPARE(actions.at(i)->isVisible(), !allProjects);
        // An entry that is a child of its submenu is deleted along with it, which
        // deletedActionsAreSkipped() and deleteMenus() build on.
        QVERIFY(actions.at(i)->parent() == menu);
    }
}

// Fixes who deletes what. The Edit menu and four of its submenus have no parent, so destroying the
// handler or the Edit menu does not take those submenus along; deleteMenus() follows the same
// split.
void TestActionHandler::ownership()
{
    QMenu* menu = editMenu();
    QVERIFY(!menu->parent());
    const QStringList ownMenus = {QStringLiteral("Adjust Content"), QStringLiteral("Delete this Background"),
                                  QStringLiteral("Define Background Effects"), QStringLiteral("Apply Layout")};
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // A submenu's entry belongs to the submenu.
        QCOMPARE(action->parent(), action->menu() ? static_cast<QObject*>(action->menu()) : menu);
        if (QMenu* sub = action->menu()) {
            // Exactly the submenus in the list have to be without a parent and of the Menu class;
            // the others need only have a parent.
            const bool own = ownMenus.contains(sub->title());
            QCOMPARE(sub->parent() == nullptr, own);
            if (own)
                QVERIFY(qobject_cast<Menu*>(sub));
            QVERIFY(sub->style() == menu->style());
        }
    }
    // The menu and the entries live on the main window.
    auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    // A menu shows up in a menu bar as its menuAction(), so that is what to look for.
    QVERIFY(window->menuBar()->actions().contains(menu->menuAction()));
    // Being added to the window as well ties each entry's shortcut to the window, so the key does
    // not depend on the menu being open.
    const QList<QAction*> onWindow = window->actions();
    for (QAction* action : actions)
        QVERIFY2(onWindow.contains(action), qPrintable(entryName(action)));
    // As a child of the manager the handler is deleted with it, unless a test deletes its own one
    // earlier.
    QCOMPARE(handler()->parent(), DocumentManager::instance());
}

void TestActionHandler::themePackEdition()
{
    // The override has to be in place before the constructor runs, as that is where the entries
    // are made. It is shared state, so the next call follows directly and keeps it from reaching
    // further.
    ApplicationDefault::overrideThemePackEditions(1, 0);
    auto* other = new ActionHandler(DocumentManager::instance());
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    // A QPointer turns null once the menu is destroyed, which lets the check after deleting the
    // handler notice it.
    QPointer<QMenu> menu = other->editMenu();
    QVERIFY(menu);
    QStringList expected;
    for (const Row& row : expectedEditMenu(UserDefault::instance()->_referenceLineFixed()))
        expected << row.text;
    // "Paste Image content" has index 18, so this is 19. Both inserts use that place and the
    // second pushes the first one back: the text entry ends up at 19, the image entry at 20.
    const int afterContent = int(expected.indexOf(QStringLiteral("Paste Image content"))) + 1;
    expected.insert(afterContent, QStringLiteral("Apply Image Style To Same Types"));
    expected.insert(afterContent, QStringLiteral("applyTextStyleToSameTypes"));
    // The search compares whole texts, so it does not stop at "Apply Layout >". It runs after the
    // two inserts, and so already counts the places they shifted.
    expected.insert(expected.lastIndexOf(QStringLiteral("Apply Layout")) + 1, QStringLiteral("ThemePack Background Changes >"));
    QCOMPARE(names(menu), expected);

    QMenu* background = submenu(menu, QStringLiteral("ThemePack Background Changes"));
    QVERIFY(qobject_cast<Menu*>(background) && !background->parent());
    QCOMPARE(names(background), (QStringList{QStringLiteral("Change Backgound Mode"), QStringLiteral("Apply to Project"),
                                             QStringLiteral("Apply to all Projects")}));
    // Kept enabled like the other background submenus in that edition.
    QVERIFY(!background->menuAction()->isVisible());
    background->menuAction()->setVisible(true);
    QVERIFY(background->menuAction()->isEnabled());
    QCOMPARE(names(submenu(menu, QStringLiteral("Paste Image style"))).last(), QStringLiteral("Apply to all projects"));
    QVERIFY(entry(submenu(menu, QStringLiteral("Paste Text style")), QStringLiteral("Apply to all projects"))->isVisible());

    // The handler's destructor leaves the menus alone.
    delete other;
    QVERIFY(menu);
    QVERIFY(background);
    deleteMenus(menu);
}

// Covers both ways the text can change: through the entry and through the setting alone. If the
// line starts fixed, the entry reads "off"; the first trigger releases the line and the text turns
// to "on", and the second brings both back.
void TestActionHandler::referenceLineFixation()
{
    UserDefault* settings = UserDefault::instance();
    const bool first = settings->_referenceLineFixed();
    QAction* fixation = entry(editMenu(), QStringLiteral("Fixation for Reference Line %1").arg(first ? "off" : "on"));
    QVERIFY(fixation);
    // trigger() does nothing on a disabled action, and this entry starts disabled.
    fixation->setEnabled(true);
    fixation->trigger();
    QCOMPARE(settings->_referenceLineFixed(), !first);
    QCOMPARE(handler()->referenceLineFixedText(),
             QStringLiteral("Fixation for Reference Line %1").arg(!first ? "off" : "on"));
    fixation->trigger();
    QCOMPARE(settings->_referenceLineFixed(), first);
    QCOMPARE(handler()->referenceLineFixedText(),
             QStringLiteral("Fixation for Reference Line %1").arg(first ? "off" : "on"));
    // Set past the handler here, to show that referenceLineFixedText() reads the current setting
    // and does not count triggers.
    settings->_setReferenceLineFixed(true);
    QCOMPARE(handler()->referenceLineFixedText(), QStringLiteral("Fixation for Reference Line off"));
    settings->_setReferenceLineFixed(false);
    QCOMPARE(handler()->referenceLineFixedText(), QStringLiteral("Fixation for Reference Line on"));
    // The setting and the entry go back to how they were found, since later tests work with the
    // same handler and settings.
    settings->_setReferenceLineFixed(first);
    fixation->setEnabled(false);
}

// Compares the complete list in order, so adding, renaming or moving a slot in ActionHandler means
// changing the list here too.
void TestActionHandler::slotsByName()
{
    // Other parts of the program connect to these by name, misspellings included.
    const QStringList expected = {
        "onUndoRedoChanged()", "onUndo()", "onRedo()", "onGoToDetails()", "onCopyAction()", "onCutAction()",
        "onPasteAction()", "onDeleteAction()", "onDeleteItemUnderCursorAction()", "onCopy()", "onCut()", "onPaste()",
        "onDelete(bool)", "onAddSheet(int)", "onAddSheet()", "onRemoveSheet(bool)", "onShowDetails()",
        "onShowEffects(bool)", "onShowEffectsAction()", "onChangeToEditMode()", "onAddTextItem()", "onAddLineItem()",
        "onAddImageItem()", "onToggleItemType(Item*)", "onAddEmbossingTextItem()", "onAddEmbossingSpineTextItem()",
        "onAddSticker(QString,ThemePack*,QPointF)", "onDefineBackgrondEffect(DataTypes::BackgroundPosition,bool)",
        "onLayoutApply(DataTypes::BackgroundPosition)", "onCopyItemAppearance(bool)", "onCopyItemAppearance()",
        "onCopyItemAppearance(TextItem*)",
        "deleteBackground(SheetList,Project*,DataTypes::BackgroundPosition,GraphicsScene*)", "onMenuEditWillShow()",
        "onClipboardChanged()", "onSelectAll()", "onAddToItemClipoard()", "onPasteImageContent()",
        "onPasteImageStyleOrEffects()", "onPasteTextStyleOrFormat()", "onApplyTextStyleToSameTypes()",
        "onDeleteBackground()", "onPasteBackground()", "onChangeBackgroundMode()", "onDefineBackgroundEffect()",
        "onLayoutApply()", "onChangeItemZValue()", "onGroupItems()", "onUnGroupItems()", "onClearContents()",
        "onFitImageToFrame()", "onFitFrameToImage()", "onImageFlipHorizontally()", "onImageFlipVertically()",
        "onImageRotate90Degrees()", "onOpenExternalClicked()", "onExternalFileChanged(QString)",
        "onExternalTimerTimeout()", "onResetImage()", "onAddOwnExternalProgramClicked()",
        "onRemoveOwnExternalProgramsClicked()", "onWordSuggestClicked()", "onApplyImageToSameTypes()"};
    const QMetaObject* meta = &ActionHandler::staticMetaObject;
    QStringList found;
    int firstPrivate = -1;
    // Starting at methodOffset() leaves out what QObject brings along. A signal or an invokable
    // method declared in the handler would fail the type check.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        if (method.access() == QMetaMethod::Private && firstPrivate < 0)
            firstPrivate = int(found.size());
        // Signatures come in Qt's normalized form, without spaces and without const references. A
        // slot with a default argument is listed twice, with and without it, so pairs such as
        // onAddSheet(int) and onAddSheet() can come from one declaration.
        found << QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(found, expected);
    // The list has the public slots first; this fixes the place where the private ones begin.
    QCOMPARE(firstPrivate, int(expected.indexOf("onMenuEditWillShow()")));
}

// Calls every slot of the handler through the meta-object while no project is active, then checks
// that neither the menu nor an open project has changed. A newly added slot is covered without a
// change here, as long as its arguments can be built as below.
void TestActionHandler::withoutProjectNothingChanges()
{
    DocumentManager* manager = DocumentManager::instance();
    manager->setActiveProject(nullptr);
    QVERIFY(!handler()->info().widget);
    // A project that is open but not active stays as it is too.
    Project project;
    project.setupUndoStack();
    int undone = 0;
    // A step that could be undone has to be there; on an empty stack a stray undo would go
    // unnoticed.
    project.undoStack()->push(new CountingCommand(&undone));
    DrawingProjectWidget workspace(&project, manager->mainWindow());
    // The state an update without an active workspace leaves; the slots below keep it.
    handler()->updateEditMenu();
    // Taken after the update, so the comparison at the end shows only what the slots did.
    const QStringList before = state(editMenu());

    const QMetaObject* meta = &ActionHandler::staticMetaObject;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Default values of each parameter type: null pointers, false, 0, empty texts and lists.
        // Pointers to classes the handler only declares have no meta type: a null pointer.
        QList<QMetaType> types;
        QList<void*> values;
        // Each null pointer has its own place on the heap, so its address in values stays valid
        // while the vector grows.
        std::vector<std::unique_ptr<void*>> nullPointers;
        for (int p = 0; p < method.parameterCount(); ++p) {
            types << method.parameterMetaType(p);
            if (types.last().isValid()) {
                // Creates a default-constructed value that this loop owns; it has to be destroyed
                // through the same meta type after the call.
                values << types.last().create();
            } else {
                // Only a pointer may lack a meta type. A value type without one would fail here,
                // as nothing could be built for it.
                QVERIFY(method.parameterTypes().at(p).endsWith('*'));
                // An argument is passed as the address of its value, so a null pointer needs a
                // place that holds null rather than being null itself.
                nullPointers.push_back(std::make_unique<void*>(nullptr));
                values << nullPointers.back().get();
            }
        }
        // The argument keeps only a pointer to the type name: the list must outlive the call.
        const QList<QByteArray> parameterTypes = method.parameterTypes();
        // Four places fit the longest slot, deleteBackground() with its four parameters; a slot
        // with more needs a larger array and a longer call. Places left unset tell invoke() that
        // there are no further arguments.
        QGenericArgument args[4];
        for (int p = 0; p < values.size(); ++p)
            args[p] = QGenericArgument(parameterTypes.at(p).constData(), values.at(p));
        // A direct connection runs the slot before invoke() returns, so the values can be
        // destroyed afterwards.
        QVERIFY2(method.invoke(handler(), Qt::DirectConnection, args[0], args[1], args[2], args[3]),
                 method.methodSignature().constData());
        for (int p = 0; p < values.size(); ++p) {
            // The null pointers are not destroyed here; nullPointers frees their places at the end
            // of each round.
            if (types.at(p).isValid())
                types.at(p).destroy(values.at(p));
        }
    }
    handler()->onUndo();
    handler()->onRedo();
    // The counter is needed beside the index: an undo followed by a redo would bring the index
    // back to 1 unseen.
    QCOMPARE(undone, 0);
    QCOMPARE(project.undoStack()->index(), 1);
    QCOMPARE(state(editMenu()), before);
}

// Follows one command through the stack: pushed it stands at index 1, the manager's undo takes it
// to 0, redo back to 1, and the menu entry undoes it a second time.
void TestActionHandler::undoGoesThroughTheWorkspace()
{
    DocumentManager* manager = DocumentManager::instance();
    Project project;
    project.setupUndoStack();
    int undone = 0;
    project.undoStack()->push(new CountingCommand(&undone));
    manager->setActiveProject(&project);
    // Without its workspace the active project is left alone.
    manager->onUndo();
    // An active project is not enough: with no workspace showing it, the manager's undo leaves the
    // stack alone.
    QCOMPARE(undone, 0);
    {
        DrawingProjectWidget workspace(&project, manager->mainWindow());
        // info() now finds the workspace that belongs to the active project, which is the
        // condition for the undo below to work.
        QCOMPARE(handler()->info().widget.data(), &workspace);
        QCOMPARE(handler()->info().project.data(), &project);
        manager->onUndo();
        QCOMPARE(undone, 1);
        QCOMPARE(project.undoStack()->index(), 0);
        // Besides testing redo, this puts the command back on the stack, so that the menu entry
        // has something to undo.
        manager->onRedo();
        QCOMPARE(project.undoStack()->index(), 1);
        // Enabled by hand, because trigger() on a disabled entry would not reach the handler.
        entry(editMenu(), QStringLiteral("Undo"))->setEnabled(true);
        entry(editMenu(), QStringLiteral("Undo"))->trigger();
        entry(editMenu(), QStringLiteral("Undo"))->setEnabled(false);
        QCOMPARE(undone, 2);
    }
    // The project is a local variable, so the manager has to let go of it before it is destroyed
    // at the end of this function.
    manager->setActiveProject(nullptr);
}

// Entries can vanish while the handler lives, and its walk over the menu must cope with that. The
// test uses a handler of its own, because the deleted entries would be missing from the shared
// menu afterwards.
void TestActionHandler::deletedActionsAreSkipped()
{
    auto* other = new ActionHandler(DocumentManager::instance());
    QPointer<QMenu> menu = other->editMenu();
    delete entry(menu, QStringLiteral("Go to Details"));
    delete entry(menu, QStringLiteral("Undo"));
    QMenu* addSheet = submenu(menu, QStringLiteral("Add sheet"));
    delete addSheet->actions().first();
    // Deleting a QMenu also deletes its menuAction(), so the "Arrange >" entry leaves the Edit
    // menu without being deleted itself.
    delete entry(menu, QStringLiteral("Arrange >"))->menu();
    other->disableActions(menu);
    // A null menu has to be accepted too; the test only needs the call to return.
    other->disableActions(nullptr);
    QVERIFY(!names(menu).contains(QStringLiteral("Undo")));
    QVERIFY(!names(menu).contains(QStringLiteral("Arrange >")));
    // One of the five page entries was deleted above, which leaves four.
    QCOMPARE(addSheet->actions().size(), 4);
    // disableActions() keeps the standard entries visible, so Redo still shows although its
    // neighbour Undo is gone.
    QCOMPARE(entry(menu, QStringLiteral("Redo"))->isVisible(), true);
    QSignalSpy spy(addSheet->actions().first(), &QAction::triggered);
    addSheet->actions().first()->trigger();
    // An action that is disabled emits nothing on trigger(), so one signal shows that the
    // remaining entry in the submenu was left enabled.
    QCOMPARE(spy.count(), 1);
    delete other;
    deleteMenus(menu);
}

void TestActionHandler::windowShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Ctrl+T adds a text box") << "Add TextBox" << (Qt::CTRL | Qt::Key_T);
    QTest::newRow("Ctrl+L adds a line") << "Add LineBox" << (Qt::CTRL | Qt::Key_L);
    QTest::newRow("Ctrl+J clears the content") << "Clear content" << (Qt::CTRL | Qt::Key_J);
    // Backspace is the second of the two keys of Delete, so this row shows that the further keys
    // of an entry work as well.
    QTest::newRow("Backspace deletes") << "Delete" << QKeyCombination(Qt::Key_Backspace);
    // This row and the next press the same key; which entry answers depends only on which of them
    // is enabled.
    QTest::newRow("Ctrl+G groups while only Group is enabled") << "Group" << (Qt::CTRL | Qt::Key_G);
    QTest::newRow("Ctrl+G ungroups while only Ungroup is enabled") << "Ungroup" << (Qt::CTRL | Qt::Key_G);
}

// Presses the key three times: before the entry is enabled, while it is, and after
// disableActions(). Only the second press may count, so the total goes 0, 1, 1.
void TestActionHandler::windowShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QKeyCombination, keys);
    QWidget* window = DocumentManager::instance()->mainWindow();
    window->show();
    window->activateWindow();
    // Shortcuts are only taken by the active window, so a key sent earlier could get lost and the
    // first check would pass for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QAction* action = entry(editMenu(), name);
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    // A disabled or hidden entry takes no key.
    QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
    QCOMPARE(triggered.count(), 0);
    // Both are needed, as most of these entries start hidden and a hidden one does not take its
    // key.
    action->setVisible(true);
    action->setEnabled(true);
    QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
    QCOMPARE(triggered.count(), 1);
    // Besides being tested, this leaves the entry disabled for the next row; otherwise Group would
    // still hold Ctrl+G when Ungroup has its turn.
    handler()->disableActions(editMenu());
    QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
    QCOMPARE(triggered.count(), 1);
    window->hide();
}

// The rows pair emoji made of several code points with plain text that must survive. A pattern
// that took only part of a sequence would leave joiners, selectors or tags behind, and the
// comparison would show them.
void TestActionHandler::emojiPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("family made of a ZWJ sequence") << QStringLiteral("a👨‍👩‍👧b") << QStringLiteral("ab");
    QTest::newRow("flag of two regional indicators") << QStringLiteral("🇩🇪") << QString();
    // The digit goes only as part of a keycap sequence; the digits in "Grüße 123" stay.
    QTest::newRow("keycap") << QStringLiteral("1️⃣") << QString();
    QTest::newRow("text without emoji") << QStringLiteral("Grüße 123") << QStringLiteral("Grüße 123");
    QTest::newRow("subdivision flag") << QStringLiteral("x🏴󠁧󠁢󠁳󠁣󠁴󠁿y") << QStringLiteral("xy");
    QTest::newRow("skin tones in a ZWJ sequence") << QStringLiteral("🧑🏽‍🤝‍🧑🏻!") << QStringLiteral("!");
    // Only the emoji and its selector go: the spaces around "ok" have to remain.
    QTest::newRow("single with presentation selector") << QStringLiteral("☺️ ok 😀") << QStringLiteral(" ok ");
    QTest::newRow("copyright sign as text") << QStringLiteral("© 2024 #1") << QStringLiteral("© 2024 #1");
}

void TestActionHandler::emojiPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QRegularExpression& pattern = handler()->emojiRegex();
    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
    // An empty pattern is valid as well, so isValid() alone would not notice that nothing was
    // loaded.
    QVERIFY(!pattern.pattern().isEmpty());
    QVERIFY(pattern.patternOptions() & QRegularExpression::UseUnicodePropertiesOption);
    // remove() changes the string in place, so it works on a copy of the fetched text.
    QString stripped = text;
    stripped.remove(pattern);
    QCOMPARE(stripped, expected);
}

// Without its pattern file the handler must still come up, with a pattern that removes nothing.
// The shared handler keeps the pattern it already has, as only the second one is built without the
// file.
void TestActionHandler::emojiPatternMissing()
{
    Q_CLEANUP_RESOURCE(emoticons);
    // Unregistering may have no effect if the file is still reachable some other way; then the
    // case cannot be set up and is skipped.
    if (QFile::exists(QStringLiteral(":/emoticons/regex.txt")))
        QSKIP("the pattern resource could not be taken out of this build");
    auto* other = new ActionHandler(DocumentManager::instance());
    // Registered again right after the constructor. The pattern is still empty below although the
    // file is back, which shows that it is read while the handler is built and not on first use.
    Q_INIT_RESOURCE(emoticons);
    QVERIFY(QFile::exists(QStringLiteral(":/emoticons/regex.txt")));
    QPointer<QMenu> menu = other->editMenu();
    QVERIFY(other->emojiRegex().pattern().isEmpty());
    QString text = QStringLiteral("a😀b");
    // An empty pattern matches with length zero at each position, so remove() takes nothing out.
    text.remove(other->emojiRegex());
    QCOMPARE(text, QStringLiteral("a😀b"));
    delete other;
    deleteMenus(menu);
}

// Creates the application object that widgets need and runs the slots. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestActionHandler)
#include "tst_actionhandler.moc"
