#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "order/CartItemFile.h"

#include <atomic>

class QUrl;

// One file of the cart on its way to the shop's storage.
class UploadInfo : public QObject
{
    Q_OBJECT

public:
    UploadInfo(CartItemFile* file, QObject* parent);

    // Asks for a slot, sends the file and marks it; blocks the upload thread until done.
    void uploadFile();

    QString localPath() const { return mLocalPath; }
    QVariantMap uploadInfos() const { return mUploadInfos; }
    bool uploaded() const { return mUploaded.load(); }
    // Bytes sent so far; -1 after a failed attempt.
    qint64 uploadedSize() const { return mUploadedSize.load(); }
    qint64 fileSize() const { return mFileSize; }
    CartItemFile* cartItemFile() const { return mCartItemFile; }

    // Pre-signed headers and the user's files go only over TLS, or in clear to this machine.
    static bool isAllowedUploadUrl(const QUrl& url);

private:
    void fail();

    QString mLocalPath;
    QVariantMap mUploadInfos;
    std::atomic_bool mUploaded{false};
    std::atomic<qint64> mUploadedSize{0};
    qint64 mFileSize = 0;
    QPointer<CartItemFile> mCartItemFile;
};
