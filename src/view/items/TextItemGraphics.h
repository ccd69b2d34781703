#pragma once

#include "model/persistence/PropertyObserver.h"
#include "view/items/ItemGraphics.h"

#include <memory>

class LocalResourceTextDocument;
class QTextDocument;
class TextItem;

// The view of a text box in one scene: the box's text laid out in its content rectangle, in a
// document that loads nothing from outside the application.
class TextItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    TextItemGraphics(TextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~TextItemGraphics() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    TextItem* textItem() const;
    // The document of the shown text, kept in step with the box's text.
    QTextDocument* document();
    // The rectangle the laid-out lines of text cover, in this view's coordinates; empty without text.
    QRectF idealTextRect();
    // Whether the other view's text rectangle, mapped into this view, meets this one's.
    bool checkIfOverlapsOther(TextItemGraphics* other);

    // Text is laid out in points; the model measures in millimetres.
    static constexpr double kMillimetresPerPoint = 25.4 / 72.0;

protected:
    // Called once on the view's new document, before the text is set.
    virtual void setupDocument(QTextDocument* document);
    // The document laid out for the box's content width.
    QTextDocument* laidOutDocument();

private:
    std::unique_ptr<LocalResourceTextDocument> mDocument;
    QString mDocumentHtml;
};
