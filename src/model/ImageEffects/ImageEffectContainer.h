#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QList>
#include <QString>

#include <utility>

class ImageEffect;

// The ordered, named list of effects of an image box, a style, a preset or a cache key. Copies
// hold copies of the effects. Insertions, removals and moves are undoable when the container
// belongs to a tree with an undo stack.
class ImageEffectContainer : public PropertyObserver
{
    Q_OBJECT

public:
    // A position in the effect list, or -1 for an effect that is not in it.
    using IndexPair = std::pair<int, ImageEffect*>;
    using IndexPairList = QList<IndexPair>;

    explicit ImageEffectContainer(QObject* parent = nullptr);
    ~ImageEffectContainer() override;

    ImageEffectContainer(bool isGlobal, const QString& name);
    ImageEffectContainer(const ImageEffectContainer& other);
    // Replaces every effect, and announces it, only when the other container differs.
    ImageEffectContainer& operator=(const ImageEffectContainer& other);

    QList<ImageEffect*> effects() const { return mEffects; }
    int count() const { return int(mEffects.size()); }
    bool isGlobal() const { return mIsGlobal; }
    QString name() const { return mName; }
    void setName(const QString& name);

    // Replaces the list by copies of the given effects. The previous effects stay children of
    // the container until it is destroyed: undo steps recorded on them may still point at them.
    void cloneList(const QList<ImageEffect*>& list);
    bool hasModifications(const ImageEffectContainer& other) const;
    // A container named "Custom" compares only its effect count and its name.
    bool operator==(const ImageEffectContainer& other) const;
    bool operator!=(const ImageEffectContainer& other) const { return hasModifications(other); }

    // Identifies the look of the enabled effects; empty when none is enabled.
    QString effectHash() const;

    IndexPairList createIndexList(const QList<ImageEffect*>& list) const;
    // The effects ordered by their position in the container; absent ones first.
    QList<ImageEffect*> sortedList(const QList<ImageEffect*>& list) const;

    void append(ImageEffect* effect);
    void append(const QList<ImageEffect*>& list);
    void insert(int position, const QList<ImageEffect*>& list);
    // Each position refers to the list after the earlier pairs were inserted.
    void insert(const IndexPairList& pairs);
    void remove(ImageEffect* effect);
    void remove(const QList<ImageEffect*>& list);
    // Removes by pointer; the effects are handed over, not deleted.
    void remove(const IndexPairList& pairs);
    // Moves the effects of a selection, in container order, to one place; moved tells whether the
    // order changed (nothing is recorded otherwise).
    void move(int to, const QList<ImageEffect*>& list, bool* moved = nullptr);
    // Moves each effect to its target position in turn; previous receives the pairs that undo it.
    void move(const IndexPairList& pairs, IndexPairList* previous = nullptr);

    // Appends directly, without an undo step; the container becomes the effect's owner.
    void appendWithoutUndo(ImageEffect* effect);

    void ensureMainThreadAffinity();

    void customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                   const QVariant& newValue) override;

Q_SIGNALS:
    void changed();

private:
    QList<ImageEffect*> mEffects;
    bool mIsGlobal = false;
    QString mName;
};

using ImageEffectContainerList = QList<ImageEffectContainer>;
