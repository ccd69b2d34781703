/*
 * Lays out the editing workspace of one project and keeps its bars, side bar and popovers in step
 * with the scene. The constructor builds the widgets; setActive() makes most signal connections
 * and setInActive() drops them, so those handlers run only in between. Many handlers end in
 * updateComponents(), which works out the state of the buttons anew from display mode, selection
 * and project. Moving to a sheet goes through onDisplaySheet(). mSheetListChanging and
 * mLongRunningProcess hold back handlers while the sheet list changes or a long operation runs.
 */
#include "widgets/workspace/DrawingProjectWidget.h"

#include "app/ApplicationDefault.h"
#include "app/AsyncQueueManager.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "widgets/toolkit/FrameEdgePainter.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "model/project/Project.h"
#include "edit/EditingInfo.h"
#include "edit/SelectionInfo.h"
#include "images/ImageManager.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/PropertyKeys.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/panels/MagnetPopoverWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/PreviewIndicator.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ToolbarCartWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/ProductAttributeChangedDialog.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/Ruler.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kLayoutSwitcherWidth = 300;
constexpr int kLayoutSwitcherHeight = 600;

// A missing scene counts as DisplayModeNone, so callers can compare modes without a null check.
DisplayMode displayModeOf(const GraphicsScene* scene)
{
    return scene ? scene->displayMode() : DisplayModeNone;
}

} // namespace

DrawingProjectWidget::DrawingProjectWidget(Project* project, QWidget* parent)
    : ProjectWidget(project, parent)
{
    mItemClipboardColumn = new QStackedWidget(this);
    // The width for an empty column; setActive() replaces it with the width of the clipboard it
    // puts in.
    mItemClipboardColumn->setFixedWidth(ItemClipboardWidget::kWidthWithoutItems);

    mTitleBar = new TitleBar(this);
    mRuler = new Ruler(this);
    mDrawingView = new DrawingView(this);
    FrameEdgePainter::install(mDrawingView);

    // Shown by the document side bar as its Details page, so it sits in none of our layouts.
    mDetailNavigator = new NavigationWidget(this);
    // A child outside every layout would otherwise appear at the top left corner as soon as the
    // workspace is shown.
    mDetailNavigator->hide();
    mSensitiveSideBar = new SensitiveSideBar(this, mDetailNavigator);
    mDetailNavigator->push(mSensitiveSideBar, false);

    mSideBar = new DrawingProjectWidgetSideBar(this);
    mSideBar->setCustomWidth(ApplicationDefault::sideBarWidth());
    mToolBar = new ToolBar(this);

    QGridLayout* viewGrid = mRuler->embeddingLayout(mDrawingView);
    // Takes column 0 over rows 0 and 1, so embeddingLayout() has to leave that column free.
    viewGrid->addWidget(mItemClipboardColumn, 0, 0, 2, 1);

    // Called by hand because the setting's signal is connected only in setActive(). It uses the
    // title bar and the drawing view, so both must exist by now.
    onUseOpenGLChanged();

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mTitleBar);
    // The stretch of 1 gives the spare height to the view; the title bar above and the tool bar
    // below have none.
    column->addLayout(viewGrid, 1);
    column->addWidget(mToolBar);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(column, 1);
    row->addWidget(mSideBar);

    if (DocumentManager::isInitialized()) {
        mToolBar->addSheetButton()->setMenuInUpDirection(DocumentManager::instance()->actionHandler()->addSheetContextMenu());
        // A selection of many boxes changes once per box: one update once the changes settle.
        auto* editMenuUpdate = new QTimer(this);
        editMenuUpdate->setSingleShot(true);
        // With an interval of 0 the timer fires when control is back in the event loop. Starting a
        // running timer only restarts it, so ten changes in a row give one timeout.
        editMenuUpdate->setInterval(0);
        connect(editMenuUpdate, &QTimer::timeout, this, [this] {
            DocumentManager* manager = DocumentManager::instance();
            // By the time the timer fires another project may be the active one, and the action
            // handler's edit menu belongs to that one then.
            if (manager->activeProject() == this->project())
                manager->actionHandler()->updateEditMenu();
        });
        if (GraphicsScene* scene = graphicsScene()) {
            const auto schedule = [editMenuUpdate] { editMenuUpdate->start(); };
            // These three stay out of mConnections and so outlast setInActive(). The timer is
            // their context object, which ends them together with it.
            connect(scene, &QGraphicsScene::selectionChanged, editMenuUpdate, schedule);
            connect(scene, &GraphicsScene::displayModeChanged, editMenuUpdate, schedule);
            connect(scene, &GraphicsScene::editItemGraphicsChanged, editMenuUpdate, schedule);
        }
    }
    // The first paint does not need the magnet popover.
    mMagnetMarginLimits = MagnetPopoverWidget::marginLimits(project);
    // The popover is made only when the maker is called; the limits read above are kept in the
    // member until then.
    mToolBar->gridButton()->setPopupMaker([this] { return magnetPopover(); });

    // The editing commands wait for a long operation from its very start, active or not.
    if (project) {
        // Both live as long as the workspace and are not queued by request, while
        // onLongRunningProcessStarted() is. mProjectBusy can therefore be true already while
        // mLongRunningProcess is still false.
        connect(project, &Project::longRunningProcessStarted, this, [this] { mProjectBusy = true; });
        connect(project, &Project::longRunningProcessFinished, this, [this] { mProjectBusy = false; });
    }
}

