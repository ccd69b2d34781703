#pragma once

#include "platform/UpdateDriver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

#include <functional>
#include <memory>

class Appcast;
class AppcastItem;
class Installer;
class QFile;
class Unarchiver;

// The update state machine: fetches the feed, chooses the offer for this machine, downloads and
// verifies the image, unpacks it and installs the new tree, then relaunches or leaves the
// installation to the shutdown.
class BasicUpdateDriver : public UpdateDriver
{
    Q_OBJECT

public:
    enum UpdateStep : qint32 {
        NotDefined = 0,
        Checking = 1,
        Downloading = 2,
        MD5Check = 3,
        Extracting = 4,
        ExtractingFinished = 5,
        Installing = 6,
        InstallerFinished = 7,
        UpdateFailed = 8,
        NoUpdateAvailable = 9
    };
    Q_ENUM(UpdateStep)

    static inline const QString kDownloadFolderName = QStringLiteral("tessaravond_update");

    explicit BasicUpdateDriver(Updater *updater = nullptr);
    ~BasicUpdateDriver() override;

    UpdateStep currentStep() const { return mStep; }
    QString updateError() const { return mLastError; }
    bool isSilent() const { return mSilent; }
    bool isInShutdown() const { return mInShutdown; }
    QString downloadPath() const { return mDownloadPath; }
    // The chosen offer; null until one is chosen.
    const AppcastItem *chosenItem() const { return mItem.get(); }

    static QString stepName(int step);
    // The folder downloads go to: inside the user's private temporary folder; empty when that
    // cannot be had.
    static QString downloadFolder();

    // At shutdown: aborts a running download or installs an unpacked update, and returns once
    // the driver has finished; returns at once when nothing is under way.
    void installPendingUpdate();

    // Ends the program for its restart; false when that is refused. Tests put a recording
    // stand-in in place of the document manager's relaunch.
    using RelaunchFunction = std::function<bool(int code)>;
    static bool requestRelaunch(int code);
    static void setRelaunchFunction(const RelaunchFunction &function);

    void checkForUpdates(const QUrl &url, UpdateHost *host) override;

public Q_SLOTS:
    virtual void installUpdate();
    virtual void setSilent(bool silent) { mSilent = silent; }
    virtual void setIsInShutdown(bool inShutdown) { mInShutdown = inShutdown; }

protected Q_SLOTS:
    virtual void onAppcastLoaded(Appcast *ac, const QString &errorString);
    virtual void onUnarchiverFinished(Unarchiver *ua, bool hasError);
    virtual void onInstallerFinished(Installer *in, bool hasError);
    virtual void onDownloadReadyRead();
    virtual void onDownloadError(QNetworkReply::NetworkError error);
    virtual void onDownloadFinished();

protected:
    void setCurrentStep(UpdateStep step);
    bool hostSupportsItem(const AppcastItem *item) const;
    virtual bool itemContainsValidUpdate(AppcastItem *item);
    bool isItemNewer(const AppcastItem *item) const;
    virtual void didFindValidUpdate();
    virtual void didNotFindUpdate();
    void abortUpdateWithError(const QString &text);
    virtual void downloadUpdate();
    virtual void extractUpdate();
    virtual void doMD5Check();
    // The image against the offer's signature when a public key is configured.
    bool checkSignature();
    virtual void unarchiverFinished();
    virtual bool runInstallerOnCallingThread() { return false; }
    virtual void installerFinished(bool relaunch);
    virtual void relaunchHostApp();
    void cleanUp();
    // The installation step of installPendingUpdate; tests replace it to play the work.
    virtual void completePendingWork();

private:
    QNetworkAccessManager mNetwork;
    std::unique_ptr<AppcastItem> mItem;
    QNetworkReply *mReply = nullptr;
    QString mDownloadPath;
    std::unique_ptr<QFile> mDownloadFile;
    UpdateStep mStep = NotDefined;
    bool mSilent = true;
    bool mInShutdown = false;
    QString mLastError;
    qint64 mAnnouncedLength = -1;
    qint64 mReceived = 0;
};
