#pragma once

#include "widgets/toolkit/TransparentWidget.h"

// The large preview of one photo-source image.
class ImageDetailContentWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ImageDetailContentWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    // The view switched to another image; loads still pending for the old one are no longer wanted.
    void urlChanged();
};
