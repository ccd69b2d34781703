/*
 * Builds and maintains the captions, layout buttons and automatic-layout rows of one sheet as
 * child items. Nothing is built until the actor becomes visible or a control is asked for; both
 * paths go through ensureControls to makeControls. After that, project signals drive the updates:
 * captions are rebuilt, while buttons and rows are kept and only shown, hidden or moved. A change
 * of editing state that arrives before the build is remembered in mEditingShown and applied when
 * the controls are made.
 */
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
    // Qt skips paint for an item with this flag, so the empty override below exists only because
    // the method must be implemented.
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    if (Project* project = mProject.data()) {
        connect(project, &Project::pageNumberStringsChanged, this, &ControlActor::updateSheetCaptions);
        // Rebuilt once the project has finished the change that announced itself.
        connect(project, &Project::orientationChanged, this, &ControlActor::updateSheetCaptions, Qt::QueuedConnection);
        connect(project, &Project::longRunningProcessFinished, this, &ControlActor::updateSheetCaptions,
                Qt::QueuedConnection);
        connect(project, &PropertyObserver::propertyDidChange, this, &ControlActor::onPropertyDidChange);
    }
}

ControlActor::~ControlActor() = default;

void ControlActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

QMap<DataTypes::Location, ButtonGraphicsItem*> ControlActor::layoutButtons() const
{
    ensureControls();
    return mButtons;
}

QMap<DataTypes::Location, AutoLayoutButtonGraphicsItem*> ControlActor::autoLayoutButtons() const
{
    ensureControls();
    return mAutoLayoutButtons;
}

// The returned map is a copy, but its items belong to the actor. The next makeCaptions deletes
// them, so don't keep the pointers across a caption update.
QMap<DataTypes::Location, SheetDescGraphicsItem*> ControlActor::captions() const
{
    ensureControls();
    return mCaptions;
}

QVariant ControlActor::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The scene's polish reports new items as shown even under a hidden ancestor.
    if (change == ItemVisibleHasChanged && value.toBool() && isVisible())
        ensureControls();
    return SheetActor::itemChange(change, value);
}

// Const so that the getters can build on demand; the cast is confined to this one call.
void ControlActor::ensureControls() const
{
    if (!mControlsMade)
        const_cast<ControlActor*>(this)->makeControls();
}

void ControlActor::makeControls()
{
    // Set before anything is built, so that a nested call of ensureControls returns instead of
    // building a second set.
    mControlsMade = true;
    // Made ahead of the scene check, so a scene without the editor context still gets its
    // captions, but no buttons or rows.
    makeCaptions();
    GraphicsScene* scene = graphicsScene();
    if (!scene || scene->paintContextType() != PaintContextEditor)
        return;
    SheetGraphics* view = sheetGraphics();
    Sheet* sheet = view ? view->sheet() : nullptr;
    // The sheet decides which controls exist. Without a sheet the list is empty and none are made.
    const QList<int> codes = sheet ? sheet->layoutButtons() : QList<int>();
    // Codes 0 to 2 are the switchers for left, whole sheet and right; 3 to 5 are the automatic
    // rows in the same order. A sheet listing 0, 2 and 4 gets two switchers and one whole-sheet
    // row.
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
        // Walking the table rather than the sheet's list makes each control at most once, even if
        // a code is repeated, and ignores unknown codes.
        if (!codes.contains(control.code))
            continue;
        if (control.automatic)
            mAutoLayoutButtons.insert(control.side, new AutoLayoutButtonGraphicsItem(this, control.side));
        else
            mButtons.insert(control.side, new ButtonGraphicsItem(this, control.side));
    }
    // New items start out visible, so the current project and editing state has to be applied to
    // them here.
    applyVisibility(mEditingShown);
    updateSheetPositions();
}

void ControlActor::showPopover(DataTypes::Location side)
{
    ensureControls();
    // QMap::value yields null for a side without a switcher.
    if (ButtonGraphicsItem* button = mButtons.value(side))
        button->openLayoutSwitcher();
}

// Switchers and automatic rows exclude each other: with automatic layout active only rows can
// show, otherwise only switchers. Read-only or editing hides both. Without a project both flags
// are false, so the switchers show unless editing.
void ControlActor::applyVisibility(bool editing)
{
    mEditingShown = editing;
    const bool automatic = mProject && mProject->autoLayoutActive();
    const bool readOnly = mProject && mProject->isItemReadOnly();
    for (ButtonGraphicsItem* button : std::as_const(mButtons))
        button->setVisible(!automatic && !readOnly && !editing);
    for (AutoLayoutButtonGraphicsItem* row : std::as_const(mAutoLayoutButtons))
        row->setVisible(automatic && !readOnly && !editing);
}

// Passes false, which also overwrites the remembered editing state.
void ControlActor::updateButtonsVisibillity()
{
    applyVisibility(false);
}

void ControlActor::updateSheetCaptions()
{
    // Captions not made yet are made with the sheet's state of then.
    if (mControlsMade)
        makeCaptions();
}

void ControlActor::makeCaptions()
{
    updateSheetPositions();
    // The old items are deleted before the map is cleared, since it holds the only list of them.
    // Without a sheet the captions simply go and none replace them.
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

// Moves buttons and rows only; captions are not touched here.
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
        // The key is acted on only when this actor's own project announces it, and the method ends
        // here either way.
        if (property == static_cast<PropertyObserver*>(mProject.data()))
            updateButtonsVisibillity();
        return;
    }
    if (propertyKey == PropertyKeys::isEditing) {
        // Unlike the key above, this one is taken from whichever object announces it through the
        // project's signal.
        applyVisibility(newValue.toBool());
        updateSheetPositions();
    }
}
