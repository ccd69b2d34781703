/*
 * Holds a corner, a horizontal and a vertical ruler widget and lays them out along the top and
 * left of a drawing view. The view's signals end in one repaint of both strips, except that a
 * starting animation triggers none.
 */
#include "widgets/workspace/Ruler.h"

#include "view/scene/DrawingView.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/RulerWidget.h"

#include <QGridLayout>

Ruler::Ruler(DrawingProjectWidget* workspace)
    : QObject(workspace)
    , mWorkspace(workspace)
    , mCorner(new RulerWidget(this, RulerWidget::RulerTypeCorner, nullptr))
    , mHorizontal(new RulerWidget(this, RulerWidget::RulerTypeHorizontal, nullptr))
    , mVertical(new RulerWidget(this, RulerWidget::RulerTypeVertical, nullptr))
{
    mCorner->setObjectName(QStringLiteral("rulerCorner"));
}

Ruler::~Ruler()
{
    // Until a layout parents them the widgets are the ruler's own.
    for (RulerWidget* widget : {mCorner.data(), mHorizontal.data(), mVertical.data()}) {
        // A widget with a parent is deleted by that parent, so only those never embedded are freed
        // here.
        if (widget && !widget->parent())
            delete widget;
    }
}

// The caller must install the returned layout on a widget, which then becomes the parent of the
// rulers and the view. Each call with a view connects its signals again.
QGridLayout* Ruler::embeddingLayout(DrawingView* view) const
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mCorner, 0, 1);
    grid->addWidget(mHorizontal, 0, 2);
    grid->addWidget(mVertical, 1, 1);
    if (view) {
        grid->addWidget(view, 1, 2);
        connect(view, &DrawingView::zoomChanged, this, &Ruler::onZoomChanged);
        connect(view, &DrawingView::visibleAreaChanged, this, &Ruler::onVisibleAreaChanged);
        connect(view, &DrawingView::animationChanged, this, &Ruler::onAnimationChanged);
    }
    // Spare space goes to the view's cell; the rulers keep their thickness.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

bool Ruler::isVisible() const
{
    // The corner speaks for all three. isHidden() reads its own flag, so the answer holds even
    // while the window is not shown.
    return mCorner && !mCorner->isHidden();
}

void Ruler::setVisible(bool visible)
{
    if (!mCorner || isVisible() == visible)
        return;
    for (RulerWidget* widget : {mCorner.data(), mHorizontal.data(), mVertical.data()}) {
        if (widget)
            widget->setVisible(visible);
    }
}

void Ruler::onZoomChanged()
{
    repaintRulers();
}

void Ruler::onVisibleAreaChanged()
{
    repaintRulers();
}

void Ruler::onAnimationChanged(bool running)
{
    // The rulers skip painting while the scene animates; its end brings them up to date.
    if (!running)
        repaintRulers();
}

void Ruler::repaintRulers()
{
    if (!mHorizontal || !mVertical)
        return;
    mHorizontal->update();
    mVertical->update();
}
