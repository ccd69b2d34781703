/*
 * Tests the photo-filling flow with real widgets: choosing photos in a grid, reordering and
 * dropping them, filling a project from the chosen list, and starting an image fill from photos
 * already placed. Before each test init() builds a book project and a navigation stack holding one
 * grid page, and cleanup() takes them down again; tests that need another product or flow build
 * their own project, stack or widget. Grid tests call the page's drag and drop handlers directly
 * with hand-made events and compare the result as a short string of letters. Fill tests set the
 * project's photo list first, then create the progress widget, whose run begins from the event
 * loop, and wait for its finished signal with success and cancelled as its two arguments. Tests
 * that meet a message box arrange its answer beforehand, because the box blocks the call that
 * opens it.
 */
#include "TestSupport.h"
#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/project/AutoFillPayload.h"
#include "model/project/AutoFillRunner.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "sources/AlbumKey.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "startscreen/ImagePickerWidget.h"
#include "startscreen/StartImageFillLoadingNaviagtionPage.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "startscreen/AutoFillWidget.h"
#include "startscreen/StartScreenAutoFillPage.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives a made-up web photo: "A" becomes A.jpg as the full picture and A_t.jpg as the thumbnail.
// The two addresses differ, so a mix-up between them can be noticed.
LinkInformation link(const QString &name)
{
    LinkInformation info;
    info.highRes = QUrl(QStringLiteral("https://photos.invalid/%1.jpg").arg(name));
    info.thumb = QUrl(QStringLiteral("https://photos.invalid/%1_t.jpg").arg(name));
    return info;
}

// Makes one link per character, so "ABC" stands for three photos. Longer photo names have to go
// through link() one at a time.
QList<LinkInformation> links(const QString &names)
{
    QList<LinkInformation> result;
    for (const QChar name : names)
        result.append(link(name));
    return result;
}

// The way back from links(): it keeps the first letter of each full picture's file name, so
// "A.jpg", "C.jpg" gives "AC". It tells photos apart only when their names differ in the first
// letter.
QString names(const QList<LinkInformation> &list)
{
    QString result;
    for (const LinkInformation &info : list)
        result += info.highRes.fileName().left(1);
    return result;
}

// The image-drag data an album grid starts with the photos named.
std::unique_ptr<ImageDragMimeData> dragOf(const QString &photoNames)
{
    QList<ImageDragInformation> photos;
    for (const LinkInformation &info : links(photoNames)) {
        ImageDragInformation photo;
        // A drag carries both addresses of a photo, matching what link() sets; the drop tests
        // depend on the url being the full picture, since names() reads that one.
        photo.url = info.highRes;
        photo.secondUrl = info.thumb;
        photos.append(photo);
    }
    return std::make_unique<ImageDragMimeData>(photos);
}

// The event does not take ownership of the data, so the caller keeps the mime data alive for as
// long as the event is used.
std::unique_ptr<QGraphicsSceneDragDropEvent> dragEvent(QEvent::Type type, QMimeData *data)
{
    auto event = std::make_unique<QGraphicsSceneDragDropEvent>(type);
    event->setMimeData(data);
    event->setPossibleActions(Qt::CopyAction);
    event->setProposedAction(Qt::CopyAction);
    // Starts out accepted, so a test that expects a refusal sees it only if the handler really
    // turned the event down.
    event->setAccepted(true);
    return event;
}

} // namespace

// The chosen-photo grid's list logic and the filling's progress widget, offscreen.
class TestAutoFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reorderByDrag();
    void dropInsertsInDragOrder_data();
    void dropInsertsInDragOrder();
    void dragOfChosenPhotosIsRefused();
    void photoPrintStopsAtItsMaximum();
    void removeSelected();
    void droppedFolders_data();
    void droppedFolders();
    void titles_data();
    void titles();
    void emptyGridShowsTheDropFrame();
    void fillReportsEverySheet();
    void fillThroughTheWidgetLaysOutAsTheFillAlone();
    void singlePictureProductsTakeThePhoto_data();
    void singlePictureProductsTakeThePhoto();
    void photosThatDidNotFitAreNamed();
    void cancelledFill();
    void cancelBeforeTheRunBegins();
    void failedFillAsksOnce();
    void pageLeftDuringTheFill();
    void pickerInImageFillMode();
    void pickerForANewProject();
    void imageFillOrder_data();
    void imageFillOrder();
    void imageFillStartsFromThePlacedPhotos();
    void imageFillPageGoneBeforeTheJobEnds();

private:
    // Replaces mProject and returns it as a plain pointer that stays owned by mProject. An unknown
    // product id gives null and leaves the former project in place.
    Project *makeProject(const QString &productId);
    // The photos of the test's folder as links, in name order.
    QList<LinkInformation> localPhotos() const;
    // Members are destroyed in reverse order, which would take the project away before this stack
    // and its page. That is why cleanup() resets the stack first.
    std::unique_ptr<NavigationWidget> mStack;
    // Not owned here: the page belongs to the stack, so the pointer is cleared whenever the stack
    // goes.
    AutoFillImageGridGraphicsNavigationPage *mPage = nullptr;
    std::unique_ptr<Project> mProject;
    // One temporary folder serves the whole run and is removed with the test object. The photos
    // sit in a subfolder, so other files a test writes do not mix with them.
    QTemporaryDir mFolder;
    QString mPhotos;
};

