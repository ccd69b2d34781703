#pragma once

#include "app/DataTypes.h"
#include "model/themepacks/AutoFillSettings.h"
#include "model/themepacks/BackgroundImageInfo.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePack.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

class AssetInformationList;
class BackgroundImageItem;
class Document;
class ImageItem;
class Item;
class ItemStyle;
class Product;
class Project;
class TextItem;

typedef QList<Sheet*> SheetList;

// Lays out sheets of a project after the layout sheets of a template project. A short-lived
// object made for one operation; it must not outlive its template project.
class ThemePackSheetApplier
{
public:
    // Template sheets by layout kind, in the template project's sheet order.
    typedef QMap<ThemePack::ThemePackElementType, QList<Sheet*>> TypedSheetHash;

    enum BoxOrientation { Portrait, Landscape, Square };

    // One candidate layout: one template sheet, or a pair for the left and right halves.
    class SheetCombination
    {
    public:
        SheetCombination(Sheet* sheet, bool isCover);
        SheetCombination(Sheet* sheet, Sheet* secondSheet, bool isCover);

        void setup();
        int imageSlots() const { return portraitSlots + landscapeSlots + squareSlots; }

        bool isPair = false;
        Sheet* sheet = nullptr;
        Sheet* secondSheet = nullptr;
        bool isCover = false;
        int portraitSlots = 0;
        int landscapeSlots = 0;
        int squareSlots = 0;
        int textSlots = 0;
    };

    // The boxes already on a target sheet, image boxes widest first. Owns nothing.
    class SheetInfo
    {
    public:
        explicit SheetInfo(Sheet* sheet);

        int imageItemCount() const { return portraitItems.size() + landscapeItems.size() + squareItems.size(); }

        Sheet* sheet = nullptr;
        QList<ImageItem*> portraitItems;
        QList<ImageItem*> landscapeItems;
        QList<ImageItem*> squareItems;
        QList<TextItem*> textItems;
    };

    // How well a candidate takes a list of photos; does not own the combination.
    class FillSortValue
    {
    public:
        explicit FillSortValue(SheetCombination* combination);

        void calculate();
        // Highest score first.
        static bool bestCombinationSorter(const FillSortValue* first, const FillSortValue* second);

        SheetCombination* combination = nullptr;
        int portraitAssets = 0;
        int landscapeAssets = 0;
        int squareAssets = 0;
        double ratio = 0.0;
        double score = 0.0;
    };

    // Whether a candidate offers as many boxes as a sheet holds.
    class ExchangeSortValue
    {
    public:
        ExchangeSortValue(SheetCombination* combination, SheetInfo* sheetInfo);

        void calculate();
        // Fitting candidates first.
        static bool bestCombinationSorter(const ExchangeSortValue* first, const ExchangeSortValue* second);

        SheetCombination* combination = nullptr;
        SheetInfo* sheetInfo = nullptr;
        int imageDifference = 0;
        int textDifference = 0;
        bool fits = false;
    };

    // The background state of a sheet that a format change reads.
    class SheetBackgroundInfo
    {
    public:
        explicit SheetBackgroundInfo(Sheet* sheet);

        Sheet* sheet = nullptr;
        Project* project = nullptr;
        Sheet::Type type = Sheet::DoublePage;
        int mode = Sheet::MultipleBackgroundMode;
        int backgroundColorMode = 0;
        QMap<DataTypes::BackgroundPosition, BackgroundImageItem*> items;
        QMap<DataTypes::BackgroundPosition, QColor> colours;
        bool singleBackground = false;
        bool singleColour = false;
    };

    ThemePackSheetApplier(Project* themePackProject, Project* project);
    virtual ~ThemePackSheetApplier();
    ThemePackSheetApplier(const ThemePackSheetApplier&) = delete;
    ThemePackSheetApplier& operator=(const ThemePackSheetApplier&) = delete;

