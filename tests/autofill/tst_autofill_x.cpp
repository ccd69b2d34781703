/*
 * Drives the running application through automatic book filling with synthetic mouse and key
 * events and checks pages, project and pixels on the screen. The setup writes 30 coloured photos
 * and starts the application; later cases pick them through a file chooser or hand them to the
 * pages directly. Helpers walk from the start page to the image picker and return null or false
 * when a step times out, which the cases then verify. The cases share one main window and run in
 * the order they are declared: the first leaves its filled book open, and the image fill case
 * starts from it. The last two leave the main window aside and compare a progress widget of their
 * own with what the X server shows.
 */
#include "DragLoopSupport.h"
#include "GrabSupport.h"
#include "StartPageDriver.h"
#include "StartSupport.h"
#include "TestSupport.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/project/AutoFillRunner.h"
#include "model/project/Project.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "startscreen/AutoFillWidget.h"
#include "startscreen/ImagePickerOverlayWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/ImagePickerWidget.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "startscreen/StartImageFillLoadingNaviagtionPage.h"
#include "model/page/Sheet.h"
#include "startscreen/StartScreenAutoFillPage.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumContentGridTitleBar.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "view/dragdrop/DragManager.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TableView.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Null when the manager's window is not a MainWindow; the cases use the result without testing it.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Photos of distinct colours, every third one upright.
QString makePhotos(const QString &parent, int count)
{
    QDir dir(parent);
    dir.mkpath(QStringLiteral("Holiday"));
    const QString folder = dir.filePath(QStringLiteral("Holiday"));
    // The hue steps by 37 degrees per photo and wraps at 360: photo 1 has hue 37, photo 4 has 148,
    // photo 10 has 370 - 360 = 10. 37 and 360 share no factor, so no hue repeats among the photos,
    // and a cell's colour tells which photo it shows. photoHue() uses the same formula and must
    // change together with this one.
    for (int i = 0; i < count; ++i) {
        const QSize size = i % 3 == 0 ? QSize(300, 450) : QSize(450, 300);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        QPainter painter(&image);
        // The white square stays in the top left corner, away from the centre, where cellsShow()
        // samples the colour.
        painter.fillRect(QRect(20, 20, 60, 60), Qt::white);
        painter.end();
        // Two digits with a leading zero make the name order the number order, and put the number
        // at characters 5 and 6 of the name, where the cases read it back: "photo04.jpg" gives
        // "04".
        image.save(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))), "JPG", 90);
    }
    return folder;
}

// The folder chooser answered with the folder, typed into its name field.
void chooseFolder(QFileDialog *chooser, const QString &folder)
{
    if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(folder);
    // QFileDialog declares done() protected while QDialog has it public; the call through the base
    // is virtual and still runs the chooser's own version, which takes the typed name into
    // account.
    static_cast<QDialog *>(chooser)->done(QDialog::Accepted);
}

// Centre of a cell in the coordinates of the view's viewport, as the mouse events and the grabs
// need it: from the item to the scene, then to the view. An index without an item gives (-1, -1),
// so the cases first wait until gridItemForIndex() returns one.
QPoint cellCentre(GridGraphicsNavigationPage *page, int index)
{
    GridDelegateItem *cell = page->mGrid->gridItemForIndex(index);
    if (!cell)
        return QPoint(-1, -1);
    return page->mGridView->mapFromScene(cell->mapToScene(cell->boundingRect().center()));
}

} // namespace

// A book made with automatic filling, as a user makes it in the real window: chosen on the web
// start page, its photos picked from a folder, filled with its progress shown, then open in the
// workspace.
class TestAutoFillX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bookFilledFromPickedPhotos();
    void chosenPhotosDraggedReorderedRemovedAndCancelled();
    void photoPrintBelowItsMinimum();
    void imageFillStartsFromThePlacedPhotos();
    void progressOnTheScreenAsItStands();
    void reportsWithinAFrameShowTheLast();

private:
    // The Qt Test check macros leave a function with a plain return, which does not compile in one
    // that returns a value. These helpers therefore report failure as null or false, and the
    // calling case does the QVERIFY.
    StartScreenWebviewPage *startPage();
    StartScreenImagePickerNavigationPage *pickerForBook();
    bool pickFolder(StartScreenImagePickerNavigationPage *picker, const QString &folder);

    // Removed from the disk together with the test object, so the photos last through all cases.
    // mPhotos is the folder inside it that holds them.
    QTemporaryDir mFolder;
    QString mPhotos;
};

