/*
 * Keeps the ordered list of chosen photos and shows it in a grid that can be added to, reordered
 * and thinned out. mSelected is the single source: the grid asks for its count and cells, and the
 * title and controls are derived from it. Double clicks and drops both end in
 * addSelectedImagesPrivate, which applies the duplicate and limit checks; removal and reordering
 * work on a copy that then replaces the list. Each change of the list is followed by
 * refreshSelection and then selectedSizeChanged, so listeners find the page up to date.
 */
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "sources/AlbumKey.h"
#include "startscreen/StartScreenWidget.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/MarkableLinkPixmapGridItem.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

AutoFillImageGridGraphicsNavigationPage::AutoFillImageGridGraphicsNavigationPage(StartScreenWidget* startScreen,
                                                                                 Project* project,
                                                                                 NavigationWidget* navigation,
                                                                                 NavigationPage* previous)
    : GridGraphicsNavigationPage(navigation, previous)
    , mStartScreen(startScreen)
    , mProject(project)
{
    setObjectName(QStringLiteral("AutoFillImageGridGraphicsNavigationPage"));
    mGrid->setObjectName(QStringLiteral("AutoFillImageGrid"));
    mGrid->setBlockCalcLayout(true);
    mGrid->setSpacing(QPointF(5, 10));
    mGrid->setPolicy(50, 4, 1, 1.1, -1);
    mGrid->setViewportInsets(QPointF(20, 10));
    mGrid->setSelectionMode(GridGraphics::SelectionMulti);
    mGrid->setFeatures(true, true, false);
    mGrid->setCanSortIndices(true);
    mGrid->setEmtpyPaintCallback(
        [this](QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) { paintEmptyGrid(painter); });
    mGridView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mGrid->setBlockCalcLayout(false);

    mTrashButton = new SvgImageButton(this);
    mTrashButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mTrashButton->setFixedSize(24, 24);
    connect(mTrashButton, &QPushButton::clicked, this, &AutoFillImageGridGraphicsNavigationPage::removeSelectedItems);

    mCloseButton = new HighlightButton(tr("Close"), this);
    mCloseButton->setObjectName(QStringLiteral("AutoFillImageGridCloseButton"));
    // The start screen is held weakly and may be gone by the time of the click. The null document
    // tells it that the page closes without one.
    connect(mCloseButton, &QPushButton::clicked, this, [this] {
        if (mStartScreen)
            mStartScreen->finish(static_cast<Document*>(nullptr));
    });

    mFaceDetectionBox = new CheckBox(tr("Use Face Detection (This can slow down creation !)"), this);
    mFaceDetectionBox->setObjectName(QStringLiteral("FaceDetectionCheckBox"));
    // Set before the signal is connected, so showing the stored choice does not write it back.
    mFaceDetectionBox->setChecked(UserDefault::useFaceDetectionWithAutoFill());
    connect(mFaceDetectionBox, &QCheckBox::stateChanged, this,
            &AutoFillImageGridGraphicsNavigationPage::onUseFaceDetectionChanged);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 10, 10, 0);
    row->addWidget(mFaceDetectionBox, 1);
    row->addWidget(mTrashButton);
    mContentLayout->insertLayout(0, row);
    mContentLayout->setContentsMargins(0, 0, 0, 5);

    // Needs the trash button and the face detection box to exist, as it sets the visibility of
    // both; it therefore comes last.
    refreshSelection();
}

AutoFillImageGridGraphicsNavigationPage::~AutoFillImageGridGraphicsNavigationPage() = default;

// The most photos the selection may hold, or -1 for no limit. Only a photo print has one, its
// maximum page count, so there a photo counts as a page. Callers test for >= 0, which makes 0 a
// real limit that admits nothing.
int AutoFillImageGridGraphicsNavigationPage::limit() const
{
    Product* product = mProject ? mProject->product() : nullptr;
    return product && product->isPhotoPrint() ? product->pageCountMax() : -1;
}

void AutoFillImageGridGraphicsNavigationPage::setSelectedImages(const QList<LinkInformation>& links)
{
    mSelected = links;
    refreshSelection();
    // Sent even when the new list equals the old one, unlike in addSelectedImagesPrivate.
    Q_EMIT selectedSizeChanged();
}

