/*
 * Applies the native style in both constructors, so no menu goes without it.
 */
#include "widgets/toolkit/Menu.h"

#include "widgets/toolkit/GuiBase.h"

Menu::Menu(QWidget* parent)
    : QMenu(parent)
{
    GuiBase::applyNativeStyle(this);
}

Menu::Menu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    GuiBase::applyNativeStyle(this);
}
