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

private:
    QString mImageHash;
    QString mOriginalImageHash;
    QString mExternalImageHash;
};
