// Cart items, their files and order JSON, the cart file and the cart manager: read from and
// written to real files in the cart folder of the test's own data folder.

#include "TestSupport.h"

#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "app/Version.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/styles/ItemStyleFactory.h"
#include "online/GoogleAnalyticsManager.h"
#include "model/project/Project.h"
#include "order/CartItem.h"
#include "order/CartItemFile.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/PdfRenderInfo.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QDomDocument>
#include <QJsonDocument>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The cases build their paths from this call, so they work in the folder the code under test gets
// from the same function, not in a path of their own.
QString cartFolder()
{
    return ApplicationDirectories::cartDirectory();
}

// Removes files and hidden files but leaves subfolders standing, because the filter has no
// directory flag. A case that makes a folder here has to remove it itself, as
// cartFileIsFoundByName does with its 0.cart folder.
void emptyCartFolder()
{
    QDir folder(cartFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

// Opens with WriteOnly, which cuts an existing file to zero length first, so a second call
// replaces the content instead of adding to it. The bytes reach the disk when the QFile closes at
// the end of the function, so callers can read the file back at once. If the file cannot be
// opened, qFatal ends the whole test program, because a case without its fixture would report
// misleading failures.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// A small picture of noise as PNG bytes, different for every seed.
QByteArray noisePng(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    // Format_RGB32 takes four bytes a pixel, so one scan line of the given side holds exactly that
    // many quint32 values and fillRange stays inside the row. The generator is seeded, so the same
    // seed gives the same picture in each run.
    for (int y = 0; y < side; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), side);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives tests an element straight from a string. The return value of setContent is not looked at,
// so malformed XML shows up as an empty element and fails later in the calling case.
QDomElement elementFrom(const QString& xml)
{
    // Static so that the tree behind the returned element outlives the call. The next call
    // replaces the content, so an element is meant to be used up before another one is asked for.
    static QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// Builds a product the catalogue does not contain, so a case can fix the attributes it depends on.
// Page counts run from 24 to 100 in steps of 2. The caller owns the result while cart items and
// projects get the bare pointer, so the product has to live until they have let go of it.
std::unique_ptr<Product> fixtureProduct(const QString& type, const QString& marketing, const QString& attributes)
{
    // The type goes in twice: a type of book gives the id fixture_book and the type attribute
    // book. The three-argument form of arg replaces the markers in one pass, so a percent sign
    // inside the attribute XML is left alone.
    const QString xml = QStringLiteral("<product id=\"fixture_%1\" type=\"%1\" productgroup=\"g\" sort=\"1\" "
                                       "marketingType=\"%2\"><externProductCode>EXT-1</externProductCode><sheets><sheet type=\"page\">"
                                       "<page><default>24</default><min>24</min><max>100</max><step>2</step></page>"
                                       "</sheet></sheets><attributes>%3</attributes></product>")
                            .arg(type, marketing, attributes);
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("fixture product does not parse");
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

// A catalogue product with a separate cover file, and one without.
Product* catalogueProduct(bool separateCover)
{
    for (Product* product : ProductManager::instance()->products()) {
        // More than one print file name counts as having a separate cover. The first match in
        // catalogue order is returned, so repeated calls with the same flag give the same product
        // as long as the catalogue is not reloaded. The null result for no match is ruled out once
        // in initTestCase, so the cases use the pointer unchecked.
        if ((product->productPdfFileNames().size() > 1) == separateCover)
            return product;
    }
    return nullptr;
}

// Answers every message box that opens, and notes its title.
class MessageBoxCloser : public QObject
{
public:
    QStringList titles;
    QStringList texts;

    MessageBoxCloser()
    {
        mTimer.setInterval(20);
        connect(&mTimer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // A box is noted and accepted only while it is visible. Accepting hides it, so a
                // box that still exists at the next tick is not recorded a second time.
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    titles.append(box->windowTitle());
                    texts.append(box->text());
                    box->accept();
                }
            }
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

} // namespace

// QtTest runs the private slots in the order they are declared, with init before each case and
// each data row, and takes the rows from the slot of the same name ending in _data. The shared
// cart manager lives for the whole process, so changes to its cart carry over from case to case.
// Cases that use it therefore set or empty its items themselves, while cases with a local
// CartOrder start from the files in the folder.
class tst_Cart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void fileRecordFromXml_data();
    void fileRecordFromXml();
    void fileRecordForMissingPath();

    void itemWithOnlyIdAndProduct();
    void olderFormsOfAnItem();
    void storedFilesAreKept();
    void filesOfANewItem_data();
    void filesOfANewItem();
    void pathsOutsideTheCartFolderAreDropped();
    void unknownProductIsKept();
    void titleForTheShop_data();
    void titleForTheShop();
    void prices();
    void orderJson();
    void orderJsonEmbossingAndStatistics();

    void cartFileIsFoundByName();
    void cartAttributes_data();
    void cartAttributes();
    void unreadableCartFile();
    void startingTheCartLeavesItsFile();
    void removingItems();
    void clearingTheCart();
    void saveToAFullDiskKeepsTheCart();
    void addingAProject();
    void textStatisticsOfAProject_data();
    void textStatisticsOfAProject();
    void materialCoverOfAProject();
    void sharedCartIsSavedAtOnce();
    void anUnchangedCartIsNotWrittenAgain();
    void storedCartReadsAndWritesUnchanged();
};

// Loads the catalogue once for the whole run. A failed check here makes QtTest skip the remaining
// cases, which is what allows them to use the two kinds of catalogue product without a null check.
void tst_Cart::initTestCase()
{
    ProductManager::instance()->loadProducts();
    QVERIFY(catalogueProduct(true));
    QVERIFY(catalogueProduct(false));
}

// Clears the disk but not the memory: a shared cart made by an earlier case keeps its items and
// its path while its file is gone. Cases that look at that file save the cart first.
void tst_Cart::init()
{
    emptyCartFolder();
}

void tst_Cart::fileRecordFromXml_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<qint64>("size");

    // This file is written by the case itself before each row and is ten bytes long, which is
    // where the expected size of 10 comes from. The expected base name ends at the first dot, so
    // ten.b_content.qkd gives ten.
    const QString path = cartFolder() + QStringLiteral("/ten.b_content.qkd");
    QTest::newRow("no attributes") << QString() << false << false << QString() << qint64(0);
    // 2147483648 is one more than the largest signed 32-bit number. With a path given, the row
    // expects the 10 bytes found on disk and not the number in the attribute.
    QTest::newRow("2 GiB measured again") << QStringLiteral("localPath=\"%1\" fileSize=\"2147483648\"").arg(path)
                                          << false << false << QStringLiteral("ten") << qint64(10);
    // A size that is not a number falls back to the same measurement, so 12x must give 10 and not
    // 12 or 0.
    QTest::newRow("malformed size") << QStringLiteral("localPath=\"%1\" fileSize=\"12x\"").arg(path) << false << false
                                    << QStringLiteral("ten") << qint64(10);
    // Without a path there is no file to measure, so the stored 7 is taken as it is. The flag
    // value is accepted in either letter case.
    QTest::newRow("true and TRUE") << QStringLiteral("isThumbnail=\"true\" itemUploaded=\"TRUE\" fileSize=\"7\"") << true
                                   << true << QString() << qint64(7);
    QTest::newRow("yes, false") << QStringLiteral("isThumbnail=\"yes\" itemUploaded=\"false\"") << true << false
                                << QString() << qint64(0);
    // Zero and the empty string both read as false, while the row above shows that a word such as
    // yes reads as true. A base name given in the XML is used when there is no path to derive one
    // from.
    QTest::newRow("0 and empty") << QStringLiteral("isThumbnail=\"0\" itemUploaded=\"\" baseName=\"kept\"") << false
                                 << false << QStringLiteral("kept") << qint64(0);
}

void tst_Cart::fileRecordFromXml()
{
    QFETCH(QString, attributes);
    QFETCH(bool, thumbnail);
    QFETCH(bool, uploaded);
    QFETCH(QString, baseName);
    QFETCH(qint64, size);

    writeFile(cartFolder() + QStringLiteral("/ten.b_content.qkd"), "0123456789");
    CartItemFile file;
    file.initFromNode(elementFrom(QStringLiteral("<CartFile %1/>").arg(attributes)), Storable::SaveModeDocument);
    QCOMPARE(file.isThumbnail(), thumbnail);
    QCOMPARE(file.itemUploaded(), uploaded);
    QCOMPARE(file.baseName(), baseName);
    QCOMPARE(file.fileSize(), size);
    // The checksum is never computed on reading.
    QCOMPARE(file.checksum(), QString());
}

// Unlike reading from XML, making a record from a path measures the file and computes its
// checksum. A missing file is no error here: it gives size 0 and an empty checksum, and the base
// name still comes from the path.
void tst_Cart::fileRecordForMissingPath()
{
    const CartItemFile missing(cartFolder() + QStringLiteral("/a.b_content.qkd"), nullptr);
    QCOMPARE(missing.fileSize(), qint64(0));
    QCOMPARE(missing.checksum(), QString());
    QCOMPARE(missing.baseName(), QStringLiteral("a"));

    const QString path = cartFolder() + QStringLiteral("/X_content.qkd");
    writeFile(path, "abc");
    const CartItemFile present(path, nullptr);
    QCOMPARE(present.fileSize(), qint64(3));
    // This is the MD5 digest of the three bytes abc, a published test value, so the check does not
    // depend on the program's own hash function.
    QCOMPARE(present.checksum(), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(present.baseName(), QStringLiteral("X_content"));
}

// Reads the smallest item the format allows and checks what is filled in for everything left out:
// zero counts, the product's default attributes, the present time and the running version.
void tst_Cart::itemWithOnlyIdAndProduct()
{
    Product* product = catalogueProduct(false);
    CartItem item;
    // Two seconds are taken off so that rounding of the time the item stores cannot make it look
    // older than the start of the case.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    item.initFromNode(elementFrom(QStringLiteral("<item itemId=\"X\" product=\"%1\"/>").arg(product->productId())),
                      Storable::SaveModeDocument);
    QCOMPARE(item.product(), product);
    QCOMPARE(item.quantity(), quint64(0));
    QCOMPARE(item.pageCount(), quint64(0));
    // An item read without a title still reports its title as changed.
    QVERIFY(item.titleChanged());
    QCOMPARE(item.productAttributes().size(), product->attributeNames().size());
    for (const char* kind : product->attributeNames())
        QCOMPARE(item.productAttributes().value(kind), product->defaultAttributeValue(kind));
    QVERIFY(item.infoPlacedInCartDate() >= before);
    QCOMPARE(item.infoPlacedInCartVersion().toString(), Version::applicationVersion().toString());
    // The flag follows the product's default barcode: a default that stands for no barcode gives
    // 1, any other gives 0. It is computed here because the catalogue product is whichever one
    // matched first.
    const bool noBarcode = product->defaultAttributeValue(AttributeName::Barcode).isNoBarcodeId();
    QCOMPARE(item.statisticInfo(),
             QStringList{noBarcode ? QStringLiteral("isLogoTessaravondRemoved;1") : QStringLiteral("isLogoTessaravondRemoved;0")});
    // Without a cart the item does not make files.
    QVERIFY(item.cartFiles().isEmpty());
}

// Covers two rules for reading. Statistics stored as child elements become strings of the form
// name;value in document order, and the stored date is kept only together with a version that can
// be read.
void tst_Cart::olderFormsOfAnItem()
{
    Product* product = catalogueProduct(false);
    const QString version = Version::applicationVersion().toString();
    CartItem kept;
    // The version attribute is the running version, so the stored date of 2020 has to survive. The
    // fontList element with the text A becomes fontList;A.
    kept.initFromNode(elementFrom(QStringLiteral("<item itemId=\"X\" product=\"%1\" placedInCart=\"2020-05-06T07:08:09\" "
                                                 "infoPlacedInCartVersion=\"%2\"><statisticInfo><fontList>A</fontList>"
                                                 "<isLogoTessaravondRemoved>1</isLogoTessaravondRemoved></statisticInfo>"
                                                 "</item>")
                                      .arg(product->productId(), version)),
                      Storable::SaveModeDocument);
    QCOMPARE(kept.infoPlacedInCartDate(), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(kept.statisticInfo(), (QStringList{QStringLiteral("fontList;A"), QStringLiteral("isLogoTessaravondRemoved;1")}));

    CartItem renewed;
    renewed.initFromNode(elementFrom(QStringLiteral("<item itemId=\"X\" product=\"%1\" placedInCart=\"2020-05-06T07:08:09\" "
                                                    "infoPlacedInCartVersion=\"not a version\"/>")
                                         .arg(product->productId())),
                         Storable::SaveModeDocument);
    // With a version that does not parse the stored date is given up for the present time. Ten
    // seconds of slack allow for a slow machine, and the date of 2020 in the XML is far outside
    // them.
    QVERIFY(renewed.infoPlacedInCartDate() > QDateTime::currentDateTime().addSecs(-10));
}

// The three paths are the ones the item would choose itself: content, cover and preview. None of
// the files exists and c1 to c3 are no real digests, so they come through only if the stored
// records are kept. Records made anew would have empty checksums.
void tst_Cart::storedFilesAreKept()
{
    Product* product = catalogueProduct(true);
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    CartItem item;
    // The cart is set before reading, because an item without one does not make files, as
    // itemWithOnlyIdAndProduct shows.
    item.setCartOrder(cart);
    item.initFromNode(elementFrom(QStringLiteral("<item itemId=\"X\" product=\"%1\"><CartFiles>"
                                                 "<CartFile localPath=\"%2/X_content.qkd\" checksum=\"c1\" fileSize=\"5\"/>"
                                                 "<CartFile localPath=\"%2/X_cover.qkd\" checksum=\"c2\" fileSize=\"6\"/>"
                                                 "<CartFile localPath=\"%2/X.png\" checksum=\"c3\" isThumbnail=\"1\" fileSize=\"7\"/>"
                                                 "</CartFiles></item>")
                                      .arg(product->productId(), cartFolder())),
                      Storable::SaveModeDocument);
    // This call is the point of the case: naming the files again must recognise the records just
    // read and not replace them.
    item.updateFileNames();
    QCOMPARE(item.cartFiles().size(), 3);
    QStringList checksums;
    for (const CartItemFile* file : item.cartFiles())
        checksums.append(file->checksum());
    QCOMPARE(checksums, (QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")}));
}

void tst_Cart::filesOfANewItem_data()
{
    QTest::addColumn<bool>("separateCover");
    QTest::newRow("with a cover file") << true;
    QTest::newRow("content only") << false;
}

void tst_Cart::filesOfANewItem()
{
    QFETCH(bool, separateCover);
    Product* product = catalogueProduct(separateCover);
    // An older cart's print file is moved to the current extension.
    writeFile(cartFolder() + QStringLiteral("/X_content.pdf"), "old content");
    CartItem item;
    item.setItemId(QStringLiteral("X"));
    item.setProduct(product);
    item.updateFileNames();
    // The order is part of what is checked: content, then the cover if the product has one, then
    // the preview picture. A product with a cover file gives three paths and one without gives
    // two.
    QStringList expected{cartFolder() + QStringLiteral("/X_content.qkd")};
    if (separateCover)
        expected << cartFolder() + QStringLiteral("/X_cover.qkd");
    expected << cartFolder() + QStringLiteral("/X.png");
    QCOMPARE(item.pdfFiles(), expected);
    QStringList paths;
    for (const CartItemFile* file : item.cartFiles()) {
        paths.append(file->localPath());
        // The thumbnail mark has to agree with the extension for each record, so the print files
        // must not carry it.
        QCOMPARE(file->isThumbnail(), file->localPath().endsWith(QLatin1String(".png")));
    }
    QCOMPARE(paths, expected);
    QVERIFY(!QFile::exists(cartFolder() + QStringLiteral("/X_content.pdf")));
    QCOMPARE(fileBytes(expected.first()), QByteArray("old content"));
    // The checksum has to be that of the file under its new name. This holds only if the renaming
    // comes before the records are made.
    QCOMPARE(item.cartFiles().first()->checksum(), md5hashForFile(expected.first()));

    // Only the file name's extension changes.
    QTemporaryDir dir;
    // The folder name contains .pdf on purpose. Replacing the first .pdf in the whole path would
    // point into a folder that does not exist, and the rename would fail.
    const QString folder = dir.filePath(QStringLiteral("a.pdf.folder"));
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/Y_content.pdf"), "y");
    CartItem::renameIfExists(folder + QStringLiteral("/Y_content.pdf"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/Y_content.qkd")));
}

// Paths in a cart file are accepted only if they lie inside the cart folder. The case checks this
// where an item is read and again where an item is removed, because removal deletes files.
void tst_Cart::pathsOutsideTheCartFolderAreDropped()
{
    Product* product = catalogueProduct(false);
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    writeFile(victim, "mine");
    sLog.clear();
    // Log lines go to the capturing handler only while the item is read, so the count below covers
    // just this one call.
    qInstallMessageHandler(captureMessage);
    CartItem item;
    // The second pdfFiles value begins with the cart folder but leaves it again through two dots,
    // so comparing the start of the string would not be enough to refuse it.
    item.initFromNode(elementFrom(QStringLiteral("<item itemId=\"../x\" product=\"%1\"><pdfFiles><value>%2</value>"
                                                 "<value>%3/../outside.qkd</value><value>%3/ok.qkd</value></pdfFiles>"
                                                 "<CartFiles><CartFile localPath=\"/etc/passwd\"/>"
                                                 "<CartFile localPath=\"%3/ok.qkd\"/></CartFiles></item>")
                                      .arg(product->productId(), victim, cartFolder())),
                      Storable::SaveModeDocument);
    qInstallMessageHandler(nullptr);
    // An item id becomes part of file names, so one that holds a path is dropped as well and the
    // id stays empty.
    QCOMPARE(item.itemId(), QString());
    QCOMPARE(item.pdfFiles(), QStringList{cartFolder() + QStringLiteral("/ok.qkd")});
    QCOMPARE(item.cartFiles().size(), 1);
    // Four lines are expected, one for each refused value: the item id, the two pdfFiles values
    // outside the folder and the first CartFile. The two entries for ok.qkd stay and are not
    // logged.
    QCOMPARE(sLog.filter(QStringLiteral("CartItem: dropped")).size(), 4);

    // Removing the item from a cart touches nothing outside the cart folder.
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    auto* held = new CartItem;
    // The setter puts the outside path into the item directly, past the check made on reading. The
    // file can then survive only if removal looks at the path itself.
    held->setPdfFiles({victim});
    cart->setItems(cart->items() << held);
    cart->removeItem(held, false);
    QCOMPARE(fileBytes(victim), QByteArray("mine"));
}

// A product can leave the catalogue while a stored cart still refers to it. Such an item must load
// with a null product, add nothing to price or order, and keep its product id when it is saved, so
// that the entry is not lost from the file.
void tst_Cart::unknownProductIsKept()
{
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    writeFile(cart->cartSaveFilePath(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                        "<CartOrder cartId=\"7\"><item itemId=\"X\" product=\"gone_product\" quantity=\"2\"/></CartOrder>\n");
    QFile file(cart->cartSaveFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Loading into the shared cart replaces its items and its id. Both are reset at the end of the
    // case, because the following cases use the same cart.
    QVERIFY(cart->initFromData(file.readAll(), Storable::SaveModeDocument));
    QCOMPARE(cart->items().size(), 1);
    CartItem* item = cart->items().first();
    QCOMPARE(item->product(), nullptr);
    QVERIFY(item->jsonData().isEmpty());
    QCOMPARE(item->subTotal(true).value(), 0.0);
    cart->save();
    QVERIFY(fileBytes(cart->cartSaveFilePath()).contains("product=\"gone_product\""));
    cart->setItems({});
    cart->setCartId(QString());
}

void tst_Cart::titleForTheShop_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sent");
    // The brace and the two dots stand side by side and give one dash together, so a run of
    // replaced characters is not turned into one dash for each.
    QTest::newRow("brace and dots") << "Book}..One" << "Book-One";
    QTest::newRow("dots only") << "..." << "-";
    // Here the two brackets are separated by a letter, so each gives its own dash.
    QTest::newRow("angle brackets") << "a<b>c" << "a-b-c";
    QTest::newRow("plain") << "Summer 2026" << "Summer 2026";
}

// Setting a title also marks it as changed, and the cleaned form is a separate value made on
// request.
void tst_Cart::titleForTheShop()
{
    QFETCH(QString, title);
    QFETCH(QString, sent);
    CartItem item;
    item.setTitle(title);
    QVERIFY(item.titleChanged());
    QCOMPARE(item.titleWithCharsRemoved(), sent);
}

// The boolean argument asks for the catalogue price. With true a price set on the item is ignored,
// and with false it is used if there is one, otherwise the catalogue price is given.
void tst_Cart::prices()
{
    // The coating adds 2 to each copy. The amount is the same for both listed currencies, so the
    // expected sum does not depend on which of them is in use.
    const auto product = fixtureProduct(QStringLiteral("book"), QStringLiteral("books"),
                                        QStringLiteral("<coating id=\"m\" default=\"1\" priceaddperproduct=\"2@EUR;2@CHF\"/>"));
    CartItem item;
    item.setProduct(product.get());
    item.setPageCount(24);
    item.setQuantity(3);
    const double catalogue = item.totalPerQuantity(true).value();
    // The coating is the product's default and was not set on the item, yet its 2.0 has to be part
    // of the price. The sum is for one copy, although the quantity of 3 goes into the price
    // lookup.
    QCOMPARE(catalogue, product->priceForPageCountAndQuantity(24, 3, false).value() + 2.0);
    QCOMPARE(item.totalPerQuantity(false).value(), catalogue);
    // From here on the two prices differ: with three copies at 20 the subtotal is 60, while the
    // catalogue side keeps its earlier value and gives three times that.
    item.setPrice(20);
    QVERIFY(item.hasPrice());
    QCOMPARE(item.totalPerQuantity(false).value(), 20.0);
    QCOMPARE(item.subTotal(false).value(), 60.0);
    QCOMPARE(item.totalPerQuantity(true).value(), catalogue);
    QCOMPARE(item.subTotal(true).value(), catalogue * 3);
    QVERIFY(item.oneAtDescription(false).startsWith(QStringLiteral("unit price: ")));
}

// Follows attributes from the product's XML to the map sent with an order. In general a carttag is
// written under its cartkey, and the fixture is laid out so that the exceptions show: a key made
// from the paper and the page count, a tag that lands under another attribute's key, and a clash
// with a fixed product value.
void tst_Cart::orderJson()
{
    const auto book = fixtureProduct(
        QStringLiteral("book"), QStringLiteral("books"),
        QStringLiteral("<coating id=\"gloss\" default=\"1\" cartkey=\"finish\" carttag=\"glossy\"/>"
                       "<contentPaper id=\"p1\" default=\"1\" cartkey=\"paper\" carttag=\"premium\" carttagcoverpaper=\"cp\"/>"
                       "<coverPaper id=\"c1\" default=\"1\" cartkey=\"coverpaper\" carttag=\"plain\"/>"
                       "<orientation id=\"portrait\" default=\"1\" carttag=\"P\"/>"
                       "<size id=\"12\" default=\"1\" cartkey=\"cover\" carttag=\"big\"/>"));
    CartItem item;
    item.setProduct(book.get());
    item.setTitle(QStringLiteral("My.Book"));
    item.setPageCount(24);
    item.setQuantity(2);
    // Takes the product's default for each attribute kind, so that the tags in the fixture above
    // are the ones that reach the order.
    AttributeHash attributes;
    for (const char* kind : book->attributeNames())
        attributes.insert(kind, book->defaultAttributeValue(kind));
    item.setProductAttributes(attributes);

    const QVariantMap json = item.jsonData();
    // The number comes from the id of the size attribute, which is the text 12 in the fixture.
    QCOMPARE(json.value(QStringLiteral("family")).toInt(), 12);
    // The title goes through the same cleaning that titleForTheShop checks, so the dot arrives as
    // a dash.
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("My-Book"));
    QCOMPARE(json.value(QStringLiteral("page_count")).toInt(), 24);
    const QVariantMap cart = json.value(QStringLiteral("attributes")).toMap();
    QCOMPARE(cart.value(QStringLiteral("finish")).toString(), QStringLiteral("glossy"));
    // The content paper's tag and the page count are joined here: premium and 24 give premium_24.
    QCOMPARE(cart.value(QStringLiteral("startPages")).toString(), QStringLiteral("premium_24"));
    // The content paper's cover-paper tag goes under the cover paper's key.
    QCOMPARE(cart.value(QStringLiteral("coverpaper")).toString(), QStringLiteral("cp"));
    // An attribute's tag wins over the product's fixed value of the same key.
    QCOMPARE(cart.value(QStringLiteral("cover")).toString(), QStringLiteral("big"));
    // The price depends on the product data, so only its form is checked: digits, a point and
    // exactly two decimals.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(json.value(QStringLiteral("folvane_price")).toString()).hasMatch());
    const QVariantMap product = json.value(QStringLiteral("extra_data")).toMap().value(QStringLiteral("productData")).toMap();
    QCOMPARE(product.value(QStringLiteral("productCode")).toString(), QStringLiteral("EXT-1"));
    QCOMPARE(product.value(QStringLiteral("orientation")).toString(), QStringLiteral("P"));
    // Keys that do not apply to the product are left out altogether and not sent with an empty
    // value.
    QVERIFY(!product.contains(QStringLiteral("frameWidth")));
    QVERIFY(!product.contains(QStringLiteral("embossing")));
    const QVariantMap client = json.value(QStringLiteral("extra_data")).toMap().value(QStringLiteral("clientInfo")).toMap();
    QCOMPARE(client.value(QStringLiteral("device")).toString(), QStringLiteral("MAC"));
    QCOMPARE(client.value(QStringLiteral("client")).toString(), QStringLiteral("folvane"));

    // Keys ascend in the written text.
    const QByteArray text = QJsonDocument::fromVariant(json).toJson(QJsonDocument::Indented);
    // Compares positions in the text, because what counts here is the order of the keys as
    // written. The first two checks chain attributes, extra_data and family, and the third
    // compares folvane_price with name.
    QVERIFY(text.indexOf("\"attributes\"") < text.indexOf("\"extra_data\""));
    QVERIFY(text.indexOf("\"extra_data\"") < text.indexOf("\"family\""));
    QVERIFY(text.indexOf("\"folvane_price\"") < text.indexOf("\"name\""));

    // Fixed cart page counts: no "page_count"; totals in two decimals.
    const auto calendar = fixtureProduct(QStringLiteral("calendar"), QStringLiteral("calendars"), QString());
    // Calls the static function directly with plain values, so no item is needed. An amount of
    // zero must still be written with two decimals, as 0.00.
    const QVariantMap fixed = CartItem::writeJSONData(0, QStringLiteral("c"), 13, 1, {}, QString(), 0, calendar.get(), false);
    QVERIFY(!fixed.contains(QStringLiteral("page_count")));
    QCOMPARE(fixed.value(QStringLiteral("folvane_price")).toString(), QStringLiteral("0.00"));
}

// The item has two embossed boxes but a stored description for just one, which shows where the
// second gets its values. The statistics list mixes well-formed and malformed entries.
void tst_Cart::orderJsonEmbossingAndStatistics()
{
    const auto book = fixtureProduct(
        QStringLiteral("materialcoverbook"), QStringLiteral("books"),
        QStringLiteral("<embossingBox id=\"box\" default=\"1\" cartkey=\"embossing\" productCode=\"EB\"/>"
                       "<embossingFont id=\"f\" default=\"1\" fontfamily=\"Georgia\" pointsizedisplay=\"12\"/>"
                       "<embossingColor id=\"gold\" default=\"1\"/>"));
    CartItem item;
    item.setProduct(book.get());
    item.setEmbossingCount(2);
    // An entry is the font family, a colon, the size and a closing semicolon. This one serves the
    // first box with Arial and 14, and the second falls back to the product's default font,
    // Georgia at 12.
    item.setEmbossingInfo(QStringLiteral("Arial:14;"));
    item.setStatisticInfo({QStringLiteral("fontList;A;B"), QStringLiteral("textItemsInProject;3"), QStringLiteral("nosplit"),
                           QStringLiteral("textItemsInProject;4")});
    const QVariantMap json = item.jsonData();
    const QVariantMap extra = json.value(QStringLiteral("extra_data")).toMap();
    const QVariantList boxes = extra.value(QStringLiteral("productData")).toMap().value(QStringLiteral("embossing")).toList();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).toMap().value(QStringLiteral("font")).toString(), QStringLiteral("Arial"));
    QCOMPARE(boxes.at(0).toMap().value(QStringLiteral("size")).toString(), QStringLiteral("14"));
    QCOMPARE(boxes.at(1).toMap().value(QStringLiteral("font")).toString(), QStringLiteral("Georgia"));
    QCOMPARE(boxes.at(1).toMap().value(QStringLiteral("size")).toString(), QStringLiteral("12"));
    // Colour and product code do not appear in the stored text, so they come from the product's
    // default attributes.
    QCOMPARE(boxes.at(1).toMap().value(QStringLiteral("color")).toString(), QStringLiteral("gold"));
    QCOMPARE(boxes.at(1).toMap().value(QStringLiteral("productCode")).toString(), QStringLiteral("EB"));
    // The count is added to the value, so two boxes give embossing_2.
    QCOMPARE(json.value(QStringLiteral("attributes")).toMap().value(QStringLiteral("embossing")).toString(),
             QStringLiteral("embossing_2"));
    const QVariantMap statistics = extra.value(QStringLiteral("statisticInfo")).toMap();
    // One of the four entries is left. An entry counts only if it splits into exactly a name and a
    // value, so fontList;A;B with three parts and nosplit with one part are dropped. The repeated
    // name keeps its later value, 4.
    QCOMPARE(statistics, (QVariantMap{{QStringLiteral("textItemsInProject"), QStringLiteral("4")}}));

    // With no boxes both traces of the embossing must disappear, the list in the product data and
    // the key among the attributes, although the font text is still set on the item.
    item.setEmbossingCount(0);
    const QVariantMap none = item.jsonData();
    QVERIFY(!none.value(QStringLiteral("extra_data")).toMap().value(QStringLiteral("productData")).toMap().contains(QStringLiteral("embossing")));
    QVERIFY(!none.value(QStringLiteral("attributes")).toMap().contains(QStringLiteral("embossing")));
}

// A new CartOrder looks for an existing cart file and takes the first in name order. The name of
// the file without its extension becomes the local id, while the cart id comes from the XML, so
// the two are checked separately.
void tst_Cart::cartFileIsFoundByName()
{
    const QByteArray empty = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CartOrder cartId=\"%1\"/>\n";
    // The template is copied first, because replace changes a QByteArray in place and the marker
    // is needed again for the next file.
    writeFile(cartFolder() + QStringLiteral("/b.cart"), QByteArray(empty).replace("%1", "b"));
    writeFile(cartFolder() + QStringLiteral("/A.cart"), QByteArray(empty).replace("%1", "a"));
    {
        CartOrder cart;
        QCOMPARE(cart.localId(), QStringLiteral("A"));
        QCOMPARE(cart.cartId(), QStringLiteral("a"));
    }
    QCOMPARE(fileBytes(cartFolder() + QStringLiteral("/b.cart")), QByteArray(empty).replace("%1", "b"));

    // A folder named like a cart, first in name order, is no cart: the real one beside it loads
    // and saves, and nothing of the folder's is touched.
    emptyCartFolder();
    QVERIFY(QDir().mkpath(cartFolder() + QStringLiteral("/0.cart")));
    writeFile(cartFolder() + QStringLiteral("/0.cart/inside"), "x");
    writeFile(cartFolder() + QStringLiteral("/B.cart"), QByteArray(empty).replace("%1", "b"));
    writeFile(cartFolder() + QStringLiteral("/B_content.qkd"), "print");
    {
        // Is alive before the cart is made, so a warning at loading would be caught as well as one
        // at saving.
        MessageBoxCloser closer;
        CartOrder cart;
        QCOMPARE(cart.localId(), QStringLiteral("B"));
        QCOMPARE(cart.cartId(), QStringLiteral("b"));
        cart.setCartId(QStringLiteral("b2"));
        cart.save();
        QVERIFY(closer.titles.isEmpty());
    }
    QVERIFY(fileBytes(cartFolder() + QStringLiteral("/B.cart")).contains("cartId=\"b2\""));
    QCOMPARE(fileBytes(cartFolder() + QStringLiteral("/B_content.qkd")), QByteArray("print"));
    QCOMPARE(fileBytes(cartFolder() + QStringLiteral("/0.cart/inside")), QByteArray("x"));
    // The clean-up between cases takes files only, so this folder would stay behind and be met by
    // later cases that make their own cart.
    QVERIFY(QDir(cartFolder() + QStringLiteral("/0.cart")).removeRecursively());

    emptyCartFolder();
    // A second dot in the name keeps the file from being taken as a cart. The new cart gets a
    // generated id instead, in the form of an upper-case UUID without braces, and has no cart id
    // yet.
    writeFile(cartFolder() + QStringLiteral("/A.b.cart"), QByteArray(empty).replace("%1", "x"));
    CartOrder fresh;
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(fresh.localId()).hasMatch());
    QCOMPARE(fresh.cartId(), QString());
}

void tst_Cart::cartAttributes_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<int>("items");

    // The marker is for the product id and has to survive the rows below. When arg puts this text
    // into a row, the marker inside the inserted text is not replaced, so the case itself can fill
    // it in later.
    const QString item = QStringLiteral("<item itemId=\"I\" product=\"%1\"/>");
    QTest::newRow("checkout 1, ordered yes") << QStringLiteral("<CartOrder checkoutState=\"1\" ordered=\"yes\">%1</CartOrder>").arg(item) << true << 1;
    QTest::newRow("checkout x, ordered FALSE") << QStringLiteral("<CartOrder checkoutState=\"x\" ordered=\"FALSE\"/>") << false << 0;
    QTest::newRow("ordered absent") << QStringLiteral("<CartOrder/>") << false << 0;
    // The attributes are read whatever the root element is called, but items are taken only below
    // CartOrder. The row therefore expects ordered to be true and no items.
    QTest::newRow("items under another root") << QStringLiteral("<Cart ordered=\"1\">%1</Cart>").arg(item) << true << 0;
}

// Reads a cart file, compares the state, then saves and reads the written XML, so that both
// directions are held to the same rules.
void tst_Cart::cartAttributes()
{
    QFETCH(QString, xml);
    QFETCH(bool, ordered);
    QFETCH(int, items);
    writeFile(cartFolder() + QStringLiteral("/C.cart"), xml.arg(catalogueProduct(false)->productId()).toUtf8());
    CartOrder cart;
    // The state is expected to be 0 for all rows, including the one whose file says 1, so the
    // stored value is not carried over.
    QCOMPARE(cart.checkoutState(), 0);
    QCOMPARE(cart.ordered(), ordered);
    QCOMPARE(cart.items().size(), items);
    for (CartItem* item : cart.items())
        QCOMPARE(item->cartOrder(), &cart);
    cart.save();
    QDomDocument written;
    QVERIFY(written.setContent(fileBytes(cartFolder() + QStringLiteral("/C.cart"))));
    // Saving uses the proper root name and writes plain 0 and 1, even for the rows that were read
    // from another root or from words such as yes.
    QCOMPARE(written.documentElement().tagName(), QStringLiteral("CartOrder"));
    QCOMPARE(written.documentElement().attribute(QStringLiteral("checkoutState")), QStringLiteral("0"));
    QCOMPARE(written.documentElement().attribute(QStringLiteral("ordered")), ordered ? QStringLiteral("1") : QStringLiteral("0"));
}

// Tells two kinds of failure apart. A file that opens but does not parse may be overwritten by the
// next save, while a file that does not open at all must be kept, since its content may still be
// good.
void tst_Cart::unreadableCartFile()
{
    // Garbage is logged and replaced by an empty cart at the next save; the print files stay.
    writeFile(cartFolder() + QStringLiteral("/G.cart"), QByteArray::fromHex("00ff10") + "garbage<<");
    writeFile(cartFolder() + QStringLiteral("/G_content.qkd"), "print");
    {
        CartOrder cart;
        QVERIFY(cart.items().isEmpty());
        cart.save();
        QDomDocument written;
        QVERIFY(written.setContent(fileBytes(cart.cartSaveFilePath())));
    }
    QVERIFY(QFile::exists(cartFolder() + QStringLiteral("/G_content.qkd")));

    // A file that does not open is set aside under a new name with everything beside it; the cart
    // starts empty under a new name and says so. Root ignores file modes, so the step runs as an
    // unprivileged user.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The folder is made by the current user, and the child runs as another one that has to write
    // into it, so all users get full rights.
    QFile::setPermissions(home.path(), QFile::Permissions(0x7777));
    makeReachable(home.path());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Redirects the places from which the child may derive its folders, so it builds its own cart
    // folder under the temporary home and does not touch the one of this process.
    for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(variable), home.path());
    // The runtime folder belongs to the user of this process, so the child gets no pointer to it.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), {QStringLiteral("--unopenable-cart")});
    QVERIFY(child.waitForFinished(60000));
    // The child's error output is passed on as the failure message, since otherwise the reason
    // would be lost with the process.
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The lines have to match in text and order what unopenableCartChild prints. The four files
    // are the new cart file, the cart set aside, the print file and the preview. The subfolder is
    // not counted among them.
    QCOMPARE(lines, (QStringList{QStringLiteral("warning=Unable to load cart"), QStringLiteral("says=1"),
                                 QStringLiteral("newId=1"), QStringLiteral("kept=1"), QStringLiteral("print=1"),
                                 QStringLiteral("files=4"), QStringLiteral("parses=1"), QStringLiteral("subfolder=1"),
                                 QStringLiteral("again=1")}));
}

// The unprivileged side of unreadableCartFile.
int unopenableCartChild()
{
    MessageBoxCloser closer;
    const QString folder = cartFolder();
    const QByteArray lost = "<CartOrder cartId=\"lost\"/>";
    writeFile(folder + QStringLiteral("/U.cart"), lost);
    writeFile(folder + QStringLiteral("/U_content.qkd"), "print");
    writeFile(folder + QStringLiteral("/U.png"), "preview");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // Takes away all rights after the content is written. This has to be the last step on the
    // file, because it cannot be opened from here on.
    QFile::setPermissions(folder + QStringLiteral("/U.cart"), QFileDevice::Permissions());
    QTextStream out(stdout);
    {
        CartOrder cart;
        cart.save();
        out << "warning=" << closer.titles.join(QLatin1Char(',')) << "\n";
        out << "says=" << (closer.texts.value(0).contains(QStringLiteral("U.cart.unreadable-")) ? 1 : 0) << "\n";
        out << "newId=" << (cart.localId() != QLatin1String("U") && !cart.localId().isEmpty() ? 1 : 0) << "\n";
        // The name ends in a part chosen at run time, so the file is looked up by pattern. Its
        // size is compared and not its bytes, because a file without read rights can still be
        // measured.
        const QStringList kept = QDir(folder).entryList({QStringLiteral("U.cart.unreadable-*")}, QDir::Files);
        out << "kept=" << (kept.size() == 1 && QFileInfo(folder + QLatin1Char('/') + kept.value(0)).size() == lost.size() ? 1 : 0)
            << "\n";
        out << "print=" << (fileBytes(folder + QStringLiteral("/U_content.qkd")) == "print"
                            && fileBytes(folder + QStringLiteral("/U.png")) == "preview" ? 1 : 0)
            << "\n";
        out << "files=" << QDir(folder).entryList(QDir::Files).size() << "\n";
        QDomDocument written;
        out << "parses=" << (written.setContent(fileBytes(cart.cartSaveFilePath())) ? 1 : 0) << "\n";
        out << "subfolder=" << (QFileInfo(folder + QStringLiteral("/sub")).isDir() ? 1 : 0) << "\n";
    }
    // The next start takes the new cart and leaves the kept file alone.
    closer.titles.clear();
    const QStringList before = QDir(folder).entryList(QDir::Files);
    CartOrder again;
    // The second start must find the new cart and not stumble over the file set aside. Silence and
    // an unchanged list of files show both, while another rescue would add a name.
    out << "again=" << (closer.titles.isEmpty() && QDir(folder).entryList(QDir::Files) == before ? 1 : 0) << "\n";
    return 0;
}

// The cart manager of a fresh process over an existing cart file, good or damaged: the file's bytes
// stay as they were; without any file, the new cart gets one.
void tst_Cart::startingTheCartLeavesItsFile()
{
    // The shared manager can be created just once in a process, so each of the three starts needs
    // a process and a home folder of its own.
    for (const QByteArray& kind : {QByteArrayLiteral("damaged"), QByteArrayLiteral("good"), QByteArrayLiteral("none")}) {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(variable), home.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-cart"), QString::fromLatin1(kind)});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        const QString answer = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        // The child answers with one word. Its other possible answers, missing and rewritten, fail
        // here and name the fault in the test output.
        QCOMPARE(answer, kind == "none" ? QStringLiteral("written") : QStringLiteral("unchanged"));
    }
}

// The child side of startingTheCartLeavesItsFile.
int startCartChild(const QByteArray& kind)
{
    MessageBoxCloser closer;
    const QString folder = cartFolder();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/S.cart");
    // The damaged text stops inside an attribute value, so it cannot be parsed. The good one is
    // valid, but not laid out as a save would write it, so even a harmless rewrite would change
    // its bytes.
    const QByteArray before = kind == "damaged" ? QByteArray("<CartOrder cartId=\"half") : QByteArray("<CartOrder cartId=\"kept\"/>");
    if (kind != "none")
        writeFile(path, before);
    // This first call creates the manager together with its cart, and it is the whole action under
    // test. The file must be in place before it.
    CartManager* manager = CartManager::sharedCartManager();
    QTextStream out(stdout);
    if (kind == "none")
        out << (QFileInfo::exists(manager->cartOrder()->cartSaveFilePath()) ? "written" : "missing") << "\n";
    else
        out << (fileBytes(path) == before ? "unchanged" : "rewritten") << "\n";
    return 0;
}

// Empties a cart of three items and checks the signals, the files on disk and the saved XML. Two
// files are written for each item before it names its files, so there are six to delete.
void tst_Cart::removingItems()
{
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    cart->setItems({});
    Product* product = catalogueProduct(false);
    QList<CartItem*> items;
    for (const QString& id : {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}) {
        auto* item = new CartItem;
        item->setItemId(id);
        item->setProduct(product);
        item->setCartOrder(cart);
        writeFile(cartFolder() + QLatin1Char('/') + id + QStringLiteral("_content.qkd"), "pdf");
        writeFile(cartFolder() + QLatin1Char('/') + id + QStringLiteral(".png"), "png");
        item->updateFileNames();
        items.append(item);
    }
    cart->setItems(items);
    QStringList order;
    // Both signals write into one list, which shows their order relative to each other. Two
    // separate spies would give only the counts.
    connect(cart, &CartOrder::quantityChanged, this, [&] { order.append(QStringLiteral("quantity")); });
    connect(cart, &CartOrder::itemCountChanged, this, [&](int n) { order.append(QString::number(n)); });
    QSignalSpy saves(cart, &CartOrder::itemCountChanged);
    cart->removeAllItems();
    // The lambdas hold a reference to the local list, but their receiver is the test object, which
    // lives on. Without this line a later case that changes the shared cart would write to a list
    // that is gone.
    disconnect(cart, nullptr, this, nullptr);
    // For each item the change of quantity is announced first and then the number of items left,
    // so the counts go 2, 1, 0.
    QCOMPARE(order, (QStringList{QStringLiteral("quantity"), QStringLiteral("2"), QStringLiteral("quantity"), QStringLiteral("1"),
                                 QStringLiteral("quantity"), QStringLiteral("0")}));
    // The cart's own file is the single one left. Its presence also shows that the removal saved
    // the cart.
    QCOMPARE(QDir(cartFolder()).entryList(QDir::Files), QStringList{QFileInfo(cart->cartSaveFilePath()).fileName()});
    QDomDocument written;
    QVERIFY(written.setContent(fileBytes(cart->cartSaveFilePath())));
    QVERIFY(written.documentElement().firstChildElement(QStringLiteral("item")).isNull());
}

// Checks clearing twice: on a cart without items, where nothing may be announced or written, and
// on one with two items.
void tst_Cart::clearingTheCart()
{
    CartManager* manager = CartManager::sharedCartManager();
    CartOrder* cart = manager->cartOrder();
    cart->setItems({});
    cart->save();
    const QByteArray before = fileBytes(cart->cartSaveFilePath());
    // The new id is set in memory but not saved. If clearing the empty cart wrote the file, shop-1
    // would appear in it and the bytes would differ.
    cart->setCartId(QStringLiteral("shop-1"));
    QSignalSpy counts(cart, &CartOrder::itemCountChanged);
    manager->clearCart();
    QCOMPARE(counts.size(), 0);
    QCOMPARE(fileBytes(cart->cartSaveFilePath()), before);

    Product* product = catalogueProduct(false);
    auto* a = new CartItem;
    auto* b = new CartItem;
    for (CartItem* item : {a, b}) {
        item->setProduct(product);
        item->setCartOrder(cart);
    }
    cart->setItems({a, b});
    cart->setCartId(QStringLiteral("shop-2"));
    cart->save();
    manager->clearCart();
    // The spy has been listening since before the first clearing, so these two signals are all
    // there were: one item left, then none.
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts.at(0).at(0).toInt(), 1);
    QCOMPARE(counts.at(1).at(0).toInt(), 0);
    QCOMPARE(cart->cartId(), QString());
    QDomDocument written;
    QVERIFY(written.setContent(fileBytes(cart->cartSaveFilePath())));
    // The id has to be empty in the file as well as in memory, otherwise the next start would
    // bring back shop-2.
    QCOMPARE(written.documentElement().attribute(QStringLiteral("cartId")), QString());
    // With an empty cart there is nothing to resume, so the call must return false without opening
    // a box. A box would block the run here, as no MessageBoxCloser is in use.
    QVERIFY(!manager->showResumeMessageBox(nullptr));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

// A failed save must leave the earlier cart file whole and tell the user. The full disk is a real
// one of 4 MiB, and the case is skipped where it cannot be mounted.
void tst_Cart::saveToAFullDiskKeepsTheCart()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir mount;
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=4m"), QStringLiteral("tmpfs"), mount.path()}) != 0)
        QSKIP("cannot mount a tmpfs here");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", mount.path().toUtf8());
    // Runs on every way out, including the skip below. It is declared after the mount folder and
    // before the cart, so the cart is gone before unmounting, and unmounting comes before
    // QTemporaryDir removes the folder.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", oldData);
        QProcess::execute(QStringLiteral("umount"), {mount.path()});
    });
    const QString folder = ApplicationDirectories::cartDirectory();
    // The folder may have been settled before the variable changed. Going on then would fill the
    // normal data folder and not the small disk.
    if (!folder.startsWith(mount.path()))
        QSKIP("the data folder does not follow XDG_DATA_HOME after start");
    MessageBoxCloser closer;
    CartOrder cart;
    cart.save();
    // The cart is saved while there is still room, so there is a good file to be compared after
    // the failure.
    const QByteArray before = fileBytes(cart.cartSaveFilePath());
    // Fill the disk, then make the cart too big for what is left.
    writeFile(folder + QStringLiteral("/filler"), QByteArray(4 * 1024 * 1024 - 64 * 1024, 'f'));
    Product* product = catalogueProduct(false);
    QList<CartItem*> items;
    for (int i = 0; i < 400; ++i) {
        auto* item = new CartItem;
        item->setItemId(QStringLiteral("F%1").arg(i));
        item->setProduct(product);
        item->setTitle(QString(200, QLatin1Char('t')));
        items.append(item);
    }
    cart.setItems(items);
    cart.save();
    // The box is answered by a timer, so the check repeats while events are processed until the
    // title has been noted or the time runs out.
    QTRY_VERIFY(closer.titles.contains(QStringLiteral("Unable to save Cart")));
    QCOMPARE(fileBytes(cart.cartSaveFilePath()), before);
}

