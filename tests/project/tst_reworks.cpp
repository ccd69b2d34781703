/*
 * Runs a project's long jobs (automatic fill, format change, theme pack change and image fill) to
 * their end and checks the sheets, boxes, undo steps and signals they leave behind. Fills and
 * format changes answer through a payload that carries a FillReceiver and its slots, so a test
 * starts the job, turns the event loop until a result is in the receiver, and only then looks at
 * the project. Except for fillFindsEachFaceOnceWhileRegistering, imageFill and
 * aFilledBookKeepsNoEmptyBox, the tests hold a ScriptedApplierScope, whose log tells which sheet
 * was worked on, how and in what order. initTestCase loads the product catalogue on which the
 * tests depend.
 */
#include "model/catalogue/AttributeName.h"
#include "model/calendar/Calendar.h"
#include "model/project/AutoFillRunner.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/FormatChangeRunner.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "app/Utilities.h"
#include "images/FaceScanBatch.h"
#include "images/ImageManager.h"
#include "sources/LinkCache.h"

#include "FacePictures.h"
#include "ScriptedSheetApplier.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// Receives job results as the start screen does; may cancel at a given report.
class FillReceiver : public QObject
{
    Q_OBJECT

public:
    // Guarded pointers, because a cancelled fill deletes sheets that have already been reported
    // here; such entries turn null, but they still count in the size.
    QList<QPointer<Sheet>> reported;
    // Each result is appended rather than overwritten, so a wait for a size of 1 would also notice
    // a second result.
    QList<AutoFillPayload> fills;
    QList<FormatChangePayload> changes;
    // The number of reports after which the run is cancelled. The size of a list is never -1, so
    // the default lets the run go to its end.
    int cancelAtReport = -1;

public Q_SLOTS:
    void onSheetFilled(Sheet* sheet, QImage)
    {
        reported.append(sheet);
        // Tested after the append and for equality: with 3, the third report cancels, and any
        // later one would not cancel again. Tests rely on this to expect exactly that many
        // reports.
        if (int(reported.size()) == cancelAtReport) {
            // sender() is valid only while a slot runs through a signal connection. If the slot is
            // reached in another way, the cast gives null and nothing is cancelled.
            if (auto* runner = qobject_cast<AsyncRunner*>(sender()))
                runner->cancelRequested();
        }
    }
    void onFillFinished(AutoFillPayload payload) { fills.append(payload); }
    void onChangeFinished(FormatChangePayload payload) { changes.append(payload); }
};

namespace {

Product* catalogueProduct(const QString& id)
{
    return ProductManager::instance()->productForId(id);
}

// A project made for an automatic fill from a template project of the pack.
std::unique_ptr<Project> projectForFill(const QString& productId, ThemePack& pack)
{
    // The template lives only for this call, while the pack belongs to the caller. The returned
    // project has to get along without the template afterwards.
    Project templateProject(&pack);
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(catalogueProduct(productId), &templateProject, true, -1, -1, nullptr, nullptr));
    return project;
}

// Photo files p0.png … in the folder, with a file that is no image where asked.
QList<LinkInformation> photoLinks(const QTemporaryDir& dir, int count, int broken = -1)
{
    QList<LinkInformation> links;
    // The hue steps by 20 degrees and wraps after 18 photos, so p18 has the colour of p0. Tests
    // with more photos than that have to tell them apart by file name and not by picture. The
    // default for broken, -1, matches no index.
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write a photo");
        file.write(i == broken ? QByteArray("no image at all") : pngBytes(QColor::fromHsv(i * 20 % 360, 200, 200)));
        // Closed here so that the bytes are on disk before anyone opens the link.
        file.close();
        links.append(LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    }
    return links;
}

// Describes a run of sheets without their addresses. The cancel tests need this because the sheets
// are replaced by new ones of the same types, where comparing pointers would fail.
QStringList typesOf(const SheetList& sheets)
{
    QStringList types;
    for (const Sheet* sheet : sheets)
        types << QString::number(sheet->type());
    return types;
}

} // namespace

// Qt Test calls each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two names must be changed together.
class tst_Reworks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void autoFillWalk_data();
    void autoFillWalk();
    void autoFillPlacesPhotosInOrder();
    void lastSheetTakesTheRest();
    void sheetsAddedInWholeSteps();
    void cancelledFillHasDefaultSheets();
    void fillFindsEachFaceOnceWhileRegistering();
    void formatChangeWalk_data();
    void formatChangeWalk();
    void cancelledFormatChangeKeepsAlbums();
    void formatChangeEmbossing_data();
    void formatChangeEmbossing();
    void formatChangeCalendar();
    void themePackChangeTakesCalendarColours();
    void themePackChangeIsOneStep();
    void themePackChangeOfAClosedProject();
    void imageFill_data();
    void imageFill();
    void aFilledBookKeepsNoEmptyBox_data();
    void aFilledBookKeepsNoEmptyBox();

private:
    // Not a slot, or Qt Test would take it for a test of its own.
    void runFill(Project& project, FillReceiver& receiver);
};

void tst_Reworks::initTestCase()
{
    // Qt Test runs this before the tests, which look up their products by id. If it fails, they
    // are not run at all, and the lookup of one known book shows that the catalogue is really
    // filled.
    ProductManager::instance()->loadProducts();
    QVERIFY(catalogueProduct(QStringLiteral("book_a4")));
}

