#pragma once

#include <QList>
#include <QString>

class ProductGroup;

// A top-level shop category (books, calendars, ...) with its product groups in ascending group
// sort number.
class MarketingProductType
{
public:
    MarketingProductType(const QString& key, const QList<ProductGroup*>& groups);

    virtual QString key() const { return mKey; }
    virtual QString title() const { return mTitle; }
    virtual QList<ProductGroup*> productGroups() const { return mGroups; }

    double sortNumber() const;

private:
    QString mKey;
    QString mTitle;
    QList<ProductGroup*> mGroups;
};
