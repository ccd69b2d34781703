/*
 * Tests the project model from creation to reopening: undo steps, the sheet list, saving, backups,
 * the XML element, threads and the rules for adding, moving and removing sheets. Projects come
 * from products built in makeProduct, from the loaded catalogue, or from the plain constructor
 * followed by createFile. Those that must count as saved go into a folder made anew below the home
 * directory for each test. Many tests write a project to XML, change the element or the stored
 * bytes and read them back, so writer and reader are checked against each other.
 */
#include "controller/DocumentManager.h"
#include "model/page/AcrylSheet.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/calendar/Calendar.h"
#include "model/page/CanvasSheet.h"
#include "app/SingleBackgroundThread.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/page/Pagination.h"
#include "model/persistence/Document.h"
#include "model/page/PosterSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/ReferenceLine.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePack.h"

#include "ScriptedSheetApplier.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <memory>

#include <unistd.h>

namespace {

// A catalogue product of the type with portrait (the default) and landscape, a page of the size
// and a crop box 5 units inside it.
std::unique_ptr<Product> makeProduct(const QString& type, const QSizeF& page = QSizeF(300, 200),
                                     const QString& extraAttributes = QString())
{
    // Each arg() fills the lowest number still open, so the calls follow the numbers and not the
    // places in the text: %4, the extra attributes, stands before %2 and %3. A page of 300 x 200
    // gets a crop box of 290 x 190 at (5, 5).
    const QString xml =
        QStringLiteral("<product id=\"%1_x\" type=\"%1\" productgroup=\"g\" sort=\"1\" marketingType=\"m\">"
                       "<attributes><orientation id=\"portrait\" default=\"1\"/><orientation id=\"landscape\"/>%4"
                       "</attributes><sheets><sheet type=\"page\"><dimensions><width>%2</width><height>%3</height>"
                       "<cropbox><left>5</left><top>5</top><width>%5</width><height>%6</height></cropbox>"
                       "</dimensions><page><default>1</default><min>1</min><max>1</max><step>1</step></page>"
                       "</sheet></sheets></product>")
            .arg(type)
            .arg(page.width())
            .arg(page.height())
            .arg(extraAttributes)
            .arg(page.width() - 10)
            .arg(page.height() - 10);
    QDomDocument document;
    // QVERIFY works only in functions that return nothing, so a broken fixture ends the program
    // here.
    if (!document.setContent(xml))
        qFatal("fixture does not parse");
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

// The result of the lookup is not passed on. Products from makeProduct offer only "portrait" and
// "landscape", so callers have to keep to these ids.
AttributeValue orientation(const Product& product, const QString& id)
{
    AttributeValue value;
    product.attributeValueById(AttributeName::Orientation, id, &value);
    return value;
}

// The sheet belongs to the caller until it is put into a project. The default size gives a crop
// box of 190 x 190; a sheet of 400 x 100 gets 390 x 90.
Sheet* makeSheet(const QSizeF& size = QSizeF(200, 200))
{
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, size, QRectF(QPointF(5, 5), size - QSizeF(10, 10)));
    return sheet;
}

// A value of the pseudo-kind with one field of the same name.
AttributeValue startValue(const char* kind, const QVariant& value)
{
    AttributeValue made;
    made.setKind(kind);
    made.insert(kind, value);
    return made;
}

// Holds the container locked against writers, as another program in a transaction would.
class ForeignWriteLock
{
public:
    explicit ForeignWriteLock(const QString& path)
        : mName(QStringLiteral("tst_project_lock"))
    {
        // The connection has a name of its own, so it does not replace the one the project uses.
        // An exclusive transaction takes SQLite's lock at once and not with the first write, so
        // the project's next write already fails.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(path);
        mLocked = db.open() && QSqlQuery(db).exec(QStringLiteral("begin exclusive"));
    }
    ~ForeignWriteLock()
    {
        {
            // The handle has to go out of scope before removeDatabase, which otherwise complains
            // that the connection is still in use. That is the reason for the inner block.
            QSqlDatabase db = QSqlDatabase::database(mName);
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    // A constructor cannot report failure, so a test must ask this first; without the lock its
    // save would simply succeed.
    bool isLocked() const { return mLocked; }

private:
    QString mName;
    bool mLocked = false;
};

} // namespace

// QtTest runs the slots in the order of their declaration and feeds each test from the function of
// the same name ending in _data. The functions init and cleanup surround every single row, so no
// row sees the files of another.
class tst_Project : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void setAttributeIsOneUndoStep();
    void currentSheetAndTemplateId();
    void removalMovesTheCurrentSheet_data();
    void removalMovesTheCurrentSheet();
    void badSheetPairsAreSkipped();
    void insertedSheetsAreOneUndoStep();
    void blockMoves_data();
    void blockMoves();
    void itemsOfTypeFollowSheetOrder();
    void changeReactions_data();
    void changeReactions();
    void imageIdsAndContentReportedOncePerPass();
    void turnedWallPictures_data();
    void turnedWallPictures();
    void calendarStartValues();
    void designStyleDefaults_data();
    void designStyleDefaults();
    void creationFailures();
    void templateProjectUsesItsPack();
    void toThemePackProjectIsADirtyCopy();
    void saveStoresThumbnail_data();
    void saveStoresThumbnail();
    void refusedThumbnailKeepsTheOldOne();
    void autoSaveSkipsUnsavedProject();
    void autoSaveSavesAndDropsThumbnail();
    void autoSaveSkipsMovedFile();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void cancelBackgroundWorkWaitsForGuardedJobs();
    void dirtyProjectCreatesNoManager();
    void closeDatabaseCompacts();
    void transportToThread();
    void xmlRoundTrip();
    void readRepairs_data();
    void readRepairs();
    void unknownProductIsRefused();
    void documentWithoutAProductIsRefused_data();
    void documentWithoutAProductIsRefused();
    void unreadableContentIsNotSavedOnItsOwn();
    void openedFromTheNewestBackupThatReads();
    void calendarElement_data();
    void calendarElement();
    void designStyleElement();
    void gridElements();
    void templateProjectsWriteNoUserLists();
    void referenceLines_data();
    void referenceLines();
    void moveRanges_data();
    void moveRanges();
    void pageLimitRules();
    void templateCalendarTakesAYear();
    void defaultSheetsInsertedAsOneStep();
    void sheetsTakenFromAnotherProject();
    void paginationAndPageLimitOnReading();

private:
    // A saved project outside the temporary folder, with one square sheet and a thumbnail.
    std::unique_ptr<Project> savedProject(const QString& name);

    // Made anew in init and dropped in cleanup; deleting the object deletes the folder with all
    // containers in it.
    std::unique_ptr<QTemporaryDir> mHomeDir;
};

void tst_Project::initTestCase()
{
    // All tests that ask for a catalogue product depend on this. If the check below fails, QtTest
    // runs none of them.
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void tst_Project::init()
{
    // Containers here count as saved files: the home folder lies outside the temporary folder.
    mHomeDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/project-XXXXXX"));
    QVERIFY(mHomeDir->isValid());
    // A precondition of the save tests: automatic saving leaves containers in the temporary folder
    // alone, so with a home directory below it these tests would check nothing.
    QVERIFY(!DbFile::isTempFilePath(mHomeDir->path()));
}

void tst_Project::cleanup()
{
    mHomeDir.reset();
}

// Returns null when any step fails, so callers check the pointer before they use it. The flag true
// gives a project without default sheets, which makes the sheet added here the only one.
std::unique_ptr<Project> tst_Project::savedProject(const QString& name)
{
    // Made for a product of the catalogue, so that the file opens again.
    Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(book, true, &error));
    if (!project)
        return nullptr;
    // The sheet must be in place before saving, because a project without sheets gets no thumbnail
    // and would count as a failure below.
    project->insertSheets(0, {makeSheet()});
    if (!project->saveAs(mHomeDir->filePath(name), &error) || project->thumbnailImageId().isEmpty())
        return nullptr;
    return project;
}

void tst_Project::setAttributeIsOneUndoStep()
{
    // Declared before the project and so destroyed after it, since the project is given only a
    // plain pointer.
    const auto product = makeProduct(QStringLiteral("poster"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, &error));
    QVERIFY2(project, qPrintable(error));
    const AttributeValue portrait = orientation(*product, QStringLiteral("portrait"));
    const AttributeValue landscape = orientation(*product, QStringLiteral("landscape"));
    QCOMPARE(project->attribute(AttributeName::Orientation), portrait);
    QUndoStack* stack = project->undoStack();
    QVERIFY(stack);
    QCOMPARE(stack->count(), 0);

    QSignalSpy changes(project.get(), &RootPropertyObserver::propertyDidChange);
    // Setting the value already held is no change: neither an undo step nor a signal.
    project->setAttribute(AttributeName::Orientation, portrait);
    QCOMPARE(stack->count(), 0);
    QCOMPARE(changes.count(), 0);

    project->setAttribute(AttributeName::Orientation, landscape);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("orientation has changed"));
    QCOMPARE(project->attribute(AttributeName::Orientation), landscape);
    QCOMPARE(changes.count(), 1);
    // The signal's arguments after the first are the key, the old value and the new value.
    QCOMPARE(changes.at(0).at(1).value<PropertyKeyType>(), PropertyKeys::attribute);
    QCOMPARE(changes.at(0).at(2).value<AttributeValue>(), portrait);
    QCOMPARE(changes.at(0).at(3).value<AttributeValue>(), landscape);
    QVERIFY(project->isDirty());

    stack->undo();
    QCOMPARE(project->attribute(AttributeName::Orientation), portrait);
    stack->redo();
    QCOMPARE(project->attribute(AttributeName::Orientation), landscape);
    QCOMPARE(stack->count(), 1);

    // The table is handed out as a copy; a kind the project does not hold reads empty.
    AttributeHash copy = project->attributeHash();
    copy.insert(AttributeName::Orientation, portrait);
    QCOMPARE(project->attribute(AttributeName::Orientation), landscape);
    QVERIFY(!project->attributeHash().contains(AttributeName::GiftBox));
    QCOMPARE(project->attribute(AttributeName::GiftBox), AttributeValue());
    // The kind was absent and read as an empty value, so setting an empty one is no change for
    // undo. It still makes an entry in the table, which is why contains() now answers true.
    project->setAttribute(AttributeName::GiftBox, AttributeValue());
    QVERIFY(project->attributeHash().contains(AttributeName::GiftBox));
    QCOMPARE(stack->count(), 1);
}

void tst_Project::currentSheetAndTemplateId()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    Sheet* sheet = makeSheet();
    project.insertSheets(0, {sheet});
    QSignalSpy current(&project, &Project::currentSheetChanged);
    project.setCurrentSheet(sheet);
    // Setting the sheet that is already current still emits, so a listener can be called without
    // an actual change.
    project.setCurrentSheet(sheet);
    QCOMPARE(current.count(), 2);

    QUndoStack* stack = project.undoStack();
    // Inserting the sheet recorded a step. Clearing the stack lets the counts below start at 0.
    stack->clear();
    // An empty id equals the one held from the start, so nothing is recorded.
    project.setUsedThemePackProjectId(QString());
    QCOMPARE(stack->count(), 0);
    project.setUsedThemePackProjectId(QStringLiteral("tp-1"));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("UsedThemePackProjectId Changed"));
    QCOMPARE(project.usedThemePackProjectId(), QStringLiteral("tp-1"));
    stack->undo();
    QCOMPARE(project.usedThemePackProjectId(), QString());
    // No pack is loaded, so the id names no template project.
    stack->redo();
    QCOMPARE(project.usedThemePackProject(), nullptr);
    QCOMPARE(project.usedThemePack(), nullptr);
}