DrawingProjectWidget::~DrawingProjectWidget()
{
    // The item clipboard, the project selector and the popovers are not ours to destroy with
    // the children.
    releaseItemClipboard();
    // findChildren() returns a list of its own, so taking the selectors from their parents inside
    // the loop does not disturb the iteration.
    const QList<ProjectSelector*> selectors = findChildren<ProjectSelector*>();
    for (ProjectSelector* selector : selectors) {
        selector->hide();
        selector->setParent(nullptr);
    }
    cleanupAllLayoutSwitcher();
    // The side bar gives its pages back when it goes; the Details navigator is ours.
    delete mSideBar;
    mSideBar = nullptr;
    delete mDetailNavigator;
    mDetailNavigator = nullptr;
}

// Makes the popover on the first call and hands it to the grid button; later calls return the same
// one. onDisplaySheet() refreshes it only if it exists and does not cause it to be made.
MagnetPopoverWidget* DrawingProjectWidget::magnetPopover()
{
    if (!mMagnetPopover) {
        mMagnetPopover = new MagnetPopoverWidget(project(), this, mMagnetMarginLimits);
        mToolBar->gridButton()->setMenuInUpDirection(mMagnetPopover);
    }
    return mMagnetPopover;
}

DrawingView* DrawingProjectWidget::drawingView() const
{
    return mDrawingView;
}

// Null without a drawing view, and the callers in this class check for it.
GraphicsScene* DrawingProjectWidget::graphicsScene() const
{
    return mDrawingView ? mDrawingView->graphicsScene() : nullptr;
}

// Empties the column without deleting what it hosted. removeWidget() leaves the stacked widget as
// the parent, so the parent has to be cleared as well, or the clipboard would be destroyed with
// the column. Each removal moves the rest up, which is why index 0 is taken every time.
void DrawingProjectWidget::releaseItemClipboard()
{
    while (mItemClipboardColumn->count() > 0) {
        QWidget* hosted = mItemClipboardColumn->widget(0);
        mItemClipboardColumn->removeWidget(hosted);
        hosted->setParent(nullptr);
    }
}

