/*
 * Builds usage hits as URL queries, keeps them in a queue in memory and posts the head of that
 * queue over HTTP. The send methods stamp a hit with its time and append it; the timer or
 * endSession then calls postMessage, which stops the timer while a post is under way.
 * postMessageFinished removes the hit after a 2xx answer and goes straight on to the next, or
 * keeps it and restarts the timer. The client and user ids live in QSettings and outlast the run,
 * whereas the queue does so only if a caller streams it out and in again.
 */
#include "online/GAnalytics.h"

#include "controller/DocumentManager.h"
#include "online/QueuedHit.h"
#include "platform/DeploymentSettings.h"
#include "sources/Network.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

namespace {

// Shared by both stream operators: text written with one format can't be read with another. The
// milliseconds keep the age of a restored hit exact.
const QString kTimeFormat = QStringLiteral("yyyy,MM,dd-hh:mm::ss:zzz");
// The client id is stored under this key; under another name the old id would not be found and a
// new one would be made.
const QString kClientIdKey = QStringLiteral("GAnalytics-cid");
const QString kUserIdKey = QStringLiteral("GAnalytics-uid");

} // namespace

// The queue and its sending. Its signal and slots are plain member functions: only the owner's
// timer and the replies call them, all on the owner's thread.
class GAnalytics::Private : public QObject
{
public:
    explicit Private(GAnalytics *parent);

    void postNextMessage() { postMessage(); }
    void postMessage(bool doSyncRequest);
    void postMessage() { postMessage(false); }
    void postMessageFinished(QNetworkReply *reply, quint64 serial);

    void logMessage(GAnalytics::LogLevel level, const QString &text) const;
    QUrlQuery buildStandardPostQuery(const QString &type) const;
    void enqueQueryWithCurrentTime(const QUrlQuery &query);
    void appendCustomValues(QUrlQuery &query, const QVariantMap &customValues) const;
    void setIsSending(bool sending);
    QString viewportText() const;

    GAnalytics *q = nullptr;
    // Either the QML engine's manager or one made here. The engine's can go away on its own, so
    // the pointer is guarded and postMessage makes a new manager once it is null.
    QPointer<QNetworkAccessManager> networkManager;
    // A hit stays in here while its post is under way, so a failed post loses nothing.
    QList<QueuedHit> messageQueue;
    QTimer timer;
    // The template for asynchronous and blocking posts alike; postMessage copies it and adds the
    // headers that differ from hit to hit.
    QNetworkRequest request;
    GAnalytics::LogLevel logLevel = GAnalytics::Error;
    QString trackingID;
    QString clientID;
    QString userID;
    QString appName;
    QString appVersion;
    QString language;
    QString screenResolution;
    QString viewportSize;
    bool isSending = false;

    // One post at a time; a send asked for meanwhile follows its reply.
    QPointer<QNetworkReply> inFlight;
    // Hits read from a stream take fresh numbers from here too, so no two hits in the queue share
    // a serial.
    quint64 nextSerial = 1;
};

GAnalytics::Private::Private(GAnalytics *parent)
    : QObject(parent)
    , q(parent)
{
    // Read once: a later change of the address doesn't reach a client that already exists.
    request.setUrl(QUrl(GAnalytics::collectUrl()));
    QSettings settings;
    clientID = settings.value(kClientIdKey).toString();
    // The first start makes a random id and stores it at once, so later runs report as the same
    // client.
    if (clientID.isEmpty()) {
        clientID = QUuid::createUuid().toString();
        settings.setValue(kClientIdKey, clientID);
    }
    userID = settings.value(kUserIdKey).toString();
    // Turns a name such as "en_US" into "en-us".
    language = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screenResolution = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    appName = QCoreApplication::applicationName();
    appVersion = QCoreApplication::applicationVersion();
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("%1/%2 (%3; %4) GAnalytics/1.0 (Qt/%5)")
                          .arg(appName, appVersion, QSysInfo::prettyProductName(), QLocale::system().name(),
                               QStringLiteral("6.11.1")));
    // The timer repeats, so the first attempt comes about a second after construction and hits
    // made until then simply wait in the queue.
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, [this] { postMessage(); });
    timer.start();
}

