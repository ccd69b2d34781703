#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "app/Utilities.h"
#include "model/AttributeName.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "online/ProductUpdater.h"
#include "widgets/DrawingProjectWidget.h"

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
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <memory>

// The catalogue singleton after its start-up update run, against an update server on 127.0.0.1
// that this test runs. Runs that need a catalogue of their own start this program again as a
// child (one catalogue per process), which reports what it built.
namespace {

const char* const kChildBaseVariable = "CATALOGUE_CHILD_BASE";
const char* const kChildTimeoutVariable = "CATALOGUE_CHILD_TIMEOUT";
// Set: the child runs the program's start through the document manager instead.
const char* const kChildStartVariable = "CATALOGUE_CHILD_START";

// A bounded HTTP server: answers GET requests from a route table (404 for the rest), or stays
// silent after reading the request.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };

    bool listen()
    {
        connect(&mServer, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
        return mServer.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/updates/").arg(mServer.serverPort()); }
    void setRoute(const QString& path, const Answer& answer) { mRoutes.insert(path, answer); }
    void setSilent(bool silent) { mSilent = silent; }
    QStringList requests() const { return mRequests; }
    void reset()
    {
        mRoutes.clear();
        mRequests.clear();
        mSilent = false;
    }

private:
    void onNewConnection()
    {
        while (QTcpSocket* socket = mServer.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void onReadyRead(QTcpSocket* socket)
    {
        QByteArray& buffer = mBuffers[socket];
        buffer += socket->readAll();
        if (buffer.size() > 65536) {
            socket->abort();
            return;
        }
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        mBuffers.remove(socket);
        const QString path = QString::fromLatin1(requestLine.value(1));
        mRequests << path;
        if (mSilent)
            return;
        const Answer answer = mRoutes.value(path, Answer{404, QByteArray("not here")});
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: text/xml\r\n"
                           "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
                           + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer mServer;
    QHash<QString, Answer> mRoutes;
    QHash<QTcpSocket*, QByteArray> mBuffers;
    QStringList mRequests;
    bool mSilent = false;
};

// What a child run reported.
struct ChildReport
{
    int exitCode = -1;
    QStringList lines;
    QString errors;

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

int embeddedFileCount()
{
    ProductManager::instance(); // brings in the embedded catalogue
    return QDir(embeddedFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files).size();
}

QByteArray embeddedFile(const QString& name)
{
    return fileBytes(embeddedFolder() + QLatin1Char('/') + name);
}

// The child: one catalogue run against the given base, reported on standard output.
int runChild()
{
    QTextStream out(stdout);
    ProductUpdater::setRequestBase(qEnvironmentVariable(kChildBaseVariable));
    if (qEnvironmentVariableIsSet(kChildTimeoutVariable))
        ProductUpdater::setTransferTimeout(qEnvironmentVariableIntValue(kChildTimeoutVariable));
    ProductManager* manager = ProductManager::instance();
    out << "before\t" << manager->products().size() << "\t" << manager->productGroups().size() << "\t"
        << manager->marketingTypes().size() << Qt::endl;

    int finished = 0;
    QObject::connect(manager, &ProductManager::productUpdateFinished, [&] {
        ++finished;
        for (const Product* product : manager->products())
            out << "product\t" << product->productId() << "\t" << product->title() << "\t"
                << product->basePrice().value() << Qt::endl;
        // A second signal would still arrive in this time.
        QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    });
    manager->triggerProductUpdate();
    manager->triggerProductUpdate();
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
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
        if (!window || !window->isVisible())
            return;
        poll.stop();
        out << "shown\t" << ProductManager::instance()->products().size() << "\t" << clock.elapsed() << Qt::endl;
        QCoreApplication::quit();
    });
    poll.start();
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(3); });
    return DocumentManager::run(QString(), QString());
}

} // namespace

class tst_ProductManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void runBuildsTheCatalogueOnce();
    void lookups();
    void layoutProducts();
    void catalogueOffersEveryProductType();
    void groupsAndMarketingTypes();
    void disabledGroupIsListedButNotMarketed();
    void lateReplyIsReleased();
    void workspaceForAProject();

