#pragma once

// Asks the X window to close as a window manager does when the user clicks its close button:
// a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Returns once the server has passed it on;
// false when no X server was reached or the window is gone. Kept apart from the test so that the
// X headers' macros meet no Qt code.
bool sendWindowManagerClose(unsigned long window);