void tst_Reworks::runFill(Project& project, FillReceiver& receiver)
{
    // The SLOT strings are matched at run time, so renaming a slot of FillReceiver or changing its
    // parameter types still compiles but no result would arrive any more.
    AutoFillPayload payload(&receiver, SLOT(onFillFinished(AutoFillPayload)), SLOT(onSheetFilled(Sheet*, QImage)));
    project.applyAutoFill(payload);
    // A fill of a hundred photos takes over half a minute under the sanitizers on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.fills.size(), 1, 180000);
    // Turns the event loop a little longer, so that a report that comes late, or one too many,
    // still shows in the counts the tests take next.
    QTest::qWait(20);
}

void tst_Reworks::autoFillWalk_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("automaticLayout");
    // The sheet types the walk leaves alone.
    QTest::addColumn<QList<int>>("skippedTypes");

    // The numbers are compared with sheet->type(). A logged fillAssets call on a sheet of a listed
    // type fails the test, unless it is the closing sheet.
    QTest::newRow("book, automatic layout") << "book_a4" << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("book, fixed layouts") << "book_a4" << false << QList<int>{0};
    QTest::newRow("wired, fixed layouts") << "wired_a4" << false << QList<int>{6};
    QTest::newRow("signature, fixed layouts") << "signature_flat_a4" << false << QList<int>{0};
}

void tst_Reworks::autoFillWalk()
{
    QFETCH(QString, productId);
    QFETCH(bool, automaticLayout);
    QFETCH(QList<int>, skippedTypes);

    // Keep this the first local: locals are destroyed in reverse order, so the scripted appliers
    // stay in place until the project and the pack are gone.
    ScriptedApplierScope appliers;
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> project = projectForFill(productId, pack);
    QVERIFY(project);
    // A project made for a fill has no undo stack until the fill succeeds; the end of this test
    // checks that it has one then.
    QVERIFY(!project->undoStack());
    const SheetList sheets = project->sheets();
    // Ensures that in the rows with fixed layouts it is the project's flag, and not the product,
    // that turns the automatic layout off.
    if (!automaticLayout)
        QVERIFY(project->product()->canApplyAutoLayout());
    // With automatic layout but the flag off, a product that could lay out fills nothing.
    project->setAutoLayoutActive(automaticLayout);
    // Forgets what creating the project may have logged, so that only the calls of the run count.
    appliers.log.calls.clear();

    FillReceiver receiver;
    runFill(*project, receiver);
    QVERIFY(receiver.fills.first().success());
    // The same pointers in the same order: without photos the run neither adds nor replaces a
    // sheet.
    QCOMPARE(project->sheets(), sheets);
    // Every sheet is reported once and in book order, including those the walk leaves alone.
    QCOMPARE(receiver.reported.size(), sheets.size());
    for (int i = 0; i < sheets.size(); ++i)
        QCOMPARE(receiver.reported.at(i).data(), sheets.at(i));
    // No photos: a product that lays out automatically fills nothing; with the flag off neither.
    for (const ScriptedSheetApplier::Call& call : appliers.log.callsOf(QStringLiteral("fillAssets")))
        QVERIFY2(!skippedTypes.contains(call.sheet->type()) || call.sheet == sheets.last(),
                 qPrintable(QString::number(call.sheet->type())));
    QVERIFY(project->undoStack());
}

void tst_Reworks::autoFillPlacesPhotosInOrder()
{
    ScriptedApplierScope appliers;
    appliers.log.photosPerSheet = 2;
    // Zero keeps the rest from going onto the closing sheet, so new sheets are needed.
    // lastSheetTakesTheRest uses 8 and gets the other outcome.
    appliers.log.largestLayout = 0;
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> project = projectForFill(QStringLiteral("book_a4"), pack);
    QVERIFY(project);
    QTemporaryDir dir;
    // Photo 3 is the file that is no image, which leaves 39 of the 40.
    const QList<LinkInformation> links = photoLinks(dir, 40, 3);
    project->setAutoFillList(links);
    project->setAutoLayoutActive(true);
    // Taken before the run, as the number of added sheets is measured against it.
    const int defaultCount = int(project->sheets().size());
    appliers.log.calls.clear();

    FillReceiver receiver;
    runFill(*project, receiver);
    QVERIFY(receiver.fills.first().success());
    // 39 photos, two a sheet: the 13 inner sheets take 26, seven sheets are added for 13 more;
    // the file that is no image is left out.
    QStringList placed;
    // The detail of a call holds the file names joined with commas, and empty parts are dropped so
    // that a call without photos adds nothing. For the closing sheet the detail starts with
    // "last", so a call for it would break the comparison below.
    for (const ScriptedSheetApplier::Call& call : appliers.log.callsOf(QStringLiteral("fillAssets")))
        placed += call.detail.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Nothing is left for the closing sheet, which an automatic layout then leaves alone.
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        if (i != 3)
            expected << QStringLiteral("p%1.png").arg(i);
    }
    QCOMPARE(placed, expected);
    // Seven sheets hold 14 photos and 13 are left, so the seventh gets a single one; six would
    // have held only 12.
    QCOMPARE(project->sheets().size(), defaultCount + 7);
    // The new sheets go in before the closing page, which has to stay at the end.
    QCOMPARE(project->sheets().last()->type(), Sheet::LastPage);
    QVERIFY(project->product()->isPageCountValidForCart(Project::pageCount(project->sheets())));
    QCOMPARE(receiver.reported.size(), project->sheets().size());
    auto* cover = qobject_cast<CoverSheet*>(project->sheets().first());
    QVERIFY(cover);
    // More pages need another spine. Working the width out again must change nothing, which shows
    // that the run had already brought the cover up to date after adding sheets.
    const double spine = cover->spineWidth();
    cover->calculateAndSetSpineWidth(-1);
    QCOMPARE(cover->spineWidth(), spine);
}