void GAnalytics::Private::logMessage(GAnalytics::LogLevel level, const QString &text) const
{
    // With the default Error (2), an Info text (1) is dropped because 1 < 2; with None (3) the
    // texts of the other three levels are dropped.
    if (level < logLevel)
        return;
    qDebug().noquote() << "[Analytics]" << text;
}

QString GAnalytics::Private::viewportText() const
{
    QWidget *window = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
    if (!window)
        return QStringLiteral("-1x-1");
    return QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
}

// Copies the ids, language and sizes as they are now. A tracking id or user id set later reaches
// only hits built after that, not those already queued.
QUrlQuery GAnalytics::Private::buildStandardPostQuery(const QString &type) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("tid"), trackingID);
    query.addQueryItem(QStringLiteral("cid"), clientID);
    // Without a user id the item is left out altogether rather than sent empty.
    if (!userID.isEmpty())
        query.addQueryItem(QStringLiteral("uid"), userID);
    query.addQueryItem(QStringLiteral("t"), type);
    query.addQueryItem(QStringLiteral("ul"), language);
    query.addQueryItem(QStringLiteral("vp"), viewportText());
    query.addQueryItem(QStringLiteral("sr"), screenResolution);
    return query;
}

// Items are added behind those already there and replace none: a custom key equal to a standard
// one appears twice in the query.
void GAnalytics::Private::appendCustomValues(QUrlQuery &query, const QVariantMap &customValues) const
{
    // QVariantMap iterates in ascending key order.
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
}

// Only queues the hit; the next timer tick, or the end of the post under way, picks it up.
void GAnalytics::Private::enqueQueryWithCurrentTime(const QUrlQuery &query)
{
    messageQueue.append(QueuedHit{query, QDateTime::currentDateTime(), nextSerial++});
}

// Signals real changes only, so a run of several hits gives one true at its start and one false at
// its end. The false comes when the queue has run empty or a post has failed.
void GAnalytics::Private::setIsSending(bool sending)
{
    if (isSending == sending)
        return;
    isSending = sending;
    Q_EMIT q->isSendingChanged(sending);
}

// Handles the head of the queue: drops it if it is too old, otherwise posts it. The timer is
// stopped first, so each asynchronous way out must lead to its restart: directly when the queue is
// empty, through the next call after a drop, or through postMessageFinished once a reply is in.
void GAnalytics::Private::postMessage(bool doSyncRequest)
{
    // The reply under way removes its own hit; a second post now would send that hit twice.
    if (inFlight && !doSyncRequest)
        return;
    if (messageQueue.isEmpty()) {
        timer.start();
        setIsSending(false);
        return;
    }
    timer.stop();
    setIsSending(true);
    const QString connection = messageQueue.size() > 1 ? QStringLiteral("keep-alive") : QStringLiteral("close");
    // A copy, because the age is added below. Were it added to the queued hit, a retry would carry
    // the item twice, the first time with an outdated age.
    QueuedHit hit = messageQueue.first();
    const qint64 age = hit.time.msecsTo(QDateTime::currentDateTime());
    // An age of exactly 14400000 ms, four hours, still goes out; one millisecond more and the hit
    // is dropped.
    if (age >= GAnalytics::kMaxHitAgeMs) {
        messageQueue.removeFirst();
        // The timer is stopped at this point, so the next hit has to be tried from here. This
        // repeats until a hit is young enough or the queue is empty.
        postNextMessage();
        return;
    }
    // The age tells the receiver when the hit really happened: queued at 10:00:00.000 and posted
    // at 10:00:02.500, it carries 2500.
    hit.query.addQueryItem(QStringLiteral("qt"), QString::number(age));
    QNetworkRequest post = request;
    post.setRawHeader("Connection", connection.toUtf8());
    const QByteArray body = hit.query.query(QUrl::FullyEncoded).toUtf8();
    post.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    if (doSyncRequest) {
        // Only at the end of the run; its outcome is not reported.
        post.setTransferTimeout(Network::defaultTransferTimeout());
        Network::syncPost(post, body);
        return;
    }
    if (!networkManager) {
        networkManager = new QNetworkAccessManager(this);
        networkManager->setObjectName(QStringLiteral("ganalytics"));
        // postMessageFinished deletes the reply itself, which is also needed with a manager that
        // comes from the engine.
        networkManager->setAutoDeleteReplies(false);
    }
    post.setTransferTimeout(Network::defaultTransferTimeout());
    QNetworkReply *reply = networkManager->post(post, body);
    inFlight = reply;
    const quint64 serial = hit.serial;
    // With this object as context, a reply that finishes after its destruction calls nothing. The
    // serial is captured rather than a position, since positions shift when hits are removed.
    connect(reply, &QNetworkReply::finished, this, [this, reply, serial] { postMessageFinished(reply, serial); });
}

