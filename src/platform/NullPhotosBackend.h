#pragma once

#include "platform/PhotosBackend.h"

// This platform has no system photo library: nothing is listed, no image is delivered and the
// authorisation is denied.
class NullPhotosBackend : public PhotosBackend
{
public:
    bool isNull() const override { return true; }
    QList<PhotosCollection> fetchAssetCollections(int type, qint64 subtype) override;
    QList<PhotosCollection> fetchAssetCollectionsWithLocalIdentifiers(const QStringList &ids) override;
    QList<PhotosAsset> fetchAssets(const PhotosCollection &collection) override;
    QList<QImage> requestImage(const PhotosAsset &asset, const PhotosImageRequest &request) override;
    void requestAuthorization(std::function<void(int status)> completion) override;
    // True where pointer grabs work: on an X display.
    bool isAccessibilityTrusted() const override;
    void openSettingsUrl(const QString &url) override;
    void setUserDefaultBool(const QString &key, bool value) override;
    QUrl filePathUrlForReference(const QUrl &url) override;
};
