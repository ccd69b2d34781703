/*
 * Builds a catalogue of frames, backgrounds, shapes, stencils and line types from the
 * application's resources and serves it through one shared instance. Frames and backgrounds are
 * read from XML indexes, the other types from directory listings; both routes go through
 * ensureGroup() and store raw Definition pointers that the factory owns. Lookups scan the groups
 * of a type, and a Definition then decodes its picture on demand through a shared cache keyed by
 * its address. That ties the lifetimes together, so cleanup() empties the caches before it deletes
 * the catalogue.
 */
#include "text/ResourceFactory.h"

#include "text/StretchImageDefinition.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

namespace {

// Guards the creation and deletion of sInstance. It does not cover use of the pointer after
// instance() has returned.
QMutex sInstanceMutex;
ResourceFactory* sInstance = nullptr;

// 100 * 1024 * 1024: the cost is counted in bytes, because sourceImage() inserts each picture with
// its sizeInBytes().
constexpr qsizetype kSourceImageCacheCost = 104857600;

// An id is unique just within its type: "vintage" is both a border and a background group, so a
// lookup needs both fields.
struct GroupName {
    ResourceFactory::Type type;
    const char* id;
    const char* name;
};

// Display names of the known groups, translated in the "QObject" context.
const GroupName kGroupNames[] = {
    {ResourceFactory::TypeBorder, "vintage", QT_TRANSLATE_NOOP("QObject", "Vintage")},
    {ResourceFactory::TypeBorder, "polaroid", QT_TRANSLATE_NOOP("QObject", "Polaroid")},
    {ResourceFactory::TypeBorder, "fabric", QT_TRANSLATE_NOOP("QObject", "Fabric")},
    {ResourceFactory::TypeBorder, "graphic", QT_TRANSLATE_NOOP("QObject", "Graphic")},
    {ResourceFactory::TypeBorder, "wood", QT_TRANSLATE_NOOP("QObject", "Wood")},
    {ResourceFactory::TypeBorder, "grunge", QT_TRANSLATE_NOOP("QObject", "Grunge")},
    {ResourceFactory::TypeBorder, "paint", QT_TRANSLATE_NOOP("QObject", "Paint")},
    {ResourceFactory::TypeBorder, "photostrip", QT_TRANSLATE_NOOP("QObject", "Photo Strip")},
    {ResourceFactory::TypeBackground, "vintage", QT_TRANSLATE_NOOP("QObject", "Vintage")},
    {ResourceFactory::TypeBackground, "basic", QT_TRANSLATE_NOOP("QObject", "Basic")},
    {ResourceFactory::TypeBackground, "paper", QT_TRANSLATE_NOOP("QObject", "Paper")},
    {ResourceFactory::TypeBackground, "shadow", QT_TRANSLATE_NOOP("QObject", "Shadow")},
    {ResourceFactory::TypeShapePath, "basic", QT_TRANSLATE_NOOP("QObject", "Basic")},
    {ResourceFactory::TypeShapePath, "labels", QT_TRANSLATE_NOOP("QObject", "Labels")},
    {ResourceFactory::TypeShapePath, "nature", QT_TRANSLATE_NOOP("QObject", "Nature")},
    {ResourceFactory::TypeShapePath, "various", QT_TRANSLATE_NOOP("QObject", "Various")},
    {ResourceFactory::TypeShapePath, "stool", QT_TRANSLATE_NOOP("QObject", "Stool")},
    {ResourceFactory::TypeShapePath, "animal", QT_TRANSLATE_NOOP("QObject", "animal")},
    {ResourceFactory::TypeShapePath, "celebrations", QT_TRANSLATE_NOOP("QObject", "celebrations")},
    {ResourceFactory::TypeShapePath, "fruit", QT_TRANSLATE_NOOP("QObject", "fruit")},
    {ResourceFactory::TypeShapePath, "holiday", QT_TRANSLATE_NOOP("QObject", "holiday")},
    {ResourceFactory::TypeShapePath, "human", QT_TRANSLATE_NOOP("QObject", "human")},
    {ResourceFactory::TypeShapePath, "love", QT_TRANSLATE_NOOP("QObject", "love")},
    {ResourceFactory::TypeShapePath, "numbers", QT_TRANSLATE_NOOP("QObject", "numbers")},
    {ResourceFactory::TypeShapePath, "puzzle", QT_TRANSLATE_NOOP("QObject", "puzzle")},
    {ResourceFactory::TypeStencil, "stencil", QT_TRANSLATE_NOOP("QObject", "Stencil")},
    {ResourceFactory::TypeLineType, "arrow", QT_TRANSLATE_NOOP("QObject", "Arrows")},
    {ResourceFactory::TypeLineType, "common", QT_TRANSLATE_NOOP("QObject", "Common")},
};

// Translates at the moment of the call. ensureGroup() stores the result, so a group keeps the
// language that was active when the catalogue was loaded. An unknown pair gives a null string.
QString groupDisplayName(ResourceFactory::Type type, const QString& id)
{
    for (const GroupName& entry : kGroupNames) {
        if (entry.type == type && id == QLatin1String(entry.id))
            return QCoreApplication::translate("QObject", entry.name);
    }
    return QString();
}

// Reports what is wrong with the definitions of one load; every definition stays.
class DefinitionChecker
{
public:
    explicit DefinitionChecker(ResourceFactory::Type type)
        : mPrefix(QStringLiteral("DefinitionChecker(%1):").arg(int(type)))
    {
    }

