/*
 * Exercises the start screen widget and its web-based product chooser with QtTest, against the
 * application's own catalogue, document manager and main window. Each test, and each data row,
 * gets a new StartScreenWidget from init(); cleanup() removes it, closes the open projects and
 * waits for a leftover overlay to hide, because the singletons live on between tests. Flow tests
 * count callback runs in mCalls, while analytics tests read signal spies on
 * GoogleAnalyticsManager. QtTest runs the slots in the order of their declaration, so the test
 * that lets the application's event loop quit has to stay last.
 */
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "app/Price.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/ExternalLinkLoader.h"
#include "online/GoogleAnalyticsManager.h"
#include "startscreen/FullScreenStartScreenNavigationToolBar.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/StartImageFillLoadingNaviagtionPage.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"
#include "widgets/workspace/ToolBarCartButton.h"
#include "startscreen/StartScreenWebChannelBridge.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QJsonObject>
#include <QSet>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTranslator>
#include <QUndoStack>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtTest>

#include <climits>
#include <cstring>
#include <memory>
#include <typeinfo>

namespace {

// qobject_cast yields null when the manager holds no window or one of another type. initTestCase()
// checks the result once for the whole run, and that check is what lets the later calls use the
// pointer without testing it.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Takes the place of the system's handler for web addresses.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices finds the slot by the name given as text, so renaming handle() without
    // changing these strings still compiles and then records nothing. The slot must also keep its
    // one QUrl parameter.
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handle");
    }
    // URL handlers are set for the whole process, so the three schemes taken in the constructor
    // are given back here. A scheme added there needs its counterpart in this list.
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    // Addresses in the order they were opened. linkPolicy() compares the complete list, so an
    // address opened twice or by mistake fails just as a missing one does.
    QList<QUrl> urls;

public Q_SLOTS:
    void handle(const QUrl &url) { urls << url; }
};

// One analytics event without its category. appEvents() fills it by brace initialisation in field
// order, so moving a field here would silently mix up action and label, which are both strings.
struct Recorded
{
    QString action;
    QString label;
    int value = 0;
};

} // namespace

// The start screen's frame: the flow's one result, the slides, the first page of every mode, the
// checks at application start and the page frame with its tool bar and corner.
class TestStartScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase() once and wraps init() and cleanup() around each test function,
    // or around each row when the function has data. A slot whose name ends in _data is not a test
    // itself: it supplies the rows to the slot of the same name without the suffix.
    void initTestCase();
    void init();
    void cleanup();
    void finishRunsTheCallbackOnce();
    void linkFinishEndsNoFlow();
    void slidesInAndOut();
    void noSlideWithoutMove();
    void firstPageOfEachMode_data();
    void firstPageOfEachMode();
    void formatChangeWithinTheProjectsType();
    void flowEndsWithoutWhatTheModeNeeds_data();
    void flowEndsWithoutWhatTheModeNeeds();
    void crashMarkerClearedByTheFirstPage();
    void startupEventsAfterTheFirstPage();
    void noStartupEventsInTheDesignerEdition();
    void consentGivenLeadsToStartupEvents();
    void timersOutlivedByNothing();
    void freshPageShowsOnlyNext();
    void cornerWidget_data();
    void cornerWidget();
    void cancelAfterTheProjectClosedAsksFirst();
    void settingsLayerOfTheStartingPoint();
    void dataLayerHoldsTheCatalogue();
    void startPriceOfAProduct();
    void calendarOptionsWithoutAProject();
    void catalogueOptionsFollowTheOpenProject();
    void coverMaterialsGroupedByProductCode();
    void surchargeTexts();
    void projectsEntryInTheUserLanguage_data();
    void projectsEntryInTheUserLanguage();
    void selectionReply_data();
    void selectionReply();
    void repeatedOptionKeepsTheLast();
    void selectionThatNamesNoProduct_data();
    void selectionThatNamesNoProduct();
    void newProjectFromTheSelection();
    void calendarIsAskedAboutFillingAndGetsPhotoPlaces();
    void optionChangeIsOneUndoStep_data();
    void linkPolicy_data();
    void linkPolicy();
    void startPageAddress_data();
    void startPageAddress();
    void layersReachThePageOnce();
    void stepsSetTitleAndButtons_data();
    void stepsSetTitleAndButtons();
    void rightButtonAsksForTheSelection();
    void backButtonAtEachStep();
    void bridgeServesOnlyTheStartPage();
    void optionChangeIsOneUndoStep();
    // Last: the decline ends the application's event loop.
    void consentDeclinedQuits();

private:
    Project *openProject();
    // A chooser shown as the first page of the stack, in the mode.
    StartScreenWebviewPage *shownChooser(NavigationWidget *stack, StartScreenWidget::StartScreenWidgetMode mode);
    void closeProjects();
    QList<Recorded> appEvents(const QSignalSpy &spy) const;
    void makeFromTheSelectionWithoutFilling(Product *product, Project **made);

    // Owns the start screen through the QObject parent link, so resetting this pointer destroys
    // the screen and the widgets below it.
    std::unique_ptr<QWidget> mParent;
    // A QPointer because the screen can disappear in two ways: with mParent in cleanup(), or by a
    // delete in the middle of timersOutlivedByNothing(). In both cases it turns null by itself.
    QPointer<StartScreenWidget> mScreen;
    // Number of times the callback passed to start() has run in the current test. init() sets it
    // back to 0; within one test it keeps growing over several flows, so expected values there are
    // running totals.
    int mCalls = 0;
};

void TestStartScreen::initTestCase()
{
    // QStringLiteral accepts nothing but a string literal, so the macro has to expand to a quoted
    // text, not to a bare number.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Products are loaded before the groups are created from them. If either check below fails,
    // QtTest runs none of the test functions, which is why later tests may take the first product
    // or the first marketing type as given.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(!ProductManager::instance()->marketingTypes().isEmpty());
    // The main window exists for the overlays; a quit request must not end the run.
    QVERIFY(mainWindow());
    // Null for receiver and method removes every connection made to this signal so far, and
    // nothing restores them later in the run. The signal is still emitted, so a spy connected
    // afterwards, as in cancelAfterTheProjectClosedAsksFirst(), can count quit requests while the
    // application keeps running.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, nullptr, nullptr);
}

void TestStartScreen::init()
{
    // The parent is never shown, so isVisible() is false for whatever sits inside the start
    // screen. Tests that check visible buttons therefore put a page in a NavigationWidget of their
    // own and show that one.
    mParent = std::make_unique<QWidget>();
    mParent->resize(800, 600);
    mScreen = new StartScreenWidget(mParent.get());
    mScreen->resize(800, 600);
    mCalls = 0;
    // Consent and edition are process-wide settings, so the usual starting state is set before
    // each test. Tests that change them, such as the designer edition or the two consent tests,
    // can then leave them changed.
    UserDefault::setGoogleAnalyticsAllowed(true);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
}

void TestStartScreen::cleanup()
{
    // The order counts: the widgets go first, then the objects waiting for deletion, then the
    // projects. A page may hold a pointer to an open project, as the image fill page does, and so
    // must be gone before that project is closed.
    mParent.reset();
    // deleteLater() only posts an event, which would otherwise wait until an event loop runs
    // again. Delivering those events here finishes the deletions before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeProjects();
    // The overlay belongs to the main window and not to mParent, so destroying the start screen
    // does not remove one that is still open. Its content is asked to close, and the retrying
    // check keeps events running until the host is hidden.
    if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent())) {
        if (!mainWindow()->overlayHost()->isHidden())
            content->onCloseOverlay();
        QTRY_VERIFY(mainWindow()->overlayHost()->isHidden());
    }
}

// Makes a project from the product book_a4 and opens it. The result is null when the catalogue has
// no such product, when the project cannot be made, or when it did not become the active one, so
// callers have to check it before use.
Project *TestStartScreen::openProject()
{
    Product *product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    if (!product)
        return nullptr;
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    if (!project)
        return nullptr;
    // From here on the document manager holds the project, and closeProjects() in cleanup() closes
    // it. That covers the case where null is returned below because another project is the active
    // one.
    DocumentManager::instance()->addDocument(project, false);
    return DocumentManager::instance()->activeProject() == project ? project : nullptr;
}

void TestStartScreen::closeProjects()
{
    DocumentManager *manager = DocumentManager::instance();
    for (Project *project : manager->openProjects()) {
        // Cleared before the close, so that no project reaches closeDocument() marked as changed.
        project->setIsDirty(false);
        manager->closeDocument(project);
    }
}

// Turns the rows of an eventRecorded spy into records, keeping those of the App category in the
// order they came. The signal's arguments are category, action, label and value, at positions 0 to
// 3. The list is built anew on each call, which is what allows the retrying macros to see events
// that arrive while they wait.
QList<Recorded> TestStartScreen::appEvents(const QSignalSpy &spy) const
{
    QList<Recorded> events;
    for (const QList<QVariant> &row : spy) {
        // Events of other categories are left out, so the counts of 7 or 8 in the startup tests do
        // not shift when something else is recorded meanwhile.
        if (row.at(0).value<GoogleAnalyticsManager::EventCategory>() != GoogleAnalyticsManager::App)
            continue;
        events.append({row.at(1).toString(), row.at(2).toString(), row.at(3).toInt()});
    }
    return events;
}