// Runs once before the cases. A QSKIP here skips all of them, as does a failed check leave them
// unrun, so the later cases can rely on the window and the photos being there.
void TestAutoFillX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mFolder.isValid());
    mPhotos = makePhotos(mFolder.path(), 30);
    QVERIFY(completeApplicationStart());
    ProductManager::instance()->createProductGroups();
    // Set once for the whole run, so that the cases do not depend on what the settings held
    // before.
    UserDefault::setShowManualModeHint(false);
    UserDefault::setShowAddToFavoritesHint(false);
    UserDefault::setNoLayoutFoundHint(false);
    UserDefault::setShowAutoLayoutHint(false);
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    MainWindow *window = mainWindow();
    window->resize(1280, 860);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Cuts the connections from this signal to the window, so quitApplication no longer sets off
    // anything in the window while the cases run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

// Brings up the start page from wherever the previous case stopped. A start screen that is already
// visible is left as it is, and the wait below then fails unless it shows the web page. Returns
// null on a timeout.
StartScreenWebviewPage *TestAutoFillX::startPage()
{
    MainWindow *window = mainWindow();
    if (!window->isStartScreenVisible()) {
        // "New Project..." from the menu once a project is open.
        QAction *newProject = nullptr;
        for (QAction *action : DocumentManager::instance()->fileMenu()->actions()) {
            if (action->text() == QLatin1String("New Project..."))
                newProject = action;
        }
        // The menu entry is used only with a project open; without one, or without the entry, the
        // window is switched directly.
        if (newProject && DocumentManager::instance()->activeProject())
            newProject->trigger();
        else
            window->switchToNewProjectMode(true);
    }
    StartScreenWidget *screen = window->startScreenWidget();
    // Being the current page is not enough: the screen must also have reached its place at (0, 0),
    // since clicks aimed at a screen still on its way could miss.
    if (!QTest::qWaitFor([screen] { return screen->pos() == QPoint(0, 0)
                                           && qobject_cast<StartScreenWebviewPage *>(screen->currentPage()); },
                         10000))
        return nullptr;
    auto *page = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    return StartPageDriver::waitForStartPage(page) ? page : nullptr;
}

// Goes the user's way from the start page to the picker for book_a4. Each step waits for the state
// the next click needs and gives up with null, so a stuck page shows as a failed QVERIFY in the
// case and not as a click into nothing.
StartScreenImagePickerNavigationPage *TestAutoFillX::pickerForBook()
{
    StartScreenWebviewPage *page = startPage();
    if (!page || !StartPageDriver::walkToProduct(page, QStringLiteral("books"), QStringLiteral("premium"),
                                                 QStringLiteral("book_a4")))
        return nullptr;
    StartScreenWidget *screen = mainWindow()->startScreenWidget();
    if (!QTest::qWaitFor([page] { return page->rightButton()->isVisible() && page->rightButton()->isEnabled(); }, 5000))
        return nullptr;
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    // The page asks whether to fill automatically.
    if (!QTest::qWaitFor([page] { return page->currentStep() == 4; }, 5000))
        return nullptr;
    if (!StartPageDriver::clickElement(page, QStringLiteral("#autoFillButton")))
        return nullptr;
    // The picker becomes current while the navigation can still be sliding; waiting for the
    // animation as well keeps the positions of the later clicks valid.
    if (!QTest::qWaitFor([screen] {
            auto *picker = qobject_cast<StartScreenImagePickerNavigationPage *>(screen->currentPage());
            return picker && !screen->navigationWidget()->animationIsRunning();
        }, 30000))
        return nullptr;
    return qobject_cast<StartScreenImagePickerNavigationPage *>(screen->currentPage());
}

// "Local file" on the sources page, the folder typed into the chooser, then the album opened.
bool TestAutoFillX::pickFolder(StartScreenImagePickerNavigationPage *picker, const QString &folder)
{
    AlbumOverviewNavigator *root = picker->picker()->albumOverview();
    if (!QTest::qWaitFor([root] { return root->sourcesPage()->isVisible(); }, 5000))
        return false;
    TableView *sources = root->sourcesPage()->tableView();
    // Set up before the click, because a modal chooser may run its own event loop inside the
    // click, and nothing after the click would get a turn to answer it. The lambda holds folder by
    // reference, which is fine as the reply ends with this function.
    ModalAnswer<QFileDialog> reply([&](QFileDialog *chooser) { chooseFolder(chooser, folder); });
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->item(0)).center());
    if (!QTest::qWaitFor([&] { return reply.answered(); }, 5000))
        return false;
    TableView *albums = root->albumList()->tableView();
    // Two entries are expected once the folder has been taken in; the second one, at index 1, is
    // opened below.
    if (!QTest::qWaitFor([albums] { return albums->count() == 2; }, 5000))
        return false;
    QTest::qWait(100);
    QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualItemRect(albums->item(1)).center());
    // The content grid exists only after the album was opened, so a non-null pointer marks the end
    // of the way. Its photos may still be loading, which is why the callers wait for the count on
    // their own.
    return QTest::qWaitFor([picker] { return picker->picker()->contentGrid() != nullptr; }, 30000);
}

