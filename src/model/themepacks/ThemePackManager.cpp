#include "model/themepacks/ThemePackManager.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/TraceLine.h"
#include "app/Utilities.h"
#include "app/Version.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackDefinition.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

ThemePackManager* sInstance = nullptr;

} // namespace

ThemePackManager* ThemePackManager::instance()
{
    if (!sInstance) {
        sInstance = new ThemePackManager;
        sInstance->clearUserThemePacksDirectory();
        sInstance->loadThemePacks();
    }
    return sInstance;
}

void ThemePackManager::resetInstanceForTesting()
{
    delete sInstance;
    sInstance = nullptr;
}

ThemePackManager::ThemePackManager()
    : QObject(nullptr)
{
}

ThemePackManager::~ThemePackManager()
{
    qDeleteAll(mDefinitions);
    qDeleteAll(mThemePacks);
    qDeleteAll(mReplacedThemePacks);
    delete mMasterThemePack;
    delete mLayoutThemePack;
}

QString ThemePackManager::defaultCategory()
{
    return QStringLiteral("holiday");
}

ThemePackCategory ThemePackManager::layoutCategory()
{
    return ThemePackCategory(QStringLiteral("layout"), QObject::tr("My Layouts"));
}

QString ThemePackManager::unreadableThemePackDirectory()
{
    return ApplicationDirectories::dataDirectory() + QStringLiteral("/themepacks-unreadable/");
}

// ---------------------------------------------------------------------------------------------
// Loading

void ThemePackManager::clearUserThemePacksDirectory()
{
    const QDir folder(ApplicationDirectories::themePackDirectoryUser());
    if (!folder.exists())
        return;
    const QStringList files = folder.entryList(QDir::Files | QDir::System, QDir::Name);
    for (const QString& name : files) {
        if (name == ApplicationDefault::layoutThemePackFileName())
            continue;
        if (!QFile::remove(folder.filePath(name)))
            qDebug() << "Failed to remove file:" << name;
    }
    // A link to a folder is removed as a link; what it points to stays.
    const QStringList folders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : folders) {
        if (!removeDirRecursive(folder.filePath(name)))
            qDebug() << "Failed to remove folder:" << name;
    }
}

void ThemePackManager::loadThemePacks()
{
    mCategories.clear();
    mThemePacks.clear();

    if (ApplicationDefault::isMasterThemePackVersion()) {
        mMasterThemePack = nullptr;
    } else {
        TraceLine trace(QStringLiteral("loadThemePacks()"), 100);
        const QDir resourceFolder(ApplicationDirectories::themePackDirectoryResource());
        const QDir userFolder(ApplicationDirectories::themePackDirectoryUser());
        qInfo() << "loadThemePacks";
        qInfo().noquote() << "themePackDir " + resourceFolder.absolutePath();

        // Sorted, so which of two packs sharing an id wins does not depend on the file system.
        const QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
        const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
        const QFileInfoList resourceFiles = resourceFolder.entryInfoList(
            {QStringLiteral("*.") + ApplicationDefault::themePackFileExtension()}, filters, order);
        qInfo().noquote() << "themePackUserDir " + userFolder.absolutePath();
        const QFileInfoList userFiles =
            userFolder.entryInfoList({ApplicationDefault::layoutThemePackFileName()}, filters, order);

        const auto load = [this](const QFileInfoList& entries, bool fromUserFolder) {
            for (const QFileInfo& entry : entries) {
                if (!entry.isFile())
                    continue;
                if (ApplicationDefault::isThemePackVersion() &&
                    entry.fileName() != ApplicationDefault::masterThemePackFileName() &&
                    entry.fileName() != ApplicationDefault::layoutThemePackFileName())
                    continue;
                loadThemePackHelper(entry.absoluteFilePath(), fromUserFolder);
            }
        };
        load(resourceFiles, false);
        load(userFiles, true);
    }

    if (!mLayoutThemePack) {
        qInfo() << "Creating layout themepack";
        mLayoutThemePack = ThemePack::createLayoutThemePack();
        if (mLayoutThemePack)
            mDefinitions.append(new ThemePackDefinition(mLayoutThemePack));
    }

    buildCategories();
    updateThemePackDefinitions(QDomElement());
}

ThemePack* ThemePackManager::loadThemePackHelper(const QString& path, bool deleteOnFailure)
{
    TraceLine trace(QStringLiteral("Loading %1").arg(path), 100);
    qInfo().noquote() << "Loading Themepack " + path;

    QString error;
    Document* document = Document::createFromFile(path, &error);
    ThemePack* pack = Document::toThemePack(document);
    if (!pack) {
        delete document;
        document = nullptr;
        if (error.isEmpty())
            error = QStringLiteral("not a theme pack");
    } else if (pack->version() < Version("0.0.74")) {
        error = QStringLiteral("themePack is too old: version:%1").arg(pack->version().toString());
        delete pack;
        pack = nullptr;
    }

    if (!pack) {
        qInfo().noquote() << QStringLiteral("cant load themePack: %1").arg(path) << error
                          << (deleteOnFailure ? QStringLiteral("-----> setting themepack aside!") : QString());
        if (deleteOnFailure)
            setAsideUnreadable(path);
        return nullptr;
    }

    if (pack->isMasterThemePack()) {
        // No pack is freed while the program runs: a replaced master stays alive.
        if (mMasterThemePack)
            mReplacedThemePacks.append(mMasterThemePack);
        mMasterThemePack = pack;
    } else if (pack->isLayoutThemePack()) {
        if (mLayoutThemePack)
            mReplacedThemePacks.append(mLayoutThemePack);
        mLayoutThemePack = pack;
    } else {
        mThemePacks.append(pack);
    }
    return pack;
}

