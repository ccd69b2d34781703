// The two JSON objects the start page's scripts read: the catalogue and the page's context.

#include "startscreen/StartScreenWebviewPage.h"

#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "app/Price.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "online/ExternalLinkLoader.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

#include <algorithm>
#include <cstring>

namespace {

constexpr double noPriceYet = 10000000.0;
constexpr double noSurcharge = 1000000.0;

QString formattedPrice(double amount)
{
    return Price(amount).valueForHumans();
}

QString productText(const QString &key)
{
    return LocalisationUtilities::instance()->translatedProductString(key);
}

// The files of a folder by name, case ignored, without folders and hidden files; each as the
// page's relative path.
QJsonArray imageList(const QString &folder, const QString &prefix)
{
    QJsonArray files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files.append(prefix + name);
    return files;
}

QString groupImagePrefix(const QString &groupKey)
{
    return QStringLiteral("assets/product_images/") + groupKey.toLower() + QLatin1Char('/');
}

bool offersKind(const Product *product, const char *kind)
{
    const QList<const char *> names = product->attributeNames();
    return std::any_of(names.cbegin(), names.cend(),
                       [kind](const char *name) { return name == kind || std::strcmp(name, kind) == 0; });
}

// The price of the fewest pages and the smallest order, before any option.
double basePrice(const Product *product)
{
    const int quantity = std::max(1, product->orderQuantity().min);
    return product->priceForPageCountAndQuantity(product->pageCountMin(), 1, false).value() * quantity;
}

double lowestSurcharge(const QList<AttributeValue> &values)
{
    double lowest = noSurcharge;
    for (const AttributeValue &value : values)
        lowest = std::min(lowest, value.priceAddPerProduct().value());
    return lowest;
}

// The product's gift boxes, without the value that stands for none: a ticked check box counts
// whatever its id, and of a list of values the one preselected by default is the "without".
QList<AttributeValue> giftBoxValues(const Product *product)
{
    const QList<AttributeValue> values = product->attributeValues(AttributeName::GiftBox);
    if (values.size() < 2)
        return values;
    const QString none = product->defaultAttributeValue(AttributeName::GiftBox).text(AttributeValue::kIdKey);
    QList<AttributeValue> boxes;
    for (const AttributeValue &value : values) {
        if (value.flag(AttributeValue::kIsCheckBoxAttributeKey) || value.text(AttributeValue::kIdKey) != none)
            boxes << value;
    }
    return boxes;
}

// The cheapest gift box chosen in place of none.
QJsonArray withGiftBoxChosen(QJsonArray options, const Product *product)
{
    const QList<AttributeValue> boxes = giftBoxValues(product);
    const auto cheapest = std::min_element(boxes.cbegin(), boxes.cend(), [](const AttributeValue &a, const AttributeValue &b) {
        return a.priceAddPerProduct().value() < b.priceAddPerProduct().value();
    });
    const QString chosen = cheapest != boxes.cend() ? cheapest->text(AttributeValue::kIdKey) : QString();
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        if (option.value(QStringLiteral("name")).toString() != QLatin1String(AttributeName::GiftBox))
            continue;
        option.insert(QStringLiteral("isDefault"), option.value(QStringLiteral("id")).toString() == chosen);
        options.replace(i, option);
    }
    return options;
}

int sortNumberOrConfigured(int builtIn, const QString &key)
{
    const int configured = ProductManager::instance()->sortingForMarketingType(key);
    return configured != -1 ? configured : builtIn;
}

} // namespace

QJsonObject StartScreenWebviewPage::settingsObject() const
{
    QJsonObject settings;
    settings.insert(QStringLiteral("deviceType"), QStringLiteral("iPad"));
    settings.insert(QStringLiteral("screenScale"), 2);
    settings.insert(QStringLiteral("languageCode"), UserDefault::userLanguage());
    settings.insert(QStringLiteral("marketingType"), mMarketingTypeKey);
    settings.insert(QStringLiteral("productKey"), mProductKey);
    settings.insert(QStringLiteral("productGroup"), mProductGroupKey);
    return settings;
}

