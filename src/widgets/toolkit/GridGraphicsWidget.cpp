#include "widgets/toolkit/GridGraphicsWidget.h"

#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QGraphicsScene>
#include <QHBoxLayout>

GridGraphicsWidget::GridGraphicsWidget(GridGraphicsDelegate *delegate, QWidget *parent)
    : QWidget(parent)
{
    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mGrid = new GridGraphics(mView, delegate);
    mView->setScene(mScene);
    mScene->addItem(mGrid);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView);
}

// The scene, a child object, takes the grid with it after the view, a child widget, is gone;
// the grid holds the view only weakly.
GridGraphicsWidget::~GridGraphicsWidget() = default;
