#pragma once

#include "widgets/toolkit/HighlightArrowButton.h"

class QPropertyAnimation;

// A wizard's forward button that turns into an endlessly spinning busy symbol in place while a
// step works; enabling it again ends the spinner.
class RedShapedProgressButton : public HighlightArrowButton
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)

public:
    explicit RedShapedProgressButton(ImagePosition position, QWidget* parent = nullptr);
    RedShapedProgressButton(ImagePosition position, const QString& text, QWidget* parent = nullptr);
    RedShapedProgressButton(ImagePosition position, const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    void setProgressRunning(bool on);
    bool isProgressRunning() const { return mProgressRunning; }

    // The spinner's angle; the normal face is drawn unturned.
    double rotation() const override { return mRotation; }
    void setRotation(double rotation) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init();
    // The arrow is a child widget of its own and would keep showing over the spinner.
    void showArrow(bool visible);

    bool mProgressRunning = false;
    // Whether the spinner hid the arrow, so that ending it shows the arrow again.
    bool mArrowHidden = false;
    double mRotation = 0;
    QPropertyAnimation* mRotationAnimation = nullptr;
};
