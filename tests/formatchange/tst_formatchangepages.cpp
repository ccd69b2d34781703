/*
 * Drives the option page and the progress page of a format change directly, without a main window.
 * A test opens a source project, which becomes the active one, then builds a start screen, a
 * navigation stack and a page on top of them. Building the progress page already makes the copy,
 * while the run itself waits for the event loop, so slots called before the loop turns meet a page
 * without a runner. The end of the start screen is recorded in mFinish through a callback. The
 * tests then check who owns the copy after success, cancel, failure or early destruction, and
 * whether its file is still there.
 */
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/FormatChangeRunner.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

Product* catalogueProduct(const QString& id)
{
    return ProductManager::instance()->productForId(id);
}

// A catalogue product read again with another page range. Held by the catalogue: the projects
// left open in the manager refer to it to the end of the run.
Product* productWithPageRange(const QString& id, int min, int max)
{
    // The definition comes from the Qt resources, so "book_a4" reads :/products/book_a4.xml. An
    // unknown id or text that is not XML gives null, which callers must check.
    QFile file(QStringLiteral(":/products/%1.xml").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(&file))
        return nullptr;
    // Page elements are found at any depth, so each one that has both limits gets the same new
    // range.
    const QDomNodeList pages = document.elementsByTagName(QStringLiteral("page"));
    for (int i = 0; i < pages.size(); ++i) {
        QDomElement page = pages.at(i).toElement();
        QDomElement minimum = page.firstChildElement(QStringLiteral("min"));
        QDomElement maximum = page.firstChildElement(QStringLiteral("max"));
        if (minimum.isNull() || maximum.isNull())
            continue;
        // The number is held by the text node below the element, so the value is set on the first
        // child and not on the element.
        minimum.firstChild().setNodeValue(QString::number(min));
        maximum.firstChild().setNodeValue(QString::number(max));
    }
    return new Product(document.documentElement(), id, ProductManager::instance());
}

// The project as saved, less the save time that every save writes anew.
QByteArray savedContent(const Project* project)
{
    QByteArray data;
    project->saveToData(data, Storable::SaveModeDocument);
    // The pattern stops at the closing quote, so only this attribute goes: a="1"
    // lastModificationDate="x" b="2" keeps a and b. Two saves of an unchanged project can then be
    // compared byte by byte.
    return QString::fromUtf8(data)
        .remove(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")))
        .toUtf8();
}

// The start screen's end as the main window sees it: how often, and with what.
struct FinishRecord
{
    int calls = 0;
    // Null before the first call and also after an end without a project, so it says something
    // only together with calls.
    Document* document = nullptr;
};

// Presses the button of the next modal box and keeps its title and text.
struct BoxAnswer
{
    QString title;
    QString text;
    // Must be called before the code that opens the box, because a modal box blocks its caller.
    // The timer then fires inside the box's own event loop. The timers keep a plain pointer to
    // this object, so it has to live until a box has been answered.
    void arm()
    {
        QTimer::singleShot(0, [this] { answer(); });
    }
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // The box may not be up yet, or another modal widget is active: look again in 20 ms.
            QTimer::singleShot(20, [this] { answer(); });
            return;
        }
        // Read before the click, since the click closes the box and its owner may then destroy it.
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    }
};

} // namespace

// QtTest runs the slots in the order of their declaration, calling initTestCase() once and
// cleanup() after each test function and each data row. A slot ending in _data only supplies the
// rows for the test of the same name.
class tst_FormatChangePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void optionPageOpensTheConfiguratorOnEveryShow();
    void pageCountOfTheCopy_data();
    void pageCountOfTheCopy();
    void sheetNotifications_data();
    void sheetNotifications();
    void successHandsTheCopyOverOnce();
    void cancelDuringTheRun();
    void cancelAfterTheEndChangesNothing();
    void failedRunDeletesTheCopy();
    void destroyedWhileRunningDeletesTheCopyAfterTheRunner();
    void factoryFailureStartsNoRun();

