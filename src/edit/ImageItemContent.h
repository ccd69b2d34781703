#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QSharedPointer>
#include <QSize>
#include <QString>

class ImageEffect;
class ImageItem;
class ImageManager;

// What a box shows, captured so that another box can take it over. The record stands apart from
// the box: the box may change or go after the capture.
struct ImageItemContent {
    QString imageHash;
    QString externalImageHash;
    QString uniqueId;
    // A copy of the box's correction taken at the capture, shared by copies of the record; the
    // last copy deletes it. A receiving box makes its own copy.
    QSharedPointer<ImageEffect> correctionEffect;
    ImageEffectContainer effects;
    // Width over height of the photo, or of an empty box.
    double aspectRatio = 1.0;
    // The pixel size of the picture the box shows (an external edit before the photo), as the
    // registry knows it; (-1, -1) until it is read.
    QSize pixelSize = QSize(-1, -1);

    ImageItemContent() = default;
    // The registry is the given one, else the box's own; without either the photo's size and
    // ratio stay unknown.
    explicit ImageItemContent(ImageItem* box, ImageManager* images = nullptr);
};
