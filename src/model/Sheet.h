/*
 * Models a sheet as an ordered list of layers plus guarded pointers to the background, current and
 * foreground ones. The list holds plain pointers, so its entries need explicit removal when a
 * layer dies, which forgetLayer() and the friendship with Layer provide for. The guarded pointers
 * clear themselves. Property changes come in through onPropertyDidChange().
 */
#pragma once

#include "model/PropertyObserver.h"
#include "model/ThemePackElement.h"
#include "view/scene/SheetGraphicsProvider.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class GraphicsScene;
class Layer;
class Project;

// One sheet of a project: its layers with their items, bottom first.
class Sheet : public PropertyObserver, public ThemePackElement, public SheetGraphicsProvider
{
    Q_OBJECT
    Q_PROPERTY(QList<Layer*> layers READ layers)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)

public:
    explicit Sheet(QObject* parent = nullptr);
    ~Sheet() override;

    void setupCustomObservations() override;
    // Returned by value, so a loop over the result keeps its entries while the sheet's own list
    // changes; the layers themselves are not kept alive by it.
    virtual QList<Layer*> layers() const { return mLayers; }
    virtual QSizeF size() const { return mSize; }
    virtual void setSize(const QSizeF& size);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    virtual void setProject(Project* project);
    virtual QString pageNumberString() const;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    Project* project() const;
    QRectF boundingRect() const;
    Layer* backgroundLayer() const;
    Layer* currentLayer() const;
    Layer* forgroundLayer() const;
    void appendLayer(Layer* layer);
    void insertLayer(int index, Layer* layer);
    void removeLayer(Layer* layer);

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                     QVariant newValue);
    virtual void onLongRunningProcessFinished();

protected:
    // Guarded: a layer deleted by its undo command leaves null here, never a dangling reference.
    QPointer<Layer> mBackgroundLayer;
    QPointer<Layer> mCurrentLayer;
    QPointer<Layer> mForegroundLayer;

private:
    friend class Layer;
    // A layer that is being destroyed leaves the list.
    void forgetLayer(Layer* layer);

    QList<Layer*> mLayers;
    // Negative sides make the QSizeF invalid, which tells a sheet without a size from one of zero
    // size.
    QSizeF mSize = QSizeF(-1.0, -1.0);
    // Reads as null once the project is destroyed.
    QPointer<Project> mConnectedProject;
};
