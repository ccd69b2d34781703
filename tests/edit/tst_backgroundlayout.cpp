/*
 * Drives the background and layout commands of the Edit menu against real projects and checks what
 * they change. A test builds a Workspace, puts pictures or boxes into sheets outside the undo
 * stack, selects sheets in the overview, triggers a menu entry, and then compares saved XML, undo
 * steps and recorded events. Entries are mostly triggered as menu actions, because the commands
 * expect such an action as their sender. Applying a layout first asks a modal question and then
 * works on in slices from the event loop, so the answer is queued before the trigger and the test
 * waits until the handler reports the end. The managers are singletons shared by the tests, which
 * is why the layout pack is reset around each one.
 */
#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "TestSupport.h"

#include <functional>
#include <memory>

// A column of the data tables is a QList of this enum, and QTest can only store it once the
// element type is known to the meta-type system.
Q_DECLARE_METATYPE(DataTypes::BackgroundPosition)

namespace {

// Two saves of the same state must compare equal byte for byte, so the modification date, which
// moves with the clock, is cut out with its value. Works for a whole project as well as for one
// sheet, since both are Storable.
QByteArray savedXml(const Storable* object)
{
    QByteArray data;
    object->saveToData(data, Storable::SaveModeDocument);
    QString text = QString::fromUtf8(data);
    text.replace(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")), QString());
    return text.toUtf8();
}

// The project as saved, less what layouts record outside the undo steps: the count of laid-out
// photos. The ids of the layouts a sheet has taken are part of the step and stay compared.
QString withoutLayoutRecords(const QByteArray& xml)
{
    // Attribute and value go together, so counts of 0 and 12 leave the same text behind. Apply it
    // to both sides of a comparison.
    QString text = QString::fromUtf8(xml);
    text.remove(QRegularExpression(QStringLiteral("countImagesWithAutoLayout=\"[0-9]*\"")));
    return text;
}

// One handler serves the tests of this program, so a layout still running at the end of one would
// reach into the next; cleanup() checks for that.
ActionHandler* handler()
{
    return DocumentManager::instance()->actionHandler();
}

// Looks in the given menu, or in the shared handler's Edit menu when none is given. Titles and
// texts must match exactly, and no match gives null; most callers trigger the result at once, so
// the strings here have to follow the menu's own.
QAction* submenuEntry(const QString& menuTitle, const QString& entryText, QMenu* menu = nullptr)
{
    if (!menu)
        menu = handler()->editMenu();
    for (QAction* action : menu->actions()) {
        if (!action->menu() || action->menu()->title() != menuTitle)
            continue;
        for (QAction* inner : action->menu()->actions()) {
            if (inner->text() == entryText)
                return inner;
        }
    }
    return nullptr;
}

// The Edit menu's entry of that text that opens no submenu.
QAction* plainEntry(const QString& text)
{
    // Some texts occur both as a plain entry and as a submenu title, so entries with a submenu are
    // passed over even when the text fits.
    for (QAction* action : handler()->editMenu()->actions()) {
        if (!action->menu() && action->text() == text)
            return action;
    }
    // qFatal ends the program with the missing text in its message; the return below only
    // completes the function.
    qFatal("no plain entry %s", qPrintable(text));
    return nullptr;
}

// Answers the next message box with the button; counts the boxes seen. Gives up after about
// five seconds, so that a box that never comes leaves no timer behind.
void answerNextQuestion(QMessageBox::StandardButton answer, int* seen = nullptr, QWidget** parent = nullptr,
                        int attempts = 500)
{
    // Call this before the command that asks: a modal box runs its own event loop inside that
    // command, and the timer fires there. The first look comes at once, each later one after 10
    // ms, so 500 retries make the five seconds.
    QTimer::singleShot(attempts == 500 ? 0 : 10, [answer, seen, parent, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Another kind of modal widget casts to null as well and counts as no box yet.
        if (!box) {
            if (attempts > 0)
                answerNextQuestion(answer, seen, parent, attempts - 1);
            return;
        }
        // The pointers are captured by value but point into the caller, so those variables must
        // live until the box has been answered or the attempts have run out.
        if (seen)
            ++*seen;
        if (parent)
            *parent = box->parentWidget();
        // The click comes last because it ends the box, which may not outlive it; its parent has
        // to be read before. The box must offer the given button.
        box->button(answer)->click();
    });
}

// A project of a catalogue product shown by its own workspace as the active project.
struct Workspace {
    // The widget is built on a raw pointer to the project, so the project has to outlive it.
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;
    // A photo stored in the project.
    QString imageId;

    // Problems here end the program through qFatal: a QVERIFY would only leave the constructor and
    // let the test run on with a half-built workspace.
    explicit Workspace(const QString& productId)
    {
        QString error;
        project.reset(Project::projectFromProduct(ProductManager::instance()->productForId(productId), false, &error));
        if (!project)
            qFatal("no project of %s: %s", qPrintable(productId), qPrintable(error));
        widget = std::make_unique<DrawingProjectWidget>(project.get(), DocumentManager::instance()->mainWindow());
        widget->resize(1000, 700);
        DocumentManager::instance()->setActiveProject(project.get());
        // Activation makes the side bar's hosts; the effect editor's box and tab go to them.
        widget->sideBar()->setup();
        // The clipboard is a singleton that outlives this workspace, so its flag is put into a
        // known state for each one.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        // The id that comes back is what fill() later sets as a background's image hash, and what
        // the paste tests compare with.
        imageId = project->dbFile()->addImage(pngBytes(Qt::darkCyan, QSize(40, 30)), DbFile::ImageTypeImage, QString());
        if (imageId.isEmpty())
            qFatal("image not stored");
    }
    // Takes things down in the reverse of their making: the project stops being the active one
    // while it and its widget still exist, then the widget goes, then the project it points to.
    ~Workspace()
    {
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
        project.reset();
    }

    GraphicsScene* scene() const { return widget->graphicsScene(); }
    QUndoStack* stack() const { return project->undoStack(); }

    // Keeps the project's order, so at(0) and at(1) are the first two sheets of that type. Gives
    // an empty list when the product has none, so callers check the size or take value(0) and test
    // for null.
    QList<Sheet*> sheetsOfType(Sheet::Type type) const
    {
        QList<Sheet*> found;
        for (Sheet* sheet : project->sheets()) {
            if (sheet->type() == type)
                found.append(sheet);
        }
        return found;
    }

    // Sheets are selected in the overview through their previews.
    void select(const QList<Sheet*>& sheets) const
    {
        if (scene()->displayMode() != DisplayModeOverview)
            scene()->setDisplayMode(DisplayModeOverview, true);
        // The result of orbit() is not used; the call is made for its effect on the scene, and
        // before the list of previews is fetched.
        for (Sheet* sheet : sheets)
            scene()->orbit(sheet);
        const QList<PreviewSheetGraphics*> previews = scene()->overviewDisplayGraphics()->previewSheetGraphics();
        // Previews of sheets not in the list are deselected, so a call replaces the earlier
        // selection and does not add to it.
        for (PreviewSheetGraphics* preview : previews)
            preview->setSelected(sheets.contains(preview->sheet()));
    }

    // A picture in the background at the position, without an undo step.
    BackgroundImageItem* fill(Sheet* sheet, DataTypes::BackgroundPosition position) const
    {
        // Ends the program when the sheet has no background at that position, so callers may use
        // the result without a null check.
        BackgroundImageItem* box = sheet->backgroundItem(position);
        if (!box)
            qFatal("no background at %d", int(position));
        // With the stack locked the picture leaves no step, so a test can expect a count of
        // exactly 1 after its own command. The unlock must follow before the command runs.
        project->lockUndoStack();
        box->setImageHash(imageId);
        project->unlockUndoStack();
        return box;
    }

    // Image boxes in the sheet's current layer, without an undo step.
    void addBoxes(Sheet* sheet, const QList<QRectF>& rects) const
    {
        // Locked for the same reason as in fill(): the boxes are the starting state of a test, not
        // something its undo may take back.
        project->lockUndoStack();
        for (const QRectF& rect : rects) {
            auto* box = new ImageItem();
            box->init(rect.topLeft(), rect.size());
            sheet->currentLayer()->appendItem(box);
        }
        project->unlockUndoStack();
    }

    // The calendar page at the index with one image box, selected alone.
    Sheet* selectedSourcePage(int index) const
    {
        // value() gives null for an index past the end, which is reported here with the index. The
        // box added below covers 20 to 140 across and 20 to 100 down and is what a layout has to
        // copy.
        Sheet* page = sheetsOfType(Sheet::CalenderPage).value(index);
        if (!page)
            qFatal("no calendar page %d", index);
        addBoxes(page, {QRectF(20, 20, 120, 80)});
        select({page});
        return page;
    }

    // Entry i belongs to project->sheets().at(i). The tests compare two such lists by index, which
    // holds as long as no sheet is added, removed or moved in between.
    QList<QByteArray> sheetXmls() const
    {
        QList<QByteArray> xmls;
        for (Sheet* sheet : project->sheets())
            xmls.append(savedXml(sheet));
        return xmls;
    }
};

// The events sent while it lives.
class EventLog
{
public:
    EventLog()
    {
        // The signal comes from a singleton that outlives the log. With mContext as the context
        // object the connection ends when the log is destroyed, so the lambda never runs with a
        // dead this.
        QObject::connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, &mContext,
                         [this](GoogleAnalyticsManager::EventCategory category, QString action, QString, int) {
                             // Only category and action are kept; the other two arguments of the
                             // signal are dropped. A category with the value 3 and the action
                             // ApplyLayout would be stored as "3 ApplyLayout".
                             mEvents.append(QStringLiteral("%1 %2").arg(int(category)).arg(action));
                         });
    }
    QStringList events() const { return mEvents; }

private:
    QObject mContext;
    QStringList mEvents;
};

// Builds the expected text in the same form as EventLog stores it; the two formats must change
// together.
QString eventText(GoogleAnalyticsManager::EventCategory category, const QString& action)
{
    return QStringLiteral("%1 %2").arg(int(category)).arg(action);
}

} // namespace

