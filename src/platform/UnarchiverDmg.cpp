#include "platform/UnarchiverDmg.h"

#include "platform/UnarchiverDmgCocoa.h"

#include <QThread>

UnarchiverDmg::UnarchiverDmg(const QString &path)
    : Unarchiver(path)
    , mCocoa(std::make_unique<UnarchiverDmgCocoa>(this))
{
}

UnarchiverDmg::~UnarchiverDmg() = default;

void UnarchiverDmg::start()
{
    // What the thread needs is read here, on the owner's thread.
    UnarchiverDmgCocoa::Job job = mCocoa->prepareJob();
    UnarchiverDmgCocoa *cocoa = mCocoa.get();
    QThread *thread = QThread::create([cocoa, job] { cocoa->_extractDMG(job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
