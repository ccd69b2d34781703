#pragma once

// Helpers of the web-view tests: pages from a local server, script results, the system's URL
// handlers recorded instead of run.

#include "LocalHttpServer.h"

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"

#include <QApplication>
#include <QMenu>

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QtTest>

// Takes the place of the system's handler for the schemes it is registered for.
class UrlHandlerRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void handle(const QUrl &url) { urls << url; }
};

inline QVariant runScript(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QVariant(QStringLiteral("<no answer>"));
    return result;
}

inline bool waitForTitle(QWebEnginePage *page, const QString &title, int timeout = 20000)
{
    return QTest::qWaitFor([&] { return page->title() == title; }, timeout);
}

inline LocalHttpServer::Route htmlRoute(const QByteArray &html)
{
    LocalHttpServer::Route route;
    route.body = html;
    route.extraHeaders = "Content-Type: text/html; charset=utf-8\r\n";
    return route;
}

inline QByteArray titledPage(const QByteArray &title, const QByteArray &body = QByteArray())
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

inline MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// A context menu of any widget is open.
inline bool anyMenuShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(widget) && widget->isVisible())
            return true;
    }
    return QApplication::activePopupWidget() != nullptr;
}
