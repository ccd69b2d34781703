#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

// Kinds of overlay shown on the main window; only the update overlay's is compared by callers.
namespace OverlayIdentifier {
inline const QString SystemPreferences = QStringLiteral("system-preferences");
inline const QString SignatureCover = QStringLiteral("signature-cover");
inline const QString ChangeFormatOption = QStringLiteral("change-format-option");
inline const QString UpdateAvailable = QStringLiteral("update-available");
inline const QString ImagePicker = QStringLiteral("image-picker");
inline const QString GoogleAnalytics = QStringLiteral("google-analytics");
inline const QString WasRestoredHint = QStringLiteral("was-restored-hint");
} // namespace OverlayIdentifier

// Wraps one panel shown on the overlay host and carries the flags the host reads for it.
class StartScreenOverlayContentWidget : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    StartScreenOverlayContentWidget(QWidget *inner, const QString &overlayID, QWidget *parent = nullptr);

    QString overlayID() const { return mOverlayID; }
    QWidget *innerWidget() const { return mInner.data(); }

    QPoint currentPos() const { return mCurrentPos; }
    void setCurrentPos(const QPoint &pos);

    void setCloseButtonVisible(bool visible) { mCloseButtonVisible = visible; }
    bool closeButtonVisible() const { return mCloseButtonVisible; }
    void setBackdropClickEnabled(bool enabled) { mBackdropClickEnabled = enabled; }
    bool backdropClickEnabled() const { return mBackdropClickEnabled; }
    void setFullSize(bool fullSize) { mFullSize = fullSize; }
    bool fullSize() const { return mFullSize; }
    // A click that lands just after the panel appeared was meant for what was there before.
    bool acceptsBackdropClick() const { return mBackdropClickEnabled && mBackdropClickTempEnabled; }
    // Set by the host when its hide animation ends, cleared when a show ends.
    bool isClosed() const { return mClosed; }
    void setClosed(bool closed) { mClosed = closed; }

    // Slides the panel out through its host; without a host nothing happens and the callback is dropped.
    // No overlayClosed.
    void closeOverlay(std::function<void()> callback = {}) const;

public Q_SLOTS:
    // The user closed the panel: the host's close button is clicked, so overlayClosed, then the hide.
    void performClose();
    // Slides the panel away without overlayClosed: the flow behind it goes on.
    void onCloseOverlay();

Q_SIGNALS:
    void overlayClosed();
    void fullyShown();

private:
    QPoint mCurrentPos;
    QPointer<QWidget> mInner;
    QString mOverlayID;
    bool mCloseButtonVisible = true;
    bool mBackdropClickEnabled = true;
    bool mBackdropClickTempEnabled = false;
    bool mFullSize = false;
    bool mClosed = false;
};
