// The road the program exists for, driven through the real program as a user drives it: the first
// start, a book filled from photos, a few edits with undo, save and quit, a second start with the
// saved file, and the order up to its confirmation, then the print files it sent.
//
// Each start of the road is a child process: the test program runs the program's own start
// (runApplication) and drives it from a timer with mouse and key events only. The parent makes
// the photos, starts the children in one fresh home and checks what they leave on disk.

#include "DragLoopSupport.h"
#include "LocalHttpServer.h"
#include "StartPageDriver.h"
#include "TestSupport.h"
#include "app/StartUp.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "images/QExifImageHeader.h"
#include "model/calendar/Calendar.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "online/ProductUpdater.h"
#include "widgets/workspace/SplashScreen.h"
#include "model/themepacks/ThemePack.h"
#include "sources/LinkInformation.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "startscreen/ImagePickerWidget.h"
#include "startscreen/StartScreenAutoFillPage.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumContentGridTitleBar.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TableView.h"
#include "online/VersionCheckLoader.h"
#include "order/CartDialog.h"
#include "order/CartItem.h"
#include "order/CartManager.h"
#include "order/SharedProjectOptionNavigationPage.h"
#include "order/CartOrder.h"
#include "order/CartViewNavigationPage.h"
#include "order/IssueNavigationPage.h"
#include "order/OrderConfirmationNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PrestaHandler.h"
#include "order/TransferProgressWidget.h"
#include "order/UploadNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "platform/MemoryCredentialStore.h"
#include "pdf/PdfFixtures.h"
#include "shop/ShopFixture.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "view/items/ItemGraphics.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/panels/CalendarColorPresetWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

const char* const kPhase = "MAINROAD_PHASE";
const char* const kWork = "MAINROAD_WORK";
const int kPhotoCount = 30;
// Typed into a new text box; the print files hold it as text.
const char* const kTypedText = "Summer at the lake";

QString workPath(const QString& name)
{
    return QDir(qEnvironmentVariable(kWork)).filePath(name);
}

// Counts every call that could bring up the desktop's keyring prompt.
class CountingStore : public CredentialStore
{
public:
    std::atomic<int> calls{0};

    Status readCredential(const QString& key, QString* value) override
    {
        ++calls;
        std::fprintf(stdout, "credential\t%s\n", qPrintable(key));
        return mMemory.readCredential(key, value);
    }
    Status writeCredential(const QString& key, const QString& value) override
    {
        ++calls;
        std::fprintf(stdout, "credential\t%s\n", qPrintable(key));
        return mMemory.writeCredential(key, value);
    }
    Status removeCredential(const QString& key) override
    {
        ++calls;
        std::fprintf(stdout, "credential\t%s\n", qPrintable(key));
        return mMemory.removeCredential(key);
    }

private:
    MemoryCredentialStore mMemory;
};

// The document's XML without what changes by itself between two saves.
QString comparableXml(Project* project)
{
    QByteArray data;
    project->saveToData(data, Storable::SaveModeDocument);
    QString text = QString::fromUtf8(data);
    text.replace(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")), QString());
    return text;
}

// The ids of the photos the boxes show, in sheet and box order.
QStringList placedPhotoIds(Project* project)
{
    QStringList ids;
    for (Sheet* sheet : project->sheets()) {
        for (ImageItem* box : sheet->itemsOfType<ImageItem>()) {
            if (!box->imageUniqueId().isEmpty())
                ids << box->imageUniqueId();
        }
    }
    return ids;
}

// The months of the served holidays: the tenth of each, in the years around now.
const QList<int> kHolidayMonths{3, 6, 9};

QByteArray holidayList()
{
    QString dates;
    const int year = QDate::currentDate().year();
    for (int each = year - 1; each <= year + 2; ++each) {
        for (int month : kHolidayMonths)
            dates += QStringLiteral("<d><value>%1</value><en>Founders Day</en></d>")
                         .arg(QDate(each, month, 10).toString(QStringLiteral("yyyyMMdd")));
    }
    return QStringLiteral("<holidays><result><XT><name><en>Testland</en></name><dates>%1</dates></XT></result></holidays>")
        .arg(dates)
        .toUtf8();
}

// The child side: one start of the program, driven step by step. A failed check prints where
// and why, keeps a grab of the window and ends the process.
class Road : public QObject
{
public:
    CountingStore* store = nullptr;
    ShopPeer peer;
    int grabs = 0;

    MainWindow* window() const { return qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()); }
    DocumentManager* manager() const { return DocumentManager::instance(); }

    void say(const QString& line)
    {
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    void keep(const QString& step)
    {
        const QString folder = QStringLiteral(MAINROAD_ARTEFACTS "/") + qEnvironmentVariable(kPhase);
        QDir().mkpath(folder);
        QWidget* shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window();
        if (shown)
            shown->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(++grabs, 2, 10, QLatin1Char('0')).arg(step));
    }

    [[noreturn]] void fail(const char* file, int line, const QString& what)
    {
        say(QStringLiteral("FAIL\t%1:%2\t%3").arg(QString::fromLatin1(file)).arg(line).arg(what));
        keep(QStringLiteral("failed"));
        writePeerRecord();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            for (auto* page : modal->findChildren<NavigationPage*>())
                say(QStringLiteral("page\t%1\t%2\t%3,%4").arg(QString::fromLatin1(page->metaObject()->className()))
                        .arg(page->isVisible()).arg(page->x()).arg(page->y()));
        }
        std::fflush(nullptr);
        ::_exit(7);
    }

    void startPeers()
    {
        if (!peer.startServing())
            fail(__FILE__, __LINE__, QStringLiteral("the shop peer does not start"));
        PrestaHandler::setApiBase(peer.url(kApi));
        ProductUpdater::setRequestBase(peer.url(QStringLiteral("/updates/")));
        // The shop as an order meets it: a session, a cart, the project with its price, and for
        // every file a place in the storage.
        peer.setRoute("POST " + kApi + "sessions", 200, R"({"data":{"token":"T1"}})");
        peer.setRoute("POST " + kApi + "carts", 200, cartReply(QStringLiteral("C1"), false, {}));
        peer.setRoute("GET " + kApi + "carts/C1", 200,
                      cartReply(QStringLiteral("C1"), false, {remoteProject(QStringLiteral("P1"), false)}));
        peer.setRoute("POST " + kApi + "projects", 200, R"({"data":{"id":"P1","price":49.95}})");
        peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
        QList<ShopPeer::Answer> places;
        for (int i = 1; i <= 20; ++i) {
            places.append({200, json({{QStringLiteral("data"),
                                       QVariantMap{{QStringLiteral("id"), QStringLiteral("F%1").arg(i)},
                                                   {QStringLiteral("url"), peer.url(QStringLiteral("/store/%1").arg(i))}}}})});
            peer.setRoute(QStringLiteral("PUT /store/%1").arg(i), 200, "");
            peer.setRoute("PATCH " + kApi + QStringLiteral("projects/P1/files/F%1").arg(i), 200, "{}");
        }
        peer.setRoute("POST " + kApi + "projects/P1/files", places);
        peer.setRoute("POST " + kApi + "projects/P1/thumbnails", 200,
                      json({{QStringLiteral("data"), QVariantMap{{QStringLiteral("id"), QStringLiteral("T1")},
                                                                 {QStringLiteral("url"), peer.url(QStringLiteral("/store/thumb"))}}}}));
        peer.setRoute(QStringLiteral("PUT /store/thumb"), 200, "");
        peer.setRoute("PATCH " + kApi + "projects/P1/thumbnails", 200, "{}");
        peer.setRoute(QStringLiteral("POST /updates/order.php"), 200, "");
        peer.setRoute(QStringLiteral("GET /updates/holidays.xml"), 200, holidayList());
    }

    // What reached the peer, a line per request with the size of its body.
    void writePeerRecord()
    {
        QFile record(workPath(QStringLiteral("peer.txt")));
        if (!record.open(QIODevice::WriteOnly))
            return;
        for (const ShopPeer::Request& request : peer.requests())
            record.write((request.route() + QLatin1Char('\t') + QString::number(request.body.size()) + QLatin1Char('\n')).toUtf8());
    }
};

