#pragma once

#include "widgets/toolkit/ComboBox.h"

// The line and border styles, shown as sample lines; "No Border" when no style is current.
class PenStyleComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit PenStyleComboBox(QWidget* parent = nullptr);

    // The current entry's style; Qt::NoPen when there is none.
    Qt::PenStyle penStyle() const;
    // A style without an entry (no pen) leaves no current entry.
    void setPenStyle(Qt::PenStyle style);
    // The six styles from solid to custom dash.
    void fillData();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