void tst_Reworks::lastSheetTakesTheRest()
{
    ScriptedApplierScope appliers;
    appliers.log.photosPerSheet = 1;
    // Large enough for what is left: 13 inner sheets take p0 to p12, one each, and the remaining 7
    // photos fit in a layout of 8.
    appliers.log.largestLayout = 8;
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> project = projectForFill(QStringLiteral("book_a4"), pack);
    QVERIFY(project);
    QTemporaryDir dir;
    project->setAutoFillList(photoLinks(dir, 20));
    project->setAutoLayoutActive(true);
    const SheetList sheets = project->sheets();

    // Has to be set before the run. Qt Test fails the test if the message never comes, so this
    // also proves that the run stopped adding sheets for the reason given in the text.
    QTest::ignoreMessage(QtDebugMsg, "Autofill stop creating a bunch of sheets, the last assets will fit on the "
                                     "remaining single sheet!");
    FillReceiver receiver;
    runFill(*project, receiver);
    // No sheet was added: the rest went onto the closing sheet that was already there.
    QCOMPARE(project->sheets(), sheets);
    const QList<ScriptedSheetApplier::Call> fills = appliers.log.callsOf(QStringLiteral("fillAssets"));
    QCOMPARE(fills.last().sheet.data(), sheets.last());
    // All seven remaining photos arrive in one call, still in the order in which they were chosen.
    QCOMPARE(fills.last().detail, QStringLiteral("last,p13.png,p14.png,p15.png,p16.png,p17.png,p18.png,p19.png"));
}

void tst_Reworks::sheetsAddedInWholeSteps()
{
    // A booklet's pages come four at a time, its sheets two pages each.
    ScriptedApplierScope appliers;
    appliers.log.photosPerSheet = 1;
    appliers.log.largestLayout = 0;
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> project = projectForFill(QStringLiteral("booklet_a5"), pack);
    QVERIFY(project);
    Product* booklet = project->product();
    // The sums below rest on this step. With sheets of two pages, a step of four means that sheets
    // can only be added in pairs.
    QCOMPARE(booklet->pageCountStep(), 4);
    const int defaultCount = int(project->sheets().size());
    const int defaultPages = Project::pageCount(project->sheets());
    QTemporaryDir dir;
    // One photo for each default sheet and three more, an odd number, so that the last pair cannot
    // be used up.
    project->setAutoFillList(photoLinks(dir, defaultCount + 3));
    project->setAutoLayoutActive(true);

    FillReceiver receiver;
    runFill(*project, receiver);
    QVERIFY(receiver.fills.first().success());
    // Three photos left after the walk: one pair for the first two, another for the last.
    QCOMPARE(project->sheets().size(), defaultCount + 4);
    QCOMPARE(Project::pageCount(project->sheets()), defaultPages + 8);
    QVERIFY(booklet->isPageCountValidForCart(Project::pageCount(project->sheets())));
    // The added sheet that has no photo is reported like the others.
    QCOMPARE(receiver.reported.size(), project->sheets().size());
}

void tst_Reworks::cancelledFillHasDefaultSheets()
{
    ScriptedApplierScope appliers;
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> project = projectForFill(QStringLiteral("book_a4"), pack);
    QVERIFY(project);
    QTemporaryDir dir;
    // Many more photos than three reports can use up, so the cancel comes in the middle of the
    // work.
    const QList<LinkInformation> links = photoLinks(dir, 60);
    project->setAutoFillList(links);
    project->setAutoLayoutActive(true);
    const QStringList defaultTypes = typesOf(project->sheets());
    // Guarded pointers, so that the test can see after the run whether the old sheets were
    // destroyed.
    const QList<QPointer<Sheet>> before(project->sheets().cbegin(), project->sheets().cend());

    FillReceiver receiver;
    receiver.cancelAtReport = 3;
    runFill(*project, receiver);
    QVERIFY(receiver.fills.first().canceled);
    QVERIFY(!receiver.fills.first().success());
    // The third report cancelled the run, and no sheet may be reported after it.
    QCOMPARE(receiver.reported.size(), 3);
    // New default sheets: nothing the run placed is left.
    QCOMPARE(typesOf(project->sheets()), defaultTypes);
    // Every sheet from before the run is gone, those the run never reached included: the project
    // gets a whole new set instead of a partial repair.
    for (const QPointer<Sheet>& sheet : before)
        QVERIFY(!sheet);
    // Still a project made for a fill: its observations are not set up.
    QVERIFY(!project->undoStack());
    // The fill's face scans ended with it.
    for (const LinkInformation& link : links)
        QVERIFY(!FaceScanBatch::waitForScan(project->imageManager(),
                                            md5hashForData(fileBytes(link.highRes.toLocalFile()))));
}

