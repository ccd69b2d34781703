#include "text/StretchImageKey.h"

StretchImageKey::StretchImageKey(const StretchImageDefinition* definition, const QRectF& rect, double scale)
    : mDefinition(definition)
    , mRect(rect)
    , mScale(scale)
    , mKeyText(QStringLiteral("%1|%4|%5|%6")
                   .arg(quintptr(definition))
                   .arg(rect.width(), 0, 'g', -1)
                   .arg(rect.height(), 0, 'g', -1)
                   .arg(scale, 0, 'g', -1))
    , mHash(qHash(mKeyText, 0))
{
}
