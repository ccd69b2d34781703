/*
 * Overlays an integer spin box's arrows with two child buttons and keeps the wheel and the context
 * menu from acting on it. The constructor creates the buttons once, and each paint moves them to
 * where the style puts its up and down sub-controls. The static helpers take any QAbstractSpinBox,
 * so a box of another class can share them.
 */
#include "widgets/toolkit/SpinBox.h"

#include "widgets/toolkit/SvgImageButton.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

SpinBox::SpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    mUpButton = createArrowButton(this, true);
    mDownButton = createArrowButton(this, false);
    // setValue() keeps to the range: with a step of 5 and a maximum of 100, a click at 98 gives
    // 100, and a further click changes nothing.
    connect(mUpButton, &QAbstractButton::clicked, this, [this] { setValue(value() + singleStep()); });
    connect(mDownButton, &QAbstractButton::clicked, this, [this] { setValue(value() - singleStep()); });
}

SvgImageButton* SpinBox::createArrowButton(QAbstractSpinBox* box, bool up)
{
    auto* button = new SvgImageButton(box);
    button->setObjectName(up ? QStringLiteral("SpinBoxUpArrowButton") : QStringLiteral("SpinBoxDownArrowButton"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void SpinBox::placeArrowButtons(QAbstractSpinBox* box, const QStyleOptionSpinBox& option, SvgImageButton* up,
                                SvgImageButton* down)
{
    const QRect upRect = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
    const QRect downRect = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, box);
    // This runs inside a paint, and moving a child asks for another one; comparing first lets the
    // painting settle once the buttons are in place.
    if (up->geometry() != upRect)
        up->setGeometry(upRect);
    if (down->geometry() != downRect)
        down->setGeometry(downRect);
}

bool SpinBox::isUndoOrRedoOverride(const QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // The cast holds only after the type check above: a ShortcutOverride arrives as a QKeyEvent.
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->matches(QKeySequence::Redo) || key->matches(QKeySequence::Undo);
}

bool SpinBox::event(QEvent* event)
{
    // Handled but not accepted: the text field does not take the key, the Edit menu's shortcut runs.
    if (isUndoOrRedoOverride(event))
        return true;
    return QSpinBox::event(event);
}

void SpinBox::wheelEvent(QWheelEvent* event)
{
    // Taken: neither the value nor the panel around the box moves.
    event->accept();
}

void SpinBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void SpinBox::paintEvent(QPaintEvent* event)
{
    QSpinBox::paintEvent(event);
    // The style sheet decides where the sub-controls are; the buttons follow at every paint.
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    placeArrowButtons(this, option, mUpButton, mDownButton);
}
