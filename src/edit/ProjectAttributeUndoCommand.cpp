/*
 * Replays a change of one project attribute in either direction, with redo and undo both going
 * through apply and passing it the two stored values in opposite order.
 */
#include "edit/ProjectAttributeUndoCommand.h"

#include "model/project/Project.h"

#include <QDebug>

// Only the pointer kind is stored, not its characters, so the string must outlive the command.
ProjectAttributeUndoCommand::ProjectAttributeUndoCommand(Project* project, const char* kind,
                                                         const AttributeValue& oldValue,
                                                         const AttributeValue& newValue, QUndoCommand* parent)
    : QUndoCommand(parent)
    , mProject(project)
    , mKind(kind)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    // The text needs the project for the attribute's name; without one it stays empty.
    setText(project ? project->localizedAttributeName(kind) + Project::tr(" has changed") : QString());
}

ProjectAttributeUndoCommand::~ProjectAttributeUndoCommand() = default;

void ProjectAttributeUndoCommand::redo()
{
    apply(mOldValue, mNewValue, "(redo)");
}

void ProjectAttributeUndoCommand::undo()
{
    apply(mNewValue, mOldValue, "(undo)");
}

void ProjectAttributeUndoCommand::apply(const AttributeValue& from, const AttributeValue& to, const char* direction)
{
    // The stack may outlive its project for a moment while both are torn down.
    if (!mProject)
        return;
    mProject->lockUndoStack();
    // The old value serves the log only; the new one is set whatever the project holds at that
    // moment.
    qInfo().noquote() << "setting project attribute " << mKind << " from " << from << " to " << to << direction;
    mProject->setAttribute(mKind, to);
    mProject->unlockUndoStack();
}