void tst_Reworks::fillFindsEachFaceOnceWhileRegistering()
{
    Product* product = catalogueProduct(QStringLiteral("book_a4"));
    // The real master template is used here, without scripted appliers, because the photos have to
    // land in real boxes for the face lookup to matter.
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(product, templ, true, -1, -1, nullptr, nullptr));
    QVERIFY(project);
    QTemporaryDir dir;
    // Photos with and without a face; the first one is chosen twice, from two files.
    QList<LinkInformation> links;
    QStringList ids;
    QList<int> kinds;
    for (int i = 0; i < 7; ++i) {
        // The seventh file repeats photo 0 byte for byte, so it has another path but the same
        // hash.
        const int photo = i == 6 ? 0 : i;
        // Photos 2 and 5 have no face. The others have one whose centre moves to the right with
        // the number, from 0.30 for photo 0 to 0.62 for photo 4.
        const QList<DrawnFace> faces =
            photo % 3 == 2 ? QList<DrawnFace>{} : QList<DrawnFace>{{{0.3 + 0.08 * photo, 0.45}, 0.16}};
        const QByteArray bytes = encodedPicture(facePicture(QSize(1000, 750), faces, 45 * photo));
        const QString path = dir.filePath(QStringLiteral("face%1.jpg").arg(i));
        QVERIFY(writeBytes(path, bytes));
        links.append(LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        ids.append(md5hashForData(bytes));
        // The value faceCenter() must give as its kind at the end: 1 for a photo without a face
        // and 2 for one with a face.
        kinds.append(faces.isEmpty() ? 1 : 2);
    }
    project->setAutoFillList(links);
    project->setAutoLayoutActive(true);

    {
        // The log is shared, and messages can come from other threads. The block gives the mutex
        // back before the run starts, since the log is written during the run.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    FillReceiver receiver;
    runFill(*project, receiver);
    // Put back before any check: a failing QVERIFY leaves the function at once, and the capturing
    // handler would stay installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(receiver.fills.first().success());

    // Gathers the hashes from the image boxes of every layer of every sheet. The cast also accepts
    // classes derived from ImageItem, and empty boxes are passed over.
    QStringList placed;
    for (const Sheet* sheet : project->sheets()) {
        for (const Layer* layer : sheet->layers()) {
            for (const Item* item : layer->items()) {
                if (const auto* box = qobject_cast<const ImageItem*>(item); box && !box->imageHash().isEmpty())
                    placed.append(box->imageHash());
            }
        }
    }
    QStringList scans;
    {
        QMutexLocker locker(&sLogMutex);
        // filter() copies the matching lines, so the checks below can do without the mutex.
        scans = sLog.filter(QStringLiteral("FaceDetector::scanImage()"));
    }
    // The first and the last entry of ids are equal, so photo 0 is checked twice. One scan line
    // for both files shows that the second file did not cause a scan of its own.
    for (int i = 0; i < ids.size(); ++i) {
        QVERIFY2(placed.contains(ids.at(i)), qPrintable(ids.at(i)));
        QCOMPARE(project->imageManager()->faceCenter(ids.at(i)).kind, kinds.at(i));
        // Scanned once, during the registration, and not again when a box took the photo.
        const QStringList own = scans.filter(ids.at(i));
        QCOMPARE(own.size(), 1);
        QVERIFY2(own.first().contains(QLatin1String("registerAutoFillAssets")), qPrintable(own.first()));
        QVERIFY(!FaceScanBatch::waitForScan(project->imageManager(), ids.at(i)));
    }
}

void tst_Reworks::formatChangeWalk_data()
{
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<QString>("targetId");
    // Per target sheet: "clone:<source index>", "fill", with "+spine" for covers.
    QTest::addColumn<QStringList>("expected");

    // Fifteen sheets, each cloned from the source sheet at the same index. The cover is the only
    // one that gets a spine call as well.
    QStringList same{QStringLiteral("clone:0+spine"), QStringLiteral("clone:1")};
    for (int i = 2; i < 14; ++i)
        same << QStringLiteral("clone:%1").arg(i);
    same << QStringLiteral("clone:14");
    QTest::newRow("same kinds") << "book_a4" << "book_30x30" << same;
    QStringList material = same;
    // A material cover has no counterpart in a plain book, so the target's cover is filled anew;
    // the other 14 entries stay as they are.
    material[0] = QStringLiteral("fill+spine");
    QTest::newRow("material cover to plain cover") << "materialcover_a4" << "book_a4" << material;
}

void tst_Reworks::formatChangeWalk()
{
    QFETCH(QString, sourceId);
    QFETCH(QString, targetId);
    QFETCH(QStringList, expected);

    ScriptedApplierScope appliers;
    std::unique_ptr<Project> source(Project::projectFromProduct(catalogueProduct(sourceId), false, nullptr));
    QVERIFY(source);
    // The album only serves to show that the source's albums come along with the change.
    AlbumKey album;
    album.key = QStringLiteral("trip");
    album.type = AlbumDataTypes::Local;
    source->addAlbum(album);
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> target = projectForFill(targetId, pack);
    QVERIFY(target);
    // The expected lists pair the sheets by index, which only works when both books start with the
    // same number of them.
    QCOMPARE(target->sheets().size(), source->sheets().size());
    appliers.log.calls.clear();

    FillReceiver receiver;
    FormatChangePayload payload(&receiver, SLOT(onChangeFinished(FormatChangePayload)), SLOT(onSheetFilled(Sheet*, QImage)));
    // A plain pointer: the source stays with the test and has to live until the result is in.
    payload.sourceProject = source.get();
    target->applyFormatChange(payload);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.changes.size(), 1, 30000);
    QVERIFY(receiver.changes.first().success());
    QVERIFY(target->isFormatChange());
    QCOMPARE(target->albums(), QList<AlbumKey>{album});

    // Joins the calls for each target sheet into one word in the order of the log. "clone:0+spine"
    // therefore demands the clone before the spine, and a second clone of the same sheet would
    // make the entry longer and fail.
    QStringList actual;
    const SheetList sources = source->sheets();
    for (Sheet* sheet : target->sheets()) {
        QString entry;
        for (const ScriptedSheetApplier::Call& call : appliers.log.calls) {
            if (call.sheet != sheet)
                continue;
            if (call.what == QLatin1String("clone")) {
                // The logged detail is the sheet id of the source, which is turned back into its
                // index. An id that no source sheet has would show up as "clone:-1".
                int index = -1;
                for (int i = 0; i < sources.size(); ++i)
                    index = sources.at(i)->sheetId() == call.detail ? i : index;
                entry += QStringLiteral("clone:%1").arg(index);
            } else if (call.what == QLatin1String("fill")) {
                entry += QStringLiteral("fill");
            } else if (call.what == QLatin1String("spine")) {
                entry += QStringLiteral("+spine");
            }
        }
        actual << entry;
    }
    QCOMPARE(actual, expected);
    QCOMPARE(receiver.reported.size(), target->sheets().size());
}

