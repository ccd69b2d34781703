#pragma once

#include "app/Version.h"
#include "model/persistence/Document.h"
#include "model/persistence/PropertyObserver.h"
#include "model/themepacks/ThemePackPreset.h"

#include <QList>
#include <QString>
#include <QUrl>

class DbFile;
class QJsonObject;
class Product;
class Project;
class Sheet;

typedef QList<ThemePackPreset*> ThemePackPresetList;

// A theme pack document: template projects per product key, with the pack's presets, stickers,
// backgrounds and thumbnail, all in one container.
class ThemePack : public PropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(QString titleEN READ titleEN WRITE setTitleEN)
    Q_PROPERTY(QString titleDE READ titleDE WRITE setTitleDE)
    Q_PROPERTY(QString titleFR READ titleFR WRITE setTitleFR)
    Q_PROPERTY(QString titleIT READ titleIT WRITE setTitleIT)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString category READ category WRITE setCategory)
    Q_PROPERTY(Version minVersion READ minVersion)
    Q_PROPERTY(Version version READ version)
    Q_PROPERTY(Version minVersionIos READ minVersionIos)
    Q_PROPERTY(Version versionIos READ versionIos)
    Q_PROPERTY(ThemePackPreset* mainPreset READ mainPreset)
    Q_PROPERTY(ThemePackPresetList presets READ presets)
    Q_PROPERTY(QString developerNotes READ developerNotes WRITE setDeveloperNotes)

