#include "online/NewsPageLoader.h"

#include "app/ApplicationDefault.h"
#include "online/ProductUpdater.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>

NewsPageLoader* NewsPageLoader::instance()
{
    // Lives for the whole run.
    static NewsPageLoader* loader = new NewsPageLoader();
    return loader;
}

NewsPageLoader::NewsPageLoader(QObject* parent)
    : QObject(parent)
{
    mNetwork = new QNetworkAccessManager(this);
    mNetwork->setObjectName(QStringLiteral("NewsPageLoader"));
    mNetwork->setAutoDeleteReplies(false);
    connect(mNetwork, &QNetworkAccessManager::finished, this, &NewsPageLoader::onRequestFinished);
    init();
}

void NewsPageLoader::init()
{
    // The reply finishes through the event loop, so whoever asked for the loader is connected
    // to ready() before it comes; the request base's time-out bounds the wait.
    mNewsReply = mNetwork->get(ProductUpdater::updateServerRequest(ApplicationDefault::newsPageUrl()));
    mUploadReply = nullptr;
}

void NewsPageLoader::checkNewsPageUploadAvailable()
{
    mUploadReply = mNetwork->get(ProductUpdater::updateServerRequest(ApplicationDefault::newsPageUrlUploadPage()));
}

void NewsPageLoader::onRequestFinished(QNetworkReply* reply)
{
    const bool isNews = reply == mNewsReply;
    const bool isUpload = reply == mUploadReply;
    if (reply->error() == QNetworkReply::NoError) {
        if (isNews)
            mNewsPageAvailable = !reply->readAll().isEmpty();
        else if (isUpload)
            mNewsPageUploadAvailable = !reply->readAll().isEmpty();
    } else if (isNews || isUpload) {
        qInfo().noquote() << QStringLiteral("NewsPageLoader: no news page:") << reply->errorString();
    }
    reply->deleteLater();
    if (isNews) {
        mNewsReply = nullptr;
        mReady = true;
        Q_EMIT ready();
    } else if (isUpload) {
        mUploadReply = nullptr;
        Q_EMIT uploadReady();
    }
}
