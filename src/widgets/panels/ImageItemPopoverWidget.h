#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class ImageItemGraphics;

// The popover of an image box while its picture is placed inside the frame; a child of the
// drawing view, hidden until shown.
class ImageItemPopoverWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ImageItemPopoverWidget(ImageItemGraphics* imageView, QWidget* parent);
    ~ImageItemPopoverWidget() override;

    ImageItemGraphics* imageView() const { return mImageView; }

private:
    QPointer<ImageItemGraphics> mImageView;
};
