/*
 * Builds the recent-projects page inside a real start screen and checks its contents and each way
 * of opening a project. The shared fixture gives a test a fresh folder and a zeroed finish count.
 * A test stores its list of recent files first, because the page is built from it, and then lets
 * showPage() bring up the screen and walk to the page. Opening a project ends the start screen's
 * flow, whose callback records the resulting path and counts the call; most checks read these two
 * fields. Cleanup takes the widgets down before the list and the folder.
 */
#include "RecentPageSupport.h"
#include "controller/DocumentManager.h"
#include "startscreen/ProjectGridItem.h"
#include "startscreen/RecentProjectsNavigationPage.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace RecentPageSupport;

namespace {

// Answers the next modal dialog: a question with the button, a file dialog with the path.
void answerNextDialog(const QString &answer)
{
    // A modal dialog may block the code that opens it, so this must be called before the click.
    // The timer then fires inside the dialog's own event loop, looks every 20 ms for an active
    // modal widget and stays armed until it has answered one.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Just the exact answer "no" presses No; any other text presses Yes.
            box->button(answer == QLatin1String("no") ? QMessageBox::No : QMessageBox::Yes)->click();
            timer->deleteLater();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Qt's own file dialog names its line edit fileNameEdit. Typing the whole path there
            // works whatever folder the dialog shows; selectFile() serves a dialog without that
            // edit.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(answer);
            else
                dialog->selectFile(answer);
            // Queued, so the dialog closes after this timer callback has returned and not from
            // within it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            timer->deleteLater();
        }
    });
    timer->start();
}

// Dark pixels of the card's rendering inside the rectangle.
int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    // Clipping keeps pixel() inside the image. A rectangle wholly outside gives an empty area, so
    // neither loop runs and the result is 0.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                ++dark;
        }
    }
    return dark;
}

} // namespace

// The recent-projects page of the start screen: cards, rows and the ways to open a project.
class TestRecentPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cardsAndRows_data();
    void cardsAndRows();
    void cellWidth_data();
    void cellWidth();
    void sameNamesShowTheirPaths();
    void waysToOpen_data();
    void waysToOpen();
    void newProjectGoesBack();
    void deletedFileStays();
    void withoutStartScreen();

private:
    RecentProjectsNavigationPage *showPage();

    // Made anew by init() for each test and data row, so no project file carries over.
    std::unique_ptr<QTemporaryDir> mDir;
    // Owns the start screen through Qt's parent link. Resetting it destroys the whole widget tree
    // and turns mScreen null.
    std::unique_ptr<QWidget> mParent;
    QPointer<StartScreenWidget> mScreen;
    QString mFinished;
    // Counts calls of the finish callback, so a test can tell "never opened" (0) and "opened
    // twice" (2) from the one expected call.
    int mFinishCount = 0;
};

// Runs once before the tests. A failed check here keeps every test function from running, so the
// product check reports a missing product once instead of in each test.
void TestRecentPage::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    // Groups are created just when loading has left none, so existing ones are not built a second
    // time.
    if (ProductManager::instance()->productGroups().isEmpty())
        ProductManager::instance()->createProductGroups();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
    DocumentManager::instance();
}

void TestRecentPage::init()
{
    // Outside the system's temporary folder, where projects take their file's name.
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/tst_recentpage-XXXXXX"));
    QVERIFY(mDir->isValid());
    mFinished.clear();
    mFinishCount = 0;
}

void TestRecentPage::cleanup()
{
    // The order matters: the widgets go first, then the objects waiting in deleteLater(), and only
    // then the list and the folder they may still refer to. Tests that never called showPage()
    // have no parent widget, and the reset does nothing.
    mParent.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Storing an empty list keeps this test's paths from showing up in the next one.
    storeRecent(QDir(mDir->path()), {});
    mDir.reset();
}

