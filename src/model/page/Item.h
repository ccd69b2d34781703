/*
 * Gives page items one interface of virtual getters and setters over private fields. The
 * coordinate helpers and the mapping methods are built on those getters, so overriding pos or size
 * also changes what x, width and the bounding rectangles report. Lasting properties have setters
 * that take part in undo, while the flags for a running gesture are simply stored. Children and
 * style are reached through bare pointers, and an item removes itself from its parent's list when
 * it is destroyed.
 */
#pragma once

#include "model/styles/ItemStyle.h"
#include "model/persistence/PropertyObserver.h"
#include "model/themepacks/ThemePackElement.h"
#include "view/scene/GraphicsProvider.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTransform>

class Layer;
class Project;
class ProjectDesignStyle;
class Sheet;
class ThemePackPreset;

// Base of everything placed on a sheet: the layers, item groups and the item kinds. It holds the
// geometry, the ordered child items (bottom first), the flags and the style. An item is placed in
// its parent by translating by its position and then rotating about its own top-left corner.
class Item : public PropertyObserver, public ThemePackElement, public GraphicsProvider
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QPointF rotationOrigin READ rotationOrigin WRITE setRotationOrigin)
    Q_PROPERTY(QList<Item*> items READ items)
    Q_PROPERTY(bool geometryLock READ geometryLock WRITE setGeometryLock)
    Q_PROPERTY(bool isMoving READ isMoving WRITE setIsMoving)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing)
    Q_PROPERTY(bool isResizing READ isResizing WRITE setIsResizing)
    Q_PROPERTY(bool isRotating READ isRotating WRITE setIsRotating)
    Q_PROPERTY(bool isShapeChanging READ isShapeChanging WRITE setIsShapeChanging)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setIsVisible)
    Q_PROPERTY(ItemStyle* itemStyle READ itemStyle WRITE setItemStyle)
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(double zValue READ zValue WRITE setZValue)
    Q_PROPERTY(bool isOutstanding READ isOutstanding WRITE setIsOutstanding)

