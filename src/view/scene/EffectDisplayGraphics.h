#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>
#include <QPointer>

class ImageItem;

// The root of the image-effect editing mode.
class EffectDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit EffectDisplayGraphics(GraphicsScene* scene);
    ~EffectDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;

    // The box whose effects are edited; null when none is (or it was deleted meanwhile).
    ImageItem* imageItem() const;
    void setImageItem(ImageItem* item);

private:
    QPointer<ImageItem> mImageItem;
};
