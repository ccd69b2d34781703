#include "widgets/toolkit/ComboBox.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/ComboMenuDelegate.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

bool isUndoOrRedo(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Redo) || event->matches(QKeySequence::Undo);
}

} // namespace

ComboBox::ComboBox(QWidget* parent)
    : ComboBox(ArrowAtOnce, parent)
{
}

ComboBox::ComboBox(ArrowCreation creation, QWidget* parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // Setting the delegate now would make the popup's list view and frame, which most boxes
    // never open: it is set when the list is first asked for.
    if (creation == ArrowAtOnce)
        makeArrowButton();
}

void ComboBox::makeLateArrowButton()
{
    makeArrowButton();
    // Right after the box in the tab order, where one made with the box sits.
    QWidget::setTabOrder(this, mArrowButton);
}

void ComboBox::makeArrowButton()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mArrowButton = new SvgImageButton(this);
    mArrowButton->setObjectName(QStringLiteral("ComboBoxDownArrowButton"));
    // The whole height of the box, not a push button's fixed one.
    mArrowButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(mArrowButton, 0, Qt::AlignRight);
    // Virtual, so the kinds with a popup of their own get theirs.
    connect(mArrowButton, &QAbstractButton::clicked, this, [this] { showPopup(); });
}

SvgImageButton* ComboBox::arrowButton() const
{
    if (!mArrowButton)
        const_cast<ComboBox*>(this)->makeLateArrowButton();
    return mArrowButton;
}

void ComboBox::setVisible(bool visible)
{
    // Made before the showing goes on, so the arrow is polished, laid out and shown with the box.
    if (visible && !mArrowButton)
        makeLateArrowButton();
    QComboBox::setVisible(visible);
}

void ComboBox::ensureItemDelegate() const
{
    if (!mDelegatePending)
        return;
    mDelegatePending = false;
    auto* self = const_cast<ComboBox*>(this);
    self->QComboBox::setItemDelegate(new ComboMenuDelegate(self));
}

QAbstractItemDelegate* ComboBox::itemDelegate() const
{
    ensureItemDelegate();
    return QComboBox::itemDelegate();
}

QAbstractItemView* ComboBox::view() const
{
    ensureItemDelegate();
    return QComboBox::view();
}

void ComboBox::setItemDelegate(QAbstractItemDelegate* delegate)
{
    mDelegatePending = false;
    QComboBox::setItemDelegate(delegate);
}

void ComboBox::showPopup()
{
    ensureItemDelegate();
    QComboBox::showPopup();
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    // Taken, so that neither the value nor a scroll area behind the box moves.
    event->accept();
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        showPopup();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        DocumentManager::instance()->onRedo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        DocumentManager::instance()->onUndo();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::watchLineEdit()
{
    if (QLineEdit* edit = lineEdit())
        edit->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::ShortcutOverride && isUndoOrRedo(static_cast<QKeyEvent*>(event))) {
            // Claimed here, so the Edit menu's shortcut does not undo a second time.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isUndoOrRedo(static_cast<QKeyEvent*>(event))) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