// Success is judged by the HTTP status alone. It is the end of each asynchronous post and either
// starts the next one or hands over to the timer.
void GAnalytics::Private::postMessageFinished(QNetworkReply *reply, quint64 serial)
{
    // Has to happen before postNextMessage: the reply still exists until the event loop deletes
    // it, so postMessage would take it for a post under way and return with the timer stopped.
    if (inFlight == reply)
        inFlight.clear();
    // Without any HTTP answer, such as after a timeout, the attribute is invalid and gives 0,
    // which counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status >= 200 && status <= 299) {
        logMessage(GAnalytics::Debug, QStringLiteral("Message sent"));
        // Looked up by serial because the hit need not be the head any more; if it is gone
        // already, nothing is removed.
        for (qsizetype i = 0; i < messageQueue.size(); ++i) {
            if (messageQueue.at(i).serial == serial) {
                messageQueue.removeAt(i);
                break;
            }
        }
        postNextMessage();
        return;
    }
    // The failed hit stays at the head, so those behind it wait until it gets through or grows too
    // old.
    timer.start();
    setIsSending(false);
}

// The private object is a child of this one, which is why the destructor has nothing to delete.
GAnalytics::GAnalytics(QObject *parent)
    : QObject(parent)
    , d(new Private(this))
{
}

GAnalytics::GAnalytics(const QString &trackingId, QObject *parent)
    : GAnalytics(parent)
{
    setTrackingID(trackingId);
}

GAnalytics::~GAnalytics() = default;

QString GAnalytics::collectUrl()
{
    return DeploymentSettings::value(DeploymentSettings::AnalyticsCollectUrlKey);
}

GAnalytics::LogLevel GAnalytics::logLevel() const
{
    return d->logLevel;
}

void GAnalytics::setLogLevel(LogLevel level)
{
    if (d->logLevel == level)
        return;
    d->logLevel = level;
    Q_EMIT logLevelChanged();
}

QString GAnalytics::viewportSize() const
{
    return d->viewportSize;
}

void GAnalytics::setViewportSize(const QString &size)
{
    if (d->viewportSize == size)
        return;
    d->viewportSize = size;
    Q_EMIT viewportSizeChanged();
}

QString GAnalytics::language() const
{
    return d->language;
}

void GAnalytics::setLanguage(const QString &language)
{
    if (d->language == language)
        return;
    d->language = language;
    Q_EMIT languageChanged();
}

QString GAnalytics::trackingID() const
{
    return d->trackingID;
}

void GAnalytics::setTrackingID(const QString &trackingId)
{
    if (d->trackingID == trackingId)
        return;
    d->trackingID = trackingId;
    Q_EMIT trackingIDChanged();
}

int GAnalytics::sendInterval() const
{
    return d->timer.interval();
}

void GAnalytics::setSendInterval(int milliseconds)
{
    if (d->timer.interval() == milliseconds)
        return;
    // A running timer starts its wait afresh with the new interval; during a post it is stopped
    // and uses the interval at its next start.
    d->timer.setInterval(milliseconds);
    Q_EMIT sendIntervalChanged();
}

bool GAnalytics::isSending() const
{
    return d->isSending;
}

// Stored as well, so the constructor finds it in the next run. An empty id leaves the user item
// out of later hits.
void GAnalytics::setUserID(const QString &userId)
{
    d->userID = userId;
    QSettings().setValue(kUserIdKey, userId);
}

int GAnalytics::queuedHitCount() const
{
    return int(d->messageQueue.size());
}

// An object that was not created by a QML engine has no context here; the first post then makes a
// manager of its own.
void GAnalytics::classBegin()
{
    QQmlContext *context = QQmlEngine::contextForObject(this);
    if (context && context->engine())
        d->networkManager = context->engine()->networkAccessManager();
}

void GAnalytics::componentComplete()
{
}

