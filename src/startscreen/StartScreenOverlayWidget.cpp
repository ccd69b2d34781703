#include "startscreen/StartScreenOverlayWidget.h"

#include "startscreen/StartScreenOverlayContentWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

StartScreenOverlayWidget::StartScreenOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    mCloseButton = new QPushButton(QStringLiteral("\u2715"), this);
    mCloseButton->setObjectName(QStringLiteral("ImageDetailOverlayCloseButton"));
    mCloseButton->setFixedSize(32, 32);
    mCloseButton->hide();
    connect(mCloseButton, &QPushButton::clicked, this, [this] {
        if (mContent && !mClosing)
            mContent->performClose();
    });
}

StartScreenOverlayContentWidget *StartScreenOverlayWidget::currentContent() const
{
    return mClosing ? nullptr : mContent.data();
}

QRect StartScreenOverlayWidget::contentGeometry(StartScreenOverlayContentWidget *content) const
{
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint());
    if (content->fullSize())
        size = QSize(width() - 2 * fullSizeMargin, height() - 2 * fullSizeMargin);
    size = size.boundedTo(this->size()).expandedTo(QSize(0, 0));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void StartScreenOverlayWidget::prepareForWidget(StartScreenOverlayContentWidget *content, bool animate)
{
    if (mAnimation)
        mAnimation->stop();
    if (mContent && mContent != content) {
        // The replaced panel goes without its closed signal: nobody closed it.
        mContent->blockSignals(true);
        mContent->hide();
        mContent->deleteLater();
    }
    mClosing = false;
    mCloseButton->hide();
    mContent = content;
    if (!content)
        return;
    content->setParent(this);
    const QRect target = contentGeometry(content);
    content->setGeometry(target);
    content->show();
    content->raise();
    mCloseButton->raise();
    QPointer<StartScreenOverlayContentWidget> guarded(content);
    auto finished = [this, guarded] {
        if (!guarded || guarded != mContent)
            return;
        if (guarded->closeButtonVisible()) {
            mCloseButton->move(guarded->geometry().topRight() + QPoint(-mCloseButton->width() / 2, -mCloseButton->height() / 2));
            mCloseButton->show();
            mCloseButton->raise();
        }
        QTimer::singleShot(0, guarded.data(), [guarded] {
            if (guarded)
                Q_EMIT guarded->fullyShown();
        });
    };
    if (!animate) {
        finished();
        return;
    }
    auto *animation = new QPropertyAnimation(content, "pos", this);
    animation->setDuration(animationDuration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(QPoint(target.x(), height()));
    animation->setEndValue(target.topLeft());
    connect(animation, &QPropertyAnimation::finished, this, finished);
    mAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void StartScreenOverlayWidget::hideContent(std::function<void()> completion)
{
    if (mAnimation)
        mAnimation->stop();
    mClosing = true;
    mCloseButton->hide();
    QPointer<StartScreenOverlayContentWidget> content(mContent);
    auto finished = [this, content, completion] {
        if (content && content == mContent) {
            content->hide();
            content->deleteLater();
            mContent = nullptr;
        }
        mClosing = false;
        Q_EMIT closeOverlay();
        if (completion)
            completion();
    };
    if (!content) {
        finished();
        return;
    }
    auto *animation = new QPropertyAnimation(content.data(), "pos", this);
    animation->setDuration(animationDuration);
    animation->setEasingCurve(QEasingCurve::InCubic);
    animation->setStartValue(content->pos());
    animation->setEndValue(QPoint(content->x(), height()));
    connect(animation, &QPropertyAnimation::finished, this, finished);
    mAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void StartScreenOverlayWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!mContent || mClosing || event->button() != Qt::LeftButton)
        return;
    if (mContent->geometry().contains(event->position().toPoint()))
        return;
    if (mContent->acceptsBackdropClick())
        mContent->performClose();
}

void StartScreenOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    if (mContent && !mClosing && !(mAnimation && mAnimation->state() == QAbstractAnimation::Running))
        mContent->setGeometry(contentGeometry(mContent));
}