void StartScreenWebviewPage::appendRemoteConfigValues(QJsonObject *object, const QString &id) const
{
    ProductManager *products = ProductManager::instance();
    object->insert(QStringLiteral("backgroundColor"), products->backgroundColor(id));
    object->insert(QStringLiteral("headerTextColor"), products->headerTextColor(id));
    object->insert(QStringLiteral("descTextColor"), products->descriptionTextColor(id));
    object->insert(QStringLiteral("priceTextColor"), products->priceTextColor(id));
    object->insert(QStringLiteral("headerTextBold"), products->headerBold(id));
    object->insert(QStringLiteral("priceTextBold"), products->priceBold(id));
    object->insert(QStringLiteral("priceTextSize"), products->priceFontSize(id));
    object->insert(QStringLiteral("showNewIndicator"), products->showNewIndicator(id));
    object->insert(QStringLiteral("showNewIndicatorPulsing"), products->showNewIndicatorPusling(id));
    object->insert(QStringLiteral("descTextBold"), products->descriptionBold(id));
    const QString discount = products->discountText(id);
    object->insert(QStringLiteral("discountText"), discount);
    object->insert(QStringLiteral("hasDiscountText"), !discount.isEmpty());
    const QString image = products->imageUrlForKey(id);
    object->insert(QStringLiteral("imageUrl"), image);
    object->insert(QStringLiteral("hasImageUrl"), !image.isEmpty());
}

double StartScreenWebviewPage::productPrice(Product *product, bool withGiftBox) const
{
    if (!product)
        return 0.0;
    double price = basePrice(product);
    switch (product->productType()) {
    case Product::MaterialCoverBook:
    case Product::RealPhotoPlus:
    case Product::FlatBookPlus:
        price += lowestSurcharge(product->attributeValues(AttributeName::CoverMaterial));
        break;
    default:
        break;
    }
    if (withGiftBox)
        price += lowestSurcharge(giftBoxValues(product));
    return price;
}

