#include "widgets/panels/ImageItemPopoverWidget.h"

#include "view/items/ImageItemGraphics.h"

ImageItemPopoverWidget::ImageItemPopoverWidget(ImageItemGraphics* imageView, QWidget* parent)
    : StyleAbleWidget(parent)
    , mImageView(imageView)
{
    setObjectName(QStringLiteral("ImageItemPopoverWidget"));
    hide();
}

ImageItemPopoverWidget::~ImageItemPopoverWidget() = default;
