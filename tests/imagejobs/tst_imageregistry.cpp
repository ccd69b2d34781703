/*
 * Drives an ImageManager through real files and a real container, then checks three things: what
 * the call returns, which rows the container holds and which messages landed in sLog. QtTest calls
 * init() before each test and each data row, so the document and the log start fresh and exact row
 * and message counts can be compared. The temporary folder and the static ImageManager::_cache
 * outlive a single document, so file names and pictures have to be chosen with earlier tests in
 * mind. Expected ids come from a separate MD5 helper rather than from the registry under test. Row
 * counts that must reflect committed data are read over a separate SQLite connection.
 */
#include <QtTest>

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "view/dragdrop/ApplicationClipboard.h"

#include "TestDocument.h"
#include "TestSupport.h"

// The image registry of one document over a real container: registering bytes, files and lists
// of files, the images, sizes and formats it hands out, fast-scaled pixmaps and face records.
namespace {

// Lower-case hex, the form in which the registry hands out ids. Hashing here keeps the expected
// value independent of ImageManager.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Noise compresses badly, so a cut-off file loses real image data.
QByteArray noiseImage(const QSize& size, quint32 seed, const char* format, int quality)
{
    // Four bytes per pixel, so a scan line holds exactly width quint32 values and fillRange()
    // neither overruns it nor leaves a gap.
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed makes the same picture on every call, so a cut copy and a whole copy built
    // separately share their leading bytes.
    QRandomGenerator generator(seed);
    for (int y = 0; y < size.height(); ++y)
        generator.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), size.width());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray noisePng(const QSize& size, quint32 seed)
{
    // A quality of -1 asks Qt for the format's default setting.
    return noiseImage(size, seed, "PNG", -1);
}

QByteArray noiseJpeg(const QSize& size, quint32 seed)
{
    return noiseImage(size, seed, "JPG", 90);
}

const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                        "<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>";

