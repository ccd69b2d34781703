#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <utility>

class ImageEffect;

// One insertion, removal or move of effects in a container (kind: DataTypes::ContainerModifyCommand).
// Replays run with the container's undo stack locked, so the container performs them instead of
// pushing again. While its effects are out of the container, the command owns them.
class ImageEffectListModifyUndoCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(ImageEffectListModifyUndoCommand)

public:
    ImageEffectListModifyUndoCommand(ImageEffectContainer* container, const QList<std::pair<int, ImageEffect*>>& pairs,
                                     int kind, QUndoCommand* parent = nullptr);
    ~ImageEffectListModifyUndoCommand() override;

    void redo() override;
    void undo() override;

    QList<std::pair<int, ImageEffect*>> pairs() const { return mPairs; }
    int kind() const { return mKind; }

private:
    void insertPairs();
    void removePairs();
    void movePairs();

    QPointer<ImageEffectContainer> mContainer;
    QList<std::pair<int, ImageEffect*>> mPairs;
    int mKind;
    // The effects this command took out of the container and has not given back.
    QList<QPointer<ImageEffect>> mOwned;
};
