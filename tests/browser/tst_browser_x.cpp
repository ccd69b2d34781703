/*
 * Simulated clicks, wheel turns, key presses and drops are sent to the real main window, and the
 * outcome is read from the widgets, from the project and often from the pixels on screen. Each
 * test function opens its own project in the shared DocumentManager window and destroys it at the
 * end, while helpers above the class do the opening and the way to an album's grid. Results that
 * come later through the event loop are awaited with the QTRY macros, and results of a synchronous
 * call are compared at once. The singletons and stored settings outlive a function, so tests that
 * change a filter, token or session put it back. Anything that must act inside a nested event
 * loop, such as a drag, menu or dialog, is prepared before the click that starts it.
 */
#include "BrowserSupport.h"
#include "DragLoopSupport.h"
#include "LocalHttpServer.h"
#include "StartSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "images/ImageManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumCell.h"
#include "widgets/browser/AlbumContentGridTitleBar.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "sources/GooglePhotosPickerManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "sources/QrCodeGenerator.h"
#include "widgets/browser/GooglePhotosPickerWidget.h"
#include "widgets/browser/ImageDetailContentWidget.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TableView.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"

#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Whether the colour is within a small distance of the wanted one.
bool near(const QColor& c, const QColor& wanted)
{
    // Each channel may differ by at most 29, and alpha is ignored. Against (240, 130, 10), the
    // colour (215, 150, 35) matches, while a red of 210 is exactly 30 away and does not.
    return qAbs(c.red() - wanted.red()) < 30 && qAbs(c.green() - wanted.green()) < 30
        && qAbs(c.blue() - wanted.blue()) < 30;
}

// How many pixels of the region have the colour.
int pixelsNear(const QImage& image, const QRect& region, const QColor& wanted)
{
    // The region is counted in image pixels, and parts of it outside the image are skipped, so it
    // may overhang the edge without harm.
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <=. A region
    // at (5, 5) of size 50 by 50 runs from 5 to 54 and gives at most 2500.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.rect().contains(x, y) && near(image.pixelColor(x, y), wanted))
                ++count;
    return count;
}

// A new project of the product opened in the shown main window; null on failure.
void openProject(const QString& productId, Project** opened)
{
    *opened = nullptr;
    // A failing QVERIFY returns from this helper only, not from the test that called it. The
    // caller therefore sees the null left in opened and has to check it itself.
    Product* product = ProductManager::instance()->productForId(productId);
    QVERIFY(product);
    QString error;
    Project* project = Project::projectFromProduct(product, false, &error);
    QVERIFY2(project, qPrintable(error));
    project->setIsDirty(false);
    DocumentManager* manager = DocumentManager::instance();
    // From here the manager holds the project, and a test ends it through destroyDocument instead
    // of deleting it.
    QVERIFY(manager->addDocument(project, false));
    QWidget* window = manager->mainWindow();
    // A fixed size makes the layout, and with it the rows and cells that fit on screen, the same
    // for each test.
    window->resize(1400, 900);
    window->show();
    // Clicks and grabs need a window that is really mapped, so nothing is sent before the X server
    // has exposed it.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The project's widget is awaited with the event loop running, because a visible window does
    // not yet mean a visible workspace.
    QTRY_VERIFY(manager->projectWidget(project) && manager->projectWidget(project)->isVisible());
    *opened = project;
}

// The "My Photos" tab of the project clicked; the photo browser's root shown there.
void showPhotoSideBar(Project* project, AlbumOverviewNavigator** root)
{
    *root = nullptr;
    // The root is assigned only at the end, so it stays null when a check on the way fails or the
    // current page is of another type. Callers test it for that reason.
    DocumentManager* manager = DocumentManager::instance();
    DrawingProjectWidget* workspace = manager->projectWidget(project);
    QVERIFY(workspace);
    DocumentSideBarWidget* side = workspace->sideBar()->documentSideBar();
    // The tool bar has to be laid out first, since a simulated click is aimed at the button's
    // position on screen.
    QTRY_VERIFY(side->toolBar()->imageButton()->isVisible());
    QTest::mouseClick(side->toolBar()->imageButton(), Qt::LeftButton);
    *root = qobject_cast<AlbumOverviewNavigator*>(manager->activeAlbumNavigator()->currentPage());
}

// The folder added to a new project as an album, and the album opened from the photo side bar.
void openAlbumGrid(const QString& photos, int count, bool autoLayout, Project** opened, AlbumOverviewNavigator** root,
                   AlbumContentGridNavigator** grid)
{
    *grid = nullptr;
    // The helpers return early one by one, so each of their results is checked here before the
    // next step uses it.
    openProject(QStringLiteral("book_a4"), opened);
    Project* project = *opened;
    QVERIFY(project);
    project->addAlbum(AlbumKey::albumKeyFromLocalPath(photos));
    // Only false changes anything: with true the new project keeps the setting it was created
    // with.
    if (!autoLayout)
        project->setAutoLayoutActive(false);
    showPhotoSideBar(project, root);
    QVERIFY(*root);
    TableView* table = (*root)->albumList()->tableView();
    // The list has one row before any album is added, so the first album makes two and sits at
    // index 1.
    QTRY_COMPARE(table->count(), 2);
    auto* cell = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(1));
    // The row is clicked only after the album has been read and its cell reports Available.
    QTRY_COMPARE(cell->state(), int(AlbumCell::Available));
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates, so the two fit without mapping.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1)).center());
    // The album list is the stack's first page and the opened grid its second.
    QTRY_COMPARE((*root)->albumStack()->count(), 2);
    *grid = qobject_cast<AlbumContentGridNavigator*>((*root)->albumStack()->currentPage());
    QVERIFY(*grid);
    // The photos are listed after the page is made, so the number of cells is awaited and not read
    // at once.
    QTRY_COMPARE((*grid)->gridCount(), count);
}

} // namespace

// The photo side bar of a project in the real main window on a real X server: a folder becomes
// an album, the album opens its grid, and a photo dragged from the grid fills a box on the sheet.
class TestBrowserX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others, and the remaining slots in the order they are
    // declared.
    void initTestCase();
    void folderToAlbumToSheet();
    void localFileFromTheSourcesPage();
    void pickerAlbumShowsItsPickerPanel();
    void sourcesPageRoadsFromTheMainWindow();
    void largeAlbumScrolledWithTheWheel();
    void nextPageIsFetchedAheadAndScrollBackShowsTheSame();
    void loginRoadsFromTheAlbumList();
};

