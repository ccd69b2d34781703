/*
 * Serves photo library calls from three maps that a test fills first: a fetch type and subtype
 * lead to collections, a collection's localIdentifier leads to assets, and an asset's
 * localIdentifier leads to an image. Requests are logged under mMutex as they arrive, so a test
 * can compare their order afterwards. The filling methods take no lock, so they belong before
 * other threads start calling.
 */
#pragma once

#include "platform/PhotosBackend.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <thread>
#include <vector>

// A photo library in memory: collections per fetch, assets per collection, one image per asset,
// and an authorisation answered on a thread of its own. Records the requests it is asked for.
class TestPhotosBackend : public PhotosBackend
{
public:
    ~TestPhotosBackend() override
    {
        // Waits for completions that are still running; destroying a joinable std::thread would
        // end the process. A completion must therefore not wait for the thread that destroys the
        // backend.
        for (std::thread &thread : mThreads)
            thread.join();
    }

    void addCollection(int type, qint64 subtype, const PhotosCollection &collection)
    {
        mFetches[qMakePair(type, subtype)].append(collection);
    }
    void setAssets(const QString &collectionId, const QList<PhotosAsset> &assets) { mAssets[collectionId] = assets; }
    void setImage(const QString &assetId, const QImage &image) { mImages[assetId] = image; }

    QList<PhotosCollection> fetchAssetCollections(int type, qint64 subtype) override
    {
        QMutexLocker locker(&mMutex);
        fetchOrder.append(qMakePair(type, subtype));
        return mFetches.value(qMakePair(type, subtype));
    }
    QList<PhotosCollection> fetchAssetCollectionsWithLocalIdentifiers(const QStringList &ids) override
    {
        QList<PhotosCollection> found;
        for (const auto &list : std::as_const(mFetches))
            for (const PhotosCollection &collection : list)
                if (ids.contains(collection.localIdentifier))
                    found.append(collection);
        return found;
    }
    QList<PhotosAsset> fetchAssets(const PhotosCollection &collection) override
    {
        return mAssets.value(collection.localIdentifier);
    }
    QList<QImage> requestImage(const PhotosAsset &asset, const PhotosImageRequest &request) override
    {
        QMutexLocker locker(&mMutex);
        // Logged before the lookup, so a request for an unknown asset is recorded too, although it
        // returns an empty list.
        requests.append(request);
        const QImage image = mImages.value(asset.localIdentifier);
        if (image.isNull())
            return {};
        // The maximum size returns the stored image as it is. Otherwise it is fitted into
        // targetSize: 400x200 with a target of 100x100 gives 100x50.
        if (request.maximumSize)
            return {image};
        return {image.scaled(request.targetSize.toSize(), Qt::KeepAspectRatio)};
    }
    void requestAuthorization(std::function<void(int)> completion) override
    {
        ++authorizationRequests;
        // Copied before the thread starts, so a later change of authorizationStatus does not alter
        // an answer already under way.
        const int status = authorizationStatus;
        QMutexLocker locker(&mMutex);
        mThreads.emplace_back([completion, status] { completion(status); });
    }
    bool isAccessibilityTrusted() const override { return true; }
    void openSettingsUrl(const QString &url) override { openedUrls.append(url); }
    void setUserDefaultBool(const QString &key, bool) override { defaults.append(key); }
    QUrl filePathUrlForReference(const QUrl &) override { return referenceTarget; }

    int authorizationStatus = 3;
    std::atomic<int> authorizationRequests{0};
    QList<QPair<int, qint64>> fetchOrder;
    QList<PhotosImageRequest> requests;
    QStringList openedUrls;
    QStringList defaults;
    QUrl referenceTarget;

private:
    QMutex mMutex;
    QHash<QPair<int, qint64>, QList<PhotosCollection>> mFetches;
    QHash<QString, QList<PhotosAsset>> mAssets;
    QHash<QString, QImage> mImages;
    std::vector<std::thread> mThreads;
};
