/*
 * Keeps copied boxes in a project of its own and shows them as a grid of thumbnails. loadItems()
 * has to run before boxes can be added, because it sets up mProject, whose first sheet supplies
 * the layer that holds them. Additions pass from addItem() to storeItems(), waiting in
 * mPendingAdds while the grid animates; deletions pass through gridWillDeleteIndices(); both save
 * the project and refresh the grid. An entry's position in mItems is the cell index the grid uses
 * in its delegate calls. The column's width is held in mCustomWidth, which collapseSideBar()
 * animates.
 */
#include "widgets/workspace/ItemClipboardWidget.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/ItemClipboardPixmapGridItem.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ItemClipBoardGraphicsView.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QUndoStack>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {

// How often a deferred add looks whether the grid's animation has ended.
constexpr int kPendingRetryMs = 40;

bool isWidth(double width, double target)
{
    return std::abs(width - target) < 0.5;
}

// Returns null before the DocumentManager exists or when the active project has no workspace, so
// callers must check the result.
DrawingView* activeDrawingView()
{
    if (!DocumentManager::isInitialized())
        return nullptr;
    DocumentManager* manager = DocumentManager::instance();
    DrawingProjectWidget* workspace = manager->drawingProjectWidget(manager->activeProject());
    return workspace ? workspace->drawingView() : nullptr;
}

} // namespace

ItemClipboardWidget::ItemClipboardWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
    mTitleBar = new TransparentWidget(this);
    mTitleBar->setObjectName(QStringLiteral("ItemClipboardTitleBar"));
    mTitleBar->setToolTip(tr("Clipboard"));
    mTitleBar->setFixedHeight(35);
    auto* titleLayout = new QHBoxLayout(mTitleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    mIconButton = new SvgImageButton(mTitleBar);
    mIconButton->setObjectName(QStringLiteral("ItemClipboardIcon"));
    mIconButton->setEnabled(false);
    titleLayout->addWidget(mIconButton, 0, Qt::AlignLeft);
    mTitleLabel = new QLabel(tr("Clipboard"), mTitleBar);
    mTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mTitleLabel->hide();
    titleLayout->addWidget(mTitleLabel, 1, Qt::AlignHCenter);
    mDeleteButton = new SvgImageButton(mTitleBar);
    mDeleteButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mDeleteButton->setToolTip(tr("Delete"));
    mDeleteButton->hide();
    mDeleteButton->setEnabled(false);
    titleLayout->addWidget(mDeleteButton, 0, Qt::AlignRight);
    connect(mDeleteButton, &QAbstractButton::clicked, this, &ItemClipboardWidget::onDeleteItem);

    mGridWidget = new TransparentWidget(this);
    mGridWidget->setObjectName(QStringLiteral("ItemClipboardGridWidget"));
    auto* gridLayout = new QHBoxLayout(mGridWidget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    mView = new ItemClipBoardGraphicsView(this, mGridWidget);
    mView->setObjectName(QStringLiteral("ItemClipboardView"));
    // Without tracking, the view would get move events only while a button is held, and the
    // chevron would not react to hovering.
    mView->setMouseTracking(true);
    // The view's arrowRect() relies on this alignment: it converts viewport to scene coordinates
    // by adding the scroll value alone.
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mGrid = new GridGraphics(mView, this);
    mScene->addItem(mGrid);
    gridLayout->addWidget(mView);

    mGrid->setFeatures(true, false, false);
    mGrid->setSelectionMode(GridGraphics::SelectionMulti);
    mGrid->setPolicy(120, 1, 2, 1.0, -1);
    connect(mGrid, &GridGraphics::gridSelectionChanged, this, &ItemClipboardWidget::onSelectionChanged);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTitleBar, 0, 0, Qt::AlignTop);
    layout->addWidget(mGridWidget, 1, 0);

    mPendingTimer.setSingleShot(true);
    mPendingTimer.setInterval(kPendingRetryMs);
    connect(&mPendingTimer, &QTimer::timeout, this, &ItemClipboardWidget::flushPendingAdds);

    // Comes last because it shows or hides the title label and the delete button, which must exist
    // by then.
    setCustomWidth(kWidthWithoutItems);
}