void tst_Project::removalMovesTheCurrentSheet_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("removed");
    // The expected number is a position in the shortened list, not the old index.
    QTest::addColumn<int>("expected");

    // When the current sheet goes, the one before it takes over: without sheet 5, position 4 holds
    // sheet 4. Without sheets 4 and 5 it is position 3.
    QTest::newRow("the current sheet") << 5 << QList<int>{5} << 4;
    QTest::newRow("the current sheet and the one before") << 5 << QList<int>{4, 5} << 3;
    // The position stays, not the sheet: with 0 gone, position 2 holds the sheet that used to be
    // number 3.
    QTest::newRow("a sheet before the current one") << 2 << QList<int>{0} << 2;
    QTest::newRow("a sheet after the current one") << 2 << QList<int>{7} << 2;
    // There is no sheet before the first, so position 0 stays and the next sheet moves up into it.
    QTest::newRow("the first sheet while current") << 0 << QList<int>{0} << 0;
    QTest::newRow("the last sheet while current") << 9 << QList<int>{9} << 8;
    // With nothing left the current sheet is null, written here as -1.
    QTest::newRow("every sheet") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << -1;
}

void tst_Project::removalMovesTheCurrentSheet()
{
    QFETCH(int, current);
    QFETCH(QList<int>, removed);
    QFETCH(int, expected);

    Project project;
    QVERIFY(project.createFile(nullptr));
    QList<Sheet*> sheets;
    for (int i = 0; i < 10; ++i)
        sheets.append(makeSheet());
    project.appendSheets(sheets);
    project.setCurrentSheet(sheets.at(current));
    QList<Sheet*> gone;
    for (int index : removed)
        gone.append(sheets.at(index));
    QList<Sheet*> remaining = sheets;
    for (Sheet* sheet : gone)
        remaining.removeAll(sheet);

    project.removeSheets(gone);
    QCOMPARE(project.sheets(), remaining);
    QCOMPARE(project.currentSheet(), expected < 0 ? nullptr : remaining.at(expected));
    for (Sheet* sheet : gone) {
        // Removed sheets no longer know the project.
        QCOMPARE(sheet->project(), nullptr);
        delete sheet;
    }
}

void tst_Project::badSheetPairsAreSkipped()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    Sheet* first = makeSheet();
    project.appendSheets({first});
    const int steps = project.undoStack()->count();
    // Skipped sheets are not taken over by the project, so the test keeps owning them.
    std::unique_ptr<Sheet> beyond(makeSheet());
    std::unique_ptr<Sheet> before(makeSheet());
    const QRegularExpression skipped(QStringLiteral("skipping a sheet-list pair"));
    // Announced twice because both pairs below are skipped, each with its own warning. With one
    // sheet in the list only the positions 0 and 1 can be inserted at; 2 lies beyond and -1
    // before.
    QTest::ignoreMessage(QtWarningMsg, skipped);
    QTest::ignoreMessage(QtWarningMsg, skipped);
    project.insertSheets({{2, beyond.get()}, {-1, before.get()}});
    QCOMPARE(project.sheets(), SheetList{first});
    QCOMPARE(beyond->project(), nullptr);
    // Nothing was left to do, so nothing was recorded.
    QCOMPARE(project.undoStack()->count(), steps);

    // A sheet of another project can be neither removed nor moved through this one. It stays in
    // its own list and keeps its own project.
    Project other;
    QVERIFY(other.createFile(nullptr));
    Sheet* foreign = makeSheet();
    other.appendSheets({foreign});
    QTest::ignoreMessage(QtWarningMsg, skipped);
    project.removeSheets(QList<Sheet*>{foreign});
    QTest::ignoreMessage(QtWarningMsg, skipped);
    project.moveSheets({{0, foreign}}, nullptr);
    QCOMPARE(project.sheets(), SheetList{first});
    QCOMPARE(other.sheets(), SheetList{foreign});
    QCOMPARE(foreign->project(), &other);
    QCOMPARE(project.undoStack()->count(), steps);

    // An empty list does nothing at all.
    QSignalSpy will(&project, &Project::willModifySheetList);
    project.insertSheets(SheetIndexList());
    project.removeSheets(QList<Sheet*>());
    project.moveSheets(SheetIndexList(), nullptr);
    QCOMPARE(will.count(), 0);
    QCOMPARE(project.undoStack()->count(), steps);
}

void tst_Project::insertedSheetsAreOneUndoStep()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    QList<Sheet*> sheets;
    for (int i = 0; i < 6; ++i)
        sheets.append(makeSheet());
    // Locking the stack keeps the preparation out of the history, so the insertion under test is
    // step 0.
    project.lockUndoStack();
    project.appendSheets(sheets);
    project.unlockUndoStack();
    project.setIsDirty(false);
    QUndoStack* stack = project.undoStack();
    QCOMPARE(stack->count(), 0);

    QSignalSpy will(&project, &Project::willModifySheetList);
    QSignalSpy did(&project, &Project::didModifySheetList);
    QSignalSpy pageNumbers(&project, &Project::pageNumberStringsChanged);
    QPointer<Sheet> a(makeSheet());
    QPointer<Sheet> b(makeSheet());
    project.insertSheets(3, {a, b});
    QCOMPARE(stack->count(), 1);
    // The number counts two for each double-page sheet, so two sheets read as 4.
    QCOMPARE(stack->text(0), QStringLiteral("4 Sheets added"));
    QCOMPARE(project.sheets().indexOf(a), 3);
    QCOMPARE(project.sheets().indexOf(b), 4);
    // The first of the inserted sheets becomes the current one.
    QCOMPARE(project.currentSheet(), a.data());
    QCOMPARE(will.count(), 1);
    QCOMPARE(did.count(), 1);
    QCOMPARE(did.at(0).at(1).value<DataTypes::ContainerModifyCommand>(), DataTypes::ContainerInsert);
    QCOMPARE(pageNumbers.count(), 1);
    QVERIFY(project.isDirty());

    stack->undo();
    QCOMPARE(project.sheets(), sheets);
    // The undone step keeps its sheets alive without a project, which is what lets redo put the
    // same objects back.
    QVERIFY(a && b);
    QCOMPARE(a->project(), nullptr);
    stack->redo();
    QCOMPARE(project.sheets().indexOf(a), 3);
    QCOMPARE(project.sheets().indexOf(b), 4);

    // Removed sheets come back at their places; the stack deletes them once it drops the step.
    project.removeSheets(QList<Sheet*>{sheets.at(5), sheets.at(0)});
    QCOMPARE(stack->text(1), QStringLiteral("4 Sheets removed"));
    QCOMPARE(project.sheets().size(), 6);
    stack->undo();
    QCOMPARE(project.sheets().first(), sheets.at(0));
    QCOMPARE(project.sheets().last(), sheets.at(5));
    stack->redo();
    QPointer<Sheet> removed(sheets.at(0));
    // Dropping the removal step deletes the sheets it held. The sheets a and b survive, although
    // their insertion step goes too, because they are in the project.
    stack->clear();
    QVERIFY(removed.isNull());
    QVERIFY(a && b);
}

void tst_Project::blockMoves_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("moved");

    // The target is a position in the list before the move. The block {2, 3} sent to 7 lands in
    // front of the old sheet 7, which is position 5 once the block has left its place.
    QTest::newRow("to 7") << 7 << QList<int>{0, 1, 4, 5, 6, 2, 3, 7, 8, 9} << true;
    // Targets at the block's start or inside it leave the order as it is; that must neither record
    // a step nor report a change.
    QTest::newRow("to 2") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
    QTest::newRow("to 3") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
    QTest::newRow("to 0") << 0 << QList<int>{2, 3, 0, 1, 4, 5, 6, 7, 8, 9} << true;
    // Position 10, the number of sheets, stands for the place after the last one.
    QTest::newRow("to the end") << 10 << QList<int>{0, 1, 4, 5, 6, 7, 8, 9, 2, 3} << true;
}

void tst_Project::blockMoves()
{
    QFETCH(int, index);
    QFETCH(QList<int>, order);
    QFETCH(bool, moved);

    Project project;
    QVERIFY(project.createFile(nullptr));
    QList<Sheet*> sheets;
    for (int i = 0; i < 10; ++i)
        sheets.append(makeSheet());
    project.lockUndoStack();
    project.appendSheets(sheets);
    project.unlockUndoStack();
    QUndoStack* stack = project.undoStack();

    // Starts with the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the comparison.
    bool changed = !moved;
    // Given in any order, the sheets move as one block in their list order.
    project.moveSheets(index, {sheets.at(3), sheets.at(2)}, &changed);
    QCOMPARE(changed, moved);
    QList<Sheet*> expected;
    for (int position : order)
        expected.append(sheets.at(position));
    QCOMPARE(project.sheets(), expected);
    QCOMPARE(stack->count(), moved ? 1 : 0);
    if (!moved)
        return;
    QCOMPARE(stack->text(0), QStringLiteral("4 Sheets moved"));
    stack->undo();
    QCOMPARE(project.sheets(), sheets);
    stack->redo();
    QCOMPARE(project.sheets(), expected);
}

void tst_Project::itemsOfTypeFollowSheetOrder()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    QList<ImageItem*> expected;
    QList<Sheet*> sheets;
    for (int i = 0; i < 3; ++i) {
        Sheet* sheet = makeSheet();
        for (int j = 0; j < 2; ++j) {
            auto* item = new ImageItem();
            item->init(QPointF(10 * j, 10), QSizeF(20, 20));
            sheet->currentLayer()->appendItem(item);
            expected.append(item);
        }
        sheets.append(sheet);
    }
    project.appendSheets(sheets);
    // The expected list was filled sheet by sheet and item by item, so this checks the order as
    // well as the selection.
    QCOMPARE(project.itemsOfType<ImageItem>(QStringLiteral("ImageItem")), expected);
    QCOMPARE(project.itemsOfType<ImageItem>(QStringLiteral("StickerItem")), QList<ImageItem*>());
    // Without a name the background boxes come too, each sheet's before the next sheet's.
    QList<ImageItem*> all = project.itemsOfType<ImageItem>();
    QList<ImageItem*> own;
    for (ImageItem* item : all) {
        // The template argument also lets derived classes through; the class name picks out the
        // plain image items.
        if (item->className() == QLatin1String("ImageItem"))
            own.append(item);
    }
    QCOMPARE(own, expected);
    QCOMPARE(all.first()->sheet(), sheets.first());
    QCOMPARE(all.last()->sheet(), sheets.last());
}

void tst_Project::changeReactions_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("dirty");

    QTest::newRow("editing is ignored") << QByteArray("isEditing") << false;
    QTest::newRow("view scaling is ignored") << QByteArray("isDrawingViewScaling") << false;
    QTest::newRow("animation does not dirty") << QByteArray("animationStateChanged") << false;
    QTest::newRow("an item's position dirties") << QByteArray("pos") << true;
}