    void check(const ResourceFactory::Definition* definition)
    {
        // Reported where the repeat is, not again for every later id.
        const bool repeated = mIds.contains(definition->id);
        mIds.insert(definition->id);
        if (repeated)
            qDebug().noquote() << mPrefix << "unique id() violation ->" << definition->id;
        if (!QFile::exists(definition->fullFileName()))
            qDebug().noquote() << mPrefix << "file not exists:" << definition->fullFileName();
        // Groups named "stool" are exempt, so a missing thumbnail there is not reported.
        if (!QFile::exists(definition->fullThumbFileName()) && definition->groupId != QLatin1String("stool"))
            qDebug().noquote() << mPrefix << "file not exists:" << definition->fullThumbFileName();
    }

private:
    QString mPrefix;
    // Ids seen in this load, across all its groups. Uniqueness matters because
    // ResourceFactory::definition() returns the first match, which hides a later definition with
    // the same id.
    QSet<QString> mIds;
};

} // namespace

ResourceFactory::Definition::Definition(Type type, const QString& groupId, const QString& id)
    : type(type)
    , groupId(groupId)
    , id(id)
{
}

QString ResourceFactory::Definition::fullFileName() const
{
    return ResourceFactory::resourcePath(type) + id;
}

// Prefers the JPEG thumbnail and otherwise returns the PNG name without checking that it exists,
// so callers can get a path to no file.
QString ResourceFactory::Definition::fullThumbFileName() const
{
    // Cuts the id at its first dot: "basic_star.svg" gives "basic_star" and then
    // "basic_star_thumb.jpg". Ids that differ only after the first dot would share a thumbnail.
    const QString base = ResourceFactory::resourcePath(type) + id.section(QLatin1Char('.'), 0, 0);
    const QString jpg = base + QStringLiteral("_thumb.jpg");
    if (QFile::exists(jpg))
        return jpg;
    return base + QStringLiteral("_thumb.png");
}

// Returns the decoded picture, from the cache if it is there, or a null image if the file cannot
// be read. Several threads may ask for the same definition; the cache lets one of them decode.
QImage ResourceFactory::Definition::sourceImage() const
{
    // Shape paths are SVG outlines, not pictures, so they leave before the cache is touched.
    if (type == TypeShapePath)
        return QImage();
    SourceImageCache& cache = sourceImageCache();
    QImage image;
    if (cache.lookupOrLock(this, image))
        return image;
    // This thread now holds the key and is the only one decoding this file.
    SourceImageCache::Reservation fill(cache, this);
    QImageReader reader(fullFileName());
    // The format is taken from the file's bytes, so a picture with a misleading extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    image = reader.read();
    // Leaves without inserting, so a null image is never stored as the result.
    if (image.isNull())
        return image;
    // Only indexed images have a colour table; a stencil in another pixel format passes through
    // unchanged. Rewriting the table changes every pixel without touching the pixel data.
    if (type == TypeStencil && !image.colorTable().isEmpty()) {
        // The palette's grey levels become the mask: white opaque, black transparent.
        QList<QRgb> table = image.colorTable();
        for (QRgb& color : table) {
            // The weights add up to 32, so the result stays within 0 to 255: white gives 32 * 255
            // / 32 = 255, black gives 0, and pure red gives 11 * 255 / 32 = 87.
            const int alpha = (11 * qRed(color) + 16 * qGreen(color) + 5 * qBlue(color)) / 32;
            color = qRgba(0, 0, 0, alpha);
        }
        image.setColorTable(table);
    }
    fill.insert(image, image.sizeInBytes());
    return image;
}

// A function-local static, so it is created on first use and outlives every factory instance;
// cleanup() empties it but does not destroy it.
ResourceFactory::SourceImageCache& ResourceFactory::sourceImageCache()
{
    static SourceImageCache cache(kSourceImageCacheCost);
    return cache;
}

