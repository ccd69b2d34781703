#pragma once

#include "app/DataTypes.h"
#include "images/EmptyImageHashProvider.h"
#include "model/page/Layer.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/catalogue/Product.h"
#include "model/persistence/PropertyObserver.h"
#include "model/themepacks/ThemePackElement.h"
#include "model/styles/UseOwnPropertyEnum.h"
#include "view/scene/PaintContextType.h"
#include "view/scene/SheetGraphicsProvider.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>

class AssetInformationList;
class BackgroundImageItem;
class Document;
class ImageItem;
class MagnetDefinition;
class Pagination;
class GraphicsScene;
class Project;
class ProjectDesignStyle;
class ThemePackPreset;
class ThemePackSheetApplier;

// The colour of each background position of a sheet.
typedef QMap<DataTypes::BackgroundPosition, QColor> BackgroundColorMap;

// One spread or page of a project: three layers of items (background, current, foreground,
// bottom to top), one background item per background position, background colours and the
// page-number flags and colours.
class Sheet : public PropertyObserver, public ThemePackElement, public SheetGraphicsProvider
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/project/Project.h")
    Q_PROPERTY(int mode READ mode WRITE setMode)
    Q_PROPERTY(int backgroundColorMode READ backgroundColorMode WRITE setBackgroundColorMode)
    Q_PROPERTY(Sheet::Type type READ type WRITE setType)
    Q_PROPERTY(Project* project READ project WRITE setProject)
    Q_PROPERTY(QList<Layer*> layers READ layers)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(QRectF cropBox READ cropBox WRITE setCropBox)
    Q_PROPERTY(QString sheetId READ sheetId WRITE setSheetId)
    Q_PROPERTY(bool rightPaginationVisible READ rightPaginationVisible WRITE setRightPaginationVisible)
    Q_PROPERTY(bool leftPaginationVisible READ leftPaginationVisible WRITE setLeftPaginationVisible)
    Q_PROPERTY(QColor leftPaginationColor READ leftPaginationColor WRITE setLeftPaginationColor)
    Q_PROPERTY(QColor rightPaginationColor READ rightPaginationColor WRITE setRightPaginationColor)
    Q_PROPERTY(QString usedThemePackPreset READ usedThemePackPreset WRITE setUsedThemePackPreset)
    Q_PROPERTY(QString themepackSheetHash READ themepackSheetHash WRITE setThemepackSheetHash)
    Q_PROPERTY(UseOwnPropertyEnum useOwnProperty READ useOwnProperty WRITE setUseOwnProperty)
    Q_PROPERTY(BackgroundColorMap backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(BackgroundColorMap originalBackgroundColor READ originalBackgroundColor WRITE setOriginalBackgroundColor)

public:
    // Fixed to int: a type read from a file may lie outside the list.
    enum Type : int {
        CoverSheet = 0,
        FirstPage = 1,
        DoublePage = 2,
        LastPage = 3,
        CalenderCover = 4,
        CalenderPage = 5,
        FirstAndLast = 6,
        Canvas = 7,
        Poster = 8,
        Acryl = 9,
        BackCoverSheet = 10,
        SingleCoverSheet = 11
    };
    Q_ENUM(Type)

    enum BackgroundMode {
        MultipleBackgroundMode = 0,
        SingleBackgroundMode = 1
    };
    Q_ENUM(BackgroundMode)

    explicit Sheet(QObject* parent = nullptr);
    ~Sheet() override;

    void setupCustomObservations() override;
    virtual int mode() const { return mMode; }
    virtual void setMode(int mode);
    virtual int backgroundColorMode() const { return mBackgroundColorMode; }
    virtual void setBackgroundColorMode(int mode);
    Type type() const { return mType; }
    virtual void setType(Type type) { mType = type; }
    virtual QList<Layer*> layers() const { return mLayers; }
    virtual QSizeF size() const { return mSize; }
    virtual void setSize(const QSizeF& size);
    QRectF cropBox() const { return mCropBox; }
    virtual void setCropBox(const QRectF& cropBox) { mCropBox = cropBox; }
    QString sheetId() const { return mSheetId; }
    virtual void setSheetId(const QString& id) { mSheetId = id; }
    virtual bool rightPaginationVisible() const { return mRightPaginationVisible; }
    virtual void setRightPaginationVisible(bool visible);
    virtual bool leftPaginationVisible() const { return mLeftPaginationVisible; }
    virtual void setLeftPaginationVisible(bool visible);
    virtual QColor leftPaginationColor() const { return mLeftPaginationColor; }
    virtual void setLeftPaginationColor(const QColor& color);
    virtual QColor rightPaginationColor() const { return mRightPaginationColor; }
    virtual void setRightPaginationColor(const QColor& color);
    QString usedThemePackPreset() const { return mUsedThemePackPreset; }
    virtual void setUsedThemePackPreset(const QString& preset) { mUsedThemePackPreset = preset; }
    virtual QString themepackSheetHash() const { return mThemepackSheetHash; }
    // With parse, the text also fills the theme-pack sheet id table.
    void setThemepackSheetHash(const QString& text, bool parse = true);
    virtual UseOwnPropertyEnum useOwnProperty() const { return mUseOwnProperty; }
    virtual void setUseOwnProperty(UseOwnPropertyEnum flags);
    BackgroundColorMap backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const BackgroundColorMap& colors);
    BackgroundColorMap originalBackgroundColor() const { return mOriginalBackgroundColor; }
    void setOriginalBackgroundColor(const BackgroundColorMap& colors);
    // One position's colour: a page colour clears the whole-sheet colour and the other way round;
    // with setColorMode the matching colour mode is set too.
    void setBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color, bool setColorMode);
    // The colours after one position takes its colour, by the rule above; the page flags say which
    // page colours exist, colorMode receives the mode that goes with the position.
    static BackgroundColorMap withBackgroundColor(const BackgroundColorMap& colors,
                                                  DataTypes::BackgroundPosition position, const QColor& color,
                                                  bool hasLeftPage, bool hasRightPage, int* colorMode);
    // Takes the design style's colours and colour mode and drops the sheet's own colours; with
    // force every layer and item follows the design style too.
    void updateProjectDesignStyle(ProjectDesignStyle* style, bool force);
    void applyThemePackPreset(ThemePackPreset* preset);
    // Tells the magnet display to rebuild the grid from the project's definitions.
    void triggerMagneticGridRecreation();

    virtual void init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox);
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    virtual void setProject(Project* project);
    virtual QString pageNumberString() const;
    // Turns the sheet between portrait and landscape, with its background and current-layer items.
    virtual void switchSheetOrientation();
    virtual bool canAddStickers() const;
    virtual QRectF backgroundRect(DataTypes::BackgroundPosition position) const;
    // User coordinates start at the crop box's top-left corner.
    virtual QPointF itemUserCoordinateOffset() const;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;
    // Printed pages of the sheet.
    virtual int pageCount() const;
    // One caption per place of the sheet; none in the base.
    virtual QMap<DataTypes::Location, QString> pageDescriptions() const;
    virtual QSizeF pdfPageSize() const;
    virtual QRectF pdfPageRect(int page) const;
    virtual bool needsToDrawBarcode() const;
    // Whether the sheet may take a theme-pack layout of that element type.
    virtual bool canChangeThemePack(int type) const;
    virtual QRectF paintBoundingRect() const;
    // The area item positions are kept in: the sheet grown by 30 on every side.
    virtual QRectF itemExtentBox() const;
    // Grid areas: key 0 the left area (or the only one), key 1 the right area.
    virtual QHash<int, QRectF> magneticGridsBoundingRects() const;
    // Rectangles that count as grid cells for snapping but never take new items.
    virtual QList<QRectF> magneticGridAdditionalSheetRects() const;
    // The sheet's own edge and centre snap lines.
    virtual void setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const;
    // Fits every background item to its position's rectangle, its picture centred and covering.
    void recalulatBackgroundGeometry();
    // The sheet rendered off screen into a picture of at most aspectSize (device independent
    // pixels); null for a size or a source rectangle that is not positive.
    virtual QImage createThumbnail(const QSizeF& aspectSize, PaintContextType context);
    virtual QImage createThumbnail(double side);
    // Hands out the image to paint a thumbnail of the given pixel size into, already transparent:
    // for instance a region of a larger, cleared picture. A null image, or one of another size or
    // format, and the thumbnail gets pixels of its own.
    using ThumbnailCanvas = std::function<QImage(const QSize& pixels)>;
    // As above, painted into what the canvas hands out.
    virtual QImage createThumbnail(const QSizeF& aspectSize, PaintContextType context, const ThumbnailCanvas& canvas);
    // How a layout would look on this sheet: the part sourceRect, fitted into size. With
    // mirrorLayout the current layer's items are shown mirrored and then restored unchanged.
    QPixmap createLayoutThumbnail(const QSizeF& size, const QRectF& sourceRect, Product::ProductType productType,
                                  bool mirrorLayout);

    Project* project() const;
    QRectF boundingRect() const;
    // Null when the sheet has no such layer (a sheet read without layers, a layer removed).
    Layer* backgroundLayer() const { return mBackgroundLayer; }
    Layer* currentLayer() const { return mCurrentLayer; }
    Layer* forgroundLayer() const { return mForegroundLayer; }
    void appendLayer(Layer* layer);
    void insertLayer(int index, Layer* layer);
    void removeLayer(Layer* layer);

    bool hasBackground(DataTypes::BackgroundPosition position) const;
    BackgroundImageItem* backgroundItem(DataTypes::BackgroundPosition position) const;
    void initBackgroundVisibility();
    QColor backgroundColor(DataTypes::BackgroundPosition position) const;
    QColor originalBackgroundColor(DataTypes::BackgroundPosition position) const;
    // Only at a position the sheet has; the spine's colour belongs to the spine's own item.
    void setOriginalBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color);
    // Own-colour flags: a set bit keeps the sheet's colour when the design style is applied again.
    bool getUseOwn(UseOwnPropertyEnum flags) const;
    void setUseOwn(UseOwnPropertyEnum flags, bool on);
    void resetUseOwn();
    bool getUseOwnBackgroundColor(DataTypes::BackgroundPosition position) const;
    // Each bit changes in a step of its own; callers wrap them in a macro when they need one.
    void setUseOwnBackgroundColor(DataTypes::BackgroundPosition position);
    void setUseOwnBackgroundColor(DataTypes::BackgroundPosition position, bool on);
    // The colour shown behind the item's top-left corner; transparent when a background picture
    // shows through. hasImage, when given, tells whether the background there has a picture.
    QColor backgroundColorBehindItem(const Item* item, bool* hasImage) const;
    // Shows the item's background and clears the backgrounds that would compete with it.
    void setActiveBackgroundImageItem(BackgroundImageItem* item);

    // Where the sheet stands in its project's list; -1 outside a project or its list.
    int sheetIndex() const;
    // The type of the project's product; 0 without a project.
    Product::ProductType productType() const;
    // The project's page-number settings when a number is to be drawn on this sheet, else null.
    // The numbers (-1 for none) go to the out-parameters that are given.
    Pagination* hasToDrawPagination(int* leftNumber, int* rightNumber) const;
    // One rectangle per printed page, and at least one.
    QList<QRectF> pdfPageRects() const;
    // Near the crop box's lower-left corner.
    QRectF barcodeRect() const;

    // A request to put an image into a background: named by an online photo id, else a URL, else
    // an image id with the document that holds it.
    struct BackgroundApplyType {
        DataTypes::BackgroundPosition position = DataTypes::FullPage;
        QUrl url;
        QString onlinePhotoId;
        QString imageId;
        Document* holdingDocument = nullptr;
        Document* receivingDocument = nullptr;
        bool async = false;
    };
    // The background item that takes the image, or null when nothing was applied.
    ImageItem* applyBackgroundImage(const Sheet::BackgroundApplyType& request);
    // Takes the colours, modes and background pictures of the other sheet.
    void copyBackground(Sheet* other);
    // Whether the view shows the hint for the first page of a new project.
    bool shouldShowFirstPageHint() const;

    QString themePackSheetId(int type) const;
    void setThemePackSheetId(int type, const QString& id);
    // The name of a template sheet: for the layout pack its element id, for photo prints and
    // strips the product's name of that id; empty otherwise.
    QString layoutName() const;
    // Renames a sheet of the layout pack and saves the pack; other sheets keep their name.
    void setLayoutName(const QString& name);

    // New items, magnetic grid and snapping (areas are visited by ascending key)
    // The cells of every grid area, each merged from columnSpan x rowSpan cells, optionally
    // followed by the additional sheet rectangles.
    QList<QRectF> magneticGridRects(bool withAdditionalSheetRects, int columnSpan, int rowSpan) const;
    virtual MagneticGridDefinition magneticGridDefinition() const;
    QColor magneticGridColor() const;
    // A quarter of the first grid area's width and height; both left as they are without one.
    void magneticGridMaxInsets(int* leftRightMax, int* topBottomMax) const;
    // Snap lines by the definition's mode; without an item view the sheet's and the items'.
    void setupMagnetDefinition(MagnetDefinition* definition) const;
    // At (0, 0): the size of the first 4 x 4 grid cell, else a quarter of the sheet.
    virtual QRectF rectForNewItem() const;
    // Moves rect to the first 2 x 2 grid cell no visible, movable item covers; false, rect
    // unchanged, when every place is taken.
    bool adjustNewItemRectPosToGrids(QRectF* rect) const;
    // The offset that keeps new items off earlier ones, stepping 8 down and right.
    QPointF cascadingDeltaForNewItemsRect(const QRectF& rect) const;
    // When true, new items are placed by the cascade alone.
    virtual bool useCustomCascadePosition() const;
    // The union of the items' unrotated rectangles; null for none.
    QRectF boundingRectForItems(const QList<Item*>& items) const;
    virtual int maxZValueForItem(Item* item) const;
    virtual int minZValueForItem(Item* item) const;

    // Layouts and automatic layout (element types as in ThemePack::ThemePackElementType)
    QList<int> possibleAutoLayoutTypes() const;
    // The items of the page area of the type: those over which at least half their width lies.
    QList<Item*> listForThemepackPage(int type, const QString& className) const;
    int themepackTypeForItem(Item* item) const;
    DataTypes::BackgroundPosition backgroundPosForItem(Item* item) const;
    // The area's image boxes, then its text boxes; each asset holds a copy of the box's style.
    AssetInformationList assetsForThemePackType(int type);
    // Dissolves the area's groups without undo steps.
    void destroyAllGroupsForThemepackType(int type);
    // Made from the master pack's template project for the product; null without one. The
    // caller owns it.
    ThemePackSheetApplier* createThemePackApplier() const;
    bool applyLayout(Sheet* layoutSheet, int type, bool keepItemStyles, bool useTemplateStyle);
    // Every element type of the sheet in turn; stops at the first failure.
    virtual bool applyAutoLayout();
    virtual bool applyAutoLayout(int type, AssetInformationList assets);
    // Removes the items and lays out again what remains when a photo or text box went.
    void removeItemsAndApplyAutoLayout(QList<Item*> items);
    // Control codes beside the sheet: 0-2 layout buttons, 3-5 automatic-layout arrows (left
    // page, whole sheet, right page).
    QList<int> layoutButtons() const;
    QString sheetTypeDescription() const;

    EmptyImageHashProvider* emptyImageHashProvider() { return &mEmptyImageHashProvider; }

    // The items of class T (and, with a name, of exactly that class name) on the sheet, layers
    // included: depth first, each object before its children.
    template <class T>
    QList<T*> itemsOfType(const QString& className = QString()) const
    {
        QList<T*> found;
        for (Layer* layer : mLayers)
            collectItemsOfType<T>(layer, className, found);
        return found;
    }

    QString debug() const;
    // The sheet's XML and its background colours, to the debug log only.
    void debugBackground() const;
    void debugBackgroundColors() const;
    // "file name, product title" of a project for log lines; "--, --" without one.
    static QString debugProjectText(const Project* project);

