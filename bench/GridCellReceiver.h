#pragma once

#include "images/LinkPixmapLoadPayload.h"

#include <QEventLoop>
#include <QObject>

// Stands for one grid cell waiting for its picture: counts the screen's cells shown and ends the
// wait when the last one is.
class GridCellReceiver : public QObject
{
    Q_OBJECT

public:
    GridCellReceiver(int* shown, int screen, QEventLoop* loop)
        : mShown(shown)
        , mScreen(screen)
        , mLoop(loop)
    {
    }

public Q_SLOTS:
    void onLoaded(const LinkPixmapLoadPayload& payload)
    {
        if (payload.mPixmap.isNull())
            return;
        if (++*mShown >= mScreen)
            mLoop->quit();
    }

private:
    int* mShown = nullptr;
    int mScreen = 0;
    QEventLoop* mLoop = nullptr;
};
