/*
 * Brings product data and prices up to date from the update server and serves the results to the
 * catalogue. start() requests the control file and the price file side by side; handleReply() is
 * to be given each finished reply and reports when both parts are done. A newer, usable control
 * file leads to a third request for its data file, which is verified and swapped into the local
 * folder. Whichever way the product part ends, setupProductData() then loads what lies in that
 * folder, or removes the folder. Failed downloads thus still complete their part.
 */
#include "online/ProductUpdater.h"

#include "app/ApplicationDefault.h"
#include "app/UpdateServerRequest.h"
#include "app/Utilities.h"
#include "app/Version.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdate.h"
#include "sources/Network.h"

#include <QDir>
#include <QDomDocument>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtDebug>

namespace {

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
    // Finished replies go to the manager's slot rather than to handleReply(), which runs when it
    // is called with the reply.
    QObject::connect(mNetwork.data(), &QNetworkAccessManager::finished, manager, &ProductManager::onRequestFinished);
}

ProductUpdater::~ProductUpdater()
{
    mProductData.clear();
    mPriceUpdates.clear();
    // The network object is a child of the manager and may already have been destroyed with it.
    if (mNetwork)
        mNetwork->deleteLater();
}

void ProductUpdater::setRequestBase(const QString& base)
{
    UpdateServerRequest::setRequestBase(base);
}

QString ProductUpdater::requestBase()
{
    return UpdateServerRequest::requestBase();
}

void ProductUpdater::setTransferTimeout(int milliseconds)
{
    Network::setDefaultTransferTimeout(milliseconds);
}

int ProductUpdater::transferTimeout()
{
    return Network::defaultTransferTimeout();
}

QNetworkRequest ProductUpdater::updateServerRequest(const QString& address)
{
    // The update server's address, given up after the one transfer time-out of every client.
    QNetworkRequest request = UpdateServerRequest::forAddress(address);
    request.setTransferTimeout(transferTimeout());
    return request;
}

void ProductUpdater::fetchForLoader(QObject* loader, const QString& address, const QString& who,
                                    std::function<void(const QByteArray&)> done)
{
    // Each fetch has its own network object, a child of the loader. The loader is also the context
    // of the connection below, so done is not called once the loader is gone.
    auto* network = new QNetworkAccessManager(loader);
    QNetworkReply* reply = network->get(updateServerRequest(address));
    Network::bound(reply, Network::kAnswerLimit);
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
        // A failed request also ends here, with an empty body, so done cannot tell a failure from
        // an empty answer.
        done(body);
    });
}

QNetworkReply* ProductUpdater::get(const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(transferTimeout());
    QNetworkReply* reply = mNetwork->get(request);
    // The control and price files are a few kilobytes; the data file has its own bound below.
    Network::bound(reply, Network::kAnswerLimit);
    return reply;
}

void ProductUpdater::start()
{
    const QString base = requestBase();
    // The path is appended without a separator, so the request base has to end with a slash.
    mControlReply = get(base + QStringLiteral("productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName());
    mPriceReply = get(base + QStringLiteral("priceupdate.xml"));
}

bool ProductUpdater::handleReply(QNetworkReply* reply)
{
    // A null reply changes nothing and just asks whether both parts are done.
    if (!reply)
        return mProductPartDone && mPricePartDone;
    // The role of the reply is settled first, because handleControlFile() may set mDataReply and
    // the pointers are cleared further down.
    const bool control = reply == mControlReply;
    const bool price = reply == mPriceReply;
    const bool data = reply == mDataReply;
    // True once the product part can go no further: the control file failed or needs no data file,
    // or the data reply has ended. A control reply that starts a data download leaves it false, so
    // the result stays false even if the prices are already in.
    bool setupDue = false;

    if (reply->error() != QNetworkReply::NoError) {
        logReplyError(reply->errorString(), QString::number(int(reply->error())));
        if (price)
            qDebug() << "no Price Update found";
        setupDue = control || data;
    } else {
        const QByteArray body = reply->readAll();
        if (body.isEmpty()) {
            logReplyError(QStringLiteral("data is null"), reply->errorString());
            setupDue = control || data;
        } else if (control) {
            setupDue = handleControlFile(body);
        } else if (data) {
            handleDataFile(body);
            // Set even when the data was rejected, since the local folder may still hold an
            // earlier update to load.
            setupDue = true;
        } else if (price) {
            handlePriceFile(body);
        }
    }
    // The remote definition is needed until the data has been checked and stored, and is dropped
    // after a failed download as well.
    if (data)
        mRemoteUpdate.reset();
    if (price)
        mPricePartDone = true;
    if (setupDue)
        mProductPartDone = true;

    // One pointer is cleared per reply; after a control reply, an mDataReply just set by
    // handleControlFile() must survive for the next call.
    if (control)
        mControlReply = nullptr;
    else if (price)
        mPriceReply = nullptr;
    else if (data)
        mDataReply = nullptr;
    reply->deleteLater();

    // Runs after handleDataFile(), so a freshly installed update is the one that gets loaded.
    if (setupDue)
        setupProductData();
    return mProductPartDone && mPricePartDone;
}

// Returns true when no data file will follow, which lets the caller finish the product part at
// once, and false while the data download is running.
bool ProductUpdater::handleControlFile(const QByteArray& data)
{
    mRemoteUpdate = std::make_unique<ProductUpdate>(data);
    if (!mRemoteUpdate->isConsistent()) {
        mRemoteUpdate.reset();
        return true;
    }
    if (!mRemoteUpdate->isUsable()) {
        // A consistent control file whose window excludes the running version also withdraws the
        // installed update, so setupProductData() then finds no control file.
        deleteLocal();
        mRemoteUpdate.reset();
        return true;
    }
    if (!needUpdate()) {
        qDebug() << "local and remote product update is same";
        mRemoteUpdate.reset();
        return true;
    }
    const QString url = requestBase() + QStringLiteral("productupdate_2_0/") + mRemoteUpdate->dataFileName();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(transferTimeout());
    mDataReply = mNetwork ? mNetwork->get(request) : nullptr;
    if (!mDataReply) {
        qDebug().noquote() << "can not create product update data file network request!" << url;
        mRemoteUpdate.reset();
        return true;
    }
    // A server sending more than announced is cut off: the bytes could never verify.
    const qint64 limit = mRemoteUpdate->dataFileSize();
    QNetworkReply* reply = mDataReply;
    // abort() finishes the reply with an error, so it ends in the error branch of handleReply()
    // and still completes the product part. With the reply as context, the connection ends with
    // it.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
        if (received > limit)
            reply->abort();
    });
    qDebug().noquote() << "loading product update" << mRemoteUpdate->updateVersion().toString();
    return false;
}

