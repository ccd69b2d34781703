#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>

class Item;

// One entry of the item clipboard: the stored box, owned by the clipboard's layer, the hash of
// its photo in the clipboard's container (image boxes only) and the thumbnail the column shows.
struct ItemClipBoardItem {
    QPointer<Item> item;
    QString imageHash;
    QPixmap pixmap;
};
