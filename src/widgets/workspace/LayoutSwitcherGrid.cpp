/*
 * Lists the layouts that fit one part of the current sheet, taken from either the master pack or
 * the user's own pack, and applies the one that is clicked. refresh() rebuilds the row list
 * through refreshSheetList() and then lets the graphics grid rebuild its cells, which read that
 * same list by index. Adding, renaming and deleting go to the theme pack manager; the list here
 * changes when the manager's signals come back, not in the commands themselves. Indices are valid
 * only until the next refresh, so the code remembers sheets across one and looks their positions
 * up again.
 */
#include "widgets/workspace/LayoutSwitcherGrid.h"

#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/LayoutSwitcherGridItem.h"

#include <QDebug>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// The filter value that stands for six or more image boxes.
constexpr int kManyImagesFilter = 6;

// Counts the image boxes of the whole sheet. The filter and the loss questions both use it, so
// they agree on how many boxes a layout has.
int imageBoxCount(const Sheet* sheet)
{
    return int(sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).size());
}

// Asks whether to go on although boxes get lost; true for Yes.
bool confirmLoss(const QString& title, const QString& text)
{
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace

// Builds the view, the grid and the label shown in place of an empty grid, but loads no layouts.
// The first fill comes with setFilter() or refresh().
LayoutSwitcherGrid::LayoutSwitcherGrid(Project* project, LayoutSwitcherGrid::ThemePackType themePackType,
                                       ThemePack::ThemePackElementType elementType, QWidget* parent)
    : QWidget(parent)
    , mProject(project)
    , mThemePackType(themePackType)
    , mElementType(elementType)
{
    mView = new AutoScrollGraphicsView(this);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mScene = new GraphicsScene(PaintContextGrid, this);
    mGrid = new GridGraphics(mView, this);
    mView->setScene(mScene);
    mScene->addItem(mGrid);

    const Product* product = project ? project->product() : nullptr;
    const bool photoProduct = product && (product->isPhotoPrint() || product->isPhotoStrip());
    const bool own = themePackType == LayoutThemePack;
    mGrid->setFeatures(own, false, own || photoProduct);
    mGrid->setSelectionMode(GridGraphics::SelectionSingle);
    mGrid->setPolicy(30, 2, 2, 1.0, -1);

    mEmptyLabel = new QLabel(tr("No Themepacks available"), this);
    mEmptyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mEmptyLabel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    layout->addWidget(mEmptyLabel);

    ThemePackManager* manager = ThemePackManager::instance();
    connect(manager, &ThemePackManager::layoutSheetAdded, this, &LayoutSwitcherGrid::onLayoutSheetAdded);
    connect(manager, &ThemePackManager::layoutSheetRenamed, this, &LayoutSwitcherGrid::onLayoutSheetsRenamed);
    connect(manager, &ThemePackManager::layoutSheetsRemoved, this, &LayoutSwitcherGrid::onLayoutSheetsDeleted);
    // The theme pack sheet id is a property of the sheet, but the change is listened for at the
    // project, so the connection need not be renewed when the current sheet changes.
    if (project)
        connect(project, &PropertyObserver::propertyDidChange, this, &LayoutSwitcherGrid::onPropertyDidChange);
}

// The scene, a child object, takes the grid along; the grid holds the view only weakly.
LayoutSwitcherGrid::~LayoutSwitcherGrid() = default;

// The list keeps its length when a sheet is destroyed, so it can contain null pointers that
// callers have to expect.
QList<Sheet*> LayoutSwitcherGrid::layoutSheets() const
{
    QList<Sheet*> sheets;
    for (const QPointer<Sheet>& sheet : mLayoutSheets)
        sheets.append(sheet.data());
    return sheets;
}

// Finds the project that holds the pack's layouts for the product being edited. The result is null
// without a project or a pack, and callers treat that as having no layouts.
Project* LayoutSwitcherGrid::themePackProject() const
{
    if (!mProject)
        return nullptr;
    ThemePackManager* manager = ThemePackManager::instance();
    ThemePack* pack = mThemePackType == MasterThemePack ? manager->masterThemePack() : manager->layoutThemePack();
    if (!pack)
        return nullptr;
    return manager->themePackProjectForProduct(mProject->product(), pack);
}

// Collects the layouts to show, without touching the grid or the stored list. The optional
// selectedIndex receives the row of the layout in use, but only under auto layout; otherwise it is
// set to -1.
QList<Sheet*> LayoutSwitcherGrid::refreshSheetList(int* selectedIndex) const
{
    if (selectedIndex)
        *selectedIndex = -1;
    QList<Sheet*> result;
    Project* templ = themePackProject();
    if (!templ || !mProject)
        return result;

    // Under auto layout the candidates and their order depend on the assets of the current sheet,
    // so the applier sorts them and mFilter plays no part.
    if (mProject->autoLayoutActive()) {
        Sheet* current = mProject->currentSheet();
        if (!current)
            return result;
        // The applier is handed over as a raw pointer, and the unique_ptr takes care of deleting
        // it on every return path.
        std::unique_ptr<ThemePackSheetApplier> applier(current->createThemePackApplier());
        if (!applier)
            return result;
        const AssetInformationList assets = current->assetsForThemePackType(mElementType);
        result = applier->sortedTypedSheets(assets, mElementType);
        // The assets carry copies of the boxes' styles that nothing takes over here.
        ThemePackSheetApplier::deleteUnplacedStyles(ThemePackSheetApplier::stylesOf(assets));
        const QString inUse = current->themePackSheetId(mElementType);
        // The caller may pass no pointer, in which case the search would have no one to report to.
        // If no row carries the id, the index keeps its -1.
        if (!inUse.isEmpty() && selectedIndex) {
            for (int i = 0; i < result.size(); ++i) {
                if (result.at(i)->sheetId() == inUse) {
                    *selectedIndex = i;
                    break;
                }
            }
        }
        return result;
    }

    const std::unique_ptr<ThemePackSheetApplier> applier = ThemePackSheetApplier::create(templ, mProject);
    if (!applier)
        return result;
    // value() gives an empty list when the pack has no sheets of this type, so the loop then
    // simply does nothing.
    const QList<Sheet*> all = applier->typedSheets().value(mElementType);
    for (Sheet* sheet : all) {
        const int count = imageBoxCount(sheet);
        // Zero or less lets every layout through, and other values ask for an exact count, except
        // that six also takes larger ones. With filter 3 a sheet of 4 boxes is left out; with
        // filter 6 a sheet of 8 boxes stays in.
        if (mFilter <= 0 || count == mFilter || (mFilter == kManyImagesFilter && count >= kManyImagesFilter))
            result.append(sheet);
    }
    return result;
}

// Refills the rows and brings the grid and the empty label in line with them. Outside auto layout
// it selects nothing, so callers that want to keep a selection restore it afterwards.
void LayoutSwitcherGrid::refresh()
{
    int index = -1;
    const QList<Sheet*> sheets = refreshSheetList(&index);
    mLayoutSheets.clear();
    for (Sheet* sheet : sheets)
        mLayoutSheets.append(sheet);
    // mLayoutSheets has to be complete before this call, because gridCount() and
    // gridCreateDelegateItemForIndex() answer from it.
    mGrid->refresh(true);
    if (index != -1)
        mGrid->setSelectedIndices({index});
    updateEmptyIndicator(mLayoutSheets.isEmpty());
}

void LayoutSwitcherGrid::setFilter(int filter)
{
    // The value is stored under auto layout too, although it has no effect on the list there.
    mFilter = filter;
    refresh();
}

int LayoutSwitcherGrid::indexOfSheet(const Sheet* sheet) const
{
    // Needed for more than tidiness: the entry of a destroyed sheet is null, and a search for null
    // would find that row.
    if (!sheet)
        return -1;
    for (int i = 0; i < mLayoutSheets.size(); ++i) {
        if (mLayoutSheets.at(i).data() == sheet)
            return i;
    }
    return -1;
}

// Gives null when nothing is selected, when the index lies beyond the current rows, or when the
// sheet of that row has been destroyed.
Sheet* LayoutSwitcherGrid::selectedSheet() const
{
    const QList<int> selected = mGrid->selectedIndices();
    if (selected.isEmpty())
        return nullptr;
    const int index = selected.first();
    return index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index).data() : nullptr;
}

