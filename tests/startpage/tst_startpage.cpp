/*
 * Loads the start page once and then questions it by running scripts in it, comparing what it
 * shows with what the catalogue objects give. initTestCase() builds the page, and the data
 * function afterwards makes one row per listed product. shownOptions(), reply() and total() read
 * the page's state at the moment of the call, so a test first opens a product and waits for step
 * 3. Prices are compared as formatted text, the way the page shows them.
 */
#include "StartPageDriver.h"
#include "TestSupport.h"

#include "app/ApplicationDirectories.h"
#include "app/Price.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// One entry of a drop-down list or one check box. The order of the fields matters, because
// shownOptions() fills them by position.
struct Shown
{
    QString kind;      // the kind's key
    QString label;     // the kind's label on the page
    QString id;        // the value's id
    QString text;      // the value's text as shown, with its surcharge
    bool checkBox = false;
};

// The surcharge text the catalogue gives a value, by the start page's rule.
QString expectedSurcharge(const Product *product, const AttributeValue &value)
{
    // A surcharge per product takes precedence: if a value has both kinds, only this one is
    // expected in the text.
    if (const Price perProduct = value.priceAddPerProduct(); perProduct.value() != 0.0)
        return QStringLiteral("+") + perProduct.valueForHumans();
    const double perPage = value.priceAddPerPage().value();
    // An empty result means that no surcharge may be shown at all, not that one of zero is shown.
    if (perPage == 0.0)
        return QString();
    const QString amount = Price(product->calculatePriceAddPerPage(-1, perPage)).valueForHumans();
    // With a fixed number of sheets the amount is a flat one, such as "+2.00"; otherwise the same
    // amount reads "+2.00 per page".
    return product->hasFixedSheetCount() ? QStringLiteral("+") + amount : QStringLiteral("+%1 per page").arg(amount);
}

// The value a shown option stands for: a catalogue value, or none for the calendar and style choices.
bool catalogueValue(const Product *product, const QString &kind, const QString &id, AttributeValue *value)
{
    // The kind is matched by name first, and the first match decides. False therefore means either
    // a kind that is no attribute of this product or an id that its attribute lacks.
    for (const char *name : product->attributeNames()) {
        if (kind == QLatin1String(name))
            return product->attributeValueById(name, id, value);
    }
    return false;
}

} // namespace

// The start page as its scripts show it, for every product of the shipped catalogue: check-box
// options stay off until ticked, every option reads as its own text, surcharges are the
// catalogue's and the shown total follows the ticks.
class TestStartPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyProductAsThePageShowsIt_data();
    void everyProductAsThePageShowsIt();
    void giftBoxEntryChoosesTheGiftBox();
    void everyTileHasItsPicture();

private:
    QList<Shown> shownOptions();
    QJsonObject reply();
    QString total();

    // Parent of the screen and the navigation stack, and so their owner. mScreen turns null by
    // itself when they are deleted, while mStack stays as a stale address, so nothing may use it
    // after cleanupTestCase().
    std::unique_ptr<QWidget> mParent;
    QPointer<StartScreenWidget> mScreen;
    NavigationWidget *mStack = nullptr;
    StartScreenWebviewPage *mPage = nullptr;
    // Installing a translator doesn't hand it over to Qt, so it is kept here for as long as it is
    // in use.
    std::unique_ptr<QTranslator> mTranslator;
};

void TestStartPage::initTestCase()
{
    // Language and translator come before the catalogue and the page, since the tests compare
    // texts the page shows, among them the English "per page".
    UserDefault::setUserLanguage(QStringLiteral("en"));
    mTranslator = std::make_unique<QTranslator>();
    QVERIFY(mTranslator->load(QStringLiteral(":/translations/Folvane_en.qm")));
    QCoreApplication::installTranslator(mTranslator.get());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // An empty catalogue has to fail here, because the data function would simply make no rows
    // from it.
    QVERIFY(!ProductManager::instance()->marketingTypes().isEmpty());

    mParent = std::make_unique<QWidget>();
    mScreen = new StartScreenWidget(mParent.get());
    mStack = new NavigationWidget(mParent.get());
    mStack->resize(1000, 800);
    mParent->resize(1000, 800);
    mParent->show();
    mPage = new StartScreenWebviewPage(mScreen, mStack, nullptr);
    mStack->push(mPage, false);
    // The page loads while the event loop runs. Each attempt is given 1000, and attempts are
    // repeated for up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(StartPageDriver::waitForStartPage(mPage, 1000), 60000);
}

