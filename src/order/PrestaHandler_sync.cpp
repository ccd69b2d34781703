// Cart synchronisation: the commit and the check run on threads of their own; every read or
// change of the cart is a slice on the GUI thread, where the cart lives.

#include "order/PrestaHandler.h"

#include "app/ApplicationDefault.h"
#include "app/GuiSlice.h"
#include "app/SingleBackgroundThread.h"
#include "model/catalogue/Product.h"
#include "online/ProductUpdater.h"
#include "order/CartItem.h"
#include "order/CartItemFile.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "sources/Network.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QSet>

namespace {

CartOrder* cart()
{
    // Each slice asks for the cart again; no pointer to it is carried from one slice to the next.
    return CartManager::sharedCartManager()->cartOrder();
}

QString apiErrorText()
{
    return QCoreApplication::translate("PrestaHandler", "An API error accoured. Please try again later");
}

// Carries one commit result to the GUI thread; the signal goes out when the event loop has
// delivered the event and disposes of it, and only while the client still exists.
class CommitResultEvent : public QEvent
{
public:
    // The type None means nothing to a receiver: delivery serves only to have the event destroyed,
    // and the destructor does the work.
    CommitResultEvent(const QPointer<PrestaHandler>& client, bool success, bool showError, const QString& error)
        : QEvent(QEvent::None)
        , mClient(client)
        , mSuccess(success)
        , mShowError(showError)
        , mError(error)
    {
    }
    ~CommitResultEvent() override
    {
        // The thread check keeps the signal on the client's own thread; an event destroyed
        // anywhere else ends without a signal.
        if (mClient && QThread::currentThread() == mClient->thread())
            Q_EMIT mClient->commitOrderFinished(mSuccess, mShowError, mError);
    }

private:
    QPointer<PrestaHandler> mClient;
    bool mSuccess;
    bool mShowError;
    QString mError;
};

} // namespace

QVariantMap PrestaHandler::payload(const QVariantMap& reply)
{
    const QVariant data = reply.value(QStringLiteral("data"));
    // A list or text under "data" gives the same empty map as a missing key, so callers need to
    // test only the id they are after.
    return data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
}

void PrestaHandler::startJob(void (PrestaHandler::*step)(), const std::function<void()>& completion)
{
    // The lambda holds guarded pointers, not this, because the client can be destroyed while the
    // job runs; the pointers then read as null.
    const QPointer<PrestaHandler> origin(this);
    const QPointer<QObject> guard(this);
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [origin, guard, step] {
            // The job instance lives on the worker thread for the length of the step. It has its
            // own mOriginGone flag, so one abandoned job does not affect the next.
            PrestaHandler job(origin, guard);
            (job.*step)();
        },
        completion, this, nullptr);
}

void PrestaHandler::commitJob()
{
    syncCart(false, false);
}

void PrestaHandler::commitOrder()
{
    // Nothing is left for the completion to do: finishSync posts the result itself.
    startJob(&PrestaHandler::commitJob, [] {});
}

void PrestaHandler::checkCartItems()
{
    startJob(&PrestaHandler::checkJob, [this] {
        cart()->save();
        Q_EMIT checkCartItemsFinished(true, true);
    });
}

void PrestaHandler::validateOrder()
{
    Q_EMIT validateOrderFinished(true, false, QString());
}

// Returns whether the step ran. Callers capture locals by reference and read them right
// afterwards, so the step must have finished by then. The first refusal is final: mOriginGone
// makes later slices return at once and send fail without a request, so a job whose client is gone
// runs out quickly.
bool PrestaHandler::gui(const std::function<void()>& step)
{
    if (mOriginGone)
        return false;
    if (!runGuiSlice(mGuard, step)) {
        mOriginGone = true;
        return false;
    }
    return true;
}

