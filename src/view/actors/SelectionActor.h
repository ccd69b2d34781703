#pragma once

#include "view/actors/SheetActor.h"

#include <QPointer>

class ItemGraphics;

// Shows the selection of its sheet. This form paints no frames yet; it answers the calls the
// display roots and the sheet views make on it.
class SelectionActor : public SheetActor
{
    Q_OBJECT

public:
    SelectionActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SelectionActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The text box that went into edit mode, for its edit frame.
    void setEditingItem(ItemGraphics* view);
    ItemGraphics* editingItem() const;
    // The sheet itself became (or stopped being) the selection.
    void sheetSelectionChanged(SheetGraphics* view, bool selected);

private:
    QPointer<ItemGraphics> mEditingItem;
};
