#include "model/EmbossingTextItem.h"

EmbossingTextItem::EmbossingTextItem(QObject* parent)
    : InputValidatingTextItem(parent)
{
}

EmbossingTextItem::~EmbossingTextItem() = default;
