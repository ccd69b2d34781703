/*
 * Turns the product catalogue into four files in the target folder. The price update reads the XML
 * resources under :/products directly, while the other three writers take what ProductManager
 * holds at the moment they run. Each writer builds its complete output in memory and passes it to
 * commitFile, whose result becomes its own, so a true result speaks for the writing and not for
 * skipped catalogue entries. No writer reads the output of another. The helpers at the top supply
 * the translated names and links that the web-view template and the link page have in common.
 */
#include "online/ConfigExporter.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "order/CartItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Written in this order into each web-view entry, all with empty values; the last one gets no
// trailing comma.
const QStringList kWebviewKeys{QStringLiteral("backgroundColor"), QStringLiteral("headerTextColor"),
                               QStringLiteral("descTextColor"),   QStringLiteral("headerTextBold"),
                               QStringLiteral("priceTextColor"),  QStringLiteral("priceTextBold"),
                               QStringLiteral("priceTextSize"),   QStringLiteral("showNewIndicator"),
                               QStringLiteral("imageUrl"),        QStringLiteral("discountText"),
                               QStringLiteral("descTextBold")};

// A value element enters the price update when it carries at least one of these, and they are the
// attributes copied next to its id.
const QStringList kPriceAddAttributes{QStringLiteral("priceaddperproduct"), QStringLiteral("priceaddperpage"),
                                      QStringLiteral("priceaddperbox")};

QString translated(const QString& key)
{
    return LocalisationUtilities::instance()->translatedProductString(key);
}

QString productText(const Product* product)
{
    // A product without a group is looked up with an empty key, which keeps the null pointer from
    // being followed.
    const QString group = product->productGroup() ? product->productGroup()->key() : QString();
    return translated(group) + QLatin1Char('/') + product->title();
}

// Text of the object system's own context, as written when no translation exists.
QString objectText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString link(const QString& id, const QString& text)
{
    // Both texts go into a single arg call, which fills the placeholders in one pass, so a "%2"
    // inside the id is not mistaken for the second placeholder. Escaping also covers double
    // quotes, which keeps the id inside the href attribute.
    return QStringLiteral("<a class=\"btn btn-default\" href=\"zarn://%1\">%2</a>").arg(id.toHtmlEscaped(), text.toHtmlEscaped());
}

// Lines indented by levels of two blanks.
class HtmlLines
{
public:
    void add(int level, const QString& text) { mText += QString(level * 2, QLatin1Char(' ')) + text + QLatin1Char('\n'); }
    QByteArray bytes() const { return mText.toUtf8(); }

private:
    QString mText;
};

} // namespace

ConfigExporter::ConfigExporter(const QString& folder)
    : mFolder(folder)
{
}

bool ConfigExporter::exportConfigs()
{
    // Each result is stored before they are combined; chaining the calls themselves with && would
    // skip the remaining writers after the first failure.
    const bool prices = createPriceUpdateXml();
    const bool webview = createWebviewConfig();
    const bool shop = createPrestaJSON();
    const bool links = createProductLinks();
    return prices && webview && shop && links;
}

bool ConfigExporter::commitFile(const QString& name, const QByteArray& bytes, const QString& messageName) const
{
    // Must come before the open, because QSaveFile does not create missing directories.
    ensureDir(mFolder);
    const QString path = mFolder + QLatin1Char('/') + name;
    // Written beside the target and renamed over it whole, so no half file replaces an earlier export.
    QSaveFile file(path);
    // The conditions run in order and stop at the first failure: a short write never reaches
    // commit, so the existing target stays as it was. messageName serves the log lines alone; name
    // decides the target.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << QStringLiteral("can not create %1 at ").arg(messageName) + path << file.errorString();
        file.cancelWriting();
        return false;
    }
    qInfo().noquote() << QStringLiteral("creating %1 at ").arg(messageName) + path;
    return true;
}