// Walks through four flows on one screen, each begun with start(). The callback must run once per
// flow however often finish() is called, and success() must depend on whether a result was stored,
// not on whether the flow ended.
void TestStartScreen::finishRunsTheCallbackOnce()
{
    Product *product = ProductManager::instance()->products().value(0);
    QString error;
    // The test keeps ownership of the project. The screen is given the bare pointer and returns
    // the same one from resultDocument().
    std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
    QVERIFY(project);

    mScreen->start([this] { ++mCalls; });
    QVERIFY(!mScreen->success());
    // The cast selects the overload for documents. A null document ends the flow, so the count
    // goes from 0 to 1, but it is no result and success() stays false: this is the shape of a
    // cancelled flow.
    mScreen->finish(static_cast<Document *>(nullptr));
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());

    // A later finish only stores its result.
    mScreen->start([this] { ++mCalls; });
    mScreen->finish(project.get());
    mScreen->finish(QStringLiteral("p"));
    // The count stood at 1 before this flow. The document raised it to 2, and the path given
    // afterwards left it there. The two results are kept side by side: the path does not displace
    // the document.
    QCOMPARE(mCalls, 2);
    QVERIFY(mScreen->success());
    QCOMPARE(mScreen->resultDocument(), project.get());
    QCOMPARE(mScreen->resultFilePath(), QStringLiteral("p"));

    // A callback that ends the flow again from inside runs only once.
    mScreen->cleanup();
    // The callback has to be released before it is called. If it were still set while running, the
    // finish() inside would call it again without end. The count goes from 2 to 3, and "again" is
    // the path that remains, as it is stored after "first".
    mScreen->start([this] {
        ++mCalls;
        mScreen->finish(QStringLiteral("again"));
    });
    mScreen->finish(QStringLiteral("first"));
    QCOMPARE(mCalls, 3);
    QCOMPARE(mScreen->resultFilePath(), QStringLiteral("again"));

    LinkInformation link;
    link.highRes = QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"));
    mScreen->cleanup();
    mScreen->start([this] { ++mCalls; });
    // A list with one link is a result like a document or a path, so this flow ends with success
    // and the count reaches 4.
    mScreen->finish(QList<LinkInformation>{link});
    QCOMPARE(mCalls, 4);
    QVERIFY(mScreen->success());
    // Cleaning up drops the stored result, so success() is false again without a new start().
    mScreen->cleanup();
    QVERIFY(!mScreen->success());
}

// The overload for a web address behaves unlike the other forms of finish(): it passes the address
// on through newsScreenLinkClicked and leaves the flow open. The callback has not run and no
// result is stored, so the flow can still be finished in another way.
void TestStartScreen::linkFinishEndsNoFlow()
{
    QSignalSpy clicked(mScreen.data(), &StartScreenWidget::newsScreenLinkClicked);
    mScreen->start([this] { ++mCalls; });
    mScreen->finish(QUrl(QStringLiteral("zarn://books")));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toUrl(), QUrl(QStringLiteral("zarn://books")));
    QCOMPARE(mCalls, 0);
    QVERIFY(!mScreen->success());
}

// Slides the screen in and out again with real timing. What it fixes is the order at both ends: on
// showing, the callback runs before the page is made; on hiding, it runs while the page is still
// there and the page is removed afterwards.
void TestStartScreen::slidesInAndOut()
{
    // The parent is 600 pixels high, so y = 599 is its last row and the slide covers 599 pixels up
    // to (0, 0). Hiding has to end at this same point.
    mScreen->setCurrentPos(QPoint(0, 599));
    // Both flags start with the opposite of the value expected later, so a callback that leaves
    // them untouched cannot pass the checks.
    bool pageAtShowCallback = true;
    bool pageAtHideCallback = false;
    int shown = 0;
    int hidden = 0;
    QElapsedTimer clock;
    clock.start();
    mScreen->showWidget(StartScreenWidget::NewProjectMode, [&] {
        ++shown;
        pageAtShowCallback = mScreen->currentPage() != nullptr;
    });
    QVERIFY(mScreen->isAnimating());
    QTRY_COMPARE(shown, 1);
    // A lower bound alone: it shows that the slide takes time and that the callback waits for its
    // end. A slow machine may take longer without failing the test.
    QVERIFY(clock.elapsed() >= 350);
    QCOMPARE(mScreen->currentPos(), QPoint(0, 0));
    QCOMPARE(mScreen->pos(), QPoint(0, 0));
    QVERIFY(!pageAtShowCallback);
    QVERIFY(qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage()));
    QVERIFY(!mScreen->isAnimating());

    mScreen->hideWidget([&] {
        ++hidden;
        pageAtHideCallback = mScreen->currentPage() != nullptr;
    });
    QTRY_COMPARE(hidden, 1);
    QCOMPARE(mScreen->currentPos(), QPoint(0, 599));
    QVERIFY(pageAtHideCallback);
    QVERIFY(!mScreen->currentPage());
    // The callback given to showWidget() belongs to that one slide. Were it kept, hiding the
    // screen would run it a second time and make this 2.
    QCOMPARE(shown, 1);
}

// Two situations in which no slide takes place: the screen already stands at its target (0, 0),
// and a screen without a parent, which is asked both to show and to hide. No callback runs and no
// page is made in either, so a caller cannot rely on the callback to learn that the screen is in
// place.
void TestStartScreen::noSlideWithoutMove()
{
    int calls = 0;
    mScreen->setCurrentPos(QPoint(0, 0));
    mScreen->showWidget(StartScreenWidget::NewProjectMode, [&] { ++calls; });
    QVERIFY(!mScreen->isAnimating());

    StartScreenWidget orphan(nullptr);
    orphan.setCurrentPos(QPoint(0, 50));
    orphan.showWidget(StartScreenWidget::NewProjectMode, [&] { ++calls; });
    orphan.hideWidget([&] { ++calls; });
    QVERIFY(!orphan.isAnimating());
    // Waiting lets a slide that was wrongly started come to its end. The time is longer than the
    // 350 milliseconds that slidesInAndOut() requires of a real one.
    QTest::qWait(450);
    QCOMPARE(calls, 0);
    QVERIFY(!mScreen->currentPage());
    QVERIFY(!orphan.currentPage());
}

// The modes are plain numbers because the last row uses 9, which stands for no mode at all. An
// empty class name means that no page is expected.
void TestStartScreen::firstPageOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("application start without news") << 0 << QStringLiteral("StartScreenWebviewPage");
    QTest::newRow("new project") << 1 << QStringLiteral("StartScreenWebviewPage");
    QTest::newRow("add theme-pack project") << 5 << QStringLiteral("StartScreenWebviewPage");
    QTest::newRow("news page") << 6 << QStringLiteral("StartScreenNewspage");
    QTest::newRow("news link") << 7 << QStringLiteral("StartScreenNewspage");
    QTest::newRow("beyond the modes") << 9 << QString();
}

// Sets a mode without opening a project first and checks the page that appears. The menus are
// switched off by every row, even by the one that brings no page, and cleanup() of the screen is
// what switches them on again.
void TestStartScreen::firstPageOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, pageClass);
    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    const QUrl link(QStringLiteral("zarn://nowhere"));
    // The link has to be known before the mode is set, because setCurrentMode() makes the first
    // page at once.
    if (mode == StartScreenWidget::NewsLinkMode)
        mScreen->setZARNLink(link);
    QStringList refused;
    mScreen->setCurrentMode(StartScreenWidget::StartScreenWidgetMode(mode));
    NavigationPage *page = mScreen->currentPage();
    if (pageClass.isEmpty()) {
        QVERIFY(!page);
        QVERIFY(mScreen->navigationWidget());
        QCOMPARE(mScreen->navigationWidget()->count(), 0);
    } else {
        QVERIFY(page);
        // The class name from the meta object is exact, whereas qobject_cast would also accept a
        // class derived from the expected one.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QCOMPARE(mScreen->navigationWidget()->count(), 1);
    }
    // The menus stay off while a flow is shown.
    QVERIFY(!DocumentManager::instance()->projectMenu()->isEnabled());
    // This is the screen's own cleanup(), not the test slot of that name. It has to remove the
    // page as well as enable the menus.
    mScreen->cleanup();
    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    QVERIFY(!mScreen->currentPage());
}

// A format change has to stay within the marketing type to which the open project's product
// belongs. The test works out that type from the catalogue and compares it with the one the page
// was given. The flow stays open, as the user has yet to choose.
void TestStartScreen::formatChangeWithinTheProjectsType()
{
    Project *project = openProject();
    QVERIFY(project);
    MarketingProductType *expected = nullptr;
    // The first type that lists the product's group is taken. If a group appeared under several
    // types, their order in marketingTypes() would decide, so the page has to go by the same
    // order.
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        if (type->productGroups().contains(project->product()->productGroup())) {
            expected = type;
            break;
        }
    }
    QVERIFY(expected);
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::FormatChangeMode);
    auto *page = qobject_cast<ChangeFormatOptionNavigationPage *>(mScreen->currentPage());
    QVERIFY(page);
    QCOMPARE(page->marketingType(), expected);
    QCOMPARE(mCalls, 0);
}

// An empty class name marks the rows where the flow has to end at once: the modes 2, 3, 4 and 8
// work on an open project and have nothing to do without one. Modes 4 and 8 appear again with a
// project and then bring a page.
void TestStartScreen::flowEndsWithoutWhatTheModeNeeds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("format change without project") << 2 << false << QString();
    QTest::newRow("theme-pack copy without project") << 3 << false << QString();
    QTest::newRow("image fill without project") << 4 << false << QString();
    QTest::newRow("option change without project") << 8 << false << QString();
    QTest::newRow("image fill") << 4 << true << QStringLiteral("StartImageFillLoadingNaviagtionPage");
    QTest::newRow("option change") << 8 << true << QStringLiteral("StartScreenWebviewPage");
}

// Without a project the callback runs during setCurrentMode(), so start() must come before the
// mode is set; otherwise nobody would learn that the flow had ended. No result is stored, which
// the caller sees as success() being false.
void TestStartScreen::flowEndsWithoutWhatTheModeNeeds()
{
    QFETCH(int, mode);
    QFETCH(bool, withProject);
    QFETCH(QString, pageClass);
    Project *project = withProject ? openProject() : nullptr;
    QCOMPARE(project != nullptr, withProject);
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::StartScreenWidgetMode(mode));
    if (pageClass.isEmpty()) {
        QCOMPARE(mCalls, 1);
        QVERIFY(!mScreen->success());
        return;
    }
    QCOMPARE(mCalls, 0);
    QVERIFY(mScreen->currentPage());
    // The text of type_info::name() depends on the compiler: GCC and Clang put the length in
    // front, as in 22StartScreenWebviewPage, and others may write the word class. Comparing the
    // end of the text works with both forms.
    QVERIFY(QString::fromLatin1(typeid(*mScreen->currentPage()).name()).endsWith(pageClass));
    // The page has to work on the very project that is open, not merely on one of the same
    // product. For the option change further down, the product's key is compared instead.
    if (auto *fill = dynamic_cast<StartImageFillLoadingNaviagtionPage *>(mScreen->currentPage()))
        QCOMPARE(fill->project(), project);
    if (auto *options = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage()))
        QCOMPARE(options->productKey(), project->product()->productId());
}

