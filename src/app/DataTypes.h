#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// Small enumerations shared by the model, the editor and the user settings. Their numbers are
// stored (settings, documents, undo commands), so they never change.
namespace DataTypes {
Q_NAMESPACE

enum BackgroundPosition {
    FullPage = 0,
    LeftPage = 1,
    RightPage = 2,
    Spine = 3
};
Q_ENUM_NS(BackgroundPosition)

// Fixed underlying types: the settings store these as numbers, and a damaged file may hold others.
enum Unit : int {
    UnitMillimeter = 0,
    UnitCentimeter = 1,
    UnitMeter = 2,
    UnitInch = 3,
    UnitDegree = 4
};
Q_ENUM_NS(Unit)

enum MagnetMode : int {
    MagnetOff = 0,
    MagnetSnapToAll = 1,
    MagnetGrid = 2
};
Q_ENUM_NS(MagnetMode)

enum Location {
    LocationLeft = 0,
    LocationRight = 1,
    LocationSheet = 2
};
Q_ENUM_NS(Location)

enum ActivatedTab {
    TabDetails = 0,
    TabImages = 1,
    TabDesign = 2
};
Q_ENUM_NS(ActivatedTab)

enum ContainerModifyCommand {
    ContainerInsert = 0,
    ContainerRemove = 1,
    ContainerMove = 2
};
Q_ENUM_NS(ContainerModifyCommand)

enum AdventCalendarMode {
    AdventPoster = 0,
    AdventNormal = 1,
    AdventNumbers = 2
};
Q_ENUM_NS(AdventCalendarMode)

// The names under which per-position values are stored in documents; a null text for any
// value outside the enumeration.
QString BackgroundPositionToString(BackgroundPosition position);

} // namespace DataTypes

Q_DECLARE_METATYPE(DataTypes::ActivatedTab)
Q_DECLARE_METATYPE(DataTypes::ContainerModifyCommand)
Q_DECLARE_METATYPE(DataTypes::Location)
