#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// Client of the photo picker service: downloads the photos the user picked there.
class GooglePhotosPickerManager : public QObject
{
    Q_OBJECT

public:
    static GooglePhotosPickerManager *instance();

    // The bytes of a picker link, fetched with the stored access token; empty on failure.
    // Blocks; any thread.
    QByteArray fetchImageBytesSync(const QUrl &url);

    // True when an access token is stored.
    bool ensureAuthenticated();

Q_SIGNALS:
    void notAuthenticated();
    void authenticatedChanged(bool authenticated);
    void errorOccurred(QString where, int status, QString text);

private:
    GooglePhotosPickerManager();
};
