#pragma once

#include "edit/GeometryChangeConstraints.h"
#include "model/persistence/PropertyObserver.h"
#include "view/actors/GraphicsObject.h"
#include "view/actors/HoverGraphics.h"

#include <QList>
#include <QFont>
#include <QPainterPath>
#include <QPointer>

class ClearContentButton;
class GeometryChanger;
class GraphicsScene;
class Item;
class ItemGraphicsEffect;
class MagnetDefinition;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class SheetGraphics;
class SheetOrbit;
class WarningOverlayGraphics;
struct PaintContext;

// The view of one model item in one scene. The item's style paints the box and calls back the
// view's content and warning hooks, which the view kinds fill in. Interactive moves, resizes and
// rotations run through a GeometryChanger that asks the view's hooks and applies through it.
class ItemGraphics : public GraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    // Shared by every text kind, groups and calendar views: tell them apart with qobject_cast.
    enum { Type = UserType + 1 };

    ItemGraphics(Item* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ItemGraphics() override;

    int type() const override { return Type; }
    Item* item() const;
    GraphicsScene* graphicsScene() const;
    SheetGraphics* sheetGraphics() const;
    SheetOrbit* sheetOrbit() const;
    WarningOverlayGraphics* warningOverlay() const { return mWarningOverlay; }
    ItemGraphicsEffect* itemGraphicsEffect() const { return mEffect; }
    ClearContentButton* clearContentButton() const { return mClearContentButton; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual bool canStartGeometryChange(QGraphicsSceneMouseEvent* event) const;
    virtual bool canDoSpecialContentMove() const;
    virtual void handleDropEvent(QGraphicsSceneDragDropEvent* event);
    virtual bool handleMouseMoveGeometryChange(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event);
    virtual bool handleKeyPressGeometryChange(QGraphicsItem* initiator, QKeyEvent* event);
    virtual void beginGeometryChanges(GeometryChanger* changer);
    virtual int geometryChangeAction(GeometryChanger* changer) const;
    virtual GeometryChangeConstraints geometryChangeConstraints(GeometryChanger* changer) const;
    virtual QPointF geometryChangeVector(GeometryChanger* changer) const;
    virtual QRectF geometryChangeRect(GeometryChanger* changer) const;
    virtual void applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect);
    virtual void setupMagnetDefinition(MagnetDefinition* definition);
    virtual void paintContent(const PaintContext& context);
    virtual void paintWarning(const PaintContext& context) const;
    virtual void clearItemEffectCache();
    virtual bool paintItemHovering() const;
    virtual void checkItemIsOutstandingVisibility() const;
    virtual void paintInfoText(const PaintContext& context, const QString& text);
    // The label's font: 7 pixels, smaller down to 2 while the text is wider than the box allows.
    static QFont infoTextFont(const QString& text, double boxWidth);
    // The hover actor reports the pointer entering and leaving the box.
    void setHovering(bool hovering, bool* changed = nullptr) override;
    virtual void updateButtons();
    virtual void checkItemIsOutstanding();

    double viewportRotation(QPointF* center = nullptr) const;
    qreal mmScaledToDevice(qreal mm) const;

    GeometryChanger* geometryChanger() const;
    void createGeometryChanger(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event);
    void setGeometryChanger(GeometryChanger* changer);
    void finishGeometryChanges();
    void notifyMagnetActor(MagnetDefinition* definition);
    void triggerShadowUpdate(const char* reason = nullptr);

public Q_SLOTS:
    virtual void setEditing(bool editing, const QPointF& hitPos = QPointF(), bool doubleClick = false);
    void notifySelectionActor(bool selected);
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                     QVariant newValue);
    void onScaleChanged();
    void onSheetScaleChanged(qreal scale);
    void onPreviewDrawingModeChanged();
    virtual void onLongRunningProcessFinished();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QMetaObject::Connection mSheetScaleConnection;
    friend class ClearContentButton;
    // The hover actor owns the button as its graphics child and may delete it first.
    void forgetClearContentButton(ClearContentButton* button);
    void deleteRetiredButtons();
    void readGeometryFromModel();
    void repaintAround();
    void retireClearContentButton();

    QPointer<GraphicsScene> mScene;
    WarningOverlayGraphics* mWarningOverlay = nullptr;
    QPointer<Item> mItem;
    QPointer<GeometryChanger> mGeometryChanger;
    ItemGraphicsEffect* mEffect = nullptr;
    ClearContentButton* mClearContentButton = nullptr;
    // Hidden buttons waiting for the next event-loop turn: a click on the button may be what
    // removed it, and the button is still inside its press handler then.
    QList<ClearContentButton*> mRetiredButtons;
};
