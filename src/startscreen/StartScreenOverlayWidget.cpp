/*
 * Slides one content panel at a time between an entry position at the lower edge and the centre of
 * the host. prepareForWidget adopts the panel and starts the slide, startAnimation replaces a
 * slide that is still running, and onAnimationFinished settles the closed flag, the close button
 * and the callback. The close button and a click beside the panel both lead back to
 * startAnimation. Between slides, the resize handlers keep the panel centred.
 */
#include "startscreen/StartScreenOverlayWidget.h"

#include "startscreen/StartScreenOverlayContentWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

StartScreenOverlayWidget::StartScreenOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    mCloseButton = new SvgImageButton(this);
    mCloseButton->setObjectName(QStringLiteral("ImageDetailOverlayCloseButton"));
    mCloseButton->setMinimumSize(36, 36);
    mCloseButton->resize(36, 36);
    mCloseButton->hide();
    connect(mCloseButton, &SvgImageButton::clicked, this, &StartScreenOverlayWidget::onCloseButtonClicked);
}

QPoint StartScreenOverlayWidget::restingPosition(const QSize &host, const QSize &content)
{
    // A 400x300 panel in a 1000x700 host rests at (300, 200). A panel larger than the host gets a
    // negative position and overhangs on both sides.
    return QPoint(int(std::trunc(host.width() * 0.5 - content.width() * 0.5)),
                  int(std::trunc(host.height() * 0.5 - content.height() * 0.5)));
}

QPoint StartScreenOverlayWidget::entryPosition(const QSize &host, const QSize &content)
{
    // Same x as at rest, so the slide is purely vertical: with a 700 high host and a 300 high
    // panel it runs from y 399 to y 200.
    return QPoint(restingPosition(host, content).x(), host.height() - content.height() - 1);
}

QSize StartScreenOverlayWidget::fullSizeFixedSize() const
{
    // A host smaller than the margin (not laid out yet) gives an empty panel, not a negative size.
    return QSize(qMax(0, width() - fullSizeMargin), qMax(0, height() - fullSizeMargin));
}

StartScreenOverlayContentWidget *StartScreenOverlayWidget::currentContent() const
{
    // After a hide the panel is still held in mContent; its closed flag is what makes it count as
    // gone.
    return mContent && !mContent->isClosed() ? mContent.data() : nullptr;
}

void StartScreenOverlayWidget::prepareForWidget(StartScreenOverlayContentWidget *content, bool animated)
{
    // Passing the panel already held is allowed: it is kept and shown again instead of being
    // deleted.
    if (mContent && mContent != content) {
        // The replaced panel goes without its closed signal: nobody closed it.
        mContent->setParent(nullptr);
        mContent->deleteLater();
    }
    mContent = nullptr;
    mCloseButton->hide();
    if (!content)
        return;
    mContent = content;
    content->setParent(this);
    content->installEventFilter(this);
    // WA_Resized marks a size set explicitly, which adjustSize would overwrite.
    if (!content->testAttribute(Qt::WA_Resized))
        content->adjustSize();
    // Needed even for a panel that was visible before, because setParent hides a widget.
    content->show();
    if (!animated)
        return;
    // The size has to be fixed before the entry position is computed, since that position depends
    // on it.
    if (content->fullSize())
        content->setFixedSize(fullSizeFixedSize());
    content->setCurrentPos(entryPosition(size(), content->size()));
    startAnimation(true, [this] {
        if (mContent)
            Q_EMIT mContent->fullyShown();
    });
}

