#pragma once

#include <QMetaType>
#include <QtGlobal>

// Flags telling which values an object keeps as its own instead of taking them from the project
// design style. The type is 64 bits wide: the sheets' own background colours are bits 40 to 42,
// beyond what a 32-bit flag type could hold. The styles' flags take the lower bits.
enum UseOwnPropertyEnum : quint64 {
    UseOwnNothing = 0,
    OverrideBackgroundColorFullPage = Q_UINT64_C(1) << 40,
    OverrideBackgroundColorLeftPage = Q_UINT64_C(1) << 41,
    OverrideBackgroundColorRightPage = Q_UINT64_C(1) << 42
};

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

Q_DECLARE_METATYPE(UseOwnPropertyEnum)
