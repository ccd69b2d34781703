#include "app/StartUp.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "app/MessageLog.h"
#include "app/QtSingleApplication.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "platform/CrashReporter.h"
#include "platform/DeploymentSettings.h"
#include "platform/PlatformFunctions.h"
#include "text/FontManager.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGestureRecognizer>
#include <QImageReader>
#include <QLocale>
#include <QPalette>
#include <QPixmapCache>
#include <QSslSocket>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char *const kApplicationId = "Folvane";
const char *const kApplicationVersion = "6.0.3";
const char *const kBrand = "Tessaravond";

// The first file of folder (by name, ignoring case) whose base name ends with languageId.
QString firstTranslationFor(const QString &folder, const QString &languageId, QString *folderPath)
{
    const QDir dir(folder);
    if (folderPath)
        *folderPath = dir.absolutePath();
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (file.baseName().endsWith(languageId, Qt::CaseSensitive))
            return file.absoluteFilePath();
    }
    return QString();
}

// Set, the program ends once its first window is exposed (the splash screen), or with the value
// "main" once its main window is, after saying so on standard output: a start can then be timed
// from outside to the moment it is on screen.
const char *const kQuitAtFirstMap = "TESSARAVOND_QUIT_AT_FIRST_MAP";

class FirstMapReport : public QObject
{
public:
    FirstMapReport(bool mainWindowOnly, QObject *parent)
        : QObject(parent)
        , mMainWindowOnly(mainWindowOnly)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        const auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isExposed() || (mMainWindowOnly && !isMainWindow(window)))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        std::fputs("first map\n", stdout);
        std::fflush(stdout);
        quitOnceRunning();
        return false;
    }

private:
    // The splash screen is exposed before the event loop runs, and an exit asked for then is lost.
    static void quitOnceRunning()
    {
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (QThread::currentThread()->loopLevel() > 0)
                QCoreApplication::exit(0);
            else
                quitOnceRunning();
        });
    }

    static bool isMainWindow(const QWindow *window)
    {
        const QWidget *main = DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
        return main && main->windowHandle() == window;
    }

    bool mMainWindowOnly;
};

// The first picture read asks every image plugin whether it can read it, which loads them all (a
// dozen libraries). The splash screen's picture comes first: the plugins load on a worker while
// the settings and translations load here.
void loadImagePluginsAside()
{
    QThreadPool::globalInstance()->start([] {
        QByteArray nothing;
        QBuffer buffer(&nothing);
        buffer.open(QIODevice::ReadOnly);
        (void)QImageReader(&buffer).canRead();
    });
}

// The first https request made loads the TLS plugin and OpenSSL and sets them up, which took the
// GUI thread several milliseconds in the loader chain; on a worker it happens while the splash
// screen and the main window are made.
void loadTlsBackendAside()
{
    QThreadPool::globalInstance()->start([] { (void)QSslSocket::supportsSsl(); });
}

} // namespace

GraphicsModeRequest graphicsModeFromArguments(int argc, char **argv)
{
    GraphicsModeRequest request;
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "-opengl") == 0) {
            request.logText = QStringLiteral("Using open gl");
            request.desktopOpenGL = true;
        } else if (std::strcmp(argument, "-opengles") == 0) {
            request.logText = QStringLiteral(
                "Wantend opengl ES. That is not valid anymore in QT6. Switch so unset mode");
            request.desktopOpenGL = false;
        } else if (std::strcmp(argument, "-openglsw") == 0) {
            request.logText = QStringLiteral(
                "Wanted software GL. Software GL is causing some trouble on Windows and MacOS");
            request.desktopOpenGL = false;
        }
    }
    return request;
}

EarlyOptions earlyOptionsFromArguments(int argc, char **argv)
{
    static const QString exportPrefix = QStringLiteral("-exportConfigs=");
    EarlyOptions options;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromUtf8(argv[i]);
        if (argument == QLatin1String("-reset")) {
            options.reset = true;
            return options;
        }
        if (argument.startsWith(exportPrefix)) {
            options.exportPath = argument.mid(exportPrefix.size());
            if (options.exportPath.isEmpty()) {
                options.emptyExportPath = true;
                return options;
            }
        }
    }
    return options;
}

