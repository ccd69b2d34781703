#include "model/ImageEffects/KelvinEffect.h"

#include <Magick++.h>
#include <QString>

KelvinEffect::KelvinEffect(QObject* parent)
    : ImageEffect(parent)
{
}

KelvinEffect::~KelvinEffect() = default;

void KelvinEffect::execute(EffectImage& image, const double& scale)
{
    // The quoted drawing is split at its blanks, so the command fails and the image stays as it is,
    // as stored projects show it.
    const QString size = QStringLiteral("%1x%2").arg(image.columns()).arg(image.rows());
    const QString command = QStringLiteral("convert ( input.jpg -auto-gamma -modulate 120,50,100 ) ( -size %1 -fill "
                                           "rgba(255,153,0,0.5) -draw 'rectangle 0,0 %1' ) -compose multiply output.jpg")
                                .arg(size);
    cmdExec(image, command.toUtf8().constData());
}

QString KelvinEffect::dump() const
{
    return className();
}
