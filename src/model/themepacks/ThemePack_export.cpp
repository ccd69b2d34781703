/*
 * Writes a theme pack out to a folder: a JPEG thumbnail, an XML description and, on request, a
 * copy of the pack; stickers and backgrounds go out separately as numbered image files. The pack
 * export checks its conditions first, saves pending changes and then reads the container once for
 * hash, size and copy. Its results go into QSaveFile objects that are committed at the end, so a
 * failure before that leaves an earlier export in place. The image export commits file by file.
 * Both return false on failure, with a translated message in the optional error string.
 */
#include "model/themepacks/ThemePack.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"
#include "model/persistence/DbFile.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "model/persistence/XmlDocumentWriter.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPixmap>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The canonical form of a path that may not exist yet: its folder's canonical path and its name.
QString canonicalTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalPath is empty when the folder does not exist, and the absolute path has to do then.
    // With /out a link to /data, a new /out/a.bin gives /data/a.bin, so two spellings of one place
    // compare equal.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool ThemePack::exportToPath(const QString& folder, bool includePack, QString* error)
{
    if (folder.isEmpty()) {
        setError(error, tr("No Export Path given."));
        return false;
    }
    // Several projects can share a key, and it goes into the description once. The sorting further
    // down makes the output independent of the order of the projects.
    QStringList keys;
    for (const ProjectInfo* info : std::as_const(mProjectInfos)) {
        if (!keys.contains(info->themePackKey))
            keys.append(info->themePackKey);
    }
    if (mProjectInfos.isEmpty()) {
        setError(error, tr("No ThemePack Projects in Themepack."));
        return false;
    }
    std::sort(keys.begin(), keys.end());
    if (thumbnailImageId().isEmpty()) {
        setError(error, tr("You have to set a thumbnail before you can perform the export."));
        return false;
    }

    DbFile* file = dbFile();
    if (!file) {
        setError(error, tr("Can not open File \"%1\" for read").arg(QString()));
        return false;
    }
    // The bytes are the working file's; the names follow the file the user opened.
    const QString containerPath = QFileInfo(file->filePath()).absoluteFilePath();
    const QString namedPath = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    // baseName ends at the first dot. A pack named Summer.v2.pack gives summer.jpg and summer.xml,
    // while the copy keeps its full name as summer.v2.pack.
    const QString baseName = QFileInfo(namedPath).baseName().toLower();
    const QString exportFolder = QDir::cleanPath(folder);
    const QString packPath = exportFolder + QLatin1Char('/') + QFileInfo(namedPath).fileName().toLower();
    const QString thumbnailPath = exportFolder + QLatin1Char('/') + baseName + QStringLiteral(".jpg");
    const QString descriptionPath = exportFolder + QLatin1Char('/') + baseName + QStringLiteral(".xml");

    if (includePack) {
        const QString target = canonicalTarget(packPath);
        // Both the working file and the file it came from are compared in canonical form, so a
        // link or a relative path to either is recognised before the copy replaces its own source.
        // An empty path is passed over.
        for (const QString& own : {file->filePath(), file->sourceFilePath()}) {
            if (!own.isEmpty() && target == canonicalTarget(own)) {
                setError(error, tr("You must export to a location different to the orignal themepack."));
                return false;
            }
        }
        // Replacing a file takes a folder we may write in; the file itself is never removed first.
        for (const QString& path : {packPath, thumbnailPath, descriptionPath}) {
            const QFileInfo info(path);
            // QSaveFile writes a temporary file beside the target and renames it, so the rights of
            // the folder matter. A folder that bears one of the three names fails as well, since
            // it is not a plain file.
            if (info.exists() && (!info.isFile() || !QFileInfo(info.absolutePath()).isWritable())) {
                setError(error, tr("Existing export File \"%1\" couldn't be deleted").arg(path));
                return false;
            }
        }
    }

    // A clean pack is in its file already. The result of saving does not stop the export: what
    // is in the file is what is exported.
    if (isDirty())
        save();

    // Opened after the save, so that hash, size and copy are taken from what saving has put into
    // the file.
    QFile container(containerPath);
    if (!container.open(QIODevice::ReadOnly)) {
        setError(error, tr("Can not open File \"%1\" for read").arg(containerPath));
        return false;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    // The copy is made from the bytes that are hashed, so the description always matches it.
    std::unique_ptr<QSaveFile> packCopy;
    // Without includePack the pointer stays null and the loop below still runs, since the
    // description needs hash and size in either case. An early return destroys the QSaveFile
    // uncommitted, which discards what was written.
    if (includePack) {
        packCopy = std::make_unique<QSaveFile>(packPath);
        if (!packCopy->open(QIODevice::WriteOnly)) {
            setError(error, tr("Can not copy File \"%1\" -> \"%2\"").arg(containerPath, packPath));
            return false;
        }
    }
    qint64 size = 0;
    // Reading in blocks of 1,048,576 bytes avoids holding a large pack in memory: 2.5 MiB take
    // three reads, the last of half a block.
    constexpr qint64 kBlock = 1 << 20;
    while (!container.atEnd()) {
        const QByteArray block = container.read(kBlock);
        // An empty block ends the loop even if atEnd still reports more to come, which would
        // otherwise repeat without end.
        if (block.isEmpty())
            break;
        md5.addData(block);
        size += block.size();
        if (packCopy && packCopy->write(block) != block.size()) {
            setError(error, tr("Can not copy File \"%1\" -> \"%2\"").arg(containerPath, packPath));
            return false;
        }
    }
    container.close();
    if (size == 0) {
        setError(error, tr("Can not open File for read \"%1\"").arg(containerPath));
        return false;
    }

    QSaveFile thumbnailFile(thumbnailPath);
    const QPixmap image = thumbnail(0);
    if (image.isNull() || !thumbnailFile.open(QIODevice::WriteOnly) || !image.save(&thumbnailFile, "JPG")) {
        setError(error, tr("Can not export thumbnail \"%1\"").arg(thumbnailPath));
        return false;
    }

    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(QStringLiteral("themePack"));
    document.appendChild(root);
    root.setAttribute(QStringLiteral("themePackVersion"), mVersion.toString());
    root.setAttribute(QStringLiteral("minAppVersion"), mMinVersion.toString());
    root.setAttribute(QStringLiteral("themePackVersionIos"), mVersionIos.toString());
    root.setAttribute(QStringLiteral("minAppVersionIos"), mMinVersionIos.toString());
    root.setAttribute(QStringLiteral("id"), documentId());
    root.setAttribute(QStringLiteral("category"), mCategory);
    // Hash and size describe the container's bytes as read above: 32 hexadecimal digits and a
    // decimal count of bytes.
    root.setAttribute(QStringLiteral("md5"), QString::fromLatin1(md5.result().toHex()));
    root.setAttribute(QStringLiteral("size"), QString::number(size));
    QDomElement imageElement = document.createElement(QStringLiteral("image"));
    // Just the name, without a folder, so thumbnail and description can be moved together.
    imageElement.setAttribute(QStringLiteral("filename"), QFileInfo(thumbnailPath).fileName());
    root.appendChild(imageElement);
    for (const QString& key : std::as_const(keys)) {
        QDomElement keyElement = document.createElement(QStringLiteral("themePackKey"));
        keyElement.appendChild(document.createTextNode(key));
        root.appendChild(keyElement);
    }
    const std::pair<const char*, QString> titles[] = {
        {"DE", mTitleDE}, {"EN", mTitleEN}, {"FR", mTitleFR}, {"IT", mTitleIT}};
    // The four languages are written in any case, with an empty title attribute where the title is
    // empty.
    for (const auto& [language, title] : titles) {
        QDomElement description = document.createElement(QStringLiteral("description"));
        description.setAttribute(QStringLiteral("lang"), QLatin1String(language));
        description.setAttribute(QStringLiteral("title"), title);
        root.appendChild(description);
    }
    QDomElement presetsElement = document.createElement(QStringLiteral("presets"));
    presetsElement.setAttribute(QStringLiteral("count"), QString::number(mPresets.size()));
    for (const ThemePackPreset* preset : std::as_const(mPresets)) {
        QDomElement presetElement = document.createElement(QStringLiteral("preset"));
        presetElement.setAttribute(QStringLiteral("id"), preset->identifier());
        // Elements that are not colours are left out. A preset without colours still gets its own
        // entry, so the count above agrees with the entries written.
        for (const ThemePackChangeElement* element : preset->elements()) {
            if (element->type() != ThemePackChangeElement::ColorElement)
                continue;
            QDomElement color = document.createElement(QStringLiteral("color"));
            color.setAttribute(QStringLiteral("color"), element->value());
            presetElement.appendChild(color);
        }
        presetsElement.appendChild(presetElement);
    }
    root.appendChild(presetsElement);

    QSaveFile descriptionFile(descriptionPath);
    if (!descriptionFile.open(QIODevice::WriteOnly)) {
        setError(error, tr("Can not open File for write \"%1\"").arg(descriptionPath));
        return false;
    }
    const QByteArray xml = XmlDocumentWriter::toByteArray(document, 4);
    if (xml.isEmpty() || descriptionFile.write(xml) != xml.size()) {
        setError(error, tr("Can not write xml \"%1\"").arg(descriptionPath));
        return false;
    }

    // Every file is complete; only now do they replace an earlier export.
    if (packCopy && !packCopy->commit()) {
        setError(error, tr("Can not copy File \"%1\" -> \"%2\"").arg(containerPath, packPath));
        return false;
    }
    if (!thumbnailFile.commit()) {
        setError(error, tr("Can not export thumbnail \"%1\"").arg(thumbnailPath));
        return false;
    }
    // The description is committed last, so it appears after the pack and the thumbnail it refers
    // to.
    if (!descriptionFile.commit()) {
        setError(error, tr("Can not write xml \"%1\"").arg(descriptionPath));
        return false;
    }
    return true;
}

// Writes the images in list order and stops at the first that fails; those already committed stay
// on disk.
bool ThemePack::exportImages(const QList<QString>& imageIds, const QString& folder, QString* error) const
{
    const DbFile* file = dbFile();
    ensureDir(folder);
    int counter = 0;
    for (const QString& id : imageIds) {
        ++counter;
        const QByteArray data = file ? file->imageData(id) : QByteArray();
        QString format = ImageHelper::imageFormat(data).toLower();
        // One ending for both spellings: a third image in JPEG becomes 003.jpg. Three digits are
        // the minimum width, so the thousandth is named 1000.jpg.
        if (format == QLatin1String("jpeg"))
            format = QStringLiteral("jpg");
        // Names come from the counter and the decoded format only, never from stored text.
        const QString path = folder + QLatin1Char('/') + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'))
                             + QLatin1Char('.') + format;
        qDebug() << "write image to file" << path;
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            setError(error, tr("Can not open File for write \"%1\"").arg(path));
            return false;
        }
        // Until commit succeeds, nothing new stands under the final name, so a short write leaves
        // no half image there.
        if (out.write(data) != data.size() || !out.commit()) {
            setError(error, tr("Can not write image data to file \"%1\"").arg(path));
            return false;
        }
    }
    return true;
}

