/*
 * Drives the rows of the order cart, the cart page and the page that checks the online cart, with
 * a local peer answering the web requests. The tests share one cart, one peer and one list of
 * recorded events, which are reset around each test, so the order of the tests does not matter.
 * Row tests build a row widget straight from a cart item, while page tests fill the cart first and
 * then push a page on the window's stack. Message boxes are answered by a helper that also notes
 * what they said, so a test can compare the wording.
 */
#include "WizardFixture.h"

#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/OrderQuantity.h"
#include "model/catalogue/Product.h"
#include "online/NewsPageLoader.h"
#include "order/CartItemWidget.h"
#include "order/CartOrderTotalsWidget.h"
#include "order/CartViewNavigationPage.h"
#include "order/CheckCartNavigationPage.h"
#include "order/UploadNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/BoldLabel.h"
#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/QuantitySpinBox.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class TestCartPages : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // item row
    void zeroCopies_data();
    void zeroCopies();
    void copiesFollowTheStep();
    void copiesMaximum_data();
    void copiesMaximum();
    void titleEditing();
    void separatorsAndPositions();
    void itemWithoutProduct();
    void checkBoxOptions_data();
    void checkBoxOptions();

    // cart page
    void emptyCart();
    void emptyListButton_data();
    void emptyListButton();
    void copiesChangeTheTotalWithoutRebuilding();
    void maintenanceActive_data();
    void maintenanceActive();
    void failedMaintenanceCheckLeadsToUpload();
    void foreignProbeDoesNotPush();

    // check-cart page
    void checkCartRoads_data();
    void checkCartRoads();
    void closeRefusedDuringTheCheck();

private:
    CartViewNavigationPage* showCartPage();
    // One entry per recorded event: category, action, label and value. The connection made in
    // initTestCase() fills it, init() empties it, and emptyListButton() counts in it.
    QList<QList<QVariant>> mEvents;
};

void TestCartPages::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    startPeer();
    // Connected once for the whole run. Doing this in init() would add a further connection per
    // test and record an event several times.
    connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
            [this](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString& label, int value) {
                mEvents << QList<QVariant>{int(category), action, label, value};
            });
}

void TestCartPages::init()
{
    resetCart();
    peer.clearLog();
    mEvents.clear();
    makeWindow();
}

void TestCartPages::cleanup()
{
    // A test that fails while an answer is held returns before its own release(), so the peer is
    // let go here, before the window is destroyed.
    peer.release();
    window.reset();
    resetCart();
}

// Pushes a cart page on the stack and waits until its tool bar shows. Callers put their items in
// the cart beforehand, so the page starts with them.
CartViewNavigationPage* TestCartPages::showCartPage()
{
    auto* page = new CartViewNavigationPage(nullptr, stack, nullptr);
    pushAtOnce(page);
    // QTRY_VERIFY leaves its function with a plain return, which does not compile in a function
    // returning a pointer. The lambda gives it a void function to leave; after a failure the page
    // is still returned.
    [&] { QTRY_VERIFY(page->toolBar->isVisible()); }();
    return page;
}

// Item row

void TestCartPages::zeroCopies_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("declined") << int(QMessageBox::No) << false;
    QTest::newRow("accepted") << int(QMessageBox::Yes) << true;
}