private:
    // The open project the change starts from; the manager keeps it to the end of the run.
    Project* openSource(Product* product, int pages);
    std::unique_ptr<ChangeFormatProgressNavigationPage> progressPage(Product* target, bool copySheets = false);

    // The pages are given plain pointers to the screen and the stack, so both must outlive them.
    // Tests hold the progress page in a local variable, which is gone before cleanup() runs.
    std::unique_ptr<StartScreenWidget> mScreen;
    std::unique_ptr<NavigationWidget> mStack;
    // Filled by the callback handed to StartScreenWidget::start(). A count above 1 would mean that
    // the end was reported twice.
    FinishRecord mFinish;
};

void tst_FormatChangePages::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // A failure here makes QtTest skip all the tests, which is better than each failing later on a
    // null product.
    QVERIFY(catalogueProduct(QStringLiteral("book_a4")));
    // The null receiver and null method drop every connection of this signal, whoever made it.
    DocumentManager* manager = DocumentManager::instance();
    // A quit request would end the run.
    disconnect(manager, &DocumentManager::quitApplication, nullptr, nullptr);
}

// Runs after failed tests too, where a check has returned early. The stack goes before the screen
// its pages point to. The record is reset last, so anything reported during the two destructions
// does not reach the next test.
void tst_FormatChangePages::cleanup()
{
    mStack.reset();
    mScreen.reset();
    mFinish = FinishRecord();
}

// The progress page is not told its source, so the new project has to be the active one before a
// page is built. Null means that the project could not be made or did not become active.
Project* tst_FormatChangePages::openSource(Product* product, int pages)
{
    QString error;
    Project* source = Project::projectFromThemePackProject(product, nullptr, false, pages, -1, nullptr, &error);
    if (!source) {
        qWarning() << error;
        return nullptr;
    }
    DocumentManager::instance()->addDocument(source, false);
    return DocumentManager::instance()->activeProject() == source ? source : nullptr;
}

// The screen is started before the page exists, so even an end reported from the page's
// constructor would be counted. The mode has to match copySheets, as the screen and the page are
// told separately. The caller owns the page. The stack is only its parent environment here:
// nothing is pushed or shown.
std::unique_ptr<ChangeFormatProgressNavigationPage> tst_FormatChangePages::progressPage(Product* target, bool copySheets)
{
    mScreen = std::make_unique<StartScreenWidget>();
    mScreen->setCurrentMode(copySheets ? StartScreenWidget::CopyThemePackProjectMode : StartScreenWidget::FormatChangeMode);
    mScreen->start([this] {
        ++mFinish.calls;
        // Read inside the callback, so the record holds the result as it was at the moment of the
        // end.
        mFinish.document = mScreen->resultDocument();
    });
    mStack = std::make_unique<NavigationWidget>();
    mStack->resize(800, 600);
    return std::make_unique<ChangeFormatProgressNavigationPage>(mScreen.get(), target, AttributeHash(), copySheets,
                                                                mStack.get(), nullptr);
}

