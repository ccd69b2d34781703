#pragma once

#include "view/items/TextItemGraphics.h"

#include <QPointer>
#include <QVariant>

class InputValidatingTextItem;
class QEvent;
class QMimeData;
class QPropertyAnimation;
class RootPropertyObserver;

// The view of a validated text: typed, pasted and dropped text that the box refuses never
// reaches the document, and the box shakes (or a message tells) to show the refusal.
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
    // Judges text about to be added; a refusal plays the feedback. Returns the judgement.
    bool checkInputAndTriggerAnimationIfInvalid(const QString& text);
    void handleDropEvent(QGraphicsSceneDragDropEvent* event) override;
    bool isShaking() const { return !mAnimation.isNull(); }

Q_SIGNALS:
    // Refused input, after its feedback.
    void invalidInput();

protected:
    void setupDocument(QTextDocument* document) override;
    // The editor child gets the keys while the box is edited; they are judged here first.
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

protected Q_SLOTS:
    void onAnimationValueChanged(const QVariant& value);
    void onAnimationFinished();

private:
    void triggerCharNotValidAnimation();
    // Ends the shake's hold on the undo stack, once.
    void releaseUndoLock();

    QPointer<QPropertyAnimation> mAnimation;
    // The stack stays locked while a shake runs; held here so that it is unlocked exactly once.
    QPointer<RootPropertyObserver> mLockedRoot;
};
