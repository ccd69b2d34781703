#pragma once

#include <QBasicTimer>
#include <QGraphicsView>
#include <QPointF>

class QRubberBand;

// The graphics view under the thumbnail grids: a rubber band over empty space selects what it
// touches, the content scrolls by itself while a band or a drag rests near an edge, and
// loadNextItems() asks for more content when the vertical scroll bar nears its end.
class AutoScrollGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit AutoScrollGraphicsView(QWidget *parent = nullptr);
    ~AutoScrollGraphicsView() override;

    void setLoadNextItemsDisabled(bool disabled) { mLoadNextItemsDisabled = disabled; }
    bool loadNextItemsDisabled() const { return mLoadNextItemsDisabled; }

    // Allowed by the grid exactly in its multiple-selection mode.
    bool mRubberBandEnabled = false;

Q_SIGNALS:
    void loadNextItems();
    void scrollbarValueChanged();

public Q_SLOTS:
    void onScrollBarValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void startRubberBanding(const QPoint &pos);
    void updateRubberBanding(const QPoint &pos);
    void stopRubberBanding();
    bool shouldAutoScroll(const QPoint &pos) const;
    bool isNearEdge(const QPoint &pos) const;
    void startAutoScroll();
    void stopAutoScroll();
    void doAutoScroll();

    bool mDragOver = false;
    bool mRubberBanding = false;
    QBasicTimer mAutoScrollTimer;
    int mEdgeMargin = 16;
    int mStep = 0;
    QPointF mOrigin;
    QRubberBand *mRubberBand = nullptr;
    bool mLoadNextItemsDisabled = false;
};