// Reduces each product XML to its id, its price-relevant attribute values and its price, with the
// step prices of the page sheets moved into the price element.
bool ConfigExporter::createPriceUpdateXml() const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("products"));
    const QDir catalogue(QStringLiteral(":/products"));
    const QStringList names = catalogue.entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& name : names) {
        QFile file(catalogue.filePath(name));
        // A file that can't be opened and an empty one both end up as empty bytes and are skipped
        // with a warning. Skipping leaves the return value untouched.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty()) {
            qWarning().noquote() << "can not load product" << name;
            continue;
        }
        QDomDocument source;
        if (!source.setContent(bytes)) {
            qWarning().noquote() << "error creating product" << name;
            continue;
        }
        const QDomElement sourceRoot = source.documentElement();
        QDomElement product = document.createElement(QStringLiteral("product"));
        product.setAttribute(QStringLiteral("id"), sourceRoot.attribute(QStringLiteral("id")));
        // Declared inside the loop so that a product without a price element doesn't inherit the
        // one of the file before. It stays null until the price child is met.
        QDomElement price;
        for (QDomElement child = sourceRoot.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            qDebug().noquote() << child.tagName();
            if (child.tagName() == QLatin1String("price")) {
                // A deep copy, since step prices are appended to it later and the parsed source
                // should not change while its children are being walked.
                price = child.cloneNode(true).toElement();
            } else if (child.tagName() == QLatin1String("attributes")) {
                // Appended before its values are known, so a product whose values carry no price
                // attribute still gets an empty attributes element.
                QDomElement attributes = document.createElement(QStringLiteral("attributes"));
                product.appendChild(attributes);
                for (QDomElement value = child.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
                    const bool pricesSomething = std::any_of(kPriceAddAttributes.cbegin(), kPriceAddAttributes.cend(),
                                                             [&value](const QString& a) { return value.hasAttribute(a); });
                    if (!pricesSomething)
                        continue;
                    QDomElement copy = document.createElement(value.tagName());
                    const QDomNamedNodeMap sourceAttributes = value.attributes();
                    for (int i = 0; i < sourceAttributes.count(); ++i) {
                        const QDomAttr attribute = sourceAttributes.item(i).toAttr();
                        // Drops everything but the id and the price attributes: a value with id,
                        // name and priceaddperpage is copied with id and priceaddperpage.
                        if (attribute.name() == QLatin1String("id") || kPriceAddAttributes.contains(attribute.name()))
                            copy.setAttribute(attribute.name(), attribute.value());
                    }
                    attributes.appendChild(copy);
                }
            } else if (child.tagName() == QLatin1String("sheets")) {
                // Depends on the order of the siblings: step prices are attached to a price
                // element that has already been met, so price has to stand before sheets in the
                // product file.
                const QDomNodeList sheets = child.elementsByTagName(QStringLiteral("sheet"));
                for (int i = 0; i < sheets.count(); ++i) {
                    const QDomElement sheet = sheets.at(i).toElement();
                    if (sheet.attribute(QStringLiteral("type")) != QLatin1String("page"))
                        continue;
                    // firstChildElement on a null element gives another null element, so a sheet
                    // without a page child needs no check of its own.
                    const QDomElement step = sheet.firstChildElement(QStringLiteral("page")).firstChildElement(QStringLiteral("stepprice"));
                    if (!price.isNull() && !step.isNull())
                        price.appendChild(step.cloneNode(true));
                }
            }
        }
        // The clone still belongs to the source document, hence the import into the output
        // document. Adding it after the loop puts price behind attributes whatever their order in
        // the source.
        if (!price.isNull())
            product.appendChild(document.importNode(price, true));
        root.appendChild(product);
    }
    document.appendChild(root);
    return commitFile(QStringLiteral("priceupdate.xml"), document.toByteArray(4), QStringLiteral("priceupdate.xml"));
}