bool ProductUpdater::needUpdate() const
{
    if (!mRemoteUpdate)
        return false;
    const QString controlPath = ApplicationDefault::productUpdateDirectory(false) + ApplicationDefault::productUpdateControlFileName();
    if (!QFileInfo::exists(controlPath))
        return true;
    const ProductUpdate local(controlPath);
    // An installed update that this version cannot use is replaced.
    if (!local.isUsable())
        return true;
    // Strictly newer is required: with 1.4 installed, a remote 1.4 or 1.3 is not downloaded.
    return mRemoteUpdate->updateVersion() > local.updateVersion();
}

void ProductUpdater::handleDataFile(const QByteArray& data)
{
    if (!mRemoteUpdate || !mRemoteUpdate->verifyContentData(data))
        return;
    QString local = ApplicationDefault::productUpdateDirectory(false);
    // With the slash left on, absolutePath() of "/x/update/" would be "/x/update", and the
    // temporary folder would land inside the folder removed below. Without it the result is "/x",
    // which makes the two folders siblings.
    if (local.endsWith(QLatin1Char('/')))
        local.chop(1);
    const QString temporary = QFileInfo(local).absolutePath() + QLatin1Char('/') + createGuid(false) + QLatin1Char('/');
    // The new update is written completely before the installed one is touched; if a step fails,
    // the temporary folder goes and the old update stays.
    if (!ensurePrivateDir(temporary)
        || !saveDataToFile(temporary + ApplicationDefault::productUpdateControlFileName(), mRemoteUpdate->controlData())
        || !saveDataToFile(temporary + mRemoteUpdate->dataFileName(), data)) {
        removeDirRecursive(temporary);
        return;
    }
    // The old folder has to go first, as the rename needs its name to be free.
    removeDirRecursive(local);
    if (!QDir().rename(QDir::cleanPath(temporary), local)) {
        qDebug() << "can not rename temp product update folder";
        // After a failed rename neither folder is kept, and setupProductData() finds nothing to
        // load.
        removeDirRecursive(local);
        removeDirRecursive(temporary);
    }
}

void ProductUpdater::deleteLocal()
{
    removeDirRecursive(ApplicationDefault::productUpdateDirectory(false));
}

bool ProductUpdater::saveDataToFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, and flush() brings out errors that buffering would
    // otherwise hold back until the file closes.
    return file.write(data) == data.size() && file.flush();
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
        // productData() may unpack an archive into the folder and remove it, so this call can
        // change the files on disk.
        if (local.isConsistent() && local.isUsable())
            mProductData = local.productData(folder);
    }
    if (!mProductData.isEmpty()) {
        qDebug().noquote() << "product update" << localVersion.toString() << " loaded...";
        return;
    }
    if (hasControlFile)
        qDebug().noquote() << "removing inconsistent local product update" << localVersion.toString();
    // Also reached without a control file, so leftovers in the folder are cleared as well.
    removeDirRecursive(folder);
}

QByteArray ProductUpdater::updatedProductData(const QString& fileName) const
{
    // An empty result means that the update has nothing for this name: productData() refuses
    // entries with empty content, so no stored entry looks like a missing one.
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
        // If a product id occurs twice, the later valid element replaces the earlier one.
        if (update.isValid())
            mPriceUpdates.insert(update.productId(), update);
    }
}

PriceUpdate ProductUpdater::priceUpdateForProduct(const QString& productId) const
{
    // An unknown id gives a default PriceUpdate, whose isValid() is false.
    return mPriceUpdates.value(productId);
}
