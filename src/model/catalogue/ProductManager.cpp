/*
 * Builds the product catalogue and answers lookups in it, and separately holds the start page's
 * presentation settings. Files are read into products, products are gathered into groups by group
 * key, and groups into marketing types; each stage needs the one before it. The build is started
 * either by the last reply of an update run or by buildCatalogueWithoutWaiting, and
 * mCatalogueBuilt keeps it from happening twice. The settings come over the manager's own network
 * access object, replace mWebviewConfig when they parse, and are read through webviewConfigValue.
 */
#include "model/catalogue/ProductManager.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "online/ProductUpdater.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtDebug>

#include <algorithm>

// The embedded catalogue lives in the core library's resources, which a static library must
// pull in itself.
static void initProductResources()
{
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // inside the anonymous namespace below it would not link.
    Q_INIT_RESOURCE(products);
}

namespace {

const QString kCatalogueFolder = QStringLiteral(":/products");

// A file that cannot be opened and an empty file give the same empty array, which createProduct
// turns into null.
QByteArray embeddedFile(const QString& fileName)
{
    QFile file(kCatalogueFolder + QLatin1Char('/') + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stability matters because sort numbers repeat: entries with equal numbers stay in the order in
// which they were collected.
template <typename T, typename Less>
void stableSort(QList<T*>& list, Less less)
{
    std::stable_sort(list.begin(), list.end(), less);
}

} // namespace

ProductManager::ProductManager()
    : QObject(nullptr)
    , mNetwork(new QNetworkAccessManager(this))
{
    // Has to run before loadProducts lists the catalogue folder, or the resource path may not
    // exist yet.
    initProductResources();
    mNetwork->setObjectName(QStringLiteral("ProductManager"));
    // Replies therefore stay alive until handleWebviewReply releases them.
    mNetwork->setAutoDeleteReplies(false);
    connect(mNetwork, &QNetworkAccessManager::finished, this, &ProductManager::onRequestFinished);
}

ProductManager* ProductManager::instance()
{
    // Created on the first call and not deleted here. As a QObject it belongs to the thread of
    // that first call, and its slots run there for queued signals.
    static ProductManager* sInstance = new ProductManager();
    return sInstance;
}

void ProductManager::triggerProductUpdate()
{
    // A set mUpdater means a run is still going, even if the catalogue was meanwhile built without
    // waiting for it.
    if (mUpdater || mCatalogueBuilt)
        return;
    mUpdater = new ProductUpdater(this);
    mUpdater->start();
}

// Sorts replies by origin: those of mNetwork concern the settings, all others belong to the update
// run. The run goes on as long as handleReply answers false; when it answers true, the catalogue
// is built unless it already stands, and the updater is dropped.
void ProductManager::onRequestFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    // Checked before mUpdater, since a settings reply can arrive with or without a running update.
    if (reply->manager() == mNetwork) {
        handleWebviewReply(reply);
        return;
    }
    if (!mUpdater) {
        // A late reply of a finished run.
        reply->deleteLater();
        return;
    }
    if (!mUpdater->handleReply(reply))
        return;
    if (mCatalogueBuilt) {
        // Built without it: the products of open projects are not replaced under them.
        delete mUpdater;
        mUpdater = nullptr;
        return;
    }
    // The updater must still exist here, because loadProducts asks it for the replaced files and
    // the prices; it is deleted only after the build.
    loadProducts();
    createProductGroups();
    delete mUpdater;
    mUpdater = nullptr;
    // Set before the signal, so that a receiver asking isCatalogueBuilt already gets true.
    mCatalogueBuilt = true;
    Q_EMIT productUpdateFinished();
}

void ProductManager::buildCatalogueWithoutWaiting()
{
    if (mCatalogueBuilt)
        return;
    // Lets the updater set up its product data before loadProducts asks for it. The updater is not
    // deleted: its remaining replies still reach onRequestFinished, which ends the run without a
    // second build.
    if (mUpdater)
        mUpdater->setupProductData();
    loadProducts();
    createProductGroups();
    mCatalogueBuilt = true;
    Q_EMIT productUpdateFinished();
}

// Null for empty data and for XML that does not parse. The product gets the root element and the
// file name up to its first dot, so "cup.xml" gives "cup".
Product* ProductManager::createProduct(const QString& fileName, const QByteArray& data, bool logEmpty) const
{
    if (data.isEmpty()) {
        if (logEmpty)
            qDebug().noquote() << "can not load product" << fileName;
        return nullptr;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!setXmlContentWithinLimit(document, data, &message, &line, &column)) {
        qWarning().noquote() << "error creating product" << fileName << ":" << message << "at line" << line
                             << "column" << column;
        return nullptr;
    }
    return new Product(document.firstChildElement(), QFileInfo(fileName).baseName(), nullptr);
}

// Appends to mProducts without clearing it, so it must run once only; a second call would list the
// products twice.
void ProductManager::loadProducts()
{
    const QStringList fileNames =
        QDir(kCatalogueFolder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Unsorted);
    // Only names from the embedded folder are visited: an update can replace a product's file but
    // cannot add a product under a new name.
    for (const QString& fileName : fileNames) {
        // Empty when no updater exists or it has nothing for this file; the embedded file is then
        // used.
        const QByteArray updated = mUpdater ? mUpdater->updatedProductData(fileName) : QByteArray();
        Product* product = nullptr;
        if (!updated.isEmpty())
            product = createProduct(fileName, updated, false);
        // A replacement that does not parse must not take the product away from the user's projects.
        if (!product)
            product = createProduct(fileName, embeddedFile(fileName), true);
        if (!product)
            continue;
        // Prices are looked up by product id, which is known only after the file has been parsed.
        // They are merged into embedded and replaced products alike.
        if (mUpdater) {
            const PriceUpdate update = mUpdater->priceUpdateForProduct(product->productId());
            if (update.isValid())
                product->mergePrices(update);
        }
        mProducts << product;
    }
    sortProductList(mProducts);
}

void ProductManager::sortProductList(QList<Product*>& list)
{
    stableSort(list, [](const Product* a, const Product* b) { return a->sortNumber() < b->sortNumber(); });
}

// Needs loadProducts to have run, and like it appends to its lists, so it must run once only.
// Products are first gathered into groups, then the groups into marketing types.
void ProductManager::createProductGroups()
{
    // The keys are listed separately because a QHash has no dependable order. They stand in order
    // of first appearance, which the stable sort keeps for groups with equal numbers.
    QStringList keys;
    QHash<QString, QList<Product*>> byKey;
    for (Product* product : std::as_const(mProducts)) {
        const QString key = product->group();
        if (!byKey.contains(key))
            keys << key;
        byKey[key] << product;
    }
    for (const QString& key : std::as_const(keys)) {
        QList<Product*> products = byKey.value(key);
        sortProductList(products);
        mProductGroups << new ProductGroup(key, products);
    }
    stableSort(mProductGroups, productGroupSorter);
    // The back link can be set only now that the group objects exist.
    for (ProductGroup* group : std::as_const(mProductGroups)) {
        const QList<Product*> products = group->products();
        for (Product* product : products)
            product->setProductGroup(group);
    }

    QStringList marketingKeys;
    QHash<QString, QList<ProductGroup*>> byMarketingKey;
    for (ProductGroup* group : std::as_const(mProductGroups)) {
        // This also skips a group without products, for which allProductsDisabled is true, so
        // constFirst below has an element to return. A skipped group stays in mProductGroups.
        if (group->allProductsDisabled())
            continue;
        // The product with the lowest sort number decides for the whole group, even if that
        // product is disabled and another one is not.
        const QString key = group->products().constFirst()->marketingType();
        if (!byMarketingKey.contains(key))
            marketingKeys << key;
        byMarketingKey[key] << group;
    }
    for (const QString& key : std::as_const(marketingKeys)) {
        QList<ProductGroup*> groups = byMarketingKey.value(key);
        stableSort(groups, productGroupSorter);
        mMarketingTypes << new MarketingProductType(key, groups);
    }
    stableSort(mMarketingTypes, [](const MarketingProductType* a, const MarketingProductType* b) {
        return a->sortNumber() < b->sortNumber();
    });
}

// Ignores case and returns the first match in sort order, or null after logging the id.
Product* ProductManager::productForId(const QString& id) const
{
    for (Product* product : mProducts) {
        if (product->productId().compare(id, Qt::CaseInsensitive) == 0)
            return product;
    }
    qDebug().noquote() << "no Product found for id : " + id;
    return nullptr;
}

// For the four product types listed, finds the first Book with the same theme pack key. Without
// such a book, and for every other type, the product itself is returned, so only a null argument
// gives null.
Product* ProductManager::productForLayout(Product* product) const
{
    if (!product)
        return nullptr;
    switch (product->productType()) {
    case Product::RealPhoto:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
        for (Product* candidate : mProducts) {
            if (candidate->productType() == Product::Book && candidate->themePackKey() == product->themePackKey())
                return candidate;
        }
        break;
    default:
        break;
    }
    return product;
}

bool ProductManager::productExistsForThemePackKey(const QString& key) const
{
    for (const Product* product : mProducts) {
        if (product->themePackKey() == key)
            return true;
    }
    return false;
}

DrawingProjectWidget* ProductManager::projectWidgetForProject(Project* project) const
{
    return new DrawingProjectWidget(project, nullptr);
}

void ProductManager::triggerProductWebviewUpdate()
{
    // On the updater's request base, so that a test server takes it as well, and given up when a
    // server never answers, so it cannot hold up the start.
    const QNetworkRequest request = ProductUpdater::updateServerRequest(ApplicationDefault::webviewConfigUrl());
    // An older pending reply is released when it finishes.
    mWebviewReply = mNetwork->get(request);
}

bool ProductManager::readWebviewConfig(const QByteArray& data, QVariantMap* config, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString() + QStringLiteral(" at ") + QString::number(parseError.offset);
        return false;
    }
    // A document that parses replaces everything; one that is no object leaves no settings.
    if (config)
        *config = document.isObject() ? document.object().toVariantMap() : QVariantMap();
    return true;
}