void tst_FormatChangePages::optionPageOpensTheConfiguratorOnEveryShow()
{
    MarketingProductType* type = ProductManager::instance()->marketingTypes().value(0);
    QVERIFY(type);
    mScreen = std::make_unique<StartScreenWidget>();
    mScreen->setCurrentMode(StartScreenWidget::FormatChangeMode);
    mScreen->start([this] {
        ++mFinish.calls;
        mFinish.document = mScreen->resultDocument();
    });
    mStack = std::make_unique<NavigationWidget>();
    mStack->resize(800, 600);
    auto* option = new ChangeFormatOptionNavigationPage(mScreen.get(), type, mStack.get(), nullptr);
    QCOMPARE(option->title(), QStringLiteral("Change Format"));
    QCOMPARE(option->leftButton()->text(), QStringLiteral("Close"));
    QCOMPARE(option->rightButton()->text(), QStringLiteral("Next"));
    mStack->push(option, true);
    mStack->show();
    // Nobody has clicked: the option page has put the configurator on top of itself, making two
    // pages.
    QTRY_COMPARE(mStack->count(), 2);
    auto* first = qobject_cast<StartScreenWebviewPage*>(mStack->currentPage());
    QVERIFY(first);
    QCOMPARE(first->marketingType(), type);
    QCOMPARE(first->previousPage(), option);
    // The configurator that comes with the show is there at once. The one opened by Next below
    // slides in, which the check after the click relies on.
    QVERIFY(!mStack->animationIsRunning());
    // Becomes null when the page is deleted, so the test can tell a page that stepped back from
    // one that left.
    QPointer<StartScreenWebviewPage> firstGuard(first);

    // Shown again while the configurator is in front: no second one on top of it.
    mStack->hide();
    mStack->show();
    QTest::qWait(50);
    QCOMPARE(mStack->count(), 2);

    // Back on the option page, its Next opens a configurator again. Past its first step the
    // configurator steps back inside its page; at the first step it leaves.
    mStack->pop(false);
    QVERIFY(firstGuard);
    // Reports the first step in place of the web page, so that the next pop takes the page off the
    // stack instead of stepping back inside it.
    first->didNavigate(StartScreenWebviewPage::MainCategoryStep);
    mStack->pop(false);
    QTRY_VERIFY(!firstGuard);
    QCOMPARE(mStack->currentPage(), option);
    QTest::mouseClick(option->rightButton(), Qt::LeftButton);
    // Compared without waiting: the push happens within the click, and only the animation goes on
    // afterwards.
    QCOMPARE(mStack->count(), 2);
    auto* second = qobject_cast<StartScreenWebviewPage*>(mStack->currentPage());
    QVERIFY(second);
    QCOMPARE(second->marketingType(), type);
    QVERIFY(mStack->animationIsRunning());
    QTRY_VERIFY(!mStack->animationIsRunning());

    // Going to and fro between the pages must not end the start screen. Close ends it, once and
    // without a document.
    QCOMPARE(mFinish.calls, 0);
    option->onCloseClicked();
    QCOMPARE(mFinish.calls, 1);
    QVERIFY(!mFinish.document);
}

void tst_FormatChangePages::pageCountOfTheCopy_data()
{
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<int>("sourcePages");
    QTest::addColumn<QString>("targetId");
    QTest::addColumn<int>("targetMin");
    QTest::addColumn<int>("targetMax");
    QTest::addColumn<int>("expected");

    // 30 is cut to the maximum of 26, the 2 added pages make 28, and the second limit brings that
    // back to 26. Without it the copy would exceed the range of its own format.
    QTest::newRow("hard cover 30 into flatbook 20-26: limited, 2 added, limited again")
        << "book_a4" << 30 << "flatbook_a4" << 20 << 26 << 26;
    // 10 is raised to the minimum of 24. Leaving a lay-flat format adds nothing, so it stays
    // there.
    QTest::newRow("10 pages into at least 24") << "realphoto_a4" << 10 << "softcover_a4" << 24 << 100 << 24;
    // 40 already lies within 24 to 100, so only the change into lay-flat counts: 40 + 2 = 42.
    QTest::newRow("soft cover 40 into realphoto: 2 added") << "softcover_a4" << 40 << "realphoto_a4" << 24 << 100 << 42;
    QTest::newRow("material cover into signature flat: 2 added")
        << "materialcover_a4" << 30 << "signature_flat_a4" << 10 << 100 << 32;
    QTest::newRow("hard cover into soft cover: none added") << "book_a4" << 30 << "softcover_a4" << 24 << 100 << 30;
    // The source is lay-flat already, so the 2 pages are not added again and 30 stays 30.
    QTest::newRow("lay-flat into lay-flat: none added") << "realphoto_a4" << 30 << "flatbook_a4" << 20 << 80 << 30;
}

