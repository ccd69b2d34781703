#pragma once

#include <QWidget>

class QPushButton;

// The badge over the cart button: the number of items in the cart in a white circle at the top
// right. It lies on top of the button, so it passes the pointer's hover and press on to it.
class ToolBarCartButtonOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ToolBarCartButtonOverlayWidget(QPushButton* button, QWidget* parent = nullptr);
    ~ToolBarCartButtonOverlayWidget() override;

    int count() const { return mCount; }
    void setCount(int count) { mCount = count; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int mCount = 0;
    QPushButton* mButton = nullptr;
};
