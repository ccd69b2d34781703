/*
 * Drives Project through small in-memory scenes and through saved files, and checks what it
 * reports about the photos its boxes show. The helpers put boxes on sheets, list the stored images
 * in a fixed order and damage a container by SQL. Changes to the boxes and to the auto-fill list
 * are reported only when the event loop runs, so those tests call processEvents between a change
 * and its check. Favourites and albums report at once and are checked without it. The later tests
 * save, close and reopen containers to see which images a save removes, and which must stay
 * because a kept backup still shows them.
 */
#include "images/ImageManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "online/GoogleAnalyticsManager.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The project's bookkeeping of its photos: which ones its boxes show, the announcement of
// changed ids, favourites, albums with their usage events, and the stored images it keeps.
namespace {

Sheet* makeSheet()
{
    auto* sheet = new Sheet();
    // The inner rectangle leaves 5 units on each side of the 200 by 200 sheet: it starts at 5 and
    // ends at 5 + 190 = 195.
    sheet->init(Sheet::DoublePage, QSizeF(200, 200), QRectF(5, 5, 190, 190));
    return sheet;
}

// T is ImageItem unless the caller asks for a kind derived from it, such as StickerItem. The box
// is put on the sheet before it gets its id and hash, so both are set on an item the project
// already holds. An empty hash makes a box without a stored image.
template <class T = ImageItem>
T* addBox(Project* project, Sheet* sheet, const QString& uniqueId, const QString& hash = QString())
{
    auto* box = new T();
    box->init(QPointF(10, 10), QSizeF(50, 50));
    // The append and both setters run under the lock, so building a scene does not add to the undo
    // steps that a test counts later.
    project->lockUndoStack();
    sheet->currentLayer()->appendItem(box);
    box->setImageUniqueId(uniqueId);
    box->setImageHash(hash);
    project->unlockUndoStack();
    return box;
}

// Holds the first three arguments of eventRecorded. The fourth is left out, and a test that needs
// it reads it from the spy.
struct Event {
    int category;
    QString action;
    QString label;
};

// The list is a copy of what the spy has seen so far. Events sent after the call are not in it.
QList<Event> events(const QSignalSpy& spy)
{
    QList<Event> list;
    for (const QList<QVariant>& call : spy)
        list.append({call.at(0).toInt(), call.at(1).toString(), call.at(2).toString()});
    return list;
}

// Gathers the ids of all five image types into one list. Thumbnails are included, so a save that
// stores a new thumbnail changes the result even when the photos stay the same.
QStringList storedIds(DbFile* file)
{
    QStringList ids;
    for (DbFile::ImageType type : {DbFile::ImageTypeImage, DbFile::ImageTypeThumbnail, DbFile::ImageTypeBackground,
                                   DbFile::ImageTypeSticker, DbFile::ImageTypeExternal})
        ids += file->imageIds(type);
    // Sorted so that two lists can be compared whatever order the container returns its ids in.
    // Expected lists have to be sorted the same way.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Runs one statement on the container at path through a connection of our own.
bool runSql(const QString& path, const QString& sql)
{
    bool ok = false;
    // The connection has a name of its own, so it does not replace Qt's default connection. The
    // name is free again after each call because the connection is removed at the end.
    const QString name = QStringLiteral("tst_projectimages_sql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // A statement that runs but touches no row counts as a failure. A test that means to
            // damage a row then stops here instead of passing on an undamaged file.
            ok = query.exec(sql) && query.numRowsAffected() > 0;
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection when it is removed, which
    // is why both live in the inner block and are destroyed before this line.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

// QTest calls the private slots by itself: initTestCase once, init before each test and each data
// row, and a slot ending in _data to supply the rows of the test it is named after.
class tst_ProjectImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(captureMessage);
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
        // A QSignalSpy can record an argument only if its type is known to the meta-type system,
        // and the spies on eventRecorded read the category as their first argument.
        qRegisterMetaType<GoogleAnalyticsManager::EventCategory>();
        ProductManager::instance()->loadProducts();
        // Several tests build their project from this product. If the check fails here, QTest runs
        // none of the tests, so they never work with a null product.
        QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
    }

    void init()
    {
        // Tests count matching log lines and expect exactly one, so lines left by an earlier test
        // or data row must go first.
        sLog.clear();
        // Assigning the new directory destroys the previous one and with it the files of the test
        // before.
        mHomeDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/images-XXXXXX"));
        QVERIFY(mHomeDir->isValid());
    }

    // Follows the index from photo id to boxes through a removal and an addition that fall into
    // the same pass of the event loop.
    void usageIndexFollowsTheBoxes()
    {
        Project project;
        QVERIFY(project.createFile(nullptr));
        Sheet* first = makeSheet();
        Sheet* second = makeSheet();
        project.insertSheets(0, {first, second});
        // This box is created first but sits on the second sheet. The index is expected to list it
        // after the box of the first sheet, so the order comes from the sheets and not from the
        // time of creation.
        ImageItem* later = addBox(&project, second, QStringLiteral("photo-a"));
        ImageItem* earlier = addBox(&project, first, QStringLiteral("photo-a"));
        addBox(&project, first, QStringLiteral("photo-b"));
        // A box without an id must leave no trace: the set of used ids below holds photo-a and
        // photo-b and no empty string.
        addBox(&project, first, QString());
        QCoreApplication::processEvents();

        QCOMPARE(project.imageUniqueIdUsedCount(QStringLiteral("photo-a")), 2);
        QCOMPARE(project.imageUniqueIdUsedImageItems(QStringLiteral("photo-a")), (QList<ImageItem*>{earlier, later}));
        QCOMPARE(project.usedImageUniqueIds(), (QSet<QString>{QStringLiteral("photo-a"), QStringLiteral("photo-b")}));
        QCOMPARE(project.imageUniqueIdUsedCount(QStringLiteral("unknown")), 0);

        // The spy starts after the first pass, so the report caused by building the scene is not
        // counted.
        QSignalSpy changed(&project, &Project::uniqueImageIdsChanged);
        first->currentLayer()->removeItem(earlier);
        addBox(&project, second, QStringLiteral("photo-b"));
        // The index is the old one until the pass ends, and then one report carries both ids.
        QCOMPARE(project.imageUniqueIdUsedCount(QStringLiteral("photo-a")), 2);
        QCOMPARE(changed.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QSet<QString>>(),
                 (QSet<QString>{QStringLiteral("photo-a"), QStringLiteral("photo-b")}));
        // One of the two photo-a boxes went, 2 - 1 = 1, and photo-b gained one, 1 + 1 = 2.
        QCOMPARE(project.imageUniqueIdUsedCount(QStringLiteral("photo-a")), 1);
        QCOMPARE(project.imageUniqueIdUsedImageItems(QStringLiteral("photo-a")), QList<ImageItem*>{later});
        QCOMPARE(project.imageUniqueIdUsedCount(QStringLiteral("photo-b")), 2);
        // removeItem only took the box off the layer, so the test has to delete it. It waits until
        // the pass is over, because until then the old index still counts this box.
        delete earlier;

        // No box changed, yet a refresh brings a second report. Its set holds only the word test,
        // which is the id of no box here.
        project.refreshUsedImages();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).value<QSet<QString>>(), QSet<QString>{QStringLiteral("test")});
    }

