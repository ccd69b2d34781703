/*
 * Adds a child item to a parent's list at a given index and takes it out again, as an undo command
 * built on ChildListUndoCommand; neither step runs unless both items are set.
 */
#include "edit/AddItemUndoCommand.h"

#include "model/page/Item.h"
#include "model/page/Item.h"

#include <QCoreApplication>

AddItemUndoCommand::AddItemUndoCommand(Item* child, Item* parent, int index, QUndoCommand* parentCommand)
    : ChildListUndoCommand(QCoreApplication::translate("AddItemUndoCommand", "item added"), parent, child, index, true,
                           parentCommand)
    , mChild(child)
    , mParent(parent)
{
}

AddItemUndoCommand::~AddItemUndoCommand() = default;

void AddItemUndoCommand::insertChild(int index)
{
    if (mParent && mChild)
        mParent->insertItem(index, mChild);
}

void AddItemUndoCommand::removeChild()
{
    if (mParent && mChild)
        mParent->removeItem(mChild);
}
