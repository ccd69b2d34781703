#pragma once

#include <QPointer>
#include <QUndoCommand>

class PropertyObserver;

// The shared part of the commands that put a child into a parent's list or take it out: each step
// runs with the undo stack locked, and while the child is out the command owns it, so that
// deleting the command then deletes the child. A child that another tree took over meanwhile is
// left alone.
class ChildListUndoCommand : public QUndoCommand
{
public:
    ~ChildListUndoCommand() override;

    void undo() override;
    void redo() override;

protected:
    ChildListUndoCommand(const QString& text, PropertyObserver* parent, QObject* child, int index, bool redoInserts,
                         QUndoCommand* parentCommand);

    virtual void insertChild(int index) = 0;
    virtual void removeChild() = 0;

private:
    void apply(bool insert);

    QPointer<PropertyObserver> mParent;
    QPointer<QObject> mChild;
    int mIndex;
    bool mRedoInserts;
    bool mChildIsOut;
};
