#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "online/PriceUpdate.h"

class ProductManager;
class ProductUpdate;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;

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
    // Reads a downloaded control file: true when the product part is finished, false when the
    // data file is being downloaded.
    bool handleControlFile(const QByteArray& data);
    // Verifies a downloaded data file against the remote control file and installs both in place
    // of the local product update; anything that fails leaves the installed one as it was.
    void handleDataFile(const QByteArray& data);
    // Whether the remote update is newer than the installed one (or none is installed).
    bool needUpdate() const;
    static void deleteLocal();
    // Offers the product data of the update installed on disk (read afresh) to the catalogue.
    void setupProductData();
    static bool saveDataToFile(const QString& path, const QByteArray& data);

    // Reads a price-update document: every valid "product" element anywhere in it, a later one
    // replacing an earlier one of the same id. A document that does not parse changes nothing.
    void handlePriceFile(const QByteArray& data);

    // The address every request is built from (ending with a separator); empty restores the
    // update base of the deployment settings.
    static void setRequestBase(const QString& base);
    static QString requestBase();
    // Longest time a request may go without progress before it is given up, milliseconds: the
    // one transfer time-out of Network, under the name the loaders know.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();
    // A request for an address on the update server, moved onto the request base and given up
    // after the transfer time-out; any other address keeps its own server.
    static QNetworkRequest updateServerRequest(const QString& address);
    // One GET of such an address for a start-up loader: done runs once, through the event loop,
    // with the body, or with empty bytes after a failure (which is logged under the name who).
    static void fetchForLoader(QObject* loader, const QString& address, const QString& who,
                               std::function<void(const QByteArray&)> done);

private:
    QNetworkReply* get(const QString& url);

    ProductManager* mManager = nullptr;
    QPointer<QNetworkAccessManager> mNetwork;
    QNetworkReply* mControlReply = nullptr;
    QNetworkReply* mPriceReply = nullptr;
    QNetworkReply* mDataReply = nullptr;
    std::unique_ptr<ProductUpdate> mRemoteUpdate;
    QHash<QString, QByteArray> mProductData;
    QHash<QString, PriceUpdate> mPriceUpdates;
    bool mPricePartDone = false;
    bool mProductPartDone = false;
};