// QTest runs initTestCase() once, and init() and cleanup() around each test function, for
// functions with a _data partner around each row of it. A row therefore starts with its own
// workspace and without a layout pack.
class TestBackgroundLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void deleteBackground_data();
    void deleteBackground();
    void deleteWithoutContentAddsNoStep();
    void deleteFromAnotherSender();

    void effectEditor_data();
    void effectEditor();
    void effectEditorTab_data();
    void effectEditorTab();

    void pasteBackgroundToProject();
    void changeBackgroundMode();

    void layoutOnCalendar();
    void layoutOnAllPages_data();
    void layoutOnAllPages();
    void layoutDeclined();
    void commandsWaitDuringLayout();
    void projectClosedDuringLayout();
    void layoutWithoutLayoutPack();
};

void TestBackgroundLayout::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(handler());
}

void TestBackgroundLayout::init()
{
    // Each case starts without a layout pack of the user's.
    QFile::remove(ApplicationDefault::layoutThemePackFilePath());
    // Comes after the file is removed: a manager made earlier may still hold the old pack, while
    // the next instance() call has to start from an empty place.
    ThemePackManager::resetInstanceForTesting();
}

void TestBackgroundLayout::cleanup()
{
    // A layout still running would go on working on a workspace that is already gone, so the end
    // of each case checks for it first.
    QVERIFY(!handler()->isApplyingLayout());
    ThemePackManager::resetInstanceForTesting();
    // The path is cleared both as a folder and as a single file; the call that does not fit what
    // stands there has no effect.
    QDir(ApplicationDefault::layoutThemePackFilePath()).removeRecursively();
    QFile::remove(ApplicationDefault::layoutThemePackFilePath());
}