// Walks the screen from its start page to the recent-projects page and returns it once the page
// change has settled. It returns null on failure, because QVERIFY cannot be used in a function
// with a return value; callers check the result themselves.
RecentProjectsNavigationPage *TestRecentPage::showPage()
{
    mParent = std::make_unique<QWidget>();
    mParent->resize(1400, 900);
    mScreen = new StartScreenWidget(mParent.get());
    mScreen->resize(1400, 900);
    mScreen->setCurrentMode(StartScreenWidget::NewProjectMode);
    // The path is read at the moment the flow ends, so mFinished stays usable after the screen is
    // gone.
    mScreen->start([this] {
        mFinished = mScreen->resultFilePath();
        ++mFinishCount;
    });
    mParent->show();
    auto *chooser = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage());
    if (!chooser)
        return nullptr;
    // The start page's "projects" entry.
    chooser->switchToProjects();
    auto *page = qobject_cast<RecentProjectsNavigationPage *>(mScreen->currentPage());
    // While the animation runs, the page is already current but still moving. Ten seconds is the
    // upper limit, not a fixed delay.
    if (!page || !QTest::qWaitFor([this] { return !mScreen->navigationWidget()->animationIsRunning(); }, 10000))
        return nullptr;
    return page;
}

void TestRecentPage::cardsAndRows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("nothing stored") << QStringList() << 0 << QStringList();
    QTest::newRow("three") << QStringList{"a1.tessaravond", "a2.tessaravond", "a3.tessaravond"} << 3 << QStringList();
    // The first five files become cards and the other two become rows. The sixth,
    // "a.b.tessaravond", is expected as "a", cut at the first dot, while a card's caption is
    // compared with completeBaseName(), which cuts at the last dot and would give "a.b".
    QTest::newRow("seven")
        << QStringList{"p1.tessaravond", "p2.tessaravond", "p3.tessaravond", "p4.tessaravond", "p5.tessaravond",
                       "a.b.tessaravond", "p7.tessaravond"}
        << 5 << QStringList{"a", "p7"};
}

void TestRecentPage::cardsAndRows()
{
    QFETCH(QStringList, names);
    QFETCH(int, cards);
    QFETCH(QStringList, rows);
    QVERIFY(storeRecent(QDir(mDir->path()), names));
    RecentProjectsNavigationPage *page = showPage();
    QVERIFY(page);
    GridGraphics *grid = page->gridWidget()->mGrid;
    QCOMPARE(page->gridCount(), cards);
    QCOMPARE(int(grid->containers().size()), cards);
    for (int i = 0; i < cards; ++i)
        QCOMPARE(page->gridCaptionForIndex(i), QFileInfo(names.at(i)).completeBaseName());
    QCOMPARE(grid->selectionMode(), GridGraphics::SelectionSingle);
    QCOMPARE(grid->columnsAtZoom1(), 6);

    QStringList shown;
    QStringList paths;
    // The labels are found by object name and come in the order they were added, so the comparison
    // with the expected rows checks their order too.
    for (auto *label : page->rowsWidget()->findChildren<ClickLabel *>(QStringLiteral("RecentProjectScrollAreaLabel"))) {
        shown << label->text();
        paths << label->property("Path").toString();
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("RecentProjectScrollAreaWidget"));
        QCOMPARE(label->parentWidget()->height(), 65);
    }
    QCOMPARE(shown, rows);
    // Rows continue after the five cards: row 0 belongs to names.at(5) and row 1 to names.at(6).
    // The comparison of the texts above has already proved that paths holds as many entries as
    // rows.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(paths.at(i), QDir(mDir->path()).filePath(names.at(5 + i)));
    QCOMPARE(page->allProjectsLabel()->isVisibleTo(page), !rows.isEmpty());
    QCOMPARE(page->rightButton()->text(), QStringLiteral("Open"));
    QVERIFY(!page->middleButton()->isVisibleTo(page));

    // Nothing selected: the tool bar's "Open" opens nothing.
    grid->setSelectedIndices({});
    // click() does nothing on a disabled button, so the slot is also called directly to reach its
    // own handling of an empty selection.
    page->rightButton()->click();
    page->onNextButtonClicked();
    QCOMPARE(mFinishCount, 0);

    if (cards == 0) {
        // The grid paints the notice instead: the white icon, then the dark text beside it.
        QImage image(page->gridWidget()->size(), QImage::Format_RGB32);
        // The ground's grey value of 90 is far below 240, so the bright pixel checked below can
        // only come from painting.
        image.fill(QColor(90, 90, 90));
        QPainter painter(&image);
        page->gridWidget()->mView->render(&painter);
        painter.end();
        // The notice is placed relative to the grid, so the grid's origin is mapped through the
        // scene into view coordinates before the offsets are added.
        const QPoint origin = page->gridWidget()->mView->mapFromScene(grid->mapToScene(QPointF(0, 0)));
        QVERIFY(qGray(image.pixel(origin + QPoint(24, 8))) > 240);
        QVERIFY(darkPixels(image, QRect(origin + QPoint(60, 0), QSize(300, 48))) > 20);
    }
}