public:
    enum ThemePackElementType {
        CoverLayout = 1,
        LeftPageLayout = 2,
        RightPageLayout = 4,
        FullSheetLayout = 8,
        BackCoverLayout = 128,
        CoverLeftLayout = 256,
        CoverRightLayout = 512
    };
    Q_ENUM(ThemePackElementType)

    // One template project of the pack, read from the container when first needed.
    class ProjectInfo
    {
    public:
        // From a project: its document id and its product's key.
        explicit ProjectInfo(Project* project);
        // From the stored "id|key" form; anything else leaves both empty.
        explicit ProjectInfo(const QString& text);
        ~ProjectInfo();

        ProjectInfo(const ProjectInfo&) = delete;
        ProjectInfo& operator=(const ProjectInfo&) = delete;

        // The project, loaded on first use; null when it cannot be loaded or is hidden here.
        Project* ensureProject(ThemePack* pack);

        Project* project = nullptr;
        QString id;
        QString themePackKey;

    private:
        friend class ThemePack;
        // Loads the project when needed, whether or not the pack hides it.
        Project* load(ThemePack* pack);
    };

    ThemePack();
    // A theme pack over an open container, which it takes over.
    explicit ThemePack(DbFile* dbFile);
    ~ThemePack() override;

    // A new pack in a new temporary container; null with the container's message. A given id
    // replaces the drawn one, for packs that must keep their ids from build to build.
    static ThemePack* createEmptyThemePack(QString* error, const QString& documentId = QString());
    // A new, independent instance of the shipped master pack; null when it cannot be opened.
    static ThemePack* createMasterThemePack();
    // The user's layout pack, created at its place in the data folder.
    static ThemePack* createLayoutThemePack();

    QString titleEN() const { return mTitleEN; }
    virtual void setTitleEN(const QString& title) { mTitleEN = title; }
    QString titleDE() const { return mTitleDE; }
    virtual void setTitleDE(const QString& title) { mTitleDE = title; }
    QString titleFR() const { return mTitleFR; }
    virtual void setTitleFR(const QString& title) { mTitleFR = title; }
    QString titleIT() const { return mTitleIT; }
    virtual void setTitleIT(const QString& title) { mTitleIT = title; }
    QString description() const { return mDescription; }
    virtual void setDescription(const QString& description) { mDescription = description; }
    QString category() const { return mCategory; }
    virtual void setCategory(const QString& category) { mCategory = category; }
    Version minVersion() const { return mMinVersion; }
    virtual void setMinVersion(const Version& version) { mMinVersion = version; }
    Version version() const { return mVersion; }
    virtual void setVersion(const Version& version) { mVersion = version; }
    Version minVersionIos() const { return mMinVersionIos; }
    virtual void setMinVersionIos(const Version& version) { mMinVersionIos = version; }
    Version versionIos() const { return mVersionIos; }
    virtual void setVersionIos(const Version& version) { mVersionIos = version; }
    ThemePackPreset* mainPreset() const { return mMainPreset; }
    // The pack takes over the new main preset; the one it replaces is deleted.
    virtual void setMainPreset(ThemePackPreset* preset);
    ThemePackPresetList presets() const { return mPresets; }
    // The pack takes over the presets of the new list; those left out are deleted.
    virtual void setPresets(const ThemePackPresetList& presets);
    QString developerNotes() const { return mDeveloperNotes; }
    virtual void setDeveloperNotes(const QString& notes) { mDeveloperNotes = notes; }

    bool save() override;
    QList<ImageItem*> imageItemsForHashes(const QList<QString>& imageIds) const override;
    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString initialDocumentName() const override;

    // The pack whose file is the master theme pack's.
    bool isMasterThemePack() const;
    // The user's layout pack.
    bool isLayoutThemePack() const { return mIsLayoutThemePack; }

    // Template projects
    QList<ProjectInfo*> projectInfos() const { return mProjectInfos; }
    Project* project(const QString& documentId);
    QList<Project*> projectsForProduct(Product* product);
    QList<Project*> ensureProjects();
    // A copy of the project as a new template project of this pack, under documentId when one is
    // given; null when it cannot be made.
    Project* appendProject(Project* project, const QString& documentId = QString());
    // Takes the project's record out; the caller then owns the project. Null when it had none.
    Project* removeProject(Project* project);
    // Names a sheet of this layout pack "Layout", "Layout 1" ... whichever is free in its project.
    void applyDefaultLayoutName(Sheet* sheet);
    // New ids for the pack and its template projects, stored in one transaction; on a failure
    // the file and the ids stay as they were.
    bool changeDocumentIds();

    // Presets
    void addPreset(ThemePackPreset* preset);
    // Rebuilds the main preset from the loaded template projects and aligns the other presets.
    void reloadPresetList();

    // Images
    // Stores the image behind the URL as the pack's thumbnail.
    void setThemePackThumbnail(const QUrl& url, QObject* receiver = nullptr, const char* slot = nullptr);
    bool hasStickers() const;
    bool hasBackgrounds() const;

    // Export for publishing: the description, the thumbnail and, when asked, a copy of the
    // pack, into folder. Earlier export files are replaced only by a complete new set.
    bool exportToPath(const QString& folder, bool includePack, QString* error);
    // The images as numbered files "001.<format>" ... in folder.
    bool exportImages(const QList<QString>& imageIds, const QString& folder, QString* error) const;
    // Stickers and backgrounds under "stickers/<name>" and "backgrounds/<name>"; the titles go
    // into titles under the pack's lower-cased name.
    bool exportImagesToPath(const QString& folder, QJsonObject* titles, QString* error);

Q_SIGNALS:
    void albumsChanged() override;

private:
    void initState();
    QString containerFileName() const;
    QString dbFilePath() const;
    // The old form: template projects listed by id only, each loaded at once; false when one
    // did not load.
    bool initFromDocumentIds(const QDomElement& projects);
    // The current form: "id|key" records, loaded when first needed.
    void initFromProjectInfos(const QDomElement& projects);
    // Default names for the unnamed sheets of an old layout pack, stored with their projects;
    // false when one could not be stored.
    bool upgradeLayoutNames();
    QList<Project*> loadedProjects() const;

    QString mTitleEN;
    QString mTitleDE;
    QString mTitleFR;
    QString mTitleIT;
    QString mDescription;
    QString mCategory;
    Version mMinVersion;
    Version mVersion;
    Version mMinVersionIos;
    Version mVersionIos;
    ThemePackPreset* mMainPreset = nullptr;
    ThemePackPresetList mPresets;
    QString mDeveloperNotes;
    QList<ProjectInfo*> mProjectInfos;
    bool mIsLayoutThemePack = false;
};