// Counts through its own connection, so it sees what was committed and not what a DbFile
// connection still holds in a transaction. Returns -1 if the file cannot be opened or queried,
// which matches no expected count, not even 0.
int imageRowCount(const QString& path)
{
    const QString name = QStringLiteral("tst_imageregistry_count");
    int count = -1;
    {
        // The inner scope destroys db and query before removeDatabase(). Qt warns about a
        // connection still in use if either of them is alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select count(*) from image")) && query.next())
            count = query.value(0).toInt();
        // Ends the select first, so no statement is still active when the connection closes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

} // namespace

// QtTest runs the private slots as tests and feeds name() from the rows of name_data(), so the
// paired names must stay in step. Helpers belong in the plain private section, where they are not
// taken for tests.
class TestImageRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the first document exists, since the tests count messages in sLog.
        qInstallMessageHandler(captureMessage);
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
        // A failure here stops the whole run, because QtTest skips the tests when initTestCase()
        // fails.
        QVERIFY(mDir.isValid());
    }

    void init()
    {
        // Without this, messages of an earlier row would be added to the exact counts the next one
        // expects.
        sLog.clear();
        mDocument = std::make_unique<TestDocument>();
        QString error;
        QVERIFY2(mDocument->createFile(&error), qPrintable(error));
    }

    // QtTest calls this after a failed test as well, so a document does not linger into the next
    // one.
    void cleanup() { mDocument.reset(); }

    // -- registration -------------------------------------------------------------------------

    void registerImageData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isImage");
        QTest::newRow("a PNG") << pngBytes(Qt::red) << true;
        QTest::newRow("an SVG drawing") << kSvg << true;
        QTest::newRow("text") << QByteArray("no picture at all") << false;
        QTest::newRow("nothing") << QByteArray() << false;
        // Well-formed XML is not enough: a drawing that claims this size is refused like plain
        // text.
        QTest::newRow("an SVG of 1000000 x 1000000")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000000\" height=\"1000000\"/>") << false;
        // Same size and seed as the next row, so these are the first 5000 bytes of that very JPEG
        // and only the cut makes the difference.
        QTest::newRow("a JPEG cut to its first 5000 bytes") << noiseJpeg(QSize(300, 200), 3).left(5000) << false;
        QTest::newRow("a whole JPEG") << noiseJpeg(QSize(300, 200), 3) << true;
    }

    void registerImageData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isImage);
        ImageManager* images = mDocument->imageManager();
        const QString first = images->registerImageData(bytes, DbFile::ImageTypeImage, QString());
        // Registering the same bytes again must give the same id and add no second row. Refused
        // bytes are not remembered either: both calls log, hence the expected 2 messages below.
        const QString second = images->registerImageData(bytes, DbFile::ImageTypeImage, QString());
        QCOMPARE(first, isImage ? md5(bytes) : QString());
        QCOMPARE(second, first);
        QCOMPARE(mDocument->dbFile()->imageIds(DbFile::ImageTypeImage).size(), isImage ? 1 : 0);
        QCOMPARE(sLog.filter(QStringLiteral("E2. invalid imageData!")).size(), isImage ? 0 : 2);
        if (isImage)
            QCOMPARE(mDocument->dbFile()->imageData(first), bytes);
    }

    void documentThumbnailReplacesTheOldOne()
    {
        ImageManager* images = mDocument->imageManager();
        const QString older = images->registerImageData(pngBytes(Qt::red), DbFile::ImageTypeThumbnail, "doc");
        const QString newer = images->registerImageData(pngBytes(Qt::blue), DbFile::ImageTypeThumbnail, "doc");
        // The ids must differ, or the single row checked next would only show that equal bytes
        // share a row, not that the older thumbnail was removed.
        QVERIFY(!older.isEmpty() && older != newer);
        QCOMPARE(mDocument->dbFile()->imageIds(DbFile::ImageTypeThumbnail), QStringList{newer});
    }

    void registerImageUrl_data()
    {
        // The kind is only a key. registerImageUrl() builds the matching URL, because the files
        // have to be created in mDir first. A kind it does not list ends in its last branch, the
        // photo-library URL.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stored");
        QTest::newRow("a local photo") << "file" << true;
        QTest::newRow("a missing file") << "missing" << false;
        QTest::newRow("a text file") << "text" << false;
        QTest::newRow("a photo cut short") << "cut" << false;
        QTest::newRow("a named pipe") << "fifo" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a device") << "device" << false;
        // No photo library on this platform: nothing to fetch, and no waiting for one.
        QTest::newRow("a photo-library item") << "library" << false;
    }

    void registerImageUrl()
    {
        QFETCH(QString, kind);
        QFETCH(bool, stored);
        // 30 x 20 so that the size read back at the end can be told from the default picture of
        // pngBytes().
        const QByteArray photo = pngBytes(QColor(10, 200, 30), QSize(30, 20));
        QUrl url;
        if (kind == QLatin1String("file"))
            url = photoFile(QStringLiteral("photo.png"), photo);
        else if (kind == QLatin1String("missing"))
            url = QUrl::fromLocalFile(mDir.filePath(QStringLiteral("absent.png")));
        else if (kind == QLatin1String("text"))
            url = photoFile(QStringLiteral("notes.png"), "just words");
        else if (kind == QLatin1String("cut"))
            url = photoFile(QStringLiteral("cut.jpg"), noiseJpeg(QSize(300, 200), 5).left(5000));
        else if (kind == QLatin1String("fifo")) {
            // mDir lasts for the whole run, so the pipe may already be there, and mkfifo() fails
            // on an existing path. Nothing writes to this pipe: a plain blocking open for reading
            // would wait for a writer.
            const QString path = mDir.filePath(QStringLiteral("pipe.jpg"));
            QVERIFY(QFile::exists(path) || mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            url = QUrl::fromLocalFile(path);
        } else if (kind == QLatin1String("folder"))
            url = QUrl::fromLocalFile(mDir.path());
        else if (kind == QLatin1String("device"))
            url = QUrl::fromLocalFile(QStringLiteral("/dev/zero"));
        else
            url = QUrl(QStringLiteral("appleidentifier://user:8F2A-11/asset"));
        QByteArray bytes;
        QElapsedTimer timer;
        // /dev/zero has no end and the pipe has no writer, so the call has to recognise both
        // without reading them. The time limit also catches a wait for a photo library.
        timer.start();
        const QString id = mDocument->imageManager()->registerImageUrl(url, DbFile::ImageTypeImage, QString(), &bytes);
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(id, stored ? md5(photo) : QString());
        // Reading and registering are separate results. The text file hands its bytes back
        // although it gets no id, while the shortened photo hands back nothing.
        const bool read = kind == QLatin1String("file") || kind == QLatin1String("text");
        QCOMPARE(bytes.isEmpty(), !read);
        QCOMPARE(mDocument->dbFile()->imageIds(DbFile::ImageTypeImage).size(), stored ? 1 : 0);
        // These three exist but are not regular files, and each logs one message. The missing file
        // and the library item are refused without it.
        const bool notAFile = kind == QLatin1String("fifo") || kind == QLatin1String("folder") || kind == QLatin1String("device");
        QCOMPARE(sLog.filter(QStringLiteral("not a file")).size(), notAFile ? 1 : 0);
        // The message must carry the URL, so that the user of a long list can tell which photo was
        // cut.
        QCOMPARE(sLog.filter(QStringLiteral("ends before its picture is complete: ") + url.toDisplayString()).size(),
                 kind == QLatin1String("cut") ? 1 : 0);
        if (stored)
            QCOMPARE(mDocument->imageManager()->imageSize(id), QSize(30, 20));
    }

    void registerImageFromDoc()
    {
        TestDocument source;
        QString error;
        QVERIFY2(source.createFile(&error), qPrintable(error));
        const QByteArray sticker = pngBytes(Qt::darkMagenta, QSize(9, 9));
        // Written straight to the container, so the source document's ImageManager has no part in
        // storing it.
        const QString id = source.dbFile()->addImage(sticker, DbFile::ImageTypeSticker, QString());
        ImageManager* images = mDocument->imageManager();
        QCOMPARE(images->registerImageFromDoc(id, &source), id);
        // Starts as a different type, so the comparison below proves that the call filled it in
        // and that the sticker stayed a sticker in the new document.
        DbFile::ImageType type = DbFile::ImageTypeImage;
        QCOMPARE(mDocument->dbFile()->imageData(id, &type), sticker);
        QCOMPARE(type, DbFile::ImageTypeSticker);
        // Held already: the source is not asked again, not even when it has gone.
        QCOMPARE(images->registerImageFromDoc(id, nullptr), id);
        QCOMPARE(images->registerImageFromDoc(md5("unknown"), &source), QString());
    }

    // -- many photos in one transaction -------------------------------------------------------

    void registerImageUrlsInListOrder()
    {
        QList<QUrl> urls;
        QStringList expected;
        QList<QByteArray> photos;
        for (int i = 0; i < 30; ++i) {
            // The red value i * 8 reaches at most 29 * 8 = 232, so it stays in range and each
            // photo has its own hash. Entry 17 is text, to show that one bad file neither stops
            // the batch nor shifts the ids after it.
            const QByteArray photo = i == 17 ? QByteArray("not a photo") : pngBytes(QColor(i * 8, 100, 50), QSize(8, 6));
            photos << photo;
            urls << photoFile(QStringLiteral("list%1.png").arg(i), photo);
            expected << (i == 17 ? QString() : md5(photo));
        }
        // The same photo twice is one row; a missing file stays empty.
        urls << urls.first() << QUrl::fromLocalFile(mDir.filePath(QStringLiteral("gone.png")));
        expected << expected.first() << QString();

        QList<QByteArray> loaded;
        const QStringList ids =
            mDocument->imageManager()->registerImageUrls(urls, DbFile::ImageTypeImage, QString(), &loaded);
        QCOMPARE(ids, expected);
        // One entry per URL, 32 in all, including the repeated, refused and missing ones, so
        // callers can use the same index in all three lists.
        QCOMPARE(loaded.size(), urls.size());
        QCOMPARE(loaded.at(3), photos.at(3));
        QVERIFY(loaded.last().isEmpty());
        // 30 files less the text at 17 make 29 rows; the repeated first photo shares its row and
        // the missing file adds none.
        QCOMPARE(imageRowCount(mDocument->dbFile()->filePath()), 29);
        // One message for the text file and one for the missing file, whose bytes are empty.
        QCOMPARE(sLog.filter(QStringLiteral("E2. invalid imageData!")).size(), 2);
    }

    // The bulk callers run on pool threads, with a connection of their own.
    void registerImageUrlsOnAPoolThread()
    {
        QStringList expected;
        const QList<QUrl> urls = photoFiles(QStringLiteral("pool"), 4, [](int i) { return QColor(40, i * 50, 90); }, &expected);
        ImageManager* images = mDocument->imageManager();
        // The lambda copies the URL list but holds only a pointer to the manager, so the document
        // must live until the wait below returns.
        QFuture<QStringList> done =
            QtConcurrent::run([images, urls] { return images->registerImageUrls(urls, DbFile::ImageTypeImage); });
        // This blocks the main thread, so the batch has to finish without help from the main event
        // loop.
        done.waitForFinished();
        QCOMPARE(done.result(), expected);
        QCOMPARE(mDocument->dbFile()->imageIds(DbFile::ImageTypeImage).size(), 4);
    }

    void registerImageUrlsWhoseCommitFails()
    {
        QList<QUrl> urls;
        for (int i = 0; i < 3; ++i)
            urls << photoFile(QStringLiteral("locked%1.png").arg(i), pngBytes(QColor(0, i * 60, 200)));
        const QString path = mDocument->dbFile()->filePath();
        QStringList ids;
        {
            // In SQLite's rollback-journal mode a reader's shared lock lets another connection
            // insert but keeps it from committing, so the failure comes at the very end of the
            // batch. The inner scope frees the lock before the retry.
            ForeignReadLock lock(path);
            QVERIFY(lock.isLocked());
            ids = mDocument->imageManager()->registerImageUrls(urls, DbFile::ImageTypeImage);
        }
        // The photos were readable and valid, yet every id is empty: an id may only be handed out
        // for a row that was committed. The list still has one entry per URL.
        QCOMPARE(ids, QStringList(3, QString()));
        QCOMPARE(imageRowCount(path), 0);
        // The container is whole and takes the photos once it is free.
        QCOMPARE(mDocument->imageManager()->registerImageUrls(urls, DbFile::ImageTypeImage).count(QString()), 0);
        // The retry stores all three, so the failed batch left neither an open transaction nor a
        // memory of ids that were rolled back.
        QCOMPARE(imageRowCount(path), 3);
    }

    // A batch waits for the write lock another writer holds for longer than SQLite waits at a
    // time, as a fill's batches do while the face scans store their records in turn.
    void registerImageUrlsWaitingForAnotherWriter()
    {
        QStringList expected;
        const QList<QUrl> urls = photoFiles(QStringLiteral("waiting"), 3, [](int i) { return QColor(200, i * 60, 0); }, &expected);
        const QString path = mDocument->dbFile()->filePath();
        ImageManager* images = mDocument->imageManager();
        QStringList ids;
        {
            ForeignWriter lock(path, 100);
            QVERIFY(lock.isLocked());
            // The batch runs while the other writer is involved, and ids is captured by reference
            // to bring its result out of the helper.
            QVERIFY(runAcrossForeignWriter(lock, [&] { ids = images->registerImageUrls(urls, DbFile::ImageTypeImage); }));
        }
        // Unlike a failed commit, a delayed write lock must cost no photo: the ids are complete
        // and in list order.
        QCOMPARE(ids, expected);
        // The photos and the other writer's row.
        QCOMPARE(imageRowCount(path), 4);
    }

    // -- sizes, formats, images ---------------------------------------------------------------

    void svgIsMeasuredWithoutDecoding()
    {
        QString id;
        QSize size;
        // Static and given bytes only, so it works without a document or a container.
        QVERIFY(ImageManager::prepareImageInfo(kSvg, &id, &size));
        QCOMPARE(id, md5(kSvg));
        // The drawing declares 40 x 20, yet 10000 x 10000 is reported. Code that needs the
        // proportions of an SVG cannot take them from this size.
        QCOMPARE(size, QSize(10000, 10000));
        QImage decoded;
        QVERIFY(!ImageManager::_cache.mPlainImageCache.lookup(ImageCacheKey(id), decoded));
        // The lookup that missed must not leave the key reserved.
        QCOMPARE(ImageManager::_cache.mPlainImageCache.keyLockCount(), 0);

        QVERIFY(!ImageManager::prepareImageInfo("<svg broken", &id, &size));
        // id still held the hash of the first drawing, so an empty value shows that a failed call
        // clears it.
        QVERIFY(id.isEmpty());
    }

    void svgRecognised_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("svg");
        QTest::newRow("SVG") << kSvg << true;
        // The bytes hold the mark first, then a line break and spaces, so recognition has to skip
        // both before it meets the tag.
        QTest::newRow("SVG after white space and a byte-order mark")
            << QByteArray("\xef\xbb\xbf\n  ") + kSvg << true;
        QString wide = QString::fromUtf8(kSvg);
        // utf16() gives units in the byte order of the machine, which agrees with the FF FE mark
        // on a little-endian one. The length is given in bytes, two per unit, because every other
        // byte of this text is zero.
        QTest::newRow("SVG in UTF-16")
            << QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)
            << true;
        // The outermost element decides; an svg element further inside does not make the data a
        // drawing.
        QTest::newRow("other XML") << QByteArray("<html><svg/></html>") << false;
        QTest::newRow("PNG") << pngBytes(Qt::red) << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }

    void svgRecognised()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, svg);
        QCOMPARE(ImageHelper::isSvgImageData(bytes), svg);
    }

    void sizeOfAnImageStoredAfterAMiss()
    {
        const QByteArray photo = pngBytes(Qt::yellow, QSize(13, 11));
        const QString id = md5(photo);
        // Sizes are cached per id outside the document, so an entry left by another test would
        // hide the miss wanted here.
        ImageManager::removeCachedImageSize(id);
        ImageManager* images = mDocument->imageManager();
        // QSize(-1, -1) is Qt's invalid size and stands for an unknown image.
        QCOMPARE(images->imageSize(id), QSize(-1, -1));
        // The miss is not remembered.
        QVERIFY(!ImageManager::removeCachedImageSize(id));
        QCOMPARE(images->registerImageData(photo, DbFile::ImageTypeImage, QString()), id);
        // Had the miss been cached, the invalid size would come back here although the photo is
        // now stored.
        QCOMPARE(images->imageSize(id), QSize(13, 11));
    }

    void formats()
    {
        ImageManager* images = mDocument->imageManager();
        QImage picture(5, 5, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "JPG").write(picture);
        const QString png = images->registerImageData(pngBytes(Qt::gray), DbFile::ImageTypeImage, QString());
        const QString jpg = images->registerImageData(jpeg, DbFile::ImageTypeImage, QString());
        QCOMPARE(images->imageFormat(png), QStringLiteral("png"));
        // Written as "JPG" but reported as "jpeg", so callers must compare with the reported
        // spelling.
        QCOMPARE(images->imageFormat(jpg), QStringLiteral("jpeg"));
        QCOMPARE(images->imageFormat(md5("unknown")), QString());
        QCOMPARE(images->imageFormat(QString()), QString());
        QVERIFY(images->ensureImageData(QString(), QByteArray()).isEmpty());
        // Two calls above passed an empty id, imageFormat() and ensureImageData(), but only one
        // message is expected in total.
        QCOMPARE(sLog.filter(QStringLiteral("E1. hash is null!")).size(), 1);
    }

    void decodeFailuresAreCounted()
    {
        // The header tells the size, the pixels are cut off.
        const QByteArray whole = noisePng(QSize(120, 90), 7);
        // Half of the file still contains the PNG header, so the size can be read and registration
        // accepts it, unlike the shortened JPEG in registerImageData(). The damage shows only when
        // the pixels are decoded.
        const QByteArray cut = whole.left(whole.size() / 2);
        ImageManager* images = mDocument->imageManager();
        const QString id = images->registerImageData(cut, DbFile::ImageTypeImage, QString());
        QCOMPARE(id, md5(cut));
        const ImageCacheKey key(id);
        QCOMPARE(ImageManager::errorCountForKey(key), 0);
        // With an empty byte array the manager has to fetch the data from the container by the id
        // in the key.
        QVERIFY(images->image(key, QByteArray()).isNull());
        QVERIFY(images->image(key, QByteArray()).isNull());
        // Each call counts and logs again, so a failed decode is retried and not answered from a
        // cache.
        QCOMPARE(ImageManager::errorCountForKey(key), 2);
        QCOMPARE(sLog.filter(QStringLiteral("E3. QImage::fromData() failed!")).size(), 2);
        // A failure leaves nothing reserved behind.
        QCOMPARE(ImageManager::_cache.mPlainImageCache.keyLockCount(), 0);
        // Errors are counted per key: the uncut picture has another hash and stays at 0.
        QCOMPARE(ImageManager::errorCountForKey(ImageCacheKey(md5(whole))), 0);
    }

    void imagesAtSizeWithEffectsAndOpacity_data()
    {
        QTest::addColumn<bool>("negate");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QSize>("size");
        // An invalid QSize asks for the picture's own size, here 40 x 20.
        QTest::newRow("whole") << false << 1.0 << QSize();
        QTest::newRow("scaled") << false << 1.0 << QSize(20, 10);
        QTest::newRow("half transparent") << false << 0.5 << QSize(20, 10);
        QTest::newRow("negated") << true << 1.0 << QSize(20, 10);
        QTest::newRow("negated and half transparent") << true << 0.5 << QSize();
    }

    void imagesAtSizeWithEffectsAndOpacity()
    {
        QFETCH(bool, negate);
        QFETCH(double, opacity);
        QFETCH(QSize, size);
        const QColor colour(200, 40, 10);
        const QString id =
            mDocument->imageManager()->registerImageData(pngBytes(colour, QSize(40, 20)), DbFile::ImageTypeImage, {});
        ImageEffectContainer effects;
        if (negate)
            effects.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("NegateEffect")));
        const ImageCacheKey key(id, effects, size, QRect(), opacity);
        const QImage image = mDocument->imageManager()->image(key, QByteArray());
        QCOMPARE(image.size(), size.isValid() ? size : QSize(40, 20));
        // The middle of an evenly coloured picture is free of edge effects from scaling.
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
        // For 0.5 the target is qRound(127.5) = 128, and the tolerance of 1 also accepts 127.
        QVERIFY2(qAbs(pixel.alpha() - qRound(opacity * 255)) <= 1, qPrintable(QString::number(pixel.alpha())));
        // Negating (200, 40, 10) gives (55, 215, 245). The comparison allows 2 steps, since
        // colours kept at half opacity can lose a little to rounding.
        const QColor wanted = negate ? QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()) : colour;
        QVERIFY2(qAbs(pixel.red() - wanted.red()) <= 2 && qAbs(pixel.green() - wanted.green()) <= 2,
                 qPrintable(pixel.name()));
        // Kept under its key in the table of its kind; the effects worked on an opaque base.
        QImage cached;
        QVERIFY((negate ? ImageManager::_cache.mEffectImageCache : ImageManager::_cache.mPlainImageCache)
                    .lookup(key, cached));
        if (negate)
            QVERIFY(ImageManager::_cache.mPlainImageCache.lookup(key.withoutEffectAndAlphaKey(), cached));
        // A key without an id gives a null image.
        QVERIFY(mDocument->imageManager()->image(ImageCacheKey(), QByteArray()).isNull());
    }

    void whileAnEditorAnimationRuns()
    {
        ApplicationClipboard* clipboard = ApplicationClipboard::instance();
        QSignalSpy changed(clipboard, &ApplicationClipboard::animationChanged);
        clipboard->setAnimationIsRunning(true);
        clipboard->setAnimationIsRunning(true);
        // Setting the flag to the value it already has emits nothing, so two calls make one
        // signal.
        QCOMPARE(changed.count(), 1);
        ImageManager* images = mDocument->imageManager();
        const QString id = images->registerImageData(pngBytes(Qt::darkGreen, QSize(8, 8)), DbFile::ImageTypeImage, {});
        QImage source(8, 8, QImage::Format_RGB32);
        source.fill(Qt::gray);
        const ImageEnhancement enhancement(nullptr, false);
        // Decoding goes on (with a note); the enhancement preview waits for the end.
        QVERIFY(!images->image(ImageCacheKey(id, QSize(4, 4)), QByteArray()).isNull());
        QCOMPARE(sLog.filter(QStringLiteral("ImageManager::image() called while animation is running!")).size(), 1);
        QVERIFY(images->enhancedImage(ImageCacheKey(id), source, true, true, false, enhancement).isNull());
        // The clipboard is a shared instance that outlives this document, so the flag has to be
        // cleared for the tests that follow.
        clipboard->setAnimationIsRunning(false);
        QCOMPARE(changed.count(), 2);
        // Same arguments as the call that returned null, so the animation alone made the
        // difference and the refusal was not cached.
        QVERIFY(!images->enhancedImage(ImageCacheKey(id), source, true, true, false, enhancement).isNull());
    }

    // -- pixmaps ------------------------------------------------------------------------------

    void hashPixmapFallsBackToTheNearestWidth()
    {
        // The hash of a mere phrase: no image is stored under it, so the pixmaps can only come
        // from the cache filled below.
        const QString id = md5("pixmap fixture");
        ImageEffectContainer negated;
        negated.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("NegateEffect")));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        for (int width : {100, 300, 400})
            ImageManager::_cache.cacheImageAsPixmap(ImageCacheKey(id, QSize(width, width / 2)),
                                                    picture.scaled(width, width / 2));
        // The key says 260 x 130 but the pixmap is 10 x 10, so its width gives it away if it is
        // ever returned for a plain key. It matches the size asked for below exactly, and still
        // must not be chosen there.
        ImageManager::_cache.cacheImageAsPixmap(ImageCacheKey(id, negated, QSize(260, 130)), picture);
        ImageManager* images = mDocument->imageManager();

        // Starts as true, so the false after an exact hit shows that the call writes the flag.
        bool scaled = true;
        QCOMPARE(images->hashPixmap(ImageCacheKey(id, QSize(300, 150)), &scaled).width(), 300);
        QVERIFY(!scaled);
        // From 260 the cached widths 100, 300 and 400 are 160, 40 and 140 away, so 300 is chosen
        // and scaled to the size asked for.
        const QPixmap substitute = images->hashPixmap(ImageCacheKey(id, QSize(260, 130)), &scaled);
        QVERIFY(scaled);
        QCOMPARE(substitute.size(), QSize(260, 130));
        QCOMPARE(images->pixmapForFastScale(ImageCacheKey(id, QSize(260, 130))).width(), 300);
        // Only a pixmap with the same effects stands in (the negated one is 10 pixels wide).
        QCOMPARE(images->pixmapForFastScale(ImageCacheKey(id, negated, QSize(100, 50))).width(), 10);
        QVERIFY(images->hashPixmap(ImageCacheKey(md5("never cached"), QSize(10, 10)), &scaled).isNull());
        // The flag is false here too, so it does not tell whether a pixmap was found; callers must
        // check for null.
        QVERIFY(!scaled);
    }

    // -- faces --------------------------------------------------------------------------------

    void faceRecords_data()
    {
        // Scan states and record kinds are numbered differently: state 2 is stored as kind 1 and
        // state 3 as kind 2. States 0 and 1 store nothing and read back as kind 0, so the photo
        // still counts as unscanned.
        QTest::addColumn<int>("scanState");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("kind");
        QTest::newRow("scanned, no face") << 2 << true << 1;
        QTest::newRow("face found") << 3 << true << 2;
        QTest::newRow("not scanned") << 0 << false << 0;
        QTest::newRow("could not decode") << 1 << false << 0;
    }

    void faceRecords()
    {
        QFETCH(int, scanState);
        QFETCH(bool, stored);
        QFETCH(int, kind);
        ImageManager* images = mDocument->imageManager();
        const QString id = images->registerImageData(pngBytes(Qt::cyan), DbFile::ImageTypeImage, QString());
        FaceDetector::FaceScan scan;
        scan.state = scanState;
        scan.centre = QPointF(0.4, 0.3);
        QCOMPARE(images->storeFaceCenter(id, scan), stored);
        const DbFile::FaceCenter read = images->faceCenter(id);
        QCOMPARE(read.kind, kind);
        // Read from the container directly: a stored record carries state 10 whatever the scan's
        // own state was, and 0 means there is no record.
        QCOMPARE(mDocument->dbFile()->faceCenter(id).state, stored ? 10 : 0);
        if (kind == 2)
            QCOMPARE(QPointF(read.cx, read.cy), QPointF(0.4, 0.3));
        // An empty id is refused even when the scan itself could be stored.
        QCOMPARE(images->storeFaceCenter(QString(), scan), false);
    }

    void faceRecordOfAnotherScannerIsScannedAgain()
    {
        ImageManager* images = mDocument->imageManager();
        const QString id = images->registerImageData(pngBytes(Qt::darkCyan), DbFile::ImageTypeImage, QString());
        DbFile::FaceCenter older;
        older.kind = 2;
        older.cx = 0.5;
        older.cy = 0.5;
        // Differs from the 10 that storeFaceCenter() writes, which marks the record as the work of
        // another scanner.
        older.state = 7;
        QVERIFY(mDocument->dbFile()->setFaceCenter(id, older));
        QCOMPARE(mDocument->dbFile()->faceCenter(id).kind, 2);
        // The container still returns the old record as kind 2, but the manager reports 0. The
        // filter sits in ImageManager, so code that reads DbFile directly must check the state
        // itself.
        QCOMPARE(images->faceCenter(id).kind, 0);
    }

