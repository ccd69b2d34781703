#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class ProgressWebEngineView;
class QWebEngineProfile;

// The Facebook login in an embedded web view: the service's own login and consent pages, then
// the access token taken from the redirect of the implicit grant and stored in the user settings.
// Run with exec(); accepted once a redirect came back, rejected when closed before.
class FacebookLoginWidget : public QDialog
{
    Q_OBJECT

public:
    explicit FacebookLoginWidget(QWidget *parent = nullptr);
    ~FacebookLoginWidget() override;

    ProgressWebEngineView *view() const { return mView; }
    // The profile of the view: off the record, so no login session outlives the dialog.
    QWebEngineProfile *profile() const { return mProfile; }
    bool isLoginFinished() const { return mFinished; }
    QString token() const { return mToken; }
    // The state sent with the last authorisation request.
    QString sentState() const { return mState; }

    // The address the service redirects to after the login.
    static QUrl redirectUri();
    // The authorisation request for state.
    static QUrl authorizationUrl(const QString &state);

Q_SIGNALS:
    // A token has been taken and stored.
    void finished();
    void shown();

public Q_SLOTS:
    void onViewUrlChanged(const QUrl &url);
    void onViewLoadFinished(bool ok);
    void onShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showError();

    bool mFinished = false;
    QWebEngineProfile *mProfile = nullptr;
    ProgressWebEngineView *mView = nullptr;
    QString mToken;
    QString mState;
};
