#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class GraphicsScene;
class Item;
class ItemGroup;
class RootPropertyObserver;

// Groups items, or dissolves a group, as one undo step. The group object is kept across undo
// and redo (a redo after an undo groups into the same object); the command owns it while it is
// not placed in a tree.
class ItemGroupUndoCommand : public QUndoCommand
{
public:
    enum GroupCommand {
        CreateGroup = 0,
        DestroyGroup = 1
    };

    // Whoever shows the items selects the result of each run; the scene implements it.
    class SelectionTarget
    {
    public:
        virtual ~SelectionTarget();
        virtual void selectItems(const QList<Item*>& items) = 0;
    };

    ItemGroupUndoCommand(const QList<Item*>& items, ItemGroup* group, GraphicsScene* scene, GroupCommand command,
                         QUndoCommand* parent = nullptr);
    ~ItemGroupUndoCommand() override;

    void redo() override;
    void undo() override;

    ItemGroup* group() const;
    QList<Item*> items() const;

private:
    void run(GroupCommand command);

    QList<QPointer<Item>> mItems;
    QPointer<ItemGroup> mGroup;
    // Scenes close while their project's stack lives on; then the model alone is changed and
    // nothing is selected. The scene is also the selection target.
    QPointer<GraphicsScene> mScene;
    GroupCommand mCommand;
    QPointer<RootPropertyObserver> mRoot;
};
