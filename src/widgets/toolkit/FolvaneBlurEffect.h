#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPixmap>
#include <QPointer>

// A layer between a window's content and an overlay that shows the content blurred. It paints a
// snapshot taken when it is shown and whenever its owner asks, never a live effect, so a repaint
// only scales the cached picture.
class FolvaneBlurEffect : public StyleAbleWidget
{
    Q_OBJECT

public:
    FolvaneBlurEffect(QWidget* coveredWidget, QWidget* parent = nullptr);

    // Drops the snapshot and, while shown, takes a new one of the covered widget.
    void resetCacheImage();
    // A blurred copy, extent pixels wider and higher; null for a null image.
    QPixmap applyEffectToImage(QPixmap image, int extent);

public Q_SLOTS:
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mCacheImage;
    QPointer<QWidget> mCoveredWidget;
};
