#pragma once

#include <QDataStream>
#include <QDebug>
#include <QMetaType>
#include <QtGlobal>

// Flags telling which values an object keeps as its own instead of taking them from the project
// design style; a set bit is the object's own value. The type is 64 bits wide: the sheets' own
// background colours are bits 40 to 42, beyond what a 32-bit flag type could hold.
enum UseOwnPropertyEnum : quint64 {
    UseOwnNothing = 0,
    OverrideFontFamily = 0x2,
    OverrideFontSize = 0x4,
    OverrideFontColor = 0x8,
    OverrideBorderLineType = 0x400,
    OverrideBorderWidth = 0x800,
    OverrideBorderColor = 0x1000,
    OverrideHasRoundCorners = 0x8000,
    OverrideRoundCornerValue = 0x10000,
    OverrideHasShadow = 0x100000,
    OverrideShadowColor = 0x200000,
    OverrideShadowOffsetX = 0x400000,
    OverrideShadowOffsetY = 0x800000,
    OverrideShadowBlurRadius = 0x1000000,
    OverrideShadowOpacity = 0x2000000,
    OverrideBackgroundColorFullPage = Q_UINT64_C(1) << 40,
    OverrideBackgroundColorLeftPage = Q_UINT64_C(1) << 41,
    OverrideBackgroundColorRightPage = Q_UINT64_C(1) << 42
};

// What a style read from a file without a mask gets: every style flag above, so that files from
// before the mask keep all their own values; the sheet bits stay clear.
constexpr quint64 kUseOwnPropertyDefaultMask = 66165774;

constexpr UseOwnPropertyEnum operator|(UseOwnPropertyEnum a, UseOwnPropertyEnum b)
{
    return UseOwnPropertyEnum(quint64(a) | quint64(b));
}

constexpr UseOwnPropertyEnum operator&(UseOwnPropertyEnum a, UseOwnPropertyEnum b)
{
    return UseOwnPropertyEnum(quint64(a) & quint64(b));
}

constexpr UseOwnPropertyEnum operator~(UseOwnPropertyEnum a)
{
    return UseOwnPropertyEnum(~quint64(a));
}

inline QDebug operator<<(QDebug debug, UseOwnPropertyEnum flags)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "UseOwnPropertyEnum(0x" << Qt::hex << quint64(flags) << ')';
    return debug;
}

inline QDataStream& operator<<(QDataStream& stream, UseOwnPropertyEnum flags)
{
    return stream << quint64(flags);
}

inline QDataStream& operator>>(QDataStream& stream, UseOwnPropertyEnum& flags)
{
    quint64 value = 0;
    stream >> value;
    flags = UseOwnPropertyEnum(value);
    return stream;
}

Q_DECLARE_METATYPE(UseOwnPropertyEnum)
