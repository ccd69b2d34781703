/*
 * Offers recently opened projects and turns a pick into the path the start screen finishes with.
 * The constructor reads the project list once, then builds the buttons, the card grid and the
 * rows. The grid asks for its cards through the delegate methods, which look the list up by index.
 * The right button and a double click open the selected card, a row's label opens the path stored
 * on it, and the Open button asks for a file; these routes meet in openProjectAndClose. Cell width
 * and minimum height are worked out again on a resize.
 */
#include "startscreen/RecentProjectsNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "images/ImageHelper.h"
#include "startscreen/ProjectGridItem.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Used both as the divisor in cellWidth and as the column count of the grid policy, so the two
// have to change together.
constexpr int kColumns = 6;
// Caps the cards in gridCount and is also passed to the query for the rows, so a new value affects
// both lists.
constexpr int kShownCards = 5;
constexpr int kRowHeight = 65;
const char* const kPathProperty = "Path";
}

RecentProjectsNavigationPage::RecentProjectsNavigationPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                                           NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
{
    // The manager is refreshed before its list is copied, and the copy is made before the grid
    // exists, because the delegate methods answer from mProjects.
    RecentProjectsManager* manager = RecentProjectsManager::instance();
    manager->refreshWithoutLoading();
    mProjects = manager->recentProjects();

    auto* outer = new QVBoxLayout();
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addSpacing(50);
    auto* columns = new QHBoxLayout();
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(10);
    columns->addSpacing(100);
    outer->addLayout(columns);

    auto* left = new QVBoxLayout();
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(10);
    auto* title = new QLabel(tr("Projects"), this);
    title->setObjectName(QStringLiteral("RecentProjectsNavigationPageLabel"));
    left->addWidget(title);
    mOpenButton = new HighlightButton(tr("Open"), this);
    left->addWidget(mOpenButton);
    mNewProjectButton = new HighlightButton(tr("New Project..."), this);
    left->addWidget(mNewProjectButton);
    left->addStretch();
    // Stretch 0 here against 1 for the right column: extra width goes to the projects, while the
    // buttons keep their own size.
    columns->addLayout(left, 0);

    auto* right = new QVBoxLayout();
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(10);
    auto* lastOpened = new QLabel(tr("last opened projects"), this);
    lastOpened->setObjectName(QStringLiteral("RecentProjectsNavigationPageLabel2"));
    right->addWidget(lastOpened);
    // The page is passed twice, and it is also the grid's delegate: count, captions, card items
    // and double clicks come back to the overrides below.
    mGridWidget = new GridGraphicsWidget(this, this);
    mGridWidget->setMinimumHeight(200);
    right->addWidget(mGridWidget, 1);
    mAllProjectsLabel = new QLabel(tr("all projects"), this);
    mAllProjectsLabel->setObjectName(QStringLiteral("RecentProjectsNavigationPageLabel2"));
    right->addWidget(mAllProjectsLabel);
    mScrollArea = new QScrollArea(this);
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    // Stretch 2 against the grid's 1 gives the rows about twice the share of the spare height.
    right->addWidget(mScrollArea, 2);
    right->addSpacing(10);
    columns->addLayout(right, 1);
    mContentLayout->insertLayout(0, outer, 1);

    // Nothing is selected yet; onSelectionChanged switches the button with the grid's selection.
    setRightButtonEnabled(false);
    rightButton()->setText(tr("Open"));
    connect(rightButton(), &QPushButton::clicked, this, &RecentProjectsNavigationPage::onNextButtonClicked);
    middleButton()->hide();
    rightButton()->show();

    GridGraphics* grid = mGridWidget->mGrid;
    // Before the layout has run the width is only provisional; resizeEvent applies the policy
    // again with the real one.
    applyGridPolicy();
    QFont caption(QStringLiteral("Verdana"));
    caption.setPointSizeF(_platformFontSize(12));
    grid->setLook(UserDefault::selectionColor(), caption, Qt::transparent, true);
    grid->setFeatures(false, false, false);
    // Single selection is what lets onNextButtonClicked take just the first selected index.
    grid->setSelectionMode(GridGraphics::SelectionSingle);
    connect(grid, &GridGraphics::gridSelectionChanged, this, &RecentProjectsNavigationPage::onSelectionChanged);
    grid->refresh(true);
    // Captures only the grid; tr is static and needs no page pointer.
    grid->setEmtpyPaintCallback([grid](QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
        QRectF area = grid->boundingRect();
        area.setHeight(48);
        // Without a renderer the icon is left out and the text is still drawn in the same place.
        if (QSvgRenderer* icon = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/ic_info_white_48px.svg")))
            icon->render(painter, QRectF(0, 0, 48, 48));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(_platformFontSize(16));
        painter->setFont(font);
        painter->setPen(Qt::black);
        // The text starts 58 to the right, which is the 48 wide icon plus a gap of 10, and the
        // width loses 58 on both sides: an area 600 wide leaves 484 for the text.
        painter->drawText(QRectF(area.x() + 58, area.y(), area.width() - 116, 48),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          tr("No Project was opened,yet. Open a existing project from HDD or create a new one."));
    });

    const QStringList older = UserDefault::recentOpenedProjects(-1, kShownCards);
    mAllProjectsLabel->setVisible(!older.isEmpty());
    // Created without a parent, because setWidget below makes the scroll area its owner.
    mRowsWidget = new TransparentWidget();
    auto* rows = new QVBoxLayout(mRowsWidget);
    rows->setContentsMargins(10, 0, 10, 0);
    rows->setSpacing(5);
    for (const QString& path : older) {
        auto* row = new TransparentWidget(mRowsWidget);
        row->setObjectName(QStringLiteral("RecentProjectScrollAreaWidget"));
        row->setFixedHeight(kRowHeight);
        auto* rowLayout = new QHBoxLayout(row);
        auto* icon = new SvgImageButton(row);
        icon->setObjectName(QStringLiteral("RecentProjectScrollAreaButton"));
        rowLayout->addWidget(icon);
        // Keeps the file name up to its first dot, so "Trip.v2.abc" is shown as "Trip". The label
        // is thus no key to the file, and the full path travels as a property.
        auto* label = new ClickLabel(QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0), row);
        label->setObjectName(QStringLiteral("RecentProjectScrollAreaLabel"));
        label->setProperty(kPathProperty, path);
        connect(label, &ClickLabel::clicked, this, &RecentProjectsNavigationPage::onProjectLabelClicked);
        rowLayout->addWidget(label, 1);
        rows->addWidget(row, 1);
    }
    rows->addStretch();
    mScrollArea->setWidget(mRowsWidget);

    connect(mOpenButton, &QPushButton::clicked, this, &RecentProjectsNavigationPage::onOpenClicked);
    connect(mNewProjectButton, &QPushButton::clicked, this, [this] {
        if (navigationWidget())
            navigationWidget()->pop(true);
    });

    mResizeTimer.setSingleShot(true);
    mResizeTimer.setInterval(300);
    connect(&mResizeTimer, &QTimer::timeout, this, &RecentProjectsNavigationPage::onResizeGrid, Qt::QueuedConnection);
    // Started only here, so the timeout comes once, about 300 ms after construction when the event
    // loop runs; resizeEvent does not restart it.
    mResizeTimer.start();
}

