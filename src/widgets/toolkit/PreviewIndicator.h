#pragma once

#include <QLabel>

// The "Printpreview" ribbon across the editor view's top-right corner; a press on it switches
// the preview drawing mode. Only the ribbon itself is shown and takes the mouse.
class PreviewIndicator : public QLabel
{
    Q_OBJECT

public:
    explicit PreviewIndicator(QWidget* parent);

    // To the parent's top-right corner.
    void updatePosition();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap ribbon() const;
};
