#pragma once

#include "view/items/InputValidatingTextItemGraphics.h"

class EmbossingTextItem;

// The view of an embossed text. In the editor it marks a front text that stands outside the
// cover's embossing areas as outstanding.
class EmbossingTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    EmbossingTextItemGraphics(EmbossingTextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~EmbossingTextItemGraphics() override;

    EmbossingTextItem* embossingTextItem() const;
    // Sets the item's outstanding flag from where its text stands on a material cover.
    void checkItemIsOutstanding();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
