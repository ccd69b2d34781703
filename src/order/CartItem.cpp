#include "order/CartItem.h"

#include "order/CartItemFile.h"
#include "order/CartItemWidget.h"

#include "app/ApplicationDirectories.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"

#include <QCoreApplication>

#include <QRegularExpression>

CartItem::CartItem(QObject* parent)
    : QObject(parent)
{
}

CartItem::~CartItem() = default;

void CartItem::setTitle(const QString& title)
{
    mTitle = title;
    mTitleChanged = true;
}

QString CartItem::titleWithCharsRemoved() const
{
    static const QRegularExpression notTaken(QStringLiteral("[<>{}.]+"));
    QString title = mTitle;
    return title.replace(notTaken, QStringLiteral("-"));
}

void CartItem::setPrice(double price)
{
    mPrice = price;
    mHasPrice = true;
}

void CartItem::setCartFiles(const QList<CartItemFile*>& files)
{
    const QList<CartItemFile*> old = mCartFiles;
    mCartFiles = files;
    for (CartItemFile* file : files)
        file->setParent(this);
    for (CartItemFile* file : old) {
        if (!mCartFiles.contains(file))
            delete file;
    }
}

QVariantMap CartItem::jsonData() const
{
    return {};
}

QString CartItem::className() const
{
    return QStringLiteral("CartItem");
}

void CartItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void CartItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}

QString CartItem::previewImageFileName() const
{
    return ApplicationDirectories::cartDirectory() + QLatin1Char('/') + mItemId + QStringLiteral(".png");
}

AttributeValue CartItem::activeValueforProductAttributeName(const char* const& kind) const
{
    const AttributeValue own = mProductAttributes.value(kind);
    if (!own.isEmpty())
        return own;
    return mProduct ? mProduct->defaultAttributeValue(kind) : AttributeValue();
}

Price CartItem::totalPerQuantity(bool force) const
{
    if (mHasPrice && !force)
        return Price(mPrice);
    if (!mProduct)
        return Price(0.0);
    double total = mProduct->priceForPageCountAndQuantity(int(mPageCount), int(mQuantity), false).value();
    for (const char* kind : mProduct->attributeNames()) {
        const AttributeValue value = activeValueforProductAttributeName(kind);
        total += value.priceAddPerProduct().value();
        const double perPage = value.priceAddPerPage().value();
        if (perPage != 0)
            total += mProduct->calculatePriceAddPerPage(int(mPageCount), perPage);
    }
    total += activeValueforProductAttributeName(AttributeName::EmbossingBox).priceAddPerBox().value() * mEmbossingCount;
    return Price(total);
}

Price CartItem::subTotal(bool force) const
{
    return Price(totalPerQuantity(force).value() * double(mQuantity));
}

QString CartItem::oneAtDescription(bool force) const
{
    return QCoreApplication::translate("CartItem", "unit price: %1").arg(totalPerQuantity(force).valueForHumans());
}

CartItemWidget* CartItem::widget(bool flag)
{
    return new CartItemWidget(this, flag, nullptr);
}
