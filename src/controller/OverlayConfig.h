#pragma once

#include <functional>

// How one panel is shown over the main window.
struct OverlayConfig
{
    bool closeButtonVisible = false;
    bool backdropClickEnabled = false;
    // The panel takes the host's size less a margin instead of its own.
    bool fullSize = false;
    std::function<void()> overlayClosedCallback;
    std::function<void()> fullyShownCallback;
};
