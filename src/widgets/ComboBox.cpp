/*
 * Adds nothing to QComboBox; a non-null parent owns the widget.
 */
#include "widgets/ComboBox.h"

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}
