/*
 * Runs the clipboard column, the drawing of lines and the handling of selections against a real
 * project and real files. Boxes made by the fixture are cloned and handed to a column, and what
 * was saved is then checked through a second column or a fresh DbFile that reads the same path.
 * init gives each test function and row a new workspace and, but for one test, an empty clipboard
 * folder. DocumentManager, UserDefault and the log are shared by the whole process, so what a test
 * changes there is still in force for the tests after it.
 */
#include "ClipboardFixture.h"

#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "model/page/LineItem.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/items/ItemGraphics.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ItemClipBoardGraphicsView.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Takes the same lock under which init clears the list, since messages may be added while the
// search runs. A part of a line is enough for a match.
bool logged(const QString& part)
{
    QMutexLocker locker(&sLogMutex);
    for (const QString& line : std::as_const(sLog)) {
        if (line.contains(part))
            return true;
    }
    return false;
}

// Every change the menu refresh makes to the Edit menu's entries.
int editMenuChanges(const QList<QSignalSpy*>& spies)
{
    // Adds up the signals over all entries, so it measures how much work was done, not which entry
    // changed.
    int total = 0;
    for (const QSignalSpy* spy : spies)
        total += int(spy->count());
    return total;
}

} // namespace

class TestItemClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void drawnLineIsPlacedAsOneStep_data();
    void drawnLineIsPlacedAsOneStep();
    void selectionBurstRefreshesOnce();
    void emptySelectionKeepsTextEditing();
    void linkLoadImageManagerLifetime();
    void firstStartMakesTheFile();
    void addedBoxesSurviveARestart();
    void deletedBoxTakesItsPhoto();
    void deleteKeyOnlyWithASelection();
    void widthsFollowEntries();
    void unreadableFileIsSetAside();
    void themePackFileLeavesNoProject();
    void addDuringTheGridAnimationWaits();
    void addFromTheManagerCopiesAndCounts_data();
    void addFromTheManagerCopiesAndCounts();

private:
    // Made anew by init and dropped by cleanup. A test may drop it earlier, as resetting an empty
    // pointer does nothing.
    std::unique_ptr<AddWorkspace> mWorkspace;
};

void TestItemClipboard::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
    // Every workspace is built from this product, so a missing one stops the run here and not with
    // a less clear failure in init.
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
    // Stays installed for the whole run. Tests that call logged rely on it, and they see the
    // messages since their own init.
    qInstallMessageHandler(captureMessage);
}

void TestItemClipboard::init()
{
    // The manager's column keeps its file open for the run: not pulled away between its rows.
    if (qstrcmp(QTest::currentTestFunction(), "addFromTheManagerCopiesAndCounts") != 0)
        removeClipboardFiles();
    {
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    // Comes after the clipboard files are removed and the log is cleared, so messages from
    // building the workspace are already part of the test's log.
    mWorkspace = std::make_unique<AddWorkspace>(QStringLiteral("book_a4"));
}

void TestItemClipboard::cleanup()
{
    mWorkspace.reset();
}

void TestItemClipboard::drawnLineIsPlacedAsOneStep_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Where the box stands when it is not rotated.
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("rotation");

    // The box is 20 high and the line runs through its middle, so its top edge lies 10 above the
    // drawn points: 100 - 10 = 90. The next row draws the same line backwards and must give the
    // same box.
    QTest::newRow("left to right") << QPointF(100, 100) << QPointF(300, 100) << QPointF(100, 90) << 200.0 << 0.0;
    QTest::newRow("right to left") << QPointF(300, 100) << QPointF(100, 100) << QPointF(100, 90) << 200.0 << 0.0;
    // The length is the diagonal of a square of 100, about 141.42. y grows downwards, so down to
    // the right is 45 degrees and up to the right is 315, not -45.
    QTest::newRow("down to the right") << QPointF(0, 0) << QPointF(100, 100) << QPointF(0, -10) << 141.42 << 45.0;
    QTest::newRow("up to the right") << QPointF(0, 100) << QPointF(100, 0) << QPointF(0, 90) << 141.42 << 315.0;
}

