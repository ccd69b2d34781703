#include "widgets/workspace/DrawingProjectWidget.h"

#include "app/UserDefault.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ZoomSlider.h"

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
    mDrawingView = new DrawingView(this);
    centre->addWidget(mDrawingView, 0, 1, 2, 1);
    centre->setColumnStretch(1, 1);
    centre->addWidget(mSideBar, 0, 2, 2, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mTitleBar);
    column->addLayout(centre, 1);
    column->addWidget(mToolBar);

    connect(mToolBar->zoomSlider(), &ZoomSlider::valueChanged, this, &DrawingProjectWidget::onZoomChanged);
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &DrawingProjectWidget::onPreviewDrawingModeChangedButton);
    if (project) {
        connect(project, &Project::longRunningProcessStarted, this, [this] { mLongRunningProcess = true; });
        connect(project, &Project::longRunningProcessFinished, this, [this] { mLongRunningProcess = false; });
    }
    updateComponents();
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

void DrawingProjectWidget::onZoomChanged(qreal zoomScale)
{
    if (mDrawingView)
        mDrawingView->onZoomChanged(zoomScale);
}

void DrawingProjectWidget::onPreviewDrawingModeChangedButton(bool on)
{
    // Queued: the roots and orbits react to the setting first.
    if (mDrawingView)
        QMetaObject::invokeMethod(mDrawingView, "onPreviewModeChanged", Qt::QueuedConnection, Q_ARG(bool, on));
    updateComponents();
}

void DrawingProjectWidget::onPrevSheetButtonClicked()
{
    switchSheet(-1);
}

void DrawingProjectWidget::onNextSheetButtonClicked()
{
    switchSheet(1);
}

void DrawingProjectWidget::switchSheet(int step)
{
    Project* owner = project();
    if (!owner)
        return;
    const SheetList sheets = owner->sheets();
    const int index = int(sheets.indexOf(owner->currentSheet())) + step;
    if (index < 0 || index >= int(sheets.size()))
        return;
    owner->setCurrentSheet(sheets.at(index));
    if (mDrawingView)
        mDrawingView->adjustGeometry(false);
}

void DrawingProjectWidget::updateComponents()
{
    mTitleBar->setPreviewButtonActive(UserDefault::instance()->_previewDrawingMode());
}

void DrawingProjectWidget::updateSidebar()
{
    mSideBar->update();
}
