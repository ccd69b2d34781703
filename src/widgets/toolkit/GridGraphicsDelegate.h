#pragma once

class GridDelegateItem;

// The data source of a GridGraphics: how many cells, each cell, and what a click on one means.
class GridGraphicsDelegate
{
public:
    virtual ~GridGraphicsDelegate() = default;

    virtual int gridCount() const { return 0; }
    // A new cell for the index (the grid takes it over); *selected is set when it comes up selected.
    virtual GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *selected) const
    {
        (void)index;
        (void)selected;
        return nullptr;
    }
    virtual void gridDidClickOnIndex(int index) { (void)index; }
};
