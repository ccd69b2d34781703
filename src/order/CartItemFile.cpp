/*
 * Fills a print file's record in one of two ways: the path constructor measures the file on disk,
 * while initFromNode takes the attributes that saveToNode writes and goes back to the disk only
 * for a size that is missing, zero or unreadable. Both ways share baseNameOf. The save mode makes
 * no difference in either direction.
 */
#include "order/CartItemFile.h"

#include "app/Utilities.h"

#include <QDomElement>
#include <QFileInfo>

CartItemFile::CartItemFile(QObject* parent)
    : QObject(parent)
{
}

CartItemFile::CartItemFile(const QString& path, QObject* parent)
    : QObject(parent)
    , mLocalPath(path)
    , mBaseName(baseNameOf(path))
    , mChecksum(md5hashForFile(path))
    , mFileSize(QFileInfo(path).size())
{
}

CartItemFile::~CartItemFile() = default;

QString CartItemFile::baseNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Folders are gone by now, so their dots do not count: "/a.b/cover.v2.pdf" gives "cover". A
    // name that starts with a dot gives an empty result.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void CartItemFile::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Q_UNUSED(mode);
    setIsThumbnail(loadBoolFromElement(element, QStringLiteral("isThumbnail")));
    setItemUploaded(loadBoolFromElement(element, QStringLiteral("itemUploaded")));
    setLocalPath(element.attribute(QStringLiteral("localPath")));
    setChecksum(element.attribute(QStringLiteral("checksum")));
    // Read in the 32-bit range of older carts; a size that does not fit is measured again below.
    bool ok = false;
    // A stored "3000000000" exceeds the int range, so ok is false and the size becomes 0.
    const int size = element.attribute(QStringLiteral("fileSize")).toInt(&ok);
    setFileSize(ok ? size : 0);
    setRemoteFileId(element.attribute(QStringLiteral("remoteFileId")));
    setRemoteProjectId(element.attribute(QStringLiteral("remoteProjectId")));
    setBaseName(element.attribute(QStringLiteral("baseName")));
    // Both fallbacks depend on the local path having been set above.
    if (mBaseName.isEmpty())
        setBaseName(baseNameOf(mLocalPath));
    // QFileInfo reports 0 for a file that does not exist, so the size then stays 0.
    if (mFileSize == 0 && !mLocalPath.isEmpty())
        setFileSize(QFileInfo(mLocalPath).size());
}

void CartItemFile::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Q_UNUSED(mode);
    element.setAttribute(QStringLiteral("fileSize"), QString::number(mFileSize));
    element.setAttribute(QStringLiteral("isThumbnail"), mIsThumbnail ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("itemUploaded"), mItemUploaded ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("localPath"), mLocalPath);
    element.setAttribute(QStringLiteral("checksum"), mChecksum);
    element.setAttribute(QStringLiteral("remoteFileId"), mRemoteFileId);
    element.setAttribute(QStringLiteral("remoteProjectId"), mRemoteProjectId);
    element.setAttribute(QStringLiteral("baseName"), mBaseName);
}