void TestItemClipboard::drawnLineIsPlacedAsOneStep()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, pos);
    QFETCH(double, length);
    QFETCH(double, rotation);

    Sheet* sheet = mWorkspace->sheet(3);
    mWorkspace->clearItems(sheet);
    mWorkspace->showSheet(sheet);
    // Read after the sheet has been cleared and shown, so that steps made by the preparation are
    // not counted as part of the drawing.
    const int steps = mWorkspace->undo()->count();

    LineItem* line = DocumentManager::addLineItem(from, to);
    QVERIFY(line);
    QCOMPARE(line->layer(), sheet->currentLayer());
    // Only the level rows can compare the position directly. A box turned about its centre has a
    // shifted origin: for the 45 degree row it must lie near (7.07, -7.07) and not at (0, -10),
    // which the mapping below checks.
    if (rotation == 0.0)
        QCOMPARE(line->pos(), pos);
    // The box's left and right middles lie on the drawn points.
    QTransform placement;
    // QTransform applies the last call first, so a point is rotated about the box's origin and
    // then moved to its position.
    placement.translate(line->pos().x(), line->pos().y());
    placement.rotate(line->rotation());
    // The box runs from left to right whichever way the line was drawn, so the end with the
    // smaller x is its start.
    const QPointF start = from.x() <= to.x() ? from : to;
    const QPointF end = from.x() <= to.x() ? to : from;
    QVERIFY(QLineF(placement.map(QPointF(0.0, 10.0)), start).length() < 0.01);
    QVERIFY(QLineF(placement.map(QPointF(line->size().width(), 10.0)), end).length() < 0.01);
    QVERIFY(qAbs(line->size().width() - length) < 0.01);
    QCOMPARE(line->size().height(), 20.0);
    QVERIFY(qAbs(line->rotation() - rotation) < 1e-6);
    QCOMPARE(line->rotationOrigin(), QPointF(0.5, 0.5));

    // An undone command stays on the stack and still counts, so the undo is checked by the empty
    // layer and not by the count.
    QCOMPARE(mWorkspace->undo()->count(), steps + 1);
    mWorkspace->undo()->undo();
    QVERIFY(sheet->currentLayer()->items().isEmpty());
}

void TestItemClipboard::selectionBurstRefreshesOnce()
{
    Sheet* sheet = mWorkspace->sheet(3);
    mWorkspace->clearItems(sheet);
    mWorkspace->autoLayoutOff();
    QList<Item*> boxes;
    for (int i = 0; i < 10; ++i)
        boxes << photoBox(*mWorkspace, sheet, Qt::red, QPointF(20.0 + 30.0 * i, 40.0));
    mWorkspace->showSheet(sheet);
    QList<QGraphicsItem*> views;
    for (Item* box : boxes) {
        QGraphicsItem* view = box->graphicsItem(mWorkspace->scene());
        QVERIFY(view);
        views << view;
    }

    QMenu* editMenu = AddWorkspace::handler()->editMenu();
    QVERIFY(editMenu);
    QList<QSignalSpy*> spies;
    // The spies are set up once the boxes are made and shown, so only changes from the selection
    // are recorded.
    for (QAction* action : editMenu->actions())
        spies << new QSignalSpy(action, &QAction::changed);

    for (QGraphicsItem* view : views)
        view->setSelected(true);
    // The refresh has to be queued and not yet done when the loop ends. If it ran inside
    // setSelected, ten boxes would give ten refreshes.
    QVERIFY(DocumentManager::instance()->selectionChangeQueued());
    QTRY_VERIFY(!DocumentManager::instance()->selectionChangeQueued());
    QApplication::processEvents();
    const int burst = editMenuChanges(spies);

    // One refresh for the same selection as the measure: the entries are disabled and enabled again.
    for (QSignalSpy* spy : spies)
        spy->clear();
    DocumentManager::instance()->updateMenus();
    const int oneRefresh = editMenuChanges(spies);
    // If a refresh changed nothing, the limit below would be zero and the comparison would measure
    // nothing.
    QVERIFY(oneRefresh > 0);
    // The workspace updates the Edit menu once more on its own; ten refreshes would show.
    QVERIFY2(burst < 3 * oneRefresh, qPrintable(QStringLiteral("%1 against %2").arg(burst).arg(oneRefresh)));
    // The spies have no parent, so the list has to free them.
    qDeleteAll(spies);
}

