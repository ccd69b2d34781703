#pragma once

#include <QMetaType>

// What the editor scene shows.
enum DisplayMode {
    DisplayModeOverview = 0,
    DisplayModeSheet = 1,
    DisplayModeEffect = 2
};

Q_DECLARE_METATYPE(DisplayMode)