// Runs once before all tests: loads the product catalogue that makeProject() looks products up in,
// and writes the photo files the fill tests use.
void TestAutoFill::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // Switched off for the whole run, so the fills do not depend on finding faces in plain
    // coloured pictures.
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    QVERIFY(mFolder.isValid());
    QDir(mFolder.path()).mkpath(QStringLiteral("photos"));
    mPhotos = QDir(mFolder.path()).filePath(QStringLiteral("photos"));
    // Twelve photos alternate between upright 160x240 (even numbers) and wide 240x160 (odd
    // numbers), so a fill meets both shapes.
    for (int i = 0; i < 12; ++i) {
        QImage image(i % 2 ? QSize(240, 160) : QSize(160, 240), QImage::Format_RGB32);
        // Each photo gets its own colour; the largest hue is 11 * 29 = 319, still inside the valid
        // range below 360.
        image.fill(QColor::fromHsv(i * 29, 180, 220));
        // The number is padded to two digits, p00.jpg to p11.jpg, so sorting by name is the same
        // as sorting by number. Without the zero, p10 would come before p2.
        QVERIFY(image.save(QDir(mPhotos).filePath(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')))));
    }
}

Project *TestAutoFill::makeProject(const QString &productId)
{
    Product *product = ProductManager::instance()->productForId(productId);
    if (!product)
        return nullptr;
    QString error;
    // The old project is deleted here, so no page or widget may still be using it when this is
    // called.
    mProject.reset(Project::projectFromProduct(product, false, &error));
    return mProject.get();
}

QList<LinkInformation> TestAutoFill::localPhotos() const
{
    QList<LinkInformation> photos;
    // Sorting by name makes the order the same on every call, which the layout comparison and the
    // picks by index count on.
    for (const QFileInfo &file : QDir(mPhotos).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        LinkInformation info;
        info.highRes = QUrl::fromLocalFile(file.absoluteFilePath());
        // There are no separate small files, so the photo serves as its own thumbnail.
        info.thumb = info.highRes;
        photos.append(info);
    }
    return photos;
}

void TestAutoFill::init()
{
    // A failed check here makes Qt Test skip the test function, so the tests can use mProject and
    // mPage without checking them for null.
    QVERIFY(makeProject(QStringLiteral("book_a4")));
    mStack = std::make_unique<NavigationWidget>();
    mStack->resize(600, 700);
    mPage = new AutoFillImageGridGraphicsNavigationPage(nullptr, mProject.get(), mStack.get(), nullptr);
    mStack->push(mPage, false);
}

void TestAutoFill::cleanup()
{
    // The page was given a plain pointer to the project, so it has to go, together with the stack,
    // before the project does.
    mStack.reset();
    mPage = nullptr;
    mProject.reset();
}

// The target position counts in the list as it was before the move, so it shrinks by the number of
// moved photos that stood in front of it.
void TestAutoFill::reorderByDrag()
{
    mPage->setSelectedImages(links(QStringLiteral("ABCDE")));
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    // B and D move before position 4, where E stands. Taking them out leaves ACE, the target
    // becomes 4 - 2 = 2, and inserting there gives ACBDE.
    mPage->gridWillMoveIndices({1, 3}, 4);
    QCOMPARE(names(mPage->selectedImages()), QStringLiteral("ACBDE"));
    // After the move the selection is the single index 2, the new place of the first moved photo,
    // B.
    QCOMPARE(mPage->mGrid->selectedIndices(), QList<int>{2});
    QCOMPARE(changed.count(), 1);
    // Moved to the front.
    mPage->gridWillMoveIndices({3, 4}, 0);
    // D and E, now at 3 and 4, go in front of ACB and keep their own order.
    QCOMPARE(names(mPage->selectedImages()), QStringLiteral("DEACB"));
}

// A position inside the list keeps the drag order XYZ. Beyond the end and with -1 the photos are
// appended instead, and the expected order is then ZYX.
void TestAutoFill::dropInsertsInDragOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("on position 2") << 2 << QStringLiteral("ABXYZCDE");
    QTest::newRow("at the front") << 0 << QStringLiteral("XYZABCDE");
    QTest::newRow("beyond the end") << 99 << QStringLiteral("ABCDEZYX");
    QTest::newRow("no position") << -1 << QStringLiteral("ABCDEZYX");
}

void TestAutoFill::dropInsertsInDragOrder()
{
    QFETCH(int, position);
    QFETCH(QString, expected);
    mPage->setSelectedImages(links(QStringLiteral("ABCDE")));
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    auto data = dragOf(QStringLiteral("XYZ"));
    auto move = dragEvent(QEvent::GraphicsSceneDragMove, data.get());
    // The drag-move comes before the drop as in a real drag, and it must not change the list: the
    // signal count of 1 checked below belongs to the drop alone.
    mPage->gridDidDrag(move.get(), position);
    QVERIFY(move->isAccepted());
    auto drop = dragEvent(QEvent::GraphicsSceneDrop, data.get());
    mPage->gridDidDrop(drop.get(), position);
    QCOMPARE(names(mPage->selectedImages()), expected);
    QCOMPARE(changed.count(), 1);
    // The same photos again add nothing.
    mPage->gridDidDrop(drop.get(), 1);
    QCOMPARE(names(mPage->selectedImages()), expected);
    QCOMPARE(changed.count(), 1);
}

// A drag that would add nothing new is refused while it hovers, and dropping it anyway changes
// nothing. C and A are both in ABC, so no photo is left to take.
void TestAutoFill::dragOfChosenPhotosIsRefused()
{
    mPage->setSelectedImages(links(QStringLiteral("ABC")));
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    auto data = dragOf(QStringLiteral("CA"));
    auto move = dragEvent(QEvent::GraphicsSceneDragMove, data.get());
    mPage->gridDidDrag(move.get(), 1);
    QVERIFY(!move->isAccepted());
    // The temporary event lives until the end of the whole statement, so passing its plain pointer
    // to the handler is valid.
    mPage->gridDidDrop(dragEvent(QEvent::GraphicsSceneDrop, data.get()).get(), 1);
    QCOMPARE(names(mPage->selectedImages()), QStringLiteral("ABC"));
    QCOMPARE(changed.count(), 0);
    // Plain local files are no photos to take; another program's web address is.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QDir(mPhotos).filePath(QStringLiteral("p00.jpg"))),
                   QUrl(QStringLiteral("https://photos.invalid/W.jpg"))});
    auto drop = dragEvent(QEvent::GraphicsSceneDrop, &files);
    // Of the two addresses only the web one counts, so the drop makes three chosen photos into
    // four.
    QCOMPARE(mPage->dragLinksToAdd(drop.get(), true).size(), 1);
    mPage->gridDidDrop(drop.get(), -1);
    QCOMPARE(mPage->selectedImages().size(), 4);
    // A plain web address brings no second address for a thumbnail, so the thumbnail is the
    // address itself.
    QCOMPARE(mPage->selectedImages().last().thumb, QUrl(QStringLiteral("https://photos.invalid/W.jpg")));
}

