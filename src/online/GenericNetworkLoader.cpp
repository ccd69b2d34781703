#include "online/GenericNetworkLoader.h"

#include "online/GenericNetworkRequest.h"
#include "sources/Network.h"

#include <QNetworkReply>
#include <QNetworkRequest>

GenericNetworkLoader *GenericNetworkLoader::instance()
{
    static GenericNetworkLoader *loader = new GenericNetworkLoader();
    return loader;
}

GenericNetworkLoader::GenericNetworkLoader()
    : mPixmapCache(kPixmapCacheSize)
{
    mNetwork.setObjectName(QStringLiteral("GenericNetworkLoader"));
}

QPixmap GenericNetworkLoader::getCachedPixmap(const QUrl &url) const
{
    if (const QPixmap *pixmap = mPixmapCache.object(url))
        return *pixmap;
    return QPixmap();
}

GenericNetworkRequest *GenericNetworkLoader::fetchData(const QUrl &url)
{
    auto *request = new GenericNetworkRequest(this);
    QNetworkRequest get(url);
    // A server that accepts and then stays silent must not leave the request pending for ever.
    get.setTransferTimeout(Network::defaultTransferTimeout());
    QNetworkReply *reply = mNetwork.get(get);
    // Pictures and pages of the start screens, read whole.
    Network::bound(reply, Network::kPageLimit);
    // In the request's context: once it is gone nothing is delivered.
    connect(reply, &QNetworkReply::finished, request, [reply, request] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            Q_EMIT request->done(QByteArray(), reply->errorString());
        else
            Q_EMIT request->done(reply->readAll(), QString());
        request->deleteLater();
    });
    return request;
}

GenericNetworkRequest *GenericNetworkLoader::fetchPixmap(const QUrl &url, bool storeInCache)
{
    if (const QPixmap *cached = mPixmapCache.object(url)) {
        // Copied now, so an eviction before the delivery changes nothing.
        const QPixmap copy = *cached;
        auto *request = new GenericNetworkRequest(this);
        QMetaObject::invokeMethod(
            request,
            [request, copy] {
                Q_EMIT request->donePixmap(copy, QString());
                request->deleteLater();
            },
            Qt::QueuedConnection);
        return request;
    }

    GenericNetworkRequest *data = fetchData(url);
    // A child of the data request, which takes it along when it goes after its own answer.
    auto *request = new GenericNetworkRequest(data);
    connect(data, &GenericNetworkRequest::done, request, [this, request, url, storeInCache](const QByteArray &bytes, const QString &error) {
        if (!error.isEmpty()) {
            Q_EMIT request->donePixmap(QPixmap(), error);
        } else {
            QPixmap pixmap;
            if (pixmap.loadFromData(bytes)) {
                if (storeInCache)
                    mPixmapCache.insert(url, new QPixmap(pixmap), 1);
                Q_EMIT request->donePixmap(pixmap, QString());
            } else {
                Q_EMIT request->donePixmap(QPixmap(), QStringLiteral("Invalid image data"));
            }
        }
        request->deleteLater();
    });
    return request;
}