void AutoFillImageGridGraphicsNavigationPage::addSelectedImages(const QList<LinkInformation>& links)
{
    addSelectedImagesPrivate(links, -1);
}

void AutoFillImageGridGraphicsNavigationPage::addSelectedImagesPrivate(const QList<LinkInformation>& links,
                                                                       int position)
{
    const int max = limit();
    bool added = false;
    for (const LinkInformation& link : links) {
        // mSelected grows inside the loop, so this also catches a link repeated within links and
        // stops at the limit midway: with a limit of 10 and 8 chosen, two new links still get in.
        if (mSelected.contains(link) || (max >= 0 && mSelected.size() >= max))
            continue;
        // Inserting at one position reverses the links: C, B, A put at 1 into X, Y gives X, A, B,
        // C, Y. dragLinksToAdd delivers them reversed for this reason. A position past the end is
        // brought back to the end.
        if (position < 0)
            mSelected.append(link);
        else
            mSelected.insert(std::min(position, int(mSelected.size())), link);
        added = true;
    }
    if (!added)
        return;
    refreshSelection();
    Q_EMIT selectedSizeChanged();
}

void AutoFillImageGridGraphicsNavigationPage::setCurrentContentNavigator(AlbumContentGridNavigator* grid)
{
    // Held weakly and not owned; it reads as null once the navigator is destroyed.
    mCurrentContentNavigator = grid;
}

// Brings the grid, the title and the two controls in line with mSelected, so it has to run after
// the list has changed, not before.
void AutoFillImageGridGraphicsNavigationPage::refreshSelection()
{
    mGrid->refresh(false);
    refreshTitle();
    const bool any = !mSelected.isEmpty();
    mFaceDetectionBox->setVisible(any);
    mTrashButton->setVisible(any);
    // The empty frame is drawn by the grid itself.
    mGrid->update();
}

QString AutoFillImageGridGraphicsNavigationPage::title() const
{
    const int n = int(mSelected.size());
    const int max = limit();
    // The limit decides before the count does, so an empty photo print selection reads "0 of 20
    // Images Selected" rather than "Selected Images".
    if (max >= 0)
        return tr("%1 of %2 Images Selected").arg(n).arg(max);
    if (n == 0)
        return tr("Selected Images");
    if (n == 1)
        return tr("1 Image Selected");
    return tr("%1 Images Selected").arg(n);
}

QWidget* AutoFillImageGridGraphicsNavigationPage::cornerWidget() const
{
    return mCloseButton;
}

// The slot is called by its name as text: renaming onGridSizeChanged, or making it a plain method,
// still compiles but breaks the call at run time.
void AutoFillImageGridGraphicsNavigationPage::fullyShown()
{
    // The zoom applies once the show animation is over.
    QMetaObject::invokeMethod(this, "onGridSizeChanged", Qt::QueuedConnection);
}

void AutoFillImageGridGraphicsNavigationPage::resizeEvent(QResizeEvent* event)
{
    GridGraphicsNavigationPage::resizeEvent(event);
}

int AutoFillImageGridGraphicsNavigationPage::gridCount() const
{
    return int(mSelected.size());
}

GridDelegateItem* AutoFillImageGridGraphicsNavigationPage::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    (void)selected;
    // The grid may ask for an index the list no longer has; it then gets no cell. A valid index
    // gets a newly allocated cell on each call.
    if (index < 0 || index >= mSelected.size())
        return nullptr;
    auto* cell = new MarkableLinkPixmapGridItem(index, mGrid, mProject.data(), true, mSelected.at(index));
    cell->setUseDetailView(true);
    return cell;
}

QString AutoFillImageGridGraphicsNavigationPage::folderWithImages(const QUrl& url)
{
    if (url.scheme().toLower() != QLatin1String("file"))
        return QString();
    const QFileInfo info(url.toLocalFile());
    if (!info.isDir())
        return QString();
    // A folder address with a trailing slash names the folder itself as its "file".
    const QString path = info.absoluteDir().absolutePath();
    // Both spellings end in the same path: "/a/b/" gives "/a/b" through the directory part, "/a/b"
    // through the file path.
    const QString folder = url.toLocalFile().endsWith(QLatin1Char('/')) ? path : info.absoluteFilePath();
    return imageFilesFromPath(folder).isEmpty() ? QString() : folder;
}