// The marker has to be cleared by setCurrentMode() itself and not by a page. That is why the list
// contains 9, for which no page is made. The marker is set again before each mode, so each of them
// has to clear it on its own.
void TestStartScreen::crashMarkerClearedByTheFirstPage()
{
    for (int mode : {1, 6, 9}) {
        UserDefault::setFolvaneCrashed(true);
        QVERIFY(UserDefault::folvaneCrashed());
        mScreen->setCurrentMode(StartScreenWidget::StartScreenWidgetMode(mode));
        QVERIFY2(!UserDefault::folvaneCrashed(), qPrintable(QString::number(mode)));
    }
}

// Starts the application mode with consent given and follows what happens afterwards: no event
// while the page comes up, then seven events in a fixed order, and one update check. The order is
// part of the test, as the events are compared by position.
void TestStartScreen::startupEventsAfterTheFirstPage()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // The log is shared by the whole program and may hold messages of earlier tests. The checks
    // for exactly one line below are meaningful only when it starts empty.
    sLog.clear();
    // Put back on every way out, so the test framework's own handler sees later messages.
    struct HandlerGuard {
        // QVERIFY and QCOMPARE leave the function when they fail, which is the way out that a
        // plain call at its end would miss. The initialiser installs the new handler and keeps the
        // old one in the same step.
        QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        ~HandlerGuard() { qInstallMessageHandler(previous); }
    } guard;
    QElapsedTimer clock;
    clock.start();
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QVERIFY(mScreen->currentPage());
    // Setting the mode must not send anything itself: the events come later from the event loop,
    // after the first page is up.
    QVERIFY(appEvents(events).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(appEvents(events).size(), 7, 10000);
    // The clock was started before the mode was set, so the measured time covers the whole delay.
    // The check fails if the events are sent with the page instead of about a second after it.
    QVERIFY(clock.elapsed() >= 900);
    const QList<Recorded> sent = appEvents(events);
    const QStringList actions{QStringLiteral("QSysInfoPrettyProductName"), QStringLiteral("QSysInfoProductType"),
                              QStringLiteral("QSysInfoProductVersion"),
                              QStringLiteral("QSysInfoCurrentCpuArchitecture"), QStringLiteral("QSysInfoKernelType"),
                              QStringLiteral("QSysInfoKernelVersion"), QStringLiteral("Start")};
    // Position, action and value are compared together. The value of -1 comes from the event
    // itself, since a Recorded filled with nothing would hold 0.
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(sent.at(i).action, actions.at(i));
        QCOMPARE(sent.at(i).value, -1);
    }
    QCOMPARE(sent.at(0).label, QSysInfo::prettyProductName());
    QCOMPARE(sent.at(6).label, Version::applicationVersion().toString());
    // The update check comes from the event loop, once; the closed local feed port ends it.
    auto checks = [] {
        // Messages can be logged from other threads, so the list is read under the same mutex that
        // protects it, and the lock lasts until the count has been made.
        QMutexLocker lock(&sLogMutex);
        return sLog.filter(QStringLiteral("UPDATE Error: failed at step")).size();
    };
    QTRY_COMPARE(checks(), 1);
    // Reaching 1 does not show that the number stays there. The extra wait is longer than the
    // startup delay, so a second check or a second set of events would show up in the two
    // comparisons that follow.
    QTest::qWait(1200);
    QCOMPARE(checks(), 1);
    QCOMPARE(appEvents(events).size(), 7);
    {
        QMutexLocker lock(&sLogMutex);
        QVERIFY(sLog.filter(QStringLiteral("DataDir ")).size() == 1);
        QVERIFY(sLog.filter(QStringLiteral("Sentry UserID: ")).size() == 1);
    }
}

void TestStartScreen::noStartupEventsInTheDesignerEdition()
{
    ApplicationDefault::overrideThemePackEditions(1, -1);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QTest::qWait(1500);
    QVERIFY(appEvents(events).isEmpty());
    QVERIFY(mainWindow()->overlayHost()->isHidden());
}

// Without stored consent the application start shows a question first, and the startup events wait
// for the answer. Agreeing is recorded as TrackMe, stored in the settings and followed by the same
// delayed events as a start with consent.
void TestStartScreen::consentGivenLeadsToStartupEvents()
{
    UserDefault::setGoogleAnalyticsAllowed(false);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->overlayHost()->isHidden(), 10000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent());
    QVERIFY(content);
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    // The box decides what the button means: consentDeclinedQuits() clicks the same button with
    // the box left alone, and that counts as a refusal.
    consent->agreeBox()->setChecked(true);
    QElapsedTimer clock;
    consent->nextButton()->click();
    // Started after the click, so the 900 milliseconds below are counted from the answer and not
    // from the moment the mode was set.
    clock.start();
    QTRY_COMPARE(appEvents(events).size(), 1);
    QCOMPARE(appEvents(events).at(0).action, QStringLiteral("TrackMe"));
    QVERIFY(UserDefault::googleAnalyticsAllowed());
    // TrackMe comes first and the seven startup events follow it, which makes eight; Start is the
    // last of them, at index 7.
    QTRY_COMPARE_WITH_TIMEOUT(appEvents(events).size(), 8, 10000);
    QVERIFY(clock.elapsed() >= 900);
    QCOMPARE(appEvents(events).at(7).action, QStringLiteral("Start"));
}

// Deletes the screen while its delayed work is still pending, once with the startup events to come
// and once with the question about consent to come. Afterwards neither may happen, so pending work
// has to end together with the screen.
void TestStartScreen::timersOutlivedByNothing()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    // Deleting the widget removes it from mParent and sets mScreen to null, so cleanup() does not
    // delete it a second time. The second part needs a new screen for the same reason.
    delete mScreen.data();
    QTest::qWait(1500);
    QVERIFY(appEvents(events).isEmpty());

    UserDefault::setGoogleAnalyticsAllowed(false);
    mScreen = new StartScreenWidget(mParent.get());
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    delete mScreen.data();
    QTest::qWait(1500);
    QVERIFY(mainWindow()->overlayHost()->isHidden());
}

// Checks a page just after it is made, before a derived page has arranged its bar: the forward
// button alone is visible, and the bar and its buttons share the height of 36 pixels.
void TestStartScreen::freshPageShowsOnlyNext()
{
    NavigationWidget stack;
    stack.resize(800, 600);
    auto *page = new FullScreenStartScreenNavigationPage(mScreen, &stack, nullptr);
    stack.push(page, false);
    stack.show();
    // Visibility and geometry are settled once the window is on the screen. Without this wait the
    // comparisons below could read sizes from before the layout was applied.
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QVERIFY(page->rightButton()->isVisible());
    QCOMPARE(page->rightButton()->text(), QStringLiteral("Next"));
    QCOMPARE(page->rightButton()->imagePosition(), HighlightArrowButton::ArrowRight);
    QVERIFY(!page->leftButton()->isVisible());
    QVERIFY(!page->middleButton()->isVisible());
    QCOMPARE(page->toolBar()->height(), 36);
    QCOMPARE(page->rightButton()->height(), 36);
    QCOMPARE(page->leftButton()->height(), 36);
    QCOMPARE(page->middleButton()->height(), 36);
    // The forward button sits at the bar's right end, the left one at its left end.
    const QRect bar = page->toolBar()->geometry();
    QCOMPARE(bar.width(), page->contentsRect().width() - page->layout()->contentsMargins().left()
                              - page->layout()->contentsMargins().right());
    // QRect::right() is left + width - 1, so in a bar 780 pixels wide a button that touches the
    // right end reports 779.
    QCOMPARE(page->rightButton()->geometry().right(), bar.width() - 1);
    // Found by its object name, so the name is part of what the tool bar has to keep. The layout
    // offered to derived pages must lie inside this widget.
    auto *extra = page->toolBar()->findChild<QWidget *>(QStringLiteral("FullScreenStartScreenNavigationToolBarExtraWidget"));
    QVERIFY(extra);
    QCOMPARE(extra->height(), 36);
    QCOMPARE(page->extraLayout()->parentWidget(), extra);

    page->setRightButtonEnabled(false);
    QVERIFY(!page->rightButton()->isEnabled());
    page->setRightButtonEnabled(true);
    QVERIFY(page->rightButton()->isEnabled());
}

// The Cancel button appears in one case here, a new project begun over an open one. The other two
// rows expect the cart button, and they show that neither the mode nor the open project is enough
// alone.
void TestStartScreen::cornerWidget_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("application start with a project") << 0 << true << false;
    QTest::newRow("new project with a project") << 1 << true << true;
    QTest::newRow("new project without") << 1 << false << false;
}

// The Cancel button must end the flow as an unsuccessful one, without a question, because the open
// project remains to go back to.
void TestStartScreen::cornerWidget()
{
    QFETCH(int, mode);
    QFETCH(bool, withProject);
    QFETCH(bool, cancel);
    if (withProject)
        QVERIFY(openProject());
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::StartScreenWidgetMode(mode));
    NavigationPage *page = mScreen->currentPage();
    QVERIFY(page);
    // The caller takes ownership of the corner widget, here through the unique_ptr, which destroys
    // it at the end of the test while the page and the screen still exist.
    std::unique_ptr<QWidget> corner(page->cornerWidget());
    QVERIFY(corner);
    if (!cancel) {
        QVERIFY(qobject_cast<ToolBarCartButton *>(corner.get()));
        return;
    }
    auto *button = qobject_cast<SecondaryButton *>(corner.get());
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Cancel"));
    // With the project open no question comes: the flow ends without result.
    bool asked = false;
    QTimer watch;
    // A message box runs its own event loop and would hold click() until somebody answers. Timers
    // still fire inside that loop, so this one notes the box and dismisses it: an unwanted
    // question fails the test instead of blocking it.
    connect(&watch, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start(20);
    button->click();
    // No waiting is needed: the flow has ended by the time click() returns.
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());
    QVERIFY(!asked);
}

