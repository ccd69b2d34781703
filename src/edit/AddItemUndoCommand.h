#pragma once

#include "edit/ChildListUndoCommand.h"

#include <QPointer>

class Item;
class Item;

// Inserts an item into a parent item; undo takes it out again.
class AddItemUndoCommand : public ChildListUndoCommand
{
public:
    AddItemUndoCommand(Item* child, Item* parent, int index, QUndoCommand* parentCommand = nullptr);
    ~AddItemUndoCommand() override;

protected:
    void insertChild(int index) override;
    void removeChild() override;

private:
    QPointer<Item> mChild;
    QPointer<Item> mParent;
};
