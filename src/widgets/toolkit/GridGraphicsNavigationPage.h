#pragma once

#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QPoint>
#include "widgets/toolkit/NavigationPage.h"

class AutoScrollGraphicsView;
class GridGraphics;
class QGraphicsScene;
class QResizeEvent;
class QStackedWidget;

// A navigation page holding a thumbnail grid it feeds itself, with a busy page to show while
// the content loads. Subclasses give the count and the cells.
class GridGraphicsNavigationPage : public NavigationPage, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    GridGraphicsNavigationPage(NavigationWidget *navigation, NavigationPage *previous = nullptr);
    ~GridGraphicsNavigationPage() override;

    void setLoadingActive(bool active);
    bool loadingActive() const;
    // With auto-resize the grid's base cell size follows the page's width: six to a row.
    void setAutoResize(bool autoResize) { mAutoResize = autoResize; }
    bool autoResize() const { return mAutoResize; }

    GridGraphics *mGrid = nullptr;
    AutoScrollGraphicsView *mGridView = nullptr;
    QGraphicsScene *mGridScene = nullptr;
    QStackedWidget *mStackedWidget = nullptr;
    bool mAutoResize = false;

Q_SIGNALS:
    void loadNextItems();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint mScrollPosition;
};
