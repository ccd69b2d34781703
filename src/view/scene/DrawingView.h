#pragma once

#include <QGraphicsView>
#include <QPointer>

class DrawingProjectWidget;
class GraphicsScene;
class Project;

// The editor's graphics view: it owns the editor scene of its project and gives the root of the
// current display mode the space it has.
class DrawingView : public QGraphicsView
{
    Q_OBJECT

public:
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

    bool isAnimating() const { return mAnimating; }
    // Tells the whole program that an animation runs, so that expensive work waits.
    void setAnimationState(bool running, bool);

    double editZoomScale() const { return mEditZoomScale; }
    void setEditZoomScale(double scale);

Q_SIGNALS:
    void animationChanged(bool running);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onUseOpenGLChanged();

private:
    double mOverviewZoomScale = 1.0;
    double mSheetZoomScale = 1.0;
    double mEffectZoomScale = 1.0;
    double mEditZoomScale = 1.0;
    QPointer<DrawingProjectWidget> mDrawingProjectWidget;
    GraphicsScene* mScene = nullptr;
    bool mResized = false;
    bool mAnimating = false;
    QPointer<Project> mProject;
};
