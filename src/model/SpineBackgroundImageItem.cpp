/*
 * Constructs the spine's background image on top of BackgroundImageItem without further setup.
 */
#include "model/SpineBackgroundImageItem.h"

SpineBackgroundImageItem::SpineBackgroundImageItem(QObject* parent)
    : BackgroundImageItem(parent)
{
}

SpineBackgroundImageItem::~SpineBackgroundImageItem() = default;