// Follows a project into the cart: addProject makes the item, fills it from the project and the
// render flags, announces the new count and saves.
void tst_Cart::addingAProject()
{
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    cart->setItems({});
    const auto product = fixtureProduct(
        QStringLiteral("book"), QStringLiteral("books"),
        QStringLiteral("<giftBox id=\"no-giftbox\" default=\"1\"/><giftBox id=\"giftbox\"/>"
                       "<orderQuantity id=\"q\" min=\"3\" step=\"1\" max=\"9\" default=\"1\"/>"));
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.setProduct(product.get());
    project.setAttribute(AttributeName::GiftBox, product->defaultAttributeValue(AttributeName::GiftBox));
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(200, 100), QRectF(5, 5, 190, 90));
    project.appendSheets({sheet});

    PdfRenderInfo info;
    info.project = &project;
    info.guid = QStringLiteral("NEWITEM");
    // The gift box flag has to win over the project's own attribute, which was set to no-giftbox
    // above. The other flag must reach just its own mark, so the brightness mark stays off.
    info.flags = PdfRenderInfo::GiftBox | PdfRenderInfo::AutoEnhancement;
    QSignalSpy counts(cart, &CartOrder::itemCountChanged);
    cart->addProject(info);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.first().first().toInt(), 1);
    CartItem* item = cart->items().last();
    QCOMPARE(item->itemId(), QStringLiteral("NEWITEM"));
    QCOMPARE(item->title(), project.documentName());
    // The title was taken from the project's name and not typed by the user, so it does not count
    // as changed.
    QVERIFY(!item->titleChanged());
    QCOMPARE(item->quantity(), quint64(3));
    QVERIFY(item->infoAutoEnhancement());
    QVERIFY(!item->infoAutoBrightness());
    QCOMPARE(item->productAttributes().value(AttributeName::GiftBox).text(AttributeValue::kIdKey), QStringLiteral("giftbox"));
    const QStringList statistics = item->statisticInfo();
    QCOMPARE(statistics.first(), QStringLiteral("isFormatChange;0"));
    QVERIFY(statistics.contains(QStringLiteral("textItemsInProject;0")));
    QVERIFY(statistics.contains(QStringLiteral("fontList;")));
    QVERIFY(statistics.contains(QStringLiteral("countImagesWithServerImageEnhancementEnabled_YES;0")));
    // The fixture is a plain book without embossing, so this entry must be left out and not
    // written with a zero.
    QVERIFY(!statistics.join(QLatin1Char('|')).contains(QStringLiteral("embossingTextItemsInProject")));
    QCOMPARE(item->embossingCount(), 0);
    // The file holds the new item.
    QDomDocument written;
    QVERIFY(written.setContent(fileBytes(cart->cartSaveFilePath())));
    QCOMPARE(written.documentElement().firstChildElement(QStringLiteral("item")).attribute(QStringLiteral("itemId")),
             QStringLiteral("NEWITEM"));
    // The item refers to the fixture product, which is destroyed at the end of the case, so the
    // shared cart has to let go of the item first.
    cart->setItems({});
}

