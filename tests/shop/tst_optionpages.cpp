/*
 * Walks the order wizard's option pages, from the image question through gift box and sharing to
 * the PDF page, by clicking Next and reading what the following page received. A test puts a page
 * on the fixture's stack over the project made in init(), lets a BoxAnswerer reply where Next asks
 * a question, and finds the successor with pushedAfter(). The choices travel from page to page in
 * a PdfRenderInfo, while the options set through setOption() decide which extras are still on
 * offer. Analytics events collect in mEvents, which init() empties.
 */
#include "WizardFixture.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/project/Project.h"
#include "online/ExternalLinkLoader.h"
#include "order/AdditionalOptionsNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfCreationOptionNavigationPage.h"
#include "order/SharedProjectOptionNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "platform/PrivateTempDirectory.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QUuid>

class TestOptionPages : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void optimisationRecord_data();
    void optimisationRecord();
    void declinedQuestionStays();
    void catalogueBookOffersBothExtras();
    void nextPageTable_data();
    void nextPageTable();
    void backOnlyAfterTheIssuePage();
    void giftBoxChoiceFollowsTheBox();
    void giftBoxWithoutSharing();
    void shareLink_data();
    void shareLink();
    void learnMoreOpensOnlyWebPages();

private:
    void setOption(const char* kind, const QString& id);
    template <class Page>
    Page* pushedAfter(WizardNavigationPage* page);

    std::unique_ptr<Project> mProject;
    // One entry per recorded event, holding category, action, label and value in that order.
    QList<QList<QVariant>> mEvents;
};

void TestOptionPages::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
    // init() looks its product up by id, so the catalogue has to be loaded before the first test.
    ProductManager::instance()->loadProducts();
    connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
            [this](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString& label, int value) {
                mEvents << QList<QVariant>{int(category), action, label, value};
            });
}

// Qt Test runs this before each data row too, so a row that takes an extra off the offer does not
// affect the next row.
void TestOptionPages::init()
{
    QString error;
    mProject.reset(Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false,
                                               &error));
    QVERIFY2(mProject, qPrintable(error));
    // Both extras offered and not chosen yet.
    setOption(AttributeName::GiftBox, QStringLiteral("no-giftbox"));
    setOption(AttributeName::SharedProject, QStringLiteral("sharedProject-false"));
    QVERIFY(mProject->canAddGiftBox());
    QVERIFY(mProject->canAddSharedProjectOption());
    // The tests expect exactly one event, or none, so whatever was recorded up to here must not
    // count.
    mEvents.clear();
    makeWindow();
}

void TestOptionPages::cleanup()
{
    // The pages hold a raw pointer to the project, so the window that owns them goes first.
    window.reset();
    mProject.reset();
}

// Replaces the whole attribute with one that holds just the id. The project answers by that id:
// "no-giftbox" leaves the gift box on offer, "giftbox" takes it off.
void TestOptionPages::setOption(const char* kind, const QString& id)
{
    AttributeValue value(kind);
    value.insert(AttributeValue::kIdKey, id);
    mProject->setAttribute(kind, value);
}

// Finds the page whose previousPage() is the given one, among all descendants of the stack, and
// returns null if there is none. With several matches the last in findChildren() order wins, so a
// caller that goes forward twice from one page must check that it did not get the earlier
// successor.
template <class Page>
Page* TestOptionPages::pushedAfter(WizardNavigationPage* page)
{
    Page* found = nullptr;
    for (Page* candidate : stack->findChildren<Page*>()) {
        if (candidate->previousPage() == page)
            found = candidate;
    }
    return found;
}

void TestOptionPages::optimisationRecord_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("question");
    // 0x13 is 0x02 with the bits 0x10 and 0x01 added: leaving the box unticked sets two flags that
    // ticking it leaves out.
    QTest::newRow("optimise") << false << 0x13 << "ChooseAutoEnhancement"
                              << "Images|Your Images will be optimzed. Do you want to proceed?";
    QTest::newRow("keep") << true << 0x02 << "DoNotAutoEnhancement"
                          << "Images|Your Images will NOT be optimzed. Do you want to proceed?";
}

void TestOptionPages::optimisationRecord()
{
    QFETCH(bool, keep);
    QFETCH(int, flags);
    QFETCH(QString, event);
    QFETCH(QString, question);
    // The flags are compared as a whole below, so the encryption setting has to be known first.
    QVERIFY(!ApplicationDefault::encryptPdfs());
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::Yes;
    auto* page = new PdfCreationOptionNavigationPage(mProject.get(), nullptr, stack, nullptr, false);
    pushAtOnce(page);
    QCOMPARE(page->title(), QStringLiteral("Image Optimization"));
    QVERIFY(!page->keepImagesCheckBox()->isChecked());
    // The click goes to the text, not to the box, so this row also proves that the label toggles
    // its check box.
    if (keep)
        QTest::mouseClick(page->findChild<ClickLabel*>(), Qt::LeftButton);
    QCOMPARE(page->keepImagesCheckBox()->isChecked(), keep);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    // No waiting here: the question is opened and answered within the click, which is why the
    // answerer has to exist before it.
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().startsWith(question));
    auto* next = pushedAfter<AdditionalOptionsNavigationPage>(page);
    QVERIFY(next);
    const PdfRenderInfo record = next->renderInfo();
    QCOMPARE(record.flags, flags);
    // Upper case alone would let any capital text through; fromString() gives a null id for text
    // that is no GUID.
    QCOMPARE(record.guid, record.guid.toUpper());
    QVERIFY(!QUuid::fromString(record.guid).isNull());
    QCOMPARE(record.outputDirectory, ApplicationDirectories::cartDirectory());
    QCOMPARE(record.project, mProject.get());
    QCOMPARE(eventCount(mEvents, event), 1);
}

