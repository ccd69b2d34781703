#pragma once

#include <QPointer>
#include <QUndoCommand>

class TextItemGraphics;

// One undo level of the document of an edited text box, on the project's text-edit undo stack.
// The document has already done the change when the command is pushed.
class TextEditUndoTrackingCommand2 : public QUndoCommand
{
public:
    TextEditUndoTrackingCommand2(TextItemGraphics* view, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void runLocked(bool undo);

    QPointer<TextItemGraphics> mView;
    bool mFirstRedo = true;
};