void tst_Project::changeReactions()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, dirty);
    // Test data carries the key as text, and this table leads it to the key constant the project
    // works with.
    const QHash<QByteArray, PropertyKeyType> keys{{"isEditing", PropertyKeys::isEditing},
                                                  {"isDrawingViewScaling", PropertyKeys::isDrawingViewScaling},
                                                  {"animationStateChanged", PropertyKeys::animationStateChanged},
                                                  {"pos", PropertyKeys::pos}};

    Project project;
    QVERIFY(project.createFile(nullptr));
    Sheet* sheet = makeSheet();
    project.insertSheets(0, {sheet});
    project.setIsDirty(false);

    // A change can reach the project as a tracked one from the sheet or as one emitted by the
    // project itself. Both must lead to the same flag, so it is cleared between them.
    sheet->trackPropertyChange(sheet, keys.value(key), true, false);
    QCOMPARE(project.isDirty(), dirty);
    project.setIsDirty(false);
    project.emitFakePropertyChange(sheet, keys.value(key), false, true);
    QCOMPARE(project.isDirty(), dirty);
}

void tst_Project::imageIdsAndContentReportedOncePerPass()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    Sheet* sheet = makeSheet();
    project.insertSheets(0, {sheet});
    QSignalSpy ids(&project, &Project::uniqueImageIdsChanged);
    QSignalSpy content(&project, &Project::contentOfItemsChanged);
    QSignalSpy pageNumbers(&project, &Project::pageNumberStringsChanged);

    // Five changes follow without a return to the event loop. The two image ids are gathered into
    // one set {A, B} and the content is reported once, both only when events are processed.
    sheet->trackPropertyChange(sheet, PropertyKeys::imageUniqueId, QStringLiteral("A"), QStringLiteral("B"));
    sheet->trackPropertyChange(sheet, PropertyKeys::imageHash, QStringLiteral("h1"), QStringLiteral("h2"));
    sheet->trackPropertyChange(sheet, PropertyKeys::externalImageHash, QString(), QStringLiteral("e"));
    sheet->trackPropertyChange(sheet, PropertyKeys::htmlString, QString(), QStringLiteral("<p>x</p>"));
    sheet->trackPropertyChange(sheet, PropertyKeys::startYear, 2026, 2027);
    // Nothing is reported before the pass ends.
    QCOMPARE(ids.count(), 0);
    QCOMPARE(content.count(), 0);
    // The page numbers are not held back: their signal has already come, before the pass ends.
    QCOMPARE(pageNumbers.count(), 1);

    QCoreApplication::processEvents();
    QCOMPARE(ids.count(), 1);
    QCOMPARE(ids.at(0).at(0).value<QSet<QString>>(), (QSet<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(content.count(), 1);

    // The next pass reports afresh; an empty id is never reported.
    sheet->trackPropertyChange(sheet, PropertyKeys::imageUniqueId, QString(), QStringLiteral("C"));
    sheet->trackPropertyChange(sheet, PropertyKeys::htmlString, QString(), QStringLiteral("<p>y</p>"));
    QCoreApplication::processEvents();
    QCOMPARE(ids.count(), 2);
    QCOMPARE(ids.at(1).at(0).value<QSet<QString>>(), QSet<QString>{QStringLiteral("C")});
    QCOMPARE(content.count(), 2);
}

void tst_Project::turnedWallPictures_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("orientationId");
    QTest::addColumn<QString>("sheetClass");
    QTest::addColumn<bool>("turned");

    // Products from makeProduct start in portrait, so "landscape" is what turns a sheet. The class
    // name is compared only in the turned rows.
    QTest::newRow("poster turned") << "poster" << "landscape" << "PosterSheet" << true;
    QTest::newRow("canvas 30 x 20 turned") << "canvas" << "landscape" << "CanvasSheet" << true;
    QTest::newRow("acrylic turned") << "acryl" << "landscape" << "AcrylSheet" << true;
    QTest::newRow("forex turned") << "forex" << "landscape" << "AcrylSheet" << true;
    QTest::newRow("poster as designed") << "poster" << "portrait" << "PosterSheet" << false;
    // Only wall pictures are turned; a book keeps its sheets whatever the orientation.
    QTest::newRow("a book keeps its sheets") << "book" << "landscape" << "CoverSheet" << false;
}

void tst_Project::turnedWallPictures()
{
    QFETCH(QString, type);
    QFETCH(QString, orientationId);
    QFETCH(QString, sheetClass);
    QFETCH(bool, turned);

    const auto product = makeProduct(type, QSizeF(300, 200));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, &error));
    QVERIFY2(project, qPrintable(error));
    QVERIFY(!project->sheets().isEmpty());
    const SheetList before = project->sheets();
    // A turned sheet is replaced and the old one deleted. The QPointer shows this, so size and
    // crop box have to be copied before the call.
    QPointer<Sheet> old(before.first());
    const QSizeF oldSize = old->size();
    const QRectF oldCrop = old->cropBox();

    AttributeHash attributes;
    attributes.insert(AttributeName::Orientation, orientation(*product, orientationId));
    project->postCreateWithAttributes(attributes);

    QCOMPARE(project->sheets().size(), before.size());
    Sheet* sheet = project->sheets().first();
    // Turning belongs to creation and must not be something the user can undo.
    QCOMPARE(project->undoStack()->count(), 0);
    QCOMPARE(sheet->project(), project.get());
    if (turned) {
        QVERIFY(old.isNull());
        QCOMPARE(sheet->className(), sheetClass);
        QCOMPARE(project->currentSheet(), sheet);
        QCOMPARE(sheet->size(), oldSize.transposed());
        // Position and size of the crop box swap their axes too: (5, 5, 290, 190) becomes (5, 5,
        // 190, 290).
        QCOMPARE(sheet->cropBox(), QRectF(oldCrop.y(), oldCrop.x(), oldCrop.height(), oldCrop.width()));
    } else {
        QCOMPARE(project->sheets(), before);
        QCOMPARE(sheet->size(), oldSize);
    }
}

void tst_Project::calendarStartValues()
{
    const auto product = makeProduct(QStringLiteral("calendar"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, &error));
    QVERIFY2(project, qPrintable(error));
    Calendar* calendar = project->calendar();
    QVERIFY(calendar);
    QCOMPARE(calendar->project(), project.get());
    QCOMPARE(calendar->startMonth(), 1);
    // A new calendar is made for the coming year, starting in January.
    QCOMPARE(calendar->startYear(), QDate::currentDate().year() + 1);
    QCOMPARE(calendar->gridColor(), QColor(235, 235, 235));
    QCOMPARE(calendar->familyMemberColor(), calendar->weekdayColor());

    // The pseudo-kinds reach the calendar, not the attribute table; a bad month is ignored.
    AttributeHash attributes;
    attributes.insert(PropertyKeys::startYear, startValue(PropertyKeys::startYear, 2030));
    // Each value is judged by itself: month 13 is dropped and January stays, while year and
    // language from the same table are taken.
    attributes.insert(PropertyKeys::startMonth, startValue(PropertyKeys::startMonth, 13));
    attributes.insert(PropertyKeys::language, startValue(PropertyKeys::language, QLocale(QLocale::German)));
    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start month 13");
    project->postCreateWithAttributes(attributes);
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2030);
    QCOMPARE(calendar->language().language(), QLocale::German);
    QVERIFY(!project->attributeHash().contains(PropertyKeys::startYear));

    // A hash without them keeps the year and warns about both.
    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start month 0");
    QTest::ignoreMessage(QtWarningMsg, "Calendar::updateStartValues: ignoring invalid start year 0");
    project->postCreateWithAttributes(AttributeHash());
    QCOMPARE(calendar->startYear(), 2030);

    // Another calendar's look is copied, its start values are not.
    Calendar other;
    other.init();
    other.updateStartValues(2031, 5, QLocale(QLocale::French));
    calendar->assignFromOther(&other, false);
    // The year is neither the 2031 of the other calendar nor the 2030 held before: it goes back to
    // the default of the coming year, and the month to 1.
    QCOMPARE(calendar->startYear(), QDate::currentDate().year() + 1);
    QCOMPARE(calendar->startMonth(), 1);
}

void tst_Project::designStyleDefaults_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("positions");

    // The keys are compared as a list, so the order of the positions counts here.
    QTest::newRow("book") << "book"
                          << QList<int>{DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage,
                                        DataTypes::Spine};
    QTest::newRow("poster has single pages") << "poster" << QList<int>{DataTypes::FullPage, DataTypes::Spine};
}

void tst_Project::designStyleDefaults()
{
    QFETCH(QString, type);
    QFETCH(QList<int>, positions);

    const auto product = makeProduct(type);
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, nullptr));
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    QVERIFY(style);
    QCOMPARE(style->project(), project.get());
    QCOMPARE(style->fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(style->fontSize(), 12.0);
    QCOMPARE(style->textColor(), QColor(Qt::black));
    QCOMPARE(style->backgroundColorMode(), 1);
    QList<int> stored;
    // A position with an entry starts transparent, whereas one without an entry reads as white, as
    // the check after the loop shows.
    for (DataTypes::BackgroundPosition position : style->backgroundColor().keys()) {
        stored.append(position);
        QCOMPARE(style->backgroundColor(position), QColor(Qt::transparent));
    }
    QCOMPARE(stored, positions);
    if (!positions.contains(DataTypes::RightPage))
        QCOMPARE(style->backgroundColor(DataTypes::RightPage), QColor(Qt::white));
    // Creation is no undo step.
    QCOMPARE(project->undoStack()->count(), 0);
}

void tst_Project::creationFailures()
{
    const auto product = makeProduct(QStringLiteral("book"));
    // No container can be made while the temporary folder lies below a plain file; nothing is
    // made elsewhere instead.
    const QString blocker = mHomeDir->filePath(QStringLiteral("plain-file"));
    // A plain file cannot hold a folder, so creating anything below it fails whatever rights the
    // user has.
    QVERIFY(writeBytes(blocker, "x"));
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
    QString error;
    Project* project = Project::projectFromProduct(product.get(), false, &error);
    Project* fromTemplate = Project::projectFromThemePackProject(product.get(), nullptr, false, -1, -1, nullptr, &error);
    // Put back before any check: a failed check leaves the function at once, and later tests would
    // then run with the broken temporary folder.
    qputenv("TMPDIR", savedTemp);
    QCOMPARE(project, nullptr);
    QCOMPARE(fromTemplate, nullptr);
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create a file in the temporary folder")), qPrintable(error));
    // The file name must not be joined to an empty folder either, which would lead to the root
    // directory.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/Tessaravond-%1").arg(::getuid())));

    ThemePack pack;
    QVERIFY(pack.createFile(&error));
    // Emptied so that the text compared below surely comes from this call and not from the failure
    // before it.
    error.clear();
    QCOMPARE(Project::projectFromThemePack(QStringLiteral("no-such-document"), &pack, &error), nullptr);
    QCOMPARE(error, QStringLiteral("got init error!!"));
}

