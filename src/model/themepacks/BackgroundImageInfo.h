#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// One background image as a layout carries it from sheet to sheet.
struct BackgroundImageInfo
{
    // Empty: no background image.
    QString imageHash;
    double backgroundAlpha = 1.0;
    double imageScale = 0.0;
    // A negative side: no size given, the receiving item keeps its own geometry.
    QSizeF imageSize = QSizeF(-1.0, -1.0);
    QPointF imagePos = QPointF(0.0, 0.0);
};