void PrestaHandler::reportStatus(const QString& status)
{
    // Posted to the application object like the result, so the two keep their order.
    const QPointer<PrestaHandler> origin = mOrigin;
    // The lambda works on the local copy of the pointer, since the job instance that owns mOrigin
    // may be gone by the time the event loop gets to it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [origin, status] {
            if (origin)
                Q_EMIT origin->commitOrderStatusChanged(status);
        },
        Qt::QueuedConnection);
}

void PrestaHandler::checkJob()
{
    QString cartId;
    // The result needs no check: a refused slice leaves cartId empty, and the sync is skipped.
    gui([&] { cartId = cart()->cartId(); });
    if (!cartId.isEmpty())
        syncCart(false, true);
    // Goes by the ordered flags as they now stand, whether the sync refreshed them, failed or was
    // skipped for want of a cart id.
    gui([] {
        CartOrder* order = cart();
        const QList<CartItem*> items = order->items();
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            if (items.at(i)->ordered())
                order->removeItem(items.at(i), false);
        }
        // Without an id the next commit asks the shop for a new cart instead of adding to one
        // already ordered.
        if (order->ordered())
            order->setCartId(QString());
    });
}

void PrestaHandler::syncCart(bool isRetry, bool checkOnly)
{
    qInfo() << "PrestaHandler: Getting Cart Infos";
    if (!checkOnly)
        reportStatus(tr("Prepare Uploadlist..."));
    QString cartId;
    if (!gui([&] { cartId = cart()->cartId(); }))
        return;
    // Creating a cart and fetching one are both answered with the cart itself, so parseCartReply
    // handles either.
    const Answer answer = cartId.isEmpty() ? send("POST", QStringLiteral("carts"), nullptr)
                                           : send("GET", QStringLiteral("carts/") + pathSegment(cartId), nullptr);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        // isRetry covers both reasons to start over, a new token and a new cart, so one sync
        // repeats at most once. A cart found to be gone after a token refresh therefore ends in a
        // failure, not in a third attempt.
        if (!isRetry && createTokenSync()) {
            syncCart(true, checkOnly);
            return;
        }
        qInfo() << "PrestaHandler: Token refresh was not successful";
        finishSync(false, true, apiErrorText());
        return;
    }
    if (answer.outcome == Outcome::Success) {
        parseCartReply(answer.body, !checkOnly);
        return;
    }
    // A check stops at any failure and never replaces the cart.
    if (isRetry || checkOnly) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while Getting Cart Infos ") + answer.errorText;
        finishSync(false, true, answer.errorText);
        return;
    }
    // Only a shop that no longer knows the cart gets a new one: dropping a cart the shop could not
    // be asked about would send every file already in it again.
    if (!cartId.isEmpty() && Network::classify(answer.error) != Network::ErrorKind::Gone) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while Getting Cart Infos ") + answer.errorText;
        finishSync(false, true, answer.errorText);
        return;
    }
    // The shop no longer knows the cart: a commit starts a new one.
    if (!gui([] { cart()->setCartId(QString()); }))
        return;
    // Also reached when creating a first cart failed, which gives that request one more attempt.
    // checkOnly can be false here because checks have returned above.
    syncCart(true, false);
}

void PrestaHandler::parseCartReply(const QByteArray& reply, bool isCommit)
{
    qInfo() << "PrestaHandler: Got Cart Infos";
    qDebug().noquote() << QString::fromUtf8(reply);
    bool ok = false;
    const QVariantMap data = payload(parseObject(reply, &ok));
    // Without the cart's id the reply names no cart: the stored id and address stay.
    if (!ok || textValue(data.value(QStringLiteral("id"))).isEmpty()) {
        qInfo() << "PrestaHandler: Cannot parse response from GET Cart";
        finishSync(false, true, apiErrorText());
        return;
    }
    QVariantList remoteProjects;
    // An entry that is not an object becomes an empty map. Its id is empty text, which matches no
    // item in syncProjects.
    for (const QVariant& project : data.value(QStringLiteral("projects")).toList())
        remoteProjects << QVariant(project.toMap());
    // The cart's id is saved before any project is sent, so a new cart is found again even if the
    // rest of the sync fails.
    if (!gui([&] {
            CartOrder* order = cart();
            order->setCartId(textValue(data.value(QStringLiteral("id"))));
            order->setShopURL(textValue(data.value(QStringLiteral("url"))));
            order->setOrdered(truthValue(data.value(QStringLiteral("ordered"))));
            order->save();
        }))
        return;
    syncProjects(remoteProjects, isCommit);
}

