#pragma once

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Checks once per run whether the server has a start-screen news page; ready() follows the
// check's end, successful or not.
class NewsPageLoader : public QObject
{
    Q_OBJECT

public:
    // Made, and its check started, on first use.
    static NewsPageLoader* instance();

    // Starts the check at once; the singleton is the one the program asks.
    explicit NewsPageLoader(QObject* parent = nullptr);

    // The page answered with status 200.
    bool newsPageAvailable() const { return mNewsPageAvailable; }
    bool isReady() const { return mReady; }
    // The server has an upload news page; false until a check has found one.
    bool newsPageUploadAvailable() const { return mNewsPageUploadAvailable; }
    // Asks the server for the upload news page; uploadReady() follows every probe. A failed probe
    // keeps what an earlier one found.
    void checkNewsPageUploadAvailable();

Q_SIGNALS:
    void ready();
    void uploadReady();

private:
    void onNewsReplyFinished();

    QPointer<QNetworkReply> mNewsReply;
    QNetworkAccessManager* mNetwork = nullptr;
    bool mNewsPageAvailable = false;
    bool mReady = false;
    bool mNewsPageUploadAvailable = false;
};
