#pragma once

#include <QLabel>

// A separator line 3 pixels thick across its orientation; its colour comes from the style sheet
// rule for the object name its user gives it.
class PixelWidget : public QLabel
{
    Q_OBJECT

public:
    explicit PixelWidget(Qt::Orientation orientation, QWidget* parent = nullptr);
};
