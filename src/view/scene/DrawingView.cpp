/*
 * Resizes, zoom changes and display mode changes all end in one layout routine, which picks the
 * root for the mode, hands it the view's size less the scroll bars, and takes the scene rectangle
 * back from it. Two kinds of timed transition, the edit zoom onto a text item and the entry to or
 * exit from preview, run as property animations on the view and meet in a common finish handler. A
 * shared animating flag ties these together: while it is set, layouts that are not zooms are
 * dropped, so it has to be cleared before the final layout. The rest is input handling and
 * painting, including a cached picture of the vertical scroll bar and a notice over disabled
 * products.
 */
#include "view/scene/DrawingView.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "edit/EditingInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QDebug>
#include <QDataStream>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The property is found by its string at run time, so the name must match a Q_PROPERTY of the
// target exactly. Renaming one side alone still compiles, but the animation then no longer reaches
// the setter. The animation has no parent here; the group it is added to takes ownership.
QPropertyAnimation* makeAnimation(QObject* target, const char* property, const QVariant& from, const QVariant& to)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(DrawingView::kAnimationDuration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// Device lines per band of a scroll bar's painting: the raster engine hands a fill of 96 lines
// or more to worker threads, whose waking costs more than filling a bar's few pixels per line.
constexpr int kScrollBarBandLines = 95;

// The scroll bar's own option, as its paint event makes it.
struct ScrollBarOption : QScrollBar
{
    // initStyleOption is protected in QScrollBar. Naming it through a derived class is permitted
    // and yields a pointer to a QScrollBar member, which can then be called on any bar, so no
    // ScrollBarOption object is ever needed.
    static void init(const QScrollBar* bar, QStyleOptionSlider* option)
    {
        (bar->*(&ScrollBarOption::initStyleOption))(option);
    }
};

// Gives null for a missing workspace or a missing column, and also when the column's current page
// is of another type, so callers test the result once.
ItemClipboardWidget* itemClipboardOf(DrawingProjectWidget* widget)
{
    if (!widget || !widget->itemClipboardColumn())
        return nullptr;
    return qobject_cast<ItemClipboardWidget*>(widget->itemClipboardColumn()->currentWidget());
}

} // namespace

DrawingView::DrawingView(DrawingProjectWidget* widget)
    : QGraphicsView(widget)
    , mDrawingProjectWidget(widget)
    , mProject(widget ? widget->project() : nullptr)
{
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScalingFlag(false);
    // The scene must exist before the next steps: takeFirstViewport() sets its background brush,
    // and the connection to editItemGraphicsChanged below needs it as sender.
    setupScene();
    takeFirstViewport();
    mZoomTimer.setSingleShot(true);
    mZoomTimer.setInterval(kZoomSettleTime);
    connect(&mZoomTimer, &QTimer::timeout, this, &DrawingView::onZoomTimerTimout);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DrawingView::onVisibleAreaChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DrawingView::onVisibleAreaChanged);
    connect(mScene, &GraphicsScene::editItemGraphicsChanged, this, &DrawingView::onEditingItemChanged);
    connect(UserDefault::instance(), &UserDefault::useOpenGLChanged, this, &DrawingView::onUseOpenGLChanged);
    // The first end of the animation state clears it again.
    ApplicationClipboard::instance()->setAnimationIsRunning(true);
}

DrawingView::DrawingView(Project* project)
    : QGraphicsView(static_cast<QWidget*>(nullptr))
    , mProject(project)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setupScene();
    mZoomTimer.setSingleShot(true);
    mZoomTimer.setInterval(kZoomSettleTime);
    connect(&mZoomTimer, &QTimer::timeout, this, &DrawingView::onZoomTimerTimout);
    // Installs a plain viewport and applies the painting attributes to it. setupScene() has to
    // come first, because the background brush is set on the scene.
    onUseOpenGLChanged();
}

DrawingView::~DrawingView()
{
    // The scene's views read the project: they go first.
    setScene(nullptr);
    delete mScene;
    mScene = nullptr;
}

void DrawingView::setupScene()
{
    mScene = new GraphicsScene(this);
    // The scene is attached before the mode signal is connected, so the layout that a mode change
    // starts finds both the view's scene and mScene in place.
    setScene(mScene);
    // A new mode shows another root, which needs the viewport's size.
    connect(mScene, &GraphicsScene::displayModeChanged, this, [this] { adjustGeometry(false); });
}

