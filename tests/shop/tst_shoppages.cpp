/*
 * Drives the wizard's upload and order confirmation pages through real button clicks and directly
 * emitted signals, with a local peer answering the shop requests. The tests share one cart, one
 * peer, one page stack and one list of recorded analytics events, so init and cleanup put these
 * back between tests. Page tests push a page onto the stack, act on it, then check its widgets,
 * the message boxes shown, the requests that reached the peer and the state of the cart.
 * Data-driven tests read their inputs and expected results from the matching _data function.
 */
#include "WizardFixture.h"

#include "app/LocalisationUtilities.h"
#include "order/OrderConfirmationNavigationPage.h"
#include "order/TransferProgressWidget.h"
#include "order/UploadNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// A page that refuses going back. It serves as the page beneath the upload page and as the
// contrast case for the title bar's back button.
class NoBackPage : public WizardNavigationPage
{
public:
    using WizardNavigationPage::WizardNavigationPage;
    bool backButtonEnabled() const override { return false; }
};

} // namespace

class TestShopPages : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void wizardPageBase();
    void confirmationOpensTheOnlineCart();
    void confirmationRefuses_data();
    void confirmationRefuses();
    void setProcessing_data();
    void setProcessing();
    void transferHeadlines_data();
    void transferHeadlines();
    void everythingUploadedGoesStraightToConfirmation();
    void closeIsRefusedDuringTheCommit();
    void commitFailure_data();
    void commitFailure();
    void uploadFailureKeepsTheSentFiles();
    void nothingStartsByItself();

private:
    UploadNavigationPage* pushUploadPage();
    // One row per analytics event, in the order category as int, action, label, value. The lambda
    // in initTestCase appends to it and init empties it, so counts cover the current test or data
    // row alone.
    QList<QList<QVariant>> mEvents;
};

// Runs once, before the first test. The analytics connection therefore lasts for the whole run and
// must not be repeated in init, or each event would be recorded more than once.
void TestShopPages::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    startPeer();
    connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
            [this](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString& label, int value) {
                mEvents << QList<QVariant>{int(category), action, label, value};
            });
}

// Qt Test calls this before each test function and again before each data row, so no row sees the
// cart, request log or events of the row before it.
void TestShopPages::init()
{
    resetCart();
    peer.clearLog();
    mEvents.clear();
    makeWindow();
}

// Runs after failed tests too. Held answers are let go first, so a test that stopped halfway
// leaves no request waiting, and the window goes before the cart is reset, so its pages are gone
// by then.
void TestShopPages::cleanup()
{
    peer.release();
    window.reset();
    resetCart();
}

// Puts a page below the upload page so that it is not the first on the stack. The returned pointer
// is for use during the test only; callers don't delete it.
UploadNavigationPage* TestShopPages::pushUploadPage()
{
    pushAtOnce(new NoBackPage(stack, nullptr));
    auto* page = new UploadNavigationPage(stack, nullptr);
    pushAtOnce(page);
    return page;
}

void TestShopPages::wizardPageBase()
{
    auto* first = new WizardNavigationPage(stack, nullptr);
    pushAtOnce(first);
    WizardNavigationToolBar* bar = first->toolBar;
    QVERIFY(bar->nextButton->isVisible());
    QVERIFY(!bar->leftButton->isVisible());
    QVERIFY(!bar->middleButton->isVisible());
    QCOMPARE(bar->nextButton->text(), QStringLiteral("Next"));
    QCOMPARE(bar->leftButton->text(), QStringLiteral("Cart"));
    for (QWidget* widget : {static_cast<QWidget*>(bar), static_cast<QWidget*>(bar->nextButton),
                            static_cast<QWidget*>(bar->leftButton), static_cast<QWidget*>(bar->middleButton)})
        QVERIFY2(widget->minimumHeight() == 36 && widget->maximumHeight() == 36, widget->metaObject()->className());
    QCOMPARE(bar->height(), 36);
    QCOMPARE(bar->nextButton->height(), 36);
    // The next button sits at the bar's right end.
    QCOMPARE(bar->nextButton->geometry().right(), bar->width() - 1);
    // The base page's next button has no effect of its own: the stack still holds one page after
    // the click.
    QTest::mouseClick(bar->nextButton, Qt::LeftButton);
    QCOMPARE(stack->count(), 1);

    auto* second = new NoBackPage(stack, first);
    pushAtOnce(second);
    // isHidden reports the button's own hidden flag, whereas isVisible would also be false if a
    // parent were not shown.
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    // A page that allows going back must bring the button back after a page that hid it.
    auto* third = new WizardNavigationPage(stack, second);
    pushAtOnce(third);
    QVERIFY(!stack->titleBar()->backButton()->isHidden());
}

