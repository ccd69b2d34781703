#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// Drawn faces that the frontal-face cascades find: a shaded oval with hair, brows, eyes, nose
// and mouth where a face has them. Face detection is tried on these instead of portraits.
struct DrawnFace {
    QPointF centre; // as fractions of the picture
    double width;   // as a fraction of the picture's width
};

inline void drawFace(QPainter& painter, const QPointF& centre, double width)
{
    const double w = width;
    const double h = w * 1.3;
    const double cx = centre.x();
    const double cy = centre.y();
    painter.setPen(Qt::NoPen);
    QRadialGradient skin(centre, w * 0.7);
    skin.setColorAt(0, QColor(235, 200, 170));
    skin.setColorAt(1, QColor(190, 140, 110));
    painter.setBrush(skin);
    painter.drawEllipse(centre, w / 2, h / 2);
    QPainterPath hair;
    hair.addEllipse(QPointF(cx, cy - h * 0.38), w * 0.55, h * 0.22);
    QPainterPath forehead;
    forehead.addEllipse(QPointF(cx, cy + h * 0.05), w * 0.5, h * 0.45);
    painter.setBrush(QColor(60, 40, 30));
    painter.drawPath(hair.subtracted(forehead));
    painter.setBrush(QColor(70, 50, 40));
    painter.drawRoundedRect(QRectF(cx - w * 0.36, cy - h * 0.17, w * 0.26, w * 0.06), 3, 3);
    painter.drawRoundedRect(QRectF(cx + w * 0.10, cy - h * 0.17, w * 0.26, w * 0.06), 3, 3);
    for (double side : {-1.0, 1.0}) {
        const QPointF eye(cx + side * w * 0.22, cy - h * 0.07);
        painter.setBrush(QColor(250, 250, 250));
        painter.drawEllipse(eye, w * 0.11, w * 0.06);
        painter.setBrush(QColor(40, 30, 20));
        painter.drawEllipse(eye, w * 0.05, w * 0.05);
    }
    painter.setBrush(QColor(170, 120, 95));
    painter.drawEllipse(QPointF(cx, cy + h * 0.1), w * 0.09, w * 0.05);
    painter.setBrush(QColor(150, 60, 60));
    painter.drawEllipse(QPointF(cx, cy + h * 0.25), w * 0.17, w * 0.05);
}

// A picture of the size with the faces on a plain background of the hue.
inline QImage facePicture(const QSize& size, const QList<DrawnFace>& faces, int hue = 210)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue % 360, 90, 180));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawnFace& face : faces)
        drawFace(painter, QPointF(face.centre.x() * size.width(), face.centre.y() * size.height()),
                 face.width * size.width());
    return image;
}

inline QByteArray encodedPicture(const QImage& image, const char* format = "JPG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}
