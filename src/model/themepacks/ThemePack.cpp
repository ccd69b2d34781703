/*
 * Holds template projects, presets and descriptive texts in one container file. A template is
 * first just a record with its id and product key; the project behind it is loaded on the GUI
 * thread when somebody asks for it, and then stays loaded as a child of the pack. Reading the pack
 * may upgrade older files and save them at once. The main preset is rebuilt from the loaded
 * templates, and the other presets are then matched to it. Changing the ids touches pack, records,
 * projects and container together, so it runs as one transaction.
 */
#include "model/themepacks/ThemePack.h"

#include "app/ApplicationDefault.h"
#include "app/Cryptography.h"
#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "images/ImageRegisterPayload.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/DbFileConnector.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/styles/ItemStyle.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackPreset.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>

#include <algorithm>

// Outside any namespace, as the resource system requires.
static void initThemePackResources()
{
    Q_INIT_RESOURCE(themepack);
}

namespace {

// Product kinds whose layouts live in the layout pack but are not offered from it.
bool isHiddenInLayoutPack(const Project* project)
{
    const Product* product = project ? project->product() : nullptr;
    if (!product)
        return false;
    switch (product->productType()) {
    case Product::RealPhoto:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
        return true;
    default:
        return false;
    }
}

// Empty without a project or a product. changeDocumentIds() relies on that to tell when the stored
// key has to stay.
QString productKey(const Project* project)
{
    const Product* product = project ? project->product() : nullptr;
    return product ? product->themePackKey() : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Records

ThemePack::ProjectInfo::ProjectInfo(Project* loaded)
    : project(loaded)
    , id(loaded ? loaded->documentId() : QString())
    , themePackKey(productKey(loaded))
{
}

// Reads the form saveToNode() writes: "a1|k7" gives id "a1" and key "k7". Text with another number
// of parts sets neither. No project is loaded here; load() does that on demand.
ThemePack::ProjectInfo::ProjectInfo(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() == 2) {
        id = parts.at(0);
        themePackKey = parts.at(1);
    }
}

// The record owns its project. Whoever wants to keep the project must clear the pointer first, as
// removeProject() does. Deleting the project also takes it out of the pack's child list, so it is
// not deleted twice.
ThemePack::ProjectInfo::~ProjectInfo()
{
    delete project;
}

// The way in for callers outside the pack. Upkeep such as upgradeLayoutNames() and
// changeDocumentIds() calls load() instead, because it has to reach the hidden templates too.
Project* ThemePack::ProjectInfo::ensureProject(ThemePack* pack)
{
    Project* loaded = load(pack);
    // Kept loaded and owned by the pack, but never handed out.
    if (loaded && pack && pack->isLayoutThemePack() && isHiddenInLayoutPack(loaded))
        return nullptr;
    return loaded;
}

// Returns the project at hand or loads it once. A failed attempt leaves the pointer null, so the
// next call tries again. Without a pack nothing can be loaded, and the result is whatever the
// record already holds.
Project* ThemePack::ProjectInfo::load(ThemePack* pack)
{
    if (project || !pack)
        return project;
    // A template project is a child of its pack and lives where the project model lives.
    if (!isOnGuiThread()) {
        qWarning() << "ThemePack::ProjectInfo::ensureProject() - template project" << id
                   << "is not loaded off the GUI thread";
        return nullptr;
    }
    QString error;
    Project* loaded = Project::projectFromThemePack(id, pack, &error);
    if (!loaded) {
        const DbFile* file = pack->dbFile();
        qDebug().noquote() << QStringLiteral("Error lazy loading ThemPack(%1)->Project(%2)")
                                  .arg(file ? file->filePath() : QString(), id)
                           << error;
        return nullptr;
    }
    loaded->setParent(pack);
    project = loaded;
    return project;
}

// ---------------------------------------------------------------------------------------------
// Construction

ThemePack::ThemePack()
    : PropertyObserver()
    , Document(DbFile::DocumentTypeThemePack)
{
    createDbFileInstance();
    initState();
}

ThemePack::ThemePack(DbFile* dbFile)
    : PropertyObserver()
    , Document(dbFile)
{
    initState();
}

ThemePack::~ThemePack()
{
    // Template projects use the pack's container and registry: they go first.
    qDeleteAll(mProjectInfos);
    mProjectInfos.clear();
    // Runners, registry and container go before the pack's own members.
    destroy();
    // The presets were made children of the pack when they were added or read. Deleting them here
    // removes them from the child list before the QObject destructor goes through it.
    qDeleteAll(mPresets);
    delete mMainPreset;
}

// Shared by both constructors, so a pack has a main preset before anything is read. A preset read
// from the file may replace it later.
void ThemePack::initState()
{
    mMainPreset = new ThemePackPreset(this);
    mMainPreset->setIsMainPreset(true);
}

// The caller owns the result. On failure it is null and the reason is in error. An empty
// documentId leaves the pack with the id it already has.
ThemePack* ThemePack::createEmptyThemePack(QString* error, const QString& documentId)
{
    auto* pack = new ThemePack();
    if (!pack->createFile(error)) {
        delete pack;
        return nullptr;
    }
    if (!documentId.isEmpty())
        pack->setDocumentId(documentId);
    return pack;
}

ThemePack* ThemePack::createMasterThemePack()
{
    const QString path = ApplicationDefault::masterThemePackFilePath();
    QString error;
    Document* document = Document::createFromFile(path, &error);
    ThemePack* pack = Document::toThemePack(document);
    if (!pack) {
        // The document may be null here, which delete accepts, or it may be a document of another
        // kind that has to be freed.
        delete document;
        qDebug() << "static ThemePack *ThemePack::createMasterThemePack()"
                 << "can not create" << path << error;
        return nullptr;
    }
    return pack;
}

// Ends in null when the file already exists, when the container cannot be created or when it
// cannot be saved at its path. The three cases share one exit that deletes the half-made pack and
// logs the reason.
ThemePack* ThemePack::createLayoutThemePack()
{
    const QString path = ApplicationDefault::layoutThemePackFilePath();
    QString error;
    auto* pack = new ThemePack();
    // A layout pack that is there but did not load still holds the user's layouts.
    bool created = false;
    if (QFileInfo::exists(path)) {
        error = QStringLiteral("the file exists and is kept");
    } else if (pack->createFile(&error)) {
        // The first file on disk is already the layout pack, whatever happens after it.
        pack->setCategory(ThemePackManager::layoutCategory().name);
        pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
        created = pack->saveAs(path, &error);
    }
    if (!created) {
        delete pack;
        qWarning() << "static ThemePack *ThemePack::createLayoutThemePack()"
                   << "can not create" << path << error;
        return nullptr;
    }
    // Set by hand because the pack was made in memory. For a pack read from disk, initFromNode()
    // derives the flag from the file name.
    pack->mIsLayoutThemePack = true;
    return pack;
}

void ThemePack::init()
{
    Document::init();
    mTitleEN = QStringLiteral("New ThemePack (EN)");
    mTitleDE = QStringLiteral("New ThemePack (DE)");
    mTitleFR = QStringLiteral("New ThemePack (FR)");
    mTitleIT = QStringLiteral("New ThemePack (IT)");
    mCategory = ThemePackManager::defaultCategory();
    // The versions start at that of the running application. initFromNode() compares the stored
    // version to decide what it reads and which upgrades are due.
    mMinVersion = Version::applicationVersion();
    mVersion = Version::applicationVersion();
    mMinVersionIos = Version::applicationVersion();
    mVersionIos = Version::applicationVersion();
}

void ThemePack::setMainPreset(ThemePackPreset* preset)
{
    // Setting the current preset again must do nothing, or the code below would delete it and then
    // keep a pointer to the freed object.
    if (preset == mMainPreset)
        return;
    delete mMainPreset;
    mMainPreset = preset;
}

// Takes over the list. Old presets that are not in it are deleted, the others live on: replacing
// A, B by B, C deletes only A.
void ThemePack::setPresets(const ThemePackPresetList& presets)
{
    for (ThemePackPreset* preset : std::as_const(mPresets)) {
        if (!presets.contains(preset))
            delete preset;
    }
    mPresets = presets;
}

// ---------------------------------------------------------------------------------------------
// XML

namespace {

// Common start of the log messages of initFromNode() and initFromDocumentIds().
const char* const kInitFromNodeSignature =
    "virtual void ThemePack::initFromNode(const QDomElement &, Storable::SaveMode)";

} // namespace

// Works in a fixed order: drop the old records and presets, read the attributes, settle from
// version and file name what is due, read the children, then upgrade and save if needed. The
// version test may end the method early, with the attributes set but no children read.
void ThemePack::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // A retry from a backup reads into the same object.
    qDeleteAll(mProjectInfos);
    mProjectInfos.clear();
    qDeleteAll(mPresets);
    mPresets.clear();

