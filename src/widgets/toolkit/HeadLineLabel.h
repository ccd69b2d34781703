#pragma once

#include <QLabel>

// A page's headline; its object name selects the style-sheet rule.
class HeadLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HeadLineLabel(QWidget* parent = nullptr);
    explicit HeadLineLabel(const QString& text, QWidget* parent = nullptr);
};