bool ThemePackManager::setAsideUnreadable(const QString& path)
{
    // The user's own layouts are in there: never deleted, kept where nothing clears them.
    const QString folder = unreadableThemePackDirectory();
    ensureDir(folder);
    const QFileInfo source(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString target = folder + stamp + QLatin1Char('_') + source.fileName();
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = folder + QStringLiteral("%1-%2_%3").arg(stamp).arg(n).arg(source.fileName());
    if (!QFile::rename(path, target)) {
        qWarning().noquote() << "ThemePackManager - the unreadable theme pack" << path
                             << "could not be moved to" << target << "and stays where it is";
        return false;
    }
    qWarning().noquote() << "ThemePackManager - the unreadable theme pack" << path << "was moved to" << target;
    return true;
}

void ThemePackManager::buildCategories()
{
    const bool designer = ApplicationDefault::isThemePackVersion();
    mCategories.clear();
    mCategories << ThemePackCategory(QStringLiteral("holiday"), tr("Holiday"))
                << ThemePackCategory(QStringLiteral("sport"), tr("Sport"))
                << ThemePackCategory(QStringLiteral("Family"), tr("Family"))
                << ThemePackCategory(QStringLiteral("festivals and parties"), tr("Festivals and Parties"))
                << ThemePackCategory(QStringLiteral("photography"), tr("Photography"))
                << ThemePackCategory(QStringLiteral("seasons"), tr("Seasons"))
                << ThemePackCategory(QStringLiteral("countries"), tr("Countries"));
    if (designer) {
        mCategories << ThemePackCategory(QStringLiteral("colors"), tr("Colors"))
                    << ThemePackCategory(QStringLiteral("pattern"), tr("Pattern"));
    }
    mCategories << ThemePackCategory(QStringLiteral("others"), tr("Others"))
                << ThemePackCategory(QStringLiteral("moments"), tr("Moments"));
}

void ThemePackManager::updateThemePackDefinitions(const QDomElement& remoteList)
{
    Q_UNUSED(remoteList); // there is no remote list
    QList<ThemePack*> packs = mThemePacks;
    if (mMasterThemePack)
        packs.append(mMasterThemePack);
    if (mLayoutThemePack)
        packs.append(mLayoutThemePack);
    for (ThemePack* pack : std::as_const(packs)) {
        const QString id = pack->documentId();
        const auto found = std::find_if(mDefinitions.begin(), mDefinitions.end(),
                                        [&id](const ThemePackDefinition* definition) { return definition->id() == id; });
        if (found != mDefinitions.end())
            (*found)->update(pack);
        else
            mDefinitions.append(new ThemePackDefinition(pack));
    }
    std::sort(mDefinitions.begin(), mDefinitions.end(), _themePackDefinitionSorter);
    emit themePackDefinitionsChanged();
}

// ---------------------------------------------------------------------------------------------
// Questions

ThemePack* ThemePackManager::layoutThemePack()
{
    if (!mLayoutThemePack)
        mLayoutThemePack = ThemePack::createLayoutThemePack();
    return mLayoutThemePack;
}

Project* ThemePackManager::themePackProject(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    QList<ThemePack*> packs = mThemePacks;
    if (mMasterThemePack)
        packs.append(mMasterThemePack);
    for (ThemePack* pack : std::as_const(packs)) {
        if (Project* found = pack->project(id))
            return found;
    }
    return nullptr;
}

Project* ThemePackManager::themePackProjectForProduct(Product* product, ThemePack* pack) const
{
    if (!product || !pack)
        return nullptr;
    const QList<Project*> found = pack->projectsForProduct(product);
    return found.isEmpty() ? nullptr : found.first();
}

Project* ThemePackManager::masterThemePackProjectForProduct(Product* product) const
{
    return themePackProjectForProduct(product, mMasterThemePack);
}

QList<ThemePackCategory> ThemePackManager::categories(Product* product) const
{
    Q_UNUSED(product); // every category fits every product
    return mCategories;
}

ThemePack* ThemePackManager::createNewThemePack()
{
    QString error;
    ThemePack* pack = ThemePack::createEmptyThemePack(&error);
    if (!pack) {
        qDebug() << "ThemePack *ThemePackManager::createNewThemePack()"
                 << "can not create ThemePackTemplate.themepack" << error;
        return nullptr;
    }
    // A fresh copy: the new pack's projects must not share objects with the held master.
    ThemePack* master = ThemePack::createMasterThemePack();
    if (!master)
        return pack;
    if (ImageManager* images = pack->imageManager()) {
        for (const QString& imageId : master->dbFile()->imageIds(DbFile::ImageTypeSticker))
            images->registerImageFromDoc(imageId, master);
    }
    for (Project* project : master->ensureProjects())
        pack->appendProject(project);
    pack->reloadPresetList();
    delete master;
    return pack;
}

void ThemePackManager::loadRemoteThemePackList()
{
}

QNetworkReply* ThemePackManager::downloadRemoteThemePack(ThemePackDefinition* definition)
{
    Q_UNUSED(definition);
    return nullptr;
}

void ThemePackManager::downloadThumbnail(const QUrl& url, ThemePackDefinition* definition)
{
    Q_UNUSED(url);
    Q_UNUSED(definition);
}
