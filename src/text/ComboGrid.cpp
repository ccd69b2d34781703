/*
 * Lets the user pick one resource id, through a combo box or switch for the group and a grid for
 * the definition within it. mId holds the choice and mCurrentGroup feeds the grid's delegate
 * methods, so the group has to be set before the grid is refreshed. Calls to setId rebuild the
 * combo box and stay silent, while user input goes through the slots or gridDidClickOnIndex, which
 * change mId directly and emit idChanged when a real id was chosen.
 */
#include "text/ComboGrid.h"

#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/ResourcePixmapGridItem.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QGraphicsScene>
#include <QIcon>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString kMixedId = QStringLiteral("--");
// Its resources belong to other features and are never offered here.
const QString kHiddenGroupId = QStringLiteral("stool");

} // namespace

ComboGrid::ComboGrid(const QString &title, ResourceFactory::Type type, bool switchMode, QWidget *parent)
    : StyleAbleWidget(parent)
    , mTitle(title)
    , mType(type)
{
    // Created without a parent; adding it to the layout below hands it to this widget.
    mComboBox = new ComboBox(nullptr);
    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mGrid = new GridGraphics(mView, this);

    mView->setAlignment(Qt::AlignCenter);
    mView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mView->setScene(mScene);
    mScene->addItem(mGrid);

    mGrid->setFeatures(false, false, false);
    mGrid->setSelectionMode(GridGraphics::SelectionSingle);
    mGrid->setPolicy(41, 3, 3, 1.0, 41);
    mGrid->setSpacing(QPointF(1, 1));
    mGrid->setViewportInsets(QPointF(0, 0));
    mGrid->mAdjustViewHeight = true;

    mSwitch = new SwitchCheckBox(title, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mLabel = new QLabel(title, this);
    layout->addWidget(mLabel);
    layout->addWidget(mComboBox);
    layout->addWidget(mSwitch);
    layout->addWidget(mView);

    // Whatever the default id is, the first setId must rebuild everything.
    mId = QStringLiteral("init");
    setId(defaultId());

    // The activated signal comes from user interaction only, so setCurrentIndex in code does not
    // reach onComboChanged.
    connect(mComboBox, QOverload<int>::of(&QComboBox::activated), this, &ComboGrid::onComboChanged);
    connect(mSwitch, &QCheckBox::stateChanged, this, &ComboGrid::onCheckBoxChanged);
    mView->setAcceptDrops(false);

    mLabel->setVisible(!switchMode);
    mComboBox->setVisible(!switchMode);
    mSwitch->setVisible(switchMode);
}

QString ComboGrid::defaultId() const
{
    return ResourceFactory::instance()->defaultGroup(mType).id;
}

void ComboGrid::comboAddGroup(const ResourceFactory::Group &group)
{
    mComboBox->addItem(QIcon(), group.name, group.id);
}

void ComboGrid::setId(const QString &id)
{
    if (id == mId)
        return;
    // Changing the switch below emits stateChanged, which without this flag would be handled as
    // user input and overwrite mId. The scope guard clears the flag on the early return as well.
    mUpdating = true;
    const auto done = qScopeGuard([this] { mUpdating = false; });
    mComboBox->clear();
    mId = id;

    // Combo index to select; -1 means that no entry has matched the id so far.
    int target = -1;
    // The mixed entry is added ahead of the default one, and only if the combo box is in use. In
    // switch mode it is left out, which keeps the indexes that onCheckBoxChanged relies on.
    if (id == kMixedId) {
        target = 0;
        // isVisibleTo: the picker itself may not be shown yet.
        if (mComboBox->isVisibleTo(this))
            mComboBox->addItem(QIcon(), kMixedId, kMixedId);
    } else if (id == defaultId()) {
        target = 0;
    }

    const ResourceFactory *factory = ResourceFactory::instance();
    const ResourceFactory::Group defaultGroup = factory->defaultGroup(mType);
    bool hasDefaultItem = false;
    if (!defaultGroup.id.isEmpty() || !defaultGroup.name.isEmpty()) {
        comboAddGroup(defaultGroup);
        hasDefaultItem = true;
    }

    for (const ResourceFactory::Group &group : factory->groups(mType)) {
        if (group.id == kHiddenGroupId)
            continue;
        comboAddGroup(group);
        if (target != -1)
            continue;
        // The id names a definition, not a group, so each offered group is searched until one
        // contains it; later groups are still added to the combo box.
        for (const ResourceFactory::Definition *definition : group.definitions) {
            if (definition->id == id) {
                mCurrentGroup = group;
                // The group was just appended, so its index is the count minus one: with a default
                // entry and one group before it, the count is 3 and the target 2.
                target = mComboBox->count() - 1;
                break;
            }
        }
    }

    if (hasDefaultItem && target == -1) {
        mView->hide();
        return;
    }
    mComboBox->setCurrentIndex(target);
    // With a default entry, target 0 means default or mixed: the grid is hidden and the switch is
    // off. A match in a group gives 1 or more and turns both on.
    const bool showGrid = !hasDefaultItem || target > 0;
    mView->setVisible(showGrid);
    mSwitch->setChecked(showGrid);
    mGrid->refresh(false);
}

int ComboGrid::gridCount() const
{
    return int(mCurrentGroup.definitions.size());
}

GridDelegateItem *ComboGrid::gridCreateDelegateItemForIndex(int index, bool *selected) const
{
    // An index out of range yields null from value(), so no item is made for it.
    const ResourceFactory::Definition *definition = mCurrentGroup.definitions.value(index);
    if (!definition)
        return nullptr;
    auto *item = new ResourcePixmapGridItem(index, mGrid, definition->fullThumbFileName(), nullptr);
    if (selected && definition->id == mId)
        *selected = true;
    return item;
}

void ComboGrid::gridDidClickOnIndex(int index)
{
    const ResourceFactory::Definition *definition = mCurrentGroup.definitions.value(index);
    if (!definition)
        return;
    // Set directly rather than through setId, as the group stays the same and nothing needs
    // rebuilding.
    mId = definition->id;
    emitIdChanged();
}

void ComboGrid::emitIdChanged()
{
    Q_EMIT idChanged();
}

void ComboGrid::onComboChanged()
{
    if (mUpdating)
        return;
    const QString data = mComboBox->itemData(mComboBox->currentIndex()).toString();
    // Mixed stands for no single value, so choosing it hides the grid and emits nothing.
    if (data == kMixedId) {
        mView->hide();
        mId = kMixedId;
        return;
    }
    if (data == defaultId()) {
        mView->hide();
        mId = data;
        emitIdChanged();
        return;
    }
    mCurrentGroup = ResourceFactory::instance()->group(mType, data);
    // An empty group has no first definition to take, so mId keeps its former value and no signal
    // is sent.
    if (mCurrentGroup.definitions.isEmpty()) {
        mView->hide();
        return;
    }
    // Choosing a group selects its first definition at once, so mId names a definition even before
    // the grid is clicked.
    mId = mCurrentGroup.definitions.first()->id;
    mView->show();
    mGrid->refresh(false);
    emitIdChanged();
}

void ComboGrid::onCheckBoxChanged()
{
    if (mUpdating)
        return;
    // Index 0 is the default entry and 1 the first offered group. The slot is called by hand
    // because setCurrentIndex does not emit activated.
    mComboBox->setCurrentIndex(mSwitch->isChecked() ? 1 : 0);
    onComboChanged();
}