void tst_Project::templateProjectUsesItsPack()
{
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    // The pack gets a thumbnail first, so that the comparison of ids below is not one of two empty
    // strings.
    QVERIFY(pack.dbFile()->setThumbnail(pngBytes(Qt::red), pack.documentId()).size() > 0);
    pack.setIsDirty(false);

    // The project has no container of its own but works in that of the pack. The pack is declared
    // first and so outlives it.
    Project templateProject(&pack);
    QCOMPARE(templateProject.owningThemePack(), &pack);
    QCOMPARE(templateProject.dbFile(), pack.dbFile());
    QCOMPARE(templateProject.imageManager(), pack.imageManager());
    QCOMPARE(templateProject.watcher(), pack.watcher());
    QCOMPARE(templateProject.thumbnailImageId(), pack.thumbnailImageId());

    // The flag is passed on both ways: marking the project marks the pack, and clearing it clears
    // the pack.
    templateProject.setIsDirty(true);
    QVERIFY(templateProject.isDirty());
    QVERIFY(pack.isDirty());
    templateProject.setIsDirty(false);
    QVERIFY(!pack.isDirty());
}

void tst_Project::toThemePackProjectIsADirtyCopy()
{
    Project source;
    QVERIFY(source.createFile(nullptr));
    source.setIsDirty(false);
    const QString sourceId = source.documentId();
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    pack.setIsDirty(false);

    // The copy gets an id of its own, since two documents under one id would overwrite each other
    // in a container. Copy and pack are dirty because nothing of this is saved yet; the source
    // stays untouched.
    std::unique_ptr<Project> copy(source.toThemePackProject(&pack));
    QVERIFY(copy);
    QCOMPARE(copy->owningThemePack(), &pack);
    QVERIFY(!copy->documentId().isEmpty());
    QVERIFY(copy->documentId() != sourceId);
    QVERIFY(copy->isDirty());
    QVERIFY(pack.isDirty());
    QCOMPARE(source.documentId(), sourceId);
    QVERIFY(!source.isDirty());
}

void tst_Project::saveStoresThumbnail_data()
{
    QTest::addColumn<QSizeF>("sheetSize");
    QTest::addColumn<QSize>("thumbnailSize");

    // The invalid sizes stand for a project without a sheet and for no thumbnail.
    QTest::newRow("no sheet") << QSizeF() << QSize();
    QTest::newRow("square sheet") << QSizeF(200, 200) << QSize(300, 300);
    // The crop box (390 x 90) decides the shape.
    QTest::newRow("wide sheet") << QSizeF(400, 100) << QSize(300, 70);
}

void tst_Project::saveStoresThumbnail()
{
    QFETCH(QSizeF, sheetSize);
    QFETCH(QSize, thumbnailSize);

    Project project;
    QVERIFY(project.createFile(nullptr));
    if (sheetSize.isValid())
        project.insertSheets(0, {makeSheet(sheetSize)});
    QVERIFY(project.save());
    QVERIFY(!project.isDirty());

    const QString id = project.thumbnailImageId();
    // The id must be empty exactly when the row expects no thumbnail.
    QCOMPARE(id.isEmpty(), !thumbnailSize.isValid());
    if (id.isEmpty())
        return;
    QCOMPARE(project.dbFile()->thumbnailImageId(project.documentId()), id);
    // Starts with the other type, so the comparison shows that the call really filled it in.
    DbFile::ImageType type = DbFile::ImageTypeImage;
    const QByteArray bytes = project.dbFile()->imageData(id, &type);
    QCOMPARE(type, DbFile::ImageTypeThumbnail);
    QVERIFY(bytes.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(bytes).size(), thumbnailSize);

    // A second save replaces it: still one thumbnail.
    QVERIFY(project.save());
    QCOMPARE(project.dbFile()->imageIds(DbFile::ImageTypeThumbnail).size(), 1);
}

void tst_Project::refusedThumbnailKeepsTheOldOne()
{
    const QString path = mHomeDir->filePath(QStringLiteral("thumb.tsv"));
    QString oldId;
    {
        // The block closes the project before the file is opened again, so the check reads what is
        // stored and not what is held in memory.
        std::unique_ptr<Project> project = savedProject(QStringLiteral("thumb.tsv"));
        QVERIFY(project);
        oldId = project->thumbnailImageId();
        // Bytes that are no image are refused with an empty id, and the earlier thumbnail must
        // survive in the project as well as in the container.
        QCOMPARE(project->dbFile()->setThumbnail("these bytes are no image", project->documentId()), QString());
        QCOMPARE(project->thumbnailImageId(), oldId);
    }
    QString error;
    std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
    QVERIFY2(reopened, qPrintable(error));
    QCOMPARE(reopened->thumbnailImageId(), oldId);
    QVERIFY(!QImage::fromData(reopened->dbFile()->imageData(oldId)).isNull());
}

void tst_Project::autoSaveSkipsUnsavedProject()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    QVERIFY(DbFile::isTempFilePath(project.dbFile()->filePath()));
    // A project is dirty from the moment its container exists, so autoSave is not held back by a
    // clean flag here.
    QVERIFY(project.isDirty());
    project.autoSave();
    QVERIFY(project.isDirty());
    // Nothing has been written for the document yet: a container in the temporary folder is one
    // the user has not saved.
    QVERIFY(project.dbFile()->documentData(project.documentId(), true).isEmpty());
}

void tst_Project::autoSaveSavesAndDropsThumbnail()
{
    const QString path = mHomeDir->filePath(QStringLiteral("auto.tsv"));
    {
        std::unique_ptr<Project> project = savedProject(QStringLiteral("auto.tsv"));
        QVERIFY(project);
        // Without the flag autoSave would do nothing, as the second call below shows.
        project->setIsDirty(true);
        project->autoSave();
        QVERIFY(!project->isDirty());
        // Automatic saving makes no thumbnail and drops the old one, which would no longer match
        // the sheets.
        QCOMPARE(project->thumbnailImageId(), QString());
        QCOMPARE(project->dbFile()->imageIds(DbFile::ImageTypeThumbnail), QStringList());
        // A clean project is not saved again.
        const QByteArray stored = project->dbFile()->documentData(project->documentId(), true);
        project->autoSave();
        QCOMPARE(project->dbFile()->documentData(project->documentId(), true), stored);
        // The next save stores a fresh one.
        QVERIFY(project->save());
        QVERIFY(!project->thumbnailImageId().isEmpty());
        // Taken out of the container again, so that the reopened document has to come up with an
        // empty id.
        project->dbFile()->imageRemove(project->thumbnailImageId());
    }
    std::unique_ptr<Document> reopened(Document::createFromFile(path, nullptr));
    QVERIFY(reopened);
    QCOMPARE(reopened->thumbnailImageId(), QString());
}

void tst_Project::autoSaveSkipsMovedFile()
{
    std::unique_ptr<Project> project = savedProject(QStringLiteral("moved.tsv"));
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    const QString movedPath = mHomeDir->filePath(QStringLiteral("elsewhere.tsv"));
    // Taken before the file moves, as the measure for the moved file at the end.
    const QByteArray storedBefore = project->dbFile()->documentData(project->documentId(), true);
    const QString thumbnail = project->thumbnailImageId();
    project->setIsDirty(true);
    // The project still has the container open and keeps the old path, so automatic saving has to
    // notice by itself that the file is gone.
    QVERIFY(QFile::rename(path, movedPath));

    QTest::ignoreMessage(QtWarningMsg, "Project::autoSave() - file no longer at expected path, skipping");
    project->autoSave();
    QVERIFY(project->isDirty());
    // A save to the old path would have created a second file there, leaving the user with two
    // differing ones.
    QVERIFY(!QFile::exists(path));
    // Closes the container before it is opened under its new name.
    project.reset();

    std::unique_ptr<Document> reopened(Document::createFromFile(movedPath, nullptr));
    QVERIFY(reopened);
    QCOMPARE(reopened->dbFile()->documentData(reopened->documentId(), true), storedBefore);
    QCOMPARE(reopened->thumbnailImageId(), thumbnail);
}

void tst_Project::failedSaveChangesNothing_data()
{
    QTest::addColumn<bool>("automatic");

    QTest::newRow("save") << false;
    QTest::newRow("automatic save") << true;
}

void tst_Project::failedSaveChangesNothing()
{
    QFETCH(bool, automatic);

    std::unique_ptr<Project> project = savedProject(QStringLiteral("locked.tsv"));
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    const QString id = project->documentId();
    const QByteArray storedBefore = project->dbFile()->documentData(id, true);
    const QString thumbnail = project->thumbnailImageId();
    // The next thumbnail would differ: the sheet is wider now.
    project->sheets().first()->setSize(QSizeF(400, 200));
    QVERIFY(project->isDirty());
    {
        // The lock lasts only for this block. It has to be released before the file is opened
        // again below.
        ForeignWriteLock lock(path);
        QVERIFY(lock.isLocked());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the document data"));
        if (automatic)
            project->autoSave();
        else
            QVERIFY(!project->save());
        // The project stays dirty after a failed save, so the changes still count as unsaved and a
        // later save can write them.
        QVERIFY(project->isDirty());
    }
    QCOMPARE(project->thumbnailImageId(), thumbnail);
    project.reset();

    std::unique_ptr<Document> reopened(Document::createFromFile(path, nullptr));
    QVERIFY(reopened);
    QCOMPARE(reopened->documentId(), id);
    QCOMPARE(reopened->dbFile()->documentData(id, true), storedBefore);
    QCOMPARE(reopened->thumbnailImageId(), thumbnail);
    QCOMPARE(QImage::fromData(reopened->dbFile()->imageData(thumbnail)).size(), QSize(300, 300));
}

void tst_Project::cancelBackgroundWorkWaitsForGuardedJobs()
{
    Project project;
    QVERIFY(project.createFile(nullptr));
    // Written in the background thread and read here, hence atomic.
    QAtomicInt finished = 0;
    bool delivered = false;
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [&finished] {
            // Long enough that the job is still running or waiting when the cancelling call comes.
            // If that call did not wait, the check right after it would read 0.
            QThread::msleep(200);
            finished.storeRelease(1);
        },
        [&delivered] { delivered = true; }, &project, &project);
    project.cancelBackgroundWork();
    QCOMPARE(finished.loadAcquire(), 1);
    // A callback still in the queue would arrive now. After cancelling, none may reach the
    // project.
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
}