Road* gRoad = nullptr;

#define ROAD_CHECK(condition)                                                                                         \
    do {                                                                                                              \
        if (!(condition))                                                                                             \
            gRoad->fail(__FILE__, __LINE__, QStringLiteral(#condition));                                            \
    } while (false)

#define ROAD_WAIT(condition, timeout)                                                                                 \
    do {                                                                                                              \
        if (!QTest::qWaitFor([&] { return bool(condition); }, timeout))                                              \
            gRoad->fail(__FILE__, __LINE__, QStringLiteral("waited in vain for ") + QStringLiteral(#condition));    \
    } while (false)

DrawingProjectWidget* workspace(Project* project)
{
    return DocumentManager::instance()->projectWidget(project);
}

PreviewSheetGraphics* preview(Project* project, int sheetIndex)
{
    OverviewDisplayGraphics* overview = workspace(project)->graphicsScene()->overviewDisplayGraphics();
    if (!overview)
        return nullptr;
    Sheet* sheet = project->sheets().value(sheetIndex);
    for (PreviewSheetGraphics* each : overview->previewSheetGraphics()) {
        if (each->sheet() == sheet)
            return each;
    }
    return nullptr;
}

QPoint onScreen(Project* project, const QPointF& scenePos)
{
    return workspace(project)->drawingView()->mapFromScene(scenePos);
}

ItemGraphics* graphicsOf(Project* project, Item* item)
{
    QGraphicsItem* graphics = item->graphicsItem(workspace(project)->graphicsScene());
    return graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
}

void dragWithMouse(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        const QPointF at = from + (to - from) * step / 8.0;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::qWait(20);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

// Hints the program lays over the window are read and closed with their OK button.
void dismissHints()
{
    for (int round = 0; round < 5; ++round) {
        QAbstractButton* ok = nullptr;
        for (auto* button : gRoad->window()->findChildren<QAbstractButton*>(QStringLiteral("HintOkButton"))) {
            if (button->isVisible())
                ok = button;
        }
        if (!ok)
            return;
        QTest::mouseClick(ok, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !gRoad->window()->overlayHost()->isVisible(); }, 3000);
        QTest::qWait(200);
    }
}

// Step 1: the first start shows the start screen, and nothing has asked the keyring yet. The
// consent panel of a first start is answered as a user answers it.
void firstStart()
{
    Road& road = *gRoad;
    ROAD_WAIT(road.window() && road.window()->isVisible() && road.manager()->startCompleted(), 60000);
    MainWindow* window = road.window();
    window->resize(1500, 1000);
    window->activateWindow();
    ROAD_CHECK(QTest::qWaitForWindowActive(window));
    ROAD_WAIT(window->isStartScreenVisible() && window->startScreenWidget()->currentPage(), 20000);
    ROAD_CHECK(road.store->calls == 0);
    road.keep(QStringLiteral("first-start"));
    if (QTest::qWaitFor([&] { return window->currentOverlayContent() != nullptr; }, 3000)) {
        auto* content = qobject_cast<StartScreenOverlayContentWidget*>(window->currentOverlayContent());
        ROAD_CHECK(content && content->overlayID() == QLatin1String("google-analytics"));
        auto* consent = qobject_cast<GoogleAnalyticsOverlayWidget*>(content->innerWidget());
        ROAD_CHECK(consent);
        ROAD_WAIT(consent->agreeBox()->isVisible(), 5000);
        QTest::mouseClick(consent->agreeBox(), Qt::LeftButton);
        QTest::mouseClick(consent->nextButton(), Qt::LeftButton);
        ROAD_WAIT(window->overlayHost()->isHidden(), 5000);
    }
    ROAD_CHECK(road.store->calls == 0);
}

// The hour after the first photo at which photo i of the folder was taken: the file names run
// in another order than the capture times.
int takenHour(int photo)
{
    return (photo * 7) % kPhotoCount;
}

int photoIndexOf(const QUrl& link)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("IMG_(\\d+)\\.jpg$")).match(link.toLocalFile());
    return match.hasMatch() ? match.captured(1).toInt() - 1000 : -1;
}

// Step 2: a photo book from the start page with automatic filling: the photos of the test's
// folder picked in the picker, the fill watched on its progress page, the filled book in the
// workspace.
struct Choice {
    QString type;
    QString group;
    QString product;
    // A single-picture product takes one photo; a book the whole folder.
    bool onePhoto = false;
};

// The product walked to on the start page and confirmed with the tool bar's button.
StartScreenWebviewPage* chooseProduct(const Choice& choice)
{
    StartScreenWidget* screen = gRoad->window()->startScreenWidget();
    auto* page = qobject_cast<StartScreenWebviewPage*>(screen->currentPage());
    ROAD_CHECK(page);
    ROAD_CHECK(StartPageDriver::waitForStartPage(page));
    ROAD_CHECK(StartPageDriver::walkToProduct(page, choice.type, choice.group, choice.product));
    ROAD_WAIT(page->rightButton()->isVisible() && page->rightButton()->isEnabled(), 10000);
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    return page;
}

// "Local file" on the sources page of a photo browser, the test's folder typed into the
// chooser, its album opened.
AlbumContentGridNavigator* openPhotosFolder(AlbumOverviewNavigator* root)
{
    ROAD_WAIT(root->sourcesPage()->isVisible(), 5000);
    TableView* sources = root->sourcesPage()->tableView();
    const QString folder = qEnvironmentVariable("MAINROAD_PHOTOS");
    ModalAnswer<QFileDialog> chooser([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        // The whole path at once: typing it would let the dialog's completer walk the folders.
        name->setText(folder);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->item(0)).center());
    ROAD_WAIT(chooser.answered(), 5000);
    TableView* albums = root->albumList()->tableView();
    ROAD_WAIT(albums->count() == 2, 5000);
    QTest::qWait(100);
    QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualItemRect(albums->item(1)).center());
    AlbumContentGridNavigator* album = nullptr;
    ROAD_WAIT((album = qobject_cast<AlbumContentGridNavigator*>(root->albumStack()->currentPage())) != nullptr, 5000);
    return album;
}

QPoint cellCentre(GridGraphicsNavigationPage* page, int index)
{
    GridDelegateItem* cell = page->mGrid->gridItemForIndex(index);
    ROAD_CHECK(cell);
    return page->mGridView->mapFromScene(cell->mapToScene(cell->boundingRect().center()));
}

// The album's "add all" button: every photo of the album chosen.
void addAllPhotos(AlbumContentGridNavigator* album, AutoFillImageGridGraphicsNavigationPage* chosen)
{
    auto* addAll = album->titleBar()->findChild<SvgImageButton*>(QStringLiteral("triggerAddAllButton"));
    ROAD_CHECK(addAll);
    ROAD_WAIT(addAll->isVisible() && addAll->isEnabled(), 5000);
    QTest::mouseClick(addAll, Qt::LeftButton);
    ROAD_WAIT(chosen->selectedImages().size() >= kPhotoCount, 10000);
}

// A double click on the first photo of the album: that one photo chosen.
void pickOnePhoto(AlbumContentGridNavigator* album, AutoFillImageGridGraphicsNavigationPage* chosen)
{
    ROAD_WAIT(album->mGrid->gridItemForIndex(0), 5000);
    QTest::mouseDClick(album->mGridView->viewport(), Qt::LeftButton, {}, cellCentre(album, 0));
    ROAD_WAIT(chosen->selectedImages().size() == 1, 5000);
    QTest::qWait(300);
    ROAD_CHECK(chosen->selectedImages().size() == 1);
}

void turnTheWheel(QWidget* viewport, int degreesTimesEight)
{
    const QPointF at = viewport->rect().center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, degreesTimesEight), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QTest::qWait(50);
}

