#pragma once

#include <QMessageBox>

class QString;
class QWidget;

// Modal questions with standard buttons.
class MessageBox
{
public:
    MessageBox() = delete;

    // The standard button pressed.
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
};