    mDeveloperNotes = element.attribute(QStringLiteral("developerNotes"));
    mTitleEN = element.attribute(QStringLiteral("titleEN"));
    mTitleDE = element.attribute(QStringLiteral("titleDE"));
    mTitleFR = element.attribute(QStringLiteral("titleFR"));
    mTitleIT = element.attribute(QStringLiteral("titleIT"));
    const QString oldTitle = element.attribute(QStringLiteral("title"));
    // A file with a single "title" overrides the four separate titles: "Sea" becomes "Sea (EN)",
    // "Sea (DE)" and so on. saveToNode() writes just the four, so after a save this branch no
    // longer applies.
    if (!oldTitle.isEmpty()) {
        mTitleEN = oldTitle + QStringLiteral(" (EN)");
        mTitleDE = oldTitle + QStringLiteral(" (DE)");
        mTitleFR = oldTitle + QStringLiteral(" (FR)");
        mTitleIT = oldTitle + QStringLiteral(" (IT)");
    }
    mDescription = element.attribute(QStringLiteral("description"));
    mCategory = element.attribute(QStringLiteral("category"));
    if (mCategory.isEmpty())
        mCategory = ThemePackManager::defaultCategory();
    const QString minVersionText = element.attribute(QStringLiteral("minVersion"));
    const QString versionText = element.attribute(QStringLiteral("version"));
    mMinVersion = Version(minVersionText);
    mVersion = Version(versionText);
    // The iOS versions fall back to the general ones when their attribute is absent. An attribute
    // that is present but empty does not fall back.
    mMinVersionIos = Version(element.attribute(QStringLiteral("minVersionIos"), minVersionText));
    mVersionIos = Version(element.attribute(QStringLiteral("versionIos"), versionText));
    // A flag that is already set survives a second read. The line has to stand before
    // layoutNamesDue, which depends on it.
    mIsLayoutThemePack = mIsLayoutThemePack || containerFileName() == ApplicationDefault::layoutThemePackFileName();