// Brings the workspace into use and may be called again while it is active. The clipboard is added
// only if the column does not hold it yet, and the connections are made only if there are none;
// the refresh at the end runs on each call. A null clipboard leaves the column as it is.
void DrawingProjectWidget::setActive(ItemClipboardWidget* clipboard)
{
    Project* owner = project();
    if (clipboard && mItemClipboardColumn->indexOf(clipboard) < 0) {
        mItemClipboardColumn->addWidget(clipboard);
        // The clipboard must get its initial width before the column is fixed to width(), or the
        // column would keep the width from before.
        clipboard->setInitialWidth();
        mItemClipboardColumn->setFixedWidth(clipboard->width());
        mItemClipboardColumn->setVisible(UserDefault::itemClipboardActive() && owner && !owner->autoLayoutActive());
    }

    // An empty list stands for not connected. Without this check a second activation would connect
    // everything twice, and one click on undo would take back two steps.
    if (mConnections.isEmpty()) {
        QList<QMetaObject::Connection>& c = mConnections;
        TitleBar* title = mTitleBar;
        ToolBar* tools = mToolBar;
        c << connect(title->overviewButton(), &QPushButton::clicked, this, &DrawingProjectWidget::onBackButtonClicked);
        c << connect(title->cancelButton(), &QPushButton::clicked, this, &DrawingProjectWidget::onBackButtonClicked);
        c << connect(title->applyButton(), &QPushButton::clicked, this,
                     &DrawingProjectWidget::onEffectSaveButtonClicked);
        c << connect(tools->applyEffectButton(), &QPushButton::clicked, this,
                     &DrawingProjectWidget::onEffectSaveButtonClicked);
        c << connect(mSideBar, &DrawingProjectWidgetSideBar::applyEffect, this,
                     &DrawingProjectWidget::onEffectSaveButtonClicked);
        c << connect(title->prevPageButton(), &QPushButton::clicked, this,
                     &DrawingProjectWidget::onPrevSheetButtonClicked);
        c << connect(title->nextPageButton(), &QPushButton::clicked, this,
                     &DrawingProjectWidget::onNextSheetButtonClicked);
        c << connect(title, &TitleBar::sheetChanged, this, &DrawingProjectWidget::onDisplaySheet);
        GraphicsScene* scene = graphicsScene();
        if (scene && scene->overviewDisplayGraphics())
            c << connect(scene->overviewDisplayGraphics(), &OverviewDisplayGraphics::displaySheet, this,
                         &DrawingProjectWidget::onDisplaySheet);
        for (QPushButton* advent : tools->adventButtons())
            c << connect(advent, &QPushButton::clicked, this, &DrawingProjectWidget::onSwitchAdventCalendarViewMode);
        c << connect(tools->zoomSlider(), &ZoomSlider::valueChanged, this, &DrawingProjectWidget::onZoomChanged);
        c << connect(tools->removeSheetButton(), &QPushButton::clicked, this,
                     &DrawingProjectWidget::onSheetRemoveButtonClicked);
        if (DocumentManager::isInitialized()) {
            DocumentManager* manager = DocumentManager::instance();
            // Commands the document manager carries out once its menus have them; until then
            // the click asks for them by name and nothing happens without them.
            const auto byName = [manager](const char* slot) {
                // The slot is looked up by name when the click comes. The lambda keeps only the
                // pointer to the name, which has to outlive the connection; the string literals
                // passed below do.
                return [manager, slot] { QMetaObject::invokeMethod(manager, slot); };
            };
            c << connect(title->previewButton(), &QPushButton::clicked, manager,
                         byName("onTogglePreviewDrawingMode"));
            c << connect(title->newProjectButton(), &QPushButton::clicked, manager,
                         &DocumentManager::onCreateNewProject);
            ActionHandler* handler = manager->actionHandler();
            c << connect(tools->textBoxButton(), &QPushButton::clicked, handler, &ActionHandler::onAddTextItem);
            c << connect(tools->lineBoxButton(), &QPushButton::clicked, handler, &ActionHandler::onAddLineItem);
            c << connect(tools->imageBoxButton(), &QPushButton::clicked, handler, &ActionHandler::onAddImageItem);
            c << connect(tools->embossingTextButton(), &QPushButton::clicked, handler,
                         &ActionHandler::onAddEmbossingTextItem);
            c << connect(tools->embossingSpineButton(), &QPushButton::clicked, handler,
                         &ActionHandler::onAddEmbossingSpineTextItem);
            c << connect(tools->saveButton(), &QPushButton::clicked, manager, byName("onSave"));
            c << connect(tools->undoButton(), &QPushButton::clicked, manager, &DocumentManager::onUndo);
            c << connect(tools->redoButton(), &QPushButton::clicked, manager, &DocumentManager::onRedo);
            c << connect(manager, &DocumentManager::dirtyFlagChanged, this, &DrawingProjectWidget::onDirtyFlagChanged);
        }
        if (owner) {
            c << connect(owner, &Project::didModifySheetList, this, &DrawingProjectWidget::onProjectDidModifySheetList);
            c << connect(owner, &Project::willModifySheetList, this,
                         &DrawingProjectWidget::onProjectWillModifySheetList);
            c << connect(owner, &Project::pageNumberStringsChanged, this,
                         &DrawingProjectWidget::onProjectPageNumberStringsChanged);
            // Queued, so updateComponents() reads the project after the code that changed the
            // orientation has returned to the event loop.
            c << connect(owner, &Project::orientationChanged, this, &DrawingProjectWidget::onOrientationChanged,
                         Qt::QueuedConnection);
            // Start, step and finish are all queued and therefore arrive in the order they were
            // sent. If only one of them were direct, a finish could overtake its start and leave
            // the workspace disabled.
            c << connect(owner, &Project::longRunningProcessStarted, this,
                         &DrawingProjectWidget::onLongRunningProcessStarted, Qt::QueuedConnection);
            c << connect(owner, &Project::longRunningProcessStep, this,
                         &DrawingProjectWidget::onLongRunningProcessStep, Qt::QueuedConnection);
            c << connect(owner, &Project::longRunningProcessFinished, this,
                         &DrawingProjectWidget::onLongRunningProcessFinished, Qt::QueuedConnection);
            c << connect(owner, &Project::thempackChanged, this, &DrawingProjectWidget::onProjectThemePackChanged);
            // Automatic: a change announced from another thread is queued, so saving stays here.
            c << connect(owner, &RootPropertyObserver::undoRedoChanged, this,
                         &DrawingProjectWidget::onUndoStackIndexChanged);
            c << connect(owner, &PropertyObserver::propertyDidChange, this, &DrawingProjectWidget::onPropertyDidChange);
        }
        // The settings object is shared by all workspaces. As these connections go with the rest,
        // an inactive workspace does not follow a change; updateComponents() below reads the
        // ruler, preview and item clipboard settings again on activation.
        UserDefault* settings = UserDefault::instance();
        c << connect(settings, &UserDefault::rulerActiveChanged, this, &DrawingProjectWidget::onRulerActiveChanged);
        c << connect(settings, &UserDefault::previewDrawingModeChanged, this,
                     &DrawingProjectWidget::onPreviewDrawingModeChangedButton);
        c << connect(settings, &UserDefault::useOpenGLChanged, this, &DrawingProjectWidget::onUseOpenGLChanged);
        c << connect(settings, &UserDefault::itemClipboardActiveChanged, this,
                     &DrawingProjectWidget::onItemClipboardVisibleChanged);
        if (scene)
            c << connect(scene, &GraphicsScene::editItemGraphicsChanged, this, &DrawingProjectWidget::onEditItemChanged);
    }

    mSideBar->setup();
    if (ToolbarCartWidget* cart = mSideBar->documentSideBar() ? mSideBar->documentSideBar()->cartWidget() : nullptr)
        cart->connectSignals();
    updateComponents();
    mSideBar->displayChanged();
    if (mDrawingView)
        mDrawingView->activate(true);
    if (owner && owner->imageManager())
        owner->imageManager()->setActive();
    // Runs from the event loop, after this method and its caller have returned.
    QMetaObject::invokeMethod(this, &DrawingProjectWidget::enablePainting, Qt::QueuedConnection);
}

// Counterpart of setActive(): drops the connections, gives the hosted clipboard back and stops
// pixmap loads still waiting. The connections made in the constructor stay, so the busy flag and
// the edit menu update go on working.
void DrawingProjectWidget::setInActive()
{
    for (const QMetaObject::Connection& connection : std::as_const(mConnections))
        disconnect(connection);
    // Has to be emptied, because setActive() connects only when it finds the list empty.
    mConnections.clear();
    if (ToolbarCartWidget* cart = mSideBar->documentSideBar() ? mSideBar->documentSideBar()->cartWidget() : nullptr)
        cart->disconnectSignals();
    releaseItemClipboard();
    AsyncQueueManager::instance()->cancelAllHashPixmapLoader();
}

// A missing project or product counts as not withdrawn, so the view stays usable then.
bool DrawingProjectWidget::productWithdrawn() const
{
    const Project* owner = project();
    return owner && owner->product() && owner->product()->productDisabled();
}

