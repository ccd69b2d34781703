#pragma once

#include "view/actors/SheetActor.h"

#include <QHash>
#include <memory>

class EditSelectionRect;
class ItemGraphics;
class SelectionRect;

// Keeps the frames of its sheet's selection: one per selected item view, the whole-sheet frame,
// and the blue frame of the item being edited, which hides the others meanwhile.
class SelectionActor : public SheetActor
{
    Q_OBJECT

public:
    SelectionActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SelectionActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void itemGraphicsSelectionChanged(ItemGraphics* view, bool selected);
    void removeItemGraphics(ItemGraphics* view);
    void sheetSelectionChanged(SheetGraphics* view, bool selected);
    void removeSheetGraphics(SheetGraphics* view);
    // The text box that went into edit mode; null ends editing.
    void setEditingItem(ItemGraphics* view);
    void resetEditingItemGraphics();
    // The number of item frames.
    int count() const;

    SelectionRect* itemFrame(ItemGraphics* view) const;
    SelectionRect* sheetFrame(SheetGraphics* view) const;
    EditSelectionRect* editFrame() const;
    ItemGraphics* editingItem() const;

private Q_SLOTS:
    void onEditingItemChanged();
    void onViewDestroyed(QObject* object);

private:

    std::unique_ptr<QHash<ItemGraphics*, SelectionRect*>> mItemFrames;
    std::unique_ptr<QHash<SheetGraphics*, SelectionRect*>> mSheetFrames;
    std::unique_ptr<QHash<ItemGraphics*, EditSelectionRect*>> mEditFrames;
};