Q_SIGNALS:
    void magneticGridDefinitionChanged();

protected:
    // What automatic layout of the type places: the given assets, then the area's own, with an
    // empty text beside a lone photo on a calendar cover or a front cover.
    AssetInformationList autoLayoutAssets(int type, const AssetInformationList& assets);
    // (x, y, width, height) to (y, x, height, width): the box of the sheet turned by 90 degrees.
    static QRectF transposedRect(const QRectF& rect);

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                     QVariant newValue);
    virtual void onLongRunningProcessFinished();

protected:
    // The base rectangle for a new item with its centre at the sheet's centre.
    QRectF rectForNewItemCentred() const;
    // One background over the whole sheet, and none elsewhere.
    QRectF singleBackgroundRect(DataTypes::BackgroundPosition position) const;
    // Makes the views of the sheet's layers in that scene children of the sheet's new view.
    SheetGraphics* withLayerGraphics(SheetGraphics* graphics, GraphicsScene* scene) const;

private:
    friend class Layer;

    template <class T>
    static void collectItemsOfType(Item* item, const QString& className, QList<T*>& found)
    {
        T* match = qobject_cast<T*>(item);
        if (match && (className.isEmpty() || item->className() == className))
            found.append(match);
        for (Item* child : item->items())
            collectItemsOfType<T>(child, className, found);
    }

    // A layer that is being destroyed leaves the list.
    void forgetLayer(Layer* layer);
    void readLayer(const QDomElement& element, Storable::SaveMode mode);
    QString themePackSheetHashText() const;

    int mMode = MultipleBackgroundMode;
    int mBackgroundColorMode = 0;
    Type mType = CoverSheet;
    QList<Layer*> mLayers;
    QSizeF mSize = QSizeF(-1.0, -1.0);
    QRectF mCropBox = QRectF(0.0, 0.0, 0.0, 0.0);
    QString mSheetId;
    bool mRightPaginationVisible = false;
    bool mLeftPaginationVisible = false;
    QColor mLeftPaginationColor;
    QColor mRightPaginationColor;
    QString mUsedThemePackPreset;
    QString mThemepackSheetHash;
    UseOwnPropertyEnum mUseOwnProperty = UseOwnNothing;
    BackgroundColorMap mBackgroundColor;
    BackgroundColorMap mOriginalBackgroundColor;
    // Guarded: a layer deleted by its undo command leaves null here, never a dangling reference.
    QPointer<Layer> mBackgroundLayer;
    QPointer<Layer> mCurrentLayer;
    QPointer<Layer> mForegroundLayer;
    QMap<DataTypes::BackgroundPosition, QPointer<BackgroundImageItem>> mBackgroundItems;
    // Ordered by type, so that every save writes the table the same way.
    QMap<int, QString> mThemePackSheetIds;
    EmptyImageHashProvider mEmptyImageHashProvider;
    QPointer<Project> mConnectedProject;
};

