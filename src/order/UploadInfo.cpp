/*
 * Takes one cart file through its upload: read its details from the cart, get a slot, check the
 * target and headers, send the bytes, confirm to the shop, then mark the file as uploaded. Each
 * step returns early on failure, so the mark is reached only after all of them. The cart object is
 * touched in GUI slices only, while the result and the byte count are atomics that other threads
 * can read during the blocking call.
 */
#include "order/UploadInfo.h"

#include "app/GuiSlice.h"
#include "order/CartItemFile.h"
#include "order/PrestaHandler.h"
#include "sources/Network.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// Path and size are taken once, here, so the upload does not have to ask the cart object for them
// later. A null file gives an empty path and size 0.
UploadInfo::UploadInfo(CartItemFile* file, QObject* parent)
    : QObject(parent)
    , mLocalPath(file ? file->localPath() : QString())
    , mFileSize(file ? file->fileSize() : 0)
    , mCartItemFile(file)
{
}

bool UploadInfo::isAllowedUploadUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    // The address itself: a name that resolves to this machine could resolve elsewhere later.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

void UploadInfo::fail()
{
    mUploadedSize.store(-1);
    mUploaded.store(false);
}

void UploadInfo::uploadFile()
{
    const QPointer<QObject> guard(this);
    QString projectId;
    QString checksum;
    QString baseName;
    bool isThumbnail = false;
    // All values are copied into locals in one slice, so the network calls below work without the
    // cart object. It can be deleted between slices, which is why each slice tests the QPointer
    // again.
    if (!runGuiSlice(guard, [&] {
            if (!mCartItemFile)
                return;
            projectId = mCartItemFile->remoteProjectId();
            checksum = mCartItemFile->checksum();
            baseName = mCartItemFile->baseName();
            isThumbnail = mCartItemFile->isThumbnail();
        })) {
        fail();
        return;
    }

    PrestaHandler client;
    // A slot already received is kept, so another call on the same object uses it again instead of
    // asking for a new one.
    if (mUploadInfos.isEmpty()) {
        const QVariantMap infos = client.getUploadInfosSync(projectId, checksum, mFileSize, isThumbnail, baseName, false);
        if (infos.isEmpty()) {
            qDebug() << "Got no upload infos from api";
            fail();
            return;
        }
        mUploadInfos = infos;
    }

    const QVariantMap data = mUploadInfos.value(QStringLiteral("data")).toMap();
    QFile file(mLocalPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qInfo().noquote() << QStringLiteral("Uploader: cannot open ") + mLocalPath << file.errorString();
        mUploaded.store(false);
        return;
    }
    const QString remoteFileId = PrestaHandler::textValue(data.value(QStringLiteral("id")));
    // The id is stored before anything is sent, so the cart file keeps it even if a later step
    // fails.
    runGuiSlice(guard, [&] {
        if (mCartItemFile)
            mCartItemFile->setRemoteFileId(remoteFileId);
    });

    const QUrl target(PrestaHandler::textValue(data.value(QStringLiteral("url"))));
    if (!isAllowedUploadUrl(target)) {
        qInfo().noquote() << QStringLiteral("Uploader: refused upload address") << target.scheme() << target.host();
        fail();
        return;
    }
    QNetworkRequest request(target);
    request.setTransferTimeout(Network::defaultTransferTimeout());
    const QVariantMap headers = data.value(QStringLiteral("headers")).toMap();
    // The headers are checked while nothing has been sent yet, and one bad entry fails the whole
    // file instead of being skipped. A colon is refused in names because it separates name from
    // value.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = PrestaHandler::textValue(it.value()).toUtf8();
        // A line break would let the reply add headers or requests of its own.
        if (name.isEmpty() || name.contains('\r') || name.contains('\n') || name.contains(':')
            || value.contains('\r') || value.contains('\n') || name.contains('\0') || value.contains('\0')) {
            qInfo().noquote() << QStringLiteral("Uploader: refused an upload header");
            fail();
            return;
        }
        request.setRawHeader(name, value);
    }

    // The slot names the one place the file may go: a redirect answer is a failed file.
    Network::Options options;
    options.refuseRedirects = true;
    // A report of 0 bytes is dropped, so it cannot reset a count already reached.
    options.uploadProgress = [this](qint64 sent, qint64) {
        if (sent > 0)
            mUploadedSize.store(sent);
    };
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    Network::syncPut(request, &file, &error, &errorText, options);
    if (error != QNetworkReply::NoError) {
        qDebug().noquote() << errorText;
        fail();
        return;
    }
    // A file the shop was not told about is not done: the next upload sends it again.
    if (!client.markFileAsUploadedSync(projectId, remoteFileId, isThumbnail, false)) {
        mUploaded.store(false);
        return;
    }
    // The cart file is marked only after the shop has confirmed it, because the upload page skips
    // marked files when it collects what to send.
    runGuiSlice(guard, [&] {
        if (mCartItemFile)
            mCartItemFile->setItemUploaded(true);
    });
    mUploaded.store(true);
}
