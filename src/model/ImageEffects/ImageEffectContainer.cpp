/*
 * Keeps an ordered list of effects that are QObject children of the container, so they are
 * destroyed with it. Copying and assigning go through cloneList, which gives each container its
 * own effects. Comparison looks at the effects in order and at the name, and effectHash condenses
 * the list into a short key. Changes made here, and property changes reported to the container,
 * are announced by the changed signal.
 */
#include "model/ImageEffects/ImageEffectContainer.h"

#include "model/ImageEffects/ImageEffect.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMetaProperty>
#include <QThread>

ImageEffectContainer::ImageEffectContainer(QObject* parent)
    : PropertyObserver(parent)
{
}

ImageEffectContainer::~ImageEffectContainer() = default;

ImageEffectContainer::ImageEffectContainer(bool isGlobal, const QString& name)
    : PropertyObserver(nullptr)
    , mIsGlobal(isGlobal)
    , mName(name)
{
}

ImageEffectContainer::ImageEffectContainer(const ImageEffectContainer& other)
    : PropertyObserver(nullptr)
    , mIsGlobal(other.mIsGlobal)
    , mName(other.mName)
{
    cloneList(other.mEffects);
}

ImageEffectContainer& ImageEffectContainer::operator=(const ImageEffectContainer& other)
{
    // When nothing differs, the existing effects stay in place and pointers to them remain in the
    // list.
    if (this == &other || !hasModifications(other))
        return *this;
    cloneList(other.mEffects);
    mIsGlobal = other.mIsGlobal;
    mName = other.mName;
    Q_EMIT changed();
    return *this;
}

void ImageEffectContainer::setName(const QString& name)
{
    if (mName == name)
        return;
    mName = name;
    Q_EMIT changed();
}

void ImageEffectContainer::cloneList(const QList<ImageEffect*>& list)
{
    // The clones are moved to the main thread, and Qt requires parent and child to share one, so
    // the container goes there first.
    ensureMainThreadAffinity();
    // The earlier effects stay children of the container until it is destroyed.
    mEffects.clear();
    for (const ImageEffect* effect : list) {
        if (!effect)
            continue;
        ImageEffect* copy = effect->clone();
        // An effect whose class cannot be built by name is left out, which makes the copy shorter
        // than the source.
        if (!copy)
            continue;
        copy->setParent(this);
        copy->setParentObserver(this);
        mEffects.append(copy);
    }
}

bool ImageEffectContainer::hasModifications(const ImageEffectContainer& other) const
{
    if (mEffects.size() != other.mEffects.size())
        return true;
    for (int i = 0; i < mEffects.size(); ++i) {
        if (!(*mEffects.at(i) == *other.mEffects.at(i)))
            return true;
    }
    return mName != other.mName;
}

bool ImageEffectContainer::operator==(const ImageEffectContainer& other) const
{
    if (mName == QLatin1String("Custom"))
        return mEffects.size() == other.mEffects.size() && mName == other.mName;
    return !hasModifications(other);
}

QString ImageEffectContainer::effectHash() const
{
    if (mEffects.isEmpty())
        return QString();
    QByteArray data;
    for (const ImageEffect* effect : mEffects) {
        const QMetaObject* meta = effect->metaObject();
        data += meta->className();
        // Skips QObject's own properties, so an object name does not influence the key.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // The separators keep neighbouring names and values from running together, and the
            // order of the effects counts.
            data += '|' + QByteArray(property.name()) + '=' + property.read(effect).toString().toUtf8();
        }
        data += ';';
    }
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// The effect may have been made on another thread, but must be on the container's thread when it
// is adopted; effects filled by init or initFromNode already are on the main thread.
void ImageEffectContainer::appendWithoutUndo(ImageEffect* effect)
{
    if (!effect)
        return;
    ensureMainThreadAffinity();
    effect->setParent(this);
    effect->setParentObserver(this);
    mEffects.append(effect);
    Q_EMIT changed();
}

void ImageEffectContainer::customTrackPropertyChange(PropertyObserver*, PropertyKeyType, const QVariant&,
                                                     const QVariant&)
{
    Q_EMIT changed();
}

// Qt allows the move only from the thread the container currently belongs to. Without an
// application object nothing happens.
void ImageEffectContainer::ensureMainThreadAffinity()
{
    QThread* mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    if (mainThread && thread() != mainThread)
        moveToThread(mainThread);
}