void ProductManager::handleWebviewReply(QNetworkReply* reply)
{
    // False for a reply that a newer request has replaced: it is released without being read and
    // without a signal. The result is kept in a variable because mWebviewReply is cleared before
    // the signal is sent.
    const bool pending = reply == mWebviewReply;
    if (pending) {
        mWebviewReply = nullptr;
        const QByteArray data = reply->readAll();
        if (reply->error() != QNetworkReply::NoError) {
            // An error page is no configuration, even one that parses.
            qDebug().noquote() << "webview config not loaded:" << reply->errorString();
        } else {
            QString error;
            // If parsing fails, the settings loaded earlier stay in force.
            if (!readWebviewConfig(data, &mWebviewConfig, &error))
                qDebug().noquote() << "webview config does not parse:" << error;
        }
    }
    // Deleted later rather than at once, since this runs inside the finished signal that delivered
    // the reply.
    reply->deleteLater();
    if (pending)
        Q_EMIT productWebviewConfigLoaded();
}

// Looks up two levels: the marketing type names a top-level member, the key a member of that
// object. A top-level member that is no object converts to an empty map and gives an invalid
// value.
QVariant ProductManager::webviewConfigValue(const QString& marketingType, const QString& key) const
{
    const QVariant settings = mWebviewConfig.value(marketingType);
    if (!settings.isValid() || settings.isNull())
        return QVariant();
    return settings.toMap().value(key);
}