// Brings the cart's items and the shop's projects into line. Each item is compared with the shop's
// list in one slice, and its requests run between slices so the GUI thread does not wait for the
// network. A check updates flags and file marks but sends no items; the removal of projects
// without an item runs for checks as well.
void PrestaHandler::syncProjects(const QVariantList& remoteProjects, bool isCommit)
{
    qInfo() << "PrestaHandler: Syncing Projects";
    bool success = true;
    int position = 1;
    // Items can be deleted between two slices, so the list holds guarded pointers and each slice
    // tests its item again.
    QList<QPointer<CartItem>> items;
    if (!gui([&] {
            for (CartItem* item : cart()->items())
                items << QPointer<CartItem>(item);
        }))
        return;
    const int count = int(items.size());

    for (const QPointer<CartItem>& item : std::as_const(items)) {
        bool found = false;
        bool ordered = false;
        bool alive = false;
        bool hasProduct = false;
        gui([&] {
            if (!item)
                return;
            alive = true;
            hasProduct = item->product() != nullptr;
            const QString projectId = item->remoteProjectId();
            if (!projectId.isEmpty()) {
                for (const QVariant& entry : remoteProjects) {
                    const QVariantMap remote = entry.toMap();
                    if (textValue(remote.value(QStringLiteral("id"))) != projectId)
                        continue;
                    found = true;
                    item->setOrdered(truthValue(remote.value(QStringLiteral("ordered"))));
                    // The files of an ordered project are no longer compared.
                    if (item->ordered())
                        continue;
                    QSet<QString> fileIds;
                    for (const QVariant& file : remote.value(QStringLiteral("files")).toList())
                        fileIds << textValue(file.toMap().value(QStringLiteral("id")));
                    // Forgets uploads the shop does not list. With local files carrying ids 7, 9
                    // and none, and the shop listing only 7, the first keeps its state, the second
                    // loses id and uploaded mark, and the third has its mark cleared.
                    for (CartItemFile* file : item->cartFiles()) {
                        if (file->remoteFileId().isEmpty()) {
                            file->setItemUploaded(false);
                        } else if (!fileIds.contains(file->remoteFileId())) {
                            file->setRemoteFileId(QString());
                            file->setItemUploaded(false);
                        }
                    }
                }
            }
            // Without a matching project, the flag from an earlier sync still counts.
            ordered = item->ordered();
            // An item the catalogue no longer has is never sent, and keeps its shop project.
            if (isCommit && !ordered && !found && hasProduct)
                item->setRemoteProjectId(QString());
        });
        // The slice's result was not tested above, so this catches a client that has gone before
        // the copied flags are used.
        if (mOriginGone)
            return;
        // Decides by the values copied in the slice, as the item itself is read only on the GUI
        // thread.
        if (alive && isCommit && !ordered && hasProduct) {
            reportStatus(tr("Prepare Project %1 of %2...").arg(position).arg(count));
            // The item may be gone by now; a null pointer is answered with false. The first
            // failure ends the loop and leaves the remaining items to a later commit, while the
            // removals below still run.
            if (!addRemoteProjectToCart(item.data(), false)) {
                success = false;
                break;
            }
            // The project was created just now under a new id, so nothing has been uploaded to it
            // yet. Ids and marks from a former project would make files look as if they were
            // already there.
            if (!found) {
                gui([&] {
                    if (!item)
                        return;
                    for (CartItemFile* file : item->cartFiles()) {
                        file->setItemUploaded(false);
                        file->setRemoteFileId(QString());
                        file->setRemoteProjectId(item->remoteProjectId());
                    }
                });
            }
        }
        ++position;
    }

    QStringList removals;
    QString cartId;
    // Lists the shop's projects that no item refers to: with A, B and C in the shop and items for
    // A and C, B is removed. A single ordered item leaves the slice before the list is filled, so
    // nothing is removed then.
    gui([&] {
        CartOrder* order = cart();
        cartId = order->cartId();
        QSet<QString> carried;
        for (CartItem* item : order->items()) {
            if (item->ordered())
                return;
            carried << item->remoteProjectId();
        }
        for (const QVariant& entry : remoteProjects) {
            const QString id = textValue(entry.toMap().value(QStringLiteral("id")));
            if (!carried.contains(id))
                removals << id;
        }
    });
    // The results are ignored: a project that could not be removed does not fail the sync, and
    // turns up again next time if the shop still lists it.
    for (const QString& id : std::as_const(removals))
        removeRemoteProjectFromCart(cartId, id, false);

    qInfo() << "PrestaHandler: Finished Syncing Projects";
    if (!gui([] { cart()->save(); }))
        return;
    if (success) {
        // Runs only after a commit in which no item failed. The request blocks, so the final
        // result is posted after it.
        if (isCommit)
            sendStatisticValues();
        finishSync(true, false, QString());
    } else {
        finishSync(false, true, apiErrorText());
    }
}

