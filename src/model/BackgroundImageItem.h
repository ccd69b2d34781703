#pragma once

#include "model/ImageItem.h"

// The background image of a sheet or page.
class BackgroundImageItem : public ImageItem
{
    Q_OBJECT

public:
    explicit BackgroundImageItem(QObject* parent = nullptr);
    ~BackgroundImageItem() override;
};