void tst_Project::dirtyProjectCreatesNoManager()
{
    const auto product = makeProduct(QStringLiteral("book"));
    std::unique_ptr<Project> project(Project::projectFromProduct(product.get(), false, nullptr));
    QVERIFY(project);
    project->setIsDirty(false);
    project->setIsDirty(true);
    project->insertSheets(0, {makeSheet()});
    project->sheets().first()->setSize(QSizeF(120, 80));
    QVERIFY(project->isDirty());
    // The manager is one object for the whole program, so this holds only as long as no other test
    // here asks for its instance.
    QVERIFY(!DocumentManager::isInitialized());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_Project::closeDatabaseCompacts()
{
    std::unique_ptr<Project> project = savedProject(QStringLiteral("compact.tsv"));
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    // Noise does not compress: the image takes its full size in the file.
    QImage noise(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = QRandomGenerator::global()->generate();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && noise.save(&buffer, "PNG"));
    const QString imageId = project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    QVERIFY(!imageId.isEmpty());
    project->dbFile()->imageRemove(imageId);
    // SQLite keeps the pages of deleted data in the file for later use. Closing without compacting
    // therefore leaves the size as it was, which is the starting point for the comparison.
    project->closeDatabase(false);
    const qint64 before = QFileInfo(path).size();
    QVERIFY(before > bytes.size());

    project->closeDatabase(true);
    const qint64 after = QFileInfo(path).size();
    // Half the size of the picture is enough as proof and leaves room for what else changes in the
    // file.
    QVERIFY2(after < before - bytes.size() / 2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    // The project goes on working on its container.
    project->setIsDirty(true);
    QVERIFY(project->save());
}

void tst_Project::transportToThread()
{
    // A plain pointer, because the object changes threads and is deleted by hand once it is back
    // in this one.
    auto* project = new Project();
    QVERIFY(project->createFile(nullptr));
    Sheet* sheet = makeSheet();
    project->insertSheets(0, {sheet});
    QThread* mainThread = QThread::currentThread();

    QThread worker;
    worker.start();
    QObject context;
    // Calls sent to this object run in the worker, which puts the request for the project into
    // that thread.
    context.moveToThread(&worker);
    // Asked for by the worker: the project's own thread gives it away while the worker waits.
    QMetaObject::invokeMethod(&context, [project] { project->transportToThread(); }, Qt::QueuedConnection);
    // An object can only be handed over by the thread it lives in. The request is therefore queued
    // and this loop keeps processing events; a blocking call would leave both threads waiting for
    // each other.
    QTRY_COMPARE(project->thread(), &worker);
    QCOMPARE(sheet->thread(), &worker);
    QCOMPARE(project->undoStack()->thread(), &worker);

    // From its own thread, the project is handed on directly; a request for where it is does nothing.
    QMetaObject::invokeMethod(
        &context,
        [project, mainThread] {
            // The project already lives in the worker, so this request changes nothing and the
            // next one hands it back.
            project->transportToThread();
            project->transportToThread(mainThread);
        },
        Qt::BlockingQueuedConnection);
    // The blocking call is possible this time, because the worker owns the project and needs
    // nothing from the main thread.
    QCOMPARE(project->thread(), mainThread);
    QCOMPARE(sheet->thread(), mainThread);

    // The worker has to end before context, which lives in it, is destroyed at the end of the
    // function.
    worker.quit();
    worker.wait();
    delete project;
}

namespace {

// The project's element as a document, with the time of the save taken out.
QByteArray projectXml(const Project& project)
{
    QByteArray data;
    project.saveToData(data, Storable::SaveModeDocument);
    QString text = QString::fromUtf8(data);
    text.replace(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")), QString());
    return text.toUtf8();
}

// A book of three sheets from the catalogue, in memory.
std::unique_ptr<Project> catalogueBook()
{
    Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    // The flag true promises a project without sheets. The check below holds it to that, since the
    // tests count on exactly three.
    std::unique_ptr<Project> project(Project::projectFromProduct(book, true, nullptr));
    if (!project || !project->sheets().isEmpty())
        return nullptr;
    project->lockUndoStack();
    // Three different sizes make the order of the sheets recognisable after reading.
    project->appendSheets({makeSheet(), makeSheet(QSizeF(300, 100)), makeSheet(QSizeF(100, 250))});
    project->unlockUndoStack();
    return project;
}

std::unique_ptr<Project> readProject(const QByteArray& data)
{
    // Such a project has no container. It lives in memory only, which is enough to check the
    // element.
    auto project = std::make_unique<Project>();
    if (!project->initFromData(data, Storable::SaveModeDocument))
        return nullptr;
    return project;
}

} // namespace

void tst_Project::xmlRoundTrip()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    Product* book = project->product();
    AttributeValue gloss;
    QVERIFY(book->attributeValueById(AttributeName::ContentPaper, QStringLiteral("contentpaper-gloss"), &gloss));
    project->setAttribute(AttributeName::ContentPaper, gloss);
    project->setFavoriteImageIds({QStringLiteral("f1"), QStringLiteral("f2")});
    AlbumKey local;
    local.key = QStringLiteral("/photos/summer");
    local.lastUsedName = QStringLiteral("Summer");
    local.type = AlbumDataTypes::Local;
    local.lastKnownSize = 12;
    AlbumKey online;
    online.key = QStringLiteral("album-7");
    online.lastUsedName = QStringLiteral("Online");
    online.type = AlbumDataTypes::Flickr;
    online.coverLink = QUrl(QStringLiteral("https://127.0.0.1/cover.jpg"));
    project->addAlbum(local);
    project->addAlbum(online);
    project->setAutoFillList({LinkInformation{QUrl(QStringLiteral("file:///p/a.jpg")), QUrl(QStringLiteral("file:///p/a_t.jpg"))}});
    // One picture has the rating 0, which stands for none and is not kept: only y comes back.
    project->setImageRatings({ImageRating{QStringLiteral("x"), 0}, ImageRating{QStringLiteral("y"), 3}});
    project->setCurrentSheet(project->sheets().at(1));
    project->setCountImagesWithAutoLayout(7);
    // Width and height are found separately: 300 comes from the second sheet and 250 from the
    // third, and no sheet has both.
    QCOMPARE(project->maximumSheetBounds(), QSizeF(300, 250));
    QCOMPARE(Project().maximumSheetBounds(), QSizeF(0, 0));

    const QByteArray saved = projectXml(*project);
    // Writing changes nothing in the project, so a second writing gives the same bytes.
    QCOMPARE(projectXml(*project), saved);
    std::unique_ptr<Project> read = readProject(saved);
    QVERIFY(read);
    QCOMPARE(read->product(), book);
    QCOMPARE(read->attribute(AttributeName::ContentPaper), gloss);
    QCOMPARE(read->attributeHash().size(), project->attributeHash().size());
    QCOMPARE(read->favoriteImageIds(), project->favoriteImageIds());
    QCOMPARE(read->sheets().size(), 3);
    QCOMPARE(read->currentSheet(), read->sheets().at(1));
    QCOMPARE(read->sheets().at(2)->size(), QSizeF(100, 250));
    QCOMPARE(read->countImagesWithAutoLayout(), 7);
    QCOMPARE(read->tabStopDistance(), 20.0);
    QCOMPARE(read->autoFillList(), project->autoFillList());
    QCOMPARE(read->imageRatings(), (QList<ImageRating>{ImageRating{QStringLiteral("y"), 3}}));
    QCOMPARE(read->albums().size(), 2);
    // The albums are told apart by type, so the check does not depend on their order. A local
    // album takes its watched folder from its key when read.
    for (const AlbumKey& key : read->albums()) {
        if (key.type == AlbumDataTypes::Local) {
            QCOMPARE(key.fileWatcherPath, local.key);
            QCOMPARE(key.lastKnownSize, 12);
        } else {
            QCOMPARE(key.coverLink, online.coverLink);
        }
    }
    QVERIFY(read->designStyle());
    QCOMPARE(read->designStyle()->fontFamily(), QStringLiteral("Arial"));
    // Reading a sound element is neither a repair nor an undo step.
    QVERIFY(!read->attributeChanged());
    QCOMPARE(read->undoStack()->count(), 0);
    // Written again, only the repaired watched folder differs; from then on the element stays.
    QByteArray again = projectXml(*read);
    QVERIFY(again.contains("fileWatcherPath=\"/photos/summer\""));
    // The one expected difference is taken out before the texts are compared, so any other
    // attribute lost or altered in reading shows up here.
    QCOMPARE(QString::fromUtf8(again).replace(QStringLiteral("fileWatcherPath=\"/photos/summer\""),
                                              QStringLiteral("fileWatcherPath=\"\"")),
             QString::fromUtf8(saved));
    std::unique_ptr<Project> reread = readProject(again);
    QVERIFY(reread);
    QCOMPARE(projectXml(*reread), again);
}

void tst_Project::readRepairs_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // The counter rows fit a limit of four characters including the sign: 9999 and -999 are taken,
    // while 12345 and -1000 read as 0.
    QTest::newRow("counter 12345") << "countImagesWithAutoLayout" << "12345" << "countImagesWithAutoLayout" << QVariant(0);
    QTest::newRow("counter 9999") << "countImagesWithAutoLayout" << "9999" << "countImagesWithAutoLayout" << QVariant(9999);
    QTest::newRow("counter -999") << "countImagesWithoutAutoLayout" << "-999" << "countImagesWithoutAutoLayout" << QVariant(-999);
    QTest::newRow("counter -1000") << "countImagesWithoutAutoLayout" << "-1000" << "countImagesWithoutAutoLayout" << QVariant(0);
    QTest::newRow("counter no number") << "countImagesWithAutoLayout" << "many" << "countImagesWithAutoLayout" << QVariant(0);
    // A negative index falls back to the first sheet, but one past the end leaves no current
    // sheet, written here as -1.
    QTest::newRow("current -1") << "currentSheet" << "-1" << "currentSheet" << QVariant(0);
    QTest::newRow("current 3 of 3") << "currentSheet" << "3" << "currentSheet" << QVariant(-1);
    // The flag is read as a number: the word "true" is none and gives false, whereas any number
    // but 0, such as 2, gives true.
    QTest::newRow("flag true as a word") << "isFormatChange" << "true" << "isFormatChange" << QVariant(false);
    QTest::newRow("flag 2") << "isFormatChange" << "2" << "isFormatChange" << QVariant(true);
    // An element without the attribute reads as 80, although a new project starts with 20.
    QTest::newRow("no tab stop") << "tabStopDistance" << "" << "tabStopDistance" << QVariant(80.0);
}

void tst_Project::readRepairs()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    QDomElement root = document.documentElement();
    // An empty value in the row means that the attribute is absent, not that it is there with an
    // empty text.
    if (value.isEmpty())
        root.removeAttribute(attribute);
    else
        root.setAttribute(attribute, value);
    std::unique_ptr<Project> read = readProject(document.toByteArray());
    QVERIFY(read);

    QVariant actual;
    if (property == QLatin1String("currentSheet"))
        actual = int(read->sheets().indexOf(read->currentSheet()));
    else if (property == QLatin1String("isFormatChange"))
        actual = read->isFormatChange();
    else if (property == QLatin1String("tabStopDistance"))
        actual = read->tabStopDistance();
    else if (property == QLatin1String("countImagesWithAutoLayout"))
        actual = read->countImagesWithAutoLayout();
    else
        actual = read->countImagesWithoutAutoLayout();
    QCOMPARE(actual, expected);
}