// The folder's two broken files are listed, but their cells are refused: the error look on the
// screen and the reason as their tool tip, and they are left out of the album's photos.
void refusedInTheAlbum(AlbumContentGridNavigator* album)
{
    GridGraphics* grid = album->grid();
    QList<int> broken;
    for (int index = 0; index < album->links().size(); ++index) {
        const int photo = photoIndexOf(album->links().at(index).highRes);
        if (photo < 0 || photo >= kPhotoCount)
            broken << index;
    }
    ROAD_CHECK(broken.size() == 2);
    AutoScrollGraphicsView* view = grid->view();
    QWidget* viewport = view->viewport();
    for (const int index : broken) {
        LinkPixmapGridItem* cell = nullptr;
        const auto shownWhole = [&] {
            cell = qobject_cast<LinkPixmapGridItem*>(grid->gridItemForIndex(index));
            return cell && viewport->rect().contains(view->mapFromScene(cell->sceneBoundingRect()).boundingRect());
        };
        // Scrolled down to with the wheel, as far as it takes.
        for (int turn = 0; turn < 30 && !shownWhole(); ++turn)
            turnTheWheel(viewport, -120);
        ROAD_CHECK(shownWhole());
        ROAD_WAIT(cell->hasPixmapError(), 20000);
        ROAD_CHECK(cell->toolTip() == QLatin1String("Unreadable Image File!"));
        QTest::qWait(200);
        const QRect onView = view->mapFromScene(cell->sceneBoundingRect()).boundingRect();
        const QImage shown = viewport->grab(onView).toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                red += int(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60);
            }
        }
        // The red band across the cell's middle third.
        ROAD_CHECK(red > shown.width() * shown.height() / 6);
    }
    ROAD_CHECK(album->linkInfos().size() == kPhotoCount);
    // Back to the top, where the title bar offers its buttons again.
    for (int turn = 0; turn < 40 && view->verticalScrollBar()->value() > 0; ++turn)
        turnTheWheel(viewport, 120);
    ROAD_CHECK(view->verticalScrollBar()->value() == 0);
}

Project* chooseAndFill(const Choice& choice)
{
    Road& road = *gRoad;
    MainWindow* window = road.window();
    StartScreenWidget* screen = window->startScreenWidget();
    StartScreenWebviewPage* page = chooseProduct(choice);
    ROAD_WAIT(page->currentStep() == 4, 10000);
    road.keep(QStringLiteral("filling-choice"));
    ROAD_CHECK(StartPageDriver::clickElement(page, QStringLiteral("#autoFillButton")));
    StartScreenImagePickerNavigationPage* picker = nullptr;
    ROAD_WAIT((picker = qobject_cast<StartScreenImagePickerNavigationPage*>(screen->currentPage()))
                  && !screen->navigationWidget()->animationIsRunning(),
              10000);
    QPointer<Project> project(picker->project());
    ROAD_CHECK(project && project->product()->productId() == choice.product);

    openPhotosFolder(picker->picker()->albumOverview());
    ROAD_WAIT(picker->picker()->contentGrid() != nullptr, 5000);
    AlbumContentGridNavigator* album = picker->picker()->contentGrid();
    ROAD_WAIT(album->links().size() == kPhotoCount + 2, 30000);
    refusedInTheAlbum(album);
    road.say(QStringLiteral("album\t%1").arg(album->linkInfos().size()));
    road.keep(QStringLiteral("album"));

    AutoFillImageGridGraphicsNavigationPage* chosen = picker->picker()->autoFillPage();
    if (choice.onePhoto)
        pickOnePhoto(album, chosen);
    else
        addAllPhotos(album, chosen);
    road.keep(QStringLiteral("picked"));

    // Apply: the progress page, then the workspace.
    bool progressShown = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<StartScreenAutoFillPage*>(screen->currentPage()))
            progressShown = true;
    });
    watch.start();
    ROAD_WAIT(picker->rightButton()->isEnabled(), 5000);
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    ROAD_WAIT(progressShown || !window->isStartScreenVisible(), 10000);
    if (qobject_cast<StartScreenAutoFillPage*>(screen->currentPage()))
        road.keep(QStringLiteral("filling"));
    ROAD_WAIT(!window->isStartScreenVisible(), 240000);
    watch.stop();
    ROAD_CHECK(progressShown);
    ROAD_CHECK(project && road.manager()->activeProject() == project.data());
    ROAD_WAIT(workspace(project) && workspace(project)->graphicsScene()->overviewDisplayGraphics(), 10000);
    QTest::qWait(500);
    dismissHints();
    road.keep(QStringLiteral("filled"));

    ROAD_CHECK(project->usedThemePack() && project->usedThemePack()->isMasterThemePack());
    return project;
}

// Every photo placed once, sheet after sheet in the order they were taken.
void checkFilledBook(Project* project)
{
    // The folder's two broken files were refused in the picker: only the good photos are filled.
    QHash<QString, int> photoOfId;
    for (const LinkInformation& link : project->autoFillList()) {
        const int photo = photoIndexOf(link.highRes);
        ROAD_CHECK(photo >= 0 && photo < kPhotoCount);
        photoOfId.insert(link.uniqueId(), photo);
    }
    ROAD_CHECK(photoOfId.size() == kPhotoCount);
    QSet<QString> placed;
    int boxes = 0;
    int lastSheetLatest = -1;
    for (Sheet* sheet : project->sheets()) {
        int earliest = kPhotoCount;
        int latest = -1;
        for (ImageItem* item : sheet->itemsOfType<ImageItem>()) {
            if (!item->hasContent() || item->imageUniqueId().isEmpty())
                continue;
            ++boxes;
            placed.insert(item->imageUniqueId());
            const int photo = photoOfId.value(item->imageUniqueId(), -1);
            ROAD_CHECK(photo >= 0);
            earliest = qMin(earliest, takenHour(photo));
            latest = qMax(latest, takenHour(photo));
        }
        if (latest < 0)
            continue;
        ROAD_CHECK(earliest > lastSheetLatest);
        lastSheetLatest = latest;
    }
    ROAD_CHECK(boxes == kPhotoCount && placed.size() == kPhotoCount);
}


QList<ImageItem*> filledBoxes(Sheet* sheet)
{
    QList<ImageItem*> boxes;
    for (ImageItem* box : sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"))) {
        if (box->hasContent())
            boxes << box;
    }
    return boxes;
}

// A canvas holds the one chosen photo in the one box over its whole front.
void checkFilledPicture(Project* project)
{
    ROAD_CHECK(project->sheets().size() == 1 && project->autoFillList().size() == 1);
    const QList<ImageItem*> boxes = filledBoxes(project->sheets().first());
    ROAD_CHECK(boxes.size() == 1);
    ROAD_CHECK(boxes.first()->imageUniqueId() == project->autoFillList().first().uniqueId());
}

// A photo of the album dragged with the mouse onto a point of the workspace. The drag runs its
// own loop: the moves and the release come from timers inside it.
bool dragPhotoOnto(AlbumContentGridNavigator* album, int index, QWidget* target, const QPoint& to)
{
    Road& road = *gRoad;
    // A drag left hanging is ended, so that the failure shows; the timer goes with this drag.
    QTimer escape;
    escape.setSingleShot(true);
    QPointer<QWidget> hanging(target);
    QObject::connect(&escape, &QTimer::timeout, [hanging] {
        if (hanging && DragManager::instance()->currentDrag())
            QTest::keyClick(hanging, Qt::Key_Escape);
    });
    escape.start(12000);
    QWidget* source = album->mGridView->viewport();
    ROAD_WAIT(album->mGrid->gridItemForIndex(index), 5000);
    // The view replays the last mouse event when it scrolls: the mouse first rests on it with
    // no button held, as after the last drag's release, so the replay starts no drag.
    QTest::mouseMove(source, QPoint(2, 2));
    album->mGridView->ensureVisible(album->mGrid->gridItemForIndex(index), 0, 0);
    QTest::qWait(100);
    const QPoint from = cellCentre(album, index);
    ROAD_CHECK(source->rect().contains(from));
    // Right after a drag the grid may take a click for the end of it: clicked again then.
    for (int attempt = 0; attempt < 5 && album->mGrid->selectedIndices() != QList<int>{index}; ++attempt) {
        QTest::mouseClick(source, Qt::LeftButton, {}, from);
        (void)QTest::qWaitFor([&] { return album->mGrid->selectedIndices() == QList<int>{index}; }, 600);
    }
    ROAD_CHECK(album->mGrid->selectedIndices() == QList<int>{index});
    // A press soon after the click would make a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    auto ran = std::make_shared<bool>(false);
    auto released = std::make_shared<bool>(false);
    QObject loop;
    inNextDragLoop(&loop, {{300,
                            [target, to, ran] {
                                *ran = DragManager::instance()->currentDrag() != nullptr;
                                QTest::mouseMove(target, to - QPoint(20, 0));
                            }},
                           {450, [target, to] { QTest::mouseMove(target, to - QPoint(3, 0)); }},
                           {600, [target, to] { QTest::mouseMove(target, to); }},
                           {900, [target, to, released] {
                                QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
                                *released = true;
                            }}});
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + QPoint(30, 0));
    ROAD_WAIT(!DragManager::instance()->currentDrag() && *released, 8000);
    return *ran;
}

