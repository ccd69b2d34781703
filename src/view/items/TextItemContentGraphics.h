#pragma once

#include <QGraphicsTextItem>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QTextCharFormat>

class TextItem;
class TextItemGraphics;

// The editor child of a text box view: holds the box's document, lays it out inside the box,
// paints it with the spelling underlines and edits it in place. Lengths inside are text units
// (pixels at the screen's logical resolution); the item is scaled to millimetres.
class TextItemContentGraphics : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit TextItemContentGraphics(TextItemGraphics* owner);
    ~TextItemContentGraphics() override;

    TextItemGraphics* owner() const { return mOwner; }

    // Reloads the document from the box and lays it out again.
    void setup();
    void adjustSize();
    void checkSpelling();
    // The misspelled words' underlines, in document coordinates.
    const QList<QLineF>& misspellingUnderlines() const { return mUnderlines; }

    QRectF idealTextRect() const;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setCursorForPos(const QPointF& scenePos);
    void applyStyleFormat();
    void uniqueFormatToStyleNoUndo();
    void adjustHorizontalAlignment();
    void applyDefaultText();
    void adjustOpacity();
    void fixEmptyStyle(const QTextCursor& cursor);
    // Brackets an Enter key press, which then is one undo level of the document.
    void setIgnoreNewBlockInsert(bool on);

Q_SIGNALS:
    void cursorPositionChanged();

public Q_SLOTS:
    void onDocumentContentsChanged();
    void onDocumentUndoCommandAdded();
    void onSpellCheckLanguageChanged();
    void onPreviewDrawingModeChanged();

protected:
    bool sceneEvent(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void resetItemSettings();
    bool isEditorScene() const;
    QTextCharFormat defaultCharFormat() const;

    TextItemGraphics* mOwner = nullptr;
    QPointer<TextItem> mItem;
    QSizeF mBoundingSize{-1.0, -1.0};
    QList<QLineF> mUnderlines;
    bool mStyleGuard = false;
    bool mDocumentChangeGuard = false;
};