// Setting the copies to 0 is a request to remove the item, which has to be confirmed. Declining
// puts the quantity at the product's minimum, not back at the 3 set here; accepting removes the
// item together with its file.
void TestCartPages::zeroCopies()
{
    QFETCH(int, answer);
    QFETCH(bool, removed);
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::StandardButton(answer);
    CartItem* item = addItem("Trip");
    item->setQuantity(3);
    // Path and minimum are read in advance, because the item may be gone after the box is
    // answered.
    const QString file = item->cartFiles().at(0)->localPath();
    const int minimum = item->product()->orderQuantity().min;
    // With the old save file deleted, its presence afterwards proves that this change saved the
    // cart, whichever answer was given.
    QFile::remove(cart()->cartSaveFilePath());
    std::unique_ptr<CartItemWidget> row(item->widget(true));
    QSignalSpy changed(cart(), &CartOrder::quantityChanged);
    QSignalSpy gone(row.get(), &CartItemWidget::cartItemRemoved);
    // The question is asked and answered inside setValue(), so the checks can follow without
    // waiting.
    row->copiesBox()->setValue(0);
    QCOMPARE(boxes.seen, QStringList{"remove position|Do you want to delete the position Trip from the cart?|plain"});
    QVERIFY(QFile::exists(cart()->cartSaveFilePath()));
    if (removed) {
        QCOMPARE(gone.size(), 1);
        QVERIFY(cart()->items().isEmpty());
        QVERIFY(!QFile::exists(file));
    } else {
        QCOMPARE(gone.size(), 0);
        QCOMPARE(item->quantity(), quint64(minimum));
        QCOMPARE(row->copiesBox()->value(), minimum);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(row->subtotalLabel()->text(), item->subTotal(false).valueForHumans());
        QCOMPARE(row->unitPriceLabel()->text(), item->oneAtDescription(false));
    }
}

// A quantity off the step is taken over while it is being entered and corrected when editing ends.
// With step 5, 13 goes down to 10, although 15 is nearer.
void TestCartPages::copiesFollowTheStep()
{
    CartItem* item = addItem("Trip");
    item->setQuantity(1);
    std::unique_ptr<CartItemWidget> row(item->widget(true));
    row->copiesBox()->setSingleStep(5);
    row->copiesBox()->setValue(13);
    QCOMPARE(item->quantity(), 13ULL);
    // setValue() does not emit editingFinished, so the end of the input is signalled by hand.
    Q_EMIT row->copiesBox()->editingFinished();
    QCOMPARE(row->copiesBox()->value(), 10);
    QCOMPARE(item->quantity(), 10ULL);
}

// A max of -1 stands for no maximum of the product's own, and the limit then differs with min and
// step. The first two rows fit 500 * min * step, as in 500 * 2 * 4 = 4000; for 5 and 5 that would
// give 12500, but 10000 is expected. A maximum set on the product is returned as it is.
void TestCartPages::copiesMaximum_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("defaults") << 1 << 1 << -1 << 500;
    QTest::newRow("min 2 step 4") << 2 << 4 << -1 << 4000;
    QTest::newRow("min 5 step 5") << 5 << 5 << -1 << 10000;
    QTest::newRow("own maximum") << 3 << 1 << 10 << 10;
}

void TestCartPages::copiesMaximum()
{
    QFETCH(int, min);
    QFETCH(int, step);
    QFETCH(int, max);
    QFETCH(int, expected);
    OrderQuantity quantity;
    quantity.min = min;
    quantity.step = step;
    quantity.max = max;
    QCOMPARE(CartItemWidget::copiesMaximum(quantity), expected);
}

// An emptied title is refused: the item keeps "Old" and still counts as unchanged. A real new
// title is stored, and the field's titlenotchanged property turns false.
void TestCartPages::titleEditing()
{
    CartItem* item = addItem("Old");
    // Starts from the unchanged state, so that the property below can be seen to switch.
    item->setTitleChanged(false);
    std::unique_ptr<CartItemWidget> row(item->widget(true));
    QLineEdit* title = row->titleEdit();
    QCOMPARE(title->property("titlenotchanged").toBool(), true);
    QVERIFY(!title->isReadOnly());
    title->clear();
    Q_EMIT title->editingFinished();
    QCOMPARE(item->title(), QStringLiteral("Old"));
    QVERIFY(!item->titleChanged());
    QCOMPARE(title->property("titlenotchanged").toBool(), true);
    title->setText("Trip");
    Q_EMIT title->editingFinished();
    QCOMPARE(item->title(), QStringLiteral("Trip"));
    QCOMPARE(title->property("titlenotchanged").toBool(), false);

    std::unique_ptr<CartItemWidget> readOnly(item->widget(false));
    QVERIFY(readOnly->titleEdit()->isReadOnly());
    // The row is never shown, so isVisible() would be false for its children whatever their state.
    // isHidden() tells whether the button itself was hidden.
    QVERIFY(readOnly->trashButton()->isHidden());
}

