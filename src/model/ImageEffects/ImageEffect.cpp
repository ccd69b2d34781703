#include "model/ImageEffects/ImageEffect.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

ImageEffect::ImageEffect(QObject* parent)
    : PropertyObserver(parent)
{
}

ImageEffect::~ImageEffect() = default;

void ImageEffect::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // Empty text, "0" and "false" (any case) switch the effect off.
    mEnabled = QVariant(element.attribute(QStringLiteral("enabled"), QStringLiteral("true"))).toBool();
    if (!parent() && QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());
}

void ImageEffect::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("enabled"), mEnabled ? 1 : 0);
}

void ImageEffect::setEnabled(bool enabled)
{
    mEnabled = enabled;
}

ImageEffect* ImageEffect::clone() const
{
    Storable* made = Storable::construct(className());
    ImageEffect* copy = dynamic_cast<ImageEffect*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->mEnabled = mEnabled;
    if (QCoreApplication::instance())
        copy->moveToThread(QCoreApplication::instance()->thread());
    return copy;
}

bool ImageEffect::operator==(const ImageEffect& other) const
{
    return className() == other.className() && mEnabled == other.mEnabled;
}