void TestItemClipboard::emptySelectionKeepsTextEditing()
{
    Sheet* sheet = mWorkspace->sheet(3);
    mWorkspace->clearItems(sheet);
    mWorkspace->autoLayoutOff();
    TextItem* text = textBox(*mWorkspace, sheet, QPointF(40.0, 40.0));
    mWorkspace->showSheet(sheet);
    // toGraphicsObject gives null for a plain graphics item, and qobject_cast passes null on, so
    // the next check catches a view of the wrong kind.
    auto* view = qobject_cast<ItemGraphics*>(text->graphicsItem(mWorkspace->scene())->toGraphicsObject());
    QVERIFY(view);
    view->setSelected(true);
    QTRY_VERIFY(!DocumentManager::instance()->selectionChangeQueued());
    // Starts the editing directly on the scene, without a double click. The selection must have
    // been delivered before, or its late arrival could disturb the edit state.
    mWorkspace->scene()->setEditingItemGraphics(view, view->scenePos(), false);
    QApplication::processEvents();
    QCOMPARE(mWorkspace->scene()->editItemGraphics(), view);

    SensitiveSideBar* sideBar = mWorkspace->widget->sensitiveSideBar();
    // Waits out the rebuild caused by the first selection. Otherwise a pending update seen further
    // down could not be told from one caused by clearing the selection.
    QTRY_VERIFY(!sideBar->isUpdatePending());
    mWorkspace->scene()->clearSelection();
    QTRY_VERIFY(!DocumentManager::instance()->selectionChangeQueued());
    // Neither the workspace nor the menus heard of it.
    QVERIFY(!sideBar->isUpdatePending());
    QCOMPARE(mWorkspace->scene()->editItemGraphics(), view);

    // A selection that is not empty still reaches the workspace while the text box is edited: the
    // side bar's rebuild is pending, or on a busy machine has already run.
    const QList<QTimer*> timers = sideBar->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    int rebuilds = 0;
    // Serves as the context of the connections. It is declared after rebuilds and so destroyed
    // before it, which cuts the connections before the counter they write to is gone.
    QObject counting;
    for (QTimer* timer : timers) {
        if (timer->isSingleShot())
            connect(timer, &QTimer::timeout, &counting, [&rebuilds] { ++rebuilds; });
    }
    view->setSelected(true);
    QTRY_VERIFY(!DocumentManager::instance()->selectionChangeQueued());
    // Two accepted outcomes, because the single-shot timer may already have fired while the line
    // above was handling events; looking at the pending state alone would fail now and then.
    QVERIFY(sideBar->isUpdatePending() || rebuilds > 0);
}

void TestItemClipboard::linkLoadImageManagerLifetime()
{
    DocumentManager* manager = DocumentManager::instance();
    // Needs a process in which the start has not been completed. The start is completed a few
    // lines below and is not taken back, so no test that needs the earlier state may come after
    // this one.
    QVERIFY(!manager->startCompleted());
    QCOMPARE(manager->linkLoadImageManager(), nullptr);

    // The workspace's project is open until here and would show up in the list of open projects
    // that must be empty below.
    mWorkspace.reset();
    manager->startApplicationStage3();
    QVERIFY(manager->startCompleted());
    // The guarded pointer turns null when the object is deleted, which is how the check after
    // closing sees that it is gone.
    QPointer<ImageManager> first = manager->linkLoadImageManager();
    QVERIFY(first);
    QCOMPARE(manager->linkLoadImageManager(), first.data());
    // The hidden project joins nothing the user sees.
    QVERIFY(manager->openProjects().isEmpty());

    QVERIFY(manager->onCloseAll(false));
    QVERIFY(!first);
    // Closing everything ends one manager but not the service: the next request makes a new one.
    QVERIFY(manager->linkLoadImageManager());
}