void TestShopPages::confirmationOpensTheOnlineCart()
{
    UrlRecorder recorder;
    BoxAnswerer boxes;
    addItem("One");
    addItem("Two");
    cart()->setCartId("C1");
    // The address already has a query, so the page has to join its own parameter with & and not
    // with a second question mark.
    cart()->setShopURL("https://shop.test/c?a=1");
    auto* page = new OrderConfirmationNavigationPage(CartOrder::UploadTransfer, stack, nullptr);
    pushAtOnce(page);
    QCOMPARE(page->title(), QStringLiteral("Order confirmation"));
    QVERIFY(!page->toolBar->nextButton->isVisible());
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    QVERIFY(page->findChild<QLabel*>("uploadDesc")->text().contains(QStringLiteral("shop.test")));

    QTest::mouseClick(page->cartButton(), Qt::LeftButton);
    QCOMPARE(recorder.urls, QList<QUrl>({QUrl("https://shop.test/c?a=1&utm_source=folvane")}));
    // Opening the browser successfully empties the cart and its id but keeps the shop address,
    // which is why the second click below can open it again.
    QVERIFY(cart()->items().isEmpty());
    QVERIFY(cart()->cartId().isEmpty());
    QCOMPARE(cart()->shopURL(), QStringLiteral("https://shop.test/c?a=1"));
    QTest::mouseClick(page->cartButton(), Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    QVERIFY(boxes.seen.isEmpty());
}

// Three ways for the cart not to open: an empty address is passed over without a box, a file
// address gives an error box even though a handler is present, and a valid web address gives the
// same box when no recorder takes it.
void TestShopPages::confirmationRefuses_data()
{
    QTest::addColumn<QString>("shopUrl");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<QStringList>("boxes");
    const QString paymentError = QStringLiteral("Payment error|Unable to open Browser for your order.|plain");
    QTest::newRow("no address") << QString() << true << QStringList();
    QTest::newRow("local file") << "file:///etc" << true << QStringList{paymentError};
    QTest::newRow("browser fails") << "https://shop.test/c" << false << QStringList{paymentError};
}

void TestShopPages::confirmationRefuses()
{
    QFETCH(QString, shopUrl);
    QFETCH(bool, handler);
    QFETCH(QStringList, boxes);
    std::unique_ptr<UrlRecorder> recorder(handler ? new UrlRecorder : nullptr);
    BoxAnswerer answerer;
    addItem("One");
    cart()->setCartId("C1");
    cart()->setShopURL(shopUrl);
    auto* page = new OrderConfirmationNavigationPage(CartOrder::UploadTransfer, stack, nullptr);
    pushAtOnce(page);
    QTest::mouseClick(page->cartButton(), Qt::LeftButton);
    QTRY_COMPARE(answerer.seen, boxes);
    // After a refusal the order must stay intact, the reverse of the successful case, where items
    // and cart id are cleared.
    QCOMPARE(cart()->items().size(), 1);
    QCOMPARE(cart()->cartId(), QStringLiteral("C1"));
    if (recorder)
        QVERIFY(recorder->urls.isEmpty());
}

// A maximum of 0 puts QProgressBar into its busy state. Fraction 0.5 of 1000 bytes gives 50 of 100
// and the text for 500 bytes; 1.5 is out of range, so the bar turns busy while the text stops at
// the full 1000. Expected texts come from the formatting function itself, so they don't depend on
// the locale.
void TestShopPages::setProcessing_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qulonglong>("total");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("progressText");
    QTest::newRow("unknown") << -1.0 << 0ULL << 0 << 0 << LocalisationUtilities::humanReadableByteProgress(0, 0, 0);
    QTest::newRow("half") << 0.5 << 1000ULL << 100 << 50 << LocalisationUtilities::humanReadableByteProgress(500, 1000, 0);
    QTest::newRow("all") << 1.0 << 4096ULL << 100 << 100 << LocalisationUtilities::humanReadableByteProgress(4096, 4096, 0);
    QTest::newRow("beyond") << 1.5 << 1000ULL << 0 << 0 << LocalisationUtilities::humanReadableByteProgress(1000, 1000, 0);
}

