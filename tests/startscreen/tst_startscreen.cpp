#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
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
#include "widgets/workspace/ToolBarCartButton.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

#include <memory>
#include <typeinfo>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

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
    // Last: the decline ends the application's event loop.
    void consentDeclinedQuits();

private:
    Project *openProject();
    void closeProjects();
    QList<Recorded> appEvents(const QSignalSpy &spy) const;

    std::unique_ptr<QWidget> mParent;
    QPointer<StartScreenWidget> mScreen;
    int mCalls = 0;
};

void TestStartScreen::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(!ProductManager::instance()->marketingTypes().isEmpty());
    // The main window exists for the overlays; a quit request must not end the run.
    QVERIFY(mainWindow());
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, nullptr, nullptr);
}

void TestStartScreen::init()
{
    mParent = std::make_unique<QWidget>();
    mParent->resize(800, 600);
    mScreen = new StartScreenWidget(mParent.get());
    mScreen->resize(800, 600);
    mCalls = 0;
    UserDefault::setGoogleAnalyticsAllowed(true);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
}

void TestStartScreen::cleanup()
{
    mParent.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeProjects();
    if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent())) {
        if (!mainWindow()->overlayHost()->isHidden())
            content->onCloseOverlay();
        QTRY_VERIFY(mainWindow()->overlayHost()->isHidden());
    }
}

Project *TestStartScreen::openProject()
{
    Product *product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    if (!product)
        return nullptr;
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    if (!project)
        return nullptr;
    DocumentManager::instance()->addDocument(project, false);
    return DocumentManager::instance()->activeProject() == project ? project : nullptr;
}

void TestStartScreen::closeProjects()
{
    DocumentManager *manager = DocumentManager::instance();
    for (Project *project : manager->openProjects()) {
        project->setIsDirty(false);
        manager->closeDocument(project);
    }
}

QList<Recorded> TestStartScreen::appEvents(const QSignalSpy &spy) const
{
    QList<Recorded> events;
    for (const QList<QVariant> &row : spy) {
        if (row.at(0).value<GoogleAnalyticsManager::EventCategory>() != GoogleAnalyticsManager::App)
            continue;
        events.append({row.at(1).toString(), row.at(2).toString(), row.at(3).toInt()});
    }
    return events;
}

void TestStartScreen::finishRunsTheCallbackOnce()
{
    Product *product = ProductManager::instance()->products().value(0);
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
    QVERIFY(project);

    mScreen->start([this] { ++mCalls; });
    QVERIFY(!mScreen->success());
    mScreen->finish(static_cast<Document *>(nullptr));
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());

    // A later finish only stores its result.
    mScreen->start([this] { ++mCalls; });
    mScreen->finish(project.get());
    mScreen->finish(QStringLiteral("p"));
    QCOMPARE(mCalls, 2);
    QVERIFY(mScreen->success());
    QCOMPARE(mScreen->resultDocument(), project.get());
    QCOMPARE(mScreen->resultFilePath(), QStringLiteral("p"));

    // A callback that ends the flow again from inside runs only once.
    mScreen->cleanup();
    mScreen->start([this] {
        ++mCalls;
        mScreen->finish(QStringLiteral("again"));
    });
    mScreen->finish(QStringLiteral("first"));
    QCOMPARE(mCalls, 3);
    QCOMPARE(mScreen->resultFilePath(), QStringLiteral("again"));

    LinkInformation link;
    link.highResUrl = QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"));
    mScreen->cleanup();
    mScreen->start([this] { ++mCalls; });
    mScreen->finish(QList<LinkInformation>{link});
    QCOMPARE(mCalls, 4);
    QVERIFY(mScreen->success());
    mScreen->cleanup();
    QVERIFY(!mScreen->success());
}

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

void TestStartScreen::slidesInAndOut()
{
    mScreen->setCurrentPos(QPoint(0, 599));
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
    QCOMPARE(shown, 1);
}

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
    QTest::qWait(450);
    QCOMPARE(calls, 0);
    QVERIFY(!mScreen->currentPage());
    QVERIFY(!orphan.currentPage());
}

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

void TestStartScreen::firstPageOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, pageClass);
    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    const QUrl link(QStringLiteral("zarn://nowhere"));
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
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QCOMPARE(mScreen->navigationWidget()->count(), 1);
    }
    // The menus stay off while a flow is shown.
    QVERIFY(!DocumentManager::instance()->projectMenu()->isEnabled());
    mScreen->cleanup();
    QVERIFY(DocumentManager::instance()->projectMenu()->isEnabled());
    QVERIFY(!mScreen->currentPage());
}

void TestStartScreen::formatChangeWithinTheProjectsType()
{
    Project *project = openProject();
    QVERIFY(project);
    MarketingProductType *expected = nullptr;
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
    QVERIFY(QString::fromLatin1(typeid(*mScreen->currentPage()).name()).endsWith(pageClass));
    if (auto *fill = dynamic_cast<StartImageFillLoadingNaviagtionPage *>(mScreen->currentPage()))
        QCOMPARE(fill->project(), project);
    if (auto *options = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage()))
        QCOMPARE(options->productKey(), project->product()->productId());
}

void TestStartScreen::crashMarkerClearedByTheFirstPage()
{
    for (int mode : {1, 6, 9}) {
        UserDefault::setFolvaneCrashed(true);
        QVERIFY(UserDefault::folvaneCrashed());
        mScreen->setCurrentMode(StartScreenWidget::StartScreenWidgetMode(mode));
        QVERIFY2(!UserDefault::folvaneCrashed(), qPrintable(QString::number(mode)));
    }
}