RelaunchRequest relaunchRequestForExitCode(int exitCode)
{
    RelaunchRequest request;
    if (exitCode == ApplicationDefault::applicationRestartCode()) {
        request = {true, QStringLiteral("Restarting app..."), {}};
    } else if (exitCode == ApplicationDefault::applicationRestartCodeOpenGL()) {
        request = {true, QStringLiteral("Restarting app with open gl..."), {QStringLiteral("-opengl")}};
    } else if (exitCode == ApplicationDefault::applicationRestartCodeSoftware()) {
        request = {true, QStringLiteral("Restarting app with open software..."),
                   {QStringLiteral("-openglsw")}};
    }
    return request;
}

bool loadTranslator(const QString &path)
{
    qInfo().noquote() << "Loading translator " + path;
    // The application owns it: it is in use until the application ends, and goes with it.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(path)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    qDebug().noquote() << "can not load translator " + path;
    delete translator;
    return false;
}

QStringList loadTranslations(const QString &languageId, const QString &downloadedFolder,
                             const QString &embeddedFolder)
{
    QStringList tried;
    const QString downloaded = firstTranslationFor(downloadedFolder, languageId, nullptr);
    if (!downloaded.isEmpty()) {
        tried << downloaded;
        loadTranslator(downloaded);
    }

    QString embeddedPath;
    const QString embedded = firstTranslationFor(embeddedFolder, languageId, &embeddedPath);
    if (!embedded.isEmpty()) {
        // Installed last, so the program's own translation wins over a downloaded one.
        const QString toolkit = embeddedPath + QStringLiteral("/qt_") + languageId + QStringLiteral(".qm");
        tried << toolkit << embedded;
        loadTranslator(toolkit);
        loadTranslator(embedded);
    } else {
        const QString english = embeddedPath + QStringLiteral("/Folvane_en.qm");
        tried << english;
        loadTranslator(english);
    }
    return tried;
}

void endWorkersBeforeTheApplication()
{
    qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
}

void setup(const QApplication &application)
{
    Q_UNUSED(application)
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() * 2);
    qInfo().noquote() << "Setting max thread count to " + QString::number(pool->maxThreadCount());

    const QString languageId = LocalisationUtilities::lanId();
    QLocale::setDefault(LocalisationUtilities::lanLocale());

    loadTranslations(languageId,
                     ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("translations"),
                     QStringLiteral(":/translations/"));

    // Selections keep their active colour in windows that are not active.
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Active, QPalette::Highlight));
    QApplication::setPalette(palette);
}

void setupSentry()
{
    CrashReporter::Options options;
    options.databasePath = ApplicationDirectories::dataDirectory() + QStringLiteral("/sentry-db");
    options.handlerPath = QCoreApplication::applicationDirPath() + QStringLiteral("/crashpad_handler");
    options.dsn = DeploymentSettings::value(DeploymentSettings::CrashReportDsnKey);
    options.release = QString::fromLatin1(kApplicationVersion);
    options.attachmentPath = logFilePathForDate(QDate::currentDate());
    CrashReporter::init(options);
    CrashReporter::setUserId(UserDefault::sentryUserID());
}

QStringList argumentsWithAbsoluteFiles(const QStringList &arguments)
{
    QStringList result;
    const QDir current = QDir::current();
    bool programSeen = false;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')) || !programSeen || argument.isEmpty()
            || !QDir::isRelativePath(argument)) {
            programSeen = programSeen || !argument.startsWith(QLatin1Char('-'));
            result << argument;
            continue;
        }
        result << current.absoluteFilePath(argument);
    }
    return result;
}

