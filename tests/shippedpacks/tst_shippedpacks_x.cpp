#include "browser/BrowserSupport.h"
#include "DragLoopSupport.h"
#include "StartPageDriver.h"
#include "StartSupport.h"
#include "TestSupport.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/actors/ButtonGraphicsItem.h"
#include "view/actors/ControlActor.h"
#include "view/actors/HoverableGraphicsPathItem.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumCell.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/toolkit/TableView.h"
#include "widgets/toolkit/TableViewCell.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

DrawingProjectWidget *workspace(Project *project)
{
    return DocumentManager::instance()->projectWidget(project);
}

QList<ImageItem *> photoBoxes(Sheet *sheet)
{
    return sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"));
}

QList<ImageItem *> filledBoxes(Sheet *sheet)
{
    QList<ImageItem *> boxes;
    for (ImageItem *box : photoBoxes(sheet)) {
        if (box->hasContent())
            boxes << box;
    }
    return boxes;
}

Sheet *firstOfType(Project *project, Sheet::Type type)
{
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == type)
            return sheet;
    }
    return nullptr;
}

QRect onViewport(DrawingView *view, const QGraphicsItem *item)
{
    return item->deviceTransform(view->viewportTransform()).mapRect(item->boundingRect()).toAlignedRect();
}

// The share of the area's pixels (every third in each direction) that show the colour.
double shareOf(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 30)
{
    int found = 0;
    int all = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            const QColor pixel = image.pixelColor(x, y);
            ++all;
            found += int(qAbs(pixel.red() - colour.red()) < tolerance
                         && qAbs(pixel.green() - colour.green()) < tolerance
                         && qAbs(pixel.blue() - colour.blue()) < tolerance);
        }
    }
    return all ? double(found) / all : 0.0;
}

// A hint the program lays over the window, such as "No Layout found", shows its OK button.
bool hintShown()
{
    for (auto *button : mainWindow()->findChildren<QAbstractButton *>(QStringLiteral("HintOkButton"))) {
        if (button->isVisible())
            return true;
    }
    return false;
}

} // namespace

// The shipped products as a user makes them in the real window on an X server: each made on the
// web start page without filling, a photo dragged from the workspace's photo side bar onto the
// sheet, and the sheet grabbed to see the photo in its place.
class TestShippedPacksX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void calendarMonthTakesADroppedPhotoAndOffersTheMonthLayouts();
    void canvasLaidOutByHandTakesOnePhoto();
    void bookCoverCarriesATitleAndTakesADroppedPhoto();

private:
    void makeFromTheStartPage(const QString &type, const QString &group, const QString &product, Project **made);
    void openPhotoFolder(Project *project, const QString &folder, AlbumContentGridNavigator **opened);
    void showSheet(Project *project, Sheet *sheet);
    // The album's first photo dragged onto the point of the sheet's view; the box that took it.
    void dropPhoto(Project *project, AlbumContentGridNavigator *album, Sheet *sheet, const QPoint &to,
                   ImageItem **filled);
    void photoShownIn(Project *project, const QRect &area, const QColor &colour, double share);
    void fillFromTheSideBar(Project *project, Sheet *sheet, const QColor &colour, ImageItem **filled);
    // The layouts of the switcher that a click opened, whose cells are drawn; the switcher closed.
    void offeredLayouts(Project *project, int layoutKind, QList<Sheet *> *offered);

    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_shippedpacks_x-XXXXXX")};
};

void TestShippedPacksX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mDir.isValid());
    QVERIFY(completeApplicationStart());
    ProductManager::instance()->createProductGroups();
    // Hints that would lie over the sheet; "No Layout found" stays on, as the drops must not bring it.
    UserDefault::setShowManualModeHint(false);
    UserDefault::setShowAddToFavoritesHint(false);
    UserDefault::setShowAutoLayoutHint(false);
    UserDefault::setNoLayoutFoundHint(true);
    MainWindow *window = mainWindow();
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

