#pragma once

#include "model/persistence/Storable.h"

#include <QObject>

// One ordered project in the cart.
class CartItem : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit CartItem(QObject* parent = nullptr);
    ~CartItem() override;

    QString className() const override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
