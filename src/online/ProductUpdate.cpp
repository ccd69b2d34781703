#include "online/ProductUpdate.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"

#include <QDataStream>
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
    return !data.isEmpty() && data.size() == mDataFileSize && md5hashForData(data) == mDataFileHash;
}

QHash<QString, QByteArray> ProductUpdate::productData(const QString& folder) const
{
    QHash<QString, QByteArray> entries;
    if (QFileInfo(mDataFileName).suffix() == ApplicationDefault::productUpdateExtension()) {
        // Unpacking an archive comes with the download and installation of updates.
        qDebug().noquote() << "product update archive is not unpacked here:" << mDataFileName;
        return entries;
    }
    const QByteArray data = readAll(folder + mDataFileName);
    if (!verifyContentData(data))
        return entries;

    QDataStream stream(data);
    // The wire format of the data file, whatever this build's default stream version is.
    stream.setVersion(QDataStream::Qt_6_4);
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray content;
        stream >> name >> content;
        // Reading past the end gives empty records, so a count larger than the data stops here.
        if (name.isEmpty() || content.isEmpty() || entries.contains(name)) {
            qDebug().noquote() << "error during product data deserialize" << name << content.left(64);
            return {};
        }
        entries.insert(name, content);
    }
    return entries;
}
