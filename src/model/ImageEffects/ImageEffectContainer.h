#pragma once

#include "model/PropertyObserver.h"

#include <QList>
#include <QString>

class ImageEffect;

// The ordered, named list of effects of an image.
class ImageEffectContainer : public PropertyObserver
{
    Q_OBJECT

public:
    explicit ImageEffectContainer(QObject* parent = nullptr);
    ~ImageEffectContainer() override;

    // Value-like: copies hold copies of the effects.
    ImageEffectContainer(bool isGlobal, const QString& name);
    ImageEffectContainer(const ImageEffectContainer& other);
    ImageEffectContainer& operator=(const ImageEffectContainer& other);

    QList<ImageEffect*> effects() const { return mEffects; }
    bool isGlobal() const { return mIsGlobal; }
    QString name() const { return mName; }
    void setName(const QString& name);

    void cloneList(const QList<ImageEffect*>& list);
    bool hasModifications(const ImageEffectContainer& other) const;
    // A container named "Custom" compares only its effect count and its name.
    bool operator==(const ImageEffectContainer& other) const;
    bool operator!=(const ImageEffectContainer& other) const { return hasModifications(other); }

    // The text that identifies the effects and their values; empty without effects.
    QString effectHash() const;

    // Appends directly, without an undo step; the container becomes the effect's owner.
    void appendWithoutUndo(ImageEffect* effect);

    void customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                   const QVariant& newValue) override;

Q_SIGNALS:
    void changed();

private:
    void ensureMainThreadAffinity();

    QList<ImageEffect*> mEffects;
    bool mIsGlobal = false;
    QString mName;
};

using ImageEffectContainerList = QList<ImageEffectContainer>;
