/*
 * Runs the exporter on the loaded product catalogue and checks the four files it writes: a price
 * XML, a JSON template, an HTML list of links and a shop JSON. initTestCase loads the catalogue
 * and exports once; the next four tests read that folder without changing it, so they depend on it
 * but not on each other. The last two tests use paths of their own below the same temporary
 * folder. Which products must appear is worked out from ProductManager or from the product
 * resources.
 */
#include "TestSupport.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "online/ConfigExporter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

class tst_ConfigExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void priceUpdateFile();
    void webviewTemplate();
    void productLinks();
    void shopJson();
    void unwritableFolderLeavesNoFile();
    void secondRunReplacesWhole();

private:
    QTemporaryDir mDir;
    QString mExport;
};

void tst_ConfigExporter::initTestCase()
{
    QVERIFY(mDir.isValid());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // The later loops over the products would pass without checking anything if the catalogue were
    // empty.
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    mExport = mDir.filePath(QStringLiteral("export/configs"));
    QVERIFY(ConfigExporter(mExport).exportConfigs());
}

// Walks the XML by depth: 1 is the root, 2 a product, 3 its children and 4 the entries inside a
// child. There must be one product element for each XML file in the resources.
void tst_ConfigExporter::priceUpdateFile()
{
    const QByteArray bytes = fileBytes(mExport + QStringLiteral("/priceupdate.xml"));
    QVERIFY(bytes.startsWith("<products"));
    const QStringList sources = QDir(QStringLiteral(":/products")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    QXmlStreamReader reader(bytes);
    int products = 0;
    int withPrice = 0;
    QString lastChild;
    QStringList allowed{QStringLiteral("id"), QStringLiteral("priceaddperproduct"), QStringLiteral("priceaddperpage"),
                        QStringLiteral("priceaddperbox")};
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2) {
                QCOMPARE(reader.name(), QStringLiteral("product"));
                ++products;
                lastChild.clear();
            } else if (depth == 3) {
                // "attributes" comes before "price".
                QVERIFY(!(reader.name() == QLatin1String("attributes") && lastChild == QLatin1String("price")));
                // Copied to a QString because name() is a view that the next readNext() can make
                // invalid. The copy also tells the depth 4 branch which child it is in.
                lastChild = reader.name().toString();
                if (lastChild == QLatin1String("price"))
                    ++withPrice;
            } else if (depth == 4 && lastChild == QLatin1String("attributes")) {
                // An entry must carry a price besides its id: id with priceaddperpage passes, id
                // alone fails, and so does an attribute outside the allowed four.
                bool pricing = false;
                for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                    QVERIFY2(allowed.contains(attribute.name().toString()), qPrintable(attribute.name().toString()));
                    pricing = pricing || attribute.name() != QLatin1String("id");
                }
                QVERIFY(pricing);
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // atEnd() is also true after a parse error, so the loop can stop early on a broken file
    // without any other sign.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(products, int(sources.size()));
    QVERIFY(withPrice > 0);
}

void tst_ConfigExporter::webviewTemplate()
{
    const QByteArray bytes = fileBytes(mExport + QStringLiteral("/webview_config_allvalues.json"));
    QVERIFY(bytes.endsWith('}'));
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(object.contains(QStringLiteral("giftboxes")));
    // Disabled products too.
    for (const Product *product : ProductManager::instance()->products())
        QVERIFY2(object.contains(product->productId()), qPrintable(product->productId()));
    // QJsonObject sorts its keys, so the written order has to be read from the text and not from
    // the parsed object.
    const QStringList order{"description",    "backgroundColor", "headerTextColor", "descTextColor",
                            "headerTextBold", "priceTextColor",  "priceTextBold",   "priceTextSize",
                            "showNewIndicator", "imageUrl",      "discountText",    "descTextBold"};
    // Each entry's keys in their order, read from the lines as written.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QRegularExpression keyLine(QStringLiteral("^\"([^\"]+)\": "));
    QStringList keys;
    int entries = 0;
    // Leaves out the first and last line, the outer braces. This works because the file ends in
    // '}' with no line break after it, as checked above.
    for (const QString &line : lines.mid(1, lines.size() - 2)) {
        if (line.endsWith(QLatin1Char('{'))) {
            keys.clear();
        } else if (line.startsWith(QLatin1Char('}'))) {
            QCOMPARE(keys, order);
            ++entries;
        } else {
            keys << keyLine.match(line).captured(1);
        }
    }
    // The parsed object holds a repeated key once, so a product written twice would make entries
    // larger than its size.
    QCOMPARE(entries, int(object.size()));
    QCOMPARE(object.value(QStringLiteral("giftboxes")).toObject().value(QStringLiteral("imageUrl")).toString(), QString());

    // Filled in, the template reads back through the start page's reader as written.
    QString filled = QString::fromUtf8(bytes);
    // The searches below start here so that they do not hit the same keys in an entry before this
    // one.
    const qsizetype entry = filled.indexOf(QStringLiteral("\"giftboxes\": {"));
    QVERIFY(entry >= 0);
    const qsizetype colour = filled.indexOf(QStringLiteral("\"backgroundColor\": \"\""), entry);
    filled.replace(colour, QStringLiteral("\"backgroundColor\": \"\"").size(), QStringLiteral("\"backgroundColor\": \"#123456\""));
    // Looked up after the first replacement, which makes the text 7 characters longer. The quotes
    // are replaced too, so that true is a JSON boolean and not a string.
    const qsizetype bold = filled.indexOf(QStringLiteral("\"headerTextBold\": \"\""), entry);
    filled.replace(bold, QStringLiteral("\"headerTextBold\": \"\"").size(), QStringLiteral("\"headerTextBold\": true"));
    QVariantMap config;
    QVERIFY(ProductManager::readWebviewConfig(filled.toUtf8(), &config));
    const QVariantMap giftboxes = config.value(QStringLiteral("giftboxes")).toMap();
    QCOMPARE(giftboxes.value(QStringLiteral("backgroundColor")).toString(), QStringLiteral("#123456"));
    QCOMPARE(giftboxes.value(QStringLiteral("headerTextBold")).toBool(), true);
    QCOMPARE(giftboxes.value(QStringLiteral("priceTextSize")).toString(), QString());
}

