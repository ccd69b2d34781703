/*
 * Holds one eye's rectangle and threshold and moves them to and from XML. The setters go through
 * changeProperty(), while init() and loading write the members directly.
 */
#include "model/ImageEffects/RedEye.h"

#include "model/persistence/PropertyKeys.h"

RedEye::RedEye(QObject* parent)
    : PropertyObserver(parent)
{
}

RedEye::~RedEye() = default;

QRectF RedEye::eyeRect() const
{
    return mEyeRect;
}

void RedEye::setEyeRect(const QRectF& eyeRect)
{
    changeProperty(mEyeRect, eyeRect, PropertyKeys::eyeRect, tr("Eye rectangle changed"));
}

double RedEye::threshold() const
{
    return mThreshold;
}

void RedEye::setThreshold(double threshold)
{
    changeProperty(mThreshold, threshold, PropertyKeys::threshold, tr("Threshold changed"));
}

void RedEye::init(const QRectF& eyeRect, double threshold)
{
    mEyeRect = eyeRect;
    mThreshold = threshold;
}

void RedEye::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mEyeRect = Storable::loadRectFFromElement(element, QStringLiteral("eyeRect"));
    // A missing attribute gives 0.5, not the 0.0 of a new object; text that is no number gives
    // 0.0.
    mThreshold = element.attribute(QStringLiteral("threshold"), QStringLiteral("0.5")).toDouble();
}

void RedEye::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Storable::saveRectFToElement(element, mEyeRect, QStringLiteral("eyeRect"));
    // QVariant writes enough digits for the double to read back unchanged.
    element.setAttribute(QStringLiteral("threshold"), QVariant(mThreshold).toString());
}
