#pragma once

#include "app/DataTypes.h"
#include "app/ImageRaw.h"
#include "app/Version.h"
#include "model/catalogue/AttributeValue.h"
#include "model/project/ImageRating.h"
#include "model/persistence/Document.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/page/Sheet.h"
#include "sources/LinkInformation.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class AssetInformationList;
class AutoFillPayload;
class AutoFillRunner;
class Calendar;
class DbFile;
class FaceScanBatch;
class FormatChangePayload;
class FormatChangeRunner;
class OrientationChangePayload;
class OrientationChangeRunner;
class PdfRenderPayload;
class PdfRenderRunner;
class Pagination;
class Product;
class ProjectDesignStyle;
class QThread;
class ReferenceLine;
class QUndoStack;
class ThemePack;
class ThemePackPreset;

typedef QHash<const char*, AttributeValue> AttributeHash;
typedef QList<Sheet*> SheetList;
// (position in the project's sheet list, or -1 for a sheet not in it; sheet)
typedef QList<QPair<int, Sheet*>> SheetIndexList;

// The user's document: one product made of ordered sheets, with its chosen product attributes.
// It is the root of its model tree: every change below it reaches onPropertyDidChange, becomes
// one undo step and marks the project dirty. An ordinary project owns its container; a template
// project of a theme pack uses the pack's container, registry, watcher and dirty flag.
class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(QDateTime creationDate READ creationDate)
    Q_PROPERTY(QDateTime lastModificationDate READ lastModificationDate)
    Q_PROPERTY(Version version READ version)
    Q_PROPERTY(SheetList sheets READ sheets)
    Q_PROPERTY(Sheet* currentSheet READ currentSheet WRITE setCurrentSheet)
    Q_PROPERTY(Product* product READ product WRITE setProduct)
    Q_PROPERTY(QString usedThemePackProjectId READ usedThemePackProjectId WRITE setUsedThemePackProjectId)
    Q_PROPERTY(bool attributeChanged READ attributeChanged WRITE setAttributeChanged)
    Q_PROPERTY(QString usedThemePackPreset READ usedThemePackPreset WRITE setUsedThemePackPreset)
    Q_PROPERTY(bool autoLayoutActive READ autoLayoutActive WRITE setAutoLayoutActive)
    Q_PROPERTY(bool wasRestored READ wasRestored WRITE setWasRestored)
    Q_PROPERTY(QStringList favoriteImageIds READ favoriteImageIds WRITE setFavoriteImageIds)
    Q_PROPERTY(double tabStopDistance READ tabStopDistance)

