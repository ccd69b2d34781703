#include "widgets/workspace/ProgressWebEngineView.h"

#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"

#include <QDebug>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineSettings>

namespace {
// Time the page gets to lay itself out before users of the view are told it is there.
constexpr int contentReadyDelay = 300;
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
    loadingView->setHtml(loadingPageHtml(), QUrl());
    mStack->addWidget(loadingView);

    mWebView = new CustomWebEngineView(this);
    mWebView->setAttribute(Qt::WA_AcceptTouchEvents, false);
    mPage = new FolvaneWebEnginePage(profile, mWebView);
    mWebView->setPage(mPage);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    mStack->addWidget(mWebView);

    mStack->setCurrentIndex(0);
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

void ProgressWebEngineView::loadFinished(bool ok)
{
    // A failed load shows the engine's own error page, which ends the wait all the same.
    Q_UNUSED(ok);
    mStack->setCurrentIndex(1);
    mWebView->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(contentReadyDelay, this, [this] { Q_EMIT contentLoadFinished(); });
}

bool ProgressWebEngineView::eventFilter(QObject *watched, QEvent *event)
{
    qDebug() << "ProgressWebEngineView::eventFilter" << watched << event;
    return StyleAbleWidget::eventFilter(watched, event);
}
