/*
 * Sets up a flat push button the same way from its three constructors, reports hovering through a
 * signal and paints itself through the style.
 */
#include "widgets/toolkit/FlatImageButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

FlatImageButton::FlatImageButton(QWidget* parent)
    : QPushButton(parent)
{
    setup();
}

FlatImageButton::FlatImageButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setup();
}

FlatImageButton::FlatImageButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    setup();
}

void FlatImageButton::setup()
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void FlatImageButton::enterEvent(QEnterEvent* event)
{
    // Listeners run before the base class handles the event; leaving keeps the same order.
    Q_EMIT hoverStateChanged(true);
    QPushButton::enterEvent(event);
}

void FlatImageButton::leaveEvent(QEvent* event)
{
    Q_EMIT hoverStateChanged(false);
    QPushButton::leaveEvent(event);
}

void FlatImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // QPushButton's own painting does not set this hint, so the control is drawn here with a
    // painter that smooths scaled pixmaps.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