// Stickers and backgrounds go into separate branches, each with a subfolder named after the pack.
// One kind is enough; having neither is an error.
bool ThemePack::exportImagesToPath(const QString& folder, QJsonObject* titles, QString* error)
{
    if (folder.isEmpty()) {
        setError(error, tr("No Export Path given."));
        return false;
    }
    const bool stickers = hasStickers();
    const bool backgrounds = hasBackgrounds();
    if (!stickers && !backgrounds) {
        setError(error, tr("No images to export."));
        return false;
    }
    const DbFile* file = dbFile();
    const QString namedPath = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    const QString baseName = QFileInfo(namedPath).baseName().toLower();
    const QString stickerFolder = folder + QStringLiteral("/stickers/") + baseName;
    const QString backgroundFolder = folder + QStringLiteral("/backgrounds/") + baseName;
    // The message from exportImages names a single file; on failure it is replaced here by one
    // that names the folder.
    if (stickers && !exportImages(file->imageIds(DbFile::ImageTypeSticker), stickerFolder, error)) {
        setError(error, tr("Can not export stickers to \"%1\"").arg(stickerFolder));
        return false;
    }
    if (backgrounds && !exportImages(file->imageIds(DbFile::ImageTypeBackground), backgroundFolder, error)) {
        setError(error, tr("Can not export backgrounds to \"%1\"").arg(backgroundFolder));
        return false;
    }
    // Filled in after the exports have succeeded. The entry is keyed by base name, so one object
    // can gather the titles of several packs, and a repeated name replaces the earlier entry.
    if (titles) {
        QJsonObject entry;
        entry.insert(QStringLiteral("en"), mTitleEN);
        entry.insert(QStringLiteral("de"), mTitleDE);
        entry.insert(QStringLiteral("fr"), mTitleFR);
        titles->insert(baseName, entry);
    }
    return true;
}
