/*
 * Collects the photos a project already uses and opens the image picker with them. The work has
 * three steps: a snapshot of used ids and their places is taken from the project, a background job
 * fetches the albums' links and matches them against it, and a completion stores the result and
 * pushes the picker. The job and the completion share only one list, held by a shared pointer. The
 * project may disappear in the meantime, so it is checked again before the picker is made.
 */
#include "startscreen/StartImageFillLoadingNaviagtionPage.h"

#include "app/SingleBackgroundThread.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "sources/AlbumDataTypes.h"
#include "sources/LinkCache.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "startscreen/StartScreenWidget.h"
#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

StartImageFillLoadingNaviagtionPage::StartImageFillLoadingNaviagtionPage(StartScreenWidget* startScreen,
                                                                         Project* project,
                                                                         NavigationWidget* navigation,
                                                                         NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, navigation, previous)
    , mProject(project)
{
    setObjectName(QStringLiteral("StartImageFillLoadingNaviagtionPage"));
    mView = new AutoScrollGraphicsView(this);
    mView->setObjectName(QStringLiteral("StartImageFillLoadingView"));
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mView->setAlignment(Qt::AlignCenter);
    // An invisible rectangle of the scene's size, which the progress indicator is attached to.
    auto* background = new QGraphicsRectItem(mView->sceneRect());
    background->setPen(Qt::NoPen);
    background->setBrush(Qt::transparent);
    mScene->addItem(background);
    mIndicator = new ProgressIndicator(background, this);
    mIndicator->show();
    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->insertWidget(0, mView, 1);
    leftButton()->hide();
    rightButton()->hide();
    // Loading starts by itself only in image fill mode; in another mode, or without a start
    // screen, startAsyncLoad has to be called.
    if (startScreen && startScreen->currentMode() == StartScreenWidget::ImageFillMode)
        startAsyncLoad();
}

StartImageFillLoadingNaviagtionPage::~StartImageFillLoadingNaviagtionPage() = default;

QHash<QString, StartImageFillLoadingNaviagtionPage::Place> StartImageFillLoadingNaviagtionPage::usedPlaces(
    Project* project)
{
    QHash<QString, Place> places;
    if (!project)
        return places;
    // Done before the lookups by id below, so that they do not rest on ids cached earlier.
    project->clearImageIdCache();
    for (ImageItem* item : project->itemsOfType<ImageItem>()) {
        // Boxes without content or id have no photo to match, and an id already placed keeps its
        // first entry.
        const QString id = item->imageUniqueId();
        if (!item->hasContent() || id.isEmpty() || places.contains(id))
            continue;
        // The project's first item for the id decides, as the id index lists them.
        const QList<ImageItem*> used = project->imageUniqueIdUsedImageItems(id);
        // If the index lists nothing for the id, the item at hand supplies the place.
        ImageItem* first = used.isEmpty() ? item : used.first();
        Place place;
        // An item without a sheet counts as sheet 0 and sorts among the items there.
        place.sheetIndex = first->sheet() ? first->sheet()->sheetIndex() : 0;
        place.zValue = first->zValue();
        places.insert(id, place);
    }
    return places;
}

QList<LinkInformation> StartImageFillLoadingNaviagtionPage::usedLinksInPageOrder(
    const QList<LinkInformation>& links, const QHash<QString, Place>& usedPlaces)
{
    QList<LinkInformation> result;
    QList<Place> places;
    for (const LinkInformation& link : links) {
        // Boxes store the hash of the address as the photo's id; the address's own text is
        // taken too.
        auto found = usedPlaces.constFind(link.uniqueId());
        // The second lookup runs only when the id is not found, so a match by id takes precedence.
        if (found == usedPlaces.constEnd())
            found = usedPlaces.constFind(link.highRes.toString());
        if (found == usedPlaces.constEnd())
            continue;
        // Both lists grow together: entry i of places belongs to entry i of result, which the sort
        // below depends on.
        result.append(link);
        places.append(found.value());
    }
    QList<int> order(result.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions rather than links, so the two lists stay aligned. The sheet decides first,
    // then the stacking value: places (2,0), (0,5), (0,1) give the order 2, 1, 0.
    std::stable_sort(order.begin(), order.end(), [&places](int a, int b) {
        return std::make_tuple(places.at(a).sheetIndex, places.at(a).zValue)
               < std::make_tuple(places.at(b).sheetIndex, places.at(b).zValue);
    });
    QList<LinkInformation> sorted;
    sorted.reserve(result.size());
    for (int index : order)
        sorted.append(result.at(index));
    return sorted;
}

void StartImageFillLoadingNaviagtionPage::startAsyncLoad()
{
    Project* project = mProject.data();
    if (!project)
        return;
    // The project is read here, on the GUI thread; the worker only refreshes the link cache
    // (which guards itself) and matches against this snapshot.
    const QHash<QString, Place> places = usedPlaces(project);
    const QList<AlbumKey> albums = project->albums();
    // Shared ownership keeps the list alive for whichever of the two lambdas lives longer.
    auto found = std::make_shared<QList<LinkInformation>>();
    // Captures copies and no page pointer, so the job touches neither the page nor the project
    // while it runs.
    auto job = [albums, places, found] {
        QList<LinkInformation> links;
        QString pageToken;
        // Without albums the link list stays empty, and the picker still opens, just with nothing
        // chosen.
        if (!albums.isEmpty())
            LinkCache::instance()->refreshLinkInformations(albums, AlbumDataTypes::FilterAll,
                                                           AlbumDataTypes::CreationDateAscending, {}, {}, false,
                                                           &pageToken, &links);
        *found = usedLinksInPageOrder(links, places);
    };
    // The job can outlast the project; this pointer turns null then, and the completion stops
    // before making a picker.
    QPointer<Project> guardedProject(project);
    auto completion = [this, found, guardedProject] {
        mLinks = *found;
        NavigationWidget* stack = navigationWidget();
        if (!guardedProject || !stack)
            return;
        pushNewWidgetToNavigationStack(
            new StartScreenImagePickerNavigationPage(startScreenWidget(), guardedProject.data(), stack, nullptr, mLinks),
            true);
    };
    SingleBackgroundThread::runWithPriority(QThread::LowPriority, job, completion, nullptr, this);
}
