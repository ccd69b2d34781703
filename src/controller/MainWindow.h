#pragma once

#include <QMainWindow>

// The application's one main window; its workspace and overlays come later.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
};
