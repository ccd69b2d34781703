/*
 * Opens an X connection of its own and sends fake pointer events over it. moveTo and click need
 * that connection, so isAvailable must be true before they are called.
 */
#include "XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XTestPointer::XTestPointer()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // A missing extension ends like a failed connection, with a null mDisplay.
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
    }
    mDisplay = display;
}

XTestPointer::~XTestPointer()
{
    if (mDisplay)
        XCloseDisplay(static_cast<Display*>(mDisplay));
}

bool XTestPointer::isAvailable() const
{
    return mDisplay != nullptr;
}

void XTestPointer::moveTo(int x, int y)
{
    auto* display = static_cast<Display*>(mDisplay);
    // Screen -1 is the one the pointer is on.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void XTestPointer::click(unsigned int button)
{
    auto* display = static_cast<Display*>(mDisplay);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}
