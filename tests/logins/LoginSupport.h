#pragma once

// What the login tests share: a stand-in for the system browser that plays the user's part of
// the Google consent, and a watcher that answers the error boxes the dialogs raise.

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

// Takes the place of the system browser. With a callback query set, it loads the page it is
// given from the peer and then calls the redirect address with the query and the echoed state,
// as the browser does after the user's consent.
class ConsentingBrowser : public QObject
{
    Q_OBJECT

public:
    ConsentingBrowser()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~ConsentingBrowser() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    QList<QUrl> urls;
    // Empty: the user never answers.
    QString callbackQuery;
    QByteArray callbackPage;

public Q_SLOTS:
    void open(const QUrl& url)
    {
        urls.append(url);
        if (callbackQuery.isEmpty())
            return;
        QNetworkReply* page = mNetwork.get(QNetworkRequest(url));
        connect(page, &QNetworkReply::finished, this, [this, page, url] {
            page->deleteLater();
            const QUrlQuery query(url);
            QUrl callback(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            callback.setQuery(callbackQuery + QStringLiteral("&state=")
                              + query.queryItemValue(QStringLiteral("state"), QUrl::FullyEncoded));
            QNetworkReply* answer = mNetwork.get(QNetworkRequest(callback));
            connect(answer, &QNetworkReply::finished, this, [this, answer] {
                callbackPage = answer->readAll();
                answer->deleteLater();
            });
        });
    }

private:
    QNetworkAccessManager mNetwork;
};

// Answers every message box that comes up modally and keeps its text.
class MessageBoxAnswerer : public QObject
{
public:
    MessageBoxAnswerer()
    {
        mTimer.setInterval(20);
        connect(&mTimer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->windowTitle() + QStringLiteral(": ") + box->text());
                box->done(QMessageBox::Ok);
            }
        });
        mTimer.start();
    }
    QStringList texts;

private:
    QTimer mTimer;
};
