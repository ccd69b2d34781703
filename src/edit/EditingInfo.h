#pragma once

#include <QPointer>
#include <QTextCursor>

class GraphicsScene;
class ItemGraphics;
class QTextDocument;
class TextItemGraphics;

// Whether, and which kind of, box of the editor scene is in edit mode.
struct EditingInfo {
    enum EditingFlag : unsigned {
        Editing = 1,
        EditingImage = 2,
        EditingText = 4,
        TextHasSelection = 8
    };

    void refresh();
    ItemGraphics* editItemGraphics() const;
    TextItemGraphics* editTextItemGraphics() const;
    QTextDocument* textDocument() const;
    // The cursor of the edited text box's editor; a null cursor when no text is edited.
    QTextCursor textCursor() const;

    unsigned flags = 0;
    QPointer<GraphicsScene> scene;
};