void tst_Project::unknownProductIsRefused()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    // An attribute value the product no longer offers is replaced, recorded and flagged.
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    QDomElement root = document.documentElement();
    QDomElement paper = root.firstChildElement(QStringLiteral("attribute")).firstChildElement(QStringLiteral("contentPaper"));
    // The element is a handle into the document, so the change shows when the document is written
    // out below.
    paper.setAttribute(QStringLiteral("id"), QStringLiteral("contentpaper-silk"));
    root.firstChildElement(QStringLiteral("attribute")).firstChildElement(QStringLiteral("giftBox"))
        .setAttribute(QStringLiteral("id"), QStringLiteral("not-checked"));
    std::unique_ptr<Project> repaired = readProject(document.toByteArray());
    QVERIFY(repaired);
    QVERIFY(repaired->attributeChanged());
    QVERIFY(repaired->changedAttributes().contains(AttributeName::ContentPaper));
    // The old word for "no gift box" is translated without being recorded, because the meaning of
    // the user's choice has not changed.
    QVERIFY(!repaired->changedAttributes().contains(AttributeName::GiftBox));
    QCOMPARE(repaired->attribute(AttributeName::ContentPaper),
             project->product()->defaultAttributeValue(AttributeName::ContentPaper));
    // An unticked gift box of an earlier catalogue, where it was a check box, reads as the choice
    // without one.
    QCOMPARE(repaired->attribute(AttributeName::GiftBox),
             project->product()->defaultAttributeValue(AttributeName::GiftBox));
    QCOMPARE(repaired->attribute(AttributeName::GiftBox).text(AttributeValue::kIdKey),
             QStringLiteral("no-giftbox"));

    // A product the catalogue does not know (the file's refusal: documentWithoutAProductIsRefused).
    // Read in memory, such a project is never written.
    root.setAttribute(QStringLiteral("productId"), QStringLiteral("discontinued_x"));
    std::unique_ptr<Project> unknown = readProject(document.toByteArray());
    QVERIFY(unknown);
    QVERIFY(unknown->hasUnknownProduct());
    // Reading still succeeds for an unknown product. The flag, and not a null pointer, tells the
    // caller that there is no usable content.
    QVERIFY(unknown->sheets().isEmpty());
}

void tst_Project::documentWithoutAProductIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("an unknown product") << QStringLiteral("unknown");
    QTest::newRow("no productId") << QStringLiteral("none");
    QTest::newRow("a bare project element") << QStringLiteral("bare");
    QTest::newRow("a theme pack's element") << QStringLiteral("pack");
}

// Opened as an empty project, one save would replace every sheet of the file.
void tst_Project::documentWithoutAProductIsRefused()
{
    QFETCH(QString, change);
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    const QString path = mHomeDir->filePath(QStringLiteral("no-product.tsv"));
    QString error;
    QVERIFY(project->saveAs(path, &error));
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    QDomElement root = document.documentElement();
    if (change == QLatin1String("unknown")) {
        root.setAttribute(QStringLiteral("productId"), QStringLiteral("discontinued_x"));
    } else if (change == QLatin1String("none")) {
        root.removeAttribute(QStringLiteral("productId"));
    } else if (change == QLatin1String("bare")) {
        // Replaces the whole document. The handle root then still belongs to the old one, so this
        // branch does not use it again.
        document.setContent(QByteArrayLiteral("<Project/>"));
    } else {
        root.setTagName(QStringLiteral("ThemePack"));
        root.removeAttribute(QStringLiteral("productId"));
    }
    // Written past the project straight into the container, under the same id, so this becomes the
    // newest stored state.
    QVERIFY(project->dbFile()->setDocumentData(project->documentId(), DbFile::DocumentTypeProject, document.toByteArray()));
    project.reset();

    // The project is closed first, so these are the final bytes of the file.
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());
    error.clear();
    // The book saved before lies in the history, but the newest state parses and is refused for
    // its product. An older one is looked for only when the newest does not parse, as
    // openedFromTheNewestBackupThatReads shows.
    QCOMPARE(Document::createFromFile(path, &error), nullptr);
    QCOMPARE(error, QStringLiteral("The product of this project is not available in this version."));
    // A refused opening must not write a single byte.
    QCOMPARE(fileBytes(path), before);
}

void tst_Project::unreadableContentIsNotSavedOnItsOwn()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    const QString path = mHomeDir->filePath(QStringLiteral("future.tsv"));
    QString error;
    QVERIFY(project->saveAs(path, &error));
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    // An element the reader does not know stands for content written by a later program.
    document.documentElement().appendChild(document.createElement(QStringLiteral("FutureThing")));
    QVERIFY(project->dbFile()->setDocumentData(project->documentId(), DbFile::DocumentTypeProject, document.toByteArray()));
    project.reset();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("content this version cannot read")));
    std::unique_ptr<Document> opened(Document::createFromFile(path, &error));
    QVERIFY2(opened, qPrintable(error));
    Project* read = Document::toProject(opened.get());
    QCOMPARE(read->sheets().size(), 3);
    const QByteArray stored = read->dbFile()->documentData(read->documentId(), true);
    // The project is dirty and lies outside the temporary folder, so only the unread content can
    // hold automatic saving back. If it wrote, the unknown element would be lost.
    read->setIsDirty(true);
    read->autoSave();
    QCOMPARE(read->dbFile()->documentData(read->documentId(), true), stored);
    QVERIFY(stored.contains("FutureThing"));
}

void tst_Project::openedFromTheNewestBackupThatReads()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    const QString path = mHomeDir->filePath(QStringLiteral("restore.tsv"));
    QString error;
    QVERIFY(project->saveAs(path, &error));
    const QString id = project->documentId();
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    document.documentElement().setAttribute(QStringLiteral("productId"), QStringLiteral("discontinued_x"));
    // Newest first, the history is: bytes that do not parse, an unknown product, the book.
    QVERIFY(project->dbFile()->setDocumentData(id, DbFile::DocumentTypeProject, document.toByteArray()));
    // Bytes that do not parse are what starts the search through the backups. The state before it
    // has an unknown product and is passed over, so the book saved first is opened.
    QVERIFY(project->dbFile()->setDocumentData(id, DbFile::DocumentTypeProject, "<Project"));
    project.reset();
    const QByteArray before = fileBytes(path);

    std::unique_ptr<Document> opened(Document::createFromFile(path, &error));
    QVERIFY2(opened, qPrintable(error));
    Project* restored = Document::toProject(opened.get());
    QVERIFY(restored);
    QCOMPARE(restored->product(), ProductManager::instance()->productForId(QStringLiteral("book_a4")));
    QCOMPARE(restored->sheets().size(), 3);
    QVERIFY(restored->wasRestored());
    // Marked dirty because the restored state differs from the newest one stored. The file itself
    // stays as it is until the project is saved.
    QVERIFY(restored->isDirty());
    QCOMPARE(fileBytes(path), before);
    opened.reset();

    // With no backup that reads, the file is refused and left as it was.
    const QString lost = mHomeDir->filePath(QStringLiteral("lost.tsv"));
    {
        std::unique_ptr<Project> other = catalogueBook();
        QVERIFY(other->saveAs(lost, &error));
        const QString otherId = other->documentId();
        QDomDocument unknown;
        QVERIFY(unknown.setContent(projectXml(*other)));
        unknown.documentElement().setAttribute(QStringLiteral("productId"), QStringLiteral("discontinued_x"));
        // Every backup the container keeps is replaced by one of the unknown product.
        for (int i = 0; i < 12; ++i)
            QVERIFY(other->dbFile()->setDocumentData(otherId, DbFile::DocumentTypeProject, unknown.toByteArray()));
        // The newest state must fail to parse here too, so that the backups are really searched
        // before the file is refused.
        QVERIFY(other->dbFile()->setDocumentData(otherId, DbFile::DocumentTypeProject, "<Project"));
    }
    const QByteArray lostBefore = fileBytes(lost);
    error.clear();
    QCOMPARE(Document::createFromFile(lost, &error), nullptr);
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytes(lost), lostBefore);
}

void tst_Project::calendarElement_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QColor>("header");
    QTest::addColumn<int>("startMonth");

    QTest::newRow("no attributes") << "" << "en" << QColor(66, 66, 66) << 1;
    QTest::newRow("Italian by locale") << "language=\"it_IT\"" << "it" << QColor(66, 66, 66) << 1;
    QTest::newRow("Italian in capitals") << "language=\"IT\"" << "it" << QColor(66, 66, 66) << 1;
    QTest::newRow("Italian by name") << "language=\"italian\"" << "it" << QColor(66, 66, 66) << 1;
    // An unknown language falls back to English, whereas country, case and an English name do not
    // matter for a known one.
    QTest::newRow("a language not offered") << "language=\"es_ES\"" << "en" << QColor(66, 66, 66) << 1;
    // An absent attribute gives the default, an unreadable one gives zero: the colour becomes
    // transparent black and not (66, 66, 66), and in the next row the month becomes 0 and not 1.
    QTest::newRow("a colour that is no number") << "headerColor=\"zz\"" << "en" << QColor(0, 0, 0, 0) << 1;
    QTest::newRow("a month that is no number") << "startMonth=\"may\"" << "en" << QColor(66, 66, 66) << 0;
}

void tst_Project::calendarElement()
{
    QFETCH(QString, attributes);
    QFETCH(QString, language);
    QFETCH(QColor, header);
    QFETCH(int, startMonth);

    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Calendar %1/>").arg(attributes)));
    Calendar calendar;
    // The calendar is read without a project, and the reader warns about it. The message has to be
    // announced before each of the two readings.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    calendar.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    QCOMPARE(calendar.language().name().left(2), language);
    QCOMPARE(calendar.headerColor(), header);
    QCOMPARE(calendar.startMonth(), startMonth);
    QCOMPARE(calendar.startYear(), QDate::currentDate().year() + 1);
    QCOMPARE(calendar.backgroundOpacity(), 1.0);
    QCOMPARE(calendar.backgroundColor(), QColor(Qt::white));
    QCOMPARE(calendar.gridColor(), QColor(235, 235, 235));
    QCOMPARE(calendar.yearColor(), QColor(120, 120, 120));
    QCOMPARE(calendar.countFamilyMember(), 1);
    QCOMPARE(calendar.showHolidays(), 0);
    QCOMPARE(calendar.familyMemberColor(), calendar.weekdayColor());

    // What is written reads back the same.
    QDomDocument written;
    QDomElement element = written.createElement(QStringLiteral("Calendar"));
    calendar.saveToNode(element, Storable::SaveModeDocument);
    QCOMPARE(element.attribute(QStringLiteral("backgroundColor")), QStringLiteral("ffffffff"));
    Calendar again;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("project\\(\\) is null")));
    again.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(again.language(), calendar.language());
    QCOMPARE(again.headerColor(), calendar.headerColor());
    // Month 0 is written and read back as it is; reading does not turn it into the default.
    QCOMPARE(again.startMonth(), calendar.startMonth());
}

void tst_Project::designStyleElement()
{
    const auto poster = makeProduct(QStringLiteral("poster"));
    std::unique_ptr<Project> project(Project::projectFromProduct(poster.get(), false, nullptr));
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ProjectDesignStyle"));
    style->saveToNode(element, Storable::SaveModeDocument);
    // Single-page sheets have no page colours.
    QVERIFY(element.hasAttribute(QStringLiteral("FullPage")));
    QVERIFY(element.hasAttribute(QStringLiteral("Spine")));
    QVERIFY(!element.hasAttribute(QStringLiteral("LeftPage")));
    QVERIFY(!element.hasAttribute(QStringLiteral("RightPage")));
    QCOMPARE(element.attribute(QStringLiteral("backgroundColorMode")), QStringLiteral("1"));

    // Sizes below 1 are raised to 1, so 0.5 and -3 both read as 1. An absent size gives the
    // default of 12, and 18 stays.
    const QList<QPair<QString, double>> sizes{{QStringLiteral("0.5"), 1.0}, {QStringLiteral("-3"), 1.0},
                                              {QString(), 12.0}, {QStringLiteral("18"), 18.0}};
    for (const auto& size : sizes) {
        // Each round works on a copy, so an attribute removed in one round is there again in the
        // next.
        QDomElement read = element.cloneNode().toElement();
        read.removeAttribute(QStringLiteral("backgroundColorMode"));
        if (size.first.isEmpty())
            read.removeAttribute(QStringLiteral("fontSize"));
        else
            read.setAttribute(QStringLiteral("fontSize"), size.first);
        ProjectDesignStyle readStyle;
        // The project has to be known before reading, since it decides which positions the style
        // holds.
        readStyle.setProject(project.get());
        readStyle.initFromNode(read, Storable::SaveModeDocument);
        QCOMPARE(readStyle.fontSize(), size.second);
        // An absent mode reads as 0, although a new style starts with 1 and writes it.
        QCOMPARE(readStyle.backgroundColorMode(), 0);
        QCOMPARE(readStyle.backgroundColor().keys(), (QList<DataTypes::BackgroundPosition>{DataTypes::FullPage, DataTypes::Spine}));
        readStyle.setProject(nullptr);
    }
}

