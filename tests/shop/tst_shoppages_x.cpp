// The upload page on a real X server: Start upload clicked as a user does, the progress shown
// while the storage holds its answer, then the confirmation's button hands the online cart to
// the browser.
#include "WizardFixture.h"

#include "order/OrderConfirmationNavigationPage.h"
#include "order/TransferProgressWidget.h"
#include "order/UploadNavigationPage.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QProgressBar>

class TestShopPagesX : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void uploadThenOpenTheOnlineCart();
};

void TestShopPagesX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    startPeer();
}

void TestShopPagesX::uploadThenOpenTheOnlineCart()
{
    UrlRecorder recorder;
    makeWindow();
    cart()->setCartId("C1");
    CartItem* item = addItem("Trip", "P1", false, 1);
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {remoteProject("P1", false)}));
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", 200, "{}");
    peer.setRoute("POST /updates/order.php", 200, "");
    peer.setRoute("POST " + kApi + "projects/P1/files", 200,
                  json({{"data", QVariantMap{{"id", "F1"}, {"url", peer.url("/store/1")}}}}));
    ShopPeer::Answer held{200, ""};
    held.hold = true;
    peer.setRoute("PUT /store/1", {held});
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F1", 200, "{}");

    auto* page = new UploadNavigationPage(stack, nullptr);
    pushAtOnce(page);
    TransferProgressWidget* transfer = page->transferWidget();
    QProgressBar* bar = transfer->progressBar();
    QVERIFY(transfer->startButton()->isVisible());
    const QRect startArea(transfer->startButton()->mapTo(window.get(), QPoint(0, 0)), transfer->startButton()->size());
    const QImage startBefore = window->grab(startArea).toImage();

    QTest::mouseClick(transfer->startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(peer.heldCount(), 1, 20000);
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!transfer->startButton()->isVisible());
    // The bar spans the page in a thin strip, and the button's place no longer shows the button.
    const QImage during = window->grab(QRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size())).toImage();
    QCOMPARE(during.height(), 5);
    QVERIFY(during.width() > window->width() / 2);
    QVERIFY(window->grab(startArea).toImage() != startBefore);

    peer.release();
    OrderConfirmationNavigationPage* confirmation = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirmation = stack->findChild<OrderConfirmationNavigationPage*>()), 20000);
    QTRY_VERIFY(confirmation->cartButton()->isVisible());
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    // Once the page has slid in, the button lies inside the window and is drawn there.
    auto buttonArea = [&] {
        return QRect(confirmation->cartButton()->mapTo(window.get(), QPoint(0, 0)), confirmation->cartButton()->size());
    };
    QTRY_VERIFY(window->rect().contains(buttonArea()));
    const QImage button = window->grab(buttonArea()).toImage();
    QCOMPARE(button.size(), confirmation->cartButton()->size());

    QTest::mouseClick(confirmation->cartButton(), Qt::LeftButton);
    QCOMPARE(recorder.urls, QList<QUrl>({QUrl("https://shop.test/c/C1?utm_source=folvane")}));
    QVERIFY(cart()->items().isEmpty());
}

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication app(argc, argv);
    TestShopPagesX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shoppages_x.moc"