void tst_Reworks::cancelledFormatChangeKeepsAlbums()
{
    ScriptedApplierScope appliers;
    std::unique_ptr<Project> source(Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), false, nullptr));
    QVERIFY(source);
    AlbumKey album;
    album.key = QStringLiteral("kept");
    album.type = AlbumDataTypes::Local;
    source->addAlbum(album);
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> target = projectForFill(QStringLiteral("book_a4"), pack);
    QVERIFY(target);
    const QStringList defaultTypes = typesOf(target->sheets());

    FillReceiver receiver;
    // Cancels after the second of the target's sheets.
    receiver.cancelAtReport = 2;
    FormatChangePayload payload(&receiver, SLOT(onChangeFinished(FormatChangePayload)), SLOT(onSheetFilled(Sheet*, QImage)));
    payload.sourceProject = source.get();
    target->applyFormatChange(payload);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.changes.size(), 1, 30000);
    QVERIFY(receiver.changes.first().canceled);
    // The sheets go back to the default set, as after a cancelled fill.
    QCOMPARE(typesOf(target->sheets()), defaultTypes);
    // The albums, unlike the sheets, are kept even though the change was cancelled.
    QCOMPARE(target->albums(), QList<AlbumKey>{album});
}

namespace {

AttributeValue catalogueValue(Product* product, const char* kind, const QString& id)
{
    AttributeValue value;
    product->attributeValueById(kind, id, &value);
    return value;
}

// Runs a format change from source into target and waits for its end.
bool changeFormat(Project& source, Project& target)
{
    FillReceiver receiver;
    // No slot for single sheets is given here, so the receiver only gets the final result.
    FormatChangePayload payload(&receiver, SLOT(onChangeFinished(FormatChangePayload)));
    payload.sourceProject = &source;
    target.applyFormatChange(payload);
    // The QTRY macros return without a value and cannot be used in a function that returns bool.
    // If the wait runs out, the && stops before first() is called on an empty list.
    return QTest::qWaitFor([&] { return !receiver.changes.isEmpty(); }, 30000) && receiver.changes.first().success();
}

} // namespace

void tst_Reworks::formatChangeEmbossing_data()
{
    QTest::addColumn<QString>("sourceMaterial");
    QTest::addColumn<QString>("sourceColour");
    QTest::addColumn<QString>("expected");

    // The target has linen-grey: silver is offered with it too and is kept, while blind is not,
    // and the change falls back to gold.
    QTest::newRow("offered by the new material") << "leather-black" << "silver" << "silver";
    QTest::newRow("not offered by the new material") << "leather-black" << "blind" << "gold";
}

void tst_Reworks::formatChangeEmbossing()
{
    QFETCH(QString, sourceMaterial);
    QFETCH(QString, sourceColour);
    QFETCH(QString, expected);

    ScriptedApplierScope appliers;
    // Source and target are the same product, so only their materials decide which colour comes
    // out.
    Product* product = catalogueProduct(QStringLiteral("materialcover_a4"));
    QVERIFY(product);
    std::unique_ptr<Project> source(Project::projectFromProduct(product, false, nullptr));
    QVERIFY(source);
    source->setAttribute(AttributeName::CoverMaterial, catalogueValue(product, AttributeName::CoverMaterial, sourceMaterial));
    source->setAttribute(AttributeName::EmbossingColor, catalogueValue(product, AttributeName::EmbossingColor, sourceColour));
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> target = projectForFill(QStringLiteral("materialcover_a4"), pack);
    QVERIFY(target);
    // The expected colours in the rows hold for this material, so the test first makes sure that
    // the new project starts with it.
    QCOMPARE(target->attribute(AttributeName::CoverMaterial).text(AttributeValue::kIdKey), QStringLiteral("linen-grey"));

    QVERIFY(changeFormat(*source, *target));
    QCOMPARE(target->attribute(AttributeName::EmbossingColor).text(AttributeValue::kIdKey), expected);
}