void tst_Cart::textStatisticsOfAProject_data()
{
    QTest::addColumn<QStringList>("families"); // one text box each; an empty family gives an empty box
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("fontList");
    QTest::addColumn<int>("events");

    // Four boxes give a count of 3, because the one without text is left out. The families come in
    // as Georgia, Arial, Arial and have to leave sorted and without repeats.
    QTest::newRow("Arial, Arial, Georgia and an empty box")
        << QStringList{QStringLiteral("Georgia"), QStringLiteral("Arial"), QString(), QStringLiteral("Arial")}
        << QStringLiteral("textItemsInProject;3") << QStringLiteral("fontList;Arial,Georgia") << 1;
    QTest::newRow("no text") << QStringList() << QStringLiteral("textItemsInProject;0") << QStringLiteral("fontList;") << 0;
}

void tst_Cart::textStatisticsOfAProject()
{
    QFETCH(QStringList, families);
    QFETCH(QString, count);
    QFETCH(QString, fontList);
    QFETCH(int, events);

    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    cart->setItems({});
    const auto product = fixtureProduct(QStringLiteral("book"), QStringLiteral("books"), QString());
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.setProduct(product.get());
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(200, 100), QRectF(5, 5, 190, 90));
    project.appendSheets({sheet});
    // The page is built with the undo stack locked and unlocked again before the project goes to
    // the cart, so the set-up does not count as user editing.
    project.lockUndoStack();
    for (const QString& family : families) {
        auto* text = new TextItem();
        text->init(QPointF(10, 10), QSizeF(50, 20));
        text->setItemStyle(ItemStyleFactory::createDefaultStyle(text));
        QTextCharFormat format = text->textItemStyle()->format();
        format.setFontFamilies(QStringList{family.isEmpty() ? QStringLiteral("Arial") : family});
        text->textItemStyle()->setFormatNoUndo(format);
        // For an empty family the box keeps its font but gets no text, which tests that the text
        // decides and not the style.
        if (!family.isEmpty())
            text->setHtmlString(QStringLiteral("<p>words</p>"));
        sheet->currentLayer()->appendItem(text);
    }
    project.unlockUndoStack();

    // The spy starts after the project is built, so the events it holds come from adding the
    // project to the cart.
    QSignalSpy recorded(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    PdfRenderInfo info;
    info.project = &project;
    info.guid = QStringLiteral("TEXTS");
    cart->addProject(info);
    const QStringList statistics = cart->items().last()->statisticInfo();
    QVERIFY2(statistics.contains(count), qPrintable(statistics.join(QLatin1Char('|'))));
    QVERIFY2(statistics.contains(fontList), qPrintable(statistics.join(QLatin1Char('|'))));
    int fontEvents = 0;
    for (const QList<QVariant>& event : recorded) {
        // Other events may be recorded too, so only those with this name are counted. A project
        // with text gives one event for the whole list of fonts, and one without text gives none.
        if (event.at(1).toString() == QLatin1String("UseFont")) {
            ++fontEvents;
            // The text after the semicolon is expected, so fontList;Arial,Georgia gives
            // Arial,Georgia.
            QCOMPARE(event.at(2).toString(), fontList.mid(fontList.indexOf(QLatin1Char(';')) + 1));
            QCOMPARE(event.at(3).toInt(), -1);
        }
    }
    QCOMPARE(fontEvents, events);
    cart->setItems({});
}

