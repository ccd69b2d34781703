#include "view/scene/DrawingView.h"

#include "app/UserDefault.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

DrawingView::DrawingView(Project* project)
    : QGraphicsView(static_cast<QWidget*>(nullptr))
    , mProject(project)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    mScene = new GraphicsScene(this);
    setScene(mScene);
    onUseOpenGLChanged();
    // A new mode shows another root, which needs the viewport's size.
    connect(mScene, &GraphicsScene::displayModeChanged, this, [this] { adjustGeometry(false); });
}

DrawingView::~DrawingView()
{
    // The scene's views read the project: they go first.
    setScene(nullptr);
    delete mScene;
    mScene = nullptr;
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

void DrawingView::adjustGeometry(bool zooming)
{
    if (!mResized || !mScene) {
        // Until the view has its size the scene only needs some rectangle.
        setSceneRect(0.0, 0.0, viewport()->width() - 50.0, viewport()->height() - 50.0);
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
    if (!zooming && mAnimating)
        return;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize available(width() - extent, height() - extent);
    const Qt::Alignment alignment = mScene->displayMode() == DisplayModeOverview ? (Qt::AlignLeft | Qt::AlignTop)
                                                                                 : Qt::AlignCenter;
    if (this->alignment() != alignment)
        setAlignment(alignment);
    root->adjustGeometry(available, zoomScale());
    if (ShowProgressDisplayGraphics* progress = mScene->showProgressDisplayGraphics()) {
        progress->adjustGeometry(available, 1.0);
        progress->setZValue(99.0);
    }
    if (SwitchPageDisplayGraphics* switchPage = mScene->switchPageDisplayGraphics())
        switchPage->adjustGeometry(available, 1.0);
    const QRectF bounds = root->rect();
    const QRectF sceneBounds(0.0, 0.0, bounds.right(), bounds.bottom());
    if (sceneRect() != sceneBounds)
        setSceneRect(sceneBounds);
}

void DrawingView::setAnimationState(bool running, bool)
{
    ApplicationClipboard::instance()->setAnimationIsRunning(running);
    const Qt::ScrollBarPolicy policy = running ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    Q_EMIT animationChanged(running);
    mAnimating = running;
}

void DrawingView::setEditZoomScale(double scale)
{
    if (!(scale > 0.0) || !(mEditZoomScale > 0.0))
        return;
    const double factor = scale / mEditZoomScale;
    this->scale(factor, factor);
    mEditZoomScale = scale;
}

void DrawingView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    mResized = true;
    adjustGeometry(false);
}

void DrawingView::onUseOpenGLChanged()
{
    // The setting does not choose an OpenGL viewport; a fresh plain one is installed either way.
    setViewport(new QWidget);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    if (mScene)
        mScene->setBackgroundBrush(QBrush(QColor(QStringLiteral("#717171")), Qt::SolidPattern));
}