// A photo print limits how many photos can be chosen. Additions past the limit are cut off,
// whether they come from a call or a drop, and a full list signals no change.
void TestAutoFill::photoPrintStopsAtItsMaximum()
{
    // The page from init() was built for the book project, so it has to go before makeProject()
    // replaces that project. The regular cleanup() after the test then clears the new pair.
    cleanup();
    Project *project = makeProject(QStringLiteral("photoprint_10x15"));
    if (!project)
        QSKIP("the catalogue has no photo print");
    QVERIFY(project->product()->isPhotoPrint());
    const int max = project->product()->pageCountMax();
    // The loop below makes max + 3 links, so the limit must be a positive and moderate number.
    QVERIFY(max > 0 && max < 500);
    mStack = std::make_unique<NavigationWidget>();
    mPage = new AutoFillImageGridGraphicsNavigationPage(nullptr, project, mStack.get(), nullptr);
    mStack->push(mPage, false);
    QList<LinkInformation> many;
    for (int i = 0; i < max + 3; ++i)
        many.append(link(QStringLiteral("m%1").arg(i)));
    // Stops one short of the limit, so the next call has to split its batch.
    mPage->addSelectedImages(many.mid(0, max - 1));
    QCOMPARE(mPage->title(), QStringLiteral("%1 of %2 Images Selected").arg(max - 1).arg(max));
    // The rest holds (max + 3) - (max - 1) = 4 photos for one free place; the first is taken and
    // three are left out.
    mPage->addSelectedImages(many.mid(max - 1));
    QCOMPARE(mPage->selectedImages().size(), max);
    // One arg() call fills both places, because it replaces every occurrence of %1.
    QCOMPARE(mPage->title(), QStringLiteral("%1 of %1 Images Selected").arg(max));
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    auto data = dragOf(QStringLiteral("Q"));
    mPage->gridDidDrop(dragEvent(QEvent::GraphicsSceneDrop, data.get()).get(), 0);
    // Both ways of adding are tried on the full list, a drop at the front and a direct call;
    // neither Q nor R pushes out a photo that is already there.
    mPage->addSelectedImages({link(QStringLiteral("R"))});
    QCOMPARE(mPage->selectedImages().size(), max);
    QCOMPARE(changed.count(), 0);
}

void TestAutoFill::removeSelected()
{
    mPage->setSelectedImages(links(QStringLiteral("ABCDE")));
    // Positions 1 and 3 are B and D. Both go in one step, with a single change signal, leaving
    // ACE.
    mPage->mGrid->setSelectedIndices({1, 3});
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    mPage->removeSelectedItems();
    QCOMPARE(names(mPage->selectedImages()), QStringLiteral("ACE"));
    QCOMPARE(changed.count(), 1);
    // Nothing selected: nothing happens.
    mPage->mGrid->setSelectedIndices({});
    mPage->removeSelectedItems();
    QCOMPARE(changed.count(), 1);
    // The Delete key of the grid takes the same way.
    mPage->mGrid->setSelectedIndices({0});
    // The index passed is 2, which is E, while the selection is 0, which is A. A is removed, so
    // the grid's selection decides and not the argument.
    mPage->gridWillDeleteIndices({2});
    QCOMPARE(names(mPage->selectedImages()), QStringLiteral("CE"));
}

void TestAutoFill::droppedFolders_data()
{
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<bool>("trailingSlash");
    QTest::newRow("folder with images") << true << false;
    QTest::newRow("folder address with a slash") << true << true;
    QTest::newRow("folder without images") << false << false;
}