public:
    // A new, empty project; with a theme pack, a template project of that pack, without a container.
    explicit Project(ThemePack* pack = nullptr);
    // A project over an open container, which it takes over.
    explicit Project(DbFile* dbFile);
    ~Project() override;

    // Null with the container's error text when the file cannot be created.
    static Project* projectFromProduct(Product* product, bool withoutSheets, QString* error);
    static Project* projectFromThemePack(const QString& documentId, ThemePack* pack, QString* error);
    static Project* projectFromThemePackProject(Product* product, Project* themePackProject, bool forAutoFill,
                                                int pageCount, int itemsPerPage,
                                                const AttributeHash* attributes, QString* error);
    // A dirty copy with a new id, as a template project of the pack; this project is unchanged.
    Project* toThemePackProject(ThemePack* pack) const;
    // The attributes chosen before creation, then the turned sheet of wall pictures.
    void postCreateWithAttributes(const AttributeHash& attributes);

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Reference lines, kept per sheet type outside the observer tree.
    void addReferenceLine(Sheet::Type type, ReferenceLine* line);
    void removeReferenceLine(ReferenceLine* line);
    // The lines a sheet of the type shows: inner pages share theirs, folded cards show two kinds.
    QList<ReferenceLine*> referenceLines(Sheet::Type type) const;

    // The largest sheet width and the largest sheet height; (0, 0) without sheets.
    QSizeF maximumSheetBounds() const;
    // The stored "productId" named no catalogue product: the project is not to be opened or saved.
    bool hasUnknownProduct() const { return mUnknownProduct; }
    // Raises an older version to the threshold and marks the project modified; false otherwise.
    bool shouldUpgradeToVersion(const Version& threshold);
    // Brings content of older versions into the current form, repairs text fonts, then saves a
    // modified project over its own writable file.
    void upgradeToCurrentVersion(const QDomElement& element);
    void finishUpgrade();
    // Images: which photos the project shows, its favourites, ratings and stored images
    // Deletes the stored images nothing shows, in one transaction.
    void removeUnusedImages();

    // The use of each image unique id (in a project made for an automatic fill, of each chosen
    // link's URL text), built on the first query after the ids may have changed.
    int imageUniqueIdUsedCount(const QString& uniqueId) const;
    QList<ImageItem*> imageUniqueIdUsedImageItems(const QString& uniqueId) const;
    QSet<QString> usedImageUniqueIds() const;
    void ensureRatings() const;
    void clearImageIdCache();
    // Tells listeners to refresh their marks of used photos.
    void refreshUsedImages();

    virtual QList<LinkInformation> autoFillList() const { return mAutoFillList; }
    // Announces the URLs that entered or left the list.
    void setAutoFillList(const QList<LinkInformation>& links);
    virtual QList<ImageRating> imageRatings() const { return mImageRatings; }
    void setImageRatings(const QList<ImageRating>& ratings) { mImageRatings = ratings; }
    // Toggles a favourite; no undo step.
    void updateImageIsFavorite(const QString& uniqueId);

    // The pictures of items, once per image, for the clipboard.
    QList<ImageRaw> imageRawDataList(const QList<ImageItem*>& items) const;
    // Stores the pictures of pasted items in one transaction: for each id a record claims, the id
    // the container gave its bytes, empty where they could not be stored.
    QHash<QString, QString> setImageRawDataList(const QList<ImageRaw>& list);
    // Stores the pictures and points the photo boxes among the pasted items (groups included) at
    // what was stored: a box whose picture could not be stored keeps its frame and style but no
    // photo. Returns how many boxes lost their photo.
    int storePastedImages(const QList<ImageRaw>& list, const QList<Item*>& items);

    QList<ImageItem*> imageItemsForHashes(const QList<QString>& imageIds) const override;
    QString initialDocumentName() const override;

    // Creates the undo stacks, connects the project's own reaction to changes, then lets every
    // sheet and the design style set up their observations.
    void setupCustomObservations() override;

    virtual QDateTime creationDate() const { return mCreationDate; }
    virtual QDateTime lastModificationDate() const { return mLastModificationDate; }
    virtual Version version() const { return mVersion; }
    virtual SheetList sheets() const { return mSheets; }
    virtual Sheet* currentSheet() const { return mCurrentSheet; }
    virtual void setCurrentSheet(Sheet* sheet);
    virtual Product* product() const { return mProduct; }
    virtual void setProduct(Product* product) { mProduct = product; }
    virtual QString usedThemePackProjectId() const { return mUsedThemePackProjectId; }
    virtual void setUsedThemePackProjectId(const QString& id);
    bool attributeChanged() const { return mAttributeChanged; }
    virtual void setAttributeChanged(bool changed) { mAttributeChanged = changed; }
    QString usedThemePackPreset() const { return mUsedThemePackPreset; }
    virtual void setUsedThemePackPreset(const QString& preset) { mUsedThemePackPreset = preset; }
    virtual bool isFormatChange() const { return mIsFormatChange; }
    virtual bool autoLayoutActive() const { return mAutoLayoutActive; }
    bool wasRestored() const { return mWasRestored; }
    virtual void setWasRestored(bool restored) { mWasRestored = restored; }
    QStringList favoriteImageIds() const { return mFavoriteImageIds; }
    virtual void setFavoriteImageIds(const QStringList& ids) { mFavoriteImageIds = ids; }
    virtual double tabStopDistance() const { return mTabStopDistance; }

    int countImagesWithAutoLayout() const { return mCountImagesWithAutoLayout; }
    virtual void setCountImagesWithAutoLayout(int count) { mCountImagesWithAutoLayout = count; }
    int countImagesWithoutAutoLayout() const { return mCountImagesWithoutAutoLayout; }
    virtual void setCountImagesWithoutAutoLayout(int count) { mCountImagesWithoutAutoLayout = count; }

    // Attributes
    AttributeValue attribute(const char* const& kind) const;
    void setAttribute(const char* const& kind, const AttributeValue& value);
    void setChangedAttribute(const char* const& kind, const AttributeValue& value);
    const AttributeHash& changedAttributes() const { return mChangedAttributes; }
    // A copy of the attribute table.
    AttributeHash attributeHash() const { return mAttributes; }
    QString localizedAttributeName(const char* const& kind) const;

    // The items of class T (with a name, of exactly that class) on all sheets, in sheet order.
    template <class T>
    QList<T*> itemsOfType(const QString& className = QString()) const
    {
        QList<T*> found;
        for (Sheet* sheet : mSheets)
            found += sheet->itemsOfType<T>(className);
        return found;
    }

    // The sheet list; with the undo stack locked these change the list directly.
    void insertSheets(int index, const QList<Sheet*>& sheets);
    void appendSheets(const QList<Sheet*>& sheets);
    void insertSheets(const SheetIndexList& sheets);
    void removeSheets(const QList<Sheet*>& sheets);
    void removeSheets(const SheetIndexList& sheets);
    // Moves the sheets as one block in front of index; moved tells whether the order changed.
    void moveSheets(int index, const QList<Sheet*>& sheets, bool* moved);
    // Each (target, sheet) in turn; reverse receives the pairs that restore the former order.
    void moveSheets(const SheetIndexList& sheets, SheetIndexList* reverse);
    SheetIndexList createSheetIndexList(const QList<Sheet*>& sheets) const;
    // The sheets in the order of their positions; sheets not in the project first.
    QList<Sheet*> sortedSheetList(const QList<Sheet*>& sheets) const;
    // The pages of the given sheets together.
    static int pageCount(const QList<Sheet*>& sheets);
    Sheet* setupDefaultSheets();
    // The sheets of other, each remade by this product in its own kind.
    void setupSheetsFromOtherProject(Project* other);
    // A new sheet of the product at index, filled unless withoutFill; null outside the move range.
    Sheet* insertDefaultSheetAt(int index, bool withoutFill);
    // count new sheets as one step; empty outside the move range or past the page limits.
    QList<Sheet*> insertDefaultSheetsAt(int index, int count);

    // The rules of the sheet list; the changing operations above do not check them.
    // (first, last) insertion positions within which sheets may go, both inclusive.
    QPair<int, int> sheetMoveRange() const;
    bool hasFixedSheetOrder() const;
    bool canChangeIndicesOfSheets(const QList<Sheet*>& sheets) const;
    bool canMoveSheets(const QList<Sheet*>& sheets, int index) const;
    bool canRemoveSheets(const QList<Sheet*>& sheets) const;
    // With no sheets given: whether new sheets (one, or a page step) may be added.
    bool canAddSheets(const QList<Sheet*>& sheets, int index, bool singleSheet) const;
    // Where a new sheet after the given one goes; -1 when none may be added.
    int indexForAddingSheet(Sheet* after, bool singleSheet) const;

    Calendar* calendar() const;
    Pagination* pagination() const;
    ProjectDesignStyle* designStyle() const;
    QUndoStack* textUndoStack() const { return mTextUndoStack; }
    MagneticGridDefinition sheetGrid() const { return mSheetGrid; }
    MagneticGridDefinition coverGrid() const { return mCoverGrid; }
    DataTypes::AdventCalendarMode adventCalendarMode() const { return mAdventCalendarMode; }

    // Items of advent calendars cannot be edited outside the theme-pack edition.
    bool isItemReadOnly() const;

    // Settings and ordering questions
    // Replaces the user's grid of covers or of inner sheets; no undo step.
    void updateUserMagneticGridDefinition(const MagneticGridDefinition& definition, bool forCover);
    // The user's grid of the sheet's kind, or the product's when the user's is empty.
    MagneticGridDefinition magneticGridForSheet(const Sheet* sheet) const;
    // Not stored; announced on every call so that the scene repaints.
    void setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode mode);
    DataTypes::AdventCalendarMode adventCalendarDisplayMode() const { return mAdventCalendarMode; }
    void applyThemePackPreset(ThemePackPreset* preset);
    // Every sheet, with its items, takes the design style.
    void updateProjectDesignStyle();
    // Attaches the style as the project's design style.
    void setDesignStyle(ProjectDesignStyle* style);
    // Attaches the calendar as the project's calendar.
    void setCalendar(Calendar* calendar);
    // Every box showing that image; used when an image from a theme pack must stay unoptimised.
    void updateOptimizeImageInPdf(const QString& imageId, bool optimize);
    // Set by the editor view while it zooms; boxes then draw from cached pixmaps.
    bool isDrawingViewScaling() const { return mIsDrawingViewScaling; }
    // Reported as a change without an undo step; the dirty state ignores it.
    void setIsDrawingViewScaling(bool scaling);
    // Whether the shown name comes from the product title (a file not saved by the user yet).
    bool hasProductTitleName() const;
    // Whether the order wizard may offer a gift box, or the shared-project option.
    bool canAddGiftBox() const;
    bool canAddSharedProjectOption() const;
    bool isServerImageEnhancementEnabled() const;
    // The pack whose template project this project uses, or null.
    ThemePack* usedThemePack() const;
    Project* usedThemePackProject() const;
    // The pack this project is a template project of, or null for ordinary projects.
    ThemePack* owningThemePack() const { return mOwningThemePack; }

    // Dirty flag, saving, container
    void setIsDirty(bool dirty) override;
    bool save() override;
    // Saves a dirty project that has a file of its own, and drops the stored thumbnail.
    void autoSave();
    // Stores a thumbnail of the first sheet; its id, or empty when none was made.
    QString ensureThumbnail();
    QString thumbnailImageId() const override;
    DbFile* dbFile() const override;
    ImageManager* imageManager() const override;
    AsyncWatcher* watcher() const override;
    bool canAddToCart() const override;
    QList<AlbumKey> albums() const override;
    void addAlbum(const AlbumKey& key) override;
    void removeAlbum(const AlbumKey& key) override;
    void cancelBackgroundWork();

