#include "view/items/TextItemGraphics.h"

#include "model/TextItem.h"
#include "text/LocalResourceTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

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
    }
    return mDocument.get();
}

void TextItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ItemGraphics::paint(painter, option, widget);
    TextItem* text = textItem();
    if (!painter || !text || !text->hasContent())
        return;
    QTextDocument* shown = document();
    const QRectF content = text->contentRect();
    painter->save();
    painter->setClipRect(content, Qt::IntersectClip);
    painter->translate(content.topLeft());
    painter->scale(kMillimetresPerPoint, kMillimetresPerPoint);
    shown->setTextWidth(content.width() / kMillimetresPerPoint);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0.0, 0.0, content.width() / kMillimetresPerPoint, content.height() / kMillimetresPerPoint);
    shown->documentLayout()->draw(painter, context);
    painter->restore();
}
