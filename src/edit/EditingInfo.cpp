#include "edit/EditingInfo.h"

#include "edit/DisplayInfo.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QGraphicsTextItem>

void EditingInfo::refresh()
{
    flags = 0;
    ItemGraphics* view = editItemGraphics();
    if (!view)
        return;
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
    // The cursor lives in the text editor child that the view shows while its box is edited.
    TextItemGraphics* text = editTextItemGraphics();
    if (!text)
        return QTextCursor();
    const QList<QGraphicsItem*> children = text->childItems();
    for (QGraphicsItem* child : children) {
        if (auto* editor = qgraphicsitem_cast<QGraphicsTextItem*>(child))
            return editor->textCursor();
    }
    return QTextCursor();
}