// Which backgrounds "Delete this Background" clears on a first end leaf and a double page.
void TestBackgroundLayout::deleteBackground_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("endLeafCleared");
    // Positions of the double page that must be empty afterwards. The test fills all three, so the
    // ones not listed are checked for having kept their picture.
    QTest::addColumn<QList<DataTypes::BackgroundPosition>>("doublePageCleared");
    using P = QList<DataTypes::BackgroundPosition>;
    QTest::newRow("left page: only the double page's left") << "This Left page" << false << P{DataTypes::LeftPage};
    QTest::newRow("right page: the end leaf's whole background too")
        << "This Right page" << true << P{DataTypes::RightPage};
    QTest::newRow("double page: the whole backgrounds, not the end leaf")
        << "This Double page" << false << P{DataTypes::FullPage};
}

void TestBackgroundLayout::deleteBackground()
{
    QFETCH(QString, entry);
    QFETCH(bool, endLeafCleared);
    QFETCH(QList<DataTypes::BackgroundPosition>, doublePageCleared);
    Workspace book(QStringLiteral("book_a4"));
    QList<Sheet*> leaves = book.sheetsOfType(Sheet::FirstPage);
    QVERIFY(!leaves.isEmpty() && qobject_cast<BookEndLeafSheet*>(leaves.first()));
    Sheet* leaf = leaves.first();
    const QList<Sheet*> spreads = book.sheetsOfType(Sheet::DoublePage);
    QVERIFY(spreads.size() >= 2);
    BackgroundImageItem* leafFull = book.fill(leaf, DataTypes::FullPage);
    QMap<DataTypes::BackgroundPosition, BackgroundImageItem*> spreadBoxes;
    // All three positions get a picture, so that clearing one too many shows up as surely as
    // clearing none.
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage})
        spreadBoxes.insert(position, book.fill(spreads.at(0), position));
    book.fill(spreads.at(1), DataTypes::FullPage);
    book.select({leaf, spreads.at(0)});
    // Taken after the pictures and the selection are in place, as this is the state the undo at
    // the end has to bring back.
    const QByteArray before = savedXml(book.project.get());
    // Made after the setup, so events sent by selecting or filling cannot get into the comparison.
    EventLog log;

    submenuEntry(QStringLiteral("Delete this Background"), entry)->trigger();

    // For the "This Right page" row endLeafCleared is true, so the end leaf must be empty, while
    // on the double page only RightPage is empty and FullPage and LeftPage still have content.
    QCOMPARE(leafFull->hasContent(), !endLeafCleared);
    for (auto it = spreadBoxes.cbegin(); it != spreadBoxes.cend(); ++it)
        QCOMPARE(it.value()->hasContent(), !doublePageCleared.contains(it.key()));
    // An unselected sheet keeps its picture.
    QVERIFY(spreads.at(1)->backgroundItem(DataTypes::FullPage)->hasContent());
    // One step for the whole command, however many sheets and backgrounds it cleared.
    QCOMPARE(book.stack()->count(), 1);
    QCOMPARE(book.stack()->undoText(), QStringLiteral("Background Image removed"));
    QCOMPARE(log.events(), QStringList{eventText(GoogleAnalyticsManager::Overview, QStringLiteral("RemoveBackgroundImage"))});
    book.stack()->undo();
    QCOMPARE(savedXml(book.project.get()), before);
}

void TestBackgroundLayout::deleteWithoutContentAddsNoStep()
{
    Workspace book(QStringLiteral("book_a4"));
    const QList<Sheet*> spreads = book.sheetsOfType(Sheet::DoublePage);
    book.fill(spreads.at(0), DataTypes::FullPage);
    // The left page of a last end leaf is its whole background: empty here.
    Sheet* last = book.sheetsOfType(Sheet::LastPage).value(0);
    QVERIFY(last);
    book.select({spreads.at(0), last});
    EventLog log;
    submenuEntry(QStringLiteral("Delete this Background"), QStringLiteral("This Left page"))->trigger();
    // The double page has a picture only as its whole background, so its left position is empty
    // too and neither sheet gives the command anything to remove. The event is recorded all the
    // same.
    QCOMPARE(book.stack()->count(), 0);
    QVERIFY(spreads.at(0)->backgroundItem(DataTypes::FullPage)->hasContent());
    QCOMPARE(log.events(), QStringList{eventText(GoogleAnalyticsManager::Overview, QStringLiteral("RemoveBackgroundImage"))});

    // Several sheets, the whole-sheet entry: every filled whole background in one step.
    book.fill(spreads.at(1), DataTypes::FullPage);
    book.select(spreads);
    // The first two double pages have a whole background by now, the first still from the part
    // above. Both are cleared by a single step, and double pages without one do not get in the
    // way.
    submenuEntry(QStringLiteral("Delete this Background"), QStringLiteral("This Double page"))->trigger();
    QCOMPARE(book.stack()->count(), 1);
    for (Sheet* spread : spreads)
        QVERIFY(!spread->backgroundItem(DataTypes::FullPage)->hasContent());
}

