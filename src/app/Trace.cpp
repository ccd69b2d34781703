/*
 * Timing stays off because mTiming is never set: the constructor ignores its name and the
 * destructor deletes null.
 */
#include "app/Trace.h"

#include <QElapsedTimer>
#include <QRecursiveMutex>

struct Trace::Timing
{
    QElapsedTimer timer;
    QString name;
};

thread_local int Trace::sNestingLevel = 0;
QRecursiveMutex Trace::sNestingMutex;

Trace::Trace(const QString& name)
{
    Q_UNUSED(name)
}

Trace::~Trace()
{
    delete mTiming;
}
