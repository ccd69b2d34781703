#pragma once

#include "model/page/Item.h"

#include <QList>

class GraphicsScene;

// Items grouped into one: selected, moved, turned, copied and stored together. Members keep
// their size and rotation; their positions are relative to the group.
class ItemGroup : public Item
{
    Q_OBJECT

public:
    explicit ItemGroup(QObject* parent = nullptr);
    ~ItemGroup() override;

    bool isEditing() const override;
    bool hasContent() const override;
    bool canSwitchToEditMode() const override;
    bool isHitTestRelevant() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    // Groups the items into group (a new group when null), placed just above the topmost of
    // them in the first item's parent. Null, and nothing changed, when fewer than two items
    // remain once items at the same index are merged, or when the first item has no parent.
    static ItemGroup* createGroup(ItemGroup* group, const QList<Item*>& items);
    // Puts the members back into the group's parent at the group's place, where they were
    // drawn; answers them in the group's order. Without a scene showing the group the places
    // are computed from the model, with the same result. Empty for a null or unplaced group.
    static QList<Item*> destroyGroup(ItemGroup* group, GraphicsScene* scene);
};
