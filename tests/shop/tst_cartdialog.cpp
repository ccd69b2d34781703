/*
 * Drives the cart wizard through its real dialog and pages, from the page it opens on to the
 * closing of the window, with the local peer answering as the shop. Tests prepare the cart, the
 * routes and the project before they build a CartDialog, then find its pages by class among the
 * dialog's children and act on them with mouse and key events. The cart, the API base and the peer
 * outlive a single test, so init() empties the cart and the request log before each one, while
 * routes stay set. Renders and answers arrive through the event loop, so their results are awaited
 * with the QTRY macros before the cart, its saved file and the peer's log are compared.
 */
#include "WizardFixture.h"
#include "pdf/PdfFixtures.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QWebEngineView>

#include "model/catalogue/AttributeName.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/project/ProjectIssues.h"
#include "order/CartDialog.h"
#include "order/CartItem.h"
#include "order/CartViewNavigationPage.h"
#include "order/CheckCartNavigationPage.h"
#include "order/IssueLabel.h"
#include "order/IssueNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfCreationOptionNavigationPage.h"
#include "order/SharedProjectOptionNavigationPage.h"
#include "order/UploadNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "platform/PrivateTempDirectory.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/ListWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

// QObject has to come first among the bases, as moc requires. Qt Test runs the private slots in
// the order they are declared and pairs a slot ending in _data with the test of the same name; the
// helpers below are plain methods so that they are not run as tests.
class TestCartDialog : public QObject, public ShopFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstPage();
    void keysDoNothing();
    void issuePageOfTheProject();
    void issueEntriesAndClicks();
    void roadsFromTheIssuePage_data();
    void roadsFromTheIssuePage();
    void closeWaitsForTheUpload();
    void openCartChecksFirst();
    void finishedOrderShowsTheCheckedCart_data();
    void finishedOrderShowsTheCheckedCart();
    void projectWithoutIssuesIsOrdered();

private:
    std::unique_ptr<Project> makeProject();
    static NavigationPage* topOf(CartDialog& dialog);
};

// A failure in here makes Qt Test skip all the test functions, so what they depend on is checked
// once: a private temporary directory, the loaded products and a listening peer. startPeer() comes
// last and also points the API base at the peer, which the tests then rely on.
void TestCartDialog::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
    ProductManager::instance()->loadProducts();
    startPeer();
}

// Needed because the cart is one shared object that also has a save file: an item or cart id left
// behind would change item counts and the requests a dialog sends. Routes are not cleared, so a
// test has to set the ones whose answers matter to it.
void TestCartDialog::init()
{
    resetCart();
    peer.clearLog();
}

void TestCartDialog::cleanup()
{
    // A failed check returns from a test at once, possibly while the peer still holds an answer,
    // as in closeWaitsForTheUpload(). Releasing here keeps that request from hanging on into the
    // next test.
    peer.release();
    resetCart();
}

// The caller owns the project and declares it ahead of the dialog. Locals are destroyed in reverse
// order, so the dialog, which got only the bare pointer, goes before the project does.
std::unique_ptr<Project> TestCartDialog::makeProject()
{
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    return project;
}

// A widget counts as visible only if its ancestors are shown too, so the result is null until the
// dialog has been shown. If two pages are visible, the later one in findChildren() order wins.
NavigationPage* TestCartDialog::topOf(CartDialog& dialog)
{
    NavigationPage* top = nullptr;
    for (NavigationPage* page : dialog.findChildren<NavigationPage*>()) {
        if (page->isVisible())
            top = page;
    }
    return top;
}

// Covers the three ways the wizard can open: no project, a project with issues, and the cart
// alone. Each block has its own scope so that one dialog is gone before the next is built.
void TestCartDialog::firstPage()
{
    {
        CartDialog dialog(nullptr, CartDialog::AddProject, nullptr);
        auto* page = dialog.findChild<PdfCreationNavigationPage*>();
        QVERIFY(page);
        // Compared as a whole value, so a further flag beside CreateThumbnail fails too.
        QCOMPARE(page->renderInfo().flags, int(PdfRenderInfo::CreateThumbnail));
        QCOMPARE(dialog.size(), QSize(800, 600));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    }
    {
        std::unique_ptr<Project> project = makeProject();
        QVERIFY(project);
        // Precondition of the block: without an issue the wizard would start on another page, as
        // projectWithoutIssuesIsOrdered() shows.
        QVERIFY(!ProjectIssues(project.get()).issues().isEmpty());
        CartDialog dialog(project.get(), CartDialog::AddProject, nullptr);
        QVERIFY(dialog.findChild<IssueNavigationPage*>());
    }
    {
        CartDialog dialog(nullptr, CartDialog::OpenCart, nullptr);
        auto* check = dialog.findChild<CheckCartNavigationPage*>();
        QVERIFY(check);
        // The cart page already exists behind the check page as its next page, but neither it nor
        // the web view may show before the check has run.
        QVERIFY(qobject_cast<CartViewNavigationPage*>(check->nextPage()));
        QVERIFY(check->nextPage()->isHidden());
        QVERIFY(dialog.findChild<QWebEngineView*>()->isHidden());
    }
}

