/*
 * Passes the parent on to Item and adds nothing to it.
 */
#include "model/Layer.h"

Layer::Layer(QObject* parent)
    : Item(parent)
{
}

Layer::~Layer() = default;