    // Decided before the early return, because a due upgrade must get past it. An ordinary pack of
    // version 0.0.50 stops below, while a layout pack of the same version is read in full and
    // upgraded.
    const bool layoutNamesDue = mIsLayoutThemePack && mVersion < Version("1.0.4");
    // Packs older than this carry nothing this program can use; the master pack is always read.
    if (!layoutNamesDue && !isMasterThemePack() && mVersion < Version("0.0.74"))
        return;

    bool oldSchemeRead = false;
    bool oldSchemeComplete = true;
    for (const QDomElement& child : childElements(element)) {
        if (child.tagName() == QLatin1String("projects")) {
            if (child.hasAttribute(QStringLiteral("documentIds"))) {
                oldSchemeRead = true;
                // The call stands left of the && so that it also runs when an earlier element was
                // incomplete. The flag stays false once it has become false.
                oldSchemeComplete = initFromDocumentIds(child) && oldSchemeComplete;
            } else if (child.hasAttribute(QStringLiteral("projectInfos"))) {
                initFromProjectInfos(child);
            } else {
                qDebug() << kInitFromNodeSignature << "Error invalid ThemePack->Project saving schema";
            }
        } else if (child.tagName() == QLatin1String("ThemePackPreset")) {
            // The tag name is turned into an object by the general factory, so the type is
            // checked, and an object that is no preset is freed.
            Storable* made = construct(child.tagName());
            auto* preset = dynamic_cast<ThemePackPreset*>(made);
            if (!preset) {
                delete made;
                continue;
            }
            preset->initFromNode(child, mode);
            preset->setParent(this);
            if (preset->isMainPreset())
                setMainPreset(preset);
            else
                mPresets.append(preset);
        }
    }

