#pragma once

#include "view/items/ItemGraphics.h"

class ImageItem;

// The view of an image box: the photo inside the box's frame.
class ImageItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    // Shared with the background and sticker views: tell them apart with qobject_cast.
    enum { Type = UserType + 2 };

    ImageItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ImageItemGraphics() override;

    int type() const override { return Type; }
    ImageItem* imageItem() const;
    // Whether the view was made to show a busy indicator while its picture loads (editor only).
    bool withIndicator() const { return mWithIndicator; }

    // A framed empty box keeps its placeholder inside the frame's window.
    virtual void paintEmptyImage(const PaintContext& context);

private:
    bool mWithIndicator = false;
};
