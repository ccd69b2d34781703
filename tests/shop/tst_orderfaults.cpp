// Faults on the order road: the shop or the storage failing in the middle of an upload, and the
// wizard closing while the print files are being rendered.

#include "WizardFixture.h"
#include "pdf/PdfFixtures.h"

#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"

#include "order/OrderConfirmationNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfRenderRunner.h"
#include "order/TransferProgressWidget.h"
#include "order/UploadNavigationPage.h"
#include "platform/PrivateTempDirectory.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {

const QString kUploadFailed =
    QStringLiteral("Upload failed!|An Error occoured while uploading your order. Please try again later.|plain");

QVariantMap fileInfo(const QString& id, const QString& url)
{
    return {{QStringLiteral("data"), QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("url"), url}}}};
}

} // namespace

Q_DECLARE_METATYPE(ShopPeer::Answer)

class TestOrderFaults : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void shopUnavailableOnce_data();
    void shopUnavailableOnce();
    void shopUnavailableAtTheCommit();
    void storageDropsTheConnection();
    void aLineTheShopDoesNotTakeBlocksNoOther();
    void eachSentFileIsKeptAtOnce();
    void closedWhileThePrintFilesRender();

private:
    // A cart "C1" holding one item of two files in project "P1", and the shop's answers around them.
    CartItem* setUpOrder(const QList<ShopPeer::Answer>& fileInfos, const QList<ShopPeer::Answer>& secondStore);
    UploadNavigationPage* pushUploadPage();
    void expectTheCartKeepsItsItem(CartItem* item);
};

void TestOrderFaults::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    // Projects are made in the program's private temporary folder.
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
    startPeer();
}

void TestOrderFaults::init()
{
    resetCart();
    peer.clearLog();
    makeWindow();
}

void TestOrderFaults::cleanup()
{
    peer.release();
    window.reset();
    resetCart();
}

void TestOrderFaults::cleanupTestCase()
{
    QThreadPool::globalInstance()->waitForDone();
}

CartItem* TestOrderFaults::setUpOrder(const QList<ShopPeer::Answer>& fileInfos, const QList<ShopPeer::Answer>& secondStore)
{
    CartItem* item = addItem("One", "P1", false, 2);
    cart()->setCartId("C1");
    cart()->save();
    // The second commit finds the first file the shop was told about.
    peer.setRoute("GET " + kApi + "carts/C1", {{200, cartReply("C1", false, {remoteProject("P1", false)})},
                                               {200, cartReply("C1", false, {remoteProject("P1", false, {"F1"})})}});
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
    peer.setRoute("POST /updates/order.php", 200, "");
    peer.setRoute("POST " + kApi + "projects/P1/files", fileInfos);
    peer.setRoute("PUT /store/1", 200, "");
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F1", 200, "{}");
    peer.setRoute("PUT /store/2", secondStore);
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F2", 200, "{}");
    return item;
}

UploadNavigationPage* TestOrderFaults::pushUploadPage()
{
    pushAtOnce(new WizardNavigationPage(stack, nullptr));
    auto* page = new UploadNavigationPage(stack, nullptr);
    pushAtOnce(page);
    return page;
}

void TestOrderFaults::expectTheCartKeepsItsItem(CartItem* item)
{
    QCOMPARE(cart()->items().size(), 1);
    QVERIFY(cart()->items().first() == item);
    // On disk too: the saved cart still names the item and both of its files, which are still there.
    const QByteArray saved = savedCart();
    QVERIFY2(saved.contains("title=\"One\""), saved.constData());
    QVERIFY2(saved.contains("remoteProjectId=\"P1\""), saved.constData());
    QVERIFY(saved.contains("cartId=\"C1\""));
    for (const CartItemFile* file : item->cartFiles()) {
        QVERIFY2(saved.contains(QFileInfo(file->localPath()).fileName().toUtf8()), qPrintable(file->localPath()));
        QCOMPARE(QFileInfo(file->localPath()).size(), file->fileSize());
    }
}

void TestOrderFaults::shopUnavailableOnce_data()
{
    const ShopPeer::Answer first{200, json(fileInfo("F1", peer.url("/store/1")))};
    const ShopPeer::Answer second{200, json(fileInfo("F2", peer.url("/store/2")))};
    const ShopPeer::Answer unavailable{503, "{}"};
    QTest::addColumn<QList<ShopPeer::Answer>>("fileInfos");
    QTest::addColumn<QList<ShopPeer::Answer>>("secondStore");
    QTest::newRow("asking where the second file goes") << QList<ShopPeer::Answer>{first, unavailable, second}
                                                       << QList<ShopPeer::Answer>{{200, ""}};
    QTest::newRow("sending the second file") << QList<ShopPeer::Answer>{first, second, second}
                                             << QList<ShopPeer::Answer>{unavailable, {200, ""}};
}