    bool upgraded = oldSchemeRead;
    // Again the call comes first, so an upgrade from the old scheme cannot skip it. If the names
    // could not be stored and nothing else was upgraded, the version stays old and the work is
    // repeated at the next read.
    if (layoutNamesDue)
        upgraded = upgradeLayoutNames() || upgraded;
    if (upgraded) {
        if (oldSchemeRead && !oldSchemeComplete) {
            // Saving now would drop the missing projects from the file for good.
            qWarning().noquote() << "ThemePack::initFromNode() - not every template project of"
                                 << dbFilePath() << "loaded; the pack is used as read and its file stays";
        } else {
            // The versions are raised before saving, so that the file itself records the upgrade
            // as done.
            mMinVersion = Version::applicationVersion();
            mVersion = Version::applicationVersion();
            mMinVersionIos = Version::applicationVersion();
            mVersionIos = Version::applicationVersion();
            // Stores the pack document alone. ThemePack::save() would also save each loaded
            // project.
            Document::save();
        }
    }

    if (mIsLayoutThemePack)
        setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
}

// The old scheme lists ids without product keys, so each project must be loaded now to learn its
// key. The list "a,,b,a" loads a and b once each. Returns false as soon as one project is not
// loaded, which off the GUI thread is the case for any id; initFromNode() then does not save.
bool ThemePack::initFromDocumentIds(const QDomElement& projects)
{
    qDebug().noquote() << "old thempack loading scheme detected! performing upgrade!" << dbFilePath();
    bool complete = true;
    // An empty or repeated id names no further project; loading it would only cost time and
    // count as a missing project.
    const QStringList ids =
        projects.attribute(QStringLiteral("documentIds")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        QString error;
        Project* loaded = isOnGuiThread() ? Project::projectFromThemePack(id, this, &error) : nullptr;
        if (!loaded) {
            qDebug() << kInitFromNodeSignature << "Error creating ThemPack->Project" << error;
            complete = false;
            continue;
        }
        loaded->setParent(this);
        mProjectInfos.append(new ProjectInfo(loaded));
    }
    return complete;
}

// Makes one record per entry without loading a project: "a|k1,b|k2" gives two records.
void ThemePack::initFromProjectInfos(const QDomElement& projects)
{
    // A pack without templates stores an empty list, which names no record.
    const QStringList parts =
        projects.attribute(QStringLiteral("projectInfos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (ApplicationDefault::isMasterThemePackVersion()) {
            // The master edition keeps only templates of products that exist.
            const QStringList fields = part.split(QLatin1Char('|'));
            // An entry that is not made of two fields is looked up with an empty key.
            const QString key = fields.size() == 2 ? fields.at(1) : QString();
            if (!ProductManager::instance()->productExistsForThemePackKey(key)) {
                qWarning() << "Error product not found for themePackKey" << key;
                qWarning() << "projectInfos:" << part;
                // The dropped record is still in the file, so memory and file now differ.
                setIsDirty(true);
                continue;
            }
        }
        mProjectInfos.append(new ProjectInfo(part));
    }
}

// Names the sheets that have no layout name yet and saves the projects it changed. load() is used
// rather than ensureProject(), so templates hidden from the user get names too. The result is
// false when a project with new names could not be saved.
bool ThemePack::upgradeLayoutNames()
{
    qDebug().noquote() << "adding layout sheet names to LayoutThemePack! performing upgrade!" << dbFilePath();
    bool saved = true;
    for (ProjectInfo* info : std::as_const(mProjectInfos)) {
        Project* loaded = info->load(this);
        if (!loaded)
            continue;
        bool named = false;
        for (Sheet* sheet : loaded->sheets()) {
            if (!sheet->layoutName().isEmpty())
                continue;
            applyDefaultLayoutName(sheet);
            named = true;
        }
        // The pack records the upgrade as done, so the names must be in the file too.
        if (named && !loaded->save())
            saved = false;
    }
    if (!saved)
        qWarning().noquote() << "ThemePack::initFromNode() - the layout names of" << dbFilePath()
                             << "could not be stored; the upgrade runs again next time";
    return saved;
}

QString ThemePack::dbFilePath() const
{
    const DbFile* file = dbFile();
    return file ? file->filePath() : QString();
}