// A folder dropped on the grid becomes an album of the project if it holds images; its photos are
// not put among the chosen ones. A folder without images is refused during the drag and ignored on
// the drop.
void TestAutoFill::droppedFolders()
{
    QFETCH(bool, withImages);
    QFETCH(bool, trailingSlash);
    QString folder = mPhotos;
    if (!withImages) {
        // This folder exists and holds a file, but no picture, so what is tested is the missing
        // images and not a missing folder.
        QDir(mFolder.path()).mkpath(QStringLiteral("notes"));
        folder = QDir(mFolder.path()).filePath(QStringLiteral("notes"));
        writeBytes(QDir(folder).filePath(QStringLiteral("a.txt")), "text");
    }
    QMimeData data;
    // Some programs hand over a folder's address with a slash at the end; it has to give the same
    // single album as without one.
    data.setUrls({QUrl::fromLocalFile(trailingSlash ? folder + QLatin1Char('/') : folder)});
    QSignalSpy changed(mPage, &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged);
    auto move = dragEvent(QEvent::GraphicsSceneDragMove, &data);
    mPage->gridDidDrag(move.get(), -1);
    QCOMPARE(move->isAccepted(), withImages);
    // Dragging over the grid adds no album; only the drop does.
    QCOMPARE(mProject->albums().size(), 0);
    mPage->gridDidDrop(dragEvent(QEvent::GraphicsSceneDrop, &data).get(), -1);
    QCOMPARE(mProject->albums().size(), withImages ? 1 : 0);
    QVERIFY(mPage->selectedImages().isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestAutoFill::titles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << 0 << QStringLiteral("Selected Images");
    QTest::newRow("one") << 1 << QStringLiteral("1 Image Selected");
    QTest::newRow("three") << 3 << QStringLiteral("3 Images Selected");
}

// The title has its own wording for none, one and several photos, and the trash button and face
// detection box appear only once a photo is chosen.
void TestAutoFill::titles()
{
    QFETCH(int, count);
    QFETCH(QString, title);
    mPage->setSelectedImages(links(QStringLiteral("ABC")).mid(0, count));
    QCOMPARE(mPage->title(), title);
    // Qt counts a widget as visible only when its parents are shown too, so the stack has to be
    // shown before the buttons are asked.
    mStack->show();
    QCOMPARE(mPage->trashButton()->isVisible(), count > 0);
    QCOMPARE(mPage->faceDetectionBox()->isVisible(), count > 0);
}

// Checks the painted pixels: the empty grid draws a grey area with a dashed border, and the first
// chosen photo makes it disappear.
void TestAutoFill::emptyGridShowsTheDropFrame()
{
    mStack->show();
    QTRY_VERIFY(mPage->mGridView->isVisible());
    QApplication::processEvents();
    const QImage empty = mPage->mGridView->viewport()->grab().toImage();
    const QRectF frame = mPage->emptyFrameRect();
    // The frame is given in scene coordinates and the grabbed picture in viewport ones, so each
    // point is mapped first. The same point is read again after a photo is added.
    const QPoint inside = mPage->mGridView->mapFromScene(frame.center() + QPointF(0, 60));
    // The frame's grey fill inside the rectangle, where the cells' place is empty otherwise.
    const QColor fill = empty.pixelColor(inside);
    QCOMPARE(fill, QColor(Qt::gray));
    // Its dashed edge: dark dashes with gaps along the left side.
    int dark = 0;
    int light = 0;
    for (int y = int(frame.top()) + 20; y < int(frame.bottom()) - 20; ++y) {
        const QPoint at = mPage->mGridView->mapFromScene(QPointF(frame.left(), y));
        (empty.pixelColor(at).lightness() < 60 ? dark : light)++;
    }
    QVERIFY2(dark > 20 && light > 20, qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
    mPage->setSelectedImages(links(QStringLiteral("A")));
    QApplication::processEvents();
    const QImage filled = mPage->mGridView->viewport()->grab().toImage();
    // Compares the very pixel that was grey before, so the drop frame must no longer be painted
    // there.
    QVERIFY(filled.pixelColor(inside) != fill);
}

// Follows the widget from "Preparing..." to the finished text and samples the progress bar and
// status after each reported sheet.
void TestAutoFill::fillReportsEverySheet()
{
    mProject->setAutoFillList(localPhotos());
    // Counted before the widget exists, since the progress bar's maximum must equal this number
    // from the start.
    const int sheets = int(mProject->sheets().size());
    AutoFillWidget widget(mProject.get());
    widget.resize(400, 300);
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Preparing..."));
    QCOMPARE(widget.progressBar()->maximum(), sheets);
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    QList<int> values;
    QStringList texts;
    QList<qint64> previews;
    // The run begins from the event loop and not in the constructor, so the runner exists only
    // after some waiting.
    QTRY_VERIFY(widget.runner());
    connect(widget.runner(), &AutoFillRunner::notifySheetFilled, this, [&](Sheet *, QImage) {
        // Queued to the widget: its state follows once the slot ran.
        QTimer::singleShot(0, &widget, [&] {
            values.append(widget.progressBar()->value());
            texts.append(widget.statusLabel()->text());
            previews.append(widget.preview()->pixmap().cacheKey());
        });
    }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Your Project has been created."));
    // The widget lets go of its runner once the run is over.
    QVERIFY(!widget.runner());
    QVERIFY(!values.isEmpty());
    // The bar may stand still between two reports but must never step back, and it has to end
    // between 1 and the number of sheets.
    QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
    QVERIFY(values.last() > 0 && values.last() <= sheets);
    QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.startsWith(QLatin1String("Sheets: ")); }),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!widget.preview()->pixmap().isNull());
}

