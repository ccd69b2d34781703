#pragma once

#include "text/ResourceFactory.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QList>
#include <QPointer>

class AutoScrollGraphicsView;
class BorderImageItemStyle;
class GridGraphics;
class NonHideAbleSideBarContainerWidget;
class QGraphicsScene;

// The frames of the group that the first selected framed box's frame belongs to; a click gives
// every selected framed box the clicked frame in one undo step.
class BorderImagePropertyWidget : public PropertyWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    explicit BorderImagePropertyWidget(QWidget* parent = nullptr);
    ~BorderImagePropertyWidget() override;

    int gridCount() const override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    void gridDidClickOnIndex(int index) override;

    // The edited styles that still live, in selection order.
    QList<BorderImageItemStyle*> editedStyles() const;
    const ResourceFactory::Group& group() const { return mGroup; }
    GridGraphics* grid() const { return mGrid; }
    AutoScrollGraphicsView* view() const { return mView; }

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QPointer<BorderImageItemStyle>> mStyles;
    QPointer<BorderImageItemStyle> mFirstStyle;
    const ResourceFactory::Definition* mDefinition = nullptr;
    ResourceFactory::Group mGroup;

    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
    AutoScrollGraphicsView* mView = nullptr;
    QGraphicsScene* mScene = nullptr;
    GridGraphics* mGrid = nullptr;
};
