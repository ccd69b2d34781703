#pragma once

#include <QMenu>

// A menu in the platform's native look (the Edit menu and the context menus).
class Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);
    explicit Menu(const QString& title, QWidget* parent = nullptr);
};