namespace {

// Each sheet's type and photo boxes: where each box stands and which photo it shows.
QStringList bookLayout(const Project &project)
{
    QStringList sheets;
    for (const Sheet *sheet : project.sheets()) {
        QStringList boxes;
        for (const ImageItem *box : sheet->itemsOfType<ImageItem>()) {
            // The hash is filled in last, after the numbers, so a percent sign in it could not be
            // taken for a further place to fill.
            const QRectF frame(box->pos(), box->size());
            boxes << QStringLiteral("%1,%2 %3x%4 %5")
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height())
                         .arg(box->imageHash());
        }
        sheets << QString::number(int(sheet->type())) + QLatin1Char(':') + boxes.join(QLatin1Char(';'));
    }
    return sheets;
}

} // namespace

// The progress widget reports every sheet, with a picture at least for the first, and leaves the
// book as the same fill without it does: the same sheets, each photo in the same box.
void TestAutoFill::fillThroughTheWidgetLaysOutAsTheFillAlone()
{
    const QList<LinkInformation> photos = localPhotos();
    mProject->setAutoFillList(photos);
    QString error;
    std::unique_ptr<Project> alone(Project::projectFromProduct(mProject->product(), false, &error));
    QVERIFY2(alone, qPrintable(error));
    alone->setAutoFillList(photos);
    alone->applyAutoFill(AutoFillPayload());
    // The direct fill has to be over before the widget's begins: no runner may be left on the
    // project and its undo stack must be there again.
    QTRY_VERIFY_WITH_TIMEOUT(alone->watcher()->runners().isEmpty() && alone->undoStack(), 60000);

    AutoFillWidget widget(mProject.get());
    widget.resize(400, 300);
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    QTRY_VERIFY(widget.runner());
    int reports = 0;
    QList<bool> pictures;
    connect(widget.runner(), &AutoFillRunner::notifySheetFilled, this, [&](Sheet *sheet, const QImage &thumbnail) {
        // Counts only reports that name a sheet; the total must reach the number of sheets in the
        // finished project.
        reports += sheet ? 1 : 0;
        pictures << !thumbnail.isNull();
    });
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QVERIFY(finished.first().at(0).toBool());
    // Reports may still be on their way when finished arrives, so the count is waited for and not
    // read at once.
    QTRY_COMPARE(reports, int(mProject->sheets().size()));

    const QStringList filled = bookLayout(*mProject);
    QCOMPARE(filled, bookLayout(*alone));
    QVERIFY(!pictures.isEmpty() && pictures.first());
    QVERIFY(!widget.preview()->pixmap().isNull());
    int placed = 0;
    for (const ImageItem *box : mProject->itemsOfType<ImageItem>())
        placed += box->imageHash().isEmpty() ? 0 : 1;
    // Exactly twelve boxes hold a photo, one for each photo in the list, so none was left out.
    QCOMPARE(placed, int(photos.size()));
}

// Every wall picture takes the chosen photo into one box over its whole front.
void TestAutoFill::singlePictureProductsTakeThePhoto_data()
{
    QTest::addColumn<QString>("productId");
    QTest::newRow("canvas") << "canvas_40x30";
    QTest::newRow("poster") << "poster_a2";
    QTest::newRow("acrylic") << "acryl_40x30";
    QTest::newRow("gallery") << "gallery_40x30";
}

// Builds the project from the product's master theme pack, fills it with one photo and checks the
// single box that results.
void TestAutoFill::singlePictureProductsTakeThePhoto()
{
    QFETCH(QString, productId);
    Product *product = ProductManager::instance()->productForId(productId);
    QVERIFY(product);
    Project *templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    QString error;
    mProject.reset(Project::projectFromThemePackProject(product, templ, true, -1, 0, nullptr, &error));
    QVERIFY2(mProject, qPrintable(error));
    // Index 3 is p03.jpg, one of the wide pictures.
    const LinkInformation photo = localPhotos().at(3);
    mProject->setAutoFillList({photo});
    AutoFillWidget widget(mProject.get());
    widget.resize(400, 300);
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(int(mProject->sheets().size()), 1);
    Sheet *sheet = mProject->sheets().first();
    QStringList placed;
    for (ImageItem *box : sheet->itemsOfType<ImageItem>()) {
        if (box->hasContent())
            placed << box->imageUniqueId();
    }
    // Comparing the whole list proves two things at once: the placed photo is the chosen one, and
    // no second box shows a photo.
    QCOMPARE(placed, QStringList{photo.uniqueId()});
    const QList<ImageItem *> boxes = ThemePackSheetApplier::imageBoxes(sheet);
    QCOMPARE(boxes.size(), 1);
    const QRectF front(boxes.first()->pos(), boxes.first()->size());
    // The small margin absorbs rounding, so a box that ends exactly on the crop edge still counts
    // as inside.
    QVERIFY(sheet->cropBox().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(front));
    // Together with the check above this pins the box down: inside the crop box, yet covering more
    // than four fifths of it. For a crop box of 400 by 300 that means more than 96000 of 120000.
    QVERIFY(front.width() * front.height() > 0.8 * sheet->cropBox().width() * sheet->cropBox().height());
}

