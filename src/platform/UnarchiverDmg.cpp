#include "platform/UnarchiverDmg.h"

#include "platform/UnarchiverDmgCocoa.h"

#include <QThreadPool>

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
    // A pooled thread: nothing of it is left to delete, and the pool is waited for at exit.
    QThreadPool::globalInstance()->start([cocoa, job] { cocoa->_extractDMG(job); });
}
