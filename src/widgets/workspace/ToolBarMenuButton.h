#pragma once

#include "widgets/workspace/ToolBarButton.h"

#include <functional>

class QMenu;

// A tool-bar button that opens a menu or a popup above itself: the tool bar sits at the
// bottom of the window, so there is no room below.
class ToolBarMenuButton : public ToolBarButton
{
    Q_OBJECT

public:
    explicit ToolBarMenuButton(QWidget* parent = nullptr);
    ~ToolBarMenuButton() override;

    // The menu opens centred above the button. A menu without a parent becomes the button's.
    void setMenuInUpDirection(QMenu* menu);
    // The popup stays the caller's; it is hidden now and placed and shown on every click.
    void setMenuInUpDirection(QWidget* popup);
    // The popup is made by makePopup on the first click, which hands it to
    // setMenuInUpDirection(QWidget*) or returns it; null while not made yet.
    void setPopupMaker(std::function<QWidget*()> makePopup);
    QWidget* popup() const { return mPopup; }

    // Where a menu or popup of this size hint goes: centred on the button, 5 px above its top.
    QPoint upwardPosition(const QSize& sizeHint) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showPopup();

    QWidget* mPopup = nullptr;
    std::function<QWidget*()> mPopupMaker;
};