// Puts one item into the shop's cart, creating its project first if it has none. It is called for
// projects already in the cart too, which carries a changed title or quantity over to the shop.
bool PrestaHandler::addRemoteProjectToCart(CartItem* item, bool isRetry)
{
    const QPointer<CartItem> guarded(item);
    QString projectId;
    if (!gui([&] { projectId = guarded ? guarded->remoteProjectId() : QString(); }) || !guarded)
        return false;
    // createRemoteProject stores the new id in the item, which is why the next slice reads
    // projectId again.
    if (projectId.isEmpty() && !createRemoteProject(item, isRetry))
        return false;

    QString cartId;
    QVariantMap body;
    if (!gui([&] {
            if (!guarded)
                return;
            cartId = cart()->cartId();
            projectId = guarded->remoteProjectId();
            body.insert(QStringLiteral("name"), guarded->titleWithCharsRemoved());
            body.insert(QStringLiteral("quantity"), qulonglong(guarded->quantity()));
        })
        || !guarded)
        return false;
    // The cart may have lost its id since the sync began; without both ids the address would name
    // no project in a cart.
    if (cartId.isEmpty() || projectId.isEmpty())
        return false;
    qInfo().noquote() << QStringLiteral("PrestaHandler: Adding project") << projectId << "to cart" << cartId;
    const QByteArray payload = jsonBody(body);
    const Answer answer =
        send("PUT", QStringLiteral("carts/") + pathSegment(cartId) + QStringLiteral("/projects/") + pathSegment(projectId),
             &payload);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        // The repetition starts from the top, so it reads title, quantity and ids afresh and skips
        // creation if the project exists by then.
        return repeatAfterRefresh(isRetry, [&] { return addRemoteProjectToCart(item, true); });
    }
    if (answer.outcome == Outcome::Failure) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while adding project to cart ") + answer.errorText;
        return false;
    }
    qDebug().noquote() << QString::fromUtf8(answer.body);
    return true;
}

