#pragma once

// Shared set-up of the shop tests: a peer that answers as the API, the storage and the update
// server, a cart of real items with files in the cart folder, and a way to run blocking client
// calls on a thread of the test while the GUI thread turns its event loop.

#include "ShopPeer.h"
#include "TestSupport.h"

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdater.h"
#include "order/CartItem.h"
#include "order/CartItemFile.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/PrestaHandler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

inline const QString kApi = QStringLiteral("/pbxapi/folvane/");

// Runs work on a thread of its own and waits for it with the event loop running.
inline void runOnThread(const std::function<void()>& work)
{
    QThread* thread = QThread::create(work);
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 30000);
    thread->wait();
    delete thread;
}

inline QByteArray json(const QVariantMap& map)
{
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
}

inline QByteArray cartReply(const QString& id, bool ordered, const QVariantList& projects)
{
    return json({{QStringLiteral("data"), QVariantMap{{QStringLiteral("id"), id},
                                                      {QStringLiteral("url"), QStringLiteral("https://shop.test/c/") + id},
                                                      {QStringLiteral("ordered"), ordered},
                                                      {QStringLiteral("projects"), projects}}}});
}

inline QVariantMap remoteProject(const QString& id, bool ordered, const QStringList& fileIds = {})
{
    QVariantList files;
    for (const QString& fileId : fileIds)
        files << QVariantMap{{QStringLiteral("id"), fileId}};
    return {{QStringLiteral("id"), id}, {QStringLiteral("ordered"), ordered}, {QStringLiteral("files"), files}};
}

class ShopFixture
{
public:
    ShopPeer peer;

    void startPeer()
    {
        QVERIFY(peer.startServing());
        PrestaHandler::setApiBase(peer.url(kApi));
        ProductUpdater::setRequestBase(peer.url(QStringLiteral("/updates/")));
        UserDefault::instance()->_setPrestaAPIToken(QStringLiteral("T0"));
    }

    static CartOrder* cart() { return CartManager::sharedCartManager()->cartOrder(); }

    static Product* anyProduct()
    {
        ProductManager::instance()->loadProducts();
        const QList<Product*> products = ProductManager::instance()->products();
        return products.isEmpty() ? nullptr : products.first();
    }

    // A file of the given size in the cart folder, named after the item.
    static CartItemFile* makeFile(const QString& name, qint64 size, bool thumbnail = false)
    {
        QDir().mkpath(ApplicationDirectories::cartDirectory());
        const QString path = ApplicationDirectories::cartDirectory() + QLatin1Char('/') + name;
        QByteArray bytes(size, '\0');
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char('a' + (i * 7 + name.size()) % 26);
        writeBytes(path, bytes);
        auto* file = new CartItemFile;
        file->setLocalPath(path);
        file->setBaseName(name.section(QLatin1Char('.'), 0, 0));
        file->setFileSize(size);
        file->setChecksum(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        file->setIsThumbnail(thumbnail);
        return file;
    }

    static CartItem* addItem(const QString& title, const QString& projectId = QString(), bool ordered = false,
                             int fileCount = 1)
    {
        auto* item = new CartItem;
        item->setTitle(title);
        item->setProduct(anyProduct());
        item->setQuantity(2);
        item->setRemoteProjectId(projectId);
        item->setOrdered(ordered);
        QList<CartItemFile*> files;
        QStringList paths;
        for (int i = 0; i < fileCount; ++i) {
            CartItemFile* file = makeFile(title + QStringLiteral("_%1.qkd").arg(i), 1000 + i);
            file->setRemoteProjectId(projectId);
            files << file;
            paths << file->localPath();
        }
        item->setCartFiles(files);
        // As for a rendered item: the files to upload are the ones the item names as its own.
        item->setPdfFiles(paths);
        item->setCartOrder(cart());
        QList<CartItem*> items = cart()->items();
        items << item;
        cart()->setItems(items);
        return item;
    }

    static void resetCart()
    {
        cart()->setItems({});
        cart()->setCartId(QString());
        cart()->setShopURL(QString());
        cart()->setOrdered(false);
        QFile::remove(cart()->cartSaveFilePath());
    }

    static QByteArray savedCart() { return fileBytes(cart()->cartSaveFilePath()); }
};
