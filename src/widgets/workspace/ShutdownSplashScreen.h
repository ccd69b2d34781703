#pragma once

#include <QPixmap>
#include <QSplashScreen>

class QLabel;
class QProgressBar;
class QScreen;

// The window shown while the program cleans up before it ends; a click does not hide it.
class ShutdownSplashScreen : public QSplashScreen
{
    Q_OBJECT
    Q_PROPERTY(QPixmap customPixmap READ customPixmap WRITE setCustomPixmap)

public:
    explicit ShutdownSplashScreen(QScreen* screen = nullptr);

    QPixmap customPixmap() const { return mCustomPixmap; }
    // Also lays the busy bar and the step label out over the picture.
    void setCustomPixmap(const QPixmap& pixmap);

    QLabel* stepLabel() const { return mStepLabel; }
    QProgressBar* progressBar() const { return mProgressBar; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap mCustomPixmap;
    QProgressBar* mProgressBar = nullptr;
    QLabel* mStepLabel = nullptr;
};
