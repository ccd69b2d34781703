#pragma once

#include <QComboBox>

// The application's combo box.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);
};
