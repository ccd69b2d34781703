/*
 * Drives the layout switcher in a shown popover and checks which layouts its two grids offer, what
 * choosing one does to the page, and how own layouts are saved, renamed and deleted. Before a test
 * runs, a fresh master pack is written from kLayouts into a temporary folder and the pack manager
 * is made to load it. A test then builds a one-page book, opens the popover over it and acts
 * through clicks, keys or direct calls on the grids. Results are read back from the grids, the
 * page, the undo stack and, for own layouts, the pack file. Modal boxes are answered by a
 * ModalAnswerer that has to exist before the action that raises them.
 */
#include "SwitcherFixture.h"

#include "model/page/TextItem.h"
#include "model/persistence/Document.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/FilterButtonToggle.h"
#include "widgets/workspace/LayoutDeleteButton.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"
#include "widgets/workspace/LayoutSwitcherGridItem.h"

#include "TestSupport.h"

#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>

#include <unistd.h>

using namespace switcher;

namespace {

// 3, 5, 6 and 7 image boxes, then two images with two texts.
const QStringList kLayouts = {QStringLiteral("LLL"), QStringLiteral("LLLLL"), QStringLiteral("LLLLLL"),
                              QStringLiteral("LLLLLLL"), QStringLiteral("LLTT")};

// Reduces the sheets a grid offers to their numbers of image boxes, in grid order, so a filter
// result can be compared as one list. A null sheet gives -1, which no real count can equal, so it
// shows up as a failed comparison.
QList<int> imageCounts(const QList<Sheet*>& sheets)
{
    QList<int> counts;
    for (const Sheet* sheet : sheets)
        counts.append(sheet ? imageCount(sheet) : -1);
    return counts;
}

// The sheet's boxes as "class x y w h", to tell whether a layout was applied.
QStringList snapshot(const Sheet* sheet)
{
    // Only class, position and size go into the lines, in the order the sheet lists its items. A
    // change of a box's content alone does not show, while a change in the order of unlike boxes
    // does.
    QStringList lines;
    for (const Item* item : sheet->itemsOfType<Item>()) {
        lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(QLatin1String(item->metaObject()->className()))
                         .arg(item->pos().x())
                         .arg(item->pos().y())
                         .arg(item->size().width())
                         .arg(item->size().height()));
    }
    return lines;
}

// The index of the first template sheet with exactly these boxes.
Sheet* templateWith(const QString& letters)
{
    // The lookup goes by position: installMasterPack adds one sheet per entry of kLayouts in the
    // same order, so "LLTT" at index 4 is the template's sheet 4. Letters that are not in the list
    // give index -1 and thus a null pointer, which callers have to check before use.
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(layout::product(kBook));
    const int at = int(kLayouts.indexOf(letters));
    return templ && at >= 0 && at < templ->sheets().size() ? templ->sheets().at(at) : nullptr;
}

// A layout switcher shown in a popover of the size the workspace gives it.
struct Popover {
    // The popover is shown and the event queue run once before a test looks at it, because
    // isVisible() is true only when the ancestors are shown too. Tests declare the project first
    // and the Popover after it, so the popover is destroyed before the project it displays.
    explicit Popover(Project* project, ThemePack::ThemePackElementType type = ThemePack::FullSheetLayout)
    {
        switcher = new LayoutSwitcher(project, type, nullptr);
        popover = std::make_unique<PopOverNew>(switcher, false, true, nullptr);
        popover->setFixedSize(300, 600);
        popover->show();
        QApplication::processEvents();
    }
    LayoutSwitcher* switcher = nullptr;
    std::unique_ptr<PopOverNew> popover;
};

// Goes from the cell's own coordinates to the scene and from there to the viewport. The point is
// therefore only right for mouse events sent to view()->viewport(), not to the view. The index
// must name an existing cell, as the item is used unchecked.
QPoint cellCentre(LayoutSwitcherGrid* grid, int index)
{
    GridDelegateItem* cell = grid->grid()->gridItemForIndex(index);
    return grid->view()->mapFromScene(cell->mapToScene(cell->rect().center()));
}

} // namespace