void TestAutoFillX::bookFilledFromPickedPhotos()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    StartScreenWidget *screen = window->startScreenWidget();
    StartScreenImagePickerNavigationPage *picker = pickerForBook();
    QVERIFY(picker);
    // A QPointer turns null if the project is deleted, so the check after the filling shows that
    // the same object lived on into the workspace.
    QPointer<Project> project(picker->project());
    QVERIFY(project);
    QCOMPARE(project->product()->productId(), QStringLiteral("book_a4"));
    // The picker takes the whole screen: no title bar above it.
    QVERIFY(!screen->navigationWidget()->titleBar()->isVisible());
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    QTRY_VERIFY(chosen->isVisible());
    QCOMPARE(chosen->title(), QStringLiteral("Selected Images"));
    QVERIFY(!picker->rightButton()->isEnabled());
    QVERIFY(!chosen->trashButton()->isVisible());
    QCOMPARE(picker->rightButton()->text(), QStringLiteral("Apply"));

    QVERIFY(pickFolder(picker, mPhotos));
    AlbumContentGridNavigator *album = picker->picker()->contentGrid();
    // The cells and the link data are waited for separately, as neither count is taken as proof of
    // the other.
    QTRY_COMPARE_WITH_TIMEOUT(album->gridCount(), 30, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(album->linkInfos().size(), 30, 10000);

    // A double click takes one photo, "add all images" the rest, each once.
    QTRY_VERIFY(album->grid()->gridItemForIndex(4));
    QTest::mouseDClick(album->mGridView->viewport(), Qt::LeftButton, {}, cellCentre(album, 4));
    QTRY_COMPARE(chosen->selectedImages().size(), 1);
    QCOMPARE(chosen->title(), QStringLiteral("1 Image Selected"));
    QVERIFY(picker->rightButton()->isEnabled());
    auto *addAll = album->titleBar()->findChild<SvgImageButton *>(QStringLiteral("triggerAddAllButton"));
    QVERIFY(addAll);
    QTRY_VERIFY(addAll->isVisible() && addAll->isEnabled());
    // The picker's album offers what the picker does: Image Fill would throw it back to its sources.
    QVERIFY(!album->titleBar()->imageFillButton()->isVisible());
    QTest::mouseClick(addAll, Qt::LeftButton);
    QTRY_COMPARE(chosen->selectedImages().size(), 30);
    QCOMPARE(chosen->title(), QStringLiteral("30 Images Selected"));
    QCOMPARE(project->autoFillList().size(), 30);
    // Photo 4 was taken first and keeps its place at the front; "add all" put the other 29 behind
    // it without adding it again, so the list has 30 entries and not 31.
    QCOMPARE(project->autoFillList().first().highRes, album->linkAt(4).highRes);
    QTRY_VERIFY(chosen->trashButton()->isVisible());

    // Apply: the progress page fills the book and reports sheet after sheet.
    auto values = std::make_shared<QSet<int>>();
    auto texts = std::make_shared<QStringList>();
    // The filling runs while the waits below turn the event loop, so a timer samples the progress
    // page every 5 ms in between. The values and texts are shared with the lambda, which copies
    // the pointers and not the collections.
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [screen, values, texts] {
        auto *page = qobject_cast<StartScreenAutoFillPage *>(screen->currentPage());
        if (!page)
            return;
        values->insert(page->autoFillWidget()->progressBar()->value());
        const QString text = page->autoFillWidget()->statusLabel()->text();
        // Only a change of text is kept: twenty samples of "Preparing..." in a row leave one
        // entry, which keeps the list short enough to print when a check fails.
        if (texts->isEmpty() || texts->last() != text)
            texts->append(text);
    });
    watch.start();
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    // A quick filling may be over before this looks at the page, so a start screen already gone
    // counts as well.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StartScreenAutoFillPage *>(screen->currentPage()) || !window->isStartScreenVisible(),
                             5000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 120000);
    watch.stop();
    QVERIFY2(texts->contains(QStringLiteral("Preparing...")), qPrintable(texts->join(QLatin1Char('|'))));
    QVERIFY2(std::any_of(texts->cbegin(), texts->cend(),
                         [](const QString &text) { return text.startsWith(QLatin1String("Sheets: ")); }),
             qPrintable(texts->join(QLatin1Char('|'))));
    // Start and end alone would give two distinct values; a third one shows that the bar also
    // stood somewhere in between.
    QVERIFY(values->size() > 2);

    // The workspace shows the filled book: every photo placed once.
    QVERIFY(project);
    QCOMPARE(manager->activeProject(), project.data());
    QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(project));
    // The set and the count are needed together. With one photo placed twice, placed would still
    // equal photos but boxes would be 31; with one missing, placed would lack it.
    QSet<QString> placed;
    int boxes = 0;
    for (ImageItem *item : project->itemsOfType<ImageItem>()) {
        // Boxes of the layout that got no photo are left out of both counts.
        if (!item->hasContent() || item->imageUniqueId().isEmpty())
            continue;
        ++boxes;
        placed.insert(item->imageUniqueId());
    }
    QSet<QString> photos;
    for (const LinkInformation &link : project->autoFillList())
        photos.insert(link.uniqueId());
    QCOMPARE(placed, photos);
    QCOMPARE(boxes, 30);
}