Project* DrawingView::project() const
{
    return mProject;
}

GraphicsScene* DrawingView::graphicsScene() const
{
    return mScene;
}

DrawingProjectWidget* DrawingView::drawingProjectWidget() const
{
    return mDrawingProjectWidget;
}

// DisplayModeNone shares the zoom of the sheet. In preview both report 1.0, whatever zoom is
// stored, so the sheet is laid out at its base size and the stored zoom returns on leaving. A mode
// outside the named values matches no case and gets 1.0.
double DrawingView::zoomScale() const
{
    if (!mScene)
        return 1.0;
    switch (mScene->displayMode()) {
    case DisplayModeOverview:
        return mOverviewZoomScale;
    case DisplayModeSheet:
    case DisplayModeNone:
        return UserDefault::instance()->_previewDrawingMode() ? 1.0 : mSheetZoomScale;
    case DisplayModeEffect:
        return mEffectZoomScale;
    }
    return 1.0;
}

void DrawingView::onZoomChanged(double zoomScale)
{
    // The animation state is raised once at the start of a run of zoom steps. Later steps find
    // mAnimating set and skip this, and onZoomTimerTimout() lowers it after the last one. A bare
    // project has no workspace and zooms without that state.
    if (!mAnimating && mDrawingProjectWidget)
        setAnimationState(true, false);
    if (mScene) {
        switch (mScene->displayMode()) {
        case DisplayModeOverview:
            mOverviewZoomScale = zoomScale;
            break;
        case DisplayModeSheet:
        case DisplayModeNone:
            mSheetZoomScale = zoomScale;
            break;
        case DisplayModeEffect:
            mEffectZoomScale = zoomScale;
            break;
        }
    }
    adjustGeometry(true);
}

void DrawingView::setScalingFlag(bool scaling)
{
    // The project is written to only when the value differs, so repeated zoom steps do not set the
    // same flag again.
    if (mProject && mProject->isDrawingViewScaling() != scaling)
        mProject->setIsDrawingViewScaling(scaling);
}

void DrawingView::adjustGeometry(bool zooming)
{
    layOutRoots(zooming, false);
}

void DrawingView::layOutRoots(bool zooming, bool viewportResized)
{
    // Before the first resize event the widget's size is not the one it will be shown with, so no
    // root is laid out against it.
    if (!mResized || !mScene) {
        // Until the view has its size the scene only needs some rectangle.
        setSceneBounds(QRectF(0.0, 0.0, viewport()->width() - 50.0, viewport()->height() - 50.0));
        return;
    }
    DisplayGraphics* root = nullptr;
    switch (mScene->displayMode()) {
    case DisplayModeOverview:
        root = mScene->overviewDisplayGraphics();
        break;
    case DisplayModeSheet:
        root = mScene->sheetDisplayGraphics();
        break;
    case DisplayModeEffect:
        root = mScene->effectDisplayGraphics();
        break;
    case DisplayModeNone:
        break;
    }
    if (!root || mScene->paintContextType() != PaintContextEditor) {
        qDebug() << "resize no isNotValid()";
        return;
    }
    // Room for both scroll bars is taken off the view's own size, whether or not they are showing.
    // With a view of 1000 by 700 and an extent of 16 the root gets 984 by 684, and that stays the
    // same when a bar appears, so the layout does not swing back and forth with the bars.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize available(width() - extent, height() - extent);
    ShowProgressDisplayGraphics* progress = mScene->showProgressDisplayGraphics();
    // A zoom is let through although onZoomChanged() has already set mAnimating, and each step
    // restarts the settle timer. A layout that is not a zoom stops here during an animation, so
    // that it does not move the roots beneath a running transition.
    if (zooming) {
        markAsGeometryChanging();
    } else if (mAnimating) {
        if (mScene->displayMode() == DisplayModeNone && progress)
            progress->adjustGeometry(available, 1.0);
        return;
    }
    const Qt::Alignment alignment = mScene->displayMode() == DisplayModeOverview ? (Qt::AlignLeft | Qt::AlignTop)
                                                                                 : Qt::AlignCenter;
    if (this->alignment() != alignment)
        setAlignment(alignment);
    OverviewDisplayGraphics* overview =
        mScene->displayMode() == DisplayModeOverview ? mScene->overviewDisplayGraphics() : nullptr;
    if (viewportResized && overview && overview->isLaidOutFor(available, zoomScale())) {
        // A scroll bar came or went: the grid follows the view's own size, only the near
        // previews follow the viewport.
        overview->followViewport();
    } else {
        // Sheet and effect roots are laid out anew on each pass that gets here; the shortcut above
        // applies to the overview alone.
        root->adjustGeometry(available, zoomScale());
    }
    if (progress) {
        progress->adjustGeometry(available, 1.0);
        // Raises the progress root above roots with a lower z value, so that it covers what is
        // being laid out beneath it.
        progress->setZValue(99.0);
    }
    if (SwitchPageDisplayGraphics* switchPage = mScene->switchPageDisplayGraphics())
        switchPage->adjustGeometry(available, 1.0);
    // The scene rectangle starts at the origin and not at the root's own corner, which keeps the
    // margin before the root scrollable. A root at (20, 30) of size 400 by 300 gives a rectangle
    // from (0, 0) to (420, 330).
    const QRectF bounds = root->rect();
    setSceneBounds(QRectF(0.0, 0.0, bounds.right(), bounds.bottom()));
    if (mScene->displayMode() == DisplayModeSheet)
        centerize();
    // Sent after the root and the scene rectangle are settled, so listeners that ask for the zoom
    // or the visible area read the new values.
    Q_EMIT zoomChanged();
    Q_EMIT visibleAreaChanged();
}

