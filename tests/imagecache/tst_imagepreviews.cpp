/*
 * Runs the preview cache against real files in a temporary folder. Most tests build a photo in
 * memory, hand its bytes to make() and then compare what preview() returns with the file left on
 * disk. The folder is fresh for each test function and data row, except in the last test, which
 * uses the program's shared cache together with a document and its image manager. The executable
 * also plays a second role: started with --hold it becomes another process that keeps a cache
 * folder occupied, which is how the rule of one writer per folder is tested.
 */
#include <QtTest>

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include "images/ImageCacheKey.h"
#include "images/ImageManager.h"
#include "images/ImagePreviewCache.h"
#include "model/persistence/DbFile.h"

#include "TestDocument.h"
#include "TestSupport.h"

// The on-disk previews of photos: made once from the photo, read back by views and thumbnails,
// and never trusted when the folder or a file in it was tampered with.
namespace {

// A photo with a red left half and a blue right half.
QByteArray photo(const QSize& size, const char* format = "JPEG")
{
    // RGB32 has no alpha channel, so a photo made here is never turned down for transparency.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // The painter has to let go of the image before the writer encodes it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QByteArray transparentPng(const QSize& size)
{
    // Large enough for a preview in the test that uses it, so transparency is the only reason left
    // to refuse it.
    QImage clear(size, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    clear.save(&buffer, "PNG");
    return bytes;
}

QString idOf(int i)
{
    // Pads the hexadecimal number with the digit a to 32 characters: 1 becomes 31 times a and then
    // 1, while 10 becomes 32 times a. Since the padding is itself a hex digit, ids are distinct
    // only below 160; 0xa1 would give the same id as 1.
    return QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('a'));
}

int modeOf(const QString& path)
{
    // The mask drops the file type and keeps the permission bits, so the result compares directly
    // with an octal mode. A path that cannot be examined gives -1, which equals no mode.
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool isRedThenBlue(const QImage& image)
{
    // Samples the middle of each half, at x 128 and 384 for a width of 512, far from the edge
    // where scaling and JPEG blend the colours. The wide margins allow for lossy encoding.
    const QColor left = image.pixelColor(image.width() / 4, image.height() / 2);
    const QColor right = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    return left.red() > 200 && left.blue() < 60 && right.blue() > 200 && right.red() < 60;
}

// Run as a second process: holds the cache folder given as argument until its input closes.
int holdFolder(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ImagePreviewCache cache(QString::fromLocal8Bit(argv[2]));
    std::printf(cache.isWriter() ? "writer\n" : "reader\n");
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // wait in vain for the line that tells it the folder is taken.
    std::fflush(stdout);
    char line[8];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}

} // namespace

class TestImagePreviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Containers record the version that wrote them.
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    }

    void init()
    {
        // Assigning the new directory deletes the one of the previous test with all its files.
        mDir = std::make_unique<QTemporaryDir>();
        QVERIFY(mDir->isValid());
        // Neither cache nor previews is created here, so the cache has to make both levels itself.
        mFolder = mDir->filePath(QStringLiteral("cache/previews"));
    }

    void aPreviewIsMadeOnceAndReadBack()
    {
        const QByteArray bytes = photo(QSize(2000, 1000));
        {
            // The inner block destroys this cache, so the one opened after it can only know the
            // preview from the disk.
            ImagePreviewCache cache(mFolder);
            const QImage made = cache.make(idOf(1), bytes);
            // The longer side comes down to 512 and the other follows: 2000 to 512 is a factor of
            // 0.256, which takes 1000 to 256.
            QCOMPARE(made.size(), QSize(512, 256));
            QVERIFY(isRedThenBlue(made));
            const QString file = mFolder + QStringLiteral("/") + idOf(1) + QStringLiteral(".jpg");
            QVERIFY(QFile::exists(file));
            QCOMPARE(modeOf(mFolder), 0700);
            QCOMPARE(modeOf(file), 0600);
            QCOMPARE(cache.totalBytes(), QFileInfo(file).size());
        }
        // Another run finds it, without the photo.
        ImagePreviewCache cache(mFolder);
        const QImage read = cache.preview(idOf(1));
        QCOMPARE(read.size(), QSize(512, 256));
        QVERIFY(isRedThenBlue(read));
        QVERIFY(cache.preview(idOf(2)).isNull());
    }