void LayoutSwitcherGrid::selectIndex(int index, bool scroll)
{
    // Callers may pass the -1 of indexOfSheet() straight in; the call then leaves the selection as
    // it is.
    if (index < 0 || index >= mLayoutSheets.size())
        return;
    mGrid->setSelectedIndices({index});
    if (scroll)
        mGrid->scrollTo(index);
}

void LayoutSwitcherGrid::selectSheet(Sheet* sheet)
{
    selectIndex(indexOfSheet(sheet), true);
}

// The label and the view share the space, and exactly one of them is set visible.
void LayoutSwitcherGrid::updateEmptyIndicator(bool empty)
{
    mEmptyLabel->setVisible(empty);
    mView->setVisible(!empty);
}

// Compares the boxes on the page with those of the layout, asks before each kind of loss, and
// applies the layout only if every question was answered with Yes. Nothing is changed before the
// last question, so a No at any point leaves the page as it was.
void LayoutSwitcherGrid::applyLayout(Sheet* layoutSheet)
{
    if (!mProject || !layoutSheet)
        return;
    Sheet* current = mProject->currentSheet();
    if (!current)
        return;
    const bool autoLayout = mProject->autoLayoutActive();
    // The shortcut holds for auto layout only. Otherwise choosing the same layout again applies it
    // once more, which puts moved boxes back under the layout.
    if (autoLayout && layoutSheet->sheetId() == current->themePackSheetId(mElementType)) {
        qDebug() << "same layout. Skip applying";
        return;
    }

    // The page is counted only for the part that this grid serves, while the layout sheet is
    // counted as a whole.
    const int images = int(current->listForThemepackPage(mElementType, QStringLiteral("ImageItem")).size());
    const int texts = int(current->listForThemepackPage(mElementType, QStringLiteral("TextItem")).size());
    const int lines = int(current->listForThemepackPage(mElementType, QStringLiteral("LineItem")).size());
    const int layoutImages = imageBoxCount(layoutSheet);
    const int layoutTexts = int(layoutSheet->itemsOfType<TextItem>(QStringLiteral("TextItem")).size());

    // The questions are asked without a parent: the popover beneath may go while they are open.
    const QPointer<Sheet> guardedLayout(layoutSheet);
    const QPointer<Sheet> guardedCurrent(current);
    // Only a surplus on the page is a loss. With 5 text boxes on the page and 3 in the layout the
    // question names 2; with 3 on the page and 5 in the layout nothing is asked.
    if (texts > layoutTexts
        && !confirmLoss(tr("Text will be lost"),
                        tr("With changing the themepack, %1 textboxes will be lost. Proceed?").arg(texts - layoutTexts)))
        return;
    // Lines are not offset against the layout, so a single line on the page is enough to ask, and
    // the question names all of them.
    if (lines > 0
        && !confirmLoss(tr("Lines will be lost"),
                        tr("With changing the themepack, %1 lineboxes will be lost. Proceed?").arg(lines)))
        return;
    if (images > layoutImages
        && !confirmLoss(tr("Images will be lost"),
                        tr("With changing the themepack, %1 imageboxes will be lost. Proceed?").arg(images - layoutImages)))
        return;
    // A question runs its own event loop: the layout or the page may have gone meanwhile.
    if (!guardedLayout || !guardedCurrent || !mProject || mProject->currentSheet() != guardedCurrent)
        return;

    // The macro brackets everything the layout changes, so beginMacro() and endMacro() must stay
    // paired. Any early return belongs above this line.
    current->beginMacro(tr("themepack changed"));
    current->applyLayout(layoutSheet, mElementType, autoLayout, mThemePackType == LayoutThemePack);
    current->endMacro();
}

