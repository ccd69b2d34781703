#pragma once

#include "model/persistence/PropertyObserver.h"
#include "view/actors/SceneActor.h"

#include <QList>

class ReferenceLineGraphics;

// Shows the guide lines of the current sheet in the editor scene while it shows one sheet, and
// keeps at most one of them selected.
class ReferenceLineActor : public SceneActor
{
    Q_OBJECT

public:
    explicit ReferenceLineActor(GraphicsScene* scene);
    ~ReferenceLineActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void clearReferenceLines();
    void clearReferenceLinesSelection();
    void referenceLineSelectionChanged(ReferenceLineGraphics* view, bool selected);
    // The views shown, in creation order.
    QList<ReferenceLineGraphics*> referenceLineGraphics() const { return mViews; }

public Q_SLOTS:
    void onCalculateReferenceLines();

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);
    void deleteRetiredViews();

private:
    void setupConnections();
    // Takes the view out of the scene at once and deletes it on a later event-loop turn: a view
    // may be removed while its own move handler still runs the drag loop.
    void retire(ReferenceLineGraphics* view);

    QList<ReferenceLineGraphics*> mViews;
    QList<ReferenceLineGraphics*> mRetired;
    bool mDeletionQueued = false;
};