ItemClipboardWidget::~ItemClipboardWidget()
{
    // Copies still waiting for the grid belong to nobody else.
    for (const PendingAdd& add : std::as_const(mPendingAdds))
        qDeleteAll(add.items);
    // The grid asks its delegate while it goes: take it down before the entries.
    delete mScene;
    mScene = nullptr;
    mGrid = nullptr;
    // This frees the entries only. Their boxes are held through QPointer and belong to the
    // clipboard's layer.
    qDeleteAll(mItems);
    mItems.clear();
    delete mProject;
}

QString ItemClipboardWidget::clipboardSavePath() const
{
    return ApplicationDirectories::applicationClipboardDirectory() + QStringLiteral("/applicationclipboard.bin");
}

// Null until loadItems() has set up a project, and also when that project has no sheet. Callers
// treat null as having no place to store boxes.
Layer* ItemClipboardWidget::clipboardLayer() const
{
    if (!mProject || mProject->sheets().isEmpty())
        return nullptr;
    Sheet* first = mProject->sheets().first();
    return first ? first->currentLayer() : nullptr;
}

void ItemClipboardWidget::setAsideUnreadableFile(const QString& path)
{
    // The leading :: selects the global function; without it the method would call itself. An
    // empty result means that there is no new name to report, and loadItems() checks for itself
    // whether the path is free.
    const QString target = ::setAsideUnreadableFile(path);
    if (!target.isEmpty())
        qWarning().noquote() << "ItemClipboardWidget: the clipboard file could not be read and was kept as" << target;
}

void ItemClipboardWidget::loadItems()
{
    // Once a run: a second load would drop the project in use and list its boxes twice.
    if (mProject)
        return;
    const QString path = clipboardSavePath();
    QString error;
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        Document* document = Document::createFromFile(path, &error);
        if (error.isEmpty() && document && document->documentType() == DbFile::DocumentTypeProject)
            mProject = Document::toProject(document);
        else
            delete document; // another kind of document leaves no clipboard, and its file as it is
    } else {
        // A missing file takes the same path as an unreadable one below; exists tells them apart,
        // so that only a real file is moved aside.
        error = QStringLiteral("No file");
    }

    if (!error.isEmpty()) {
        const QList<Product*> products = ProductManager::instance()->products();
        // With no products there is nothing to build a project from. The old file then stays where
        // it is and mProject stays null, so a later loadItems() can try again.
        if (!products.isEmpty()) {
            if (exists)
                setAsideUnreadableFile(path);
            QString error2;
            if (QFileInfo::exists(path)) {
                // Still in the way: replacing it would lose the user's boxes.
                qWarning().noquote() << "itemclipboard() cannot be stored at" << path << "-"
                                     << "the unreadable clipboard file could not be moved aside";
            } else {
                // The last product, unless its projects have no sheet to keep boxes on (a
                // voucher): then the nearest one before it that has.
                for (auto product = products.crbegin(); product != products.crend() && !mProject; ++product) {
                    mProject = Project::projectFromProduct(*product, false, &error2);
                    // The list is walked from its end. If the last product yields no sheet and the
                    // one before it does, the first project is deleted and the second kept. The
                    // front product has no further candidate behind it, so its project is kept
                    // even without a sheet.
                    if (mProject && mProject->sheets().isEmpty() && std::next(product) != products.crend()) {
                        delete mProject;
                        mProject = nullptr;
                    }
                }
                if (mProject) {
                    // A failed save is only logged; the project stays in mProject and holds the
                    // boxes in memory.
                    if (!mProject->saveAs(path, &error2))
                        qWarning().noquote() << "itemclipboard() cannot be stored at" << path << "-" << error2;
                } else {
                    qWarning().noquote() << "can not create dummy document for itemclipboard()" << error2;
                }
            }
        }
    }

    Layer* layer = clipboardLayer();
    if (!layer)
        return;
    for (Item* item : layer->items()) {
        auto* entry = new ItemClipBoardItem;
        entry->item = item;
        if (auto* image = qobject_cast<ImageItem*>(item))
            entry->imageHash = image->imageHash();
        // Loaded boxes get a freshly rendered thumbnail, whereas added ones bring theirs from the
        // caller.
        entry->pixmap = QPixmap::fromImage(item->screenShot(true));
        mItems.append(entry);
    }
    refreshGrid(false);
}

