/*
 * Wraps a panel in a margin-free layout and passes close requests to the overlay host. The host is
 * found by casting the parent, so closing works once StartScreenOverlayWidget::prepareForWidget
 * has adopted the widget.
 */
#include "startscreen/StartScreenOverlayContentWidget.h"

#include "startscreen/StartScreenOverlayWidget.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>
#include <QTimer>

namespace {
constexpr int backdropClickDelay = 500;
constexpr int overlayStyleId = 3;
}

StartScreenOverlayContentWidget::StartScreenOverlayContentWidget(QWidget *inner, const QString &overlayID,
                                                                 QWidget *parent)
    : TransparentWidget(parent)
    , mInner(inner)
    , mOverlayID(overlayID)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (inner)
        layout->addWidget(inner);
    GuiBase::applyCustomStyle(this);
    // Overlays keep one look whatever appearance the user chose.
    const QString sheet = ApplicationStyleLoader::instance()->applicationStyle(overlayStyleId).styleSheet;
    // An empty sheet leaves the style applied just above in place.
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
    // The delay in milliseconds runs from construction, not from the first show. With this as
    // context the timer call is dropped if the widget is deleted earlier.
    QTimer::singleShot(backdropClickDelay, this, [this] { mBackdropClickTempEnabled = true; });
}

void StartScreenOverlayContentWidget::setCurrentPos(const QPoint &pos)
{
    // The host's animation writes this property, so the stored position and the widget's real one
    // must change together.
    mCurrentPos = pos;
    move(pos);
}

void StartScreenOverlayContentWidget::closeOverlay(std::function<void()> callback) const
{
    if (auto *host = qobject_cast<StartScreenOverlayWidget *>(parent()))
        host->startAnimation(false, std::move(callback));
}

void StartScreenOverlayContentWidget::performClose()
{
    if (auto *host = qobject_cast<StartScreenOverlayWidget *>(parent()))
        host->closeButton()->click();
}

void StartScreenOverlayContentWidget::onCloseOverlay()
{
    closeOverlay();
}
