#include "view/items/TextItemGraphics.h"

#include "model/TextItem.h"
#include "text/LocalResourceTextDocument.h"
#include "view/scene/GraphicsScene.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

TextItemGraphics::TextItemGraphics(TextItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
{
}

TextItemGraphics::~TextItemGraphics() = default;

TextItem* TextItemGraphics::textItem() const
{
    return qobject_cast<TextItem*>(item());
}

QTextDocument* TextItemGraphics::document()
{
    const TextItem* text = textItem();
    const bool fresh = !mDocument;
    if (fresh)
        mDocument = std::make_unique<LocalResourceTextDocument>();
    if (text && (fresh || text->htmlString() != mDocumentHtml)) {
        mDocumentHtml = text->htmlString();
        mDocument->setDefaultFont(text->defaultTextCharFormat().font());
        mDocument->setDocumentMargin(text->documentMargin());
        mDocument->setHtml(mDocumentHtml);
        // An empty calendar-year box shows the year itself.
        if (!text->hasContent() && text->typeNumber() == 4) {
            QTextCursor cursor(mDocument.get());
            cursor.insertText(text->defaultText(), text->defaultTextCharFormat());
        }
    }
    return mDocument.get();
}

void TextItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ItemGraphics::paint(painter, option, widget);
    TextItem* text = textItem();
    if (!painter || !text || (!text->hasContent() && text->typeNumber() != 4))
        return;
    QTextDocument* shown = document();
    const QRectF content = text->contentRect();
    shown->setTextWidth(content.width() / kMillimetresPerPoint);
    // Only the editor's layout tells whether the text needs more room than the box has.
    const GraphicsScene* scene = graphicsScene();
    if (scene && scene->paintContextType() == PaintContextEditor) {
        const QSizeF needed = shown->documentLayout()->documentSize() * kMillimetresPerPoint;
        text->setHasTextOverFlow(needed.width() > content.width() + 1e-6 || needed.height() > content.height() + 1e-6);
    }
    painter->save();
    painter->setClipRect(content, Qt::IntersectClip);
    painter->translate(content.topLeft());
    painter->scale(kMillimetresPerPoint, kMillimetresPerPoint);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0.0, 0.0, content.width() / kMillimetresPerPoint, content.height() / kMillimetresPerPoint);
    shown->documentLayout()->draw(painter, context);
    painter->restore();
}