    // Compares the list before and after by its members: the report names those that entered or
    // left, and a new order alone brings no report.
    void autoFillListReportsWhatEnteredOrLeft()
    {
        Project project;
        // Only the high resolution address is filled in, and it is this address, as text, that the
        // reports carry as the id.
        const auto link = [](const QString& name) {
            LinkInformation information;
            information.highRes = QUrl(QStringLiteral("https://photos.invalid/") + name);
            return information;
        };
        project.setAutoFillList({link("a"), link("b")});
        QCoreApplication::processEvents();
        QSignalSpy changed(&project, &Project::uniqueImageIdsChanged);

        // The same two links in reverse order. The project must take over the new order without
        // announcing a change.
        project.setAutoFillList({link("b"), link("a")});
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(project.autoFillList().first().highRes, link("b").highRes);

        // From b, a to b, c: a left and c entered, so both are reported, while b stayed and is
        // not.
        project.setAutoFillList({link("b"), link("c")});
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QSet<QString>>(),
                 (QSet<QString>{QStringLiteral("https://photos.invalid/a"), QStringLiteral("https://photos.invalid/c")}));
    }

    // The first call adds the id and the second removes it, so the list ends as it began. The
    // project still counts as changed, and neither call leaves an undo step.
    void favouriteToggledTwice()
    {
        Project project;
        QVERIFY(project.createFile(nullptr));
        project.setFavoriteImageIds({QStringLiteral("kept")});
        // Setting the starting list may itself mark the project as changed. Clearing the flag here
        // makes the later check speak for the two toggles alone.
        project.setIsDirty(false);
        QSignalSpy changed(&project, &Project::uniqueImageIdsChanged);
        QSignalSpy sent(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

        project.updateImageIsFavorite(QStringLiteral("liked"));
        QCOMPARE(project.favoriteImageIds(), (QStringList{QStringLiteral("kept"), QStringLiteral("liked")}));
        project.updateImageIsFavorite(QStringLiteral("liked"));
        QCOMPARE(project.favoriteImageIds(), QStringList{QStringLiteral("kept")});
        QVERIFY(project.isDirty());
        QCOMPARE(project.undoStack()->count(), 0);

        // Reported at once, not at the end of the pass.
        QCOMPARE(changed.count(), 2);
        for (const QList<QVariant>& call : changed)
            QVERIFY(call.at(0).value<QSet<QString>>().contains(QStringLiteral("liked")));
        // The first report carries one more id besides the one that was toggled, so a listener
        // cannot take the set to be just the new favourite.
        QCOMPARE(changed.at(0).at(0).value<QSet<QString>>().size(), 2);
        const QList<Event> recorded = events(sent);
        QCOMPARE(recorded.size(), 2);
        QCOMPARE(recorded.at(0).action, QStringLiteral("AddImageToFavorites"));
        QCOMPARE(recorded.at(1).action, QStringLiteral("RemoveImageFromFavorites"));
        QCOMPARE(recorded.at(1).category, int(GoogleAnalyticsManager::Project));
        QCOMPARE(sent.at(1).at(3).toInt(), -1);
    }

    // Each row gives an album type as a number, its last known size and the events expected in
    // order. An event without a label still ends in a space, because the three parts are joined
    // with spaces.
    void addedAlbumsAreReported_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("expected"); // "category action label"
        QTest::newRow("Aperture with 250") << 4 << 250 << QStringList{"0 ApertureAlbumAlbumSize 250"};
        // A size of 0 stands for unknown: the album is reported as added, but no size event
        // follows.
        QTest::newRow("Flickr of unknown size") << 7 << 0 << QStringList{"1 AddFlickrAlbum "};
        QTest::newRow("local folder with 12")
            << 1 << 12 << QStringList{"1 AddLocalAlbum ", "0 LocalAlbumSize 12"};
        QTest::newRow("photo library with 3")
            << 9 << 3 << QStringList{"1 AddApplePhotosAlbum ", "0 PhotosAlbumAlbumSize 3"};
        // This type brings no event at all, although its size of 40 is known. The test still
        // expects the album to be added and announced.
        QTest::newRow("favourites") << 11 << 40 << QStringList{};
    }

    void addedAlbumsAreReported()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QStringList, expected);
        Project project;
        QVERIFY(project.createFile(nullptr));
        QSignalSpy albums(&project, &Project::albumsChanged);
        QSignalSpy sent(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
        AlbumKey key;
        key.key = QStringLiteral("album-1");
        key.type = AlbumDataTypes::Type(type);
        key.lastKnownSize = size;

        // Called without processEvents, so the events, the album signal and the log line must all
        // be there when addAlbum returns.
        project.addAlbum(key);
        QStringList recorded;
        for (const Event& event : events(sent))
            recorded << QStringLiteral("%1 %2 %3").arg(event.category).arg(event.action, event.label);
        QCOMPARE(recorded, expected);
        QCOMPARE(project.albums().size(), 1);
        QCOMPARE(albums.count(), 1);
        QCOMPARE(sLog.filter(QStringLiteral("added album type: %1 key:album-1").arg(type)).size(), 1);

        project.removeAlbum(key);
        QVERIFY(project.albums().isEmpty());
        QCOMPARE(albums.count(), 2);
    }

    // Collects image data from boxes and hands it to a second project, as a copy and paste would.
    // Images are told apart by their hash and not by the id of the box.
    void rawDataOncePerImage()
    {
        Project project;
        QVERIFY(project.createFile(nullptr));
        Sheet* sheet = makeSheet();
        project.insertSheets(0, {sheet});
        const QByteArray red = pngBytes(Qt::red);
        const QByteArray blue = pngBytes(Qt::blue);
        const QString redId = project.dbFile()->addImage(red, DbFile::ImageTypeImage, QString());
        const QString blueId = project.dbFile()->addImage(blue, DbFile::ImageTypeImage, QString());
        ImageItem* a = addBox(&project, sheet, QStringLiteral("file:///red.png"), redId);
        ImageItem* b = addBox(&project, sheet, QStringLiteral("file:///red-again.png"), redId);
        ImageItem* c = addBox(&project, sheet, QStringLiteral("file:///blue.png"), blueId);
        ImageItem* empty = addBox(&project, sheet, QString());
        // This hash has the usual length of 32 hex digits, but no image is stored under it. It has
        // to be logged and skipped, whereas the box with no hash is skipped without a message.
        ImageItem* lost = addBox(&project, sheet, QStringLiteral("file:///lost.png"), QStringLiteral("0123456789abcdef0123456789abcdef"));

        // Five boxes give two records: a brings red, empty has no hash, b shares its hash with a,
        // c brings blue, and lost has no data. For a shared image the id comes from the first box
        // in the list.
        const QList<ImageRaw> raws = project.imageRawDataList({a, empty, b, c, lost});
        QCOMPARE(raws.size(), 2);
        QCOMPARE(raws.at(0).imageHash, redId);
        QCOMPARE(raws.at(0).imageUniqueId, QStringLiteral("file:///red.png"));
        QCOMPARE(raws.at(0).data, red);
        QCOMPARE(raws.at(1).imageHash, blueId);
        QCOMPARE(sLog.filter(QStringLiteral("err => imageData could not be obtained from imageHash")).size(), 1);

        // Pasted into another project: stored there in one go; a record under a wrong hash is
        // stored under its own, and the caller learns which.
        Project other;
        QVERIFY(other.createFile(nullptr));
        QList<ImageRaw> pasted = raws;
        pasted.append(ImageRaw{QStringLiteral("ffffffffffffffffffffffffffffffff"), QString(), pngBytes(Qt::green)});
        // The result maps each hash that was passed in to the one the image is stored under. Red
        // and blue map to themselves, and the row of f's maps to the MD5 of the green picture.
        const QHash<QString, QString> stored = other.setImageRawDataList(pasted);
        const QString greenId =
            QString::fromLatin1(QCryptographicHash::hash(pngBytes(Qt::green), QCryptographicHash::Md5).toHex());
        QStringList expected{redId, blueId, greenId};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(storedIds(other.dbFile()), expected);
        QCOMPARE(other.dbFile()->imageData(blueId), blue);
        QCOMPARE(stored.value(redId), redId);
        QCOMPARE(stored.value(blueId), blueId);
        QCOMPARE(stored.value(QStringLiteral("ffffffffffffffffffffffffffffffff")), greenId);
    }

    // Finds boxes by hash, with a sticker and a plain image sharing h1 and a third box on h2 that
    // must stay untouched.
    void itemsAndOptimisationByHash()
    {
        Project project;
        QVERIFY(project.createFile(nullptr));
        Sheet* sheet = makeSheet();
        project.insertSheets(0, {sheet});
        ImageItem* a = addBox(&project, sheet, QStringLiteral("u1"), QStringLiteral("h1"));
        ImageItem* b = addBox<StickerItem>(&project, sheet, QStringLiteral("u2"), QStringLiteral("h1"));
        ImageItem* c = addBox(&project, sheet, QStringLiteral("u3"), QStringLiteral("h2"));
        // An empty hash matches nothing, also when it comes along with a real one as in the next
        // check.
        QCOMPARE(project.imageItemsForHashes({QString()}), QList<ImageItem*>());
        QCOMPARE(project.imageItemsForHashes({QStringLiteral("h1"), QString()}), (QList<ImageItem*>{a, b}));

        project.lockUndoStack();
        b->setOptimizeImageInPdf(false);
        project.unlockUndoStack();
        // Steps left from building the scene are dropped, so the count below shows only what the
        // update itself pushed.
        project.undoStack()->clear();
        project.updateOptimizeImageInPdf(QStringLiteral("h1"), false);
        // Only the box that differed changed, in one step of its own.
        QCOMPARE(project.undoStack()->count(), 1);
        QVERIFY(!a->optimizeImageInPdf());
        QVERIFY(!b->optimizeImageInPdf());
        QVERIFY(c->optimizeImageInPdf());
    }

    // An open changes nothing in the file; the user's next save removes the images nothing shows.
    // Every image some box, background or sticker shows stays; an externally edited background
    // keeps its external image.
    void unusedImagesGoAtTheNextSave_data()
    {
        QTest::addColumn<bool>("partial");
        QTest::newRow("a complete read") << false;
        QTest::newRow("a read that met unknown content") << true;
    }

    void unusedImagesGoAtTheNextSave()
    {
        QFETCH(bool, partial);
        // The project shows one image of each of four kinds: a photo, a background, its external
        // edit and a sticker. Three more images are then stored that nothing shows, and the file
        // is closed, reopened and saved.
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QString error;
        std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
        QVERIFY2(project, qPrintable(error));
        DbFile* file = project->dbFile();
        const QString photo = file->addImage(pngBytes(Qt::red), DbFile::ImageTypeImage, QString());
        const QString backdrop = file->addImage(pngBytes(Qt::green), DbFile::ImageTypeBackground, QString());
        const QString edited = file->addImage(pngBytes(Qt::blue), DbFile::ImageTypeExternal, QString());
        const QString sticker = file->addImage(pngBytes(Qt::yellow), DbFile::ImageTypeSticker, QString());
        Sheet* sheet = project->sheets().last();
        addBox(project.get(), sheet, QStringLiteral("u-photo"), photo);
        addBox<StickerItem>(project.get(), sheet, QStringLiteral("u-sticker"), sticker);
        QList<BackgroundImageItem*> backgrounds = sheet->itemsOfType<BackgroundImageItem>();
        QVERIFY(!backgrounds.isEmpty());
        project->lockUndoStack();
        backgrounds.first()->setImageHash(backdrop);
        backgrounds.first()->setExternalImageHash(edited);
        project->unlockUndoStack();
        const QString path = mHomeDir->filePath(QStringLiteral("images.tessaravond"));
        QVERIFY2(project->saveAs(path, &error), qPrintable(error));
        // The pointer is fetched again instead of assuming that the project still uses the same
        // DbFile after saveAs.
        file = project->dbFile();
        // Stored without a save, shown by no document and no backup.
        const QString unusedPhoto = file->addImage(pngBytes(Qt::gray), DbFile::ImageTypeImage, QString());
        const QString unusedEdit = file->addImage(pngBytes(Qt::black), DbFile::ImageTypeExternal, QString());
        const QString unusedSticker = file->addImage(pngBytes(Qt::white), DbFile::ImageTypeSticker, QString());
        const QStringList all = storedIds(file);
        const QStringList thumbnails = file->imageIds(DbFile::ImageTypeThumbnail);
        if (partial) {
            // An element the reader does not know is written straight into the stored document,
            // just before its closing tag. The row then expects the save to remove none of the
            // unused images.
            QByteArray xml = file->documentData(project->documentId(), true);
            QVERIFY(xml.contains("</Project>"));
            xml.replace("</Project>", "<ContentOfALaterVersion/></Project>");
            QVERIFY(file->setDocumentData(project->documentId(), DbFile::DocumentTypeProject, xml));
        }
        // The project is closed before the bytes are read, so the comparison after reopening
        // starts from a file that nothing holds open.
        project.reset();
        const QByteArray bytes = fileBytes(path);
        const QDateTime modified = QFileInfo(path).lastModified();

        std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
        QVERIFY2(reopened, qPrintable(error));
        // The unused images are still there after the open, and neither the content nor the time
        // of the file has moved. Only the save further down may remove them.
        QCOMPARE(storedIds(reopened->dbFile()), all);
        QCOMPARE(fileBytes(path), bytes);
        QCOMPARE(QFileInfo(path).lastModified(), modified);

        QVERIFY(reopened->save());
        QStringList kept = all;
        // After a complete read the three unused images leave the expected list. After a partial
        // read they stay in it, and only the thumbnail is exchanged.
        if (!partial) {
            for (const QString& id : {unusedPhoto, unusedEdit, unusedSticker})
                kept.removeAll(id);
        }
        // The save stores a thumbnail of its own in place of the old one.
        for (const QString& id : thumbnails)
            kept.removeAll(id);
        kept += reopened->dbFile()->imageIds(DbFile::ImageTypeThumbnail);
        std::sort(kept.begin(), kept.end());
        QCOMPARE(storedIds(reopened->dbFile()), kept);
        QVERIFY(kept.contains(edited));
        QVERIFY(kept.contains(backdrop));
    }

    // When the document row and the newest backup are damaged, the open falls back to an older
    // backup: every photo that one shows is still stored, whatever was opened and saved since.
    void fallBackFindsEveryPhotoItsBackupShows()
    {
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QString error;
        std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
        QVERIFY2(project, qPrintable(error));
        DbFile* file = project->dbFile();
        const QList<Sheet*> sheets = project->sheets();
        QVERIFY(!sheets.isEmpty());
        QStringList photos;
        QList<ImageItem*> boxes;
        // Twenty photos, spread over the sheets in turn. The colours run from (0, 255, 7) to (190,
        // 65, 7), so no two pictures are alike and each gets an id of its own, which is checked
        // below.
        for (int i = 0; i < 20; ++i) {
            photos.append(file->addImage(pngBytes(QColor(10 * i, 255 - 10 * i, 7)), DbFile::ImageTypeImage, QString()));
            boxes.append(addBox(project.get(), sheets.at(i % sheets.size()), QStringLiteral("u%1").arg(i), photos.last()));
        }
        QCOMPARE(QSet<QString>(photos.cbegin(), photos.cend()).size(), 20);
        const QString path = mHomeDir->filePath(QStringLiteral("twenty.tessaravond"));
        QVERIFY2(project->saveAs(path, &error), qPrintable(error));

        // The boxes of one photo go, and the user saves.
        ImageItem* removed = boxes.at(7);
        project->lockUndoStack();
        removed->parentItem()->removeItem(removed);
        project->unlockUndoStack();
        delete removed;
        QVERIFY(project->save());
        // The saved document no longer shows photo 7, but the image must still be stored, because
        // the fallback further down needs it.
        QVERIFY(project->dbFile()->imageExists(photos.at(7)));
        project.reset();

        // Opened and closed again: the file is as it was.
        const QByteArray bytes = fileBytes(path);
        {
            // The document lives only in this block, so it is closed again before the bytes of the
            // file are compared.
            std::unique_ptr<Document> opened(Document::createFromFile(path, &error));
            QVERIFY2(opened, qPrintable(error));
            QCOMPARE(Document::toProject(opened.get())->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).size(), 19);
        }
        QCOMPARE(fileBytes(path), bytes);

        // Random bytes take the place of the document and then of the backup with the highest
        // rowid. What is left to open is an older backup from before the box was removed, with all
        // 20 boxes instead of 19.
        QVERIFY(runSql(path, QStringLiteral("update document set doc_data = randomblob(333)")));
        QVERIFY(runSql(path, QStringLiteral("update document_backup set doc_data = randomblob(333) where rowid = "
                                            "(select max(rowid) from document_backup)")));
        std::unique_ptr<Document> restored(Document::createFromFile(path, &error));
        QVERIFY2(restored, qPrintable(error));
        QList<QString> shown;
        for (const ImageItem* box : Document::toProject(restored.get())->itemsOfType<ImageItem>(QStringLiteral("ImageItem")))
            shown.append(box->imageHash());
        std::sort(shown.begin(), shown.end());
        QStringList expected = photos;
        std::sort(expected.begin(), expected.end());
        // The list of shown hashes is compared as a whole, so a photo that is missing or shown
        // twice fails the test, as does a fallback to the state with 19 boxes.
        QCOMPARE(QStringList(shown), expected);
        for (const QString& id : std::as_const(photos))
            QVERIFY2(restored->dbFile()->imageExists(id), qPrintable(id));
    }

    // A photo whose last box went stays while a kept backup shows it, and goes with the last one.
    void photoStaysWhileAKeptBackupShowsIt()
    {
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QString error;
        std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
        QVERIFY2(project, qPrintable(error));
        const QString photo = project->dbFile()->addImage(pngBytes(Qt::magenta), DbFile::ImageTypeImage, QString());
        ImageItem* box = addBox(project.get(), project->sheets().last(), QStringLiteral("u"), photo);
        const QString path = mHomeDir->filePath(QStringLiteral("backups.tessaravond"));
        QVERIFY2(project->saveAs(path, &error), qPrintable(error));
        project->lockUndoStack();
        box->parentItem()->removeItem(box);
        project->unlockUndoStack();
        delete box;

        bool gone = false;
        // Each save may push out an old backup. The loop ends with the first save after which the
        // photo is gone, and 12 saves are the limit for that to happen.
        for (int save = 0; save < 12 && !gone; ++save) {
            QVERIFY(project->save());
            bool shownByABackup = false;
            for (const QByteArray& backup : project->dbFile()->backupDocuments())
                shownByABackup = shownByABackup || backup.contains(photo.toLatin1());
            gone = !project->dbFile()->imageExists(photo);
            // Checked after each save and in both directions: the photo may not go while a backup
            // shows it, and may not stay once none does.
            QCOMPARE(gone, !shownByABackup);
        }
        QVERIFY(gone);
    }

    // Two unused images of different types are stored, so a removal that stopped halfway would
    // show up as a changed list.
    void removalThatCannotCommitRemovesNothing()
    {
        Project project;
        QVERIFY(project.createFile(nullptr));
        Sheet* sheet = makeSheet();
        project.insertSheets(0, {sheet});
        DbFile* file = project.dbFile();
        const QString shown = file->addImage(pngBytes(Qt::red), DbFile::ImageTypeImage, QString());
        file->addImage(pngBytes(Qt::gray), DbFile::ImageTypeImage, QString());
        file->addImage(pngBytes(Qt::white), DbFile::ImageTypeSticker, QString());
        addBox(&project, sheet, QStringLiteral("u"), shown);
        const QStringList before = storedIds(file);
        {
            // While this lock is held on the container, the removal cannot commit. It must then
            // log one message and leave each image in place. The block releases the lock before
            // the second attempt.
            ForeignReadLock lock(file->filePath());
            QVERIFY(lock.isLocked());
            project.removeUnusedImages();
        }
        QCOMPARE(storedIds(file), before);
        QCOMPARE(sLog.filter(QStringLiteral("the unused images could not be removed")).size(), 1);
        // The same call without the lock now removes both unused images, which shows that the
        // failed attempt left the container usable.
        project.removeUnusedImages();
        QCOMPARE(storedIds(file), QStringList{shown});
    }

private:
    // Replaced by init before each test. The last directory is deleted together with the test
    // object.
    std::unique_ptr<QTemporaryDir> mHomeDir;
};

// Supplies main with the application object whose event loop the tests drive through
// processEvents. The moc file has to be included after it because a class with Q_OBJECT is defined
// in this source and not in a header.
QTEST_MAIN(tst_ProjectImages)
#include "tst_projectimages.moc"
