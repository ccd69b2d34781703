/*
 * Binds the generic child-list command to a layer and its sheet, keeping typed guarded pointers
 * beside the base's untyped ones for the overrides.
 */
#pragma once

#include "edit/ChildListUndoCommand.h"

#include <QPointer>

class Layer;
class Sheet;

// Inserts a layer into a sheet; undo removes it.
class AddLayerUndoCommand : public ChildListUndoCommand
{
public:
    AddLayerUndoCommand(Layer* child, Sheet* parent, int index, QUndoCommand* parentCommand = nullptr);
    ~AddLayerUndoCommand() override;

protected:
    void insertChild(int index) override;
    void removeChild() override;

private:
    QPointer<Layer> mChild;
    QPointer<Sheet> mParent;
};
