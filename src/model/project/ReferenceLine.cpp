/*
 * Holds a guide line's position and direction and stores them as the attributes pos and
 * isHorizontal. A move through setPos goes through changeProperty, while init and initFromNode
 * assign the fields directly and so report no change.
 */
#include "model/project/ReferenceLine.h"

#include "model/persistence/PropertyKeys.h"

#include <QDomElement>

ReferenceLine::ReferenceLine(QObject* parent)
    : PropertyObserver(parent)
{
}

ReferenceLine::~ReferenceLine() = default;

void ReferenceLine::setPos(double pos)
{
    changeProperty(mPos, pos, PropertyKeys::pos, tr("Refernece Line moved"));
}

void ReferenceLine::customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                              const QVariant& oldValue, const QVariant& newValue)
{
    Q_EMIT propertyDidChange(observer, key, oldValue, newValue);
}

void ReferenceLine::init(double pos, bool isHorizontal)
{
    mPos = pos;
    mIsHorizontal = isHorizontal;
}

void ReferenceLine::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    bool ok = false;
    const double pos = element.attribute(QStringLiteral("pos"), QStringLiteral("0")).toDouble(&ok);
    // Text that is not a number gives 0.0, the same as a missing attribute.
    mPos = ok ? pos : 0.0;
    const QString horizontal = element.attribute(QStringLiteral("isHorizontal"));
    // Missing, empty, "0" and "false" in any letter case mean vertical; other text, such as "1" or
    // "TRUE", means horizontal.
    mIsHorizontal = !horizontal.isEmpty() && horizontal != QLatin1String("0")
                    && horizontal.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void ReferenceLine::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("pos"), mPos);
    element.setAttribute(QStringLiteral("isHorizontal"), mIsHorizontal ? QStringLiteral("1") : QStringLiteral("0"));
}
