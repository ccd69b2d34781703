#include "online/ProductUpdater.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdate.h"

#include <QDir>
#include <QDomDocument>
#include <QDomNodeList>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtDebug>

namespace {

QString sRequestBase;
// A server that accepts the connection and then stays silent must not hold up the start.
int sTransferTimeout = 15000;

void logReplyError(const QString& what, const QString& detail)
{
    qDebug().noquote() << QStringLiteral("error on receiving remote product update definition \"%1\": networkError(%2)")
                              .arg(what, detail);
}

} // namespace

ProductUpdater::ProductUpdater(ProductManager* manager)
    : mManager(manager)
{
    mNetwork = new QNetworkAccessManager(manager);
    mNetwork->setObjectName(QStringLiteral("ProductUpdater"));
    mNetwork->setAutoDeleteReplies(false);
    QObject::connect(mNetwork.data(), &QNetworkAccessManager::finished, manager, &ProductManager::onRequestFinished);
}

ProductUpdater::~ProductUpdater()
{
    mProductData.clear();
    mPriceUpdates.clear();
    if (mNetwork)
        mNetwork->deleteLater();
}

void ProductUpdater::setRequestBase(const QString& base)
{
    sRequestBase = base;
}

QString ProductUpdater::requestBase()
{
    return sRequestBase.isEmpty() ? ApplicationDefault::updateServerBase() : sRequestBase;
}

void ProductUpdater::setTransferTimeout(int milliseconds)
{
    sTransferTimeout = milliseconds;
}

int ProductUpdater::transferTimeout()
{
    return sTransferTimeout;
}

QNetworkRequest ProductUpdater::updateServerRequest(const QString& address)
{
    const QString server = ApplicationDefault::updateServerBase();
    QString url = address;
    if (url.startsWith(server))
        url = requestBase() + url.mid(server.size());
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(sTransferTimeout);
    return request;
}

void ProductUpdater::fetchForLoader(QObject* loader, const QString& address, const QString& who,
                                    std::function<void(const QByteArray&)> done)
{
    auto* network = new QNetworkAccessManager(loader);
    QNetworkReply* reply = network->get(updateServerRequest(address));
    // A reply finishes through the event loop, never inside get(), so whoever asked the loader
    // is connected before its completion signal comes.
    QObject::connect(reply, &QNetworkReply::finished, loader, [network, reply, who, done = std::move(done)] {
        QByteArray body;
        if (reply->error() == QNetworkReply::NoError)
            body = reply->readAll();
        else
            qInfo().noquote() << who + QStringLiteral(": request failed:") << reply->errorString();
        reply->deleteLater();
        network->deleteLater();
        done(body);
    });
}

QNetworkReply* ProductUpdater::get(const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(sTransferTimeout);
    return mNetwork->get(request);
}

void ProductUpdater::start()
{
    const QString base = requestBase();
    mControlReply = get(base + QStringLiteral("productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName());
    mPriceReply = get(base + QStringLiteral("priceupdate.xml"));
}

bool ProductUpdater::handleReply(QNetworkReply* reply)
{
    if (!reply)
        return mProductPartDone && mPricePartDone;
    const bool control = reply == mControlReply;
    const bool price = reply == mPriceReply;

    if (reply->error() != QNetworkReply::NoError) {
        logReplyError(reply->errorString(), QString::number(int(reply->error())));
        if (price)
            qDebug() << "no Price Update found";
    } else {
        const QByteArray body = reply->readAll();
        if (body.isEmpty())
            logReplyError(QStringLiteral("data is null"), reply->errorString());
        else if (price)
            handlePriceFile(body);
    }
    // The data behind a control file is taken over by the download and installation of product
    // updates; until then a finished control request just ends its part.

    if (control) {
        mControlReply = nullptr;
        mProductPartDone = true;
    } else if (price) {
        mPriceReply = nullptr;
        mPricePartDone = true;
    }
    reply->deleteLater();

    if (control)
        setupProductData();
    return mProductPartDone && mPricePartDone;
}

void ProductUpdater::setupProductData()
{
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    const QString controlPath = folder + ApplicationDefault::productUpdateControlFileName();
    const bool hasControlFile = QFileInfo::exists(controlPath);
    Version localVersion;
    if (hasControlFile) {
        const ProductUpdate local(controlPath);
        localVersion = local.updateVersion();
        if (local.isConsistent() && local.isUsable())
            mProductData = local.productData(folder);
    }
    if (!mProductData.isEmpty()) {
        qDebug().noquote() << "product update" << localVersion.toString() << " loaded...";
        return;
    }
    if (hasControlFile)
        qDebug().noquote() << "removing inconsistent local product update" << localVersion.toString();
    removeDirRecursive(folder);
}

QByteArray ProductUpdater::updatedProductData(const QString& fileName) const
{
    if (mProductData.isEmpty())
        return QByteArray();
    const auto found = mProductData.constFind(fileName);
    if (found != mProductData.constEnd())
        return found.value();
    qDebug().noquote() << "product update does not contain file" << fileName;
    return QByteArray();
}

void ProductUpdater::handlePriceFile(const QByteArray& data)
{
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, data))
        return;
    const QDomNodeList products = document.elementsByTagName(QStringLiteral("product"));
    for (int i = 0; i < products.count(); ++i) {
        const PriceUpdate update(products.item(i).toElement());
        if (update.isValid())
            mPriceUpdates.insert(update.productId(), update);
    }
}

PriceUpdate ProductUpdater::priceUpdateForProduct(const QString& productId) const
{
    return mPriceUpdates.value(productId);
}
