#pragma once

#include "app/Price.h"
#include "model/catalogue/AttributeValue.h"
#include "model/persistence/Storable.h"

#include <QDateTime>
#include <QHash>

#include <QList>
#include <QObject>
#include <QVariantMap>

class CartItemFile;
class CartItemWidget;
class CartOrder;
class Product;

// One ordered project in the cart.
class CartItem : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit CartItem(QObject* parent = nullptr);
    ~CartItem() override;

    CartOrder* cartOrder() const { return mCartOrder; }
    virtual void setCartOrder(CartOrder* cart) { mCartOrder = cart; }
    QString itemId() const { return mItemId; }
    virtual void setItemId(const QString& id) { mItemId = id; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    virtual void setRemoteProjectId(const QString& id) { mRemoteProjectId = id; }
    virtual QString title() const { return mTitle; }
    void setTitle(const QString& title);
    bool titleChanged() const { return mTitleChanged; }
    virtual void setTitleChanged(bool changed) { mTitleChanged = changed; }
    quint64 pageCount() const { return mPageCount; }
    virtual void setPageCount(quint64 count) { mPageCount = count; }
    QHash<const char*, AttributeValue> productAttributes() const { return mProductAttributes; }
    virtual void setProductAttributes(const QHash<const char*, AttributeValue>& attributes)
    {
        mProductAttributes = attributes;
    }
    int embossingCount() const { return mEmbossingCount; }
    virtual void setEmbossingCount(int count) { mEmbossingCount = count; }
    QDateTime infoPlacedInCartDate() const { return mInfoPlacedInCartDate; }
    virtual void setInfoPlacedInCartDate(const QDateTime& date) { mInfoPlacedInCartDate = date; }
    // The cart folder's picture of the item, whether or not it exists.
    QString previewImageFileName() const;
    // The item's value for the kind, else the product's default.
    AttributeValue activeValueforProductAttributeName(const char* const& kind) const;
    // The shop's price unless forced or unknown, else the catalogue's.
    Price totalPerQuantity(bool force) const;
    Price subTotal(bool force) const;
    QString oneAtDescription(bool force) const;
    // A new row for the cart page; the caller owns it.
    CartItemWidget* widget(bool flag);
    // The title as the shop takes it.
    QString titleWithCharsRemoved() const;
    Product* product() const { return mProduct; }
    virtual void setProduct(Product* product) { mProduct = product; }
    quint64 quantity() const { return mQuantity; }
    virtual void setQuantity(quint64 quantity) { mQuantity = quantity; }
    bool ordered() const { return mOrdered; }
    virtual void setOrdered(bool ordered) { mOrdered = ordered; }
    double price() const { return mPrice; }
    bool hasPrice() const { return mHasPrice; }
    void setPrice(double price);
    // The item's files in upload order; the item owns them.
    QList<CartItemFile*> cartFiles() const { return mCartFiles; }
    virtual void setCartFiles(const QList<CartItemFile*>& files);
    // The project as the shop's order takes it.
    QVariantMap jsonData() const;

    QString className() const override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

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
    QDateTime mInfoPlacedInCartDate;
    bool mOrdered = false;
    double mPrice = 0;
    bool mHasPrice = false;
    QList<CartItemFile*> mCartFiles;
};
