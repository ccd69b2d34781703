#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "app/Price.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/catalogue/OrderQuantity.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ScalePrice.h"

class PriceUpdate;
class Sheet;

// One entry of the catalogue, read once from its catalogue file's root element; afterwards only
// a price update and the product manager (its group) change it.
class Product : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString productId READ productId)
    Q_PROPERTY(Product::ProductType productType READ productType)
    Q_PROPERTY(QString group READ group)
    Q_PROPERTY(QString marketingType READ marketingType)
    Q_PROPERTY(ProductGroup* productGroup READ productGroup)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(double sortNumber READ sortNumber)
    Q_PROPERTY(Price basePrice READ basePrice)
    Q_PROPERTY(Price taxValue READ taxValue)
    Q_PROPERTY(double minImageResolution READ minImageResolution)
    Q_PROPERTY(bool useTemplate READ useTemplate)
    Q_PROPERTY(bool useAutoFill READ useAutoFill)
    Q_PROPERTY(bool keepSheetOrder READ keepSheetOrder)
    Q_PROPERTY(bool productDisabled READ productDisabled)
    Q_PROPERTY(QString themePackKey READ themePackKey)
    Q_PROPERTY(QString externProductCode READ externProductCode)
    Q_PROPERTY(int pageCountDefault READ pageCountDefault)
    Q_PROPERTY(int pageCountMin READ pageCountMin)
    Q_PROPERTY(int pageCountMax READ pageCountMax)
    Q_PROPERTY(int pageCountStep READ pageCountStep)
    Q_PROPERTY(Price stepPrice READ stepPrice)
    Q_PROPERTY(OrderQuantity orderQuantity READ orderQuantity)
    Q_PROPERTY(QString pageShapeId READ pageShapeId)
    Q_PROPERTY(QString coverShapeId READ coverShapeId)

