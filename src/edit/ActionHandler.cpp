#include "edit/ActionHandler.h"

#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/TextItem.h"
#include "text/SavedTextStyle.h"
#include "controller/DocumentManager.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QMimeData>
#include <QTextDocumentFragment>

ActionHandler::ActionHandler(QObject* parent)
    : QObject(parent)
{
}

ActionHandler::~ActionHandler() = default;

void ActionHandler::onCopyItemAppearance(TextItem* item)
{
    DefaultTextItemStyle* style = item ? item->textItemStyle() : nullptr;
    if (!style)
        return;
    // A copy through the saved form: the box may change or go while the copy is kept.
    SavedTextStyle saved;
    saved.data = SavedTextStyle::styleToData(style);
    DefaultTextItemStyle* copy = saved.toTextStyle();
    if (!copy)
        return;
    delete mCopiedTextStyle.data();
    copy->setParent(this);
    mCopiedTextStyle = copy;
}

TextItemGraphics* ActionHandler::editedTextItemGraphics()
{
    if (DocumentManager::isInitialized()) {
        DocumentManager* manager = DocumentManager::instance();
        DrawingProjectWidget* workspace = manager->drawingProjectWidget(manager->activeProject());
        GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
        if (auto* text = qobject_cast<TextItemGraphics*>(scene ? scene->editItemGraphics() : nullptr))
            return text;
    }
    auto* view = qobject_cast<QGraphicsView*>(QApplication::focusWidget());
    QGraphicsItem* focus = view && view->scene() ? view->scene()->focusItem() : nullptr;
    auto* content = focus ? qobject_cast<TextItemContentGraphics*>(focus->toGraphicsObject()) : nullptr;
    if (!content || !(content->textInteractionFlags() & Qt::TextEditable))
        return nullptr;
    return content->owner();
}

void ActionHandler::onCopy()
{
    TextItemGraphics* text = editedTextItemGraphics();
    if (!text)
        return;
    const QTextDocumentFragment fragment = text->textCursor().selection();
    if (fragment.isEmpty())
        return;
    auto* data = new QMimeData();
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    QApplication::clipboard()->setMimeData(data);
}

void ActionHandler::onCut()
{
    TextItemGraphics* text = editedTextItemGraphics();
    if (!text || !text->textCursor().hasSelection())
        return;
    onCopy();
    QTextCursor cursor = text->textCursor();
    cursor.removeSelectedText();
    text->setTextCursor(cursor);
}