private:
    QUrl photoFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = mDir.filePath(name);
        // An empty URL after a failed write makes the caller's id comparison fail instead of
        // passing unnoticed.
        return writeBytes(path, bytes) ? QUrl::fromLocalFile(path) : QUrl();
    }

    // PNG files prefix0.png, prefix1.png … of the colours given; their ids go to ids.
    QList<QUrl> photoFiles(const QString& prefix, int count, const std::function<QColor(int)>& colour, QStringList* ids)
    {
        QList<QUrl> urls;
        for (int i = 0; i < count; ++i) {
            // Callers that count rows need a different colour for each index, because equal
            // pictures would share one id and one row.
            const QByteArray photo = pngBytes(colour(i));
            urls << photoFile(QStringLiteral("%1%2.png").arg(prefix).arg(i), photo);
            // Appended to what the list already holds and hashed from the bytes in memory, so the
            // expected id does not depend on the file.
            ids->append(md5(photo));
        }
        return urls;
    }

    // Qt replaces the XXXXXX with random characters, so parallel runs do not meet, and removes the
    // folder when the test object is destroyed.
    QTemporaryDir mDir{QDir::temp().filePath(QStringLiteral("imageregistry-XXXXXX"))};
    std::unique_ptr<TestDocument> mDocument;
};

// Supplies main() and the application object, which must exist before the tests create a QPixmap.
// The moc file is included after it because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same unit.
QTEST_MAIN(TestImageRegistry)
#include "tst_imageregistry.moc"
