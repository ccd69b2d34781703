#pragma once

#include "app/Price.h"
#include "app/Version.h"
#include "images/FileHashInfo.h"
#include "model/catalogue/AttributeValue.h"
#include "model/persistence/Storable.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class CartItemFile;
class CartItemWidget;
class CartOrder;
class Product;

// One line of the cart: a project rendered for print with its product, options, files, the
// facts recorded when it was placed, and what the shop reported back.
class CartItem : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit CartItem(QObject* parent = nullptr);
    ~CartItem() override;

    CartOrder* cartOrder() const { return mCartOrder; }
    QString itemId() const { return mItemId; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    bool titleChanged() const { return mTitleChanged; }
    Product* product() const { return mProduct; }
    quint64 pageCount() const { return mPageCount; }
    quint64 quantity() const { return mQuantity; }
    QHash<const char*, AttributeValue> productAttributes() const { return mProductAttributes; }
    int embossingCount() const { return mEmbossingCount; }
    bool shapeUsed() const { return mShapeUsed; }
    QDateTime infoPlacedInCartDate() const { return mInfoPlacedInCartDate; }
    Version infoPlacedInCartVersion() const { return mInfoPlacedInCartVersion; }
    QString infoPlacedInCartOs() const { return mInfoPlacedInCartOs; }
    quint64 infoFileSizeContentPdf() const { return mInfoFileSizeContentPdf; }
    quint64 infoFileSizeCoverPdf() const { return mInfoFileSizeCoverPdf; }
    QString infoUsedThemePack() const { return mInfoUsedThemePack; }
    bool infoAutoEnhancement() const { return mInfoAutoEnhancement; }
    bool infoAutoBrightness() const { return mInfoAutoBrightness; }
    QString embossingInfo() const { return mEmbossingInfo; }
    QStringList statisticInfo() const { return mStatisticInfo; }
    QStringList pdfFiles() const { return mPdfFiles; }
    bool ordered() const { return mOrdered; }
    double price() const { return mPrice; }
    bool hasPrice() const { return mHasPrice; }
    QList<CartItemFile*> cartFiles() const { return mCartFiles; }
    // The product id as stored, also when the catalogue no longer has the product.
    QString productId() const;

    virtual void setCartOrder(CartOrder* order) { mCartOrder = order; }
    virtual void setItemId(const QString& id) { mItemId = id; }
    virtual void setRemoteProjectId(const QString& id) { mRemoteProjectId = id; }
    virtual QString title() const { return mTitle; }
    virtual void setTitleChanged(bool changed) { mTitleChanged = changed; }
    virtual void setProduct(Product* product) { mProduct = product; }
    virtual void setPageCount(quint64 count) { mPageCount = count; }
    virtual void setQuantity(quint64 quantity) { mQuantity = quantity; }
    virtual void setProductAttributes(const QHash<const char*, AttributeValue>& attributes) { mProductAttributes = attributes; }
    virtual void setEmbossingCount(int count) { mEmbossingCount = count; }
    virtual void setShapeUsed(bool used) { mShapeUsed = used; }
    virtual void setInfoPlacedInCartDate(const QDateTime& date) { mInfoPlacedInCartDate = date; }
    virtual void setInfoPlacedInCartVersion(const Version& version) { mInfoPlacedInCartVersion = version; }
    virtual void setInfoPlacedInCartOs(const QString& os) { mInfoPlacedInCartOs = os; }
    virtual void setInfoFileSizeContentPdf(quint64 size) { mInfoFileSizeContentPdf = size; }
    virtual void setInfoFileSizeCoverPdf(quint64 size) { mInfoFileSizeCoverPdf = size; }
    virtual void setInfoUsedThemePack(const QString& pack) { mInfoUsedThemePack = pack; }
    virtual void setInfoAutoEnhancement(bool on) { mInfoAutoEnhancement = on; }
    virtual void setInfoAutoBrightness(bool on) { mInfoAutoBrightness = on; }
    virtual void setEmbossingInfo(const QString& info) { mEmbossingInfo = info; }
    virtual void setStatisticInfo(const QStringList& info) { mStatisticInfo = info; }
    virtual void setPdfFiles(const QStringList& files) { mPdfFiles = files; }
    virtual void setOrdered(bool ordered) { mOrdered = ordered; }
    // Replaces the file list; the item takes the files and frees the ones it drops.
    virtual void setCartFiles(const QList<CartItemFile*>& files);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString className() const override;

    // Marks the title as edited.
    void setTitle(const QString& title);
    // The shop's price for one piece; kept until the item goes.
    void setPrice(double price);

    // The print files and the thumbnail in the cart folder; the file records are made only once.
    void updateFileNames();
    // Moves an older cart's ".pdf" print file to the current extension.
    static void renameIfExists(const QString& path);
    QString previewImageFileName() const;

    void updateInfoValues();
    FileHashInfo pdfInfoContent() const;
    FileHashInfo pdfInfoCover() const;
    FileHashInfo pdfInfo(const QString& path) const;

    AttributeValue activeValueforProductAttributeName(const char* const& kind) const;
    Price totalPerQuantity(bool force) const;
    Price subTotal(bool force) const;
    QString oneAtDescription(bool force) const;
    QString titleWithCharsRemoved() const;
    // A new row for the cart page; the caller owns it.
    CartItemWidget* widget(bool flag);

    // The order the shop receives for the item; empty for an item whose product is gone.
    QVariantMap jsonData() const;
    static QVariantMap writeJSONData(int family, const QString& name, int pageCount, int quantity,
                                     const QHash<const char*, AttributeValue>& attributes, const QString& coverPaperTag,
                                     int embossingCount, Product* product, bool enhancement);

    // Whether path, cleaned and made absolute, lies inside the cart folder.
    static bool isInCartDirectory(const QString& path);

private:
    CartOrder* mCartOrder = nullptr;
    QString mItemId;
    QString mRemoteProjectId;
    QString mTitle;
    bool mTitleChanged = false;
    Product* mProduct = nullptr;
    quint64 mPageCount = 0;
    quint64 mQuantity = 0;
    QHash<const char*, AttributeValue> mProductAttributes;
    int mEmbossingCount = 0;
    bool mShapeUsed = false;
    QDateTime mInfoPlacedInCartDate;
    Version mInfoPlacedInCartVersion;
    QString mInfoPlacedInCartOs;
    quint64 mInfoFileSizeContentPdf = 0;
    quint64 mInfoFileSizeCoverPdf = 0;
    QString mInfoUsedThemePack;
    bool mInfoAutoEnhancement = false;
    bool mInfoAutoBrightness = false;
    QString mEmbossingInfo;
    QStringList mStatisticInfo;
    QStringList mPdfFiles;
    bool mOrdered = false;
    double mPrice = 0.0;
    bool mHasPrice = false;
    QList<CartItemFile*> mCartFiles;
    // The stored product id of an item whose product the catalogue lacks, written back unchanged.
    QString mUnknownProductId;
};
