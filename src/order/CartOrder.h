#pragma once

#include "model/persistence/Storable.h"

#include <QList>
#include <QObject>
#include <QString>

class CartItem;
struct PdfRenderInfo;

// The cart: the ordered projects, the matching cart in the shop, and the cart file in the cart
// folder that keeps them across runs. One per process, made by CartManager.
class CartOrder : public QObject, public Storable
{
    Q_OBJECT

public:
    // How an order reaches the shop; only the first value is used.
    enum TransferMode { UploadTransfer = 0 };

    // Loads the cart file of the cart folder, if there is one.
    explicit CartOrder(QObject* parent = nullptr);
    ~CartOrder() override;

    QString localId() const { return mLocalId; }
    QString cartId() const { return mCartId; }
    // The cart lines in cart order. The cart owns them; a line dropped from the list is freed.
    QList<CartItem*> items() const { return mItems; }
    int checkoutState() const { return mCheckoutState; }
    QString shopURL() const { return mShopURL; }
    bool ordered() const { return mOrdered; }

    virtual void setLocalId(const QString& id) { mLocalId = id; }
    virtual void setCartId(const QString& id) { mCartId = id; }
    virtual void setItems(const QList<CartItem*>& items);
    virtual void setCheckoutState(int state) { mCheckoutState = state; }
    virtual void setShopURL(const QString& url) { mShopURL = url; }
    virtual void setOrdered(bool ordered) { mOrdered = ordered; }

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString className() const override;

    QString cartSaveFilePath() const;
    // Writes the cart file; a failed write leaves the previous file whole and warns.
    void save();
    void removeItem(CartItem* item, bool save);
    void removeAllItems();
    double itemsTotal(bool force) const;
    double total(bool force) const { return itemsTotal(force); }
    QString statisticValue(const QString& key, const QString& value) const;
    // The shop takes the line: its product is still offered and the commit gave it a shop project.
    static bool isOrderable(const CartItem* item);
    // Takes a successfully rendered project as a new line and saves the cart.
    void addProject(const PdfRenderInfo& info);

Q_SIGNALS:
    void itemCountChanged(int count);
    void quantityChanged();
    // Sent on the cart by whoever knows the active project's price, for the cart controls.
    void currentProductPriceChanged(const QString& priceText);

private:
    void load();

    QString mLocalId;
    QString mCartId;
    QList<CartItem*> mItems;
    int mCheckoutState = 0;
    QString mShopURL;
    bool mOrdered = false;
};
