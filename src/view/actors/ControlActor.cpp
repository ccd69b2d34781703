#include "view/actors/ControlActor.h"

#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/actors/ButtonGraphicsItem.h"
#include "view/actors/SheetDescGraphicsItem.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

ControlActor::ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
    , mProject(scene ? scene->project() : nullptr)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    updateSheetCaptions();
    if (mProject) {
        connect(mProject, &Project::pageNumberStringsChanged, this, &ControlActor::updateSheetCaptions);
        // Rebuilt once the project has finished the change that announced itself.
        connect(mProject, &Project::orientationChanged, this, &ControlActor::updateSheetCaptions, Qt::QueuedConnection);
        connect(mProject, &Project::longRunningProcessFinished, this, &ControlActor::updateSheetCaptions,
                Qt::QueuedConnection);
        connect(mProject, &PropertyObserver::propertyDidChange, this, &ControlActor::onPropertyDidChange);
    }
    if (!scene || scene->paintContextType() != PaintContextEditor)
        return;
    Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    const QList<int> codes = sheet ? sheet->layoutButtons() : QList<int>();
    const struct {
        int code;
        bool automatic;
        DataTypes::Location side;
    } controls[] = {
        {1, false, DataTypes::LocationSheet},
        {0, false, DataTypes::LocationLeft},
        {2, false, DataTypes::LocationRight},
        {4, true, DataTypes::LocationSheet},
        {3, true, DataTypes::LocationLeft},
        {5, true, DataTypes::LocationRight},
    };
    for (const auto& control : controls) {
        if (!codes.contains(control.code))
            continue;
        if (control.automatic)
            mAutoLayoutButtons.insert(control.side, new AutoLayoutButtonGraphicsItem(this, control.side));
        else
            mButtons.insert(control.side, new ButtonGraphicsItem(this, control.side));
    }
    updateButtonsVisibillity();
}

ControlActor::~ControlActor() = default;

void ControlActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void ControlActor::showPopover(DataTypes::Location side)
{
    if (ButtonGraphicsItem* button = mButtons.value(side))
        button->openLayoutSwitcher();
}

void ControlActor::applyVisibility(bool editing)
{
    const bool automatic = mProject && mProject->autoLayoutActive();
    const bool readOnly = mProject && mProject->isItemReadOnly();
    for (ButtonGraphicsItem* button : std::as_const(mButtons))
        button->setVisible(!automatic && !readOnly && !editing);
    for (AutoLayoutButtonGraphicsItem* row : std::as_const(mAutoLayoutButtons))
        row->setVisible(automatic && !readOnly && !editing);
}

void ControlActor::updateButtonsVisibillity()
{
    applyVisibility(false);
}

void ControlActor::updateSheetCaptions()
{
    updateSheetPositions();
    qDeleteAll(mCaptions);
    mCaptions.clear();
    SheetGraphics* view = sheetGraphics();
    Sheet* sheet = view ? view->sheet() : nullptr;
    if (sheet) {
        const QMap<DataTypes::Location, QString> descriptions = sheet->pageDescriptions();
        for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it)
            mCaptions.insert(it.key(), new SheetDescGraphicsItem(this, it.key(), it.value()));
    }
    update();
}

void ControlActor::updateSheetPositions()
{
    for (ButtonGraphicsItem* button : std::as_const(mButtons))
        button->updatePosition();
    for (AutoLayoutButtonGraphicsItem* row : std::as_const(mAutoLayoutButtons))
        row->updatePosition();
}

void ControlActor::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                       QVariant newValue)
{
    Q_UNUSED(oldValue);
    if (propertyKey == PropertyKeys::autoLayoutActive) {
        if (property == static_cast<PropertyObserver*>(mProject))
            updateButtonsVisibillity();
        return;
    }
    if (propertyKey == PropertyKeys::isEditing) {
        applyVisibility(newValue.toBool());
        updateSheetPositions();
    }
}
