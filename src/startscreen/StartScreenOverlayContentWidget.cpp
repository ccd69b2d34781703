#include "startscreen/StartScreenOverlayContentWidget.h"

#include "startscreen/StartScreenOverlayWidget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int backdropClickDelay = 500;
}

StartScreenOverlayContentWidget::StartScreenOverlayContentWidget(QWidget *inner, const QString &overlayID,
                                                                 QWidget *parent)
    : TransparentWidget(parent)
    , mInner(inner)
    , mOverlayID(overlayID)
{
    mCreated.start();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (inner)
        layout->addWidget(inner);
}

bool StartScreenOverlayContentWidget::acceptsBackdropClick() const
{
    return mBackdropClickEnabled && mCreated.elapsed() >= backdropClickDelay;
}

void StartScreenOverlayContentWidget::closeOverlay(std::function<void()> callback) const
{
    auto *host = qobject_cast<StartScreenOverlayWidget *>(parentWidget());
    if (!host) {
        if (callback)
            QTimer::singleShot(0, callback);
        return;
    }
    host->hideContent([callback] {
        if (callback)
            QTimer::singleShot(0, callback);
    });
}

void StartScreenOverlayContentWidget::performClose()
{
    Q_EMIT overlayClosed();
    closeOverlay();
}

void StartScreenOverlayContentWidget::onCloseOverlay()
{
    closeOverlay();
}
