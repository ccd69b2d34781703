#pragma once

#include "app/DataTypes.h"
#include "model/page/ImageItem.h"

// The background picture of one part of a sheet: the whole sheet, its left or its right page.
class BackgroundImageItem : public ImageItem
{
    Q_OBJECT

public:
    explicit BackgroundImageItem(QObject* parent = nullptr);
    ~BackgroundImageItem() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool shouldDrawEmptyIndication() const override;
    bool canStartGeometryChange() const override;
    // Material covers print no photo resolution to warn about.
    using ImageItem::hasLowResolution;
    bool hasLowResolution(const Project* owner) const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    virtual void setBackgroundPosition(DataTypes::BackgroundPosition position) { mBackgroundPosition = position; }
    // A background is locked: it is neither moved nor resized like an ordinary item.
    virtual void init(DataTypes::BackgroundPosition position, const QPointF& pos, const QSizeF& size);
    using ImageItem::init;

    DataTypes::BackgroundPosition backgroundPosition() const { return mBackgroundPosition; }

protected Q_SLOTS:
    // The new picture also becomes the sheet's shown background, in the same undo step.
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload) override;

private:
    DataTypes::BackgroundPosition mBackgroundPosition = DataTypes::FullPage;
};