// A product with a material cover has embossed boxes besides ordinary text. The case checks that
// pictures, text and embossing are counted apart and that the embossing fonts are stored with the
// item.
void tst_Cart::materialCoverOfAProject()
{
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    cart->setItems({});
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        "<product id=\"mc\" type=\"materialcoverbook\" productgroup=\"g\" sort=\"5\" marketingType=\"books\"><sheets>"
        "<sheet type=\"cover\"><cover><basespinewidth>6</basespinewidth></cover></sheet></sheets><attributes>"
        "<embossingFont id=\"A14\" fontfamily=\"Arial\" pointsizedisplay=\"14\"/>"
        "<embossingFont id=\"A10\" fontfamily=\"Arial\" pointsizedisplay=\"10\"/></attributes></product>")));
    Product product(document.documentElement(), QStringLiteral("mc"));
    Project project;
    QVERIFY(project.createFile(nullptr));
    project.setProduct(&product);
    auto* cover = new MaterialCoverSheet();
    cover->init(QSizeF(300, 200), QRectF(10, 10, 280, 180), 6.0);
    auto* inner = new Sheet();
    inner->init(Sheet::DoublePage, QSizeF(300, 200), QRectF(5, 5, 290, 190));
    project.appendSheets({cover, inner});
    // Two pictures go into the project's file but only this one is placed on a page, and the
    // statistics are expected to say 1. The different seeds keep the two from having the same
    // content.
    const QString coverImage = project.dbFile()->addImage(noisePng(8, 1), DbFile::ImageTypeImage, QString());
    project.dbFile()->addImage(noisePng(8, 2), DbFile::ImageTypeImage, QString());
    project.lockUndoStack();
    QVERIFY(cover->backgroundItem(DataTypes::FullPage));
    cover->backgroundItem(DataTypes::FullPage)->setImageHash(coverImage);
    for (const QString& id : {QStringLiteral("A14"), QStringLiteral("A10")}) {
        auto* box = new EmbossingTextItem();
        box->init(QPointF(20, 20), QSizeF(60, 10));
        // The font is picked from the product's own values by its id, so the box carries the
        // family and the point size of the fixture.
        for (const AttributeValue& value : product.attributeValues(AttributeName::EmbossingFont)) {
            if (value.text(AttributeValue::kIdKey) == id)
                box->setEmbossingFontNoUndo(value);
        }
        box->setHtmlString(QStringLiteral("<p>name</p>"));
        cover->currentLayer()->appendItem(box);
    }
    // A text on the cover is not counted; one on the inner sheet is.
    for (Sheet* sheet : QList<Sheet*>{cover, inner}) {
        auto* text = new TextItem();
        text->init(QPointF(30, 30), QSizeF(50, 20));
        text->setItemStyle(ItemStyleFactory::createDefaultStyle(text));
        text->setHtmlString(QStringLiteral("<p>words</p>"));
        sheet->currentLayer()->appendItem(text);
    }
    project.unlockUndoStack();

    PdfRenderInfo info;
    info.project = &project;
    info.guid = QStringLiteral("COVER");
    cart->addProject(info);
    CartItem* item = cart->items().last();
    const QStringList statistics = item->statisticInfo();
    const QString all = statistics.join(QLatin1Char('|'));
    QVERIFY2(statistics.contains(QStringLiteral("imagesInProject;1")), qPrintable(all));
    QVERIFY2(statistics.contains(QStringLiteral("textItemsInProject;1")), qPrintable(all));
    QCOMPARE(statistics.last(), QStringLiteral("embossingTextItemsInProject;2"));
    QCOMPARE(item->embossingCount(), 2);
    // The entries follow the order in which the boxes were put on the cover, 14 before 10. This is
    // the same form that orderJsonEmbossingAndStatistics feeds to the order.
    QCOMPARE(item->embossingInfo(), QStringLiteral("Arial:14;Arial:10;"));
    // The product lives on the stack of this case, so the item that points to it must leave the
    // shared cart before the end.
    cart->setItems({});
}

