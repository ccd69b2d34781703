#pragma once

#include "model/Item.h"

#include <QString>

// An image box: a frame on a sheet showing one photo, known by its image id.
class ImageItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString imageHash READ imageHash WRITE setImageHash)
    Q_PROPERTY(QString originalImageHash READ originalImageHash WRITE setOriginalImageHash)
    Q_PROPERTY(QString externalImageHash READ externalImageHash WRITE setExternalImageHash)

public:
    explicit ImageItem(QObject* parent = nullptr);
    ~ImageItem() override;

    bool hasContent() const override;

    virtual QString imageHash() const { return mImageHash; }
    virtual void setImageHash(const QString& hash);
    virtual QString originalImageHash() const { return mOriginalImageHash; }
    virtual void setOriginalImageHash(const QString& hash) { mOriginalImageHash = hash; }
    virtual QString externalImageHash() const { return mExternalImageHash; }
    virtual void setExternalImageHash(const QString& hash);
    // The photo an external editor made, while there is one, else the photo itself.
    QString combinedImageHash() const;

    // The photo failed to load; false for an empty box.
    bool hasLoadingError() const { return hasContent() && mLoadingError; }
    void setLoadingError(bool error) { mLoadingError = error; }
    // The placed photo prints below the product's minimum resolution. The box keeps no image
    // geometry yet, so no box answers true.
    virtual bool hasLowResolution() const { return false; }

private:
    QString mImageHash;
    QString mOriginalImageHash;
    QString mExternalImageHash;
    bool mLoadingError = false;
};
