#pragma once

#include <QGraphicsObject>

// The graphics-object base shared by sheet views, item views and sheet actors.
class GraphicsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit GraphicsObject(QGraphicsItem* parent = nullptr);
    ~GraphicsObject() override;
};