void tst_Cart::sharedCartIsSavedAtOnce()
{
    // The manager was made by an earlier case; its file exists under the cart's id.
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    cart->save();
    const QString name = QFileInfo(cart->cartSaveFilePath()).fileName();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.cart$")).match(name).hasMatch());
    const QByteArray bytes = fileBytes(cart->cartSaveFilePath());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    // Save, load, save gives the same bytes.
    cart->setItems({});
    auto* item = new CartItem;
    item->setItemId(QStringLiteral("RT"));
    item->setProduct(catalogueProduct(true));
    item->setCartOrder(cart);
    item->setTitle(QStringLiteral("Round trip"));
    item->setInfoPlacedInCartDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // Date and version belong together: a version that cannot be read would make loading replace
    // the date by the present time, and the two files would differ.
    item->setInfoPlacedInCartVersion(Version::applicationVersion());
    item->setStatisticInfo({QStringLiteral("fontList;Arial"), QStringLiteral("isLogoTessaravondRemoved;0")});
    // Loading fills missing attributes with the product's defaults. Setting the same defaults here
    // makes the first save hold what the second will hold.
    AttributeHash defaults;
    for (const char* kind : item->product()->attributeNames())
        defaults.insert(kind, item->product()->defaultAttributeValue(kind));
    item->setProductAttributes(defaults);
    item->updateFileNames();
    cart->setItems({item});
    cart->save();
    const QByteArray first = fileBytes(cart->cartSaveFilePath());
    // The cart is rebuilt from the bytes of its own file, so the second save writes what was read
    // and not the item made above.
    QVERIFY(cart->initFromData(first, Storable::SaveModeDocument));
    cart->save();
    QCOMPARE(fileBytes(cart->cartSaveFilePath()), first);
    cart->setItems({});
}