// QTest finds the private slots by name and fills a test's table from the slot with the same name
// plus _data. init() and cleanup() run around each data row, not just around each function, so the
// five rows of applyingAsksAboutLostBoxes get five fresh packs.
class TestLayoutSwitcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void initialStateAndVisibility_data();
    void initialStateAndVisibility();
    void filterKeepsLayoutsByImageCount_data();
    void filterKeepsLayoutsByImageCount();
    void automaticLayoutOffersCombinationsAndSkipsTheOneInUse();
    void applyingAsksAboutLostBoxes_data();
    void applyingAsksAboutLostBoxes();
    void noTemplateShowsTheEmptyLabel();
    void saveAsLayoutKeepsThePageOnDisk();
    void saveAsLayoutOnAFullDiskKeepsTheFile();
    void hoverButtonDeletesAndKeepsTheSelection();
    void renameChangesOnlyForANewName_data();
    void renameChangesOnlyForANewName();
    void keysAndContextMenuOnlyInTheOwnGrid();
    void backgroundRectFollowsProductAndType_data();
    void backgroundRectFollowsProductAndType();
    void deleteButtonBoundsInLogicalPixels();
    void thumbnailsRenderOnce();
    void followsTheSheetInUse();

private:
    // Holds the master pack of the running test. The directory is deleted with this object, so it
    // has to stay until the manager that loaded the pack has been reset.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestLayoutSwitcher::initTestCase()
{
    // Containers record the program's version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Has to come before the first init(), which builds its pack from a product.
    ProductManager::instance()->loadProducts();
}

void TestLayoutSwitcher::init()
{
    // The X characters are replaced to give a unique folder name for each run of init(). A failed
    // check here makes QTest skip the test function itself.
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/packs-XXXXXX"));
    QVERIFY(mDir->isValid());
    QVERIFY(installMasterPack(mDir->path(), kLayouts));
}

void TestLayoutSwitcher::cleanup()
{
    // The manager goes first, so that none is left working on packs in the folders removed below.
    // Emptying the user's pack folder matters as much: a layout saved by one test would otherwise
    // turn up in the next, where counts such as one own layout after one onAddLayout() are
    // expected.
    ThemePackManager::resetInstanceForTesting();
    ApplicationDirectories::overrideThemePackDirectoryResource(QString());
    QDir(ApplicationDirectories::themePackDirectoryUser()).removeRecursively();
    mDir.reset();
}

void TestLayoutSwitcher::initialStateAndVisibility_data()
{
    // Apart from the product and the automatic mode, the columns are expected states: ownShown
    // stands for both the tab of own layouts and the save button, captions for the master grid
    // alone. Names and types must match the QFETCH lines of the test.
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("filterShown");
    QTest::addColumn<bool>("ownShown");
    QTest::addColumn<bool>("captions");

    QTest::newRow("book") << kBook << false << true << true << false;
    QTest::newRow("automatic layout") << kBook << true << false << false << false;
    QTest::newRow("photo print") << QStringLiteral("photoprint_10x15") << false << false << true << true;
}

void TestLayoutSwitcher::initialStateAndVisibility()
{
    QFETCH(QString, productId);
    QFETCH(bool, autoLayout);
    QFETCH(bool, filterShown);
    QFETCH(bool, ownShown);
    QFETCH(bool, captions);

    // This check precedes book(), which needs the product; a catalogue without it skips the row
    // instead of failing it.
    if (!ProductManager::instance()->productForId(productId))
        QSKIP("product not in the catalogue");
    std::unique_ptr<Project> project = book(QStringLiteral("LLL"), 0, productId);
    project->lockUndoStack();
    project->setAutoLayoutActive(autoLayout);
    project->unlockUndoStack();
    Popover shown(project.get());
    LayoutSwitcher* s = shown.switcher;

    QCOMPARE(s->chooseTab()->text(), QStringLiteral("Layout wählen"));
    QCOMPARE(s->ownTab()->text(), QStringLiteral("Eigene Layouts"));
    QCOMPARE(s->chooseTab()->objectName(), QStringLiteral("switchButton"));
    QVERIFY(s->chooseTab()->isChecked());
    QVERIFY(!s->ownTab()->isChecked());
    QCOMPARE(s->stack()->currentWidget(), s->masterGrid());
    QCOMPARE(s->filterButtons()->isVisible(), filterShown);
    QCOMPARE(s->ownTab()->isVisible(), ownShown);
    QCOMPARE(s->saveButton()->isVisible(), ownShown);
    QCOMPARE(s->masterGrid()->grid()->showCaptions(), captions);
    // These three hold in each row: the own grid has captions and reacts to the Delete key, the
    // master grid never does the latter.
    QVERIFY(s->ownGrid()->grid()->showCaptions());
    QVERIFY(!s->masterGrid()->grid()->deleteKeyEnabled());
    QVERIFY(s->ownGrid()->grid()->deleteKeyEnabled());

    QStringList texts, names;
    for (const FlatImageButton* button : s->filterButtons()->buttons()) {
        texts << button->text();
        names << button->objectName();
    }
    // The button's position equals its filter value: "All" is 0, "4" is 4 and "6+" is 6. The
    // filter test relies on this when it picks a button by number.
    QCOMPARE(texts, QStringList({"All", "1", "2", "3", "4", "5", "6+"}));
    QCOMPARE(names.first(), QStringLiteral("filterButtonFirst"));
    QCOMPARE(names.last(), QStringLiteral("filterButtonLast"));
    // Seven buttons less the first and the last, which have object names of their own, leave five.
    QCOMPARE(names.count(QStringLiteral("filterButton")), 5);
    QVERIFY(s->filterButtons()->buttons().first()->isChecked());

    // The tabs change the grid; the chosen tab stays when the popover opens again.
    QTest::mouseClick(s->ownTab(), Qt::LeftButton);
    // With automatic layout the tab is hidden, so the effect of the click is only checked where
    // the tab can be seen.
    if (ownShown) {
        QCOMPARE(s->stack()->currentWidget(), s->ownGrid());
        QVERIFY(s->ownTab()->isChecked() && !s->chooseTab()->isChecked());
        shown.popover->hide();
        shown.popover->show();
        QCOMPARE(s->stack()->currentWidget(), s->ownGrid());
    }
}

