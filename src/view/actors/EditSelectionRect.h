#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QVariant>

class ItemGraphics;

// The plain blue frame around a box whose content is edited; it replaces the selection frames.
class EditSelectionRect : public QGraphicsObject
{
    Q_OBJECT

public:
    EditSelectionRect(ItemGraphics* itemView, QGraphicsItem* parent);
    ~EditSelectionRect() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ItemGraphics* itemGraphics() const { return mItemView; }

public Q_SLOTS:
    virtual void onUpdatePickers();

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);

private:
    // The edited view can be deleted (by an undo) while it is edited.
    QPointer<ItemGraphics> mItemView;
};