// The custom values come last, behind the screen name and the application's name and version.
void GAnalytics::sendScreenView(const QString &screenName, const QVariantMap &customValues)
{
    d->logMessage(Info, QStringLiteral("ScreenView: %1").arg(screenName));
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("screenview"));
    query.addQueryItem(QStringLiteral("cd"), screenName);
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    d->appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendScreenView(const QString &screenName)
{
    sendScreenView(screenName, QVariantMap());
}

// Another name for sendScreenView: the hit is of the same "screenview" type.
void GAnalytics::sendAppView(const QString &screenName, const QVariantMap &customValues)
{
    sendScreenView(screenName, customValues);
}

void GAnalytics::sendAppView(const QString &screenName)
{
    sendScreenView(screenName, QVariantMap());
}

// An empty label and an invalid value are left out of the hit, while a value of 0 is valid and is
// sent as "0".
void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label,
                           const QVariant &value, const QVariantMap &customValues)
{
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("event"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("ec"), category);
    query.addQueryItem(QStringLiteral("ea"), action);
    if (!label.isEmpty())
        query.addQueryItem(QStringLiteral("el"), label);
    if (value.isValid())
        query.addQueryItem(QStringLiteral("ev"), value.toString());
    d->appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label, const QVariant &value)
{
    sendEvent(category, action, label, value, QVariantMap());
}

void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label)
{
    sendEvent(category, action, label, QVariant(), QVariantMap());
}

void GAnalytics::sendEvent(const QString &category, const QString &action)
{
    sendEvent(category, action, QString(), QVariant(), QVariantMap());
}

void GAnalytics::sendException(const QString &exceptionDescription, bool exceptionFatal, const QVariantMap &customValues)
{
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("exception"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("exd"), exceptionDescription);
    query.addQueryItem(QStringLiteral("exf"), exceptionFatal ? QStringLiteral("1") : QStringLiteral("0"));
    d->appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendException(const QString &exceptionDescription, bool exceptionFatal)
{
    sendException(exceptionDescription, exceptionFatal, QVariantMap());
}

// An exception is taken as fatal unless the caller says otherwise.
void GAnalytics::sendException(const QString &exceptionDescription)
{
    sendException(exceptionDescription, true, QVariantMap());
}

// An ordinary event whose custom value "sc" marks the session's start; endSession does the same
// with "end".
void GAnalytics::startSession()
{
    sendEvent(QStringLiteral("Session"), QStringLiteral("Start"), QString(), QVariant(),
              QVariantMap{{QStringLiteral("sc"), QStringLiteral("start")}});
}

// Unlike the other hits, this one asks for a send at once instead of waiting for the tick. If an
// asynchronous post is under way, a plain call returns and the event follows in its turn.
void GAnalytics::endSession(bool doSync)
{
    sendEvent(QStringLiteral("Session"), QStringLiteral("End"), QString(), QVariant(),
              QVariantMap{{QStringLiteral("sc"), QStringLiteral("end")}});
    d->postMessage(doSync);
}

void GAnalytics::endSession()
{
    endSession(false);
}

// Writes two strings for each waiting hit, its query and its time, so three hits give a list of
// six. The queue itself is left as it is.
QDataStream &operator<<(QDataStream &out, const GAnalytics &analytics)
{
    QStringList texts;
    for (const QueuedHit &hit : std::as_const(analytics.d->messageQueue))
        texts << hit.query.query(QUrl::PrettyDecoded) << hit.time.toString(kTimeFormat);
    return out << texts;
}

// Appends behind the hits already waiting and clears nothing. The stored time is kept, so hits
// that lay too long are dropped when their turn comes.
QDataStream &operator>>(QDataStream &in, GAnalytics &analytics)
{
    QStringList texts;
    in >> texts;
    // Takes whole pairs only: of five strings, 0 with 1 and 2 with 3 are read and the last is
    // ignored. An empty string ends the reading, but the hits before it stay queued.
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        if (texts.at(i).isEmpty() || texts.at(i + 1).isEmpty())
            break;
        analytics.d->messageQueue.append(QueuedHit{QUrlQuery(texts.at(i)),
                                                   QDateTime::fromString(texts.at(i + 1), kTimeFormat),
                                                   analytics.d->nextSerial++});
    }
    return in;
}
