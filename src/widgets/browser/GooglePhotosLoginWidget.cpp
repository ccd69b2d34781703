/*
 * Runs an OAuth 2 authorisation code login with PKCE through the system browser and a local reply
 * server. Showing the dialog draws a verifier and starts the flow; the browser's redirect comes
 * back to the reply server, and the flow then trades the code for tokens. A grant stores the
 * tokens and accepts the dialog, while refusals, network errors and closing reject it. These
 * endings can arrive in any order, so mDone lets only the first one count.
 */
#include "widgets/browser/GooglePhotosLoginWidget.h"

#include "app/ApplicationDefault.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/ServiceRequest.h"
#include "widgets/browser/RandomText.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QGridLayout>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QTimer>
#include <QWebEngineProfile>

#include <atomic>

namespace {

// Used as long as no other port has been set.
constexpr quint16 kDefaultReplyPort = 8080;
// PKCE allows 43 to 128 characters.
constexpr int kVerifierLength = 64;

// Shared by all dialogs of the process; 0 stands for "not set".
std::atomic<quint16> sReplyPort{0};

// A PKCE verifier: random characters of the unreserved set.
QByteArray makeVerifier()
{
    return randomText(kVerifierLength,
                      QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"));
}

} // namespace

GooglePhotosLoginWidget::GooglePhotosLoginWidget(QWidget *parent)
    : QDialog(parent)
{
    resize(800, 600);
    mFlow = new QOAuth2AuthorizationCodeFlow(this);
    mNetwork = new QNetworkAccessManager(this);
    // The flow sends its requests through the dialog's own manager, so onReplyFinished() can watch
    // the token reply.
    mFlow->setNetworkAccessManager(mNetwork);
    mFlow->setAuthorizationUrl(
        QUrl(ServiceRequest::baseAddress(ApplicationDefault::googleAccountsHost()) + QStringLiteral("/o/oauth2/auth")));
    mFlow->setAccessTokenUrl(
        QUrl(ServiceRequest::baseAddress(ApplicationDefault::googleOAuthTokenHost()) + QStringLiteral("/token")));
    mFlow->setClientIdentifier(ApplicationDefault::googleAppId());
    mFlow->setClientIdentifierSharedKey(ApplicationDefault::googleAppSecret());
    mFlow->setScope(ServiceRequest::baseAddress(ApplicationDefault::googleApiHost())
                    + QStringLiteral("/auth/photospicker.mediaitems.readonly"));
    // The flow of this toolkit version has no PKCE: the challenge goes with the consent request,
    // the verifier with the code, so an intercepted code is worth nothing alone.
    mFlow->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
        // The lambda reads mVerifier when a stage runs, not when it is installed. Both stages must
        // see the same value, or the service cannot match the verifier to the challenge.
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("access_type"), QStringLiteral("offline"));
            parameters->insert(QStringLiteral("prompt"), QStringLiteral("consent"));
            parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(codeChallenge(mVerifier)));
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(mVerifier));
        }
    });

    // The loopback address only: the port-only form would listen on every interface.
    mReplyHandler = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), replyPort(), this);
    mReplyHandler->setCallbackText(tr("Callback received. Feel free to close this page"));
    mFlow->setReplyHandler(mReplyHandler);

    connect(mFlow, &QAbstractOAuth::authorizeWithBrowser, this, &GooglePhotosLoginWidget::authorizeWithBrowser);
    connect(mFlow, &QAbstractOAuth::statusChanged, this, &GooglePhotosLoginWidget::onGranted);
    connect(mFlow, &QAbstractOAuth2::error, this, [this](const QString &error) {
        qWarning().noquote() << "GooglePhotosLoginWidget: the authorisation was refused:" << error;
        fail();
    });
    // Catches failed token requests and answers without a token, which the flow's own signals may
    // not report.
    connect(mNetwork, &QNetworkAccessManager::finished, this, &GooglePhotosLoginWidget::onReplyFinished);

    mView = new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 0, 0);

    // Queued, so the dialog is fixed in size only after showEvent() has returned.
    connect(this, &GooglePhotosLoginWidget::shown, this, &GooglePhotosLoginWidget::onShown, Qt::QueuedConnection);
}

