#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

struct OrderQuantity;
class CartItem;
class HeadLineLabel;
class PixmapLabel;
class QLabel;
class QLineEdit;
class QuantitySpinBox;
class SvgImageButton;

// One row of the cart page: the item's picture, position, product, title, date, options and prices;
// the title, the copies and the removal go straight into the item and the shared cart.
class CartItemWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    CartItemWidget(CartItem* item, bool editable, QWidget* parent);

    QLineEdit* titleEdit() const { return mTitle; }
    QuantitySpinBox* copiesBox() const { return mCopies; }
    QLabel* subtotalLabel() const { return mSubtotal; }
    QLabel* unitPriceLabel() const { return mUnitPrice; }
    HeadLineLabel* positionLabel() const { return mPosition; }
    SvgImageButton* trashButton() const { return mTrash; }
    // The most copies offered: the product's maximum, else a bound from its minimum and step.
    static int copiesMaximum(const OrderQuantity& quantity);
    // The caption and value texts of the options form, in order.
    QList<QPair<QString, QString>> options() const;

Q_SIGNALS:
    void cartItemRemoved();

private Q_SLOTS:
    void onQuantityChanged(int value);
    void onQuantityEditingFinished();
    void onRemoveButtonClicked();
    void onItemTitleEndEdited();

private:
    bool removeCartItem();
    bool askRemoval() const;
    void removeFromCart();
    void updateItemTitleAppearence();
    void refreshPrices();

    PixmapLabel* mPreview = nullptr;
    HeadLineLabel* mHeadline = nullptr;
    QLabel* mUnitPrice = nullptr;
    QLabel* mSubtotal = nullptr;
    QLabel* mDate = nullptr;
    QLabel* mTotalCaption = nullptr;
    HeadLineLabel* mPosition = nullptr;
    QLabel* mCopiesCaption = nullptr;
    QuantitySpinBox* mCopies = nullptr;
    QLineEdit* mTitle = nullptr;
    QPointer<CartItem> mItem;
    SvgImageButton* mTrash = nullptr;
    QList<QPair<QString, QString>> mOptions;
};