void TestItemClipboard::firstStartMakesTheFile()
{
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    // Loading creates the missing file straight away, before anything is added.
    QVERIFY(QFileInfo::exists(clipboardPath()));
    QCOMPARE(clipboard.clipboardSavePath(), clipboardPath());
    DbFile file;
    QString error;
    // A second container opens the file while the column still holds it, so the file on disk must
    // already be complete.
    QCOMPARE(file.open(clipboardPath(), &error), DbFile::DocumentTypeProject);
    QVERIFY(clipboard.clipboardProject());
    QVERIFY(clipboard.clipboardLayer());
    QCOMPARE(clipboard.width(), ItemClipboardWidget::kWidthWithoutItems);
    QCOMPARE(clipboard.gridCount(), 0);
    // An index past the end of an empty grid gives null.
    QVERIFY(clipboard.grid()->gridItemForIndex(0) == nullptr);
}

void TestItemClipboard::addedBoxesSurviveARestart()
{
    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* a = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    TextItem* b = textBox(*mWorkspace, sheet, QPointF(100, 10));
    ImageItem* c = photoBox(*mWorkspace, sheet, Qt::blue, QPointF(200, 10));
    // The text box has no photo, so its entry is expected to carry an empty hash, which must also
    // survive the saving.
    const QList<QString> expected{a->imageHash(), QString(), c->imageHash()};
    {
        // The column goes at the end of this block, so the second one can know the entries only
        // from the file.
        ItemClipboardWidget clipboard;
        clipboard.loadItems();
        auto copy = [](Item* item) { return Storable::clone<Item>(item); };
        auto raw = [this](ImageItem* item) { return mWorkspace->project->imageRawDataList({item}); };
        clipboard.addItem({copy(a)}, {QPixmap(8, 8)}, raw(a));
        // An add during the animation would be held back. Waiting here keeps the two adds apart
        // and their order fixed.
        QTRY_VERIFY(!clipboard.grid()->animationIsRunning());
        // Items and pixmaps go in pairs, while the raw data covers only the boxes that have a
        // photo: here two items and one photo.
        clipboard.addItem({copy(b), copy(c)}, {QPixmap(8, 8), QPixmap(8, 8)}, raw(c));
        QTRY_COMPARE(clipboard.gridCount(), 3);
    }

    ItemClipboardWidget restarted;
    restarted.loadItems();
    QCOMPARE(restarted.gridCount(), 3);
    const QList<ItemClipBoardItem*> entries = restarted.items();
    QCOMPARE(entries.at(0)->item->metaObject()->className(), a->metaObject()->className());
    QCOMPARE(entries.at(1)->item->metaObject()->className(), b->metaObject()->className());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(entries.at(i)->imageHash, expected.at(i));
        // The preview pictures must come back as well, not just the boxes.
        QVERIFY(!entries.at(i)->pixmap.isNull());
        QVERIFY(entries.at(i)->item->layer() == restarted.clipboardLayer());
    }
    QVERIFY(clipboardFileHoldsImage(a->imageHash()));
    QVERIFY(clipboardFileHoldsImage(c->imageHash()));
    // Compares the photo's bytes with those in the original project, as a matching hash alone
    // would not show that the right data was stored.
    QCOMPARE(restarted.clipboardProject()->dbFile()->imageData(a->imageHash()),
             mWorkspace->project->dbFile()->imageData(a->imageHash()));
}

