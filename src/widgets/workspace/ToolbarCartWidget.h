#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QList>
#include <QMetaObject>

class HighlightButton;
class ToolBarCartButton;

// The cart strip on top of the document side bar: "Order" with the product's price, and the
// cart button. Only the active workspace's strip is wired, so only it follows the price.
class ToolbarCartWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ToolbarCartWidget(QWidget* parent = nullptr);
    ~ToolbarCartWidget() override;

    void connectSignals();
    void disconnectSignals();
    bool signalsConnected() const { return !mConnections.isEmpty(); }

    HighlightButton* orderButton() const { return mOrderButton; }
    ToolBarCartButton* cartButton() const { return mCartButton; }

public Q_SLOTS:
    void onCartButtonClicked();
    void onOrderButtonClicked();
    void onCartPriceChanged(const QString& price);

private:
    ToolBarCartButton* mCartButton = nullptr;
    HighlightButton* mOrderButton = nullptr;
    QList<QMetaObject::Connection> mConnections;
};