void TestOrderFaults::shopUnavailableOnce()
{
    QFETCH(QList<ShopPeer::Answer>, fileInfos);
    QFETCH(QList<ShopPeer::Answer>, secondStore);
    BoxAnswerer boxes;
    CartItem* item = setUpOrder(fileInfos, secondStore);
    UploadNavigationPage* page = pushUploadPage();

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 20000);
    QCOMPARE(boxes.seen.first(), kUploadFailed);
    QTRY_VERIFY(page->transferWidget()->startButton()->isVisible());
    QVERIFY(!stack->findChild<OrderConfirmationNavigationPage*>());
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    QVERIFY(!item->cartFiles().at(1)->itemUploaded());
    expectTheCartKeepsItsItem(item);

    // Started again, the order is completed and the file already sent is not sent again.
    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(peer.count("PUT /store/1"), 1);
    int completeSecond = 0;
    for (const ShopPeer::Request& request : peer.requests())
        completeSecond += request.route() == "PUT /store/2" && request.body.size() == item->cartFiles().at(1)->fileSize();
    QCOMPARE(peer.count("PUT /store/2"), int(secondStore.size()));
    QVERIFY(completeSecond >= 1);
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    QVERIFY(item->cartFiles().at(1)->itemUploaded());
    expectTheCartKeepsItsItem(item);
    QCOMPARE(savedCart().count("itemUploaded=\"1\""), 2);
}

void TestOrderFaults::shopUnavailableAtTheCommit()
{
    BoxAnswerer boxes;
    // The first file went out in an earlier upload that stopped after it.
    CartItem* item = setUpOrder({{200, json(fileInfo("F2", peer.url("/store/2")))}}, {{200, ""}});
    item->cartFiles().at(0)->setRemoteFileId("F1");
    item->cartFiles().at(0)->setItemUploaded(true);
    cart()->save();
    peer.setRoute("GET " + kApi + "carts/C1", {{503, "{}"}, {200, cartReply("C1", false, {remoteProject("P1", false, {"F1"})})}});
    // A shop that is asked for a new cart would give one without the files already sent.
    peer.setRoute("POST " + kApi + "carts", 200, cartReply("C2", false, {}));
    UploadNavigationPage* page = pushUploadPage();

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 20000);
    // The network's own account of the failure, as for any cart request that fails.
    QVERIFY2(boxes.seen.first().startsWith(QStringLiteral("Upload failed!|")), qPrintable(boxes.seen.first()));
    QVERIFY2(boxes.seen.first().contains(QStringLiteral("server replied")), qPrintable(boxes.seen.first()));
    QTRY_VERIFY(page->transferWidget()->startButton()->isVisible());
    QCOMPARE(peer.count("POST " + kApi + "carts"), 0);
    QCOMPARE(cart()->cartId(), QStringLiteral("C1"));
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    expectTheCartKeepsItsItem(item);

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(peer.count("PUT /store/1"), 0);
    QCOMPARE(peer.count("PUT /store/2"), 1);
    QCOMPARE(peer.count("POST " + kApi + "carts"), 0);
    expectTheCartKeepsItsItem(item);
    QCOMPARE(savedCart().count("itemUploaded=\"1\""), 2);
}

void TestOrderFaults::storageDropsTheConnection()
{
    BoxAnswerer boxes;
    ShopPeer::Answer dropped;
    dropped.drop = true;
    const ShopPeer::Answer second{200, json(fileInfo("F2", peer.url("/store/2")))};
    CartItem* item = setUpOrder({{200, json(fileInfo("F1", peer.url("/store/1")))}, second, second},
                                {dropped, {200, ""}});
    UploadNavigationPage* page = pushUploadPage();

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.seen.isEmpty() || stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
    if (!boxes.seen.isEmpty()) {
        // The upload failed with its message; the file is sent again on the next start.
        QCOMPARE(boxes.seen, QStringList{kUploadFailed});
        QVERIFY(!item->cartFiles().at(1)->itemUploaded());
        expectTheCartKeepsItsItem(item);
        QTRY_VERIFY(page->transferWidget()->startButton()->isVisible());
        QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
        QCOMPARE(boxes.seen.size(), 1);
    }
    // Either way the dropped file went out twice, the first once, and the order is whole.
    QCOMPARE(peer.count("PUT /store/1"), 1);
    QCOMPARE(peer.count("PUT /store/2"), 2);
    QCOMPARE(peer.count("PATCH " + kApi + "projects/P1/files/F2"), 1);
    QVERIFY(item->cartFiles().at(1)->itemUploaded());
    expectTheCartKeepsItsItem(item);
}