// Last step of an activation, queued by setActive(). It repaints the scene, locks the view and the
// details for a withdrawn product, and then shows what the user has to be told about the project:
// corrected attributes, a restored document or the auto layout hint.
void DrawingProjectWidget::enablePainting()
{
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    if (GraphicsScene* scene = graphicsScene())
        scene->update();
    if (mDrawingView)
        mDrawingView->viewport()->update();

    const bool usable = !productWithdrawn();
    if (mDrawingView)
        mDrawingView->setEnabled(usable);
    mDetailNavigator->setEnabled(usable);
    // The details are brought up to date only while they can be used; for a withdrawn product they
    // stay as they were, disabled.
    if (usable)
        mSensitiveSideBar->updateSelection();

    UserDefault::setUseFaceDetectionWithAutoFill(true);

    Project* owner = project();
    if (!owner)
        return;
    if (owner->attributeChanged()) {
        // Marked changed only with the reason shown; a silent correction goes with the next save.
        if (!owner->changedAttributes().isEmpty()) {
            auto* dialog = new ProductAttributeChangedDialog(owner, owner->changedAttributes());
            // show() returns at once, so the project is marked and the flag below cleared while
            // the dialog is still open.
            dialog->show();
            owner->setIsDirty(true);
        }
        // Cleared in both cases, so the next activation does not report the same change again.
        owner->setAttributeChanged(false);
    }
    DocumentManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance() : nullptr;
    if (owner->wasRestored() && manager)
        QMetaObject::invokeMethod(manager, "showWasRestoredHint");
    const DbFile* file = owner->dbFile();
    // A project counts as never saved without a file, with a file marked temporary, or with a path
    // that is a temporary one. Only then is the auto layout hint asked for.
    const bool neverSaved = !file || file->isTempFile() || DbFile::isTempFilePath(file->filePath());
    if (neverSaved && owner->autoLayoutActive() && manager)
        QMetaObject::invokeMethod(manager, "showAutoLayoutHint");
}

// Sets the visible and enabled state of title bar, tool bar, ruler and clipboard column from
// scratch, so it can be called after any change and in any order. While a scene animation runs the
// call is dropped and not made up for later: whoever ends the animation has to call again.
void DrawingProjectWidget::updateComponents()
{
    GraphicsScene* scene = graphicsScene();
    Project* owner = project();
    if (!scene || !owner || scene->isAnimationRunning())
        return;
    const DisplayMode mode = scene->displayMode();
    const SheetList sheets = owner->sheets();
    const bool themePackEdition = ApplicationDefault::isThemePackVersion();
    // A theme pack counts as having several sheets even with a single one. In sheet mode one sheet
    // then still gives the Overview button and the page box, where an ordinary project with one
    // sheet shows the new project button.
    const bool severalSheets = sheets.size() >= 2 || themePackEdition;
    const bool preview = UserDefault::instance()->_previewDrawingMode();
    const bool autoLayout = owner->autoLayoutActive();
    const bool readOnly = owner->isItemReadOnly();
    SelectionInfo selection(scene);
    // Works out the flags and the selected objects, so it has to run before the flags are read
    // below.
    selection.refresh();
    const bool fixedOrder = selection.flags & SelectionInfo::FixedSheetOrder;
    const bool takesBoxes = selection.flags & SelectionInfo::SheetAcceptsItems;
    const bool materialCover = selection.flags & SelectionInfo::MaterialCoverShown;
    const bool sheetMode = mode == DisplayModeSheet;
    const bool overview = mode == DisplayModeOverview;
    const bool effect = mode == DisplayModeEffect;

    TitleBar* title = mTitleBar;
    title->overviewButton()->setVisible(sheetMode && severalSheets && !preview);
    if (sheetMode) {
        title->overviewButton()->setText(tr("Overview"));
        // Set after the text on purpose: QAbstractButton::setText() replaces or clears the
        // shortcut, so the other order would lose the key.
        title->overviewButton()->setShortcut(QKeySequence(Qt::Key_O));
    }
    title->newProjectButton()->setVisible(overview || (sheetMode && !severalSheets));
    title->setPageBoxVisible(sheetMode && severalSheets);
    title->prevPageButton()->hide();
    title->nextPageButton()->hide();
    if (sheetMode) {
        const int index = int(sheets.indexOf(owner->currentSheet()));
        // With three sheets, index 0 turns the previous button off and index 2 the next button.
        title->prevPageButton()->setEnabled(index != 0);
        title->nextPageButton()->setEnabled(index != int(sheets.size()) - 1);
    }
    title->applyButton()->setVisible(effect);
    title->applyButton()->setEnabled(effect);
    title->previewButton()->setVisible(sheetMode);
    title->cancelButton()->setVisible(effect);

    ToolBar* tools = mToolBar;
    tools->undoButton()->setVisible(!effect);
    tools->redoButton()->setVisible(!effect);
    tools->applyEffectButton()->setVisible(effect);
    Product* product = owner->product();
    // Its look first: a button not shown yet is styled once, as it shows.
    tools->setAutoLayoutButtonStyle(owner);
    tools->autoLayoutButton()->setVisible(product && product->canApplyAutoLayout() && !effect);
    const bool sheetButtons = overview && !fixedOrder;
    tools->addSheetButton()->setVisible(sheetButtons);
    tools->removeSheetButton()->setVisible(sheetButtons);
    if (sheetButtons) {
        const int pages = Project::pageCount(sheets);
        tools->addSheetButton()->setEnabled(product && pages < product->pageCountMax());
        const int selected = int(selection.objectsOfType<Sheet>().size());
        // At least one sheet has to remain and the page count must be above the product's minimum.
        // With four sheets, three selected can be removed if the minimum allows it, but four
        // selected cannot, since 4 < 4 is false.
        tools->removeSheetButton()->setEnabled(product && pages > product->pageCountMin() && selected >= 1
                                               && selected < int(sheets.size()));
    }
    if (overview) {
        const int selected = int(selection.objectsOfType<Sheet>().size());
        tools->removeSheetButton()->setToolTip(selected < 2 ? tr("Remove selected sheet")
                                                            : tr("Remove selected sheets"));
    }
    tools->saveButton()->setVisible(!effect);
    // onDirtyFlagChanged() sets the same state when only the dirty flag changes.
    tools->saveButton()->setEnabled(owner->isDirty());
    // Text, line and image boxes share one rule: a sheet in view that takes items, no auto layout,
    // and a project that is not read-only. The embossing buttons below follow the material cover
    // and do not look at auto layout.
    const bool freeBoxes = sheetMode && takesBoxes && !autoLayout && !readOnly;
    tools->textBoxButton()->setVisible(freeBoxes);
    tools->lineBoxButton()->setVisible(freeBoxes);
    tools->imageBoxButton()->setVisible(freeBoxes);
    tools->embossingTextButton()->setVisible(sheetMode && materialCover);
    tools->embossingSpineButton()->setVisible(sheetMode && materialCover && ApplicationDefault::applicationType() != 1);
    tools->gridButton()->setVisible(sheetMode && !autoLayout && !readOnly);
    tools->setAdventCalendarButtonStyle(owner);
    // The slider takes its value from the view here; onZoomChanged() carries it the other way.
    if (mDrawingView)
        tools->zoomSlider()->setValue(mDrawingView->zoomScale());

    updateRuler();
    title->setPreviewButtonActive(preview);
    updatePreviewIndicator(preview, mode);
    // setActive() and onItemClipboardVisibleChanged() apply the same rule, so a change to it
    // belongs in all three places.
    mItemClipboardColumn->setVisible(UserDefault::itemClipboardActive() && !autoLayout);
    // Gets the selection already collected above, together with whether the overview is the mode
    // in view.
    if (OverviewDisplayGraphics* overviewDisplay = scene->overviewDisplayGraphics())
        overviewDisplay->handleSelectionChange(selection, overview);
}