void TestItemClipboard::deletedBoxTakesItsPhoto()
{
    Sheet* sheet = mWorkspace->sheet(3);
    QList<ImageItem*> boxes{photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10)),
                            photoBox(*mWorkspace, sheet, Qt::green, QPointF(100, 10)),
                            photoBox(*mWorkspace, sheet, Qt::blue, QPointF(200, 10))};
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    QList<Item*> copies;
    QList<QPixmap> pixmaps;
    QList<ImageItem*> images;
    for (ImageItem* box : boxes) {
        copies << Storable::clone<Item>(box);
        pixmaps << QPixmap(8, 8);
    }
    for (ImageItem* box : boxes)
        images << box;
    clipboard.addItem(copies, pixmaps, mWorkspace->project->imageRawDataList(images));
    QCOMPARE(clipboard.gridCount(), 3);
    // Taken while the copy still exists: the column owns it after addItem, and the check near the
    // end needs to see it deleted.
    QPointer<Item> removed = copies.at(1);

    // Calls the handler that the grid uses for a deletion, without a click. Index 1 is the middle
    // box.
    clipboard.gridWillDeleteIndices({1});
    QCOMPARE(clipboard.gridCount(), 2);
    QVERIFY(clipboardFileHoldsImage(boxes.at(0)->imageHash()));
    QVERIFY(clipboardFileHoldsImage(boxes.at(2)->imageHash()));
    // The kept backups of the clipboard still show B; its photo goes once they have rotated out.
    for (int save = 0; save < 10 && clipboardFileHoldsImage(boxes.at(1)->imageHash()); ++save)
        clipboard.saveItems();
    QVERIFY(!clipboardFileHoldsImage(boxes.at(1)->imageHash()));
    QVERIFY(clipboardFileHoldsImage(boxes.at(0)->imageHash()));
    QVERIFY(clipboardFileHoldsImage(boxes.at(2)->imageHash()));
    // Nothing keeps the removed box: the clipboard has no undo.
    QCOMPARE(clipboard.clipboardProject()->undoStack()->count(), 0);
    QVERIFY(!removed);

    ItemClipboardWidget restarted;
    restarted.loadItems();
    QCOMPARE(restarted.gridCount(), 2);
    // The third box has moved up to index 1.
    QCOMPARE(restarted.items().at(1)->imageHash, boxes.at(2)->imageHash());
}

