/*
 * Keeps a sheet's ordered list of layers, its size and its tie to one project. Layer changes take
 * two passes: with the undo stack unlocked, insertLayer and removeLayer only push a command, and
 * with it locked they change the list.
 */
#include "model/Sheet.h"

#include "edit/AddLayerUndoCommand.h"
#include "edit/RemoveLayerUndoCommand.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "view/sheets/SheetGraphics.h"

#include <cmath>

Sheet::Sheet(QObject* parent)
    : PropertyObserver(parent)
{
}

Sheet::~Sheet() = default;

void Sheet::setupCustomObservations()
{
    for (Layer* layer : std::as_const(mLayers))
        layer->setupCustomObservations();
}

void Sheet::setSize(const QSizeF& size)
{
    // NaN or infinity leaves the old size in place; zero and negative sizes pass.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    changeProperty(mSize, size, PropertyKeys::size, tr("Sheet size changed"));
}

void Sheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Sheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}

void Sheet::setProject(Project* project)
{
    // A sheet reacts to one project only.
    if (mConnectedProject)
        disconnect(mConnectedProject, nullptr, this, nullptr);
    // The old connections are gone by now, so setting the same project twice does not deliver its
    // signals twice.
    mConnectedProject = project;
    // Comes before the parent is set, since Qt allows no parent from another thread.
    if (project && !parent())
        adoptToThreadOf(this, project);
    setParentObserver(project);
    if (project) {
        connect(project, &RootPropertyObserver::propertyDidChange, this, &Sheet::onPropertyDidChange);
        connect(project, &Project::longRunningProcessFinished, this, &Sheet::onLongRunningProcessFinished);
    }
}

QString Sheet::pageNumberString() const
{
    // The numbering by the project's sheet list comes with that list.
    return QStringLiteral("Sheet");
}

SheetGraphics* Sheet::createSheetGraphics(GraphicsScene* scene)
{
    SheetGraphics* graphics = new SheetGraphics(this, scene, nullptr);
    for (Layer* layer : std::as_const(mLayers)) {
        // A layer without a graphics item is skipped.
        if (QGraphicsItem* layerGraphics = layer->graphicsItem(scene))
            layerGraphics->setParentItem(graphics);
    }
    return graphics;
}

Project* Sheet::project() const
{
    return qobject_cast<Project*>(parentObserver());
}

QRectF Sheet::boundingRect() const
{
    return QRectF(QPointF(0.0, 0.0), size());
}

Layer* Sheet::backgroundLayer() const
{
    return mBackgroundLayer;
}

Layer* Sheet::currentLayer() const
{
    return mCurrentLayer;
}

Layer* Sheet::forgroundLayer() const
{
    return mForegroundLayer;
}

void Sheet::appendLayer(Layer* layer)
{
    insertLayer(mLayers.count(), layer);
}

void Sheet::insertLayer(int index, Layer* layer)
{
    if (!layer)
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new AddLayerUndoCommand(layer, this, index));
        return;
    }
    // The layer leaves its former sheet's list directly, without a command there.
    if (Sheet* previous = layer->sheet(); previous && previous != this)
        previous->mLayers.removeAll(layer);
    // Removing first turns a repeated insert into a move, and the index counts in the shortened
    // list: with A, B, C, inserting A at 2 gives B, C, A. An index of 3 is clamped to 2 with the
    // same result.
    mLayers.removeAll(layer);
    mLayers.insert(qBound(0, index, int(mLayers.count())), layer);
    if (layer->parent() != this) {
        // Qt cannot move an object to another thread while it has a parent.
        layer->setParentObserver(nullptr);
        adoptToThreadOf(layer, this);
    }
    layer->setSheet(this);
    addChildItemToAllItems(layer);
}

void Sheet::removeLayer(Layer* layer)
{
    if (!layer || !mLayers.contains(layer))
        return;
    if (!undoStackIsLocked()) {
        // The index is read while the layer is still listed.
        pushUndoCommand(new RemoveLayerUndoCommand(layer, this, mLayers.indexOf(layer)));
        return;
    }
    mLayers.removeAll(layer);
    layer->setParentObserver(nullptr);
    // Only the graphics items are deleted here, not the layer.
    layer->deleteGraphicsItems();
}

void Sheet::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue)
{
}

void Sheet::onLongRunningProcessFinished()
{
}

void Sheet::forgetLayer(Layer* layer)
{
    // Compares pointers without calling into the layer, and pushes no command.
    mLayers.removeAll(layer);
}
