/*
 * Passes the parent on to QGraphicsObject and adds no state.
 */
#include "view/actors/GraphicsObject.h"

GraphicsObject::GraphicsObject(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

GraphicsObject::~GraphicsObject() = default;