void TestStartScreen::startupEventsAfterTheFirstPage()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    sLog.clear();
    qInstallMessageHandler(captureMessage);
    QElapsedTimer clock;
    clock.start();
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QVERIFY(mScreen->currentPage());
    QVERIFY(appEvents(events).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(appEvents(events).size(), 7, 3000);
    QVERIFY(clock.elapsed() >= 900);
    const QList<Recorded> sent = appEvents(events);
    const QStringList actions{QStringLiteral("QSysInfoPrettyProductName"), QStringLiteral("QSysInfoProductType"),
                              QStringLiteral("QSysInfoProductVersion"),
                              QStringLiteral("QSysInfoCurrentCpuArchitecture"), QStringLiteral("QSysInfoKernelType"),
                              QStringLiteral("QSysInfoKernelVersion"), QStringLiteral("Start")};
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(sent.at(i).action, actions.at(i));
        QCOMPARE(sent.at(i).value, -1);
    }
    QCOMPARE(sent.at(0).label, QSysInfo::prettyProductName());
    QCOMPARE(sent.at(6).label, Version::applicationVersion().toString());
    // The update check comes from the event loop, once.
    auto checks = [] {
        QMutexLocker lock(&sLogMutex);
        return sLog.filter(QStringLiteral("Updater:")).size();
    };
    QTRY_COMPARE(checks(), 1);
    QTest::qWait(1200);
    QCOMPARE(checks(), 1);
    QCOMPARE(appEvents(events).size(), 7);
    {
        QMutexLocker lock(&sLogMutex);
        QVERIFY(sLog.filter(QStringLiteral("DataDir ")).size() == 1);
        QVERIFY(sLog.filter(QStringLiteral("Sentry UserID: ")).size() == 1);
    }
    qInstallMessageHandler(nullptr);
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

void TestStartScreen::consentGivenLeadsToStartupEvents()
{
    UserDefault::setGoogleAnalyticsAllowed(false);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->overlayHost()->isHidden(), 3000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent());
    QVERIFY(content);
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    consent->agreeBox()->setChecked(true);
    QElapsedTimer clock;
    consent->nextButton()->click();
    clock.start();
    QTRY_COMPARE(appEvents(events).size(), 1);
    QCOMPARE(appEvents(events).at(0).action, QStringLiteral("TrackMe"));
    QVERIFY(UserDefault::googleAnalyticsAllowed());
    QTRY_COMPARE_WITH_TIMEOUT(appEvents(events).size(), 8, 3000);
    QVERIFY(clock.elapsed() >= 900);
    QCOMPARE(appEvents(events).at(7).action, QStringLiteral("Start"));
}

void TestStartScreen::timersOutlivedByNothing()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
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

void TestStartScreen::freshPageShowsOnlyNext()
{
    NavigationWidget stack;
    stack.resize(800, 600);
    auto *page = new FullScreenStartScreenNavigationPage(mScreen, &stack, nullptr);
    stack.push(page, false);
    stack.show();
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
    QCOMPARE(page->rightButton()->geometry().right(), bar.width() - 1);
    auto *extra = page->toolBar()->findChild<QWidget *>(QStringLiteral("FullScreenStartScreenNavigationToolBarExtraWidget"));
    QVERIFY(extra);
    QCOMPARE(extra->height(), 36);
    QCOMPARE(page->extraLayout()->parentWidget(), extra);

    page->setRightButtonEnabled(false);
    QVERIFY(!page->rightButton()->isEnabled());
    page->setRightButtonEnabled(true);
    QVERIFY(page->rightButton()->isEnabled());
}

void TestStartScreen::cornerWidget_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("application start with a project") << 0 << true << false;
    QTest::newRow("new project with a project") << 1 << true << true;
    QTest::newRow("new project without") << 1 << false << false;
}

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
    connect(&watch, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start(20);
    button->click();
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());
    QVERIFY(!asked);
}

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

    QSignalSpy quits(DocumentManager::instance(), &DocumentManager::quitApplication);
    QString asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(answer)->click();
    });
    answering.start(20);
    const QString question = QStringLiteral("Really quit Application?|Application will be closed. Are you sure?");
    cancel->click();
    QCOMPARE(asked, question);
    QCOMPARE(quits.count(), 0);
    QCOMPARE(mCalls, 0);

    asked.clear();
    answer = QMessageBox::Yes;
    cancel->click();
    answering.stop();
    QCOMPARE(asked, question);
    QCOMPARE(quits.count(), 1);
    QCOMPARE(mCalls, 0);
}

void TestStartScreen::consentDeclinedQuits()
{
    UserDefault::setGoogleAnalyticsAllowed(false);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    mScreen->setCurrentMode(StartScreenWidget::ApplicationStartMode);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->overlayHost()->isHidden(), 3000);
    auto *content = qobject_cast<StartScreenOverlayContentWidget *>(mainWindow()->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("google-analytics"));
    QVERIFY(!content->closeButtonVisible());
    QVERIFY(!content->backdropClickEnabled());
    QVERIFY(!content->fullSize());
    auto *consent = qobject_cast<GoogleAnalyticsOverlayWidget *>(content->innerWidget());
    QVERIFY(consent);
    // A quit takes effect only in the application's own loop: the decline is made inside it.
    bool timedOut = false;
    QTimer::singleShot(0, consent->nextButton(), &QPushButton::click);
    QTimer::singleShot(5000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    const int code = QCoreApplication::exec();
    QVERIFY(!timedOut);
    QCOMPARE(code, 0);
    QCOMPARE(quitting.count(), 1);
    const QList<Recorded> sent = appEvents(events);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).action, QStringLiteral("DoNotTrackMe"));
    QVERIFY(!UserDefault::googleAnalyticsAllowed());
}

QTEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