void TestStartPage::cleanupTestCase()
{
    mParent.reset();
    QCoreApplication::removeTranslator(mTranslator.get());
}

// The script walks the option rows and gives a list of five-part entries: data name, label, id,
// text and whether it is a check box. The list travels as a JSON string and is parsed again here.
// Each choice of a drop-down list becomes an entry of its own, not just the selected one.
QList<Shown> TestStartPage::shownOptions()
{
    const QString script = QStringLiteral(
        "(function () { var rows = []; document.querySelectorAll('#options .option').forEach(function (row) {"
        " var label = row.querySelector('.kind').textContent; var select = row.querySelector('select');"
        " if (select) { select.querySelectorAll('option').forEach(function (o) {"
        "   rows.push([select.getAttribute('data-name'), label, o.value, o.textContent, false]); }); }"
        " row.querySelectorAll('input[type=checkbox]').forEach(function (box) {"
        "   rows.push([box.getAttribute('data-name'), label, box.getAttribute('data-id'),"
        "              box.parentNode.textContent.trim(), true]); }); });"
        " return JSON.stringify(rows); })()");
    QList<Shown> shown;
    // If the script gives no valid JSON, the array is empty and so is the result, which the caller
    // refuses.
    const QJsonArray rows = QJsonDocument::fromJson(StartPageDriver::evaluate(mPage, script).toString().toUtf8()).array();
    for (const QJsonValue &row : rows) {
        const QJsonArray r = row.toArray();
        shown.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), r.at(4).toBool()});
    }
    return shown;
}

// The selection as the page would report it now, with the product and its chosen attributes. Text
// that can't be parsed gives an empty object, so the comparisons of its fields fail.
QJsonObject TestStartPage::reply()
{
    return QJsonDocument::fromJson(StartPageDriver::evaluate(mPage, QStringLiteral("startPage.selection(null)")).toString().toUtf8())
        .object();
}

// Gives the price as displayed, currency and rounding included, so expected amounts go through
// valueForHumans() before they are compared.
QString TestStartPage::total()
{
    return StartPageDriver::evaluate(mPage, QStringLiteral("document.getElementById('totalPrice').textContent")).toString();
}

// Runs after initTestCase(), so the catalogue is already loaded. The row's name is the product id,
// which lets a single product be run from the command line.
void TestStartPage::everyProductAsThePageShowsIt_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("product");
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        for (ProductGroup *group : type->productGroups()) {
            // Listed only while the outside offer's link is on, which no test list holds.
            if (ProductGroup::hasExternalLink(group->key()))
                continue;
            for (Product *product : group->products()) {
                // Disabled products get no row, as the page is not expected to offer them.
                if (!product->productDisabled())
                    QTest::newRow(qPrintable(product->productId())) << type->key() << group->key() << product->productId();
            }
        }
    }
}

