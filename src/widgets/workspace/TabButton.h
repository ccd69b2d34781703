#pragma once

#include "widgets/workspace/ToolBarButton.h"

// A button of a side-bar tab bar. A checked tab stays checked under the mouse, double clicks do
// nothing, and the indicator above the image marks the checked tab.
class TabButton : public ToolBarButton
{
    Q_OBJECT

public:
    explicit TabButton(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateIndicator();
};