void tst_Reworks::formatChangeCalendar()
{
    ScriptedApplierScope appliers;
    std::unique_ptr<Project> source(Project::projectFromProduct(catalogueProduct(QStringLiteral("calendar_a3")), false, nullptr));
    QVERIFY(source && source->calendar());
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> target = projectForFill(QStringLiteral("calendar_a3"), pack);
    QVERIFY(target && target->calendar());
    // Read again after the change through this same pointer, so the target has to keep its
    // Calendar object and may only change what is in it.
    Calendar* own = target->calendar();
    // Picks a month that the target does not have: a start in month 1 gives 5, a start in month 5
    // gives 6. With equal months the test could not tell a kept value from a copied one.
    const int month = own->startMonth() == 5 ? 6 : 5;
    source->calendar()->setStartMonth(month);
    source->calendar()->setStartYear(own->startYear() + 3);
    source->calendar()->setHeaderColor(QColor(12, 34, 56));
    const int targetMonth = own->startMonth();
    const int targetYear = own->startYear();
    const QLocale targetLanguage = own->language();

    QVERIFY(changeFormat(*source, *target));
    // The dates and the language stay those of the target; only the look, here the header colour,
    // is taken from the source.
    QCOMPARE(own->startMonth(), targetMonth);
    QCOMPARE(own->startYear(), targetYear);
    QCOMPARE(own->language(), targetLanguage);
    QCOMPARE(own->headerColor(), QColor(12, 34, 56));
}

void tst_Reworks::themePackChangeTakesCalendarColours()
{
    ScriptedApplierScope appliers;
    std::unique_ptr<Project> project(Project::projectFromProduct(catalogueProduct(QStringLiteral("calendar_a3")), false, nullptr));
    QVERIFY(project && project->calendar());
    const QColor before = project->calendar()->headerColor();
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    Project templateProject(&pack);
    auto* calendar = new Calendar();
    templateProject.setCalendar(calendar);
    calendar->init();
    calendar->setHeaderColor(QColor(200, 10, 10));
    // Without a difference at the start, neither the change nor the undo would prove anything.
    QVERIFY(before != QColor(200, 10, 10));
    QSignalSpy changed(project.get(), &Project::thempackChanged);

    project->changeThemePack(&templateProject, true);
    // changeThemePack() returns before the work is done, so the colour may only be read once the
    // signal has come.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(project->calendar()->headerColor(), QColor(200, 10, 10));
    project->undoStack()->undo();
    QCOMPARE(project->calendar()->headerColor(), before);
}

void tst_Reworks::themePackChangeIsOneStep()
{
    ScriptedApplierScope appliers;
    std::unique_ptr<Project> project(Project::projectFromProduct(catalogueProduct(QStringLiteral("photostrip_5x15")), false, nullptr));
    QVERIFY(project);
    // The style must reach the scripted applier: the filter call logged during the change is
    // expected to carry this id.
    project->setAttribute(AttributeName::PhotoStripStyle, AttributeValue::createPhotoStripStyleAttribute(QStringLiteral("photoStripStyleVintage")));
    project->setIsDirty(false);
    const QString oldId = project->usedThemePackProjectId();
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    Project templateProject(&pack);
    QUndoStack* stack = project->undoStack();
    const int steps = stack->count();
    const SheetList sheets = project->sheets();
    QVERIFY(!sheets.isEmpty());
    // Remembers each sheet's mode for the comparison after the undo. The sheet pointers are used
    // again there, so the sheets must survive both the change and its undo.
    QList<int> modes;
    for (Sheet* sheet : sheets)
        modes << sheet->mode();
    appliers.log.calls.clear();
    // Both spies have to exist before the call, because the start signal is sent while
    // changeThemePack() is still running.
    QSignalSpy started(project.get(), &Project::longRunningProcessStarted);
    QSignalSpy changed(project.get(), &Project::thempackChanged);

    QVERIFY(project->changeThemePack(&templateProject, true));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("ThemePack is changing..."));
    // Nothing is exchanged before the event loop runs.
    QCOMPARE(appliers.log.count(QStringLiteral("exchange")), 0);
    QTRY_COMPARE(changed.count(), 1);
    // The templates are filtered once for the whole project, while the exchange is logged once for
    // each sheet.
    QCOMPARE(appliers.log.callsOf(QStringLiteral("filter")).size(), 1);
    QCOMPARE(appliers.log.callsOf(QStringLiteral("filter")).first().detail, QStringLiteral("photoStripStyleVintage"));
    QCOMPARE(appliers.log.callsOf(QStringLiteral("exchange")).size(), sheets.size());
    QCOMPARE(appliers.log.templateProjects.last(), &templateProject);
    QCOMPARE(project->usedThemePackProjectId(), templateProject.documentId());
    // However many sheets are exchanged, the user gets a single step to undo.
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("ThemePack changed"));

    // This one undo has to bring back both the id of the old theme pack project and the mode of
    // every sheet.
    stack->undo();
    QCOMPARE(project->usedThemePackProjectId(), oldId);
    for (int i = 0; i < sheets.size(); ++i)
        QCOMPARE(sheets.at(i)->mode(), modes.at(i));
}