// A fill that cannot place every photo says how many were left out before the project shows.
void TestAutoFill::photosThatDidNotFitAreNamed()
{
    Product *product = ProductManager::instance()->productForId(QStringLiteral("canvas_40x30"));
    QVERIFY(product);
    Project *templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QString error;
    mProject.reset(Project::projectFromThemePackProject(product, templ, true, -1, -1, nullptr, &error));
    QVERIFY2(mProject, qPrintable(error));
    // A canvas takes six photos at most.
    mProject->setAutoFillList(localPhotos().mid(0, 8));
    QStringList boxes;
    QTimer answer;
    answer.setInterval(20);
    // Stays at -1 if no box ever opens, so the final check for 0 proves both that the user was
    // asked and that finished had not been sent yet.
    int finishedWhileAsked = -1;
    AutoFillWidget widget(mProject.get());
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    // The message box runs its own event loop, in which this timer keeps firing. Each tick looks
    // for an open box, notes its texts and presses OK, which lets the blocked fill go on.
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes.append(box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText());
            finishedWhileAsked = int(finished.count());
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.first().at(0).toBool(), true);
    int placed = 0;
    for (ImageItem *box : ThemePackSheetApplier::imageBoxes(mProject->sheets().first()))
        placed += box->hasContent() ? 1 : 0;
    QCOMPARE(placed, 6);
    QCOMPARE(boxes.size(), 1);
    // With six photos placed the first number is 8 - 6 = 2; the second comes from the product's
    // page limit.
    QCOMPARE(boxes.first(), QStringLiteral("Not all photos fit|%1 of the chosen photos did not fit into the project.|"
                                           "The product takes at most %2 pages; the photos chosen last were left out.")
                                .arg(8 - placed)
                                .arg(product->pageCountMax()));
    // Asked before the project is handed on.
    QCOMPARE(finishedWhileAsked, 0);
}

// Cancels a running fill on its page: the button is disabled at once, the status goes from
// "Canceling..." to "Canceled", and the page then offers the way back to the first page.
void TestAutoFill::cancelledFill()
{
    mProject->setAutoFillList(localPhotos());
    NavigationWidget stack;
    auto *first = new NavigationPage(&stack);
    stack.push(first, false);
    auto *page = new StartScreenAutoFillPage(nullptr, mProject.get(), &stack, first);
    stack.push(page, false);
    AutoFillWidget *widget = page->autoFillWidget();
    QSignalSpy finished(widget, &AutoFillWidget::finished);
    QCOMPARE(page->title(), QStringLiteral("StartScreenAutoFillPageTitle"));
    QVERIFY(!page->rightButton()->isEnabled());
    // Waits for the runner so that the cancel hits a run that has begun;
    // cancelBeforeTheRunBegins() covers the other case.
    QTRY_VERIFY(widget->runner());
    widget->onCancelButtonClicked();
    QVERIFY(!widget->cancelButton()->isEnabled());
    QCOMPARE(widget->statusLabel()->text(), QStringLiteral("Canceling..."));
    // The key changes when another picture is set, so comparing it after the end shows that no
    // late sheet replaced the preview once cancel was pressed.
    const qint64 preview = widget->preview()->pixmap().cacheKey();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QCOMPARE(widget->statusLabel()->text(), QStringLiteral("Canceled"));
    QCOMPARE(widget->preview()->pixmap().cacheKey(), preview);
    QVERIFY(page->rightButton()->isEnabled());
    QCOMPARE(page->rightButton()->text(), QStringLiteral("Back to product selection"));
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    // The page was given the first page as its target, and the button leads back there.
    QTRY_COMPARE(stack.currentPage(), first);
}

void TestAutoFill::cancelBeforeTheRunBegins()
{
    // A click faster than the run's start from the event loop still ends as cancelled.
    AutoFillWidget widget(mProject.get());
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    // No event has been handled since the widget was created, so there is no runner yet and the
    // cancel can only be remembered.
    widget.onCancelButtonClicked();
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Canceling..."));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Canceled"));
    QVERIFY(!widget.runner());
}