protected:
    bool isOpenable() const override { return !mUnknownProduct; }
    QString notOpenableText() const override;
    void didLoadFromBackup() override;

public:
    void closeDatabase(bool vacuum);

    // Background jobs on the project's watcher; each returns its runner, cancelled through
    // AsyncRunner::cancelRequested().
    AutoFillRunner* applyAutoFill(const AutoFillPayload& payload);
    FormatChangeRunner* applyFormatChange(const FormatChangePayload& payload);
    OrientationChangeRunner* applyOrientationChange(const OrientationChangePayload& payload);
    PdfRenderRunner* renderPdf(const PdfRenderPayload& payload);
    // Job bodies, called by the runners on their pool thread; model work runs on the GUI thread.
    bool applyAutoFillPrivate(AutoFillPayload& payload);
    bool applyFormatChangePrivate(const FormatChangePayload& payload);
    // The print files of an order (results in the payload's render record).
    void renderPdfPrivate(PdfRenderPayload& payload);
    // The preview PDF: one A2 page per sheet.
    void renderPdfPreviewPrivate(PdfRenderPayload& payload);
    // A job that was cancelled: the default sheets again and, for a format change, the source's albums.
    void restoreAfterCancelledJob(Project* albumSource);
    // Gives every sheet a layout of the template project as one undo step; the sheets are worked
    // one per event-loop pass, so this returns at once. The flag is not used.
    bool changeThemePack(Project* themePackProject, bool);
    // Puts the photos into the image boxes in sheet order as one undo step, one sheet per pass.
    void updateWithLinkList(const QList<LinkInformation>& links);

