#pragma once

#include "app/DataTypes.h"
#include "model/project/Project.h"

#include <QPointer>
#include <QUndoCommand>

// One change of a project's sheet list: insert, remove or move a set of (index, sheet) pairs,
// kept sorted by index so that removed sheets return to their former places on undo. While its
// last execution removed the sheets, the command holds them and deletes them with itself.
class SheetListModifyUndoCommand : public QUndoCommand
{
public:
    SheetListModifyUndoCommand(Project* project, const SheetIndexList& sheets,
                               DataTypes::ContainerModifyCommand command, QUndoCommand* parent = nullptr);
    ~SheetListModifyUndoCommand() override;

    void undo() override;
    void redo() override;

    SheetIndexList sheets() const { return mSheets; }
    DataTypes::ContainerModifyCommand command() const { return mCommand; }

private:
    void execute(DataTypes::ContainerModifyCommand command, const SheetIndexList& sheets);

    QPointer<Project> mProject;
    SheetIndexList mSheets;
    SheetIndexList mReverse;
    DataTypes::ContainerModifyCommand mCommand;
    QList<QPointer<Sheet>> mHeldSheets;
};