// Builds the template as lines of text, which keeps the entries in the order they are collected; a
// QJsonObject would sort them by key. The sequence is marketing types, gift boxes, product groups,
// products.
bool ConfigExporter::createWebviewConfig() const
{
    ProductManager* manager = ProductManager::instance();
    QList<QPair<QString, QString>> entries; // id, description text
    for (const MarketingProductType* type : manager->marketingTypes())
        entries.append({type->key(), translated(type->key())});
    entries.append({StartScreenIdentifier::Giftboxes, translated(StartScreenIdentifier::Giftboxes)});
    for (const ProductGroup* group : manager->productGroups())
        entries.append({group->key(), translated(group->key())});
    for (const Product* product : manager->products())
        entries.append({product->productId(), productText(product)});

    QStringList lines{QStringLiteral("{")};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        lines << QStringLiteral("\"%1\": {").arg(entries[i].first);
        lines << QStringLiteral("\"description\": \" %1 \",").arg(entries[i].second);
        // The comma depends on the position: with the eleven keys above, k = 0 to 9 get one and k
        // = 10 does not. The closing brace of an entry follows the same rule.
        for (qsizetype k = 0; k < kWebviewKeys.size(); ++k)
            lines << QStringLiteral("\"%1\": \"\"").arg(kWebviewKeys[k]) + (k + 1 < kWebviewKeys.size() ? QStringLiteral(",") : QString());
        lines << (i + 1 < entries.size() ? QStringLiteral("},") : QStringLiteral("}"));
    }
    lines << QStringLiteral("}");
    return commitFile(QStringLiteral("webview_config_allvalues.json"), lines.join(QLatin1Char('\n')).toUtf8(),
                      QStringLiteral("webview_config.json"));
}