void TestLayoutSwitcher::filterKeepsLayoutsByImageCount_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("counts");

    // The counts are in pack order and come from kLayouts: "LLL" gives 3 and "LLTT" gives 2, since
    // texts do not count. The last filter is open at the top and keeps 6 as well as 7, the others
    // match exactly. No layout has four images, which covers the empty result.
    QTest::newRow("All") << 0 << QList<int>{3, 5, 6, 7, 2};
    QTest::newRow("2") << 2 << QList<int>{2};
    QTest::newRow("5") << 5 << QList<int>{5};
    QTest::newRow("4: none") << 4 << QList<int>{};
    QTest::newRow("6+") << 6 << QList<int>{6, 7};
}

void TestLayoutSwitcher::filterKeepsLayoutsByImageCount()
{
    QFETCH(int, filter);
    QFETCH(QList<int>, counts);

    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcher* s = shown.switcher;
    QTest::mouseClick(s->filterButtons()->buttons().at(filter), Qt::LeftButton);
    LayoutSwitcherGrid* grid = s->masterGrid();
    // One click has to set the filter on both grids, although only the master grid is on show.
    QCOMPARE(grid->filter(), filter);
    QCOMPARE(s->ownGrid()->filter(), filter);
    QCOMPARE(imageCounts(grid->layoutSheets()), counts);
    QCOMPARE(grid->grid()->containers().size(), counts.size());
    // Label and view take turns: an empty result shows the label in place of the view, and the
    // other way round.
    QCOMPARE(grid->emptyLabel()->isVisible(), counts.isEmpty());
    QCOMPARE(grid->view()->isVisible(), !counts.isEmpty());
    // The buttons exclude each other, so after the click just the one at the filter's position may
    // be checked, "All" included.
    for (int i = 0; i < s->filterButtons()->buttons().size(); ++i)
        QCOMPARE(s->filterButtons()->buttons().at(i)->isChecked(), i == filter);
}

void TestLayoutSwitcher::automaticLayoutOffersCombinationsAndSkipsTheOneInUse()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LLTT"));
    Sheet* page = project->currentSheet();
    Sheet* inUse = templateWith(QStringLiteral("LLTT"));
    QVERIFY(inUse);
    project->lockUndoStack();
    project->setAutoLayoutActive(true);
    // Marks the template sheet as the layout the page already has. The choice of this sheet
    // further down must then be recognised by its id and do nothing.
    page->setThemePackSheetId(ThemePack::FullSheetLayout, inUse->sheetId());
    project->unlockUndoStack();

    Popover shown(project.get());
    LayoutSwitcherGrid* grid = shown.switcher->masterGrid();
    // Only the layout for two photos and two texts fits the page's boxes; it is the one in use.
    QCOMPARE(grid->layoutSheets(), QList<Sheet*>{inUse});
    // The layout in use is selected as soon as the popover opens, without a click.
    QCOMPARE(grid->grid()->selectedIndices(), QList<int>{0});

    const QStringList before = snapshot(page);
    const int steps = project->undoStack()->count();
    // The log is emptied and the handler set right around the click, so a message found in it can
    // only stem from that span. Passing nullptr afterwards brings Qt's default handler back; until
    // then other output would be captured too.
    sLog.clear();
    qInstallMessageHandler(captureMessage);
    grid->gridDidClickOnIndex(0);
    qInstallMessageHandler(nullptr);
    QVERIFY(sLog.contains(QStringLiteral("same layout. Skip applying")));
    // Skipping means no undo step and an unchanged page, yet the popover closes as it does after a
    // real choice.
    QCOMPARE(project->undoStack()->count(), steps);
    QCOMPARE(snapshot(page), before);
    QVERIFY(!shown.popover->isVisible());
}