void tst_ConfigExporter::productLinks()
{
    const QString html = QString::fromUtf8(fileBytes(mExport + QStringLiteral("/product_links.html")));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>\n  <body>\n    <ul>\n")));
    QVERIFY(html.endsWith(QStringLiteral("    </ul>\n  </body>\n</html>\n")));
    QVERIFY(html.contains(QStringLiteral("<a class=\"btn btn-default\" href=\"zarn://giftboxes\">")));
    QRegularExpression anchor(QStringLiteral("<a class=\"btn btn-default\" href=\"zarn://([^\"]*)\">([^<]*)</a>"));
    int anchors = 0;
    for (auto it = anchor.globalMatch(html); it.hasNext(); it.next())
        ++anchors;
    // The pattern spells out the full form of a link, so equal counts mean that no link deviates
    // from it.
    QCOMPARE(anchors, int(html.count(QStringLiteral("<a "))));
    for (const Product *product : ProductManager::instance()->products()) {
        // A product may have no group, hence the null test first. Disabled products must not be
        // linked, but those in an adventcalendar group are exempt from this check.
        const bool advent = product->productGroup()
                            && product->productGroup()->key().toLower().startsWith(QLatin1String("adventcalendar"));
        // The closing quote in the search text keeps an id such as card from matching a link to
        // cards.
        if (product->productDisabled() && !advent)
            QVERIFY2(!html.contains(QStringLiteral("zarn://%1\"").arg(product->productId().toHtmlEscaped())),
                     qPrintable(product->productId()));
    }
}

void tst_ConfigExporter::shopJson()
{
    QJsonParseError error;
    const QJsonArray entries = QJsonDocument::fromJson(fileBytes(mExport + QStringLiteral("/presta.json")), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QStringList names;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        QVERIFY(object.contains(QStringLiteral("extra_data")));
        // value() gives an empty object for a missing key as well, so contains() above is what
        // proves the key is there.
        QVERIFY(object.value(QStringLiteral("extra_data")).toObject().isEmpty());
        QCOMPARE(object.value(QStringLiteral("quantity")).toInt(), 1);
        names << object.value(QStringLiteral("name")).toString();
    }
    // One first entry per orderable product, none for disabled and gift products.
    for (const Product *product : ProductManager::instance()->products()) {
        const QString base = product->productId() + QStringLiteral(" (") + product->externProductCode() + QLatin1Char(')');
        const bool orderable = !product->productDisabled() && product->productType() != Product::Gift;
        QCOMPARE(names.contains(base), orderable);
        // Cover materials beyond the default give named variants with their box counts.
        const QList<AttributeValue> covers = product->attributeValues(AttributeName::CoverMaterial);
        if (!orderable || covers.size() < 2)
            continue;
        for (qsizetype p = 0; p < covers.size(); ++p) {
            if (covers[p].flag(AttributeValue::kDefaultKey))
                continue;
            // The box count follows the position in the whole list, with the default counted: at p
            // = 1 a cover with the id linen ends the name in "linen/3 embossing boxes", while at p
            // = 2 the number is 1. Filtering out the default first would shift the counts.
            const QString name = base + QLatin1Char(' ') + covers[p].text(AttributeValue::kIdKey) + QLatin1Char('/')
                                 + QString::number(p % 2 == 0 ? 1 : 3) + QStringLiteral(" embossing boxes");
            QVERIFY2(names.contains(name), qPrintable(name));
        }
    }
}

void tst_ConfigExporter::unwritableFolderLeavesNoFile()
{
    // The folder's place is taken by a file, so no writer can make its file there.
    const QString blocked = mDir.filePath(QStringLiteral("blocked"));
    QVERIFY(writeBytes(blocked, "a file"));
    // An announced warning that does not appear fails the test, so these four lines also show that
    // the exporter goes on to the other files after one fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^can not create priceupdate.xml at ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^can not create webview_config.json at ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^can not create presta.json at ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^can not create product_links.html at ")));
    QVERIFY(!ConfigExporter(blocked + QStringLiteral("/configs")).exportConfigs());
    QCOMPARE(fileBytes(blocked), QByteArray("a file"));
}

void tst_ConfigExporter::secondRunReplacesWhole()
{
    const QString folder = mDir.filePath(QStringLiteral("twice"));
    ConfigExporter(folder).exportConfigs();
    const QByteArray first = fileBytes(folder + QStringLiteral("/priceupdate.xml"));
    QVERIFY(writeBytes(folder + QStringLiteral("/product_links.html"), "stale"));
    ConfigExporter(folder).exportConfigs();
    QCOMPARE(fileBytes(folder + QStringLiteral("/priceupdate.xml")), first);
    QVERIFY(fileBytes(folder + QStringLiteral("/product_links.html")).startsWith("<!DOCTYPE html>"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"presta.json", "priceupdate.xml", "product_links.html", "webview_config_allvalues.json"}));
}

QTEST_MAIN(tst_ConfigExporter)
#include "tst_configexporter.moc"
