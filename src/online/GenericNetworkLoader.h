#pragma once

#include <QCache>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QUrl>

class GenericNetworkRequest;

// Fetches the bytes or the picture behind an address asynchronously and keeps the last pictures
// it decoded in memory. Every answer comes from the event loop, never inside the fetch call, so
// the caller connects to the returned request right after asking.
class GenericNetworkLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPixmapCacheSize = 100;

    // Made on first use; lives for the whole run.
    static GenericNetworkLoader *instance();

    // A null pixmap when the address is not cached; starts nothing.
    QPixmap getCachedPixmap(const QUrl &url) const;
    GenericNetworkRequest *fetchData(const QUrl &url);
    // The cache is asked first; storeInCache decides whether a fetched picture is kept.
    GenericNetworkRequest *fetchPixmap(const QUrl &url, bool storeInCache);

private:
    GenericNetworkLoader();

    QNetworkAccessManager mNetwork;
    // QCache marks an entry as used on every lookup, hence mutable.
    mutable QCache<QUrl, QPixmap> mPixmapCache;
};
