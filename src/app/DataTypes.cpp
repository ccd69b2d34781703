#include "app/DataTypes.h"

namespace DataTypes {

QString BackgroundPositionToString(BackgroundPosition position)
{
    switch (position) {
    case FullPage:
        return QStringLiteral("FullPage");
    case LeftPage:
        return QStringLiteral("LeftPage");
    case RightPage:
        return QStringLiteral("RightPage");
    case Spine:
        return QStringLiteral("Spine");
    }
    return QString();
}

} // namespace DataTypes
