#include "view/dragdrop/ApplicationClipboard.h"

#include <QCoreApplication>

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard* ApplicationClipboard::instance()
{
    static ApplicationClipboard* clipboard = [] {
        auto* made = new ApplicationClipboard;
        // Image jobs may ask first, from a pool thread; the signal belongs to the GUI thread.
        if (QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return clipboard;
}

void ApplicationClipboard::setAnimationIsRunning(bool running)
{
    if (running != animationIsRunning())
        Q_EMIT animationChanged(running);
    mAnimationIsRunning.storeRelease(running ? 1 : 0);
}