QString ProductManager::webviewText(const QString& marketingType, const QString& key, const QString& fallback) const
{
    const QVariant value = webviewConfigValue(marketingType, key);
    // A JSON null arrives as a valid but null variant, so both tests are needed. An empty text
    // counts as missing too.
    if (!value.isValid() || value.isNull())
        return fallback;
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

// Missing, null and empty values are false. Texts follow QVariant's rule: "0" and "false" are
// false, other non-empty texts such as "1" or "yes" are true.
bool ProductManager::webviewFlag(const QString& marketingType, const QString& key) const
{
    const QVariant value = webviewConfigValue(marketingType, key);
    if (!value.isValid() || value.isNull() || value.toString().isEmpty() || !value.canConvert<bool>())
        return false;
    return value.toBool();
}

// This and the following getters read the settings anew on each call, so they give defaults until
// a configuration has loaded and its values afterwards.
QString ProductManager::backgroundColor(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::BackgroundColor, WebviewConfigDefault::BackgroundColor);
}

QString ProductManager::headerTextColor(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::HeaderTextColor, WebviewConfigDefault::HeaderTextColor);
}

QString ProductManager::descriptionTextColor(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::DescTextColor, WebviewConfigDefault::DescTextColor);
}

QString ProductManager::priceTextColor(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::PriceTextColor, WebviewConfigDefault::PriceTextColor);
}

QString ProductManager::priceFontSize(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::PriceTextSize, WebviewConfigDefault::PriceTextSize);
}

QString ProductManager::imageUrlForKey(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::ImageUrl, WebviewConfigDefault::ImageUrl);
}

QString ProductManager::discountText(QString marketingType) const
{
    return webviewText(marketingType, WebviewConfigKey::DiscountText, WebviewConfigDefault::DiscountText);
}

bool ProductManager::headerBold(QString marketingType) const
{
    return webviewFlag(marketingType, WebviewConfigKey::HeaderTextBold);
}

bool ProductManager::descriptionBold(QString marketingType) const
{
    return webviewFlag(marketingType, WebviewConfigKey::DescTextBold);
}

bool ProductManager::priceBold(QString marketingType) const
{
    return webviewFlag(marketingType, WebviewConfigKey::PriceTextBold);
}

bool ProductManager::showNewIndicator(QString marketingType) const
{
    return webviewFlag(marketingType, WebviewConfigKey::ShowNewIndicator);
}

bool ProductManager::showNewIndicatorPusling(QString marketingType) const
{
    return webviewFlag(marketingType, WebviewConfigKey::ShowNewIndicatorPulsing);
}

int ProductManager::sortingForMarketingType(QString marketingType) const
{
    // The arguments swap roles here: the places sit together in one object, keyed by marketing
    // type. With {"marketingTypeSorting": {"a": 3}}, "a" gives 3 and "b" gives -1. A value that is
    // no number gives 0.
    const QVariant value = webviewConfigValue(QStringLiteral("marketingTypeSorting"), marketingType);
    if (!value.isValid() || value.isNull())
        return -1;
    return value.toInt();
}