public Q_SLOTS:
    // Collects changed ids; one uniqueImageIdsChanged per pass of the event loop.
    void emitUniqueImageIdsChanged(QSet<QString> uniqueImageIds);
    void transportToThread(QThread* dest);
    void transportToThread();
    // No undo step: an analytics event, the dirty flag and an announcement for the scene.
    virtual void setAutoLayoutActive(bool active);

Q_SIGNALS:
    void albumsChanged() override;
    void imageFillFinished();
    void currentSheetChanged();
    void willModifySheetList();
    void didModifySheetList(SheetIndexList sheets, DataTypes::ContainerModifyCommand cmd);
    void uniqueImageIdsChanged(QSet<QString> changedUniqueImageIds);
    void pageNumberStringsChanged();
    void contentOfItemsChanged();
    void thempackChanged();
    void textUndoRedoChanged();
    void orientationChanged();
    void longRunningProcessStarted(QString processText);
    void longRunningProcessStep(double step);
    void longRunningProcessFinished();

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);
    void emitContentOfItemsChanged();
    void onContentOfItemsChangedPrivate();
    void onUniqueImageIdsChangedPrivate();

private:
    void deleteAllSheets();
    void readAttributes(const QDomElement& element, QString* replacementTexture);
    void readAlbumKeys(const QDomElement& element);
    void readGrid(const QDomElement& element, MagneticGridDefinition* grid, const MagneticGridDefinition& productGrid);
    static void writeGrid(QDomElement& element, const MagneticGridDefinition& grid);
    // The pairs that can be applied in turn; the others are logged and left out.
    SheetIndexList validSheetPairs(const SheetIndexList& sheets, DataTypes::ContainerModifyCommand command) const;
    QSet<QString> imageUniqueIdsOfSheet(const Sheet* sheet) const;
    // Replaces the first sheet by a new one of the same kind turned by a quarter.
    void replaceFirstSheetTurned(Sheet* turned);
    // Families the font table lacks become the fallback; styles a family lacks are dropped.
    void repairTextFonts();
    // The photos of an automatic fill, registered and measured; those that are no image left out.
    // Their face scans go into the batch, when one is given, and run while the fill goes on.
    AssetInformationList registerAutoFillAssets(const QList<LinkInformation>& links,
                                                const std::function<bool()>& cancelled,
                                                FaceScanBatch* faceScans = nullptr) const;
    // The end of a completed fill or format change: spine, unused images, observations.
    void finishFilledProject();

    ThemePack* mOwningThemePack = nullptr;
    QDateTime mCreationDate;
    QDateTime mLastModificationDate;
    Version mVersion;
    SheetList mSheets;
    QPointer<Sheet> mCurrentSheet;
    Product* mProduct = nullptr;
    QString mUsedThemePackProjectId;
    bool mAttributeChanged = false;
    QString mUsedThemePackPreset;
    bool mAutoLayoutActive = false;
    bool mWasRestored = false;
    QStringList mFavoriteImageIds;
    double mTabStopDistance = 20.0;
    bool mIsFormatChange = false;
    int mCountImagesWithAutoLayout = 0;
    int mCountImagesWithoutAutoLayout = 0;
    AttributeHash mAttributes;
    AttributeHash mChangedAttributes;
    QUndoStack* mTextUndoStack = nullptr;
    QSet<QString> mPendingChangedImageIds;
    bool mContentChangePending = false;
    bool mImageIdsChangePending = false;
    bool mCreatedForAutoFill = false;
    int mItemsPerPage = -1;
    int mCreationPageCount = -1;
    MagneticGridDefinition mSheetGrid;
    MagneticGridDefinition mCoverGrid;
    QPointer<Calendar> mCalendar;
    bool mIsDrawingViewScaling = false;
    QPointer<Pagination> mPagination;
    QPointer<ProjectDesignStyle> mDesignStyle;
    DataTypes::AdventCalendarMode mAdventCalendarMode = DataTypes::AdventNormal;
    QList<LinkInformation> mAutoFillList;
    QList<ImageRating> mImageRatings;
    struct ImageUsage {
        int count = 0;
        QList<QPointer<ImageItem>> items;
    };
    // Empty until first needed; dropped when the used ids may have changed.
    mutable QHash<QString, ImageUsage> mImageUsage;
    QMap<int, QList<ReferenceLine*>> mReferenceLines;
    bool mUnknownProduct = false;
    // Reading met content this program cannot read: nothing may be dropped on its own.
    bool mKeepUnreadContent = false;
    // Raised when background work is cancelled: sheet slices of an older value stop.
    int mSliceEpoch = 0;
};

Q_DECLARE_METATYPE(SheetIndexList)
