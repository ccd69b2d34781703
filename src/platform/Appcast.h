#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class AppcastItem;
class QNetworkReply;
class QTimer;

// Fetches the update feed, with a time-out per request and its redirections followed one by one,
// and keeps the offers for this machine's platform in document order.
class Appcast : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kMaxRedirects = 10;

    explicit Appcast(QObject *parent = nullptr);
    ~Appcast() override;

    void fetchAppcast(const QUrl &url);
    // Empty, or the error text for a document that does not parse (no offers then).
    QString parseAppcast(const QByteArray &data);
    static QString failureText();
    static bool isCurrentPlatform(QString os);
    // https, or http to this machine only.
    static bool isAllowedUrl(const QUrl &url);

    // Owned; read by the update driver.
    QList<AppcastItem *> items;

signals:
    void finished(Appcast *ac, QString errorString);

private slots:
    void onLoadAppCastFinished();
    void onTimeout();

private:
    void finishWithError();

    QTimer *mTimer = nullptr;
    QNetworkAccessManager mNetwork;
    QNetworkReply *mReply = nullptr;
    int mRedirects = 0;
};
