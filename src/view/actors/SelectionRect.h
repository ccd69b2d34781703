#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class ControlPointPicker;
class ImageItem;
class ImageItemPopoverWidget;
class ItemGraphics;
class ItemWidget;
class RectPointPicker;
class RotationIndicatorGraphics;
class RotationPicker;
class SheetGraphics;

// The frame around a selected box with its handles, or the frame of a selected sheet that hosts
// the popover of the sheet's background image. A child of the sheet's selection actor, so it lives
// in the sheet view's coordinates.
class SelectionRect : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = UserType + 6 };

    SelectionRect(ItemGraphics* itemView, bool withItemWidget, QGraphicsItem* parent);
    SelectionRect(SheetGraphics* sheetView, QGraphicsItem* parent);
    ~SelectionRect() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void createItemWidget();
    void deleteItemWidget();
    void setWidgetProxyPosition(ImageItem* imageItem);

    ItemGraphics* itemGraphics() const { return mItemView; }
    SheetGraphics* frameSheetGraphics() const { return mSheetView; }
    bool withItemWidget() const { return mWithItemWidget; }

    // The eight size handles in clockwise order from the top middle, then the move handle.
    QList<RectPointPicker*> rectPickers() const { return mRectPickers; }
    QList<ControlPointPicker*> controlPointPickers() const { return mControlPointPickers; }
    RotationPicker* rotationPicker() const { return mRotationPicker; }
    RotationIndicatorGraphics* rotationIndicator() const { return mRotationIndicator; }
    ItemWidget* itemWidget() const;
    ImageItemPopoverWidget* imagePopover() const;

public Q_SLOTS:
    void onUpdatePickers(ImageItem* backgroundItem);
    void onUpdatePickers();

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);

private:
    void updateItemPickers();
    void rebuildControlPointPickers(int count);
    bool framesLockedLayout() const;

    bool mWithItemWidget = false;
    QPointer<ItemGraphics> mItemView;
    QPointer<SheetGraphics> mSheetView;
    QList<RectPointPicker*> mRectPickers;
    QList<ControlPointPicker*> mControlPointPickers;
    RotationPicker* mRotationPicker = nullptr;
    RotationIndicatorGraphics* mRotationIndicator = nullptr;
    QPointer<ItemWidget> mItemWidget;
    QPointer<ImageItemPopoverWidget> mImagePopover;
};
