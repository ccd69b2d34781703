#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QGraphicsObject>
#include <QPointer>

class PixelWidget;
class QLabel;
class RedEye;
class RedEyeRemovalEffectWidget;
class RedEyeRemovalGraphics;
class SliderValueWidget;
class SvgImageButton;

// One eye of the red-eye editor: its threshold and delete button, and its ellipse on the photo
// of the effect view, which the row owns. The bar at its left shows while the ellipse is selected.
class RedEyeWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    RedEyeWidget(RedEye* eye, RedEyeRemovalEffectWidget* owner);
    ~RedEyeWidget() override;

    RedEye* redEye() const { return mEye; }
    // Null once the scene took it down.
    RedEyeRemovalGraphics* ellipse() const;
    PixelWidget* selectionIndicator() const { return mIndicator; }
    SliderValueWidget* thresholdSlider() const { return mSlider; }
    SvgImageButton* deleteButton() const { return mDeleteButton; }

    void updateCaption();

Q_SIGNALS:
    void removeClicked();

private Q_SLOTS:
    void onSliderChanged(double value);
    void onSelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<RedEyeRemovalEffectWidget> mOwner;
    QPointer<RedEye> mEye;
    QPointer<RedEyeRemovalGraphics> mEllipse;
    // The same ellipse as the item base: the scene reports a selection change while the ellipse
    // is being destroyed, when it is no longer a RedEyeRemovalGraphics.
    QPointer<QGraphicsObject> mEllipseItem;
    PixelWidget* mIndicator = nullptr;
    QLabel* mCaption = nullptr;
    SliderValueWidget* mSlider = nullptr;
    SvgImageButton* mDeleteButton = nullptr;
};