void TestStartPage::everyProductAsThePageShowsIt()
{
    QFETCH(QString, type);
    QFETCH(QString, group);
    QFETCH(QString, product);
    Product *chosen = ProductManager::instance()->productForId(product);
    QVERIFY(chosen);
    QVERIFY(StartPageDriver::evaluate(mPage, QStringLiteral("startPage.open('%1', '%2', '%3')").arg(type, group, product))
                .toBool());
    // open() reports only that the choice was accepted; the page reaches the options step later,
    // and reading the reply before that would give an earlier state.
    QTRY_COMPARE_WITH_TIMEOUT(mPage->currentStep(), 3, 10000);

    // Untouched, the reply names no check box, and its total is the start price plus what the
    // preselected values add.
    const QJsonObject untouched = reply();
    QCOMPARE(untouched.value(QStringLiteral("product")).toString(), product);
    // The price for the fewest pages, times the smallest order: 20.00 with a minimum of 5 gives
    // 100.00. A minimum of 0 counts as 1, so the price can't drop to nothing.
    double expected = chosen->priceForPageCountAndQuantity(chosen->pageCountMin(), 1, false).value()
                      * std::max(1, chosen->orderQuantity().min);
    for (const QJsonValue &option : untouched.value(QStringLiteral("attributes")).toArray()) {
        AttributeValue value;
        // Calendar and style choices are no catalogue values, so they add nothing to the expected
        // price and are passed over.
        if (!catalogueValue(chosen, option[QStringLiteral("name")].toString(), option[QStringLiteral("id")].toString(),
                            &value))
            continue;
        QVERIFY2(!value.flag(AttributeValue::kIsCheckBoxAttributeKey), qPrintable(option[QStringLiteral("id")].toString()));
        // The page surcharge is worked out for the smallest page count, the same one the start
        // price uses. Surcharges are added once and not multiplied by the order quantity.
        expected += value.priceAddPerProduct().value()
                    + chosen->calculatePriceAddPerPage(chosen->pageCountMin(), value.priceAddPerPage().value());
    }
    QCOMPARE(total(), Price(expected).valueForHumans());

    const QList<Shown> shown = shownOptions();
    QVERIFY(!shown.isEmpty());
    for (const Shown &option : shown) {
        const QString what = option.kind + QLatin1Char('/') + option.id + QStringLiteral(": ") + option.text;
        // Each kind reads as its name, each value as its own text.
        QVERIFY2(option.label != option.kind, qPrintable(what));
        // Catches a text that merely repeats its label, with or without something after it.
        QVERIFY2(!option.text.startsWith(option.label + QLatin1Char(' ')) && option.text != option.label, qPrintable(what));
        // An id inside the text would mean that a raw key is shown instead of a name. Start years
        // are left out, since there the two may well be the same.
        if (option.kind != QLatin1String("startYear"))
            QVERIFY2(!option.text.contains(option.id), qPrintable(what));
        AttributeValue value;
        if (!catalogueValue(chosen, option.kind, option.id, &value))
            continue;
        const QString surcharge = expectedSurcharge(chosen, value);
        // Without a surcharge even a plus sign is wrong. With one, the text must end in it, in
        // brackets, for example " (+2.00)".
        if (surcharge.isEmpty())
            QVERIFY2(!option.text.contains(QLatin1Char('+')), qPrintable(what));
        else
            QVERIFY2(option.text.endsWith(QStringLiteral(" (") + surcharge + QLatin1Char(')')), qPrintable(what));
    }

    // A tick adds the value to the reply and its surcharge to the total; untick takes both back.
    for (const Shown &option : shown) {
        if (!option.checkBox)
            continue;
        AttributeValue value;
        // Unlike the drop-down lists, a check box must stand for a catalogue value, so failing to
        // find it is an error here.
        QVERIFY(catalogueValue(chosen, option.kind, option.id, &value));
        // The box is looked up by its value's id and clicked from within the page, so the page's
        // own handlers run as they do for a user.
        const QString box = QStringLiteral("document.querySelector(\"input[data-id='%1']\")").arg(option.id);
        QCOMPARE(StartPageDriver::evaluate(mPage, box + QStringLiteral(".checked")).toBool(), false);
        StartPageDriver::evaluate(mPage, box + QStringLiteral(".click()"));
        const QJsonArray ticked = reply().value(QStringLiteral("attributes")).toArray();
        QVERIFY(ticked.contains(QJsonObject{{QStringLiteral("name"), option.kind}, {QStringLiteral("id"), option.id}}));
        QCOMPARE(total(), Price(expected + value.priceAddPerProduct().value()).valueForHumans());
        StartPageDriver::evaluate(mPage, box + QStringLiteral(".click()"));
        // The whole reply must equal the one from before any tick, not just lack this value. It
        // also means that each box starts from the same state, and the expected total needs no
        // adjusting from one to the next.
        QCOMPARE(reply(), untouched);
        QCOMPARE(total(), Price(expected).valueForHumans());
    }
}

