#include "widgets/toolkit/PreviewIndicator.h"

#include "app/UserDefault.h"

#include <QBitmap>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PreviewIndicator::PreviewIndicator(QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(215, 215);
    if (parent)
        parent->installEventFilter(this);
    const QPixmap picture = ribbon();
    setPixmap(picture);
    setMask(picture.mask());
    updatePosition();
    show();
}

QPixmap PreviewIndicator::ribbon() const
{
    QPixmap picture(size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double length = width() * std::sqrt(2.0);
    painter.rotate(45);

    // Soft shadows on both sides of the band.
    const auto shadow = [](double from, double to) {
        QLinearGradient gradient(0, from, 0, to);
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.15, QColor(0, 0, 0, 4));
        gradient.setColorAt(1, QColor(0, 0, 0, 100));
        return gradient;
    };
    painter.fillRect(QRectF(0, -60, length, 30), shadow(-60, -30));
    painter.fillRect(QRectF(0, -30, length, 30), shadow(0, -30));

    const QRectF band(0, -45, length, 30);
    painter.fillRect(band, UserDefault::selectionColor());
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, tr("Printpreview"));
    return picture;
}

void PreviewIndicator::updatePosition()
{
    if (QWidget* parent = parentWidget())
        move(parent->width() - width(), 0);
}

bool PreviewIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        updatePosition();
    return QLabel::eventFilter(watched, event);
}

void PreviewIndicator::mousePressEvent(QMouseEvent* event)
{
    UserDefault* settings = UserDefault::instance();
    settings->_setPreviewDrawingMode(!settings->_previewDrawingMode());
    event->accept();
}