void DrawingView::setSceneBounds(const QRectF& bounds)
{
    // The scene gets the same rectangle, and first: without one of its own Qt measures every
    // item of every sheet after each change, to grow a rectangle that nothing here reads.
    if (mScene)
        mScene->setSceneRect(bounds);
    // A view with a rectangle of its own no longer follows the scene's, so it has to be set here
    // as well.
    if (sceneRect() != bounds)
        setSceneRect(bounds);
}

void DrawingView::activate(bool centreOnCurrent)
{
    // The layout comes first, because the scrolling below depends on where the previews lie and on
    // the new scroll range.
    adjustGeometry(false);
    if (!mScene || mScene->displayMode() != DisplayModeOverview)
        return;
    OverviewDisplayGraphics* overview = mScene->overviewDisplayGraphics();
    if (overview)
        overview->activate();
    if (!centreOnCurrent || !overview) {
        verticalScrollBar()->setValue(0);
        return;
    }
    // Without a current sheet, or when no preview shows it, the scroll position stays as it is.
    const Sheet* current = mProject ? mProject->currentSheet() : nullptr;
    const QList<PreviewSheetGraphics*> previews = overview->previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        if (current && preview->sheet() == current)
            centerOn(preview);
    }
}

PreviewSheetGraphics* DrawingView::firstCompleteVisiblePreviewSheet() const
{
    // Listed topmost first, so the last one found is the lowest.
    PreviewSheetGraphics* lowest = nullptr;
    // Previews cut off by the edge of the viewport are left out by the containment mode. If none
    // fits completely the result is null.
    const QList<QGraphicsItem*> inside = items(viewport()->rect(), Qt::ContainsItemBoundingRect);
    for (QGraphicsItem* item : inside) {
        if (auto* preview = dynamic_cast<PreviewSheetGraphics*>(item))
            lowest = preview;
    }
    return lowest;
}

void DrawingView::centerize()
{
    if (!mScene || mScene->displayMode() != DisplayModeSheet)
        return;
    const QList<ItemGraphics*> selected = mScene->selectedItemGraphics();
    if (!selected.isEmpty())
        centerOn(selected.first());
    else if (SheetGraphics* sheet = mScene->currentSheetGraphics())
        centerOn(sheet);
}

// Scroll bars are hidden during an animation, so they do not flicker as the transform changes.
// mAnimating is set last: a slot called directly by animationChanged still sees the previous state
// in isAnimating() and should use the signal's argument.
void DrawingView::setAnimationState(bool running, bool)
{
    ApplicationClipboard::instance()->setAnimationIsRunning(running);
    const Qt::ScrollBarPolicy policy = running ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    if (mDrawingProjectWidget && mProject)
        mProject->emitFakePropertyChange(mProject, PropertyKeys::animationStateChanged, !running, running);
    Q_EMIT animationChanged(running);
    mAnimating = running;
}

// Ends what a zoom began: the project's scaling flag and the animation state are both lowered
// before the repaint, so that paint already sees the settled state.
void DrawingView::onZoomTimerTimout()
{
    setScalingFlag(false);
    setAnimationState(false, false);
    viewport()->update();
}

