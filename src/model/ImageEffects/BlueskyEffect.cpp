/*
 * Multiplies a blue tint over the upper part of an image and lets it fade out across a horizontal
 * band. The three settings are percentages: opacity gives the strength, position the height of the
 * band's centre and transition the band's thickness. The geometry comes from the image height, so
 * the look is the same at any resolution.
 */
#include "model/ImageEffects/BlueskyEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

BlueskyEffect::BlueskyEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

BlueskyEffect::~BlueskyEffect() = default;

void BlueskyEffect::executeBlitz(QImage& image, const double& scale)
{
    if (!prepareBlitzImage(image))
        return;
    const double o = operationValue(PropertyKeys::opacity) / 100.0;
    const double p = operationValue(PropertyKeys::position) / 100.0;
    const double t = operationValue(PropertyKeys::transition) / 100.0;
    const QRectF area(image.rect());
    const double height = image.height();
    const double centre = p * height;
    // At 100 percent transition the band covers half the height. With height 1000, position 50 and
    // transition 40, the centre is 500, the band 200, and the fade runs from row 400 to row 600.
    const double band = height * 0.5 * t;
    const double top = centre - band / 2.0;
    QColor colour(0, 159, 227);
    colour.setAlpha(int(o * 255.0));

    QPainter painter(&image);
    // Multiplying keeps or darkens a channel: red is reduced most, as the tint has none, and blue
    // least.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // Without a transition the gradient would have no length, so a hard edge is filled instead;
    // top then equals centre.
    if (band != 0.0) {
        QEasingCurve curve(QEasingCurve::InOutQuad);
        curve.setPeriod(1.0);
        QLinearGradient gradient(QPointF(0.0, top), QPointF(0.0, centre + band / 2.0));
        for (int i = 0; i <= 20; ++i) {
            const double position = i / 20.0;
            // Each stop scales the alpha left by the stop before it, so the fade is steeper than
            // the curve alone. The factor is 1 at the first stop, 0.995 at the second, 0.5 halfway
            // and 0 at the last.
            colour.setAlphaF(colour.alphaF() * (1.0 - curve.valueForProgress(position)));
            gradient.setColorAt(position, colour);
        }
        // Below the band the gradient ends transparent, which changes nothing: those rows are left out.
        const double bottom = std::min(area.bottom(), std::ceil(centre + band / 2.0));
        // The fill starts at the top of the image: above its first stop the gradient continues
        // with that stop's colour.
        painter.fillRect(QRectF(area.x(), area.y(), area.width(), bottom - area.y()), QBrush(gradient));
    } else {
        // Below the edge the colour would be painted transparent, which changes nothing.
        painter.fillRect(QRectF(area.x(), area.y(), area.width(), top - area.y()), colour);
    }
    painter.end();
}

QString BlueskyEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("opacity=%1 position=%2 transition=%3").arg(opacity()).arg(position()).arg(transition());
}

bool BlueskyEffect::hasNormalizedOffsetValues() const
{
    return true;
}

double BlueskyEffect::opacity() const
{
    return mOpacity;
}

void BlueskyEffect::setOpacity(double opacity)
{
    changeProperty(mOpacity, opacity, PropertyKeys::opacity, tr("Opacity changed"));
}

double BlueskyEffect::position() const
{
    return mPosition;
}

void BlueskyEffect::setPosition(double position)
{
    changeProperty(mPosition, position, PropertyKeys::position, tr("Position changed"));
}

double BlueskyEffect::transition() const
{
    return mTransition;
}

void BlueskyEffect::setTransition(double transition)
{
    changeProperty(mTransition, transition, PropertyKeys::transition, tr("Transition changed"));
}