void tst_Reworks::themePackChangeOfAClosedProject()
{
    ScriptedApplierScope appliers;
    // A plain pointer, because the test deletes the project itself in the middle of the change.
    auto* project = Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), false, nullptr);
    QVERIFY(project);
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    Project templateProject(&pack);
    QSignalSpy changed(project, &Project::thempackChanged);
    QVERIFY(project->changeThemePack(&templateProject, false));
    // One pass of the event loop lets the change begin. It must not end here, or the spy would
    // already have counted a thempackChanged.
    QCoreApplication::processEvents();
    const int exchanged = appliers.log.count(QStringLiteral("exchange"));
    delete project;
    // Gives calls that are still waiting the time to run. After the delete none of them may
    // exchange another sheet or report the end.
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(appliers.log.count(QStringLiteral("exchange")), exchanged);
}

void tst_Reworks::imageFill_data()
{
    QTest::addColumn<int>("linkCount");
    // Fewer links than the five boxes that can be filled, so that some boxes are left over.
    QTest::newRow("three links") << 3;
    // An empty list is still a full run: it empties every box that could be filled and adds its
    // undo step.
    QTest::newRow("no link") << 0;
}

void tst_Reworks::imageFill()
{
    QFETCH(int, linkCount);

    std::unique_ptr<Project> project(Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), true, nullptr));
    QVERIFY(project);
    Product* product = project->product();
    QList<Sheet*> sheets = product->createSheetsHelper(product->pageCountMin());
    // createSheetsHelper() leaves the sheets with the caller, so the ones beyond the first four
    // have to be deleted here before the list is cut.
    qDeleteAll(sheets.mid(4));
    sheets = sheets.mid(0, 4);
    QCOMPARE(sheets.first()->type(), Sheet::CoverSheet);
    // The set-up is done with the stack locked. Every lock needs its unlock before the fill
    // starts, since the fill's own step is counted below.
    project->lockUndoStack();
    project->appendSheets(sheets);
    project->unlockUndoStack();
    QTemporaryDir dir;
    const QList<LinkInformation> existing = photoLinks(dir, 1);

    // Boxes in sheet order: the cover's never changes, nor stickers and backgrounds.
    QList<ImageItem*> eligible;
    QList<ImageItem*> untouched;
    auto addBox = [&](Sheet* sheet, ImageItem* box, bool fillable) {
        box->init(QPointF(10, 10), QSizeF(40, 30));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        project->unlockUndoStack();
        // Every box starts with photo p0, so a box without a hash after the fill must have been
        // emptied by it.
        box->registerImageUrl(existing.first().highRes);
        (fillable ? eligible : untouched).append(box);
    };
    addBox(sheets.at(0), new ImageItem(), false);
    addBox(sheets.at(1), new ImageItem(), true);
    // Stands between boxes that are filled: the fill has to pass over it without using up a link,
    // or the photos would end up one box too late.
    addBox(sheets.at(1), new StickerItem(), false);
    addBox(sheets.at(2), new ImageItem(), true);
    addBox(sheets.at(2), new ImageItem(), true);
    addBox(sheets.at(3), new ImageItem(), true);
    addBox(sheets.at(3), new ImageItem(), true);
    for (ImageItem* box : eligible + untouched)
        QVERIFY(!box->imageHash().isEmpty());
    QStringList untouchedHashes;
    for (ImageItem* box : untouched)
        untouchedHashes << box->imageHash();
    AlbumKey album;
    album.key = QStringLiteral("cached");
    album.type = AlbumDataTypes::Local;
    project->addAlbum(album);

    QUndoStack* stack = project->undoStack();
    const int steps = stack->count();
    QSignalSpy progress(project.get(), &Project::longRunningProcessStep);
    QSignalSpy finished(project.get(), &Project::imageFillFinished);
    QSignalSpy ids(project.get(), &Project::uniqueImageIdsChanged);
    // p0 is already in the boxes, so the new links start at p1. With a count of 0 only p0 is
    // written, and the list is empty.
    const QList<LinkInformation> links = photoLinks(dir, linkCount + 1).mid(1);
    project->updateWithLinkList(links);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Image Fill"));
    QList<double> steps_;
    for (const QList<QVariant>& step : progress)
        steps_ << step.first().toDouble();
    QCOMPARE(steps_.size(), linkCount);
    // The progress is the share of links done: 1/3, 2/3 and 1 for three links. Without links there
    // is no report, and the loop never divides by zero.
    for (int i = 0; i < linkCount; ++i)
        QVERIFY(qFuzzyCompare(steps_.at(i), double(i + 1) / linkCount));
    // With three links, boxes 0 to 2 have a photo and 3 and 4 are empty; with none, all five are
    // empty.
    for (int i = 0; i < eligible.size(); ++i)
        QCOMPARE(eligible.at(i)->imageHash().isEmpty(), i >= linkCount);
    for (int i = 0; i < untouched.size(); ++i)
        QCOMPARE(untouched.at(i)->imageHash(), untouchedHashes.at(i));
    // This signal may come after the end of the fill, so it is waited for. Nothing is asked of it
    // when there were no links.
    if (linkCount > 0)
        QTRY_VERIFY(!ids.isEmpty());

    // One undo gives a photo back to every box, to those the fill had emptied as well.
    stack->undo();
    for (ImageItem* box : eligible)
        QVERIFY(!box->imageHash().isEmpty());
}