void ItemClipboardWidget::addItem(const QList<Item*>& items, const QList<QPixmap>& pixmaps,
                                  const QList<ImageRaw>& imageData)
{
    PendingAdd add{items, pixmaps, imageData};
    add.items.removeAll(nullptr);
    if (add.items.isEmpty())
        return;
    // Kept in order: an add waits for the grid, and so does every later one.
    if (mGrid->animationIsRunning() || !mPendingAdds.isEmpty()) {
        mPendingAdds.append(add);
        // The timer is single-shot, so another add during the wait starts the 40 ms afresh.
        mPendingTimer.start();
        return;
    }
    storeItems(add);
}

void ItemClipboardWidget::flushPendingAdds()
{
    while (!mPendingAdds.isEmpty()) {
        // Checked before each add, because storeItems() starts an animation for the new cells and
        // the grid may be busy again after one round. The rest then waits for the next timeout.
        if (mGrid->animationIsRunning()) {
            mPendingTimer.start();
            return;
        }
        // Taken out of the queue first, so the boxes have a single owner: storeItems() either puts
        // them on the layer or deletes them, and the destructor no longer sees them.
        storeItems(mPendingAdds.takeFirst());
    }
}

void ItemClipboardWidget::storeItems(const PendingAdd& add)
{
    Layer* layer = clipboardLayer();
    if (!layer) {
        qWarning() << "ItemClipboardWidget::addItem() - the clipboard has no layer to store the items in";
        qDeleteAll(add.items);
        return;
    }
    // The photos are stored in the clipboard's project first, so the image hashes below are read
    // after that.
    mProject->storePastedImages(add.imageData, add.items);
    QList<int> added;
    bool widening = false;
    for (int i = 0; i < add.items.size(); ++i) {
        Item* item = add.items.at(i);
        layer->appendItem(item);
        auto* entry = new ItemClipBoardItem;
        entry->item = item;
        // value() gives a null pixmap when there are fewer thumbnails than boxes, where at() would
        // be out of range.
        entry->pixmap = add.pixmaps.value(i);
        if (auto* image = qobject_cast<ImageItem*>(item))
            entry->imageHash = image->imageHash();
        mItems.append(entry);
        // Records the grid index of the new entry: with three entries present, two added boxes
        // give 3 and 4.
        added.append(int(mItems.size()) - 1);
        // The width is still 34 while this loop runs, since the animation has only been started.
        // The flag keeps a second box from starting another one. A column that is already wider
        // keeps its width.
        if (width() == kWidthWithoutItems && !widening) {
            widening = true;
            collapseSideBar(kWidthWithItems);
        }
    }
    mGrid->animateNewItems(added);
    refreshGrid(false);
    saveItems();
}

void ItemClipboardWidget::saveItems()
{
    if (!mProject)
        return;
    // Saving first: the images go only once the stored document no longer names them.
    if (mProject->save()) {
        if (DbFile* file = mProject->dbFile())
            file->vacuum();
    } else {
        qWarning().noquote() << "ItemClipboardWidget: the clipboard could not be saved to" << clipboardSavePath();
    }
    // Nothing here is undone; removed boxes would otherwise live on in the commands.
    if (QUndoStack* stack = mProject->undoStack())
        stack->clear();
}

GridDelegateItem* ItemClipboardWidget::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    Q_UNUSED(selected);
    // The grid may ask for an index that has no entry; it then gets null instead of a cell.
    if (index < 0 || index >= mItems.size())
        return nullptr;
    return new ItemClipboardPixmapGridItem(index, mGrid, mItems.at(index)->pixmap);
}

void ItemClipboardWidget::gridDidMoveMouseOnIndex(int index)
{
    Q_UNUSED(index);
    // The drag carries the whole selection, not just the cell under the pointer, and shows the
    // thumbnail of the first selected cell that exists. If no selected index has a cell, no drag
    // starts.
    const QList<int> selected = mGrid->selectedIndices();
    QList<GridDelegateItem*> cells;
    for (int i : selected) {
        if (GridDelegateItem* cell = mGrid->gridItemForIndex(i))
            cells.append(cell);
    }
    if (cells.isEmpty())
        return;
    const QPixmap pixmap = cells.first()->gridDragThumbnail(50);
    QList<ItemClipBoardItem*> entries;
    for (int i : selected) {
        if (i >= 0 && i < mItems.size())
            entries.append(mItems.at(i));
    }
    if (!entries.isEmpty())
        DragManager::instance()->startItemDrag(entries, pixmap);
}

