#pragma once

#include <QMetaType>

// What the editor scene shows.
enum DisplayMode {
    DisplayModeOverview = 0,
    DisplayModeSheet = 1,
    DisplayModeEffect = 2,
    // Completes the range; nothing selects it and no root shows it.
    DisplayModeNone = 3
};

Q_DECLARE_METATYPE(DisplayMode)
