/*
 * Talks to the shop's API with blocking requests and fetches the maintenance notice asynchronously
 * through the instance's own network manager. Requests that need the bearer token go through send,
 * which reduces the result to success, authentication required or failure. On the second outcome
 * the caller obtains a new token through createTokenSync and repeats itself once with isRetry set.
 * The session request itself is signed with a key instead. Instances share the stored token and
 * the configured base address, which each of them copies when it is constructed.
 */
#include "order/PrestaHandler.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "online/ProductUpdater.h"
#include "sources/Network.h"
#include "sources/ServiceRequest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace {

// Goes into the signed text, so it has to equal the path of the address createTokenSync posts to,
// mBaseUrl plus "sessions".
const QByteArray kSessionPath("/pbxapi/folvane/sessions");
// Stands for the body in the signed text and fits only as long as the session request is posted
// with an empty body.
const QByteArray kEmptyBodyDigest("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

// Job instances are constructed on their own threads and read sApiBase there, while setApiBase may
// run on another.
QMutex sBaseMutex;
QString sApiBase;

} // namespace

// The base address is read once here, so a later setApiBase reaches only instances constructed
// after it.
PrestaHandler::PrestaHandler(QObject* parent)
    : QObject(parent)
    , mBaseUrl(apiBase())
    , mNetworkManager(new QNetworkAccessManager(this))
{
    mNetworkManager->setObjectName(QStringLiteral("PrestaHandler"));
    // Replies stay alive until onReplyFinished hands them to deleteLater.
    mNetworkManager->setAutoDeleteReplies(false);
    connect(mNetworkManager, SIGNAL(finished(QNetworkReply*)), this, SLOT(onReplyFinished(QNetworkReply*)));
}

// Takes no parent: the job instance lives on a worker thread, and a QObject cannot have a parent
// that lives on another one.
PrestaHandler::PrestaHandler(const QPointer<PrestaHandler>& origin, const QPointer<QObject>& guard)
    : PrestaHandler(static_cast<QObject*>(nullptr))
{
    mOrigin = origin;
    mGuard = guard;
}

PrestaHandler::~PrestaHandler() = default;

QRecursiveMutex* PrestaHandler::accessLock()
{
    static QRecursiveMutex lock;
    return &lock;
}

void PrestaHandler::setApiBase(const QString& base)
{
    QMutexLocker locker(&sBaseMutex);
    sApiBase = base;
}

QString PrestaHandler::apiBase()
{
    {
        // The lock ends with this block, so the deployment's host is looked up without holding it.
        QMutexLocker locker(&sBaseMutex);
        if (!sApiBase.isEmpty())
            return sApiBase;
    }
    return ApplicationDefault::iacHost();
}

QString PrestaHandler::addUtmSourceFolvaneToUrlString(const QString& url)
{
    QUrl result(url);
    QUrlQuery query(result);
    // QUrlQuery places the separator: "p" becomes "p?utm_source=folvane" and "p?a=1" becomes
    // "p?a=1&utm_source=folvane". An utm_source already present stays and a second one is added.
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("folvane"));
    result.setQuery(query);
    return result.toString();
}

// Wire forms

