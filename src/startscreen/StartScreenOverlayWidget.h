#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

#include <functional>

class QPropertyAnimation;
class QPushButton;
class StartScreenOverlayContentWidget;

// The dimmed backdrop over the main window that shows one panel at a time.
class StartScreenOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit StartScreenOverlayWidget(QWidget *parent = nullptr);

    // The panel shown; null when there is none or it is being closed.
    StartScreenOverlayContentWidget *currentContent() const;
    // Replaces the shown panel, the old one deleted later without overlayClosed.
    void prepareForWidget(StartScreenOverlayContentWidget *content, bool animate);
    // Slides the panel out; closeOverlay at the end, then the completion.
    void hideContent(std::function<void()> completion = {});
    QPushButton *closeButton() const { return mCloseButton; }

    static constexpr int animationDuration = 400;
    static constexpr int fullSizeMargin = 100;

Q_SIGNALS:
    void closeOverlay();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect contentGeometry(StartScreenOverlayContentWidget *content) const;

    QPointer<StartScreenOverlayContentWidget> mContent;
    QPointer<QPropertyAnimation> mAnimation;
    bool mClosing = false;
    QPushButton *mCloseButton = nullptr;
};