void ThemePack::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("developerNotes"), mDeveloperNotes);
    element.setAttribute(QStringLiteral("titleEN"), mTitleEN);
    element.setAttribute(QStringLiteral("titleDE"), mTitleDE);
    element.setAttribute(QStringLiteral("titleFR"), mTitleFR);
    element.setAttribute(QStringLiteral("titleIT"), mTitleIT);
    element.setAttribute(QStringLiteral("description"), mDescription);
    element.setAttribute(QStringLiteral("category"), mCategory);
    element.setAttribute(QStringLiteral("minVersion"), mMinVersion.toString());
    element.setAttribute(QStringLiteral("version"), mVersion.toString());
    element.setAttribute(QStringLiteral("minVersionIos"), mMinVersionIos.toString());
    element.setAttribute(QStringLiteral("versionIos"), mVersionIos.toString());

    QStringList infos;
    // Written from the records, so templates that were never loaded keep their entry. The
    // characters '|' and ',' are what the readers split at, so an id or key must contain neither.
    for (const ProjectInfo* info : mProjectInfos)
        infos.append(info->id + QLatin1Char('|') + info->themePackKey);
    QDomElement projects = createAndAppendElement(element, QStringLiteral("projects"));
    projects.setAttribute(QStringLiteral("projectInfos"), infos.join(QLatin1Char(',')));

    // The main preset and the others end up side by side in the element. When reading,
    // isMainPreset() tells them apart, not their position.
    if (mMainPreset) {
        QDomElement child = createAndAppendElement(element, mMainPreset);
        mMainPreset->saveToNode(child, mode);
    }
    for (const ThemePackPreset* preset : mPresets) {
        QDomElement child = createAndAppendElement(element, preset);
        preset->saveToNode(child, mode);
    }
}

// ---------------------------------------------------------------------------------------------
// Names and flags

QString ThemePack::initialDocumentName() const
{
    const DbFile* file = dbFile();
    if (!file)
        return tr("New ThemePack");
    // A read-only file is edited through a temporary working copy; the name is the original's.
    if (file->isReadOnly())
        return QFileInfo(file->sourceFilePath()).baseName();
    // Tested after the read-only case, whose working copy is temporary as well and would end up
    // here with the name for a new pack.
    if (file->isTempFile() || DbFile::isTempFilePath(file->filePath()))
        return tr("New ThemePack");
    // baseName() stops at the first dot, so "sea.v2.pack" gives "sea".
    return QFileInfo(file->filePath()).baseName();
}

