#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

#include "online/PriceUpdate.h"

class ProductManager;
class QNetworkAccessManager;
class QNetworkReply;

// One start-up run of product and price updates for the product manager: requests the two
// control files and, once both parts have ended, offers the installed product data and the
// price updates to the catalogue.
class ProductUpdater
{
public:
    explicit ProductUpdater(ProductManager* manager);
    ~ProductUpdater();

    ProductUpdater(const ProductUpdater&) = delete;
    ProductUpdater& operator=(const ProductUpdater&) = delete;

    void start();
    // True once the product part and the price part have both ended.
    bool handleReply(QNetworkReply* reply);
    // The content of that catalogue file in the installed update; empty when it has none.
    QByteArray updatedProductData(const QString& fileName) const;
    PriceUpdate priceUpdateForProduct(const QString& productId) const;

    // The address every request is built from (ending with a separator); empty restores the
    // update base of the deployment settings.
    static void setRequestBase(const QString& base);
    static QString requestBase();
    // Longest time a request may go without progress before it is given up, milliseconds.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();

private:
    QNetworkReply* get(const QString& url);
    void setupProductData();

    ProductManager* mManager = nullptr;
    QPointer<QNetworkAccessManager> mNetwork;
    QNetworkReply* mControlReply = nullptr;
    QNetworkReply* mPriceReply = nullptr;
    QHash<QString, QByteArray> mProductData;
    QHash<QString, PriceUpdate> mPriceUpdates;
    bool mPricePartDone = false;
    bool mProductPartDone = false;
};
