/*
 * Downloads an XML feed and turns its entries into offers for the running platform. fetchAppcast()
 * starts one request and a timer; onLoadAppCastFinished() receives the end of that request,
 * whether it is an answer, an error or an abort by the timer. A redirection leads back into
 * fetchAppcast() with the new address, and a final answer goes to parseAppcast(), which fills the
 * list of items. The outcome is reported through finished(), with an empty text for success.
 */
#include "platform/Appcast.h"

#include "app/Utilities.h"
#include "platform/AppcastItem.h"
#include "platform/PlatformAnswers.h"
#include "sources/Network.h"

#include <QDebug>
#include <QDomDocument>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

Appcast::Appcast(QObject *parent)
    : QObject(parent)
{
    mNetwork.setObjectName(QStringLiteral("Appcast"));
    // Redirections are followed here, one request at a time, so each target is checked.
    mNetwork.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Appcast::~Appcast()
{
    qDeleteAll(items);
    // Disconnecting comes first because abort() makes the reply emit finished(), which would
    // otherwise call a slot of an object being destroyed.
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
}

bool Appcast::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

void Appcast::fetchAppcast(const QUrl &url)
{
    // Each redirection comes through here again, so the old timer is replaced and the new request
    // gets the full time-out.
    if (mTimer) {
        mTimer->stop();
        mTimer->deleteLater();
        mTimer = nullptr;
    }
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    // A coarse timer may end the wait up to half a second early.
    mTimer->setTimerType(Qt::PreciseTimer);
    mTimer->setInterval(kTimeoutMs);
    if (!isAllowedUrl(url)) {
        qWarning() << "Appcast fetch failed: refused address" << url;
        // Reported from the event loop, so finished() is not emitted while the caller is still
        // inside this call.
        QTimer::singleShot(0, this, &Appcast::finishWithError);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(Network::defaultTransferTimeout());
    mReply = mNetwork.get(request);
    // A feed is a few kilobytes: one longer than its bound is refused as it arrives.
    Network::bound(mReply, Network::kAnswerLimit);
    connect(mReply, &QNetworkReply::finished, this, &Appcast::onLoadAppCastFinished);
    connect(mTimer, &QTimer::timeout, this, &Appcast::onTimeout);
    mTimer->start();
}

void Appcast::onTimeout()
{
    // abort() ends in the reply's finished() signal, so a time-out takes the same error path as a
    // network failure.
    if (mReply)
        mReply->abort();
}

QString Appcast::failureText()
{
    return tr("An error occurred in retrieving update information. Please try again later.");
}

void Appcast::finishWithError()
{
    emit finished(this, failureText());
}

void Appcast::onLoadAppCastFinished()
{
    if (!mReply)
        return;
    QNetworkReply *reply = mReply;
    QString error;
    if (Network::wasCut(reply)) {
        error = failureText();
    } else if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Appcast fetch failed:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error())
                   << reply->errorString() << "url:" << reply->url();
        error = failureText();
    } else {
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (target.isValid()) {
            // The target may be relative: "/b.xml" is resolved against the address that sent it.
            const QUrl next = reply->url().resolved(target.toUrl());
            reply->deleteLater();
            // Cleared before the next fetch, which stores its own reply here.
            mReply = nullptr;
            // The counter is raised before the comparison, so the tenth redirection is still
            // followed and the eleventh is refused. It is not reset between fetches of the same
            // object.
            if (++mRedirects > kMaxRedirects || !isAllowedUrl(next)) {
                qWarning() << "Appcast fetch failed: redirection refused" << next;
                if (mTimer)
                    mTimer->stop();
                finishWithError();
                return;
            }
            fetchAppcast(next);
            return;
        }
        error = parseAppcast(reply->readAll());
    }
    if (mTimer)
        mTimer->stop();
    mReply = nullptr;
    reply->deleteLater();
    emit finished(this, error);
}

namespace {

QString childText(const QDomElement &item, const QString &name)
{
    return item.firstChildElement(name).text();
}

} // namespace

// Appends to the items and does not clear earlier ones. A readable feed without a fitting offer is
// a success with nothing added.
QString Appcast::parseAppcast(const QByteArray &data)
{
    QDomDocument document;
    // A feed that cannot be read tells nothing about newer versions: it fails like a request.
    if (!isXmlNestingWithinLimit(data) || !document.setContent(QString::fromUtf8(data))) {
        qWarning() << "Appcast: the feed is no readable XML";
        return failureText();
    }
    const QDomElement root = document.documentElement();
    for (QDomElement channel = root.firstChildElement(); !channel.isNull(); channel = channel.nextSiblingElement()) {
        for (QDomElement item = channel.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item"))) {
            const QString title = childText(item, QStringLiteral("title"));
            const QString version = childText(item, QStringLiteral("version"));
            const QString notes = childText(item, QStringLiteral("releaseNotesLink"));
            const QString date = childText(item, QStringLiteral("pubDate"));
            const QDomElement supported = item.firstChildElement(QStringLiteral("supported_os"));
            // This search covers every depth below the item, whereas the texts above are read from
            // direct children. An item with several enclosures can yield several offers sharing
            // title, version and notes.
            const QDomNodeList enclosures = item.elementsByTagName(QStringLiteral("enclosure"));
            for (int i = 0; i < enclosures.size(); ++i) {
                const QDomElement enclosure = enclosures.at(i).toElement();
                const QString os = enclosure.attribute(QStringLiteral("os"));
                if (!isCurrentPlatform(os))
                    continue;
                auto *offer = new AppcastItem;
                offer->title = title;
                // A date in another format becomes an invalid QDateTime; the offer is kept, since
                // isValid() does not look at it.
                offer->publicationDate = QDateTime::fromString(date, Qt::ISODate);
                offer->releaseNotesLink = QUrl(notes, QUrl::TolerantMode);
                offer->md5 = enclosure.attribute(QStringLiteral("md5"));
                offer->fileUrl = QUrl(enclosure.attribute(QStringLiteral("url")), QUrl::TolerantMode);
                offer->version = version;
                offer->platform = os;
                offer->minimumMacOSVersion = supported.attribute(QStringLiteral("mac"));
                offer->minimumWindowsVersion = supported.attribute(QStringLiteral("win"));
                offer->signature = enclosure.attribute(QStringLiteral("signature"));
                if (offer->isValid())
                    items.append(offer);
                else
                    delete offer;
            }
        }
    }
    return QString();
}

bool Appcast::isCurrentPlatform(QString os)
{
    // The comparison ignores case and outer spaces: " q_os_mac " is looked up as "Q_OS_MAC".
    os = os.toUpper().trimmed();
    return PlatformAnswers::readPlatformWords().contains(os);
}