// The first row has no splitter, the third one has. Positions count from 1 in cart order.
void TestCartPages::separatorsAndPositions()
{
    addItem("One");
    addItem("Two");
    CartItem* third = addItem("Three");
    std::unique_ptr<CartItemWidget> first(cart()->items().first()->widget(true));
    std::unique_ptr<CartItemWidget> last(third->widget(true));
    QVERIFY(!first->findChild<QWidget*>("cartItemWidgetItemSplitter"));
    QVERIFY(last->findChild<QWidget*>("cartItemWidgetItemSplitter"));
    QCOMPARE(first->positionLabel()->text(), QStringLiteral("1."));
    QCOMPARE(last->positionLabel()->text(), QStringLiteral("3."));

    // An item that was never added to the cart gets position 0. It is declared before its row, so
    // the row is destroyed first.
    CartItem loose;
    loose.setTitle("Loose");
    std::unique_ptr<CartItemWidget> outside(loose.widget(true));
    QCOMPARE(outside->positionLabel()->text(), QStringLiteral("0."));
}

// An item may lose its product and its date. The row must still be built, without copies and
// subtotal but with the trash button, so the item can be removed, and it adds nothing to the
// total.
void TestCartPages::itemWithoutProduct()
{
    CartItem* item = addItem("Gone");
    item->setProduct(nullptr);
    item->setInfoPlacedInCartDate(QDateTime());
    std::unique_ptr<CartItemWidget> row(item->widget(true));
    QVERIFY(row->copiesBox()->isHidden());
    QVERIFY(row->subtotalLabel()->isHidden());
    QVERIFY(!row->trashButton()->isHidden());
    QCOMPARE(row->findChild<QLabel*>("dateLabel")->text(), QString());
    QCOMPARE(cart()->total(false), 0.0);
}

void TestCartPages::checkBoxOptions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("not checked") << "not-checked" << "No";
    QTest::newRow("checked") << "eBook-true" << "Yes";
}

void TestCartPages::checkBoxOptions()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    CartItem* item = addItem("Book");
    Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(book);
    item->setProduct(book);
    // Without this attribute in the product's visible list the search below could not find its
    // caption, so the test is skipped instead of failing over catalogue data.
    if (!book->attributeNamesVisibleForHumans().contains(AttributeName::eBook))
        QSKIP("the e-book is not listed for this product");
    AttributeValue value = book->defaultAttributeValue(AttributeName::eBook);
    value.setKind(AttributeName::eBook);
    value.insert(AttributeValue::kIdKey, id);
    // Marks the value as a check box, whose id is shown as Yes or No: not-checked gives No,
    // eBook-true gives Yes.
    value.insert(AttributeValue::kIsCheckBoxAttributeKey, QStringLiteral("1"));
    item->setProductAttributes({{AttributeName::eBook, value}});
    std::unique_ptr<CartItemWidget> row(item->widget(true));
    // The captions in the row's options end with a colon, so the expected one gets it the same
    // way.
    const QString caption = addDoubleDotIfNeeded(book->localizedAttributeName(AttributeName::eBook));
    bool found = false;
    for (const auto& option : row->options()) {
        if (option.first == caption) {
            QCOMPARE(option.second, shown);
            found = true;
        }
        // The kinds shown elsewhere are never listed.
        QVERIFY(option.first != addDoubleDotIfNeeded(book->localizedAttributeName(AttributeName::CoverMaterial)));
    }
    // Needed because the comparison in the loop is not reached when no caption matches.
    QVERIFY(found);
    QCOMPARE(row->options().first().first, QStringLiteral("Producttitle:"));
}

// Cart page

void TestCartPages::emptyCart()
{
    CartViewNavigationPage* page = showCartPage();
    QVERIFY(page->emptyLabel()->isVisible());
    QVERIFY(!page->listWidget()->isVisible());
    QVERIFY(!page->totalsWidget()->isVisible());
    QCOMPARE(page->toolBar->nextButton->text(), QStringLiteral("Start Data Transfer"));
    QVERIFY(!page->toolBar->nextButton->isEnabled());
    QCOMPARE(page->title(), QStringLiteral("Upload List"));
    QVERIFY(stack->titleBar()->backButton()->isHidden());
}