QString PrestaHandler::sessionDateText(const QDateTime& time)
{
    // Whole seconds without a zone suffix. The text is both sent as a header and signed, so a
    // change of format changes the signature too.
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Seven parts joined by single newlines, with none at the end. The two empty parts become blank
// lines, one after the path and one after the x-date line. Order and line breaks are covered by
// the signature, so even an added newline yields a different one.
QByteArray PrestaHandler::textToSign(const QString& dateText)
{
    return QByteArrayList{"POST", kSessionPath, QByteArray(), "x-date:" + dateText.toUtf8(), QByteArray(), "x-date",
                          kEmptyBodyDigest}
        .join('\n');
}

QByteArray PrestaHandler::sessionSignature(const QString& dateText, const QByteArray& key)
{
    // The digest has 32 bytes, so the Base64 text is always 44 characters long.
    return QMessageAuthenticationCode::hash(textToSign(dateText), key, QCryptographicHash::Sha256).toBase64();
}

// Names x-date as the only signed header, so the request must carry an X-Date header with exactly
// the dateText given here.
QByteArray PrestaHandler::sessionAuthorization(const QString& dateText, const QByteArray& key, const QByteArray& keyId)
{
    return "Signature ApiKey=\"" + keyId + "\", Algorithm=\"hmac-sha256\", SignedHeaders=\"x-date\", Signature=\""
           + sessionSignature(dateText, key) + "\"";
}

// A variant list becomes a JSON array. Anything else passes through toMap, so a plain number or an
// invalid variant ends up as the empty object.
QByteArray PrestaHandler::jsonBody(const QVariant& value)
{
    const QJsonDocument document = value.typeId() == QMetaType::QVariantList
                                       ? QJsonDocument(QJsonArray::fromVariantList(value.toList()))
                                       : QJsonDocument(QJsonObject::fromVariantMap(value.toMap()));
    return document.toJson(QJsonDocument::Indented);
}

// Accepts a flag as boolean, number or text: 1 is true, 0 is false, and text is judged by
// textToBool. A missing value, a list or an object counts as false.
bool PrestaHandler::truthValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0;
    case QMetaType::QString:
        return textToBool(value.toString());
    default:
        return false;
    }
}

// An id may come as a number or as text: 42 and "42" both give "42". Booleans, missing values,
// lists and objects give empty text, which callers treat as "not there".
QString PrestaHandler::textValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QString();
    }
}

