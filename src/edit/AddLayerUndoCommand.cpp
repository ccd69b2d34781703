/*
 * Supplies the layer-specific halves of the shared child-list command: the base class picks the
 * direction and locks the undo stack, and these overrides only make the matching call on the
 * sheet, skipped once either object is gone.
 */
#include "edit/AddLayerUndoCommand.h"

#include "model/page/Layer.h"
#include "model/page/Sheet.h"

#include <QCoreApplication>

AddLayerUndoCommand::AddLayerUndoCommand(Layer* child, Sheet* parent, int index, QUndoCommand* parentCommand)
    : ChildListUndoCommand(QCoreApplication::translate("AddLayerUndoCommand", "layer added"), parent, child, index, true,
                           parentCommand)
    , mChild(child)
    , mParent(parent)
{
}

AddLayerUndoCommand::~AddLayerUndoCommand() = default;

void AddLayerUndoCommand::insertChild(int index)
{
    if (mParent && mChild)
        mParent->insertLayer(index, mChild);
}

void AddLayerUndoCommand::removeChild()
{
    if (mParent && mChild)
        mParent->removeLayer(mChild);
}
