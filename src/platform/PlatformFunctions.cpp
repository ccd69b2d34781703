#include "platform/PlatformFunctions.h"

#include "platform/PlatformAnswers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QUrl>
#include <QProcess>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program and its arguments reach the shell as positional parameters, never as command text,
// so no path or argument can change what the shell runs.
const char *const kRelaunchScript = "sleep 2; exec \"$0\" \"$@\"";

std::string userDataHome()
{
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return xdg;
    const char *home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share";
    if (const passwd *pw = ::getpwuid(::getuid()))
        return std::string(pw->pw_dir) + "/.local/share";
    return std::string();
}

} // namespace

bool restartProgram(const QString &program, const QStringList &arguments)
{
    QStringList shellArguments{QStringLiteral("-c"), QString::fromLatin1(kRelaunchScript), program};
    shellArguments += arguments;
    return QProcess::startDetached(QStringLiteral("/bin/sh"), shellArguments);
}

void restartApp(QList<QString> arguments)
{
    restartProgram(QCoreApplication::applicationFilePath(), arguments);
}

bool isStartingFromDMG()
{
    qInfo() << "isStartingfromDMG";
    qInfo().noquote() << QUrl::fromLocalFile(QCoreApplication::applicationDirPath()).toString();
    const QString volume = PlatformAnswers::readVolumeName();
    if (volume.isEmpty())
        return false;
    qInfo().noquote() << "Volume Name " + volume;
    return volume == QLatin1String("Tessaravond");
}

bool isRunningOnAppleSilicon()
{
    if (PlatformAnswers::readCpuArchitecture() == QLatin1String("arm64"))
        return true;
    return PlatformAnswers::readTranslatedQuery() == 1;
}

bool checkOpenGLFileExistsWithoutQt(const QString &fileName)
{
    const std::string base = userDataHome();
    if (base.empty())
        return false;
    const std::string path =
        base + "/Tessaravond/Tessaravond/opengl/" + fileName.toStdString();
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArrayList platformApplicationArguments()
{
    return {};
}