void TestLayoutSwitcher::applyingAsksAboutLostBoxes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("questions");

    // Three texts against two text boxes lose one; the single image finds room in two image boxes,
    // so only the texts are asked about.
    QTest::newRow("three texts onto two, No")
        << QStringLiteral("LTTT") << 0 << QStringLiteral("LLTT") << false
        << QStringList{QStringLiteral("With changing the themepack, 1 textboxes will be lost. Proceed?")};
    // The layouts have no line boxes, so a line is lost even where the seven image boxes leave
    // plenty of room for the one image.
    QTest::newRow("a line onto a larger layout, No")
        << QStringLiteral("L") << 1 << QStringLiteral("LLLLLLL") << false
        << QStringList{QStringLiteral("With changing the themepack, 1 lineboxes will be lost. Proceed?")};
    // Page against layout gives 3 - 2 = 1 text, 2 - 0 = 2 lines and 5 - 2 = 3 images. The list
    // also fixes the order of the questions: texts, lines, images.
    QTest::newRow("everything too much, Yes to all")
        << QStringLiteral("LLLLLTTT") << 2 << QStringLiteral("LLTT") << true
        << QStringList{QStringLiteral("With changing the themepack, 1 textboxes will be lost. Proceed?"),
                       QStringLiteral("With changing the themepack, 2 lineboxes will be lost. Proceed?"),
                       QStringLiteral("With changing the themepack, 3 imageboxes will be lost. Proceed?")};
    QTest::newRow("images too much, No")
        << QStringLiteral("LLLL") << 0 << QStringLiteral("LLL") << false
        << QStringList{QStringLiteral("With changing the themepack, 1 imageboxes will be lost. Proceed?")};
    // No question may come up here. The yes flag then only sends the test into the branch that
    // expects the layout to be applied.
    QTest::newRow("nothing lost") << QStringLiteral("L") << 0 << QStringLiteral("LLL") << true << QStringList{};
}

void TestLayoutSwitcher::applyingAsksAboutLostBoxes()
{
    QFETCH(QString, page);
    QFETCH(int, lines);
    QFETCH(QString, layout);
    QFETCH(bool, yes);
    QFETCH(QStringList, questions);

    std::unique_ptr<Project> project = book(page, lines);
    Sheet* current = project->currentSheet();
    Popover shown(project.get());
    LayoutSwitcherGrid* grid = shown.switcher->masterGrid();
    // Index in the grid, not in the pack. A layout the grid does not offer gives -1 and stops the
    // test here, before the click uses the index.
    const int index = int(grid->layoutSheets().indexOf(templateWith(layout)));
    QVERIFY(index >= 0);

    const QStringList before = snapshot(current);
    const int steps = project->undoStack()->count();
    // Must exist before the click: the question boxes run their own event loop inside
    // gridDidClickOnIndex(), and the answerer's timer is what closes them there. When the call
    // returns, texts is expected to be complete.
    ModalAnswerer answerer(yes ? QMessageBox::Yes : QMessageBox::No);
    grid->gridDidClickOnIndex(index);
    QCOMPARE(answerer.texts, questions);
    QVERIFY(!shown.popover->isVisible());

    if (!yes) {
        // One No is enough to leave the boxes and the undo stack untouched, though the popover has
        // closed all the same.
        QCOMPARE(snapshot(current), before);
        QCOMPARE(project->undoStack()->count(), steps);
        return;
    }
    // The page takes the layout's number of image boxes, not its own: one image on "LLL" ends with
    // three boxes, five images on "LLTT" with two.
    QCOMPARE(imageCount(current), imageCount(templateWith(layout)));
    QCOMPARE(current->itemsOfType<LineItem>().size(), 0);
    // However many kinds of boxes were lost, the change is a single undo step, so one undo has to
    // restore them together.
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("themepack changed"));
    // One step brings the page back as it was.
    project->undoStack()->undo();
    QCOMPARE(snapshot(current), before);
}