namespace {

// A real drag with the mouse: pressed on the source, moved past the drag distance, then moved
// and released over the target while the drag's own loop runs.
void dragWithTheMouse(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to)
{
    // Queued before the mouse is pressed, as the last move below starts the drag, whose loop then
    // keeps control until the drop. The numbers are delays in milliseconds: three moves close in
    // on the target, the release drops, and Escape at 6000 ends a drag that is still running, so
    // that the test cannot hang in it.
    inNextDragLoop(target, {{300, [target, to] { QTest::mouseMove(target, to - QPoint(20, 0)); }},
                            {450, [target, to] { QTest::mouseMove(target, to - QPoint(3, 0)); }},
                            {600, [target, to] { QTest::mouseMove(target, to); }},
                            {900, [target, to] { QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to); }},
                            {6000, [target] { QTest::keyClick(target, Qt::Key_Escape); }}});
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + QPoint(30, 0));
}

// The hue of the photo a cell shows, from a grab of the grid's view.
int hueAt(const QImage &grab, const QPoint &at)
{
    return grab.pixelColor(at).hsvHue();
}

// Goes through QColor in the same way as the painted photo and the grabbed pixel, so both sides of
// the comparison are hues on the same scale. Photo 4 gives 148.
int photoHue(int index)
{
    return QColor::fromHsv((index * 37) % 360, 200, 220).hsvHue();
}

// Hues lie on a circle, so the shorter way round counts: 358 and 2 differ by 356 one way and 4 the
// other, and are near. The tolerance of 8 allows for the shifts of JPEG compression and scaling,
// yet keeps photos with neighbouring numbers, 37 degrees apart, distinct.
bool nearHue(int a, int b)
{
    const int d = qAbs(a - b);
    return qMin(d, 360 - d) <= 8;
}

// Whether the first cells of the grid show the photos of these numbers, in this order.
bool cellsShow(GridGraphicsNavigationPage *page, const QList<int> &photoNumbers)
{
    // One grab serves all the cells, so they are judged from the same moment. Cells after the
    // given numbers are not looked at. Thumbnails may arrive late, so the cases call this inside a
    // QTRY_VERIFY, which grabs anew at each try.
    const QImage grab = page->mGridView->viewport()->grab().toImage();
    for (int i = 0; i < photoNumbers.size(); ++i) {
        if (!nearHue(hueAt(grab, cellCentre(page, i)), photoHue(photoNumbers.at(i))))
            return false;
    }
    return true;
}

} // namespace

