#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QPointer>
#include <QSize>
#include <QString>

class ImageEffect;
class ImageItem;

// What a box shows, captured so that another box can take it over.
struct ImageItemContent {
    QString imageHash;
    QString externalImageHash;
    QString uniqueId;
    // The captured box's own effect; the receiver copies it.
    QPointer<ImageEffect> correctionEffect;
    ImageEffectContainer effects;
    QSize pixelSize = QSize(-1, -1);

    // The pixel size is the one the box's registry knows.
    static ImageItemContent fromItem(const ImageItem* item);
};