void TestLayoutSwitcher::noTemplateShowsTheEmptyLabel()
{
    // A product the pack holds no template for.
    std::unique_ptr<Project> project = book(QStringLiteral("L"), 0, QStringLiteral("book_30x30"));
    Popover shown(project.get());
    // The master pack has a template for kBook only, and no own layout has been saved in this
    // test, so both grids are empty. Visibility is checked below for the master grid alone, as it
    // is the page of the stack on show.
    for (LayoutSwitcherGrid* grid : {shown.switcher->masterGrid(), shown.switcher->ownGrid()}) {
        QVERIFY(grid->layoutSheets().isEmpty());
        QCOMPARE(grid->emptyLabel()->text(), QStringLiteral("No Themepacks available"));
    }
    QVERIFY(shown.switcher->masterGrid()->emptyLabel()->isVisible());
    QVERIFY(!shown.switcher->masterGrid()->view()->isVisible());
}

void TestLayoutSwitcher::saveAsLayoutKeepsThePageOnDisk()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LLS"));
    Popover shown(project.get());
    LayoutSwitcher* s = shown.switcher;
    // The spy records only what is emitted after its creation, so it has to come before the click
    // on the save button.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    QTest::mouseClick(s->saveButton(), Qt::LeftButton);
    // Saving also switches to the tab of own layouts, where the new layout is shown and selected.
    QVERIFY(s->ownTab()->isChecked() && !s->chooseTab()->isChecked());
    QCOMPARE(s->stack()->currentWidget(), s->ownGrid());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::Project);
    QCOMPARE(events.first().at(1).toString(), QStringLiteral("CreateNewDoublePageLayout"));

    LayoutSwitcherGrid* own = s->ownGrid();
    QCOMPARE(own->layoutSheets().size(), 1);
    Sheet* added = own->layoutSheets().first();
    // All three boxes of "LLS" count as images here.
    QCOMPARE(imageCount(added), 3);
    QCOMPARE(own->grid()->selectedIndices(), QList<int>{0});
    QVERIFY(own->view()->isVisible());
    // The master grid is no place for own layouts.
    QVERIFY(!s->masterGrid()->layoutSheets().contains(added));

    // The layout is in the pack file, not only in memory.
    ThemePack* pack = ThemePackManager::instance()->layoutThemePack();
    QVERIFY(pack);
    const QString path = pack->dbFile()->filePath();
    QString error;
    // Opens the file a second time, separate from the pack the manager holds, so the checks below
    // see what was written and not the manager's objects.
    std::unique_ptr<Document> reread(Document::createFromFile(path, &error));
    ThemePack* copy = Document::toThemePack(reread.get());
    QVERIFY2(copy, qPrintable(error));
    // value(0) turns an empty list into a null pointer, so a missing template is reported by the
    // check below instead of an index error.
    Project* templ = copy->projectsForProduct(layout::product(kBook)).value(0);
    QVERIFY(templ);
    QCOMPARE(templ->sheets().size(), 1);
    QCOMPARE(imageCount(templ->sheets().first()), 3);
}