// Walked to on the start page, confirmed with the tool bar's button and, where the page asks how
// to fill it, "Lay out myself".
void TestShippedPacksX::makeFromTheStartPage(const QString &type, const QString &group, const QString &product,
                                             Project **made)
{
    *made = nullptr;
    MainWindow *window = mainWindow();
    StartScreenWidget *screen = window->startScreenWidget();
    if (DocumentManager::instance()->activeProject()) {
        // With a project open, "New Project..." from the menu.
        for (QAction *action : DocumentManager::instance()->fileMenu()->actions()) {
            if (action->text() == QLatin1String("New Project..."))
                action->trigger();
        }
        QTRY_VERIFY_WITH_TIMEOUT(screen->pos() == QPoint(0, 0) && screen->currentPage(), 10000);
    } else {
        QVERIFY(StartPageDriver::restartAtTheStart(window));
    }
    auto *page = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    QVERIFY(page);
    QVERIFY(StartPageDriver::waitForStartPage(page));
    QVERIFY(StartPageDriver::walkToProduct(page, type, group, product));
    QTRY_VERIFY_WITH_TIMEOUT(page->rightButton()->isVisible() && page->rightButton()->isEnabled(), 10000);
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->currentStep() == 4 || !window->isStartScreenVisible(), 20000);
    if (window->isStartScreenVisible())
        QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 60000);
    Project *project = DocumentManager::instance()->activeProject();
    QVERIFY(project);
    QCOMPARE(project->product()->productId(), product);
    // Laid out by the user, with the automatic layout on.
    QVERIFY(project->autoLayoutActive());
    QTRY_VERIFY_WITH_TIMEOUT(workspace(project) && workspace(project)->isVisible(), 20000);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    *made = project;
}

// "My Photos", then "Local file" on its sources page with the folder typed into the chooser, then
// the folder's album opened.
void TestShippedPacksX::openPhotoFolder(Project *project, const QString &folder, AlbumContentGridNavigator **opened)
{
    *opened = nullptr;
    DocumentSideBarWidget *side = workspace(project)->sideBar()->documentSideBar();
    QTRY_VERIFY(side->toolBar()->imageButton()->isVisible());
    QTest::mouseClick(side->toolBar()->imageButton(), Qt::LeftButton);
    auto *root = qobject_cast<AlbumOverviewNavigator *>(DocumentManager::instance()->activeAlbumNavigator()->currentPage());
    QVERIFY(root);
    QVERIFY(root->document() == static_cast<Document *>(project));
    QTRY_VERIFY(root->sourcesPage()->isVisible());
    TableView *sources = root->sourcesPage()->tableView();
    TableView *albums = root->albumList()->tableView();
    ModalAnswer<QFileDialog> chooser([&](QFileDialog *dialog) { chooseFolder(dialog, folder); });
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->item(0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(chooser.answered(), 10000);
    // The folders of earlier projects are listed too: the row of this one.
    int row = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int each = 0; each < albums->count(); ++each) {
                auto *cell = qobject_cast<AlbumCell *>(albums->tableViewCellForIndex(each));
                if (cell && cell->key().key == folder && cell->isVisible())
                    row = each;
            }
            return row >= 0;
        }(),
        10000);
    QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualItemRect(albums->item(row)).center());
    AlbumContentGridNavigator *album = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((album = qobject_cast<AlbumContentGridNavigator *>(root->albumStack()->currentPage())),
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(album->gridCount(), 1, 20000);
    QVERIFY(album->linkAt(0).highRes.toLocalFile().startsWith(folder));
    QTRY_VERIFY(album->mGrid->gridItemForIndex(0));
    *opened = album;
}

