/*
 * Passes undo and redo of a text edit on to the box's own QTextDocument, with the project's undo
 * stack locked around the step.
 */
#include "edit/TextEditUndoTrackingCommand2.h"

#include "model/page/Item.h"
#include "model/project/Project.h"
#include "view/items/TextItemGraphics.h"

#include <QCoreApplication>
#include <QTextDocument>

TextEditUndoTrackingCommand2::TextEditUndoTrackingCommand2(TextItemGraphics* view, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("TextEditUndoTrackingCommand2", "TextBox edited"), parent)
    , mView(view)
{
}

void TextEditUndoTrackingCommand2::undo()
{
    runLocked(true);
}

void TextEditUndoTrackingCommand2::redo()
{
    // QUndoStack::push() calls redo() at once, when the document already holds the change, so the
    // first call must not reach the document.
    if (mFirstRedo) {
        mFirstRedo = false;
        return;
    }
    runLocked(false);
}

void TextEditUndoTrackingCommand2::runLocked(bool undo)
{
    // A view that has died makes the step a no-op.
    QTextDocument* document = mView ? mView->document() : nullptr;
    if (!document)
        return;
    // The document's own steps are not model changes of their own.
    Project* project = mView->item() ? mView->item()->project() : nullptr;
    if (project)
        project->lockUndoStack();
    if (undo)
        document->undo();
    else
        document->redo();
    if (project)
        project->unlockUndoStack();
}
