/*
 * Puts a check in front of a text box's editor, so that text the item refuses is stopped before it
 * reaches the document. Key presses are caught by a scene event filter on the content child and
 * drops by handleDropEvent(); both go through one check that also plays the refusal feedback.
 * Depending on the application type, that feedback is a message box or a shake of the item's
 * position. A shake keeps the project's undo stack locked, so each way it can end, including a
 * restart and the view's destruction, has to pass through releaseUndoLock().
 */
#include "view/items/InputValidatingTextItemGraphics.h"

#include "app/ApplicationDefault.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/project/Project.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QEasingCurve>
#include <QGraphicsSceneDragDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QTextDocument>
#include <QTextOption>

#include <utility>

namespace {

constexpr int kShakeDuration = 700;
// The shake starts this far left of the box's place: a box at x 50 jumps to 48 and springs back
// around 50.
constexpr double kShakeOffset = 2.0;

// Keys that edit or move without adding text pass unchecked.
bool passesUnchecked(const QKeyEvent* event)
{
    // Paste is judged by the edit command on the whole pasted text, not by its key.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    // Return and Tab are not listed, so they are judged by their text just like letters.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
        return true;
    default:
        return false;
    }
}

} // namespace

InputValidatingTextItemGraphics::InputValidatingTextItemGraphics(InputValidatingTextItem* item, GraphicsScene* scene,
                                                                 QGraphicsItem* parent)
    : TextItemGraphics(item, scene, parent)
{
    // The base ran its own hook only; the wrap rule must be in place before the text is laid out.
    setupDocument(document());
    // The wrap mode may just have changed, so the content is measured again.
    contentGraphics()->adjustSize();
}

InputValidatingTextItemGraphics::~InputValidatingTextItemGraphics()
{
    // A box deleted mid-shake must not leave every later change of the project unrecorded.
    if (QPropertyAnimation* animation = mAnimation) {
        // stop() reports the Stopped state at once. With the pointer cleared and the connections
        // cut first, onAnimationFinished() does not run during destruction and the lock goes in
        // one place, below.
        mAnimation = nullptr;
        disconnect(animation, nullptr, this, nullptr);
        animation->stop();
    }
    releaseUndoLock();
}

InputValidatingTextItem* InputValidatingTextItemGraphics::inputValidatingTextItem() const
{
    return qobject_cast<InputValidatingTextItem*>(textItem());
}

bool InputValidatingTextItemGraphics::canInsertText(const QString& text)
{
    const InputValidatingTextItem* item = inputValidatingTextItem();
    // The item judges the addition against the whole present text. Without an item everything is
    // refused.
    return item && item->checkTextAllowedToAdd(document()->toPlainText(), text);
}

bool InputValidatingTextItemGraphics::canInsertFromMimeData(const QMimeData* source)
{
    if (!source)
        return false;
    return checkInputAndTriggerAnimationIfInvalid(source->text());
}

bool InputValidatingTextItemGraphics::checkInputAndTriggerAnimationIfInvalid(const QString& text)
{
    if (canInsertText(text))
        return true;
    triggerCharNotValidAnimation();
    return false;
}

void InputValidatingTextItemGraphics::handleDropEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event ? event->mimeData() : nullptr;
    // A refused drop is accepted with IgnoreAction: the event ends here and the drag's source is
    // not told that its text was taken. Drops without text go to the base unjudged.
    if (data && data->hasText() && !checkInputAndTriggerAnimationIfInvalid(data->text())) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    TextItemGraphics::handleDropEvent(event);
}

void InputValidatingTextItemGraphics::setupDocument(QTextDocument* document)
{
    TextItemGraphics::setupDocument(document);
    const InputValidatingTextItem* item = inputValidatingTextItem();
    if (!document || !item || item->allowTextWrap())
        return;
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
}