// Saves the current sheet as a new layout in the user's own pack; the grid of the master pack
// ignores the call. No row is added here, as that is left to onLayoutSheetAdded().
void LayoutSwitcherGrid::onAddLayout()
{
    if (mThemePackType != LayoutThemePack || !mProject)
        return;
    Sheet* current = mProject->currentSheet();
    if (!current)
        return;
    const QString action = mElementType == ThemePack::FullSheetLayout ? QStringLiteral("CreateNewDoublePageLayout")
                                                                       : QStringLiteral("CreateNewSinglePageLayout");
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project, action, QString(), -1);
    if (!ThemePackManager::instance()->addLayoutSheet(mElementType, current)) {
        MessageBox::warning(nullptr, tr("Warning"), tr("The layout could not be saved."), QMessageBox::Ok,
                            QMessageBox::Ok);
    }
}

// Marks the layout that the current sheet now uses, for instance after one was applied. If the id
// is empty or belongs to no listed row, the old selection stays.
void LayoutSwitcherGrid::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                             QVariant newValue)
{
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    if (key != PropertyKeys::themepackSheetHash || !mProject)
        return;
    Sheet* current = mProject->currentSheet();
    // The project's signal also reports changes of other objects, and a change on a sheet that is
    // not the current one must not move the selection.
    if (!current || observer != current)
        return;
    const QString inUse = current->themePackSheetId(mElementType);
    if (inUse.isEmpty())
        return;
    for (int i = 0; i < mLayoutSheets.size(); ++i) {
        const Sheet* sheet = mLayoutSheets.at(i).data();
        if (sheet && sheet->sheetId() == inUse) {
            // Does not scroll, so the rows do not jump under the user's pointer.
            selectIndex(i, false);
            return;
        }
    }
}