// Step 2 for a wall calendar: the start page asks how to fill it, as for a book, and the user
// lays it out; its months take their photos in the workspace, each dragged from the photo side
// bar onto its month in the overview, where the automatic layout places it.
Project* chooseCalendarAndFillItsMonths(const Choice& choice)
{
    Road& road = *gRoad;
    MainWindow* window = road.window();
    StartScreenWebviewPage* page = chooseProduct(choice);
    ROAD_WAIT(page->currentStep() == 4, 10000);
    ROAD_CHECK(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    ROAD_WAIT(!window->isStartScreenVisible(), 30000);
    QPointer<Project> project(road.manager()->activeProject());
    ROAD_CHECK(project && project->product()->productId() == choice.product && project->calendar());
    ROAD_CHECK(project->autoLayoutActive());
    ROAD_WAIT(workspace(project) && workspace(project)->graphicsScene()->overviewDisplayGraphics(), 10000);
    QTest::qWait(500);
    road.keep(QStringLiteral("calendar-made"));
    dismissHints();

    DrawingProjectWidget* work = workspace(project);
    DocumentSideBarWidget* side = work->sideBar()->documentSideBar();
    ROAD_WAIT(side->toolBar()->imageButton()->isVisible(), 5000);
    QTest::mouseClick(side->toolBar()->imageButton(), Qt::LeftButton);
    auto* root = qobject_cast<AlbumOverviewNavigator*>(road.manager()->activeAlbumNavigator()->currentPage());
    ROAD_CHECK(root);
    AlbumContentGridNavigator* album = openPhotosFolder(root);
    ROAD_WAIT(album->gridCount() >= kPhotoCount, 30000);
    road.keep(QStringLiteral("album"));

    // The folder's photos in the album's order, its two broken files left aside.
    QList<int> cells;
    for (int cell = 0; cell < album->gridCount(); ++cell) {
        const int photo = photoIndexOf(album->linkAt(cell).highRes);
        if (photo >= 0 && photo < kPhotoCount)
            cells << cell;
    }
    ROAD_CHECK(cells.size() == kPhotoCount);
    DrawingView* view = work->drawingView();
    int month = 0;
    for (int index = 0; index < project->sheets().size(); ++index) {
        Sheet* sheet = project->sheets().at(index);
        if (sheet->type() != Sheet::CalenderPage)
            continue;
        PreviewSheetGraphics* shown = preview(project, index);
        ROAD_CHECK(shown);
        view->ensureVisible(shown, 0, 0);
        QTest::qWait(100);
        const QPoint to = onScreen(project, shown->mapToScene(shown->thumbGraphics()->boundingRect().center()));
        ROAD_CHECK(view->viewport()->rect().contains(to));
        // A drop the view missed is tried again, as a user would.
        for (int attempt = 0; attempt < 3 && filledBoxes(sheet).isEmpty(); ++attempt) {
            const bool ran = dragPhotoOnto(album, cells.at(month), view->viewport(), to);
            (void)QTest::qWaitFor([&] { return !filledBoxes(sheet).isEmpty(); }, 3000);
            road.say(QStringLiteral("drag\t%1\t%2\t%3\t%4").arg(index).arg(attempt).arg(ran).arg(filledBoxes(sheet).size()));
        }
        ROAD_WAIT(filledBoxes(sheet).size() == 1, 3000);
        dismissHints();
        ++month;
    }
    ROAD_CHECK(month >= 12);
    road.keep(QStringLiteral("months-filled"));
    return project;
}

// Every month shows a photo of its own.
void checkFilledMonths(Project* project)
{
    QSet<QString> placed;
    int months = 0;
    for (Sheet* sheet : project->sheets()) {
        if (sheet->type() != Sheet::CalenderPage)
            continue;
        ++months;
        const QList<ImageItem*> boxes = filledBoxes(sheet);
        ROAD_CHECK(boxes.size() == 1);
        placed.insert(boxes.first()->imageUniqueId());
    }
    ROAD_CHECK(months >= 12 && placed.size() == months);
}

// The holidays of the served list shown, in a colour of their own, from the calendar panel of
// the side bar, as the calendar stands with nothing selected.
void markHolidays(Project* project)
{
    Road& road = *gRoad;
    DrawingProjectWidget* work = workspace(project);
    // A click beside the pages leaves nothing selected.
    QWidget* viewport = work->drawingView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    // The side bar's "Options" tab.
    TabButton* options = work->sideBar()->documentSideBar()->toolBar()->detailButton();
    ROAD_WAIT(options->isVisible(), 5000);
    QTest::mouseClick(options, Qt::LeftButton);
    SensitiveSideBar* bar = work->sensitiveSideBar();
    CalendarPropertyWidget* panel = nullptr;
    ROAD_WAIT((panel = qobject_cast<CalendarPropertyWidget*>(bar->cachedPanel(QStringLiteral("CalendarPropertyWidget"))))
                  && panel->isVisible(),
              10000);
    Calendar* calendar = project->calendar();
    auto* show = qobject_cast<QAbstractButton*>(panel->control(PropertyKeys::showHolidays));
    ROAD_CHECK(show);
    bar->scrollArea()->ensureWidgetVisible(show);
    ROAD_WAIT(show->isVisible(), 5000);
    QTest::mouseClick(show, Qt::LeftButton, Qt::NoModifier, QPoint(8, show->height() / 2));
    ROAD_WAIT(calendar->showHolidays() != 0 && !calendar->holidayDays().isEmpty(), 5000);
    ROAD_CHECK(calendar->holidayListKey().startsWith(QLatin1String("XT")));

    // The custom palette opens the colour of each part; the holidays get a strong blue.
    CalendarColorPresetWidget* custom = nullptr;
    for (CalendarColorPresetWidget* swatch : panel->presetWidgets()) {
        if (swatch->colorPreset() == CalendarColorPreset::Custom)
            custom = swatch;
    }
    ROAD_CHECK(custom);
    bar->scrollArea()->ensureWidgetVisible(custom);
    QTest::mouseClick(custom, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    ROAD_WAIT(panel->colorArea()->isVisible(), 5000);
    auto* picker = qobject_cast<ColorPicker*>(panel->control(PropertyKeys::holidayColor));
    ROAD_CHECK(picker);
    bar->scrollArea()->ensureWidgetVisible(picker);
    ROAD_WAIT(picker->isVisible(), 5000);
    const QColor blue(QStringLiteral("#1F63FA"));
    bool picked = false;
    // The menu runs its own loop; its swatch is clicked from inside it.
    QTimer swatches;
    swatches.setInterval(100);
    QObject::connect(&swatches, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<ColorPickerMenu*>(QApplication::activePopupWidget());
        ColorGrid* grid = menu ? menu->findChild<ColorGrid*>() : nullptr;
        if (!grid || !grid->isVisible() || picked)
            return;
        picked = true;
        // Row 5, column 1 of the default colours.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, ColorGrid::swatchRect(5, 1).center());
    });
    swatches.start();
    QTest::mouseClick(picker, Qt::LeftButton);
    ROAD_WAIT(picked && !QApplication::activePopupWidget(), 5000);
    swatches.stop();
    ROAD_CHECK(calendar->holidayColor() == blue);
    QTest::qWait(300);
    road.keep(QStringLiteral("holidays"));
    road.say(QStringLiteral("holidayColour\t") + blue.name());
    road.say(QStringLiteral("calendarStart\t%1-%2").arg(calendar->startYear()).arg(calendar->startMonth()));
}

QString plainTextOf(const TextItem* box)
{
    QTextDocument document;
    document.setHtml(box->htmlString());
    return document.toPlainText().simplified();
}

void typeOnTheKeyboard(const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(gRoad->window()->windowHandle(), character.toLatin1());
}

// Manual mode from the tool bar, a text box from its key, a text typed into it, and the text
// undone and redone.
void addATextAndType(Project* project, Sheet* sheet)
{
    Road& road = *gRoad;
    MainWindow* window = road.window();
    DrawingProjectWidget* work = workspace(project);
    ToolBarAutoLayoutButton* toggle = work->toolBar()->autoLayoutButton();
    ROAD_CHECK(project->autoLayoutActive() && toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The first switch explains the manual mode; its OK switches once the panel has gone.
    ROAD_WAIT(window->currentOverlayContent() || !project->autoLayoutActive(), 5000);
    if (QWidget* panel = window->currentOverlayContent()) {
        auto* ok = panel->findChild<QAbstractButton*>(QStringLiteral("ManualModeOkButton"));
        ROAD_CHECK(ok);
        ROAD_WAIT(ok->isVisible(), 5000);
        QTest::qWait(500);
        road.keep(QStringLiteral("manual-mode"));
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    ROAD_WAIT(!project->autoLayoutActive() && !window->currentOverlayContent(), 5000);

    const QList<TextItem*> textsBefore = sheet->itemsOfType<TextItem>(QStringLiteral("TextItem"));
    window->activateWindow();
    ROAD_CHECK(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    TextItem* box = nullptr;
    ROAD_WAIT(sheet->itemsOfType<TextItem>(QStringLiteral("TextItem")).size() == textsBefore.size() + 1, 5000);
    for (TextItem* each : sheet->itemsOfType<TextItem>(QStringLiteral("TextItem"))) {
        if (!textsBefore.contains(each))
            box = each;
    }
    ROAD_CHECK(box);
    QTest::qWait(300);
    road.keep(QStringLiteral("text-box"));

    ItemGraphics* boxView = graphicsOf(project, box);
    ROAD_CHECK(boxView && boxView->isVisible());
    // The new box lies where the page has room, possibly under a photo of the layout: it is
    // double-clicked where nothing covers it.
    const QRectF boxArea = boxView->mapRectToScene(boxView->boundingRect());
    QList<Item*> boxes;
    for (ImageItem* each : sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem")))
        boxes << each;
    for (TextItem* each : sheet->itemsOfType<TextItem>(QStringLiteral("TextItem")))
        boxes << each;
    QList<QRectF> covered;
    for (Item* each : boxes) {
        ItemGraphics* other = each == box ? nullptr : graphicsOf(project, each);
        if (other && other->isVisible())
            covered << other->mapRectToScene(other->boundingRect());
    }
    QPointF free;
    bool found = false;
    for (int row = 1; row < 10 && !found; ++row) {
        for (int column = 1; column < 10 && !found; ++column) {
            free = boxArea.topLeft() + QPointF(boxArea.width() * column / 10, boxArea.height() * row / 10);
            found = std::none_of(covered.cbegin(), covered.cend(), [&](const QRectF& r) { return r.contains(free); });
        }
    }
    ROAD_CHECK(found);
    GraphicsScene* scene = work->graphicsScene();
    QWidget* viewport = work->drawingView()->viewport();
    const QPoint at = onScreen(project, free);
    // Selected with a click first, then double-clicked into its text.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    ROAD_WAIT(boxView->isSelected(), 3000);
    QTest::qWait(300);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    ROAD_WAIT(scene->editItemGraphics() && scene->editItemGraphics()->item() == box, 3000);
    typeOnTheKeyboard(QString::fromLatin1(kTypedText));
    QTest::qWait(200);
    road.keep(QStringLiteral("typed"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    ROAD_WAIT(!scene->editItemGraphics() && plainTextOf(box) == QLatin1String(kTypedText), 3000);

    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ROAD_WAIT(plainTextOf(box).isEmpty(), 3000);
    road.keep(QStringLiteral("text-undone"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ROAD_WAIT(plainTextOf(box) == QLatin1String(kTypedText), 3000);
    road.keep(QStringLiteral("text-redone"));
}

// Step 3: a spread opened, a photo box dragged, a text typed, both undone and redone.
void editASpread(Project* project)
{
    Road& road = *gRoad;
    DrawingProjectWidget* work = workspace(project);
    DrawingView* view = work->drawingView();
    view->setAnimationState(false, false);
    QWidget* viewport = view->viewport();
    // The first spread with two photos and, where a layout gives one, a text box.
    int chosen = -1;
    for (int index = 1; index < project->sheets().size(); ++index) {
        Sheet* each = project->sheets().at(index);
        int photos = 0;
        for (ImageItem* box : each->itemsOfType<ImageItem>(QStringLiteral("ImageItem")))
            photos += int(box->hasContent());
        if (photos < 2)
            continue;
        if (chosen < 0)
            chosen = index;
        if (!each->itemsOfType<TextItem>(QStringLiteral("TextItem")).isEmpty()) {
            chosen = index;
            break;
        }
    }
    ROAD_CHECK(chosen > 0);
    PreviewSheetGraphics* spread = preview(project, chosen);
    ROAD_CHECK(spread);
    const QPointF centre = spread->mapToScene(spread->thumbGraphics()->boundingRect().center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onScreen(project, centre));
    ROAD_WAIT(work->graphicsScene()->displayMode() == DisplayModeSheet, 5000);
    QTest::qWait(300);
    Sheet* sheet = project->currentSheet();
    ROAD_CHECK(sheet == project->sheets().value(chosen));

    dismissHints();
    // A photo dragged onto the other box of the page: the two boxes exchange their photos.
    QList<ImageItem*> boxes;
    for (ImageItem* each : sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"))) {
        if (each->hasContent())
            boxes << each;
    }
    ROAD_CHECK(boxes.size() >= 2);
    ImageItem* box = boxes.at(0);
    ImageItem* other = boxes.at(1);
    const QString photoBefore = box->imageUniqueId();
    const QString otherBefore = other->imageUniqueId();
    ItemGraphics* boxView = graphicsOf(project, box);
    ItemGraphics* otherView = graphicsOf(project, other);
    ROAD_CHECK(boxView && boxView->isVisible() && otherView);
    const QPoint from = onScreen(project, boxView->mapRectToScene(boxView->boundingRect()).center());
    const QPoint to = onScreen(project, otherView->mapRectToScene(otherView->boundingRect()).center());
    // The drag runs its own loop: the moves and the release come from timers inside it.
    QObject loop;
    inNextDragLoop(&loop, {{300, [viewport, to] { QTest::mouseMove(viewport, to - QPoint(20, 0)); }},
                           {450, [viewport, to] { QTest::mouseMove(viewport, to - QPoint(3, 0)); }},
                           {600, [viewport, to] { QTest::mouseMove(viewport, to); }},
                           {900, [viewport, to] {
                                QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
                            }}});
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport, from + QPoint(30, 0));
    ROAD_WAIT(box->imageUniqueId() == otherBefore && other->imageUniqueId() == photoBefore, 8000);
    road.keep(QStringLiteral("photos-exchanged"));

    // Undone and redone with the keys.
    road.window()->activateWindow();
    ROAD_CHECK(QTest::qWaitForWindowActive(road.window()));
    QTest::keyClick(road.window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ROAD_WAIT(box->imageUniqueId() == photoBefore && other->imageUniqueId() == otherBefore, 3000);
    road.keep(QStringLiteral("undone"));
    QTest::keyClick(road.window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ROAD_WAIT(box->imageUniqueId() == otherBefore && other->imageUniqueId() == photoBefore, 3000);
    road.keep(QStringLiteral("redone"));

    addATextAndType(project, sheet);

    QAbstractButton* overview = nullptr;
    for (auto* button : road.window()->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == QLatin1String("Back to overview"))
            overview = button;
    }
    ROAD_CHECK(overview);
    QTest::mouseClick(overview, Qt::LeftButton);
    ROAD_WAIT(work->graphicsScene()->displayMode() == DisplayModeOverview, 5000);
}

void quitWithCtrlQ()
{
    Road& road = *gRoad;
    road.window()->activateWindow();
    ROAD_CHECK(QTest::qWaitForWindowActive(road.window()));
    QTest::keyClick(road.window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
}

// Step 4: Ctrl+S and a name typed into the save dialog.
void saveWithCtrlS(Project* project, const QString& name)
{
    Road& road = *gRoad;
    // The dialog opens in the home folder; the user types a name and presses Return.
    const QString target = QDir::home().filePath(name + QStringLiteral(".tessaravond"));
    QString shownFolder;
    ModalAnswer<QFileDialog> dialogAnswer([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!field)
            return;
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    });
    road.window()->activateWindow();
    ROAD_CHECK(QTest::qWaitForWindowActive(road.window()));
    QTest::keyClick(road.window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    ROAD_WAIT(dialogAnswer.answered() && !QApplication::activeModalWidget(), 20000);
    ROAD_CHECK(shownFolder == QDir::homePath());
    ROAD_WAIT(project->dbFile() && project->dbFile()->filePath() == target && !project->isDirty(), 30000);
    ROAD_CHECK(QFileInfo(target).size() > 0);
    QFile xml(workPath(QStringLiteral("saved.xml")));
    ROAD_CHECK(xml.open(QIODevice::WriteOnly));
    xml.write(comparableXml(project).toUtf8());
    xml.close();
    QFile ids(workPath(QStringLiteral("saved-ids.txt")));
    ROAD_CHECK(ids.open(QIODevice::WriteOnly));
    ids.write(placedPhotoIds(project).join(QLatin1Char('\n')).toUtf8());
    ids.close();
    road.keep(QStringLiteral("saved"));
    road.say(QStringLiteral("saved\t") + target);
}

// Step 5: the second start with the saved file opens it as it was saved.
Project* reopened(const QString& name)
{
    Road& road = *gRoad;
    const QString target = QDir::home().filePath(name + QStringLiteral(".tessaravond"));
    ROAD_WAIT(road.manager()->startCompleted() && road.manager()->activeProject(), 60000);
    Project* project = road.manager()->activeProject();
    ROAD_CHECK(project->dbFile() && project->dbFile()->filePath() == target);
    ROAD_WAIT(workspace(project), 10000);
    QTest::qWait(500);
    QFile xml(workPath(QStringLiteral("saved.xml")));
    ROAD_CHECK(xml.open(QIODevice::ReadOnly));
    ROAD_CHECK(comparableXml(project) == QString::fromUtf8(xml.readAll()));
    QFile ids(workPath(QStringLiteral("saved-ids.txt")));
    ROAD_CHECK(ids.open(QIODevice::ReadOnly));
    ROAD_CHECK(placedPhotoIds(project).join(QLatin1Char('\n')) == QString::fromUtf8(ids.readAll()));
    ROAD_CHECK(!project->isDirty());
    road.keep(QStringLiteral("reopened"));
    return project;
}

CartDialog* openWizard()
{
    return qobject_cast<CartDialog*>(QApplication::activeModalWidget());
}

template <class T>
T* shownPage(CartDialog* dialog)
{
    for (T* page : dialog->findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

void clickNext(NavigationPage* page)
{
    auto* wizard = qobject_cast<WizardNavigationPage*>(page);
    ROAD_CHECK(wizard && wizard->toolBar);
    ROAD_WAIT(wizard->toolBar->nextButton->isVisible() && wizard->toolBar->nextButton->isEnabled(), 10000);
    QTest::mouseClick(wizard->toolBar->nextButton, Qt::LeftButton);
}

// Step 6, inside the wizard's own loop: the issue check, the render with its progress, the cart,
// the upload and the confirmation.
void walkTheWizard(Project* project)
{
    Road& road = *gRoad;
    CartDialog* dialog = nullptr;
    ROAD_WAIT((dialog = openWizard()) != nullptr, 10000);
    ROAD_CHECK(dialog->project() == project);
    road.keep(QStringLiteral("wizard"));
    if (auto* issues = shownPage<IssueNavigationPage>(dialog)) {
        ROAD_CHECK(issues->confirmationBox());
        CheckBox* box = issues->confirmationBox();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        clickNext(issues);
    }
    // A book has not chosen sharing yet, so the wizard asks before it renders; left unticked.
    ROAD_WAIT(shownPage<SharedProjectOptionNavigationPage>(dialog)
                  || dialog->findChild<PdfCreationNavigationPage*>() != nullptr,
              20000);
    if (auto* shared = shownPage<SharedProjectOptionNavigationPage>(dialog))
        clickNext(shared);
    PdfCreationNavigationPage* creation = nullptr;
    ROAD_WAIT((creation = dialog->findChild<PdfCreationNavigationPage*>()) != nullptr, 20000);
    road.keep(QStringLiteral("rendering"));
    ROAD_WAIT(creation->dialogMode() == PdfCreationNavigationPage::Finished, 300000);
    CartViewNavigationPage* cartPage = nullptr;
    ROAD_WAIT((cartPage = shownPage<CartViewNavigationPage>(dialog)) != nullptr, 30000);
    road.keep(QStringLiteral("cart"));
    clickNext(cartPage);
    UploadNavigationPage* upload = nullptr;
    ROAD_WAIT((upload = shownPage<UploadNavigationPage>(dialog)) != nullptr, 30000);
    ROAD_WAIT(upload->transferWidget()->startButton()->isVisible(), 10000);
    QTest::mouseClick(upload->transferWidget()->startButton(), Qt::LeftButton);
    OrderConfirmationNavigationPage* confirmation = nullptr;
    ROAD_WAIT((confirmation = shownPage<OrderConfirmationNavigationPage>(dialog)) != nullptr, 120000);
    road.keep(QStringLiteral("confirmed"));
    road.writePeerRecord();
    CartItem* item = nullptr;
    for (CartItem* each : CartManager::sharedCartManager()->cartOrder()->items()) {
        if (!item)
            item = each;
    }
    ROAD_CHECK(item);
    road.say(QStringLiteral("pages\t%1").arg(Project::pageCount(project->sheets())));
    road.say(QStringLiteral("cartFile\t") + CartManager::sharedCartManager()->cartOrder()->cartSaveFilePath());
    for (const QString& file : item->pdfFiles())
        road.say(QStringLiteral("printFile\t") + file);
    road.say(QStringLiteral("confirmed"));
    // The window's own close: the confirmation allows it.
    dialog->close();
    ROAD_WAIT(!QApplication::activeModalWidget(), 10000);
    road.keep(QStringLiteral("after-order"));
}

void order(Project* project)
{
    Road& road = *gRoad;
    VersionCheckLoader::instance()->setOrderingAllowed(true);
    QAbstractButton* button = nullptr;
    ROAD_WAIT((button = road.window()->findChild<QAbstractButton*>(QStringLiteral("toolBarOrderButton")))
                  && button->isVisible(),
              10000);
    QTimer::singleShot(200, &road, [project] { walkTheWizard(project); });
    // The wizard is modal: the click returns once it has closed.
    QTest::mouseClick(button, Qt::LeftButton);
    ROAD_WAIT(!QApplication::activeModalWidget(), 10000);
}

void driveBookFirstStart()
{
    firstStart();
    Project* project = chooseAndFill({QStringLiteral("books"), QStringLiteral("premium"), QStringLiteral("book_a4")});
    checkFilledBook(project);
    editASpread(project);
    saveWithCtrlS(project, QStringLiteral("Lake"));
    quitWithCtrlQ();
}

void driveCalendarFirstStart()
{
    firstStart();
    Project* project = chooseCalendarAndFillItsMonths(
        {QStringLiteral("calendars"), QStringLiteral("calendar"), QStringLiteral("calendar_a3")});
    checkFilledMonths(project);
    markHolidays(project);
    saveWithCtrlS(project, QStringLiteral("Year"));
    quitWithCtrlQ();
}

void driveCanvasFirstStart()
{
    firstStart();
    Project* project = chooseAndFill(
        {QStringLiteral("wallpictures"), QStringLiteral("canvas"), QStringLiteral("canvas_40x30"), true});
    checkFilledPicture(project);
    saveWithCtrlS(project, QStringLiteral("Wall"));
    quitWithCtrlQ();
}

// The saved file on the command line, then the order.
void driveSecondStart(const QString& name)
{
    Project* project = reopened(name);
    order(project);
    quitWithCtrlQ();
}

// Runs in the child as soon as its application object exists.
void startRoad()
{
    if (qEnvironmentVariableIsEmpty(kPhase))
        return;
    gRoad = new Road;
    auto store = std::make_unique<CountingStore>();
    gRoad->store = store.get();
    UserDefault::instance()->setCredentialStore(std::move(store));
    gRoad->startPeers();
    const QString phase = qEnvironmentVariable(kPhase);
    // The road starts once the start is complete: a driver waiting inside a start stage's own
    // event processing would hold that stage up.
    auto* poll = new QTimer(gRoad);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, gRoad, [poll, phase] {
        if (!DocumentManager::isInitialized() || !DocumentManager::instance()->startCompleted())
            return;
        poll->stop();
        if (phase == QLatin1String("book-first"))
            driveBookFirstStart();
        else if (phase == QLatin1String("calendar-first"))
            driveCalendarFirstStart();
        else if (phase == QLatin1String("canvas-first"))
            driveCanvasFirstStart();
        else if (phase.endsWith(QLatin1String("-second")))
            driveSecondStart(qEnvironmentVariable("MAINROAD_SAVED"));

    });
    poll->start();
    QTimer::singleShot(120000, gRoad, [] {
        if (!DocumentManager::isInitialized() || !DocumentManager::instance()->startCompleted())
            gRoad->fail(__FILE__, __LINE__, QStringLiteral("the start did not complete"));
    });
    // A step that waits for ever (a dialog nobody closes) ends the run with a grab of it.
    QTimer::singleShot(qEnvironmentVariableIntValue("MAINROAD_LIMIT_S") * 1000, gRoad, [] {
        gRoad->fail(__FILE__, __LINE__, QStringLiteral("the road took too long"));
    });
}
Q_COREAPP_STARTUP_FUNCTION(startRoad)

// A photo of the given size with its number drawn large and the capture time in its EXIF data.
bool writePhoto(const QString& path, const QSize& size, int number, const QDateTime& taken)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 37) % 360, 160, 220));
    {
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(size.height() / 3);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    }
    if (!image.save(path, "JPEG", 85))
        return false;
    QExifImageHeader header;
    header.setValue(QExifImageHeader::DateTimeOriginal, QExifValue(taken));
    return header.saveToJpeg(path);
}

struct ChildRun {
    int exitCode = -1;
    QString output;

    QStringList values(const QString& key) const
    {
        QStringList found;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(key + QLatin1Char('\t')))
                found << line.mid(key.size() + 1).trimmed();
        }
        return found;
    }
    QString value(const QString& key) const { return values(key).value(0); }
};

} // namespace

class TestMainRoadX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void bookFromFirstStartToOrder();
    void calendarFromFirstStartToOrder();
    void canvasFromFirstStartToOrder();

private:
    bool mFailed = false;
    QTemporaryDir mWork{QDir::homePath() + QStringLiteral("/mainroad-XXXXXX")};

    // Every start of one road shares the road's own home, fresh at its first start.
    QString home(const QString& road) const { return mWork.filePath(road + QStringLiteral("/home")); }
    ChildRun runChild(const QString& road, const QString& phase, const QStringList& arguments,
                      int limitSeconds = 480);
    // The first start saves under the name and quits; the second opens the file and orders.
    // A calendar's print adds pages of its own (see checkCalendarPrint): extraPages. A text typed
    // on the road is looked for in the print files.
    void walkToTheOrder(const QString& road, const QString& name, ChildRun* first, ChildRun* second,
                        int extraPages = 0, const QString& typedText = QString());
    void checkOrder(const QString& road, const ChildRun& run, const QString& typedText, int extraPages = 0);
    void checkCalendarPrint(const QStringList& files, int pageCount, const QDate& start, const QColor& holiday);
    void checkPrintFiles(const QString& road, const QStringList& files, int pages, const QString& typedText,
                         int extraPages = 0);
};

void TestMainRoadX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mWork.isValid());
    QDir(QStringLiteral(MAINROAD_ARTEFACTS)).removeRecursively();
    QDir().mkpath(mWork.filePath(QStringLiteral("photos")));
    // File names in another order than the capture times, some photos upright.
    const QDateTime first(QDate(2026, 7, 1), QTime(9, 0));
    for (int i = 0; i < kPhotoCount; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(1000 + i);
        const QSize size = i % 5 == 2 ? QSize(2000, 3000) : QSize(3000, 2000);
        QVERIFY(writePhoto(mWork.filePath(QStringLiteral("photos/") + name), size, i, first.addSecs(takenHour(i) * 3600)));
    }
    // Two files that only look like photos.
    const QByteArray whole = fileBytes(mWork.filePath(QStringLiteral("photos/IMG_1000.jpg")));
    QVERIFY(writeBytes(mWork.filePath(QStringLiteral("photos/IMG_2000.jpg")), whole.left(whole.size() / 3)));
    QVERIFY(writeBytes(mWork.filePath(QStringLiteral("photos/IMG_2001.jpg")), "a shopping list, not a photo\n"));
}

void TestMainRoadX::cleanup()
{
    mFailed = mFailed || QTest::currentTestFailed();
}

// The grabs of each step stay only when a road broke.
void TestMainRoadX::cleanupTestCase()
{
    if (!mFailed)
        QDir(QStringLiteral(MAINROAD_ARTEFACTS)).removeRecursively();
}

ChildRun TestMainRoadX::runChild(const QString& road, const QString& phase, const QStringList& arguments,
                                 int limitSeconds)
{
    const QString root = mWork.filePath(road);
    for (const QString& folder : {QStringLiteral("home"), QStringLiteral("data"), QStringLiteral("config"),
                                  QStringLiteral("cache")})
        QDir().mkpath(root + QLatin1Char('/') + folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPhase), phase);
    environment.insert(QString::fromLatin1(kWork), root);
    environment.insert(QStringLiteral("MAINROAD_PHOTOS"), mWork.filePath(QStringLiteral("photos")));
    environment.insert(QStringLiteral("MAINROAD_LIMIT_S"), QString::number(limitSeconds));
    if (!arguments.isEmpty())
        environment.insert(QStringLiteral("MAINROAD_SAVED"), QFileInfo(arguments.first()).completeBaseName());
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    if (!child.waitForStarted(10000))
        return run;
    const bool finished = child.waitForFinished((limitSeconds + 60) * 1000);
    run.output = QString::fromUtf8(child.readAll());
    // Its own limit did not end it: a thread stands still. Where it stands goes with the failure.
    if (!finished) {
        const QString stacks = threadStacks(child.processId());
        const QString folder = QStringLiteral(MAINROAD_ARTEFACTS "/") + phase;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/stacks.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(stacks.toLocal8Bit());
        run.output += QStringLiteral("\nthe child hangs; its main thread:\n") + mainThreadStack(stacks);
        child.kill();
        child.waitForFinished(10000);
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}

// The cart file holds the order, the shop received the project and every print file once, and
// the print files hold the project.
void TestMainRoadX::checkOrder(const QString& road, const ChildRun& run, const QString& typedText, int extraPages)
{
    QVERIFY2(run.exitCode == 0 && run.output.contains(QLatin1String("confirmed\n")), qPrintable(run.output.right(6000)));
    const QString cartFile = run.value(QStringLiteral("cartFile"));
    QVERIFY(QFileInfo(cartFile).size() > 0);
    const QStringList printFiles = run.values(QStringLiteral("printFile"));
    QVERIFY(!printFiles.isEmpty());
    const QByteArray cart = fileBytes(cartFile);
    for (const QString& file : printFiles)
        QVERIFY2(cart.contains(QFileInfo(file).fileName().toUtf8()), qPrintable(file));
    const QStringList record =
        QString::fromUtf8(fileBytes(mWork.filePath(road + QStringLiteral("/peer.txt")))).split(QLatin1Char('\n'));
    QCOMPARE(record.filter(QRegularExpression(QStringLiteral("^POST /pbxapi/folvane/projects\t"))).size(), 1);
    QCOMPARE(record.filter(QRegularExpression(QStringLiteral("^PUT /store/[^\t]+\t[1-9]"))).size(), printFiles.size());
    checkPrintFiles(road, printFiles, run.value(QStringLiteral("pages")).toInt(), typedText, extraPages);
}

// Every placed photo is in the print files at no more than 300 dpi, the files hold the
// project's pages, and a typed text is in them as text.
void TestMainRoadX::checkPrintFiles(const QString& road, const QStringList& files, int pages, const QString& typedText,
                                    int extraPages)
{
    const QStringList placed = QString::fromUtf8(fileBytes(mWork.filePath(road + QStringLiteral("/saved-ids.txt"))))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int images = 0;
    int printedPages = 0;
    QString text;
    for (const QString& file : files) {
        // The cart keeps the print files under its own suffix; the preview picture is no print file.
        if (QFileInfo(file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
            continue;
        QVERIFY2(fileBytes(file).startsWith("%PDF"), qPrintable(file));
        const int count = pdfPageCount(file);
        QVERIFY2(count > 0, qPrintable(file));
        // The content holds the book's pages; the cover is one page of its own.
        if (QFileInfo(file).completeBaseName().endsWith(QLatin1String("_cover")))
            QCOMPARE(count, 1);
        else
            printedPages += count;
        const QStringList lines =
            runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'));
        for (const QString& line : lines.mid(2)) {
            const QStringList columns = line.simplified().split(QLatin1Char(' '));
            if (columns.size() < 14 || columns.at(2) != QLatin1String("image"))
                continue;
            ++images;
            QVERIFY2(columns.at(12).toDouble() <= 301.0 && columns.at(13).toDouble() <= 301.0, qPrintable(line));
        }
        text += runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    }
    QVERIFY(!placed.isEmpty());
    QVERIFY2(images >= QSet<QString>(placed.cbegin(), placed.cend()).size(),
             qPrintable(QString::number(images) + QLatin1Char(' ') + files.join(QLatin1Char(' '))));
    QVERIFY2(printedPages == pages + extraPages,
             qPrintable(QStringLiteral("%1 printed, %2 in the project: ").arg(printedPages).arg(pages)
                                               + files.join(QLatin1Char(' '))));
    if (!typedText.isEmpty())
        QVERIFY2(text.simplified().contains(typedText), qPrintable(text.left(800)));
}

void TestMainRoadX::walkToTheOrder(const QString& road, const QString& name, ChildRun* first, ChildRun* second,
                                   int extraPages, const QString& typedText)
{
    *first = runChild(road, road + QStringLiteral("-first"), {});
    QVERIFY2(first->exitCode == 0 && !first->value(QStringLiteral("saved")).isEmpty(),
             qPrintable(first->output.right(6000)));
    const QString saved = QDir(home(road)).filePath(name + QStringLiteral(".tessaravond"));
    QCOMPARE(first->value(QStringLiteral("saved")), saved);
    QVERIFY(QFileInfo(saved).size() > 0);

    *second = runChild(road, road + QStringLiteral("-second"), {saved});
    checkOrder(road, *second, typedText, extraPages);
}

// The print pages of a calendar in their order: the cover's file first.
QList<QPair<QString, int>> printPages(QStringList files)
{
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& file) {
                                   return QFileInfo(file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
                               }),
                files.end());
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).completeBaseName().endsWith(QLatin1String("_cover"))
               && !QFileInfo(b).completeBaseName().endsWith(QLatin1String("_cover"));
    });
    QList<QPair<QString, int>> pages;
    for (const QString& file : files) {
        for (int page = 1; page <= pdfPageCount(file); ++page)
            pages.append({file, page});
    }
    return pages;
}

