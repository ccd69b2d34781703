/*
 * Supplies the item-specific half of a child-list command: the base class gets the parent, child
 * and index, and the two overrides here insert or remove the child. If either object has died,
 * both do nothing.
 */
#include "edit/RemoveItemUndoCommand.h"

#include "model/page/Item.h"
#include "model/page/Item.h"

#include <QCoreApplication>

RemoveItemUndoCommand::RemoveItemUndoCommand(Item* child, Item* parent, int index, QUndoCommand* parentCommand)
    : ChildListUndoCommand(QCoreApplication::translate("RemoveItemUndoCommand", "item removed"), parent, child, index, false,
                           parentCommand)
    , mChild(child)
    , mParent(parent)
{
}

RemoveItemUndoCommand::~RemoveItemUndoCommand() = default;

void RemoveItemUndoCommand::insertChild(int index)
{
    if (mParent && mChild)
        mParent->insertItem(index, mChild);
}

void RemoveItemUndoCommand::removeChild()
{
    if (mParent && mChild)
        mParent->removeItem(mChild);
}
