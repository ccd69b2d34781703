#pragma once

#include <QGraphicsObject>

// The graphics-object base shared by sheet views, item views and sheet actors.
class GraphicsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit GraphicsObject(QGraphicsItem* parent = nullptr);
    ~GraphicsObject() override;

    // The plain graphics-item code (the toolkit's default is the first user code); view kinds
    // that others must recognise give their own.
    int type() const override { return QGraphicsItem::Type; }
};