void tst_Project::gridElements()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    // Both grids empty: neither element is written.
    QByteArray saved = projectXml(*project);
    // The search respects case, so this one cannot be satisfied by the cover's element, whose name
    // has a capital M.
    QVERIFY(!saved.contains("magnetDefinition"));
    QVERIFY(!saved.contains("coverMagnetDefinition"));

    QDomDocument document;
    QVERIFY(document.setContent(saved));
    // This element has no "top", the one for the cover has. That attribute decides whether margins
    // and colour are taken from the element or from the product.
    QDomElement grid = document.createElement(QStringLiteral("magnetDefinition"));
    grid.setAttribute(QStringLiteral("gap"), QStringLiteral("4"));
    grid.setAttribute(QStringLiteral("columns"), QStringLiteral("3"));
    document.documentElement().appendChild(grid);
    QDomElement cover = document.createElement(QStringLiteral("coverMagnetDefinition"));
    cover.setAttribute(QStringLiteral("top"), QStringLiteral("1"));
    cover.setAttribute(QStringLiteral("rows"), QStringLiteral("2"));
    // The first two digits are the opacity; the colour itself is 11, 22, 33.
    cover.setAttribute(QStringLiteral("color"), QStringLiteral("ff112233"));
    document.documentElement().appendChild(cover);
    std::unique_ptr<Project> read = readProject(document.toByteArray());
    QVERIFY(read);

    // Without "top" the margins and the colour come from the product's grid of inner sheets.
    const MagneticGridDefinition productGrid = read->product()->pageMagneticGridDefinition();
    QCOMPARE(read->sheetGrid().top, productGrid.top);
    QCOMPARE(read->sheetGrid().left, productGrid.left);
    QCOMPARE(read->sheetGrid().color, productGrid.color);
    QCOMPARE(read->sheetGrid().gap, 4.0);
    QCOMPARE(read->sheetGrid().columns, 3);
    // Rows are not among the values taken from the product: absent in the element, they read as 0.
    QCOMPARE(read->sheetGrid().rows, 0);
    QCOMPARE(read->coverGrid().top, 1.0);
    // With "top" present the element counts as complete, so the absent left margin is 0 and not
    // the product's.
    QCOMPARE(read->coverGrid().left, 0.0);
    QCOMPARE(read->coverGrid().rows, 2);
    QCOMPARE(read->coverGrid().color, QColor(0x11, 0x22, 0x33));
    // Written and read again, the grids stay.
    std::unique_ptr<Project> again = readProject(projectXml(*read));
    QVERIFY(again);
    QVERIFY(again->sheetGrid() == read->sheetGrid());
    QVERIFY(again->coverGrid() == read->coverGrid());
}

void tst_Project::templateProjectsWriteNoUserLists()
{
    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    AlbumKey key;
    key.key = QStringLiteral("k");
    project->addAlbum(key);
    project->setAutoFillList({LinkInformation{QUrl(QStringLiteral("file:///a.jpg")), QUrl()}});
    project->setImageRatings({ImageRating{QStringLiteral("y"), 2}});
    const QByteArray ordinary = projectXml(*project);
    // Shows first that the lists are written at all. Without this, their absence in the template
    // project below would prove nothing.
    for (const char* list : {"AlbumKeys", "AutoFillImages", "ImageRatings"})
        QVERIFY2(ordinary.contains(list), list);

    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> templateProject(project->toThemePackProject(&pack));
    QVERIFY(templateProject);
    QCOMPARE(templateProject->sheets().size(), 3);
    const QByteArray written = projectXml(*templateProject);
    for (const char* list : {"AlbumKeys", "AutoFillImages", "ImageRatings"})
        QVERIFY2(!written.contains(list), list);
    // An album list in the element is not read into a template project.
    QDomDocument document;
    QVERIFY(document.setContent(ordinary));
    // The element is one of an ordinary project and does contain the lists. Neither the reader nor
    // its pack may take the albums over.
    Project reader(&pack);
    QVERIFY(reader.initFromData(document.toByteArray(), Storable::SaveModeDocument));
    QVERIFY(pack.albums().isEmpty());
    QVERIFY(reader.albums().isEmpty());
    // An ordinary project always writes its album list, empty or not.
    std::unique_ptr<Project> plain = catalogueBook();
    QVERIFY(projectXml(*plain).contains("<AlbumKeys/>"));
}

void tst_Project::referenceLines_data()
{
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("expected");

    // "true", "yes" and "1" count as yes. The other values tried, and an absent attribute, make
    // the line a vertical one.
    QTest::newRow("true") << "true" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("missing") << "" << false;
}

void tst_Project::referenceLines()
{
    QFETCH(QString, horizontal);
    QFETCH(bool, expected);

    std::unique_ptr<Project> project = catalogueBook();
    QVERIFY(project);
    auto* inner = new ReferenceLine();
    inner->init(12.5, true);
    auto* first = new ReferenceLine();
    first->init(3.0, false);
    auto* cover = new ReferenceLine();
    cover->init(40.0, true);
    QSignalSpy changes(project.get(), &RootPropertyObserver::propertyDidChange);
    project->addReferenceLine(Sheet::DoublePage, inner);
    project->addReferenceLine(Sheet::FirstPage, first);
    project->addReferenceLine(Sheet::CoverSheet, cover);
    QCOMPARE(changes.count(), 3);
    // All page types share one list: a line added for the first page also shows when the last page
    // is asked for. Only the cover has a list of its own.
    QCOMPARE(project->referenceLines(Sheet::LastPage), (QList<ReferenceLine*>{inner, first}));
    QCOMPARE(project->referenceLines(Sheet::CoverSheet), QList<ReferenceLine*>{cover});
    // Moving a line is no undo step and no report, but the next save writes it.
    const int steps = project->undoStack()->count();
    inner->setPos(14.0);
    QCOMPARE(project->undoStack()->count(), steps);
    QCOMPARE(changes.count(), 3);

    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*project)));
    QDomElement lines = document.documentElement().firstChildElement(QStringLiteral("referenceLines"));
    QCOMPARE(lines.childNodes().count(), 3);
    // The first element is the cover's line, type 0, although it was added last. The value of the
    // row therefore shows in the cover's line below, while the page lines keep theirs.
    QDomElement firstLine = lines.firstChildElement(QStringLiteral("ReferenceLine"));
    QCOMPARE(firstLine.attribute(QStringLiteral("type")), QStringLiteral("0"));
    if (horizontal.isEmpty())
        firstLine.removeAttribute(QStringLiteral("isHorizontal"));
    else
        firstLine.setAttribute(QStringLiteral("isHorizontal"), horizontal);
    std::unique_ptr<Project> read = readProject(document.toByteArray());
    QVERIFY(read);
    QCOMPARE(read->referenceLines(Sheet::CoverSheet).size(), 1);
    QCOMPARE(read->referenceLines(Sheet::CoverSheet).first()->isHorizontal(), expected);
    const QList<ReferenceLine*> pages = read->referenceLines(Sheet::DoublePage);
    QCOMPARE(pages.size(), 2);
    // This is the position set after adding, so it was taken from the line at the time of writing.
    QCOMPARE(pages.at(0)->pos(), 14.0);
    QVERIFY(pages.at(0)->isHorizontal());
    QCOMPARE(pages.at(1)->pos(), 3.0);

    // A line held twice goes with one report; one not held changes nothing.
    project->addReferenceLine(Sheet::CoverSheet, cover);
    changes.clear();
    project->removeReferenceLine(cover);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(project->referenceLines(Sheet::CoverSheet), QList<ReferenceLine*>());
    ReferenceLine stranger;
    project->removeReferenceLine(&stranger);
    QCOMPARE(changes.count(), 1);
    // A removed line belongs to the caller again, while the two lines still in the project do not.
    delete cover;
}

namespace {

// A project of the catalogue product with its default sheets.
std::unique_ptr<Project> catalogueProject(const QString& productId)
{
    Product* product = ProductManager::instance()->productForId(productId);
    if (!product)
        return nullptr;
    // The flag false asks for the product's default sheets, unlike the empty project made in
    // catalogueBook. An unknown id gives null.
    return std::unique_ptr<Project>(Project::projectFromProduct(product, false, nullptr));
}

// Adds pages to a book without undo step, as double pages in front of the last page.
void addBookPages(Project& project, int pages)
{
    // One double page stands for two pages, so an odd number loses one: 5 adds two sheets. The
    // page limit is not asked here, which lets a test go beyond the maximum.
    project.lockUndoStack();
    for (int i = 0; i < pages / 2; ++i)
        project.insertSheets(int(project.sheets().size()) - 1, {project.product()->createDefaultSheet()});
    project.unlockUndoStack();
}

} // namespace

void tst_Project::moveRanges_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("first");
    // The last position, counted from the number of sheets.
    QTest::addColumn<int>("lastFromCount");
    QTest::addColumn<bool>("fixed");

    // The ends of the range are places to insert at, so the number of sheets itself means after
    // the last one. In a book the cover, the first and the last page stay put, which leaves the
    // places from 2 to one before the end.
    QTest::newRow("book") << "book_a4" << 2 << -1 << false;
    QTest::newRow("wired") << "wired_a4" << 1 << 0 << false;
    QTest::newRow("photo print") << "photoprint_10x15" << 0 << 0 << false;
    QTest::newRow("signature flat") << "signature_flat_a4" << 1 << -1 << false;
}

void tst_Project::moveRanges()
{
    QFETCH(QString, productId);
    QFETCH(int, first);
    QFETCH(int, lastFromCount);
    QFETCH(bool, fixed);

    std::unique_ptr<Project> project = catalogueProject(productId);
    QVERIFY(project);
    const int count = int(project->sheets().size());
    // With fewer sheets the ends of the range could fall together and the rows would not differ.
    QVERIFY(count > 2);
    QCOMPARE(project->sheetMoveRange(), qMakePair(first, count + lastFromCount));
    QCOMPARE(project->hasFixedSheetOrder(), fixed);

    // Whatever the product, a template project of a pack moves anything anywhere.
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> templateProject(project->toThemePackProject(&pack));
    QCOMPARE(templateProject->sheetMoveRange(), qMakePair(0, count));
    QVERIFY(templateProject->canChangeIndicesOfSheets({}));
    QVERIFY(templateProject->canMoveSheets({templateProject->sheets().first()}, count));
}