    // The applier the project works with; a factory set by the caller replaces the plain one.
    using Factory = std::function<ThemePackSheetApplier*(Project* templateProject, Project* project)>;
    static std::unique_ptr<ThemePackSheetApplier> create(Project* templateProject, Project* project);
    static void setFactory(Factory factory);

    static TypedSheetHash createTypedSheets(Project* project);
    static TypedSheetHash createTypedSheets(const SheetList& sheets, Product* product);

    // Keeps only the template sheets of that element id; call it before the first choice.
    virtual void filterSheetsByThemePackElementId(const QString& id);
    // Lays a sheet out without photos; false when no layout fits.
    virtual bool fill(Sheet* sheet);
    // Lays the sheet out for the remaining assets and takes the ones it places off the list.
    virtual bool fill(Sheet* sheet, AssetInformationList& assets, const AutoFillSettings& settings);
    // Copies the source sheet's backgrounds and user-layer items onto the target sheet.
    virtual void clone(Sheet* source, Sheet* target, Project* sourceProject);
    // Carries the spine text and its style from an old cover to the new one, with the embossing.
    virtual void copySpineStyleFormatChange(Sheet* source, Sheet* target, Project* sourceProject);

    Project* targetProject() const { return mTargetProject; }
    Project* themePackProject() const { return mThemePackProject; }
    virtual int maxImagesPerPage() const { return mMaxImagesPerPage; }
    const TypedSheetHash& typedSheets() const { return mTypedSheets; }

    // The boxes that layouts work with: items of exactly these classes, through layers and groups.
    static QList<ImageItem*> imageBoxes(const Sheet* sheet);
    static QList<TextItem*> textBoxes(const Sheet* sheet);
    static BoxOrientation orientationOfBox(const QSizeF& size);
    // Photos are classed by the ratio alone: square only when it is 1.
    static BoxOrientation orientationOfAsset(double aspectRatio);

    // The candidates for a target sheet of that type, built once per type.
    QList<SheetCombination*> combinationList(Sheet::Type type) const;
    SheetCombination* findBestCombination(Sheet* sheet, const AssetInformationList& assets,
                                          const AutoFillSettings& settings) const;
    // The most photos one layout takes on a sheet of the type under these settings.
    virtual int largestLayout(Sheet::Type type, const AutoFillSettings& settings) const;
    // Best first; the caller deletes the values, the applier keeps their combinations.
    QList<FillSortValue*> allCombinationsForAutoLayout(const AssetInformationList& assets,
                                                       ThemePack::ThemePackElementType type) const;
    SheetCombination* findBestCombinationForAutoLayout(Sheet* sheet, const AssetInformationList& assets,
                                                       ThemePack::ThemePackElementType type) const;
    QList<Sheet*> sortedTypedSheets(const AssetInformationList& assets, ThemePack::ThemePackElementType type);
    SheetCombination* findBestCombinationForExchange(SheetInfo* info) const;
    // The candidate that exchange applies to the sheet, or null.
    SheetCombination* combinationForExchange(SheetInfo* info, bool keepLayout) const;
    virtual void exchange(Sheet* sheet, bool keepLayout);
    // With keepLayout the sheet keeps its boxes and takes the layout's styles; else it is rebuilt.
    void exchangeLayout(SheetInfo* info, SheetCombination* combination, bool keepLayout);

