/*
 * Asks the update server for two news pages and turns the answers into flags and signals. The
 * constructor sends the first request, whose reply stays in mNewsReply until onNewsReplyFinished()
 * has recorded the outcome. The upload page is requested anew by each call of
 * checkNewsPageUploadAvailable(), and its reply is known just to the lambda that handles it.
 */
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
    auto* network = mNetwork = new QNetworkAccessManager(this);
    network->setObjectName(QStringLiteral("NewsPageLoader"));
    // Replies now live until their handler calls deleteLater() on them.
    network->setAutoDeleteReplies(false);
    // The reply finishes through the event loop, so whoever asked for the loader is connected
    // to ready() before it comes.
    mNewsReply = network->get(ProductUpdater::updateServerRequest(ApplicationDefault::newsPageUrl()));
    connect(mNewsReply, &QNetworkReply::finished, this, &NewsPageLoader::onNewsReplyFinished);
}

void NewsPageLoader::onNewsReplyFinished()
{
    QNetworkReply* reply = mNewsReply;
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200)
        mNewsPageAvailable = true;
    else
        qInfo().noquote() << QStringLiteral("NewsPageLoader: no news page:") << status << reply->errorString();
    reply->deleteLater();
    mNewsReply = nullptr;
    // Both flags are final before ready() goes out, so a connected slot can read them at once.
    mReady = true;
    Q_EMIT ready();
}

void NewsPageLoader::checkNewsPageUploadAvailable()
{
    QNetworkReply* reply = mNetwork->get(ProductUpdater::updateServerRequest(ApplicationDefault::newsPageUrlUploadPage()));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->readAll();
        // An answer without error but with an empty body sets the flag back to false.
        if (reply->error() == QNetworkReply::NoError)
            mNewsPageUploadAvailable = !body.isEmpty();
        reply->deleteLater();
        Q_EMIT uploadReady();
    });
}