// Whether Cancel asks depends on the state at the click and not on the state when the button was
// made. Here the button was created with a project open, and the project is closed before the
// click. The question is then answered first with No and later with Yes.
void TestStartScreen::cancelAfterTheProjectClosedAsksFirst()
{
    Project *project = openProject();
    QVERIFY(project);
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::NewProjectMode);
    std::unique_ptr<QWidget> corner(mScreen->currentPage()->cornerWidget());
    auto *cancel = qobject_cast<SecondaryButton *>(corner.get());
    QVERIFY(cancel);
    // The project goes while the page is shown: leaving now would leave nothing open.
    project->setIsDirty(false);
    QVERIFY(DocumentManager::instance()->closeDocument(project));
    QVERIFY(!DocumentManager::instance()->activeProject());

    // initTestCase() cut the signal's earlier connections, so a Yes is counted by this spy and the
    // run goes on.
    QSignalSpy quits(DocumentManager::instance(), &DocumentManager::quitApplication);
    QString asked;
    // The timer's function holds this variable by reference. Setting it to Yes further down
    // changes the second answer without another timer.
    QMessageBox::StandardButton answer = QMessageBox::No;
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer may fire when no box is open or before it is on the screen; it then simply
        // waits for its next turn.
        if (!box || !box->isVisible())
            return;
        // Title and text are joined by a bar so that a single comparison covers both.
        asked = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(answer)->click();
    });
    answering.start(20);
    const QString question = QStringLiteral("Really quit Application?|Application will be closed. Are you sure?");
    cancel->click();
    QCOMPARE(asked, question);
    QCOMPARE(quits.count(), 0);
    QCOMPARE(mCalls, 0);

    // Emptied so that the text of the first question cannot satisfy the check after the second
    // click.
    asked.clear();
    answer = QMessageBox::Yes;
    cancel->click();
    answering.stop();
    QCOMPARE(asked, question);
    QCOMPARE(quits.count(), 1);
    // A Yes leads to a request to quit and not to the end of the flow, so the callback does not
    // run in this case either.
    QCOMPARE(mCalls, 0);
}

// The settings layer tells the web page where to begin. A marketing type alone leaves product and
// group empty, while an option change names the product, its group and a type.
void TestStartScreen::settingsLayerOfTheStartingPoint()
{
    NavigationWidget stack;
    MarketingProductType *type = ProductManager::instance()->marketingTypes().value(0);
    QVERIFY(type);
    auto *forType = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    forType->initForMarketingType(type);
    QJsonObject settings = forType->settingsObject();
    QCOMPARE(settings.value(QStringLiteral("deviceType")).toString(), QStringLiteral("iPad"));
    QCOMPARE(settings.value(QStringLiteral("screenScale")).toVariant(), QVariant(2));
    QCOMPARE(settings.value(QStringLiteral("marketingType")).toString(), type->key());
    // A key that is absent also reads as an empty string, so this check and the next accept either
    // form.
    QCOMPARE(settings.value(QStringLiteral("productKey")).toString(), QString());
    QCOMPARE(settings.value(QStringLiteral("productGroup")).toString(), QString());
    QCOMPARE(settings.value(QStringLiteral("languageCode")).toString(), UserDefault::userLanguage());

    // The option change starts at the project's own product, group and type.
    Product *product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(product);
    auto *forOptions = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    forOptions->initForProductOptionChange(product);
    settings = forOptions->settingsObject();
    QCOMPARE(settings.value(QStringLiteral("productKey")).toString(), product->productId());
    QCOMPARE(settings.value(QStringLiteral("productGroup")).toString(), product->productGroup()->key());
    QVERIFY(!settings.value(QStringLiteral("marketingType")).toString().isEmpty());
    // The six keys are the ones read for the first page: device type, screen scale, marketing
    // type, product key, product group and language. A key added to the layer needs this number
    // changed too.
    QCOMPARE(settings.keys().size(), 6);
    // Neither page was pushed on the stack, so the test deletes them itself, while the stack they
    // were made with still exists.
    delete forType;
    delete forOptions;
}

// Compares the data given to the web page with the catalogue in both directions: each listed
// product must exist and be on offer, and afterwards each product on offer must have been listed.
void TestStartScreen::dataLayerHoldsTheCatalogue()
{
    NavigationWidget stack;
    auto *page = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    const QJsonObject root = page->dataObject();
    const QJsonArray types = root.value(QStringLiteral("marketingTypes")).toArray();
    QVERIFY(!types.isEmpty());

    // Without a downloaded look every entry carries the defaults.
    auto checkDefaults = [](const QJsonObject &entry) {
        // The function returns a description of the first deviation, or an empty text when there
        // is none, such as "projects: showNewIndicator". The test macros cannot be used inside it,
        // because on failure they return without a value.
        const QString id = entry.value(QStringLiteral("id")).toString();
        if (entry.value(QStringLiteral("backgroundColor")).toString() != QLatin1String("#ffffff")
            || entry.value(QStringLiteral("headerTextColor")).toString() != QLatin1String("#FF6014")
            || entry.value(QStringLiteral("descTextColor")).toString() != QLatin1String("#333333")
            || entry.value(QStringLiteral("priceTextColor")).toString() != QLatin1String("#333333")
            || entry.value(QStringLiteral("priceTextSize")).toString() != QLatin1String("14px")
            || entry.value(QStringLiteral("discountText")).toString() != QString()
            || entry.value(QStringLiteral("imageUrl")).toString() != QString())
            return id + QStringLiteral(": texts");
        for (const char *flag : {"headerTextBold", "priceTextBold", "showNewIndicator", "showNewIndicatorPulsing",
                                 "descTextBold", "hasDiscountText", "hasImageUrl"}) {
            const QJsonValue value = entry.value(QLatin1String(flag));
            // Testing the kind of value first catches a missing flag, which would otherwise read
            // as false and pass.
            if (!value.isBool() || value.toBool())
                return id + QStringLiteral(": ") + QLatin1String(flag);
        }
        return QString();
    };

    // The smallest int lets the first entry pass whatever its number is. After it the numbers may
    // repeat but must not fall.
    int lastSort = INT_MIN;
    QSet<QString> listedProducts;
    bool projects = false;
    for (const QJsonValue &typeValue : types) {
        const QJsonObject type = typeValue.toObject();
        const QString error = checkDefaults(type);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const int sort = type.value(QStringLiteral("sortNumber")).toInt();
        QVERIFY(sort >= lastSort);
        lastSort = sort;
        // The entry for the user's projects is no part of the catalogue. It has no groups, so the
        // loop goes on to the next type before reading any.
        if (type.value(QStringLiteral("id")).toString() == QLatin1String("projects")) {
            projects = true;
            QVERIFY(!type.contains(QStringLiteral("groups")));
            QCOMPARE(type.value(QStringLiteral("sortNumber")).toInt(), 7);
            continue;
        }
        for (const QJsonValue &groupValue : type.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject group = groupValue.toObject();
            QVERIFY2(checkDefaults(group).isEmpty(), qPrintable(checkDefaults(group)));
            const QJsonArray products = group.value(QStringLiteral("products")).toArray();
            QVERIFY(!products.isEmpty());
            // The key "files" is expected exactly where there is a detail view or the type is
            // "giftboxes". Its absence elsewhere is checked as strictly as its presence.
            QCOMPARE(group.contains(QStringLiteral("files")), group.value(QStringLiteral("hasDetailView")).toBool()
                                                                  || type.value(QStringLiteral("id")) == QLatin1String("giftboxes"));
            for (const QJsonValue &productValue : products) {
                const QJsonObject entry = productValue.toObject();
                QVERIFY2(checkDefaults(entry).isEmpty(), qPrintable(checkDefaults(entry)));
                Product *product = ProductManager::instance()->productForId(entry.value(QStringLiteral("id")).toString());
                QVERIFY(product);
                QVERIFY(!product->productDisabled());
                QVERIFY(entry.value(QStringLiteral("attributes")).isArray());
                QVERIFY(!entry.value(QStringLiteral("hasDetailView")).toBool());
                const QSizeF size = product->pageSize();
                // A page of 300 by 200 gives 1.5. When a side is zero the ratio is expected to be
                // 1, which avoids a division by zero.
                const double ratio = size.width() > 0 && size.height() > 0 ? size.width() / size.height() : 1.0;
                QCOMPARE(entry.value(QStringLiteral("ratio")).toDouble(), ratio);
                // The amount comes from productPrice() on the same page, so this line checks the
                // formatting and the gift box choice. Whether the amount itself is right is the
                // business of startPriceOfAProduct().
                QCOMPARE(entry.value(QStringLiteral("price")).toString(),
                         Price(page->productPrice(product, type.value(QStringLiteral("id")) == QLatin1String("giftboxes")))
                             .valueForHumans());
                listedProducts.insert(product->productId());
            }
        }
    }
    QVERIFY(projects);
    // Every product on offer is listed, none that is switched off.
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        // The second direction. Groups that lead to an external link are passed over; in the
        // others, being listed has to match being enabled for each product.
        for (ProductGroup *group : type->productGroups()) {
            if (ProductGroup::hasExternalLink(group->key()))
                continue;
            for (Product *product : group->products())
                QCOMPARE(listedProducts.contains(product->productId()), !product->productDisabled());
        }
    }
    delete page;
}