public:
    // A new item is not ready for use: its size is negative and it is invisible until init or
    // initFromNode has run.
    explicit Item(QObject* parent = nullptr);
    ~Item() override;

    void setupCustomObservations() override;

    virtual QPointF pos() const { return mPos; }
    virtual void setPos(const QPointF& pos);
    virtual QSizeF size() const { return mSize; }
    virtual void setSize(const QSizeF& size);
    virtual double rotation() const { return mRotation; }
    virtual QPointF rotationOrigin() const { return mRotationOrigin; }
    virtual void setRotationOrigin(const QPointF& origin);
    // Returns a copy, so a caller can insert or remove children while going through it, and
    // changing the copy does not change the item.
    virtual QList<Item*> items() const { return mItems; }
    virtual bool geometryLock() const { return mGeometryLock; }
    virtual void setGeometryLock(bool lock);
    bool isMoving() const { return mIsMoving; }
    // Stores the flag with no undo step and no announcement, so a view that depends on it has to
    // be told some other way.
    virtual void setIsMoving(bool moving) { mIsMoving = moving; }
    virtual bool isEditing() const { return mIsEditing; }
    bool isResizing() const { return mIsResizing; }
    virtual void setIsResizing(bool resizing) { mIsResizing = resizing; }
    bool isRotating() const { return mIsRotating; }
    virtual void setIsRotating(bool rotating) { mIsRotating = rotating; }
    bool isShapeChanging() const { return mIsShapeChanging; }
    virtual void setIsShapeChanging(bool changing) { mIsShapeChanging = changing; }
    virtual bool isVisible() const { return mIsVisible; }
    virtual void setIsVisible(bool visible);
    virtual ItemStyle* itemStyle() const { return mItemStyle; }
    bool isOutstanding() const { return mIsOutstanding; }
    virtual void setIsOutstanding(bool outstanding) { mIsOutstanding = outstanding; }

    double x() const { return pos().x(); }
    // Replaces one coordinate and passes the pair on. To change both as a single step, call setPos
    // instead of setX followed by setY.
    void setX(double x) { setPos(QPointF(x, pos().y())); }
    double y() const { return pos().y(); }
    void setY(double y) { setPos(QPointF(pos().x(), y)); }
    double width() const { return size().width(); }
    // Goes through setSize in the same way, so a width that is not finite leaves the size as it
    // was.
    void setWidth(double width) { setSize(QSizeF(width, size().height())); }
    double height() const { return size().height(); }
    void setHeight(double height) { setSize(QSizeF(size().width(), height)); }

    // Resets the geometry and flags to their starting values but leaves existing children in the
    // list.
    virtual void init(const QPointF& pos, const QSizeF& size);
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    virtual void updateProjectDesignStyle(ProjectDesignStyle* style);
    virtual void setItemStyle(ItemStyle* style);
    virtual QRectF boundingRect() const;
    virtual QRectF stencilboundingRect() const;
    virtual QRectF relativeBoundingRect() const;
    virtual bool hasContent() const;
    virtual QString emptyIndicatorPixmapName() const;
    virtual bool canSwitchToEditMode() const;
    virtual bool canSwitchToZoomMode() const;
    virtual bool shouldDrawEmptyIndication() const;
    virtual bool isResizeAble() const;
    virtual bool isHitTestRelevant() const;
    virtual void setIsEditing(bool editing);
    virtual void clearContents();
    virtual void applySheetChanges(Sheet* sheet);
    virtual QImage screenShot(bool rotated);
    virtual void applyThemePackPreset(ThemePackPreset* preset);
    // Must be asked before a move or resize begins, because setPos and setSize do not look at the
    // geometry lock.
    virtual bool canStartGeometryChange() const;
    virtual QPointF absolutePosition() const;

    // Navigation up the parent chain; null where the chain ends. A layer answers itself.
    virtual Layer* layer() const;
    Sheet* sheet() const;
    Project* project() const;
    Item* parentItem() const;
    bool isOnMaterialCoverSheet() const;
    // The run-time identity, new after each init and each reading.
    QString uuid() const;

    // Sheet coordinates to the user's and back; (0, 0) for an item on no sheet.
    QPointF mapToUserCoord(const QPointF& point) const;
    QPointF mapFromUserCoord(const QPointF& point) const;
    QRectF sheetBoundingRect() const;
    // Turns about the rotation origin, while sheetBoundingRect turns about the corner. Both fit
    // together because setRotation has already moved the corner into the position.
    QTransform rotationTransform() const;

    // Null, the item itself and any of its ancestors are ignored without notice. With the undo
    // stack unlocked, the child joins the list through the pushed step, not directly.
    void insertItem(int index, Item* item);
    void appendItem(Item* item);
    // Takes the item out of the list but does not delete it, so that undo can put the same object
    // back.
    void removeItem(Item* item);
    int zValue() const;
    // Any number is accepted and brought into the range of the parent's list; without a parent the
    // call does nothing.
    void setZValue(int z);
    QSet<QString> usedImageHashSet() const;

    // One line for log messages.
    QString debug() const;

    static bool zValueSorterDesc(const Item* first, const Item* second);
    static bool zValueSorterAsc(const Item* first, const Item* second);
    // Widest first, by width / height of the size (1.0 for a size that is not positive).
    static bool aspectRatioSorter(const Item* first, const Item* second);

public Q_SLOTS:
    // Changes the position as well, since the corner moves when the item turns about its origin.
    void setRotation(double rotation);

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                     QVariant newValue);

private:
    QPointF mPos;
    // Negative until init or reading sets a real size; screenShot gives a null picture for it.
    QSizeF mSize = QSizeF(-1.0, -1.0);
    double mRotation = 0.0;
    // A fraction of the size, not a distance: (0, 0) is the top-left corner and (1, 1) the
    // bottom-right one.
    QPointF mRotationOrigin;
    // The index is the stacking order, so any change to the order here changes what covers what.
    QList<Item*> mItems;
    bool mGeometryLock = false;
    bool mIsMoving = false;
    bool mIsEditing = false;
    bool mIsResizing = false;
    bool mIsRotating = false;
    bool mIsShapeChanging = false;
    bool mIsVisible = false;
    // May be null. A replaced style is not deleted at once, because an undo step may still refer
    // to it.
    ItemStyle* mItemStyle = nullptr;
    bool mIsOutstanding = false;
    // Holds a useful index only while the item is edited; setIsEditing writes it at the start and
    // reads it at the end.
    int mIndexBeforeEditing = 0;
    // Empty until asked for: a random uuid is costly, and most items never need theirs.
    mutable QString mUuid;
};