// Shows the ruler only in sheet mode, with its setting on and auto layout off. While the workspace
// itself is not visible nothing is decided, as the ruler's own isVisible() would be false then
// whatever its state.
void DrawingProjectWidget::updateRuler()
{
    if (!mRuler || !isVisible())
        return;
    const DisplayMode mode = displayModeOf(graphicsScene());
    const bool autoLayout = project() && project()->autoLayoutActive();
    // Under DisplayModeNone a visible ruler may stay and a hidden one stays hidden, so passing
    // through that mode does not bring it up.
    const bool shown = (mode == DisplayModeSheet || (mode == DisplayModeNone && mRuler->isVisible()))
                       && UserDefault::instance()->_rulerActive() && !autoLayout;
    mRuler->setVisible(shown);
}

// The indicator exists only while OpenGL is off, see onUseOpenGLChanged(). Without it the viewport
// is repainted instead.
void DrawingProjectWidget::updatePreviewIndicator(bool preview, int mode)
{
    if (mPreviewIndicator)
        mPreviewIndicator->setVisible(preview && mode != DisplayModeNone);
    else if (mDrawingView)
        mDrawingView->viewport()->update();
}

void DrawingProjectWidget::updateSidebar()
{
    mSensitiveSideBar->updateSelection();
}

// Announces a change with empty values although no property has changed, only to make the
// observers look again. onPropertyDidChange() receives it as well while the workspace is active,
// and has no branch for this key.
void DrawingProjectWidget::emitCheckOutstandingVisibility()
{
    // The box views look at this key to show or hide their outstanding-area marks.
    static const char kCheckOutstandingVisibility[] = "checkOutstandingVisibility";
    if (Project* owner = project())
        owner->emitFakePropertyChange(owner, kCheckOutstandingVisibility, QVariant(), QVariant());
}

// The common way to bring a sheet into view, used by the page buttons, the title bar's page box,
// the overview and displaySheet(). It does nothing without a project, scene or sheet. The same
// sheet may be passed again; the selection is cleared then too.
void DrawingProjectWidget::onDisplaySheet(Sheet* sheet)
{
    Project* owner = project();
    GraphicsScene* scene = graphicsScene();
    if (!owner || !scene || !sheet)
        return;
    if (owner->autoLayoutActive())
        cleanupAllLayoutSwitcher();
    // Loads still waiting are dropped before the new sheet comes into view and can ask for its
    // own.
    AsyncQueueManager::instance()->cancelAllHashPixmapLoader();
    if (owner->imageManager())
        owner->imageManager()->setActive();
    // Selection and box editing end while the old sheet is still the current one, so neither
    // carries over to the new sheet.
    scene->clearSelection();
    scene->unsetEditingItemGraphics();
    // Looking at a sheet changes nothing: the sheet shown is kept for the next save the user asks for.
    owner->setCurrentSheet(sheet);
    // Going from one sheet to another leaves the mode alone, and the side bar is told only when
    // the mode has really changed.
    if (scene->displayMode() != DisplayModeSheet) {
        scene->setDisplayMode(DisplayModeSheet, false);
        mSideBar->displayChanged();
    }
    updateComponents();
    mSensitiveSideBar->updateSelection();
    if (mDrawingView)
        mDrawingView->activate(true);
    // Not made yet, it reads the sheet in view when it is.
    if (mMagnetPopover)
        mMagnetPopover->gridUpdateControlsFromProject();
    scene->update();
    emitCheckOutstandingVisibility();
}

void DrawingProjectWidget::displaySheet(Sheet* sheet, const QList<Item*>& items)
{
    onDisplaySheet(sheet);
    // The selection has to come second, because onDisplaySheet() clears it. With no items given
    // nothing stays selected.
    if (!items.isEmpty()) {
        if (GraphicsScene* scene = graphicsScene())
            scene->selectItems(items);
    }
}