// Returns true only if the new sheet ended up as a visible row. A layout with 4 image boxes saved
// while the filter stands at 2 is filtered out, so the earlier selection is restored and the
// result is false.
bool LayoutSwitcherGrid::onLayoutSheetAdded(Sheet* sheet)
{
    if (mThemePackType != LayoutThemePack || !sheet)
        return false;
    Project* templ = themePackProject();
    // Own layouts are kept in a project for each product, so a sheet that was added to another one
    // does not concern this grid.
    if (!templ || sheet->project() != templ)
        return false;
    // Must be read before refresh(), which replaces the list that the selected index refers to.
    const QPointer<Sheet> remembered = selectedSheet();
    refresh();
    const int added = indexOfSheet(sheet);
    if (added >= 0) {
        selectIndex(added, true);
        return true;
    }
    if (remembered)
        selectIndex(indexOfSheet(remembered), false);
    return false;
}

// Rebuilds the cells so that the caption is read again, then selects the row where the sheet stood
// before the refresh. A sheet that is not listed here causes no work.
void LayoutSwitcherGrid::onLayoutSheetsRenamed(Sheet* sheet)
{
    if (mThemePackType != LayoutThemePack)
        return;
    const int index = indexOfSheet(sheet);
    if (index < 0)
        return;
    refresh();
    selectIndex(index, false);
}

// Rebuilds the grid if at least one of the removed sheets was listed, and keeps the selection if
// its sheet survives.
void LayoutSwitcherGrid::onLayoutSheetsDeleted(SheetList sheets)
{
    if (mThemePackType != LayoutThemePack)
        return;
    bool shown = false;
    for (const Sheet* sheet : sheets)
        shown = shown || indexOfSheet(sheet) >= 0;
    if (!shown)
        return;
    Sheet* remembered = selectedSheet();
    // The removed sheets are still alive while the receivers run; never select one again.
    if (sheets.contains(remembered))
        remembered = nullptr;
    const QPointer<Sheet> guarded(remembered);
    refresh();
    // Old indices mean other sheets once rows are gone. If row 1 of four is deleted while row 3 is
    // selected, that sheet is now at row 2, so the selection is cleared and then found again by
    // sheet.
    mGrid->setSelectedIndices({});
    if (guarded)
        selectIndex(indexOfSheet(guarded), false);
}

// Renames the one selected layout after asking for a name. Cancelling, an empty name and an
// unchanged name all end without a call to the manager.
void LayoutSwitcherGrid::onRenameLayout()
{
    if (mThemePackType != LayoutThemePack || !mProject)
        return;
    const QList<int> selected = mGrid->selectedIndices();
    if (selected.size() != 1)
        return;
    const int index = selected.first();
    // Held weakly because the input dialog runs its own event loop, during which the sheet can be
    // destroyed. It is tested again once the dialog has closed.
    const QPointer<Sheet> sheet = index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index) : nullptr;
    if (!sheet)
        return;
    const QString current = sheet->layoutName();
    bool ok = false;
    const QString name = QInputDialog::getText(GuiBase::topLevelWidget(), tr("Rename \"%1\"").arg(current),
                                               tr("New name for Layout:"), QLineEdit::Normal, current, &ok);
    if (!ok || !sheet || name.isEmpty() || name == current)
        return;
    ThemePackManager::instance()->renameLayoutSheet(sheet, name);
}

