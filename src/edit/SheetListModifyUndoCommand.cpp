/*
 * Carries out one change of a project's sheet list and its reversal. Both redo() and undo() go
 * through execute(), which wraps the change in the project's undo lock and its before and after
 * signals. Undo swaps insert and remove over the same pairs, while a move needs the separate list
 * recorded when it was last done.
 */
#include "edit/SheetListModifyUndoCommand.h"

#include <QDebug>

#include <algorithm>

namespace {

// Counted in pages, two to a sheet, as the user sees them.
QString commandText(DataTypes::ContainerModifyCommand command, int sheetCount)
{
    const int pages = 2 * sheetCount;
    switch (command) {
    case DataTypes::ContainerInsert:
        return pages < 2 ? Project::tr("Sheet added") : Project::tr("%1 Sheets added").arg(pages);
    case DataTypes::ContainerRemove:
        return pages < 2 ? Project::tr("Sheet removed") : Project::tr("%1 Sheets removed").arg(pages);
    case DataTypes::ContainerMove:
        break;
    }
    return pages < 2 ? Project::tr("Sheet moved") : Project::tr("%1 Sheets moved").arg(pages);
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
    // The sort is stable, so pairs with equal indices keep the caller's order: (3,C), (1,A), (1,B)
    // becomes (1,A), (1,B), (3,C).
    std::stable_sort(mSheets.begin(), mSheets.end(),
                     [](const QPair<int, Sheet*>& a, const QPair<int, Sheet*>& b) { return a.first < b.first; });
    setText(commandText(command, int(mSheets.size())));
}

SheetListModifyUndoCommand::~SheetListModifyUndoCommand()
{
    // The list is filled only if the last execution was a removal. Sheets deleted elsewhere have
    // become null and are passed over.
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
        // mReverse is filled by redo(), so it holds the way back only once the move has been done.
        execute(DataTypes::ContainerMove, mReverse);
        break;
    }
}

void SheetListModifyUndoCommand::execute(DataTypes::ContainerModifyCommand command, const SheetIndexList& sheets)
{
    if (!mProject)
        return;
    qInfo().noquote() << "doing sheet action ";
    mProject->lockUndoStack();
    Q_EMIT mProject->willModifySheetList();
    // Every execution starts without held sheets, so an insertion that undoes a removal also ends
    // the command's claim on them.
    mHeldSheets.clear();
    switch (command) {
    case DataTypes::ContainerInsert:
        qInfo().noquote() << "sheet insert";
        mProject->insertSheets(sheets);
        break;
    case DataTypes::ContainerRemove:
        qInfo().noquote() << "sheet remove";
        mProject->removeSheets(sheets);
        for (const auto& pair : sheets)
            mHeldSheets.append(pair.second);
        break;
    case DataTypes::ContainerMove: {
        qInfo().noquote() << "sheet move";
        // Undo passes mReverse itself as sheets. The address test below keeps it from being
        // overwritten during that run, which would also change the list handed to
        // didModifySheetList().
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
