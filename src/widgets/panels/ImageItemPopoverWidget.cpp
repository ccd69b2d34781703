#include "widgets/panels/ImageItemPopoverWidget.h"

#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char kScalingFlag[] = "isImageScaling";
const char kRotatingFlag[] = "isImageRotating";

// Factors compound, so a real picture covers its frame within a few steps; the cap only stops a
// degenerate one.
constexpr int kMaxCoverSteps = 50;

QHBoxLayout* sliderRow(SvgImageButton* icon, SliderValueWidget* slider)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(icon);
    row->addWidget(slider);
    return row;
}

} // namespace

ImageItemPopoverWidget::ImageItemPopoverWidget(ImageItemGraphics* imageView, QWidget* parent)
    : StyleAbleWidget(parent)
    , mItem(imageView ? imageView->imageItem() : nullptr)
    , mImageView(imageView)
{
    setObjectName(QStringLiteral("ImageItemPopoverWidget"));

    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("imageItemPopoverContent"));
    mScaleSlider = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral(" %"), 0.0, mContent, false);
    mScaleSlider->setTextDecimals(0);
    mScaleSlider->setObjectName(QStringLiteral("ImageItemPopoverWidgetSlider"));
    mScaleSlider->setToolTip(tr("adjust image in image box by percentage"));
    mRotationSlider = new SliderValueWidget(-180.0, 180.0, 0.5, QStringLiteral(" °"), 0.0, mContent, false);
    mRotationSlider->setTextDecimals(1);
    mRotationSlider->setObjectName(QStringLiteral("ImageItemPopoverWidgetSlider"));
    mRotationSlider->setToolTip(tr("rotate image in image box"));
    mScaleIcon = new SvgImageButton(mContent);
    mScaleIcon->setObjectName(QStringLiteral("ImageItemPopoverWidgetScaleButton"));
    mScaleIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    mRotationIcon = new SvgImageButton(mContent);
    mRotationIcon->setObjectName(QStringLiteral("ImageItemPopoverWidgetRotateButton"));
    mRotationIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    mCloseButton = new SvgImageButton(this);
    mCloseButton->setObjectName(QStringLiteral("ImageItemPopoverWidgetCloseButton"));

    auto* content = new QVBoxLayout(mContent);
    content->setContentsMargins(0, 0, 10, 0);
    content->setSpacing(0);
    content->addLayout(sliderRow(mScaleIcon, mScaleSlider));
    content->addLayout(sliderRow(mRotationIcon, mRotationSlider));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mCloseButton, 0, 1);
    grid->addWidget(mContent, 1, 0);

    if (mItem) {
        mScaleSlider->setValue(convertScaleToSliderValue(mItem->imageScale()));
        mRotationSlider->setValue(convertRotationToSliderValue(mItem->imageRotation()));
        if (RootPropertyObserver* root = mItem->rootPropertyObserver())
            connect(root, &PropertyObserver::propertyDidChange, this, &ImageItemPopoverWidget::onPropertyDidChange);
    }
    connect(mScaleSlider, &SliderValueWidget::valueChangedStarted, this, &ImageItemPopoverWidget::onScaleSliderStarted);
    connect(mScaleSlider, &SliderValueWidget::valueChanged, this, &ImageItemPopoverWidget::onScaleSliderValueChanged);
    connect(mScaleSlider, &SliderValueWidget::valueChangedFinished, this, &ImageItemPopoverWidget::onEndChangeAction);
    connect(mRotationSlider, &SliderValueWidget::valueChangedStarted, this,
            &ImageItemPopoverWidget::onRotationSliderStarted);
    connect(mRotationSlider, &SliderValueWidget::valueChanged, this,
            &ImageItemPopoverWidget::onRotationSliderValueChanged);
    connect(mRotationSlider, &SliderValueWidget::valueChangedFinished, this, &ImageItemPopoverWidget::onEndChangeAction);
    connect(mCloseButton, &QAbstractButton::clicked, this, &ImageItemPopoverWidget::onMaskButtonClicked);
    hide();
}

