#pragma once

// What the paired rounds of the fill benchmarks share: fresh copies of the photos for each side,
// the disk written out before a side starts, and an event loop that runs until the fill and all
// it started have ended.
#include "app/AsyncQueueManager.h"
#include "app/AsyncWatcher.h"
#include "model/project/Project.h"
#include "sources/LinkInformation.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

// Copies of the photos, each with bytes after its end that no decoder reads: new ids in each
// round, so no preview kept from an earlier round helps either side.
inline QList<LinkInformation> freshCopies(const QStringList& paths, int round, const QTemporaryDir& into)
{
    QList<LinkInformation> links;
    const QByteArray tag = "round " + QByteArray::number(round);
    for (int i = 0; i < paths.size(); ++i) {
        QFile source(paths.at(i));
        const QString path = QDir(into.path()).filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        QFile copy(path);
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) || copy.write(source.readAll() + tag) < 0)
            qFatal("cannot copy the photos");
        links << LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)};
    }
    return links;
}

// CPU seconds of this process so far, over all its threads.
inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline bool busy(const Project* project)
{
    return !project->watcher()->runners().isEmpty() || AsyncQueueManager::instance()->activePageThreadCount() > 0
           || QThreadPool::globalInstance()->activeThreadCount() > 0;
}

// Runs the event loop until the condition holds and nothing is left running for `quietPolls`
// polls `pollMs` apart. The loop sleeps between events, as the program's does: a loop that spins
// takes a core from the fill.
inline void runUntilSettled(const std::function<bool()>& done, const Project* project, int pollMs = 10,
                            int quietPolls = 3)
{
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(pollMs);
    int quiet = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        quiet = done() && !busy(project) ? quiet + 1 : 0;
        if (quiet >= quietPolls)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// Written out what earlier steps left to write (the copies, the last run's container): otherwise
// the run that comes first waits behind that write-back, and the order decides the ratio.
inline void settleDisk()
{
    ::sync();
}
