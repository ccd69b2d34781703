#include "platform/BasicUpdateDriver.h"

#include <QEventLoop>
#include <QThread>

BasicUpdateDriver::BasicUpdateDriver(QObject* parent)
    : QObject(parent)
{
}

void BasicUpdateDriver::setUpdateStep(UpdateStep step)
{
    if (step == mUpdateStep)
        return;
    mUpdateStep = step;
    Q_EMIT updateStepChanged();
}

void BasicUpdateDriver::installPendingUpdate()
{
    if (mAborted || mUpdateStep == StepNotStarted || mUpdateStep == StepInstalled)
        return;
    // The caller's window keeps painting while the work runs.
    QThread* worker = QThread::create([this] { completePendingWork(); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    delete worker;
    mUpdateStep = StepInstalled;
}