// The sheet opened in the editor: a double click on it in the overview.
void TestShippedPacksX::showSheet(Project *project, Sheet *sheet)
{
    GraphicsScene *scene = workspace(project)->graphicsScene();
    DrawingView *view = workspace(project)->drawingView();
    if (scene->displayMode() != DisplayModeSheet || project->currentSheet() != sheet) {
        QTRY_VERIFY(scene->overviewDisplayGraphics());
        PreviewSheetGraphics *preview = nullptr;
        for (PreviewSheetGraphics *each : scene->overviewDisplayGraphics()->previewSheetGraphics()) {
            if (each->sheet() == sheet)
                preview = each;
        }
        QVERIFY(preview);
        view->ensureVisible(preview, 0, 0);
        QTRY_VERIFY(!view->isAnimating());
        const QPointF centre = preview->mapToScene(preview->thumbGraphics()->boundingRect().center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(centre));
        QTRY_COMPARE_WITH_TIMEOUT(scene->displayMode(), DisplayModeSheet, 10000);
    }
    QTRY_COMPARE(project->currentSheet(), sheet);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimating(), 10000);
    QTRY_VERIFY(scene->orbit(sheet) && scene->orbit(sheet)->sheetGraphics()
                && scene->orbit(sheet)->sheetGraphics()->isVisible());
}

void TestShippedPacksX::dropPhoto(Project *project, AlbumContentGridNavigator *album, Sheet *sheet, const QPoint &to,
                                  ImageItem **filled)
{
    *filled = nullptr;
    QWidget *target = workspace(project)->drawingView()->viewport();
    QVERIFY(target->rect().contains(to));
    QWidget *source = album->mGridView->viewport();
    GridDelegateItem *cell = album->mGrid->gridItemForIndex(0);
    const QPoint from = album->mGridView->mapFromScene(cell->mapToScene(cell->boundingRect().center()));
    QVERIFY(source->rect().contains(from));
    QTest::mouseClick(source, Qt::LeftButton, {}, from);
    QTRY_COMPARE(album->mGrid->selectedIndices(), QList<int>{0});
    // A press soon after the click would make a double click, which passes the photo on instead.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    bool ran = false;
    QObject loop;
    inNextDragLoop(&loop, {{300,
                            [&ran, target, to] {
                                ran = DragManager::instance()->currentDrag() != nullptr;
                                QTest::mouseMove(target, to - QPoint(20, 0));
                            }},
                           {450, [target, to] { QTest::mouseMove(target, to - QPoint(3, 0)); }},
                           {600, [target, to] { QTest::mouseMove(target, to); }},
                           {900, [target, to] { QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to); }},
                           // A drag left hanging is ended, so that the failure shows.
                           {12000, [target] {
                                if (DragManager::instance()->currentDrag())
                                    QTest::keyClick(target, Qt::Key_Escape);
                            }}});
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + QPoint(30, 0));
    QTRY_VERIFY_WITH_TIMEOUT(ran, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!DragManager::instance()->currentDrag(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!filledBoxes(sheet).isEmpty() || hintShown(), 15000);
    QVERIFY2(!hintShown(), "the drop brought up a hint such as \"No Layout found\"");
    QCOMPARE(filledBoxes(sheet).size(), 1);
    ImageItem *box = filledBoxes(sheet).first();
    QCOMPARE(box->imageUniqueId(), album->linkAt(0).uniqueId());
    *filled = box;
}

// The grab of the editor shows the photo's colour over the share of the area.
void TestShippedPacksX::photoShownIn(Project *project, const QRect &area, const QColor &colour, double share)
{
    QWidget *viewport = workspace(project)->drawingView()->viewport();
    QVERIFY(!area.isEmpty() && viewport->rect().contains(area.center()));
    double shown = 0.0;
    const bool ok = QTest::qWaitFor(
        [&] {
            shown = shareOf(viewport->grab().toImage(), area, colour);
            return shown >= share;
        },
        20000);
    QVERIFY2(ok, qPrintable(QStringLiteral("%1 of the area shows the photo").arg(shown)));
}

