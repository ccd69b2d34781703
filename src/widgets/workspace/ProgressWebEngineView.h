#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <memory>

class CustomWebEngineView;
class FolvaneWebEnginePage;
class QStackedWidget;
class QWebEngineProfile;

// A web view that shows a small loading animation until its page has loaded for the first time.
class ProgressWebEngineView : public StyleAbleWidget
{
    Q_OBJECT

public:
    ProgressWebEngineView(QWebEngineProfile *profile, QWidget *parent = nullptr);
    ~ProgressWebEngineView() override;

    FolvaneWebEnginePage *page() const { return mPage; }
    CustomWebEngineView *webView() const { return mWebView; }
    QStackedWidget *stack() const { return mStack; }

    // The animation shown while the first load runs; static HTML without script.
    static QString loadingPageHtml();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // A moment after each finished load once the content view shows it. A failed load shows the
    // engine's error display only where the page has it switched on; otherwise the view stays as
    // it was and only contentLoadFailed() comes.
    void contentLoadFinished();
    // A load that failed or left a document with nothing to see (no text, picture or frame).
    void contentLoadFailed();

private Q_SLOTS:
    void loadFinished(bool ok);

private:
    void loadJudged(bool shown);

    QStackedWidget *mStack = nullptr;
    CustomWebEngineView *mWebView = nullptr;
    FolvaneWebEnginePage *mPage = nullptr;
    // What the engine said of the latest load; the finished flag alone is not to be trusted.
    bool mLoadFailed = false;
    // Cleared as the view goes: the page answers a pending script with nothing while it is deleted
    // among the view's children, when the view's pointer still reads as set.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