QString PrestaHandler::pathSegment(const QString& id)
{
    // A slash or question mark inside the id cannot end the segment: "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

PrestaHandler::Outcome PrestaHandler::outcomeOf(QNetworkReply::NetworkError error)
{
    switch (Network::classify(error)) {
    case Network::ErrorKind::Ok:
        return Outcome::Success;
    case Network::ErrorKind::NotLoggedIn:
        return Outcome::AuthenticationRequired;
    // Other kinds, Network::ErrorKind::Gone among them, are plain failures here; syncCart tells
    // them apart by the error kept in the answer.
    default:
        return Outcome::Failure;
    }
}

QVariantMap PrestaHandler::parseObject(const QByteArray& body, bool* ok)
{
    const QVariant parsed = ServiceRequest::parseJson(body, "PrestaHandler: the reply is no JSON:");
    *ok = parsed.typeId() == QMetaType::QVariantMap;
    return *ok ? parsed.toMap() : QVariantMap();
}

QNetworkRequest PrestaHandler::createAuthorizedNetworkrequest(const QString& url) const
{
    QNetworkRequest request{QUrl(url)};
    // The token is read anew for each request, which is how a repetition after createTokenSync
    // picks up the new one.
    request.setRawHeader("Authorization", "Bearer " + UserDefault::instance()->_prestaAPIToken().toUtf8());
    // Keeps Qt from putting cached credentials into the Authorization header in place of the
    // bearer token.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return request;
}

PrestaHandler::Answer PrestaHandler::send(const QByteArray& verb, const QString& path,
                                          const QByteArray* jsonPayload, bool refuseRedirects) const
{
    // Once a GUI slice has been refused, no further request goes out. The outcome is Failure, so
    // no token refresh follows, but the error field keeps its default NoError: judge this answer
    // by its outcome.
    if (mOriginGone)
        return Answer{Outcome::Failure, QByteArray(), QStringLiteral("The client is gone")};
    QNetworkRequest request = createAuthorizedNetworkrequest(mBaseUrl + path);
    // Only a request with a payload gets a content type; a POST, PUT or PATCH without one sends an
    // empty body.
    if (jsonPayload)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    Answer answer;
    const QByteArray none;
    Network::Options options;
    options.refuseRedirects = refuseRedirects;
    // The last branch sends any verb not named before it as DELETE.
    if (verb == "GET")
        answer.body = Network::syncGet(request, &error, &answer.errorText, options);
    else if (verb == "POST")
        answer.body = Network::syncPost(request, jsonPayload ? *jsonPayload : none, &error, &answer.errorText, options);
    else if (verb == "PUT")
        answer.body = Network::syncPut(request, jsonPayload ? *jsonPayload : none, &error, &answer.errorText, options);
    else if (verb == "PATCH")
        answer.body = Network::syncPatch(request, jsonPayload ? *jsonPayload : none, &error, &answer.errorText, options);
    else
        answer.body = Network::syncDelete(request, &error, &answer.errorText, options);
    answer.outcome = outcomeOf(error);
    answer.error = error;
    return answer;
}

// Session and single requests

bool PrestaHandler::repeatAfterRefresh(bool isRetry, const std::function<bool()>& repeat)
{
    if (isRetry) {
        qInfo() << "PrestaHandler: Token refresh was not successful";
        return false;
    }
    // Without a new token nothing is repeated. The callable has to pass isRetry as true to its own
    // call, as that is what ends the chain after one repetition.
    return createTokenSync() && repeat();
}

bool PrestaHandler::createTokenSync()
{
    // One text serves both the header and the signature; reading the clock twice could straddle a
    // second and make the two disagree.
    const QString date = sessionDateText(QDateTime::currentDateTime());
    QNetworkRequest request{QUrl(mBaseUrl + QStringLiteral("sessions"))};
    request.setRawHeader("X-Date", date.toUtf8());
    request.setRawHeader("X-Authorization",
                         sessionAuthorization(date, ApplicationDefault::ecommerceSigningKey().toUtf8(),
                                              ApplicationDefault::ecommerceKeyId().toUtf8()));
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    const QByteArray body = Network::syncPost(request, QByteArray(), &error, &errorText);
    if (error != QNetworkReply::NoError) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + QString::fromUtf8(body);
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + errorText;
        return false;
    }
    bool ok = false;
    const QVariantMap reply = parseObject(body, &ok);
    // A reply without a token is no session: the stored token stays.
    const QString token = textValue(payload(reply).value(QStringLiteral("token")));
    if (!ok || token.isEmpty()) {
        qInfo() << "PrestaHandler: Cannot parse reponse from POST sessions";
        return false;
    }
    UserDefault::instance()->_setPrestaAPIToken(token);
    qInfo() << "PrestaHandler: Creating new Presta Token successfull...";
    return true;
}

// Asks the shop for a place to upload one file and returns the whole reply, not just its "data"
// object; an empty map means failure. With the name "cover", a print file is announced as
// cover.pdf under the project's files and a thumbnail as cover.png under its thumbnails.
QVariantMap PrestaHandler::getUploadInfosSync(const QString& projectId, const QString& checksum, qint64 size,
                                              bool isThumbnail, const QString& name, bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Get Upload Infos for Project ") + projectId << checksum << size;
    const QVariantMap slot{
        {QStringLiteral("checksum"), checksum},
        {QStringLiteral("mime_type"), isThumbnail ? QStringLiteral("image/png") : QStringLiteral("application/pdf")},
        {QStringLiteral("name"), name + (isThumbnail ? QStringLiteral(".png") : QStringLiteral(".pdf"))},
        {QStringLiteral("size"), size},
    };
    const QByteArray payload = jsonBody(slot);
    qDebug().noquote() << QString::fromUtf8(payload);
    const Answer answer = send("POST",
                               QStringLiteral("projects/") + pathSegment(projectId)
                                   + (isThumbnail ? QStringLiteral("/thumbnails") : QStringLiteral("/files")),
                               &payload);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        QVariantMap repeated;
        // The result travels in repeated, so the callable returns true whatever came back. When
        // this already was the repetition, or no token could be had, repeated stays empty and
        // reads as failure.
        repeatAfterRefresh(isRetry, [&] {
            repeated = getUploadInfosSync(projectId, checksum, size, isThumbnail, name, true);
            return true;
        });
        return repeated;
    }
    if (answer.outcome == Outcome::Failure) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while getting upload infos ") + answer.errorText;
        return {};
    }
    qInfo() << "PrestaHandler: Got Upload Infos";
    bool ok = false;
    const QVariantMap reply = parseObject(answer.body, &ok);
    if (!ok) {
        qInfo() << "PrestaHandler: Cannot parse response from POST CreateFile";
        return {};
    }
    // The slot's address and headers are usually pre-signed credentials: only their shape is logged.
    const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
    const QUrl target(textValue(data.value(QStringLiteral("url"))));
    qDebug().noquote() << QStringLiteral("PrestaHandler: upload slot")
                       << target.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                       << data.value(QStringLiteral("headers")).toMap().keys().join(QLatin1Char(','));
    return reply;
}