void DrawingProjectWidget::onPrevSheetButtonClicked()
{
    Project* owner = project();
    if (!owner)
        return;
    const SheetList sheets = owner->sheets();
    const int index = int(sheets.indexOf(owner->currentSheet()));
    // Index 0 is the first sheet and -1 a current sheet outside the list; in both cases there is
    // nothing to go back to.
    if (index > 0)
        onDisplaySheet(sheets.at(index - 1));
}

void DrawingProjectWidget::onNextSheetButtonClicked()
{
    Project* owner = project();
    if (!owner)
        return;
    const SheetList sheets = owner->sheets();
    // A current sheet outside the list counts as before the first one.
    const int index = int(sheets.indexOf(owner->currentSheet()));
    // With three sheets, index 2 gives 3 < 3 and stops at the end, while -1 gives 0 < 3 and shows
    // the first one. An empty list fails the test as well.
    if (index + 1 < int(sheets.size()))
        onDisplaySheet(sheets.at(index + 1));
}

// Serves both the Overview and the Cancel button and tells them apart by the display mode: from a
// sheet it goes to the overview, from the effect display back to the sheet by close(), where
// onEffectSaveButtonClicked() uses saveAndClose().
void DrawingProjectWidget::onBackButtonClicked()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    if (scene->displayMode() == DisplayModeSheet) {
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Detailview,
                                                      QStringLiteral("ShowOverview"), QString(), -1);
        scene->setDisplayMode(DisplayModeOverview);
        // While the workspace is active this comes back through the settings signal to
        // onPreviewDrawingModeChangedButton() if the value changes.
        UserDefault::instance()->_setPreviewDrawingMode(false);
    } else if (scene->displayMode() == DisplayModeEffect) {
        EffectDisplayGraphics* effects = scene->effectDisplayGraphics();
        // Read before close(), so the item can be selected again afterwards without relying on
        // what the closed display still holds. The QPointer turns null if the item is deleted in
        // between.
        QPointer<ImageItem> edited = effects ? effects->imageItem() : nullptr;
        if (effects)
            effects->close();
        scene->setDisplayMode(DisplayModeSheet);
        if (edited)
            scene->selectItems(QList<Item*>{edited.data()});
    }
}

// Reached from the apply buttons of both bars and from the side bar. The check of the mode makes a
// second trigger do nothing, since the first one has already left the effect display.
void DrawingProjectWidget::onEffectSaveButtonClicked()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene || scene->displayMode() != DisplayModeEffect)
        return;
    if (EffectSideBarWidget* effectSideBar = mSideBar->effectSideBar())
        effectSideBar->popToFirstPage(false);
    EffectDisplayGraphics* effects = scene->effectDisplayGraphics();
    QPointer<ImageItem> edited = effects ? effects->imageItem() : nullptr;
    if (effects)
        effects->saveAndClose();
    // The side bar lets go of the image after it has been saved and before the sheet comes back.
    mSideBar->setEffectImageItem(nullptr);
    scene->setDisplayMode(DisplayModeSheet);
    if (edited)
        scene->selectItems(QList<Item*>{edited.data()});
}

void DrawingProjectWidget::onSwitchAdventCalendarViewMode()
{
    // sender() is set only during a call made through a signal, so calling this slot directly has
    // no effect.
    auto* button = qobject_cast<QPushButton*>(sender());
    Project* owner = project();
    if (!button || !owner)
        return;
    // Each button carries its mode as a number in the property named data; a button without it
    // would count as 0.
    owner->setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode(button->property("data").toInt()));
    mToolBar->setAdventCalendarButtonStyle(owner);
}

// Shows the layout popover for one element type at a scene position. There is at most one popover
// per type: it is made on first use, kept in mLayoutSwitchers and shown again later, and those
// already made are hidden first.
void DrawingProjectWidget::showLayoutSwitcher(ThemePack::ThemePackElementType type, const QPointF& scenePos)
{
    LayoutSwitcherRequest request;
    request.layoutKind = int(type);
    request.scenePos = scenePos;
    mLayoutSwitcherRequests.append(request);
    for (const QPointer<PopOverNew>& popover : std::as_const(mLayoutSwitchers)) {
        if (popover)
            popover->hide();
    }
    // The index operator adds an empty entry for a new type. The reference points into the hash,
    // so nothing may add or remove entries until the popover is shown. An entry whose popover has
    // been deleted is null and gets a new one.
    QPointer<PopOverNew>& popover = mLayoutSwitchers[int(type)];
    if (!popover) {
        auto* switcher = new LayoutSwitcher(project(), type);
        popover = new PopOverNew(switcher, false, true, nullptr);
        popover->setFixedSize(kLayoutSwitcherWidth, kLayoutSwitcherHeight);
        popover->setBoundsWidget(mDrawingView);
    }
    QPoint global = mapToGlobal(QPoint());
    // mapFromScene() gives viewport coordinates, so the way to the screen goes through the
    // viewport and not the view, whose frame would shift the point. Without a view the workspace's
    // top left corner is used.
    if (mDrawingView)
        global = mDrawingView->viewport()->mapToGlobal(mDrawingView->mapFromScene(scenePos));
    popover->moveBottomPos(global);
    popover->show();
}

PopOverNew* DrawingProjectWidget::layoutSwitcherPopover(ThemePack::ThemePackElementType type) const
{
    // value() adds no entry for an unknown type, unlike the index operator, and the result is null
    // then.
    return mLayoutSwitchers.value(int(type)).data();
}

PopOverNew* DrawingProjectWidget::layoutSwitcherPopover(int layoutKind) const
{
    return layoutSwitcherPopover(ThemePack::ThemePackElementType(layoutKind));
}

// The popovers are made without a parent, so they have to be deleted here. The hash is emptied
// first and the loop runs over a copy, so code set off by a deletion finds no half-deleted
// entries. Popovers already gone are null, and deleting null does nothing.
void DrawingProjectWidget::cleanupAllLayoutSwitcher()
{
    const QHash<int, QPointer<PopOverNew>> popovers = mLayoutSwitchers;
    mLayoutSwitchers.clear();
    for (const QPointer<PopOverNew>& popover : popovers)
        delete popover.data();
}

