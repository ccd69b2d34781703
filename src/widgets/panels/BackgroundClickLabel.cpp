/*
 * Paints a label in layers: the background stretched over the whole widget, then the effect
 * preview, then the label's own content. The setters only store their value and schedule a
 * repaint, so the picture file is looked up while painting.
 */
#include "widgets/panels/BackgroundClickLabel.h"

#include "app/Utilities.h"

#include <QMouseEvent>
#include <QPainter>

BackgroundClickLabel::BackgroundClickLabel(QWidget* parent)
    : QLabel(parent)
{
}

void BackgroundClickLabel::setBackgroundImage(const QString& path)
{
    mBackgroundImage = path;
    update();
}

void BackgroundClickLabel::setEffectPreview(const QPixmap& preview)
{
    mEffectPreview = preview;
    update();
}

QRect BackgroundClickLabel::previewRect(const QSize& label, const QSize& preview)
{
    const int w = label.width();
    const int h = label.height();
    // A 300 by 104 label gives a 100 by 100 box; a 200 by 100 preview then scales to 100 by 50 and
    // lands at left 198, top 27.
    const QSize box(int(double(w) / 3.0), h - 4);
    const QSize scaled = preview.scaled(box, Qt::KeepAspectRatio);
    const int left = w - scaled.width() - 2;
    const int top = int(double(h) / 2.0 - double(scaled.height()) / 2.0);
    return QRect(QPoint(left, top), scaled);
}

void BackgroundClickLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT clicked();
}

void BackgroundClickLabel::paintEvent(QPaintEvent* event)
{
    // Without a background path the preview is not drawn either.
    if (!mBackgroundImage.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap background = cachedPixmapFromFile(mBackgroundImage);
        if (!background.isNull())
            painter.drawPixmap(rect(), background);
        // At a height of 4 or less the preview box would have no height left.
        if (!mEffectPreview.isNull() && width() > 0 && height() > 4)
            painter.drawPixmap(previewRect(size(), mEffectPreview.size()), mEffectPreview);
    }
    // The caption lies on top of both pictures.
    QLabel::paintEvent(event);
}
