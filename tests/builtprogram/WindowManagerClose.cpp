#include "WindowManagerClose.h"

#include <X11/Xlib.h>

namespace {

bool sRequestFailed = false;

// Xlib's own handler ends the process on any error, such as a window that is gone.
int noteError(Display*, XErrorEvent*)
{
    sRequestFailed = true;
    return 0;
}

} // namespace

bool sendWindowManagerClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    sRequestFailed = false;
    const auto previousHandler = XSetErrorHandler(noteError);
    // A window manager sends it to the client's window alone, with no event mask.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return sent != 0 && !sRequestFailed;
}
