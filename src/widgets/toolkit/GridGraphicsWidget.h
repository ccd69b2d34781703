#pragma once

#include <QWidget>

class AutoScrollGraphicsView;
class GridGraphics;
class GridGraphicsDelegate;
class QGraphicsScene;

// A thumbnail grid with its view and scene, ready to sit in a panel; the hosting class sets the
// grid up through the open members.
class GridGraphicsWidget : public QWidget
{
    Q_OBJECT

public:
    GridGraphicsWidget(GridGraphicsDelegate *delegate, QWidget *parent = nullptr);
    ~GridGraphicsWidget() override;

    GridGraphics *mGrid = nullptr;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
};