QList<LinkInformation> AutoFillImageGridGraphicsNavigationPage::dragLinksToAdd(QGraphicsSceneDragDropEvent* event,
                                                                               bool isDrop)
{
    QList<LinkInformation> links;
    const QMimeData* data = event ? event->mimeData() : nullptr;
    if (!data)
        return links;
    // Drops links already chosen or already met in this drag, and turns the order round: A, B, C
    // comes out as C, B, A, ready for insertion at one fixed position.
    auto prepend = [&](const LinkInformation& link) {
        if (!mSelected.contains(link) && !links.contains(link))
            links.prepend(link);
    };
    if (data->hasFormat(ApplicationMime::dragImageDataMimeType())) {
        // The format alone does not prove the type. Data that announces it without being this
        // class yields nothing, and its addresses are not tried instead.
        const auto* photos = qobject_cast<const ImageDragMimeData*>(data);
        if (!photos)
            return links;
        for (const ImageDragInformation& photo : photos->photos()) {
            LinkInformation link;
            link.highRes = photo.url;
            link.thumb = photo.secondUrl;
            link.name = photo.name;
            prepend(link);
        }
        return links;
    }
    if (!data->hasUrls())
        return links;
    for (const QUrl& url : data->urls()) {
        // An address that is not a local file becomes a photo directly, serving as its own
        // thumbnail.
        if (url.scheme().toLower() != QLatin1String("file")) {
            LinkInformation link;
            link.highRes = url;
            link.thumb = url;
            prepend(link);
            continue;
        }
        // Local addresses never become links. Only the drop may add an album, since gridDidDrag
        // runs the same method while the drag is still under way.
        if (!isDrop || !mProject)
            continue;
        const QString folder = folderWithImages(url);
        if (!folder.isEmpty())
            mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(folder));
    }
    return links;
}