bool InputValidatingTextItemGraphics::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // Returning false lets the event go on to the watched item; returning true swallows it.
    if (watched != contentGraphics() || !event)
        return false;
    // Composed input would reach the document unchecked.
    if (event->type() == QEvent::InputMethod)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (passesUnchecked(key))
        return false;
    if (checkInputAndTriggerAnimationIfInvalid(key->text()))
        return false;
    event->accept();
    return true;
}

QVariant InputValidatingTextItemGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt filters events only between items of the same scene, so the filter is installed once both
    // the view and its content have entered one.
    if (change == ItemSceneHasChanged && contentGraphics() && contentGraphics()->scene())
        contentGraphics()->installSceneEventFilter(this);
    return TextItemGraphics::itemChange(change, value);
}

void InputValidatingTextItemGraphics::triggerCharNotValidAnimation()
{
    // This branch neither moves the box nor locks the undo stack.
    if (ApplicationDefault::applicationType() != 0) {
        const GraphicsScene* scene = graphicsScene();
        QPointer<InputValidatingTextItemGraphics> self(this);
        QMessageBox box(QMessageBox::Critical, tr("Error"), tr("The Char you entered is not valid."), QMessageBox::Ok,
                        scene ? scene->drawingView() : nullptr);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        // The box may have gone while the message was open.
        if (self)
            Q_EMIT invalidInput();
        return;
    }

    InputValidatingTextItem* item = inputValidatingTextItem();
    Project* project = item ? item->project() : nullptr;
    if (project) {
        const QPointF start(pos().x() - kShakeOffset, pos().y());
        QVariant target = QVariant::fromValue(pos());
        if (QPropertyAnimation* previous = mAnimation) {
            // A restart aims at the first shake's place, so repeated refusals never drift the box.
            target = previous->endValue();
            // Detached before stop(), whose Stopped report would otherwise run
            // onAnimationFinished() in the middle of the restart.
            mAnimation = nullptr;
            disconnect(previous, nullptr, this, nullptr);
            previous->stop();
            releaseUndoLock();
        }
        // Locked before start(), which already writes the first position, so that the positions of
        // the shake are not recorded as changes.
        project->lockUndoStack();
        mLockedRoot = project;

        // The item is animated, not the view: each step writes the item's pos property.
        auto* animation = new QPropertyAnimation(item, QByteArrayLiteral("pos"));
        mAnimation = animation;
        animation->setDuration(kShakeDuration);
        animation->setEasingCurve(QEasingCurve::OutElastic);
        animation->setStartValue(QVariant::fromValue(start));
        animation->setEndValue(target);
        connect(animation, &QVariantAnimation::valueChanged, this,
                &InputValidatingTextItemGraphics::onAnimationValueChanged);
        connect(animation, &QAbstractAnimation::finished, this, &InputValidatingTextItemGraphics::onAnimationFinished);
        // Stopped by its target going away, it never finishes: the lock goes all the same.
        connect(animation, &QAbstractAnimation::stateChanged, this,
                [this](QAbstractAnimation::State state) {
                    if (state == QAbstractAnimation::Stopped)
                        onAnimationFinished();
                });
        // The animation has no parent and deletes itself when stopped; mAnimation only watches it.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Sent when the shake has started, not when it ends, and also when there is no project and so
    // no shake.
    Q_EMIT invalidInput();
}

void InputValidatingTextItemGraphics::onAnimationValueChanged(const QVariant&)
{
    update();
}

void InputValidatingTextItemGraphics::onAnimationFinished()
{
    // A shake that runs out arrives here twice, by the Stopped state and by finished(); the second
    // call finds nothing left to release.
    mAnimation = nullptr;
    releaseUndoLock();
}

void InputValidatingTextItemGraphics::releaseUndoLock()
{
    // The member is emptied before the unlocking, so a repeated call does nothing. If the project
    // has gone, the pointer is null already.
    if (RootPropertyObserver* root = std::exchange(mLockedRoot, nullptr))
        root->unlockUndoStack();
}