// A plain QDialog rejects on Escape and presses its default button on Return; either would end or
// advance the wizard by accident.
void TestCartDialog::keysDoNothing()
{
    CartDialog dialog(nullptr, CartDialog::AddProject, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    NavigationPage* before = topOf(dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    // Lets queued events run, so that a delayed close or page change would be noticed by the
    // checks below.
    QTest::qWait(50);
    QVERIFY(dialog.isVisible());
    QCOMPARE(topOf(dialog), before);
}

void TestCartDialog::issuePageOfTheProject()
{
    std::unique_ptr<Project> project = makeProject();
    const ProjectIssues issues(project.get());
    IssueNavigationPage page(issues, nullptr, nullptr, nullptr);
    QCOMPARE(page.title(), QStringLiteral("Error report"));
    QVERIFY(!page.backButtonEnabled());
    QCOMPARE(page.issueList()->count(), int(issues.issues().size()));
    // The page has two forms, and the project decides which one is tested. With errors there is no
    // confirmation box and the next button leads back to the project. With warnings only, the next
    // button adds to the cart and follows the box in both directions, while the left button leads
    // back.
    if (issues.hasErrors()) {
        QVERIFY(page.findChild<QWidget*>("highlightWidget"));
        QVERIFY(!page.confirmationBox());
        QCOMPARE(page.toolBar->nextButton->text(), QStringLiteral("Return to project"));
    } else {
        QVERIFY(!page.findChild<QWidget*>("highlightWidget"));
        QCOMPARE(page.toolBar->nextButton->text(), QStringLiteral("Add to cart"));
        QVERIFY(!page.toolBar->nextButton->isEnabled());
        page.confirmationBox()->setChecked(true);
        QVERIFY(page.toolBar->nextButton->isEnabled());
        QCOMPARE(page.confirmationRow()->property("checked").toBool(), true);
        page.confirmationBox()->setChecked(false);
        QVERIFY(!page.toolBar->nextButton->isEnabled());
        QCOMPARE(page.toolBar->leftButton->text(), QStringLiteral("Return to project"));
    }
}

void TestCartDialog::issueEntriesAndClicks()
{
    std::unique_ptr<Project> project = makeProject();
    const ProjectIssues issues(project.get());
    CartDialog dialog(project.get(), CartDialog::AddProject, nullptr);
    auto* page = dialog.findChild<IssueNavigationPage*>();
    QVERIFY(page);
    const QList<IssueLabel*> labels = page->findChildren<IssueLabel*>();
    QVERIFY(!labels.isEmpty());
    for (IssueLabel* label : labels) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->toolTip(), QStringLiteral("Please click on the Label to get to the Page causes the Error"));
    }
    // Alternating rows of 30 px only in issues with two entries or more.
    for (IssueLabel* label : labels) {
        if (label->objectName() == QLatin1String("GrayBackground"))
            QCOMPARE(label->maximumHeight(), 30);
    }
    // A click ends the wizard; on a sheet entry the sheet is shown first.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The spy must exist before the click. The count is compared straight after it without
    // waiting, so the dialog has to reject while the click is being handled.
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    IssueLabel* clicked = labels.first();
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(rejected.size(), 1);
}

void TestCartDialog::roadsFromTheIssuePage_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("next");
    // The names are compared with the exact class of the pushed page, so a subclass with its own
    // meta object would not match.
    QTest::newRow("sharing possible") << true << "SharedProjectOptionNavigationPage";
    QTest::newRow("no sharing") << false << "PdfCreationNavigationPage";
}

