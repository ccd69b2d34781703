#pragma once

#include "platform/ExternalApplication.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class ImageItem;

// One image file handed to an external program: what it was when handed over, so that a later
// change of the file can be told from a touch without change.
struct ExternalApplicationHandle {
    QUrl url;
    QByteArray md5;
    ExternalApplication application;
    // The box goes when its sheet goes; the handle must not keep it.
    QPointer<ImageItem> item;
    QDateTime modificationTime;
    qint64 size = 0;
    QPointer<QTimer> timer;
};
