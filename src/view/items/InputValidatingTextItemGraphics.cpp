#include "view/items/InputValidatingTextItemGraphics.h"

#include "model/page/InputValidatingTextItem.h"
#include "view/items/TextItemContentGraphics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Keys that edit or move without adding text pass unchecked.
bool passesUnchecked(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::SelectAll))
        return true;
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
    contentGraphics()->adjustSize();
}

InputValidatingTextItemGraphics::~InputValidatingTextItemGraphics() = default;

InputValidatingTextItem* InputValidatingTextItemGraphics::inputValidatingTextItem() const
{
    return qobject_cast<InputValidatingTextItem*>(textItem());
}

bool InputValidatingTextItemGraphics::canInsertText(const QString& text)
{
    const InputValidatingTextItem* item = inputValidatingTextItem();
    return item && item->checkTextAllowedToAdd(document()->toPlainText(), text);
}

bool InputValidatingTextItemGraphics::canInsertFromMimeData(const QMimeData* source)
{
    if (!source)
        return false;
    if (canInsertText(source->text()))
        return true;
    playInvalidInputFeedback();
    return false;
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

bool InputValidatingTextItemGraphics::refuseKeyPress(QEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (passesUnchecked(key) || canInsertText(key->text()))
        return false;
    event->accept();
    playInvalidInputFeedback();
    return true;
}

bool InputValidatingTextItemGraphics::sceneEvent(QEvent* event)
{
    if (refuseKeyPress(event))
        return true;
    return TextItemGraphics::sceneEvent(event);
}

bool InputValidatingTextItemGraphics::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    if (watched != contentGraphics() || !event)
        return false;
    // Composed input would reach the document unchecked.
    if (event->type() == QEvent::InputMethod)
        return true;
    return refuseKeyPress(event);
}

QVariant InputValidatingTextItemGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && contentGraphics() && contentGraphics()->scene())
        contentGraphics()->installSceneEventFilter(this);
    return TextItemGraphics::itemChange(change, value);
}

void InputValidatingTextItemGraphics::playInvalidInputFeedback()
{
    QApplication::beep();
    Q_EMIT invalidInput();
}
