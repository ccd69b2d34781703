#include "text/StretchImageKey.h"

#include <QLocale>

namespace {

// The shortest text that reads back as the same number, so that nearly equal scales stay apart.
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

StretchImageKey::StretchImageKey(const StretchImageDefinition* definition, const QRectF& rect, double scale)
    : mDefinition(definition)
    , mRect(rect)
    , mScale(scale)
    , mKeyText(QStringLiteral("%1|%4|%5|%6")
                   .arg(quintptr(definition))
                   .arg(shortest(rect.width()), shortest(rect.height()), shortest(scale)))
    , mHash(qHash(mKeyText, 0))
{
}