// With false the catalogue stays empty: groups() returns empty lists and definition() returns
// nullptr.
ResourceFactory::ResourceFactory(bool loadCatalogue)
{
    if (!loadCatalogue)
        return;
    loadStretchImageDefinitinons(TypeBorder, resourcePath(TypeBorder) + QStringLiteral("border.xml"), true);
    loadStretchImageDefinitinons(TypeBackground, resourcePath(TypeBackground) + QStringLiteral("background.xml"),
                                 true);
    loadDefinitinons(TypeShapePath, true);
    loadDefinitinons(TypeStencil, true);
    loadDefinitinons(TypeLineType, true);
}

// The factory owns the definitions. Group copies handed out by groups() and group() hold the same
// raw pointers, so they must not be used after this.
ResourceFactory::~ResourceFactory()
{
    for (QList<Group>& groups : mGroups) {
        for (Group& group : groups) {
            for (const Definition* definition : std::as_const(group.definitions)) {
                // Frames and backgrounds are always made as stretch-image definitions.
                if (definition->type == TypeBorder || definition->type == TypeBackground)
                    delete static_cast<const StretchImageDefinition*>(definition);
                else
                    delete definition;
            }
            group.definitions.clear();
        }
    }
    mGroups.clear();
}

// Loads the whole catalogue on the first call, with the mutex held. The mutex is not recursive, so
// nothing reached from the loading code may call instance() or cleanup().
ResourceFactory* ResourceFactory::instance()
{
    QMutexLocker locker(&sInstanceMutex);
    if (!sInstance)
        sInstance = new ResourceFactory(true);
    return sInstance;
}

// Invalidates every Definition pointer obtained so far. A later instance() call loads a fresh
// catalogue.
void ResourceFactory::cleanup()
{
    QMutexLocker locker(&sInstanceMutex);
    // Must happen before the delete: the cache is keyed by definition address, and a new
    // definition placed at an old address could otherwise be given the old picture.
    sourceImageCache().clear();
    StretchImageDefinition::stretchedImageCache().clear();
    delete sInstance;
    sInstance = nullptr;
}

// Each prefix ends with a slash because callers append the file name directly.
QString ResourceFactory::resourcePath(Type type)
{
    switch (type) {
    case TypeBorder:
        return QStringLiteral(":/stretchImage/border/");
    case TypeBackground:
        return QStringLiteral(":/stretchImage/background/");
    case TypeShapePath:
        return QStringLiteral(":/shapepath/");
    case TypeStencil:
        return QStringLiteral(":/stencil/");
    case TypeLineType:
        return QStringLiteral(":/linetype/");
    }
    return QString();
}

// Uses value(), so asking for a type without groups gives an empty list and adds no entry to the
// map.
QList<ResourceFactory::Group> ResourceFactory::groups(Type type) const
{
    return mGroups.value(type);
}

// Returns a copy, or a default-constructed Group when the type or the id is not found.
ResourceFactory::Group ResourceFactory::group(Type type, const QString& id) const
{
    const auto groups = mGroups.constFind(type);
    if (groups != mGroups.cend()) {
        for (const Group& group : groups.value()) {
            if (group.id == id)
                return group;
        }
    }
    return Group();
}

// Searches all groups of the type in load order. The result stays owned by the factory, and
// nullptr means the id is unknown.
const ResourceFactory::Definition* ResourceFactory::definition(Type type, const QString& id) const
{
    const auto groups = mGroups.constFind(type);
    if (groups == mGroups.cend())
        return nullptr;
    for (const Group& group : groups.value()) {
        for (const Definition* definition : group.definitions) {
            if (definition->id == id)
                return definition;
        }
    }
    return nullptr;
}

// Builds the entry that stands for "nothing chosen". It is not part of mGroups and holds no
// definitions, and its name is translated anew on each call.
ResourceFactory::Group ResourceFactory::defaultGroup(Type type) const
{
    Group group;
    switch (type) {
    case TypeBorder:
        group.name = QCoreApplication::translate("QObject", "Default Style");
        break;
    case TypeBackground:
        group.name = QCoreApplication::translate("QObject", "No Background");
        break;
    case TypeShapePath:
        // The one default with an id set here; for the other types the name alone is filled in.
        group.id = QStringLiteral("RectPath");
        group.name = QCoreApplication::translate("QObject", "RectPath");
        break;
    case TypeStencil:
        group.name = QCoreApplication::translate("QObject", "No Stencil");
        break;
    case TypeLineType:
        group.name = QCoreApplication::translate("QObject", "No Line Type");
        break;
    }
    return group;
}

