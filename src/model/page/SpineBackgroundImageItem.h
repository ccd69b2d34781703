#pragma once

#include "model/page/BackgroundImageItem.h"

// The background image of a spine.
class SpineBackgroundImageItem : public BackgroundImageItem
{
    Q_OBJECT

public:
    explicit SpineBackgroundImageItem(QObject* parent = nullptr);
    ~SpineBackgroundImageItem() override;

    // Its view never shows the editor's indicators, in any scene.
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;
};