int imagesOnPage(const QString& file, int page)
{
    int images = 0;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"),
                                                                    QString::number(page), QStringLiteral("-l"),
                                                                    QString::number(page), file})
                                  .split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        images += int(columns.size() > 2 && columns.at(2) == QLatin1String("image"));
    }
    return images;
}

// The print of a calendar opens with an overview of its first twelve months, then the cover
// and the months. A photo on every month, and the holidays' own colour on the months that
// hold a served holiday and on no other.
void TestMainRoadX::checkCalendarPrint(const QStringList& files, int pageCount, const QDate& start,
                                       const QColor& holiday)
{
    QVERIFY(start.isValid() && holiday.isValid());
    const QList<QPair<QString, int>> pages = printPages(files);
    // At least a year of months.
    QVERIFY(pageCount >= 12);
    QCOMPARE(pages.size(), pageCount + 2);
    QVERIFY(imagesOnPage(pages.first().first, pages.first().second) >= 12);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    for (int index = 2; index < pages.size(); ++index) {
        const QString& file = pages.at(index).first;
        const int page = pages.at(index).second;
        const QDate month = start.addMonths(index - 2);
        const QString where = QStringLiteral("page %1 of %2, %3").arg(page).arg(file, month.toString(QStringLiteral("MMMM yyyy")));
        QVERIFY2(imagesOnPage(file, page) >= 1, qPrintable(where));
        const QImage image = pdfPageImage(file, page, 100, scratch.path());
        QVERIFY2(!image.isNull(), qPrintable(where));
        int marked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                marked += int(closeColour(QColor(image.pixel(x, y)), holiday, 30));
        }
        if (kHolidayMonths.contains(month.month()))
            QVERIFY2(marked > 5, qPrintable(where + QStringLiteral(": %1 marked pixels").arg(marked)));
        else
            QVERIFY2(marked == 0, qPrintable(where + QStringLiteral(": %1 marked pixels").arg(marked)));
    }
}