void tst_Project::pageLimitRules()
{
    // The catalogue book: 26 to 130 pages in steps of 2; cover, first page, doubles, last page.
    std::unique_ptr<Project> book = catalogueProject(QStringLiteral("book_a4"));
    QVERIFY(book);
    const SheetList sheets = book->sheets();
    const int n = int(sheets.size());
    QCOMPARE(Project::pageCount(sheets), book->product()->pageCountMin());
    Sheet* cover = sheets.first();
    // Position 3 lies behind cover and first page, so this is one of the double pages that may
    // move.
    Sheet* inner = sheets.at(3);

    QVERIFY(!book->canChangeIndicesOfSheets({}));
    QVERIFY(!book->canChangeIndicesOfSheets({cover, inner}));
    // The allowed places are 2 to n - 1. Both ends are tried, and then the places just outside
    // them.
    QVERIFY(book->canMoveSheets({inner}, 2));
    QVERIFY(book->canMoveSheets({inner}, n - 1));
    QVERIFY(!book->canMoveSheets({inner}, 1));
    QVERIFY(!book->canMoveSheets({inner}, n));
    // At the minimum no page may go; the cover never.
    QVERIFY(!book->canRemoveSheets({inner}));
    QVERIFY(!book->canRemoveSheets({cover}));
    // The place is the one after the given sheet, held within 2 to n - 1. After the cover that
    // would be 1 and becomes 2; after the last page it would be n and becomes n - 1.
    QCOMPARE(book->indexForAddingSheet(nullptr, true), n - 1);
    QCOMPARE(book->indexForAddingSheet(cover, false), 2);
    QCOMPARE(book->indexForAddingSheet(inner, false), 4);
    QCOMPARE(book->indexForAddingSheet(sheets.last(), false), n - 1);
    Sheet stranger;
    // A sheet that is not in the book leads to the first allowed place.
    QCOMPARE(book->indexForAddingSheet(&stranger, false), 2);
    // Pasted sheets need a place inside the range and sheets that may move.
    QVERIFY(book->canAddSheets({inner}, 2, false));
    QVERIFY(!book->canAddSheets({inner}, 1, false));
    QVERIFY(!book->canAddSheets({cover}, 2, false));

    // With two pages over the minimum one double page may go, but not two.
    addBookPages(*book, 2);
    QVERIFY(book->canRemoveSheets({inner}));
    QVERIFY(!book->canRemoveSheets({inner, sheets.at(4)}));

    const int max = book->product()->pageCountMax();
    // Fills the book up to one double page below the maximum. From 28 pages with a limit of 130
    // that is 130 - 2 - 28 = 100 pages, or 50 sheets.
    addBookPages(*book, max - 2 - Project::pageCount(book->sheets()));
    QCOMPARE(Project::pageCount(book->sheets()), max - 2);
    QVERIFY(book->canAddSheets({}, -1, false));
    addBookPages(*book, 2);
    QCOMPARE(Project::pageCount(book->sheets()), max);
    QVERIFY(!book->canAddSheets({}, -1, false));
    QVERIFY(!book->canAddSheets({}, -1, true));
    // A full book has no place for another sheet, and -1 says so.
    QCOMPARE(book->indexForAddingSheet(nullptr, true), -1);

    // Fixed sheet counts never grow; calendar pages keep their order.
    std::unique_ptr<Project> calendar = catalogueProject(QStringLiteral("calendar_a3"));
    QVERIFY(calendar);
    QVERIFY(calendar->hasFixedSheetOrder());
    QVERIFY(!calendar->canAddSheets({}, -1, true));
    QCOMPARE(calendar->indexForAddingSheet(nullptr, true), -1);
    std::unique_ptr<Project> poster = catalogueProject(QStringLiteral("poster_a2"));
    QVERIFY(poster);
    QVERIFY(poster->hasFixedSheetOrder());
}

void tst_Project::templateCalendarTakesAYear()
{
    std::unique_ptr<Project> calendar = catalogueProject(QStringLiteral("calendar_a3"));
    QVERIFY(calendar);
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> templateProject(calendar->toThemePackProject(&pack));
    QVERIFY(templateProject);
    templateProject->lockUndoStack();
    // Stops at 11 pages, one short of a year, so that exactly one more can be added.
    while (Project::pageCount(templateProject->sheets()) > 11) {
        // Removed sheets are the caller's.
        std::unique_ptr<Sheet> removed(templateProject->sheets().last());
        templateProject->removeSheets(QList<Sheet*>{removed.get()});
    }
    templateProject->unlockUndoStack();
    // An ordinary calendar never takes another page. One that is a template of a pack may grow to
    // twelve, and the check after the next insertion finds it full.
    QVERIFY(templateProject->canAddSheets({}, -1, true));
    QVERIFY(templateProject->canRemoveSheets({templateProject->sheets().last()}));
    templateProject->lockUndoStack();
    templateProject->appendSheets({templateProject->product()->createDefaultSheet()});
    templateProject->unlockUndoStack();
    QVERIFY(!templateProject->canAddSheets({}, -1, true));
    // At least one page stays.
    QVERIFY(!templateProject->canRemoveSheets(templateProject->sheets()));
}

void tst_Project::defaultSheetsInsertedAsOneStep()
{
    ScriptedApplierScope appliers;
    std::unique_ptr<Project> book = catalogueProject(QStringLiteral("book_a4"));
    QVERIFY(book);
    // Creating the book may already have called the appliers, and those calls are not part of the
    // test.
    appliers.log.calls.clear();
    const SheetList before = book->sheets();
    const int n = int(before.size());
    QUndoStack* stack = book->undoStack();
    const int steps = stack->count();

    // Places 1 and n lie just outside the range of 2 to n - 1.
    QVERIFY(!book->insertDefaultSheetAt(1, false));
    QVERIFY(!book->insertDefaultSheetAt(n, false));
    QVERIFY(book->insertDefaultSheetsAt(1, 1).isEmpty());
    QVERIFY(book->insertDefaultSheetsAt(2, 0).isEmpty());
    // One sheet more than fits: from 26 pages to 130 there is room for 52 sheets, so 53 are asked
    // for. The request is refused as a whole and not cut down.
    QVERIFY(book->insertDefaultSheetsAt(2, (book->product()->pageCountMax() - Project::pageCount(before)) / 2 + 1)
                .isEmpty());
    QCOMPARE(book->sheets(), before);
    QCOMPARE(stack->count(), steps);
    // A refused insertion must not have laid out a sheet either.
    QVERIFY(appliers.log.calls.isEmpty());

    Sheet* filled = book->insertDefaultSheetAt(n - 1, false);
    QVERIFY(filled);
    QCOMPARE(book->sheets().indexOf(filled), n - 1);
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("2 Sheets added"));
    QCOMPARE(appliers.log.count(QStringLiteral("fill")), 1);
    QCOMPARE(appliers.log.calls.first().sheet.data(), filled);
    // The flag true asks for a plain sheet, so the number of fillings stays at 1.
    Sheet* plain = book->insertDefaultSheetAt(2, true);
    QVERIFY(plain);
    QCOMPARE(appliers.log.count(QStringLiteral("fill")), 1);

    // Several sheets: one step, each laid out as the automatic layout says.
    for (bool automatic : {false, true}) {
        appliers.log.calls.clear();
        book->setAutoLayoutActive(automatic);
        const int count = stack->count();
        const QList<Sheet*> made = book->insertDefaultSheetsAt(3, 2);
        QCOMPARE(made.size(), 2);
        QCOMPARE(book->sheets().mid(3, 2), made);
        QCOMPARE(stack->count(), count + 1);
        QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("4 Sheets added"));
        // With the automatic layout on each new sheet is filled, without it each gets a layout by
        // exchange.
        QCOMPARE(appliers.log.count(automatic ? QStringLiteral("fill") : QStringLiteral("exchange")), 2);
        QCOMPARE(appliers.log.calls.size(), 2);
        if (!automatic)
            QCOMPARE(appliers.log.calls.first().detail, QStringLiteral("first"));
    }
    stack->undo();
    // Six sheets were added in four steps: one, one, two and two. Undo takes back the last two.
    QCOMPARE(book->sheets().size(), n + 4);
}

void tst_Project::sheetsTakenFromAnotherProject()
{
    std::unique_ptr<Project> book = catalogueProject(QStringLiteral("book_a4"));
    std::unique_ptr<Project> other = catalogueProject(QStringLiteral("book_30x30"));
    QVERIFY(other);
    // Two more double pages make the other book differ from a fresh one, so its sheets must really
    // be counted over.
    addBookPages(*other, 4);
    QVERIFY(book && other);
    // The product remakes the inner kinds; a cover it does not make is left out.
    QList<Sheet::Type> types;
    for (const Sheet* sheet : other->sheets()) {
        if (sheet->type() != Sheet::CoverSheet)
            types << sheet->type();
    }
    const SheetList otherSheets = other->sheets();

    book->lockUndoStack();
    book->setupSheetsFromOtherProject(other.get());
    book->unlockUndoStack();
    QCOMPARE(book->sheets().size(), types.size());
    for (int i = 0; i < types.size(); ++i) {
        QCOMPARE(book->sheets().at(i)->type(), types.at(i));
        // The sheets are made anew for this book's product: none is shared with the other project,
        // which keeps its own list unchanged.
        QVERIFY(!otherSheets.contains(book->sheets().at(i)));
        QCOMPARE(book->sheets().at(i)->project(), book.get());
        // Sheets of every type have the size of a double page, the first and the last page
        // included.
        QCOMPARE(book->sheets().at(i)->size(), book->product()->doublePageSheetSize());
    }
    QCOMPARE(book->currentSheet(), book->sheets().first());
    QCOMPARE(other->sheets(), otherSheets);
}

void tst_Project::paginationAndPageLimitOnReading()
{
    std::unique_ptr<Project> book = catalogueProject(QStringLiteral("book_a4"));
    QVERIFY(book);
    QVERIFY(book->pagination());
    QCOMPARE(book->pagination()->parentObserver(), book.get());
    std::unique_ptr<Project> poster = catalogueProject(QStringLiteral("poster_a2"));
    QVERIFY(poster);
    QVERIFY(!poster->pagination());

    // An element without pagination gets one; pages above the maximum are flagged.
    QDomDocument document;
    QVERIFY(document.setContent(projectXml(*book)));
    QDomElement root = document.documentElement();
    // Without the element, reading must create the pagination itself, and this does not count as a
    // changed attribute.
    root.removeChild(root.firstChildElement(QStringLiteral("Pagination")));
    std::unique_ptr<Project> read = readProject(document.toByteArray());
    QVERIFY(read);
    QVERIFY(read->pagination());
    QVERIFY(!read->attributeChanged());

    // Exactly the maximum is still allowed. Two pages more are read as well, but the project is
    // flagged.
    addBookPages(*book, book->product()->pageCountMax() - Project::pageCount(book->sheets()));
    read = readProject(projectXml(*book));
    QVERIFY(read);
    QVERIFY(!read->attributeChanged());
    addBookPages(*book, 2);
    read = readProject(projectXml(*book));
    QVERIFY(read);
    QVERIFY(read->attributeChanged());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names and version are set before the test object is made, so code that depends on them finds
    // them from the first test on. QTEST_MAIN leaves no place for this.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Project test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_project.moc"
