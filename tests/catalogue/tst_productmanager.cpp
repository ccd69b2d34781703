/*
 * Drives ProductManager through its update run, its lookups and its start-page settings, and
 * checks what they leave in memory, on disk and in the local server's request list. main() picks
 * one of three roles from environment variables: the test run itself, a child doing one catalogue
 * run, or a child doing a whole program start. A test that needs a child prepares server routes
 * and installed files, starts it, and reads its tab-separated output lines back as a ChildReport.
 * Tests in this process share one catalogue and its loaded settings, so their order counts, while
 * cleanup() puts back the server, request base, time-out and update directory after each.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/ProductUpdater.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <memory>

// The catalogue singleton after its start-up update run, against an update server on 127.0.0.1
// that this test runs. Runs that need a catalogue of their own start this program again as a
// child (one catalogue per process), which reports what it built.
namespace {

// Holds the request base for the child. Its mere presence also turns the program into a child, see
// main().
const char* const kChildBaseVariable = "CATALOGUE_CHILD_BASE";
// Transfer time-out in milliseconds. Left unset, the child keeps the default of ProductUpdater.
const char* const kChildTimeoutVariable = "CATALOGUE_CHILD_TIMEOUT";
// Set: the child runs the program's start through the document manager instead.
const char* const kChildStartVariable = "CATALOGUE_CHILD_START";

// A route that takes the request but gives no answer, so the client's transfer time-out has to end
// it. Unlike setSilent() on the server, it holds for one path only.
LocalHttpServer::Route silentRoute()
{
    LocalHttpServer::Route route;
    route.silent = true;
    return route;
}

// What a child run reported.
struct ChildReport
{
    // Stays -1 when the child had to be killed, so a comparison with 0 fails in that case too.
    int exitCode = -1;
    QStringList lines;
    QString errors;

    // Keeps the order of the output. Callers pass the prefix with its tab, so that "product\t"
    // cannot match a longer first field.
    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(prefix))
                found << line;
        }
        return found;
    }
    // The title of the product with that id; a null text when it was not built.
    QString titleOf(const QString& id) const
    {
        for (const QString& line : linesStartingWith(QStringLiteral("product\t"))) {
            // A line such as "product, book_a4, title, 29.95" splits at its tabs into fields 0 to
            // 3. value() gives an empty text for a missing field, so a short line is no
            // out-of-range access.
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(1) == id)
                return fields.value(2);
        }
        return QString();
    }
};

QString embeddedFolder()
{
    return QStringLiteral(":/products");
}

// The number of products a complete catalogue must have: the tests expect one product for each
// embedded XML file, so adding a file needs no change here.
int embeddedFileCount()
{
    ProductManager::instance(); // brings in the embedded catalogue
    return QDir(embeddedFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files).size();
}

// Gives the bytes of an embedded product file, which tests alter slightly to make an update that
// still parses.
QByteArray embeddedFile(const QString& name)
{
    return fileBytes(embeddedFolder() + QLatin1Char('/') + name);
}

// The child: one catalogue run against the given base, reported on standard output.
int runChild()
{
    // Lines end with Qt::endl, which also flushes, so what was reported before an early exit still
    // reaches the parent.
    QTextStream out(stdout);
    // The base and the time-out have to be set before the update is triggered below, as the
    // requests are to go to the parent's server.
    ProductUpdater::setRequestBase(qEnvironmentVariable(kChildBaseVariable));
    if (qEnvironmentVariableIsSet(kChildTimeoutVariable))
        ProductUpdater::setTransferTimeout(qEnvironmentVariableIntValue(kChildTimeoutVariable));
    // Reported before any trigger: the parent expects "before 0 0 0", meaning that creating the
    // manager alone builds no products, groups or marketing types.
    ProductManager* manager = ProductManager::instance();
    out << "before\t" << manager->products().size() << "\t" << manager->productGroups().size() << "\t"
        << manager->marketingTypes().size() << Qt::endl;

    // Counted in the slot and printed only after the event loop has ended, so a repeated signal
    // shows up as "finished 2". The slot captures by reference, which holds because exec() runs
    // inside this function.
    int finished = 0;
    QObject::connect(manager, &ProductManager::productUpdateFinished, [&] {
        ++finished;
        for (const Product* product : manager->products())
            out << "product\t" << product->productId() << "\t" << product->title() << "\t"
                << product->basePrice().value() << Qt::endl;
        // A second signal would still arrive in this time.
        QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    });
    // Triggered twice on purpose: the parent checks for one finished signal and, where its server
    // was reachable, for two requests in all, so the second call must not start a run of its own.
    manager->triggerProductUpdate();
    manager->triggerProductUpdate();
    // Limit for a run that never finishes. Exit code 3 tells it apart from the normal quit(),
    // which gives 0, and 30 seconds end the child before the parent's 60-second wait does.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(3); });
    const int code = QCoreApplication::exec();
    out << "finished\t" << finished << Qt::endl;
    return code;
}

// The child: the program's start; reports when the main window shows and what the catalogue
// held by then.
int runChildStart()
{
    QTextStream out(stdout);
    ProductUpdater::setRequestBase(qEnvironmentVariable(kChildBaseVariable));
    if (qEnvironmentVariableIsSet(kChildTimeoutVariable))
        ProductUpdater::setTransferTimeout(qEnvironmentVariableIntValue(kChildTimeoutVariable));
    // Started before the program's start, so the elapsed time in the report covers all of it up to
    // the visible window.
    QElapsedTimer clock;
    clock.start();
    // The window is found by polling every 10 ms. The timer is armed before
    // DocumentManager::run(), and fires once an event loop runs in there.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // isInitialized() is asked first, so that the poll does not call instance() while the
        // start has not yet set the document manager up.
        QWidget* window = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
        if (!window || !window->isVisible())
            return;
        // Stopped before reporting, so that the "shown" line is written once even if the loop
        // takes a moment to end.
        poll.stop();
        // The line has five fields: the word "shown", the product count, the milliseconds, the
        // sorting number of "books" and the title of book_a4. The tests read them by index, so new
        // fields belong at the end.
        const Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        out << "shown\t" << ProductManager::instance()->products().size() << "\t" << clock.elapsed() << "\t"
            << ProductManager::instance()->sortingForMarketingType(QStringLiteral("books")) << "\t"
            << (book ? book->title() : QString()) << Qt::endl;
        QCoreApplication::quit();
    });
    poll.start();
    // The same 30-second limit as in runChild(): a start that never shows its window ends with 3.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(3); });
    return DocumentManager::run(QString(), QString());
}

// Read once in initTestCase() before any test changes it, and put back by cleanup().
int sDefaultTransferTimeout = 0;

// JSON written with single quotes, which stand for double quotes.
QByteArray json(const char* text)
{
    // Replaces every single quote, so the texts passed in cannot contain an apostrophe as content.
    return QByteArray(text).replace('\'', '"');
}
// The path as the server sees it: the request base ends in /updates/, and the rest is what the
// manager appends for the settings file.
const QString kWebviewPath = QStringLiteral("/updates/webview_config/webview_config.json");

// Start-page settings as the update server may hand them out, mixed kinds included.
const QByteArray kWebviewDocument = json("{"
    "'books': {'backgroundColor': '', 'headerTextColor': '#123456', 'descTextColor': {'a': 1},"
    "'priceTextColor': null, 'priceTextSize': 16, 'headerTextBold': 'false', 'descTextBold': 'yes',"
    "'priceTextBold': true, 'showNewIndicator': '', 'showNewIndicatorPulsing': 1,"
    "'imageUrl': 'https://images.test.invalid/books.png', 'discountText': '<b>-10%</b>'},"
    "'calendars': {'headerTextBold': 0, 'showNewIndicator': 'TRUE', 'priceTextSize': '1.5em',"
    "'descTextBold': 'False', 'priceTextBold': [true]},"
    "'gifts': 'no object',"
    "'projects': null,"
    "'marketingTypeSorting': {'books': 3, 'calendars': 'x', 'cards': null, 'photos': 2}"
    "}");

} // namespace

// Qt Test runs the slots in the order they are declared, and some build on earlier ones.
// runBuildsTheCatalogueOnce() must come first, since it checks the empty manager and then builds
// the catalogue that the lookups use. webviewSettingsComeThroughTheRequestBase() must come before
// any other settings test, since it checks the defaults and then loads the document that
// webviewSettings() reads. New slots have to respect both places.
class tst_ProductManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs after every test function and, for functions with data, after every row.
    void cleanup();

    void runBuildsTheCatalogueOnce();
    void lookups();
    void storedIdsOfEarlierCataloguesReadAsTheirSuccessors_data();
    void storedIdsOfEarlierCataloguesReadAsTheirSuccessors();
    void layoutProducts();
    void catalogueOffersEveryProductType();
    void groupsAndMarketingTypes();
    void disabledGroupIsListedButNotMarketed();
    void lateReplyIsReleased();
    void workspaceForAProject();
    void catalogueEntriesAnswerPriceAndCartQuestions();

    void failedUpdateRunsStillBuildTheCatalogue_data();
    void failedUpdateRunsStillBuildTheCatalogue();
    void installedUpdateReplacesEmbeddedFiles();
    void alteredInstalledUpdateIsRemoved();
    void downloadedUpdateIsInstalled_data();
    void downloadedUpdateIsInstalled();
    void mainWindowWaitsForTheCatalogueButNotForASilentServer();
    void startBuildsTheInstalledCatalogueWhenTheServerStalls();
    void mainWindowWaitsForTheStartPageSettings();

    void webviewSettingsComeThroughTheRequestBase();
    void webviewSettings_data();
    void webviewSettings();
    void laterWebviewReplies_data();
    void laterWebviewReplies();
    void repeatedWebviewTriggerKeepsTheNewestReply();

private:
    // A negative time-out leaves the child's default in force. programStart selects
    // runChildStart() instead of runChild(). The call returns when the child has ended or has been
    // killed.
    ChildReport runChildProcess(const QString& base, int timeout = -1, bool programStart = false);
    // Writes an update into the update directory as an earlier start would have left it. The keys
    // are file names such as book_a4.xml, the values the file contents.
    void installUpdate(const QHash<QString, QByteArray>& files);
    // Triggers one settings request and waits for its signal; false when none came in time.
    bool loadWebviewConfig(int* signalCount = nullptr);
    // True once no reply object is left below the manager's network object. Replies may go a
    // moment after the signal, so callers poll it with QTRY_VERIFY.
    bool webviewRepliesReleased() const;
    QString updateBase() const { return mServer.url(QStringLiteral("/updates/")); }

    LocalHttpServer mServer;
};

// Saves the default time-out and starts the server before the first base is taken from it.
void tst_ProductManager::initTestCase()
{
    sDefaultTransferTimeout = ProductUpdater::transferTimeout();
    QVERIFY(mServer.startServing());
    ProductUpdater::setRequestBase(updateBase());
}

// Static settings of ProductUpdater outlive a test, and installed files outlive even the process,
// so both are undone here. Without removing the directory, the update of one row would be picked
// up by the next child. Settings already loaded into the manager are not reset, so tests that
// depend on them load their own first.
void tst_ProductManager::cleanup()
{
    mServer.reset();
    ProductUpdater::setRequestBase(updateBase());
    ProductUpdater::setTransferTimeout(sDefaultTransferTimeout);
    QDir(ApplicationDefault::productUpdateDirectory(false)).removeRecursively();
}

ChildReport tst_ProductManager::runChildProcess(const QString& base, int timeout, bool programStart)
{
    ChildReport report;
    QProcess child;
    // Starts from this process's own environment, so the child also gets whatever the platform
    // needs to run, and adds only the child variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildBaseVariable), base);
    if (timeout >= 0)
        environment.insert(QString::fromLatin1(kChildTimeoutVariable), QString::number(timeout));
    if (programStart)
        environment.insert(QString::fromLatin1(kChildStartVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Created before start(), so that the end of a very quick child cannot be missed.
    QSignalSpy finished(&child, &QProcess::finished);
    // Starts this same executable. No arguments are passed; the environment alone decides the
    // role.
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waiting with an event loop lets this process's server answer the child.
    if (!finished.wait(60000)) {
        // The process is waited for after the kill, so that the QProcess is not destroyed while
        // its child still runs. The report then keeps exit code -1 and has no lines.
        child.kill();
        child.waitForFinished();
        return report;
    }
    report.exitCode = child.exitCode();
    // The empty part after the last line break is dropped, so each entry of lines is one line of
    // the report.
    report.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    report.errors = QString::fromUtf8(child.readAllStandardError());
    return report;
}

void tst_ProductManager::installUpdate(const QHash<QString, QByteArray>& files)
{
    QByteArray blob;
    {
        QDataStream stream(&blob, QIODevice::WriteOnly);
        // The layout is a 32-bit count followed by that many pairs of name and content. The hash
        // hands the pairs out in no fixed order, so nothing may depend on their order in the file.
        stream << qint32(files.size());
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            stream << it.key() << it.value();
    }
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    QVERIFY(writeBytes(folder + QStringLiteral("update.bin"), blob));
    // The version range from 0.0.0 to 999.0.0 lets any usual program version accept the update.
    // Hash and size are taken from the finished blob, so the pair on disk is consistent until a
    // test alters one of the files.
    const QString control = QStringLiteral("<productupdate updateVersion=\"2.1\" minAppVersion=\"0.0.0\" "
                                           "maxAppVersion=\"999.0.0\" dataFileName=\"update.bin\" "
                                           "dataFileHash=\"%1\" dataFileSize=\"%2\"/>")
                                .arg(md5hashForData(blob))
                                .arg(blob.size());
    QVERIFY(writeBytes(folder + ApplicationDefault::productUpdateControlFileName(), control.toUtf8()));
}

// The first use of the manager in this process. It checks the empty state, then the one run, and
// leaves the built catalogue for the tests that follow.
void tst_ProductManager::runBuildsTheCatalogueOnce()
{
    ProductManager* manager = ProductManager::instance();
    QVERIFY(manager->products().isEmpty());
    QVERIFY(manager->productGroups().isEmpty());
    QVERIFY(manager->marketingTypes().isEmpty());
    // Names the debug message the next lookup must write. Qt Test fails the test if the message
    // does not come, so this also checks that a miss is logged.
    QTest::ignoreMessage(QtDebugMsg, "no Product found for id : book_a4");
    QCOMPARE(manager->productForId(QStringLiteral("book_a4")), nullptr);
    QVERIFY(!manager->productExistsForThemePackKey(QStringLiteral("book-a4")));
    QCOMPARE(manager->productForLayout(nullptr), nullptr);

    QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
    manager->triggerProductUpdate();
    // A second call during the run starts nothing.
    manager->triggerProductUpdate();
    // Still empty right after the trigger: the products appear only once the event loop has
    // handled the replies.
    QVERIFY(manager->products().isEmpty());
    QVERIFY(finished.wait(20000));
    // Gives a second signal time to arrive before the count is taken.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    // One request for the control file and one for the price file. A second run would have made it
    // four.
    QCOMPARE(mServer.requests().size(), 2);
    QVERIFY(mServer.requests().contains(QStringLiteral("/updates/productupdate_2_0/productupdate.xml")));
    QVERIFY(mServer.requests().contains(QStringLiteral("/updates/priceupdate.xml")));
    // Neither file has a route on the server here, so the whole catalogue comes from the embedded
    // files.
    QCOMPARE(manager->products().size(), embeddedFileCount());

    // Nor after the catalogue is built.
    manager->triggerProductUpdate();
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(mServer.requests().size(), 2);

    // Checks the order of the list. Equal sort numbers are allowed, so the comparison is "not
    // greater" and not "smaller".
    const QList<Product*> products = manager->products();
    for (int i = 1; i < products.size(); ++i)
        QVERIFY(products.at(i - 1)->sortNumber() <= products.at(i)->sortNumber());
}

// Each row gives a product, a kind of attribute, the id found in a stored project and the id it
// must be read as.
void tst_ProductManager::storedIdsOfEarlierCataloguesReadAsTheirSuccessors_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");
    // One stored id, several meanings: for the gift box it becomes no-giftbox, for sharing
    // sharedProject-false, and for the e-book it stays as it is. The kind therefore has to take
    // part in the lookup.
    const QString unticked = QString::fromLatin1(AttributeValue::kCheckBoxNotCheckedKey);
    QTest::newRow("ticked gift box") << "book_a4" << QByteArray(AttributeName::GiftBox) << "giftBox-true" << "giftbox";
    QTest::newRow("unticked gift box") << "book_a4" << QByteArray(AttributeName::GiftBox) << unticked << "no-giftbox";
    QTest::newRow("unticked sharing") << "book_a4" << QByteArray(AttributeName::SharedProject) << unticked
                                      << "sharedProject-false";
    QTest::newRow("barcode") << "book_a4" << QByteArray(AttributeName::Barcode) << "barcode" << "with-barcode";
    QTest::newRow("current id") << "book_a4" << QByteArray(AttributeName::GiftBox) << "giftbox" << "giftbox";
    QTest::newRow("e-book still a check box") << "book_a4" << QByteArray(AttributeName::eBook) << unticked << unticked;
    // An id without a known successor comes back unchanged, so a stored value is not lost. The
    // next row expects the same where the product does not offer the successor.
    QTest::newRow("unknown id") << "book_a4" << QByteArray(AttributeName::GiftBox) << "giftBox-x" << "giftBox-x";
    QTest::newRow("no successor in the product") << "poster_a2" << QByteArray(AttributeName::GiftBox) << "giftBox-true"
                                                 << "giftBox-true";
}

void tst_ProductManager::storedIdsOfEarlierCataloguesReadAsTheirSuccessors()
{
    QFETCH(QString, product);
    QFETCH(QByteArray, kind);
    QFETCH(QString, stored);
    QFETCH(QString, current);
    Product* found = ProductManager::instance()->productForId(product);
    QVERIFY(found);
    // The kind as the catalogue holds it: kinds are compared by their text.
    const char* name = nullptr;
    // The loop looks for the catalogue's own pointer with the same text, so the call below gets
    // the name the way other callers would pass it.
    for (const char* each : found->attributeNames()) {
        if (kind == each)
            name = each;
    }
    // For a product without this kind, the row's own bytes are used. They stay valid because kind
    // lives until the end of the function.
    if (!name)
        name = kind.constData();
    QCOMPARE(found->currentAttributeId(name, stored), current);
}

void tst_ProductManager::lookups()
{
    ProductManager* manager = ProductManager::instance();
    Product* book = manager->productForId(QStringLiteral("book_a4"));
    QVERIFY(book);
    QCOMPARE(book->productId(), QStringLiteral("book_a4"));
    // Product ids are found whatever their case, whereas theme pack keys further down must match
    // exactly: "Book-a4" is not "book-a4".
    QCOMPARE(manager->productForId(QStringLiteral("BOOK_A4")), book);
    QTest::ignoreMessage(QtDebugMsg, "no Product found for id : book_a4x");
    QCOMPARE(manager->productForId(QStringLiteral("book_a4x")), nullptr);

    QVERIFY(manager->productExistsForThemePackKey(QStringLiteral("book-a4")));
    QVERIFY(!manager->productExistsForThemePackKey(QStringLiteral("Book-a4")));

    // The embedded file carries its texts, prices, sheets and attributes.
    QCOMPARE(book->title(), QStringLiteral("Photo book hard cover A4"));
    // A price in euros, which holds because main() sets the current currency before any role
    // begins.
    QCOMPARE(book->basePrice().value(), 29.95);
    QCOMPARE(book->pageCountMin(), 26);
    QCOMPARE(book->baseSpineWidth(), 6.0);
    QVERIFY(book->coverSize().width() > 0);
    QCOMPARE(book->defaultAttributeValue(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey),
             QStringLiteral("0.12"));
    // The gift box is a choice between two named options, so its default is an option id. The
    // e-book below is a check box, whose default is the id for not ticked.
    QCOMPARE(book->defaultAttributeValue(AttributeName::GiftBox).text(AttributeValue::kIdKey),
             QStringLiteral("no-giftbox"));
    QCOMPARE(book->defaultAttributeValue(AttributeName::eBook).text(AttributeValue::kIdKey),
             QStringLiteral("not-checked"));
    QCOMPARE(book->orderQuantity().max, 99);
    QCOMPARE(book->attributeNames().first(), AttributeName::ContentPaper);
}

// Covers the three outcomes of productForLayout(): a borrowing type with a partner, a borrowing
// type without one, and a type that does not borrow. Both the type and the shared key have to fit,
// or the product itself comes back.
void tst_ProductManager::layoutProducts()
{
    ProductManager* manager = ProductManager::instance();
    Product* book = manager->productForId(QStringLiteral("book_a4"));
    Product* realPhoto = manager->productForId(QStringLiteral("realphoto_a4"));
    Product* flatPlus = manager->productForId(QStringLiteral("flatbookplus_a4"));
    Product* softCover = manager->productForId(QStringLiteral("softcover_a4"));
    QVERIFY(book && realPhoto && flatPlus && softCover);
    // The photo-paper book uses the layouts of the hard-cover book with its theme pack key.
    QCOMPARE(realPhoto->themePackKey(), book->themePackKey());
    QCOMPARE(manager->productForLayout(realPhoto), book);
    // No hard-cover book shares this key.
    QCOMPARE(manager->productForLayout(flatPlus), flatPlus);
    // Not one of the types that borrow layouts, though a book shares its key.
    QCOMPARE(softCover->themePackKey(), book->themePackKey());
    QCOMPARE(manager->productForLayout(softCover), softCover);
}

// Checks the minimum each embedded product must carry to be usable, and that the catalogue as a
// whole leaves no product type out. The product id is the failure message, so a faulty file can be
// found at once.
void tst_ProductManager::catalogueOffersEveryProductType()
{
    QSet<int> types;
    for (const Product* product : ProductManager::instance()->products()) {
        // Collected as numbers, so that the loop at the end can ask for each value in turn.
        types << int(product->productType());
        QVERIFY2(!product->title().isEmpty(), qPrintable(product->productId()));
        QVERIFY2(product->basePrice().isValid(), qPrintable(product->productId()));
        QVERIFY2(product->pageSize().width() > 0 && product->pageCropBox().width() > 0, qPrintable(product->productId()));
        QVERIFY2(product->pageCountStep() >= 1, qPrintable(product->productId()));
        // Group and product must point at each other. The const_cast only makes the pointer fit
        // the list's element type; nothing is changed through it.
        QVERIFY2(product->productGroup() && product->productGroup()->products().contains(const_cast<Product*>(product)),
                 qPrintable(product->productId()));
        // The cover sheet comes with the types that print a cover file of their own.
        if (product->hasSeparateCoverFile())
            QVERIFY2(product->coverSize().width() > 0, qPrintable(product->productId()));
    }
    // The types have the values 0 to 32, so 33 kinds must each occur in at least one product. A
    // type added above 32 is checked only when this bound is raised.
    for (int type = 0; type <= 32; ++type)
        QVERIFY2(types.contains(type), qPrintable(QString::number(type)));
}

void tst_ProductManager::groupsAndMarketingTypes()
{
    ProductManager* manager = ProductManager::instance();
    QStringList marketingKeys;
    for (const MarketingProductType* type : manager->marketingTypes())
        marketingKeys << type->key();
    // Compares the order as well as the content: the marketing types come in this fixed sequence.
    QCOMPARE(marketingKeys, QStringList({"books", "calendars", "wallpictures", "cards", "photos", "gifts"}));

    const MarketingProductType* books = manager->marketingTypes().first();
    QStringList bookGroups;
    for (const ProductGroup* group : books->productGroups()) {
        bookGroups << group->key();
        // The link is checked in both directions: the type lists the group, and the group names
        // the type.
        QCOMPARE(group->marketingTypeKey(), QStringLiteral("books"));
    }
    // Only the first four are compared, so further book groups may follow without touching this
    // test.
    QCOMPARE(bookGroups.mid(0, 4), QStringList({"premium", "flatbook", "cube_flat", "signature_flat"}));

    const QList<ProductGroup*> groups = manager->productGroups();
    for (int i = 1; i < groups.size(); ++i)
        QVERIFY(groups.at(i - 1)->sortNumber() <= groups.at(i)->sortNumber());
    ProductGroup* premium = manager->productForId(QStringLiteral("book_a4"))->productGroup();
    QCOMPARE(premium->key(), QStringLiteral("premium"));
    // The group has exactly two products, which is what allows the next line to compare positions
    // 0 and 1 directly.
    QCOMPARE(premium->products().size(), 2);
    QVERIFY(premium->products().at(0)->sortNumber() <= premium->products().at(1)->sortNumber());
}

// A group whose products are all disabled stays in productGroups(), so its products can still be
// looked up, but it gets no marketing type key and appears under none of the marketing types.
void tst_ProductManager::disabledGroupIsListedButNotMarketed()
{
    ProductManager* manager = ProductManager::instance();
    Product* disabled = manager->productForId(QStringLiteral("adventcalendar_snow_a3"));
    QVERIFY(disabled && disabled->productDisabled());
    ProductGroup* group = disabled->productGroup();
    QVERIFY(group);
    QVERIFY(manager->productGroups().contains(group));
    QVERIFY(group->allProductsDisabled());
    QCOMPARE(group->marketingTypeKey(), QString());
    for (const MarketingProductType* type : manager->marketingTypes())
        QVERIFY(!type->productGroups().contains(group));
}

// Hands the manager a reply after its run has ended. It must release the object and otherwise do
// nothing: no finished signal and no change to the catalogue.
void tst_ProductManager::lateReplyIsReleased()
{
    ProductManager* manager = ProductManager::instance();
    QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
    QNetworkAccessManager network;
    // The network object must not delete the reply itself, or the check below would pass without
    // the manager doing anything.
    network.setAutoDeleteReplies(false);
    // The QPointer turns null when the reply is deleted, which is how the test sees the release.
    QPointer<QNetworkReply> reply = network.get(QNetworkRequest(QUrl(updateBase() + QStringLiteral("late.xml"))));
    // Whether the request succeeds does not matter here, only that the reply has finished.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    // Called by name through the meta object. invokeMethod() returns false if the slot is renamed
    // or its signature changes, so the test fails then instead of passing silently.
    QVERIFY(QMetaObject::invokeMethod(manager, "onRequestFinished", Q_ARG(QNetworkReply*, reply.data())));
    // Polled with a running event loop, so a deferred deletion is given the chance to happen.
    QTRY_VERIFY(reply.isNull());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(manager->products().size(), embeddedFileCount());
}

void tst_ProductManager::workspaceForAProject()
{
    Project project;
    // The widget comes without a parent, so the unique_ptr owns it. It is declared after the
    // project and therefore destroyed first, while the project it points to still exists.
    std::unique_ptr<DrawingProjectWidget> widget(ProductManager::instance()->projectWidgetForProject(&project));
    QVERIFY(widget);
    QCOMPARE(widget->project(), &project);
    QCOMPARE(widget->parent(), nullptr);
}

void tst_ProductManager::catalogueEntriesAnswerPriceAndCartQuestions()
{
    ProductManager* manager = ProductManager::instance();
    const Product* book = manager->productForId(QStringLiteral("book_a4"));
    const Product* calendar = manager->productForId(QStringLiteral("calendar_a3"));
    QVERIFY(book && calendar);
    QCOMPARE(book->priceForPageCountAndQuantity(26, 1, false).value(), 29.95);
    // Four pages more than the minimum of 26 add 2.00, that is 0.50 per page: 29.95 + 2.00 =
    // 31.95.
    QCOMPARE(book->priceForPageCountAndQuantity(30, 1, false).value(), 31.95);
    AttributeValue gloss;
    QVERIFY(book->attributeValueById(AttributeName::ContentPaper, QStringLiteral("contentpaper-gloss"), &gloss));
    // The surcharge is worked out for the 40 pages passed in and appended to the option's text,
    // written with a decimal comma.
    QVERIFY(book->localizedAttributeValue(gloss, 40).endsWith(QStringLiteral(", (+4,00 \u20AC)")));
    QCOMPARE(book->productPdfFileNames(), QStringList({"_content", "_cover"}));
    QCOMPARE(calendar->fixedPageCountForCart(), 14);
    QVariantMap json;
    calendar->addStaticJsonValues(&json);
    QCOMPARE(json, (QVariantMap{{"binding", "wireo"}, {"type", "classic"}}));

    // No option of the catalogue shows or adds a negative surcharge.
    for (const Product* product : manager->products()) {
        for (const char* kind : product->attributeNames()) {
            for (const AttributeValue& value : product->attributeValues(kind)) {
                const double perPage = value.priceAddPerPage().value();
                // Tries both ends of the product's page range and also -1, which is no real page
                // count. In none of these cases may the surcharge drop below zero.
                for (int pageCount : {-1, product->pageCountMin(), product->pageCountMax()})
                    QVERIFY2(product->calculatePriceAddPerPage(pageCount, perPage) >= 0.0, qPrintable(product->productId()));
            }
        }
    }
}

void tst_ProductManager::failedUpdateRunsStillBuildTheCatalogue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("control files missing") << "404";
    QTest::newRow("server error") << "500";
    QTest::newRow("empty answers") << "empty";
    QTest::newRow("connection refused") << "refused";
    QTest::newRow("server never answers") << "silent";
}

// Whatever goes wrong with the two update requests, the child must still finish once, with the
// full embedded catalogue and exit code 0. The "404" row sets nothing up and relies on the server
// having no route for either path.
void tst_ProductManager::failedUpdateRunsStillBuildTheCatalogue()
{
    QFETCH(QString, kind);
    QString base = updateBase();
    int timeout = -1;
    const QString control = QStringLiteral("/updates/productupdate_2_0/productupdate.xml");
    const QString price = QStringLiteral("/updates/priceupdate.xml");
    if (kind == QLatin1String("500")) {
        mServer.setRoute(control, {500, "broken"});
        mServer.setRoute(price, {500, "broken"});
    } else if (kind == QLatin1String("empty")) {
        mServer.setRoute(control, {200, QByteArray()});
        mServer.setRoute(price, {200, QByteArray()});
    } else if (kind == QLatin1String("refused")) {
        // Port 0 lets the system pick a free port. Closing the server again leaves an address
        // where nothing listens, so connections to it are refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        base = QStringLiteral("http://127.0.0.1:%1/updates/").arg(closed.serverPort());
        closed.close();
    } else if (kind == QLatin1String("silent")) {
        mServer.setSilent(true);
        // Half a second per transfer keeps the silent row short. The other rows use the default.
        timeout = 500;
    }

    QElapsedTimer clock;
    clock.start();
    // The row's base and time-out go to the child through its environment; this process keeps its
    // own settings.
    const ChildReport report = runChildProcess(base, timeout);
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.linesStartingWith(QStringLiteral("before\t")), QStringList({"before\t0\t0\t0"}));
    QCOMPARE(report.linesStartingWith(QStringLiteral("finished\t")), QStringList({"finished\t1"}));
    QCOMPARE(report.linesStartingWith(QStringLiteral("product\t")).size(), embeddedFileCount());
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Photo book hard cover A4"));
    // In the refused case the child talks to the closed port, so this server sees no request.
    // Otherwise it sees exactly the control file and the price file, although the child triggers
    // twice.
    if (kind != QLatin1String("refused"))
        QCOMPARE(mServer.requests().size(), 2);
    // The transfer time-out, not the server, ends the silent run.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
}

void tst_ProductManager::installedUpdateReplacesEmbeddedFiles()
{
    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    QVERIFY(!replaced.isEmpty());
    // The closing tag is part of the search text, so only an English text that ends in this title
    // is replaced.
    replaced.replace("Photo book hard cover A4</en>", "Replaced book</en>");
    replaced.replace("29.95@EUR", "31.5@EUR");
    // Three cases in one update: a proper replacement, a file cut off inside its first tag, and a
    // name that has no embedded counterpart.
    installUpdate({{QStringLiteral("book_a4.xml"), replaced},
                   {QStringLiteral("canvas_40x30.xml"), QByteArray("<product id=\"canvas_40x30\" type=\"canvas\"")},
                   {QStringLiteral("c.xml"), QByteArray("<product id=\"extra_c\" type=\"book\"/>")}});

    const ChildReport report = runChildProcess(updateBase());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.linesStartingWith(QStringLiteral("finished\t")), QStringList({"finished\t1"}));
    // The count stays that of the embedded files: the broken file removes no product and the extra
    // one adds none.
    QCOMPARE(report.linesStartingWith(QStringLiteral("product\t")).size(), embeddedFileCount());
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Replaced book"));
    // The price changed along with the title, so the whole file was taken from the update. The
    // text stream writes 31.5 without trailing zeros.
    QVERIFY(report.linesStartingWith(QStringLiteral("product\tbook_a4\t")).first().endsWith(QLatin1String("\t31.5")));
    // A file only the update has is never read.
    QVERIFY(report.titleOf(QStringLiteral("extra_c")).isNull());
    // A replacement that does not parse leaves the embedded product in place, with a warning.
    QCOMPARE(report.titleOf(QStringLiteral("canvas_40x30")), QStringLiteral("Canvas 40x30"));
    QVERIFY2(report.errors.contains(QLatin1String("error creating product canvas_40x30.xml :")), qPrintable(report.errors));
    QVERIFY2(report.errors.contains(QLatin1String("at line 1 column")), qPrintable(report.errors));
    // The installed update stays for the next start.
    QVERIFY(QFileInfo::exists(ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("update.bin")));
}

// Only the first row delivers what the control file announces. Each other row breaks the download
// in one way and must leave the earlier installation in use.
void tst_ProductManager::downloadedUpdateIsInstalled_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("installed");

    QTest::newRow("verified download") << "exact" << true;
    QTest::newRow("data longer than announced") << "longer" << false;
    QTest::newRow("data reply failing") << "500" << false;
    QTest::newRow("data server silent") << "silent" << false;
}

void tst_ProductManager::downloadedUpdateIsInstalled()
{
    QFETCH(QString, data);
    QFETCH(bool, installed);

    // An earlier installation, which only a verified download replaces.
    QByteArray earlier = embeddedFile(QStringLiteral("book_a4.xml"));
    earlier.replace("Photo book hard cover A4</en>", "Installed book</en>");
    installUpdate({{QStringLiteral("book_a4.xml"), earlier}});
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    // Kept before the child runs, so that the file can afterwards be compared byte for byte with
    // what was there.
    const QByteArray earlierControl = fileBytes(folder + ApplicationDefault::productUpdateControlFileName());

    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    replaced.replace("Photo book hard cover A4</en>", "Downloaded book</en>");
    QByteArray blob;
    {
        QDataStream stream(&blob, QIODevice::WriteOnly);
        // Fixes the stream format, so the bytes do not change with the Qt release the test is
        // built with.
        stream.setVersion(QDataStream::Qt_6_4);
        stream << qint32(1) << QStringLiteral("book_a4.xml") << replaced;
    }
    // Announces version 3.0 against the installed 2.1, and another data file name, so that the old
    // and the new installation can be told apart on disk.
    const QByteArray control = QStringLiteral("<productupdate updateVersion=\"3.0\" minAppVersion=\"0.0.0\" "
                                              "maxAppVersion=\"999.0.0\" dataFileName=\"new.bin\" "
                                              "dataFileHash=\"%1\" dataFileSize=\"%2\"/>")
                                   .arg(md5hashForData(blob))
                                   .arg(blob.size())
                                   .toUtf8();
    mServer.setRoute(QStringLiteral("/updates/productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName(),
                     {200, control});
    // The announced hash and size belong to the plain blob. "longer" sends 4096 bytes more than
    // that, so it must be refused. "500" sends the right bytes with an error status, so there the
    // status alone has to stop the installation. "silent" sends nothing and runs into the
    // time-out.
    if (data == QLatin1String("exact"))
        mServer.setRoute(QStringLiteral("/updates/productupdate_2_0/new.bin"), {200, blob});
    else if (data == QLatin1String("longer"))
        mServer.setRoute(QStringLiteral("/updates/productupdate_2_0/new.bin"), {200, blob + QByteArray(4096, 'x')});
    else if (data == QLatin1String("500"))
        mServer.setRoute(QStringLiteral("/updates/productupdate_2_0/new.bin"), {500, blob});
    else
        mServer.setRoute(QStringLiteral("/updates/productupdate_2_0/new.bin"), silentRoute());
    // The price file gives new base prices for book_a4 in two currencies. It answers in every row,
    // so prices must update even when the product data does not.
    mServer.setRoute(QStringLiteral("/updates/priceupdate.xml"),
                     {200, "<products><product id=\"book_a4\"><price><baseprice>40.5@EUR;48.5@CHF</baseprice></price></product></products>"});
    // A silent data server holds the start for the data request's time-out only.
    const ChildReport report = runChildProcess(updateBase(), data == QLatin1String("silent") ? 300 : -1);
    QCOMPARE(report.exitCode, 0);
    // Makes sure the child got as far as asking for the data. Otherwise the failing rows would
    // pass without testing anything.
    QVERIFY(mServer.requests().contains(QStringLiteral("/updates/productupdate_2_0/new.bin")));
    // Three titles are possible: the embedded one, the installed one and the downloaded one. The
    // embedded title would mean that the earlier installation had been lost.
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), installed ? QStringLiteral("Downloaded book") : QStringLiteral("Installed book"));
    // The price file's base price is merged into whichever data is used.
    const QString line = report.linesStartingWith(QStringLiteral("product\tbook_a4\t")).value(0);
    // The euro price 40.5 is expected and not the 48.5 given for francs, because the child also
    // runs with the euro as its currency.
    QVERIFY2(line.endsWith(QLatin1String("\t40.5")), qPrintable(line + report.errors.right(3000)));
    // Control file and data file must change together. After a good download new.bin is there and
    // update.bin is gone; after a failed one it is the other way round, with the old control file
    // untouched.
    QCOMPARE(fileBytes(folder + ApplicationDefault::productUpdateControlFileName()), installed ? control : earlierControl);
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("new.bin")), installed);
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("update.bin")), !installed);
    if (installed)
        QCOMPARE(md5hashForData(fileBytes(folder + QStringLiteral("new.bin"))), md5hashForData(blob));
    // The folder path ends in a slash. cleanPath() removes it, so absolutePath() gives the parent
    // directory and not the folder itself.
    const QDir dataFolder(QFileInfo(QDir::cleanPath(folder)).absolutePath());
    // No folder named with exactly 32 lower-case hex digits may remain beside the update
    // directory, whether the download was installed or refused.
    QCOMPARE(dataFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))),
             QStringList());
}

void tst_ProductManager::alteredInstalledUpdateIsRemoved()
{
    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    replaced.replace("Photo book hard cover A4</en>", "Replaced book</en>");
    installUpdate({{QStringLiteral("book_a4.xml"), replaced}});
    const QString data = ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("update.bin");
    QByteArray bytes = fileBytes(data);
    // Flips the lowest bit of the last byte. The size stays as announced, so only the hash can
    // reveal the change.
    bytes[bytes.size() - 1] = bytes.at(bytes.size() - 1) ^ 1;
    QVERIFY(writeBytes(data, bytes));

    const ChildReport report = runChildProcess(updateBase());
    QCOMPARE(report.exitCode, 0);
    // The altered update is not used at all: the title is the embedded one, and the data file has
    // been deleted.
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Photo book hard cover A4"));
    QVERIFY(!QFileInfo::exists(data));
}

// Runs a whole program start against a server that answers nothing, with half a second per
// transfer. The window must still appear, and not before the catalogue is complete.
void tst_ProductManager::mainWindowWaitsForTheCatalogueButNotForASilentServer()
{
    mServer.setSilent(true);
    const ChildReport report = runChildProcess(updateBase(), 500, true);
    QCOMPARE(report.exitCode, 0);
    const QStringList shown = report.linesStartingWith(QStringLiteral("shown\t"));
    QCOMPARE(shown.size(), 1);
    const QStringList fields = shown.first().split(QLatin1Char('\t'));
    QCOMPARE(fields.value(1).toInt(), embeddedFileCount());
    // The server took every request of the start and never answered: the holiday list, the
    // version rules, the link list, both update requests and the news page side by side, then
    // the settings, once the steps before had ended; the start still went on. The design list,
    // asked for once at the end of the start, waits for nothing.
    QStringList requests = mServer.requests();
    // removeAll() returns how many entries it took out, so this checks for one request and also
    // removes it. Its place in the list is not fixed, and it would disturb the checks on count and
    // last entry below.
    QCOMPARE(requests.removeAll(QStringLiteral("/theme_server/folvane-designs/designs.json")), 1);
    // Six requests side by side plus the one for the settings. The settings must be last, since
    // they are asked for only after the others have ended.
    QCOMPARE(requests.size(), 7);
    QCOMPARE(requests.last(), kWebviewPath);
    for (const QString& path : {QStringLiteral("/updates/holidays.xml"), QStringLiteral("/updates/appcast_mac.xml"),
                                QStringLiteral("/updates/externallinks.xml"), QStringLiteral("/updates/priceupdate.xml")})
        QVERIFY2(requests.contains(path), qPrintable(path));
    // Matched by folder only, so the test does not depend on the file name that follows. The size
    // check still requires exactly one such request.
    QCOMPARE(requests.filter(QStringLiteral("/updates/newspage_full/")).size(), 1);
    QCOMPARE(requests.filter(QStringLiteral("/updates/productupdate_2_0/")).size(), 1);
}

void tst_ProductManager::mainWindowWaitsForTheStartPageSettings()
{
    mServer.setRoute(kWebviewPath, {200, kWebviewDocument});
    // Five seconds leave the answered settings request ample time, while requests that get no
    // useful answer cannot hold up the start for long.
    const ChildReport report = runChildProcess(updateBase(), 5000, true);
    QCOMPARE(report.exitCode, 0);
    const QStringList shown = report.linesStartingWith(QStringLiteral("shown\t"));
    QCOMPARE(shown.size(), 1);
    // The window showed once the settings were in.
    QCOMPARE(shown.first().split(QLatin1Char('\t')).value(3), QStringLiteral("3"));
    QCOMPARE(mServer.requests().count(kWebviewPath), 1);
}

void tst_ProductManager::startBuildsTheInstalledCatalogueWhenTheServerStalls()
{
    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    replaced.replace("Photo book hard cover A4</en>", "Replaced book</en>");
    installUpdate({{QStringLiteral("book_a4.xml"), replaced}});
    // Silent, and the requests' own time-out far beyond the child's limit.
    mServer.setSilent(true);
    // The requests would give up only after 120 seconds, but the child ends itself with code 3
    // after 30. Exit code 0 therefore means that the start stopped waiting by itself.
    const ChildReport report = runChildProcess(updateBase(), 120000, true);
    QCOMPARE(report.exitCode, 0);
    const QStringList shown = report.linesStartingWith(QStringLiteral("shown\t"));
    QCOMPARE(shown.size(), 1);
    const QStringList fields = shown.first().split(QLatin1Char('\t'));
    // The window came with the whole catalogue, the update of the earlier start in it.
    QCOMPARE(fields.value(1).toInt(), embeddedFileCount());
    // Field 4 is the title of book_a4. It comes from the installed update, so giving up on the
    // server must not mean falling back to the embedded data.
    QCOMPARE(fields.value(4), QStringLiteral("Replaced book"));
    QVERIFY(QFileInfo::exists(ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("update.bin")));
}

// True means that the signal came, not that the settings changed: it is also expected after a
// failed request, as laterWebviewReplies() shows.
bool tst_ProductManager::loadWebviewConfig(int* signalCount)
{
    ProductManager* manager = ProductManager::instance();
    // The spy is in place before the trigger. wait() looks only for a signal that comes while it
    // runs, so this relies on the reply being handled later, from the event loop.
    QSignalSpy loaded(manager, &ProductManager::productWebviewConfigLoaded);
    manager->triggerProductWebviewUpdate();
    const bool arrived = loaded.wait(10000);
    // A second signal for the same request would come in this time.
    QTest::qWait(100);
    if (signalCount)
        *signalCount = loaded.count();
    return arrived;
}

bool tst_ProductManager::webviewRepliesReleased() const
{
    // The network object is found by its object name. If it is renamed, the pointer is null and
    // the result is false, so the callers fail rather than pass without a check.
    const auto* network = ProductManager::instance()->findChild<QNetworkAccessManager*>(QStringLiteral("ProductManager"));
    return network && network->findChildren<QNetworkReply*>().isEmpty();
}

void tst_ProductManager::webviewSettingsComeThroughTheRequestBase()
{
    ProductManager* manager = ProductManager::instance();
    // Nothing loaded yet: every setting is its default.
    QCOMPARE(manager->backgroundColor(QStringLiteral("books")), QStringLiteral("#ffffff"));
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), -1);
    QVERIFY(!manager->webviewConfigValue(QStringLiteral("books"), QStringLiteral("priceTextSize")).isValid());

    mServer.setRoute(kWebviewPath, {200, kWebviewDocument});
    int signalCount = 0;
    QVERIFY(loadWebviewConfig(&signalCount));
    QCOMPARE(signalCount, 1);
    // Exactly one request, made under the base set for this test server.
    QCOMPARE(mServer.requests(), QStringList{kWebviewPath});
    QCOMPARE(manager->webviewConfigValue(QStringLiteral("books"), QStringLiteral("priceTextSize")).toInt(), 16);
    QVERIFY(!manager->webviewConfigValue(QStringLiteral("books"), QStringLiteral("missing")).isValid());
    // In the document "gifts" is a text and not an object, so asking for one of its values gives
    // an invalid variant, the same as a missing key.
    QVERIFY(!manager->webviewConfigValue(QStringLiteral("gifts"), QStringLiteral("backgroundColor")).isValid());
    QTRY_VERIFY(webviewRepliesReleased());
}

// The setting column holds the name of the getter, which often differs from the key in the
// document: descriptionTextColor reads descTextColor, priceFontSize reads priceTextSize,
// headerBold reads headerTextBold. The expected values follow from kWebviewDocument and, where it
// has nothing usable, from the defaults.
void tst_ProductManager::webviewSettings_data()
{
    QTest::addColumn<QString>("marketingType");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char* name, const char* type, const char* setting, const QVariant& expected) {
        QTest::newRow(name) << QString::fromLatin1(type) << QString::fromLatin1(setting) << expected;
    };
    row("empty colour", "books", "backgroundColor", "#ffffff");
    row("colour", "books", "headerTextColor", "#123456");
    row("object where a text belongs", "books", "descriptionTextColor", "#333333");
    row("null colour", "books", "priceTextColor", "#333333");
    // A plain number is accepted for the font size and comes back as the text "16", without a
    // unit. A type without settings gets "14px".
    row("number as font size", "books", "priceFontSize", "16");
    row("font size text", "calendars", "priceFontSize", "1.5em");
    row("image address", "books", "imageUrlForKey", "https://images.test.invalid/books.png");
    row("discount text as it stands", "books", "discountText", "<b>-10%</b>");
    // For flags given as text, an empty text and "false" in any of the tested spellings count as
    // false, while "yes" and "TRUE" count as true. An array is no flag and reads as false, even
    // with true inside.
    row("flag text false", "books", "headerBold", false);
    row("flag text yes", "books", "descriptionBold", true);
    row("flag text False", "calendars", "descriptionBold", false);
    row("flag true", "books", "priceBold", true);
    row("flag in an array", "calendars", "priceBold", false);
    row("empty flag text", "books", "showNewIndicator", false);
    row("flag text TRUE", "calendars", "showNewIndicator", true);
    row("flag number 1 under the pulsing key", "books", "showNewIndicatorPusling", true);
    row("flag number 0", "calendars", "headerBold", false);
    row("sorting number", "books", "sorting", 3);
    // A sorting value that is a text without a number gives 0, whereas null or a missing entry
    // gives -1. The two cases must stay distinct.
    row("sorting text", "calendars", "sorting", 0);
    row("sorting null", "cards", "sorting", -1);
    row("sorting missing", "wallpictures", "sorting", -1);
    row("second sorting number", "photos", "sorting", 2);
    row("settings not an object", "gifts", "backgroundColor", "#ffffff");
    row("null settings", "projects", "headerTextColor", "#FF6014");
    row("unknown type: colour", "wallpictures", "headerTextColor", "#FF6014");
    row("unknown type: description colour", "wallpictures", "descriptionTextColor", "#333333");
    row("unknown type: font size", "wallpictures", "priceFontSize", "14px");
    row("unknown type: image", "wallpictures", "imageUrlForKey", "");
    row("unknown type: discount", "wallpictures", "discountText", "");
    row("unknown type: flag", "wallpictures", "showNewIndicatorPusling", false);
}

// Sends no request of its own. It reads the settings that
// webviewSettingsComeThroughTheRequestBase() left in the manager.
void tst_ProductManager::webviewSettings()
{
    QFETCH(QString, marketingType);
    QFETCH(QString, setting);
    QFETCH(QVariant, expected);
    const ProductManager* m = ProductManager::instance();
    // Maps a getter's name to a call, with each result wrapped in a QVariant so that texts, flags
    // and numbers can be compared in one place.
    const QHash<QString, std::function<QVariant(const QString&)>> settings = {
        {"backgroundColor", [m](const QString& t) { return m->backgroundColor(t); }},
        {"headerTextColor", [m](const QString& t) { return m->headerTextColor(t); }},
        {"descriptionTextColor", [m](const QString& t) { return m->descriptionTextColor(t); }},
        {"priceTextColor", [m](const QString& t) { return m->priceTextColor(t); }},
        {"priceFontSize", [m](const QString& t) { return m->priceFontSize(t); }},
        {"imageUrlForKey", [m](const QString& t) { return m->imageUrlForKey(t); }},
        {"discountText", [m](const QString& t) { return m->discountText(t); }},
        {"headerBold", [m](const QString& t) { return m->headerBold(t); }},
        {"descriptionBold", [m](const QString& t) { return m->descriptionBold(t); }},
        {"priceBold", [m](const QString& t) { return m->priceBold(t); }},
        {"showNewIndicator", [m](const QString& t) { return m->showNewIndicator(t); }},
        {"showNewIndicatorPusling", [m](const QString& t) { return m->showNewIndicatorPusling(t); }},
        {"sorting", [m](const QString& t) { return m->sortingForMarketingType(t); }},
    };
    // Has to come before the lookup: an unknown name would give an empty function, and calling
    // that throws.
    QVERIFY(settings.contains(setting));
    const QVariant actual = settings.value(setting)(marketingType);
    // The types are compared too, because the texts alone would hide a difference: the number 16
    // and the text "16" both print as 16.
    QCOMPARE(actual.typeId(), expected.typeId() == QMetaType::QByteArray ? int(QMetaType::QString) : expected.typeId());
    QCOMPARE(actual.toString(), expected.toString());
}

// The expected numbers tell which document is in force. 3 and 2 are those of the first document
// and mean that the reply was ignored; -1 means that no sorting is known.
void tst_ProductManager::laterWebviewReplies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("booksSorting");
    QTest::addColumn<int>("photosSorting");
    QTest::newRow("a new document replaces all") << "replace" << -1 << 7;
    QTest::newRow("no JSON") << "garbage" << 3 << 2;
    QTest::newRow("cut-off JSON") << "cut" << 3 << 2;
    QTest::newRow("empty answer") << "empty" << 3 << 2;
    QTest::newRow("top-level array empties the settings") << "array" << -1 << -1;
    QTest::newRow("file missing") << "404" << 3 << 2;
    QTest::newRow("server error with a JSON body") << "500" << 3 << 2;
    QTest::newRow("connection refused") << "refused" << 3 << 2;
    QTest::newRow("no answer within the time-out") << "silent" << 3 << 2;
}

void tst_ProductManager::laterWebviewReplies()
{
    QFETCH(QString, kind);
    QFETCH(int, booksSorting);
    QFETCH(int, photosSorting);
    ProductManager* manager = ProductManager::instance();
    // Every row first loads the full document, since the manager keeps its settings from row to
    // row. After the array row, for example, they would be empty.
    mServer.setRoute(kWebviewPath, {200, kWebviewDocument});
    QVERIFY(loadWebviewConfig());
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), 3);

    // Differs from the first document in both numbers. If the error reply or the cut-off one were
    // used by mistake, 9 or 7 would show up instead of 3 and 2.
    const QByteArray other = json("{'marketingTypeSorting': {'books': 9, 'photos': 7}}");
    // The new document names only "photos". The sorting of "books" must then fall back to -1, as a
    // valid document replaces the old one and is not merged into it.
    if (kind == QLatin1String("replace"))
        mServer.setRoute(kWebviewPath, {200, json("{'marketingTypeSorting': {'photos': 7}}")});
    else if (kind == QLatin1String("garbage"))
        mServer.setRoute(kWebviewPath, {200, "<html>maintenance</html>"});
    else if (kind == QLatin1String("cut"))
        mServer.setRoute(kWebviewPath, {200, other.left(other.size() - 3)});
    else if (kind == QLatin1String("empty"))
        mServer.setRoute(kWebviewPath, {200, QByteArray()});
    else if (kind == QLatin1String("array"))
        mServer.setRoute(kWebviewPath, {200, json("[{'books': {}}]")});
    else if (kind == QLatin1String("404"))
        mServer.setRoute(kWebviewPath, {404, "not here"});
    else if (kind == QLatin1String("500"))
        mServer.setRoute(kWebviewPath, {500, other});
    // Used only by the refused row, which takes a free port and closes it again, so that nothing
    // listens at the new base.
    QTcpServer closed;
    if (kind == QLatin1String("refused")) {
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        ProductUpdater::setRequestBase(QStringLiteral("http://127.0.0.1:%1/updates/").arg(closed.serverPort()));
        closed.close();
    }
    if (kind == QLatin1String("silent")) {
        mServer.setSilent(true);
        // Set after the first load, so the short time-out applies only to the request that gets no
        // answer. cleanup() restores the default.
        ProductUpdater::setTransferTimeout(500);
    }

    QElapsedTimer clock;
    clock.start();
    int signalCount = 0;
    QVERIFY(loadWebviewConfig(&signalCount));
    QCOMPARE(signalCount, 1);
    // Stricter than the ten seconds loadWebviewConfig() would wait, so a failure that is noticed
    // only late does not pass.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), booksSorting);
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("photos")), photosSorting);
    QTRY_VERIFY(webviewRepliesReleased());
}

// Two requests overlap, and the older one ends last. The manager must keep the newer reply and
// ignore the end of the older one.
void tst_ProductManager::repeatedWebviewTriggerKeepsTheNewestReply()
{
    ProductManager* manager = ProductManager::instance();
    mServer.setRoute(kWebviewPath, {200, json("{'marketingTypeSorting': {'books': 5}}")});
    QVERIFY(loadWebviewConfig());
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), 5);

    // Long enough for the second request to be answered while the first is still open, and short
    // enough that the first ends within this test.
    ProductUpdater::setTransferTimeout(1000);
    mServer.setRoute(kWebviewPath, silentRoute());
    // Created after the first load, so it counts only the signals of the two overlapping requests.
    QSignalSpy loaded(manager, &ProductManager::productWebviewConfigLoaded);
    manager->triggerProductWebviewUpdate();
    // Waits until the server has the silent request; the other of the two belongs to the load
    // above. Changing the route earlier could let the first request get the answer meant for the
    // second.
    QTRY_COMPARE(mServer.requests().size(), 2);
    mServer.setRoute(kWebviewPath, {200, json("{'marketingTypeSorting': {'books': 6}}")});
    manager->triggerProductWebviewUpdate();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), 6);
    // The first request ends with its time-out: released, without a signal or a change.
    QTRY_VERIFY_WITH_TIMEOUT(webviewRepliesReleased(), 5000);
    // By now the first request is gone. The extra wait would let a late signal from it arrive
    // before the count is checked.
    QTest::qWait(200);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(manager->sortingForMarketingType(QStringLiteral("books")), 6);
}

// The setup up to the currency is common to all three roles, so the child runs under the same
// application names as the parent. Tests that install an update need both processes to agree on
// the update directory.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Prices below are read in euros.
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    // Asked before the base variable, because a start child has both set; the other way round it
    // would do a plain catalogue run. In a child the return value becomes the exitCode of the
    // report.
    if (qEnvironmentVariableIsSet(kChildStartVariable))
        return runChildStart();
    if (qEnvironmentVariableIsSet(kChildBaseVariable))
        return runChild();
    tst_ProductManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_productmanager.moc"