QString ThemePack::containerFileName() const
{
    const DbFile* file = dbFile();
    if (!file)
        return QString();
    // For a read-only file the original's path counts, as the working copy has a name of its own.
    // The result keeps its suffix because it is compared with complete file names.
    const QString path = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

bool ThemePack::isMasterThemePack() const
{
    const QString name = containerFileName();
    // The check for an empty name keeps a pack without a container or path from matching.
    return !name.isEmpty() && name == ApplicationDefault::masterThemePackFileName();
}

// ---------------------------------------------------------------------------------------------
// Template projects

Project* ThemePack::project(const QString& documentId)
{
    // Null covers three cases: no record has the id, the project cannot be loaded, or the template
    // is hidden in the layout pack.
    for (ProjectInfo* info : std::as_const(mProjectInfos)) {
        if (info->id == documentId)
            return info->ensureProject(this);
    }
    return nullptr;
}

QList<Project*> ThemePack::projectsForProduct(Product* product)
{
    const QString key = product ? product->themePackKey() : QString();
    QList<Project*> found;
    // Records of projects without a product carry an empty key too. Without this return, a product
    // without a key would match them.
    if (key.isEmpty())
        return found;
    for (ProjectInfo* info : std::as_const(mProjectInfos)) {
        // The key is compared before loading, so templates of other products stay unloaded.
        if (info->themePackKey != key)
            continue;
        if (Project* loaded = info->ensureProject(this))
            found.append(loaded);
    }
    return found;
}

// Loads what is not loaded yet, which can take time with many templates. Those that fail or are
// hidden are left out of the list.
QList<Project*> ThemePack::ensureProjects()
{
    QList<Project*> found;
    for (ProjectInfo* info : std::as_const(mProjectInfos)) {
        if (Project* loaded = info->ensureProject(this))
            found.append(loaded);
    }
    return found;
}

// Looks at the pointers and loads nothing. Unlike ensureProjects() it includes hidden templates
// that upkeep has loaded, so save() reaches them.
QList<Project*> ThemePack::loadedProjects() const
{
    QList<Project*> found;
    for (const ProjectInfo* info : mProjectInfos) {
        if (info->project)
            found.append(info->project);
    }
    return found;
}

// Adds a template made from the source for this pack and returns it; the pack owns it. A null
// source or a failed conversion gives null and leaves the pack unchanged.
Project* ThemePack::appendProject(Project* source, const QString& documentId)
{
    Project* copy = source ? source->toThemePackProject(this) : nullptr;
    if (!copy)
        return nullptr;
    if (!documentId.isEmpty())
        copy->setDocumentId(documentId);
    copy->setParent(this);
    // The record copies id and key at this moment, so a given id must have been set before.
    mProjectInfos.append(new ProjectInfo(copy));
    setIsDirty(true);
    return copy;
}

// Drops the records with the project's id. On success the caller owns the returned project, which
// then has no parent. Null means that no record matched and ownership did not change.
Project* ThemePack::removeProject(Project* removed)
{
    bool dropped = false;
    if (removed) {
        const QString id = removed->documentId();
        for (auto it = mProjectInfos.begin(); it != mProjectInfos.end();) {
            ProjectInfo* info = *it;
            if (info->id != id) {
                ++it;
                continue;
            }
            // The caller takes the project over; the record must not delete it.
            if (info->project == removed) {
                info->project = nullptr;
                removed->setParent(nullptr);
            }
            delete info;
            it = mProjectInfos.erase(it);
            dropped = true;
        }
    }
    if (dropped)
        setIsDirty(true);
    // Rebuilds the presets without the removed project, so colours and images used by it alone
    // disappear from the main preset.
    reloadPresetList();
    return dropped ? removed : nullptr;
}

QList<ImageItem*> ThemePack::imageItemsForHashes(const QList<QString>& imageIds) const
{
    QList<ImageItem*> items;
    // Loading template projects on demand is no change of the pack as a document.
    auto* self = const_cast<ThemePack*>(this);
    for (Project* loaded : self->ensureProjects())
        items += loaded->imageItemsForHashes(imageIds);
    return items;
}

// Applies only to sheets of a template that belongs to this very pack, and only in the layout
// pack; other sheets keep their name. The names of the sheets in the same project are collected
// first, so the new one differs from them.
void ThemePack::applyDefaultLayoutName(Sheet* sheet)
{
    Project* owner = sheet ? sheet->project() : nullptr;
    if (!owner || owner->owningThemePack() != this || !isLayoutThemePack())
        return;
    QSet<QString> names;
    for (const Sheet* each : owner->sheets())
        names.insert(each->layoutName());
    sheet->setLayoutName(calculateUniqueName(tr("Layout"), names));
}

// Gives the pack and its loadable templates new ids, in memory and in the container. Either both
// sides change or both go back to the old ids and false is returned. Without a container nothing
// is touched.
bool ThemePack::changeDocumentIds()
{
    DbFile* file = dbFile();
    if (!file)
        return false;

    struct Rename {
        ProjectInfo* info;
        Project* project;
        QString oldId;
        QString newId;
    };
    QList<Rename> renames;
    // The projects are loaded up front, since their data is written anew below. load() also brings
    // in the hidden templates of a layout pack.
    for (ProjectInfo* info : std::as_const(mProjectInfos)) {
        Project* loaded = info->load(this);
        if (!loaded) {
            qWarning() << "ThemePack::changeDocumentIds() - template project" << info->id
                       << "could not be loaded and keeps its id";
            continue;
        }
        renames.append(Rename{info, loaded, loaded->documentId(), createGuid(false)});
    }
    const QString oldPackId = documentId();
    const QString newPackId = createGuid(false);

    // The new ids go into memory first, so the pack writes its record list with them; they go
    // back when the file cannot take them.
    auto apply = [&](bool renamed) {
        // Runs in both directions: true sets the new ids, false restores the old ones. Project and
        // record change together, as project() finds a template by the id in the record.
        for (const Rename& rename : std::as_const(renames)) {
            const QString& id = renamed ? rename.newId : rename.oldId;
            rename.project->setDocumentId(id);
            rename.info->id = id;
            // A project whose product is not in the catalogue keeps the key it was stored under.
            const QString key = productKey(rename.project);
            if (!key.isEmpty())
                rename.info->themePackKey = key;
        }
        setDocumentId(renamed ? newPackId : oldPackId);
    };
    // The record pointers and their keys are kept in parallel lists, with entry i of one belonging
    // to entry i of the other.
    const QList<ProjectInfo*> oldKeys = mProjectInfos;
    QStringList keptKeys;
    for (const ProjectInfo* info : oldKeys)
        keptKeys.append(info->themePackKey);

    // Must come before the saveToData() calls, which write out what is in memory at that time.
    apply(true);
    QList<QPair<Document*, QByteArray>> documents;
    {
        QByteArray data;
        saveToData(data, Storable::SaveModeDocument);
        documents.append({this, data});
    }
    for (const Rename& rename : std::as_const(renames)) {
        QByteArray data;
        rename.project->saveToData(data, Storable::SaveModeDocument);
        documents.append({rename.project, data});
    }

    // Stays false when the connection is invalid or writing cannot begin, so those cases take the
    // same way back as a failed write.
    bool ok = false;
    {
        DbFileConnector connector(file);
        QSqlDatabase connection = connector.db();
        if (connector.isValid() && file->beginWriting(connection)) {
            ok = true;
            // The stored ids are changed before the data goes in, because documentId() below
            // already returns the new ones. After the first failure, the && skips the remaining
            // writes.
            for (const Rename& rename : std::as_const(renames))
                ok = ok && file->updateDocumentId(connection, rename.oldId, rename.newId);
            ok = ok && file->updateDocumentId(connection, oldPackId, newPackId);
            for (const auto& [document, data] : std::as_const(documents)) {
                const QByteArray enciphered = Cryptography::encrypt(data);
                // The backup precedes the new data and is left out when isThemePackVersion()
                // holds. If it fails, the data is not written either.
                if (ok && !ApplicationDefault::isThemePackVersion())
                    ok = file->backupDocumentData(connection, document->documentId(), document->documentType(),
                                                  enciphered);
                ok = ok && file->setDocumentData(connection, document->documentId(), document->documentType(),
                                                 enciphered);
            }
            // A failed commit counts like a failed write and leads to the rollback below.
            if (ok && !connection.commit()) {
                qWarning() << "ThemePack::changeDocumentIds() - failed to commit transaction"
                           << connection.lastError().text();
                ok = false;
            }
            if (!ok)
                connection.rollback();
        }
    }
    if (!ok) {
        apply(false);
        // apply(false) restores the ids but may have put in the key of the current product. Where
        // that differs from the stored key, this loop brings the stored one back.
        for (int i = 0; i < oldKeys.size(); ++i)
            oldKeys.at(i)->themePackKey = keptKeys.at(i);
        qWarning() << "ThemePack::changeDocumentIds() - the ids could not be changed in" << file->filePath();
        return false;
    }
    // Pack and projects were just written with their present content, so there is nothing left to
    // save.
    for (const Rename& rename : std::as_const(renames))
        rename.project->setIsDirty(false);
    setIsDirty(false);
    return true;
}

// Saves the pack first and then the loaded projects; a template that was never loaded cannot have
// changed. It stops at the first failure, and what was saved before that stays saved.
bool ThemePack::save()
{
    if (!Document::save())
        return false;
    for (Project* loaded : loadedProjects()) {
        if (!loaded->save())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Presets

void ThemePack::addPreset(ThemePackPreset* preset)
{
    // A null preset is ignored. Otherwise the pack takes ownership; the elements of the new preset
    // are matched to the main preset at the next reloadPresetList().
    if (!preset)
        return;
    preset->setParent(this);
    mPresets.append(preset);
}

// Works in two passes: the main preset is emptied and filled with the colours, stickers and
// backgrounds found in the loaded templates, then the other presets are brought in line with it.
// Templates that are not loaded contribute nothing.
void ThemePack::reloadPresetList()
{
    if (!mMainPreset) {
        mMainPreset = new ThemePackPreset(this);
        mMainPreset->setIsMainPreset(true);
    }
    mMainPreset->setElements({});

    for (const Project* loaded : loadedProjects()) {
        for (const Sheet* sheet : loaded->sheets()) {
            // Mode 0 means the two pages have colours of their own; in the other modes one colour
            // covers the full sheet.
            if (sheet->backgroundColorMode() != 0) {
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::FullPage));
            } else {
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::RightPage));
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::LeftPage));
            }
            for (const Item* item : sheet->itemsOfType<Item>()) {
                if (qobject_cast<const Layer*>(item))
                    continue;
                if (const ItemStyle* style = item->itemStyle()) {
                    if (style->hasShadow())
                        mMainPreset->addColor(style->shadowColor());
                    // These casts are separate tests rather than an else chain, so a style that
                    // matches several of them contributes the colours of each.
                    if (const auto* plain = qobject_cast<const DefaultItemStyle*>(style)) {
                        if (plain->hasFillColor())
                            mMainPreset->addColor(plain->fillColor());
                        if (plain->hasBorder())
                            mMainPreset->addColor(plain->borderColor());
                    }
                    if (const auto* spine = qobject_cast<const SpineBackgroundColorStyle*>(style)) {
                        if (spine->color() != QColor(Qt::transparent))
                            mMainPreset->addColor(spine->color());
                    }
                    if (const auto* text = qobject_cast<const DefaultTextItemStyle*>(style))
                        mMainPreset->addColor(text->format().foreground().color());
                }
                // The sticker test comes first, so an item that passes both casts is counted as a
                // sticker and not as a background.
                if (const auto* sticker = qobject_cast<const StickerItem*>(item))
                    mMainPreset->addSticker(sticker->imageHash());
                else if (const auto* image = qobject_cast<const ImageItem*>(item))
                    mMainPreset->addBackground(image->imageHash());
            }
        }
    }

    const ThemePackChangeElementList mainElements = mMainPreset->elements();
    // Suppose the main preset has elements for red and blue, and this preset for red and grey. It
    // then gains a clone of blue, loses grey and keeps its own red element with whatever was set
    // there.
    for (ThemePackPreset* preset : std::as_const(mPresets)) {
        const ThemePackChangeElementList previous = preset->elements();
        ThemePackChangeElementList elements = previous;
        for (const ThemePackChangeElement* mainElement : mainElements) {
            if (!preset->elementForKey(mMainPreset, mainElement->originalValue()))
                elements.append(mainElement->clone());
        }
        // Goes through the untouched copy, because removing from the list being walked would upset
        // the loop.
        for (ThemePackChangeElement* element : previous) {
            if (!mMainPreset->elementForKey(mMainPreset, element->originalValue()))
                elements.removeOne(element);
        }
        // Stable, so elements without counterpart keep their order at the end.
        std::stable_sort(elements.begin(), elements.end(),
                         [this](const ThemePackChangeElement* first, const ThemePackChangeElement* second) {
                             return ThemePackChangeElement::elementSorterFor(mMainPreset, first, second);
                         });
        // Elements left out are deleted by the preset.
        preset->setElements(elements);
    }
}

