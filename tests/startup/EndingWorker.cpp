// A program whose shared-pool task is still running as its application object goes; it answers 0
// when the task found the application there to the end.
#include "app/StartUp.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>

int main(int argc, char **argv)
{
    std::atomic<bool> applicationSeen{false};
    {
        QCoreApplication application(argc, argv);
        endWorkersBeforeTheApplication();
        QThreadPool::globalInstance()->start([&applicationSeen] {
            QThread::msleep(300);
            applicationSeen = QCoreApplication::instance() != nullptr;
        });
    }
    return applicationSeen ? 0 : 3;
}