void tst_FormatChangePages::pageCountOfTheCopy()
{
    QFETCH(QString, sourceId);
    QFETCH(int, sourcePages);
    QFETCH(QString, targetId);
    QFETCH(int, targetMin);
    QFETCH(int, targetMax);
    QFETCH(int, expected);

    // The source's own range must allow its pages.
    Product* sourceProduct = productWithPageRange(sourceId, 2, 200);
    Product* target = productWithPageRange(targetId, targetMin, targetMax);
    QVERIFY(sourceProduct && target);
    Project* source = openSource(sourceProduct, sourcePages);
    QVERIFY(source);
    // Checks the premise: from a source with another page count, the expected number would mean
    // nothing.
    QCOMPARE(Project::pageCount(source->sheets()), sourcePages);

    // The rule is tested alone first, then through the copy the page makes. If only the second
    // check fails, the rule is right and the page applies it wrongly.
    QCOMPARE(ChangeFormatProgressNavigationPage::pageCountForFormatChange(sourceProduct->productType(), sourcePages,
                                                                          target),
             expected);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(target);
    QPointer<Project> copy = page->newProject();
    QVERIFY(copy);
    QCOMPARE(Project::pageCount(copy->sheets()), expected);
    // The bar counts sheets, not pages, and the cover is one of them.
    QCOMPARE(page->progressBar()->maximum(), int(copy->sheets().size()));
    // Gone with its page, once the run it started has ended.
    page.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!copy, 30000);
}

void tst_FormatChangePages::sheetNotifications_data()
{
    QTest::addColumn<int>("sheetIndex");
    QTest::addColumn<bool>("barShown");
    // The %1 is replaced by the sheet's own pageNumberString(), so the rows settle only the words
    // around the numbers.
    QTest::addColumn<QString>("statusPattern");

    // Index 0 is the cover. It leaves the bar hidden and has no "Sheet" before its numbers.
    QTest::newRow("cover: its page numbers only") << 0 << false << "%1";
    QTest::newRow("first page: one page") << 1 << true << "Sheet: %1";
    QTest::newRow("double page: two pages") << 2 << true << "Sheets: %1";
}

