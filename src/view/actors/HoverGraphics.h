#pragma once

#include <QSet>

class QCursor;

// Mix-in of every graphics item that can be hovered in the editor scene. Items learn that they
// are hovered only from the hover actor, never from the toolkit's own hover dispatch.
class HoverGraphics
{
public:
    HoverGraphics();
    virtual ~HoverGraphics();

    // Stores the flag and repaints the item. An override sets *changed only when its reaction
    // changed what lies under the pointer, so that the hover is worked out again at once.
    virtual void setHovering(bool hovering, bool* changed);
    // An item that wants its own cursor while hovered assigns it and returns true.
    virtual bool overwriteHoverCursor(QCursor& cursor);

    bool isHovering() const { return mHovering; }

    // Whether the object still exists: the hover list may outlive what it lists.
    static bool isAlive(const HoverGraphics* object);

private:
    bool mHovering = false;

    static QSet<const HoverGraphics*> _hoverGraphics;
};