// A photo of one colour in a folder of its own, opened in the side bar; dragged onto the sheet's
// first photo box, or its middle where it has none; the grab shows it over the box that took it.
void TestShippedPacksX::fillFromTheSideBar(Project *project, Sheet *sheet, const QColor &colour, ImageItem **filled)
{
    *filled = nullptr;
    const QString folder = makePhotoFolder(mDir.path(), project->product()->productId(),
                                           {{QStringLiteral("photo.png"), QSize(4800, 3600), 0}}, colour);
    AlbumContentGridNavigator *album = nullptr;
    openPhotoFolder(project, folder, &album);
    QVERIFY(album);
    showSheet(project, sheet);
    DrawingView *view = workspace(project)->drawingView();
    GraphicsScene *scene = workspace(project)->graphicsScene();
    const QGraphicsItem *target = photoBoxes(sheet).isEmpty()
                                      ? static_cast<QGraphicsItem *>(scene->orbit(sheet)->sheetGraphics())
                                      : photoBoxes(sheet).first()->graphicsItem(scene);
    QVERIFY(target);
    ImageItem *box = nullptr;
    dropPhoto(project, album, sheet, onViewport(view, target).center(), &box);
    QVERIFY(box);
    QGraphicsItem *shown = box->graphicsItem(scene);
    QVERIFY(shown);
    photoShownIn(project, onViewport(view, shown).adjusted(6, 6, -6, -6), colour, 0.9);
    *filled = box;
}

void TestShippedPacksX::offeredLayouts(Project *project, int layoutKind, QList<Sheet *> *offered)
{
    offered->clear();
    PopOverNew *popover = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((popover = workspace(project)->layoutSwitcherPopover(layoutKind)) && popover->isVisible(),
                             10000);
    auto *switcher = popover->findChild<LayoutSwitcher *>();
    QVERIFY(switcher);
    LayoutSwitcherGrid *grid = switcher->masterGrid();
    QTRY_VERIFY(!grid->layoutSheets().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!grid->grid()->animationIsRunning(), 10000);
    // Each cell shows its layout.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage shot = grid->view()->viewport()->grab().toImage();
            for (int index = 0; index < grid->layoutSheets().size(); ++index) {
                GridDelegateItem *cell = grid->grid()->gridItemForIndex(index);
                if (!cell)
                    return false;
                const QRect rect = grid->view()->mapFromScene(cell->mapRectToScene(cell->rect())).boundingRect();
                const QImage part = shot.copy(rect.adjusted(2, 2, -2, -2));
                if (part.isNull() || shareOf(part, part.rect(), part.pixelColor(0, 0), 4) > 0.98)
                    return false;
            }
            return true;
        }(),
        10000);
    *offered = grid->layoutSheets();
    QTest::keyClick(popover, Qt::Key_Escape);
    QTRY_VERIFY(!popover->isVisible());
}