// Writes one entry with the default attributes per enabled product that is not a gift, then one
// for each non-default cover, acrylic suspension and content paper. A variant starts again from
// the defaults, so changes to attributes don't add up, whereas boxes and pageCount carry over from
// one entry to the next.
bool ConfigExporter::createPrestaJSON() const
{
    using Attributes = QHash<const char*, AttributeValue>;
    QJsonArray entries;
    for (Product* product : ProductManager::instance()->products()) {
        if (product->productDisabled() || product->productType() == Product::Gift)
            continue;
        Attributes defaults;
        for (const char* kind : product->attributeNames()) {
            // The kinds are const char pointers, so this compares addresses, as the Attributes
            // hash does with its keys. Pass the shared AttributeName constants, not a literal with
            // the same letters.
            if (kind == AttributeName::EmbossingColor || kind == AttributeName::EmbossingFont)
                continue;
            defaults.insert(kind, product->defaultAttributeValue(kind));
        }
        int pageCount = product->pageCountDefault();
        // When the default is also the minimum and there is room above it, two steps are added:
        // minimum and default 24, maximum 120 and step 4 give 32. A product with a fixed page
        // count keeps it.
        if (product->pageCountMin() == pageCount && pageCount != product->pageCountMax())
            pageCount += 2 * product->pageCountStep();
        bool isNumber = false;
        // The family is the id of the default size read as a number; an id that is not a number
        // gives 0.
        int family = product->defaultAttributeValue(AttributeName::Size).text(AttributeValue::kIdKey).toInt(&isNumber);
        if (!isNumber)
            family = 0;
        const QString base = product->productId() + QStringLiteral(" (") + product->externProductCode() + QLatin1Char(')');
        // Captures by reference, so each call uses the value pageCount has at that moment,
        // including a raise made after the lambda was defined.
        const auto add = [&](const QString& name, const Attributes& attributes, int boxes) {
            QVariantMap entry = CartItem::writeJSONData(family, name, pageCount, 1, attributes, QString(), boxes, product, true);
            entry.insert(QStringLiteral("extra_data"), QVariantMap());
            entries.append(QJsonObject::fromVariantMap(entry));
        };
        // A kind with a single value yields nothing, because the entry with the defaults already
        // covers it.
        const auto variants = [&](const char* kind) {
            QList<AttributeValue> values = product->attributeValues(kind);
            return values.size() > 1 ? values : QList<AttributeValue>();
        };
        // Writes to found on a match and leaves it alone otherwise, so the result has to be
        // checked before found is used.
        const auto offered = [&](const char* kind, const QString& id, AttributeValue* found) {
            for (const AttributeValue& value : product->attributeValues(kind)) {
                if (value.text(AttributeValue::kIdKey) == id) {
                    *found = value;
                    return true;
                }
            }
            return false;
        };

        add(base, defaults, 0);
        int boxes = 0;
        const QList<AttributeValue> covers = variants(AttributeName::CoverMaterial);
        for (qsizetype position = 0; position < covers.size(); ++position) {
            if (covers[position].flag(AttributeValue::kDefaultKey))
                continue;
            Attributes attributes = defaults;
            attributes.insert(AttributeName::CoverMaterial, covers[position]);
            // The position counts the skipped default too. With covers A (default), B and C, B at
            // position 1 gets 3 boxes and C at position 2 gets 1. The last number assigned, here
            // 1, then applies to the suspension and paper entries below; without cover variants it
            // stays 0.
            boxes = position % 2 == 0 ? 1 : 3;
            add(base + QLatin1Char(' ') + covers[position].text(AttributeValue::kIdKey) + QLatin1Char('/')
                    + QString::number(boxes) + QStringLiteral(" embossing boxes"),
                attributes, boxes);
        }
        for (const AttributeValue& value : variants(AttributeName::AcrylSuspension)) {
            if (value.flag(AttributeValue::kDefaultKey))
                continue;
            Attributes attributes = defaults;
            attributes.insert(AttributeName::AcrylSuspension, value);
            add(base + QLatin1Char(' ') + value.text(AttributeValue::kIdKey), attributes, boxes);
        }
        const bool book = product->marketingType() == QLatin1String("books");
        for (const AttributeValue& value : variants(AttributeName::ContentPaper)) {
            if (value.flag(AttributeValue::kDefaultKey))
                continue;
            Attributes attributes = defaults;
            attributes.insert(AttributeName::ContentPaper, value);
            const QString id = value.text(AttributeValue::kIdKey);
            QString name = base + QLatin1Char(' ') + id;
            if (book && id == QLatin1String("elustre")) {
                // Stays raised for the later variants of this product.
                pageCount += 24;
                name += QLatin1Char('/') + QString::number(pageCount) + QStringLiteral(" pages");
            } else if (book && id == QLatin1String("zoffset")) {
                // Extras that join the zoffset paper in a single entry. Each is added if the
                // product offers it, so with black endleaf and gift box but no weave coating the
                // name ends in "zoffset/black endleaf/giftbox".
                const struct {
                    const char* kind;
                    const char* id;
                    const char* suffix;
                } extras[] = {{AttributeName::Endleaf, "black", "/black endleaf"},
                              {AttributeName::Coating, "weave", "/coating weave"},
                              {AttributeName::GiftBox, "giftbox", "/giftbox"}};
                for (const auto& extra : extras) {
                    AttributeValue found;
                    if (offered(extra.kind, QString::fromLatin1(extra.id), &found)) {
                        attributes.insert(extra.kind, found);
                        name += QString::fromLatin1(extra.suffix);
                    }
                }
            }
            add(name, attributes, boxes);
        }
    }
    return commitFile(QStringLiteral("presta.json"), QJsonDocument(entries).toJson(QJsonDocument::Indented),
                      QStringLiteral("presta.json"));
}