void DrawingView::markAsGeometryChanging()
{
    setScalingFlag(true);
    // Starting a running timer restarts its full interval. Steps at 0 ms and 600 ms therefore lead
    // to one timeout at 1600 ms, not to one at 1000 ms.
    mZoomTimer.start();
}

// Answers for the edit zoom alone; the scaling of the preview transition does not count.
bool DrawingView::isViewTransformed() const
{
    return !mEditZoomTarget.isNull();
}

// Left and right belong to a selection if there is one, so pages switch only without it. Otherwise
// it takes preview, a sheet zoom of exactly 1.0, or a preview scale that differs from 1.0.
bool DrawingView::canSwitchPage() const
{
    if (!mScene || !mScene->selectedItems().isEmpty())
        return false;
    if (mScene->displayMode() != DisplayModeSheet)
        return false;
    return UserDefault::instance()->_previewDrawingMode() || mSheetZoomScale == 1.0 || mLastPreviewScale != 1.0;
}

void DrawingView::setRotation(double rotation)
{
    // rotate() adds to the current transform, so only the difference from the last angle is
    // applied. Going from 10 to 25 degrees turns the view by 15. Anything that resets the
    // transform elsewhere would put mRotation out of step with it.
    rotate(rotation - mRotation);
    mRotation = rotation;
}

void DrawingView::resetRotation()
{
    if (mEditZoomTarget)
        returnFromItem();
    else
        mRotation = 0.0;
}

void DrawingView::setEditZoomScale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the division below needs both numbers positive.
    if (!(scale > 0.0) || !(mEditZoomScale > 0.0))
        return;
    // scale() multiplies the current transform, so each step applies the ratio to the previous
    // one. Steps of 1.0, 1.5 and 2.0 apply 1.5 and then 1.333, which together give 2.0.
    const double factor = scale / mEditZoomScale;
    this->scale(factor, factor);
    mEditZoomScale = scale;
}

void DrawingView::setPreviewModeZoomScale(double scale)
{
    if (!(scale > 0.0) || !(mLastPreviewScale > 0.0))
        return;
    // The same relative stepping as the edit zoom, but with a counter of its own, so each of the
    // two factors can be undone without knowing the other.
    const double factor = scale / mLastPreviewScale;
    this->scale(factor, factor);
    mLastPreviewScale = scale;
}

void DrawingView::setCenterPoint(const QPointF& point)
{
    centerOn(point);
    // Keeps the requested point, not the one reached: near the edge of the scene rectangle the
    // scroll range may stop centerOn() short of it.
    mCenter = point;
}

void DrawingView::returnFromItem()
{
    // Angle 0 and zoom 1 are the untransformed view, and the centre is that of the area which was
    // visible when the zoom onto the item began.
    setCustomTransform(0.0, mRememberedArea.center(), 1.0, true);
    mEditZoomTarget = nullptr;
}

void DrawingView::onEditingItemChanged()
{
    if (mEditZoomTarget)
        returnFromItem();
    else
        mRotation = 0.0;
    if (!mScene)
        return;
    EditingInfo info;
    info.scene = mScene;
    info.refresh();
    ItemGraphics* edited = info.editTextItemGraphics() ? info.editItemGraphics() : nullptr;
    // The zoom needs all of these: a text item being edited, the user's setting, and an item that
    // allows it. Otherwise the view stays as it is.
    if (!edited || !UserDefault::textEditZoom() || !edited->item() || !edited->item()->canSwitchToZoomMode())
        return;
    const QRect viewRect = viewport()->rect();
    // Both values are taken before the transform changes. The area gives returnFromItem() its way
    // back, and mCenter gives the animation its starting point, so the movement begins at what the
    // user is looking at.
    mRememberedArea = mapToScene(viewRect).boundingRect();
    mCenter = mapToScene(viewRect.center());
    transferToItem(edited);
}

void DrawingView::transferToItem(ItemGraphics* view)
{
    if (mEditZoomTarget)
        returnFromItem();
    double rotation = view->viewportRotation();
    // Turns the long way round into the short one: 300 degrees becomes -60, while 180 stays 180.
    if (rotation > 180.0)
        rotation -= 360.0;
    const double zoom = calcZoomFactor(view);
    // An upright item that already fills its share of the view needs no transform, and then no
    // target is set.
    if (rotation != 0.0 || zoom > 1.0) {
        mEditZoomTarget = view;
        setCustomTransform(rotation, view->sceneBoundingRect().center(), zoom, true);
    }
}