void ItemClipboardWidget::gridWillDeleteIndices(const QList<int>& indices)
{
    Layer* layer = clipboardLayer();
    QList<int> sorted = indices;
    // Deleting from the highest index down keeps the remaining indices valid. For {1, 3, 1} this
    // gives 3, 1, 1 and, without the duplicate, 3, 1; taking 1 first would have moved entry 3 to
    // position 2.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int index : std::as_const(sorted)) {
        if (index < 0 || index >= mItems.size())
            continue;
        ItemClipBoardItem* entry = mItems.takeAt(index);
        // The box must leave the layer before its entry is deleted, as the entry holds the pointer
        // to it. If the box is already gone, the QPointer is null and only the entry is removed.
        if (layer && entry->item)
            layer->removeItem(entry->item);
        delete entry;
    }
    saveItems();
    refreshGrid(false);
    // With the last entry gone the column shrinks to its bare width, even from the expanded state.
    if (mItems.isEmpty())
        collapseSideBar(kWidthWithoutItems);
}

void ItemClipboardWidget::refreshGrid(bool soft)
{
    // Keeping an empty selection would select the first cell, and a new or remaining cell must
    // not look chosen for deletion before the user chose it.
    const bool keep = !mGrid->selectedIndices().isEmpty();
    if (soft)
        mGrid->softRefresh(keep);
    else
        mGrid->refresh(keep);
}

void ItemClipboardWidget::onDeleteItem()
{
    gridWillDeleteIndices(mGrid->selectedIndices());
    // The selection is read again, since deleting and refreshing may have changed it.
    mDeleteButton->setEnabled(!mGrid->selectedIndices().isEmpty());
}

void ItemClipboardWidget::onSelectionChanged()
{
    mDeleteButton->setEnabled(!mGrid->selectedIndices().isEmpty());
}

// Also the write accessor of the animated property, so it runs for every animation step. The
// parent gets the same fixed width, which keeps the surrounding column in step. At 34 the title
// and delete button are both hidden, at 86 only the delete button shows, and at the full width
// both do.
void ItemClipboardWidget::setCustomWidth(double width)
{
    mCustomWidth = width;
    setFixedWidth(int(width));
    if (QWidget* column = parentWidget())
        column->setFixedWidth(int(width));
    mTitleLabel->setVisible(isWidth(width, ApplicationDefault::sideBarWidth()));
    mDeleteButton->setVisible(isWidth(width, ApplicationDefault::sideBarWidth()) || !isWidth(width, kWidthWithoutItems));
}

void ItemClipboardWidget::setInitialWidth()
{
    // Sets the width at once, without animation. With no entries the current width stays, but the
    // grid is refreshed in both cases.
    if (!mItems.isEmpty()) {
        mCustomWidth = kWidthWithItems;
        setFixedWidth(kWidthWithItems);
        if (QWidget* column = parentWidget())
            column->setFixedWidth(kWidthWithItems);
        mTitleLabel->hide();
        mDeleteButton->show();
    }
    refreshGrid(true);
}

void ItemClipboardWidget::setAnimationStateOfActiveView(bool running)
{
    if (DrawingView* view = activeDrawingView())
        view->setAnimationState(running, false);
}

void ItemClipboardWidget::collapseSideBar(double target)
{
    auto* animation = new QPropertyAnimation(this, "mCustomWidth", this);
    setAnimationStateOfActiveView(true);
    double end = target;
    // The toggle goes by the current width: from 34 or 86 it expands to the full side bar; from
    // there it returns to 86 with entries and 34 without.
    if (target == -1) {
        if (!isWidth(mCustomWidth, ApplicationDefault::sideBarWidth()))
            end = ApplicationDefault::sideBarWidth();
        else
            end = mItems.isEmpty() ? kWidthWithoutItems : kWidthWithItems;
    }
    // Starts from the actual width, so a call in the middle of an animation continues from where
    // the column stands.
    animation->setStartValue(double(width()));
    animation->setEndValue(end);
    animation->setDuration(200);
    connect(animation, &QAbstractAnimation::finished, this, &ItemClipboardWidget::onAnimationFinished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ItemClipboardWidget::onAnimationFinished()
{
    // Ends the state that collapseSideBar() set on the drawing view before activating it, then
    // refreshes the grid at its final width.
    setAnimationStateOfActiveView(false);
    if (DrawingView* view = activeDrawingView())
        view->activate(false);
    refreshGrid(true);
}