void TestBackgroundLayout::deleteFromAnotherSender()
{
    Workspace book(QStringLiteral("book_a4"));
    Sheet* spread = book.sheetsOfType(Sheet::DoublePage).value(0);
    book.fill(spread, DataTypes::FullPage);
    book.select({spread});
    EventLog log;
    // Called by name, the slot has no menu action as its sender and so no page to work on. It
    // still records its event but leaves picture and stack alone.
    QMetaObject::invokeMethod(handler(), "onDeleteBackground");
    QVERIFY(spread->backgroundItem(DataTypes::FullPage)->hasContent());
    QCOMPARE(book.stack()->count(), 0);
    QCOMPARE(log.events().size(), 1);

    // The static form on its own: a null project changes nothing.
    ActionHandler::deleteBackground({spread}, nullptr, DataTypes::FullPage, book.scene());
    QVERIFY(spread->backgroundItem(DataTypes::FullPage)->hasContent());
    // The scene may be null: the deletion needs only the sheets and the project.
    ActionHandler::deleteBackground({spread}, book.project.get(), DataTypes::FullPage, nullptr);
    QVERIFY(!spread->backgroundItem(DataTypes::FullPage)->hasContent());
}

// Whether "Define Background Effects" opens the editor, by sheet and page.
void TestBackgroundLayout::effectEditor_data()
{
    // Sheet types and positions travel as int, and the test casts them back to their enums.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("filledPosition");
    QTest::addColumn<bool>("opens");
    QTest::newRow("double page, left page") << int(Sheet::DoublePage) << "This Left page" << int(DataTypes::LeftPage)
                                            << true;
    // The picture is on the left and the entry asks for the right, so there is nothing to edit and
    // the editor must stay closed.
    QTest::newRow("double page, empty background")
        << int(Sheet::DoublePage) << "This Right page" << int(DataTypes::LeftPage) << false;
    QTest::newRow("last end leaf, right page") << int(Sheet::LastPage) << "This Right page" << int(DataTypes::FullPage)
                                               << false;
    QTest::newRow("last end leaf, left page") << int(Sheet::LastPage) << "This Left page" << int(DataTypes::FullPage)
                                              << true;
    QTest::newRow("first end leaf, right page")
        << int(Sheet::FirstPage) << "This Right page" << int(DataTypes::FullPage) << true;
}

void TestBackgroundLayout::effectEditor()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(int, filledPosition);
    QFETCH(bool, opens);
    Workspace book(QStringLiteral("book_a4"));
    Sheet* sheet = book.sheetsOfType(Sheet::Type(type)).value(0);
    QVERIFY(sheet);
    BackgroundImageItem* box = book.fill(sheet, DataTypes::BackgroundPosition(filledPosition));
    book.select({sheet});
    // Moves the current sheet away from the one under test, so that its becoming current can only
    // come from the command, and its staying away can be checked in the rows where nothing opens.
    book.project->setCurrentSheet(book.project->sheets().first());
    const QByteArray before = savedXml(book.project.get());
    EventLog log;

    submenuEntry(QStringLiteral("Define Background Effects"), entry)->trigger();

    // Each condition is compared with opens, so a row with false checks that display mode, side
    // bar and current sheet did not follow.
    QCOMPARE(book.scene()->displayMode() == DisplayModeEffect, opens);
    QCOMPARE(book.widget->sideBar()->effectImageItem() == box, opens);
    QCOMPARE(book.project->currentSheet() == sheet, opens);
    QCOMPARE(log.events(), opens ? QStringList{eventText(GoogleAnalyticsManager::Overview,
                                                     QStringLiteral("ShowBackgroundImageEffectEditor"))}
                                 : QStringList());
    QCOMPARE(book.stack()->count(), 0);
    // Only the current sheet moves to the background's sheet.
    const QRegularExpression current(QStringLiteral("currentSheet=\"[0-9]*\""));
    // The number of the current sheet is cut from both texts, so a move from sheet 0 to sheet 3 is
    // no difference, but any other change to the project is.
    QCOMPARE(QString::fromUtf8(savedXml(book.project.get())).remove(current), QString::fromUtf8(before).remove(current));
}

// The side-bar tab the editor starts on, by the box's effects.
void TestBackgroundLayout::effectEditorTab_data()
{
    // With -1 the box stays without effects. From 0 up it gets a preset's effects; the number is
    // checked only against the size of the preset list and does not choose the preset. An empty
    // name leaves the preset's own.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::newRow("without effects") << -1 << QString() << 1;
    QTest::newRow("a preset's effects, named Custom") << 0 << "Custom" << 0;
    QTest::newRow("a preset's effects under another name") << 0 << "Mine" << 1;
}