void TestLayoutSwitcher::saveAsLayoutOnAFullDiskKeepsTheFile()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    // The small file system is mounted over the very folder where the manager keeps own layouts,
    // and it has to be in place before the manager makes its layout pack.
    const QString folder = ApplicationDirectories::themePackDirectoryUser();
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}), 0);
    // Whatever fails below, the pack file is closed and the mount goes.
    struct Unmount {
        // The test macros return from the function on failure, so the clean-up sits in a
        // destructor. Project and popover are declared later and are thus gone before the manager
        // is reset and the mount removed.
        QString folder;
        ~Unmount()
        {
            ThemePackManager::resetInstanceForTesting();
            // The -l option detaches the mount at once even if something still has a file open on
            // it.
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
        }
    } unmount{folder};
    // A manager of its own, whose layout pack is made on the small disk.
    QVERIFY(installMasterPack(mDir->path(), kLayouts));

    std::unique_ptr<Project> project = book(QStringLiteral("LLS"));
    Popover shown(project.get());
    LayoutSwitcherGrid* own = shown.switcher->ownGrid();
    // The first layout is saved while there is still room, so the pack file exists and holds one
    // sheet before the disk fills up.
    own->onAddLayout();
    QCOMPARE(own->layoutSheets().size(), 1);
    const QString path = ThemePackManager::instance()->layoutThemePack()->dbFile()->filePath();
    QVERIFY2(path.startsWith(folder), qPrintable(path));

    // Fill the disk to the last byte.
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray chunk(4096, 'x');
    // The flush belongs to the condition because QFile buffers writes: write() alone could report
    // success for bytes that never reach the disk. With 4 MiB the loop ends after at most 1024
    // chunks of 4096 bytes.
    while (filler.write(chunk) == chunk.size() && filler.flush()) {
    }
    filler.close();

    ModalAnswerer answerer(QMessageBox::Ok);
    own->onAddLayout();
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("The layout could not be saved.")});
    // Nothing is shown that the file does not hold.
    QCOMPARE(own->layoutSheets().size(), 1);
    // The pack in memory must have dropped the failed sheet as well, not only the grid.
    QCOMPARE(ThemePackManager::instance()->layoutThemePack()->projectsForProduct(layout::product(kBook)).value(0)->sheets().size(), 1);

    // Makes room again before the file is read back. It must still open and hold the one layout of
    // the first save.
    QFile::remove(filler.fileName());
    QString error;
    std::unique_ptr<Document> reread(Document::createFromFile(path, &error));
    ThemePack* copy = Document::toThemePack(reread.get());
    QVERIFY2(copy, qPrintable(error));
    Project* templ = copy->projectsForProduct(layout::product(kBook)).value(0);
    QVERIFY(templ);
    QCOMPARE(templ->sheets().size(), 1);
}

void TestLayoutSwitcher::hoverButtonDeletesAndKeepsTheSelection()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcherGrid* own = shown.switcher->ownGrid();
    // The own grid has to be on show, or its cells would get no hover and no click.
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    own->onAddLayout();
    own->onAddLayout();
    QCOMPARE(own->layoutSheets().size(), 2);
    Sheet* kept = own->layoutSheets().at(0);
    Sheet* doomed = own->layoutSheets().at(1);
    // Adding a layout selects the new one, so the selection is moved to the first cell. The second
    // is deleted later, and the selection must survive that.
    own->selectSheet(kept);
    QApplication::processEvents();
    const QStringList before = snapshot(project->currentSheet());
    const int steps = project->undoStack()->count();

    auto* cell = qobject_cast<LayoutSwitcherGridItem*>(own->grid()->gridItemForIndex(1));
    QVERIFY(cell);
    QTest::mouseMove(own->view()->viewport(), cellCentre(own, 1));
    // The button appears only once the hover has been handled, and the lines below use the
    // pointer, so the test waits for it.
    QTRY_VERIFY(cell->deleteButton());
    // The symbol sits in the cell's top right corner.
    const QRectF symbol = cell->deleteButton()->mapRectToScene(cell->deleteButton()->boundingRect());
    const QRectF cellRect = cell->mapRectToScene(cell->rect());
    // Three pixels in from the right and from the top, as in LayoutDeleteButton's bounds; one
    // pixel of difference is allowed.
    QVERIFY(qAbs(symbol.right() - (cellRect.right() - 3)) <= 1.0);
    QVERIFY(qAbs(symbol.top() - (cellRect.top() + 3)) <= 1.0);

    ModalAnswerer answerer(QMessageBox::Yes);
    QTest::mouseClick(own->view()->viewport(), Qt::LeftButton, {},
                      own->view()->mapFromScene(symbol.center()));
    // Waits because the question may come up after the click has returned; the same goes for the
    // removal checked below.
    QTRY_COMPARE(answerer.texts, QStringList{QStringLiteral("Do you really want to delete the layouts?")});
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("Warning")});
    QTRY_COMPARE(own->layoutSheets(), QList<Sheet*>{kept});
    QCOMPARE(own->grid()->selectedIndices(), QList<int>{0});
    // The press on the symbol applied no layout.
    QCOMPARE(snapshot(project->currentSheet()), before);
    QCOMPARE(project->undoStack()->count(), steps);
    Q_UNUSED(doomed);
}

void TestLayoutSwitcher::renameChangesOnlyForANewName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("new name") << QStringLiteral("Holidays") << true << true;
    // The layout's name is not known until it has been saved, so the column stays empty and the
    // test puts the current name in, going by the row's tag.
    QTest::newRow("same name") << QString() << true << false;
    QTest::newRow("empty") << QStringLiteral("") << true << false;
    QTest::newRow("cancelled") << QStringLiteral("Other") << false << false;
}

