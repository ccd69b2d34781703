#pragma once

#include <QObject>
#include <QString>

// One local file of a cart item that has to reach the print service.
class CartItemFile : public QObject
{
    Q_OBJECT

public:
    explicit CartItemFile(QObject* parent = nullptr);

    bool isThumbnail() const { return mIsThumbnail; }
    bool itemUploaded() const { return mItemUploaded; }
    QString localPath() const { return mLocalPath; }
    QString baseName() const { return mBaseName; }
    QString checksum() const { return mChecksum; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    qint64 fileSize() const { return mFileSize; }
    QString remoteFileId() const { return mRemoteFileId; }

    virtual void setIsThumbnail(bool value) { mIsThumbnail = value; }
    virtual void setItemUploaded(bool value) { mItemUploaded = value; }
    virtual void setLocalPath(const QString& value) { mLocalPath = value; }
    virtual void setBaseName(const QString& value) { mBaseName = value; }
    virtual void setChecksum(const QString& value) { mChecksum = value; }
    virtual void setRemoteProjectId(const QString& value) { mRemoteProjectId = value; }
    virtual void setFileSize(qint64 value) { mFileSize = value; }
    virtual void setRemoteFileId(const QString& value) { mRemoteFileId = value; }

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