void TestBackgroundLayout::effectEditorTab()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(int, tab);
    Workspace book(QStringLiteral("book_a4"));
    Sheet* spread = book.sheetsOfType(Sheet::DoublePage).value(0);
    BackgroundImageItem* box = book.fill(spread, DataTypes::FullPage);
    if (preset >= 0) {
        const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
        QVERIFY(presets.size() > preset);
        // The first preset that changes anything.
        ImageEffectContainer effects;
        // Once effects holds something the second condition fails, so later presets cannot replace
        // it. With presets of 0, 3 and 2 effects the one with 3 is taken.
        for (const ImageEffectContainer& candidate : presets) {
            if (candidate.count() > 0 && effects.count() == 0)
                effects = candidate;
        }
        QVERIFY(effects.count() > 0);
        if (!name.isEmpty())
            effects.setName(name);
        book.project->lockUndoStack();
        box->setImageEffects(effects);
        book.project->unlockUndoStack();
    }
    book.select({spread});
    // Puts each row on the same tab first, so that the tab found afterwards does not depend on
    // what was active before.
    book.widget->sideBar()->setActiveButton(DataTypes::TabDesign);
    // The side-bar panel's call: the event names the side bar.
    EventLog log;
    handler()->onDefineBackgrondEffect(DataTypes::FullPage, false);
    QCOMPARE(int(book.widget->sideBar()->activeButton()), tab);
    QCOMPARE(book.scene()->displayMode(), DisplayModeEffect);
    QCOMPARE(log.events(),
             QStringList{eventText(GoogleAnalyticsManager::SideBar, QStringLiteral("ShowBackgroundImageEffectEditor"))});
}

void TestBackgroundLayout::pasteBackgroundToProject()
{
    // The override is in force only while this handler is constructed and is set back at once, so
    // nothing later in the program sees it. The submenu under test is looked up in this handler's
    // own menu, not in the shared one.
    ApplicationDefault::overrideThemePackEditions(1, -1);
    auto* edition = new ActionHandler(DocumentManager::instance());
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    QMenu* menu = edition->editMenu();
    Workspace book(QStringLiteral("book_a4"));
    const QList<Sheet*> spreads = book.sheetsOfType(Sheet::DoublePage);
    QVERIFY(spreads.size() >= 3);
    book.fill(spreads.at(1), DataTypes::LeftPage);
    book.select({spreads.at(1)});
    const QList<QByteArray> before = book.sheetXmls();

    submenuEntry(QStringLiteral("ThemePack Background Changes"), QStringLiteral("Apply to Project"), menu)->trigger();

    QCOMPARE(book.stack()->count(), 1);
    QCOMPARE(book.stack()->undoText(), QStringLiteral("Apply Background Style"));
    // Only one double page had the picture and was selected; now each of them must show it on its
    // left page.
    for (Sheet* spread : spreads)
        QCOMPARE(spread->backgroundItem(DataTypes::LeftPage)->imageHash(), book.imageId);
    // Sheets of another type keep theirs.
    const QList<Sheet*> all = book.project->sheets();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i)->type() != Sheet::DoublePage)
            QCOMPARE(savedXml(all.at(i)), before.at(i));
    }
    book.stack()->undo();
    QCOMPARE(book.sheetXmls(), before);

    // Another sender does nothing.
    QMetaObject::invokeMethod(edition, "onPasteBackground");
    // After the undo the stack still holds the step for a redo, with its index at 0. A new step
    // would replace that one and leave the count at 1, so only the index can show that nothing was
    // added.
    QCOMPARE(book.stack()->index(), 0);
    QCOMPARE(book.stack()->count(), 1);
    // Submenus without a parent do not go with the menu and are deleted by hand. A submenu takes
    // its action out of the menu as it goes, but the loop runs over the copy of the list that
    // actions() returned.
    for (QAction* action : menu->actions()) {
        if (action->menu() && !action->menu()->parent())
            delete action->menu();
    }
    delete menu;
    delete edition;
}

void TestBackgroundLayout::changeBackgroundMode()
{
    ApplicationDefault::overrideThemePackEditions(1, -1);
    auto* edition = new ActionHandler(DocumentManager::instance());
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    QMenu* menu = edition->editMenu();
    QAction* change = submenuEntry(QStringLiteral("ThemePack Background Changes"), QStringLiteral("Change Backgound Mode"), menu);
    QVERIFY(change);
    Workspace book(QStringLiteral("book_a4"));
    const QList<Sheet*> spreads = book.sheetsOfType(Sheet::DoublePage);
    // Multiple-mode sheets give the whole background their left page's picture.
    Sheet* spread = spreads.at(0);
    // The mode is part of the starting state, so it is set without an undo step, just like the
    // picture.
    book.project->lockUndoStack();
    spread->setMode(Sheet::MultipleBackgroundMode);
    book.project->unlockUndoStack();
    book.fill(spread, DataTypes::LeftPage);
    // In the same mode and selected too, but without a picture: the command has nothing to carry
    // over here and must leave the sheet as it is.
    Sheet* empty = spreads.at(1);
    book.project->lockUndoStack();
    empty->setMode(Sheet::MultipleBackgroundMode);
    book.project->unlockUndoStack();
    book.select({spread, empty});
    const QByteArray emptyBefore = savedXml(empty);
    change->trigger();
    // Polls with the event loop running, so the change may also arrive after trigger() has
    // returned. The check of the empty sheet comes after it, when the command has had its effect.
    QTRY_COMPARE(spread->backgroundItem(DataTypes::FullPage)->imageHash(), book.imageId);
    QCOMPARE(savedXml(empty), emptyBefore);
    for (QAction* action : menu->actions()) {
        if (action->menu() && !action->menu()->parent())
            delete action->menu();
    }
    delete menu;
    delete edition;
}

namespace {

// Runs "Apply Layout" from the entry, answering Yes, and waits for the end of its slices.
void applyLayout(const QString& entry)
{
    // Queued before the trigger, which does not return until the question is closed.
    answerNextQuestion(QMessageBox::Yes);
    submenuEntry(QStringLiteral("Apply Layout"), entry)->trigger();
    // The slices run from the event loop, so it has to turn for the layout to get anywhere; a
    // plain check would see the command still at its start.
    QTRY_VERIFY(!handler()->isApplyingLayout());
}

} // namespace

