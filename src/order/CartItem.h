#pragma once

#include "model/persistence/Storable.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

class CartItemFile;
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
    QString remoteProjectId() const { return mRemoteProjectId; }
    virtual void setRemoteProjectId(const QString& id) { mRemoteProjectId = id; }
    virtual QString title() const { return mTitle; }
    void setTitle(const QString& title);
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
    QString mRemoteProjectId;
    QString mTitle;
    bool mTitleChanged = false;
    Product* mProduct = nullptr;
    quint64 mQuantity = 0;
    bool mOrdered = false;
    double mPrice = 0;
    bool mHasPrice = false;
    QList<CartItemFile*> mCartFiles;
};
