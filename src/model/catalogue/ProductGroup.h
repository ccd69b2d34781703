#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class Product;

// The products of one product line (the products' group key), in ascending sort number.
class ProductGroup
{
public:
    ProductGroup(const QString& key, const QList<Product*>& products);

    virtual QString key() const { return mKey; }
    virtual QString title() const { return mTitle; }
    virtual QString description() const { return mDescription; }
    virtual QList<Product*> products() const { return mProducts; }

    double sortNumber() const;
    // Whether the group's image folder exists.
    bool hasDetailView() const;
    bool hasMaterialCover() const;
    static bool hasExternalLink(const QString& key);
    static bool isPhotoPrints(const QString& key);
    // True also for a group without products.
    bool allProductsDisabled() const;
    // The key of the marketing type listing this group; empty when none does.
    QString marketingTypeKey() const;
    // No group has a preview page.
    QUrl previewUrl() const { return QUrl(); }

private:
    QString mKey;
    QString mTitle;
    QString mDescription;
    QList<Product*> mProducts;
};

bool productGroupSorter(const ProductGroup* a, const ProductGroup* b);
