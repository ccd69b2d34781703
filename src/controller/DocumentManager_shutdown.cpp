#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/AsyncQueueManager.h"
#include "app/MessageLog.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/Updater.h"
#include "sources/GooglePhotosPickerManager.h"
#include "text/ResourceFactory.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/ShutdownSplashScreen.h"

#include <JlCompress.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>

namespace {

QString todaysLogFilePath()
{
    return logFilePathForDate(logClockNow().date());
}

QFile *openLogFile(const QString &path)
{
    auto *file = new QFile(path);
    // The log names the user's files: for the user's eyes only.
    openPrivateFile(*file, QIODevice::WriteOnly | QIODevice::Append);
    return file;
}

// Carries a line logged on another thread to the GUI thread: the application object does not
// handle this event type, and deleting the delivered event hands the line over there.
class DeferredLogEvent : public QEvent
{
public:
    DeferredLogEvent(DocumentManager *manager, const QString &line)
        : QEvent(QEvent::None)
        , mManager(manager)
        , mLine(line)
    {
    }
    ~DeferredLogEvent() override
    {
        if (mManager)
            mManager->logMessage(mLine);
    }

private:
    QPointer<DocumentManager> mManager;
    QString mLine;
};

bool hasSingleInstanceSignals(const QObject *application)
{
    const QMetaObject *meta = application ? application->metaObject() : nullptr;
    return meta && meta->indexOfSignal("messageReceived(QString)") >= 0
           && meta->indexOfSignal("fileOpenRequest(QString)") >= 0;
}

// Packs the whole log folder into archivePath. The archive is written under another name beside
// it first, so an archive already there is only ever replaced by a whole one.
bool packLogFolder(const QString &logFolder, const QString &archivePath)
{
    const QString target = QFileInfo(archivePath).absoluteFilePath();
    const QString folder = QDir(logFolder).absolutePath() + QLatin1Char('/');
    // The packer would read the archive it is writing.
    if (target.startsWith(folder)) {
        qWarning().noquote() << "Log export: the archive cannot go into the log folder itself: " + target;
        return false;
    }
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    if (!part.open()) {
        qWarning().noquote() << "Log export: cannot write beside " + target + ": " + part.errorString();
        return false;
    }
    part.close();
    if (!JlCompress::compressDir(part.fileName(), logFolder, true)) {
        qWarning().noquote() << "Log export: packing the log folder failed for " + target;
        return false;
    }
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        qWarning().noquote() << "Log export: cannot replace " + target;
        return false;
    }
    part.setAutoRemove(false);
    return true;
}

} // namespace

// ---- Log file ----

void DocumentManager::openLogFileAtStart()
{
    pruneLogFiles(ApplicationDirectories::logDirectory());
    mLogFile = openLogFile(todaysLogFilePath());
}

void DocumentManager::logMessage(const QString &line)
{
    if (!mLoggingEnabled)
        return;
    // Read once: a worker may log while the program ends and the application object goes.
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (QThread::currentThread() != application->thread()) {
        QCoreApplication::postEvent(application, new DeferredLogEvent(this, line));
        return;
    }
    // A file that cannot be opened keeps the lines until the next day: bounded, or memory grows
    // for the whole run.
    if (mPendingLogLines.size() >= kMaxPendingLogLines) {
        mPendingLogLines.removeFirst();
        if (!mPendingLogLinesOverflowNoted) {
            mPendingLogLinesOverflowNoted = true;
            std::fprintf(stderr, "The log file cannot be written; the oldest pending log lines are dropped.\n");
        }
    }
    mPendingLogLines << line;
    Q_EMIT restartLogTimer();
}

void DocumentManager::onRestartLogTimer()
{
    // Started by the first pending line and not restarted while it runs, so a steady stream of
    // lines still reaches the file once a second.
    if (!mLogTimer.isActive() && !mPendingLogLines.isEmpty())
        mLogTimer.start();
}

void DocumentManager::onLogTimerTimeOut()
{
    if (!mLogFile)
        return;
    const QString path = todaysLogFilePath();
    if (path != mLogFile->fileName()) {
        mLogFile->close();
        delete mLogFile;
        mLogFile = openLogFile(path);
    }
    writePendingLogLines();
    Q_EMIT restartLogTimer();
}

void DocumentManager::onLogTimerCleanup()
{
    if (!mLogFile)
        return;
    writePendingLogLines();
    mLogFile->close();
    delete mLogFile;
    mLogFile = nullptr;
}

void DocumentManager::writePendingLogLines()
{
    // A file that could not be opened keeps the lines pending.
    if (!mLogFile->isOpen())
        return;
    while (!mPendingLogLines.isEmpty())
        mLogFile->write(mPendingLogLines.takeFirst().toUtf8());
    mLogFile->flush();
    mPendingLogLinesOverflowNoted = false;
}