// Takes one spacing per column and the inset off the width, then rounds towards zero so that the
// six cells never exceed what is left. With width 1000, spacing 10 and inset 20 it is (1000 - 60 -
// 20) / 6 = 153.3, hence 153.
int RecentProjectsNavigationPage::cellWidth(int gridWidth, double spacing, double inset)
{
    return int(std::trunc((gridWidth - kColumns * spacing - inset) / kColumns));
}

void RecentProjectsNavigationPage::applyGridPolicy()
{
    GridGraphics* grid = mGridWidget->mGrid;
    const int width = cellWidth(mGridWidget->width(), grid->spacing().x(), grid->viewportInsets().x());
    grid->setPolicy(width, kColumns, kColumns, 1.0, -1);
}

// Three projects give 3 cards, eight give 5. Card indices are therefore also valid indices into
// mProjects.
int RecentProjectsNavigationPage::gridCount() const
{
    return int(qMin<qsizetype>(mProjects.size(), kShownCards));
}

// value() yields a default-constructed entry for an index out of range, so a stale index does not
// run past the list.
QString RecentProjectsNavigationPage::gridCaptionForIndex(int index) const
{
    return mProjects.value(index).documentName;
}

// Opens the selected card, not the one at the index passed in; with an empty selection nothing
// happens.
void RecentProjectsNavigationPage::gridDidDoubleClickOnIndex(int index)
{
    Q_UNUSED(index);
    onNextButtonClicked();
}

