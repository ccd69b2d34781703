/*
 * Passes its arguments straight to QLabel and adds no behaviour.
 */
#include "widgets/toolkit/BoldLabel.h"

BoldLabel::BoldLabel(QWidget* parent)
    : QLabel(parent)
{
}

BoldLabel::BoldLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}
