#pragma once

#include <QObject>
#include <QUrl>

#include <atomic>

class Updater;
class UpdateHost;

// One run of an update check, from the feed to the installation. The finished flag is read by
// the shutdown's polling thread, hence atomic.
class UpdateDriver : public QObject
{
    Q_OBJECT

public:
    explicit UpdateDriver(Updater *updater = nullptr);

    Updater *updater() const { return mUpdater; }
    QUrl feedUrl() const { return mFeedUrl; }
    // True once the driver has reached an end: failure, abort, no update or installed.
    bool isFinished() const { return mFinished.load(); }

Q_SIGNALS:
    void showUpdateGUI();
    void updateStepChanged();
    void updateAborted();
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

public Q_SLOTS:
    // The host is always null here.
    virtual void checkForUpdates(const QUrl &url, UpdateHost *host);
    virtual void abortUpdate();

protected:
    void setFinished(bool finished) { mFinished.store(finished); }

private:
    Updater *mUpdater = nullptr;
    QUrl mFeedUrl;
    std::atomic<bool> mFinished{false};
};