void tst_FormatChangePages::sheetNotifications()
{
    QFETCH(int, sheetIndex);
    QFETCH(bool, barShown);
    QFETCH(QString, statusPattern);

    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QVERIFY(page->newProject());
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Preparing..."));
    // The page is never shown in this test, so isVisible() would be false for any child.
    // isHidden() tells whether the bar itself was hidden.
    QVERIFY(page->progressBar()->isHidden());
    QVERIFY(!page->progressBar()->isTextVisible());
    QCOMPARE(page->progressBar()->width(), 300);

    // Called before the queued start runs: the page alone decides what it shows.
    Sheet* sheet = page->newProject()->sheets().at(sheetIndex);
    // A size and colour unlike any sheet, so the preview's pixmap can be recognised as this very
    // picture.
    QImage thumbnail(40, 30, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    page->onSheetFilled(sheet, thumbnail);
    QCOMPARE(page->statusLabel()->text(), statusPattern.arg(sheet->pageNumberString()));
    QCOMPARE(!page->progressBar()->isHidden(), barShown);
    if (barShown)
        QCOMPARE(page->progressBar()->value(), sheet->sheetIndex());
    // The preview takes the picture at its own size and does not scale it.
    QCOMPARE(page->preview()->pixmap().size(), thumbnail.size());
    QCOMPARE(page->preview()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

    // An empty thumbnail keeps the last picture.
    page->onSheetFilled(sheet, QImage());
    QCOMPARE(page->preview()->pixmap().size(), thumbnail.size());
    page.reset();
}

void tst_FormatChangePages::successHandsTheCopyOverOnce()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    // Taken before the page is built, since its constructor already works from the source.
    const int sourceSheets = int(source->sheets().size());
    const QByteArray before = savedContent(source);

    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QPointer<Project> copy = page->newProject();
    QVERIFY(copy);
    QTRY_COMPARE_WITH_TIMEOUT(mFinish.calls, 1, 30000);
    QCOMPARE(mFinish.document, static_cast<Document*>(copy.data()));
    QVERIFY(page->progressBar()->isHidden());
    // After the handover the page has let go of both the copy and the runner, so its destruction
    // has nothing left to delete.
    QVERIFY(!page->newProject());
    QVERIFY(!page->runner());
    QVERIFY(copy->isFormatChange());
    QCOMPARE(copy->product(), catalogueProduct(QStringLiteral("book_30x30")));

    // The copy outlives its page: the caller owns it now.
    page.reset();
    QTest::qWait(50);
    QVERIFY(copy);
    QVERIFY(QFile::exists(copy->dbFile()->filePath()));
    // Destroying the page must not report a second end.
    QCOMPARE(mFinish.calls, 1);
    QCOMPARE(int(source->sheets().size()), sourceSheets);
    // Beyond the sheet count, the source must save to the same content as before the change.
    QCOMPARE(savedContent(source), before);
    // The test stands in for the caller that received the copy, so it has to delete it.
    delete copy.data();
}

void tst_FormatChangePages::cancelDuringTheRun()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QPointer<Project> copy = page->newProject();
    QVERIFY(copy);
    // Kept now, because the copy cannot be asked for its path once it is deleted.
    const QString copyPath = copy->dbFile()->filePath();
    // The runner appears only when the queued start has run, so it has to be waited for before
    // connecting.
    QTRY_VERIFY(page->runner());
    // Pressed as the first converted sheet arrives.
    QStringList statusAtCancel;
    // Queued, so the click comes from the event loop and not from within the runner's signal. With
    // the page as context, the connection ends when the page does.
    connect(page->runner(), &FormatChangeRunner::notifySheetFilled, page.get(), [&] {
        // Only the first sheet presses Cancel. Notifications still in the queue must not press it
        // again.
        if (!statusAtCancel.isEmpty())
            return;
        QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
        // Read right after the click, to show that the page answers at once. "Canceled" follows
        // only when the run has really stopped.
        statusAtCancel << page->statusLabel()->text();
    }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QStringLiteral("Canceled"), 30000);
    QCOMPARE(statusAtCancel, QStringList{QStringLiteral("Canceling...")});
    QVERIFY(!page->cancelButton()->isEnabled());
    QCOMPARE(page->rightButton()->text(), QStringLiteral("Close"));
    QVERIFY(page->rightButton()->isEnabled());
    QVERIFY(page->progressBar()->isHidden());
    // Nothing opens until Close.
    QTest::qWait(50);
    // Unlike a failed run, a canceled one leaves the page open, and the copy lives until Close is
    // pressed.
    QCOMPARE(mFinish.calls, 0);
    QVERIFY(copy);

    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QCOMPARE(mFinish.calls, 1);
    QVERIFY(!mFinish.document);
    QTRY_VERIFY(!copy);
    // The path must be a temporary one, as the file is deleted together with the copy.
    QVERIFY(DbFile::isTempFilePath(copyPath));
    QVERIFY(!QFile::exists(copyPath));
}

// A late cancel, such as a click still waiting when the run ends, must not delete a project that
// now belongs to the caller. The slot is called directly, so the test does not depend on the state
// of the button.
void tst_FormatChangePages::cancelAfterTheEndChangesNothing()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QPointer<Project> copy = page->newProject();
    QTRY_COMPARE_WITH_TIMEOUT(mFinish.calls, 1, 30000);
    QVERIFY(copy);
    page->onCancelButtonClicked();
    QTest::qWait(50);
    QVERIFY(copy);
    QCOMPARE(mFinish.calls, 1);
    QCOMPARE(mFinish.document, static_cast<Document*>(copy.data()));
    QVERIFY(!page->runner());
    delete copy.data();
}