void TestBrowserX::initTestCase()
{
    // A skip in initTestCase skips the whole class, so no test function runs on another platform
    // such as offscreen.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // These steps work on application-wide singletons and hold for all the functions below. The
    // products have to be loaded before openProject can find its product by id.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    // The null member cuts every slot of the main window from this signal, so its emission no
    // longer reaches the window while projects are opened and destroyed one after another.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication,
               DocumentManager::instance()->mainWindow(), nullptr);
    // The filter and sorting are stored settings and not part of a project, so they get fixed
    // values before the first grid opens. A test that changes the filter sets FilterAll before it
    // ends.
    UserDefault::setLastSidebarFilter(2);
    UserDefault::setLastSidebarSorting(2);
    // A hint panel over the sheet would take the drop.
    UserDefault::setShowAutoLayoutHint(false);
    UserDefault::setNoLayoutFoundHint(false);
}

void TestBrowserX::folderToAlbumToSheet()
{
    // The folder is deleted when the function returns. The document is destroyed explicitly before
    // that, while its photos still exist.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QColor orange(240, 130, 10);
    // Three photos are wider than tall and d.png alone is taller, which the Portrait filter near
    // the end depends on. They share one colour, so a pixel check need not know which photo it
    // sees.
    const QString photos = makePhotoFolder(folder.path(), QStringLiteral("Holiday"),
                                           {{QStringLiteral("a.png"), QSize(2400, 1800), 0},
                                            {QStringLiteral("b.png"), QSize(2400, 1800), 10},
                                            {QStringLiteral("c.png"), QSize(2400, 1800), 20},
                                            {QStringLiteral("d.png"), QSize(1200, 1800), 30}},
                                           orange);

    Project* project = nullptr;
    openProject(QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    DrawingProjectWidget* workspace = manager->projectWidget(project);
    QVERIFY(workspace);

    // The "My Photos" tab shows the photo browser.
    DocumentSideBarWidget* side = workspace->sideBar()->documentSideBar();
    QVERIFY(side);
    SideBarToolBar* bar = side->toolBar();
    QTRY_VERIFY(bar->designButton()->isVisible());
    // The other tab is clicked first, so the click that follows has to change the page and cannot
    // pass merely because the photos were showing already.
    QTest::mouseClick(bar->designButton(), Qt::LeftButton);
    QTest::mouseClick(bar->imageButton(), Qt::LeftButton);
    NavigationWidget* photoStack = manager->activeAlbumNavigator();
    // The side bar has to show the very navigator that the manager calls active, not just one of
    // the same kind.
    QTRY_COMPARE(side->pageStack()->currentWidget(), photoStack);
    auto* root = qobject_cast<AlbumOverviewNavigator*>(photoStack->currentPage());
    QVERIFY(root);
    AlbumNavigator* list = root->albumList();
    QTRY_VERIFY(list->isVisible());
    TableView* table = list->tableView();
    // A project without albums still has one row, so the dropped folder is expected at index 1.
    QCOMPARE(table->count(), 1);
    QTRY_VERIFY(table->tableViewCellForIndex(0)->isVisible());

    // A folder dropped from the file manager becomes a row.
    QMimeData data;
    // The drag events keep only a pointer to this data, so it must outlive both sendEvent calls.
    data.setUrls({QUrl::fromLocalFile(photos)});
    const QPoint dropAt = table->viewport()->rect().center();
    // The drop is sent straight to the viewport without a drag loop. The enter event comes first,
    // as in a real drag, and its acceptance shows that the table takes the folder's address.
    QDragEnterEvent enter(dropAt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(dropAt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // sendEvent returns after the handler has run, so the album must be in the project already.
    // The table row may follow later and is awaited.
    QCOMPARE(project->albums().size(), 1);
    QTRY_COMPARE(table->count(), 2);
    auto* cell = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(1));
    QVERIFY(cell);
    QTRY_COMPARE(cell->state(), int(AlbumCell::Available));
    // The count in the text proves that the folder has been read, since all four photos must have
    // been found.
    QTRY_COMPARE(cell->descriptionText(), QStringLiteral("Local - 4 images"));
    // The cell must be on screen before it is grabbed. The cover check that follows looks at 50 by
    // 50 = 2500 pixels and asks for more than 500 of them, so a cover that fills only part of its
    // place still passes.
    QTRY_VERIFY(cell->isVisible());
    // The row shows its cover: the photos' colour in the cover's place.
    QTRY_VERIFY(pixelsNear(cell->grab().toImage(), QRect(QPoint(5, 5), QSize(50, 50)), orange) > 500);

    // A click on the row opens the album's grid over the whole height.
    const QRect rowRect = table->visualItemRect(table->item(1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTRY_COMPARE(root->albumStack()->count(), 2);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    QVERIFY(grid);
    // The sources hide to make room, and the height check below allows 20 pixels of difference
    // between the grid and the whole navigator.
    QTRY_VERIFY(!root->sourcesStack()->isVisible());
    QTRY_COMPARE(grid->gridCount(), 4);
    QTRY_VERIFY(grid->grid()->gridItemForIndex(0));
    QTRY_VERIFY(grid->height() > root->height() - 20);

    // A box on the shown sheet to take the photo.
    Sheet* sheet = project->currentSheet();
    QVERIFY(sheet);
    // No check that could return early stands between this call and unlockUndoStack, so a failing
    // test cannot leave the undo stack locked.
    project->lockUndoStack();
    // The list is copied because removeItem changes the layer's own list while the loop runs. The
    // layer gives the item up first, and only then is it deleted.
    const QList<Item*> old = sheet->currentLayer()->items();
    for (Item* item : old) {
        sheet->currentLayer()->removeItem(item);
        delete item;
    }
    // The drop point is worked out from the box's place, so automatic layout is off before the box
    // is added and must not rearrange the sheet later.
    project->setAutoLayoutActive(false);
    auto* box = new ImageItem();
    // The box has the shape of the wide photos, as 200 / 150 and 2400 / 1800 are both 4:3.
    box->init(QPointF(40.0, 40.0), QSizeF(200.0, 150.0));
    sheet->currentLayer()->appendItem(box);
    project->unlockUndoStack();
    DrawingView* view = workspace->drawingView();
    workspace->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    // The view has to reach its final scale at once: the drop point below is computed a single
    // time, and a zoom still running would move the box away from it.
    view->setAnimationState(false, false);
    view->adjustGeometry(false);
    QApplication::processEvents();
    QGraphicsItem* boxGraphics = box->graphicsItem(workspace->graphicsScene());
    QVERIFY(boxGraphics);
    // The centre goes from the box's own coordinates to the scene and then to the viewport, which
    // is where the mouse events are sent.
    const QPoint onBox = view->mapFromScene(boxGraphics->mapToScene(boxGraphics->boundingRect().center()));
    // Two preconditions of the drop: the point is inside the visible part, and the box lies under
    // it. items() lists everything at that point, so the box need not be the topmost.
    QVERIFY(view->viewport()->rect().contains(onBox));
    QVERIFY(view->items(onBox).contains(boxGraphics));

    // The photo's cell, selected, dragged onto the box.
    AutoScrollGraphicsView* gridView = grid->mGridView;
    GridDelegateItem* first = grid->grid()->gridItemForIndex(0);
    const QPoint onCell = gridView->mapFromScene(first->mapToScene(first->boundingRect().center()));
    // The click selects the cell before the drag, and the selection is awaited so that the later
    // press starts on a selected photo.
    QTest::mouseClick(gridView->viewport(), Qt::LeftButton, {}, onCell);
    QTRY_COMPARE(grid->grid()->selectedIndices(), QList<int>{0});

    QWidget* target = view->viewport();
    bool dragRan = false;
    QObject loop;
    // A drag runs its own event loop, so the moves and the release have to be planned before the
    // press. The steps refer to dragRan, target and onBox by reference, and these locals must
    // therefore live until the last step has run.
    inNextDragLoop(&loop, {{300,
                            [&] {
                                // Inside the loop a current drag proves that the press and move
                                // really started one, as opposed to plain mouse moves over the
                                // sheet.
                                dragRan = DragManager::instance()->currentDrag() != nullptr;
                                QTest::mouseMove(target, onBox - QPoint(20, 0));
                            }},
                           {450, [&] { QTest::mouseMove(target, onBox - QPoint(3, 0)); }},
                           {600, [&] { QTest::mouseMove(target, onBox); }},
                           {900, [&] { QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, onBox); }}});
    // A drag left hanging is ended; the timer goes with this function.
    QTimer escape;
    // The timer is started before the press, because the code after the press may not be reached
    // while a drag hangs. The QPointer keeps the key from going to a view that no longer exists.
    escape.setSingleShot(true);
    QPointer<QWidget> hanging(target);
    connect(&escape, &QTimer::timeout, this, [hanging] {
        if (hanging)
            QTest::keyClick(hanging, Qt::Key_Escape);
    });
    escape.start(6000);
    QTest::mousePress(gridView->viewport(), Qt::LeftButton, {}, onCell);
    // Moving 30 pixels goes well past Qt's default start distance of 10, so the press turns into a
    // drag and not a click.
    QTest::mouseMove(gridView->viewport(), onCell + QPoint(30, 0));

    // The wait of 10 seconds is longer than the 6 seconds of the escape timer, so a hanging drag
    // is ended before this check gives up.
    QTRY_VERIFY_WITH_TIMEOUT(dragRan, 10000);
    // The hash tells that the box has taken a photo, which comes before the picture is drawn. The
    // pixel check after it covers 40 by 40 = 1600 pixels around the drop point and needs more than
    // 1200, three quarters of them.
    QTRY_VERIFY_WITH_TIMEOUT(!box->imageHash().isEmpty(), 8000);
    // The box shows the photo once its view has the picture.
    QTRY_VERIFY_WITH_TIMEOUT(pixelsNear(target->grab().toImage(), QRect(onBox - QPoint(20, 20), QSize(40, 40)), orange) > 1200,
                             8000);
    // The project has to count the photo as used, under the same id that the grid holds for its
    // first link.
    QTRY_VERIFY(project->usedImageUniqueIds().contains(grid->links().first().uniqueId()));

    // A double-click on the placed photo shows its box instead of passing the photo on.
    workspace->graphicsScene()->clearSelection();
    // The sheet's selection was cleared just before, so a selected box can only come from the
    // double-click.
    QSignalSpy passedOn(grid, &AlbumContentGridNavigator::indexDoubleClicked);
    QTest::mouseDClick(gridView->viewport(), Qt::LeftButton, {}, onCell);
    QTRY_VERIFY(box->existingGraphicsItem(workspace->graphicsScene())
                && box->existingGraphicsItem(workspace->graphicsScene())->isSelected());
    // The count is read after the selection has been awaited, so a signal sent along the way would
    // have been caught by now.
    QCOMPARE(passedOn.count(), 0);

    // Space previews the selected photo over the window, and closes the preview again. The photo
    // comes through the link loader of the completed start.
    QVERIFY(completeApplicationStart());
    grid->grid()->setSelectedIndices({0});
    // The preview is opened by a key, so the grid's view takes the focus first.
    gridView->setFocus();
    ImageDetailOverlayWidget* preview = window->imageDetailOverlayWidget();
    QVERIFY(preview->isHidden());
    QTest::keyClick(gridView, Qt::Key_Space);
    QTRY_VERIFY(preview->isVisible());
    QTRY_COMPARE(preview->url(), grid->links().first().highRes);
    // The photo fills the middle of the window, the buttons wait below it.
    QTRY_VERIFY(!preview->pixmap().isNull());
    // A single pixel is sampled next, so the opening animation must be over or the colour could
    // still be on its way.
    QTRY_VERIFY(!preview->isAnimating());
    // The pixel is taken from a grab of the whole window and not of the preview alone, which shows
    // that nothing covers the photo. The centre is mapped through global coordinates to get from
    // the one widget to the other.
    QTRY_VERIFY(near(window->grab().toImage().pixelColor(window->mapFromGlobal(
                         preview->content()->mapToGlobal(preview->content()->rect().center()))),
                     orange));
    // Index 0 has no photo before it, so the previous button is disabled. It becomes enabled after
    // the step to index 1.
    QVERIFY(preview->nextButton()->isVisible() && !preview->previousButton()->isEnabled());
    // Next, clicked as a user would, steps the grid and the preview with it.
    QTest::mouseClick(preview->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(grid->grid()->selectedIndices(), QList<int>{1});
    QTRY_COMPARE(preview->url(), grid->links().at(1).highRes);
    QTRY_VERIFY(preview->previousButton()->isEnabled());
    // The star marks the photo as a favourite of the open project.
    QTRY_VERIFY(preview->favoriteButton()->isVisible());
    // The star is compared by its picture before and after the click, since the project's list
    // alone would not show that the button was redrawn.
    const QImage plainStar = preview->favoriteButton()->grab().toImage();
    QTest::mouseClick(preview->favoriteButton(), Qt::LeftButton);
    QVERIFY(project->favoriteImageIds().contains(grid->links().at(1).uniqueId()));
    QVERIFY(preview->favoriteButton()->grab().toImage() != plainStar);
    // A second click takes the mark away again and leaves the project without this favourite.
    QTest::mouseClick(preview->favoriteButton(), Qt::LeftButton);
    QVERIFY(!project->favoriteImageIds().contains(grid->links().at(1).uniqueId()));
    // The key goes to the grid again and not to the preview: the same key on the same widget opens
    // and closes it.
    QTest::keyClick(gridView, Qt::Key_Space);
    QTRY_VERIFY(preview->isHidden());

    // "Portrait" chosen with the keyboard in the open filter menu: only the upright photo stays,
    // and the filter button takes its active look.
    SvgImageButton* filter = grid->titleBar()->filterButton();
    // The button's look before filtering is kept for the comparison after the choice.
    const QImage inactive = filter->grab().toImage();
    QString chosen;
    // The open menu can hold the click below until it closes, so the keys are planned before that
    // click.
    QTimer::singleShot(200, this, [&] {
        std::function<void()> pick = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                QTimer::singleShot(20, pick);
                return;
            }
            // With no entry active the first Down key takes the first one, so four presses reach
            // the fourth entry.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            // The text is read before Return, which closes the menu. Without an active entry it
            // stays empty, and the comparison with "Portrait" fails.
            chosen = menu->activeAction() ? menu->activeAction()->text() : QString();
            QTest::keyClick(menu, Qt::Key_Return);
        };
        pick();
    });
    QTest::mouseClick(filter, Qt::LeftButton);
    QTRY_COMPARE(chosen, QStringLiteral("Portrait"));
    // Of the four photos only d.png, 1200 wide and 1800 high, passes the filter.
    QTRY_COMPARE(grid->gridCount(), 1);
    QCOMPARE(grid->links().first().highRes.fileName(), QStringLiteral("d.png"));
    QCOMPARE(filter->property("active").toString(), QStringLiteral("true"));
    // The choice is also stored as a setting and would filter the albums of the next test, so it
    // is set back to FilterAll below.
    QCOMPARE(UserDefault::lastSidebarFilter(), int(AlbumDataTypes::FilterPortrait));
    QTRY_VERIFY(filter->grab().toImage() != inactive);
    UserDefault::setLastSidebarFilter(AlbumDataTypes::FilterAll);

    // Back to the list: the sources show again.
    root->albumStack()->pop(false);
    // The sources stack was hidden while the grid was open, and its return shows that the stack is
    // back at the album list.
    QTRY_VERIFY(root->sourcesStack()->isVisible());
    manager->destroyDocument(project, false);
}

void TestBrowserX::localFileFromTheSourcesPage()
{
    QTemporaryDir folder;
    // The number of photos turns up twice later, as the album's last known size and in the text of
    // its row.
    const QString photos = makePhotoFolder(folder.path(), QStringLiteral("Picked"),
                                           {{QStringLiteral("a.png"), QSize(300, 200), 0},
                                            {QStringLiteral("b.png"), QSize(300, 200), 10}});
    Project* project = nullptr;
    openProject(QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    DrawingProjectWidget* workspace = manager->projectWidget(project);
    QVERIFY(workspace);
    // No tab is clicked here, so the wait below requires that a new project's side bar shows the
    // sources page by itself.
    auto* root = qobject_cast<AlbumOverviewNavigator*>(manager->activeAlbumNavigator()->currentPage());
    QVERIFY(root);
    QTRY_VERIFY(root->sourcesPage()->isVisible());
    TableView* sources = root->sourcesPage()->tableView();
    // "Local file" and "Google"; no photo library or account file here.
    QCOMPARE(sources->count(), 2);

    // "Local file" clicked, the chooser answered with a folder of two photos.
    QString caption;
    // The answer has to be ready before the click, because a modal chooser can keep the click from
    // returning. The caption is copied while the chooser is still there.
    ModalAnswer<QFileDialog> reply([&](QFileDialog* chooser) {
        caption = chooser->windowTitle();
        chooseFolder(chooser, photos);
    });
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->item(0)).center());
    // Without this wait, a click that opened no chooser would only show up later as a missing
    // album.
    QTRY_VERIFY(reply.answered());
    QCOMPARE(caption, QStringLiteral("Choose album"));
    QTRY_COMPARE(project->albums().size(), 1);
    QCOMPARE(project->albums().first().lastKnownSize, 2);
    // The chosen folder is remembered as a setting for the next time.
    QCOMPARE(UserDefault::lastLocalImageFolder(), photos);
    // Unlike the Google row, a local folder opens no page above the sources; it only adds a row to
    // the album list.
    QCOMPARE(root->sourcesStack()->count(), 1);
    TableView* albums = root->albumList()->tableView();
    QTRY_COMPARE(albums->count(), 2);
    auto* cell = qobject_cast<AlbumCell*>(albums->tableViewCellForIndex(1));
    QVERIFY(cell);
    QTRY_COMPARE(cell->descriptionText(), QStringLiteral("Local - 2 images"));
    QTRY_VERIFY(cell->isVisible());
    manager->destroyDocument(project, false);
}

void TestBrowserX::pickerAlbumShowsItsPickerPanel()
{
    // A picking begun earlier, resumed against a local picker service.
    const QByteArray session = QByteArrayLiteral(
        "{\"id\":\"s9\",\"pickerUri\":\"https://127.0.0.1:9/pick/s9\",\"mediaItemsSet\":false,"
        "\"pollingConfig\":{\"timeoutIn\":\"60s\"}}");
    // One text serves as the stored session and as the server's reply. It says that no items are
    // set yet, so the picking stays open and the panel stays on screen. The route ends in s9, the
    // id inside that text.
    LocalHttpServer peer;
    peer.setRoute(QStringLiteral("/v1/sessions/s9"), {200, session});
    peer.setRoute(QStringLiteral("/v1/mediaItems"), {200, QByteArrayLiteral("{\"mediaItems\":[]}")});
    QVERIFY(peer.startServing());
    GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
    // The address is taken after the server has started, and it is set before the project opens,
    // so that the picker's requests go to the local server from the beginning.
    GooglePhotosPickerManager::setPickerBase(peer.url(QString()));
    // The login counts as valid for 3600 seconds from now, one hour, which is far longer than the
    // test.
    picker->setAuthenticated(QStringLiteral("local-access"), QStringLiteral("local-refresh"),
                             QDateTime::currentSecsSinceEpoch() + 3600, true);
    UserDefault::setGooglePhotosPickerSession(QJsonDocument::fromJson(session).object());
    // The guard runs on every way out, also when a failed check returns early. It is declared
    // after the server and so runs before the server goes, which means polling stops while there
    // is still something to answer it.
    const auto restore = qScopeGuard([picker] {
        picker->stopPolling();
        picker->clearToken();
        UserDefault::setGooglePhotosPickerSession(QJsonObject());
        GooglePhotosPickerManager::setPickerBase(QString());
    });
    // Addresses with this scheme are collected in urls, so the picker page can be checked without
    // a browser.
    OpenedUrls browser(QStringLiteral("https"));

    Project* project = nullptr;
    openProject(QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    // Only the type is set: such an album starts without photos or a key of its own.
    AlbumKey picked;
    picked.type = AlbumDataTypes::GooglePhotos;
    project->addAlbum(picked);
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    DrawingProjectWidget* workspace = manager->projectWidget(project);
    QVERIFY(window && workspace);
    DocumentSideBarWidget* side = workspace->sideBar()->documentSideBar();
    QTRY_VERIFY(side->toolBar()->imageButton()->isVisible());
    QTest::mouseClick(side->toolBar()->imageButton(), Qt::LeftButton);
    auto* root = qobject_cast<AlbumOverviewNavigator*>(manager->activeAlbumNavigator()->currentPage());
    QVERIFY(root);
    TableView* table = root->albumList()->tableView();
    QTRY_COMPARE(table->count(), 2);
    auto* cell = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(1));
    QVERIFY(cell);
    QTRY_COMPARE(cell->state(), int(AlbumCell::Available));

    // The album row opens the grid, which shows the picker panel until photos are picked.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1)).center());
    QTRY_COMPARE(root->albumStack()->count(), 2);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    // The panel belongs to the grid page itself, so the page is checked first and the panel after
    // it.
    QVERIFY(grid && grid->pickerPanel());
    GooglePhotosPickerWidget* panel = grid->pickerPanel();
    QTRY_VERIFY(panel->isVisible());
    QTRY_VERIFY(!panel->qrLabel()->pixmap().isNull());
    const QUrl address(QStringLiteral("https://127.0.0.1:9/pick/s9"));
    // The comparison covers the whole list, so opening the album has to open the address exactly
    // once.
    QTRY_COMPARE(browser.urls, QList<QUrl>{address});
    QVERIFY(panel->chooseButton()->isVisible());

    // On screen the code is the generator's image of the address, pixel for pixel.
    QrCodeGenerator generator;
    // Both sides are converted to RGB32, since QImage's comparison should see the pixels and not a
    // difference in format.
    const QImage expected = generator.generateQr(QString::fromUtf8(address.toEncoded()), 200, 1)
                                .convertToFormat(QImage::Format_RGB32);
    QLabel* qr = panel->qrLabel();
    // The code is 200 pixels high, and a label that the layout has not yet given that room would
    // cut it off.
    QTRY_VERIFY(qr->height() >= 200);
    // This repeats how a label places its pixmap inside its contents. With centred alignment and
    // contents 300 wide, the code would start (300 - 200) / 2 = 50 pixels from the left.
    const QRect drawn = QStyle::alignedRect(qr->layoutDirection(), qr->alignment(), QSize(200, 200), qr->contentsRect());
    // A code reaching outside the label would be cut in the grab and differ from the expected
    // image. The message lists the sizes of the panel's parts to show which of them took the room.
    QVERIFY2(qr->contentsRect().contains(drawn), qPrintable(QStringLiteral("%1 x %2 panel %3 x %4 info %5 button %6 hint %7 stack %8")
                                                                       .arg(qr->width()).arg(qr->height())
                                                                       .arg(panel->width()).arg(panel->height())
                                                                       .arg(panel->infoLabel()->height())
                                                                       .arg(panel->chooseButton()->height())
                                                                       .arg(panel->hintLabel()->height())
                                                                       .arg(grid->height())));
    QCOMPARE(qr->grab(drawn).toImage().convertToFormat(QImage::Format_RGB32), expected);

    // The choose button opens the picker page again.
    QTest::mouseClick(panel->chooseButton(), Qt::LeftButton);
    // The first address came with opening the album and the second from this click.
    QCOMPARE(browser.urls.size(), 2);

    root->albumStack()->pop(false);
    manager->destroyDocument(project, false);
}

void TestBrowserX::sourcesPageRoadsFromTheMainWindow()
{
    // A library that asks for its permission, present before the project's side bar is made.
    StandInPhotos photos;
    // Both flags are set before openProject, because the rows of the sources page depend on them.
    photos.photos = true;
    photos.newApi = true;
    SignedInPicker picker;
    QVERIFY(picker.serving);

    Project* project = nullptr;
    openProject(QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    AlbumOverviewNavigator* root = nullptr;
    showPhotoSideBar(project, &root);
    QVERIFY(root);
    TableView* sources = root->sourcesPage()->tableView();
    QTRY_VERIFY(sources->isVisible());
    // The library adds a third row to the two that a project has without it: index 0 is the local
    // file, 1 is Google and 2 is the library.
    QCOMPARE(sources->count(), 3);
    // The three rows are on screen, one above the other, with the album list below them.
    QTRY_VERIFY(sources->tableViewCellForIndex(2)->isVisible());
    const QRect lastRow = sources->visualItemRect(sources->item(2));
    QTRY_VERIFY2(lastRow.top() >= 0 && lastRow.bottom() < sources->viewport()->height(),
                 qPrintable(QStringLiteral("row at %1, %2 high, in %3").arg(lastRow.y()).arg(lastRow.height())
                                .arg(sources->viewport()->height())));
    // Each row draws its icon and text: no row's picture is one flat colour.
    const QImage drawn = sources->viewport()->grab().toImage();
    // Every second pixel in both directions is enough to tell. A row painted in one colour gives a
    // set of one, while icon and text bring in many more than three.
    for (int row = 0; row < 3; ++row) {
        const QImage picture = drawn.copy(sources->visualItemRect(sources->item(row)));
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(QString::number(row)));
    }

    // "Photos" clicked, the permission refused: the window explains where to allow it.
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, lastRow.center());
    QTRY_VERIFY(bool(photos.permissionAnswer));
    // The callback is taken out of the member before it is called, so it is answered once and a
    // later request would be noticed as a new one.
    std::exchange(photos.permissionAnswer, nullptr)(false);
    QCOMPARE(root->sourcesStack()->count(), 1);
    // Closing the notice may delete it, so a QPointer is used and turns null in that case.
    QPointer<StartScreenOverlayContentWidget> notice =
        qobject_cast<StartScreenOverlayContentWidget*>(window->currentOverlayContent());
    QVERIFY(notice);
    QCOMPARE(notice->overlayID(), QStringLiteral("system-preferences"));
    auto* explanation = notice->findChild<SystemPreferencesOverlayWidget*>();
    QVERIFY(explanation);
    QTRY_VERIFY(explanation->button()->isVisible());
    QTest::mouseClick(explanation->button(), Qt::LeftButton);
    // Deleted and merely hidden both count as closed. The null test stands first, so a deleted
    // notice is not asked for its visibility.
    QTRY_VERIFY(notice.isNull() || !notice->isVisible());

    // "Google" with a stored login opens a new picker album over the whole height.
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->item(1)).center());
    // The new picker album opens on the sources stack and not on the album stack, so here it is
    // the album list that hides to make room.
    QTRY_COMPARE(root->sourcesStack()->count(), 2);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->sourcesStack()->currentPage());
    QVERIFY(grid && grid->pickerPanel());
    QCOMPARE(grid->title(), QStringLiteral("Google Photos"));
    QTRY_VERIFY(!root->albumStack()->isVisible());
    QTRY_VERIFY(grid->pickerPanel()->isVisible());
    QTRY_VERIFY(!grid->pickerPanel()->qrLabel()->pixmap().isNull());
    // The allowance is 60 pixels here, against 20 for a grid opened from the album list.
    QVERIFY(grid->height() > root->height() - 60);
    root->sourcesStack()->pop(false);
    QTRY_VERIFY(root->albumStack()->isVisible());
    manager->destroyDocument(project, false);
}