bool PrestaHandler::createRemoteProject(CartItem* item, bool isRetry)
{
    const QPointer<CartItem> guarded(item);
    QString productId;
    QVariantMap json;
    // Product id and data are taken in one slice, so they describe the same state of the item. The
    // product may be missing; its id then stays empty and is used only for the log.
    if (!gui([&] {
            if (!guarded)
                return;
            productId = guarded->product() ? guarded->product()->productId() : QString();
            json = guarded->jsonData();
        })
        || !guarded)
        return false;
    qInfo().noquote() << QStringLiteral("PrestaHandler: Create Project for ") + productId;
    const QByteArray payload = jsonBody(json);
    qDebug().noquote() << QString::fromUtf8(payload);
    const Answer answer = send("POST", QStringLiteral("projects"), &payload);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        return repeatAfterRefresh(isRetry, [&] { return createRemoteProject(item, true); });
    }
    if (answer.outcome == Outcome::Failure) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while creating project ") + answer.errorText;
        return false;
    }
    return parseCreateProjectReply(answer.body, item);
}

bool PrestaHandler::parseCreateProjectReply(const QByteArray& reply, CartItem* item)
{
    qInfo() << "PrestaHandler: Got Project Infos";
    qDebug().noquote() << QString::fromUtf8(reply);
    bool ok = false;
    // The id is the one value the reply must have, since every later request for this project is
    // addressed by it.
    const QVariantMap data = payload(parseObject(reply, &ok));
    if (!ok || textValue(data.value(QStringLiteral("id"))).isEmpty()) {
        qInfo() << "PrestaHandler: Cannot parse response from POST Project";
        return false;
    }
    const QPointer<CartItem> guarded(item);
    // gui tells only that the step ran; the item itself may have been deleted before it, and then
    // there is nothing to carry the id and the call fails.
    return gui([&] {
        if (!guarded)
            return;
        guarded->setRemoteProjectId(textValue(data.value(QStringLiteral("id"))));
        guarded->setOrdered(false);
        // A missing price, or one that is not a number, is stored as 0.
        guarded->setPrice(data.value(QStringLiteral("price")).toDouble());
    }) && guarded;
}

bool PrestaHandler::removeRemoteProjectFromCart(const QString& cartId, const QString& projectId, bool isRetry)
{
    // A project entry without an id gets here as empty text. It is dropped, because the address
    // would end in an empty segment.
    if (cartId.isEmpty() || projectId.isEmpty())
        return false;
    qInfo().noquote() << QStringLiteral("PrestaHandler: Remove project") << projectId << "from cart" << cartId;
    const Answer answer = send(
        "DELETE", QStringLiteral("carts/") + pathSegment(cartId) + QStringLiteral("/projects/") + pathSegment(projectId),
        nullptr);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        // The ids are plain values, so the repetition needs no slice and removes the same project
        // from the same cart.
        return repeatAfterRefresh(isRetry, [&] { return removeRemoteProjectFromCart(cartId, projectId, true); });
    }
    if (answer.outcome == Outcome::Failure) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while deleting project") << projectId << "from cart"
                          << cartId << answer.errorText << QString::fromUtf8(answer.body);
        return false;
    }
    qDebug().noquote() << QString::fromUtf8(answer.body);
    return true;
}

void PrestaHandler::sendStatisticValues()
{
    QVariantList values;
    if (!gui([&] {
            for (CartItem* item : cart()->items()) {
                // Only orderable items are counted; with none of them, an empty array is still
                // posted.
                if (CartOrder::isOrderable(item))
                    values << QVariant(item->jsonData());
            }
        }))
        return;
    QNetworkRequest request = ProductUpdater::updateServerRequest(ApplicationDefault::orderStatisticsUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // No error is asked for and the answer is dropped, so lost statistics do not change the
    // outcome of the commit.
    Network::syncPost(request, jsonBody(values));
}

// Ends a sync, a check as well as a commit, with a single result. If the client is gone, nothing
// is posted.
void PrestaHandler::finishSync(bool success, bool showError, const QString& error)
{
    if (mOriginGone || !mOrigin)
        return;
    // Posting hands the event over to Qt, which deletes it after delivery. It goes to the same
    // object as the status reports, so statuses posted earlier arrive before the result.
    QCoreApplication::postEvent(QCoreApplication::instance(), new CommitResultEvent(mOrigin, success, showError, error));
}
