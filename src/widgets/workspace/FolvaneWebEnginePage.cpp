/*
 * Filters the navigations of a web page by scheme and by where they start. A clicked link is first
 * shown to the delegate, if one is set, and a refusal there ends it. Whatever remains, including a
 * click the delegate accepted, must pass isNavigationAllowed() before the base class has the last
 * word.
 */
#include "widgets/workspace/FolvaneWebEnginePage.h"

#include "widgets/workspace/FolvaneWebEnginePageDelegate.h"

#include <QDebug>
#include <QWebEngineSettings>

namespace {
bool isLocalScheme(const QString &scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

// A page the program filled itself: nothing was loaded yet, HTML set without a base address,
// or a local file.
bool isLocalPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isEmpty() || isLocalScheme(scheme)
           || url == QUrl(QStringLiteral("about:blank"));
}
}

FolvaneWebEnginePage::FolvaneWebEnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // Lets pages loaded from local files fetch remote resources, which Qt WebEngine denies by
    // default.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
}

bool FolvaneWebEnginePage::isNavigationAllowed(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    static const QStringList webSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("data"),
                                        QStringLiteral("about"), QStringLiteral("blob")};
    if (webSchemes.contains(scheme))
        return true;
    // Local targets depend on the starting page: a file: address is allowed from an empty or qrc:
    // page but refused from an https: page. A scheme in neither list, such as mailto:, is refused
    // from everywhere.
    return isLocalScheme(scheme) && isLocalPage(from);
}

void FolvaneWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                                    int lineNumber, const QString &sourceID)
{
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

bool FolvaneWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // A link the delegate lets through still may not reach the system's handlers.
    if (mDelegate && type == NavigationTypeLinkClicked
        && !mDelegate->acceptNavigationRequest(url, NavigationTypeLinkClicked, isMainFrame))
        return false;
    // url() is still the page being left here, so it serves as the origin of the request.
    if (!isNavigationAllowed(this->url(), url)) {
        qWarning().noquote() << QStringLiteral("FolvaneWebEnginePage: navigation refused from")
                             << this->url().toString() << QStringLiteral("to") << url.toString();
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
