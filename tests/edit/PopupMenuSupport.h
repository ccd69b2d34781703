#pragma once

// Picking an entry of an open popup menu with the mouse, as a user does, for the tests on a real
// X server.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

// Clicks the visible, enabled entry of the open popup menu once it shows; then runs next.
// Without such an entry after the tries the menu is closed and next never runs.
inline void clickWhenShown(const QString& text, std::function<void()> next, int tries = 60)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* found = nullptr;
    const QList<QAction*> entries = menu ? menu->actions() : QList<QAction*>();
    for (QAction* entry : entries) {
        if (entry->isVisible() && entry->isEnabled() && entry->text() == text)
            found = entry;
    }
    if (!found) {
        if (tries > 0)
            QTimer::singleShot(50, [=] { clickWhenShown(text, next, tries - 1); });
        else if (menu)
            menu->close();
        return;
    }
    const QPoint at = menu->actionGeometry(found).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    if (next)
        QTimer::singleShot(100, next);
}
