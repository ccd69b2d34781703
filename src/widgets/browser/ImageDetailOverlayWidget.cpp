#include "widgets/browser/ImageDetailOverlayWidget.h"

#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/browser/ImageDetailContentWidget.h"
#include "widgets/toolkit/FolvaneOpacityEffect.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

constexpr int kSelectionDelay = 300;

void sendPreviewEvent(const QString &label)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                  QStringLiteral("ShowPictureInPreviewMode"), label, -1);
}

LinkPixmapGridItem *linkCell(GridGraphics *grid, int index)
{
    return grid ? qobject_cast<LinkPixmapGridItem *>(grid->gridItemForIndex(index)) : nullptr;
}

int itemCount(GridGraphics *grid)
{
    return grid && grid->delegate() ? grid->delegate()->gridCount() : 0;
}

} // namespace

ImageDetailOverlayWidget::ImageDetailOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    auto makeButton = [this](const char *name) {
        auto *button = new SvgImageButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(36, 36);
        button->resize(36, 36);
        button->hide();
        return button;
    };
    mCloseButton = makeButton("ImageDetailOverlayCloseButton");
    mNextButton = makeButton("ImageDetailOverlayDownButton");
    mPreviousButton = makeButton("ImageDetailOverlayUpButton");
    mFavoriteButton = makeButton("ImageDetailOverlayFavoriteButton");
    mFavoriteButton->setProperty("isFavorite", QStringLiteral("false"));

    mContent = new ImageDetailContentWidget(this);
    mContent->setObjectName(QStringLiteral("ImageDetailContentWidget"));
    mOpacityEffect = new FolvaneOpacityEffect(mContent, this);
    mOpacityEffect->setOpacity(1.0);
    mOpacityEffect->setEnabled(true);
    mContent->setGraphicsEffect(mOpacityEffect);
    connect(mContent, &ImageDetailContentWidget::closeOverlay, this, &ImageDetailOverlayWidget::closeOverlay,
            Qt::QueuedConnection);

    mSelectionTimer.setSingleShot(true);
    mSelectionTimer.setInterval(kSelectionDelay);
    connect(&mSelectionTimer, &QTimer::timeout, this, &ImageDetailOverlayWidget::onSelectionTimerChanged);

    connect(mCloseButton, &SvgImageButton::clicked, this, [this] { startAnimation(false, {}); });
    connect(mNextButton, &SvgImageButton::clicked, this,
            [this] { stepSelection(Qt::Key_Right, QStringLiteral("right")); });
    connect(mPreviousButton, &SvgImageButton::clicked, this,
            [this] { stepSelection(Qt::Key_Left, QStringLiteral("left")); });
    connect(mFavoriteButton, &SvgImageButton::clicked, this, [this] { setFavoriteButton(true); });
}

QUrl ImageDetailOverlayWidget::url() const
{
    return mContent->currentUrl();
}

QPixmap ImageDetailOverlayWidget::pixmap() const
{
    return mContent->pixmap();
}

QSize ImageDetailOverlayWidget::panelSize() const
{
    return QSize(int(width() / 1.3), int(height() / 1.3));
}

QPoint ImageDetailOverlayWidget::centrePosition() const
{
    const QSize panel = panelSize();
    return QPoint(int(width() / 2.0 - panel.width() / 2.0), int(height() / 2.0 - panel.height() / 2.0));
}

QPoint ImageDetailOverlayWidget::lowPosition() const
{
    return QPoint(centrePosition().x(), height() - panelSize().height() - 1);
}

void ImageDetailOverlayWidget::connectGrid()
{
    if (!mGrid)
        return;
    connect(mGrid, &GridGraphics::gridSelectionChanged, this, &ImageDetailOverlayWidget::onSelectionChanged,
            Qt::UniqueConnection);
    connect(mGrid, &GridGraphics::gridSelectionAbort, this, &ImageDetailOverlayWidget::onSelectionAbort,
            Qt::UniqueConnection);
}

void ImageDetailOverlayWidget::disconnectGrid()
{
    if (!mGrid)
        return;
    disconnect(mGrid, &GridGraphics::gridSelectionChanged, this, &ImageDetailOverlayWidget::onSelectionChanged);
    disconnect(mGrid, &GridGraphics::gridSelectionAbort, this, &ImageDetailOverlayWidget::onSelectionAbort);
}

void ImageDetailOverlayWidget::prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid,
                                               const QUrl &url, bool animated)
{
    sendPreviewEvent(QStringLiteral("show"));
    disconnectGrid();
    mGrid = grid;
    mProject = project;
    mContent->setLoading();
    mContent->setFixedSize(panelSize());
    mContent->setCurrentPos(lowPosition());
    auto completion = [this, url] {
        connectGrid();
        mContent->prepareForImage(url, panelSize());
        cacheNextImages();
    };
    if (animated) {
        startAnimation(true, completion);
    } else {
        mContent->setCurrentPos(centrePosition());
        completion();
    }
}

