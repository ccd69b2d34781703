#include "order/CartOrder.h"

#include "order/CartItem.h"
#include "order/CartItemFile.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>

CartOrder::CartOrder(QObject* parent)
    : QObject(parent)
    , mLocalId(createGuid(true))
{
}

CartOrder::~CartOrder()
{
    qDeleteAll(mItems);
}

void CartOrder::setItems(const QList<CartItem*>& items)
{
    const QList<CartItem*> old = mItems;
    mItems = items;
    for (CartItem* item : old) {
        if (!mItems.contains(item))
            delete item;
    }
}

QString CartOrder::cartSaveFilePath() const
{
    return ApplicationDirectories::cartDirectory() + QLatin1Char('/') + mLocalId
           + ApplicationDefault::cartFileExtension();
}

void CartOrder::save()
{
    QByteArray data;
    saveToData(data, Storable::SaveMode(0));
    QDir().mkpath(ApplicationDirectories::cartDirectory());
    QSaveFile file(cartSaveFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        qWarning() << "CartOrder: cannot save the cart" << file.errorString();
}

void CartOrder::removeItem(CartItem* item, bool save)
{
    if (!mItems.contains(item))
        return;
    mItems.removeAll(item);
    for (CartItemFile* file : item->cartFiles())
        QFile::remove(file->localPath());
    delete item;
    if (save)
        this->save();
    Q_EMIT itemCountChanged(int(mItems.size()));
    Q_EMIT quantityChanged();
}

void CartOrder::removeAllItems()
{
    const QList<CartItem*> copy = mItems;
    for (CartItem* item : copy)
        removeItem(item, true);
}

double CartOrder::itemsTotal(bool force) const
{
    double sum = 0;
    for (CartItem* item : mItems)
        sum += item->subTotal(force).value();
    return sum;
}

QString CartOrder::className() const
{
    return QStringLiteral("CartOrder");
}

void CartOrder::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void CartOrder::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    (void)mode;
    element.setAttribute(QStringLiteral("shopURL"), mShopURL);
    element.setAttribute(QStringLiteral("cartId"), mCartId);
    element.setAttribute(QStringLiteral("checkoutState"), QStringLiteral("0"));
    element.setAttribute(QStringLiteral("ordered"), mOrdered ? QStringLiteral("1") : QStringLiteral("0"));
}