// Reads mGridWidget, so it can only be called once the constructor has assigned that member.
GridDelegateItem* RecentProjectsNavigationPage::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    Q_UNUSED(selected);
    return new ProjectGridItem(mProjects.value(index), index, mGridWidget->mGrid);
}

void RecentProjectsNavigationPage::beforeFullyShown()
{
}

// Also the end of a double click. The selection is tested here because that route does not pass
// through the button's enabled state.
void RecentProjectsNavigationPage::onNextButtonClicked()
{
    const QList<int> selection = mGridWidget->mGrid->selectedIndices();
    if (selection.isEmpty())
        return;
    const RecentProjectInfo info = mProjects.value(selection.first());
    openProjectAndClose(info.path);
}

void RecentProjectsNavigationPage::onSelectionChanged()
{
    setRightButtonEnabled(!mGridWidget->mGrid->selectedIndices().isEmpty());
}

// One slot serves all rows and finds the path through sender(), so a direct call, which has no
// sender, does nothing.
void RecentProjectsNavigationPage::onProjectLabelClicked()
{
    if (QObject* label = sender())
        openProjectAndClose(label->property(kPathProperty).toString());
}

void RecentProjectsNavigationPage::onOpenClicked()
{
    if (!DocumentManager::isInitialized())
        return;
    const QString path =
        DocumentManager::instance()->requestDialogFileName(false, true, ApplicationDefault::isThemePackVersion(), this);
    // An empty path means no file was chosen, and the page stays as it is.
    if (!path.isEmpty())
        openProjectAndClose(path);
}

void RecentProjectsNavigationPage::openProjectAndClose(const QString& path)
{
    qInfo().noquote() << "RecentProjectsNavigationPage: Opening project from path:" + path;
    StartScreenWidget* startScreen = startScreenWidget();
    if (!startScreen) {
        qWarning().noquote() << "RecentProjectsNavigationPage: StartScreen is not set, cannot open project.";
        return;
    }
    // A modifiable copy goes through the check, and finish gets that copy, so a path changed by
    // the check is the one opened. If the check fails, the start screen stays open.
    QString checked = path;
    if (RecentProjectsManager::instance()->ensureProjectPathForOpening(checked))
        startScreen->finish(checked);
}

// Fits the minimum height to the first container plus 20 and repaints the existing cards. Without
// a container there is no height to take, so it leaves early.
void RecentProjectsNavigationPage::onResizeGrid()
{
    GridGraphics* grid = mGridWidget->mGrid;
    if (grid->containers().isEmpty())
        return;
    mGridWidget->setMinimumHeight(int(std::trunc(grid->containers().first()->boundingRect().height() + 20)));
    for (int i = 0; i < gridCount(); ++i) {
        if (GridDelegateItem* item = grid->gridItemForIndex(i))
            item->update();
    }
}

// The new cell width is applied before the height is read. While the grid has no container, the
// cell's width stands in for its height: a width of 153 gives a minimum of 173.
void RecentProjectsNavigationPage::resizeEvent(QResizeEvent* event)
{
    applyGridPolicy();
    GridGraphics* grid = mGridWidget->mGrid;
    if (!grid->containers().isEmpty())
        mGridWidget->setMinimumHeight(int(std::trunc(grid->containers().first()->boundingRect().height() + 20)));
    else
        mGridWidget->setMinimumHeight(cellWidth(mGridWidget->width(), grid->spacing().x(), grid->viewportInsets().x()) + 20);
    FullScreenStartScreenNavigationPage::resizeEvent(event);
}
