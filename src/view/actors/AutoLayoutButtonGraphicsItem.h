#pragma once

#include "app/DataTypes.h"
#include "model/persistence/PropertyObserver.h"
#include "view/actors/HoverGraphics.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class ControlActor;
class HoverableGraphicsPathItem;
class PreviewSheetGraphics;
class Project;
class Sheet;

// The automatic-layout row of one side of a sheet: previous and next ranked layout, the choice
// of all layouts and a layout with one more text box.
class AutoLayoutButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    AutoLayoutButtonGraphicsItem(ControlActor* actor, DataTypes::Location side);
    AutoLayoutButtonGraphicsItem(PreviewSheetGraphics* preview, DataTypes::Location side);
    ~AutoLayoutButtonGraphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void calculateLayouts();
    void updatePosition();
    void onSwitchLayout(bool next);
    void addTextToLayout();

    DataTypes::Location side() const { return mSide; }
    Sheet* sheet() const { return mSheet.data(); }
    int layoutKind() const { return mLayoutKind; }
    // The icons' enabling follows the ranking, so reading them brings a stale ranking up to date.
    HoverableGraphicsPathItem* nextIcon() const;
    HoverableGraphicsPathItem* previousIcon() const;
    HoverableGraphicsPathItem* allLayoutsIcon() const;
    HoverableGraphicsPathItem* addTextIcon() const;
    // The ranked layouts that still exist, best first.
    QList<Sheet*> rankedLayouts() const;
    const Sheet* currentLayout() const;

public Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                     QVariant newValue);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    AutoLayoutButtonGraphicsItem(Sheet* sheet, DataTypes::Location side, double iconSize);
    void applyEnabling();
    void recogniseCurrentLayout();
    void applyCurrentLayout();
    void invalidateLayouts();
    void ensureLayouts() const;

    QPointer<ControlActor> mOwnerActor;
    QPointer<Project> mProject;
    QPointer<Sheet> mSheet;
    QPointer<PreviewSheetGraphics> mOwnerPreview;
    int mLayoutKind = 0;
    DataTypes::Location mSide;
    HoverableGraphicsPathItem* mNext = nullptr;
    HoverableGraphicsPathItem* mPrevious = nullptr;
    HoverableGraphicsPathItem* mAllLayouts = nullptr;
    HoverableGraphicsPathItem* mAddText = nullptr;
    // Layout sheets belong to the theme pack, which a pack change may delete.
    QList<QPointer<Sheet>> mRankedLayouts;
    // Compared by address only.
    QPointer<Sheet> mCurrentLayout;
    double mIconSpacing = 0.0;
    bool mHasText = false;
    // Ranking a sheet against the whole pack is costly: a row nobody sees (most sheets of the
    // overview, every hidden control actor) ranks only when it is shown or asked.
    bool mLayoutsStale = true;
    // A recompute is queued for when the batch of changes that made the ranking stale is over.
    bool mRecomputeQueued = false;
    double mIconSize;
};
