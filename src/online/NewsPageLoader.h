#pragma once

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Tells whether the server publishes the start-screen news page (probed once per run) and the
// upload page's news page (probed on request). A page counts as published when it answers with a
// non-empty body.
class NewsPageLoader : public QObject
{
    Q_OBJECT

public:
    // Made, and its probe started, on first use.
    static NewsPageLoader* instance();

    // Starts the news-page probe at once; the singleton is the one the program asks.
    explicit NewsPageLoader(QObject* parent = nullptr);

    bool newsPageAvailable() const { return mNewsPageAvailable; }
    // Follows the latest successful upload-page probe; a failed one changes nothing.
    bool newsPageUploadAvailable() const { return mNewsPageUploadAvailable; }
    // Probes the upload page's news page; uploadReady() follows. A probe still running is
    // dropped, its answer ignored.
    void checkNewsPageUploadAvailable();
    bool isReady() const { return mReady; }

Q_SIGNALS:
    void ready();
    void uploadReady();

private:
    void init();
    void onRequestFinished(QNetworkReply* reply);

    QNetworkAccessManager* mNetwork = nullptr;
    QPointer<QNetworkReply> mNewsReply;
    QPointer<QNetworkReply> mUploadReply;
    bool mNewsPageAvailable = false;
    bool mNewsPageUploadAvailable = false;
    bool mReady = false;
};
