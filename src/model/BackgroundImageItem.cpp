/*
 * Passes the parent to ImageItem and adds no behaviour.
 */
#include "model/BackgroundImageItem.h"

BackgroundImageItem::BackgroundImageItem(QObject* parent)
    : ImageItem(parent)
{
}

BackgroundImageItem::~BackgroundImageItem() = default;
