#include "platform/PlatformFunctions.h"

#include "platform/PlatformAnswers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QUrl>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>

#include <cstdlib>
// Under the address sanitizer the allocator is the sanitizer's: glibc's tuning calls do not
// apply to it, and its trim run from a thread that never used glibc's heap breaks glibc's count
// of the threads on its arenas.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARAVOND_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESSARAVOND_SANITIZER_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(TESSARAVOND_SANITIZER_ALLOCATOR)
#define TESSARAVOND_GLIBC_ALLOCATOR 1
#include <malloc.h>
#endif
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long enough for an opened project's first paint and its first thumbnails.
constexpr int kReleaseDelayMs = 1000;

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

bool disableWebEngineSandboxForRoot()
{
    if (geteuid() != 0)
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

void useOneAllocatorArena()
{
#if defined(TESSARAVOND_GLIBC_ALLOCATOR)
    // Small blocks come from each thread's own cache without the lock; image work allocates
    // few, large blocks, so the threads hardly ever wait on one another here.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFreedMemory()
{
#if defined(TESSARAVOND_GLIBC_ALLOCATOR)
    malloc_trim(0);
#endif
}

void releaseFreedMemorySoon(QObject *context)
{
    QTimer::singleShot(kReleaseDelayMs, context, [] { QThreadPool::globalInstance()->start(releaseFreedMemory); });
}
