#include "widgets/browser/FacebookLoginWidget.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "sources/ServiceRequest.h"
#include "widgets/browser/RandomText.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QWebEngineProfile>

namespace {

constexpr int kStateLength = 32;

QString randomState()
{
    return QString::fromLatin1(
        randomText(kStateLength, QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")));
}

} // namespace

FacebookLoginWidget::FacebookLoginWidget(QWidget *parent)
    : QDialog(parent)
{
    resize(800, 600);
    // A profile of its own, off the record: the login ends with the dialog, and the default
    // profile that every other view shares keeps its cookie policy.
    mProfile = new QWebEngineProfile(this);
    mView = new ProgressWebEngineView(mProfile, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView);

    connect(mView->webView(), &QWebEngineView::urlChanged, this, &FacebookLoginWidget::onViewUrlChanged);
    connect(mView->webView(), &QWebEngineView::loadFinished, this, &FacebookLoginWidget::onViewLoadFinished);
    connect(this, &FacebookLoginWidget::shown, this, &FacebookLoginWidget::onShown, Qt::QueuedConnection);
}

FacebookLoginWidget::~FacebookLoginWidget()
{
    // The page must go before the profile it was made on.
    delete mView;
    mView = nullptr;
}

QUrl FacebookLoginWidget::redirectUri()
{
    return QUrl(ServiceRequest::baseAddress(ApplicationDefault::facebookRedirectHost())
                + QStringLiteral("/connect/login_success.html"));
}

QUrl FacebookLoginWidget::authorizationUrl(const QString &state)
{
    // The redirect address goes in as it stands: the service compares it as registered.
    return QUrl(ServiceRequest::baseAddress(ApplicationDefault::facebookAuthHost())
                + QStringLiteral("/v4.0/dialog/oauth?client_id=") + ApplicationDefault::facebookAppId()
                + QStringLiteral("&redirect_uri=") + redirectUri().toString() + QStringLiteral("&state=") + state
                + QStringLiteral("&response_type=token&scope=user_photos"));
}

void FacebookLoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    mState = randomState();
    mView->webView()->load(authorizationUrl(mState));
    Q_EMIT shown();
}

void FacebookLoginWidget::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}

void FacebookLoginWidget::onViewUrlChanged(const QUrl &url)
{
    if (!url.hasFragment() || mState.isEmpty() || !isVisible())
        return;
    // Only the redirect page carries the answer; a fragment elsewhere is the service's own.
    const QUrl redirect = redirectUri();
    if (url.scheme() != redirect.scheme() || url.host() != redirect.host() || url.port() != redirect.port()
        || url.path() != redirect.path())
        return;

    const QStringList parts = url.fragment(QUrl::FullyEncoded).split(QLatin1Char('&'));
    const QStringList first = parts.first().split(QLatin1Char('='));
    const QString expectedState = QStringLiteral("state=") + mState;
    const bool granted = first.first() == QLatin1String("access_token") && first.size() > 1
                         && !first.last().isEmpty() && parts.contains(expectedState);
    // One answer per request: a later change of the address is the page going on.
    mState.clear();
    if (!granted) {
        showError();
        reject();
        return;
    }
    mToken = QUrl::fromPercentEncoding(first.last().toLatin1());
    UserDefault::instance()->_setFacebookToken(mToken, false);
    Q_EMIT finished();
    mFinished = true;
    accept();
}

void FacebookLoginWidget::onViewLoadFinished(bool ok)
{
    qDebug().noquote() << "facebook load finished" << (ok ? "true" : "false");
}

void FacebookLoginWidget::closeEvent(QCloseEvent *event)
{
    if (!mFinished)
        reject();
    event->accept();
}

void FacebookLoginWidget::showError()
{
    QMessageBox box(QMessageBox::Warning, tr("Error"), tr("An Error occured. Please try again!"), QMessageBox::Ok);
    box.exec();
}
