#pragma once

#include "model/persistence/Storable.h"

#include <QList>
#include <QObject>

class CartItem;

// The cart.
class CartOrder : public QObject, public Storable
{
    Q_OBJECT

public:
    // How an order reaches the shop; only the first value is used.
    enum TransferMode { UploadTransfer = 0 };

    explicit CartOrder(QObject* parent = nullptr);
    ~CartOrder() override;

    // The cart lines in cart order. The cart owns them; a line dropped from the list is freed.
    QList<CartItem*> items() const { return mItems; }
    virtual void setItems(const QList<CartItem*>& items);

    // Names the cart file; never written into it.
    QString localId() const { return mLocalId; }
    virtual void setLocalId(const QString& id) { mLocalId = id; }
    // The shop's cart; empty while the shop has none for this cart.
    QString cartId() const { return mCartId; }
    virtual void setCartId(const QString& id) { mCartId = id; }
    QString shopURL() const { return mShopURL; }
    virtual void setShopURL(const QString& url) { mShopURL = url; }
    bool ordered() const { return mOrdered; }
    virtual void setOrdered(bool ordered) { mOrdered = ordered; }

    QString cartSaveFilePath() const;
    // Writes the cart file whole or leaves the previous one.
    void save();
    // Drops one line and its files.
    void removeItem(CartItem* item, bool save);
    void removeAllItems();
    // The sum of the items' subtotals in the current currency.
    double itemsTotal(bool force) const;
    double total(bool force) const { return itemsTotal(force); }

    QString className() const override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

Q_SIGNALS:
    void itemCountChanged(int count);
    void quantityChanged();
    // Sent on the cart by whoever knows the active project's price, for the cart controls.
    void currentProductPriceChanged(const QString& priceText);

private:
    QList<CartItem*> mItems;
    QString mLocalId;
    QString mCartId;
    QString mShopURL;
    bool mOrdered = false;
};
