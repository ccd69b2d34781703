#include "app/MessageLog.h"

#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <syslog.h>

namespace {

std::atomic<char> sReady{0};
// Milliseconds since the epoch of the fixed log clock; 0 while the system clock counts.
std::atomic<qint64> sFixedClock{0};
constexpr int kKeptLogFiles = 10;

bool isGraphicsContextFailure(const QString &lowerMessage)
{
    static const char *const texts[] = {
        "makecurrent() failed",
        "wglcreatecontextattribsarb() failed",
        "wglcreatecontext failed() failed",
        "unable to create a gl context",
    };
    for (const char *text : texts) {
        if (lowerMessage.contains(QLatin1String(text)))
            return true;
    }
    return false;
}

// Entries read "%s X: %s\n" with the time, the level's letter and the text.
void enterSystemLog(int priority, const char *letter, const QByteArray &time, const QByteArray &text)
{
    QByteArray entry = time;
    entry += ' ';
    entry += letter;
    entry += ": ";
    entry += text;
    entry += '\n';
    SystemLog::write(priority, entry.constData());
}

} // namespace

void setMessageOutputReady()
{
    sReady.store(1);
}

bool isMessageOutputReady()
{
    return sReady.load() == 1;
}

QString logFilePathForDate(const QDate &date)
{
    return ApplicationDirectories::logDirectory() + QLatin1Char('/')
           + date.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

QDateTime logClockNow()
{
    const qint64 fixed = sFixedClock.load();
    return fixed ? QDateTime::fromMSecsSinceEpoch(fixed) : QDateTime::currentDateTime();
}

void setLogClock(const QDateTime &time)
{
    sFixedClock.store(time.isValid() ? qMax<qint64>(1, time.toMSecsSinceEpoch()) : 0);
}

void pruneLogFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.txt")},
                                               QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                                               QDir::NoSort);
    // Plain code-unit order: case-sensitive whatever the locale.
    std::sort(names.begin(), names.end());
    const QDir dir(folder);
    while (names.size() > kKeptLogFiles)
        QFile::remove(dir.filePath(names.takeFirst()));
}

QString logLineForMessage(const QString &timeText, const QString &message)
{
    const QString time = QString::fromLocal8Bit(timeText.toLocal8Bit());
    // Every line of a message of several lines carries the time, so the file reads line by line.
    QStringList lines = QString::fromLocal8Bit(message.toLocal8Bit()).split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString result;
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        result += QStringLiteral("%1 : %2\n").arg(time, line);
    }
    return result;
}

namespace {

struct DeferredMessage
{
    QtMsgType type;
    QDateTime time;
    QString text;
};

// Messages raised while this thread's handler is busy with another one (the folders, the
// document manager or the toolkit reporting something on the way); handled after it.
thread_local QList<DeferredMessage> tDeferred;
thread_local bool tInside = false;
// Messages that raise messages again must not keep the handler busy for ever.
constexpr int kMaxDeferredPerMessage = 64;

void handleMessage(QtMsgType type, const QDateTime &now, const QString &message)
{
    const QString timeText = now.time().toString(QStringLiteral("hh:mm:ss.zzz"));
    const QByteArray time8 = timeText.toLocal8Bit();
    const QByteArray text8 = message.toLocal8Bit();

    if (isGraphicsContextFailure(message.toLower()))
        std::fprintf(stderr, "%s W: %s\n", time8.constData(), text8.constData());
    // Once the application object is gone the program is ending, and a worker's last line has
    // neither the manager's queue nor the log's folder, whose path needs the application.
    if (!QCoreApplication::instance()) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s %s\n", time8.constData(), text8.constData());
        return;
    }

    const bool managerExists = DocumentManager::isInitialized();
    if (managerExists && type != QtDebugMsg && !DocumentManager::instance()->loggingEnabled())
        return;

    if (type == QtDebugMsg) {
        enterSystemLog(LOG_DEBUG, "D", time8, text8);
        return;
    }

    const QString line = logLineForMessage(timeText, message);
    auto appendToFile = [&]() {
        QFile file(logFilePathForDate(now.date()));
        if (openPrivateFile(file, QIODevice::WriteOnly | QIODevice::Append))
            file.write(line.toUtf8());
    };
    if (managerExists) {
        DocumentManager *manager = DocumentManager::instance();
        if (type != QtFatalMsg) {
            manager->logMessage(line);
        } else if (QThread::currentThread() == manager->thread()) {
            // The process ends below: the queue and the reason for the end must reach the file
            // now, not in a second that never comes.
            manager->logMessage(line);
            manager->onLogTimerTimeOut();
        } else {
            // The queue belongs to the GUI thread; the reason for the end at least is kept.
            appendToFile();
        }
    } else {
        appendToFile();
    }

    switch (type) {
    case QtWarningMsg:
        enterSystemLog(LOG_WARNING, "W", time8, text8);
        break;
    case QtCriticalMsg:
        enterSystemLog(LOG_CRIT, "C", time8, text8);
        break;
    case QtFatalMsg:
        enterSystemLog(LOG_ALERT, "F", time8, text8);
        std::abort();
    case QtInfoMsg:
        enterSystemLog(LOG_WARNING, "I", time8, text8);
        break;
    default:
        break;
    }
}

} // namespace

void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context)
    if (sReady.load() != 1)
        return;
    const QDateTime now = logClockNow();
    if (tInside) {
        // A fatal message ends the process when this returns: it is handled at once.
        if (type == QtFatalMsg) {
            tDeferred.clear();
            handleMessage(type, now, message);
            return;
        }
        if (tDeferred.size() < kMaxDeferredPerMessage)
            tDeferred.append(DeferredMessage{type, now, message});
        return;
    }
    tInside = true;
    struct Leave {
        ~Leave()
        {
            tInside = false;
            tDeferred.clear();
        }
    } leave;

    handleMessage(type, now, message);
    for (int handled = 0; handled < kMaxDeferredPerMessage && !tDeferred.isEmpty(); ++handled) {
        const DeferredMessage deferred = tDeferred.takeFirst();
        handleMessage(deferred.type, deferred.time, deferred.text);
    }
}