// Recomputes the start price of each product from the catalogue: base price, cheapest cover where
// the type has one, and cheapest gift box when asked for. It has to follow the same rules as
// productPrice(), so a change to one needs the other.
void TestStartScreen::startPriceOfAProduct()
{
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    int checked = 0;
    for (Product *product : ProductManager::instance()->products()) {
        // Price at the smallest page count for one piece, times the smallest order. With 0.25 each
        // and a minimum of 10 this gives 2.50; a minimum of 0 counts as 1.
        const double base = product->priceForPageCountAndQuantity(product->pageCountMin(), 1, false).value()
                            * std::max(1, product->orderQuantity().min);
        double cover = 0.0;
        if (product->productType() == Product::MaterialCoverBook || product->productType() == Product::RealPhotoPlus
            || product->productType() == Product::FlatBookPlus) {
            // A starting value above the real surcharges, so that the first one replaces it. When
            // a product has no value to offer, it remains in the sum, and productPrice() is
            // expected to return the same total. The gift box below works alike.
            cover = 1000000.0;
            for (const AttributeValue &value : product->attributeValues(AttributeName::CoverMaterial))
                cover = std::min(cover, value.priceAddPerProduct().value());
        }
        // The cheapest gift box; the preselected "without" of a list of values is none.
        double box = 1000000.0;
        const QList<AttributeValue> boxes = product->attributeValues(AttributeName::GiftBox);
        // The preselected value is left out when the list has at least two. With "none" at 0 and a
        // box at 4.90 the result is 4.90 and not 0. A single value counts even if it is the
        // preselected one.
        const QString none = product->defaultAttributeValue(AttributeName::GiftBox).text(AttributeValue::kIdKey);
        for (const AttributeValue &value : boxes) {
            if (boxes.size() < 2 || value.text(AttributeValue::kIdKey) != none)
                box = std::min(box, value.priceAddPerProduct().value());
        }
        // qFuzzyCompare works relative to the size of its arguments and is of no use when one of
        // them is 0. Adding 1 to both sides keeps products with a price of 0 comparable.
        QVERIFY2(qFuzzyCompare(1.0 + page.productPrice(product, false), 1.0 + base + cover),
                 qPrintable(product->productId()));
        QVERIFY2(qFuzzyCompare(1.0 + page.productPrice(product, true), 1.0 + base + cover + box),
                 qPrintable(product->productId()));
        ++checked;
    }
    // Guards against passing without having compared a single product.
    QVERIFY(checked > 0);
}

// Without an open project a calendar's year, month and language come from general rules. The test
// sorts the option entries by their name, collects the ids and the preselected ones, and compares
// both with those rules.
void TestStartScreen::calendarOptionsWithoutAProject()
{
    Product *calendar = nullptr;
    for (Product *product : ProductManager::instance()->products()) {
        if (product->isCalendar()) {
            calendar = product;
            break;
        }
    }
    if (!calendar)
        QSKIP("no calendar in the catalogue");
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    const QJsonArray options = page.productOptionEntries(calendar);
    QStringList years;
    QStringList preselectedYears;
    QStringList months;
    QStringList preselectedMonths;
    QStringList languages;
    QStringList preselectedLanguages;
    for (const QJsonValue &value : options) {
        const QJsonObject option = value.toObject();
        const QString name = option.value(QStringLiteral("name")).toString();
        const QString id = option.value(QStringLiteral("id")).toString();
        const bool preselected = option.value(QStringLiteral("isDefault")).toBool();
        QVERIFY(option.contains(QStringLiteral("translatedName")));
        QVERIFY(option.contains(QStringLiteral("price")));
        if (name == QLatin1String("startYear")) {
            years << id;
            if (preselected)
                preselectedYears << id;
            // The key is present just for years that are not active, so its presence is the
            // message and its value is not looked at.
            QCOMPARE(option.contains(QStringLiteral("isInactive")), !Calendar::startYearIsActive(id.toInt()));
        } else if (name == QLatin1String("startMonth")) {
            months << id;
            if (preselected)
                preselectedMonths << id;
        } else if (name == QLatin1String("language")) {
            languages << id;
            if (preselected)
                preselectedLanguages << id;
            QVERIFY(!option.value(QStringLiteral("caption")).toString().isEmpty());
        }
    }
    QStringList expectedYears;
    for (int year : Calendar::startYearList(0))
        expectedYears << QString::number(year);
    QCOMPARE(years, expectedYears);
    const QDate today = QDate::currentDate();
    // From July on the next year is preselected: June 2030 gives 2030 and July 2030 gives 2031.
    // Comparing with a list of one entry also shows that no second year is preselected.
    QCOMPARE(preselectedYears, QStringList{QString::number(today.year() + (today.month() > 6 ? 1 : 0))});
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), QStringLiteral("1"));
    QCOMPARE(preselectedMonths, QStringList{QStringLiteral("1")});
    QCOMPARE(languages, (QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("it")}));
    // If the user's language is not among the four, nothing is preselected; the list does not fall
    // back to one of them.
    QCOMPARE(preselectedLanguages, languages.contains(UserDefault::userLanguage())
                                       ? QStringList{UserDefault::userLanguage()} : QStringList());
}

// The option change has to preselect what the open project holds, while a page outside that mode
// keeps the catalogue's defaults even for the same product. Two pages are asked about one product
// to show the difference.
void TestStartScreen::catalogueOptionsFollowTheOpenProject()
{
    Project *project = openProject();
    QVERIFY(project);
    Product *product = project->product();
    // A visible kind other than the cover material and the embossing, with two values at least.
    const char *kind = nullptr;
    // The names are C strings, so they are compared by content with strcmp. The first suitable
    // kind is used, and a product without one makes the test skip.
    for (const char *candidate : product->attributeNamesVisibleForHumans()) {
        // The orientation of a book is not offered in the option change.
        if (std::strcmp(candidate, AttributeName::CoverMaterial) == 0
            || std::strcmp(candidate, AttributeName::Orientation) == 0
            || QByteArray(candidate).startsWith("embossing") || product->attributeValues(candidate).size() < 2)
            continue;
        kind = candidate;
        break;
    }
    if (!kind)
        QSKIP("the product offers no kind with two visible values");
    const QList<AttributeValue> values = product->attributeValues(kind);
    // Collects the ids marked as default for the chosen kind. Returning a list and not a single id
    // means that two preselected values would be noticed.
    auto preselected = [&](const QJsonArray &options) {
        QStringList ids;
        for (const QJsonValue &value : options) {
            const QJsonObject option = value.toObject();
            if (option.value(QStringLiteral("name")).toString() == QLatin1String(kind)
                && option.value(QStringLiteral("isDefault")).toBool())
                ids << option.value(QStringLiteral("id")).toString();
        }
        return ids;
    };
    NavigationWidget stack;
    StartScreenWebviewPage plain(mScreen, &stack, nullptr);
    QStringList catalogueDefaults;
    for (const AttributeValue &value : values) {
        if (value.flag(AttributeValue::kDefaultKey))
            catalogueDefaults << value.text(AttributeValue::kIdKey);
    }
    QCOMPARE(preselected(plain.productOptionEntries(product)), catalogueDefaults);

    // The option change preselects what the project holds, here its last value of the kind.
    const AttributeValue chosen = values.last();
    // Set before the second page is made and asked, so that the page finds the new value in the
    // project.
    project->setAttribute(kind, chosen);
    StartScreenWebviewPage options(mScreen, &stack, nullptr);
    options.initForProductOptionChange(product);
    QCOMPARE(preselected(options.productOptionEntries(product)), QStringList{chosen.text(AttributeValue::kIdKey)});
    // The same product listed outside the option change keeps the catalogue's defaults.
    QCOMPARE(preselected(plain.productOptionEntries(product)), catalogueDefaults);
    // Entries for embossing must not appear in an option change at all, whatever the product
    // offers.
    for (const QJsonValue &value : options.productOptionEntries(product)) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        QVERIFY(!name.startsWith(QLatin1String("embossing")));
    }
}

// Cover materials are offered in two levels: a parent entry for each product code, with the
// materials of that code as its children.
void TestStartScreen::coverMaterialsGroupedByProductCode()
{
    Product *product = nullptr;
    for (Product *candidate : ProductManager::instance()->products()) {
        if (candidate->attributeValues(AttributeName::CoverMaterial).size() >= 2
            && candidate->attributeNamesVisibleForHumans().contains(AttributeName::CoverMaterial)) {
            product = candidate;
            break;
        }
    }
    if (!product)
        QSKIP("no product with visible cover materials");
    // With materials a and b under code X and c under code Y, this becomes X: a, b and Y: c. The
    // lists keep the order of the catalogue, so the children have to come in that order too.
    QMap<QString, QStringList> expected;
    for (const AttributeValue &value : product->attributeValues(AttributeName::CoverMaterial))
        expected[value.text(AttributeValue::kProductCodeKey)] << value.text(AttributeValue::kIdKey);
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    QMap<QString, QStringList> found;
    for (const QJsonValue &value : page.productOptionEntries(product)) {
        const QJsonObject option = value.toObject();
        if (option.value(QStringLiteral("name")).toString() != QLatin1String("coverMaterial"))
            continue;
        const QJsonArray children = option.value(QStringLiteral("childs")).toArray();
        QVERIFY(!children.isEmpty());
        bool anyDefault = false;
        for (const QJsonValue &child : children) {
            found[option.value(QStringLiteral("id")).toString()] << child.toObject().value(QStringLiteral("id")).toString();
            QVERIFY(child.toObject().contains(QStringLiteral("color")));
            anyDefault = anyDefault || child.toObject().value(QStringLiteral("isDefault")).toBool();
        }
        // The parent counts as preselected when one of its children is, so the page can open the
        // right group. Its price is that of the first child.
        QCOMPARE(option.value(QStringLiteral("isDefault")).toBool(), anyDefault);
        QCOMPARE(option.value(QStringLiteral("price")).toString(),
                 children.first().toObject().value(QStringLiteral("price")).toString());
    }
    QCOMPARE(found, expected);
}

void TestStartScreen::surchargeTexts()
{
    // Every value with a surcharge shows it with a plus sign; per page only for products of open page counts.
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    int perProduct = 0;
    int perPage = 0;
    for (Product *product : ProductManager::instance()->products()) {
        // Goes through the hidden kinds as well as the visible ones. A surcharge per product is
        // looked at first, so a value that has both kinds shows just the one per product.
        for (const char *kind : product->attributeNames()) {
            for (const AttributeValue &value : product->attributeValues(kind)) {
                const QString price = page.createJSONObject(value, product).value(QStringLiteral("price")).toString();
                if (value.priceAddPerProduct().value() != 0.0) {
                    QCOMPARE(price, QStringLiteral("+") + value.priceAddPerProduct().valueForHumans());
                    ++perProduct;
                } else if (value.priceAddPerPage().value() != 0.0) {
                    const QString amount =
                        Price(product->calculatePriceAddPerPage(-1, value.priceAddPerPage().value())).valueForHumans();
                    // With a fixed number of sheets the amount is final and stands alone. With an
                    // open page count the text has to say that it applies per page.
                    QCOMPARE(price, product->hasFixedSheetCount() ? QStringLiteral("+") + amount
                                                                  : QStringLiteral("+%1 per Page").arg(amount));
                    ++perPage;
                } else {
                    QCOMPARE(price, QString());
                }
            }
        }
    }
    // If no value in the catalogue had a surcharge, the loops would have compared nothing but
    // empty texts.
    QVERIFY(perProduct + perPage > 0);
}