ImageItemPopoverWidget::~ImageItemPopoverWidget()
{
    // A live change never outlives the popover that opened it.
    onEndChangeAction();
}

double ImageItemPopoverWidget::convertScaleToSliderValue(double scale)
{
    return (std::clamp(scale, 0.5, 3.0) - 0.5) / 2.5 * 100.0;
}

double ImageItemPopoverWidget::convertSliderValueToScale(double value)
{
    return std::clamp(value, 0.0, 100.0) / 100.0 * 2.5 + 0.5;
}

double ImageItemPopoverWidget::convertRotationToSliderValue(double rotation)
{
    double r = std::fmod(rotation, 360.0);
    if (r < 0.0)
        r += 360.0;
    if (r > 180.0)
        r -= 360.0;
    return r;
}

double ImageItemPopoverWidget::convertSliderValueToRotation(double value)
{
    return value < 0.0 ? value + 360.0 : value;
}

QSize ImageItemPopoverWidget::sizeHint() const
{
    return StyleAbleWidget::sizeHint();
}

void ImageItemPopoverWidget::beginLiveChange(const QString& text, PropertyKeyType flag)
{
    // A slider that starts while another live change is open joins it.
    if (!mItem || mItem->isChanging())
        return;
    mItem->beginChanges(text, mItem, flag);
}

void ImageItemPopoverWidget::onScaleSliderStarted()
{
    beginLiveChange(tr("Image scale changed"), kScalingFlag);
}

void ImageItemPopoverWidget::onRotationSliderStarted()
{
    beginLiveChange(tr("Image rotation changed"), kRotatingFlag);
}

void ImageItemPopoverWidget::onScaleSliderValueChanged(double value)
{
    if (mUpdating || !mItem)
        return;
    const double scale = convertSliderValueToScale(value);
    if (scale == mItem->imageScale())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mItem->setImageScale(scale);
}

void ImageItemPopoverWidget::onRotationSliderValueChanged(double value)
{
    if (mUpdating || !mItem)
        return;
    const double rotation = convertSliderValueToRotation(value);
    if (rotation == mItem->imageRotation())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mItem->setImageRotation(rotation);
    coverFrame();
}

void ImageItemPopoverWidget::coverFrame()
{
    if (!mImageView || !mItem)
        return;
    const QPainterPath frame = mImageView->shape();
    const auto uncovered = [this, &frame] {
        QPainterPath picture;
        picture.addPolygon(mImageView->contentTransform().map(QPolygonF(mItem->imageBoundingRect())));
        picture.closeSubpath();
        return frame.subtracted(picture);
    };
    if (mItem->imageBoundingRect().isEmpty() || frame.isEmpty())
        return;
    double factor = 1.0;
    for (int step = 0; step < kMaxCoverSteps && !uncovered().isEmpty(); ++step) {
        factor += 0.1;
        const double scale = mItem->imageScale() * factor;
        if (!std::isfinite(scale))
            break;
        mItem->setImageScale(scale);
        showValue(mScaleSlider, convertScaleToSliderValue(mItem->imageScale()));
    }
}

void ImageItemPopoverWidget::onEndChangeAction()
{
    if (!mItem || !(mItem->isImageScaling() || mItem->isImageRotating()) || !mItem->isChanging())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mItem->endChanges();
}

void ImageItemPopoverWidget::onMaskButtonClicked()
{
    if (!mImageView)
        return;
    if (auto* scene = qobject_cast<GraphicsScene*>(mImageView->scene()))
        scene->setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
}

void ImageItemPopoverWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                 const QVariant&)
{
    if (mUpdating || !mItem || observer != static_cast<PropertyObserver*>(mItem.data()))
        return;
    if (key == PropertyKeys::imageScale)
        showValue(mScaleSlider, convertScaleToSliderValue(mItem->imageScale()));
    else if (key == PropertyKeys::imageRotation)
        showValue(mRotationSlider, convertRotationToSliderValue(mItem->imageRotation()));
}

void ImageItemPopoverWidget::showValue(SliderValueWidget* slider, double value)
{
    // setValue sends nothing, so showing a value writes nothing back.
    if (slider->value() != value)
        slider->setValue(value);
}