void tst_Reworks::aFilledBookKeepsNoEmptyBox_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("photos");
    const QStringList books{"book_a4", "book_30x30", "softcover_a4", "flatbook_a4", "materialcover_a4", "realphoto_a4",
                            "realphotoplus_a4", "flatbookplus_a4", "signature_flat_a4", "cube_flat_20x20", "wired_a4",
                            "booklet_a5"};
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers a fill of 120 photos takes minutes; the plain build fills them all.
    const std::initializer_list<int> counts{1, 7, 30};
#else
    const std::initializer_list<int> counts{1, 7, 30, 120};
#endif
    // Twelve books with four counts make 48 rows, or 36 under the address sanitizer. addRow()
    // builds the row name from a printf format, hence the qPrintable.
    for (const QString& book : books) {
        for (int photos : counts)
            QTest::addRow("%s, %d photos", qPrintable(book), photos) << book << photos;
    }
}

// Filled from the shipped master pack with landscape and upright photos: every sheet the fill
// put a photo on has all its boxes filled, no sheet is left empty while photos are still to
// come, and what does not fit is counted.
void tst_Reworks::aFilledBookKeepsNoEmptyBox()
{
    QFETCH(QString, productId);
    QFETCH(int, photos);

    Product* product = catalogueProduct(productId);
    QVERIFY(product);
    // Uses the real templates and appliers, as the layouts themselves are what is tested here.
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(product, templ, true, -1, -1, nullptr, &error));
    QVERIFY2(project, qPrintable(error));
    QTemporaryDir dir;
    QList<LinkInformation> links;
    for (int i = 0; i < photos; ++i) {
        const QString path = dir.filePath(QStringLiteral("m%1.png").arg(i));
        // One photo in three is upright: of seven photos, those with index 1 and 4.
        const QSize size = i % 3 == 1 ? QSize(20, 30) : QSize(30, 20);
        // The hue moves by 3 degrees and the saturation by 1, so no two of the up to 120 photos
        // look the same. The check for photos placed twice relies on this, as it goes by hash.
        QVERIFY(writeBytes(path, pngBytes(QColor::fromHsv(i * 3 % 360, 50 + i % 200, 200), size)));
        links.append(LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    }
    project->setAutoFillList(links);

    FillReceiver receiver;
    runFill(*project, receiver);
    QVERIFY(receiver.fills.first().success());

    QSet<QString> placed;
    // Counts filled boxes, while placed holds each hash once, so the two differ as soon as a photo
    // is used twice.
    int placements = 0;
    // These two flags follow the order of the sheets. Empty sheets before the first filled one are
    // allowed, and so are empty ones at the end, but filled, empty, filled fails at the third
    // sheet.
    bool emptyBefore = false;
    bool seenFilled = false;
    for (Sheet* sheet : project->sheets()) {
        const QString where = QStringLiteral("sheet %1 of %2").arg(project->sheets().indexOf(sheet)).arg(project->sheets().size());
        const QList<ImageItem*> boxes = ThemePackSheetApplier::imageBoxes(sheet);
        int filled = 0;
        for (const ImageItem* box : boxes) {
            if (!box->imageHash().isEmpty()) {
                ++filled;
                placed.insert(box->imageHash());
            }
        }
        // Added before the covers are left out, so a photo that landed on a cover would still be
        // part of the sums below.
        placements += filled;
        // Covers take no photo of the fill; their boxes wait for the user's.
        if (qobject_cast<CoverSheet*>(sheet) || sheet->type() == Sheet::FirstAndLast
            || sheet->type() == Sheet::CoverSheet || sheet->type() == Sheet::BackCoverSheet)
            continue;
        // All or nothing: a sheet with two of its three boxes filled fails, a sheet with none
        // passes here and is judged by its position below.
        QVERIFY2(filled == 0 || filled == boxes.size(), qPrintable(where));
        if (filled > 0) {
            QVERIFY2(!emptyBefore, qPrintable(where + QStringLiteral(" follows an empty sheet")));
            seenFilled = true;
        } else if (seenFilled) {
            emptyBefore = true;
        }
    }
    QCOMPARE(placements, int(placed.size()));
    // If 110 of 120 photos were placed, the result has to report the other 10 as unplaced.
    const int unplaced = photos - placements;
    QCOMPARE(receiver.fills.first().unplacedPhotos, unplaced);
    // Photos are left over only when the product takes no more pages, and then no sheet is empty.
    if (unplaced > 0) {
        QVERIFY(!emptyBefore);
        QVERIFY(!project->canAddSheets({}, -1, true));
    }
    // Every book in the list has room for 30 photos, so for the smaller counts nothing may be left
    // over.
    if (photos <= 30)
        QCOMPARE(unplaced, 0);
    // However many sheets were added, the book must still have a page count that can be ordered.
    QVERIFY(product->isPageCountValidForCart(Project::pageCount(project->sheets())));
}

int main(int argc, char** argv)
{
    // Sheets and pictures need a GUI application object, and it has to exist before the tests run.
    QApplication app(argc, argv);
    // The names are set before the tests start because Qt derives the places for settings and
    // application data from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Reworks test;
    // Stores the folder of this source so that Qt Test can find test data relative to it.
    // QTEST_MAIN would do this too, but it leaves no room for setting the names above.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reworks.moc"
