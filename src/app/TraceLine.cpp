/*
 * Nothing here sets mTiming, so the destructor deletes null and ms() takes its 0 branch, reading
 * no timer.
 */
#include "app/TraceLine.h"

#include <QElapsedTimer>

struct TraceLine::Timing
{
    QElapsedTimer timer;
    QString name;
    int thresholdMs = 0;
};

TraceLine::TraceLine(const QString& name, int thresholdMs)
{
    Q_UNUSED(name)
    Q_UNUSED(thresholdMs)
}

TraceLine::~TraceLine()
{
    delete mTiming;
}

qint64 TraceLine::ms() const
{
    return mTiming ? mTiming->timer.elapsed() : 0;
}
