#include "widgets/workspace/DrawingProjectWidget.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ToolbarCartWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

DrawingProjectWidget::DrawingProjectWidget(Project* project, QWidget* parent)
    : ProjectWidget(project, parent)
    , mTitleBar(new TitleBar(this))
    , mToolBar(new ToolBar(this))
    , mSideBar(new DrawingProjectWidgetSideBar(this))
    , mDetailNavigator(new NavigationWidget(this))
    , mItemClipboardColumn(new QStackedWidget(this))
{
    mItemClipboardColumn->setFixedWidth(ItemClipboardWidget::kWidthWithoutItems);
    // In no layout: the side bar shows it as its Details page.
    mDetailNavigator->hide();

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

    if (DocumentManager::isInitialized()) {
        mToolBar->setAddSheetMenu(DocumentManager::instance()->actionHandler()->addSheetContextMenu());
        // A selection of many boxes changes once per box: one update once the changes settle.
        auto* editMenuUpdate = new QTimer(this);
        editMenuUpdate->setSingleShot(true);
        editMenuUpdate->setInterval(0);
        connect(editMenuUpdate, &QTimer::timeout, this, [this] {
            DocumentManager* manager = DocumentManager::instance();
            if (manager->activeProject() == this->project())
                manager->actionHandler()->updateEditMenu();
        });
        if (GraphicsScene* scene = graphicsScene()) {
            const auto schedule = [editMenuUpdate] { editMenuUpdate->start(); };
            connect(scene, &QGraphicsScene::selectionChanged, editMenuUpdate, schedule);
            connect(scene, &GraphicsScene::displayModeChanged, editMenuUpdate, schedule);
            connect(scene, &GraphicsScene::editItemGraphicsChanged, editMenuUpdate, schedule);
        }
    }

    connect(mToolBar->zoomSlider(), &ZoomSlider::valueChanged, this, &DrawingProjectWidget::onZoomChanged);
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &DrawingProjectWidget::onPreviewDrawingModeChangedButton);
    if (GraphicsScene* scene = graphicsScene()) {
        if (OverviewDisplayGraphics* overview = scene->overviewDisplayGraphics())
            connect(overview, &OverviewDisplayGraphics::displaySheet, this, &DrawingProjectWidget::onDisplaySheet);
    }
    if (project) {
        connect(project, &Project::longRunningProcessStarted, this, &DrawingProjectWidget::onLongRunningProcessStarted);
        connect(project, &Project::longRunningProcessFinished, this,
                &DrawingProjectWidget::onLongRunningProcessFinished);
    }
    updateComponents();
}

DrawingProjectWidget::~DrawingProjectWidget()
{
    cleanupAllLayoutSwitcher();
    // The project selector belongs to the document manager; a workspace only hosts it.
    const QList<ProjectSelector*> selectors = findChildren<ProjectSelector*>();
    for (ProjectSelector* selector : selectors) {
        selector->hide();
        selector->setParent(nullptr);
    }
    // The side bar gives its pages back when it goes; the Details navigator is ours.
    delete mSideBar;
    mSideBar = nullptr;
    delete mDetailNavigator.data();
}

NavigationWidget* DrawingProjectWidget::obtainDetailNavigator() const
{
    return mDetailNavigator;
}

DrawingView* DrawingProjectWidget::drawingView() const
{
    return mDrawingView;
}

GraphicsScene* DrawingProjectWidget::graphicsScene() const
{
    return mDrawingView ? mDrawingView->graphicsScene() : nullptr;
}

void DrawingProjectWidget::displaySheet(Sheet* sheet, const QList<Item*>& items)
{
    Project* owner = project();
    if (!owner || !sheet || !owner->sheets().contains(sheet))
        return;
    owner->setCurrentSheet(sheet);
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    scene->setDisplayMode(DisplayModeSheet, true);
    if (mDrawingView)
        mDrawingView->adjustGeometry(false);
    scene->selectItems(items);
}

void DrawingProjectWidget::onDisplaySheet(Sheet* sheet)
{
    displaySheet(sheet, {});
}

void DrawingProjectWidget::onLongRunningProcessStarted(QString processText)
{
    if (mLongRunningProcess)
        return;
    mLongRunningProcess = true;
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    GraphicsScene* scene = graphicsScene();
    if (ShowProgressDisplayGraphics* progress = scene ? scene->showProgressDisplayGraphics() : nullptr) {
        progress->setDescription(processText);
        progress->setStep(0.0);
        progress->show();
        if (mDrawingView)
            mDrawingView->adjustGeometry(false);
    }
}

void DrawingProjectWidget::onLongRunningProcessFinished()
{
    if (!mLongRunningProcess)
        return;
    mLongRunningProcess = false;
    GraphicsScene* scene = graphicsScene();
    if (ShowProgressDisplayGraphics* progress = scene ? scene->showProgressDisplayGraphics() : nullptr) {
        progress->cleanup();
        progress->hide();
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setEnabled(true);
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
    if (mSideBar)
        mSideBar->update();
}

void DrawingProjectWidget::showLayoutSwitcher(int layoutKind, const QPointF& scenePos)
{
    LayoutSwitcherRequest request;
    request.layoutKind = layoutKind;
    request.scenePos = scenePos;
    mLayoutSwitcherRequests.append(request);

    for (const QPointer<PopOverNew>& popover : std::as_const(mLayoutSwitchers)) {
        if (popover)
            popover->hide();
    }
    Project* owner = project();
    if (!owner)
        return;
    QPointer<PopOverNew> popover = mLayoutSwitchers.value(layoutKind);
    if (!popover) {
        auto* switcher = new LayoutSwitcher(owner, ThemePack::ThemePackElementType(layoutKind), nullptr);
        popover = new PopOverNew(switcher, false, true, nullptr);
        popover->setFixedSize(300, 600);
        popover->setBoundsWidget(mDrawingView);
        mLayoutSwitchers.insert(layoutKind, popover);
    }
    QPoint global = mapToGlobal(rect().center());
    if (mDrawingView)
        global = mDrawingView->viewport()->mapToGlobal(mDrawingView->mapFromScene(scenePos));
    popover->moveBottomPos(global);
    popover->show();
}

PopOverNew* DrawingProjectWidget::layoutSwitcherPopover(int layoutKind) const
{
    return mLayoutSwitchers.value(layoutKind).data();
}

void DrawingProjectWidget::cleanupAllLayoutSwitcher()
{
    for (const QPointer<PopOverNew>& popover : std::as_const(mLayoutSwitchers))
        delete popover.data();
    mLayoutSwitchers.clear();
}

void DrawingProjectWidget::setActive(ItemClipboardWidget* clipboard)
{
    Q_UNUSED(clipboard);
    mActive = true;
    mSideBar->setup();
    if (ToolbarCartWidget* cart = mSideBar->documentSideBar()->cartWidget())
        cart->connectSignals();
    mSideBar->displayChanged();
}

void DrawingProjectWidget::setInActive()
{
    mActive = false;
    if (DocumentSideBarWidget* hosts = mSideBar ? mSideBar->documentSideBar() : nullptr)
        hosts->cartWidget()->disconnectSignals();
}
