#pragma once

#include <QGraphicsView>

// The graphics view under a thumbnail grid.
class AutoScrollGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit AutoScrollGraphicsView(QWidget *parent = nullptr);
};
