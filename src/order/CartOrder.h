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
    explicit CartOrder(QObject* parent = nullptr);
    ~CartOrder() override;

    // The cart lines in cart order. The cart owns them; a line dropped from the list is freed.
    QList<CartItem*> items() const { return mItems; }
    virtual void setItems(const QList<CartItem*>& items);

    QString className() const override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

Q_SIGNALS:
    void itemCountChanged(int count);
    // Sent on the cart by whoever knows the active project's price, for the cart controls.
    void currentProductPriceChanged(const QString& priceText);

private:
    QList<CartItem*> mItems;
};
