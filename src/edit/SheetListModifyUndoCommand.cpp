#include "edit/SheetListModifyUndoCommand.h"

#include <QDebug>

#include <algorithm>

namespace {

QString commandText(DataTypes::ContainerModifyCommand command, int count)
{
    switch (command) {
    case DataTypes::ContainerInsert:
        return count == 1 ? Project::tr("Sheet added") : Project::tr("%1 Sheets added").arg(count);
    case DataTypes::ContainerRemove:
        return count == 1 ? Project::tr("Sheet removed") : Project::tr("%1 Sheets removed").arg(count);
    case DataTypes::ContainerMove:
        break;
    }
    return count == 1 ? Project::tr("Sheet moved") : Project::tr("%1 Sheets moved").arg(count);
}

} // namespace

SheetListModifyUndoCommand::SheetListModifyUndoCommand(Project* project, const SheetIndexList& sheets,
                                                       DataTypes::ContainerModifyCommand command,
                                                       QUndoCommand* parent)
    : QUndoCommand(parent)
    , mProject(project)
    , mSheets(sheets)
    , mCommand(command)
{
    std::stable_sort(mSheets.begin(), mSheets.end(),
                     [](const QPair<int, Sheet*>& a, const QPair<int, Sheet*>& b) { return a.first < b.first; });
    setText(commandText(command, int(mSheets.size())));
}

SheetListModifyUndoCommand::~SheetListModifyUndoCommand()
{
    for (const QPointer<Sheet>& sheet : std::as_const(mHeldSheets)) {
        // A sheet someone else took into a project meanwhile is not ours any more.
        if (sheet && !sheet->project())
            delete sheet.data();
    }
}

void SheetListModifyUndoCommand::redo()
{
    execute(mCommand, mSheets);
}

void SheetListModifyUndoCommand::undo()
{
    switch (mCommand) {
    case DataTypes::ContainerInsert:
        execute(DataTypes::ContainerRemove, mSheets);
        break;
    case DataTypes::ContainerRemove:
        execute(DataTypes::ContainerInsert, mSheets);
        break;
    case DataTypes::ContainerMove:
        execute(DataTypes::ContainerMove, mReverse);
        break;
    }
}

void SheetListModifyUndoCommand::execute(DataTypes::ContainerModifyCommand command, const SheetIndexList& sheets)
{
    if (!mProject)
        return;
    qInfo() << "doing sheet action " << command;
    mProject->lockUndoStack();
    Q_EMIT mProject->willModifySheetList();
    mHeldSheets.clear();
    switch (command) {
    case DataTypes::ContainerInsert:
        mProject->insertSheets(sheets);
        break;
    case DataTypes::ContainerRemove:
        mProject->removeSheets(sheets);
        for (const auto& pair : sheets)
            mHeldSheets.append(pair.second);
        break;
    case DataTypes::ContainerMove: {
        SheetIndexList reverse;
        mProject->moveSheets(sheets, &reverse);
        // The way back of this execution; undoing the undo moves by the original pairs again.
        if (&sheets == &mSheets)
            mReverse = reverse;
        break;
    }
    }
    Q_EMIT mProject->didModifySheetList(sheets, command);
    Q_EMIT mProject->pageNumberStringsChanged();
    mProject->unlockUndoStack();
    mProject->setIsDirty(true);
}