QJsonObject StartScreenWebviewPage::dataObject() const
{
    QList<QJsonObject> types;
    QJsonArray giftBoxGroups;
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        QJsonObject typeEntry;
        typeEntry.insert(QStringLiteral("desc"), QString());
        typeEntry.insert(QStringLiteral("title"), productText(type->key()));
        typeEntry.insert(QStringLiteral("id"), type->key());
        appendRemoteConfigValues(&typeEntry, type->key());
        typeEntry.insert(QStringLiteral("price"), QString());
        typeEntry.insert(QStringLiteral("sortNumber"), sortNumberOrConfigured(int(type->sortNumber()), type->key()));

        QJsonArray groups;
        for (ProductGroup *group : type->productGroups()) {
            const QString groupKey = group->key();
            double lowest = noPriceYet;
            double lowestWithBox = noPriceYet;
            for (Product *product : group->products()) {
                if (product->productDisabled())
                    continue;
                lowest = std::min(lowest, productPrice(product, false));
                lowestWithBox = std::min(lowestWithBox, productPrice(product, true));
            }
            // Groups shown through an outside offer are listed only while that offer is on.
            if (ProductGroup::hasExternalLink(groupKey)
                && ExternalLinkLoader::instance()->externalLinkForKey(groupKey + QStringLiteral("_preview")).key.isEmpty())
                continue;

            QJsonObject groupEntry;
            groupEntry.insert(QStringLiteral("desc"), productText(groupKey + QStringLiteral("_desc")));
            groupEntry.insert(QStringLiteral("id"), groupKey);
            groupEntry.insert(QStringLiteral("price"), formattedPrice(lowest));
            groupEntry.insert(QStringLiteral("sortNumber"), group->sortNumber());
            groupEntry.insert(QStringLiteral("title"), productText(groupKey));
            groupEntry.insert(QStringLiteral("hasDetailView"), group->hasDetailView());
            const QJsonArray groupFiles =
                group->hasDetailView()
                    ? imageList(ApplicationDirectories::productGroupImagesDirectory(groupKey), groupImagePrefix(groupKey))
                    : QJsonArray();
            if (group->hasDetailView())
                groupEntry.insert(QStringLiteral("files"), groupFiles);
            appendRemoteConfigValues(&groupEntry, groupKey);

            QJsonArray productEntries;
            QJsonArray giftBoxProducts;
            for (Product *product : group->products()) {
                if (product->productDisabled())
                    continue;
                QJsonObject entry;
                entry.insert(QStringLiteral("desc"), product->description());
                entry.insert(QStringLiteral("id"), product->productId());
                entry.insert(QStringLiteral("hasDetailView"), false);
                const QJsonArray files =
                    imageList(ApplicationDirectories::productImagesDirectory(groupKey, product->productId()),
                              groupImagePrefix(groupKey) + product->productId().toLower() + QLatin1Char('/'));
                if (!files.isEmpty())
                    entry.insert(QStringLiteral("files"), files);
                entry.insert(QStringLiteral("price"), formattedPrice(productPrice(product, false)));
                // The price before any option, to which the page adds the chosen options' amounts.
                entry.insert(QStringLiteral("baseAmount"), basePrice(product));
                entry.insert(QStringLiteral("sortNumber"), product->sortNumber());
                entry.insert(QStringLiteral("title"), product->title());
                const QSizeF size = product->pageSize();
                entry.insert(QStringLiteral("ratio"),
                             size.width() > 0 && size.height() > 0 ? size.width() / size.height() : 1.0);
                entry.insert(QStringLiteral("attributes"), productOptionEntries(product));
                appendRemoteConfigValues(&entry, product->productId());
                productEntries.append(entry);
                if (!product->isPhotoPrint() && !product->isPhotoStrip() && offersKind(product, AttributeName::GiftBox)) {
                    QJsonObject boxed = entry;
                    boxed.insert(QStringLiteral("price"), formattedPrice(productPrice(product, true)));
                    boxed.insert(QStringLiteral("attributes"),
                                 withGiftBoxChosen(entry.value(QStringLiteral("attributes")).toArray(), product));
                    giftBoxProducts.append(boxed);
                }
            }
            groupEntry.insert(QStringLiteral("products"), productEntries);
            groups.append(groupEntry);

            if (!giftBoxProducts.isEmpty()) {
                QJsonObject boxGroup = groupEntry;
                boxGroup.insert(QStringLiteral("price"), formattedPrice(lowestWithBox));
                boxGroup.insert(QStringLiteral("files"), groupFiles);
                boxGroup.insert(QStringLiteral("products"), giftBoxProducts);
                giftBoxGroups.append(boxGroup);
            }
        }
        typeEntry.insert(QStringLiteral("groups"), groups);
        types.append(typeEntry);
    }

    auto specialEntry = [this](const QString &id, const char *title, int sortNumber) {
        QJsonObject entry;
        entry.insert(QStringLiteral("desc"), QString());
        entry.insert(QStringLiteral("title"), QCoreApplication::translate("StartScreenWebviewPage", title));
        entry.insert(QStringLiteral("id"), id);
        entry.insert(QStringLiteral("priceFormatted"), QString());
        appendRemoteConfigValues(&entry, id);
        entry.insert(QStringLiteral("sortNumber"), sortNumberOrConfigured(sortNumber, id));
        return entry;
    };
    if (!giftBoxGroups.isEmpty()) {
        QJsonObject giftBoxes = specialEntry(QStringLiteral("giftboxes"), QT_TR_NOOP("giftboxes"), 6);
        giftBoxes.insert(QStringLiteral("groups"), giftBoxGroups);
        types.append(giftBoxes);
    }
    types.append(specialEntry(QStringLiteral("projects"), QT_TR_NOOP("Show Projects"), 7));

    std::sort(types.begin(), types.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("sortNumber")).toInt() < b.value(QStringLiteral("sortNumber")).toInt();
    });
    QJsonArray sorted;
    for (const QJsonObject &entry : types)
        sorted.append(entry);
    QJsonObject root;
    root.insert(QStringLiteral("marketingTypes"), sorted);
    root.insert(QStringLiteral("priceFormat"), Price().currencyFormat());
    return root;
}
