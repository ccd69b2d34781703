#include "model/EmbossingTextItem.h"

#include <QRectF>

EmbossingTextItem::EmbossingTextItem(QObject* parent)
    : InputValidatingTextItem(parent)
{
}

EmbossingTextItem::~EmbossingTextItem() = default;

bool EmbossingTextItem::checkIfOverlapsOther(EmbossingTextItem* other) const
{
    if (!other || other == this || other->sheet() != sheet())
        return false;
    // The boxes' rectangles on the sheet stand for the laid-out text rectangles of their views.
    const QRectF mine(pos(), size());
    const QRectF theirs(other->pos(), other->size());
    const QRectF common = mine.intersected(theirs);
    return common.width() > 0 && common.height() > 0;
}
