#pragma once

#include "edit/ChildListUndoCommand.h"

#include <QPointer>

class Item;
class Item;

// Takes an item out of its parent item; undo puts it back at its index.
class RemoveItemUndoCommand : public ChildListUndoCommand
{
public:
    RemoveItemUndoCommand(Item* child, Item* parent, int index, QUndoCommand* parentCommand = nullptr);
    ~RemoveItemUndoCommand() override;

protected:
    void insertChild(int index) override;
    void removeChild() override;

private:
    QPointer<Item> mChild;
    QPointer<Item> mParent;
};
