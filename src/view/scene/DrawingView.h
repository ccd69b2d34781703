#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

class DrawingProjectWidget;
class GraphicsScene;
class PreviewSheetGraphics;
class ItemGraphics;
class Project;
class QScrollBar;

// The editor's graphics view: it owns the editor scene of its project and gives the root of the
// current display mode the space it has. Its own transform only carries the edit zoom and the
// preview transition; zooming is done by the roots.
class DrawingView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(double mRotation READ rotation WRITE setRotation RESET resetRotation)
    Q_PROPERTY(double mEditZoomScale READ editZoomScale WRITE setEditZoomScale RESET resetEditZoomScale)
    Q_PROPERTY(double mLastPreviewScale READ lastPreviewScale WRITE setPreviewModeZoomScale)
    Q_PROPERTY(QPointF mCenter READ centerPoint WRITE setCenterPoint RESET resetCenterPoint)

public:
    static constexpr int kAnimationDuration = 400;
    static constexpr int kZoomSettleTime = 1000;

    explicit DrawingView(DrawingProjectWidget* widget);
    // A view of a bare project, without a workspace around it.
    explicit DrawingView(Project* project);
    ~DrawingView() override;

    Project* project() const;
    GraphicsScene* graphicsScene() const;
    // The workspace around the view; none for a bare project.
    DrawingProjectWidget* drawingProjectWidget() const;

    // The zoom of the current display mode.
    double zoomScale() const;
    // Lays out the root of the current display mode, and the overlay roots, for the viewport.
    void adjustGeometry(bool zooming);
    void activate(bool centreOnCurrent);
    // Among the previews lying wholly inside the viewport, the lowest in stacking order.
    PreviewSheetGraphics* firstCompleteVisiblePreviewSheet() const;
    // Brings the selection, or else the current sheet, into view.
    void centerize();

    bool isAnimating() const { return mAnimating; }
    // Tells the whole program that an animation runs, so that expensive work waits.
    void setAnimationState(bool running, bool);
    // Keeps the boxes on their cached pixmaps until a second after the last geometry change.
    void markAsGeometryChanging();
    bool isViewTransformed() const;
    bool canSwitchPage() const;
    double calcZoomFactor(ItemGraphics* view) const;

    double rotation() const { return mRotation; }
    void setRotation(double rotation);
    void resetRotation();
    double editZoomScale() const { return mEditZoomScale; }
    void setEditZoomScale(double scale);
    void resetEditZoomScale() { mEditZoomScale = 1.0; }
    double lastPreviewScale() const { return mLastPreviewScale; }
    void setPreviewModeZoomScale(double scale);
    QPointF centerPoint() const { return mCenter; }
    void setCenterPoint(const QPointF& point);
    void resetCenterPoint() {}

public Q_SLOTS:
    void onZoomChanged(double zoomScale);
    void onPreviewModeChanged(bool enter);
    void onVisibleAreaChanged(int);

Q_SIGNALS:
    void zoomChanged();
    void visibleAreaChanged();
    void animationChanged(bool running);
    void viewportScrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void onZoomTimerTimout();
    void onEditingItemChanged();
    void onUseOpenGLChanged();
    void onAnimationFinished();

private:
    void setupScene();
    void takeFirstViewport();
    void setUpViewportPainting();
    void setSceneBounds(const QRectF& bounds);
    // As adjustGeometry; after a resize of the viewport alone, a layout that still holds stays.
    void layOutRoots(bool zooming, bool viewportResized);
    void setScalingFlag(bool scaling);
    void transferToItem(ItemGraphics* view);
    void returnFromItem();
    void setCustomTransform(double rotation, const QPointF& centre, double zoom, bool animate);
    void restoreRubberBandSelection();
    bool paintScrollBarInBands(QScrollBar* bar);

    double mOverviewZoomScale = 1.0;
    double mSheetZoomScale = 1.0;
    double mEffectZoomScale = 1.0;
    double mEditZoomScale = 1.0;
    QTimer mZoomTimer;
    QPointer<DrawingProjectWidget> mDrawingProjectWidget;
    GraphicsScene* mScene = nullptr;
    bool mResized = false;
    QPointer<ItemGraphics> mEditZoomTarget;
    double mRotation = 0.0;
    QRectF mRememberedArea;
    bool mAnimating = false;
    QPointF mCenter;
    double mLastPreviewScale = 1.0;
    double mRememberedClipboardWidth = 0.0;
    QPointer<Project> mProject;
};