void TestAutoFillX::chosenPhotosDraggedReorderedRemovedAndCancelled()
{
    MainWindow *window = mainWindow();
    StartScreenWidget *screen = window->startScreenWidget();
    StartScreenImagePickerNavigationPage *picker = pickerForBook();
    QVERIFY(picker);
    QPointer<Project> project(picker->project());
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    // The empty grid shows its dashed frame.
    QTRY_VERIFY(chosen->mGridView->isVisible());
    const QImage empty = chosen->mGridView->viewport()->grab().toImage();
    const QRectF frame = chosen->emptyFrameRect();
    QCOMPARE(empty.pixelColor(chosen->mGridView->mapFromScene(frame.center() + QPointF(0, 60))), QColor(Qt::gray));

    QVERIFY(pickFolder(picker, mPhotos));
    AlbumContentGridNavigator *album = picker->picker()->contentGrid();
    QTRY_COMPARE_WITH_TIMEOUT(album->linkInfos().size(), 30, 10000);
    QTRY_VERIFY(album->grid()->gridItemForIndex(2));

    // Photo 4 dragged from the album onto the empty grid, then all the others added.
    QWidget *albumView = album->mGridView->viewport();
    QWidget *chosenView = chosen->mGridView->viewport();
    // Selects the photo first and waits for the selection, so that the drag starts from a known
    // state with photo 4 alone selected.
    QTest::mouseClick(albumView, Qt::LeftButton, {}, cellCentre(album, 4));
    QTRY_COMPARE(album->grid()->selectedIndices(), QList<int>{4});
    dragWithTheMouse(albumView, cellCentre(album, 4), chosenView, chosenView->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(chosen->selectedImages().size(), 1, 8000);
    QCOMPARE(chosen->selectedImages().first().highRes, album->linkAt(4).highRes);
    // The photo can be in the list before the drag object is gone; the next clicks have to wait
    // until no drag is running.
    QTRY_VERIFY_WITH_TIMEOUT(!DragManager::instance()->currentDrag(), 8000);
    QCOMPARE(chosen->title(), QStringLiteral("1 Image Selected"));
    auto *addAll = album->titleBar()->findChild<SvgImageButton *>(QStringLiteral("triggerAddAllButton"));
    QVERIFY(addAll);
    QTest::mouseClick(addAll, Qt::LeftButton);
    QTRY_COMPARE(chosen->selectedImages().size(), 30);
    // The numbers of the first three chosen photos, read from their file names. After the drag of
    // photo 4 and "add all" this is "04,00,01": the dragged one, then the rest in album order.
    const auto fileOrder = [chosen] {
        QStringList files;
        for (const LinkInformation &link : chosen->selectedImages().mid(0, 3))
            files.append(link.highRes.fileName().mid(5, 2));
        return files.join(QLatin1Char(','));
    };
    const QString before = fileOrder();
    QCOMPARE(before, QStringLiteral("04,00,01"));

    // The cells show the photos in their order.
    QTRY_VERIFY_WITH_TIMEOUT(cellsShow(chosen, {4, 0, 1}), 8000);

    // The first cell dragged behind the third.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(chosenView, Qt::LeftButton, {}, cellCentre(chosen, 0));
    QTRY_COMPARE(chosen->mGrid->selectedIndices(), QList<int>{0});
    // The drop point lies 3 units inside the right edge of the third cell, at half its height, so
    // that the drop counts as behind this cell and not before it.
    GridDelegateItem *third = chosen->mGrid->gridItemForIndex(2);
    const QPoint behindThird = chosen->mGridView->mapFromScene(
        third->mapToScene(QPointF(third->boundingRect().right() - 3, third->boundingRect().center().y())));
    dragWithTheMouse(chosenView, cellCentre(chosen, 0), chosenView, behindThird);
    // Taking 04 out of 04,00,01 and putting it behind 01 gives 00,01,04.
    QTRY_COMPARE_WITH_TIMEOUT(fileOrder(), QStringLiteral("00,01,04"), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!DragManager::instance()->currentDrag(), 8000);
    // The selection goes with the moved photo, from index 0 to index 2.
    QCOMPARE(chosen->mGrid->selectedIndices(), QList<int>{2});
    QTRY_VERIFY_WITH_TIMEOUT(cellsShow(chosen, {0, 1, 4}), 8000);
    // Longer than the double click interval, so that the next click is not joined with the press
    // of the drag into a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);

    // The second one removed with the Delete key.
    QTest::mouseClick(chosenView, Qt::LeftButton, {}, cellCentre(chosen, 1));
    QTRY_COMPARE(chosen->mGrid->selectedIndices(), QList<int>{1});
    QTest::keyClick(chosen->mGridView, Qt::Key_Delete);
    QTRY_COMPARE(chosen->selectedImages().size(), 29);
    // The order was 00,01,04,02; without the cell at index 1 the fourth photo moves up, giving
    // 00,04,02.
    QCOMPARE(fileOrder(), QStringLiteral("00,04,02"));
    QCOMPARE(chosen->title(), QStringLiteral("29 Images Selected"));
    QCOMPARE(project->autoFillList().size(), 29);

    // A filling cancelled on its progress page.
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<StartScreenAutoFillPage *>(screen->currentPage()));
    auto *page = qobject_cast<StartScreenAutoFillPage *>(screen->currentPage());
    AutoFillWidget *widget = page->autoFillWidget();
    QTRY_VERIFY(widget->cancelButton()->isVisible());
    QTest::mouseClick(widget->cancelButton(), Qt::LeftButton);
    // Checked without waiting: the button goes off within the click itself, while the filling
    // takes until the "Canceled" text below to stop.
    QVERIFY(!widget->cancelButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(widget->statusLabel()->text(),
                              QCoreApplication::translate("AutoFillWidget", "Canceled"), 30000);
    QVERIFY(window->isStartScreenVisible());
    QTRY_VERIFY(page->rightButton()->isEnabled());
    QCOMPARE(page->rightButton()->text(),
             QCoreApplication::translate("StartScreenAutoFillPage", "Back to product selection"));
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<StartScreenWebviewPage *>(screen->currentPage()));
    // The cancelled project went with the picker.
    QTRY_VERIFY_WITH_TIMEOUT(!project, 10000);
    // Leaves the workspace in front again, with the book of the first case still open behind the
    // start screen, as the image fill case needs it.
    window->closeStartScreenOverlay();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 5000);
}

