#include "sources/AlbumRefresher.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

AlbumRefresher::AlbumRefresher(Document* document, const AlbumRefreshPayload& payload)
    : AsyncRunner(document ? document->watcher() : nullptr, payload)
    , mDocument(document)
    , mPayload(payload)
{
}

void AlbumRefresher::cleanup()
{
    mDocument = nullptr;
}

void AlbumRefresher::beforeRun()
{
    if (mPayload.receiver() && mPayload.slot())
        connect(this, SIGNAL(notify(AlbumRefreshPayload)), mPayload.receiver(), mPayload.slot());
}

void AlbumRefresher::run()
{
    qInfo().noquote() << QStringLiteral("Start refreshing Album with key ") + mPayload.albumKey.key + QStringLiteral(" type ")
                             + QString::number(int(mPayload.albumKey.type));
    mPayload.result = LinkCache::instance()->refreshAlbum(mPayload.albumKey, mPayload.reload, QString(),
                                                          &mPayload.refreshedKey);
}

void AlbumRefresher::afterRun()
{
    qInfo().noquote() << QStringLiteral("Finished refreshing Album with key ") + mPayload.albumKey.key
                             + QStringLiteral(" type ") + QString::number(int(mPayload.albumKey.type));
    if (mDocument)
        Q_EMIT notify(mPayload);
}