// Takes the same path as the delete symbol on a cell, so the confirmation is asked there and not
// here.
void LayoutSwitcherGrid::onDeleteLayout()
{
    gridWillDeleteIndices(mGrid->selectedIndices());
}

// Counts rows, including those whose sheet has been destroyed since the last refresh. The other
// grid callbacks therefore check for a null sheet.
int LayoutSwitcherGrid::gridCount() const
{
    return int(mLayoutSheets.size());
}

GridDelegateItem* LayoutSwitcherGrid::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    Q_UNUSED(selected);
    // The cell is created even if there is no sheet for the index, and it then receives null.
    Sheet* sheet = index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index).data() : nullptr;
    auto* item = new LayoutSwitcherGridItem(index, mGrid, sheet, mElementType);
    if (mGrid->deleteKeyEnabled()) {
        // The callback is const, but the deletion it sets up changes this object, hence the cast.
        auto* self = const_cast<LayoutSwitcherGrid*>(this);
        // Queued: the deletion rebuilds the grid, which must not happen inside the cell's own
        // press handler.
        const QPointer<LayoutSwitcherGridItem> guarded(item);
        connect(
            item, &LayoutSwitcherGridItem::wantsDelete, self,
            [self, guarded]() {
                // The cell may be gone by the time the queued call runs, and its index is read
                // only then. A vanished cell gives -1 and nothing is deleted.
                const int current = guarded ? guarded->index() : -1;
                if (current >= 0)
                    self->gridWillDeleteIndices({current});
            },
            Qt::QueuedConnection);
    }
    return item;
}

QString LayoutSwitcherGrid::gridCaptionForIndex(int index) const
{
    const Sheet* sheet = index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index).data() : nullptr;
    return sheet ? sheet->layoutName() : QString();
}

void LayoutSwitcherGrid::gridDidClickOnIndex(int index)
{
    Sheet* sheet = index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index).data() : nullptr;
    if (sheet)
        applyLayout(sheet);
    // The popover closes after any click, even if a question was answered with No or the row had
    // no sheet.
    PopOverNew::closePopover(this);
}

// Does nothing, as the single click has already applied the layout and closed the popover.
void LayoutSwitcherGrid::gridDidDoubleClickOnIndex(int index)
{
    Q_UNUSED(index);
}

// Asks once for the whole set, then hands the sheets to the manager in one call. The rows
// disappear later, through onLayoutSheetsDeleted().
void LayoutSwitcherGrid::gridWillDeleteIndices(const QList<int>& indices)
{
    if (!mProject || indices.isEmpty())
        return;
    const int answer = MessageBox::warning(nullptr, tr("Warning"), tr("Do you really want to delete the layouts?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    QList<Sheet*> sheets;
    for (int index : indices) {
        Sheet* sheet = index >= 0 && index < mLayoutSheets.size() ? mLayoutSheets.at(index).data() : nullptr;
        // Drops what cannot be deleted and what is named twice. With five rows, the indices 2, 2
        // and 9 yield just the sheet of row 2.
        if (sheet && !sheets.contains(sheet))
            sheets.append(sheet);
    }
    if (!sheets.isEmpty())
        ThemePackManager::instance()->deleteLayoutSheets(sheets);
}

// Shows the menu for own layouts only, since those of the master pack can be neither renamed nor
// deleted here. Both actions work on the grid's selection; the index merely rules out a click
// beside the cells.
void LayoutSwitcherGrid::gridContextMenuEvent(int index, const QPoint& screenPos)
{
    if (index < 0 || mThemePackType != LayoutThemePack)
        return;
    Menu menu(this);
    connect(menu.addAction(tr("Rename")), &QAction::triggered, this, &LayoutSwitcherGrid::onRenameLayout);
    connect(menu.addAction(tr("Delete")), &QAction::triggered, this, &LayoutSwitcherGrid::onDeleteLayout);
    // exec() blocks until the menu closes, so the menu can live on the stack.
    menu.exec(screenPos);
}
