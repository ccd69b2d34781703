#include "view/items/TextItemGraphics.h"

#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/page/TextItem.h"
#include "text/LocalResourceTextDocument.h"
#include "view/scene/GraphicsScene.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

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
    if (fresh) {
        mDocument = std::make_unique<LocalResourceTextDocument>();
        setupDocument(mDocument.get());
    }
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

void TextItemGraphics::setupDocument(QTextDocument* document)
{
}

QTextDocument* TextItemGraphics::laidOutDocument()
{
    TextItem* text = textItem();
    QTextDocument* shown = document();
    if (text)
        shown->setTextWidth(text->contentRect().width() / kMillimetresPerPoint);
    return shown;
}

QRectF TextItemGraphics::idealTextRect()
{
    TextItem* text = textItem();
    if (!text || (!text->hasContent() && text->typeNumber() != 4))
        return QRectF();
    QTextDocument* shown = laidOutDocument();
    QAbstractTextDocumentLayout* layout = shown->documentLayout();
    QRectF lines;
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        if (!blockLayout)
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            // A line without characters has no width but still its height; it adds nothing.
            if (line.textLength() == 0)
                continue;
            lines = lines.united(line.naturalTextRect().translated(origin));
        }
    }
    if (lines.isNull())
        return QRectF();
    const QPointF topLeft = text->contentRect().topLeft();
    return QRectF(topLeft + lines.topLeft() * kMillimetresPerPoint, lines.size() * kMillimetresPerPoint);
}

bool TextItemGraphics::checkIfOverlapsOther(TextItemGraphics* other)
{
    if (!other)
        return false;
    const QRectF theirs = other->mapToItem(this, other->idealTextRect()).boundingRect();
    return theirs.intersects(idealTextRect());
}

void TextItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ItemGraphics::paint(painter, option, widget);
    TextItem* text = textItem();
    if (!painter || !text || (!text->hasContent() && text->typeNumber() != 4))
        return;
    QTextDocument* shown = laidOutDocument();
    const QRectF content = text->contentRect();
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
