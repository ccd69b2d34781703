/*
 * Replays one insertion, removal or move of effects on a container, in either direction. Insertion
 * and removal are each other's inverse and use the same pairs, so redo() and undo() just swap
 * insertPairs() and removePairs(). A move instead exchanges its stored pairs for the reverse ones
 * at each run, which is why both directions call movePairs(). mOwned follows what the removals
 * took out, and the destructor works from it.
 */
#include "edit/ImageEffectListModifyUndoCommand.h"

#include "app/DataTypes.h"
#include "model/ImageEffects/ImageEffect.h"

#include <algorithm>

namespace {

QString commandText(int kind, int count)
{
    using Tr = ImageEffectListModifyUndoCommand;
    switch (kind) {
    case DataTypes::ContainerInsert:
        return count > 1 ? Tr::tr("%1 Image Effects added").arg(count) : Tr::tr("Image Effect added");
    case DataTypes::ContainerRemove:
        return count > 1 ? Tr::tr("%1 Image Effects removed").arg(count) : Tr::tr("Image Effect removed");
    // Any other kind is worded as a move, matching the final branches of redo() and undo().
    default:
        return count > 1 ? Tr::tr("%1 Image Effects moved").arg(count) : Tr::tr("Image Effect moved");
    }
}

} // namespace

ImageEffectListModifyUndoCommand::ImageEffectListModifyUndoCommand(
    ImageEffectContainer* container, const QList<std::pair<int, ImageEffect*>>& pairs, int kind, QUndoCommand* parent)
    : QUndoCommand(parent)
    , mContainer(container)
    , mPairs(pairs)
    , mKind(kind)
{
    // Ascending positions make an undone removal put every effect back where it was. Equal
    // positions keep their given order: for a move the order of equal targets is the result.
    std::stable_sort(mPairs.begin(), mPairs.end(),
                     [](const std::pair<int, ImageEffect*>& a, const std::pair<int, ImageEffect*>& b) {
                         return a.first < b.first;
                     });
    setText(commandText(kind, int(mPairs.size())));
}

ImageEffectListModifyUndoCommand::~ImageEffectListModifyUndoCommand()
{
    // The guarded pointers skip effects deleted elsewhere, and an effect that has a parent by now
    // is left to that parent.
    for (const QPointer<ImageEffect>& effect : std::as_const(mOwned)) {
        if (effect && !effect->parent())
            delete effect.data();
    }
}

void ImageEffectListModifyUndoCommand::redo()
{
    if (mKind == DataTypes::ContainerInsert)
        insertPairs();
    else if (mKind == DataTypes::ContainerRemove)
        removePairs();
    else
        movePairs();
}

void ImageEffectListModifyUndoCommand::undo()
{
    if (mKind == DataTypes::ContainerInsert)
        removePairs();
    else if (mKind == DataTypes::ContainerRemove)
        insertPairs();
    else
        movePairs();
}

void ImageEffectListModifyUndoCommand::insertPairs()
{
    if (!mContainer)
        return;
    mContainer->lockUndoStack();
    mContainer->insert(mPairs);
    mContainer->unlockUndoStack();
    // The effects are handed back to the container, so the destructor must no longer delete them.
    mOwned.clear();
}

void ImageEffectListModifyUndoCommand::removePairs()
{
    if (!mContainer)
        return;
    mContainer->lockUndoStack();
    mContainer->remove(mPairs);
    mContainer->unlockUndoStack();
    mOwned.clear();
    // Ownership is taken only of effects the container let go; one still listed after remove()
    // stays the container's.
    const QList<ImageEffect*> left = mContainer->effects();
    for (const auto& pair : std::as_const(mPairs)) {
        if (!left.contains(pair.second))
            mOwned.append(pair.second);
    }
}

void ImageEffectListModifyUndoCommand::movePairs()
{
    if (!mContainer)
        return;
    QList<std::pair<int, ImageEffect*>> previous;
    mContainer->lockUndoStack();
    mContainer->move(mPairs, &previous);
    mContainer->unlockUndoStack();
    // Replaying the reverse pairs undoes the move, and their reverse redoes it.
    mPairs = previous;
}
