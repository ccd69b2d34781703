#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectSpec.h"

#include <QByteArray>
#include <QList>
#include <QString>

class ImageEffect;

// Static operations on effect descriptions and presets. Never instantiated.
class ImageEffectFactory
{
public:
    ImageEffectFactory() = delete;

    // A new effect of that class, initialised to its defaults on the main thread; the caller owns
    // it. Null when the class is unknown or not an effect.
    static ImageEffect* createEffect(const QString& className);

    // The built-in presets followed by the user's own.
    static ImageEffectContainerList effectPresets();
    // The built-in containers named "All".
    static ImageEffectContainerList allEffects();

    // The containers of a presets XML in document order. Unnamed user presets are called
    // "User 1", "User 2" ...; only containers named "All" are kept when wantAll is set, and none
    // of them otherwise. A single unknown effect empties the whole result.
    static ImageEffectContainerList loadEffectContainerList(const QByteArray& data, bool isGlobal, bool wantAll);
    // Root "Presets", one "ImageEffectContainer" per container; an empty list gives no data.
    static QByteArray saveEffectContainerList(const ImageEffectContainerList& list);

    // The descriptions of the effect classes, built once; safe to ask from any thread.
    static QList<ImageEffectSpec> effectSpecs();
    // A copy of the description of the effect's class, or the empty spec.
    static ImageEffectSpec effectSpec(const ImageEffect* effect);
};