// Runs the picker in a navigation stack of its own for a product with a minimum number of photos,
// once with one photo too few and once with exactly the minimum.
void TestAutoFillX::photoPrintBelowItsMinimum()
{
    MainWindow *window = mainWindow();
    Product *product = ProductManager::instance()->productForId(QStringLiteral("photoprint_10x15"));
    // Below 2 there would be no photo left to choose when one is missing, and more than 30 could
    // not be reached with the photos made in the setup.
    if (!product || product->pageCountMin() < 2 || product->pageCountMin() > 30)
        QSKIP("needs a photo print of 2 to 30 photos");
    const int min = product->pageCountMin();
    QString error;
    QPointer<Project> project(Project::projectFromProduct(product, false, &error));
    QVERIFY(project);
    QList<LinkInformation> photos;
    for (const QFileInfo &file : QDir(mPhotos).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        LinkInformation link;
        link.highRes = QUrl::fromLocalFile(file.absoluteFilePath());
        link.thumb = link.highRes;
        photos.append(link);
    }
    StartScreenWidget *screen = window->startScreenWidget();
    QVERIFY(screen->currentMode() != StartScreenWidget::ImageFillMode);
    auto stack = std::make_unique<NavigationWidget>();
    stack->resize(1000, 700);
    stack->show();
    // The bottom page of the stack, given to the pickers and returned to between the two rounds.
    auto *first = new NavigationPage(stack.get());
    stack->push(first, false);
    auto *picker = new StartScreenImagePickerNavigationPage(screen, project, stack.get(), first, {});
    stack->push(picker, false);
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    QVERIFY(picker->imagesLabel());
    QVERIFY(!picker->imagesLabel()->isVisible());
    // This title counts against the product's maximum, unlike the book's, which read "Selected
    // Images" while nothing was chosen.
    QCOMPARE(chosen->title(), QStringLiteral("0 of %1 Images Selected").arg(product->pageCountMax()));
    auto *cover = picker->picker()->findChild<QWidget *>(QStringLiteral("ImagePickerCover"));
    QVERIFY(cover);

    // One short of the minimum: with a minimum of 10, nine photos are added and the label reads "9
    // of 10 images selected".
    chosen->addSelectedImages(photos.mid(0, min - 1));
    QTRY_VERIFY(picker->imagesLabel()->isVisible());
    QCOMPARE(picker->imagesLabel()->text(), QStringLiteral("%1 of %2 images selected").arg(min - 1).arg(min));
    QVERIFY(!cover->isVisible());

    // Below the minimum "Apply" asks; "back to image picker" only closes.
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    ImagePickerOverlayWidget *overlay = nullptr;
    // The assignment inside the condition is repeated at each try, so overlay ends up pointing at
    // the panel once it exists and is visible.
    QTRY_VERIFY((overlay = window->findChild<ImagePickerOverlayWidget *>()) && overlay->isVisible());
    auto *headline = overlay->findChild<QLabel *>(QStringLiteral("ImagePickerOverlayInfoHeadline"));
    QCOMPARE(headline->text(), QStringLiteral("%1 of %2 images selected").arg(min - 1).arg(min));
    QTest::mouseClick(overlay->backButton(), Qt::LeftButton);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    QCOMPARE(stack->currentPage(), picker);

    // "to the editor" goes on once the panel has slid out; the host keeps a closed panel until
    // the next one takes its place.
    const QPointer<ImagePickerOverlayWidget> closed = overlay;
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    // Finds the panel now on show, passing over the closed one that may still be a child of the
    // window. As closed is a QPointer, it turns null when that panel is deleted, and a new panel
    // at the same address is not mistaken for it.
    const auto shownPanel = [window, closed] {
        for (ImagePickerOverlayWidget *each : window->findChildren<ImagePickerOverlayWidget *>()) {
            if (each != closed && each->isVisible())
                return each;
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return static_cast<ImagePickerOverlayWidget *>(nullptr);
    };
    QTRY_VERIFY((overlay = shownPanel()) != nullptr);
    QTest::mouseClick(overlay->editorButton(), Qt::LeftButton);
    QCOMPARE(stack->currentPage(), picker);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    QTRY_VERIFY(qobject_cast<StartScreenAutoFillPage *>(stack->currentPage()));
    // Takes the picker and the progress page off the stack, so that the second round starts from
    // the bottom page with a new picker for the same project.
    stack->returnToFirstPageInStack(false);
    QTRY_COMPARE(stack->count(), 1);

    // At the minimum the cover lies over the albums; its own "Apply" goes on as well.
    stack->push(picker = new StartScreenImagePickerNavigationPage(screen, project, stack.get(), first, {}), false);
    chosen = picker->picker()->autoFillPage();
    cover = picker->picker()->findChild<QWidget *>(QStringLiteral("ImagePickerCover"));
    chosen->addSelectedImages(photos.mid(0, min));
    QTRY_VERIFY(cover->isVisible());
    // A single arg() replaces both %1, so a minimum of 10 gives "10 of 10 images selected".
    QCOMPARE(picker->imagesLabel()->text(), QStringLiteral("%1 of %1 images selected").arg(min));
    auto *apply = cover->findChild<HighlightButton *>(QStringLiteral("ImagePickerOverlayApplyButton"));
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<StartScreenAutoFillPage *>(stack->currentPage()));
    // Deletes the stack together with its pages while the filling may still be running.
    stack.reset();
    // Nobody took the project: it goes once its filling stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!project, 10000);
}

