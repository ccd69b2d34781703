#pragma once

#include <QObject>
#include "widgets/workspace/RulerWidget.h"

#include <QPointer>

class DrawingProjectWidget;
class DrawingView;
class QGridLayout;

// The two rulers of a workspace and the corner between them, laid out around the drawing view.
class Ruler : public QObject
{
    Q_OBJECT

public:
    explicit Ruler(DrawingProjectWidget* workspace);
    ~Ruler() override;

    // A new grid without margins or spacing: corner and rulers on row 0 and column 1, the view
    // at row 1, column 2. Column 0 stays free for the item clipboard column.
    QGridLayout* embeddingLayout(DrawingView* view) const;

    bool isVisible() const;
    void setVisible(bool visible);

    DrawingProjectWidget* workspace() const { return mWorkspace; }
    RulerWidget* corner() const { return mCorner; }
    RulerWidget* horizontalRuler() const { return mHorizontal; }
    RulerWidget* verticalRuler() const { return mVertical; }

public Q_SLOTS:
    void onZoomChanged();
    void onVisibleAreaChanged();
    void onAnimationChanged(bool running);

private:
    void repaintRulers();

    DrawingProjectWidget* mWorkspace = nullptr;
    // Parented by the layout; they may die with the workspace before the ruler does.
    QPointer<RulerWidget> mCorner;
    QPointer<RulerWidget> mHorizontal;
    QPointer<RulerWidget> mVertical;
};