GooglePhotosLoginWidget::~GooglePhotosLoginWidget()
{
    // Replies cut off with the network must not reach this half-destroyed dialog.
    mNetwork->disconnect(this);
    // The flow's signals are cut as well, since its status handlers could otherwise still call
    // reject() or fail().
    mFlow->disconnect(this);
    // The reply server goes before the flow that uses it.
    delete mReplyHandler;
    mReplyHandler = nullptr;
}

quint16 GooglePhotosLoginWidget::replyPort()
{
    // A stored 0 gives 8080, a stored 9001 gives 9001.
    const quint16 port = sReplyPort.load();
    return port ? port : kDefaultReplyPort;
}

// Takes effect for dialogs constructed afterwards, because the reply server gets its port in the
// constructor. Setting 0 brings the default back.
void GooglePhotosLoginWidget::setReplyPort(quint16 port)
{
    sReplyPort.store(port);
}

QByteArray GooglePhotosLoginWidget::codeChallenge(const QByteArray &verifier)
{
    // The S256 form of PKCE: the 32 bytes of the hash become 43 characters of URL-safe base64
    // without padding.
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

void GooglePhotosLoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
    // A dialog that has already ended does not start a second login when shown again.
    if (mDone)
        return;
    // The port may be held by another program, and then the browser's redirect could not come
    // back. The failure is put off to the event loop, so that the message box and reject() run
    // after the show event.
    if (!mReplyHandler->isListening()) {
        qWarning().noquote() << "GooglePhotosLoginWidget: no reply server on port" << replyPort();
        QTimer::singleShot(0, this, &GooglePhotosLoginWidget::fail);
        return;
    }
    // A fresh verifier for each grant, drawn before grant() because the challenge is computed from
    // it.
    mVerifier = makeVerifier();
    mFlow->grant();
}

void GooglePhotosLoginWidget::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}

void GooglePhotosLoginWidget::authorizeWithBrowser(const QUrl &url)
{
    // The address carries public parameters only: the client id, the state and the challenge.
    qInfo().noquote() << QStringLiteral("GooglePhotosLoginWidget::openUrl: ") + url.toString();
    // The consent page opens outside the dialog; its answer returns through the reply server.
    QDesktopServices::openUrl(url);
}

void GooglePhotosLoginWidget::onGranted(QAbstractOAuth::Status status)
{
    if (mDone)
        return;
    // Falling back to this state counts as a refusal and closes the dialog without a message.
    if (status == QAbstractOAuth::Status::NotAuthenticated) {
        mDone = true;
        reject();
    } else if (status == QAbstractOAuth::Status::Granted) {
        mDone = true;
        const QDateTime expiry = mFlow->expirationAt();
        // The tokens are stored before accept(), since the caller may open an album as soon as
        // exec() returns. The expiry is passed as UTC seconds since the epoch, or 0 when the flow
        // knows none.
        GooglePhotosPickerManager::instance()->setAuthenticated(
            mFlow->token(), mFlow->refreshToken(), expiry.isValid() ? expiry.toUTC().toSecsSinceEpoch() : 0, false);
        accept();
    }
}

void GooglePhotosLoginWidget::onReplyFinished(QNetworkReply *reply)
{
    // Replies from addresses other than the token endpoint are not judged here.
    if (mDone || reply->url() != mFlow->accessTokenUrl())
        return;
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "GooglePhotosLoginWidget: the token request failed (HTTP"
                             << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << ")";
        fail();
        return;
    }
    // The flow reads the answer when the reply tells it; an answer without a token leaves it
    // waiting for ever, so the dialog ends there.
    QTimer::singleShot(0, this, [this] {
        // By now the flow has had its turn with the reply. A grant has set mDone through
        // onGranted(), so only an answer without a usable token gets this far.
        if (!mDone && mFlow->status() != QAbstractOAuth::Status::Granted) {
            qWarning().noquote() << "GooglePhotosLoginWidget: the token answer held no token";
            fail();
        }
    });
}

void GooglePhotosLoginWidget::closeEvent(QCloseEvent *event)
{
    // Set before reject(), so that a reply arriving late does not bring up an error box for a
    // login the user has given up.
    mDone = true;
    reject();
    event->accept();
}

void GooglePhotosLoginWidget::fail()
{
    if (mDone)
        return;
    // Set before the box opens: exec() keeps handling events, and a second error arriving
    // meanwhile would otherwise open another box.
    mDone = true;
    QMessageBox box(QMessageBox::Warning, tr("Error"), tr("An Error occured. Please try again!"), QMessageBox::Ok);
    box.exec();
    reject();
}
