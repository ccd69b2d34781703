#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointF>
#include <QRectF>

// A rectangle item with its rectangle and position as object properties, so that property
// animations can drive them. The setters place the item; subclasses extend them.
class CustomGraphicsRectItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(QRectF mCustomRect READ customRect WRITE setCustomRect)
    Q_PROPERTY(QPointF mCustomPos READ customPos WRITE setCustomPos)

public:
    explicit CustomGraphicsRectItem(QGraphicsItem *parent = nullptr);

    QRectF customRect() const { return mCustomRect; }
    QPointF customPos() const { return mCustomPos; }

    virtual void setCustomRect(const QRectF &rect);
    virtual void setCustomPos(const QPointF &pos);

protected:
    QRectF mCustomRect;
    QPointF mCustomPos;
};