    // Laying out. Every caller runs these inside one undo macro of the target project.
    // The photos placed are taken off the front of assets.
    bool fillAutoLayout(Sheet* sheet, ThemePack::ThemePackElementType type, AssetInformationList& assets);
    void fillWithSheet(Sheet* sheet, Sheet* templateSheet, ThemePack::ThemePackElementType type,
                       bool keepItemStyles, bool useTemplateStyle);
    void copyUserLayerItems(Sheet* sheet, Sheet* templateSheet, ThemePack::ThemePackElementType type,
                            bool keepItemStyles, bool useTemplateStyle);
    // Gives target the geometry of source (a new clone of source when target is null); with
    // mirror, mirrored about the vertical centre line of the sheet; turned for projects of
    // switched orientation. The result joins no layer.
    static Item* createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target);
    // The same with the source's geometry first carried through the map (a layout made for a
    // sheet of another size).
    static Item* createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target, const QTransform& map);
    // Carries the trim of a layout sheet made for another product onto the trim of a target
    // sheet; the identity for the same product or alike trims. Before any turn of a project of
    // switched orientation.
    static QTransform layoutMap(const Sheet* templateSheet, const Sheet* sheet);
    void applyAssets(Sheet* sheet, AssetInformationList& assets, ThemePack::ThemePackElementType type);
    // Puts photos into boxes pairwise from the front (or the back), using up both; the pairs placed.
    static int assign(AssetInformationList& assets, QList<ImageItem*>& boxes, bool fromBack);
    void reorderPhotoStripBorders(Sheet* sheet, ThemePack::ThemePackElementType type);
    static void copySpineStyle(Sheet* templateSheet, Sheet* sheet);
    // The style copies that assets carry; those no box took over (no parent) are deleted, each once.
    static QList<ItemStyle*> stylesOf(const AssetInformationList& assets);
    static void deleteUnplacedStyles(const QList<ItemStyle*>& styles);
    // The settings of a fill without photos for a product type.
    static AutoFillSettings fillSettings(int productType);

    // Carrying a sheet of sourceProject over to a sheet of the target project in another format.
    void applyBackgrounds(Sheet* source, Sheet* target, Project* sourceProject);
    void cloneUserLayerItems(Sheet* target, Sheet* source, Project* sourceProject);
    // A new empty sheet that can hold a layout of the kind for the product, owned by the caller.
    static Sheet* createSheet(ThemePack::ThemePackElementType type, Product* product);
    static void cloneBackgrounds(ThemePack::ThemePackElementType type, Sheet* source, Sheet* target);
    // Stores the area of source as an empty layout on target; false for a missing sheet.
    static bool applyClonedLayout(ThemePack::ThemePackElementType type, Sheet* source, Sheet* target);

    // Backgrounds and colours.
    static BackgroundImageInfo backgroundImageHash(Sheet* sheet, DataTypes::BackgroundPosition position,
                                                   bool useThemePackBackground);
    static bool applyBackgroundIfExists(Sheet* sheet, DataTypes::BackgroundPosition position,
                                        BackgroundImageInfo info, Document* source, Document* target);
    bool applyBackgroundIfExists(Sheet* sheet, DataTypes::BackgroundPosition position, BackgroundImageInfo info);
    void applyBackgroundFilter(BackgroundImageInfo info, Sheet* source, Sheet* target,
                               DataTypes::BackgroundPosition position);
    static bool copyBackground(Sheet* source, DataTypes::BackgroundPosition sourcePosition, Sheet* target,
                               DataTypes::BackgroundPosition targetPosition);
    void applyBackgrounds(Sheet* sheet, SheetCombination* combination, bool useThemePackBackground);
    static void applyFromThemePack(ThemePack::ThemePackElementType type, Sheet* templateSheet, Sheet* sheet,
                                   bool useTemplateColours);

private:
    void setupSheetLists();
    void fillWithCombination(Sheet* sheet, SheetCombination* combination, AssetInformationList& assets);
    int productType() const;

    Project* mTargetProject = nullptr;
    Project* mThemePackProject = nullptr;
    int mMaxImagesPerPage = 0;
    TypedSheetHash mTypedSheets;
    // Built on demand by the const choosing operations.
    mutable QMap<Sheet::Type, QList<SheetCombination*>> mCombinationCache;
    // Candidates of automatic layouts, kept out of the cache.
    mutable std::vector<std::unique_ptr<SheetCombination>> mAutoLayoutCombinations;
};
