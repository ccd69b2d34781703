#pragma once

#include <QColor>
#include <QWidget>

// Twelve fading bars turning in the centre of the parent they cover, while a view loads.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit QProgressIndicator(QWidget* parent = nullptr);

    int animationDelay() const { return mDelay; }
    bool isAnimated() const { return mTimerId != -1; }
    bool isDisplayedWhenStopped() const { return mDisplayedWhenStopped; }
    QColor color() const { return mColor; }
    // Degrees the bar pattern is turned, a multiple of 30.
    int angle() const { return mAngle; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public Q_SLOTS:
    // Shows the indicator and turns it from 0 degrees.
    void startAnimation();
    // Leaves it visible; it paints nothing unless displayed when stopped.
    void stopAnimation();
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor& color);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int mAngle = 0;
    int mTimerId = -1;
    int mDelay = 40;
    bool mDisplayedWhenStopped = false;
    QColor mColor = Qt::white;
};