void TestCartPages::emptyListButton_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestCartPages::emptyListButton()
{
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::StandardButton(answer);
    addItem("One");
    addItem("Two");
    CartViewNavigationPage* page = showCartPage();
    QCOMPARE(page->listWidget()->count(), 2);
    // The caller owns the corner widget, so the test deletes it.
    std::unique_ptr<QWidget> corner(page->cornerWidget());
    QCOMPARE(corner->objectName(), QStringLiteral("CartEmptyListButton"));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(corner.get()), Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().startsWith(QStringLiteral("remove all positions|")));
    QCOMPARE(cart()->items().isEmpty(), emptied);
    QCOMPARE(page->emptyLabel()->isVisible(), emptied);
    QCOMPARE(page->toolBar->nextButton->isEnabled(), !emptied);
    // The event is recorded when the list is really emptied, not when the question is declined.
    QCOMPARE(eventCount(mEvents, "RemoveAllFromUploadlist"), emptied ? 1 : 0);
}

// Changing copies updates the row and the sum in place. The cart starts at 10 + 2.5 = 12.5; three
// copies of the second item make its subtotal 7.5 and the total 17.5.
void TestCartPages::copiesChangeTheTotalWithoutRebuilding()
{
    CartItem* first = addItem("One");
    CartItem* second = addItem("Two");
    first->setPrice(10);
    second->setPrice(2.5);
    first->setQuantity(1);
    second->setQuantity(1);
    CartViewNavigationPage* page = showCartPage();
    // List rows count from 0, so this is the second item.
    auto* row = qobject_cast<CartItemWidget*>(page->listWidget()->itemWidget(page->listWidget()->item(1)));
    QVERIFY(row);
    QCOMPARE(page->totalsWidget()->totalLabel()->text(), Price(12.5).valueForHumans());
    row->copiesBox()->setValue(3);
    QCOMPARE(row->subtotalLabel()->text(), Price(7.5).valueForHumans());
    QCOMPARE(page->totalsWidget()->totalLabel()->text(), Price(17.5).valueForHumans());
    // The same pointer shows that the list kept its row. A rebuild would replace the very widget
    // whose spin box is being changed.
    QCOMPARE(page->listWidget()->itemWidget(page->listWidget()->item(1)), row);
}

void TestCartPages::maintenanceActive_data()
{
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<QString>("text");
    // The XML reader turns the entities into real angle brackets. The box has to show them as
    // plain text and not as italics.
    QTest::newRow("own text") << QByteArray("<m active=\"yes\" en=\"Down &lt;i&gt;now&lt;/i&gt;\"/>") << "Down <i>now</i>";
    QTest::newRow("no text") << QByteArray("<m active=\"yes\"/>") << "Server Maintenance is active. Please try again later.";
}

// An active maintenance notice stops the way to the upload: its text appears, the button is ready
// for another try and no upload page is pushed.
void TestCartPages::maintenanceActive()
{
    QFETCH(QByteArray, notice);
    QFETCH(QString, text);
    BoxAnswerer boxes;
    peer.setRoute("GET /updates/maintenance-presta.xml", 200, notice);
    addItem("One");
    CartViewNavigationPage* page = showCartPage();
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    // The notice arrives through the event loop after the click, so the box is waited for.
    QTRY_COMPARE(boxes.seen, QStringList{"Server Maintenance|" + text + "|plain"});
    QVERIFY(page->toolBar->nextButton->isEnabled());
    QVERIFY(!page->toolBar->nextButton->isProgressRunning());
    QVERIFY(!stack->findChild<UploadNavigationPage*>());
}

// A maintenance check that fails, here with status 503, does not hold the customer up: the page
// goes on as if there were no maintenance.
void TestCartPages::failedMaintenanceCheckLeadsToUpload()
{
    peer.setRoute("GET /updates/maintenance-presta.xml", 503, "");
    addItem("One");
    CartViewNavigationPage* page = showCartPage();
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    // Checked directly after the click, while the answer is still pending: the button is disabled
    // during the check, so it cannot be started twice.
    QVERIFY(!page->toolBar->nextButton->isEnabled());
    QTRY_VERIFY(stack->findChild<UploadNavigationPage*>());
    QVERIFY(page->toolBar->nextButton->isEnabled());
    QVERIFY(!page->toolBar->nextButton->isProgressRunning());
    QVERIFY(peer.routes().contains(QStringLiteral("GET /updates/maintenance-presta.xml")));
    // The second request, for the upload news page, comes before the upload page is shown.
    QVERIFY(!peer.routes().filter(QStringLiteral("newspage_upload")).isEmpty());
}

