#pragma once

#include <QPixmap>
#include <QSplashScreen>

class QLabel;
class QScreen;

// The window shown while the program starts; the document manager names each start step in
// its status label.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT
    Q_PROPERTY(QPixmap customPixmap READ customPixmap WRITE setCustomPixmap)

public:
    explicit SplashScreen(QScreen* screen = nullptr);

    // Shown and painted before the rest of the start (fonts, menus, the main window) is built, which
    // would otherwise hold its first frame back. Input and sockets (another instance handing over its
    // files) wait for the manager that handles them.
    static SplashScreen* showAtStart();

    QPixmap customPixmap() const { return mCustomPixmap; }
    void setCustomPixmap(const QPixmap& pixmap);

    QLabel* statusLabel() const { return mStatusLabel; }
    // Sets the status text and paints it at once, without handling any other event: a start-up
    // step waiting for a signal must not see it arrive inside the painting.
    void showStatus(const QString& text);

private:
    QPixmap mCustomPixmap;
    QLabel* mStatusLabel = nullptr;
};
