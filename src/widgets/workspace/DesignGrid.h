#pragma once

#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/GridGraphicsWidget.h"
#include "widgets/workspace/DesignDefinition.h"

#include <QList>

// The designs in a single column of thumbnails; hidden while there are none.
class DesignGrid : public GridGraphicsWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    explicit DesignGrid(QWidget *parent = nullptr);

    QList<DesignDefinition> designs() const { return mDesigns; }

    int gridCount() const override;
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *selected) const override;
    QString gridCaptionForIndex(int index) const override;

public Q_SLOTS:
    void refresh();

private:
    // A copy, so a new list never changes the cells under the grid's feet.
    QList<DesignDefinition> mDesigns;
};
