#pragma once

#include <QLabel>

// A label the style sheet sets in bold.
class BoldLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BoldLabel(QWidget* parent = nullptr);
    explicit BoldLabel(const QString& text, QWidget* parent = nullptr);
};