// Hands the widget a failed result twice. The first call shows one message box and sends finished
// once; the second has to do nothing.
void TestAutoFill::failedFillAsksOnce()
{
    QStringList boxes;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    // The result of a failed run reaches the widget before its own run began: none begins then.
    AutoFillWidget widget(mProject.get());
    QSignalSpy finished(&widget, &AutoFillWidget::finished);
    AutoFillPayload payload;
    // Neither succeeded nor cancelled means a real error, the case that asks the user; a cancelled
    // run ends without this box.
    payload.succeeded = false;
    payload.canceled = false;
    widget.onAutoFillFinished(payload);
    widget.onAutoFillFinished(payload);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first(), QStringLiteral("The Project \"%1\" could not be filled.|Make sure you have enough free disk "
                                           "space.").arg(mProject->documentName()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(widget.statusLabel()->text(), QStringLiteral("Error during rendering."));
    // The box's event loop and this wait both give the widget's pending start a chance to happen;
    // still no runner may appear after the failure.
    QTest::qWait(50);
    QVERIFY(!widget.runner());
}

// Leaves the page in the middle of a run. Weak pointers show which objects are gone, and when.
void TestAutoFill::pageLeftDuringTheFill()
{
    mProject->setAutoFillList(localPhotos());
    NavigationWidget stack;
    auto *first = new NavigationPage(&stack);
    stack.push(first, false);
    auto *page = new StartScreenAutoFillPage(nullptr, mProject.get(), &stack, first);
    stack.push(page, false);
    QPointer<AutoFillWidget> widget(page->autoFillWidget());
    QTRY_VERIFY(widget->runner());
    QPointer<AutoFillRunner> runner(widget->runner());
    QTest::qWait(30);
    // Back during the run: cancelled and waited for; the page goes with its widget, and what the
    // run still reports reaches nothing.
    const int sheets = int(mProject->sheets().size());
    stack.pop(false);
    // Checked right after the pop with no event handled in between, so the run must have ended
    // within the pop itself. The widget must be gone at that point too.
    QVERIFY(!runner || runner->isFinished());
    QVERIFY(!widget);
    // The runner object may outlive its run for a moment, so its removal is waited for.
    QTRY_VERIFY(!runner);
    QTest::qWait(100);
    // A late report that still reached the project could change its sheets, so the count must be
    // the same 100 ms later.
    QCOMPARE(int(mProject->sheets().size()), sheets);
    QCOMPARE(stack.currentPage(), first);
}

// Changes the photos of an open project: the picker starts with the given photos, has no way back
// and hands the new list to the caller.
void TestAutoFill::pickerInImageFillMode()
{
    StartScreenWidget screen;
    // Without an open project the mode's own first page ends the flow at once; the mode stays.
    screen.setCurrentMode(StartScreenWidget::ImageFillMode);
    QList<LinkInformation> result;
    // The callback reads the links at the moment the flow ends, so result stays empty until the
    // button is clicked.
    screen.start([&] { result = screen.resultLinks(); });
    auto stack = std::make_unique<NavigationWidget>();
    auto *picker = new StartScreenImagePickerNavigationPage(&screen, mProject.get(), stack.get(), nullptr,
                                                            links(QStringLiteral("ABC")));
    stack->push(picker, false);
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    QCOMPARE(names(chosen->selectedImages()), QStringLiteral("ABC"));
    // The preselection is no change of the user's.
    QVERIFY(!picker->rightButton()->isEnabled());
    // The project's own list is likewise untouched until the first real change, which then writes
    // all four photos, ABCD, and not just the added one.
    QVERIFY(mProject->autoFillList().isEmpty());
    QVERIFY(!picker->backButtonEnabled());
    QVERIFY(!picker->allowsPop());
    chosen->addSelectedImages({link(QStringLiteral("D"))});
    QVERIFY(picker->rightButton()->isEnabled());
    QCOMPARE(names(mProject->autoFillList()), QStringLiteral("ABCD"));
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    QCOMPARE(names(result), QStringLiteral("ABCD"));
    // The open project is never the picker's to delete.
    QPointer<Project> project(mProject.get());
    stack.reset();
    // Carries out deletions that were only scheduled. Without this the check below could pass
    // merely because a deletion was still waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(project);
}

// Picks photos for a project made just for this flow. Going back with photos chosen needs a yes,
// and leaving the flow without a result deletes the project.
void TestAutoFill::pickerForANewProject()
{
    // Any mode but the image fill; this one builds no page without an open project.
    StartScreenWidget screen;
    screen.setCurrentMode(StartScreenWidget::ProductOptionChangeMode);
    QString error;
    // The test does not delete this project itself; the weak pointer turns null when the flow
    // does, which the last check waits for.
    QPointer<Project> made(Project::projectFromProduct(mProject->product(), false, &error));
    QVERIFY(made);
    auto stack = std::make_unique<NavigationWidget>();
    stack->resize(900, 600);
    auto *first = new NavigationPage(stack.get());
    stack->push(first, false);
    auto *picker = new StartScreenImagePickerNavigationPage(&screen, made, stack.get(), first,
                                                            links(QStringLiteral("ABC")));
    stack->push(picker, false);
    AutoFillImageGridGraphicsNavigationPage *chosen = picker->picker()->autoFillPage();
    // Outside an image fill a preselection is ignored.
    QVERIFY(chosen->selectedImages().isEmpty());
    QVERIFY(picker->backButtonEnabled());
    // With no photo chosen there is nothing to lose, so leaving is allowed without a question.
    QVERIFY(picker->allowsPop());
    QCOMPARE(picker->title(), QStringLiteral("Choose Images"));
    chosen->addSelectedImages(links(QStringLiteral("AB")));
    // With photos chosen, going back asks first; "No" keeps the page.
    QStringList asked;
    // Schedules one answer for a box that opens later. The button is captured by value because the
    // function has returned by the time the timer fires.
    auto answerNext = [&asked](QMessageBox::StandardButton button) {
        QTimer::singleShot(50, [&asked, button] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked.append(box->text());
                box->button(button)->click();
            }
        });
    };
    // Has to come before allowsPop(), which blocks inside the box until a button is pressed.
    answerNext(QMessageBox::No);
    QVERIFY(!picker->allowsPop());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().startsWith(QLatin1String("All your currently done changes will be lost")));
    // "Apply" goes on to the filling of the project.
    QTest::mouseClick(picker->rightButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<StartScreenAutoFillPage *>(stack->currentPage()));
    auto *page = qobject_cast<StartScreenAutoFillPage *>(stack->currentPage());
    QCOMPARE(page->project(), made.data());
    // Back at the start without a result: the made project goes, once its filling stopped.
    stack->returnToFirstPageInStack(false);
    QTRY_VERIFY(stack->count() == 1);
    // The fill started by "Apply" may still be running, so the deletion can take a while and gets
    // up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!made, 10000);
}

