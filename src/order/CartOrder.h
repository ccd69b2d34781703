#pragma once

#include "model/persistence/Storable.h"

#include <QObject>

// The cart.
class CartOrder : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit CartOrder(QObject* parent = nullptr);
    ~CartOrder() override;

    QString className() const override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
