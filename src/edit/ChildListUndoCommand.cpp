/*
 * Runs redo and undo through one apply() with opposite directions, and records whether the child
 * is out of the list so that the destructor knows if it may delete it.
 */
#include "edit/ChildListUndoCommand.h"

#include "model/persistence/PropertyObserver.h"

// A command that adds starts with its child out, so dropping it before the first redo deletes a
// child without a parent.
ChildListUndoCommand::ChildListUndoCommand(const QString& text, PropertyObserver* parent, QObject* child, int index,
                                           bool redoInserts, QUndoCommand* parentCommand)
    : QUndoCommand(text, parentCommand)
    , mParent(parent)
    , mChild(child)
    , mIndex(index)
    , mRedoInserts(redoInserts)
    , mChildIsOut(redoInserts)
{
}

ChildListUndoCommand::~ChildListUndoCommand()
{
    if (mChildIsOut && mChild && !mChild->parent())
        delete mChild.data();
}

void ChildListUndoCommand::redo()
{
    apply(mRedoInserts);
}

void ChildListUndoCommand::undo()
{
    apply(!mRedoInserts);
}

void ChildListUndoCommand::apply(bool insert)
{
    if (!mChild || !mParent)
        return;
    mParent->lockUndoStack();
    if (insert)
        insertChild(mIndex);
    else
        removeChild();
    mParent->unlockUndoStack();
    mChildIsOut = !insert;
}
