#pragma once

#include "edit/ChildListUndoCommand.h"

#include <QPointer>

class Layer;
class Sheet;

// Removes a layer from a sheet; undo inserts it again at its index.
class RemoveLayerUndoCommand : public ChildListUndoCommand
{
public:
    RemoveLayerUndoCommand(Layer* child, Sheet* parent, int index, QUndoCommand* parentCommand = nullptr);
    ~RemoveLayerUndoCommand() override;

protected:
    void insertChild(int index) override;
    void removeChild() override;

private:
    QPointer<Layer> mChild;
    QPointer<Sheet> mParent;
};