// The loader is a shared instance, so its answer may belong to a check that someone else started.
// The cart page must push the upload page just for a check of its own.
void TestCartPages::foreignProbeDoesNotPush()
{
    addItem("One");
    showCartPage();
    NewsPageLoader::instance()->checkNewsPageUploadAvailable();
    QTRY_VERIFY(!peer.routes().filter(QStringLiteral("newspage_upload")).isEmpty());
    // Something that must not happen cannot be polled for. The request has reached the peer by
    // now, and this pause leaves time for its answer to be handled.
    QTest::qWait(200);
    QVERIFY(!stack->findChild<UploadNavigationPage*>());
}

// Check-cart page

void TestCartPages::checkCartRoads_data()
{
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("validations");
    // An empty cart needs no validation, hence 0. With an item one validation finishes, even when
    // the shop cannot be reached.
    QTest::newRow("empty cart") << false << true << 0;
    QTest::newRow("items left") << true << true << 1;
    QTest::newRow("shop unreachable") << true << false << 1;
}

// Three situations with the same end: the check page gives way to the cart page, which shows its
// items or the empty hint.
void TestCartPages::checkCartRoads()
{
    QFETCH(bool, withItem);
    QFETCH(bool, reachable);
    QFETCH(int, validations);
    if (withItem)
        addItem("One", "P1");
    cart()->setCartId("C1");
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {remoteProject("P1", false)}));
    // Points the handler at a local port other than the peer's, so that the request fails.
    if (!reachable)
        PrestaHandler::setApiBase(QStringLiteral("http://127.0.0.1:9") + kApi);
    auto* cartPage = new CartViewNavigationPage(nullptr, stack, nullptr);
    auto* page = new CheckCartNavigationPage(nullptr, cartPage, stack, nullptr);
    // The spy is attached to the page's own handler before the page is pushed; a validation that
    // finishes early is counted as well.
    QSignalSpy validated(page->findChild<PrestaHandler*>(), &PrestaHandler::validateOrderFinished);
    QCOMPARE(page->title(), QStringLiteral("Check Online Cart"));
    // The page is not shown yet, so isVisibleTo() asks whether the button would be visible once
    // the page is.
    QVERIFY(!page->toolBar->nextButton->isVisibleTo(page));
    QVERIFY(cartPage->isHidden());
    pushAtOnce(page);
    QTRY_VERIFY_WITH_TIMEOUT(cartPage->isVisible(), 20000);
    // The API base is set through a static call and outlives this test, so it goes back to the
    // peer for the next one.
    PrestaHandler::setApiBase(peer.url(kApi));
    QCOMPARE(validated.size(), validations);
    QTRY_VERIFY(cartPage->toolBar->isVisible());
    QCOMPARE(cartPage->emptyLabel()->isVisible(), !withItem);
}

// The page refuses to close while its request is open and allows it again once the check is over.
void TestCartPages::closeRefusedDuringTheCheck()
{
    cart()->setCartId("C1");
    ShopPeer::Answer held{200, cartReply("C1", false, {})};
    // The peer keeps this answer back until release(), which freezes the check halfway.
    held.hold = true;
    peer.setRoute("GET " + kApi + "carts/C1", {held});
    auto* cartPage = new CartViewNavigationPage(nullptr, stack, nullptr);
    auto* page = new CheckCartNavigationPage(nullptr, cartPage, stack, nullptr);
    pushAtOnce(page);
    // One held answer means the request has arrived and the check is really running; asking
    // allowsClose() earlier could come before it started.
    QTRY_COMPARE(peer.heldCount(), 1);
    QVERIFY(!page->allowsClose());
    peer.release();
    QTRY_VERIFY_WITH_TIMEOUT(cartPage->isVisible(), 20000);
    QVERIFY(page->allowsClose());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestCartPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cartpages.moc"