void TestCartDialog::roadsFromTheIssuePage()
{
    QFETCH(bool, shared);
    QFETCH(QString, next);
    std::unique_ptr<Project> project = makeProject();
    AttributeValue value(AttributeName::SharedProject);
    // The ids read the other way round from the column: the row with shared true stores
    // "sharedProject-false" and expects the sharing page, the row with shared false stores
    // "sharedProject-true" and expects the render page. The attribute is set before the dialog is
    // built from the project.
    value.insert(AttributeValue::kIdKey, shared ? QStringLiteral("sharedProject-false") : QStringLiteral("sharedProject-true"));
    project->setAttribute(AttributeName::SharedProject, value);
    const ProjectIssues issues(project.get());
    // With errors the page has no confirmation box to tick and its next button does not go
    // forward, so there is no road to follow.
    if (issues.hasErrors())
        QSKIP("a fresh book reports errors here; the road needs warnings only");
    // If the product allows automatic enhancement, its option page is expected next on both rows,
    // in place of the page the row names.
    if (project->product()->canApplyAutoEnhancement())
        next = QStringLiteral("PdfCreationOptionNavigationPage");
    CartDialog dialog(project.get(), CartDialog::AddProject, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* page = dialog.findChild<IssueNavigationPage*>();
    QVERIFY(page);
    page->confirmationBox()->setChecked(true);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    NavigationPage* pushed = nullptr;
    // The new page is found by its link back to the issue page, which does not depend on whether a
    // slide has finished, as a search for the visible page would.
    for (NavigationPage* candidate : dialog.findChildren<NavigationPage*>()) {
        if (candidate->previousPage() == page)
            pushed = candidate;
    }
    QVERIFY(pushed);
    QCOMPARE(QString::fromLatin1(pushed->metaObject()->className()), next);
    QVERIFY(!dialog.findChild<QWidget*>("AdditionalOptionsNavigationPage"));
}

// Holds the shop's answer to keep an upload in progress, tries to close the window, then lets the
// answer go and closes again. The first close must be refused with a warning, the second must
// succeed.
void TestCartDialog::closeWaitsForTheUpload()
{
    BoxAnswerer boxes;
    addItem("One");
    ShopPeer::Answer held{200, cartReply("C1", false, {})};
    held.hold = true;
    peer.setRoute("POST " + kApi + "carts", {held});
    CartDialog dialog(nullptr, CartDialog::AddProject, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* upload = new UploadNavigationPage(dialog.navigationWidget(), nullptr);
    dialog.navigationWidget()->push(upload, false);
    QTRY_VERIFY(upload->isVisible());
    QTest::mouseClick(upload->findChild<HighlightButton*>("uploadPageStartButton"), Qt::LeftButton);
    // One held request proves that the upload has reached the peer; closing earlier could miss the
    // state under test.
    QTRY_COMPARE(peer.heldCount(), 1);
    dialog.close();
    // Compared without waiting, so the box must have been shown and answered before close()
    // returns. BoxAnswerer's timer presses its button from within the box's own event loop.
    QCOMPARE(boxes.seen, QStringList{"Warning|Upload is in progress. You can not go back.|plain"});
    QVERIFY(dialog.isVisible());
    peer.release();
    // The start button coming back and a second message box mark the end of the upload. Closing
    // before that could be refused again.
    QTRY_VERIFY(upload->findChild<HighlightButton*>("uploadPageStartButton")->isVisible());
    QTRY_COMPARE(boxes.seen.size(), 2);
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

void TestCartDialog::openCartChecksFirst()
{
    cart()->setCartId("C1");
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {}));
    CartDialog dialog(nullptr, CartDialog::OpenCart, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* check = dialog.findChild<CheckCartNavigationPage*>();
    QTRY_VERIFY_WITH_TIMEOUT(check->nextPage()->isVisible(), 20000);
    // Only the first request is pinned down; later ones are left open. value(0) gives an empty
    // string for an empty log, which fails the comparison instead of reading past the list.
    QCOMPARE(peer.routes().value(0), "GET " + kApi + "carts/C1");
}

void TestCartDialog::finishedOrderShowsTheCheckedCart_data()
{
    QTest::addColumn<QString>("cartId");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("shop knows the cart") << "C1" << true << QStringList{"GET " + kApi + "carts/C1"};
    // The two empty lists have different reasons: without a cart id there is nothing to ask for,
    // while in the last row the request goes to another address and never reaches the peer's log.
    QTest::newRow("no online cart yet") << "" << true << QStringList{};
    QTest::newRow("shop unreachable") << "C1" << false << QStringList{};
}

// The render of an order ends on the check of the online cart, which then shows the cart page
// with the new item in it, whatever the shop answered.
void TestCartDialog::finishedOrderShowsTheCheckedCart()
{
    QFETCH(QString, cartId);
    QFETCH(bool, reachable);
    QFETCH(QStringList, requests);
    BoxAnswerer boxes;
    cart()->setCartId(cartId);
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {}));
    if (!reachable)
        PrestaHandler::setApiBase(QStringLiteral("http://127.0.0.1:9") + kApi);
    // Product, project and dialog are declared in this order so that they are destroyed in
    // reverse, each before what it was built from.
    const std::unique_ptr<Product> product = makeProduct(QStringLiteral("photoprint"));
    const std::unique_ptr<Project> project = projectWithSheets(product.get(), {colouredSheet(Qt::red), colouredSheet(Qt::blue)});
    QVERIFY(project);

    // Without a project the wizard's own first page renders nothing; the order's page is pushed on it.
    CartDialog dialog(nullptr, CartDialog::AddProject, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The guid in this info is the thread through the test: the cart item must carry it as its id,
    // and the saved cart file must contain it.
    const PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(project.get());
    auto* creation = new PdfCreationNavigationPage(info, &dialog, dialog.navigationWidget(), nullptr);
    dialog.navigationWidget()->push(creation, false);
    QTRY_COMPARE_WITH_TIMEOUT(creation->dialogMode(), PdfCreationNavigationPage::Finished, 60000);

    CheckCartNavigationPage* check = nullptr;
    // The check page is picked by its link back to the render page. It is looked up without
    // waiting, so it has to be on the stack by the time the mode reads Finished.
    for (auto* candidate : dialog.findChildren<CheckCartNavigationPage*>()) {
        if (candidate->previousPage() == creation)
            check = candidate;
    }
    QVERIFY(check);
    auto* cartPage = qobject_cast<CartViewNavigationPage*>(check->nextPage());
    QVERIFY(cartPage);
    QTRY_VERIFY_WITH_TIMEOUT(cartPage->isVisible(), 20000);
    // Put back only after the cart page has appeared; earlier, the check of the unreachable row
    // could still reach the peer. The setting is static, so later tests would otherwise keep the
    // dead address.
    PrestaHandler::setApiBase(peer.url(kApi));
    QCOMPARE(topOf(dialog), cartPage);
    QCOMPARE(peer.routes(), requests);

    QCOMPARE(int(cart()->items().size()), 1);
    QCOMPARE(cart()->items().first()->itemId(), info.guid);
    QTRY_COMPARE(cartPage->listWidget()->count(), 1);
    QVERIFY(!cartPage->emptyLabel()->isVisible());
    QVERIFY(savedCart().contains(info.guid.toUtf8()));
    // Holds for all three rows: even an unreachable shop must not raise a message box here.
    QVERIFY(boxes.seen.isEmpty());
}

// A project without issues starts on the render of its print files and, against the shop, ends
// on the cart page listing it, with the print files in the cart's folder.
void TestCartDialog::projectWithoutIssuesIsOrdered()
{
    BoxAnswerer boxes;
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {}));
    cart()->setCartId(QStringLiteral("C1"));
    const std::unique_ptr<Product> product = makeProduct(QStringLiteral("photoprint"));
    const std::unique_ptr<Project> project = projectWithSheets(
        product.get(), {colouredSheet(Qt::red), colouredSheet(Qt::green), colouredSheet(Qt::blue)});
    QVERIFY(project);
    for (Sheet* sheet : project->sheets()) {
        auto* text = new TextItem();
        text->init(QPointF(20.0, 20.0), QSizeF(80.0, 30.0));
        text->setHtmlStringNoUndo(QStringLiteral("<p>Hello</p>"));
        sheet->currentLayer()->appendItem(text);
    }
    // The text added to the sheets must raise no issue, or the dialog would open on the issue page
    // and the lookup of the render page below would not test the direct road.
    QVERIFY(ProjectIssues(project.get()).issues().isEmpty());
    // The deployment switches automatic enhancement off, so no option page comes first.
    QVERIFY(!product->canApplyAutoEnhancement());

    CartDialog dialog(project.get(), CartDialog::AddProject, nullptr);
    auto* creation = dialog.findChild<PdfCreationNavigationPage*>();
    QVERIFY(creation);
    QVERIFY(!dialog.findChild<PdfCreationOptionNavigationPage*>());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE_WITH_TIMEOUT(creation->dialogMode(), PdfCreationNavigationPage::Finished, 60000);

    CartViewNavigationPage* cartPage = nullptr;
    // The macro evaluates the expression again on each poll, so the assignment keeps the page from
    // the successful try. A null top page is fine, since qobject_cast then gives null and the wait
    // goes on.
    QTRY_VERIFY_WITH_TIMEOUT((cartPage = qobject_cast<CartViewNavigationPage*>(topOf(dialog))) != nullptr, 20000);
    // The whole log is compared: ordering asks for the online cart once and uploads nothing yet.
    QCOMPARE(peer.routes(), QStringList{"GET " + kApi + "carts/C1"});
    QCOMPARE(int(cart()->items().size()), 1);
    const CartItem* item = cart()->items().first();
    // Without this check an empty list would let the loop below pass without testing a file.
    QVERIFY(!item->pdfFiles().isEmpty());
    for (const QString& file : item->pdfFiles()) {
        // QFileInfo gives size 0 for a missing file as well, so this catches both missing and
        // empty print files.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        QVERIFY2(CartItem::isInCartDirectory(file), qPrintable(file));
    }
    QTRY_COMPARE(cartPage->listWidget()->count(), 1);
    QVERIFY(savedCart().contains(item->itemId().toUtf8()));
    QVERIFY(boxes.seen.isEmpty());
}

// Written out rather than left to QTEST_MAIN so that the application version is set before the
// test object and any dialog exist. The exit code is the result of qExec(), which is 0 only if no
// test failed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestCartDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cartdialog.moc"
