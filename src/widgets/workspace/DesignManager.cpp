/*
 * Fetches the design list as JSON and turns it into DesignDefinition entries. The first call of
 * instance() starts the fetch, handleDesignList() takes the answer, replaces the whole list and
 * emits designsChanged(). A failed download, unreadable JSON or an answer without the designs key
 * ends early: the earlier list stays and no signal goes out. An element that lacks a title,
 * thumbnail or target is left out with a warning, and the others still load.
 */
#include "widgets/workspace/DesignManager.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "online/GenericNetworkLoader.h"
#include "online/GenericNetworkRequest.h"
#include "online/ProductUpdater.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

QString capped(const QString &text)
{
    if (text.size() <= DesignManager::kQuotedTextLimit)
        return text;
    // The mark comes on top of the limit: 2001 characters become 2000 and the ellipsis.
    return text.left(DesignManager::kQuotedTextLimit) + QStringLiteral("…");
}

QString quoted(const QJsonDocument &document)
{
    return capped(QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
}

QString quoted(const QJsonObject &element)
{
    return capped(QString::fromUtf8(QJsonDocument(element).toJson(QJsonDocument::Compact)));
}

// The deployment's address moved onto the request base's scheme, host and port, path kept, so
// the designs follow the other update-server requests (a test server among them).
QString onRequestServer(const QString &address)
{
    const QString requestBase = ProductUpdater::requestBase();
    if (requestBase == ApplicationDefault::updateServerBase())
        return address;
    const QUrl server(requestBase);
    QUrl moved(address);
    moved.setScheme(server.scheme());
    moved.setHost(server.host());
    // port() is -1 when the request base names no port, and setPort(-1) removes the one in the
    // moved address.
    moved.setPort(server.port());
    return moved.toString();
}

} // namespace

DesignManager *DesignManager::instance()
{
    static DesignManager *manager = [] {
        auto *made = new DesignManager();
        // Runs inside the initialiser of the static, so nothing called directly from here may come
        // back to instance().
        made->refreshDesignList();
        return made;
    }();
    return manager;
}

QString DesignManager::designsBaseAddress()
{
    return onRequestServer(ApplicationDefault::designsRemoteUrl());
}

QUrl DesignManager::designsListAddress()
{
    return QUrl(onRequestServer(ApplicationDefault::designsRemoteJsonUrl()));
}

void DesignManager::refreshDesignList()
{
    GenericNetworkRequest *request = GenericNetworkLoader::instance()->fetchData(designsListAddress());
    // Connected after fetchData() has returned, so this relies on done() being emitted later and
    // not from within that call.
    connect(request, &GenericNetworkRequest::done, this, &DesignManager::handleDesignList);
}

void DesignManager::handleDesignList(const QByteArray &data, const QString &error)
{
    if (!error.isEmpty()) {
        qWarning().noquote() << "Error loading design list:" << error;
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull()) {
        qWarning().noquote() << "Failed to parse JSON:" << quoted(document);
        return;
    }
    const QJsonObject top = document.object();
    if (!top.contains(QStringLiteral("designs"))) {
        qWarning().noquote() << "No designs array found in JSON:" << quoted(document);
        return;
    }

    // A designs value that is no array gives an empty one: the list is then emptied and the signal
    // still sent.
    const QJsonArray array = top.value(QStringLiteral("designs")).toArray();
    const QString base = designsBaseAddress();
    const QString languageKey = QStringLiteral("title_") + LocalisationUtilities::lanId();
    mDesigns.clear();
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            continue;
        const QJsonObject element = value.toObject();
        // toString() gives an empty text for any value that is no string.
        QString title = element.value(languageKey).toString();
        // The title for lanId() comes first, the English one stands in for it.
        if (title.isEmpty())
            title = element.value(QStringLiteral("title_en")).toString();
        if (title.isEmpty()) {
            qWarning().noquote() << "No title found for design:" << quoted(element);
            continue;
        }
        const QString thumbnail = element.value(QStringLiteral("thumbnailUrl")).toString();
        if (thumbnail.isEmpty()) {
            qWarning().noquote() << "No thumbnail URL found for design:" << quoted(element);
            continue;
        }
        const QString target = element.value(QStringLiteral("targetUrl")).toString();
        if (target.isEmpty()) {
            qWarning().noquote() << "No target URL found for design:" << quoted(element);
            continue;
        }
        // Base and thumbnail path are joined as plain text, so the slash between them must come
        // from one of the two.
        mDesigns.append(DesignDefinition{title, QUrl(base + thumbnail), QUrl(target, QUrl::TolerantMode)});
    }
    qInfo().noquote() << "Designs loaded:" << mDesigns.size();
    Q_EMIT designsChanged();
}