void TestBrowserX::largeAlbumScrolledWithTheWheel()
{
    QTemporaryDir folder;
    const QColor green(40, 170, 60);
    QList<PhotoSpec> specs;
    // The number is padded to three digits, so 7 gives p007.png and the order of the names is the
    // order of the numbers. Each photo is 60 by 40, wider than tall, so the landscape filter
    // further down keeps all 200.
    for (int i = 0; i < 200; ++i)
        specs.append({QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')), QSize(60, 40), i});
    const QString photos = makePhotoFolder(folder.path(), QStringLiteral("Many"), specs, green);
    Project* project = nullptr;
    AlbumOverviewNavigator* root = nullptr;
    AlbumContentGridNavigator* grid = nullptr;
    // Image Fill is offered only while the automatic layout is off.
    openAlbumGrid(photos, 200, false, &project, &root, &grid);
    QVERIFY(grid);
    DocumentManager* manager = DocumentManager::instance();
    QTRY_VERIFY(grid->grid()->gridItemForIndex(0));
    // Cells are made only around the visible part, so the last of 200 photos has none yet.
    QVERIFY(!grid->grid()->gridItemForIndex(199));

    // The wheel down to the end of the album, as a user scrolls; the action button goes away.
    SvgImageButton* fill = grid->titleBar()->imageFillButton();
    QTRY_VERIFY(fill->isVisible());
    // The title bar's place is expressed in the grid's coordinates, because the grid is what gets
    // grabbed and the picture shows what is really seen there.
    const QRect titleArea(grid->titleBar()->mapTo(grid, QPoint(0, 0)), grid->titleBar()->size());
    const QImage titleBefore = grid->grab(titleArea).toImage();
    AutoScrollGraphicsView* view = grid->mGridView;
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    const QPoint middle = view->viewport()->rect().center();
    // The limit of 400 steps ends the loop if the wheel moves nothing. The maximum is read again
    // on each step, since it may change while cells are made.
    for (int step = 0; step < 400 && bar->value() < bar->maximum(); ++step) {
        // A delta of -120 is one notch of a usual wheel, turned down.
        QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(0, -120), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        // The events are processed after each notch, so the grid can make the cells it passes as
        // it would for a user.
        QApplication::processEvents();
    }
    QCOMPARE(bar->value(), bar->maximum());
    QTRY_VERIFY(!fill->isVisible());
    QTRY_VERIFY(grid->grab(titleArea).toImage() != titleBefore);
    // The cell that was missing at the start must exist now that its place has come into view.
    GridDelegateItem* last = grid->grid()->gridItemForIndex(199);
    QVERIFY(last);
    // Mapping a scene rectangle to the view gives a polygon, and its bounding rectangle is what
    // the pixel check and the click use. It is cut to the viewport for the check, as part of the
    // cell may lie outside.
    const QRect onScreen = view->mapFromScene(last->sceneBoundingRect()).boundingRect();
    QVERIFY(view->viewport()->rect().intersects(onScreen));
    // The cells made on the way show their photos.
    QTRY_VERIFY(pixelsNear(view->viewport()->grab().toImage(), onScreen & view->viewport()->rect(), green) > 200);

    // A click on the last photo selects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onScreen.center());
    // The selection at 199 is the starting point for the filter change, after which 198 is
    // expected.
    QTRY_COMPARE(grid->grid()->selectedIndices(), QList<int>{199});

    // Another filter keeps every photo here; the photo before the selected one comes back selected
    // and in view, its cell made for it.
    grid->onFilterChanged(AlbumDataTypes::FilterLandscape);
    QTRY_COMPARE(grid->grid()->selectedIndices(), QList<int>{198});
    // The cells are made anew after the filter change, so the cell is awaited before its place is
    // asked for.
    QTRY_VERIFY(grid->grid()->gridItemForIndex(198));
    QTRY_VERIFY(view->viewport()->rect().intersects(
        view->mapFromScene(grid->grid()->gridItemForIndex(198)->sceneBoundingRect()).boundingRect()));
    // The first photo either has no cell or has one outside the viewport, which shows that the
    // grid did not jump back to its top.
    QTRY_VERIFY(!grid->grid()->gridItemForIndex(0) || !view->viewport()->rect().intersects(view->mapFromScene(
        grid->grid()->gridItemForIndex(0)->sceneBoundingRect()).boundingRect()));
    UserDefault::setLastSidebarFilter(AlbumDataTypes::FilterAll);
    root->albumStack()->pop(false);
    manager->destroyDocument(project, false);
}

// While the grid shows its first page, the pictures of the page below are decoded into the cache
// before any of them is shown, and none further down; a page down shows them at once, and the
// way back up shows the first page as before.
void TestBrowserX::nextPageIsFetchedAheadAndScrollBackShowsTheSame()
{
    QTemporaryDir folder;
    // The hue moves on by 37 degrees per photo: 0, 37, 74 and so on, with photo 10 at 370 % 360 =
    // 10. As 37 and 360 share no factor, all 240 hues differ, and neighbours lie too far apart for
    // near() to confuse them.
    const auto colourOf = [](int i) { return QColor::fromHsv((i * 37) % 360, 200, 210); };
    QList<PhotoSpec> specs;
    for (int i = 0; i < 240; ++i)
        specs.append({QStringLiteral("q%1.png").arg(i, 3, 10, QLatin1Char('0')), QSize(300, 200), i, colourOf(i)});
    const QString photos = makePhotoFolder(folder.path(), QStringLiteral("Pages"), specs);
    Project* project = nullptr;
    AlbumOverviewNavigator* root = nullptr;
    AlbumContentGridNavigator* grid = nullptr;
    openAlbumGrid(photos, 240, true, &project, &root, &grid);
    QVERIFY(grid);
    DocumentManager* manager = DocumentManager::instance();
    AutoScrollGraphicsView* view = grid->mGridView;
    QScrollBar* bar = view->verticalScrollBar();
    // The album has to be longer than three further pages, so that the visible page, the page
    // below and the far end are clearly apart.
    QTRY_VERIFY(bar->maximum() > 3 * bar->pageStep());
    QCOMPARE(bar->value(), 0);

    // The result is null where the grid has made no cell, which the users of this lambda rely on.
    const auto cellAt = [&](int index) {
        return qobject_cast<LinkPixmapGridItem*>(grid->grid()->gridItemForIndex(index));
    };
    // The cache is asked with the thumbnail's link, the size requested for this cell and the
    // aspect mode. All three have to match what the cell requests, or a loaded picture would not
    // be found.
    const auto cached = [](LinkPixmapGridItem* cell) {
        return ImageManager::_cache.hasLinkPixmap(
            cell->link().thumb, PixmapGridItem::pixmapRequestSize(cell->rect().size(), true), Qt::KeepAspectRatio);
    };
    // A cell counts as soon as it overlaps the range, but not when it only touches the edge. With
    // an edge at 600, a cell from 550 to 650 belongs to the range above and to the one below.
    const auto cellsIn = [&](double top, double bottom) {
        QList<LinkPixmapGridItem*> cells;
        for (int i = 0; i < grid->gridCount(); ++i) {
            LinkPixmapGridItem* cell = cellAt(i);
            const QRectF rect = cell ? cell->sceneBoundingRect() : QRectF();
            if (cell && rect.bottom() > top && rect.top() < bottom)
                cells.append(cell);
        }
        return cells;
    };
    // The visible part is taken in scene coordinates, so it can be compared with the cells' own
    // rectangles.
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    // The first page loads as it is shown.
    const QList<LinkPixmapGridItem*> shown = cellsIn(visible.top(), visible.bottom());
    QVERIFY(!shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(shown.cbegin(), shown.cend(), cached), 30000);

    // The page below, made but never shown, is decoded all the same.
    QList<LinkPixmapGridItem*> below;
    // Cells that cross the lower edge are partly visible and would be loaded anyway, so only those
    // starting at or below the edge are kept as proof of fetching ahead.
    for (LinkPixmapGridItem* cell : cellsIn(visible.bottom(), visible.bottom() + visible.height())) {
        if (cell->sceneBoundingRect().top() >= visible.bottom())
            below.append(cell);
    }
    // An empty or very short list would let the loops below pass without checking anything.
    QVERIFY(below.size() >= 4);
    for (LinkPixmapGridItem* cell : std::as_const(below))
        QTRY_VERIFY_WITH_TIMEOUT(cached(cell), 30000);
    // The view has not moved, so the pictures were loaded without having been on screen.
    QCOMPARE(bar->value(), 0);
    // Nothing far down is fetched.
    const int farIndex = grid->gridCount() - 1;
    // With 240 photos this is index 239. The missing cell is checked first, and only then is the
    // container asked for its item to learn the photo's link.
    QVERIFY(!cellAt(farIndex));
    auto* far = qobject_cast<LinkPixmapGridItem*>(grid->grid()->containerForIndex(farIndex)->delegateItem());
    QVERIFY(far);
    // An invalid size means that the cache holds no picture of this link, whatever the size.
    QVERIFY(!ImageManager::_cache.linkSizeOfPixmaps(far->link().thumb).isValid());

    // A page down: the cells fetched ahead show their photos in the first frame.
    const QImage firstPage = view->viewport()->grab().toImage();
    // No events are processed between this jump and the grab, so a picture that still had to be
    // loaded would be missing from the frame.
    bar->setValue(bar->pageStep());
    const QImage secondPage = view->viewport()->grab().toImage();
    int checked = 0;
    for (LinkPixmapGridItem* cell : std::as_const(below)) {
        const QRect onScreen = view->mapFromScene(cell->sceneBoundingRect()).boundingRect();
        // Cells cut by the edge are left out, since their centre may lie outside the picture. The
        // count after the loop makes sure that at least four were really compared.
        if (!view->viewport()->rect().contains(onScreen))
            continue;
        // The number comes from the file name, so the check does not depend on the grid's order:
        // q017.png gives 17 and the hue 17 * 37 % 360 = 269.
        const int index = cell->link().thumb.fileName().mid(1, 3).toInt();
        // A grab has device pixels while the cell's place is in logical ones, so at a ratio of 2
        // the point (100, 80) is read at (200, 160).
        const QColor seen = secondPage.pixelColor(onScreen.center() * secondPage.devicePixelRatio());
        QVERIFY2(near(seen, colourOf(index)), qPrintable(cell->link().thumb.fileName()));
        ++checked;
    }
    QVERIFY(checked >= 4);

    // And back up: the same thumbnails as before.
    bar->setValue(0);
    // The whole picture is compared, so every thumbnail must be back in its place with the same
    // pixels.
    QTRY_COMPARE(view->viewport()->grab().toImage(), firstPage);

    root->albumStack()->pop(false);
    manager->destroyDocument(project, false);
}

void TestBrowserX::loginRoadsFromTheAlbumList()
{
    OpenedUrls browser(QStringLiteral("https"));
    GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
    // The picker's login and the Facebook token live beyond the project, so they are removed on
    // every way out, a failed check included.
    const auto restore = qScopeGuard([picker] {
        picker->stopPolling();
        picker->logout();
        UserDefault::instance()->_setFacebookToken(QString(), true);
    });
    Project* project = nullptr;
    openProject(QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    AlbumKey facebook;
    facebook.type = AlbumDataTypes::Facebook;
    facebook.key = QStringLiteral("fb-1");
    facebook.lastUsedName = QStringLiteral("Friends");
    project->addAlbum(facebook);
    DocumentManager* manager = DocumentManager::instance();
    AlbumOverviewNavigator* root = nullptr;
    showPhotoSideBar(project, &root);
    QVERIFY(root);
    TableView* table = root->albumList()->tableView();
    QTRY_COMPARE(table->count(), 2);
    auto* cell = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(1));
    QVERIFY(cell);
    // The cell first leaves its initial state, and only then is a result handed to it by hand.
    QTRY_VERIFY(cell->state() != 0);
    AlbumRefreshPayload needsLogin;
    // Both keys name the same album, so the result counts for this row and leaves its key as it
    // was.
    needsLogin.albumKey = needsLogin.refreshedKey = facebook;
    needsLogin.result = AlbumCell::FacebookLoginNeeded;
    // The refresh result is delivered directly, so the row asks for a login without any service
    // having to refuse it.
    cell->onAlbumRefreshed(needsLogin);
    const QPoint onRow = table->visualItemRect(table->item(1)).center();

    // Clicks there and answers the login dialog that comes up; gives the dialog's class.
    auto clickAndAnswer = [](QWidget* viewport, const QPoint& at, const std::function<void(QDialog*)>& reply) {
        QString shown;
        // The reply is prepared before the click because a modal dialog can keep the click from
        // returning. The class name is read while the dialog exists, and the reply has to accept
        // or reject it so that it closes.
        ModalAnswer<QDialog> answer([&](QDialog* dialog) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            reply(dialog);
        });
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // No dialog at all gives no class.
        if (!QTest::qWaitFor([&answer] { return answer.answered(); }))
            return QString();
        return shown;
    };

    // Cancelled: nothing more.
    const auto cancel = [](QDialog* dialog) { dialog->reject(); };
    // The class name tells which login came up, and an empty name would mean that no dialog
    // appeared.
    QString dialogClass = clickAndAnswer(table->viewport(), onRow, cancel);
    QCOMPARE(dialogClass, QStringLiteral("FacebookLoginWidget"));
    QCOMPARE(root->albumStack()->count(), 1);

    // A token arrives with the accepted login: the list is rebuilt, and the click ends there.
    QSignalSpy rebuilt(root, &AlbumOverviewNavigator::albumContentCountChanged);
    // The token is stored before accept(), so it is in place when the code that opened the dialog
    // goes on.
    dialogClass = clickAndAnswer(table->viewport(), onRow, [&](QDialog* dialog) {
        UserDefault::instance()->_setFacebookToken(QStringLiteral("local-token"), false);
        dialog->accept();
    });
    QCOMPARE(dialogClass, QStringLiteral("FacebookLoginWidget"));
    QTRY_VERIFY(!rebuilt.isEmpty());
    // The signal carries a null grid, which means that the list changed without an album's page
    // being open. The stack with its single page confirms it.
    QVERIFY(rebuilt.last().first().value<AlbumContentGridNavigator*>() == nullptr);
    QCOMPARE(root->albumStack()->count(), 1);

    // A picker album that needs the Google login opens once the login is accepted.
    AlbumKey picked;
    picked.type = AlbumDataTypes::GooglePhotos;
    project->addAlbum(picked);
    // Three rows are expected: the one that is there without albums, the Facebook album and the
    // picker album.
    QTRY_COMPARE(table->count(), 3);
    // The row is searched by album type, since its position among the albums is not taken for
    // granted. The search starts after row 0, stops at the first match and leaves -1 when there is
    // none.
    int row = -1;
    for (int i = 1; i < table->count() && row < 0; ++i) {
        auto* candidate = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(i));
        if (candidate && candidate->key().type == AlbumDataTypes::GooglePhotos)
            row = i;
    }
    QVERIFY(row > 0);
    auto* googleCell = qobject_cast<AlbumCell*>(table->tableViewCellForIndex(row));
    QTRY_VERIFY(googleCell->state() != 0);
    // The same way as with Facebook above, now with the result that asks for the Google login.
    AlbumRefreshPayload googleLogin;
    googleLogin.albumKey = googleLogin.refreshedKey = picked;
    googleLogin.result = AlbumCell::GoogleLoginNeeded;
    googleCell->onAlbumRefreshed(googleLogin);
    // The accepted login hands its tokens to the picker client, as the dialog does.
    auto signIn = [picker](QDialog* dialog) {
        // The tokens are set before accept(), because the album opens as soon as the dialog has
        // been accepted and needs a valid login by then.
        picker->setAuthenticated(QStringLiteral("local-access"), QStringLiteral("local-refresh"),
                                 QDateTime::currentSecsSinceEpoch() + 3600, true);
        dialog->accept();
    };
    dialogClass = clickAndAnswer(table->viewport(), table->visualItemRect(table->item(row)).center(), signIn);
    QCOMPARE(dialogClass, QStringLiteral("GooglePhotosLoginWidget"));
    // This differs from the Facebook login above: the same click that brought up the dialog goes
    // on to open the album's page.
    QTRY_COMPARE(root->albumStack()->count(), 2);
    auto* grid = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage());
    QVERIFY(grid && grid->pickerPanel());
    // The page is taken off only after its opening animation has ended, so the two changes do not
    // overlap.
    QTRY_VERIFY(!root->albumStack()->animationIsRunning());
    root->albumStack()->pop(false);
    QTRY_VERIFY(root->sourcesStack()->isVisible());

    // The sources page's "Google" without a login: refused, nothing opens; accepted, a new picking.
    picker->logout();
    TableView* sources = root->sourcesPage()->tableView();
    // The position is read once the sources are visible again, and it serves both clicks that
    // follow.
    const QPoint onGoogle = sources->visualItemRect(sources->item(1)).center();
    dialogClass = clickAndAnswer(sources->viewport(), onGoogle, cancel);
    QCOMPARE(dialogClass, QStringLiteral("GooglePhotosLoginWidget"));
    // The refused login leaves the sources page alone on its stack, so the second click starts
    // from the same place.
    QCOMPARE(root->sourcesStack()->count(), 1);
    // The second login appears because the first one was refused and stored no tokens.
    QCOMPARE(clickAndAnswer(sources->viewport(), onGoogle, signIn), QStringLiteral("GooglePhotosLoginWidget"));
    QTRY_COMPARE(root->sourcesStack()->count(), 2);
    auto* picking = qobject_cast<AlbumContentGridNavigator*>(root->sourcesStack()->currentPage());
    QVERIFY(picking && picking->pickerPanel());
    QCOMPARE(picking->title(), QStringLiteral("Google Photos"));
    root->sourcesStack()->pop(false);
    manager->destroyDocument(project, false);
}

// The macro supplies main() with an application object and runs the class. The .moc file is
// included below because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestBrowserX)
#include "tst_browser_x.moc"