void TestStartScreen::projectsEntryInTheUserLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("My projects");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Meine Projekte");
    QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("Mes projets");
}

// The title of the projects entry is translated when dataObject() runs, so it follows the
// translator installed at that moment.
void TestStartScreen::projectsEntryInTheUserLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/Folvane_%1.qm").arg(language)));
    // Translators apply to the whole application. This one is removed right after the data has
    // been made and before the comparison, so a failing check cannot leave it behind for later
    // tests.
    QCoreApplication::installTranslator(&translator);
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    const QJsonArray types = page.dataObject().value(QStringLiteral("marketingTypes")).toArray();
    QCoreApplication::removeTranslator(&translator);
    QString found;
    for (const QJsonValue &type : types) {
        if (type.toObject().value(QStringLiteral("id")).toString() == QLatin1String("projects"))
            found = type.toObject().value(QStringLiteral("title")).toString();
    }
    QCOMPARE(found, title);
}

// In the expected values -1 and an empty language mean that the reply did not name the option. A
// year that cannot be read as a number gives 0 instead, and its option still counts as named. Year
// and month are kept even if the product is unknown, since they do not depend on the catalogue.
void TestStartScreen::selectionReply_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no options") << QByteArray(R"({"product":"book_a4"})") << -1 << -1 << QString()
                                << QStringList();
    QTest::newRow("options not a list") << QByteArray(R"({"product":"book_a4","attributes":7})") << -1 << -1
                                        << QString() << QStringList();
    QTest::newRow("start year") << QByteArray(R"({"product":"book_a4","attributes":[{"name":"startYear","id":"2027"}]})")
                                << 2027 << -1 << QString() << QStringList{QStringLiteral("startYear")};
    QTest::newRow("start year as a number")
        << QByteArray(R"({"product":"book_a4","attributes":[{"name":"startYear","id":2028}]})") << 2028 << -1
        << QString() << QStringList{QStringLiteral("startYear")};
    QTest::newRow("start year not a number")
        << QByteArray(R"({"product":"book_a4","attributes":[{"name":"startYear","id":"soon"}]})") << 0 << -1
        << QString() << QStringList{QStringLiteral("startYear")};
    QTest::newRow("start month and language")
        << QByteArray(R"({"product":"book_a4","attributes":[{"name":"startMonth","id":"4"},{"name":"language","id":"fr_FR"}]})")
        << -1 << 4 << QStringLiteral("fr_FR") << QStringList{QStringLiteral("language"), QStringLiteral("startMonth")};
    QTest::newRow("unknown option and broken elements")
        << QByteArray(R"({"product":"book_a4","attributes":[{"name":"nonsense","id":"x"},3,{"id":"y"}]})") << -1 << -1
        << QString() << QStringList();
    QTest::newRow("unknown product keeps the calendar choice")
        << QByteArray(R"({"product":"nowhere","attributes":[{"name":"startMonth","id":"2"}]})") << -1 << 2
        << QString() << QStringList{QStringLiteral("startMonth")};
}

void TestStartScreen::selectionReply()
{
    QFETCH(QByteArray, json);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QString productId;
    // The values set here are what the function leaves untouched when an option is absent, which
    // is where the -1 in the rows comes from.
    int startYear = -1;
    int startMonth = -1;
    QLocale locale;
    const AttributeHash chosen = StartScreenWebviewPage::selectedAttributesFromJSON(
        QJsonDocument::fromJson(json), &productId, &startYear, &startMonth, &locale);
    // The product's id is returned as the reply states it, even when the catalogue has no such
    // product. Looking it up is left to the caller.
    QCOMPARE(productId, QJsonDocument::fromJson(json).object().value(QStringLiteral("product")).toString());
    QCOMPARE(startYear, year);
    QCOMPARE(startMonth, month);
    QCOMPARE(locale, language.isEmpty() ? QLocale() : QLocale(language));
    // The hash returns its keys in no fixed order. They are copied into strings and sorted, so the
    // names in the rows have to be written in alphabetical order.
    QStringList keys;
    for (const char *key : chosen.keys())
        keys << QLatin1String(key);
    keys.sort();
    QCOMPARE(keys, names);
    // Stored under the program's own name constants, which others compare by identity.
    if (names.contains(QStringLiteral("startYear")))
        QVERIFY(chosen.contains(PropertyKeys::startYear));
    if (names.contains(QStringLiteral("language")))
        QCOMPARE(chosen.value(PropertyKeys::language).value(PropertyKeys::language).toLocale(), QLocale(language));
}

// Sends the same option three times: a first value, a second one, and an id that does not exist.
// The second must remain, so a later valid value replaces an earlier one, while an unknown value
// is passed over and does not clear what was chosen before.
void TestStartScreen::repeatedOptionKeepsTheLast()
{
    Product *product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(product);
    const char *attribute = nullptr;
    QList<AttributeValue> values;
    for (const char *name : product->attributeNames()) {
        // Kept outside the loop, because after the break the list must still hold the values of
        // the attribute that was found.
        values = product->attributeValues(name);
        if (values.size() >= 2) {
            attribute = name;
            break;
        }
    }
    QVERIFY(attribute);
    const QString first = values.at(0).text(AttributeValue::kIdKey);
    const QString second = values.at(1).text(AttributeValue::kIdKey);
    // Giving all three texts to one arg() call replaces the markers in a single pass, so an id
    // that itself contains a percent sign and a digit is not replaced again.
    const QString json = QStringLiteral(R"({"product":"book_a4","attributes":[{"name":"%1","id":"%2"},)"
                                        R"({"name":"%1","id":"%3"},{"name":"%1","id":"no-such-value"}]})")
                             .arg(QLatin1String(attribute), first, second);
    QString productId;
    int year = -1;
    int month = -1;
    QLocale locale;
    const AttributeHash chosen = StartScreenWebviewPage::selectedAttributesFromJSON(
        QJsonDocument::fromJson(json.toUtf8()), &productId, &year, &month, &locale);
    QCOMPARE(chosen.size(), 1);
    QVERIFY(chosen.contains(attribute));
    QCOMPARE(chosen.value(attribute).text(AttributeValue::kIdKey), second);
}

void TestStartScreen::selectionThatNamesNoProduct_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("warning");
    QTest::newRow("not JSON") << QStringLiteral("{\"product\": ") << QString();
    QTest::newRow("unknown product") << QStringLiteral(R"({"product":"nowhere"})")
                                     << QStringLiteral("Product not found for id nowhere");
}

// A reply that cannot be used leaves the flow as it was: neither of the two calls ends it, and the
// page is not asked to show the filling dialogue. The user can therefore choose again.
void TestStartScreen::selectionThatNamesNoProduct()
{
    QFETCH(QString, json);
    QFETCH(QString, warning);
    NavigationWidget stack;
    auto *page = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    stack.push(page, false);
    mScreen->start([this] { ++mCalls; });
    QSignalSpy autoFill(page, &StartScreenWebviewPage::requestAutoFillScreen);
    // Each call below gives the warning once, and one ignoreMessage() covers one message, hence
    // two. A message announced here that does not arrive makes the test fail, so the warning is
    // required and not merely tolerated.
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    page->createProject(json);
    page->createProjectWithAuto(json);
    QCOMPARE(mCalls, 0);
    QCOMPARE(autoFill.count(), 0);
    QVERIFY(!mScreen->success());
}

// The start page's road for the product: its selection asks about filling first, and the choice
// without filling ends the flow with the project made from the template. No project when the
// shipped master pack has no template for the product (skipped) or a check failed.
void TestStartScreen::makeFromTheSelectionWithoutFilling(Product *product, Project **made)
{
    *made = nullptr;
    NavigationWidget stack;
    mScreen->setCurrentMode(StartScreenWidget::NewProjectMode);
    mScreen->start([this] { ++mCalls; });
    auto *page = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    stack.push(page, false);
    QSignalSpy autoFill(page, &StartScreenWebviewPage::requestAutoFillScreen);
    // This reply says nothing about filling, so the page asks and the flow stays open. The second
    // reply, which carries an empty "autofillOptions", is the answer that lets the project be
    // made.
    page->createProject(QStringLiteral(R"({"product":"%1"})").arg(product->productId()));
    QCOMPARE(autoFill.count(), 1);
    QCOMPARE(mCalls, 0);

    page->createProjectWithAuto(QStringLiteral(R"({"product":"%1","autofillOptions":{}})").arg(product->productId()));
    // QSKIP, like a failed check, returns from this helper alone. The calling test goes on, sees
    // the null pointer and has to return by itself.
    if (!ThemePackManager::instance()->masterThemePack()
        || ThemePackManager::instance()->masterThemePack()->projectsForProduct(product).isEmpty())
        QSKIP("no template for the product in the shipped master theme pack");
    QCOMPARE(mCalls, 1);
    // The result is kept as a Document, so the cast is needed to reach the product and to show
    // that it is a project.
    auto *project = dynamic_cast<Project *>(mScreen->resultDocument());
    QVERIFY(project);
    QCOMPARE(project->product(), product);
    *made = project;
}

// A calendar whose catalogue entry allows filling is asked like a book, and laid out without
// filling it is made from its template: every month has a place for a photo.
void TestStartScreen::calendarIsAskedAboutFillingAndGetsPhotoPlaces()
{
    Product *product = nullptr;
    // The first enabled calendar with a template that allows filling is taken. Advent calendars
    // are left out.
    for (Product *candidate : ProductManager::instance()->products()) {
        if (candidate->productType() == Product::Calendar && candidate->useTemplate() && candidate->useAutoFill()
            && !candidate->productDisabled() && !candidate->isAdventCalendar()) {
            product = candidate;
            break;
        }
    }
    if (!product)
        QSKIP("no calendar in the shipped catalogue allows filling");
    Project *project = nullptr;
    makeFromTheSelectionWithoutFilling(product, &project);
    if (!project)
        return;
    const SheetList sheets = project->sheets();
    QVERIFY(sheets.size() >= 13);
    // Counts the sheets that have no image item. The comparison with 0 covers every sheet of the
    // project, not a selection of them.
    int withoutPhotoPlace = 0;
    for (Sheet *sheet : sheets) {
        if (sheet->itemsOfType<ImageItem>().isEmpty())
            ++withoutPhotoPlace;
    }
    QCOMPARE(withoutPhotoPlace, 0);
}

