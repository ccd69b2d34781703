#include "model/TextItem.h"

TextItem::TextItem(QObject* parent)
    : Item(parent)
{
}

TextItem::~TextItem() = default;
