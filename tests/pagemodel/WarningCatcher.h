#pragma once

// Gathers the toolkit's warnings from every thread while it lives, as a run with fatal warnings
// would stop at them (wrong-thread parenting and moving among them).

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class WarningCatcher
{
public:
    WarningCatcher()
    {
        QMutexLocker locker(&mutex());
        gathered().clear();
        previous() = qInstallMessageHandler(&WarningCatcher::handle);
    }

    ~WarningCatcher() { stop(); }

    // Stops gathering and answers what was gathered.
    QStringList stop()
    {
        if (mActive) {
            qInstallMessageHandler(previous());
            mActive = false;
        }
        QMutexLocker locker(&mutex());
        return gathered();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            QMutexLocker locker(&mutex());
            gathered().append(message);
        }
        if (QtMessageHandler handler = previous())
            handler(type, context, message);
    }

    static QMutex& mutex()
    {
        static QMutex instance;
        return instance;
    }

    static QStringList& gathered()
    {
        static QStringList warnings;
        return warnings;
    }

    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    bool mActive = true;
};
