#pragma once

#include <QAbstractOAuth>
#include <QDialog>
#include <QString>

class ProgressWebEngineView;
class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

// The Google Photos login: the authorisation-code grant in the system browser, answered by a
// reply server on the loopback address, the tokens handed to the picker client. Run with exec();
// accepted when the tokens came, rejected otherwise.
class GooglePhotosLoginWidget : public QDialog
{
    Q_OBJECT

public:
    explicit GooglePhotosLoginWidget(QWidget *parent = nullptr);
    ~GooglePhotosLoginWidget() override;

    QOAuth2AuthorizationCodeFlow *flow() const { return mFlow; }
    QOAuthHttpServerReplyHandler *replyHandler() const { return mReplyHandler; }
    ProgressWebEngineView *view() const { return mView; }

    // The port the reply server listens on: 8080, unless a test chose another (0 restores it).
    static quint16 replyPort();
    static void setReplyPort(quint16 port);

    // The PKCE challenge of a verifier: base64url of its SHA-256, without padding.
    static QByteArray codeChallenge(const QByteArray &verifier);

Q_SIGNALS:
    void shown();

public Q_SLOTS:
    void onGranted(QAbstractOAuth::Status status);
    void onShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void authorizeWithBrowser(const QUrl &url);
    void onReplyFinished(QNetworkReply *reply);
    void fail();

    QOAuth2AuthorizationCodeFlow *mFlow = nullptr;
    QOAuthHttpServerReplyHandler *mReplyHandler = nullptr;
    QNetworkAccessManager *mNetwork = nullptr;
    ProgressWebEngineView *mView = nullptr;
    QByteArray mVerifier;
    bool mDone = false;
};
