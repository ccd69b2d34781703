/*
 * Shows the designs of DesignManager in a grid and acts as that grid's delegate. Each
 * designsChanged signal copies the list anew, rebuilds the grid and hides the widget if the list
 * is empty.
 */
#include "widgets/workspace/DesignGrid.h"

#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/DesignGridItem.h"
#include "widgets/workspace/DesignManager.h"

DesignGrid::DesignGrid(QWidget *parent)
    : GridGraphicsWidget(this, parent)
{
    mGrid->setPolicy(275, 1, 1, 1.0, 275);
    mGrid->setFeatures(false, false, false);
    mGrid->setSelectionMode(GridGraphics::SelectionSingle);
    refresh();
    connect(DesignManager::instance(), &DesignManager::designsChanged, this, &DesignGrid::refresh);
}

int DesignGrid::gridCount() const
{
    return int(mDesigns.size());
}

GridDelegateItem *DesignGrid::gridCreateDelegateItemForIndex(int index, bool *selected) const
{
    Q_UNUSED(selected);
    // value() yields an empty design for an index out of range.
    return new DesignGridItem(index, mGrid, mDesigns.value(index), nullptr);
}

QString DesignGrid::gridCaptionForIndex(int index) const
{
    return mDesigns.value(index).title;
}

void DesignGrid::refresh()
{
    // The delegate methods read mDesigns, so it is replaced before the grid refreshes.
    mDesigns = DesignManager::instance()->designs();
    mGrid->refresh(true);
    setVisible(!mDesigns.isEmpty());
}