void tst_FormatChangePages::failedRunDeletesTheCopy()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QPointer<Project> copy = page->newProject();
    QVERIFY(copy);
    const QString copyPath = copy->dbFile()->filePath();
    // Shows that the file was there, which gives the check for its removal below its meaning.
    QVERIFY(QFile::exists(copyPath));
    // The report of a failed run, before the queued start: no run is made afterwards.
    FormatChangePayload failed;
    BoxAnswer box;
    // Armed first, because onFormatChangeFinished() does not return until the box is answered.
    box.arm();
    page->onFormatChangeFinished(failed);
    QCOMPARE(box.title, QStringLiteral("The Project could not be filled."));
    QCOMPARE(box.text, QStringLiteral("Make sure you have enough free disk space."));
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Error during rendering."));
    // A failure ends the start screen by itself once the box is closed, and without a document.
    QCOMPARE(mFinish.calls, 1);
    QVERIFY(!mFinish.document);
    QTRY_VERIFY(!copy);
    QVERIFY(!QFile::exists(copyPath));
    // Gives the queued start time to arrive: it must find the run already over and make no runner.
    QTest::qWait(50);
    QVERIFY(!page->runner());
}

void tst_FormatChangePages::destroyedWhileRunningDeletesTheCopyAfterTheRunner()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    QPointer<Project> copy = page->newProject();
    QVERIFY(copy);
    const QString copyPath = copy->dbFile()->filePath();
    QTRY_VERIFY(page->runner());
    QPointer<FormatChangeRunner> runner = page->runner();
    bool copyAliveAtRunnerEnd = false;
    // The context is the test object, not the page, so the connection survives the page. The flag
    // records whether the copy still existed when the runner reported its end.
    connect(runner, &FormatChangeRunner::notifyFinished, this, [&] { copyAliveAtRunnerEnd = !copy.isNull(); });
    page.reset();
    // Still there right after the page has gone: the runner goes on working with it, so deleting
    // it has to wait for the runner's end.
    QVERIFY(copy);
    QTRY_VERIFY_WITH_TIMEOUT(!copy, 30000);
    QVERIFY(copyAliveAtRunnerEnd);
    QVERIFY(!QFile::exists(copyPath));
    // A page that was destroyed reports no end, neither at once nor when its runner finishes.
    QCOMPARE(mFinish.calls, 0);
}

void tst_FormatChangePages::factoryFailureStartsNoRun()
{
    Project* source = openSource(catalogueProduct(QStringLiteral("book_a4")), 26);
    QVERIFY(source);
    // Null when the variable is not set, which is different from set but empty.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Made while TMPDIR still holds its old value, because this folder itself needs a place. The
    // "missing" folder below it is never created.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // No temporary folder to make the copy in.
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("missing"))));
    {
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    // Installed around the building of the page alone, so the log holds what was written while the
    // copy failed.
    QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    std::unique_ptr<ChangeFormatProgressNavigationPage> page = progressPage(catalogueProduct(QStringLiteral("book_30x30")));
    qInstallMessageHandler(previous);
    // Restored before the first check, because a failed check returns at once and would leave the
    // changed variable behind. A variable that was not set is removed again.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);

    QVERIFY(!page->newProject());
    // Without a copy the page builds no status label and no bar, so its other code has to expect
    // null there. The tool bar exists all the same.
    QVERIFY(!page->statusLabel());
    QVERIFY(!page->progressBar());
    QVERIFY(page->toolBar());
    QStringList log;
    {
        QMutexLocker locker(&sLogMutex);
        log = sLog;
    }
    // value(0) gives an empty string when no line matches, so the next check fails and prints the
    // whole log.
    const QString line = log.filter(QStringLiteral("ChangeFormatProgressNavigationPage")).value(0);
    QVERIFY2(line.contains(QStringLiteral("temporary folder")), qPrintable(log.join(QLatin1Char('\n'))));
    QTest::qWait(50);
    QVERIFY(!page->runner());
    QCOMPARE(mFinish.calls, 0);
}

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_FormatChangePages)
#include "tst_formatchangepages.moc"