void TestLayoutSwitcher::renameChangesOnlyForANewName()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(bool, renamed);

    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcherGrid* own = shown.switcher->ownGrid();
    own->onAddLayout();
    Sheet* sheet = own->layoutSheets().value(0);
    QVERIFY(sheet);
    const QString before = sheet->layoutName();
    QVERIFY(!before.isEmpty());
    const QString path = ThemePackManager::instance()->layoutThemePack()->dbFile()->filePath();
    // Taken after the layout was added and before the renaming, so that any write in between shows
    // up.
    const QByteArray bytesBefore = fileBytes(path);

    const QString answer = QTest::currentDataTag() == QByteArray("same name") ? before : typed;
    // The button is of no use for a text input, which the answerer accepts or rejects according to
    // the last argument.
    ModalAnswerer answerer(QMessageBox::Ok, answer, accept);
    own->onRenameLayout();
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("Rename \"%1\"").arg(before)});
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("New name for Layout:")});
    // Only an accepted name that is neither empty nor the old one counts. In the other three rows
    // the pack file must stay the same byte for byte, so not even a save with equal content may
    // happen.
    QCOMPARE(sheet->layoutName(), renamed ? typed : before);
    QCOMPARE(own->grid()->selectedIndices(), QList<int>{0});
    if (!renamed)
        QCOMPARE(fileBytes(path), bytesBefore);
}

void TestLayoutSwitcher::keysAndContextMenuOnlyInTheOwnGrid()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcherGrid* own = shown.switcher->ownGrid();
    LayoutSwitcherGrid* master = shown.switcher->masterGrid();
    own->onAddLayout();
    QCOMPARE(own->layoutSheets().size(), 1);

    {
        // The master grid: no question on Delete, no menu on a right click.
        ModalAnswerer answerer(QMessageBox::No);
        // Something must be selected, or a missing question would prove nothing about the Delete
        // key.
        master->grid()->setSelectedIndices({0});
        QTest::keyClick(master->view(), Qt::Key_Delete);
        // Gives the answerer, which polls every 20 ms, several chances to meet a box before its
        // absence is checked.
        QTest::qWait(100);
        QVERIFY(answerer.texts.isEmpty());
        bool menuShown = false;
        bool looked = false;
        // Set up before the event is sent, because an open menu could hold up the call until it is
        // closed. The lambda writes to locals by reference, so the wait for looked also keeps them
        // alive until it has run.
        QTimer::singleShot(100, [&menuShown, &looked]() {
            if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = true;
                menu->close();
            }
            looked = true;
        });
        master->gridContextMenuEvent(0, master->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(looked);
        QVERIFY(!menuShown);
        QCOMPARE(master->layoutSheets().size(), kLayouts.size());
    }
    {
        // The own grid: the question comes, and No keeps the layout.
        QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
        ModalAnswerer answerer(QMessageBox::No);
        own->grid()->setSelectedIndices({0});
        QTest::keyClick(own->view(), Qt::Key_Delete);
        QTRY_COMPARE(answerer.texts, QStringList{QStringLiteral("Do you really want to delete the layouts?")});
        QCOMPARE(own->layoutSheets().size(), 1);
    }
    {
        // Its context menu offers Rename and Delete.
        QStringList offered;
        // No waiting is needed here: the menu keeps the call below from returning until this timer
        // has read the entries and closed it.
        QTimer::singleShot(100, [&offered]() {
            if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    offered << action->text();
                menu->close();
            }
        });
        own->gridContextMenuEvent(0, own->mapToGlobal(QPoint(20, 20)));
        QCOMPARE(offered, QStringList({QStringLiteral("Rename"), QStringLiteral("Delete")}));
    }
}

void TestLayoutSwitcher::backgroundRectFollowsProductAndType_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("elementType");
    QTest::addColumn<int>("position");

    // The left half is used for the wired product's left page and for the left side of a single
    // cover. An ordinary book gets the full background even for a left page layout, as the last
    // row shows, so neither product nor type decides alone. Enums travel as int and are cast back
    // in the test.
    QTest::newRow("wired, left page") << QStringLiteral("wired_a4") << QStringLiteral("DoublePageSheet")
                                      << int(Sheet::DoublePage) << int(ThemePack::LeftPageLayout)
                                      << int(DataTypes::LeftPage);
    QTest::newRow("single cover, left cover") << kBook << QStringLiteral("CoverSheet") << int(Sheet::SingleCoverSheet)
                                              << int(ThemePack::CoverLeftLayout) << int(DataTypes::LeftPage);
    QTest::newRow("book, double page") << kBook << QStringLiteral("DoublePageSheet") << int(Sheet::DoublePage)
                                       << int(ThemePack::FullSheetLayout) << int(DataTypes::FullPage);
    QTest::newRow("book, left page") << kBook << QStringLiteral("DoublePageSheet") << int(Sheet::DoublePage)
                                     << int(ThemePack::LeftPageLayout) << int(DataTypes::FullPage);
}

