#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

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

    FolvaneWebEnginePage *page() const { return mPage; }
    CustomWebEngineView *webView() const { return mWebView; }
    QStackedWidget *stack() const { return mStack; }

    // The animation shown while the first load runs; static HTML without script.
    static QString loadingPageHtml();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // A moment after each finished load of the page, successful or not.
    void contentLoadFinished();

private Q_SLOTS:
    void loadFinished(bool ok);

private:
    QStackedWidget *mStack = nullptr;
    CustomWebEngineView *mWebView = nullptr;
    FolvaneWebEnginePage *mPage = nullptr;
};
