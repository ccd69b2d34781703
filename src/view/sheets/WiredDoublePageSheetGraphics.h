#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

// The view of a wire-bound spread; its hook picture can be hidden.
class WiredDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    WiredDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~WiredDoublePageSheetGraphics() override;

    // Layout thumbnails of products without wire binding show no hook.
    void setHookInvisible();
    bool isHookVisible() const { return mHookVisible; }

private:
    bool mHookVisible = true;
};
