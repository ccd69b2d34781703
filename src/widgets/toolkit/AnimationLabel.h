#pragma once

#include "widgets/toolkit/TransparentWidget.h"

class AnimationContentLabel;
class QPixmap;
class QPropertyAnimation;

// A picture placeholder that pulses while its photo loads and shows the photo once it arrives.
class AnimationLabel : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(double mOpacity READ opacity WRITE setOpacity)

public:
    explicit AnimationLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~AnimationLabel() override;

    void animateImage();
    void clearImageAnimation();
    // Stops the pulse; a pixmap of the same cache key as the shown one leaves the picture alone.
    void applyPixmap(const QPixmap& pixmap);

    double opacity() const;
    virtual void setOpacity(double opacity);

    AnimationContentLabel* contentLabel() const { return mContentLabel; }
    bool isPulsing() const { return mPulsing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void onAnimationFinsihed();
    void onApplicationStyleChanged();

private:
    AnimationContentLabel* mContentLabel = nullptr;
    bool mPulsing = false;
    double mOpacity = 1.0;
    double mStartOpacity = 0.0;
    double mEndOpacity = 0.8;
    QPropertyAnimation* mAnimation = nullptr;
};
