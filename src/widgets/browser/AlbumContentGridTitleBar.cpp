/*
 * Builds the bar above an album grid and turns its clicks into stored settings and calls on the
 * grid page. Filter, sorting and grid size follow one path: highlight the button, write the value
 * to UserDefault, then tell the page. The menus are built anew at each opening from the stored
 * values, so they need no syncing in between. The larger buttons below the icon row depend on
 * feature flags and on a visibility value that is remembered for later re-evaluation.
 */
#include "widgets/browser/AlbumContentGridTitleBar.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/GooglePhotosPickerManager.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

// Lays out a fixed-height row of icon buttons, with the title and the larger action buttons in a
// column below it. The size buttons must exist before the closing onChangeGridSize call, which
// sets a property on each of them.
AlbumContentGridTitleBar::AlbumContentGridTitleBar(NavigationWidget* stack, AlbumContentGridNavigator* grid,
                                                   const AlbumKey& key)
    : StyleAbleWidget(grid)
    , mStack(stack)
    , mGrid(grid)
    , mKey(key)
{
    setObjectName(QStringLiteral("AlbumContentGridTitleBar"));
    auto* bar = new TransparentWidget(this);
    bar->setObjectName(QStringLiteral("AlbumContentGridTitleBarWidget"));
    bar->setFixedHeight(35);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Buttons made here are children of bar, which therefore deletes them. An empty tip leaves the
    // button without a tooltip.
    auto makeButton = [bar](const char* name, int width, const QString& tip) {
        auto* button = new SvgImageButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setFixedWidth(width);
        if (!tip.isEmpty())
            button->setToolTip(tip);
        return button;
    };
    mBackButton = makeButton("AlbumContentGridTitleBarBackButton", 35, QString());
    mBackButton->setRotation(180);
    connect(mBackButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onBackButtonClicked);
    row->addWidget(mBackButton);
    row->addSpacing(10);
    // The order matters: the array position is cast to GridGraphics::ZoomScale on a click and
    // compared with the stored size, so 0 is small, 1 normal and 2 big.
    static const char* kSizeNames[3] = {"AlbumContentGridTitleBarSmallLayoutButton",
                                        "AlbumContentGridTitleBarNormalLayoutButton",
                                        "AlbumContentGridTitleBarBigLayoutButton"};
    for (int size = 0; size < 3; ++size) {
        mSizeButtons[size] = makeButton(kSizeNames[size], 25, QString());
        connect(mSizeButtons[size], &SvgImageButton::clicked, this,
                [this, size] { onChangeGridSize(GridGraphics::ZoomScale(size), true); });
        row->addWidget(mSizeButtons[size]);
    }
    row->addStretch();
    mFilterButton = makeButton("AlbumContentGridTitleBarFilterButton", 35, tr("show filter options"));
    mSortButton = makeButton("AlbumContentGridTitleBarSortButton", 35, tr("show sort options"));
    mMoreButton = makeButton("AlbumContentGridTitleBarMoreButton", 35, tr("show more options"));
    row->addWidget(mFilterButton);
    row->addWidget(mSortButton);
    row->addWidget(mMoreButton);
    connect(mFilterButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showFilterMenu);
    connect(mSortButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showSortMenu);
    connect(mMoreButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showMoreMenu);
    // The page is not told anything here; the two buttons just take their highlight from the
    // stored settings.
    setActive(mFilterButton, UserDefault::lastSidebarFilter() != AlbumDataTypes::FilterAll);
    setActive(mSortButton, UserDefault::lastSidebarSorting() != AlbumDataTypes::CreationDateAscending);
    // Buttons that do not apply to this album are hidden, not left out, so showFilterMenu and the
    // change handlers can use them without null checks.
    mFilterButton->setVisible(mKey.type != AlbumDataTypes::Favorites);
    mSortButton->setVisible(!mKey.isLazyLoadSource());

    // These two exist for every album and setAdditionalButtonsVisible decides whether they show.
    // The repick button is created for Google Photos alone, so mRepickButton may be null
    // elsewhere.
    mImageFillButton = new SvgImageButton(tr("Image Fill"), this);
    mImageFillButton->setObjectName(QStringLiteral("triggerImageFillButton"));
    connect(mImageFillButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onImageFillClicked);
    mAddAllButton = new SvgImageButton(tr("add all images"), this);
    mAddAllButton->setObjectName(QStringLiteral("triggerAddAllButton"));
    mAddAllButton->setMaximumWidth(250);
    connect(mAddAllButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onAddAllImagesClicked);
    if (mKey.type == AlbumDataTypes::GooglePhotos) {
        mRepickButton = new SvgImageButton(tr("Choose new from Google Photos"), this);
        mRepickButton->setObjectName(QStringLiteral("triggerRepickGoogleImagesButton"));
        mRepickButton->setToolTip(tr("Replace your current selection with new photos from Google Photos"));
        // The lambda holds a QPointer because the raw mGrid would not reveal that the page has
        // been destroyed.
        QPointer<AlbumContentGridNavigator> page(mGrid);
        // Without a session the reload asks the picker for a new selection.
        connect(mRepickButton, &SvgImageButton::clicked, this, [page] {
            // The session has to be cleared before the reload starts, otherwise the reload would
            // still find the old selection's session.
            GooglePhotosPickerManager::instance()->clearSession();
            // refresh is a private slot of the page, so it is reached by name through the
            // meta-object system instead of a direct call.
            if (page)
                QMetaObject::invokeMethod(page, "refresh", Q_ARG(bool, true));
        });
    }

    mTitleLabel = new QLabel(this);
    mTitleLabel->setObjectName(QStringLiteral("AlbumContentGridTitleBarTitle"));
    // Plain text keeps an album name that contains markup, such as <b>, from being rendered as
    // rich text.
    mTitleLabel->setTextFormat(Qt::PlainText);
    mTitleLabel->setText(mGrid ? mGrid->title() : QString());
    mTitleLabel->setVisible(UserDefault::showSidebarFolderName());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(mTitleLabel);
    column->addWidget(mImageFillButton);
    column->addWidget(mAddAllButton, 0, Qt::AlignHCenter);
    if (mRepickButton)
        column->addWidget(mRepickButton, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, so the widgets above stay packed at the top when some of
    // them are hidden.
    column->addStretch();

    // Passing false highlights the stored size without writing the setting or notifying the page.
    onChangeGridSize(GridGraphics::ZoomScale(UserDefault::lastSidebarGridSize()), false);
}

// The state is a dynamic property holding the text "true" or "false", which style sheet selectors
// can match. Qt does not re-evaluate a style sheet when such a property changes, hence the
// repolish.
void AlbumContentGridTitleBar::setActive(SvgImageButton* button, bool active)
{
    button->setProperty("active", active ? QStringLiteral("true") : QStringLiteral("false"));
    GuiBase::repolish(button);
}

void AlbumContentGridTitleBar::setAddAllEnabled(bool on)
{
    mAddAllButton->setEnabled(on);
}

// Starts by hiding the buttons and then shows those whose feature is on, so a feature switched off
// since the last call leaves nothing behind.
void AlbumContentGridTitleBar::setAdditionalButtonsVisible(bool v)
{
    // Kept so that updateButtons can repeat the decision after a feature flag or the project's
    // auto layout state has changed.
    mLastVisible = v;
    mImageFillButton->hide();
    mAddAllButton->hide();
    if (mImageFillFeature) {
        Project* project = DocumentManager::instance()->activeProject();
        // Image Fill is withheld while the active project has auto layout on. Having no active
        // project does not hide it.
        mImageFillButton->setVisible(v && (!project || !project->autoLayoutActive()));
    }
    if (mAddAllFeature)
        mAddAllButton->setVisible(v);
    // Where a repick button exists it replaces the other two, whatever their flags say. With v
    // true and mRepickFeature false, none of the three is visible.
    if (mRepickButton) {
        mRepickButton->hide();
        mImageFillButton->hide();
        mAddAllButton->hide();
        mRepickButton->setVisible(v && mRepickFeature);
    }
}

void AlbumContentGridTitleBar::onBackButtonClicked()
{
    // mStack is a QPointer, so a click after the stack is gone does nothing.
    if (mStack)
        mStack->pop(true);
}

// The highlight is set in every case, but storing and notifying need sendSignal and a real change.
// With 1 stored, a click on 2 stores 2 and resizes the grid; a second click on 2 stops at the
// early return.
void AlbumContentGridTitleBar::onChangeGridSize(GridGraphics::ZoomScale size, bool sendSignal)
{
    for (int i = 0; i < 3; ++i)
        setActive(mSizeButtons[i], i == int(size));
    if (!sendSignal || int(size) == UserDefault::lastSidebarGridSize())
        return;
    UserDefault::setLastSidebarGridSize(int(size));
    if (mGrid)
        mGrid->onGridSizeChanged(size);
}

// A value of -1 with an empty text stands for a separator, so the filter values themselves must
// not be negative. The list has nine entries, of which seven are choices.
QList<QPair<QString, int>> AlbumContentGridTitleBar::filterEntries() const
{
    using namespace AlbumDataTypes;
    return {{tr("All"), FilterAll},         {tr("Favorites"), FilterFavorites}, {QString(), -1},
            {tr("Square"), FilterSquare},   {tr("Portrait"), FilterPortrait},   {tr("Landscape"), FilterLandscape},
            {QString(), -1},                {tr("Used"), FilterUsed},           {tr("Unused"), FilterUnused}};
}

QList<QPair<QString, int>> AlbumContentGridTitleBar::sortEntries() const
{
    using namespace AlbumDataTypes;
    // No separators may be added here, because showSortMenu turns each entry into a selectable
    // action. The direction is translated separately and put in place of %1.
    QList<QPair<QString, int>> entries = {{tr("CreationDate %1").arg(tr("desc")), CreationDateDescending},
                                          {tr("CreationDate %1").arg(tr("asc")), CreationDateAscending},
                                          {tr("Name %1").arg(tr("desc")), NameDescending},
                                          {tr("Name %1").arg(tr("asc")), NameAscending}};
    // The PhotosOrder sorting is offered just for Apple Photos albums.
    if (mKey.isApplePhotos())
        entries.append({tr("PhotosApp"), PhotosOrder});
    return entries;
}

// The menu is meant for one use: it belongs to the top-level window and deletes itself on closing.
// Callers fill it and pass it to runMenu.
Menu* AlbumContentGridTitleBar::newMenu() const
{
    auto* menu = new Menu(GuiBase::topLevelWidget());
    GuiBase::applyNativeStyle(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void AlbumContentGridTitleBar::runMenu(Menu* menu, SvgImageButton* button)
{
    // exec runs its own event loop and the menu has WA_DeleteOnClose, so it may already be
    // destroyed on return. The guard then is null and the deletion below is skipped.
    QPointer<Menu> guard(menu);
    // The menu opens at the button's left edge on its last pixel row; for a height of 35 that is y
    // = 34.
    menu->exec(button->mapToGlobal(QPoint(0, button->height() - 1)));
    if (guard)
        guard->deleteLater();
}

void AlbumContentGridTitleBar::showFilterMenu()
{
    Menu* menu = newMenu();
    const int stored = UserDefault::lastSidebarFilter();
    for (const auto& entry : filterEntries()) {
        if (entry.second < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.first);
        // No exclusive action group is needed: the check marks come from the stored value and the
        // menu is discarded after one choice.
        action->setCheckable(true);
        action->setChecked(entry.second == stored);
        // Copied into a local because entry refers to an element of a temporary list, which is
        // gone after the loop, while the lambda runs later.
        const int filter = entry.second;
        connect(action, &QAction::triggered, this, [this, filter] { onChangeFilter(filter); });
    }
    runMenu(menu, mFilterButton);
}

void AlbumContentGridTitleBar::showSortMenu()
{
    Menu* menu = newMenu();
    const int stored = UserDefault::lastSidebarSorting();
    for (const auto& entry : sortEntries()) {
        QAction* action = menu->addAction(entry.first);
        action->setCheckable(true);
        action->setChecked(entry.second == stored);
        const int sorting = entry.second;
        connect(action, &QAction::triggered, this, [this, sorting] { onChangeSorting(sorting); });
    }
    runMenu(menu, mSortButton);
}

void AlbumContentGridTitleBar::showMoreMenu()
{
    Menu* menu = newMenu();
    // The two action pointers are members so that the slots can correct the check marks while the
    // menu is open.
    mShowFolderNameAction = menu->addAction(tr("Show Folder name"));
    mShowFolderNameAction->setCheckable(true);
    mShowFolderNameAction->setChecked(UserDefault::showSidebarFolderName());
    connect(mShowFolderNameAction, &QAction::triggered, this, &AlbumContentGridTitleBar::onShowFolderNameChanged);
    mShowFileNamesAction = menu->addAction(tr("Show File Names"));
    mShowFileNamesAction->setCheckable(true);
    mShowFileNamesAction->setChecked(UserDefault::showSidebarTitles());
    connect(mShowFileNamesAction, &QAction::triggered, this, &AlbumContentGridTitleBar::onShowTitlesChanged);
    menu->addSeparator();
    QPointer<AlbumContentGridNavigator> page(mGrid);
    connect(menu->addAction(tr("refresh list")), &QAction::triggered, this, [page] {
        if (page)
            page->onBtnRefreshClicked();
    });
    connect(menu->addAction(tr("reset favorites")), &QAction::triggered, this, [page] {
        if (page)
            page->onResetFavorites();
    });
    runMenu(menu, mMoreButton);
    // The actions are destroyed with the menu, so the pointers are reset to keep the null checks
    // in the slots valid.
    mShowFolderNameAction = nullptr;
    mShowFileNamesAction = nullptr;
}

void AlbumContentGridTitleBar::onShowFolderNameChanged()
{
    // Flips the stored setting and does not read the action's own check state, so the slot also
    // works without an open menu.
    const bool show = !UserDefault::showSidebarFolderName();
    UserDefault::setShowSidebarFolderName(show);
    mTitleLabel->setVisible(show);
    if (mShowFolderNameAction)
        mShowFolderNameAction->setChecked(show);
}

// Passes the wanted state to the page and leaves the setting to it; only the check mark is handled
// here.
void AlbumContentGridTitleBar::onShowTitlesChanged()
{
    const bool show = !UserDefault::showSidebarTitles();
    if (mGrid)
        mGrid->onShowCaptionChanged(show);
    if (mShowFileNamesAction)
        mShowFileNamesAction->setChecked(show);
}

void AlbumContentGridTitleBar::onChangeSorting(int sorting)
{
    setActive(mSortButton, sorting != AlbumDataTypes::CreationDateAscending);
    // Stored before the page is notified, so that code reading UserDefault during the call already
    // sees the new sorting. onChangeFilter keeps the same order.
    UserDefault::setLastSidebarSorting(sorting);
    if (mGrid)
        mGrid->onSortingChanged(AlbumDataTypes::Sorting(sorting));
}

void AlbumContentGridTitleBar::onChangeFilter(int filter)
{
    setActive(mFilterButton, filter != AlbumDataTypes::FilterAll);
    UserDefault::setLastSidebarFilter(filter);
    // There is no test for an unchanged value, so picking the current filter again still reaches
    // the page.
    if (mGrid)
        mGrid->onFilterChanged(AlbumDataTypes::LinkFilter(filter));
}

void AlbumContentGridTitleBar::onImageFillClicked()
{
    // Sent before the checks below, so clicks that end without a fill are reported too.
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("ImageFill"),
                                                  QString(), -1);
    Project* project = DocumentManager::instance()->activeProject();
    if (!project)
        return;
    bool hasBoxes = false;
    // One image item on any sheet is enough, and the search stops there. Null sheets are skipped.
    for (Sheet* sheet : project->sheets()) {
        if (sheet && !sheet->itemsOfType<ImageItem>().isEmpty()) {
            hasBoxes = true;
            break;
        }
    }
    if (!hasBoxes) {
        QMessageBox::critical(GuiBase::topLevelWidget(), tr("Error"), tr("Image Fill can only be used with placeholders."),
                              QMessageBox::Ok);
        return;
    }
    // The cast yields null if there is no main window or it has another type, and the click then
    // has no effect.
    if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
        window->startImageFill(project);
}

void AlbumContentGridTitleBar::onAddAllImagesClicked()
{
    if (mGrid)
        emit mGrid->addAllImages();
}