void TestOrderFaults::aLineTheShopDoesNotTakeBlocksNoOther()
{
    BoxAnswerer boxes;
    // The first line's product has left the catalogue; the second is a product the shop offers.
    CartItem* gone = addItem("Gone");
    gone->setProduct(nullptr);
    CartItem* acryl = addItem("Acryl");
    if (Product* product = ProductManager::instance()->productForId(QStringLiteral("acryl_40x30")))
        acryl->setProduct(product);
    cart()->save();
    peer.setRoute("POST " + kApi + "carts", 200, cartReply("C1", false, {}));
    peer.setRoute("POST " + kApi + "projects", 200, R"({"data":{"id":"P1","price":30}})");
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
    peer.setRoute("POST /updates/order.php", 200, "");
    peer.setRoute("POST " + kApi + "projects/P1/files", 200, json(fileInfo("F1", peer.url("/store/1"))));
    peer.setRoute("PUT /store/1", 200, "");
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F1", 200, "{}");
    UploadNavigationPage* page = pushUploadPage();

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().startsWith(QStringLiteral("Not part of this order|")), qPrintable(boxes.seen.first()));
    QVERIFY2(boxes.seen.first().contains(QStringLiteral("\u2022 Gone")), qPrintable(boxes.seen.first()));
    QVERIFY(!boxes.seen.first().contains(QStringLiteral("Acryl")));
    QCOMPARE(peer.count("PUT /store/1"), 1);
    QCOMPARE(peer.count("POST " + kApi + "projects"), 1);
    for (const ShopPeer::Request& request : peer.requests())
        QVERIFY2(!request.path.contains(QStringLiteral("//")), qPrintable(request.route()));
    QVERIFY(acryl->cartFiles().first()->itemUploaded());
    QVERIFY(!gone->cartFiles().first()->itemUploaded());
    // The line that could not be ordered stays in the cart, with its file.
    QCOMPARE(cart()->items().size(), 2);
    QVERIFY(savedCart().contains("title=\"Gone\""));
    QVERIFY(QFileInfo(gone->cartFiles().first()->localPath()).isFile());
}

void TestOrderFaults::eachSentFileIsKeptAtOnce()
{
    BoxAnswerer boxes;
    ShopPeer::Answer held{200, ""};
    held.hold = true;
    CartItem* item = setUpOrder({{200, json(fileInfo("F1", peer.url("/store/1")))},
                                 {200, json(fileInfo("F2", peer.url("/store/2")))}},
                                {held});
    UploadNavigationPage* page = pushUploadPage();

    QTest::mouseClick(page->transferWidget()->startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(peer.heldCount(), 1, 20000);
    // While the second file is on its way, the cart on disk already holds the first as sent: a
    // run cut off now sends only the second again.
    QTRY_COMPARE_WITH_TIMEOUT(savedCart().count("itemUploaded=\"1\""), 1, 10000);
    QVERIFY(savedCart().contains("remoteFileId=\"F1\""));
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    QVERIFY(!item->cartFiles().at(1)->itemUploaded());

    peer.release();
    QTRY_VERIFY_WITH_TIMEOUT(stack->findChild<OrderConfirmationNavigationPage*>(), 20000);
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(savedCart().count("itemUploaded=\"1\""), 2);
    expectTheCartKeepsItsItem(item);
}

void TestOrderFaults::closedWhileThePrintFilesRender()
{
    // One item already in the cart, saved; its file is all the cart folder holds.
    CartItem* earlier = addItem("Earlier");
    cart()->save();
    const QByteArray cartBefore = savedCart();
    const QStringList folderBefore = QDir(ApplicationDirectories::cartDirectory()).entryList(QDir::Files);
    QVERIFY(folderBefore.contains(QStringLiteral("Earlier_0.qkd")));

    const auto product = makeProduct(QStringLiteral("photoprint"));
    QList<Sheet*> sheets;
    for (int i = 0; i < 60; ++i)
        sheets << colouredSheet(QColor::fromHsv(i * 37 % 360, 200, 220));
    const auto project = std::make_unique<Project>();
    QString error;
    QVERIFY2(project->createFile(&error), qPrintable(error));
    project->setProduct(product.get());
    project->appendSheets(sheets);
    QVERIFY(project->save());
    const QString projectPath = project->dbFile()->filePath();
    const QByteArray projectBefore = fileBytes(projectPath);
    QVERIFY(!projectBefore.isEmpty());

    // The order wizard renders into the cart folder, as it does for a real order.
    auto* page = new PdfCreationNavigationPage(PdfCreationNavigationPage::defaultRenderInfo(project.get()), nullptr, stack);
    pushAtOnce(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Rendering, 60000);
    // Some print file is being written now; quitting takes the wizard down with its window.
    window.reset();

    QThreadPool::globalInstance()->waitForDone();
    QTRY_COMPARE_WITH_TIMEOUT(QDir(ApplicationDirectories::cartDirectory()).entryList(QDir::Files), folderBefore, 60000);
    QTest::qWait(300);
    QCOMPARE(QDir(ApplicationDirectories::cartDirectory()).entryList(QDir::Files), folderBefore);
    QCOMPARE(cart()->items().size(), 1);
    QVERIFY(cart()->items().first() == earlier);
    QCOMPARE(savedCart(), cartBefore);
    QCOMPARE(fileBytes(projectPath), projectBefore);
}

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestOrderFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orderfaults.moc"
