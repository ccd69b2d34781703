/*
 * Places two navigation stacks side by side, albums to choose from and the page with the chosen
 * photos, and wires the current album grid to that page. The album overview reports a new grid
 * through albumContentCountChanged; the slot then moves the connections from the old grid to the
 * new one, so that double clicks, size changes and "add all" requests come from one grid at a
 * time. This widget keeps no list of photos itself but forwards them to the auto-fill page.
 */
#include "startscreen/ImagePickerWidget.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ImagePickerWidget::ImagePickerWidget(StartScreenWidget* startScreen, Project* project,
                                     NavigationWidget* outerNavigation, QWidget* parent)
    : StyleAbleWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("ImagePickerWidget"));

    mAlbumNavigation = new NavigationWidget(this);
    mAlbumNavigation->setObjectName(QStringLiteral("ImagePickerAlbumNavigation"));
    // createCover() reads mProject, which the initializer list has already set.
    mAlbumNavigation->setOverlayContent(createCover());
    mAlbumOverview = new AlbumOverviewNavigator(project, mAlbumNavigation, outerNavigation, true);
    mAlbumOverview->setUseAutoResize(true);
    mAlbumOverview->setUseGridRatingIndicator(true);
    mAlbumNavigation->push(mAlbumOverview, true);

    auto* chosenNavigation = new NavigationWidget(this);
    chosenNavigation->setObjectName(QStringLiteral("ImagePickerChosenNavigation"));
    // Created before the connect at the end, since the connected slot uses mAutoFillPage without a
    // test.
    mAutoFillPage = new AutoFillImageGridGraphicsNavigationPage(startScreen, project, chosenNavigation, nullptr);
    chosenNavigation->push(mAutoFillPage, true);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(5);
    right->addWidget(chosenNavigation, 1);

    auto* separator = new PixelWidget(Qt::Vertical, this);
    separator->setObjectName(QStringLiteral("wizardSeperator"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both halves get stretch 1 and the separator none, so the halves share the remaining width.
    layout->addWidget(mAlbumNavigation, 1);
    layout->addWidget(separator);
    layout->addLayout(right, 1);

    connect(mAlbumOverview, &AlbumOverviewNavigator::albumContentCountChanged, this,
            &ImagePickerWidget::onAlbumContentContentCountChanged);
}

ImagePickerWidget::~ImagePickerWidget() = default;

QWidget* ImagePickerWidget::createCover()
{
    Product* product = mProject ? mProject->product() : nullptr;
    auto* cover = new TransparentWidget(this);
    cover->setObjectName(QStringLiteral("ImagePickerCover"));
    auto* layout = new QVBoxLayout(cover);
    layout->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment align = Qt::AlignTop | Qt::AlignHCenter;
    auto* icon = new SvgImageButton(cover);
    icon->setObjectName(QStringLiteral("ImagePickerOverlayButton"));
    layout->addWidget(icon, 0, align);
    layout->addSpacing(10);
    // The figure is the product's maximum, not a count of chosen photos: with a pageCountMax() of
    // 24 the cover says "24 Images are choosen". It is read once, when the widget is built, and is
    // 0 without a project or product.
    auto* headline =
        new QLabel(tr("%1 Images are choosen").arg(product ? product->pageCountMax() : 0), cover);
    headline->setObjectName(QStringLiteral("ImagePickerOverlayHeadline"));
    layout->addWidget(headline, 0, align);
    auto* subline = new QLabel(tr("The maximum is reached"), cover);
    subline->setObjectName(QStringLiteral("ImagePickerOverlaySubline"));
    layout->addWidget(subline, 0, align);
    layout->addSpacing(10);
    auto* apply = new HighlightButton(tr("Apply"), cover);
    apply->setObjectName(QStringLiteral("ImagePickerOverlayApplyButton"));
    apply->setMinimumWidth(150);
    layout->addWidget(apply, 0, align);
    layout->addStretch(1);
    connect(apply, &QPushButton::clicked, this, &ImagePickerWidget::nextPage);
    return cover;
}

void ImagePickerWidget::setSelectedImages(const QList<LinkInformation>& links)
{
    mAutoFillPage->setSelectedImages(links);
}

void ImagePickerWidget::onAddAllClicked()
{
    // Without a current grid, or after it was deleted, the pointer is null and nothing is added.
    if (AlbumContentGridNavigator* grid = mCurrentContentGrid.data())
        mAutoFillPage->addSelectedImages(grid->linkInfos());
}

void ImagePickerWidget::onAlbumContentContentCountChanged(AlbumContentGridNavigator* grid)
{
    // The old grid is released first, so it no longer feeds the page once another is current. If
    // the same grid is reported again, its connections are dropped and made anew, which keeps one
    // of each instead of doubling them. A deleted grid reads as null here, and Qt has already
    // removed its connections.
    if (AlbumContentGridNavigator* previous = mCurrentContentGrid.data()) {
        disconnect(previous, &AlbumContentGridNavigator::addAllImages, this, &ImagePickerWidget::onAddAllClicked);
        disconnect(previous, &AlbumContentGridNavigator::indexDoubleClicked, mAutoFillPage,
                   &AutoFillImageGridGraphicsNavigationPage::onAlbumContentGridIndexDoubleClicked);
        disconnect(previous, &AlbumContentGridNavigator::gridSizeChanged, mAutoFillPage,
                   &AutoFillImageGridGraphicsNavigationPage::onGridSizeChanged);
    }
    mCurrentContentGrid = grid;
    // A null grid leaves the picker without a current one, and the page is not told.
    if (!grid)
        return;
    grid->setButton(true, true);
    mAutoFillPage->setCurrentContentNavigator(grid);
    connect(grid, &AlbumContentGridNavigator::addAllImages, this, &ImagePickerWidget::onAddAllClicked);
    connect(grid, &AlbumContentGridNavigator::indexDoubleClicked, mAutoFillPage,
            &AutoFillImageGridGraphicsNavigationPage::onAlbumContentGridIndexDoubleClicked);
    connect(grid, &AlbumContentGridNavigator::gridSizeChanged, mAutoFillPage,
            &AutoFillImageGridGraphicsNavigationPage::onGridSizeChanged);
}

AlbumContentGridNavigator* ImagePickerWidget::contentGrid() const
{
    return mCurrentContentGrid.data();
}
