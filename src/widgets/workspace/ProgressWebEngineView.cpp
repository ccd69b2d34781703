#include "widgets/workspace/ProgressWebEngineView.h"

#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"

#include <QDebug>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace {
// Time the page gets to lay itself out before users of the view are told it is there.
constexpr int contentReadyDelay = 300;

// Whether the loaded document shows anything: text, or a picture, drawing, video or frame.
const QString kHasContentScript = QStringLiteral(
    "(function () { var b = document.body; if (!b) return false;"
    " if ((b.innerText || '').trim().length > 0) return true;"
    " return b.querySelector('img, svg, picture, video, canvas, iframe, object, embed') !== null; })()");

bool isFailure(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus || info.isErrorPage())
        return true;
    return info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
           && info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400;
}
}

ProgressWebEngineView::ProgressWebEngineView(QWebEngineProfile *profile, QWidget *parent)
    : StyleAbleWidget(parent)
{
    mStack = new QStackedWidget(this);
    mStack->setObjectName(QStringLiteral("ProgressWebEngineViewStackedWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);

    auto *loadingView = new CustomWebEngineView(this);
    loadingView->setObjectName(QStringLiteral("ProgressWebEngineViewLoadingWebView"));
    QWebEnginePage *loadingPage = loadingView->page();
    loadingPage->setObjectName(QStringLiteral("ProgressWebEngineViewLoadingWebPage"));
    loadingPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    loadingPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    loadingPage->setBackgroundColor(QColor(QStringLiteral("#F0F0F0")));
    // Given its HTML a turn of the event loop later: a caller that loads its page right after
    // construction has the engine start that page first, which the animation would slow down.
    QTimer::singleShot(0, loadingView, [loadingView] { loadingView->setHtml(loadingPageHtml(), QUrl()); });
    mStack->addWidget(loadingView);

    mWebView = new CustomWebEngineView(this);
    mWebView->setAttribute(Qt::WA_AcceptTouchEvents, false);
    mPage = new FolvaneWebEnginePage(profile, mWebView);
    mWebView->setPage(mPage);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    mStack->addWidget(mWebView);

    mStack->setCurrentIndex(0);
    connect(mPage, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && !info.isErrorPage()) {
            mLoadFailed = false;
        } else if (isFailure(info)) {
            mLoadFailed = true;
            qInfo().noquote() << QStringLiteral("ProgressWebEngineView: load failed:") << info.url().toString()
                              << info.errorCode() << info.errorString();
        }
    });
    connect(mWebView, &QWebEngineView::loadFinished, this, &ProgressWebEngineView::loadFinished,
            Qt::QueuedConnection);
}

QString ProgressWebEngineView::loadingPageHtml()
{
    return QStringLiteral(
        "<!DOCTYPE html>\n"
        "<html><head><meta charset=\"utf-8\"><style>\n"
        "html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; background-color: #F0F0F0; }\n"
        ".loader { position: absolute; top: 50%; left: 10%; width: 80%; text-align: center; }\n"
        ".row { display: inline-block; width: 100px; height: 50px; text-align: center; }\n"
        ".row div { display: inline-block; width: 15px; height: 15px; margin: 2px; border-radius: 0;\n"
        "  background-color: #eb5629; animation: pulse 1200ms ease infinite both; }\n"
        ".row .second { animation-delay: 200ms; }\n"
        ".row .third { animation-delay: 400ms; }\n"
        "@keyframes pulse { 0% { transform: scale(1); } 35% { transform: scale(0); }\n"
        "  70% { transform: scale(1); } 100% { transform: scale(1); } }\n"
        "</style></head><body>\n"
        "<div class=\"loader\"><div class=\"row\"><div class=\"first\"></div><div class=\"second\"></div>"
        "<div class=\"third\"></div></div></div>\n"
        "</body></html>\n");
}

ProgressWebEngineView::~ProgressWebEngineView()
{
    *mAlive = false;
}

void ProgressWebEngineView::loadFinished(bool ok)
{
    // The flag can be false for a page that loaded: the engine's load status and the document decide.
    Q_UNUSED(ok);
    if (mLoadFailed) {
        loadJudged(false);
        return;
    }
    // The application's own script world runs whether or not the page allows scripts.
    QPointer<ProgressWebEngineView> self(this);
    mPage->runJavaScript(kHasContentScript, QWebEngineScript::ApplicationWorld,
                         [self, alive = mAlive](const QVariant &answer) {
        // No answer is no proof of an empty page. The flag first: while the view is being
        // deleted its pointer must not even be read.
        if (*alive && self)
            self->loadJudged(!answer.isValid() || answer.toBool());
    });
}

void ProgressWebEngineView::loadJudged(bool shown)
{
    if (!shown) {
        Q_EMIT contentLoadFailed();
        // Without the engine's error display there is nothing to show in place of the wait.
        if (!mPage->settings()->testAttribute(QWebEngineSettings::ErrorPageEnabled))
            return;
    }
    mStack->setCurrentIndex(1);
    mWebView->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(contentReadyDelay, this, [this] { Q_EMIT contentLoadFinished(); });
}

bool ProgressWebEngineView::eventFilter(QObject *watched, QEvent *event)
{
    qDebug() << "ProgressWebEngineView::eventFilter" << watched << event;
    return StyleAbleWidget::eventFilter(watched, event);
}