void TestBackgroundLayout::layoutOnCalendar()
{
    Workspace calendar(QStringLiteral("calendar_a3"));
    const QList<Sheet*> pages = calendar.sheetsOfType(Sheet::CalenderPage);
    QVERIFY(pages.size() >= 3);
    Sheet* source = pages.at(2);
    // Two boxes, so that a page that took the layout can be told by holding exactly two items.
    calendar.addBoxes(source, {QRectF(20, 20, 120, 80), QRectF(160, 20, 80, 120)});
    calendar.select({source});
    ThemePack* pack = ThemePackManager::instance()->layoutThemePack();
    QVERIFY(pack);
    const QByteArray projectBefore = savedXml(calendar.project.get());
    const QList<QByteArray> before = calendar.sheetXmls();
    // The spies exist before the trigger because the start signal is sent while the trigger is
    // still running.
    QSignalSpy started(calendar.project.get(), &Project::longRunningProcessStarted);
    QSignalSpy finished(calendar.project.get(), &Project::longRunningProcessFinished);
    EventLog log;
    int questions = 0;
    QWidget* parent = nullptr;
    answerNextQuestion(QMessageBox::Yes, &questions, &parent);

    // Returns once the question is answered with Yes; the work on the pages is only queued by
    // then.
    submenuEntry(QStringLiteral("Apply Layout"), QStringLiteral("on all Double pages"))->trigger();
    QCOMPARE(questions, 1);
    QCOMPARE(parent, DocumentManager::instance()->mainWindow());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Apply Layout"));
    // The slices have not run yet: the step is open, the pages as they were.
    QVERIFY(handler()->isApplyingLayout());
    QCOMPARE(calendar.sheetXmls(), before);
    QTRY_VERIFY(!handler()->isApplyingLayout());
    QVERIFY(finished.count() >= 1);

    QCOMPARE(log.events(), (QStringList{eventText(GoogleAnalyticsManager::Overview, QStringLiteral("ApplyLayout")),
                                        eventText(GoogleAnalyticsManager::Project,
                                              QStringLiteral("ChangeGlobalDoublePageLayout"))}));
    const QList<QByteArray> after = calendar.sheetXmls();
    const QList<Sheet*> all = calendar.project->sheets();
    for (int i = 0; i < all.size(); ++i) {
        // Calendar pages other than the source must change. The source, which already has the
        // layout, and sheets of other types must be saved exactly as before.
        const bool changed = all.at(i)->type() == Sheet::CalenderPage && all.at(i) != source;
        QVERIFY2((after.at(i) != before.at(i)) == changed, qPrintable(QString::number(i)));
        if (changed)
            QCOMPARE(all.at(i)->currentLayer()->items().size(), 2);
    }
    QCOMPARE(calendar.stack()->count(), 1);
    QCOMPARE(calendar.stack()->undoText(), QStringLiteral("Apply Layout"));
    // The template made for the calendar holds no trace of the passing sheet.
    const QList<Project*> templates = pack->projectsForProduct(calendar.project->product());
    // The layout goes through a template project in the pack. One must be there for this product,
    // without a sheet or an undo step left over from the run.
    QCOMPARE(templates.size(), 1);
    Product* layoutProduct = ProductManager::instance()->productForLayout(calendar.project->product());
    QVERIFY(layoutProduct);
    QCOMPARE(templates.first()->product()->themePackKey(), layoutProduct->themePackKey());
    QCOMPARE(templates.first()->sheets().size(), 0);
    QCOMPARE(templates.first()->undoStack()->count(), 0);

    const QByteArray projectAfter = savedXml(calendar.project.get());
    QVERIFY(projectAfter.contains("<themepackSheetId "));
    // Before and after are compared less the count of laid-out photos, which an undo does not set
    // back.
    calendar.stack()->undo();
    QCOMPARE(withoutLayoutRecords(savedXml(calendar.project.get())), withoutLayoutRecords(projectBefore));

    // Redo sets the layouts' ids again; a second run uses the same template, and leaves it as it was.
    calendar.stack()->redo();
    QCOMPARE(withoutLayoutRecords(savedXml(calendar.project.get())), withoutLayoutRecords(projectAfter));
    // The redo has put the stack back at its one step, so this run adds the second one counted
    // below.
    applyLayout(QStringLiteral("on all Double pages"));
    QCOMPARE(pack->projectsForProduct(calendar.project->product()).size(), 1);
    QCOMPARE(templates.first()->sheets().size(), 0);
    QCOMPARE(templates.first()->undoStack()->count(), 0);
    // A second step, and still the one template from the first run: a repeated layout must not
    // pile up templates or sheets in the pack.
    QCOMPARE(calendar.stack()->count(), 2);
}