// Builds a nested list of marketing types, their groups and their products, with the gift boxes as
// a fixed last category.
bool ConfigExporter::createProductLinks() const
{
    ProductManager* manager = ProductManager::instance();
    QList<ProductGroup*> adventGroups;
    for (ProductGroup* group : manager->productGroups()) {
        // Lower-casing the key first makes the prefix match regardless of case. These groups get
        // special treatment below: they are added to the calendars and ignore the disabled state.
        if (group->key().toLower().startsWith(QLatin1String("adventcalendar")))
            adventGroups.append(group);
    }
    const auto productLine = [](const Product* product) {
        return QStringLiteral("<li>") + link(product->productId(), productText(product)) + QStringLiteral("</li>");
    };

    HtmlLines html;
    html.add(0, QStringLiteral("<!DOCTYPE html>"));
    html.add(0, QStringLiteral("<html>"));
    html.add(1, QStringLiteral("<body>"));
    html.add(2, QStringLiteral("<ul>"));
    for (const MarketingProductType* type : manager->marketingTypes()) {
        html.add(3, QStringLiteral("<li>"));
        // QT_TR_NOOP marks the literal for the translation tools, and objectText looks it up at
        // run time. The name is filled in afterwards, so a translation can place %1 where its
        // grammar needs it.
        html.add(4, link(type->key(), objectText(QT_TR_NOOP("Kategorie: %1")).arg(translated(type->key()))));
        // A list of its own, so appending and sorting leave the order held by the marketing type
        // unchanged.
        QList<ProductGroup*> groups = type->productGroups();
        if (type->key() == QLatin1String("calendars")) {
            for (ProductGroup* group : std::as_const(adventGroups)) {
                // Keeps a group that already belongs to the calendars from being listed twice.
                if (groups.contains(group))
                    continue;
                qDebug().noquote() << "adding advent calendar group " + group->key() + " to calendars category";
                groups.append(group);
            }
        }
        std::sort(groups.begin(), groups.end(), productGroupSorter);
        // The inner list is opened at the first group that has something to show, so a category
        // without visible products gets no empty ul element.
        bool listOpen = false;
        for (const ProductGroup* group : std::as_const(groups)) {
            // The cast merely matches the element type of adventGroups; the search compares
            // pointers and modifies nothing.
            const bool advent = adventGroups.contains(const_cast<ProductGroup*>(group));
            if (!advent && group->allProductsDisabled())
                continue;
            QList<Product*> shown;
            for (Product* product : group->products()) {
                // Advent calendar products are linked even while disabled; in other groups
                // disabled ones are left out.
                if (advent || !product->productDisabled())
                    shown.append(product);
            }
            if (shown.isEmpty())
                continue;
            if (!listOpen) {
                html.add(4, QStringLiteral("<ul>"));
                listOpen = true;
            }
            // A lone product is linked directly, without a group heading. The count is of shown
            // products, so a group of three with two disabled also ends up here.
            if (shown.size() == 1) {
                html.add(5, productLine(shown.first()));
                continue;
            }
            html.add(5, QStringLiteral("<li>"));
            html.add(6, link(group->key(), objectText(QT_TR_NOOP("Produktgruppe: %1")).arg(translated(group->key()))));
            html.add(6, QStringLiteral("<ul>"));
            for (const Product* product : std::as_const(shown))
                html.add(7, productLine(product));
            html.add(6, QStringLiteral("</ul>"));
            html.add(5, QStringLiteral("</li>"));
        }
        if (listOpen)
            html.add(4, QStringLiteral("</ul>"));
        html.add(3, QStringLiteral("</li>"));
    }
    html.add(3, QStringLiteral("<li>")
                    + link(StartScreenIdentifier::Giftboxes,
                           objectText(QT_TR_NOOP("Kategorie: %1")).arg(objectText(QT_TR_NOOP("Giftboxes"))))
                    + QStringLiteral("</li>"));
    html.add(2, QStringLiteral("</ul>"));
    html.add(1, QStringLiteral("</body>"));
    html.add(0, QStringLiteral("</html>"));
    return commitFile(QStringLiteral("product_links.html"), html.bytes(), QStringLiteral("product_links.html"));
}
