#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

// Wraps one panel shown on the overlay host and carries the flags the host reads for it.
class StartScreenOverlayContentWidget : public TransparentWidget
{
    Q_OBJECT

public:
    StartScreenOverlayContentWidget(QWidget *inner, const QString &overlayID, QWidget *parent = nullptr);

    QString overlayID() const { return mOverlayID; }
    QWidget *innerWidget() const { return mInner.data(); }

    void setCloseButtonVisible(bool visible) { mCloseButtonVisible = visible; }
    bool closeButtonVisible() const { return mCloseButtonVisible; }
    void setBackdropClickEnabled(bool enabled) { mBackdropClickEnabled = enabled; }
    bool backdropClickEnabled() const { return mBackdropClickEnabled; }
    void setFullSize(bool fullSize) { mFullSize = fullSize; }
    bool fullSize() const { return mFullSize; }
    // A click that lands just after the panel appeared was meant for what was there before.
    bool acceptsBackdropClick() const;

    // Hides the host; the callback runs afterwards through the event loop. No overlayClosed.
    void closeOverlay(std::function<void()> callback = {}) const;
public Q_SLOTS:
    // The user closed the panel: overlayClosed, then the host hides.
    void performClose();
    // Slides the panel away without overlayClosed: the flow behind it goes on.
    void onCloseOverlay();

Q_SIGNALS:
    void fullyShown();
    void overlayClosed();

private:
    QPointer<QWidget> mInner;
    QString mOverlayID;
    bool mCloseButtonVisible = false;
    bool mBackdropClickEnabled = false;
    bool mFullSize = false;
    QElapsedTimer mCreated;
};