void TestShopPages::setProcessing()
{
    QFETCH(double, fraction);
    QFETCH(qulonglong, total);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, progressText);
    TransferProgressWidget widget({{TransferProgressWidget::StartButtonText, "Go"}}, nullptr);
    widget.show();
    widget.setCanStart();
    QVERIFY(widget.startButton()->isVisible());
    QVERIFY(!widget.progressBar()->isVisible());
    Uploader::Progress progress;
    progress.kind = Uploader::Progress::Transferring;
    progress.fraction = fraction;
    progress.bytesTotal = total;
    // The markup in the headline shows that it is displayed literally, since the label must stay
    // in plain text format.
    widget.setProcessing(progress, "headline <b>x</b>");
    QVERIFY(!widget.startButton()->isVisible());
    QVERIFY(widget.progressBar()->isVisible());
    QCOMPARE(widget.progressBar()->maximum(), maximum);
    QCOMPARE(widget.progressBar()->value(), value);
    QCOMPARE(widget.progressLabel()->text(), progressText);
    QCOMPARE(widget.headlineLabel()->text(), QStringLiteral("headline <b>x</b>"));
    QCOMPARE(widget.headlineLabel()->textFormat(), Qt::PlainText);

    // An update flagged ignore must leave the widget as it was, so the earlier headline remains.
    progress.ignore = true;
    widget.setProcessing(progress, "ignored");
    QCOMPARE(widget.headlineLabel()->text(), QStringLiteral("headline <b>x</b>"));
    // Returning to the start state replaces the last headline with the default one, as the
    // constructor was given only a button text, and clears the progress text.
    widget.setCanStart();
    QCOMPARE(widget.headlineLabel()->text(), QStringLiteral("Transfer Project Data to Online Cart"));
    QVERIFY(widget.progressLabel()->text().isEmpty());
}

// Kinds are plain integers so that a value without a headline, 9, can be tried too; it gives an
// empty text. Kind 5 depends on the fraction: 0.5 becomes 50 % followed by the rate, while -1
// drops both, although the test sets a rate in every row.
void TestShopPages::transferHeadlines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("headline");
    QTest::newRow("failed") << 0 << -1.0 << "Upload failed!";
    QTest::newRow("completed") << 1 << -1.0 << "Upload completed successfully.";
    QTest::newRow("not started") << 2 << -1.0 << "Upload not started.";
    QTest::newRow("preparing") << 3 << -1.0 << "Prepare upload...";
    QTest::newRow("finalizing") << 4 << -1.0 << "Finalize upload...";
    QTest::newRow("verifying") << 6 << -1.0 << "Verifying...";
    QTest::newRow("transferring") << 5 << 0.5 << "Your Project Data is being transfered: 50 % (2.00 kB/s)";
    QTest::newRow("transferring unknown") << 5 << -1.0 << "Your Project Data is being transfered.";
    QTest::newRow("other kind") << 9 << -1.0 << "";
}

void TestShopPages::transferHeadlines()
{
    QFETCH(int, kind);
    QFETCH(double, fraction);
    QFETCH(QString, headline);
    UploadNavigationPage* page = pushUploadPage();
    Uploader::Progress progress;
    progress.kind = kind;
    progress.fraction = fraction;
    progress.rateText = QStringLiteral("2.00 kB/s");
    progress.bytesTotal = 1000;
    // Emitting the uploader's own signal exercises the page without any network traffic. The label
    // is checked right after, with no event loop in between, so the page has to update within the
    // emit.
    Q_EMIT page->uploader()->progressChanged(progress);
    QCOMPARE(page->transferWidget()->headlineLabel()->text(), headline);
}

void TestShopPages::everythingUploadedGoesStraightToConfirmation()
{
    cart()->setCartId("C1");
    CartItem* item = addItem("One", "P1", false, 2);
    // Every file is marked as sent under the id F, and the peer's cart reply lists F for project
    // P1, so local and remote state agree and nothing is left to transfer.
    for (CartItemFile* file : item->cartFiles()) {
        file->setRemoteFileId("F");
        file->setItemUploaded(true);
    }
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {remoteProject("P1", false, {"F"})}));
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
    peer.setRoute("POST /updates/order.php", 200, "");
    UploadNavigationPage* page = pushUploadPage();
    // The spy has to exist before the click, or early progress signals would be missed and the
    // emptiness check below would prove nothing.
    QSignalSpy progress(page->uploader(), &Uploader::progressChanged);
    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_VERIFY(stack->findChild<OrderConfirmationNavigationPage*>());
    QCOMPARE(eventCount(mEvents, "Submit"), 1);
    QCOMPARE(eventCount(mEvents, "UploadFinished"), 1);
    QVERIFY(!page->uploader()->isUploading());
    QVERIFY(progress.isEmpty());
    QCOMPARE(peer.count("POST " + kApi + "projects/P1/files"), 0);
}

