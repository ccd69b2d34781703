/*
 * Groups or dissolves through one run(), with undo running the opposite of mCommand. Grouping
 * takes the remembered items that still live, and dissolving replaces that list with the items it
 * released, so each run builds on the one before. The root's undo stack is locked around the model
 * change, and the resulting group or items are selected after the unlock.
 */
#include "edit/ItemGroupUndoCommand.h"

#include "model/page/ItemGroup.h"
#include "model/persistence/RootPropertyObserver.h"
#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

QString commandText(ItemGroupUndoCommand::GroupCommand command)
{
    return command == ItemGroupUndoCommand::CreateGroup
               ? QCoreApplication::translate("ItemGroupUndoCommand", "Items grouped")
               : QCoreApplication::translate("ItemGroupUndoCommand", "Item group destroyed");
}

} // namespace

ItemGroupUndoCommand::SelectionTarget::~SelectionTarget() = default;

ItemGroupUndoCommand::ItemGroupUndoCommand(const QList<Item*>& items, ItemGroup* group, GraphicsScene* scene,
                                           GroupCommand command, QUndoCommand* parent)
    : QUndoCommand(commandText(command), parent)
    , mGroup(group)
    , mScene(scene)
    , mCommand(command)
{
    for (Item* item : items)
        mItems.append(item);
    // The root comes from the first item when grouping and from the group when dissolving; an
    // empty item list gives none, and run() then skips the lock.
    const PropertyObserver* member = command == CreateGroup ? items.value(0) : group;
    mRoot = member ? member->rootPropertyObserver() : nullptr;
}

ItemGroupUndoCommand::~ItemGroupUndoCommand()
{
    // A dissolved group lives only here.
    if (mGroup && !mGroup->parentItem() && !mGroup->parent())
        delete mGroup.data();
}

void ItemGroupUndoCommand::redo()
{
    run(mCommand);
}

void ItemGroupUndoCommand::undo()
{
    run(mCommand == CreateGroup ? DestroyGroup : CreateGroup);
}

ItemGroup* ItemGroupUndoCommand::group() const
{
    return mGroup;
}

QList<Item*> ItemGroupUndoCommand::items() const
{
    QList<Item*> living;
    // Deleted items are dropped here, so the result can be shorter than the list the command was
    // given.
    for (const QPointer<Item>& item : mItems) {
        if (item)
            living.append(item);
    }
    return living;
}

void ItemGroupUndoCommand::run(GroupCommand command)
{
    // Named after the command, not the direction: an undone grouping logs "group create" too.
    qInfo().noquote() << (mCommand == CreateGroup ? "group create" : "group destroy");
    if (mRoot)
        mRoot->lockUndoStack();
    QList<Item*> selection;
    if (command == CreateGroup) {
        // A null result leaves mGroup as it was and selects nothing.
        if (ItemGroup* made = ItemGroup::createGroup(mGroup, items())) {
            mGroup = made;
            selection.append(made);
        }
    } else {
        const QList<Item*> released = ItemGroup::destroyGroup(mGroup, mScene);
        // When nothing was released the old member list stays, so a later grouping can still use
        // it.
        if (!released.isEmpty()) {
            mItems.clear();
            for (Item* item : released)
                mItems.append(item);
            selection = released;
        }
    }
    if (mRoot)
        mRoot->unlockUndoStack();
    if (selection.isEmpty() || !mScene)
        return;
    static_cast<SelectionTarget*>(mScene.data())->selectItems(selection);
}
