#pragma once

#include "model/catalogue/AttributeValue.h"

#include <QPointer>
#include <QUndoCommand>

class Project;

// One product attribute of a project: redo and undo set the value with the project's undo stack
// locked, so that the project stores and reports it instead of pushing again.
class ProjectAttributeUndoCommand : public QUndoCommand
{
public:
    ProjectAttributeUndoCommand(Project* project, const char* kind, const AttributeValue& oldValue,
                                const AttributeValue& newValue, QUndoCommand* parent = nullptr);
    ~ProjectAttributeUndoCommand() override;

    void undo() override;
    void redo() override;

    const char* kind() const { return mKind; }

private:
    void apply(const AttributeValue& from, const AttributeValue& to, const char* direction);

    QPointer<Project> mProject;
    const char* mKind;
    AttributeValue mOldValue;
    AttributeValue mNewValue;
};
