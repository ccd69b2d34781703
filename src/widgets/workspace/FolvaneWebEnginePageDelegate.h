#pragma once

#include <QUrl>
#include <QWebEnginePage>

// Decides whether a clicked link is followed inside the web view; the page does not own it.
class FolvaneWebEnginePageDelegate
{
public:
    virtual ~FolvaneWebEnginePageDelegate() = default;

    // True: the view follows the link. False: the delegate has dealt with it (or refused it).
    virtual bool acceptNavigationRequest(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) = 0;
};