// Picks the reaction by key and, for most keys, by the kind of object that changed. Other keys are
// ignored. A new style matters here only for items that are not text, while a new image hash
// counts for any item.
void DrawingProjectWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant)
{
    Project* owner = project();
    if ((key == PropertyKeys::itemStyle && qobject_cast<Item*>(observer) && !qobject_cast<TextItem*>(observer))
        || ((key == PropertyKeys::imageHash || key == PropertyKeys::externalImageHash)
            && qobject_cast<Item*>(observer))) {
        updateComponents();
        mSensitiveSideBar->updateSelection();
    } else if (key == PropertyKeys::size && qobject_cast<Sheet*>(observer)) {
        if (displayModeOf(graphicsScene()) == DisplayModeSheet && mDrawingView)
            mDrawingView->activate(true);
    } else if (key == PropertyKeys::autoLayoutActive && observer == owner) {
        // The buttons, the ruler and the clipboard column all depend on auto layout, so they are
        // worked out again before the scene and the menus follow.
        updateComponents();
        cleanupAllLayoutSwitcher();
        if (GraphicsScene* scene = graphicsScene())
            scene->onProjectAutoLayoutDidChange();
        if (DocumentManager::isInitialized()) {
            DocumentManager::instance()->updateViewMenu();
            DocumentManager::instance()->updateProjectMenu();
            // The add-box entries and their keys follow the switch, not only the next menu display.
            if (DocumentManager::instance()->activeProject() == owner)
                DocumentManager::instance()->actionHandler()->updateEditMenu();
        }
        mToolBar->setAutoLayoutButtonStyle(owner);
        if (mDrawingView)
            mDrawingView->onVisibleAreaChanged(0);
    } else if (key == PropertyKeys::insertItem || key == PropertyKeys::removeItem) {
        // Deletes the popovers instead of hiding them; the next showLayoutSwitcher() makes new
        // ones.
        if (owner && owner->autoLayoutActive())
            cleanupAllLayoutSwitcher();
    }
}

// Until onProjectDidModifySheetList() follows, the flag makes the selection and display mode
// handlers return at once, so they do not work on a half-changed sheet list. The two signals must
// come as a pair, or the flag stays set.
void DrawingProjectWidget::onProjectWillModifySheetList()
{
    mSheetListChanging = true;
    if (GraphicsScene* scene = graphicsScene())
        scene->unsetEditingItemGraphics();
}

void DrawingProjectWidget::onProjectDidModifySheetList(SheetIndexList sheets, DataTypes::ContainerModifyCommand)
{
    // Lowered before selectItems() below, so the selection change that it causes is no longer
    // ignored.
    mSheetListChanging = false;
    GraphicsScene* scene = graphicsScene();
    if (scene && !sheets.isEmpty()) {
        QList<Sheet*> changed;
        // Each entry is a pair whose second part is the sheet. An empty list skips this block and
        // leaves the selection as it is.
        for (const auto& entry : sheets)
            changed.append(entry.second);
        scene->selectItems(changed);
    }
    updateComponents();
    if (mDrawingView)
        mDrawingView->activate(true);
}

void DrawingProjectWidget::onProjectPageNumberStringsChanged()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    // Only the overview has captions to renew; the repaint below is done in every mode.
    if (scene->displayMode() == DisplayModeOverview && scene->overviewDisplayGraphics())
        scene->overviewDisplayGraphics()->updateCaptions();
    scene->update();
}

// The list of views is not needed, because updateComponents() reads the selection from the scene
// itself. In the effect display, and while the sheet list changes, the selection does not drive
// the controls.
void DrawingProjectWidget::onSceneSelectionChanged(const QList<ItemGraphics*>& views)
{
    Q_UNUSED(views);
    if (mSheetListChanging || displayModeOf(graphicsScene()) == DisplayModeEffect)
        return;
    // The document side bar's automatic tab switch comes with its tab host.
    updateComponents();
    mSensitiveSideBar->updateSelection();
}

// Brings the bars, details, view and side bar in line with the new mode. Calls during a sheet list
// change are dropped; onProjectDidModifySheetList() updates the bars and the view itself.
void DrawingProjectWidget::onSceneDisplayModeChanged()
{
    if (mSheetListChanging)
        return;
    updateComponents();
    mSensitiveSideBar->updateSelection();
    if (mDrawingView)
        mDrawingView->activate(true);
    mSideBar->displayChanged();
    emitCheckOutstandingVisibility();
}

// Locks the workspace and shows the progress display. A second start before the finish is ignored,
// so the first description stays and a single finish unlocks again.
void DrawingProjectWidget::onLongRunningProcessStarted(QString text)
{
    if (mLongRunningProcess)
        return;
    setEnabled(false);
    // Together with the disabling this keeps mouse presses from the workspace and its children, so
    // mousePressEvent() does not run during the operation either.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    GraphicsScene* scene = graphicsScene();
    if (ShowProgressDisplayGraphics* progress = scene ? scene->showProgressDisplayGraphics() : nullptr) {
        progress->setDescription(text);
        progress->show();
    }
    if (mPreviewIndicator)
        mPreviewIndicator->hide();
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    mLongRunningProcess = true;
}

void DrawingProjectWidget::onLongRunningProcessStep(qreal step)
{
    GraphicsScene* scene = graphicsScene();
    if (ShowProgressDisplayGraphics* progress = scene ? scene->showProgressDisplayGraphics() : nullptr)
        progress->setStep(step);
}

