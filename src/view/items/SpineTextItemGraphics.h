#pragma once

#include "view/items/InputValidatingTextItemGraphics.h"

#include <QPointer>

class SpineTextItem;

// The view of a book's spine text; it is selected like any other box.
class SpineTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    SpineTextItemGraphics(SpineTextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SpineTextItemGraphics() override;

    SpineTextItem* spineTextItem() const;

private:
    QPointer<SpineTextItem> mSpineTextItem;
};