public:
    enum ProductType {
        Unknown = 0,
        Book = 1,
        SoftCoverBook = 2,
        MaterialCoverBook = 3,
        Wired = 4,
        Calendar = 5,
        Booklet = 6,
        RealPhoto = 7,
        Canvas = 8,
        CardFolded = 9,
        RealPhotoPlus = 10,
        Poster = 11,
        Acryl = 12,
        AluDibond = 13,
        Forex = 14,
        Flyer = 15,
        Cup = 16,
        PhotoCard = 17,
        FlatBook = 18,
        FlatBookPlus = 19,
        RealPhotoCalendar = 20,
        Gift = 21,
        Gallery = 22,
        PhotoPrint = 23,
        PhotoPrintWood = 24,
        PhotoStrip = 25,
        MonthlyPlannerCalendar = 26,
        SignatureFlat = 27,
        CubeFlat = 28,
        DeskCalendar = 29,
        FamilyPlannerCalendar = 30,
        AdventCalendar = 31,
        StyleCalendar = 32,
    };
    Q_ENUM(ProductType)

    // The catalogue file's root element, the file's base name and the parent.
    Product(const QDomNode& node, const QString& fileBaseName, QObject* parent = nullptr);

    virtual QString productId() const { return mProductId; }
    virtual ProductType productType() const { return mProductType; }
    virtual QString group() const { return mGroup; }
    virtual QString marketingType() const { return mMarketingType; }
    virtual ProductGroup* productGroup() const { return mProductGroup; }
    virtual QString title() const { return mTitle; }
    virtual QString description() const { return mDescription; }
    virtual double sortNumber() const { return mSortNumber; }
    virtual Price basePrice() const { return mBasePrice; }
    virtual Price taxValue() const { return mTaxValue; }
    virtual double minImageResolution() const { return mMinImageResolution; }
    virtual bool useTemplate() const { return mUseTemplate; }
    virtual bool useAutoFill() const { return mUseAutoFill; }
    virtual bool keepSheetOrder() const { return mKeepSheetOrder; }
    virtual bool productDisabled() const { return mProductDisabled; }
    virtual QString themePackKey() const { return mThemePackKey; }
    virtual QString externProductCode() const { return mExternProductCode; }
    virtual int pageCountDefault() const { return mPageCountDefault; }
    virtual int pageCountMin() const { return mPageCountMin; }
    virtual int pageCountMax() const { return mPageCountMax; }
    virtual int pageCountStep() const { return mPageCountStep; }
    virtual Price stepPrice() const { return mStepPrice; }
    virtual OrderQuantity orderQuantity() const { return mOrderQuantity; }
    virtual QSizeF pageSize() const { return mPageSize; }
    virtual QRectF pageCropBox() const { return mPageCropBox; }
    virtual QSizeF coverSize() const { return mCoverSize; }
    virtual QRectF coverCropBox() const { return mCoverCropBox; }
    virtual MagneticGridDefinition coverMagneticGridDefinition() const { return mCoverGrid; }
    virtual MagneticGridDefinition pageMagneticGridDefinition() const { return mPageGrid; }
    virtual QString pageShapeId() const { return mPageShapeId; }
    virtual QString coverShapeId() const { return mCoverShapeId; }

    // Spine of a book at its minimum page count, millimetres.
    double baseSpineWidth() const { return mBaseSpineWidth; }
    // Whether the print order is a content file and a cover file.
    bool hasSeparateCoverFile() const { return mSeparateCoverFile; }
    QList<ScalePrice> scalePrices() const { return mScalePrices; }
    QString fileBaseName() const { return mFileBaseName; }

    ProductType productTypeForString(const QString& text) const;
    QString xmlAttribute(const QDomElement& element, const QString& name, bool unused = false) const;
    QSizeF sizeForSheetXmlDimensionsXml(const QDomElement& dimensions) const;
    QRectF cropBoxForSheetXmlDimensionsXml(const QDomElement& dimensions) const;
    MagneticGridDefinition magneticGridDefinitionFromNode(const QDomElement& grid) const;
    void setupProductAttributes(const QDomElement& attributes);

    // The offered kinds in order of their first appearance in the catalogue.
    QList<const char*> attributeNames() const { return mAttributeNames; }
    QList<AttributeValue> attributeValues(const char* const& kind) const { return mAttributes.value(kind); }
    bool attributeValueById(const char* const& kind, const QString& id, AttributeValue* value) const;
    // The id a stored project or cart names a value by, as this catalogue names it: ids of earlier
    // catalogues that this one no longer has become their successors; any other id stays.
    QString currentAttributeId(const char* kind, const QString& storedId) const;
    AttributeValue defaultAttributeValue(const char* const& kind) const;

    QSizeF doublePageSheetSize() const;
    QRectF doublePageSheetCropBox() const;

    // The kinds made of a fixed set of sheets (calendars, wall pictures, cards, prints, ...).
    bool hasFixedSheetCount() const;

    // The price of one copy for a page count and an order quantity; the log flag writes the terms.
    Price priceForPageCountAndQuantity(int pageCount, int quantity, bool log) const;
    // What a per-page surcharge adds to one copy; pageCount -1 means no page count is known.
    double calculatePriceAddPerPage(int pageCount, double amount) const;
    // The page count the shop bills for the product; -1 when it has none of its own.
    int fixedPageCountForCart() const;

    // The product kind in the shop's vocabulary; empty for kinds the shop names otherwise.
    QString productTypeForCart() const;
    // Inserts the product's fixed cart entries (texts), replacing entries of the same key.
    void addStaticJsonValues(QMap<QString, QVariant>* json) const;
    // File-name suffixes of the print files: content, then cover when it has its own.
    QStringList productPdfFileNames() const;
    // The kinds the option panels show, in display order, the service kinds last.
    QList<const char*> attributeNamesVisibleForHumans() const;
    QString localizedAttributeName(const char* const& kind) const;
    QString localizedAttributeName(const QString& kind) const;
    // The value's name with its surcharge for the page count (-1: none known).
    QString localizedAttributeValue(const AttributeValue& value, int pageCount) const;
    // Default point size of new text in this product.
    double preferedFontPointSize() const;

    bool isCalendar() const;
    bool isAdventCalendar() const;
    bool isPhotoPrint() const;
    bool isPhotoStrip() const;
    bool isSinglePageSheetProduct() const;
    bool canApplyAutoLayout() const;
    bool canApplyAutoEnhancement() const;
    bool hasProjectDesignStyle() const { return true; }
    bool hasDetailView() const { return false; }
    QUrl previewUrl() const { return QUrl(); }

    // True when all of the update could be taken over; a rejected part leaves its price as it was.
    bool mergePrices(const PriceUpdate& update);
    // Keeps the old price when the text leaves it without any value.
    bool setPriceData(Price* price, const QString& text);

    // ---- Page counts and the sheets of a project ----
    // The sheet-creating calls return new sheets without parent; the caller owns them.

    int pagesPerSheet() const;
    // skipStep accepts a count between the limits that is no multiple of the page step.
    bool isPageCountValid(int pageCount, bool skipStep) const;
    bool isPageCountValidForCart(int pageCount) const;
    int numberOfSheetsForPageCount(int pageCount) const;
    // Millimetres, rounded up to a multiple of 0.5; paperWidth is the paper's thickness per sheet.
    double spineWidthForPageCount(int pageCount, double paperWidth) const;
    bool canChangeIndexOfSheet(Sheet* sheet) const;
    bool canChangeSheetLayouts() const;
    // The first index sheets may be moved to or from, and the end index (one past the last).
    QPair<int, int> validRangeForMovingSheetList(const QList<Sheet*>& sheets) const;
    // False, leaving both untouched, for products without page numbers.
    bool paginationRects(QRectF* left, QRectF* right) const;
    // An inner sheet of the product's kind; null for kinds without one.
    Sheet* createDefaultSheet(int unused = 0) const;
    Sheet* createSingleCoverSheet(int unused = 0) const;
    // Every sheet of a new project of that page count, in order.
    QList<Sheet*> createSheetsHelper(int pageCount) const;
    // The frame of another product's sheet in this product's sizes, keeping its type; null for a
    // sheet kind this product cannot take over.
    Sheet* cloneSheetFromOtherProduct(Sheet* other) const;

