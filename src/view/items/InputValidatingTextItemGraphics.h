#pragma once

#include "view/items/TextItemGraphics.h"

class InputValidatingTextItem;
class QEvent;
class QMimeData;

// The view of a validated text: typed and pasted text that the box refuses never reaches the
// document, and the user hears the refusal.
class InputValidatingTextItemGraphics : public TextItemGraphics
{
    Q_OBJECT

public:
    InputValidatingTextItemGraphics(InputValidatingTextItem* item, GraphicsScene* scene,
                                    QGraphicsItem* parent = nullptr);
    ~InputValidatingTextItemGraphics() override;

    InputValidatingTextItem* inputValidatingTextItem() const;
    // Whether text may go into the document as it stands; a whole paste is judged at once.
    bool canInsertText(const QString& text);
    bool canInsertFromMimeData(const QMimeData* source);

Q_SIGNALS:
    // Refused input; the editor may show more than the beep.
    void invalidInput();

protected:
    void setupDocument(QTextDocument* document) override;
    // Key presses are judged here, before the scene's own use of Tab for focus.
    bool sceneEvent(QEvent* event) override;
    // The editor child gets the keys while the box is edited; they are judged here first.
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void playInvalidInputFeedback();
    // True when the key press is refused (and the refusal was played).
    bool refuseKeyPress(QEvent* event);
};