void StartScreenOverlayWidget::startAnimation(bool show, std::function<void()> callback)
{
    if (mAnimation) {
        // A stopped group never reports finished, so the interrupted callback is dropped with it.
        mAnimation->disconnect(this);
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    // Without a panel there is nothing to slide, and the callback is not run.
    if (!mContent)
        return;
    auto *group = new QParallelAnimationGroup(this);
    // The string must match the name in the content's Q_PROPERTY, or the animation moves nothing.
    auto *move = new QPropertyAnimation(mContent.data(), "mCurrentPos", group);
    move->setDuration(animationDuration);
    // Starting from the present position lets a slide be reversed halfway without a jump.
    move->setStartValue(mContent->currentPos());
    if (show) {
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->setEndValue(restingPosition(size(), mContent->size()));
    } else {
        mCloseButton->hide();
        move->setEasingCurve(QEasingCurve::InCubic);
        move->setEndValue(entryPosition(size(), mContent->size()));
    }
    group->addAnimation(move);
    connect(group, &QParallelAnimationGroup::finished, this,
            [this, show, callback] { onAnimationFinished(show, callback); });
    mAnimation = group;
    group->start();
}

void StartScreenOverlayWidget::onAnimationFinished(bool show, const std::function<void()> &callback)
{
    if (mContent) {
        if (show) {
            // The panel may have grown while it slid in.
            mContent->setCurrentPos(restingPosition(size(), mContent->size()));
            placeCloseButton();
            mCloseButton->raise();
            mContent->setClosed(false);
        } else {
            // Set before the signal, so a listener that asks for currentContent() already gets
            // null.
            mContent->setClosed(true);
            Q_EMIT closeOverlay();
        }
        // A listener to closeOverlay may have deleted the content.
        mCloseButton->setVisible(mContent && mContent->closeButtonVisible());
    }
    if (mAnimation) {
        // This runs inside the group's own finished signal, so the group must not be deleted on
        // the spot.
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    if (!callback)
        return;
    // Run after the finished handling has returned; a content deleted by then takes it along.
    QPointer<StartScreenOverlayContentWidget> content(mContent);
    // The reference points into the connection of the group that is about to be deleted; the
    // queued call needs a copy of its own.
    std::function<void()> copy = callback;
    QMetaObject::invokeMethod(
        this,
        [content, copy] {
            if (content)
                copy();
        },
        Qt::QueuedConnection);
}

void StartScreenOverlayWidget::onCloseButtonClicked()
{
    if (!mContent)
        return;
    // Listeners run while the panel is still in place; the slide starts after they return.
    Q_EMIT mContent->overlayClosed();
    startAnimation(false);
}

void StartScreenOverlayWidget::performClose()
{
    mCloseButton->click();
}

void StartScreenOverlayWidget::placeCloseButton()
{
    if (!mContent) {
        mCloseButton->move(0, 0);
        return;
    }
    // Uses the resting position, not the current one, so the button lands in the panel's top right
    // corner. For a 400 wide panel resting at (300, 200) a 36 wide button goes to (664, 200).
    const QPoint rest = restingPosition(size(), mContent->size());
    mCloseButton->move(rest.x() + mContent->width() - mCloseButton->width(), rest.y());
}

void StartScreenOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (mContent) {
        QRectF target(mContent->currentPos(), mContent->size());
        QWidget *inner = mContent->innerWidget();
        if (inner && inner->size().isValid()) {
            // The clickable area is the inner widget's shape fitted into the content. A 200x200
            // inner widget in 400x300 content becomes 300x300, centred, so a click 20 pixels from
            // the content's left edge counts as beside the panel.
            QSizeF fitted = QSizeF(inner->size()).scaled(target.size(), Qt::KeepAspectRatio);
            QRectF centred(QPointF(), fitted);
            centred.moveCenter(target.center());
            target = centred;
        }
        // Edges count as inside: QRectF::contains includes them.
        const QPointF release = event->position().toPoint();
        if (!target.contains(release) && mContent->acceptsBackdropClick())
            startAnimation(false);
    }
    StyleAbleWidget::mouseReleaseEvent(event);
}

bool StartScreenOverlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the content's pointer is not to be read while the content is being deleted,
    // which sends the filter other events.
    if (event->type() == QEvent::Resize && watched == mContent && !mAnimation && !mContent->isClosed()) {
        // Skipped during a slide, because onAnimationFinished centres the panel anyway, and after
        // a hide, because a closed panel must stay where it went.
        mContent->setCurrentPos(restingPosition(size(), mContent->size()));
        placeCloseButton();
    }
    return StyleAbleWidget::eventFilter(watched, event);
}

void StartScreenOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    if (mContent) {
        if (mContent->fullSize())
            mContent->setFixedSize(fullSizeFixedSize());
        // A slide in progress keeps its old end value; after a show, onAnimationFinished corrects
        // the position for the new host size.
        mContent->setCurrentPos(restingPosition(size(), mContent->size()));
    }
    placeCloseButton();
    mCloseButton->raise();
}
