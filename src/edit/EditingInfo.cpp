/*
 * Derives the editing flags from the one box the editor scene reports as edited, narrowed by
 * qobject_cast to an image or text box. Only the flags are stored: the accessors ask the scene
 * again at each call, so they can be newer than the flags.
 */
#include "edit/EditingInfo.h"

#include "edit/DisplayInfo.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QTextCursor>

void EditingInfo::refresh()
{
    flags = 0;
    ItemGraphics* view = editItemGraphics();
    if (!view)
        return;
    // The flags add up: a text box with selected text gives 1 + 4 + 8 = 13.
    flags |= Editing;
    if (qobject_cast<ImageItemGraphics*>(view))
        flags |= EditingImage;
    if (qobject_cast<TextItemGraphics*>(view)) {
        flags |= EditingText;
        if (textCursor().hasSelection())
            flags |= TextHasSelection;
    }
}

ItemGraphics* EditingInfo::editItemGraphics() const
{
    return _isValidScene(scene) ? scene->editItemGraphics() : nullptr;
}

TextItemGraphics* EditingInfo::editTextItemGraphics() const
{
    return qobject_cast<TextItemGraphics*>(editItemGraphics());
}

QTextDocument* EditingInfo::textDocument() const
{
    TextItemGraphics* text = editTextItemGraphics();
    return text ? text->document() : nullptr;
}

QTextCursor EditingInfo::textCursor() const
{
    TextItemGraphics* text = editTextItemGraphics();
    return text ? text->textCursor() : QTextCursor();
}