void ImageDetailOverlayWidget::startAnimation(bool show, std::function<void()> done)
{
    if (mAnimation) {
        QParallelAnimationGroup *old = mAnimation;
        mAnimation = nullptr;
        old->disconnect(this);
        old->stop();
        old->deleteLater();
    }
    auto *group = new QParallelAnimationGroup(this);
    auto *position = new QPropertyAnimation(mContent, "mCurrentPos", group);
    position->setDuration(animationDuration);
    position->setStartValue(mContent->currentPos());
    position->setEndValue(show ? centrePosition() : lowPosition());
    position->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    if (!show) {
        mCloseButton->hide();
        mNextButton->hide();
        mPreviousButton->hide();
        mFavoriteButton->hide();
        setButtonsEnabled();
    }
    auto *opacity = new QPropertyAnimation(mOpacityEffect, "opacity", group);
    opacity->setDuration(animationDuration);
    opacity->setEasingCurve(QEasingCurve::Linear);
    opacity->setStartValue(show ? 0.2 : 1.0);
    opacity->setEndValue(show ? 1.0 : 0.2);
    group->addAnimation(position);
    group->addAnimation(opacity);
    connect(group, &QParallelAnimationGroup::finished, this, [this, group, show, done] {
        if (done)
            done();
        if (show) {
            const QPoint centre = centrePosition();
            mCloseButton->move(centre.x() + panelSize().width(), centre.y() - mCloseButton->height());
        } else {
            disconnectGrid();
            mGrid = nullptr;
            mProject = nullptr;
            Q_EMIT closeOverlay();
        }
        group->deleteLater();
        if (mAnimation == group)
            mAnimation = nullptr;
    }, Qt::DirectConnection);
    mAnimation = group;
    group->start();
}

void ImageDetailOverlayWidget::onSelectionChanged()
{
    mSelectionTimer.start();
}

void ImageDetailOverlayWidget::onSelectionAbort()
{
    startAnimation(false, {});
}

void ImageDetailOverlayWidget::onSelectionTimerChanged()
{
    setFavoriteButton(false);
    if (mGrid) {
        const QList<int> selected = mGrid->selectedIndices();
        if (selected.isEmpty()) {
            startAnimation(false, {});
            return;
        }
        if (LinkPixmapGridItem *cell = linkCell(mGrid, selected.first())) {
            const QUrl url = cell->hiresUrl();
            if (url.isValid()) {
                mContent->prepareForImage(url, panelSize());
                cacheNextImages();
            } else {
                startAnimation(false, {});
            }
        }
    }
    Q_EMIT contentUpdated();
}

void ImageDetailOverlayWidget::cacheNextImages()
{
    if (!mGrid || mGrid->selectedIndices().isEmpty())
        return;
    const int i = mGrid->selectedIndices().first();
    const int n = itemCount(mGrid);
    if (n <= 0)
        return;
    const int next = i + 1 < n ? i + 1 : 0;
    const int previous = i > 0 ? i - 1 : n - 1;
    QList<QUrl> urls;
    for (int index : {next, previous}) {
        if (LinkPixmapGridItem *cell = linkCell(mGrid, index))
            urls.append(cell->hiresUrl());
    }
    mContent->cacheImages(urls, panelSize());
}

void ImageDetailOverlayWidget::stepSelection(Qt::Key key, const QString &label)
{
    if (!mGrid)
        return;
    mGrid->selectNextItem(key);
    sendPreviewEvent(label);
}

void ImageDetailOverlayWidget::setButtonsEnabled()
{
    mNextButton->setEnabled(true);
    mPreviousButton->setEnabled(true);
    mFavoriteButton->setEnabled(true);
    if (!mGrid) {
        mNextButton->setEnabled(false);
        mPreviousButton->setEnabled(false);
        return;
    }
    const QList<int> selected = mGrid->selectedIndices();
    if (selected.isEmpty())
        return;
    const int i = selected.first();
    const int n = itemCount(mGrid);
    if (i == n - 1)
        mNextButton->setEnabled(false);
    if (i == 0)
        mPreviousButton->setEnabled(false);
}

void ImageDetailOverlayWidget::setFavoriteButton(bool isButtonClick)
{
    LinkPixmapGridItem *cell = nullptr;
    if (mGrid && mProject && !mGrid->selectedIndices().isEmpty())
        cell = linkCell(mGrid, mGrid->selectedIndices().first());
    if (!cell) {
        mFavoriteButton->hide();
        return;
    }
    mFavoriteButton->show();
    const QString id = cell->imageUniqueId();
    if (isButtonClick)
        mProject->updateImageIsFavorite(id);
    const bool favourite = mProject->favoriteImageIds().contains(id);
    mFavoriteButton->setProperty("isFavorite", favourite ? QStringLiteral("true") : QStringLiteral("false"));
    GuiBase::repolish(mFavoriteButton);
}

void ImageDetailOverlayWidget::onPixmapAssigned()
{
    mCloseButton->show();
    mNextButton->show();
    mPreviousButton->show();
    setFavoriteButton(false);
    setButtonsEnabled();
    resizeAll();
}

void ImageDetailOverlayWidget::resizeAll()
{
    mContent->setFixedSize(panelSize());
    mContent->setCurrentPos(centrePosition());
    setButtonsPositions();
}

void ImageDetailOverlayWidget::setButtonsPositions()
{
    const QSize panel = panelSize();
    const QPoint centre = centrePosition();
    const double b = mCloseButton->width();
    const double middle = centre.x() + panel.width() / 2.0;
    const int below = centre.y() + panel.height();
    mCloseButton->move(centre.x() + panel.width(), centre.y() - mCloseButton->height());
    mPreviousButton->move(int(middle - 2 * b), below);
    mFavoriteButton->move(int(middle - b / 2), below);
    mNextButton->move(int(middle + b), below);
    for (SvgImageButton *button : {mCloseButton, mPreviousButton, mFavoriteButton, mNextButton})
        button->raise();
}

void ImageDetailOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QSize panel = panelSize();
    QRect target(mContent->currentPos(), panel);
    const QSize shown = mContent->getAspectSize();
    if (shown.isValid()) {
        QRect fitted(QPoint(0, 0), shown.scaled(panel, Qt::KeepAspectRatio));
        fitted.moveCenter(target.center());
        target = fitted;
    }
    if (!target.contains(event->position().toPoint()))
        startAnimation(false, {});
    StyleAbleWidget::mouseReleaseEvent(event);
}

void ImageDetailOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    if (isVisible() && !mAnimation)
        resizeAll();
}