void TestShopPages::closeIsRefusedDuringTheCommit()
{
    BoxAnswerer boxes;
    addItem("One");
    ShopPeer::Answer held{200, cartReply("C1", false, {})};
    // Holding the answer to the cart request keeps the commit running for as long as the test
    // needs to try closing and going back.
    held.hold = true;
    peer.setRoute("POST " + kApi + "carts", {held});
    UploadNavigationPage* page = pushUploadPage();
    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    // Waits until the request has really reached the peer; only then is the commit known to be
    // under way.
    QTRY_COMPARE(peer.heldCount(), 1);
    // allowsClose and allowsPop are more than queries: each refusal also shows the warning, so two
    // calls leave two boxes.
    QVERIFY(!page->allowsClose());
    QCOMPARE(boxes.seen, QStringList{"Warning|Upload is in progress. You can not go back.|plain"});
    QVERIFY(!page->allowsPop());
    QCOMPARE(boxes.seen.size(), 2);
    // The commit ends (the project request fails) and the page is ready again.
    peer.release();
    QTRY_COMPARE(boxes.seen.size(), 3);
    QVERIFY2(boxes.seen.last().startsWith(QStringLiteral("Upload failed!|An API error")), qPrintable(boxes.seen.last()));
    QVERIFY(page->transferWidget()->startButton()->isVisible());
    QVERIFY(page->allowsClose());
    // Allowing the close adds no box, so the count stays at the two warnings and the one failure
    // message.
    QCOMPARE(boxes.seen.size(), 3);
}

void TestShopPages::commitFailure_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("with text") << "boom <b>x</b>" << QStringList{"Upload failed!|boom <b>x</b>|plain"};
    // A failure without a text returns the page to its start state without showing an empty box.
    QTest::newRow("without text") << QString() << QStringList();
}

void TestShopPages::commitFailure()
{
    QFETCH(QString, error);
    QFETCH(QStringList, boxes);
    BoxAnswerer answerer;
    UploadNavigationPage* page = pushUploadPage();
    // Puts the widget into its busy state first, so that the visible start button below proves
    // that the failure handler reset it.
    page->transferWidget()->setProcessing(Uploader::Progress(), "busy");
    Q_EMIT page->findChild<PrestaHandler*>()->commitOrderFinished(false, true, error);
    // A fixed wait is needed for the row that expects no box: polling would match the empty list
    // at once, before a late box could appear.
    QTest::qWait(200);
    QCOMPARE(answerer.seen, boxes);
    QVERIFY(page->transferWidget()->startButton()->isVisible());
    QVERIFY(page->allowsClose());
}

// The first file passes all its steps: it is registered as F1, stored and confirmed by PATCH. The
// second is registered as F2 but storing it fails with 500, which ends the upload with a single
// box.
void TestShopPages::uploadFailureKeepsTheSentFiles()
{
    BoxAnswerer boxes;
    CartItem* item = addItem("One", "P1", false, 2);
    cart()->setCartId("C1");
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {remoteProject("P1", false)}));
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
    peer.setRoute("POST /updates/order.php", 200, "");
    // Two answers for one route, one for each file, in sending order. Their addresses point back
    // to the peer, so the file contents arrive there as well.
    peer.setRoute("POST " + kApi + "projects/P1/files",
                  {{200, json({{"data", QVariantMap{{"id", "F1"}, {"url", peer.url("/store/1")}}}})},
                   {200, json({{"data", QVariantMap{{"id", "F2"}, {"url", peer.url("/store/2")}}}})}});
    peer.setRoute("PUT /store/1", 200, "");
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F1", 200, "{}");
    peer.setRoute("PUT /store/2", 500, "");
    UploadNavigationPage* page = pushUploadPage();
    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 20000);
    QCOMPARE(boxes.seen.first(),
             QStringLiteral("Upload failed!|An Error occoured while uploading your order. Please try again later.|plain"));
    QVERIFY(page->transferWidget()->startButton()->isVisible());
    // The first file keeps its uploaded mark after the failure, so a new attempt need not send it
    // again. The cart id must also be in the saved cart, not just in memory.
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    QVERIFY(!item->cartFiles().at(1)->itemUploaded());
    QVERIFY(savedCart().contains("cartId=\"C1\""));
    QVERIFY(!stack->findChild<OrderConfirmationNavigationPage*>());
}

// The cart holds an item, so an empty cart can't be the reason for the silence. The 300 ms wait
// gives a delayed start the chance to show up as a request or an event.
void TestShopPages::nothingStartsByItself()
{
    addItem("One");
    UploadNavigationPage* page = pushUploadPage();
    QCOMPARE(page->title(), QStringLiteral("Upload"));
    QVERIFY(page->backButtonEnabled());
    QVERIFY(!page->toolBar->nextButton->isVisible());
    QCOMPARE(page->transferWidget()->startButton()->text(), QStringLiteral("Start upload"));
    QTest::qWait(300);
    QVERIFY(peer.requests().isEmpty());
    QVERIFY(mEvents.isEmpty());
}

int main(int argc, char** argv)
{
    // Both variables must be set before Qt WebEngine starts, because it reads them at startup;
    // later changes would have no effect.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication app(argc, argv);
    TestShopPages test;
    // qExec returns 0 only if no test failed, so the process exit code tells the calling test
    // runner the result.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shoppages.moc"
