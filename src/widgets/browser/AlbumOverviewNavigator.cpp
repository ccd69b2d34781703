/*
 * Builds a page from two independent navigation stacks, the sources above and the album list
 * below, and keeps their visibility in step. Each stack reports its page count to one slot, which
 * hides the other stack while this one is deeper than its root. Signals of the album list are
 * passed on unchanged.
 */
#include "widgets/browser/AlbumOverviewNavigator.h"

#include "widgets/browser/AlbumAddNavigator.h"
#include "widgets/browser/AlbumNavigator.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
// In milliseconds, as QTimer takes it.
constexpr int kSizingDelay = 30;
} // namespace

AlbumOverviewNavigator::AlbumOverviewNavigator(Document* document, NavigationWidget* stack,
                                               NavigationWidget* secondStack, bool imagePicker)
    : NavigationPage(stack)
    , mDocument(document)
    , mSecondStack(secondStack)
    , mImagePicker(imagePicker)
{
    setObjectName(QStringLiteral("AlbumOverviewNavigator"));
    if (stack)
        stack->setTitleBarVisible(false);

    // Both stacks start without a parent; adding them to the layout below gives them one.
    mAlbumStack = new NavigationWidget(nullptr);
    mAlbumList = new AlbumNavigator(document, mAlbumStack, nullptr, imagePicker);
    mAlbumStack->push(mAlbumList, true);

    mSourcesStack = new NavigationWidget(nullptr);
    mSourcesStack->setHandleParentNavigation(true, secondStack);
    mSourcesPage = new AlbumAddNavigator(document, true, mSourcesStack, nullptr, imagePicker);
    mSourcesStack->push(mSourcesPage, true);

    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->setSpacing(0);
    mContentLayout->addWidget(mSourcesStack, 0);
    // The stretch of 1 gives spare height to the albums.
    mContentLayout->addWidget(mAlbumStack, 1);

    connect(mAlbumStack, &NavigationWidget::pageCountChanged, this, &AlbumOverviewNavigator::onPageCountChanged);
    connect(mSourcesStack, &NavigationWidget::pageCountChanged, this, &AlbumOverviewNavigator::onPageCountChanged);
    connect(mAlbumList, &AlbumNavigator::albumContentCountChanged, this,
            &AlbumOverviewNavigator::albumContentCountChanged);
    connect(mAlbumList, &AlbumNavigator::indexDoubleClicked, this, &AlbumOverviewNavigator::indexDoubleClicked);
}

AlbumOverviewNavigator::~AlbumOverviewNavigator() = default;

void AlbumOverviewNavigator::setUseGridRatingIndicator(bool on)
{
    mAlbumList->setUseGridRatingIndicator(on);
}

void AlbumOverviewNavigator::setUseAutoResize(bool on)
{
    mAlbumList->setUseAutoResize(on);
}

QString AlbumOverviewNavigator::title() const
{
    return QString();
}

void AlbumOverviewNavigator::onPageCountChanged()
{
    // Each stack's visibility hangs on the other's count: opening an album makes the album stack 2
    // deep and hides the sources, and going back to 1 shows them again.
    mAlbumStack->setVisible(mSourcesStack->count() < 2);
    mSourcesStack->setVisible(mAlbumStack->count() < 2);
}

void AlbumOverviewNavigator::fullyShown()
{
    if (!mSizedOnce) {
        QPointer<AlbumOverviewNavigator> self(this);
        QTimer::singleShot(kSizingDelay, this, [self] {
            if (!self)
                return;
            // Six source rows give 50 * 6 + 75 = 375 pixels. The flag is set only here, so a
            // second show within the delay merely repeats the sizing.
            self->mSourcesStack->setMinimumHeight(50 * self->mSourcesPage->rowCount() + 75);
            self->mSizedOnce = true;
        });
    }
    NavigationPage::fullyShown();
}