void TestStartPage::giftBoxEntryChoosesTheGiftBox()
{
    // The book from the gift-box entry comes with the catalogue's gift box, at the price its tile shows.
    Product *book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(book);
    // The entry the book is opened from makes the difference: the same product id is given, but
    // under the gift-box type, and nothing is ticked by the test.
    QVERIFY(StartPageDriver::evaluate(mPage, QStringLiteral("startPage.open('giftboxes', '%1', 'book_a4')")
                                                 .arg(book->group()))
                .toBool());
    QTRY_COMPARE_WITH_TIMEOUT(mPage->currentStep(), 3, 10000);
    const QJsonArray chosen = reply().value(QStringLiteral("attributes")).toArray();
    QVERIFY(chosen.contains(QJsonObject{{QStringLiteral("name"), QStringLiteral("giftBox")}, {QStringLiteral("id"), QStringLiteral("giftbox")}}));
    // Looks the book up in the data behind the tiles, under the gift-box type only, because the
    // same product can be listed elsewhere at another price.
    const QString tilePrice = StartPageDriver::evaluate(
        mPage, QStringLiteral("(function () { var g = dataLayer.marketingTypes.filter(function (t) { return t.id === 'giftboxes'; })[0];"
                              " var p = null; g.groups.forEach(function (x) { x.products.forEach(function (y) {"
                              " if (y.id === 'book_a4') p = y; }); }); return p.price; })()")).toString();
    QCOMPARE(total(), tilePrice);
    QCOMPARE(tilePrice, Price(mPage->productPrice(book, true)).valueForHumans());
    // Three sources have agreed on the price by now: the total, the tile and productPrice(). This
    // last check shows that the gift box really adds to it.
    QVERIFY(mPage->productPrice(book, true) > mPage->productPrice(book, false));
}

void TestStartPage::everyTileHasItsPicture()
{
    // Every group and product the page lists names pictures the build made, found under the path
    // the page loads them from, letter case included.
    const QString folder = ApplicationDirectories::webviewStartDirectory();
    int products = 0;
    const QJsonArray types = mPage->dataObject().value(QStringLiteral("marketingTypes")).toArray();
    for (const QJsonValue &type : types) {
        for (const QJsonValue &groupValue : type.toObject().value(QStringLiteral("groups")).toArray()) {
            const QJsonObject group = groupValue.toObject();
            // The group comes first and its products are appended, so one loop applies the same
            // picture checks to both.
            QList<QPair<QString, QJsonArray>> entries{{group.value(QStringLiteral("id")).toString(),
                                                       group.value(QStringLiteral("files")).toArray()}};
            for (const QJsonValue &product : group.value(QStringLiteral("products")).toArray()) {
                entries.append({product[QStringLiteral("id")].toString(), product[QStringLiteral("files")].toArray()});
                ++products;
            }
            for (const auto &[id, files] : std::as_const(entries)) {
                QVERIFY2(!files.isEmpty(), qPrintable(id));
                for (const QJsonValue &file : files) {
                    const QString path = folder + file.toString();
                    // canonicalFilePath() is empty for a file that doesn't exist, so a missing
                    // picture fails here. It also resolves links, so the real file has to end in
                    // the listed path.
                    QVERIFY2(QFileInfo(path).canonicalFilePath().endsWith(file.toString()), qPrintable(path));
                    QImageReader reader(path);
                    // Decoding the whole picture also catches a damaged file, which a look at its
                    // name or header could miss.
                    const QImage picture = reader.read();
                    QVERIFY2(!picture.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
                    QVERIFY2(picture.width() >= 380 && picture.width() <= 420, qPrintable(path));
                    QVERIFY2(picture.height() > 0, qPrintable(path));
                }
            }
        }
    }
    // Without any product in the page's data the loops would have checked nothing and the test
    // would pass.
    QVERIFY(products > 0);
}

QTEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
