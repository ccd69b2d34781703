#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class SplashScreen;

// What the graphics options of the command line ask for; the last of them counts.
struct GraphicsModeRequest
{
    bool desktopOpenGL = false;
    QString logText = QStringLiteral("Using standard opengl");
};

// The options that act before the application object exists.
struct EarlyOptions
{
    bool reset = false;
    // An "-exportConfigs=" without a path came first: a fatal error.
    bool emptyExportPath = false;
    QString exportPath;
};

// A restart code's relaunch: whether it relaunches, its log text and the new instance's arguments.
struct RelaunchRequest
{
    bool relaunch = false;
    QString logText;
    QStringList arguments;
};

GraphicsModeRequest graphicsModeFromArguments(int argc, char **argv);
EarlyOptions earlyOptionsFromArguments(int argc, char **argv);
RelaunchRequest relaunchRequestForExitCode(int exitCode);
// The command line with each file argument after the program path made absolute against the
// current folder; options, the program path and absolute paths stay as they are.
QStringList argumentsWithAbsoluteFiles(const QStringList &arguments);

// Installs at most one downloaded translation, then the embedded toolkit and program translations
// of the language (the English program translation when none matches). Returns the files tried,
// in order.
QStringList loadTranslations(const QString &languageId, const QString &downloadedFolder,
                             const QString &embeddedFolder);

bool loadTranslator(const QString &path);
// Makes the shared worker pool's tasks end while the application object still stands: their last
// log lines need it, and the toolkit waits for them only once it is gone. Call once it is made.
void endWorkersBeforeTheApplication();
void setup(const QApplication &application);
void setupSentry();

// The whole run of the program, from the command line to the exit code. showSplash, when given,
// shows the start window (an export runs without one).
int runApplication(int argc, char **argv, const std::function<SplashScreen *()> &showSplash = {});
