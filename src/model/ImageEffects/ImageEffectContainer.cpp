#include "model/ImageEffects/ImageEffectContainer.h"

#include "app/Utilities.h"
#include "edit/ImageEffectListModifyUndoCommand.h"
#include "model/ImageEffects/ImageEffect.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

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
    ensureMainThreadAffinity();
    mEffects.clear();
    for (const ImageEffect* effect : list) {
        if (!effect)
            continue;
        ImageEffect* copy = effect->clone();
        if (!copy)
            continue;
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
    if (mEffects.size() != other.mEffects.size())
        return false;
    // Only the left operand's name decides whether the effects are compared.
    if (mName != QLatin1String("Custom")) {
        for (int i = 0; i < mEffects.size(); ++i) {
            if (!(*mEffects.at(i) == *other.mEffects.at(i)))
                return false;
        }
    }
    return mName == other.mName;
}

QString ImageEffectContainer::effectHash() const
{
    QByteArray data;
    for (const ImageEffect* effect : mEffects) {
        if (!effect->enabled())
            continue;
        data += effect->className().toLocal8Bit();
        data += effect->effectHashValueData();
    }
    return data.isEmpty() ? QString() : createHash(data);
}

ImageEffectContainer::IndexPairList ImageEffectContainer::createIndexList(const QList<ImageEffect*>& list) const
{
    IndexPairList pairs;
    pairs.reserve(list.size());
    for (ImageEffect* effect : list)
        pairs.append(IndexPair(int(mEffects.indexOf(effect)), effect));
    return pairs;
}

QList<ImageEffect*> ImageEffectContainer::sortedList(const QList<ImageEffect*>& list) const
{
    IndexPairList pairs = createIndexList(list);
    std::sort(pairs.begin(), pairs.end(), [](const IndexPair& a, const IndexPair& b) {
        return a.first != b.first ? a.first < b.first : std::less<ImageEffect*>()(a.second, b.second);
    });
    QList<ImageEffect*> sorted;
    sorted.reserve(pairs.size());
    for (const IndexPair& pair : pairs)
        sorted.append(pair.second);
    return sorted;
}

void ImageEffectContainer::append(ImageEffect* effect)
{
    append(QList<ImageEffect*>{effect});
}

void ImageEffectContainer::append(const QList<ImageEffect*>& list)
{
    insert(count(), list);
}

void ImageEffectContainer::insert(int position, const QList<ImageEffect*>& list)
{
    IndexPairList pairs;
    for (ImageEffect* effect : list) {
        if (effect)
            pairs.append(IndexPair(position++, effect));
    }
    insert(pairs);
}

void ImageEffectContainer::insert(const IndexPairList& pairs)
{
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        // The command performs the insertion by calling this again with the stack locked.
        pushUndoCommand(new ImageEffectListModifyUndoCommand(this, pairs, DataTypes::ContainerInsert));
        return;
    }
    ensureMainThreadAffinity();
    for (const IndexPair& pair : pairs) {
        if (!pair.second || mEffects.contains(pair.second))
            continue;
        pair.second->setParentObserver(this);
        mEffects.insert(std::clamp(pair.first, 0, count()), pair.second);
    }
    Q_EMIT changed();
}

void ImageEffectContainer::remove(ImageEffect* effect)
{
    remove(QList<ImageEffect*>{effect});
}

void ImageEffectContainer::remove(const QList<ImageEffect*>& list)
{
    remove(createIndexList(list));
}

void ImageEffectContainer::remove(const IndexPairList& pairs)
{
    // Only effects of this container are handed over: the command deletes what it removed.
    IndexPairList present;
    for (const IndexPair& pair : pairs) {
        if (mEffects.contains(pair.second))
            present.append(pair);
    }
    if (present.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new ImageEffectListModifyUndoCommand(this, present, DataTypes::ContainerRemove));
        return;
    }
    for (const IndexPair& pair : present) {
        if (mEffects.removeAll(pair.second) > 0)
            pair.second->setParentObserver(nullptr);
    }
    Q_EMIT changed();
}

void ImageEffectContainer::move(int to, const QList<ImageEffect*>& list, bool* moved)
{
    QList<ImageEffect*> working = mEffects;
    IndexPairList recorded;
    to = std::clamp(to, 0, count());
    for (ImageEffect* effect : sortedList(list)) {
        const int current = int(working.indexOf(effect));
        // An effect that is not here has no place to move from.
        if (current < 0)
            continue;
        if (current < to)
            --to;
        if (current != to)
            working.move(current, to);
        recorded.append(IndexPair(to, effect));
        ++to;
    }
    const bool changedOrder = working != mEffects;
    if (changedOrder)
        move(recorded, nullptr);
    if (moved)
        *moved = changedOrder;
}

void ImageEffectContainer::move(const IndexPairList& pairs, IndexPairList* previous)
{
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new ImageEffectListModifyUndoCommand(this, pairs, DataTypes::ContainerMove));
        return;
    }
    for (const IndexPair& pair : pairs) {
        const int current = int(mEffects.indexOf(pair.second));
        if (current < 0)
            continue;
        if (previous)
            previous->prepend(IndexPair(current, pair.second));
        const int target = std::clamp(pair.first, 0, count() - 1);
        if (current != target)
            mEffects.move(current, target);
    }
    Q_EMIT changed();
}

void ImageEffectContainer::appendWithoutUndo(ImageEffect* effect)
{
    if (!effect)
        return;
    ensureMainThreadAffinity();
    effect->setParentObserver(this);
    mEffects.append(effect);
    Q_EMIT changed();
}

void ImageEffectContainer::customTrackPropertyChange(PropertyObserver*, PropertyKeyType, const QVariant&,
                                                     const QVariant&)
{
    Q_EMIT changed();
}

void ImageEffectContainer::ensureMainThreadAffinity()
{
    QThread* mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    // A container with a parent lives with its owner, which moves it.
    if (mainThread && thread() != mainThread && !parent())
        moveToThread(mainThread);
}