// The group is the part before the first underscore: "labels_round_2.svg" belongs to "labels". A
// name without an underscore becomes its own group, extension included, and a leading underscore
// gives an empty id.
QString ResourceFactory::groupIdForFileName(const QString& fileName)
{
    const qsizetype underscore = fileName.indexOf(QLatin1Char('_'));
    return underscore < 0 ? fileName : fileName.left(underscore);
}

// Finds or appends the group. The reference points into a list that a later call for the same type
// may reallocate, so finish with one group before asking for the next.
ResourceFactory::Group& ResourceFactory::ensureGroup(Type type, const QString& id)
{
    QList<Group>& groups = mGroups[type];
    for (Group& group : groups) {
        if (group.id == id)
            return group;
    }
    Group group;
    group.id = id;
    group.name = groupDisplayName(type, id);
    // An id missing from kGroupNames is just logged; the group is still added, with an empty name.
    if (group.name.isEmpty())
        qDebug() << "ResourceFactory::Group &ResourceFactory::ensureGroup(ResourceFactory::Type, const QString &)"
                 << "missing translation for type" << int(type) << "for group name:" << id;
    groups.append(group);
    return groups.last();
}

// Loads frames or backgrounds from an XML index. Groups and images keep the order of the file, and
// an index that does not open leaves the type without definitions.
void ResourceFactory::loadStretchImageDefinitinons(Type type, const QString& xmlFile, bool check)
{
    DefinitionChecker checker(type);
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "ResourceFactory::loadStretchImageDefinitinons() xmlFile not exists:" << xmlFile;
        return;
    }
    QDomDocument document;
    // A damaged index leaves the document empty, so nothing of it is loaded.
    if (!document.setContent(&file)) {
        qDebug() << "ResourceFactory::loadStretchImageDefinitinons() can not parse:" << xmlFile;
        document = QDomDocument();
    }
    // If this element is absent, root is null, its first child is null too, and the loop does not
    // run.
    const QDomElement root = document.firstChildElement(QStringLiteral("xml"));
    for (QDomElement groupElement = root.firstChildElement(); !groupElement.isNull();
         groupElement = groupElement.nextSiblingElement()) {
        if (groupElement.tagName() != QLatin1String("group"))
            continue;
        // Two group elements with the same name are merged, because the second one finds the group
        // made for the first.
        Group& group = ensureGroup(type, groupElement.attribute(QStringLiteral("name")));
        for (QDomElement imageElement = groupElement.firstChildElement(); !imageElement.isNull();
             imageElement = imageElement.nextSiblingElement()) {
            // Every child element of a group becomes a definition, whatever its tag. The concrete
            // type matters: the destructor casts border and background definitions back to it
            // before deleting them.
            auto* definition = new StretchImageDefinition(type, group.id, imageElement);
            group.definitions.append(definition);
            if (check)
                checker.check(definition);
        }
    }
}

// Loads a type that has no index by listing its directory, with one definition for each file. An
// empty listing leaves the type without groups.
void ResourceFactory::loadDefinitinons(Type type, bool check)
{
    QString filter;
    switch (type) {
    case TypeShapePath:
    case TypeLineType:
        filter = QStringLiteral("*.svg");
        break;
    case TypeStencil:
        filter = QStringLiteral("*.png");
        break;
    default:
        // Borders and backgrounds are turned away here. A plain Definition of those types would
        // break the cast in the destructor.
        qDebug() << "ResourceFactory::loadDefinitinons(): undefined type:" << int(type);
        return;
    }
    DefinitionChecker checker(type);
    const QStringList entries = QDir(resourcePath(type))
                                    .entryList(QStringList{filter}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Collecting by group first gives the groups in ascending id order, as QMap is sorted by key,
    // whatever order the directory listing has.
    QMap<QString, QStringList> fileNamesByGroup;
    for (const QString& fileName : entries) {
        // Thumbnails lie beside their pictures, and "stencil_a_thumb.png" would match the "*.png"
        // filter and turn up as a stencil of its own.
        if (fileName.contains(QLatin1String("_thumb")))
            continue;
        fileNamesByGroup[groupIdForFileName(fileName)].append(fileName);
    }
    for (auto it = fileNamesByGroup.begin(); it != fileNamesByGroup.end(); ++it) {
        QStringList& fileNames = it.value();
        // The listing is unsorted, so the order within a group is set here. It compares
        // characters, not numbers: "basic_10.svg" comes before "basic_2.svg".
        std::sort(fileNames.begin(), fileNames.end());
        Group& group = ensureGroup(type, it.key());
        for (const QString& fileName : std::as_const(fileNames)) {
            auto* definition = new Definition(type, group.id, fileName);
            group.definitions.append(definition);
            if (check)
                checker.check(definition);
        }
    }
}