void DocumentManager::exportLogFiles()
{
    const QString folder = GuiBase::getExistingDirectory(mMainWindow.data(), tr("Choose Log Path"),
                                                         ApplicationDirectories::desktopDirectory());
    if (folder.isEmpty())
        return;
    const QString archive = QDir(folder).absoluteFilePath(QStringLiteral("logs_tessaravond.zip"));
    // What is pending belongs in the archive too.
    onLogTimerTimeOut();
    if (!packLogFolder(ApplicationDirectories::logDirectory(), archive))
        return;

    QString body = tr("Bitte fügen Sie die Log Dateien (logs_tessaravond.zip) unter {{PATH}} als Anhang dieser Mail an.");
    body.replace(QStringLiteral("{{PATH}}"), archive);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(ApplicationDefault::supportMailAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("LogFiles"));
    // Encoded by the query: a path may hold "&", "#" or "%".
    query.addQueryItem(QStringLiteral("body"), QString(body).replace(QLatin1Char('%'), QStringLiteral("%25")));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

// ---- Clean-up ----

ShutdownSplashScreen *DocumentManager::shutdownSplashScreen() const
{
    return mShutdownSplashScreen.data();
}

void DocumentManager::showCleanupStep(const char *text)
{
    qInfo().noquote() << QString::fromUtf8(text);
    if (!mShutdownSplashScreen)
        return;
    mShutdownSplashScreen->stepLabel()->setText(tr(text));
    // Painted now: the step itself blocks the event loop.
    if (mShutdownSplashScreen->isVisible())
        mShutdownSplashScreen->repaint();
}

void DocumentManager::runCleanup()
{
    // From here on no second start, file-open request or log flush reaches the manager.
    UserDefault *settings = UserDefault::instance();
    disconnect(settings, SIGNAL(facebookTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    disconnect(settings, SIGNAL(instagramTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    disconnect(settings, SIGNAL(flickrTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    if (settings->metaObject()->indexOfSignal("previewDrawingModeChanged(bool)") >= 0)
        disconnect(settings, SIGNAL(previewDrawingModeChanged(bool)), this, SLOT(updateViewMenu()));
    // Only the second stage connects the picker client; asking for it here would create it.
    if (mStage2Started && ApplicationDefault::googlePhotosEnabled())
        disconnect(GooglePhotosPickerManager::instance(), SIGNAL(authenticatedChanged(bool)), this,
                   SLOT(updateSettingsMenu()));
    disconnect(Updater::instance(), SIGNAL(showUpdateGUI()), this, SLOT(showUpdateGUI()));
    QCoreApplication *application = QCoreApplication::instance();
    if (hasSingleInstanceSignals(application)) {
        disconnect(application, SIGNAL(messageReceived(QString)), this, SLOT(handleApplicationArguments(QString)));
        disconnect(application, SIGNAL(fileOpenRequest(QString)), this, SLOT(handleFileOpenRequest(QString)));
    }
    disconnect(&mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    disconnect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer);

    mShutdownSplashScreen = new ShutdownSplashScreen(nullptr);
    mShutdownSplashScreen->setAttribute(Qt::WA_DeleteOnClose);
    // After a command-line export the program ends as it ran: without a window.
    if (mExportConfigsPath.isEmpty())
        mShutdownSplashScreen->show();

    showCleanupStep(QT_TR_NOOP("Cleaning up Networking..."));
    GoogleAnalyticsManager::instance()->cleanup();

    showCleanupStep(QT_TR_NOOP("Cleaning up Resources..."));
    // No runner may still use the resource factory when it goes.
    AsyncQueueManager::instance()->cleanup();
    ResourceFactory::cleanup();

    showCleanupStep(QT_TR_NOOP("Cleaning up Images..."));
    GraphicsScene::cleanup();
    AsyncQueueManager::instance()->cleanup();
    ImageManager::cleanup();

    showCleanupStep(QT_TR_NOOP("Check for installable Version..."));
    BasicUpdateDriver *driver = Updater::instance()->currentUpdate();
    if (driver && !driver->isFinished()) {
        showCleanupStep(QT_TR_NOOP("Install new Version..."));
        driver->installPendingUpdate();
    }

    // Logged only: the label keeps the last step that acted.
    qInfo().noquote() << "Clean up Log Messages...";
    setLoggingEnabled(false);
    onLogTimerCleanup();
    mCleanupDone = true;

    if (mShutdownSplashScreen)
        mShutdownSplashScreen->close();
    mShutdownSplashScreen.clear();
    if (mProjectSelector)
        mProjectSelector->deleteLater();
    mProjectSelector = nullptr;
    Q_EMIT onCleanupDone();
}

// ---- Relaunch ----

bool DocumentManager::relaunchHostApp(int code)
{
    if (mRelaunching)
        return false;
    mRelaunching = true;
    bool relaunched = false;
    if (QFileInfo::exists(QCoreApplication::applicationFilePath()) && onCloseAll(true)) {
        UserDefault::setIgnoreSingleApplication(true);
        // The lines that explain the restart belong in the file.
        onLogTimerTimeOut();
        setLoggingEnabled(false);
        QCoreApplication::exit(code);
        relaunched = true;
    }
    mRelaunching = false;
    return relaunched;
}
