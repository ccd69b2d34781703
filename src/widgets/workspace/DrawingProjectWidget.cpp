#include "widgets/workspace/DrawingProjectWidget.h"

#include "view/scene/DrawingView.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

DrawingProjectWidget::DrawingProjectWidget(Project* project, QWidget* parent)
    : ProjectWidget(project, parent)
    , mTitleBar(new TitleBar(this))
    , mToolBar(new ToolBar(this))
    , mSideBar(new DrawingProjectWidgetSideBar(this))
    , mItemClipboardColumn(new QStackedWidget(this))
{
    mItemClipboardColumn->setFixedWidth(ItemClipboardWidget::kWidthWithoutItems);

    auto* centre = new QGridLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(mItemClipboardColumn, 0, 0, 2, 1);
    centre->setColumnStretch(1, 1);
    centre->addWidget(mSideBar, 0, 2, 2, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mTitleBar);
    column->addLayout(centre, 1);
    column->addWidget(mToolBar);
}

DrawingProjectWidget::~DrawingProjectWidget() = default;

DrawingView* DrawingProjectWidget::drawingView() const
{
    return mDrawingView;
}

GraphicsScene* DrawingProjectWidget::graphicsScene() const
{
    return mDrawingView ? mDrawingView->graphicsScene() : nullptr;
}
