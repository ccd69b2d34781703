/*
 * Reads a product-update control file and, with its help, the data file beside it. Both
 * constructors end in parseControlData(), which sets the consistent and usable flags that callers
 * test first. productData() then takes one of two paths: an archive is checked, unpacked into the
 * folder and followed by a second ProductUpdate built from the control file found there, while a
 * plain data file is verified against the announced size and digest and split into named entries.
 * Failures come back as empty results and log lines.
 */
#include "online/ProductUpdate.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "app/StartUp.h"
#include "app/Utilities.h"

#include <JlCompress.h>
#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of the archive unpacks inside folder, and none is a symbolic link.
bool archiveStaysInside(const QString& archive, const QString& folder)
{
    QuaZip zip(archive);
    // An archive that cannot be opened counts as not staying inside, so the caller does not go on
    // to unpack it.
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    // The closing slash makes the prefix test respect folder borders: with root "/a/update/", the
    // entry "../update2/x" cleans to "/a/update2/x" and is refused, though it begins with
    // "/a/update".
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    bool inside = true;
    for (bool more = zip.goToFirstFile(); more && inside; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info) || info.isSymbolicLink()) {
            inside = false;
            break;
        }
        const QString target = QDir::cleanPath(root + info.name);
        // An absolute name needs its own test, because "/x" appended to root cleans to a path
        // inside root and would pass the prefix test.
        inside = target.startsWith(root) && !QDir::isAbsolutePath(info.name);
    }
    zip.close();
    if (!inside)
        qDebug().noquote() << "product update archive leaves its folder:" << archive;
    return inside;
}

} // namespace

ProductUpdate::ProductUpdate(const QString& path)
    : mControlData(readAll(path))
{
    parseControlData();
}

ProductUpdate::ProductUpdate(const QByteArray& data)
    : mControlData(data)
{
    parseControlData();
}

void ProductUpdate::parseControlData()
{
    // The flags and the size start from the failed state, so each early return below leaves the
    // object unusable.
    mConsistent = false;
    mUsable = false;
    mDataFileSize = 0;
    if (mControlData.isEmpty())
        return;

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!setXmlContentWithinLimit(document, mControlData, &message, &line, &column)) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Xml parsing problem!" << message << line << ":"
                           << column;
        return;
    }
    const QDomElement root = document.documentElement();
    if (root.isNull()) {
        qDebug() << "ProductUpdate::parseControlData(): No root element!";
        return;
    }

    // In this order; the first one missing or empty ends the reading.
    auto text = [&root](const char* name, QString* target) {
        // An absent attribute and an empty one both give an empty string here, and either ends the
        // chain of reads.
        const QString value = root.attribute(QLatin1String(name));
        if (value.isEmpty())
            return false;
        *target = value;
        return true;
    };
    QString updateVersion;
    QString minVersion;
    QString maxVersion;
    QString size;
    // The data file name must stay inside the update folder, whatever the server sends.
    bool read = text("updateVersion", &updateVersion) && text("minAppVersion", &minVersion)
        && text("maxAppVersion", &maxVersion) && text("dataFileName", &mDataFileName)
        && isPlainFileName(mDataFileName) && mDataFileName != QLatin1String(".") && text("dataFileHash", &mDataFileHash) && text("dataFileSize", &size);
    if (read) {
        mUpdateVersion = Version(updateVersion);
        mMinAppVersion = Version(minVersion);
        mMaxAppVersion = Version(maxVersion);
        bool ok = false;
        // A size that is not a plain decimal int fails: "12kB" and "3000000000" both leave ok
        // false. Zero and negative sizes are refused in the next line.
        mDataFileSize = size.toInt(&ok, 10);
        read = ok && mDataFileSize > 0;
        if (!read)
            mDataFileSize = 0;
    }
    if (!read) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Inconsistent Control File!"
                           << QString::fromUtf8(mControlData);
        return;
    }

    mConsistent = true;
    const Version running = Version::applicationVersion();
    // Both ends of the window belong to it: with a window from 2.0 to 2.4, the versions 2.0 and
    // 2.4 are usable.
    if (running < mMinAppVersion) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Can not use update version:"
                           << mUpdateVersion.toString() << " minAppVersion:" << mMinAppVersion.toString();
    } else if (running > mMaxAppVersion) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Can not use update version:"
                           << mUpdateVersion.toString() << " maxAppVersion:" << mMaxAppVersion.toString();
    } else {
        mUsable = true;
    }
}

bool ProductUpdate::verifyContentData(const QByteArray& data) const
{
    // The cheap tests come first, so the digest is computed just for data of the announced length.
    return !data.isEmpty() && data.size() == mDataFileSize && md5hashForData(data) == mDataFileHash;
}

QHash<QString, QByteArray> ProductUpdate::productData(const QString& folder) const
{
    QHash<QString, QByteArray> entries;
    if (QFileInfo(mDataFileName).suffix() == ApplicationDefault::productUpdateExtension()) {
        const QString archive = folder + mDataFileName;
        // Checked before anything is written: the library's own handling of such entries is
        // not relied on.
        if (!archiveStaysInside(archive, folder))
            return entries;
        if (JlCompress::extractDir(archive, folder).isEmpty())
            return entries;
        QFile::remove(archive);
        const QDir translations(folder + QStringLiteral("translations"));
        if (translations.exists()) {
            for (const QFileInfo& file : translations.entryInfoList(QDir::Files)) {
                // For the language id "de", "app_de.qm" matches through its base name "app_de";
                // the first match ends the search, even when it does not load.
                if (!file.completeBaseName().endsWith(LocalisationUtilities::lanId()))
                    continue;
                if (!loadTranslator(file.filePath()))
                    qDebug().noquote() << "can not load translator" << file.filePath();
                break;
            }
        }
        // The unpacked control file has to name a data file that is still there. If it still named
        // the archive, which has just been removed, the nested call could not open it and would
        // return an empty hash.
        return ProductUpdate(folder + ApplicationDefault::productUpdateControlFileName()).productData(folder);
    }
    const QByteArray data = readAll(folder + mDataFileName);
    if (!verifyContentData(data))
        return entries;

    QDataStream stream(data);
    // The wire format of the data file, whatever this build's default stream version is.
    stream.setVersion(QDataStream::Qt_6_4);
    qint32 count = 0;
    // The data is a 32-bit count followed by that many pairs of name and content; a count of zero
    // gives an empty hash.
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray content;
        stream >> name >> content;
        // Reading past the end gives empty records, so a count larger than the data stops here.
        if (name.isEmpty() || content.isEmpty() || entries.contains(name)) {
            qDebug().noquote() << "error during product data deserialize" << name << content.left(64);
            // Entries already read are dropped too, so a caller gets the full set or nothing.
            return {};
        }
        entries.insert(name, content);
    }
    return entries;
}
