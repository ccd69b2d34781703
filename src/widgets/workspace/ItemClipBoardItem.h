#pragma once

#include <QPointer>
#include <QString>

class Item;

// One entry of the item clipboard: the stored item, in the clipboard's own project, and the id
// of its image there.
struct ItemClipBoardItem {
    QPointer<Item> item;
    QString imageId;
};