// Unlocks what onLongRunningProcessStarted() locked. The progress display is cleaned up even if no
// start was handled here, as when the workspace became active in the middle of an operation; the
// rest is undone only after a start.
void DrawingProjectWidget::onLongRunningProcessFinished()
{
    GraphicsScene* scene = graphicsScene();
    ShowProgressDisplayGraphics* progress = scene ? scene->showProgressDisplayGraphics() : nullptr;
    if (progress)
        progress->cleanup();
    if (!mLongRunningProcess)
        return;
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    setEnabled(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (progress)
        progress->hide();
    mLongRunningProcess = false;
    if (mDrawingView)
        mDrawingView->viewport()->update();
    if (scene)
        scene->update();
}

void DrawingProjectWidget::onUndoStackIndexChanged()
{
    // Every step is saved at once: the rotating backups then hold the last steps.
    if (UserDefault::instance()->_autoSaveActive() && project())
        project()->autoSave();
}

void DrawingProjectWidget::onRulerActiveChanged()
{
    updateRuler();
}

// Updates only what depends on the preview setting: its button, the indicator, the Overview button
// and the view. The selection is not read again as updateComponents() would do.
void DrawingProjectWidget::onPreviewDrawingModeChangedButton()
{
    const bool preview = UserDefault::instance()->_previewDrawingMode();
    const DisplayMode mode = displayModeOf(graphicsScene());
    mTitleBar->setPreviewButtonActive(preview);
    updatePreviewIndicator(preview, mode);
    mTitleBar->overviewButton()->setVisible(mode == DisplayModeSheet && project() && project()->sheets().size() > 1
                                            && !preview);
    // Queued: the roots and orbits react to the setting first.
    if (mDrawingView)
        QMetaObject::invokeMethod(mDrawingView, "onPreviewModeChanged", Qt::QueuedConnection, Q_ARG(bool, preview));
    if (GraphicsScene* scene = graphicsScene()) {
        // Keyboard input goes to the view and its scene again instead of staying where it was when
        // the setting changed.
        if (mDrawingView)
            mDrawingView->setFocus(Qt::OtherFocusReason);
        scene->setFocus(Qt::OtherFocusReason);
    }
}

// Makes the preview indicator when OpenGL is off and deletes it when it is on. It can be called
// repeatedly: an existing indicator is kept, and after the deletion the QPointer is null, so
// updatePreviewIndicator() below takes the repaint path.
void DrawingProjectWidget::onUseOpenGLChanged()
{
    if (UserDefault::instance()->_useOpenGL()) {
        delete mPreviewIndicator.data();
    } else if (!mPreviewIndicator && mDrawingView) {
        mPreviewIndicator = new PreviewIndicator(mDrawingView);
        mPreviewIndicator->updatePosition();
    }
    const bool preview = UserDefault::instance()->_previewDrawingMode();
    mTitleBar->setPreviewButtonActive(preview);
    updatePreviewIndicator(preview, displayModeOf(graphicsScene()));
}

void DrawingProjectWidget::onProjectThemePackChanged()
{
    // The switchers made so far date from before the change; they are made anew when next asked
    // for.
    cleanupAllLayoutSwitcher();
}

// Locks the title bar while a box is being edited, so sheets and modes cannot be changed from
// there. The signal comes at the start and the end of editing, and the state is read anew each
// time.
void DrawingProjectWidget::onEditItemChanged()
{
    EditingInfo editing;
    editing.scene = graphicsScene();
    // The scene has to be set before this call, which works out the flags read below.
    editing.refresh();
    mTitleBar->setEnabled(!(editing.flags & EditingInfo::Editing));
}

void DrawingProjectWidget::onItemClipboardVisibleChanged(bool active)
{
    // The setting comes as the argument; a missing project hides the column.
    mItemClipboardColumn->setVisible(active && project() && !project()->autoLayoutActive());
}

void DrawingProjectWidget::switchToNewProjectMode()
{
    if (!DocumentManager::isInitialized())
        return;
    // The cast gives null for a missing window or one of another class, and nothing happens then.
    if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
        window->switchToNewProjectMode(false);
}

void DrawingProjectWidget::onZoomChanged(qreal zoomScale)
{
    if (mDrawingView)
        mDrawingView->onZoomChanged(zoomScale);
}

void DrawingProjectWidget::onSheetRemoveButtonClicked()
{
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->actionHandler()->onRemoveSheet(false);
}

void DrawingProjectWidget::onDirtyFlagChanged()
{
    // Touches the save button alone, which is cheaper than a full updateComponents(). Without a
    // project it is off.
    mToolBar->saveButton()->setEnabled(project() && project()->isDirty());
}

void DrawingProjectWidget::onOrientationChanged()
{
    updateComponents();
}

void DrawingProjectWidget::keyPressEvent(QKeyEvent* event)
{
    // Compares the typed character and not the key code, so plus and minus work on the number pad
    // and on any keyboard layout. The event goes on to the base class in either case.
    if (event->text() == QLatin1String("+"))
        mToolBar->zoomSlider()->increaseSliderValue(true);
    else if (event->text() == QLatin1String("-"))
        mToolBar->zoomSlider()->increaseSliderValue(false);
    ProjectWidget::keyPressEvent(event);
}

// For a withdrawn product enablePainting() has disabled the view, and a left click on its area
// asks for a change of format instead. Clicks on the bars, and all clicks for other products, only
// go to the base class.
void DrawingProjectWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && productWithdrawn() && mDrawingView && DocumentManager::isInitialized()) {
        // The view's geometry is ours already, below the title bar.
        const QRect area = mDrawingView->geometry();
        if (area.contains(event->position().toPoint()))
            DocumentManager::instance()->onFormatChange();
    }
    ProjectWidget::mousePressEvent(event);
}
