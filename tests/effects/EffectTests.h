#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/persistence/Storable.h"

#include <QUndoStack>

#include <memory>

// Each test class of this program runs through one of these.
int runEffectModelTests(int argc, char** argv);
int runEffectContainerTests(int argc, char** argv);
int runEffectChainTests(int argc, char** argv);

// A new effect as the factory makes it: built by name and initialised.
inline ImageEffect* createEffect(const QString& className)
{
    ImageEffect* effect = dynamic_cast<ImageEffect*>(Storable::construct(className));
    if (effect)
        effect->init();
    return effect;
}

inline std::unique_ptr<ImageEffect> makeEffect(const QString& className)
{
    return std::unique_ptr<ImageEffect>(createEffect(className));
}

// A model tree with an undo stack, the way a project holds an image box's effects.
struct UndoableTree
{
    UndoableTree()
    {
        root.setupUndoStack();
        container = new ImageEffectContainer(&root);
    }
    QUndoStack* stack() const { return root.undoStack(); }

    RootPropertyObserver root;
    ImageEffectContainer* container = nullptr;
};
