#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class DrawingProjectWidget;
class MarketingProductType;
class Product;
class ProductGroup;
class ProductUpdater;
class Project;
class QNetworkAccessManager;
class QNetworkReply;

// The catalogue (process-wide singleton): built once, after the start-up run of product and
// price updates has ended, from the embedded catalogue files and their downloaded replacements;
// read-only afterwards. Every list is empty until then.
class ProductManager : public QObject
{
    Q_OBJECT

public:
    static ProductManager* instance();

    // Starts the update run; does nothing while one runs or once the catalogue is built.
    void triggerProductUpdate();
    // The update run has ended and the catalogue stands; a further run would announce nothing.
    bool isCatalogueBuilt() const { return mCatalogueBuilt; }
    // Builds the catalogue now from the embedded files, the update installed by an earlier run
    // and the prices already in, then announces it; a running update still ends and installs
    // what it fetched, for the next start. Nothing once the catalogue stands.
    void buildCatalogueWithoutWaiting();

    void loadProducts();
    void createProductGroups();
    // Ascending sort number; equal numbers keep their order.
    static void sortProductList(QList<Product*>& list);

    Product* productForId(const QString& id) const;
    Product* productForLayout(Product* product) const;
    bool productExistsForThemePackKey(const QString& key) const;
    // A new workspace for the project; the caller owns it.
    DrawingProjectWidget* projectWidgetForProject(Project* project) const;

    QList<Product*> products() const { return mProducts; }
    QList<ProductGroup*> productGroups() const { return mProductGroups; }
    QList<MarketingProductType*> marketingTypes() const { return mMarketingTypes; }

    // Reads the start page's presentation settings from JSON into config: a top-level object
    // gives its members, any other document none. False, with the parser's message in error and
    // config untouched, when the bytes are no JSON.
    static bool readWebviewConfig(const QByteArray& data, QVariantMap* config, QString* error = nullptr);
    // Fetches the start page's presentation settings; productWebviewConfigLoaded follows in any
    // case. A call while a request is pending replaces it.
    void triggerProductWebviewUpdate();
    // The member key of the settings of that marketing type; invalid when there is none.
    QVariant webviewConfigValue(const QString& marketingType, const QString& key) const;
    // The settings are remote texts, answered as they are: consumers hand them on as data.
    QString backgroundColor(QString marketingType) const;
    QString headerTextColor(QString marketingType) const;
    QString descriptionTextColor(QString marketingType) const;
    QString priceTextColor(QString marketingType) const;
    QString priceFontSize(QString marketingType) const;
    QString imageUrlForKey(QString marketingType) const;
    QString discountText(QString marketingType) const;
    bool headerBold(QString marketingType) const;
    bool descriptionBold(QString marketingType) const;
    bool priceBold(QString marketingType) const;
    bool showNewIndicator(QString marketingType) const;
    bool showNewIndicatorPusling(QString marketingType) const;
    // The start page's place of the marketing type; -1 when the settings give none.
    int sortingForMarketingType(QString marketingType) const;

Q_SIGNALS:
    void productUpdateFinished();
    void productWebviewConfigLoaded();

private Q_SLOTS:
    void onRequestFinished(QNetworkReply* reply);

private:
    friend class ProductUpdater;

    ProductManager();
    // The bytes of one catalogue file, or null when they yield no product.
    Product* createProduct(const QString& fileName, const QByteArray& data, bool logEmpty) const;
    void handleWebviewReply(QNetworkReply* reply);
    QString webviewText(const QString& marketingType, const QString& key, const QString& fallback) const;
    bool webviewFlag(const QString& marketingType, const QString& key) const;

    QList<Product*> mProducts;
    QList<ProductGroup*> mProductGroups;
    QList<MarketingProductType*> mMarketingTypes;
    ProductUpdater* mUpdater = nullptr;
    bool mCatalogueBuilt = false;
    // Serves only the settings request; replies are released here once handled.
    QNetworkAccessManager* mNetwork = nullptr;
    QPointer<QNetworkReply> mWebviewReply;
    QVariantMap mWebviewConfig;
};