void TestAutoFillX::imageFillStartsFromThePlacedPhotos()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    // The book filled by the first case, still open.
    QPointer<Project> project(manager->activeProject());
    // Run on its own, this case has no filled book to start from and is skipped rather than
    // failed.
    if (!project || project->itemsOfType<ImageItem>().isEmpty())
        QSKIP("needs the filled book of bookFilledFromPickedPhotos");
    QCOMPARE(project->albums().size(), 1);
    StartScreenWidget *screen = window->startScreenWidget();
    window->startImageFill(project);
    // The loading page may be passed before it is seen, so the picker is accepted here as well.
    QTRY_VERIFY(dynamic_cast<StartImageFillLoadingNaviagtionPage *>(screen->currentPage())
                || qobject_cast<StartScreenImagePickerNavigationPage *>(screen->currentPage()));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StartScreenImagePickerNavigationPage *>(screen->currentPage()), 20000);
    auto *picker = qobject_cast<StartScreenImagePickerNavigationPage *>(screen->currentPage());
    QTRY_VERIFY(!screen->navigationWidget()->animationIsRunning());
    const QList<LinkInformation> preselected = picker->picker()->autoFillPage()->selectedImages();
    // Every placed photo once, in the order of the sheets that show it.
    QCOMPARE(preselected.size(), 30);
    // Starts below the first index, so the first photo passes on any sheet. Equal indices are
    // allowed because one sheet can hold several photos: 1,1,2 is in order, 1,2,1 is not. A photo
    // used more than once counts by the first item found for it.
    int lastSheet = -1;
    for (const LinkInformation &link : preselected) {
        const QList<ImageItem *> used = project->imageUniqueIdUsedImageItems(link.uniqueId());
        QVERIFY(!used.isEmpty());
        const int sheet = used.first()->sheet()->sheetIndex();
        QVERIFY(sheet >= lastSheet);
        lastSheet = sheet;
    }
    // The cells show the first photos.
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    QTRY_VERIFY(chosen->mGrid->gridItemForIndex(0));
    // The filling decides which photo comes first, so its number is read from the file name
    // instead of being fixed here.
    const int firstPhoto = preselected.first().highRes.fileName().mid(5, 2).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(cellsShow(chosen, {firstPhoto}), 8000);
    // No way back from here, and "Apply" waits for a change of the user's.
    QVERIFY(!picker->backButtonEnabled());
    QVERIFY(!picker->rightButton()->isEnabled());
    QTest::mouseClick(chosen->mGridView->viewport(), Qt::LeftButton, {}, cellCentre(chosen, 0));
    QTRY_COMPARE(chosen->mGrid->selectedIndices(), QList<int>{0});
    QTest::keyClick(chosen->mGridView, Qt::Key_Delete);
    QTRY_COMPARE(chosen->selectedImages().size(), 29);
    QTRY_VERIFY(picker->rightButton()->isEnabled());
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 10000);
    // The filling worked on the open project itself: the same object is still alive and active.
    QVERIFY(project);
    QCOMPARE(manager->activeProject(), project.data());
}