void TestRecentPage::cellWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("inset");
    QTest::addColumn<int>("cell");
    QTest::newRow("1200, spacing 10") << 1200 << 10.0 << 0.0 << 190;
    QTest::newRow("truncated") << 1000 << 10.0 << 10.0 << 155;
}

void TestRecentPage::cellWidth()
{
    QFETCH(int, width);
    QFETCH(double, spacing);
    QFETCH(double, inset);
    QFETCH(int, cell);
    // Called on the class, so this needs no page, window or stored list. The result is an exact
    // integer.
    QCOMPARE(RecentProjectsNavigationPage::cellWidth(width, spacing, inset), cell);
}

void TestRecentPage::sameNamesShowTheirPaths()
{
    QDir dir(mDir->path());
    // The subfolders must exist before the projects are written into them.
    QVERIFY(dir.mkpath("one") && dir.mkpath("two"));
    QVERIFY(storeRecent(dir, {"one/Urlaub.tessaravond", "two/Urlaub.tessaravond", "Garden.tessaravond"}));
    RecentProjectsNavigationPage *page = showPage();
    QVERIFY(page);
    GridGraphics *grid = page->gridWidget()->mGrid;
    QCOMPARE(page->gridCount(), 3);
    // The strip below the name holds the path only for the two of one name.
    QList<int> pathInk;
    for (int i = 0; i < 3; ++i) {
        auto *card = qobject_cast<ProjectGridItem *>(grid->gridItemForIndex(i));
        QVERIFY(card);
        const QRectF rect = card->rect();
        QImage image(rect.size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // paint() draws in item coordinates. The shift puts the card's top left corner at pixel
        // (0, 0), wherever the item's rectangle starts.
        painter.translate(-rect.topLeft());
        card->paint(&painter, nullptr, nullptr);
        painter.end();
        // The strip is 20 pixels high, starts 22 above the lower edge and leaves out 10 at each
        // side. In an image 200 high it covers rows 178 to 197.
        pathInk << darkPixels(image, QRect(10, image.height() - 22, image.width() - 20, 20));
        // A white card with the picture's shadow darker just outside its image.
        const QRectF picture = ProjectGridItem::imageRect(QRectF(QPointF(), rect.size()), card->info().thumbnail,
                                                          DocumentManager::devicePixmapRatio());
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        const QPoint below(int(picture.center().x()), int(picture.bottom()) + 2);
        // Pure white has the grey value 255, so even the faintest shadow passes.
        QVERIFY2(qGray(image.pixel(below)) < 255, "no shadow under the picture");
    }
    QVERIFY2(pathInk.at(0) > 10 && pathInk.at(1) > 10, "the same names show no path");
    QCOMPARE(pathInk.at(2), 0);
}

void TestRecentPage::waysToOpen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double click") << "double" << "r2.tessaravond";
    QTest::newRow("tool bar open") << "toolbar" << "r2.tessaravond";
    // Five cards take r1 to r5, so the first row label belongs to r6.
    QTest::newRow("row label") << "row" << "r6.tessaravond";
    QTest::newRow("open dialog") << "dialog" << "other.tessaravond";
}