double DrawingView::calcZoomFactor(ItemGraphics* view) const
{
    // The edges are measured between mapped corners, so a rotated item gives its true side lengths
    // and not those of its larger upright bounding box.
    const QRectF bounds = view->boundingRect();
    const QPointF topLeft = view->mapToScene(bounds.topLeft());
    const QPointF topRight = view->mapToScene(bounds.topRight());
    const QPointF bottomRight = view->mapToScene(bounds.bottomRight());
    const double top = QLineF(topLeft, topRight).length();
    const double right = QLineF(topRight, bottomRight).length();
    if (!(top > 0.0) || !(right > 0.0))
        return 1.0;
    // The item may take up to 80 percent of the view in each direction, and the tighter one
    // decides. For a view of 1000 by 800 and an item of 200 by 100 the candidates are 4.0 and 6.4,
    // so the result is 4.0. An item 1600 wide would give 0.5 and is held at 1.0, as this zoom does
    // not shrink.
    return std::max(1.0, std::min(0.8 * width() / top, 0.8 * height() / right));
}

void DrawingView::setCustomTransform(double rotation, const QPointF& centre, double zoom, bool animate)
{
    if (mAnimating || !animate)
        return;
    // Angle, zoom and centre run side by side with the same duration and easing, so centring is
    // repeated while the other two change the transform. The group deletes itself and its
    // animations once it stops.
    auto* group = new QParallelAnimationGroup(this);
    group->addAnimation(makeAnimation(this, "mRotation", mRotation, rotation));
    group->addAnimation(makeAnimation(this, "mEditZoomScale", mEditZoomScale, zoom));
    group->addAnimation(makeAnimation(this, "mCenter", mCenter, centre));
    connect(group, &QAbstractAnimation::finished, this, &DrawingView::onAnimationFinished);
    setAnimationState(true, false);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DrawingView::onPreviewModeChanged(bool enter)
{
    DrawingProjectWidget* widget = mDrawingProjectWidget;
    // Without a scene the mode counts as overview, which leads to the branch that does not touch
    // the scene.
    const DisplayMode mode = mScene ? mScene->displayMode() : DisplayModeOverview;
    if (mode == DisplayModeOverview || mode == DisplayModeEffect || !widget || !mScene) {
        // Nothing was blown up here: undo any leftover scale and keep the bars.
        if (mLastPreviewScale > 0.0)
            scale(1.0 / mLastPreviewScale, 1.0 / mLastPreviewScale);
        mLastPreviewScale = 1.0;
        if (widget && widget->toolBar())
            widget->toolBar()->setCustomHeight(ToolBar::kHeight);
    } else {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        ToolBar* toolBar = widget->toolBar();
        DrawingProjectWidgetSideBar* sideBar = widget->sideBar();
        ItemClipboardWidget* clipboard = itemClipboardOf(widget);
        double target = 1.0;
        if (enter) {
            // Mapped to scene coordinates, so that its size can be compared with the space in the
            // view. Without a sheet root the rectangle is empty and the target stays 1.0.
            const QRectF shown = mScene->sheetDisplayGraphics()
                                     ? mScene->sheetDisplayGraphics()->mapRectToScene(
                                           mScene->sheetDisplayGraphics()->boundingRect())
                                     : QRectF();
            // Counts the space the bars will give up, since they are collapsed before the sheet
            // grows. With a view of 900 by 700, an extent of 16, a side bar of 300 and a tool bar
            // of 60, this makes 1209 by 779. A sheet shown at 800 by 600 then gets the smaller of
            // 1.51 and 1.30, so it fits in both directions.
            double availableWidth = width() - extent + sideBar->customWidth() + 25.0;
            if (clipboard && UserDefault::itemClipboardActive() && mProject && !mProject->autoLayoutActive())
                availableWidth += clipboard->customWidth();
            const double availableHeight = height() - extent + toolBar->height() + 35.0;
            if (shown.width() > 0.0 && shown.height() > 0.0)
                target = std::min(availableWidth / shown.width(), availableHeight / shown.height());
        } else if (mLastPreviewScale > 0.0) {
            // Leaving applies the inverse of the factor kept since entering: 1.30 leads to about
            // 0.77.
            target = 1.0 / mLastPreviewScale;
        }
        // The animation's steps scale relative to the transform it starts from.
        mLastPreviewScale = 1.0;
        QPropertyAnimation* scaling = makeAnimation(this, "mLastPreviewScale", 1.0, target);

        // Created without a parent, as the sequence below takes ownership when the group is added.
        auto* bars = new QParallelAnimationGroup;
        if (clipboard) {
            if (enter && clipboard->customWidth() > 0.0) {
                // Kept because the width is animated to zero; leaving preview opens the column to
                // this value again.
                mRememberedClipboardWidth = clipboard->customWidth();
                bars->addAnimation(makeAnimation(clipboard, "mCustomWidth", mRememberedClipboardWidth, 0.0));
            } else if (!enter) {
                bars->addAnimation(makeAnimation(clipboard, "mCustomWidth", 0.0, mRememberedClipboardWidth));
            }
        }
        bars->addAnimation(enter ? makeAnimation(toolBar, "mCustomHeight", toolBar->customHeight(), 0.0)
                                 : makeAnimation(toolBar, "mCustomHeight", 0.0, double(ToolBar::kHeight)));
        bars->addAnimation(enter ? makeAnimation(sideBar, "mCustomWidth", sideBar->customWidth(), 0.0)
                                 : makeAnimation(sideBar, "mCustomWidth", 0.0,
                                                 double(ApplicationDefault::sideBarWidth())));

        auto* sequence = new QSequentialAnimationGroup(this);
        // On entering, the bars collapse first and the sheet grows into the freed space. On
        // leaving, the sheet shrinks first, so the returning bars do not cover it.
        if (enter) {
            sequence->addAnimation(bars);
            sequence->addAnimation(scaling);
        } else {
            sequence->addAnimation(scaling);
            sequence->addAnimation(bars);
        }
        connect(sequence, &QAbstractAnimation::finished, this, &DrawingView::onAnimationFinished);
        setAnimationState(true, false);
        sequence->start(QAbstractAnimation::DeleteWhenStopped);

        // The button stays disabled until onAnimationFinished(), so preview cannot be toggled by
        // it in mid-transition, when the scale and the bar widths hold intermediate values.
        if (widget->titleBar() && widget->titleBar()->previewButton())
            widget->titleBar()->previewButton()->setEnabled(false);
        sideBar->setActiveButton(DataTypes::TabDetails);
        if (enter && !mScene->selectedItems().isEmpty())
            mScene->clearSelection();
    }
    const Qt::ScrollBarPolicy policy = enter ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void DrawingView::onAnimationFinished()
{
    // This must precede adjustGeometry() below, which returns without laying out anything while
    // mAnimating is set.
    setAnimationState(false, false);
    if (DrawingProjectWidget* widget = mDrawingProjectWidget) {
        if (widget->titleBar() && widget->titleBar()->previewButton())
            widget->titleBar()->previewButton()->setEnabled(true);
        widget->updateComponents();
        widget->updateSidebar();
    }
    // The edit zoom ends here too; it leaves this factor alone, so a value other than 1.0 stems
    // from a preview transition.
    if (mLastPreviewScale != 1.0) {
        // The roots lay the sheet out for the new size instead of the transform.
        const QTransform current = transform();
        // Dividing by the diagonal brings the scale back to 1, so a transform of 1.30 is
        // multiplied by 0.77. The test avoids a division by zero, as a quarter turn would have
        // zeros there.
        if (current.m11() != 0.0 && current.m22() != 0.0)
            scale(1.0 / current.m11(), 1.0 / current.m22());
        adjustGeometry(false);
        // While preview lasts the factor is kept, because onPreviewModeChanged() needs it to
        // compute the way back. After leaving it returns to 1.0.
        if (!UserDefault::instance()->_previewDrawingMode())
            mLastPreviewScale = 1.0;
    }
}

void DrawingView::onUseOpenGLChanged()
{
    // The setting does not choose an OpenGL viewport; a fresh plain one is installed either way.
    setViewport(new QWidget);
    // Painting attributes belong to the widget, so each new viewport needs them set again.
    setUpViewportPainting();
}

void DrawingView::takeFirstViewport()
{
    // The toolkit's own viewport is as fresh and plain as the one the setting installs; it only
    // missed what the view has learnt since it was made (drops, the scene's hover and touch).
    setupViewport(viewport());
    setUpViewportPainting();
}

void DrawingView::setUpViewportPainting()
{
    // The scene's opaque background (or the paper covering it) paints every exposed pixel, so
    // filling the viewport with its palette first would only be painted over.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    if (mScene)
        mScene->setBackgroundBrush(QBrush(QColor(QStringLiteral("#717171")), Qt::SolidPattern));
}

// The scroll area filters the events of its scroll bars already.
bool DrawingView::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here and the bar's own paint event does not run. When the
    // banded painting declines, the event goes on to the base class and the bar paints itself as
    // usual.
    if (event->type() == QEvent::Paint && watched == verticalScrollBar()
        && paintScrollBarInBands(verticalScrollBar()))
        return true;
    return QGraphicsView::eventFilter(watched, event);
}

bool DrawingView::paintScrollBarInBands(QScrollBar* bar)
{
    // A hovered or pressed bar, and a fading one, shows states only its own paint event knows;
    // bands off whole device pixels would be resampled.
    const double ratio = bar->devicePixelRatioF();
    if (bar->orientation() != Qt::Vertical || bar->underMouse() || bar->isSliderDown()
        || QGuiApplication::mouseButtons() != Qt::NoButton || ratio != std::floor(ratio)
        || bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
        return false;
    QStyleOptionSlider option;
    ScrollBarOption::init(bar, &option);
    // All parts are drawn and none as active; the test above has already turned away bars that are
    // hovered or pressed.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    // The same bar in the same state looks the same: the last picture is kept for all views.
    static QByteArray sKey;
    static QImage sPicture;
    QByteArray key;
    {
        QDataStream out(&key, QIODevice::WriteOnly);
        // The key must hold whatever changes the picture; a value left out would let an outdated
        // picture be shown. The class name is included because a new style may be created at the
        // address of a deleted one.
        out << quintptr(bar->style()) << QByteArray(bar->style()->metaObject()->className()) << ratio
            << option.rect << int(option.state) << int(option.direction) << option.palette.cacheKey()
            << int(option.orientation) << option.minimum << option.maximum << option.sliderPosition
            << option.sliderValue << option.singleStep << option.pageStep << option.upsideDown
            << int(option.subControls) << int(option.activeSubControls);
    }
    if (key != sKey || sPicture.isNull()) {
        // Cleared first, so that the key is set only alongside a finished picture.
        sKey.clear();
        // Each band is painted whole into a picture of its own, whose bounds clip every fill.
        const int lines = std::max(1, int(kScrollBarBandLines / ratio));
        const QSize size = (QSizeF(option.rect.size()) * ratio).toSize();
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        // Multiplying by the integer ratio is exact, since fractional ratios were refused above.
        QImage band(size.width(), lines * int(ratio), QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        for (int top = 0; top < option.rect.height(); top += lines) {
            // The band is reused, so without this the previous band would show through wherever
            // the style paints nothing or blends.
            band.fill(Qt::transparent);
            QPainter bandPainter(&band);
            // Moves the bar up by the bands already done, so the part now due falls on the band's
            // own area and the rest is clipped.
            bandPainter.translate(-option.rect.left(), -option.rect.top() - top);
            bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, bar);
            bandPainter.end();
            const int first = int(top * ratio);
            // Picture and band have the same width and format and therefore equal line lengths,
            // which allows whole lines to be copied. The upper bound cuts the last band off at the
            // end of the picture.
            for (int y = first; y < std::min(size.height(), first + band.height()); ++y)
                std::memcpy(picture.scanLine(y), band.constScanLine(y - first), size_t(picture.bytesPerLine()));
        }
        // Set only after the copying, which works in device lines; from here on the picture draws
        // at its logical size.
        picture.setDevicePixelRatio(ratio);
        sPicture = picture;
        sKey = key;
    }
    QPainter painter(bar);
    painter.drawImage(option.rect.topLeft(), sPicture);
    return true;
}

void DrawingView::onVisibleAreaChanged(int)
{
    Q_EMIT visibleAreaChanged();
}

void DrawingView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    mResized = true;
    // Setting the scene rectangle can show or hide a scroll bar, which resizes the viewport and
    // leads back here. Passing true lets an overview whose layout still holds keep it, which ends
    // that cycle cheaply.
    layOutRoots(false, true);
}

void DrawingView::scrollContentsBy(int dx, int dy)
{
    // The base class moves the contents first, so listeners to the signal find the new position.
    QGraphicsView::scrollContentsBy(dx, dy);
    Q_EMIT viewportScrolled();
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    // Preview swallows the wheel, so the sheet neither scrolls nor zooms.
    if (UserDefault::instance()->_previewDrawingMode()) {
        event->accept();
        return;
    }
    if (mScene && mScene->zoomMode() && mDrawingProjectWidget && mDrawingProjectWidget->toolBar()) {
        // The wheel moves the tool bar's slider rather than setting a zoom here, so the slider's
        // position and the zoom have one source.
        mDrawingProjectWidget->toolBar()->zoomSlider()->increaseWithMouseWheel(event->angleDelta().y());
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void DrawingView::keyPressEvent(QKeyEvent* event)
{
    // While an item is edited the keys belong to it; otherwise a space or an arrow in a text would
    // start panning or switch the page.
    if (mScene && mScene->editItemGraphics()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Panning makes sense only when zoomed in. The view is made non-interactive so that a drag
    // moves the view and does not grab the items under the mouse.
    if (event->key() == Qt::Key_Space && zoomScale() > 1.0) {
        setDragMode(QGraphicsView::ScrollHandDrag);
        setInteractive(false);
    }
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && canSwitchPage()
        && mDrawingProjectWidget) {
        if (event->key() == Qt::Key_Left)
            mDrawingProjectWidget->onPrevSheetButtonClicked();
        else
            mDrawingProjectWidget->onNextSheetButtonClicked();
        event->accept();
    }
    QGraphicsView::keyPressEvent(event);
}

void DrawingView::keyReleaseEvent(QKeyEvent* event)
{
    // Releasing any key ends panning, not just the space bar.
    if (dragMode() != QGraphicsView::RubberBandDrag)
        restoreRubberBandSelection();
    QGraphicsView::keyReleaseEvent(event);
}

void DrawingView::restoreRubberBandSelection()
{
    setDragMode(QGraphicsView::NoDrag);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    // Takes back the setInteractive(false) made for panning; without it items could no longer be
    // selected or moved.
    setInteractive(true);
}

void DrawingView::paintEvent(QPaintEvent* event)
{
    // Off whole pixels the scene's background leaves the edges of the area partly covered:
    // they are blended over the viewport's own fill, as on a viewport that fills itself.
    const QTransform shown = viewportTransform();
    // A pure shift by whole pixels, such as -10, needs no filling beneath. A shift of -10.5, or
    // any scaling or rotation, does.
    if (shown.type() > QTransform::TxTranslate || shown.dx() != std::round(shown.dx())
        || shown.dy() != std::round(shown.dy())) {
        // The block ends this painter before the base class opens its own on the viewport, as a
        // widget takes one active painter at a time.
        QPainter under(viewport());
        const QBrush fill = viewport()->palette().brush(viewport()->backgroundRole());
        for (const QRect& rect : event->region())
            under.fillRect(rect, fill);
    }
    QGraphicsView::paintEvent(event);
    Product* product = mProject ? mProject->product() : nullptr;
    if (!product || !product->productDisabled())
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // Rounds to an alpha of 179 out of 255, so the drawing stays faintly visible beneath the
    // notice.
    painter.fillRect(area, QColor(0, 0, 0, int(std::lround(0.7 * 255))));
    const QImage image(QStringLiteral(":/images/product_deactivated.png"));
    const int w = area.width();
    const int h = area.height();
    // Image and text together span the middle half. In an area 1200 wide with an image of 200, the
    // image starts at 300, and the text starts at 500 and is 400 wide, ending at 900.
    const int x = w / 4;
    painter.drawImage(QPoint(x, (h - image.height()) / 2), image);

    QTextDocument notice;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    notice.setDefaultFont(font);
    notice.setDefaultStyleSheet(QStringLiteral("* { color: #ffffff; }"));
    // The three texts are escaped because they go into HTML, and are filled in by one arg() call,
    // so a percent sign followed by a digit in a translation is not taken for a placeholder.
    notice.setHtml(QStringLiteral("<h1>%1</h1><p><br>%2<br><br>%3</p>")
                       .arg(tr("We are sorry...").toHtmlEscaped(),
                            tr("Due production reasons this product can not be produced anymore.").toHtmlEscaped(),
                            tr("Click here to change the format").toHtmlEscaped()));
    // In a narrow view the difference can turn negative, and QTextDocument takes a width of -1 to
    // mean no wrapping at all. The width must be set before size() is read, as the wrapping
    // decides the height used for centring.
    notice.setTextWidth(std::max(1, w / 2 - image.width()));
    const QSizeF size = notice.size();
    painter.translate(x + image.width(), (h - size.height()) / 2.0);
    notice.drawContents(&painter);
}
