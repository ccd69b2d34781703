#pragma once

#include "model/page/ImageItem.h"

class Project;
class ThemePack;

// A decoration picture from a theme pack, placed freely on a sheet.
class StickerItem : public ImageItem
{
    Q_OBJECT

public:
    explicit StickerItem(QObject* parent = nullptr);
    ~StickerItem() override;

    // A sticker has no edit mode for moving its picture inside the frame.
    bool canSwitchToEditMode() const override;
    bool shouldDrawEmptyIndication() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    // The frame takes the picture's aspect ratio at once; the picture is copied into the project
    // in the background. An id the pack knows no size of changes nothing.
    void assignSticker(Project* project, ThemePack* pack, const QString& imageId);

protected Q_SLOTS:
    // Not an undo step of its own: the sticker's addition is.
    void onRegisterStickerAsyncFinished(ImageRegisterPayload payload);
};
