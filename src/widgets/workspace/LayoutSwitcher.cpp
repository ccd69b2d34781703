/*
 * Puts two grids of layouts behind two tabs and keeps the tabs, the filter and the save button in
 * step with them. A click on a tab goes through showTab(), which sets both the checked state and
 * the visible grid. A filter choice goes to both grids at once, and saving switches to the user's
 * own grid before asking it to add the layout. The constructor has to connect the filter before it
 * sets the first value, since that value is what fills the grids.
 */
#include "widgets/workspace/LayoutSwitcher.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/workspace/FilterButtonToggle.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

// Both grids receive the same project and element type and differ only in the pack they read from.
// The project may be null; the filter, the own tab and the save button are then all shown.
LayoutSwitcher::LayoutSwitcher(Project* project, ThemePack::ThemePackElementType elementType, QWidget* parent)
    : QWidget(parent)
    , mElementType(elementType)
{
    // The tab texts are fixed and stay as they are in every language.
    mChooseTab = new FlatImageButton(QStringLiteral("Layout wählen"), this);
    mOwnTab = new FlatImageButton(QStringLiteral("Eigene Layouts"), this);
    for (FlatImageButton* tab : {mChooseTab, mOwnTab}) {
        tab->setObjectName(QStringLiteral("switchButton"));
        tab->setCheckable(true);
    }
    mFilter = new FilterButtonToggle(this);
    mFilter->setObjectName(QStringLiteral("filterButton"));
    mStack = new QStackedWidget(this);
    mMasterGrid = new LayoutSwitcherGrid(project, LayoutSwitcherGrid::MasterThemePack, elementType, mStack);
    mOwnGrid = new LayoutSwitcherGrid(project, LayoutSwitcherGrid::LayoutThemePack, elementType, mStack);
    mStack->addWidget(mMasterGrid);
    mStack->addWidget(mOwnGrid);
    mSaveButton = new FlatImageButton(tr("Save as Layout"), this);

    auto* tabs = new QHBoxLayout();
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    tabs->addWidget(mChooseTab);
    tabs->addWidget(mOwnTab);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tabs);
    layout->addWidget(mFilter);
    layout->addWidget(mStack, 1);
    layout->addWidget(mSaveButton);

    // The button and its grid are paired in these two connections, so a further tab needs its own
    // pair here.
    connect(mChooseTab, &QPushButton::clicked, this, [this]() { showTab(mChooseTab, mMasterGrid); });
    connect(mOwnTab, &QPushButton::clicked, this, [this]() { showTab(mOwnTab, mOwnGrid); });
    // Must stay ahead of setFilter(0) at the end of the constructor, or the first signal is missed
    // and both grids start unfilled.
    connect(mFilter, &FilterButtonToggle::filterSelected, this, &LayoutSwitcher::onFilterSelected);
    connect(mSaveButton, &QPushButton::clicked, this, &LayoutSwitcher::onSaveLayout);

    const bool autoLayout = project && project->autoLayoutActive();
    const Product* product = project ? project->product() : nullptr;
    const bool photoProduct = product && (product->isPhotoPrint() || product->isPhotoStrip());
    // Under auto layout the grids ignore the filter value when they build their lists, so the
    // buttons would have no effect there. Hiding them does not stop the initial setFilter(0) from
    // filling the grids.
    mFilter->setVisible(!autoLayout && !photoProduct);
    mOwnTab->setVisible(!autoLayout);
    mSaveButton->setVisible(!autoLayout);

    showTab(mChooseTab, mMasterGrid);
    // Fills both grids through the filter's signal.
    mFilter->setFilter(0);
}

LayoutSwitcher::~LayoutSwitcher() = default;

// The tabs are checkable but belong to no exclusive group, so the checks are set by hand. A click
// on the tab that is already active makes Qt uncheck it, and setting it again here keeps it
// marked.
void LayoutSwitcher::showTab(FlatImageButton* tab, LayoutSwitcherGrid* grid)
{
    mChooseTab->setChecked(false);
    mOwnTab->setChecked(false);
    tab->setChecked(true);
    mStack->setCurrentWidget(grid);
}

void LayoutSwitcher::onFilterSelected(int index)
{
    // The hidden grid is filtered as well, so changing tabs needs no refill and both show the same
    // choice.
    mMasterGrid->setFilter(index);
    mOwnGrid->setFilter(index);
}

void LayoutSwitcher::onSaveLayout()
{
    // Switching first brings the own grid into view, so the user can see the new layout appear
    // there.
    showTab(mOwnTab, mOwnGrid);
    mOwnGrid->onAddLayout();
}
