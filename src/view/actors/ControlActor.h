#pragma once

#include "app/DataTypes.h"
#include "model/persistence/PropertyObserver.h"
#include "view/actors/SheetActor.h"

#include <QMap>
#include <QVariant>

class AutoLayoutButtonGraphicsItem;
class ButtonGraphicsItem;
class Project;
class SheetDescGraphicsItem;

// The sheet's layer for controls that lie above its items: the page captions over the sheet,
// the layout switchers or automatic-layout rows under it, and the toasts shown over single boxes.
class ControlActor : public SheetActor
{
    Q_OBJECT

public:
    ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ControlActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Opens the layout switcher of that side as a click on its button would; nothing without one.
    void showPopover(DataTypes::Location side);
    void updateButtonsVisibillity();

    QMap<DataTypes::Location, ButtonGraphicsItem*> layoutButtons() const { return mButtons; }
    QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> autoLayoutButtons() const { return mAutoLayoutButtons; }
    QMap<DataTypes::Location, SheetDescGraphicsItem*> captions() const { return mCaptions; }

public Q_SLOTS:
    void updateSheetCaptions();
    void updateSheetPositions();

private Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                     QVariant newValue);

private:
    void applyVisibility(bool editing);

    QMap<DataTypes::Location, ButtonGraphicsItem*> mButtons;
    QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> mAutoLayoutButtons;
    QMap<DataTypes::Location, SheetDescGraphicsItem*> mCaptions;
    Project* mProject = nullptr;
};