private:
    friend class ProductManager;

    void loadFromNode(const QDomNode& node);
    void readSheet(const QDomElement& sheet);
    void setProductGroup(ProductGroup* group) { mProductGroup = group; }

    QString mProductId;
    ProductType mProductType = Unknown;
    QString mGroup;
    QString mMarketingType;
    ProductGroup* mProductGroup = nullptr;
    QString mTitle;
    QString mDescription;
    double mSortNumber = 0.0;
    Price mBasePrice;
    Price mTaxValue;
    double mMinImageResolution = 0.0;
    bool mUseTemplate = false;
    bool mUseAutoFill = false;
    bool mKeepSheetOrder = false;
    bool mProductDisabled = false;
    QString mThemePackKey;
    QString mExternProductCode;
    int mPageCountDefault = 0;
    int mPageCountMin = 0;
    int mPageCountMax = 0;
    int mPageCountStep = 0;
    Price mStepPrice;
    OrderQuantity mOrderQuantity;
    QString mPageShapeId;
    QString mCoverShapeId;

    QSizeF mPageSize = QSizeF(-1, -1);
    QRectF mPageCropBox;
    QSizeF mCoverSize = QSizeF(-1, -1);
    QRectF mCoverCropBox;
    MagneticGridDefinition mCoverGrid;
    MagneticGridDefinition mPageGrid;
    double mBaseSpineWidth = 0.0;
    bool mSeparateCoverFile = false;
    QHash<const char*, QList<AttributeValue>> mAttributes;
    QList<const char*> mAttributeNames;
    QList<ScalePrice> mScalePrices;
    QString mFileBaseName;
};
