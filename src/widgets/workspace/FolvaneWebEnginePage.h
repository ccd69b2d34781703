#pragma once

#include <QWebEnginePage>

class FolvaneWebEnginePageDelegate;
class QWebEngineProfile;

// The page of the program's web views: clicked links go to the delegate; every other
// navigation stays within the web schemes, so remote content cannot reach the system's URL
// handlers or local files.
class FolvaneWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    FolvaneWebEnginePage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setDelegate(FolvaneWebEnginePageDelegate *delegate) { mDelegate = delegate; }
    FolvaneWebEnginePageDelegate *delegate() const { return mDelegate; }

    // Whether a navigation the delegate does not decide may go from a page at `from` to `to`.
    static bool isNavigationAllowed(const QUrl &from, const QUrl &to);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    FolvaneWebEnginePageDelegate *mDelegate = nullptr;
};