namespace {

// An empty book of the catalogue.
std::unique_ptr<Project> emptyBook()
{
    // The caller owns the project. Null when the product is unknown or the project could not be
    // made; with an unknown product the error text in the warning stays empty.
    Product *product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QString error;
    std::unique_ptr<Project> project(product ? Project::projectFromProduct(product, false, &error) : nullptr);
    if (!project)
        qWarning() << "no book:" << error;
    return project;
}

// The progress widget as a window of its own on the screen, not yet shown.
void placeAlone(AutoFillWidget &widget)
{
    // Without a frame the given geometry is that of the contents as well. Changing a window flag
    // hides a widget, so this has to come before show().
    widget.setWindowFlag(Qt::FramelessWindowHint);
    widget.setGeometry(QRect(QPoint(40, 40), QSize(700, 500)));
}

// How many pixels of the widget's bar, picture and status line the X server shows otherwise than
// the widget paints them from where it stands, once the screen has settled (-1 for grabs of
// different sizes); what the screen shows goes to shown.
int partsShownOtherwise(AutoFillWidget &widget, QImage *shown)
{
    *shown = settledScreen(widget.screen(), QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
    // Brought to the format of the screen grab, so that the pixels of both can be compared
    // directly.
    const QImage painted = widget.grab().toImage().convertToFormat(shown->format());
    if (painted.size() != shown->size())
        return -1;
    int differing = 0;
    // The areas are taken in the widget's coordinates and cut from both images alike, which is why
    // their sizes had to match. Pixels outside these three parts are not compared.
    for (QWidget *part : QList<QWidget *>{widget.progressBar(), widget.preview(), widget.statusLabel()}) {
        const QRect area(part->mapTo(&widget, QPoint(0, 0)), part->size());
        differing += clearlyDifferingPixels(shown->copy(area), painted.copy(area));
    }
    return differing;
}

} // namespace

// Once the fill has ended, the screen shows the progress widget's bar at the last sheet's place
// and its picture as the widget paints them from where it stands: no paint of a report is left
// out, however the reports' paints are put off.
void TestAutoFillX::progressOnTheScreenAsItStands()
{
    // Declared before the widget, which works on it through a plain pointer: locals go in reverse
    // order, so the widget is destroyed first.
    std::unique_ptr<Project> project = emptyBook();
    QVERIFY(project);
    QList<LinkInformation> photos;
    for (const QFileInfo &file : QDir(mPhotos).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        photos.append(LinkInformation{QUrl::fromLocalFile(file.absoluteFilePath()), QUrl::fromLocalFile(file.absoluteFilePath())});
    QCOMPARE(photos.size(), 30);
    project->setAutoFillList(photos);

    AutoFillWidget widget(project.get());
    placeAlone(widget);
    // Connected before the widget is shown. Nothing here calls start(); the widget begins the run
    // by itself, and its end must not slip past the spy.
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    widget.show();
    widget.raise();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
    QVERIFY(finished.first().at(0).toBool());
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Your Project has been created."));
    QVERIFY(widget.progressBar()->value() > 0);
    QVERIFY(!widget.preview()->pixmap().isNull());

    QImage shown;
    // Compared after the end of the run, when no further report can cover up a paint that was left
    // out.
    QCOMPARE(partsShownOtherwise(widget, &shown), 0);
}

// Two reports in quick succession: the screen ends up showing the second's bar, status and picture
// without any later report or the end of the run to draw it.
void TestAutoFillX::reportsWithinAFrameShowTheLast()
{
    std::unique_ptr<Project> project = emptyBook();
    QVERIFY(project);
    // With four sheets, at(1) and at(size - 2) are sheets 1 and 2; with three, both would be sheet
    // 1 and the two reports could not be told apart.
    QVERIFY(project->sheets().size() > 3);
    Sheet *first = project->sheets().at(1);
    Sheet *later = project->sheets().at(project->sheets().size() - 2);
    QImage red(300, 200, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(300, 200, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);

    AutoFillWidget widget(project.get());
    placeAlone(widget);
    // Started here, before the event loop can pass on anything of the run: its reports and its
    // end stay away from the widget, which is left running with only the test reporting.
    widget.start();
    // start() has to have made the runner by now, as the disconnect below needs it to cut off its
    // signals.
    QVERIFY(widget.runner());
    QObject::disconnect(widget.runner(), nullptr, &widget, nullptr);
    widget.show();
    widget.raise();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // runner() turning null marks the end of the run, and the events still queued are then
    // handled, so that nothing but the two reports below changes the widget.
    QTRY_VERIFY_WITH_TIMEOUT(!widget.runner(), 60000);
    QCoreApplication::processEvents();

    // Called directly one after the other, with no event loop in between, so the second report
    // arrives before the first can have been painted by a later event.
    widget.onSheetFilled(first, red);
    widget.onSheetFilled(later, blue);
    QCOMPARE(widget.progressBar()->value(), later->sheetIndex());
    QVERIFY(widget.statusLabel()->text().endsWith(later->pageNumberString()));
    QImage shown;
    QCOMPARE(partsShownOtherwise(widget, &shown), 0);
    // Blue is the second picture; red here would mean that the screen stopped at the first report.
    QCOMPARE(shown.pixelColor(widget.preview()->mapTo(&widget, widget.preview()->rect().center())), QColor(Qt::blue));
}

// Provides main() with a QApplication, as the widgets need. The .moc file is included because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestAutoFillX)
#include "tst_autofill_x.moc"
