#include "model/ImageEffects/RedEyeRemovalEffect.h"

RedEyeRemovalEffect::RedEyeRemovalEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

RedEyeRemovalEffect::~RedEyeRemovalEffect() = default;

QString RedEyeRemovalEffect::dump() const
{
    QString text = className() + QStringLiteral("::");
    for (const RedEye* eye : mRedEyes) {
        const QRectF rect = eye->eyeRect();
        text += QStringLiteral(" RedEye(%1, %2)")
                    .arg(QStringLiteral("QRectF(%1, %2, %3, %4)")
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height()))
                    .arg(eye->threshold());
    }
    return text;
}

void RedEyeRemovalEffect::executeBlitz(QImage& image, const double& scale)
{
    // The correction of the eye areas comes with the red-eye removal itself; until then the image
    // is left as it is.
}

bool RedEyeRemovalEffect::hasNormalizedOffsetValues() const
{
    return true;
}

QList<RedEye*> RedEyeRemovalEffect::redEyes() const
{
    return mRedEyes;
}

void RedEyeRemovalEffect::setRedEyes(const QList<RedEye*>& redEyes)
{
    mRedEyes = redEyes;
}
