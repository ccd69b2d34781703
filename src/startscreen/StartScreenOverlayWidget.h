#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"
// Callers take the close button as the push button it is.
#include "widgets/toolkit/SvgImageButton.h"

#include <QPointer>

#include <functional>

class QParallelAnimationGroup;

class StartScreenOverlayContentWidget;

// The dimmed backdrop over the main window that shows one panel at a time.
class StartScreenOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit StartScreenOverlayWidget(QWidget *parent = nullptr);

    // The panel on screen; null when there is none or its hide has ended.
    StartScreenOverlayContentWidget *currentContent() const;
    // Replaces the shown panel (the old one deleted later without overlayClosed) and slides the new one in.
    void prepareForWidget(StartScreenOverlayContentWidget *content, bool animated);
    // Slides the panel in or out; the callback runs from the event loop once the animation has ended,
    // and never when a later animation interrupts this one.
    void startAnimation(bool show, std::function<void()> callback = {});
    void hideContent(std::function<void()> callback = {}) { startAnimation(false, std::move(callback)); }
    SvgImageButton *closeButton() const { return mCloseButton; }

    static constexpr int animationDuration = 400;
    static constexpr int fullSizeMargin = 100;

    // Placement for a host of the given size, truncated toward zero like the animation's end values.
    static QPoint restingPosition(const QSize &host, const QSize &content);
    static QPoint entryPosition(const QSize &host, const QSize &content);

public Q_SLOTS:
    void performClose();

Q_SIGNALS:
    void closeOverlay();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A panel that takes its size after it was placed (its texts arrive later) is placed anew.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCloseButtonClicked();
    void onAnimationFinished(bool show, const std::function<void()> &callback);
    void placeCloseButton();
    QSize fullSizeFixedSize() const;

    SvgImageButton *mCloseButton = nullptr;
    QPointer<QParallelAnimationGroup> mAnimation;
    QPointer<StartScreenOverlayContentWidget> mContent;
};
