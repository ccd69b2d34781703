#pragma once

#include "model/persistence/Storable.h"

#include <QObject>
#include <QString>

// One local file of a cart item that goes to the print service: a print PDF or the thumbnail.
class CartItemFile : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit CartItemFile(QObject* parent = nullptr);
    // Measures the file at path: size, MD5 digest, and the name up to its first dot.
    CartItemFile(const QString& path, QObject* parent);
    ~CartItemFile() override;

    bool isThumbnail() const { return mIsThumbnail; }
    bool itemUploaded() const { return mItemUploaded; }
    QString localPath() const { return mLocalPath; }
    QString baseName() const { return mBaseName; }
    QString checksum() const { return mChecksum; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    qint64 fileSize() const { return mFileSize; }
    QString remoteFileId() const { return mRemoteFileId; }

    virtual void setIsThumbnail(bool thumbnail) { mIsThumbnail = thumbnail; }
    virtual void setItemUploaded(bool uploaded) { mItemUploaded = uploaded; }
    virtual void setLocalPath(const QString& path) { mLocalPath = path; }
    virtual void setBaseName(const QString& name) { mBaseName = name; }
    virtual void setChecksum(const QString& checksum) { mChecksum = checksum; }
    virtual void setRemoteProjectId(const QString& id) { mRemoteProjectId = id; }
    virtual void setFileSize(qint64 size) { mFileSize = size; }
    virtual void setRemoteFileId(const QString& id) { mRemoteFileId = id; }

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The file name without folders and without everything from its first dot on.
    static QString baseNameOf(const QString& path);

private:
    bool mIsThumbnail = false;
    bool mItemUploaded = false;
    QString mLocalPath;
    QString mBaseName;
    QString mChecksum;
    QString mRemoteProjectId;
    qint64 mFileSize = 0;
    QString mRemoteFileId;
};