void TestStartScreen::newProjectFromTheSelection()
{
    // The road of the start page: a product that can be filled automatically asks the script
    // first; the choice without filling ends the flow with the project made from the template.
    Product *product = nullptr;
    // Calendars are left out here because they have a test of their own. Prints, strips, advent
    // calendars and folded cards are passed over as well, and the first product that remains is
    // used.
    for (Product *candidate : ProductManager::instance()->products()) {
        if (candidate->useTemplate() && !candidate->productDisabled() && !candidate->isPhotoPrint()
            && !candidate->isPhotoStrip() && !candidate->isAdventCalendar()
            && candidate->productType() != Product::Calendar && candidate->productType() != Product::CardFolded) {
            product = candidate;
            break;
        }
    }
    QVERIFY(product);
    // Connected before the selection is made, because the check below expects ProductSelected as
    // the very first event.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    Project *project = nullptr;
    makeFromTheSelectionWithoutFilling(product, &project);
    if (!project)
        return;
    QVERIFY(!events.isEmpty());
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("ProductSelected"));
    QCOMPARE(events.at(0).at(2).toString(), product->productId());
    bool startType = false;
    // The start type may be recorded at any place after the selection, so the rows are searched
    // and not read at a fixed position.
    for (const QList<QVariant> &row : events)
        startType = startType || (row.at(1).toString() == QLatin1String("ProjectStartType")
                                  && row.at(2).toString() == QLatin1String("WithAutoLayout"));
    QVERIFY(startType);
    delete project;
}

// The returned page is a second one, in the visible stack given by the caller; the screen makes
// its own first page when the mode is set. The mode has to be set before this page is made and
// navigated, since the buttons and the back arrow depend on it.
StartScreenWebviewPage *TestStartScreen::shownChooser(NavigationWidget *stack,
                                                     StartScreenWidget::StartScreenWidgetMode mode)
{
    stack->resize(800, 600);
    stack->show();
    mScreen->setCurrentMode(mode);
    auto *page = new StartScreenWebviewPage(mScreen, stack, nullptr);
    stack->push(page, false);
    return page;
}

// A folder gets index.html added, while the address of a local development server is used as it
// is. QUrl turns the host into lower case when it parses, so the row with the upper-case host is
// recognised as well.
void TestStartScreen::startPageAddress_data()
{
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("start folder") << QUrl(QStringLiteral("file:///x/webview_start/"))
                                  << QUrl(QStringLiteral("file:///x/webview_start/index.html"));
    QTest::newRow("development server") << QUrl(QStringLiteral("http://localhost:8080/"))
                                        << QUrl(QStringLiteral("http://localhost:8080/"));
    // The rule reads the text as it stands.
    QTest::newRow("upper-case host") << QUrl(QStringLiteral("http://LOCALHOST:8080/"))
                                     << QUrl(QStringLiteral("http://localhost:8080/"));
}

void TestStartScreen::startPageAddress()
{
    QFETCH(QUrl, base);
    QFETCH(QUrl, expected);
    QCOMPARE(StartScreenWebviewPage::startPageUrl(base), expected);
}

// Data and settings are passed as one script that is put in before the page loads. Showing the
// page again must not add a second script, load again or count another screen view.
void TestStartScreen::layersReachThePageOnce()
{
    // Pins the exact text with two empty objects. The variable names are what the web page reads,
    // so they cannot be changed on this side alone.
    QCOMPARE(StartScreenWebviewPage::dataLayerScriptSource(QJsonObject(), QJsonObject()),
             QStringLiteral("var dataLayer = {}; var settingsLayer = {};"));

    NavigationWidget stack;
    stack.resize(800, 600);
    mScreen->setCurrentMode(StartScreenWidget::NewProjectMode);
    auto *page = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    // Connected before the push, because the push may already show the page and record its view.
    QSignalSpy views(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::screenViewRecorded);
    // The stack shows its first page at once; each later showing keeps the loaded page.
    stack.push(page, false);
    page->fullyShown();
    page->fullyShown();
    QVERIFY(page->pageLoaded());
    QCOMPARE(views.count(), 1);
    QCOMPARE(views.at(0).at(0).toString(), QStringLiteral("MainCategoryChooser"));

    FolvaneWebEnginePage *web = page->webView()->page();
    const QList<QWebEngineScript> scripts = web->scripts().find(QStringLiteral("datalayer.js"));
    QCOMPARE(scripts.size(), 1);
    const QWebEngineScript &script = scripts.first();
    // The main world is the one in which the page's own scripts run, so they can see the
    // variables. Injection at document creation makes them exist before those scripts start.
    QCOMPARE(script.worldId(), quint32(QWebEngineScript::MainWorld));
    QCOMPARE(script.injectionPoint(), QWebEngineScript::DocumentCreation);
    QVERIFY(!script.runsOnSubFrames());
    QCOMPARE(script.sourceCode(), StartScreenWebviewPage::dataLayerScriptSource(page->dataObject(), page->settingsObject()));
    QVERIFY(web->webChannel());
    QVERIFY(qobject_cast<StartScreenWebChannelBridge *>(web->webChannel()->registeredObjects().value(QStringLiteral("folvane"))));
    QCOMPARE(web->url(), QUrl::fromLocalFile(ApplicationDirectories::webviewStartDirectory() + QStringLiteral("index.html")));
    // The page has more than one base class, so its address as a delegate may differ from its
    // address as a page. The cast makes the comparison use the right one.
    QCOMPARE(web->delegate(), static_cast<FolvaneWebEnginePageDelegate *>(page));
}

// A step has no back button when the flow begins there: groups in a format change and options in
// an option change. The same steps show one in a new project. An empty screen view means that none
// is recorded at that step.
void TestStartScreen::stepsSetTitleAndButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("backShown");
    QTest::addColumn<bool>("rightShown");
    QTest::addColumn<QString>("screenView");
    QTest::newRow("overview as the only page") << int(StartScreenWidget::NewProjectMode) << 0
                                               << QStringLiteral("Product Overview") << false << false << QString();
    QTest::newRow("groups") << int(StartScreenWidget::NewProjectMode) << 1 << QStringLiteral("Product Category")
                            << true << false << QStringLiteral("ProductGroupChooser");
    QTest::newRow("groups in a format change") << int(StartScreenWidget::FormatChangeMode) << 1
                                               << QStringLiteral("Product Category") << false << false
                                               << QStringLiteral("ProductGroupChooser");
    QTest::newRow("formats") << int(StartScreenWidget::NewProjectMode) << 2 << QStringLiteral("Format") << true
                             << false << QStringLiteral("ProductFormatChooser");
    QTest::newRow("options") << int(StartScreenWidget::NewProjectMode) << 3 << QStringLiteral("Choose Product")
                             << true << true << QString();
    QTest::newRow("options in an option change") << int(StartScreenWidget::ProductOptionChangeMode) << 3
                                                 << QStringLiteral("Choose Product") << false << true << QString();
    QTest::newRow("the page's dialog") << int(StartScreenWidget::NewProjectMode) << 4
                                       << QStringLiteral("Choose Product") << true << false << QString();
}

// Reports one step to a fresh page, as the web page's script would, and checks title, buttons and
// analytics together.
void TestStartScreen::stepsSetTitleAndButtons()
{
    QFETCH(int, mode);
    QFETCH(int, step);
    QFETCH(QString, title);
    QFETCH(bool, backShown);
    QFETCH(bool, rightShown);
    QFETCH(QString, screenView);
    NavigationWidget stack;
    StartScreenWebviewPage *page = shownChooser(&stack, StartScreenWidget::StartScreenWidgetMode(mode));
    QCOMPARE(page->rightButton()->text(), mode == StartScreenWidget::ProductOptionChangeMode
                                              ? QCoreApplication::translate("StartScreenWebviewPage", "Optionen ändern")
                                              : QCoreApplication::translate("StartScreenWebviewPage", "Jetzt gestalten"));
    QSignalSpy views(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::screenViewRecorded);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // Switched off first, so that the later check shows the step's own effect: steps 3 and 4
    // switch the button on, the earlier ones leave it off. At step 4 it is enabled but hidden.
    page->setRightButtonEnabled(false);
    page->didNavigate(step);
    QCOMPARE(page->currentStep(), step);
    QCOMPARE(stack.titleBar()->headlineText(), QCoreApplication::translate("StartScreenWebviewPage", title.toUtf8().constData()));
    QCOMPARE(stack.titleBar()->backButton()->isVisible(), backShown);
    QCOMPARE(page->rightButton()->isVisible(), rightShown);
    QCOMPARE(page->rightButton()->isEnabled(), step >= 3);
    QVERIFY(!page->middleButton()->isVisible());
    // Reading the first entry of an empty spy would be an error, so no view is turned into an
    // empty text, as in the rows.
    QCOMPARE(views.isEmpty() ? QString() : views.at(0).at(0).toString(), screenView);
    // Leaving the overview counts its time; the script's report of the step it starts at leaves none.
    bool overviewTime = false;
    for (const QList<QVariant> &row : events)
        overviewTime = overviewTime || row.at(1).toString() == QLatin1String("SpendTimeMainCategoryChooser");
    QCOMPARE(overviewTime, step != 0);
}

void TestStartScreen::rightButtonAsksForTheSelection()
{
    NavigationWidget stack;
    StartScreenWebviewPage *page = shownChooser(&stack, StartScreenWidget::NewProjectMode);
    // The right button is shown from the options step on; at the earlier steps there would be
    // nothing to click.
    page->didNavigate(3);
    QSignalSpy asked(page, &StartScreenWebviewPage::requestCreateProject);
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    // The request goes to the web page, which answers later. Until then the button is off, so that
    // a second click cannot ask for a second project.
    QVERIFY(!page->rightButton()->isEnabled());
    // A disabled button asks nothing more until the page's dialog closes.
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    page->modalDialogClosed();
    QVERIFY(page->rightButton()->isEnabled());
}