void TestMainRoadX::bookFromFirstStartToOrder()
{
    ChildRun first;
    ChildRun second;
    walkToTheOrder(QStringLiteral("book"), QStringLiteral("Lake"), &first, &second, 0, QString::fromLatin1(kTypedText));
}

void TestMainRoadX::calendarFromFirstStartToOrder()
{
    ChildRun first;
    ChildRun second;
    walkToTheOrder(QStringLiteral("calendar"), QStringLiteral("Year"), &first, &second, 2);
    if (QTest::currentTestFailed())
        return;
    checkCalendarPrint(second.values(QStringLiteral("printFile")), second.value(QStringLiteral("pages")).toInt(),
                       QDate::fromString(first.value(QStringLiteral("calendarStart")) + QStringLiteral("-1"),
                                         QStringLiteral("yyyy-M-d")),
                       QColor(first.value(QStringLiteral("holidayColour"))));
}

void TestMainRoadX::canvasFromFirstStartToOrder()
{
    ChildRun first;
    ChildRun second;
    walkToTheOrder(QStringLiteral("canvas"), QStringLiteral("Wall"), &first, &second);
}

int main(int argc, char** argv)
{
    // As a start of the program: the test's own application object is not made.
    if (!qEnvironmentVariableIsEmpty(kPhase)) {
        return runApplication(argc, argv, &SplashScreen::showAtStart);
    }
    // A road takes minutes: longer than the test library's own limit per function.
    qputenv("QTEST_FUNCTION_TIMEOUT", "1500000");
    QApplication app(argc, argv);
    TestMainRoadX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainroad_x.moc"