// A wall calendar's month holds a photo box above its grid; the photo dropped on it fills the
// box, and the month's choice of layouts offers the month layouts.
void TestShippedPacksX::calendarMonthTakesADroppedPhotoAndOffersTheMonthLayouts()
{
    Project *project = nullptr;
    makeFromTheStartPage(QStringLiteral("calendars"), QStringLiteral("calendar"), QStringLiteral("calendar_a3"),
                         &project);
    QVERIFY(project);
    Sheet *month = firstOfType(project, Sheet::CalenderPage);
    QVERIFY(month);
    QVERIFY(!photoBoxes(month).isEmpty());
    QVERIFY(filledBoxes(month).isEmpty());
    ImageItem *box = nullptr;
    fillFromTheSideBar(project, month, QColor(240, 130, 10), &box);
    QVERIFY(box);

    // "Show all layouts" in the month's automatic-layout row offers the month layouts that take
    // the one photo.
    DrawingProjectWidget *work = workspace(project);
    DrawingView *view = work->drawingView();
    ControlActor *controls = work->graphicsScene()->orbit(month)->controlActor();
    QVERIFY(controls);
    AutoLayoutButtonGraphicsItem *row = nullptr;
    QTRY_VERIFY([&] {
        for (AutoLayoutButtonGraphicsItem *each : controls->autoLayoutButtons()) {
            if (each->isVisible())
                row = each;
        }
        return row && row->allLayoutsIcon()->isVisible() && row->allLayoutsIcon()->isEnabled();
    }());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onViewport(view, row->allLayoutsIcon()).center());
    QList<Sheet *> offered;
    offeredLayouts(project, row->layoutKind(), &offered);
    QVERIFY(!offered.isEmpty());
    for (Sheet *layout : offered) {
        QCOMPARE(layout->type(), Sheet::CalenderPage);
        QCOMPARE(int(photoBoxes(layout).size()), 1);
    }

    // Laid out by hand, the month's layout button offers every month layout: one, two and three
    // photos above the grid.
    ToolBarAutoLayoutButton *toggle = work->toolBar()->autoLayoutButton();
    QTRY_VERIFY(toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!project->autoLayoutActive(), 10000);
    ButtonGraphicsItem *button = nullptr;
    QTRY_VERIFY([&] {
        for (ButtonGraphicsItem *each : controls->layoutButtons()) {
            if (each->isVisible())
                button = each;
        }
        return button != nullptr;
    }());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onViewport(view, button).center());
    offeredLayouts(project, button->layoutKind(), &offered);
    QSet<int> photoCounts;
    for (Sheet *layout : offered) {
        QCOMPARE(layout->type(), Sheet::CalenderPage);
        photoCounts.insert(int(photoBoxes(layout).size()));
    }
    QCOMPARE(photoCounts, (QSet<int>{1, 2, 3}));
}

// A canvas laid out by the user takes the first photo dropped on it over its whole front, without
// the "No Layout found" hint.
void TestShippedPacksX::canvasLaidOutByHandTakesOnePhoto()
{
    Project *project = nullptr;
    makeFromTheStartPage(QStringLiteral("wallpictures"), QStringLiteral("canvas"), QStringLiteral("canvas_40x30"),
                         &project);
    QVERIFY(project);
    QCOMPARE(project->sheets().size(), 1);
    Sheet *picture = project->sheets().first();
    const QColor green(40, 170, 60);
    ImageItem *box = nullptr;
    fillFromTheSideBar(project, picture, green, &box);
    QVERIFY(box);
    // The middle two thirds of the picture, inside any wrap border, show the photo throughout.
    const QRect sheetArea = onViewport(workspace(project)->drawingView(),
                                       workspace(project)->graphicsScene()->orbit(picture)->sheetGraphics());
    const QRect middle(sheetArea.center() - QPoint(sheetArea.width() / 3, sheetArea.height() / 3),
                       QSize(sheetArea.width() * 2 / 3, sheetArea.height() * 2 / 3));
    photoShownIn(project, middle, green, 0.95);
}

// A book's cover carries a photo box and a title text box from the start; a photo dropped on the
// box fills the cover, and the title stays.
void TestShippedPacksX::bookCoverCarriesATitleAndTakesADroppedPhoto()
{
    Project *project = nullptr;
    makeFromTheStartPage(QStringLiteral("books"), QStringLiteral("premium"), QStringLiteral("book_a4"), &project);
    QVERIFY(project);
    Sheet *cover = firstOfType(project, Sheet::CoverSheet);
    QVERIFY(cover);
    QVERIFY(!photoBoxes(cover).isEmpty());
    QVERIFY(filledBoxes(cover).isEmpty());
    QVERIFY(!cover->itemsOfType<TextItem>(QStringLiteral("TextItem")).isEmpty());
    ImageItem *box = nullptr;
    fillFromTheSideBar(project, cover, QColor(150, 60, 200), &box);
    QVERIFY(box);
    QVERIFY(!cover->itemsOfType<TextItem>(QStringLiteral("TextItem")).isEmpty());
}

QTEST_MAIN(TestShippedPacksX)
#include "tst_shippedpacks_x.moc"