bool PrestaHandler::markFileAsUploadedSync(const QString& projectId, const QString& fileId, bool isThumbnail,
                                           bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Mark File as Uploaded ") + projectId << fileId;
    const QByteArray payload = jsonBody(QVariantMap{{QStringLiteral("uploaded"), true}});
    qDebug().noquote() << QString::fromUtf8(payload);
    // A thumbnail is addressed through its project alone; fileId then takes no part in the
    // address.
    const QString path = QStringLiteral("projects/") + pathSegment(projectId)
                         + (isThumbnail ? QStringLiteral("/thumbnails") : QStringLiteral("/files/") + pathSegment(fileId));
    // Like the file itself, the mark goes only where the slot's project is.
    const Answer answer = send("PATCH", path, &payload, true);
    if (answer.outcome == Outcome::AuthenticationRequired) {
        return repeatAfterRefresh(isRetry, [&] { return markFileAsUploadedSync(projectId, fileId, isThumbnail, true); });
    }
    if (answer.outcome == Outcome::Failure) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while marking file as uploaded ") + answer.errorText;
        return false;
    }
    qDebug().noquote() << QString::fromUtf8(answer.body);
    return true;
}

// Maintenance notice

void PrestaHandler::checkMaintenance()
{
    QNetworkRequest request = ProductUpdater::updateServerRequest(ApplicationDefault::maintenanceUrl().toString());
    // A second call before the first answer replaces the remembered reply. The earlier one is then
    // only deleted on arrival, and the signal follows the later one.
    mMaintenanceReply = mNetworkManager->get(request);
}

void PrestaHandler::onReplyFinished(QNetworkReply* r)
{
    if (!r)
        return;
    // Deletion waits for the event loop, so r can still be read below.
    r->deleteLater();
    if (r != mMaintenanceReply)
        return;
    mMaintenanceReply.clear();
    // A failed request counts as no maintenance, so an unreachable server does not announce one.
    if (r->error() != QNetworkReply::NoError) {
        Q_EMIT checkMaintenanceFinished(false, QString());
        return;
    }
    const QByteArray body = r->readAll();
    bool active = false;
    QString message;
    // The nesting is checked on the raw bytes before the reader sees them; a body nested too
    // deeply leaves active false.
    if (isXmlNestingWithinLimit(body)) {
        QXmlStreamReader reader(body);
        // Skips the declaration and comments up to the root element, which carries the notice in
        // its attributes.
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // The whole document must be well-formed for the notice to count.
            while (!reader.atEnd())
                reader.readNext();
            if (!reader.hasError()) {
                active = textToBool(attributes.value(QStringLiteral("active")));
                if (active) {
                    message = attributes.value(LocalisationUtilities::lanId()).toString();
                    // English stands in when the notice lacks the user's language. If that is
                    // missing too, the notice is still active, with an empty message.
                    if (message.isEmpty())
                        message = attributes.value(QStringLiteral("en")).toString();
                }
            }
        }
    }
    Q_EMIT checkMaintenanceFinished(active, message);
}
