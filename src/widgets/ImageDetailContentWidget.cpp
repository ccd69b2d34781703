/*
 * Construction only hands the parent on to TransparentWidget.
 */
#include "widgets/ImageDetailContentWidget.h"

ImageDetailContentWidget::ImageDetailContentWidget(QWidget *parent)
    : TransparentWidget(parent)
{
}