void TestItemClipboard::deleteKeyOnlyWithASelection()
{
    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* box = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    clipboard.resize(ItemClipboardWidget::kWidthWithItems, 400);
    clipboard.show();
    // The keys are sent to the view of a shown window, so the test waits until it is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&clipboard));
    // Two copies of one box share one photo, so the raw data holds it once.
    clipboard.addItem({Storable::clone<Item>(box), Storable::clone<Item>(box)}, {QPixmap(8, 8), QPixmap(8, 8)},
                      mWorkspace->project->imageRawDataList({box}));
    QTRY_VERIFY(!clipboard.grid()->animationIsRunning());
    clipboard.view()->setFocus();

    // Nothing is selected yet, so the key must not fall back to deleting the last or the first
    // entry.
    QTest::keyClick(clipboard.view(), Qt::Key_Delete);
    QCOMPARE(clipboard.gridCount(), 2);

    clipboard.grid()->setSelectedIndices({0});
    QVERIFY(clipboard.deleteButton()->isEnabled());
    QTest::keyClick(clipboard.view(), Qt::Key_Delete);
    QCOMPARE(clipboard.gridCount(), 1);
    // The entry goes without a question: no dialog may be open after the key.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestItemClipboard::widthsFollowEntries()
{
    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* box = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    clipboard.show();
    // The tests use plain numbers for the three widths: 34 for the bare column, 86 with entries
    // and 310 when opened.
    QCOMPARE(clipboard.width(), 34);
    QVERIFY(clipboard.deleteButton()->isHidden());

    clipboard.addItem({Storable::clone<Item>(box)}, {QPixmap(8, 8)}, {});
    QTRY_COMPARE(clipboard.width(), 86);
    QVERIFY(!clipboard.deleteButton()->isHidden());
    // With an entry but no selection the button is shown, yet disabled; it is enabled after a
    // selection, not after an add.
    QVERIFY(!clipboard.deleteButton()->isEnabled());
    QVERIFY(clipboard.titleLabel()->isHidden());
    clipboard.grid()->setSelectedIndices({0});
    QTRY_VERIFY(clipboard.deleteButton()->isEnabled());

    // The argument -1 toggles, so repeated calls go from 86 to 310, back to 86 and to 310 again.
    clipboard.collapseSideBar(-1);
    QTRY_COMPARE(clipboard.width(), 310);
    QVERIFY(!clipboard.titleLabel()->isHidden());
    clipboard.collapseSideBar(-1);
    QTRY_COMPARE(clipboard.width(), 86);
    clipboard.collapseSideBar(-1);
    QTRY_COMPARE(clipboard.width(), 310);

    // Deletes the selected and last entry while the column is open. It must drop from 310 to 34,
    // not to the 86 that it had before opening.
    clipboard.onDeleteItem();
    QTRY_COMPARE(clipboard.width(), 34);
    QVERIFY(clipboard.deleteButton()->isHidden());
    QVERIFY(clipboard.titleLabel()->isHidden());
    // Toggling an empty column returns to the bare chevron.
    clipboard.collapseSideBar(-1);
    QTRY_COMPARE(clipboard.width(), 310);
    clipboard.collapseSideBar(-1);
    QTRY_COMPARE(clipboard.width(), 34);
}

void TestItemClipboard::unreadableFileIsSetAside()
{
    const QByteArray garbage("this was never a container, but it is the user's");
    // Must be written before loadItems, which is when the file is read.
    QVERIFY(writeBytes(clipboardPath(), garbage));
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    QVERIFY(clipboard.clipboardProject());

    const QStringList aside = QDir(ApplicationDirectories::applicationClipboardDirectory())
                                  .entryList({QStringLiteral("applicationclipboard.bin.unreadable-*")}, QDir::Files);
    // Exactly one file set aside, at a name that begins with the clipboard's own; what follows the
    // dash is left open.
    QCOMPARE(aside.size(), 1);
    const QString asidePath = ApplicationDirectories::applicationClipboardDirectory() + QLatin1Char('/') + aside.first();
    QCOMPARE(fileBytes(asidePath), garbage);
    // The message names the new place, so the file can be found again.
    QVERIFY(logged(asidePath));
    DbFile file;
    QString error;
    // A fresh and valid container has taken the old path, so the column works on after the damaged
    // file was moved.
    QCOMPARE(file.open(clipboardPath(), &error), DbFile::DocumentTypeProject);
}

void TestItemClipboard::themePackFileLeavesNoProject()
{
    const QDir packs(ApplicationDirectories::themePackDirectoryResource());
    const QFileInfoList packFiles = packs.entryInfoList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Name);
    QVERIFY(!packFiles.isEmpty());
    // A theme pack is a readable file of another kind than a project. Unlike garbage it is neither
    // set aside nor replaced; the column simply stays without a project.
    QVERIFY(QFile::copy(packFiles.first().filePath(), clipboardPath()));
    const QByteArray before = fileBytes(clipboardPath());

    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* box = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    {
        ItemClipboardWidget clipboard;
        clipboard.loadItems();
        QVERIFY(!clipboard.clipboardProject());
        QVERIFY(!clipboard.clipboardLayer());
        // Guarded so that the refusal can be checked: addItem takes over the copy even when it
        // cannot store it, and must then delete it.
        QPointer<Item> copy = Storable::clone<Item>(box);
        clipboard.addItem({copy.data()}, {QPixmap(8, 8)}, {});
        QVERIFY(logged(QStringLiteral("the clipboard has no layer to store the items in")));
        QCOMPARE(clipboard.gridCount(), 0);
        QVERIFY(!copy);
    }
    // Read after the column is gone, so neither the refused add nor the closing may have written
    // to the file.
    QCOMPARE(fileBytes(clipboardPath()), before);
}

