/*
 * Keeps an item's hover flag and a registry of living objects, which the constructor fills and the
 * destructor empties for isAlive.
 */
#include "view/actors/HoverGraphics.h"

#include <QGraphicsItem>

QSet<const HoverGraphics*> HoverGraphics::_hoverGraphics;

HoverGraphics::HoverGraphics()
{
    _hoverGraphics.insert(this);
}

HoverGraphics::~HoverGraphics()
{
    _hoverGraphics.remove(this);
}

void HoverGraphics::setHovering(bool hovering, bool* changed)
{
    Q_UNUSED(changed);
    if (hovering == mHovering)
        return;
    mHovering = hovering;
    // An object that is no QGraphicsItem only changes its flag.
    if (auto* item = dynamic_cast<QGraphicsItem*>(this))
        item->update();
}

bool HoverGraphics::overwriteHoverCursor(QCursor& cursor)
{
    Q_UNUSED(cursor);
    return false;
}

bool HoverGraphics::isAlive(const HoverGraphics* object)
{
    return _hoverGraphics.contains(object);
}