// A place is a sheet index and a stacking value, looked up by photo id. Photos are ordered by
// sheet first, then from the lowest stacking value up.
void TestAutoFill::imageFillOrder_data()
{
    using Places = QHash<QString, StartImageFillLoadingNaviagtionPage::Place>;
    QTest::addColumn<QString>("albumOrder");
    QTest::addColumn<Places>("places");
    QTest::addColumn<QString>("expected");
    const auto id = [](const QString &name) { return link(name).uniqueId(); };
    // Q stands on sheet 0 and comes first although its stacking value, 3, is the highest. R and P
    // share sheet 2, where 0 comes before 1, giving QRP.
    QTest::newRow("sheet, then stacking value")
        << QStringLiteral("PQR")
        << Places{{id("P"), {2, 1}}, {id("Q"), {0, 3}}, {id("R"), {2, 0}}} << QStringLiteral("QRP");
    QTest::newRow("unused photos left out") << QStringLiteral("ABCD")
                                            << Places{{id("D"), {1, 0}}, {id("B"), {0, 0}}} << QStringLiteral("BD");
    // With all places equal only a stable sort keeps CAB; sorting by name would give ABC.
    QTest::newRow("equal places keep the album order")
        << QStringLiteral("CAB") << Places{{id("A"), {1, 2}}, {id("B"), {1, 2}}, {id("C"), {1, 2}}}
        << QStringLiteral("CAB");
    // An id named by the address's own text still counts.
    QTest::newRow("id as address text")
        << QStringLiteral("XY") << Places{{link("Y").highRes.toString(), {0, 0}}, {id("X"), {3, 0}}}
        << QStringLiteral("YX");
    QTest::newRow("nothing used") << QStringLiteral("AB") << Places{} << QString();
}

void TestAutoFill::imageFillOrder()
{
    using Places = QHash<QString, StartImageFillLoadingNaviagtionPage::Place>;
    QFETCH(QString, albumOrder);
    // The short name Places is needed because QFETCH is a macro and would split the full hash type
    // at its comma.
    QFETCH(Places, places);
    QFETCH(QString, expected);
    QCOMPARE(names(StartImageFillLoadingNaviagtionPage::usedLinksInPageOrder(links(albumOrder), places)), expected);
}

// Places three of the twelve album photos by hand, then lets the loading page find them and open
// the picker with them in page order.
void TestAutoFill::imageFillStartsFromThePlacedPhotos()
{
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(mPhotos));
    const QStringList files = QDir(mPhotos).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 3 && mProject->sheets().size() >= 3);
    // Photos 0, 1 and 2 placed on sheets 2, 0 and 2 at stacking values 1, 3 and 0.
    const QList<std::pair<int, int>> spots{{2, 1}, {0, 3}, {2, 0}};
    mProject->lockUndoStack();
    for (int i = 0; i < 3; ++i) {
        auto *box = new ImageItem();
        box->init(QPointF(10.0, 10.0), QSizeF(50.0, 50.0));
        LinkInformation info;
        info.highRes = QUrl::fromLocalFile(QDir(mPhotos).filePath(files.at(i)));
        box->setImageHash(QStringLiteral("hash%1").arg(i));
        // The id comes from a link with the same file address as the album's photo, which is how
        // the page can match a box to its photo.
        box->setImageUniqueId(info.uniqueId());
        mProject->sheets().at(spots.at(i).first)->currentLayer()->appendItem(box);
        // Set after the box has joined the layer, so the value the test needs is the last one
        // written.
        box->setZValue(spots.at(i).second);
    }
    mProject->unlockUndoStack();
    StartScreenWidget screen;
    screen.setCurrentMode(StartScreenWidget::ImageFillMode);
    NavigationWidget stack;
    stack.resize(900, 600);
    auto *page = new StartImageFillLoadingNaviagtionPage(&screen, mProject.get(), &stack, nullptr);
    stack.push(page, false);
    QVERIFY(page->progressIndicator());
    // The page loads first and then moves on to the picker by itself, so the change of the current
    // page marks the end of loading.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StartScreenImagePickerNavigationPage *>(stack.currentPage()), 20000);
    auto *picker = qobject_cast<StartScreenImagePickerNavigationPage *>(stack.currentPage());
    QStringList chosen;
    for (const LinkInformation &info : picker->picker()->autoFillPage()->selectedImages())
        chosen.append(info.highRes.fileName());
    QCOMPARE(chosen, (QStringList{files.at(1), files.at(2), files.at(0)}));
    // The loading page is still in the stack beneath the picker and can be asked: of twelve album
    // photos it kept the three in use.
    QCOMPARE(page->links().size(), 3);
}

// Deletes the loading page straight after it was pushed, before the event loop has run, so its
// work has to end without the page.
void TestAutoFill::imageFillPageGoneBeforeTheJobEnds()
{
    mProject->addAlbum(AlbumKey::albumKeyFromLocalPath(mPhotos));
    StartScreenWidget screen;
    screen.setCurrentMode(StartScreenWidget::ImageFillMode);
    auto stack = std::make_unique<NavigationWidget>();
    auto *page = new StartImageFillLoadingNaviagtionPage(&screen, mProject.get(), stack.get(), nullptr);
    stack->push(page, false);
    stack.reset();
    // Leaves time for late results to arrive; one meant for the deleted page would show up here as
    // a crash.
    QTest::qWait(500);
    // Nothing pushed anywhere, nothing left running on the project.
    QVERIFY(mProject->albums().size() == 1);
}

// Provides the main function with a full widget application. The moc include after it is needed
// because the test class is declared in a source file and not in a header.
QTEST_MAIN(TestAutoFill)
#include "tst_autofill.moc"
