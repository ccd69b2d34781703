/*
 * Opens a menu or popup above a tool bar button, by two routes. A QMenu is handed to QPushButton,
 * which opens it, and is moved when its Show event passes through eventFilter(). Another widget is
 * placed and shown by showPopup() on a click, and is made at that point if only a maker was set.
 * Both routes take their place from upwardPosition().
 */
#include "widgets/workspace/ToolBarMenuButton.h"

#include <QEvent>
#include <QMenu>

#include <utility>

ToolBarMenuButton::ToolBarMenuButton(QWidget* parent)
    : ToolBarButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    indicator()->show();
    connect(this, &QPushButton::clicked, this, &ToolBarMenuButton::showPopup);
}

ToolBarMenuButton::~ToolBarMenuButton() = default;

void ToolBarMenuButton::setMenuInUpDirection(QMenu* menu)
{
    if (!menu)
        return;
    QMenu* old = this->menu();
    // Without this return, setting the same menu again could schedule it for deletion while still
    // in use.
    if (old == menu)
        return;
    if (old) {
        old->removeEventFilter(this);
        if (old->parent() == this)
            old->deleteLater();
    }
    // The flags are passed along because setParent() without them would make the menu an embedded
    // child instead of a window.
    if (!menu->parent())
        menu->setParent(this, menu->windowFlags());
    setMenu(menu);
    menu->installEventFilter(this);
}

void ToolBarMenuButton::setMenuInUpDirection(QWidget* popup)
{
    // Setting a popup directly, even a null one, cancels a pending maker.
    mPopupMaker = nullptr;
    mPopup = popup;
    if (!popup)
        return;
    // Placed in screen coordinates, so it has to be a window of its own.
    if (!popup->isWindow())
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    popup->hide();
}

QPoint ToolBarMenuButton::upwardPosition(const QSize& sizeHint) const
{
    const QPoint centre = mapToGlobal(QPoint(width() / 2, 0));
    // With the button's top centre at (530, 900) and a hint of 100 by 200, the result is (480,
    // 695).
    return QPoint(int(centre.x() - sizeHint.width() * 0.5), centre.y() - sizeHint.height() - 5);
}

bool ToolBarMenuButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == menu()) {
        menu()->move(upwardPosition(menu()->sizeHint()));
        return true;
    }
    return ToolBarButton::eventFilter(watched, event);
}

void ToolBarMenuButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
}

void ToolBarMenuButton::setPopupMaker(std::function<QWidget*()> makePopup)
{
    mPopupMaker = std::move(makePopup);
}

void ToolBarMenuButton::showPopup()
{
    if (!mPopup && mPopupMaker) {
        // Taken out first: the maker may hand its popup over itself, which drops the maker.
        const std::function<QWidget*()> make = std::exchange(mPopupMaker, nullptr);
        QWidget* made = make();
        if (made && made != mPopup)
            setMenuInUpDirection(made);
    }
    if (!mPopup)
        return;
    // A popup without a layout has no size hint; its own size stands in.
    const QSize hint = mPopup->sizeHint();
    mPopup->move(upwardPosition(hint.isValid() ? hint : mPopup->size()));
    mPopup->show();
}