    void failedUpdateRunsStillBuildTheCatalogue_data();
    void failedUpdateRunsStillBuildTheCatalogue();
    void installedUpdateReplacesEmbeddedFiles();
    void alteredInstalledUpdateIsRemoved();
    void mainWindowWaitsForTheCatalogueButNotForASilentServer();

private:
    ChildReport runChildProcess(const QString& base, int timeout = -1, bool programStart = false);
    void installUpdate(const QHash<QString, QByteArray>& files);

    LocalHttpServer mServer;
};

void tst_ProductManager::initTestCase()
{
    QVERIFY(mServer.listen());
    ProductUpdater::setRequestBase(mServer.base());
}

void tst_ProductManager::cleanup()
{
    mServer.reset();
    QDir(ApplicationDefault::productUpdateDirectory(false)).removeRecursively();
}

ChildReport tst_ProductManager::runChildProcess(const QString& base, int timeout, bool programStart)
{
    ChildReport report;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildBaseVariable), base);
    if (timeout >= 0)
        environment.insert(QString::fromLatin1(kChildTimeoutVariable), QString::number(timeout));
    if (programStart)
        environment.insert(QString::fromLatin1(kChildStartVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    QSignalSpy finished(&child, &QProcess::finished);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waiting with an event loop lets this process's server answer the child.
    if (!finished.wait(60000)) {
        child.kill();
        child.waitForFinished();
        return report;
    }
    report.exitCode = child.exitCode();
    report.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    report.errors = QString::fromUtf8(child.readAllStandardError());
    return report;
}

void tst_ProductManager::installUpdate(const QHash<QString, QByteArray>& files)
{
    QByteArray blob;
    {
        QDataStream stream(&blob, QIODevice::WriteOnly);
        stream << qint32(files.size());
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            stream << it.key() << it.value();
    }
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    QVERIFY(writeBytes(folder + QStringLiteral("update.bin"), blob));
    const QString control = QStringLiteral("<productupdate updateVersion=\"2.1\" minAppVersion=\"0.0.0\" "
                                           "maxAppVersion=\"999.0.0\" dataFileName=\"update.bin\" "
                                           "dataFileHash=\"%1\" dataFileSize=\"%2\"/>")
                                .arg(md5hashForData(blob))
                                .arg(blob.size());
    QVERIFY(writeBytes(folder + ApplicationDefault::productUpdateControlFileName(), control.toUtf8()));
}

void tst_ProductManager::runBuildsTheCatalogueOnce()
{
    ProductManager* manager = ProductManager::instance();
    QVERIFY(manager->products().isEmpty());
    QVERIFY(manager->productGroups().isEmpty());
    QVERIFY(manager->marketingTypes().isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "no Product found for id : book_a4");
    QCOMPARE(manager->productForId(QStringLiteral("book_a4")), nullptr);
    QVERIFY(!manager->productExistsForThemePackKey(QStringLiteral("book-a4")));
    QCOMPARE(manager->productForLayout(nullptr), nullptr);

    QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
    manager->triggerProductUpdate();
    // A second call during the run starts nothing.
    manager->triggerProductUpdate();
    QVERIFY(manager->products().isEmpty());
    QVERIFY(finished.wait(20000));
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(mServer.requests().size(), 2);
    QVERIFY(mServer.requests().contains(QStringLiteral("/updates/productupdate_2_0/productupdate.xml")));
    QVERIFY(mServer.requests().contains(QStringLiteral("/updates/priceupdate.xml")));
    QCOMPARE(manager->products().size(), embeddedFileCount());

    // Nor after the catalogue is built.
    manager->triggerProductUpdate();
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(mServer.requests().size(), 2);

    const QList<Product*> products = manager->products();
    for (int i = 1; i < products.size(); ++i)
        QVERIFY(products.at(i - 1)->sortNumber() <= products.at(i)->sortNumber());
}

void tst_ProductManager::lookups()
{
    ProductManager* manager = ProductManager::instance();
    Product* book = manager->productForId(QStringLiteral("book_a4"));
    QVERIFY(book);
    QCOMPARE(book->productId(), QStringLiteral("book_a4"));
    QCOMPARE(manager->productForId(QStringLiteral("BOOK_A4")), book);
    QTest::ignoreMessage(QtDebugMsg, "no Product found for id : book_a4x");
    QCOMPARE(manager->productForId(QStringLiteral("book_a4x")), nullptr);

    QVERIFY(manager->productExistsForThemePackKey(QStringLiteral("book-a4")));
    QVERIFY(!manager->productExistsForThemePackKey(QStringLiteral("Book-a4")));

    // The embedded file carries its texts, prices, sheets and attributes.
    QCOMPARE(book->title(), QStringLiteral("Photo book hard cover A4"));
    QCOMPARE(book->basePrice().value(), 29.95);
    QCOMPARE(book->pageCountMin(), 26);
    QCOMPARE(book->baseSpineWidth(), 6.0);
    QVERIFY(book->coverSize().width() > 0);
    QCOMPARE(book->defaultAttributeValue(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey),
             QStringLiteral("0.12"));
    QCOMPARE(book->defaultAttributeValue(AttributeName::GiftBox).text(AttributeValue::kIdKey),
             QStringLiteral("not-checked"));
    QCOMPARE(book->orderQuantity().max, 99);
    QCOMPARE(book->attributeNames().first(), AttributeName::ContentPaper);
}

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

void tst_ProductManager::catalogueOffersEveryProductType()
{
    QSet<int> types;
    for (const Product* product : ProductManager::instance()->products()) {
        types << int(product->productType());
        QVERIFY2(!product->title().isEmpty(), qPrintable(product->productId()));
        QVERIFY2(product->basePrice().isValid(), qPrintable(product->productId()));
        QVERIFY2(product->pageSize().width() > 0 && product->pageCropBox().width() > 0, qPrintable(product->productId()));
        QVERIFY2(product->pageCountStep() >= 1, qPrintable(product->productId()));
        QVERIFY2(product->productGroup() && product->productGroup()->products().contains(const_cast<Product*>(product)),
                 qPrintable(product->productId()));
        // The cover sheet comes with the types that print a cover file of their own.
        if (product->hasSeparateCoverFile())
            QVERIFY2(product->coverSize().width() > 0, qPrintable(product->productId()));
    }
    for (int type = 0; type <= 32; ++type)
        QVERIFY2(types.contains(type), qPrintable(QString::number(type)));
}

void tst_ProductManager::groupsAndMarketingTypes()
{
    ProductManager* manager = ProductManager::instance();
    QStringList marketingKeys;
    for (const MarketingProductType* type : manager->marketingTypes())
        marketingKeys << type->key();
    QCOMPARE(marketingKeys, QStringList({"books", "calendars", "wallpictures", "cards", "photos", "gifts"}));

    const MarketingProductType* books = manager->marketingTypes().first();
    QStringList bookGroups;
    for (const ProductGroup* group : books->productGroups()) {
        bookGroups << group->key();
        QCOMPARE(group->marketingTypeKey(), QStringLiteral("books"));
    }
    QCOMPARE(bookGroups.mid(0, 4), QStringList({"premium", "flatbook", "cube_flat", "signature_flat"}));

    const QList<ProductGroup*> groups = manager->productGroups();
    for (int i = 1; i < groups.size(); ++i)
        QVERIFY(groups.at(i - 1)->sortNumber() <= groups.at(i)->sortNumber());
    ProductGroup* premium = manager->productForId(QStringLiteral("book_a4"))->productGroup();
    QCOMPARE(premium->key(), QStringLiteral("premium"));
    QCOMPARE(premium->products().size(), 2);
    QVERIFY(premium->products().at(0)->sortNumber() <= premium->products().at(1)->sortNumber());
}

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

void tst_ProductManager::lateReplyIsReleased()
{
    ProductManager* manager = ProductManager::instance();
    QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
    QNetworkAccessManager network;
    network.setAutoDeleteReplies(false);
    QPointer<QNetworkReply> reply = network.get(QNetworkRequest(QUrl(mServer.base() + QStringLiteral("late.xml"))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QVERIFY(QMetaObject::invokeMethod(manager, "onRequestFinished", Q_ARG(QNetworkReply*, reply.data())));
    QTRY_VERIFY(reply.isNull());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(manager->products().size(), embeddedFileCount());
}

void tst_ProductManager::workspaceForAProject()
{
    Project project;
    std::unique_ptr<DrawingProjectWidget> widget(ProductManager::instance()->projectWidgetForProject(&project));
    QVERIFY(widget);
    QCOMPARE(widget->project(), &project);
    QCOMPARE(widget->parent(), nullptr);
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

void tst_ProductManager::failedUpdateRunsStillBuildTheCatalogue()
{
    QFETCH(QString, kind);
    QString base = mServer.base();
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
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        base = QStringLiteral("http://127.0.0.1:%1/updates/").arg(closed.serverPort());
        closed.close();
    } else if (kind == QLatin1String("silent")) {
        mServer.setSilent(true);
        timeout = 500;
    }

    QElapsedTimer clock;
    clock.start();
    const ChildReport report = runChildProcess(base, timeout);
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.linesStartingWith(QStringLiteral("before\t")), QStringList({"before\t0\t0\t0"}));
    QCOMPARE(report.linesStartingWith(QStringLiteral("finished\t")), QStringList({"finished\t1"}));
    QCOMPARE(report.linesStartingWith(QStringLiteral("product\t")).size(), embeddedFileCount());
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Photo book hard cover A4"));
    if (kind != QLatin1String("refused"))
        QCOMPARE(mServer.requests().size(), 2);
    // The transfer time-out, not the server, ends the silent run.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
}

void tst_ProductManager::installedUpdateReplacesEmbeddedFiles()
{
    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    QVERIFY(!replaced.isEmpty());
    replaced.replace("Photo book hard cover A4</en>", "Replaced book</en>");
    replaced.replace("29.95@EUR", "31.5@EUR");
    installUpdate({{QStringLiteral("book_a4.xml"), replaced},
                   {QStringLiteral("canvas_40x30.xml"), QByteArray("<product id=\"canvas_40x30\" type=\"canvas\"")},
                   {QStringLiteral("c.xml"), QByteArray("<product id=\"extra_c\" type=\"book\"/>")}});

    const ChildReport report = runChildProcess(mServer.base());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.linesStartingWith(QStringLiteral("finished\t")), QStringList({"finished\t1"}));
    QCOMPARE(report.linesStartingWith(QStringLiteral("product\t")).size(), embeddedFileCount());
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Replaced book"));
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

void tst_ProductManager::alteredInstalledUpdateIsRemoved()
{
    QByteArray replaced = embeddedFile(QStringLiteral("book_a4.xml"));
    replaced.replace("Photo book hard cover A4</en>", "Replaced book</en>");
    installUpdate({{QStringLiteral("book_a4.xml"), replaced}});
    const QString data = ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("update.bin");
    QByteArray bytes = fileBytes(data);
    bytes[bytes.size() - 1] = bytes.at(bytes.size() - 1) ^ 1;
    QVERIFY(writeBytes(data, bytes));

    const ChildReport report = runChildProcess(mServer.base());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.titleOf(QStringLiteral("book_a4")), QStringLiteral("Photo book hard cover A4"));
    QVERIFY(!QFileInfo::exists(data));
}

void tst_ProductManager::mainWindowWaitsForTheCatalogueButNotForASilentServer()
{
    mServer.setSilent(true);
    const ChildReport report = runChildProcess(mServer.base(), 500, true);
    QCOMPARE(report.exitCode, 0);
    const QStringList shown = report.linesStartingWith(QStringLiteral("shown\t"));
    QCOMPARE(shown.size(), 1);
    const QStringList fields = shown.first().split(QLatin1Char('\t'));
    QCOMPARE(fields.value(1).toInt(), embeddedFileCount());
    // The server took both requests and never answered: the time-out let the start go on.
    QCOMPARE(mServer.requests().size(), 2);
    QVERIFY2(fields.value(2).toInt() >= 400, qPrintable(shown.first()));
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Prices below are read in euros.
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    if (qEnvironmentVariableIsSet(kChildStartVariable))
        return runChildStart();
    if (qEnvironmentVariableIsSet(kChildBaseVariable))
        return runChild();
    tst_ProductManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_productmanager.moc"
