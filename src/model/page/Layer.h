#pragma once

#include "model/page/Item.h"

class GraphicsScene;
class Sheet;

// One of the three layers of a sheet, holding its items in stacking order. Its parent observer is
// its sheet; it lies at (0, 0) and follows the sheet's size.
class Layer : public Item
{
    Q_OBJECT
    Q_PROPERTY(LayerType type READ type WRITE setType)

public:
    // A fixed underlying type: a file may name a layer kind this version does not know.
    enum LayerType : int {
        ForegroundLayer = 0,
        CurrentLayer = 1,
        BackgroundLayer = 2
    };
    Q_ENUM(LayerType)

    explicit Layer(QObject* parent = nullptr);
    ~Layer() override;

    void setupCustomObservations() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    LayerType type() const { return mType; }
    virtual void setType(LayerType type);
    virtual void init(const LayerType& type, const QSizeF& size);
    virtual void setSheet(Sheet* sheet);
    virtual void ensureGraphicsItems();
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    Layer* layer() const override;
    Sheet* sheet() const;

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

private:
    LayerType mType = ForegroundLayer;
};
