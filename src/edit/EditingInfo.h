#pragma once

#include <QPointer>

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

    unsigned flags = 0;
    QPointer<GraphicsScene> scene;
};
