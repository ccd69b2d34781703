#pragma once

#include "model/persistence/PropertyObserver.h"
#include "view/items/ItemGraphics.h"

#include <QTextCursor>

class QTextDocument;
class TextItem;
class TextItemContentGraphics;

// The view of a text box in one scene. Its editor child holds, lays out, paints and edits the
// box's text; the view enters and leaves edit mode, stores the edited text as one undo step and
// paints the shadow and the overflow warning.
class TextItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    TextItemGraphics(TextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~TextItemGraphics() override;

    TextItem* textItem() const;
    TextItemContentGraphics* contentGraphics() const { return mContent; }
    // The editor child's document, which loads nothing from outside the application.
    QTextDocument* document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& cursor);
    // The rectangle the laid-out lines of text cover, in this view's coordinates; empty without text.
    QRectF idealTextRect() const;
    // Whether the other view's text rectangle, mapped into this view, meets this one's.
    bool checkIfOverlapsOther(TextItemGraphics* other) const;
    // Places the cursor on the word under a scene point; with selectMisspelled a misspelled
    // word stays selected for the spelling suggestions.
    void setCursorForPosition(const QPointF& scenePos, bool selectMisspelled);
    // One undo level of the edited document, onto the project's text-edit stack.
    void pushUndo();
    void emitCursorPositionChanged();
    void recalculateShadow();

    QRectF boundingRect() const override;
    void setEditing(bool editing, const QPointF& scenePos = QPointF(), bool flag = false) override;
    void handleDropEvent(QGraphicsSceneDragDropEvent* event) override;
    void paintContent(const PaintContext& context) override;
    void paintWarning(const PaintContext& context) const override;
    bool paintItemHovering() const override;

Q_SIGNALS:
    void cursorPositionChanged();

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

protected:
    // Called on the editor child's document before the text is first laid out.
    virtual void setupDocument(QTextDocument* document);
    // The document laid out for the box's content width.
    QTextDocument* laidOutDocument() const;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    TextItemContentGraphics* mContent = nullptr;
};