int runApplication(int argc, char **argv, const std::function<SplashScreen *()> &showSplash)
{
    useOneAllocatorArena();
    qInstallMessageHandler(myMessageOutput);
    // Before the application object: the web engine reads the switch when it first starts.
    const bool webSandboxOff = disableWebEngineSandboxForRoot();

    const GraphicsModeRequest graphics = graphicsModeFromArguments(argc, argv);
    QString graphicsText = graphics.logText;
    if (graphics.desktopOpenGL) {
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    } else if (UserDefault::openGLMode(false) == 0) {
        graphicsText = QStringLiteral("Using open gl");
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    }

    const EarlyOptions early = earlyOptionsFromArguments(argc, argv);
    if (early.reset)
        return 0;
    if (early.emptyExportPath) {
        // The log is not active yet: this is the only place the message can be seen.
        std::fprintf(stderr, "No path given for exportConfigs\n");
        return 1;
    }

    // The toolkit keeps pointers into this vector for the whole run.
    const QByteArrayList extra = platformApplicationArguments();
    std::vector<QByteArray> storage;
    std::vector<char *> arguments;
    storage.reserve(static_cast<size_t>(argc) + static_cast<size_t>(extra.size()));
    for (int i = 0; i < argc; ++i)
        storage.emplace_back(argv[i]);
    for (const QByteArray &argument : extra)
        storage.push_back(argument);
    for (QByteArray &argument : storage)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    int argumentCount = static_cast<int>(storage.size());

    int exitCode = 0;
    {
        QtSingleApplication application(QString::fromLatin1(kApplicationId), argumentCount,
                                        arguments.data());
        endWorkersBeforeTheApplication();

        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache, true);
        QPixmapCache::setCacheLimit(153600);
        QGestureRecognizer::unregisterRecognizer(Qt::TapGesture);
        QGestureRecognizer::unregisterRecognizer(Qt::PanGesture);
        QGestureRecognizer::unregisterRecognizer(Qt::TapAndHoldGesture);
        QGestureRecognizer::unregisterRecognizer(Qt::PinchGesture);
        QGestureRecognizer::unregisterRecognizer(Qt::SwipeGesture);
        QCoreApplication::setAttribute(Qt::AA_SynthesizeTouchForUnhandledMouseEvents, false);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(kApplicationVersion));
        QCoreApplication::setOrganizationName(QString::fromLatin1(kBrand));
        QCoreApplication::setOrganizationDomain(
            DeploymentSettings::value(DeploymentSettings::OrganisationDomainKey));
        QCoreApplication::setApplicationName(QString::fromLatin1(kBrand));

        // A second start hands its files to the running instance, whose current folder may be
        // another one.
        QString fileArguments =
            DocumentManager::serializeApplicationArguments(argumentsWithAbsoluteFiles(QCoreApplication::arguments()));

        setMessageOutputReady();
        qInfo().noquote() << graphicsText;
        if (webSandboxOff)
            qInfo() << "Running as root: the web engine's sandbox is switched off";
        // Said once more now that it reaches the log.
        if (!application.singleInstanceProblem().isEmpty())
            qWarning().noquote() << "QtSingleCoreApplication:" << application.singleInstanceProblem();

        if (application.isRunning() && !UserDefault::ignoreSingleApplication()
            && !ApplicationDefault::isMasterThemePackVersion()) {
            qInfo() << "Only a single instance is allowed...shuting down";
            if (!fileArguments.isEmpty())
                application.sendMessage(fileArguments, 5000);
            return 0;
        }
        UserDefault::setIgnoreSingleApplication(false);

        if (ApplicationDefault::isMasterThemePackVersion()) {
            const QString master = ApplicationDirectories::desktopDirectory() + QLatin1Char('/')
                                   + ApplicationDefault::masterThemePackFileName();
            if (!QFileInfo::exists(master))
                return 0;
            fileArguments = master;
        }

        loadImagePluginsAside();
        loadTlsBackendAside();
        qInfo() << "Start setup of App";
        setup(application);
        qInfo() << "Setup Sentry";
        setupSentry();
        qInfo() << "Finished setup of App";

        UserDefault::addInitialCalendarSets();

        if (qEnvironmentVariableIsSet(kQuitAtFirstMap))
            application.installEventFilter(
                new FirstMapReport(qgetenv(kQuitAtFirstMap) == "main", &application));
        // Added on a worker while the splash screen is made and waits to be shown; no window
        // text uses them.
        FontManager::startAddingFontResources();
        // The export runs as a command-line tool: no splash screen.
        SplashScreen *splash = early.exportPath.isEmpty() && showSplash ? showSplash() : nullptr;
        exitCode = DocumentManager::run(fileArguments, early.exportPath, splash);
        qInfo().noquote() << "Application exited with code " + QString::number(exitCode);

        const RelaunchRequest relaunch = relaunchRequestForExitCode(exitCode);
        if (relaunch.relaunch) {
            qInfo().noquote() << relaunch.logText;
            restartApp(relaunch.arguments);
        }
    }
    return exitCode;
}
