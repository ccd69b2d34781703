#pragma once

#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>
#include <QVariant>

class ImageItem;
class ImageItemGraphics;
class SliderValueWidget;
class SvgImageButton;

// The popover of an image box while its picture is placed inside the frame: one slider scales
// the picture, one rotates it, each drag one undo step; a child of the drawing view, hidden
// until shown.
class ImageItemPopoverWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ImageItemPopoverWidget(ImageItemGraphics* imageView, QWidget* parent);
    ~ImageItemPopoverWidget() override;

    ImageItemGraphics* imageView() const { return mImageView; }
    SliderValueWidget* scaleSlider() const { return mScaleSlider; }
    SliderValueWidget* rotationSlider() const { return mRotationSlider; }
    SvgImageButton* closeButton() const { return mCloseButton; }

    // The scale slider spans the image scales 0.5 (0 %) to 3 (100 %).
    static double convertScaleToSliderValue(double scale);
    static double convertSliderValueToScale(double value);
    // The rotation slider runs over (−180, 180], the item over [0, 360).
    static double convertRotationToSliderValue(double rotation);
    static double convertSliderValueToRotation(double value);

    QSize sizeHint() const override;

public Q_SLOTS:
    void onScaleSliderStarted();
    void onScaleSliderValueChanged(double value);
    void onRotationSliderStarted();
    void onRotationSliderValueChanged(double value);
    void onEndChangeAction();
    void onMaskButtonClicked();
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue);

private:
    void beginLiveChange(const QString& text, PropertyKeyType flag);
    // Enlarges the picture in steps until it covers its frame again after a rotation.
    void coverFrame();
    static void showValue(SliderValueWidget* slider, double value);

    QPointer<ImageItem> mItem;
    QPointer<ImageItemGraphics> mImageView;
    bool mUpdating = false;
    QWidget* mContent = nullptr;
    SliderValueWidget* mScaleSlider = nullptr;
    SliderValueWidget* mRotationSlider = nullptr;
    SvgImageButton* mScaleIcon = nullptr;
    SvgImageButton* mRotationIcon = nullptr;
    SvgImageButton* mCloseButton = nullptr;
};