void TestItemClipboard::addDuringTheGridAnimationWaits()
{
    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* box = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    ItemClipboardWidget clipboard;
    clipboard.loadItems();
    clipboard.resize(ItemClipboardWidget::kWidthWithItems, 600);
    clipboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clipboard));
    // The new cell flies in.
    clipboard.addItem({Storable::clone<Item>(box)}, {QPixmap(8, 8)}, {});
    // The second add must fall into the running animation, so the test waits for its start and not
    // for its end.
    QTRY_VERIFY(clipboard.grid()->animationIsRunning());

    clipboard.addItem({Storable::clone<Item>(box)}, {QPixmap(8, 8)}, {});
    // The add is kept aside: one waiting, and still one entry in the grid. Once the animation is
    // over it moves in by itself, giving two entries and none waiting.
    QCOMPARE(clipboard.pendingAdds(), 1);
    QCOMPARE(clipboard.gridCount(), 1);
    QTRY_COMPARE(clipboard.gridCount(), 2);
    QCOMPARE(clipboard.pendingAdds(), 0);
    ItemClipboardWidget restarted;
    restarted.loadItems();
    // The delayed add has been saved too, not just shown.
    QCOMPARE(restarted.gridCount(), 2);
}

void TestItemClipboard::addFromTheManagerCopiesAndCounts_data()
{
    QTest::addColumn<bool>("wasOn");
    QTest::addColumn<QStringList>("events");
    // The order of the events is part of the check: the add is counted first, and switching on the
    // column is counted after it. A column that is already on gives one event.
    QTest::newRow("column off: switched on after the count")
        << false << QStringList{QStringLiteral("AddObjectToClipboard"), QStringLiteral("ActivateClipboard")};
    QTest::newRow("column on: stays on") << true << QStringList{QStringLiteral("AddObjectToClipboard")};
}

void TestItemClipboard::addFromTheManagerCopiesAndCounts()
{
    QFETCH(bool, wasOn);
    QFETCH(QStringList, events);

    DocumentManager* manager = DocumentManager::instance();
    ItemClipboardWidget* clipboard = manager->itemClipboardWidget();
    // Loaded once for the run, as the start does; a second load keeps what is there.
    clipboard->loadItems();
    Project* loaded = clipboard->clipboardProject();
    clipboard->loadItems();
    QCOMPARE(clipboard->clipboardProject(), loaded);
    // The manager's column lives on between the rows and keeps its entries, so the second row
    // starts with the box of the first. The count is therefore compared with this value and not
    // with a fixed number.
    const int before = clipboard->gridCount();
    Sheet* sheet = mWorkspace->sheet(3);
    ImageItem* box = photoBox(*mWorkspace, sheet, Qt::red, QPointF(10, 10));
    UserDefault::setItemClipboardActive(wasOn);
    // Made after the setting has been changed, so only events from the add itself are recorded.
    QSignalSpy recorded(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    manager->addItemToClipboardWidget({box});
    QTRY_COMPARE(clipboard->gridCount(), before + 1);
    ItemClipBoardItem* entry = clipboard->items().last();
    // The entry must hold a copy. If it were the box itself, the column would share an item with
    // the user's sheet.
    QVERIFY(entry->item && entry->item != box);
    QCOMPARE(entry->imageHash, box->imageHash());
    QVERIFY(!entry->pixmap.isNull());
    // The original stays where it was.
    QCOMPARE(box->layer(), sheet->currentLayer());
    QVERIFY(clipboard->clipboardProject()->dbFile()->imageExists(box->imageHash()));
    QStringList actions;
    for (const QList<QVariant>& event : recorded)
        actions << event.at(1).toString();
    // The second argument of the signal is compared, as a whole list, so an extra or a missing
    // event fails as well.
    QCOMPARE(actions, events);
    // Holds for both rows: an add leaves the column switched on whatever it was before.
    QVERIFY(UserDefault::itemClipboardActive());
}

QTEST_MAIN(TestItemClipboard)
#include "tst_itemclipboard.moc"
