/*
 * Chooses a style by the item's class name, then creates and initialises it. CalendarItem is the
 * one named kind that gets null, as a null item does.
 */
#include "model/ItemStyleFactory.h"

#include "model/BackgroundColorItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Item.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineTextItemStyle.h"

ItemStyle* ItemStyleFactory::createDefaultStyle(Item* item)
{
    if (!item)
        return nullptr;
    // Exact class names: a kind does not inherit the style of its base class.
    const QString name = item->className();
    ItemStyle* style = nullptr;
    // The last branch catches each name not listed: a LineItem, for example, gets a
    // BackgroundColorItemStyle.
    if (name == QLatin1String("SpineTextItem"))
        style = new SpineTextItemStyle();
    else if (name == QLatin1String("TextItem") || name == QLatin1String("EmbossingTextItem"))
        style = new DefaultTextItemStyle();
    else if (name == QLatin1String("SpineBackgroundImageItem"))
        style = new SpineBackgroundColorStyle();
    else if (name == QLatin1String("BackgroundImageItem"))
        style = new BackgroundColorItemStyle();
    else if (name == QLatin1String("ImageItem"))
        style = new DefaultImageItemStyle();
    else if (name == QLatin1String("CalendarItem"))
        return nullptr;
    else
        style = new BackgroundColorItemStyle();
    style->init();
    // The style was made without a parent, so the caller has to take it over; ItemStyle::setItem
    // makes the item its owner.
    return style;
}