// Answering No must leave no trace: still one page on the stack, and no event, although the box
// was ticked.
void TestOptionPages::declinedQuestionStays()
{
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::No;
    auto* page = new PdfCreationOptionNavigationPage(mProject.get(), nullptr, stack, nullptr, false);
    pushAtOnce(page);
    page->keepImagesCheckBox()->setChecked(true);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(stack->count(), 1);
    QVERIFY(mEvents.isEmpty());
}

void TestOptionPages::catalogueBookOffersBothExtras()
{
    // A book made with the catalogue's defaults has chosen neither extra, so the wizard offers both.
    QString error;
    // mProject had both options set by hand in init(), so it cannot show the defaults; this second
    // project stays as it was made.
    std::unique_ptr<Project> fresh(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY2(fresh, qPrintable(error));
    QVERIFY(fresh->canAddGiftBox());
    QVERIFY(fresh->canAddSharedProjectOption());
}

// The columns gift and shared mean "still on offer", not "chosen". Next goes to the first page
// that has something left to offer, and to the PDF page when nothing is.
void TestOptionPages::nextPageTable_data()
{
    QTest::addColumn<bool>("gift");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("next");
    QTest::newRow("both") << true << true << "AdditionalOptionsNavigationPage";
    QTest::newRow("sharing only") << false << true << "SharedProjectOptionNavigationPage";
    QTest::newRow("neither") << false << false << "PdfCreationNavigationPage";
}

void TestOptionPages::nextPageTable()
{
    QFETCH(bool, gift);
    QFETCH(bool, shared);
    QFETCH(QString, next);
    // An extra leaves the offer by being chosen. For "sharing only", gift is false, so "giftbox"
    // is set, canAddGiftBox() turns false and the wizard skips to the sharing page.
    if (!gift)
        setOption(AttributeName::GiftBox, QStringLiteral("giftbox"));
    if (!shared)
        setOption(AttributeName::SharedProject, QStringLiteral("sharedProject-true"));
    QCOMPARE(mProject->canAddGiftBox(), gift);
    QCOMPARE(mProject->canAddSharedProjectOption(), shared);
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::Yes;
    auto* page = new PdfCreationOptionNavigationPage(mProject.get(), nullptr, stack, nullptr, false);
    pushAtOnce(page);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QTRY_COMPARE(stack->count(), 2);
    // Asking for the base class matches every kind of wizard page; the meta object then names the
    // actual one.
    auto* pushed = pushedAfter<WizardNavigationPage>(page);
    QVERIFY(pushed);
    QCOMPARE(QString::fromLatin1(pushed->metaObject()->className()), next);
}

// The first option page hides Back even though another page lies beneath it, so the depth of the
// stack is not what decides. The later one is given a previous page and true as its last argument,
// and shows it. isHidden() reads the button's own state, whether or not the window is on screen.
void TestOptionPages::backOnlyAfterTheIssuePage()
{
    pushAtOnce(new WizardNavigationPage(stack, nullptr));
    auto* first = new PdfCreationOptionNavigationPage(mProject.get(), nullptr, stack, nullptr, false);
    pushAtOnce(first);
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    auto* later = new PdfCreationOptionNavigationPage(mProject.get(), nullptr, stack, first, true);
    pushAtOnce(later);
    QVERIFY(!stack->titleBar()->backButton()->isHidden());
}

void TestOptionPages::giftBoxChoiceFollowsTheBox()
{
    PdfRenderInfo record = PdfCreationNavigationPage::defaultRenderInfo(mProject.get());
    auto* page = new AdditionalOptionsNavigationPage(record, mProject.get(), nullptr, stack, nullptr);
    pushAtOnce(page);
    QCOMPARE(page->title(), QStringLiteral("Giftbox"));
    QVERIFY(page->findChild<QWidget*>("aeWidget")->isEnabled());
    QCOMPARE(page->findChild<QLabel*>("aeWidgetSubDescription")->text(),
             QStringLiteral("Die exklusive Geschenkverpackung zum Fotobuch."));
    page->checkBox()->setChecked(true);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    auto* first = pushedAfter<SharedProjectOptionNavigationPage>(page);
    QVERIFY(first);
    QVERIFY(first->renderInfo().hasFlag(PdfRenderInfo::GiftBox));
    // Back, untick, next: the new page carries the new choice.
    stack->pop(false);
    QTRY_VERIFY(page->isVisible());
    page->checkBox()->setChecked(false);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    SharedProjectOptionNavigationPage* second = nullptr;
    // The popped page may still be a child of the stack, so the search repeats until it yields a
    // page other than the first.
    QTRY_VERIFY((second = pushedAfter<SharedProjectOptionNavigationPage>(page)) && second != first);
    QVERIFY(!second->renderInfo().hasFlag(PdfRenderInfo::GiftBox));
}

// With sharing already chosen, the gift-box page leads straight to the PDF page. Comparing all
// flags there shows that ticking the box adds GiftBox and nothing else.
void TestOptionPages::giftBoxWithoutSharing()
{
    setOption(AttributeName::SharedProject, QStringLiteral("sharedProject-true"));
    PdfRenderInfo record = PdfCreationNavigationPage::defaultRenderInfo(mProject.get());
    auto* page = new AdditionalOptionsNavigationPage(record, mProject.get(), nullptr, stack, nullptr);
    pushAtOnce(page);
    page->checkBox()->setChecked(true);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    auto* pdf = pushedAfter<PdfCreationNavigationPage>(page);
    QVERIFY(pdf);
    QCOMPARE(pdf->renderInfo().flags, PdfRenderInfo::CreateThumbnail | PdfRenderInfo::GiftBox);

    // The shared-project page sets its own flag the same way.
    auto* share = new SharedProjectOptionNavigationPage(record, mProject.get(), nullptr, stack, nullptr);
    share->checkBox()->setChecked(true);
    // This page was never pushed, so there is no visible button to click and the signal is emitted
    // directly.
    Q_EMIT share->toolBar->nextButton->clicked();
    auto* shared = pushedAfter<PdfCreationNavigationPage>(share);
    QVERIFY(shared);
    QVERIFY(shared->renderInfo().hasFlag(PdfRenderInfo::SharedProject));
}

void TestOptionPages::shareLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("learnMore");
    QTest::newRow("no link") << QString() << false;
    QTest::newRow("link with markup") << "https://x.test/a\"b<c>" << true;
}