// The back button has two meanings. Inside the web page's steps it is passed on as navigateBack
// and the stack stays as it is; at step 0 it leaves the page and returns to the one below. The
// test uses two pages so that there is something to return to.
void TestStartScreen::backButtonAtEachStep()
{
    NavigationWidget stack;
    StartScreenWebviewPage *below = shownChooser(&stack, StartScreenWidget::NewProjectMode);
    auto *page = new StartScreenWebviewPage(mScreen, &stack, below);
    stack.push(page, false);
    QSignalSpy back(page, &StartScreenWebviewPage::navigateBack);
    page->didNavigate(2);
    // allowsPop() is the switch between the two: at step 2 it refuses, so the click gives one
    // signal and the stack still holds two pages.
    QVERIFY(!page->allowsPop());
    QTest::mouseClick(stack.titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.currentPage(), page);

    page->didNavigate(0);
    QVERIFY(page->allowsPop());
    QVERIFY(stack.titleBar()->backButton()->isVisible());
    QTest::mouseClick(stack.titleBar()->backButton(), Qt::LeftButton);
    // Leaving the page may take some time, so the count is awaited. The signal count stays at 1,
    // which shows that this click was not passed to the web page.
    QTRY_COMPARE(stack.count(), 1);
    QCOMPARE(stack.currentPage(), below);
    QCOMPARE(back.count(), 1);
}

// The channel gives a web page access to the program, so the bridge answers calls only while the
// view shows the start page. First a foreign page calls in vain, then the start page succeeds with
// the same call.
void TestStartScreen::bridgeServesOnlyTheStartPage()
{
    NavigationWidget stack;
    mScreen->setCurrentMode(StartScreenWidget::NewProjectMode);
    // Not shown, so the start page loads only when asked below.
    auto *page = new StartScreenWebviewPage(mScreen, &stack, nullptr);
    StartScreenWebChannelBridge bridge(page, nullptr);
    QSignalSpy relayed(&bridge, &StartScreenWebChannelBridge::navigateBack);
    // Signals in the other direction are passed on as well: the page's wish to go back reaches the
    // script through the bridge.
    page->handleCustomPop();
    QCOMPARE(relayed.count(), 1);

    // Another page in the view (here an empty one) reaches nothing through the channel.
    QSignalSpy loaded(page->webView()->page(), &QWebEnginePage::loadFinished);
    page->webView()->page()->setHtml(QStringLiteral("<html><body>other</body></html>"),
                                     QUrl(QStringLiteral("https://example.invalid/")));
    // Loading runs in the background. The foreign page has to be in place before the call, or the
    // check would meet the view in its empty state.
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, 20000);
    QVERIFY(!page->showsStartPage());
    QTest::ignoreMessage(QtWarningMsg, "StartScreenWebChannelBridge: call from outside the start page ignored");
    bridge.didNavigate(2);
    // The step has kept its first value: the call was dropped with the warning announced above and
    // changed nothing.
    QCOMPARE(page->currentStep(), 0);

    // The start page itself is served.
    page->loadPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->showsStartPage(), 20000);
    bridge.didNavigate(2);
    QCOMPARE(page->currentStep(), 2);
}

void TestStartScreen::optionChangeIsOneUndoStep_data()
{
    QTest::addColumn<bool>("another");
    QTest::newRow("another value") << true;
    QTest::newRow("the same options again") << false;
}

// However many options the reply carries, the open project gets them as one undo step. Choosing
// what it already has adds no step, so the undo list is not filled with entries that change
// nothing.
void TestStartScreen::optionChangeIsOneUndoStep()
{
    QFETCH(bool, another);
    Project *project = openProject();
    QVERIFY(project);
    Product *product = project->product();
    const char *kind = nullptr;
    // Looks for a kind with a choice of values that the project already holds, since the old value
    // is needed for the comparison after undo.
    for (const char *candidate : product->attributeNamesVisibleForHumans()) {
        if (std::strcmp(candidate, AttributeName::Orientation) == 0 || std::strcmp(candidate, AttributeName::CoverMaterial) == 0
            || product->attributeValues(candidate).size() < 2 || project->attribute(candidate).isEmpty())
            continue;
        kind = candidate;
        break;
    }
    if (!kind)
        QSKIP("the project holds no kind with a second value to choose");
    const QString before = project->attribute(kind).text(AttributeValue::kIdKey);
    QString chosen = before;
    if (another) {
        // The loop has no break, so the last value that differs from the present one is used.
        for (const AttributeValue &value : product->attributeValues(kind)) {
            if (value.text(AttributeValue::kIdKey) != before)
                chosen = value.text(AttributeValue::kIdKey);
        }
    }
    QVERIFY(!another || chosen != before);
    // The project's other options stay as they are.
    QString options = QStringLiteral(R"({"name":"%1","id":"%2"})").arg(QLatin1String(kind), chosen);
    // Orientation and cover material were left out of the search above. They are sent with their
    // present values, so that the reply names them without changing them.
    for (const char *other : {AttributeName::Orientation, AttributeName::CoverMaterial}) {
        const AttributeValue current = project->attribute(other);
        if (!current.isEmpty())
            options += QStringLiteral(R"(,{"name":"%1","id":"%2"})")
                           .arg(QLatin1String(other), current.text(AttributeValue::kIdKey));
    }
    const int steps = project->undoStack()->count();
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::ProductOptionChangeMode);
    auto *page = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage());
    QVERIFY(page);
    page->createProject(QStringLiteral(R"({"product":"%1","attributes":[%2]})").arg(product->productId(), options));
    // The flow ends, but without a result: the change was made in the project that is open, and
    // there is no new document to hand over.
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());
    QCOMPARE(project->attribute(kind).text(AttributeValue::kIdKey), chosen);
    if (!another) {
        QCOMPARE(project->undoStack()->count(), steps);
        return;
    }
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Change Attributes"));
    // Undo and redo are both tried, as a step that restores the old value could still fail to set
    // the new one again.
    project->undoStack()->undo();
    QCOMPARE(project->attribute(kind).text(AttributeValue::kIdKey), before);
    project->undoStack()->redo();
    QCOMPARE(project->attribute(kind).text(AttributeValue::kIdKey), chosen);
}

// inView says whether the view follows the link itself, and opened names the address handed to the
// system. With both negative the link leads nowhere. The file rows differ by the click: a typed
// address is followed, a clicked link to a local file is refused.
void TestStartScreen::linkPolicy_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("inView");
    QTest::addColumn<QString>("opened");
    QTest::newRow("typed address") << QStringLiteral("file:///start/index.html") << false << true << QString();
    QTest::newRow("video") << QStringLiteral("https://www.YouTube.com/watch?v=1") << true << true << QString();
    QTest::newRow("in-app key") << QStringLiteral("zarn://faq") << true << false
                                << QStringLiteral("https://shop.example.com/faq");
    QTest::newRow("unknown key") << QStringLiteral("zarn://nothing") << true << false << QString();
    QTest::newRow("web page") << QStringLiteral("https://example.com/page") << true << false
                              << QStringLiteral("https://example.com/page");
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << true << false << QString();
}

void TestStartScreen::linkPolicy()
{
    QFETCH(QString, url);
    QFETCH(bool, clicked);
    QFETCH(bool, inView);
    QFETCH(QString, opened);
    const QByteArray address = "https://shop.example.com/faq";
    // The same address is given for all three languages, so the result does not depend on the
    // language the user has set.
    ExternalLinkLoader::instance()->loadLinkList("<?xml version=\"1.0\"?><links><link key=\"faq\" available=\"1\"><en>"
                                                 + address + "</en><de>" + address + "</de><fr>" + address
                                                 + "</fr></link></links>");
    // Must exist before the request, because otherwise the test would open a real browser.
    UrlRecorder recorder;
    NavigationWidget stack;
    StartScreenWebviewPage page(mScreen, &stack, nullptr);
    // A refusal is logged just for clicked file links. The unknown key gives no such message, so
    // nothing is announced for that row.
    if (url.startsWith(QLatin1String("file:")) && clicked)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("StartScreenWebviewPage: link refused: ") + url));
    const bool followed = page.acceptNavigationRequest(
        QUrl(url), clicked ? QWebEnginePage::NavigationTypeLinkClicked : QWebEnginePage::NavigationTypeTyped, true);
    QCOMPARE(followed, inView);
    QCOMPARE(recorder.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
}

// Refusing consent has to end the application in the regular way: one event for the refusal,
// consent still off, no startup events, and exit code 0.
void TestStartScreen::consentDeclinedQuits()
{
    UserDefault::setGoogleAnalyticsAllowed(false);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->overlayHost()->isHidden(), 10000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("google-analytics"));
    // No close button and no reaction to a click beside the box: the question can be left through
    // its own button alone.
    QVERIFY(!content->closeButtonVisible());
    QVERIFY(!content->backdropClickEnabled());
    QVERIFY(!content->fullSize());
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    // A quit takes effect only in the application's own loop: the decline is made inside it.
    bool timedOut = false;
    // Posted with no delay, so it runs as soon as exec() has started. The agreement box is left
    // unticked, which makes this click a refusal.
    QTimer::singleShot(0, consent->nextButton(), &QPushButton::click);
    QTimer::singleShot(5000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    // Returns when the refusal quits the application, or after five seconds through the timer
    // above. That timer ends with code 1, so a quit that never came is reported as a failure and
    // does not hang the run.
    const int code = QCoreApplication::exec();
    QVERIFY(!timedOut);
    QCOMPARE(code, 0);
    QCOMPARE(quitting.count(), 1);
    const QList<Recorded> sent = appEvents(events);
    // The one event is the refusal itself. The startup events that follow an agreement must not be
    // sent.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).action, QStringLiteral("DoNotTrackMe"));
    QVERIFY(!UserDefault::googleAnalyticsAllowed());
}

// Creates the application object that the widgets need and runs the test class. The generated file
// included below it is required because classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
