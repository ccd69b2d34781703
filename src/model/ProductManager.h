#pragma once

#include <QList>
#include <QObject>
#include <QString>

class DrawingProjectWidget;
class MarketingProductType;
class Product;
class ProductGroup;
class ProductUpdater;
class Project;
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

Q_SIGNALS:
    void productUpdateFinished();

private Q_SLOTS:
    void onRequestFinished(QNetworkReply* reply);

private:
    friend class ProductUpdater;

    ProductManager();
    // The bytes of one catalogue file, or null when they yield no product.
    Product* createProduct(const QString& fileName, const QByteArray& data, bool logEmpty) const;

    QList<Product*> mProducts;
    QList<ProductGroup*> mProductGroups;
    QList<MarketingProductType*> mMarketingTypes;
    ProductUpdater* mUpdater = nullptr;
    bool mCatalogueBuilt = false;
};
