#include "widgets/browser/ImageDetailContentWidget.h"

ImageDetailContentWidget::ImageDetailContentWidget(QWidget *parent)
    : TransparentWidget(parent)
{
}
