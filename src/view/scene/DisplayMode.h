#pragma once

#include <QMetaType>

// What the editor scene shows. A fixed underlying type: a mode read from elsewhere may lie
// outside the named ones, and readers treat it as showing nothing.
enum DisplayMode : int {
    DisplayModeOverview = 0,
    DisplayModeSheet = 1,
    DisplayModeEffect = 2,
    // Completes the range; nothing selects it and no root shows it.
    DisplayModeNone = 3
};

Q_DECLARE_METATYPE(DisplayMode)
