#include "order/CartItem.h"

#include "order/CartItemFile.h"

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