// ---------------------------------------------------------------------------------------------
// Images

void ThemePack::setThemePackThumbnail(const QUrl& url, QObject* receiver, const char* slot)
{
    DbFile* file = dbFile();
    if (!file)
        return;
    // Runs once per process, at the first call that gets this far. It must precede the reading
    // below, as ":/" paths cannot be opened before their resource is registered.
    static const bool resourcesReady = (initThemePackResources(), true);
    Q_UNUSED(resourcesReady);
    ImageManager* manager = imageManager();
    // Needs receiver, slot and image manager together. If one of them is absent, the thumbnail is
    // read and stored directly, before the method returns.
    if (receiver && slot && manager) {
        // In the background through the registry; the result reaches the receiver's slot.
        ImageRegisterPayload payload(receiver, slot);
        payload.url = url;
        payload.imageType = DbFile::ImageTypeThumbnail;
        payload.refId = documentId();
        manager->registerImageAsync(payload);
        return;
    }
    // Only local files and resources; a ":/" path arrives as a local-file URL.
    QFile source(url.isLocalFile() ? url.toLocalFile() : url.toString());
    // An unreadable source leaves the stored thumbnail as it is.
    if (!source.open(QIODevice::ReadOnly)) {
        qDebug() << "ThemePack::setThemePackThumbnail() - cannot read" << url << source.errorString();
        return;
    }
    const QByteArray bytes = source.readAll();
    // The stored thumbnail is replaced only once the new one is in.
    if (file->setThumbnail(bytes, documentId()).isEmpty())
        qDebug() << "ThemePack::setThemePackThumbnail() - cannot store" << url;
}

bool ThemePack::hasStickers() const
{
    const DbFile* file = dbFile();
    // Asks the container for stored image ids, so the answer does not depend on which templates
    // are loaded.
    return file && !file->imageIds(DbFile::ImageTypeSticker).isEmpty();
}

bool ThemePack::hasBackgrounds() const
{
    const DbFile* file = dbFile();
    return file && !file->imageIds(DbFile::ImageTypeBackground).isEmpty();
}
