#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

// A frameless popup showing one content widget with its lower edge centred on a global point,
// kept a few pixels inside the area of a bounds widget.
class PopOverNew : public QWidget
{
    Q_OBJECT

public:
    // Without a parent the popover belongs to the main window's central widget. The content is
    // owned by the popover.
    PopOverNew(QWidget* content, bool deleteOnClose, bool mouseTracking, QWidget* parent = nullptr);
    ~PopOverNew() override;

    // None means no limit.
    void setBoundsWidget(QWidget* widget);
    // Places the popover above the global point, re-placed there on every later resize.
    void moveBottomPos(const QPoint& globalPoint);

    // Closes the popover holding the widget (the widget itself included); nothing when none does.
    static void closePopover(QWidget* widget);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QWidget* defaultParent();

    bool mMouseTracking;
    QWidget* mContent;
    QPointer<QWidget> mBoundsWidget;
    QPoint mBottomPoint;
};
