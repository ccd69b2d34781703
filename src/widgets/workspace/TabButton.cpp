#include "widgets/workspace/TabButton.h"

#include <QMouseEvent>

TabButton::TabButton(QWidget* parent)
    : ToolBarButton(parent)
{
    // The indicator follows at once; waiting for the next paint would leave a hidden tab bar's
    // indicator stale.
    connect(this, &QAbstractButton::toggled, this, [this] { updateIndicator(); });
}

void TabButton::mousePressEvent(QMouseEvent* event)
{
    if (isChecked()) {
        event->accept();
        return;
    }
    ToolBarButton::mousePressEvent(event);
}

void TabButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void TabButton::paintEvent(QPaintEvent* event)
{
    updateIndicator();
    ToolBarButton::paintEvent(event);
}

void TabButton::updateIndicator()
{
    // An arrow starts hidden, so an unchecked tab that has none needs none made.
    if (!isChecked() && !findChild<SvgImageButton*>(QStringLiteral("ToolBarMenuButtonIndicator")))
        return;
    if (indicator()->isVisibleTo(this) != isChecked())
        indicator()->setVisible(isChecked());
}