void AutoFillImageGridGraphicsNavigationPage::gridDidDrag(QGraphicsSceneDragDropEvent* event, int index)
{
    (void)index;
    if (!event)
        return;
    const QList<LinkInformation> links = dragLinksToAdd(event, false);
    const QMimeData* data = event->mimeData();
    // A folder yields no links, so it has to be recognised here or the drag would be refused
    // below. Only the first address is examined.
    if (data && data->hasUrls() && !data->urls().isEmpty() && !folderWithImages(data->urls().first()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    // Also reached when the dragged photos are all selected already: the drag is refused because a
    // drop would add nothing.
    if (links.isEmpty()) {
        event->setAccepted(false);
        return;
    }
    event->acceptProposedAction();
}

void AutoFillImageGridGraphicsNavigationPage::gridDidDrop(QGraphicsSceneDragDropEvent* event, int index)
{
    if (!event)
        return;
    const QList<LinkInformation> links = dragLinksToAdd(event, true);
    // Folders have been turned into albums inside dragLinksToAdd by now; a drop of folders alone
    // leaves the selection as it was.
    if (links.isEmpty())
        return;
    event->acceptProposedAction();
    addSelectedImagesPrivate(links, index);
}

void AutoFillImageGridGraphicsNavigationPage::gridWillDeleteIndices(const QList<int>& indices)
{
    (void)indices;
    // Goes by the grid's current selection, not by the indices passed in, so the keys and the
    // trash button remove the same photos.
    removeSelectedItems();
}

void AutoFillImageGridGraphicsNavigationPage::removeSelectedItems()
{
    QList<int> indices = mGrid->selectedIndices();
    if (indices.isEmpty())
        return;
    // Taken before the sort, which moves the lowest index to the end of the list.
    const int after = indices.last() + 1;
    // Highest first, so that a removal does not shift the ones still to come: taking 3 and then 1
    // from A, B, C, D leaves A, C, while 1 first would leave no index 3.
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    QList<LinkInformation> copy = mSelected;
    for (int index : indices) {
        if (index >= 0 && index < copy.size())
            copy.removeAt(index);
    }
    setSelectedImages(copy);
    // The list is shorter now and may no longer reach this index; then the view stays where it is.
    if (after >= 0 && after < mSelected.size()) {
        if (GridDelegateItem* cell = mGrid->gridItemForIndex(after))
            mGridView->centerOn(cell);
    }
}

// Moves the photos to stand before the one at target, in the order of indices. With A to E,
// indices 0 and 2 and target 4, moved is C, A and before is 2; B, D, E remain, the position is 4 -
// 2 = 2, and the result is B, D, A, C, E.
void AutoFillImageGridGraphicsNavigationPage::gridWillMoveIndices(const QList<int>& indices, int target)
{
    QList<LinkInformation> moved;
    int before = 0;
    for (int index : indices) {
        if (index < 0 || index >= mSelected.size())
            continue;
        moved.prepend(mSelected.at(index));
        // Each photo taken from ahead of the target shifts the target one place down once it is
        // removed.
        if (index < target)
            ++before;
    }
    if (moved.isEmpty())
        return;
    QList<LinkInformation> copy = mSelected;
    for (const LinkInformation& link : moved)
        copy.removeAll(link);
    // Clamped because the target may lie outside the shortened list; a negative one means the
    // start.
    const int position = std::clamp(target - before, 0, int(copy.size()));
    for (const LinkInformation& link : moved)
        copy.insert(position, link);
    mSelected = copy;
    refreshSelection();
    // Only the first of the moved photos stays selected, and the view scrolls to it.
    mGrid->setSelectedIndices({position});
    mGridScene->update();
    mGrid->scrollTo(position);
    // Tells of the new order too, although the count is the same.
    Q_EMIT selectedSizeChanged();
}

void AutoFillImageGridGraphicsNavigationPage::onAlbumContentGridIndexDoubleClicked(int index)
{
    AlbumContentGridNavigator* grid = mCurrentContentNavigator.data();
    if (!grid)
        return;
    // The index counts in the album grid, not in this page's list, so it is checked against the
    // links of that grid.
    const QList<LinkInformation> links = grid->linkInfos();
    if (index < 0 || index >= links.size())
        return;
    const LinkInformation found = grid->linkAt(index);
    // Only the two addresses are carried over; the name stays empty. A photo already chosen is
    // then ignored by the add.
    LinkInformation link;
    link.highRes = found.highRes;
    link.thumb = found.thumb;
    addSelectedImagesPrivate({link}, -1);
}

void AutoFillImageGridGraphicsNavigationPage::onGridSizeChanged()
{
    // The zoom comes from the stored sidebar grid size, not from a value of this page, and is set
    // before the refresh that is to show it.
    mGrid->setZoomScale(GridGraphics::ZoomScale(UserDefault::lastSidebarGridSize()));
    mGrid->refresh(true);
}

void AutoFillImageGridGraphicsNavigationPage::onUseFaceDetectionChanged()
{
    // Stored at once as the user's default, which the next page of this kind reads in its
    // constructor.
    UserDefault::setUseFaceDetectionWithAutoFill(mFaceDetectionBox->isChecked());
}

QRectF AutoFillImageGridGraphicsNavigationPage::emptyFrameRect() const
{
    const QRectF bounds = mGrid->boundingRect();
    // Leaves 13 units on the left and 29 - 13 = 16 on the right; the height is fixed. For bounds
    // of 400 units from 0, the frame runs from 13 to 384 across and from 3 to 294 down.
    return QRectF(bounds.x() + 13, bounds.y() + 3, bounds.width() - 29, 291);
}

void AutoFillImageGridGraphicsNavigationPage::paintEmptyGrid(QPainter* painter) const
{
    const QRectF frame = emptyFrameRect();
    // The painter belongs to the grid, so pen, brush and font are put back by the restore at the
    // end.
    painter->save();
    QPen pen(Qt::DashLine);
    pen.setWidth(3);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    painter->drawRoundedRect(frame, 10, 10);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(int(_platformFontSize(18)));
    painter->setFont(font);
    painter->setPen(Qt::black);
    // The number named is the product's minimum page count, while limit(), which only picks the
    // wording here, is its maximum.
    const QString text = limit() >= 0 ? tr("Please Drop %1 Images in this Area.")
                                            .arg(mProject && mProject->product() ? mProject->product()->pageCountMin() : 0)
                                      : tr("Drop Images in this Area.");
    painter->drawText(frame, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter->restore();
}

AlbumContentGridNavigator* AutoFillImageGridGraphicsNavigationPage::currentContentNavigator() const
{
    // Null before a navigator is set and after it has been destroyed, so callers have to check.
    return mCurrentContentNavigator.data();
}