// Saving compares with what is on disk and replaces the file only if content or rights differ. The
// steps go through an equal file, changed content, changed rights and a damaged file.
void tst_Cart::anUnchangedCartIsNotWrittenAgain()
{
    MessageBoxCloser closer;
    CartOrder cart;
    cart.setCartId(QStringLiteral("first"));
    cart.save();
    const QString path = cart.cartSaveFilePath();
    // A save replaces the file by a new one, so its inode tells whether it was written.
    const auto inode = [&path] {
        struct stat status {};
        // A failed stat gives 0, which the first check rules out, so a missing file cannot pass
        // for an unchanged one.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const ino_t first = inode();
    QVERIFY(first != 0);
    const QByteArray firstBytes = fileBytes(path);
    cart.save();
    QCOMPARE(inode(), first);
    QCOMPARE(fileBytes(path), firstBytes);

    cart.setCartId(QStringLiteral("second"));
    cart.save();
    QVERIFY(inode() != first);
    const QByteArray secondBytes = fileBytes(path);
    QVERIFY(secondBytes.contains("second") && !secondBytes.contains("first"));

    // The same bytes readable by others, or a cut file, are written again, owner-only.
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
    const ino_t readable = inode();
    cart.save();
    QVERIFY(inode() != readable);
    QVERIFY(!(QFile::permissions(path) & QFileDevice::ReadOther));
    // Cuts the file behind the cart's back. The cart's content has not changed since its last
    // save, so remembering that content would not be enough to notice the loss.
    writeFile(path, secondBytes.left(secondBytes.size() / 2));
    cart.save();
    QCOMPARE(fileBytes(path), secondBytes);
    QVERIFY(closer.titles.isEmpty());
    QFile::remove(path);
}

void tst_Cart::storedCartReadsAndWritesUnchanged()
{
    // A cart file as this system writes it (the cart folder written as @CART@): read and saved
    // again it gives the same bytes, so a change of the format shows here.
    const QString fixture = QStringLiteral(TESSARAVOND_TEST_DATA "/stored.cart");
    const QByteArray stored = fileBytes(fixture);
    QVERIFY(!stored.isEmpty());
    // The stored file holds a marker where the folder would be, because paths outside the cart
    // folder are dropped on reading and the folder differs from machine to machine.
    const QByteArray here = QByteArray(stored).replace("@CART@", cartFolder().toUtf8());
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    QVERIFY(cart->initFromData(here, Storable::SaveModeDocument));
    QCOMPARE(cart->items().size(), 1);
    // One record for each print file of the product and one for the preview picture. With a
    // content and a cover file that makes three.
    QCOMPARE(cart->items().first()->cartFiles().size(), catalogueProduct(true)->productPdfFileNames().size() + 1);
    cart->save();
    QCOMPARE(fileBytes(cart->cartSaveFilePath()), here);
    // The stored file also sets the id and the shop address of the shared cart, so both are
    // cleared along with the items.
    cart->setItems({});
    cart->setCartId(QString());
    cart->setShopURL(QString());
}

// The program plays three parts. Started normally it runs the cases, and two of them start this
// same program again with an argument that leads to one of the child functions.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // These settings hold for the whole process and come before the branches below, so that a
    // child and the normal run work under the same name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The arguments are checked before QtTest sees them, as it would take them for its own
    // options. The exact count keeps an ordinary test run from ending up in a child function.
    if (argc == 2 && qstrcmp(argv[1], "--unopenable-cart") == 0)
        return unopenableCartChild();
    if (argc == 3 && qstrcmp(argv[1], "--start-cart") == 0)
        return startCartChild(QByteArray(argv[2]));
    tst_Cart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cart.moc"