void TestLayoutSwitcher::backgroundRectFollowsProductAndType()
{
    QFETCH(QString, productId);
    QFETCH(QString, className);
    QFETCH(int, sheetType);
    QFETCH(int, elementType);
    QFETCH(int, position);

    std::unique_ptr<Project> templ = layout::project(productId);
    Sheet* sheet = layout::appendSheet(templ.get(), className, Sheet::Type(sheetType), QSizeF(600.0, 300.0));
    const QRectF expected = sheet->backgroundRect(DataTypes::BackgroundPosition(position));
    // A valid rectangle has a width and a height above zero, which also keeps the ratio at the end
    // from dividing by zero.
    QVERIFY(expected.isValid());
    LayoutSwitcherGridItem cell(0, nullptr, sheet, ThemePack::ThemePackElementType(elementType));
    QCOMPARE(cell.bgRect(), expected);
    QCOMPARE(cell.gridAspectRatio(), expected.width() / expected.height());
}

void TestLayoutSwitcher::deleteButtonBoundsInLogicalPixels()
{
    QPixmap picture(48, 48);
    picture.setDevicePixelRatio(2.0);
    const QSize size = LayoutDeleteButton::logicalSize(picture);
    // 48 device pixels at a ratio of 2 are 24 logical ones. The bounds follow from that with a
    // margin of 3: left is -(24 + 3) = -27, top is 3, and the right edge ends at -3, measured from
    // an origin in the cell's top right corner.
    QCOMPARE(size, QSize(24, 24));
    QCOMPARE(LayoutDeleteButton::boundsForSize(size), QRectF(-27, 3, 24, 24));
    // The shipped picture measures the same at this screen's ratio.
    LayoutDeleteButton button;
    QCOMPARE(button.boundingRect(), QRectF(-27, 3, 24, 24));
}

void TestLayoutSwitcher::thumbnailsRenderOnce()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcherGrid* grid = shown.switcher->masterGrid();
    QScrollBar* bar = grid->view()->verticalScrollBar();
    // Each grab paints the viewport, so three rounds between bottom and top bring the same cells
    // into view again and again. A thumbnail rendered anew on each paint would push its count
    // above one.
    for (int round = 0; round < 3; ++round) {
        bar->setValue(bar->maximum());
        grid->view()->viewport()->grab();
        bar->setValue(0);
        QImage shot = grid->view()->viewport()->grab().toImage();
        QVERIFY(!shot.isNull());
    }
    int painted = 0;
    for (int i = 0; i < grid->gridCount(); ++i) {
        auto* cell = qobject_cast<LayoutSwitcherGridItem*>(grid->grid()->gridItemForIndex(i));
        QVERIFY(cell);
        QVERIFY2(cell->renderCount() <= 1, qPrintable(QString::number(i)));
        painted += cell->renderCount();
    }
    // Cells that were never painted count zero and pass the check above, so without this line the
    // test would also pass if nothing had been rendered.
    QVERIFY(painted > 0);
}

void TestLayoutSwitcher::followsTheSheetInUse()
{
    std::unique_ptr<Project> project = book(QStringLiteral("LL"));
    Popover shown(project.get());
    LayoutSwitcherGrid* grid = shown.switcher->masterGrid();
    Sheet* target = templateWith(QStringLiteral("LLLLLL"));
    const int index = int(grid->layoutSheets().indexOf(target));
    // Above zero rather than at least zero, so the expected selection cannot be mistaken for the
    // first cell.
    QVERIFY(index > 0);
    // The sheet id is changed directly, not through the grid, while the popover is open. The
    // selection must have moved by the time the call returns, as no events are processed in
    // between.
    project->currentSheet()->setThemePackSheetId(ThemePack::FullSheetLayout, target->sheetId());
    QCOMPARE(grid->grid()->selectedIndices(), QList<int>{index});
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestLayoutSwitcher)
#include "tst_layoutswitcher.moc"
