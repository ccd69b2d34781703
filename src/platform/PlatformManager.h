#pragma once

class QWidget;

// Binds the desktop's window integration to the main window; Linux needs none of it.
class PlatformManager
{
public:
    explicit PlatformManager(QWidget *window);

    QWidget *window() const { return mWindow; }

private:
    QWidget *mWindow = nullptr;
};