// Which sheets a page layout reaches, by product and kind.
void TestBackgroundLayout::layoutOnAllPages_data()
{
    QTest::addColumn<QString>("productId");
    // A negative value means the last sheet of the project, whatever its type; otherwise the first
    // sheet of that type is the source.
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("entry");
    // Types whose sheets must change, always apart from the source itself. An empty list means
    // that no sheet may change.
    QTest::addColumn<QList<int>>("changedTypes");
    QTest::addColumn<QString>("projectEvent");
    // An end leaf is reached only by the side it has a page on: the first one by right pages, the
    // last one by left pages. Double pages are reached by both.
    QTest::newRow("book, right pages") << "book_a4" << int(Sheet::DoublePage) << "on all Right pages"
                                       << QList<int>{Sheet::FirstPage, Sheet::DoublePage}
                                       << "ChangeGlobalSinglePageLayout";
    QTest::newRow("book, left pages") << "book_a4" << int(Sheet::DoublePage) << "on all Left pages"
                                      << QList<int>{Sheet::DoublePage, Sheet::LastPage}
                                      << "ChangeGlobalSinglePageLayout";
    QTest::newRow("book, double pages") << "book_a4" << int(Sheet::DoublePage) << "on all Double pages"
                                        << QList<int>{Sheet::DoublePage} << "ChangeGlobalDoublePageLayout";
    QTest::newRow("folded card, right pages")
        << "card_folded_a6" << -1 << "on all Right pages" << QList<int>{} << "ChangeGlobalSinglePageLayout";
}

void TestBackgroundLayout::layoutOnAllPages()
{
    QFETCH(QString, productId);
    QFETCH(int, sourceType);
    QFETCH(QString, entry);
    QFETCH(QList<int>, changedTypes);
    QFETCH(QString, projectEvent);
    Workspace workspace(productId);
    QVERIFY(workspace.project->sheets().size() >= 2);
    Sheet* source = sourceType < 0 ? workspace.project->sheets().last()
                                   : workspace.sheetsOfType(Sheet::Type(sourceType)).value(0);
    QVERIFY(source);
    // One box near each side edge, so both halves of a double page have something to copy. On a
    // sheet 400 wide the second box runs from 320 to 380.
    workspace.addBoxes(source, {QRectF(20, 20, 60, 40), QRectF(source->boundingRect().width() - 80, 20, 60, 40)});
    workspace.select({source});
    const QByteArray projectBefore = savedXml(workspace.project.get());
    const QList<QByteArray> before = workspace.sheetXmls();
    QSignalSpy started(workspace.project.get(), &Project::longRunningProcessStarted);
    QSignalSpy finished(workspace.project.get(), &Project::longRunningProcessFinished);
    EventLog log;

    applyLayout(entry);

    // A sheet of the kind that cannot be made for the product ends the command before it starts.
    QVERIFY(finished.count() >= started.count());
    // Holds whether the layout ran or ended early: the workspace must not stay locked in either
    // case.
    QVERIFY(!workspace.widget->isLongRunningProcess());
    // The first event is the command itself, the second names its reach. value(1) gives an empty
    // text when there is none, so the comparison fails without reading past the end.
    QCOMPARE(log.events().value(1), eventText(GoogleAnalyticsManager::Project, projectEvent));
    const QList<QByteArray> after = workspace.sheetXmls();
    const QList<Sheet*> all = workspace.project->sheets();
    for (int i = 0; i < all.size(); ++i) {
        const bool changed = all.at(i) != source && changedTypes.contains(int(all.at(i)->type()));
        QVERIFY2((after.at(i) != before.at(i)) == changed,
                 qPrintable(QStringLiteral("sheet %1 of type %2").arg(i).arg(int(all.at(i)->type()))));
    }
    // Where no sheet was changed there may be no step. The project must then equal its earlier
    // state without an undo.
    if (workspace.stack()->count() > 0)
        workspace.stack()->undo();
    QCOMPARE(withoutLayoutRecords(savedXml(workspace.project.get())), withoutLayoutRecords(projectBefore));
}

void TestBackgroundLayout::layoutDeclined()
{
    Workspace calendar(QStringLiteral("calendar_a3"));
    calendar.selectedSourcePage(1);
    const QByteArray before = savedXml(calendar.project.get());
    EventLog log;
    int questions = 0;
    answerNextQuestion(QMessageBox::No, &questions);
    submenuEntry(QStringLiteral("Apply Layout"), QStringLiteral("on all Double pages"))->trigger();
    QCOMPARE(questions, 1);
    QVERIFY(!handler()->isApplyingLayout());
    // Even the event for the command itself is recorded only after a Yes.
    QVERIFY(log.events().isEmpty());
    QCOMPARE(calendar.stack()->count(), 0);
    QCOMPARE(savedXml(calendar.project.get()), before);

    // Another sender asks nothing.
    QMetaObject::invokeMethod(handler(), "onLayoutApply");
    // No second answer is queued, so a box opened by this call would be left waiting; the count
    // staying at 1 goes with the slot returning before it asks.
    QCOMPARE(questions, 1);
}

