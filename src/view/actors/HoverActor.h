#pragma once

#include "view/actors/SceneActor.h"
#include "model/persistence/PropertyObserver.h"

#include <QCursor>
#include <QList>
#include <QPointF>
#include <QVariant>

class HoverGraphics;

// The only item of the editor scene that receives hover events: it works out which hoverable
// items lie under the pointer, once per event-loop turn, tells each whether it is hovered and
// chooses the cursor.
class HoverActor : public SceneActor
{
    Q_OBJECT

public:
    explicit HoverActor(GraphicsScene* scene);
    ~HoverActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Tells the items that left and entered the list; true when one of them wants the hover
    // worked out again at once.
    bool updateHoverItems(const QList<HoverGraphics*>& items);
    void updateHoverCursor(HoverGraphics* owner, const QCursor& cursor);

    QList<HoverGraphics*> hoverItems() const { return mHoverItems; }
    HoverGraphics* cursorOwner() const { return mCursorOwner; }
    bool isCalculationPending() const { return mPending; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private Q_SLOTS:
    void onScheduleCalculateHover();
    void onScheduleCalculateHover(QPointF scenePos);
    void onCalculateHover(QPointF scenePos);
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    void setupConnections();
    void calculateHover(QPointF scenePos, int depth);
    QList<HoverGraphics*> hoverItemsAt(const QPointF& scenePos) const;

    HoverGraphics* mCursorOwner = nullptr;
    QCursor mCursor;
    QList<HoverGraphics*> mHoverItems;
    bool mPending = false;
};