    void unusableIdsAndPhotosGetNoPreview_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("bytes");
        // The longer side is 500, below the 512 of a preview.
        QTest::newRow("smaller than a preview") << idOf(1) << photo(QSize(500, 300));
        QTest::newRow("transparent") << idOf(1) << transparentPng(QSize(1000, 800));
        QTest::newRow("a path for an id") << QStringLiteral("../../escaped0000") << photo(QSize(1000, 800));
        QTest::newRow("no image") << idOf(1) << QByteArray("not a picture at all");
    }

    void unusableIdsAndPhotosGetNoPreview()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, bytes);
        ImagePreviewCache cache(mFolder);
        QVERIFY(cache.make(id, bytes).isNull());
        QVERIFY(!QFileInfo::exists(mFolder + QStringLiteral("/") + id + QStringLiteral(".jpg")));
        QVERIFY(QDir(mFolder).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty());
        // From cache/previews the two steps up lead to the temporary directory itself. The path is
        // checked directly because one that runs through cache/previews would not resolve, and so
        // would seem absent, if that folder was missing.
        QVERIFY(!QFileInfo::exists(mDir->filePath(QStringLiteral("escaped0000.jpg"))));
        // A photo known to need none is not tried again; an unreadable one may be stored later.
        if (QByteArray(QTest::currentDataTag()) != "no image")
            QVERIFY(!cache.mayHold(id));
    }

    void aBrokenFileIsRemovedAndMadeAgain_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("cut off") << 0;
        QTest::newRow("not an image") << 1;
        // This one decodes without error; only its size gives it away, as the longer side of a
        // preview is 512.
        QTest::newRow("an image of another size") << 2;
    }

    void aBrokenFileIsRemovedAndMadeAgain()
    {
        QFETCH(int, damage);
        const QByteArray bytes = photo(QSize(1600, 1200));
        const QString file = mFolder + QStringLiteral("/") + idOf(3) + QStringLiteral(".jpg");
        ImagePreviewCache cache(mFolder);
        QVERIFY(!cache.make(idOf(3), bytes).isNull());
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadWrite));
        const QByteArray good = stored.readAll();
        stored.resize(0);
        // Truncating leaves the position at the old end, and writing from there would put a run of
        // zero bytes before the damaged content.
        stored.seek(0);
        if (damage == 0)
            stored.write(good.left(good.size() / 2));
        else if (damage == 1)
            stored.write("garbage in place of a picture");
        else
            stored.write(photo(QSize(300, 200)));
        // Closing flushes the bytes, so the cache meets the damage and not an empty file.
        stored.close();

        QVERIFY(cache.preview(idOf(3)).isNull());
        QVERIFY(!QFile::exists(file));
        // The bytes counted for the file must go with it, although its size was changed from
        // outside.
        QCOMPARE(cache.totalBytes(), qint64(0));
        QCOMPARE(cache.make(idOf(3), bytes).size(), QSize(512, 384));
        QCOMPARE(cache.preview(idOf(3)).size(), QSize(512, 384));
    }

    void theFolderDeletedWhileRunning()
    {
        const QByteArray bytes = photo(QSize(1600, 1200));
        ImagePreviewCache cache(mFolder);
        QVERIFY(!cache.make(idOf(4), bytes).isNull());
        // Takes away the parent as well, so the next make() has to create two levels again, with
        // the private mode checked below.
        QVERIFY(QDir(mDir->filePath(QStringLiteral("cache"))).removeRecursively());

        QVERIFY(cache.preview(idOf(4)).isNull());
        QVERIFY(!cache.make(idOf(4), bytes).isNull());
        QCOMPARE(modeOf(mFolder), 0700);
        QCOMPARE(cache.preview(idOf(4)).size(), QSize(512, 384));
        QVERIFY(cache.isWriter());
    }

    void theLeastRecentlyUsedGoFirst()
    {
        {
            ImagePreviewCache cache(mFolder);
            // Four previews of one size, made in order.
            for (int i = 0; i < 4; ++i) {
                QVERIFY(!cache.make(idOf(10 + i), photo(QSize(1024, 768))).isNull());
                // Keeps the times of use apart; equal times would leave the order of removal open.
                QTest::qWait(5);
            }
            const qint64 total = cache.totalBytes();
            // The first one is used again, so the second is now the oldest.
            QTest::qWait(5);
            // Reading counts as use, just as making does.
            QVERIFY(!cache.preview(idOf(10)).isNull());
            // One byte too few for four files, so removing a single one is enough.
            cache.setLimit(total - 1);
            // The same photo made all four files, so they are equally large and the division is
            // exact.
            QCOMPARE(cache.totalBytes(), total / 4 * 3);
            QVERIFY(!QFile::exists(mFolder + QStringLiteral("/") + idOf(11) + QStringLiteral(".jpg")));
            QVERIFY(cache.preview(idOf(11)).isNull());
            QVERIFY(!cache.preview(idOf(10)).isNull());
            QVERIFY(!cache.preview(idOf(12)).isNull());
            QVERIFY(!cache.preview(idOf(13)).isNull());

            // The order of use survives a restart through the files' times: 12 is the oldest now.
            QTest::qWait(5);
            QVERIFY(!cache.preview(idOf(13)).isNull());
            // Reading 13 and then 10, with pauses, leaves 12 as the one unused for longest.
            QTest::qWait(5);
            QVERIFY(!cache.preview(idOf(10)).isNull());
        }
        ImagePreviewCache next(mFolder);
        next.setLimit(next.totalBytes() - 1);
        QVERIFY(next.preview(idOf(12)).isNull());
        QVERIFY(!next.preview(idOf(13)).isNull());
        QVERIFY(!next.preview(idOf(10)).isNull());
    }

    void aSecondProcessNeverWritesTheFolder()
    {
        QProcess holder;
        // The holder's input stays open, so it keeps the folder until it is killed.
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), mFolder});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(10000));
        // Waiting for this word makes sure the holder owns the folder before the local cache is
        // created.
        QCOMPARE(holder.readLine().trimmed(), QByteArray("writer"));

        const QByteArray bytes = photo(QSize(1600, 1200));
        ImagePreviewCache cache(mFolder);
        QVERIFY(!cache.isWriter());
        // The preview still serves this process; it is just not kept.
        QCOMPARE(cache.make(idOf(5), bytes).size(), QSize(512, 384));
        QVERIFY(QDir(mFolder).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty());

        // Once the holder has ended, even without a word, this process takes the folder over.
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
        // The same object was a reader a moment ago: the role is looked at again while it lives,
        // not fixed when it is created.
        QVERIFY(cache.isWriter());
        QVERIFY(!cache.make(idOf(5), bytes).isNull());
        QVERIFY(!cache.preview(idOf(5)).isNull());
    }

    void viewsDrawFromThePreview()
    {
        // The program's own cache, in the test's private cache folder.
        ImagePreviewCache* previews = ImagePreviewCache::instance();
        // Stops the test before it stores an image if the shared cache points outside the cache
        // location.
        QVERIFY(previews->folder().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)));
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QString large = document.dbFile()->addImage(photo(QSize(3000, 2000)), DbFile::ImageTypeImage, QString());
        const QString small = document.dbFile()->addImage(photo(QSize(400, 300)), DbFile::ImageTypeImage, QString());
        ImageManager* manager = document.imageManager();
        const QString file = previews->folder() + QStringLiteral("/") + large + QStringLiteral(".jpg");

        // On the GUI thread the photo is decoded as before and the preview made on the pool.
        QImage shown = manager->displayImage(ImageCacheKey(large, QSize(150, 100)));
        QCOMPARE(shown.size(), QSize(150, 100));
        // The file is made in the background, so looking for it earlier would be a race.
        previews->waitForDone();
        QVERIFY(QFile::exists(file));

        // A pool thread draws from the preview, also a part of the picture.
        QImage part;
        // The lambda writes part by reference, so part may be read only after wait() has returned.
        // The GUI thread is blocked meanwhile, so drawing cannot depend on its event loop.
        QThread* thread = QThread::create([&] {
            part = manager->displayImage(ImageCacheKey(large, ImageEffectContainer(), QSize(300, 200), QRect(0, 0, 100, 200)));
        });
        thread->start();
        QVERIFY(thread->wait(20000));
        delete thread;
        QCOMPARE(part.size(), QSize(100, 200));
        // At a width of 300 the red half ends at x 150, so all of this 100 pixel wide strip is
        // red.
        const QColor left = part.pixelColor(50, 100);
        QVERIFY(left.red() > 200 && left.blue() < 60);

        // Larger requests, and photos smaller than a preview, decode the photo itself.
        QCOMPARE(manager->displayImage(ImageCacheKey(large, QSize(900, 600))).size(), QSize(900, 600));
        shown = manager->displayImage(ImageCacheKey(small, QSize(200, 150)));
        QCOMPARE(shown.size(), QSize(200, 150));
        QVERIFY(isRedThenBlue(shown));
        previews->waitForDone();
        QVERIFY(!QFile::exists(previews->folder() + QStringLiteral("/") + small + QStringLiteral(".jpg")));
        QVERIFY(!previews->mayHold(small));
    }

private:
    std::unique_ptr<QTemporaryDir> mDir;
    QString mFolder;
};

int main(int argc, char** argv)
{
    // Checked before any application object exists, because holdFolder creates its own and a
    // process may have only one.
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdFolder(argc, argv);
    QApplication app(argc, argv);
    TestImagePreviews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imagepreviews.moc"