void TestBackgroundLayout::commandsWaitDuringLayout()
{
    Workspace calendar(QStringLiteral("calendar_a3"));
    const QList<Sheet*> pages = calendar.sheetsOfType(Sheet::CalenderPage);
    Sheet* source = pages.at(0);
    calendar.addBoxes(source, {QRectF(20, 20, 120, 80)});
    // An earlier step that an undo would take back.
    calendar.fill(pages.at(1), DataTypes::FullPage);
    // A calendar's pages are single pages: the menu, brought up to date, offers the plain entries.
    calendar.select({pages.at(1)});
    // The entries follow the selection only when the menu is brought up to date, so this comes
    // after each select() and before plainEntry().
    handler()->updateEditMenu();
    plainEntry(QStringLiteral("Delete this Background"))->trigger();
    // The deletion is the first step on the stack, and the one a stray undo during the layout
    // would take back.
    QCOMPARE(calendar.stack()->count(), 1);
    calendar.select({source});
    handler()->updateEditMenu();

    answerNextQuestion(QMessageBox::Yes);
    plainEntry(QStringLiteral("Apply Layout"))->trigger();
    QVERIFY(handler()->isApplyingLayout());
    QVERIFY(calendar.widget->isLongRunningProcess());
    // While the layout runs the handler gives out no widget to work on; further down it must have
    // it again.
    QVERIFY(!handler()->info().widget);
    // Between two slices: undo, delete, paste and a second layout do nothing.
    int slicesSeen = 0;
    // Gathers a failure from any round. A QVERIFY inside the lambda would only leave the lambda,
    // so the verdict waits until the layout is over.
    bool disturbed = false;
    // Queues itself again for as long as the layout runs. After that a call still waiting in the
    // queue returns at the first check, before it touches the captured locals.
    std::function<void()> poke = [&] {
        if (!handler()->isApplyingLayout())
            return;
        ++slicesSeen;
        // The index must stay put over the whole round: an undo would lower it, a delete or paste
        // would raise it.
        const int index = calendar.stack()->index();
        handler()->onUndo();
        for (const QString& name : {QStringLiteral("Delete"), QStringLiteral("Paste")}) {
            for (QAction* action : handler()->editMenu()->actions()) {
                if (action->text() == name) {
                    // A disabled action ignores trigger(), so it is enabled for the moment. That
                    // way it is the handler's own check that has to refuse the command.
                    action->setEnabled(true);
                    action->trigger();
                    action->setEnabled(false);
                }
            }
        }
        plainEntry(QStringLiteral("Delete this Background"))->trigger();
        handler()->onLayoutApply(DataTypes::FullPage);
        // A second question would have opened a box.
        disturbed = disturbed || calendar.stack()->index() != index || QApplication::activeModalWidget();
        // With no delay the next round takes its turn in the event loop among the slices that
        // remain.
        QTimer::singleShot(0, poke);
    };
    QTimer::singleShot(0, poke);
    QTRY_VERIFY(!handler()->isApplyingLayout());
    QVERIFY(slicesSeen >= 1);
    QVERIFY(!disturbed);
    // The deletion and the layout, and nothing from the commands tried in between.
    QCOMPARE(calendar.stack()->count(), 2);
    QCOMPARE(calendar.stack()->undoText(), QStringLiteral("Apply Layout"));
    QVERIFY(!calendar.widget->isLongRunningProcess());
    QVERIFY(handler()->info().widget);
    // The earlier step is still there to undo.
    calendar.stack()->undo();
    // The first undo takes back the layout, this one the deletion, so the picture must be there
    // again.
    calendar.stack()->undo();
    QVERIFY(pages.at(1)->backgroundItem(DataTypes::FullPage)->hasContent());
}

void TestBackgroundLayout::projectClosedDuringLayout()
{
    // Held by pointer, unlike in the other tests, so that a timer can destroy the whole workspace
    // while the layout is under way.
    auto calendar = std::make_unique<Workspace>(QStringLiteral("calendar_a3"));
    calendar->selectedSourcePage(0);
    ThemePack* pack = ThemePackManager::instance()->layoutThemePack();
    // Fetched now because the project will be gone when the template is looked up by its product.
    Product* product = calendar->project->product();
    answerNextQuestion(QMessageBox::Yes);
    submenuEntry(QStringLiteral("Apply Layout"), QStringLiteral("on all Double pages"))->trigger();
    QVERIFY(handler()->isApplyingLayout());
    QSignalSpy finished(calendar->project.get(), &Project::longRunningProcessFinished);
    // One slice, then the project goes.
    QTimer::singleShot(0, [&] { calendar.reset(); });
    QTRY_VERIFY(!handler()->isApplyingLayout());
    QVERIFY(!calendar);
    // Objects given to deleteLater() wait for an event loop the test function does not return to.
    // Sending these events by hand lets them go before the template is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<Project*> templates = pack->projectsForProduct(product);
    // The template belongs to the pack and stays when the project goes. The sheet that was passing
    // through it must have been cleared away all the same.
    QCOMPARE(templates.size(), 1);
    QCOMPARE(templates.first()->sheets().size(), 0);
}

void TestBackgroundLayout::layoutWithoutLayoutPack()
{
    // A file where the user's pack folder belongs: no layout pack can be made.
    const QString folder = QFileInfo(ApplicationDefault::layoutThemePackFilePath()).absolutePath();
    // The manager is dropped before its folder is removed, so it cannot answer below with a pack
    // it had already loaded.
    ThemePackManager::resetInstanceForTesting();
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeBytes(folder, "in the way"));
    QVERIFY(!ThemePackManager::instance()->layoutThemePack());
    Workspace calendar(QStringLiteral("calendar_a3"));
    calendar.selectedSourcePage(0);
    const QByteArray before = savedXml(calendar.project.get());
    EventLog log;
    answerNextQuestion(QMessageBox::Yes);
    submenuEntry(QStringLiteral("Apply Layout"), QStringLiteral("on all Double pages"))->trigger();
    QVERIFY(!handler()->isApplyingLayout());
    // The command and its reach are both recorded before the missing pack ends it, but no step is
    // left on the stack.
    QCOMPARE(log.events().size(), 2);
    QCOMPARE(calendar.stack()->count(), 0);
    QCOMPARE(savedXml(calendar.project.get()), before);
    QVERIFY(!QApplication::activeModalWidget());
    // cleanup() clears only the pack's own path inside this folder, so the file standing in the
    // folder's place has to be removed here, or later cases could not make a pack.
    QFile::remove(folder);
}

// Makes the application object and runs the slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestBackgroundLayout)
#include "tst_backgroundlayout.moc"
