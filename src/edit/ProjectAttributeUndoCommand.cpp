#include "edit/ProjectAttributeUndoCommand.h"

#include "model/project/Project.h"

#include <QDebug>

ProjectAttributeUndoCommand::ProjectAttributeUndoCommand(Project* project, const char* kind,
                                                         const AttributeValue& oldValue,
                                                         const AttributeValue& newValue, QUndoCommand* parent)
    : QUndoCommand(parent)
    , mProject(project)
    , mKind(kind)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    setText(project ? project->localizedAttributeName(kind) + Project::tr(" has changed") : QString());
}

ProjectAttributeUndoCommand::~ProjectAttributeUndoCommand() = default;

void ProjectAttributeUndoCommand::redo()
{
    apply(mNewValue);
}

void ProjectAttributeUndoCommand::undo()
{
    apply(mOldValue);
}

void ProjectAttributeUndoCommand::apply(const AttributeValue& value)
{
    // The stack may outlive its project for a moment while both are torn down.
    if (!mProject)
        return;
    mProject->lockUndoStack();
    qInfo().nospace() << "setting project attribute " << mKind << " from " << mOldValue << " to " << mNewValue;
    mProject->setAttribute(mKind, value);
    mProject->unlockUndoStack();
}