void TestOptionPages::shareLink()
{
    QFETCH(QString, address);
    QFETCH(bool, learnMore);
    const QString language = LocalisationUtilities::lanId();
    // The address is escaped because it sits inside XML: a"b<c> would otherwise open a tag. The
    // language id serves as the element name, so the entry matches the language in use.
    const QByteArray entry = address.isEmpty() ? QByteArray()
                                               : QStringLiteral("<link key=\"share_project\" available=\"1\"><%1>%2</%1></link>")
                                                     .arg(language, address.toHtmlEscaped())
                                                     .toUtf8();
    // The loader is one shared instance, so each row loads its own list, the row without a link an
    // empty one.
    ExternalLinkLoader::instance()->loadLinkList("<?xml version=\"1.0\"?><links>" + entry + "</links>");
    auto* page = new SharedProjectOptionNavigationPage(PdfCreationNavigationPage::defaultRenderInfo(mProject.get()),
                                                       mProject.get(), nullptr, stack, nullptr);
    pushAtOnce(page);
    auto* description = page->findChild<QLabel*>("aeSharedProjectDescription");
    QVERIFY(description);
    QCOMPARE(description->text().contains(QStringLiteral("Learn more")), learnMore);
    QVERIFY(description->text().endsWith(learnMore ? QStringLiteral("</a>") : QStringLiteral("interested in your book.")));
    if (learnMore) {
        // The expected href is built from the stored URL, since QUrl may write quotes and angle
        // brackets differently from the text that was loaded.
        const QUrl stored = ExternalLinkLoader::instance()->localizedUrlForKey(QStringLiteral("share_project"));
        QVERIFY(description->text().contains("href=\"" + stored.toString().toHtmlEscaped() + "\""));
        // A bare <c> would be read as a tag by the rich-text label.
        QVERIFY(!description->text().contains(QStringLiteral("<c>")));
    }
}

void TestOptionPages::learnMoreOpensOnlyWebPages()
{
    UrlRecorder recorder;
    auto* page = new SharedProjectOptionNavigationPage(PdfCreationNavigationPage::defaultRenderInfo(mProject.get()),
                                                       mProject.get(), nullptr, stack, nullptr);
    pushAtOnce(page);
    auto* description = page->findChild<QLabel*>("aeSharedProjectDescription");
    Q_EMIT description->linkActivated(QStringLiteral("javascript:alert(1)"));
    Q_EMIT description->linkActivated(QStringLiteral("file:///etc/passwd"));
    QVERIFY(recorder.urls.isEmpty());
    // The web address is also the control: it proves that the recorder catches opened links, so
    // the empty list before it means that the script and file links were ignored.
    Q_EMIT description->linkActivated(QStringLiteral("https://x.test/"));
    QCOMPARE(recorder.urls, QList<QUrl>({QUrl("https://x.test/")}));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestOptionPages test;
    // The result of qExec() becomes the exit code, which is nonzero when a test fails.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optionpages.moc"