void TestRecentPage::waysToOpen()
{
    QFETCH(QString, way);
    QFETCH(QString, expected);
    QDir dir(mDir->path());
    QVERIFY(storeRecent(dir, {"r1.tessaravond", "r2.tessaravond", "r3.tessaravond", "r4.tessaravond",
                              "r5.tessaravond", "r6.tessaravond"}));
    // This project is not among the stored names, so the test reaches it by way of the dialog.
    QVERIFY(writeProject(dir.filePath("other.tessaravond")));
    RecentProjectsNavigationPage *page = showPage();
    QVERIFY(page);
    GridGraphics *grid = page->gridWidget()->mGrid;
    if (way == QLatin1String("double") || way == QLatin1String("toolbar")) {
        // Grid indices start at 0, so index 1 is r2.
        grid->setSelectedIndices({1});
        QVERIFY(page->rightButton()->isEnabled());
        if (way == QLatin1String("double"))
            grid->didDoubleClickOnIndex(1);
        else
            page->rightButton()->click();
    } else if (way == QLatin1String("row")) {
        auto *label = page->rowsWidget()->findChild<ClickLabel *>(QStringLiteral("RecentProjectScrollAreaLabel"));
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
    } else {
        // Armed before the click, which may not return until the dialog is closed.
        answerNextDialog(dir.filePath(expected));
        page->openButton()->click();
    }
    QTRY_COMPARE(mFinishCount, 1);
    // Comparing file infos instead of strings lets two spellings of the same location count as
    // equal.
    QCOMPARE(QFileInfo(mFinished), QFileInfo(dir.filePath(expected)));
}

void TestRecentPage::newProjectGoesBack()
{
    QVERIFY(storeRecent(QDir(mDir->path()), {"n1.tessaravond"}));
    RecentProjectsNavigationPage *page = showPage();
    QVERIFY(page);
    // The guard turns null when the page is destroyed, which shows that going back removes the
    // page and does not just hide it.
    QPointer<RecentProjectsNavigationPage> guard(page);
    page->newProjectButton()->click();
    QTRY_VERIFY(qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage()));
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(mFinishCount, 0);
}

void TestRecentPage::deletedFileStays()
{
    QDir dir(mDir->path());
    QVERIFY(storeRecent(dir, {"d1.tessaravond", "d2.tessaravond"}));
    RecentProjectsNavigationPage *page = showPage();
    QVERIFY(page);
    // Removed after the page was built, so the card for the missing file still exists and can be
    // selected.
    QVERIFY(QFile::remove(dir.filePath("d2.tessaravond")));
    page->gridWidget()->mGrid->setSelectedIndices({1});
    answerNextDialog(QStringLiteral("no"));
    // Must stand before the click that causes the warning. The test also fails if the warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("File does not exist"));
    page->rightButton()->click();
    QCOMPARE(mFinishCount, 0);
    QCOMPARE(mScreen->currentPage(), page);
    // The refresh drops the entry whose file is missing: two were stored, one remains, and the
    // stored list of paths shrinks with it.
    RecentProjectsManager::instance()->refreshWithoutLoading();
    QCOMPARE(RecentProjectsManager::instance()->recentProjects().size(), 1);
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList{dir.filePath("d1.tessaravond")});
}

void TestRecentPage::withoutStartScreen()
{
    QVERIFY(storeRecent(QDir(mDir->path()), {"w1.tessaravond"}));
    // Declared before the page, which keeps a pointer to it, so the page is destroyed first.
    NavigationWidget stack;
    RecentProjectsNavigationPage page(nullptr, &stack, nullptr);
    QCOMPARE(page.gridCount(), 1);
    QTest::ignoreMessage(QtWarningMsg, "RecentProjectsNavigationPage: StartScreen is not set, cannot open project.");
    page.openProjectAndClose(QDir(mDir->path()).filePath("w1.tessaravond"));
    QCOMPARE(mFinishCount, 0);
}

QTEST_MAIN(TestRecentPage)
#include "tst_recentpage.moc"
