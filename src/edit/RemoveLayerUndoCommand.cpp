/*
 * Supplies the layer-specific half of a child-list command: the base class gets the sheet, layer
 * and index, and the two overrides here insert or remove the layer. If the sheet or layer has
 * died, both do nothing.
 */
#include "edit/RemoveLayerUndoCommand.h"

#include "model/page/Layer.h"
#include "model/page/Sheet.h"

#include <QCoreApplication>

RemoveLayerUndoCommand::RemoveLayerUndoCommand(Layer* child, Sheet* parent, int index, QUndoCommand* parentCommand)
    : ChildListUndoCommand(QCoreApplication::translate("RemoveLayerUndoCommand", "layer removed"), parent, child, index, false,
                           parentCommand)
    , mChild(child)
    , mParent(parent)
{
}

RemoveLayerUndoCommand::~RemoveLayerUndoCommand() = default;

void RemoveLayerUndoCommand::insertChild(int index)
{
    if (mParent && mChild)
        mParent->insertLayer(index, mChild);
}

void RemoveLayerUndoCommand::removeChild()
{
    if (mParent && mChild)
        mParent->removeLayer(mChild);
}
