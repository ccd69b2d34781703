#pragma once

#include <QLabel>

// The headline of a page or bar; the style sheet finds it by its object name.
class HeadLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HeadLineLabel(QWidget* parent = nullptr);
    explicit HeadLineLabel(const QString& text, QWidget* parent = nullptr);
};
