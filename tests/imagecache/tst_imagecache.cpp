/*
 * Tests the image layer from cache keys and the locking cache over pixmap and SVG caches to
 * decoding, scaling and colour changes. The functions at the top build the input in memory, some
 * of it byte by byte, so that a header can claim something its data does not hold. Log messages
 * land in sLog, which init() empties before each row so that a test can compare exactly its own.
 * The temporary directory and ImageManager::_cache are shared by the tests, so files and sizes
 * left there can be seen by later ones.
 */
#include <QtTest>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include <zlib.h>

#include "images/EmptyImageHashProvider.h"
#include "images/FileHashInfo.h"
#include "images/ImageCache.h"
#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "images/LinkPixmapCacheKey.h"
#include "images/LockedCache.h"
#include "images/QExifImageHeader.h"
#include "app/Utilities.h"
#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SharpenEnhance.h"

#include "TestSupport.h"

namespace {

// The key tests use this as plain text; no picture stands behind it.
const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");

// A quality of -1 leaves the choice to the format. Callers name one for JPEG where the loss
// matters to later pixel comparisons.
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Red top-left quadrant, blue bottom-right, white elsewhere.
QImage quadrants(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::red);
    // The second rectangle starts in the middle but is given the full width and height; the
    // painter clips the rest. For 40 x 30 it starts at (20, 15) and fills the last 20 x 15 pixels.
    // With different colours in opposite corners, a quarter turn can be read from a few pixels.
    painter.fillRect(size.width() / 2, size.height() / 2, size.width(), size.height(), Qt::blue);
    return image;
}

// Red grows with x and green with y while blue stays at 128, so a pixel's colour tells where it
// came from. A cut taken from the wrong place therefore differs from the expected one. At width
// 2000, column 1000 gets red 127.
QImage gradient(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
    return image;
}

// A JPEG carrying an EXIF block with the orientation and, when given, a thumbnail.
QByteArray jpegWithExif(const QImage& image, int orientation, const QImage& thumbnail = QImage())
{
    // The picture is encoded first and the EXIF block is then written into the finished bytes,
    // which is why the buffer below is opened for reading and writing. An orientation of 0 or less
    // leaves the tag out.
    QByteArray bytes = encoded(image, "JPG", 90);
    QExifImageHeader header;
    if (orientation > 0)
        header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(orientation)));
    if (!thumbnail.isNull())
        header.setThumbnail(thumbnail);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    if (!header.saveToJpeg(&buffer))
        qWarning() << "could not save the EXIF block";
    return bytes;
}

// Compares channel by channel, as JPEG shifts colours a little. With the default tolerance (220,
// 30, 10) still passes for pure red, while white does not.
bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The average distance of a channel, from 0 for equal pictures to 255. Both must have the same
// size, since the loops follow the first one. If every pixel differs by 3 in one channel and not
// in the others, the result is 1.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// A little TIFF with one directory entry: compression with the given value.
QByteArray tinyTiff(bool bigEndian, quint16 compression)
{
    QByteArray bytes(bigEndian ? "MM" : "II");
    // Writes in the byte order announced by the first two bytes, so one sequence of calls below
    // serves both kinds of file.
    const auto u16 = [&](quint16 v) {
        char out[2];
        bigEndian ? qToBigEndian(v, out) : qToLittleEndian(v, out);
        bytes.append(out, 2);
    };
    const auto u32 = [&](quint32 v) {
        char out[4];
        bigEndian ? qToBigEndian(v, out) : qToLittleEndian(v, out);
        bytes.append(out, 4);
    };
    u16(42);
    // The directory starts at offset 8, right behind the mark (2 bytes), the number 42 (2) and
    // this offset itself (4).
    u32(8);
    u16(1);
    u16(259);
    u16(3);
    u32(1);
    // The value field is four bytes wide and a 16-bit value fills its first two in either byte
    // order, so the padding follows it. The whole file has 8 + 2 + 12 + 4 = 26 bytes.
    u16(compression);
    u16(0);
    u32(0);
    return bytes;
}

// A PNG whose header claims a picture of width x height; its one data chunk holds next to nothing.
QByteArray claimedPng(quint32 width, quint32 height)
{
    // A PNG chunk is its length, type, data and checksum. The length counts the data alone, while
    // the checksum covers type and data. With both correct, a reader accepts the header and its
    // claimed size, and the lack of data shows only in decoding.
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data.size()), out.data());
        const QByteArray body = type + data;
        QByteArray crc(4, '\0');
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
        return out + body + crc;
    };
    // The three bytes after depth and colour type stay 0, which PNG defines as the standard
    // compression and filter and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    // The lengths are passed explicitly because a literal with zero bytes in it would otherwise
    // end at the first of them.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
        + chunk("IEND", QByteArray());
}

// A 24-bit bitmap whose header declares width x height (negative: rows top-down) and whose data
// holds storedRows rows, the last one without its padding when trimLastPadding.
QByteArray bitmap(qint32 width, qint32 height, int storedRows, bool trimLastPadding = false)
{
    // Bitmap rows are padded to a multiple of four bytes. Width 5 needs 15 bytes and takes 16,
    // width 41 needs 123 and takes 124, and width 40 needs exactly 120. The width must be
    // positive; only the height may carry a sign.
    const int stride = (width * 24 + 31) / 32 * 4;
    QByteArray pixels(stride * storedRows, char(0x66));
    // Removes just the padding of the last row, so the pixels are still complete. For width 41
    // that is one byte.
    if (trimLastPadding)
        pixels.chop(stride - width * 3);
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The size field states the real number of bytes, so it agrees with the file even when rows
    // are missing. Only the declared height gives the shortage away.
    qToLittleEndian(quint32(54 + pixels.size()), bytes.data() + 2);
    qToLittleEndian(quint32(54), bytes.data() + 10);
    qToLittleEndian(quint32(40), bytes.data() + 14);
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    qToLittleEndian(quint16(1), bytes.data() + 26);
    qToLittleEndian(quint16(24), bytes.data() + 28);
    return bytes + pixels;
}

} // namespace

// Lets the record travel through a QTest data column, which automaticBrightness_data() needs.
Q_DECLARE_METATYPE(BrightnessEnhance)

class TestImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(captureMessage);
        // The trailing X letters are replaced by a unique name, so runs side by side do not share
        // files.
        mDir.reset(new QTemporaryDir(QDir::temp().filePath(QStringLiteral("imagecache-XXXXXX"))));
        QVERIFY(mDir->isValid());
        // The format tests depend on plugins installed apart from Qt's core. Checking here gives
        // one clear message in place of many failed rows.
        QVERIFY2(QImageReader::supportedImageFormats().contains("tiff"),
                 "the TIFF image plugin (qt6-image-formats-plugins) is missing");
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"), "the SVG image plugin is missing");
    }

    // Runs before each data row. The lock is needed because the message handler can be called from
    // the worker threads some tests start.
    void init()
    {
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }

    // -- parts ----------------------------------------------------------------------------

    // A part is the same as a copy of it, whether it shares the picture's pixels or not, and
    // writing to it leaves the picture as it was.
    void partOfImage_data()
    {
        // The rows cover layouts that make sharing pixels harder. At one bit a pixel a part
        // starting at x = 3 begins inside a byte, and at three bytes a pixel x = 7 begins at byte
        // 21 of its row, off the four-byte grid.
        QTest::addColumn<int>("format");
        QTest::addColumn<QRect>("part");
        QTest::newRow("most of it, colour") << int(QImage::Format_RGB32) << QRect(3, 5, 90, 60);
        QTest::newRow("all of it") << int(QImage::Format_ARGB32_Premultiplied) << QRect(0, 0, 100, 70);
        QTest::newRow("a small part") << int(QImage::Format_RGB32) << QRect(40, 30, 10, 10);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << QRect(1, 1, 97, 67);
        QTest::newRow("three bytes a pixel") << int(QImage::Format_RGB888) << QRect(7, 2, 91, 66);
        QTest::newRow("one bit a pixel") << int(QImage::Format_Mono) << QRect(3, 3, 90, 60);
    }

    void partOfImage()
    {
        QFETCH(int, format);
        QFETCH(QRect, part);
        QImage whole(100, 70, QImage::Format_RGB32);
        // Gives neighbouring pixels different colours, so a part taken one row or column off does
        // not compare equal. The largest values are 198 for red and 207 for green, so nothing
        // overflows.
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                whole.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
        whole = whole.convertToFormat(QImage::Format(format));
        // A deep copy, taken before any cut. Plain assignment would share pixels with the picture,
        // and a write into the shared memory could then change both alike.
        const QImage before = whole.copy();
        QImage cut = ImageHelper::partOfImage(whole, part);
        QCOMPARE(cut, whole.copy(part));
        // Writing must detach the cut from the picture. If it shared the memory without detaching,
        // the red would show up in "whole".
        cut.fill(Qt::red);
        QCOMPARE(whole, before);
        // It outlives its picture.
        QImage held = ImageHelper::partOfImage(whole, part);
        // Drops the picture while the part is still in use. A part that merely pointed into its
        // pixels would now read freed memory.
        whole = QImage();
        QCOMPARE(held, before.copy(part));
    }

    // -- keys -----------------------------------------------------------------------------

    void hashStrings_data()
    {
        // The text after the id is built as size, rectangle, effect hash and opacity, joined by
        // bars. A size that is empty or invalid, an invalid rectangle and missing effects leave no
        // trace, not even an empty field; the opacity is there in each row.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("effects");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QString>("expected"); // after the id; "E" stands for the effect hash

        QTest::newRow("size and opaque") << QSize(100, 50) << QRect() << false << 1.0 << "|100|50|1";
        QTest::newRow("size 0 x 0") << QSize(0, 0) << QRect() << false << 1.0 << "|1";
        QTest::newRow("invalid size") << QSize(-1, -1) << QRect() << false << 1.0 << "|1";
        // A rectangle made from two corner points includes both, so 0 to 9 gives a width of 10.
        QTest::newRow("rectangle 0,0 to 9,9") << QSize() << QRect(QPoint(0, 0), QPoint(9, 9)) << false << 1.0
                                             << "|0|0|10|10|1";
        QTest::newRow("rectangle off the top left") << QSize(100, 50) << QRect(-3, -20, 7, 8) << false << 1.0
                                                   << "|100|50|-3|-20|7|8|1";
        // Large numbers must be written out in full, without an exponent or digit grouping, or two
        // sizes could share one text.
        QTest::newRow("largest size") << QSize(2147483647, 1000000000) << QRect() << false << 1.0
                                      << "|2147483647|1000000000|1";
        QTest::newRow("half opaque") << QSize(100, 50) << QRect() << false << 0.5 << "|100|50|0.5";
        QTest::newRow("effects") << QSize(100, 50) << QRect(5, 6, 7, 8) << true << 0.25 << "|100|50|5|6|7|8|E|0.25";
    }

    void hashStrings()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, rect);
        QFETCH(bool, effects);
        QFETCH(double, alpha);
        QFETCH(QString, expected);
        ImageEffectContainer container;
        if (effects)
            container.appendWithoutUndo(new SharpenEffect);
        const ImageCacheKey key(kId, container, size, rect, alpha);
        // Guards the comparison below: the effect hash must be empty exactly when there are no
        // effects. Otherwise the expected text would be put together from a wrong part.
        QVERIFY(effects != container.effectHash().isEmpty());
        // Puts the real effect hash in place of the letter, so "|8|E|0.25" becomes "|8|", the hash
        // and "|0.25". Rows without "|E|" pass through unchanged.
        QCOMPARE(key.hashString(), kId + QString(expected).replace(QLatin1String("|E|"), QLatin1Char('|') + container.effectHash() + QLatin1Char('|')));
        QCOMPARE(key.effectHash(), container.effectHash());
        QCOMPARE(key.effectContainer().effects().size(), effects ? 1 : 0);
        QCOMPARE(key.hash(), quint64(qHash(key.hashString(), 0)));
        // Holds for the two rows without a usable size or rectangle. There the short constructor
        // has to give the same text as the long one with no effects and full opacity.
        if (size.isEmpty() && !rect.isValid())
            QCOMPARE(ImageCacheKey(kId, size).hashString(), key.hashString());
    }

    void keysCompareTheirRequests()
    {
        const ImageCacheKey a(kId, QSize(100, 50));
        const ImageCacheKey same(kId, QSize(100, 50));
        const ImageCacheKey half(kId, ImageEffectContainer(), QSize(100, 50), QRect(), 0.5);
        QVERIFY(a == same);
        QCOMPARE(qHash(a), qHash(same));
        QVERIFY(a != half);
        QVERIFY(ImageCacheKey() == ImageCacheKey());
        // The empty key has the fixed hash 0.
        QCOMPARE(ImageCacheKey().hash(), quint64(0));
        QVERIFY(ImageCacheKey().isEmpty());
        // Four keys go in and three remain, because "a" and "same" are equal. The key without a
        // size counts as a request of its own.
        QSet<ImageCacheKey> keys{a, same, half, ImageCacheKey(kId)};
        QCOMPARE(keys.size(), 3);
    }

    // Both reduced keys keep the size and the rectangle. withoutEffectKey() also keeps the opacity
    // of 0.5, while withoutEffectAndAlphaKey() sets it back to 1, so its text ends in "|1".
    void keysWithoutEffects()
    {
        ImageEffectContainer container;
        container.appendWithoutUndo(new SharpenEffect);
        const ImageCacheKey key(kId, container, QSize(10, 20), QRect(1, 2, 3, 4), 0.5);
        const ImageCacheKey plain = key.withoutEffectKey();
        QCOMPARE(plain.hashString(), kId + QStringLiteral("|10|20|1|2|3|4|0.5"));
        QVERIFY(plain.effectHash().isEmpty());
        QVERIFY(plain.effectContainer().effects().isEmpty());
        QCOMPARE(key.withoutEffectAndAlphaKey().hashString(), kId + QStringLiteral("|10|20|1|2|3|4|1"));
        // The key keeps its own copy of the effects.
        container.appendWithoutUndo(new SharpenEffect);
        QCOMPARE(key.effectContainer().effects().size(), 1);
    }

    // Two URLs whose 32-bit hashes collide keep their own pixmaps.
    void linkKeysWithCollidingHashes()
    {
        // Remembers a URL for each hash seen. Among 2,000,000 different URLs a 32-bit hash should
        // give some 460 colliding pairs, and the first is to be expected after roughly 80,000, so
        // the search normally ends early.
        QHash<quint32, QUrl> seen;
        QUrl first;
        QUrl second;
        for (int i = 0; i < 2000000 && first.isEmpty(); ++i) {
            const QUrl url(QStringLiteral("file:///photos/%1.jpg").arg(i));
            const quint32 hash = LinkPixmapCacheKey(Link{url, {}, QSize(400, 300), false}, QSize(100, 75)).hash();
            // The look-up comes before the insert; the other way round each URL would find itself.
            const auto found = seen.constFind(hash);
            if (found != seen.constEnd()) {
                first = found.value();
                second = url;
            }
            seen.insert(hash, url);
        }
        QVERIFY2(!first.isEmpty(), "no colliding pair found");
        const LinkPixmapCacheKey a(Link{first, {}, QSize(400, 300), false}, QSize(100, 75));
        const LinkPixmapCacheKey b(Link{second, {}, QSize(400, 300), false}, QSize(100, 75));
        // Equal hashes with unequal keys are what a hash table has to sort out by comparing the
        // keys themselves. The size of the linked picture belongs to the key too, as the 800 x 600
        // case shows.
        QCOMPARE(a.hash(), b.hash());
        QVERIFY(a != b);
        QVERIFY(a == LinkPixmapCacheKey(Link{first, {}, QSize(400, 300), false}, QSize(100, 75)));
        QVERIFY(a != LinkPixmapCacheKey(Link{first, {}, QSize(800, 600), false}, QSize(100, 75)));

        ImageCache cache;
        QImage red(100, 75, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(100, 75, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        cache.cacheImageAsLinkPixmap(Link{first, {}, QSize(400, 300), false}, red);
        cache.cacheImageAsLinkPixmap(Link{second, {}, QSize(400, 300), false}, blue);
        // Starts as true, so the check for false below proves that the call wrote to it.
        bool scaled = true;
        QCOMPARE(cache.linkPixmap(first, QSize(100, 75), Qt::KeepAspectRatio, &scaled).toImage().pixel(5, 5),
                 QColor(Qt::red).rgb());
        QVERIFY(!scaled);
        QCOMPARE(cache.linkPixmap(second, QSize(100, 75), Qt::KeepAspectRatio).toImage().pixel(5, 5),
                 QColor(Qt::blue).rgb());
    }

    // -- the single-flight table ----------------------------------------------------------

    void secondThreadWaitsForTheFirstOnesValue()
    {
        // lookupOrLock() returns true with the value filled in, or false after reserving the key
        // for the calling thread. A thread that got false has to insert a value or release the
        // key, since others asking for it wait until then.
        LockedCache<QString, int> cache(100);
        std::atomic<int> produced{0};
        QSemaphore reserved;
        int first = 0;
        int second = 0;
        QThread* producer = QThread::create([&] {
            int value = 0;
            if (!cache.lookupOrLock(QStringLiteral("k"), value)) {
                // Lets the second thread ask only once the key is reserved. Without this the
                // waiter might come first and produce the value itself.
                reserved.release();
                // Keeps the key reserved long enough for the other thread to run into it.
                QThread::msleep(150);
                ++produced;
                cache.insertAndRelease(QStringLiteral("k"), 42, 1);
                value = 42;
            }
            first = value;
        });
        QThread* waiter = QThread::create([&] {
            reserved.acquire();
            int value = 0;
            if (!cache.lookupOrLock(QStringLiteral("k"), value)) {
                ++produced;
                cache.insertAndRelease(QStringLiteral("k"), 7, 1);
                value = 7;
            }
            second = value;
        });
        producer->start();
        waiter->start();
        // The time limit turns a deadlock into a failed test instead of a run that hangs.
        QVERIFY(producer->wait(10000));
        QVERIFY(waiter->wait(10000));
        delete producer;
        delete waiter;
        // One production and 42 on both sides: had the waiter not waited, the count would be 2 and
        // its value 7.
        QCOMPARE(produced.load(), 1);
        QCOMPARE(first, 42);
        QCOMPARE(second, 42);
        // No entry for the key may stay behind in the table of locks, or the table would grow with
        // each key used.
        QCOMPARE(cache.keyLockCount(), qsizetype(0));
    }

    // The first thread reserves the key and leaves without a value. The waiter must then wake up
    // and get false from lookupOrLock(), which makes it the new producer, instead of waiting for a
    // value that will not come.
    void producerThatGivesUpHandsOver()
    {
        LockedCache<QString, int> cache(100);
        QSemaphore reserved;
        std::atomic<bool> waiterProduces{false};
        QThread* producer = QThread::create([&] {
            int value = 0;
            QVERIFY(!cache.lookupOrLock(QStringLiteral("k"), value));
            // Leaves the scope without a value: the guard releases the key.
            LockedCache<QString, int>::Reservation reservation(cache, QStringLiteral("k"));
            reserved.release();
            QThread::msleep(150);
        });
        QThread* waiter = QThread::create([&] {
            reserved.acquire();
            int value = 0;
            if (!cache.lookupOrLock(QStringLiteral("k"), value)) {
                waiterProduces = true;
                LockedCache<QString, int>::Reservation reservation(cache, QStringLiteral("k"));
                // Inserting through the guard stores the value and gives up the reservation; the
                // final count of 0 shows that its destructor leaves nothing locked.
                reservation.insert(9, 1);
            }
        });
        producer->start();
        waiter->start();
        QVERIFY(producer->wait(10000));
        QVERIFY(waiter->wait(10000));
        delete producer;
        delete waiter;
        QVERIFY(waiterProduces);
        int value = 0;
        QVERIFY(cache.lookupOrLock(QStringLiteral("k"), value));
        QCOMPARE(value, 9);
        QCOMPARE(cache.keyLockCount(), qsizetype(0));
    }

    // A thread that already holds the key gets false again and does not wait for itself, and the
    // table still holds one lock. Two requests are followed by two releases here, releaseKey() and
    // the insert, before the count is checked.
    void threadAskingForItsOwnKeyDoesNotBlock()
    {
        LockedCache<QString, int> cache(100);
        int value = 0;
        QVERIFY(!cache.lookupOrLock(QStringLiteral("k"), value));
        QVERIFY(!cache.lookupOrLock(QStringLiteral("k"), value));
        QCOMPARE(cache.keyLockCount(), qsizetype(1));
        cache.releaseKey(QStringLiteral("k"));
        cache.insertAndRelease(QStringLiteral("k"), 3, 1);
        QCOMPARE(cache.keyLockCount(), qsizetype(0));
        // Releasing a key nobody fills does nothing.
        cache.releaseKey(QStringLiteral("other"));
        QVERIFY(cache.lookupOrLock(QStringLiteral("k"), value));
        QCOMPARE(value, 3);
    }

    // The loop inserts 10,001 sizes at a cost of 1 each, so one of them has to go. In the second
    // cache five entries cost 50 of 100; the next one asks for 1000 and is booked at 100, which
    // fills the cache and pushes the five out.
    void costsAreCapped()
    {
        ImageCache images;
        for (int i = 0; i <= 10000; ++i)
            images.mImageSizeCache.insertAndRelease(QString::number(i), QSize(i, i), 1);
        QCOMPARE(images.mImageSizeCache.count(), qsizetype(10000));

        LockedCache<int, QByteArray> cache(100);
        for (int i = 0; i < 5; ++i)
            cache.insertAndRelease(i, QByteArray(10, 'x'), 10);
        // Larger than the whole cache: still stored, and everything else makes room.
        cache.insertAndRelease(99, QByteArray(1000, 'y'), 1000);
        QByteArray value;
        QVERIFY(cache.lookup(99, value));
        QCOMPARE(value.size(), 1000);
        QCOMPARE(cache.count(), qsizetype(1));
        QCOMPARE(cache.totalCost(), qsizetype(100));
        QVERIFY(cache.remove(99));
        // The second call finds nothing: the result tells whether an entry was really there.
        QVERIFY(!cache.remove(99));
    }

    // -- pixmaps --------------------------------------------------------------------------

    void pixmapCacheKeepsItsFirstPixmap()
    {
        ImageCache cache;
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const ImageCacheKey key(kId, QSize(8, 8));
        // The returned pixmap is the cached one, not necessarily the one passed in. The blue image
        // comes later under the same key and red is returned, so callers have to use the result.
        QCOMPARE(cache.cacheImageAsPixmap(key, red).toImage().pixel(1, 1), QColor(Qt::red).rgb());
        QCOMPARE(cache.cacheImageAsPixmap(key, blue).toImage().pixel(1, 1), QColor(Qt::red).rgb());
        QCOMPARE(cache.pixmapForKey(key).toImage().pixel(1, 1), QColor(Qt::red).rgb());
        QCOMPARE(cache.pixmapKeys(), QList<ImageCacheKey>{key});

        // Three inputs are refused with a null pixmap and one message each: an empty key, a null
        // image and an empty link. The full log is compared, so the calls above must have stayed
        // silent.
        QVERIFY(cache.cacheImageAsPixmap(ImageCacheKey(), red).isNull());
        QVERIFY(cache.cacheImageAsPixmap(ImageCacheKey(kId), QImage()).isNull());
        QVERIFY(cache.cacheImageAsLinkPixmap(Link(), red).isNull());
        QCOMPARE(sLog, (QStringList{QStringLiteral("cacheImageAsPixmap E1. given hash is empty"),
                                    QStringLiteral("cacheImageAsPixmap E2. can not create pixmap from \"null\" image!"),
                                    QStringLiteral("cacheImageAsLinkPixmap E1. given linkKey is empty")}));
        cache.cleanup();
        QVERIFY(cache.pixmapForKey(key).isNull());
    }

    // Two sizes of one picture are cached. A request for 220 x 220 takes the copy whose width is
    // nearer, 200 and not 800, and scales it to 220 x 165 to keep the ratio. Green or blue shows
    // which copy was used.
    void linkPixmapsAtTheClosestWidth()
    {
        ImageCache cache;
        const QUrl url(QStringLiteral("file:///photos/a.jpg"));
        const Link link{url, QByteArray("bytes"), QSize(800, 600), false};
        QImage small(200, 150, QImage::Format_RGB32);
        small.fill(Qt::green);
        QImage large(800, 600, QImage::Format_RGB32);
        large.fill(Qt::blue);
        cache.cacheImageAsLinkPixmap(link, small);
        cache.cacheImageAsLinkPixmap(link, large);

        bool scaled = false;
        const QPixmap near = cache.linkPixmap(url, QSize(220, 220), Qt::KeepAspectRatio, &scaled);
        QCOMPARE(near.size(), QSize(220, 165));
        QCOMPARE(near.toImage().pixel(3, 3), QColor(Qt::green).rgb());
        QVERIFY(scaled);
        const QPixmap exact = cache.linkPixmap(url, QSize(800, 600), Qt::KeepAspectRatio, &scaled);
        QCOMPARE(exact.size(), QSize(800, 600));
        QCOMPARE(exact.toImage().pixel(3, 3), QColor(Qt::blue).rgb());
        QVERIFY(!scaled);
        // Set to true beforehand to show that a miss also writes the flag.
        scaled = true;
        QVERIFY(cache.linkPixmap(QUrl(QStringLiteral("file:///other.jpg")), QSize(800, 600), Qt::KeepAspectRatio, &scaled).isNull());
        QVERIFY(!scaled);

        // The link itself is cached next to its pixmaps, at a cost of its byte count. Removing the
        // link must clear both, which the two look-ups below check.
        cache.mLinkCache.insertAndRelease(url, link, link.data.size());
        cache.removeImageAsLinkPixmap(link);
        QVERIFY(cache.linkPixmap(url, QSize(800, 600), Qt::KeepAspectRatio).isNull());
        Link cached;
        QVERIFY(!cache.mLinkCache.lookup(url, cached));
    }

    void svgRenderers()
    {
        const QString path = mDir->filePath(QStringLiteral("shape.svg"));
        const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\"/></svg>");
        QVERIFY(writeBytes(path, svg));
        QSvgRenderer* gui = ImageHelper::cachedSvgRendererFromFile(path);
        QVERIFY(gui);
        QVERIFY(gui->isValid());
        // The second call takes the cached renderer without reading the file again.
        QVERIFY(QFile::remove(path));
        QCOMPARE(ImageHelper::cachedSvgRendererFromFile(path), gui);
        // The file is written again because the worker thread has no renderer yet and has to read
        // it.
        QVERIFY(writeBytes(path, svg));

        QSvgRenderer* worker = nullptr;
        QSvgRenderer* workerAgain = nullptr;
        // Starts as a non-null value that is not dereferenced, so a null at the end proves that
        // the thread stored the result of the failed call.
        QSvgRenderer* missing = reinterpret_cast<QSvgRenderer*>(1);
        bool workerValid = false;
        QThread* thread = QThread::create([&] {
            worker = ImageHelper::cachedSvgRendererFromFile(path);
            workerAgain = ImageHelper::cachedSvgRendererFromFile(path);
            // A renderer is a QObject and belongs to the thread that made it, so each thread needs
            // its own. This is checked inside the thread; after its end the pointers are merely
            // compared as addresses, since the objects may be gone.
            workerValid = worker && worker->isValid() && worker->thread() == QThread::currentThread();
            missing = ImageHelper::cachedSvgRendererFromFile(mDir->filePath(QStringLiteral("none.svg")));
        });
        thread->start();
        QVERIFY(thread->wait(10000));
        delete thread;
        QVERIFY(worker && worker != gui);
        QCOMPARE(workerAgain, worker);
        QVERIFY(workerValid);
        QVERIFY(!missing);
        QVERIFY(!ImageHelper::cachedSvgRendererFromFile(mDir->filePath(QStringLiteral("none.svg"))));

        ImageCache cache;
        QVERIFY(!cache.cacheSvgRenderer(QString(), svg));
        QVERIFY(!cache.cacheSvgRenderer(QStringLiteral("k"), QByteArray()));
        QSvgRenderer* made = cache.cacheSvgRenderer(QStringLiteral("k"), svg);
        QVERIFY(made);
        // The key decides: the second call carries other data and still gets the first renderer.
        QCOMPARE(cache.cacheSvgRenderer(QStringLiteral("k"), "<svg/>"), made);
        QCOMPARE(cache.svgRendererForKey(QStringLiteral("k")), made);
    }

    // -- records --------------------------------------------------------------------------

    void fileHashInfo()
    {
        const QString path = mDir->filePath(QStringLiteral("print.pdf"));
        QVERIFY(writeBytes(path, QByteArray("%PDF-1.6 some bytes\n")));
        // The system's md5sum gives a digest computed independently of the code under test. It
        // prints the digest, blanks and the path, so the first field is taken.
        QProcess md5sum;
        md5sum.start(QStringLiteral("md5sum"), {path});
        QVERIFY(md5sum.waitForFinished(10000));
        const QString digest = QString::fromLatin1(md5sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);

        FileHashInfo info;
        info.filePath = path;
        QVERIFY(info.calculateHashAndSize());
        QCOMPARE(info.hash, digest);
        QCOMPARE(info.size, qint64(20));
        QVERIFY(info.deleteFile());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!info.deleteFile());
        // A missing file changes nothing; an empty one is no print file, though it has a digest.
        QVERIFY(!info.calculateHashAndSize());
        QCOMPARE(info.hash, digest);
        QVERIFY(writeBytes(path, QByteArray()));
        QVERIFY(!info.calculateHashAndSize());
        // The call returned false but still wrote its fields, unlike the call for the missing
        // file, which left the old hash in place. Callers have to go by the return value.
        QCOMPARE(info.size, qint64(0));
        QCOMPARE(info.hash, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void emptyImageHashProvider()
    {
        // Hands out the ids in turn and starts over after the last, so the fourth call gives "a"
        // again. A provider without ids returns an empty string.
        EmptyImageHashProvider provider({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QStringList got;
        for (int i = 0; i < 4; ++i)
            got << provider.next();
        QCOMPARE(got, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
        EmptyImageHashProvider none;
        QVERIFY(none.next().isEmpty());
        // An unknown id gives an empty link with an invalid size, so a caller can tell it from a
        // placeholder by its URL.
        QVERIFY(ImageManager::_cache.emptyImageLink(QStringLiteral("x")).url.isEmpty());
        QCOMPARE(ImageManager::_cache.emptyImageLink(QStringLiteral("x")).size, QSize(-1, -1));
    }

    // A placeholder's id is the hash of its own data, as for a normal picture, so changing a
    // drawing changes its id. The file names are collected in a set to show that no two ids lead
    // to the same drawing.
    void placeholderDrawings()
    {
        const QList<QString> ids = ImageManager::_cache.emptyImageHashes();
        QCOMPARE(ids.size(), 25);
        QSet<QString> names;
        for (const QString& id : ids) {
            QVERIFY(ImageManager::_cache.isEmptyImageHash(id));
            const Link link = ImageManager::_cache.emptyImageLink(id);
            QCOMPARE(createHash(link.data), id);
            QVERIFY(ImageHelper::isSvgImageData(link.data));
            QCOMPARE(link.size, QSize(400, 300));
            QVERIFY(!link.isPreview);
            // Half of 400 x 300 on both sides, so the drawing keeps its proportions.
            const QImage drawn = ImageHelper::scaledImageFromImageData(link.data, QSize(200, 150));
            QCOMPARE(drawn.size(), QSize(200, 150));
            names.insert(QFileInfo(link.url.toLocalFile()).fileName());
        }
        QCOMPARE(names.size(), 25);
        QVERIFY(names.contains(QStringLiteral("001.svg")) && names.contains(QStringLiteral("025.svg")));
        // Every drawing is its own: 25 distinct ids.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 25);
    }

    // -- automatic enhancement --------------------------------------------------------------

    void automaticBrightness_data()
    {
        QTest::addColumn<BrightnessEnhance>("record");
        QTest::addColumn<QImage>("input");
        QTest::addColumn<QString>("expected");

        QImage grey(40, 30, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        QImage flat(40, 30, QImage::Format_RGB32);
        // A ramp from 100 to 139 across the width uses a narrow band of the greys, which leaves
        // autocorrection room to stretch it.
        for (int x = 0; x < flat.width(); ++x)
            for (int y = 0; y < flat.height(); ++y)
                flat.setPixel(x, y, qRgb(100 + x, 100 + x, 100 + x));
        QImage muted(40, 30, QImage::Format_RGB32);
        muted.fill(qRgb(150, 120, 120));

        BrightnessEnhance defaults;
        // The default record already lightens, so a neutral one needs its brightness set to 0. The
        // next two records start from this one and change a single value each, which ties the
        // effect to that value.
        BrightnessEnhance nothing;
        nothing.brightness = 0;
        BrightnessEnhance autocorrect = nothing;
        autocorrect.autocorrection = true;
        BrightnessEnhance saturated = nothing;
        saturated.saturation = 100;

        QTest::newRow("the default brightness lightens") << defaults << grey << "brighter";
        QTest::newRow("all values neutral") << nothing << grey << "unchanged";
        QTest::newRow("autocorrection stretches the range") << autocorrect << flat << "stretched";
        QTest::newRow("saturation") << saturated << muted << "saturated";
    }

    void automaticBrightness()
    {
        QFETCH(BrightnessEnhance, record);
        QFETCH(QImage, input);
        QFETCH(QString, expected);
        QImage image = input;
        const QImage result = ImageHelper::automaticBrightness(image, record);
        QCOMPARE(result.size(), input.size());
        const QRgb centre = result.pixel(20, 15);
        if (expected == QLatin1String("brighter")) {
            // Gamma 1.182 takes 128 to about 142.
            QVERIFY2(qAbs(qGray(centre) - 142) <= 3, qPrintable(QString::number(qGray(centre))));
        } else if (expected == QLatin1String("unchanged")) {
            // Neutral values must not move a pixel, not even by rounding.
            QCOMPARE(meanDifference(result, input), 0.0);
        } else if (expected == QLatin1String("stretched")) {
            // The ramp from 100 to 139 must now reach from nearly black to nearly white.
            QVERIFY(qGray(result.pixel(0, 15)) < 10);
            QVERIFY(qGray(result.pixel(39, 15)) > 245);
        } else {
            // Red and green are 30 apart in the input, 150 against 120. More saturation has to
            // widen that by at least half.
            const int spread = qRed(centre) - qGreen(centre);
            QVERIFY2(spread > 45, qPrintable(QString::number(spread)));
        }
        // The caller's image is left as it was.
        QCOMPARE(image, input);
    }

    void automaticEnhance()
    {
        // A soft edge from dark to light grows an overshoot on both sides when sharpened.
        QImage edge(60, 20, QImage::Format_RGB32);
        for (int x = 0; x < edge.width(); ++x)
            for (int y = 0; y < edge.height(); ++y)
                edge.setPixel(x, y, x < 30 ? qRgb(80, 80, 80) : qRgb(170, 170, 170));
        // Halving the size and doubling it again turns the hard step at x = 30 into a short ramp,
        // which is what the sharpening works on.
        edge = edge.scaled(30, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .scaled(60, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage image = edge;
        const QImage sharpened = ImageHelper::automaticEnhance(image, SharpenEnhance());
        QCOMPARE(sharpened.size(), edge.size());
        int darkest = 255;
        int lightest = 0;
        // Looks at ten pixels on either side of the edge. The flat parts are 80 and 170, so values
        // below 78 and above 172 can only come from an overshoot.
        for (int x = 20; x < 40; ++x) {
            darkest = qMin(darkest, qGray(sharpened.pixel(x, 10)));
            lightest = qMax(lightest, qGray(sharpened.pixel(x, 10)));
        }
        QVERIFY2(darkest < 78 && lightest > 172, qPrintable(QStringLiteral("%1 %2").arg(darkest).arg(lightest)));
        // Far from the edge nothing moves.
        QVERIFY(near(sharpened.pixel(2, 10), edge.pixel(2, 10), 2));

        // Nothing to work on: nothing comes back.
        QImage none;
        QVERIFY(ImageHelper::automaticEnhance(none, SharpenEnhance()).isNull());
        QVERIFY(ImageHelper::automaticBrightness(none, BrightnessEnhance()).isNull());
    }

    // -- image helper ---------------------------------------------------------------------

    void formats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("svg");
        QTest::addColumn<QString>("format");

        QImage carrying = quadrants(QSize(8, 8));
        // Puts "<svg" into a PNG's text. Telling the format by searching the bytes for that tag
        // would take this picture for a drawing.
        carrying.setText(QStringLiteral("Comment"), QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
        QByteArray lzw;
        {
            QBuffer buffer(&lzw);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "tiff");
            // For Qt's TIFF writer a compression of 1 means LZW.
            writer.setCompression(1);
            writer.write(quadrants(QSize(8, 8)));
        }
        QTest::newRow("png") << encoded(quadrants(QSize(8, 8)), "PNG") << true << false << "png";
        QTest::newRow("jpeg") << encoded(quadrants(QSize(8, 8)), "JPG") << true << false << "jpeg";
        QTest::newRow("png carrying <svg") << encoded(carrying, "PNG") << true << false << "png";
        // Format and validity are separate answers: these files are named "tiff" in any case.
        // Compressions 6 and 7 are refused in little-endian files, while 5 passes, and so does 7
        // in a big-endian file.
        QTest::newRow("tiff little-endian compression 7") << tinyTiff(false, 7) << false << false << "tiff";
        QTest::newRow("tiff little-endian compression 6") << tinyTiff(false, 6) << false << false << "tiff";
        QTest::newRow("tiff little-endian compression 5") << tinyTiff(false, 5) << true << false << "tiff";
        QTest::newRow("tiff big-endian compression 7") << tinyTiff(true, 7) << true << false << "tiff";
        QTest::newRow("tiff written with LZW") << lzw << true << false << "tiff";
        // Twelve bytes end inside the directory entry, before its value. The check must cope with
        // reading past the end, and without a compression to object to it lets the file pass.
        QTest::newRow("tiff directory past the end") << tinyTiff(false, 7).left(12) << true << false << "tiff";
        QTest::newRow("svg") << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>")
                             << true << true << "svg";
        // An svg element further inside is not enough; it has to be the root.
        QTest::newRow("xml with root html") << QByteArray("<html><svg/></html>") << false << false << "";
        QTest::newRow("garbage") << QByteArray("not an image at all") << false << false << "";
        QTest::newRow("empty") << QByteArray() << false << false << "";
    }

    void formats()
    {
        QFETCH(QByteArray, bytes);
        // QTEST compares the result with the column of the given name in the current row.
        QTEST(ImageHelper::isValidImageData(bytes), "valid");
        QTEST(ImageHelper::isSvgImageData(bytes), "svg");
        QTEST(ImageHelper::imageFormat(bytes), "format");
    }

    // Pictures that can never be shown are no images: larger than the decoder may allocate, an
    // SVG its renderer cannot read, a photo cut short. Whole ones of each kind stay valid.
    void undecodablePicturesAreNotValid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");

        QImage noise(400, 300, QImage::Format_RGB32);
        QRandomGenerator generator(11);
        // Random pixels compress badly, so the JPEG is large and a cut at 5000 bytes falls well
        // inside the picture. The fixed seed gives the same bytes in each run.
        for (int y = 0; y < noise.height(); ++y)
            generator.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
        const QByteArray jpeg = encoded(noise, "JPG", 90);
        QByteArray progressive;
        {
            QBuffer buffer(&progressive);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "JPG");
            // A progressive file stores the whole picture in several passes of growing detail. Cut
            // short it can still yield a blurred picture, so completeness has to be judged from
            // the data and not from the decoder's success.
            writer.setProgressiveScanWrite(true);
            writer.write(noise);
        }
        const QByteArray withThumbnail = jpegWithExif(noise, 1, quadrants(QSize(160, 120)));
        QByteArray gif("GIF89a\xff\xff\xff\xff\x00\x00\x00"
                       "\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b",
                       13 + 10 + 6 + 1);

        // At four bytes a pixel this would take 40 GB, from a file of about 100 bytes.
        QTest::newRow("png declaring 100000 x 100000 in 100 bytes") << claimedPng(100000, 100000) << false;
        QTest::newRow("gif declaring 65535 x 65535") << gif << false;
        QTest::newRow("svg of 1000000 x 1000000")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000000\" height=\"1000000\"/>") << false;
        // Each entity repeats the one before it 16 times, so "&d;" stands for 16 x 16 x 16 x 16 =
        // 65,536 letters out of a few hundred bytes.
        QTest::newRow("svg with nested entities")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><text>&d;</text></svg>")
            << false;
        QTest::newRow("svg of 4 x 4") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>")
                                      << true;
        QTest::newRow("whole jpeg") << jpeg << true;
        QTest::newRow("jpeg cut to its first 5000 bytes") << jpeg.left(5000) << false;
        // The last two bytes are the end marker. The picture data is complete without them, but
        // the file still counts as cut.
        QTest::newRow("jpeg without its end marker") << jpeg.left(jpeg.size() - 2) << false;
        QTest::newRow("jpeg with bytes after its end") << jpeg + QByteArray(100, '\x55') << true;
        QTest::newRow("whole progressive jpeg") << progressive << true;
        QTest::newRow("progressive jpeg cut short") << progressive.left(progressive.size() * 2 / 3) << false;
        QTest::newRow("jpeg with an exif thumbnail") << withThumbnail << true;
        // The thumbnail is a JPEG inside the JPEG and has an end marker of its own. The cut file
        // therefore ends like a whole one, though the main picture is missing; a search for the
        // first marker would be fooled.
        QTest::newRow("jpeg cut just after its exif thumbnail") << withThumbnail.left(withThumbnail.indexOf("\xff\xd9") + 2)
                                                               << false;
    }

    void undecodablePicturesAreNotValid()
    {
        QFETCH(QByteArray, bytes);
        QTEST(ImageHelper::isValidImageData(bytes), "valid");
        // For JPEG data the completeness check has to agree with the overall verdict, so the same
        // column serves both.
        if (ImageHelper::imageFormat(bytes) == QLatin1String("jpeg"))
            QTEST(ImageHelper::isCompleteJpegData(bytes), "valid");
    }

    // A picture whose header claims more than its bytes can hold fails like bytes that do not
    // decode, quickly; pictures that hold what they claim decode, however well they compress.
    void claimedPicturesDecodeOnlyWhenTheDataHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("decoded");

        QTest::newRow("png claiming 60000 x 60000") << claimedPng(60000, 60000) << QSize();
        QTest::newRow("png claiming 5000 x 5000 in a few bytes") << claimedPng(5000, 5000) << QSize();
        // A row of width 5 takes 16 bytes, so the header asks for 268,435,392 bytes of pixels
        // while 64 are there. The negative height means that rows run from the top down.
        QTest::newRow("bitmap of 16.7 million rows holding four") << bitmap(5, -16777212, 4) << QSize();
        QTest::newRow("bitmap cut before its last row") << bitmap(40, 30, 29) << QSize();
        QTest::newRow("whole bitmap") << bitmap(40, 30, 30) << QSize(40, 30);
        // One byte short of the full length, but no pixel is missing, so it must decode. The
        // reported height is positive although the header's is not.
        QTest::newRow("bitmap whose last row lacks padding") << bitmap(41, -30, 30, true) << QSize(41, 30);
        // Nine million white pixels shrink to a very small file. A plain limit on the ratio of
        // claimed to stored bytes would wrongly refuse it.
        QImage plain(3000, 3000, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QTest::newRow("plain 9-megapixel png") << encoded(plain, "PNG") << QSize(3000, 3000);
    }

    void claimedPicturesDecodeOnlyWhenTheDataHoldsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, decoded);
        // A null image reports its size as 0 x 0, while the invalid QSize() in the table is -1 x
        // -1, hence the translation.
        QCOMPARE(ImageHelper::imageFromData(bytes).size(), decoded.isValid() ? decoded : QSize(0, 0));
        QCOMPARE(ImageHelper::scaledImageFromImageData(bytes, QSize(64, 64)).isNull(), !decoded.isValid());
        if (decoded.isValid())
            QCOMPARE(ImageHelper::imageSize(bytes), decoded);
    }

    // The size comes from the header alone, so it is available even for a picture that will not
    // decode.
    void claimedSizesAreStillReported()
    {
        QCOMPARE(ImageHelper::imageSize(claimedPng(60000, 60000)), QSize(60000, 60000));
        QCOMPARE(ImageHelper::imageSizeViaReader(claimedPng(2, 2)), QSize(2, 2));
    }

    // The reader's flags and the EXIF block's orientation name the same turns.
    void orientationTransforms_data()
    {
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::newRow(qPrintable(QString::number(orientation))) << orientation;
    }

    // Orientations 5 to 8 include a quarter turn and swap the sides, so 40 x 30 is reported as 30
    // x 40; 1 to 4 keep them.
    void orientationTransforms()
    {
        QFETCH(int, orientation);
        const QByteArray jpeg = jpegWithExif(quadrants(QSize(40, 30)), orientation);
        QCOMPARE(ImageHelper::orientationTransform(jpeg), QExifImageHeader().transformFromOrientation(quint16(orientation)));
        QCOMPARE(ImageHelper::imageSize(jpeg), orientation >= 5 ? QSize(30, 40) : QSize(40, 30));
    }

    // A photo stored sideways with orientation 6 measures and decodes upright, turned once.
    void orientedJpeg()
    {
        const QImage stored = quadrants(QSize(400, 300));
        const QByteArray jpeg = jpegWithExif(stored, 6);
        QCOMPARE(ImageHelper::imageSizeViaReader(jpeg), QSize(300, 400));
        QCOMPARE(ImageHelper::imageSize(jpeg), QSize(300, 400));
        QTransform quarter;
        // With y pointing down, a positive angle turns clockwise.
        quarter.rotate(90);
        QCOMPARE(ImageHelper::orientationTransform(jpeg), quarter);
        QVERIFY(ImageHelper::orientationTransform(encoded(stored, "JPG")).isIdentity());

        QSize full;
        // The last argument receives the upright size of the whole photo, independent of the size
        // asked for.
        const QImage upright = ImageHelper::scaledImageFromImageData(jpeg, QSize(150, 200), QRect(), nullptr, &full);
        QCOMPARE(full, QSize(300, 400));
        QCOMPARE(upright.size(), QSize(150, 200));
        // Red was top-left when stored; a quarter turn clockwise puts it top-right.
        QVERIFY(near(upright.pixel(130, 20), qRgb(255, 0, 0)));
        // After the turn and halving to 150 x 200, red covers x from 75 and y below 100, blue x
        // below 75 and y from 100. A second turn would move both to other corners and fail these
        // checks.
        QVERIFY(near(upright.pixel(20, 180), qRgb(0, 0, 255)));
        QVERIFY(near(upright.pixel(20, 20), qRgb(255, 255, 255)));

        // An invalid size asks for the picture in its full size; the turn still has to be applied.
        const QImage whole = ImageHelper::scaledImageFromImageData(jpeg, QSize());
        QCOMPARE(whole.size(), QSize(300, 400));
        QVERIFY(near(whole.pixel(280, 20), qRgb(255, 0, 0)));
        QVERIFY(!sLog.contains(QStringLiteral("transformatino error")));

        // Registered sizes are upright too.
        QString id;
        QSize size;
        QVERIFY(ImageManager::prepareImageInfo(jpeg, &id, &size));
        QCOMPARE(size, QSize(300, 400));
        // The registry's decoding turns it once as well.
        ImageManager manager(nullptr);
        // The bytes are handed over together with a key built from the id that prepareImageInfo()
        // returned.
        const QImage fromManager = manager.image(ImageCacheKey(id, QSize(150, 200)), jpeg);
        QCOMPARE(fromManager.size(), QSize(150, 200));
        QVERIFY(near(fromManager.pixel(130, 20), qRgb(255, 0, 0)));
        QCOMPARE(manager.image(ImageCacheKey(id), jpeg).size(), QSize(300, 400));
        QCOMPARE(manager.imageSize(id), QSize(300, 400));
        // Takes the size back out of the cache shared by the tests. The second call returns false
        // because nothing is left to remove.
        QVERIFY(ImageManager::removeCachedImageSize(id));
        QVERIFY(!ImageManager::removeCachedImageSize(id));
    }

    void clippedDecode()
    {
        const QImage photo = gradient(QSize(2000, 1500));
        const QByteArray jpeg = encoded(photo, "JPG", 95);
        // The part (50, 50, 50 x 50) of the photo scaled to 200 x 150 is the file's 500 x 500 at (500, 500).
        const QImage part = ImageHelper::scaledImageFromImageData(jpeg, QSize(200, 150), QRect(50, 50, 50, 50));
        QCOMPARE(part.size(), QSize(50, 50));
        // The reference takes the other way round: cut first, then scaled from 500 to 50. The
        // decoder may scale differently and JPEG loses a little, so the mean difference may go up
        // to 4 of 255.
        const QImage expected = photo.copy(500, 500, 500, 500).scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(part, expected) < 4, qPrintable(QString::number(meanDifference(part, expected))));

        // Turned photos are decoded whole at the size and cut after turning.
        const QByteArray turned = jpegWithExif(gradient(QSize(400, 300)), 6);
        // The rectangle is meant in the upright picture of 300 x 400, not in the stored one of 400
        // x 300.
        const QImage turnedPart = ImageHelper::scaledImageFromImageData(turned, QSize(300, 400), QRect(10, 20, 30, 40));
        QCOMPARE(turnedPart.size(), QSize(30, 40));
    }

    // The photo is red and its embedded thumbnail green, so the colour tells which of them the
    // result was made from.
    void thumbnails()
    {
        QImage red(600, 400, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage green(160, 120, QImage::Format_RGB32);
        green.fill(Qt::green);
        const QImage fromExif = ImageHelper::thumbnailFromImageData(jpegWithExif(red, 1, green), QSize(80, 60));
        QCOMPARE(fromExif.size(), QSize(80, 60));
        QVERIFY(near(fromExif.pixel(40, 30), qRgb(0, 255, 0)));

        // An empty size falls back to 300 x 300, and the 600 x 400 photo is stretched to that
        // square instead of keeping its ratio.
        const QImage decoded = ImageHelper::thumbnailFromImageData(encoded(red, "JPG"), QSize(0, 0));
        QCOMPARE(decoded.size(), QSize(300, 300));
        QVERIFY(near(decoded.pixel(150, 150), qRgb(255, 0, 0)));
        QCOMPARE(ImageHelper::thumbnailFromImageData(encoded(red, "PNG"), QSize(30, 20)).size(), QSize(30, 20));
        QVERIFY(ImageHelper::thumbnailFromImageData(QByteArray("nothing"), QSize(30, 20)).isNull());
    }

    void scaledImageFromImage()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        // One side of 0 is enough to refuse the call; it returns a null image and logs its
        // arguments.
        QVERIFY(ImageHelper::scaledImageFromImage(image, QSize(0, 10)).isNull());
        QCOMPARE(sLog.last(), QStringLiteral("ImageHelper::scaledImageFromImage(QImage(QSize(10, 10)), QSize(0, 10)) input error!"));
        // The rectangle applies after scaling: 5 x 5 pixels are cut from the result of 40 x 20,
        // not from the source of 10 x 10.
        QCOMPARE(ImageHelper::scaledImageFromImage(image, QSize(40, 20), QRect(0, 0, 5, 5)).size(), QSize(5, 5));
        QCOMPARE(ImageHelper::scaledImageFromImage(image, QSize(40, 20)).size(), QSize(40, 20));
        // The width limits the fit: 220 x 600 / 800 = 165.
        QCOMPARE(ImageHelper::fittingSize(QSize(220, 220), QSize(800, 600), Qt::KeepAspectRatio), QSize(220, 165));
    }

    // Values outside 0 to 1 are brought to the nearer end. Half of 255 is 127.5, so the test
    // allows a difference of 1 for either way of rounding.
    void imageWithAlpha_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<int>("expected");
        QTest::newRow("1.7 as 1") << 1.7 << 255;
        QTest::newRow("1") << 1.0 << 255;
        QTest::newRow("0.5") << 0.5 << 127;
        QTest::newRow("-0.2 as 0") << -0.2 << 0;
    }

    void imageWithAlpha()
    {
        QFETCH(double, alpha);
        QFETCH(int, expected);
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QImage result = ImageHelper::imageWithAlpha(image, alpha);
        QCOMPARE(result.size(), image.size());
        // The source has no alpha channel, so the result has to be in another format to carry the
        // opacity.
        QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(qAbs(qAlpha(result.pixel(3, 2)) - expected) <= 1);
    }

    void stretchedImage()
    {
        // Margins of -1 are half the image: four corner quadrants, no edge or centre.
        const QImage source = quadrants(QSize(200, 100));
        // The target of 40 x 20 and the factor 10 give 400 x 200 pixels. The corner quadrants then
        // meet in the middle, as in the source.
        const QImage frame = ImageHelper::stretchedImage(source, QMargins(-1, -1, -1, -1), QRectF(0, 0, 40, 20), 10, 10, false);
        QCOMPARE(frame.size(), QSize(400, 200));
        QVERIFY(near(frame.pixel(10, 10), qRgb(255, 0, 0)));
        QVERIFY(near(frame.pixel(390, 190), qRgb(0, 0, 255)));
        QVERIFY(near(frame.pixel(390, 10), qRgb(255, 255, 255)));

        // A frame with a centre: doubled in size, the centre drawn or left out.
        QImage framed(100, 100, QImage::Format_ARGB32_Premultiplied);
        framed.fill(Qt::black);
        // The painter is a temporary and ends with this statement, so painting is finished before
        // the image is read.
        QPainter(&framed).fillRect(20, 20, 60, 60, Qt::green);
        const QImage withCentre = ImageHelper::stretchedImage(framed, QMargins(20, 20, 20, 20), QRectF(0, 0, 100, 100), 1, 2, false);
        QCOMPARE(withCentre.size(), QSize(200, 200));
        QVERIFY(near(withCentre.pixel(100, 100), qRgb(0, 255, 0)));
        QVERIFY(near(withCentre.pixel(10, 100), qRgb(0, 0, 0)));
        // With the last argument true the centre stays transparent while the border at (10, 100)
        // is drawn as before.
        const QImage hollow = ImageHelper::stretchedImage(framed, QMargins(20, 20, 20, 20), QRectF(0, 0, 100, 100), 1, 2, true);
        QCOMPARE(qAlpha(hollow.pixel(100, 100)), 0);
        QVERIFY(near(hollow.pixel(10, 100), qRgb(0, 0, 0)));
        QVERIFY(ImageHelper::stretchedImage(QImage(), QMargins(), QRectF(0, 0, 10, 10), 1, 1, false).isNull());

        // A target away from the origin gives the same frame.
        const QImage moved = ImageHelper::stretchedImage(framed, QMargins(20, 20, 20, 20), QRectF(-50, -30, 100, 100), 1, 2, false);
        QCOMPARE(moved, withCentre);
    }

    void convertToSRgb()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QImage untouched = image;
        // An image without a colour space is left alone and causes no message, which the empty log
        // shows.
        ImageHelper::convertToSRgb(kId, untouched);
        QVERIFY(sLog.isEmpty());
        // This only labels the pixels as Display P3 and does not change them, so there is
        // something to convert. The conversion works on the passed image in place.
        image.setColorSpace(QColorSpace::DisplayP3);
        ImageHelper::convertToSRgb(kId, image);
        QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        QVERIFY(sLog.last().startsWith(QStringLiteral("Converting image with imageHash:")));
    }

private:
    // Deletes the directory and its files when the test object goes, so single tests may leave
    // files behind.
    QScopedPointer<QTemporaryDir> mDir;
};

QTEST_MAIN(TestImageCache)

#include "tst_imagecache.moc"
