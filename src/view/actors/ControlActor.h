#pragma once

#include "app/DataTypes.h"
#include "model/persistence/PropertyObserver.h"
#include "view/actors/SheetActor.h"

#include <QMap>
#include <QPointer>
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

    // Made when the actor is first shown or one of these is first asked for.
    QMap<DataTypes::Location, ButtonGraphicsItem*> layoutButtons() const;
    QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> autoLayoutButtons() const;
    QMap<DataTypes::Location, SheetDescGraphicsItem*> captions() const;

public Q_SLOTS:
    void updateSheetCaptions();
    void updateSheetPositions();

private Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                     QVariant newValue);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void applyVisibility(bool editing);
    // The overview shows every sheet with its actor hidden: its controls wait until shown.
    void ensureControls() const;
    void makeControls();
    void makeCaptions();

    QMap<DataTypes::Location, ButtonGraphicsItem*> mButtons;
    QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> mAutoLayoutButtons;
    QMap<DataTypes::Location, SheetDescGraphicsItem*> mCaptions;
    // The controls may be made after the project has gone.
    QPointer<Project> mProject;
    bool mControlsMade = false;
    // The editing state the buttons were last shown for.
    bool mEditingShown = false;
};
