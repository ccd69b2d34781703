/*
 * Tests QExifImageHeader from both sides: Tiff and segment build input bytes without using the
 * class, and directoryAt takes the blocks it writes apart again. Most tests start from sampleBlock
 * or a small Tiff, feed it through readBlock or a JPEG stream, and compare values, sizes or raw
 * bytes. CountingDevice shows how much a load or save touches. The tests share a temporary folder
 * made in initTestCase and a message log emptied before each test. Started with --helper, the same
 * program instead performs one save and exits, which the locked-folder test uses under another
 * user.
 */
#include <QtTest>

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include "images/QExifImageHeader.h"

#include "TestSupport.h"

using Tag = QExifImageHeader::ImageTag;
using ExifTag = QExifImageHeader::ExifExtendedTag;
using GpsTag = QExifImageHeader::GpsTag;

namespace {

// ---- blocks written by hand ---------------------------------------------------------------

struct Entry {
    // One directory entry before layout. Tiff::directory takes field when it is set and otherwise
    // decides from the size of data whether the bytes go inline or behind the directory. Count is
    // the number of elements, not bytes, and nothing checks it against data, so tests can make the
    // two disagree.
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    QByteArray data;                // encoded elements; inline when at most four bytes
    std::optional<quint32> field;   // a value field given as it stands (offsets, bad entries)
};

// Positions inside the block, handed back by Tiff::directory so that pointers and offsets can be
// patched with put32 once their targets exist.
struct Directory {
    quint32 start = 0;
    QHash<quint16, quint32> fields; // where each entry's value field is
    quint32 next = 0;               // where the next-directory offset is
};

// A TIFF block in either byte order: directories are appended with their data right after them,
// and offsets are patched in once the target is known.
class Tiff
{
public:
    // Writes the eight-byte header. Its offset is fixed at 8, so the first directory has to be
    // added straight after construction to become IFD0. The identifier can be changed to make a
    // header that must be refused.
    explicit Tiff(bool bigEndian = false, quint16 identifier = 42)
        : mBig(bigEndian)
    {
        bytes = bigEndian ? "MM" : "II";
        bytes += u16(identifier) + u32(8);
    }

    // Encodes in the block's own byte order. With bigEndian set, 2 becomes 00 02, otherwise 02 00.
    QByteArray u16(quint16 value) const
    {
        QByteArray out(2, '\0');
        mBig ? qToBigEndian(value, out.data()) : qToLittleEndian(value, out.data());
        return out;
    }

    QByteArray u32(quint32 value) const
    {
        QByteArray out(4, '\0');
        mBig ? qToBigEndian(value, out.data()) : qToLittleEndian(value, out.data());
        return out;
    }

    // Count is the number of values: two shorts give count 2 and four data bytes, which still fit
    // inline, while three give six bytes and go behind the directory.
    Entry shorts(quint16 tag, const QList<quint16>& values) const
    {
        QByteArray data;
        for (quint16 value : values)
            data += u16(value);
        return Entry{tag, QExifValue::Short, quint32(values.size()), data, {}};
    }

    // The type can be replaced because signed longs share the four-byte encoding: quint32(-2) with
    // type SignedLong is read back as -2.
    Entry longs(quint16 tag, const QList<quint32>& values, quint16 type = QExifValue::Long) const
    {
        QByteArray data;
        for (quint32 value : values)
            data += u32(value);
        return Entry{tag, type, quint32(values.size()), data, {}};
    }

    // Each value is a numerator followed by a denominator, eight bytes together, so even a single
    // rational is stored out of line.
    Entry rationals(quint16 tag, const QList<QPair<quint32, quint32>>& values) const
    {
        QByteArray data;
        for (const auto& value : values)
            data += u32(value.first) + u32(value.second);
        return Entry{tag, QExifValue::Rational, quint32(values.size()), data, {}};
    }

    // The caller supplies the terminating NUL and it is counted; none is added here. That lets a
    // test pass text with several NULs or with one in the middle.
    static Entry ascii(quint16 tag, const QByteArray& textWithNul)
    {
        return Entry{tag, QExifValue::Ascii, quint32(textWithNul.size()), textWithNul, {}};
    }

    static Entry undefined(quint16 tag, const QByteArray& bytes)
    {
        return Entry{tag, QExifValue::Undefined, quint32(bytes.size()), bytes, {}};
    }

    // Puts the number into the value field as it stands. Used for offsets that are patched later,
    // with 0 as a placeholder, and for entries whose type, count or offset is meant to be wrong.
    static Entry raw(quint16 tag, quint16 type, quint32 count, quint32 field)
    {
        return Entry{tag, type, count, QByteArray(), field};
    }

    // Appends a directory and then its out-of-line data, and returns where its fields are. Nothing
    // is sorted or aligned: entries keep the order given, and data may start at an odd offset.
    Directory directory(const QList<Entry>& entries, quint32 next = 0)
    {
        Directory dir;
        dir.start = quint32(bytes.size());
        bytes += u16(quint16(entries.size()));
        // First byte after the directory: two for the count, twelve per entry and four for the
        // next offset. Three entries at offset 8 give 8 + 2 + 36 + 4 = 50.
        quint32 data = dir.start + 2 + 12 * quint32(entries.size()) + 4;
        QByteArray outOfLine;
        for (const Entry& entry : entries) {
            bytes += u16(entry.tag) + u16(entry.type) + u32(entry.count);
            // At this point the entry's tag, type and count, eight bytes, are written, so the
            // block's end is the position of the value field. If a tag is repeated, the position
            // of the last one is kept.
            dir.fields.insert(entry.tag, quint32(bytes.size()));
            if (entry.field) {
                bytes += u32(*entry.field);
            } else if (entry.data.size() <= 4) {
                // Short data is padded on the right, so a single big-endian short 2 fills the
                // field as 00 02 00 00. Padding on the left would move the value out of place.
                bytes += entry.data.leftJustified(4, '\0');
            } else {
                // The offset written here is where this entry's bytes will land once outOfLine is
                // appended; data and outOfLine have to grow by the same amount for later entries
                // to stay right.
                bytes += u32(data);
                data += quint32(entry.data.size());
                outOfLine += entry.data;
            }
        }
        // Recorded before the offset is written, so it points at the four bytes that link to the
        // following directory.
        dir.next = quint32(bytes.size());
        bytes += u32(next) + outOfLine;
        return dir;
    }

    // Overwrites four existing bytes in the block's byte order. The block keeps its length, so
    // positions taken earlier stay valid.
    void put32(quint32 at, quint32 value)
    {
        bytes.replace(at, 4, u32(value));
    }

    // Where the next directory or data will start. Patch a pointer with it before appending the
    // target; afterwards it already points behind the target.
    quint32 end() const { return quint32(bytes.size()); }

    QByteArray bytes;

private:
    bool mBig = false;
};

// A JPEG segment: marker, length, payload. Both numbers are big-endian whatever the order of a
// TIFF block inside. The length counts its own two bytes, so the 14-byte JFIF payload gets 16, and
// a payload may have at most 65533 bytes.
QByteArray segment(quint16 marker, const QByteArray& payload)
{
    QByteArray out(4, '\0');
    qToBigEndian(marker, out.data());
    qToBigEndian(quint16(payload.size() + 2), out.data() + 2);
    return out + payload;
}

// The identifier's length is given explicitly because it ends in two NULs, which a plain C string
// conversion would drop.
QByteArray exifSegment(const QByteArray& block)
{
    return segment(0xFFE1, QByteArray("Exif\0\0", 6) + block);
}

// The length is spelled out since the bytes contain NULs; the segment made from it is 4 + 14 = 18
// bytes long.
const QByteArray kJfif("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
const QByteArray kSoi("\xFF\xD8", 2);
// A start-of-scan segment, two bytes standing for scan data, and the end-of-image marker. Enough
// for code that walks segments, but not a picture that decodes.
const QByteArray kScanAndEnd = segment(0xFFDA, QByteArray("\x01\x01\x00\x00\x3f\x00", 6)) + "\x12\x34\xFF\xD9";

// Encodes with the default quality, so the same picture gives the same bytes within a run.
// savedPhotoReadByExiftool relies on that when it compares the thumbnail's length.
QByteArray encodedImage(const QImage& image, const char* format = "JPG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture whose quadrants differ, so turns and crops show.
QImage patternImage(const QSize& size)
{
    // Red fills the top left and blue the bottom right; the other two quadrants stay white. The
    // blue rectangle reaches past the edge and is clipped by the painter.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::red);
    painter.fillRect(size.width() / 2, size.height() / 2, size.width(), size.height(), Qt::blue);
    return image;
}

// An unset optional leaves its entry out of the block. Tests fill this by position in braces, so
// changing the order of the members changes what those calls mean.
struct SampleOptions {
    bool bigEndian = false;
    std::optional<quint16> mainOrientation = 6;
    std::optional<quint16> thumbnailOrientation;
    std::optional<quint32> pixelX = 3000;
    std::optional<quint32> pixelY = 2000;
    QByteArray thumbnail;
};

// IFD0 with width, height, make, orientation and both pointers; an EXIF directory with the
// version, the capture date, the pixel size and an interoperability pointer; a GPS directory;
// IFD1 with the thumbnail when there is one.
QByteArray sampleBlock(const SampleOptions& options = SampleOptions())
{
    // Builds the block front to back. Pointers are written as 0 and patched just before their
    // target is appended, when end() is exactly where that target will start.
    Tiff tiff(options.bigEndian);
    // The width is stored as a long and the height as a short, so reading the sample covers both
    // integer sizes.
    QList<Entry> ifd0{tiff.longs(Tag::ImageWidth, {3000}), tiff.shorts(Tag::ImageLength, {2000}),
                      Tiff::ascii(Tag::Make, QByteArray("Kamera\0", 7))};
    if (options.mainOrientation)
        ifd0.append(tiff.shorts(Tag::Orientation, {*options.mainOrientation}));
    ifd0.append(Tiff::raw(QExifImageHeader::kExifIfdPointer, QExifValue::Long, 1, 0));
    ifd0.append(Tiff::raw(QExifImageHeader::kGpsInfoIfdPointer, QExifValue::Long, 1, 0));
    const Directory image = tiff.directory(ifd0);

    // Must come before the directory call below: that call moves end() past the Exif directory,
    // and the pointer would then miss it.
    tiff.put32(image.fields.value(QExifImageHeader::kExifIfdPointer), tiff.end());
    QList<Entry> exif{Tiff::undefined(ExifTag::ExifVersion, "0230"),
                      Tiff::ascii(ExifTag::DateTimeOriginal, QByteArray("2019:07:14 16:05:09\0", 20)),
                      Tiff::raw(ExifTag::InteroperabilityIFDPointer, QExifValue::Long, 1, 8)};
    if (options.pixelX)
        exif.append(tiff.longs(ExifTag::PixelXDimension, {*options.pixelX}));
    if (options.pixelY)
        exif.append(tiff.longs(ExifTag::PixelYDimension, {*options.pixelY}));
    tiff.directory(exif);

    tiff.put32(image.fields.value(QExifImageHeader::kGpsInfoIfdPointer), tiff.end());
    tiff.directory({Tiff::ascii(GpsTag::GpsLatitudeRef, QByteArray("N\0", 2)),
                    tiff.rationals(GpsTag::GpsLatitude, {{47, 1}, {22, 1}, {1234, 100}})});

    // IFD1 has no pointer entry; it is reached through the next-directory offset of IFD0, which
    // stays 0 when there is no thumbnail.
    if (!options.thumbnail.isEmpty()) {
        tiff.put32(image.next, tiff.end());
        QList<Entry> ifd1{tiff.shorts(Tag::Compression, {6}),
                          tiff.rationals(Tag::XResolution, {{180, 1}}),
                          Tiff::raw(Tag::JPEGInterchangeFormat, QExifValue::Long, 1, 0),
                          tiff.longs(Tag::JPEGInterchangeFormatLength, {quint32(options.thumbnail.size())})};
        if (options.thumbnailOrientation)
            ifd1.append(tiff.shorts(Tag::Orientation, {*options.thumbnailOrientation}));
        const Directory thumb = tiff.directory(ifd1);
        // The picture goes behind IFD1 and that directory's out-of-line resolution, so its offset
        // is known only after the directory has been written.
        tiff.put32(thumb.fields.value(Tag::JPEGInterchangeFormat), tiff.end());
        tiff.bytes += options.thumbnail;
    }
    return tiff.bytes;
}

// The default of 160x120 is 4:3 while the sample photo is 3000x2000. thumbnail() therefore trims
// it to 160x107, and the sample's orientation 6 turns that to 107x160, the size several tests
// expect.
QByteArray sampleThumbnail(const QSize& size = QSize(160, 120))
{
    return encodedImage(patternImage(size));
}

// A value by its type, count and elements, for comparisons.
QString describe(const QExifValue& value)
{
    // Gives type:count:elements, for example 3:2:65535,2 for two shorts. A text's count includes
    // its NUL, so ABCDE appears as 2:6:ABCDE. Undefined bytes are shown in hex.
    QStringList parts;
    switch (value.type()) {
    case QExifValue::Byte:
        for (quint8 element : value.toByteVector())
            parts << QString::number(element);
        break;
    case QExifValue::Ascii:
        parts << value.toString();
        break;
    case QExifValue::Short:
        for (quint16 element : value.toShortVector())
            parts << QString::number(element);
        break;
    case QExifValue::Long:
        for (quint32 element : value.toLongVector())
            parts << QString::number(element);
        break;
    case QExifValue::SignedLong:
        for (qint32 element : value.toSignedLongVector())
            parts << QString::number(element);
        break;
    case QExifValue::Rational:
        for (const auto& element : value.toRationalVector())
            parts << QStringLiteral("%1/%2").arg(element.first).arg(element.second);
        break;
    case QExifValue::SignedRational:
        for (const auto& element : value.toSignedRationalVector())
            parts << QStringLiteral("%1/%2").arg(element.first).arg(element.second);
        break;
    case QExifValue::Undefined:
        parts << QString::fromLatin1(value.toByteArray().toHex());
        break;
    }
    return QStringLiteral("%1:%2:%3").arg(value.type()).arg(value.count()).arg(parts.join(QLatin1Char(',')));
}

// Collects the three tag groups in one map that can be compared at once. Tags are 16-bit, so they
// stay below 65536, and the added 100000 and 200000 keep equal numbers in different groups apart.
QMap<int, QString> describeAll(const QExifImageHeader& header)
{
    QMap<int, QString> all;
    for (Tag tag : header.imageTags())
        all.insert(tag, describe(header.value(tag)));
    for (ExifTag tag : header.extendedTags())
        all.insert(100000 + tag, describe(header.value(tag)));
    for (GpsTag tag : header.gpsTags())
        all.insert(200000 + tag, describe(header.value(tag)));
    return all;
}

// ---- written blocks read back by hand -----------------------------------------------------

struct WrittenEntry {
    // Keeps the value field twice: as a number for offsets and as raw bytes for inline values. A
    // big-endian short 2 reads as 0x00020000 when taken as a 32-bit number, so inline shorts have
    // to be compared by bytes.
    quint16 type = 0;
    quint32 count = 0;
    quint32 field = 0;
    QByteArray fieldBytes;
};

// The entries of one directory of a block (in order) and its next-directory offset.
QList<QPair<quint16, WrittenEntry>> directoryAt(const QByteArray& block, quint32 offset, quint32* next = nullptr)
{
    // Reads in the byte order the block itself states. The block is taken as well-formed; this
    // helper is meant for blocks the tested class has written.
    QDataStream stream(block);
    stream.setByteOrder(block.startsWith("MM") ? QDataStream::BigEndian : QDataStream::LittleEndian);
    stream.skipRawData(int(offset));
    quint16 count = 0;
    stream >> count;
    QList<QPair<quint16, WrittenEntry>> entries;
    for (int i = 0; i < count; ++i) {
        quint16 tag;
        WrittenEntry entry;
        stream >> tag >> entry.type >> entry.count >> entry.field;
        // Skips the two count bytes, the earlier entries and the eight bytes in front of the
        // field. For the first entry of a directory at 8 that is 8 + 2 + 0 + 8 = 18.
        entry.fieldBytes = block.mid(offset + 2 + 12 * i + 8, 4);
        entries.append({tag, entry});
    }
    quint32 nextOffset = 0;
    stream >> nextOffset;
    if (next)
        *next = nextOffset;
    return entries;
}

// Writes the header into memory. A wrong return value from write is only logged here and does not
// fail the test, so tests that care compare the block with header.size() as well.
QByteArray writtenBlock(const QExifImageHeader& header)
{
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    const qint64 written = header.write(&buffer);
    if (written != block.size())
        qWarning() << "write reported" << written << "of" << block.size();
    return block;
}

// Works on a copy because QBuffer needs a modifiable array. The device starts at the block's first
// byte, so offsets inside the block are also device positions.
bool readBlock(QExifImageHeader& header, const QByteArray& block)
{
    QByteArray copy = block;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return header.read(&buffer);
}

// ---- devices ------------------------------------------------------------------------------

// Random access over bytes in memory, unbuffered, counting every byte handed out.
class CountingDevice : public QIODevice
{
public:
    // Can pose as a sequential device over the same bytes, to test code that must not seek. Open
    // it unbuffered: with QIODevice's own buffer the counters would show buffer fills instead of
    // the bytes asked for.
    explicit CountingDevice(const QByteArray& bytes, bool sequential = false)
        : mBytes(bytes)
        , mSequential(sequential)
    {
    }

    bool isSequential() const override { return mSequential; }
    qint64 size() const override { return mSequential ? bytesAvailable() : mBytes.size(); }
    // A sequential device has to add its unread bytes to whatever the base class holds in its
    // buffer; for random access the base class works it out from size() and pos().
    qint64 bytesAvailable() const override
    {
        return mSequential ? mBytes.size() - mPosition + QIODevice::bytesAvailable() : QIODevice::bytesAvailable();
    }

    qint64 bytesRead = 0;
    qint64 bytesWritten = 0;
    QByteArray mBytes;

protected:
    // Only bytes copied out are counted, so a part passed over with seek costs nothing. That
    // difference lets the tests tell skipping a payload from reading it.
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, mBytes.size() - mPosition);
        // At the end a sequential device reports -1, meaning that no more will come, while a
        // random access device reports 0.
        if (n <= 0)
            return mSequential ? -1 : 0;
        memcpy(data, mBytes.constData() + mPosition, size_t(n));
        mPosition += n;
        bytesRead += n;
        return n;
    }

    // Overwrites what is there and grows the array past its end: ten bytes written four before the
    // end replace four and add six. The counter would also show a write that left the bytes
    // unchanged.
    qint64 writeData(const char* data, qint64 size) override
    {
        bytesWritten += size;
        mBytes.replace(mPosition, qMin<qint64>(size, mBytes.size() - mPosition), QByteArray(data, size));
        mPosition += size;
        return size;
    }

public:
    bool seek(qint64 position) override
    {
        // The end itself is a valid position, since appending starts there; anything beyond it is
        // refused.
        if (mSequential || position < 0 || position > mBytes.size())
            return false;
        // The base class keeps its own position for pos(), which tests read, while readData and
        // writeData use mPosition. Both have to move together.
        QIODevice::seek(position);
        mPosition = position;
        return true;
    }

private:
    bool mSequential = false;
    qint64 mPosition = 0;
};

// Info lines go to the terminal; the rest are kept for the test.
void captureExifMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A fatal message ends the process here rather than being collected for a test that could not
    // go on.
    if (type == QtFatalMsg)
        abort();
    if (type == QtInfoMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
    else
        sLog.append(message);
}

// ---- the unprivileged side ----------------------------------------------------------------

int runHelper(const QStringList& args)
{
    // Runs in the child process. Exit code 0 says only that the save was tried; whether it worked
    // is printed as result=1 or result=0. An unknown command returns 3, so a mistyped call is not
    // mistaken for a refused save.
    QTextStream out(stdout);
    if (args.value(0) == QLatin1String("save")) {
        QExifImageHeader header;
        header.setValue(Tag::Orientation, QExifValue(quint16(3)));
        out << "result=" << header.saveToJpeg(args.value(1)) << "\n";
        return 0;
    }
    return 3;
}

} // namespace

// Lets an Entry travel through a QVariant, as test data columns require. The macro specialises a
// Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class TestExifHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Replaces the message handler for the tests that follow, so warnings raised by the tested
    // class reach sLog. The folder and the JPEG plugin are checked here because a failure in
    // initTestCase stops the later tests from failing for a less obvious reason.
    void initTestCase()
    {
        qInstallMessageHandler(captureExifMessage);
        mDir.reset(new QTemporaryDir(QDir::temp().filePath(QStringLiteral("exif-XXXXXX"))));
        QVERIFY(mDir->isValid());
        QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"), "the JPEG image plugin is missing");
    }

    // QtTest calls this before each test function and each data row, so a test sees only its own
    // messages.
    void init() { sLog.clear(); }

    // Entries may point at the same bytes; a block of many such entries must not make the header
    // hold more than the block (a 1 MB photo could otherwise ask for gigabytes).
    void sharedValueBytesStayWithinTheBlock()
    {
        // Two hundred entries with different tags all point at the same 256 bytes. The block has 8
        // + 2 + 2400 + 4 + 256 = 2670 bytes, but the entries together claim 51200.
        QByteArray block("II*\0", 4);
        QDataStream out(&block, QIODevice::Append);
        out.setByteOrder(QDataStream::LittleEndian);
        const quint16 entries = 200;
        out << quint32(8) << entries;
        const quint32 dataOffset = 8 + 2 + 12 * entries + 4;
        for (quint16 i = 0; i < entries; ++i)
            out << quint16(0x9000 + i) << quint16(7) << quint32(256) << dataOffset; // undefined bytes
        out << quint32(0);
        block.append(QByteArray(256, 'x'));

        QBuffer device(&block);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QExifImageHeader header;
        QVERIFY(header.read(&device));
        qint64 held = 0;
        for (auto tag : header.imageTags())
            held += header.value(tag).count();
        // Guards the check below: a header that dropped all the entries would also stay within the
        // limit.
        QVERIFY(held > 0);
        QVERIFY2(held <= block.size(), qPrintable(QString::number(held)));
    }

    // -- finding the block ----------------------------------------------------------------

    void loadFromJpegSegments_data()
    {
        // Each row is a whole stream and whether a block should be found in it. The rows vary what
        // stands before the block, how segment lengths are stated and where the stream is cut.
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<bool>("loads");

        const QByteArray block = sampleBlock();
        QTest::newRow("JFIF then Exif") << kSoi + segment(0xFFE0, kJfif) + exifSegment(block) + kScanAndEnd << true;
        QTest::newRow("Exif first") << kSoi + exifSegment(block) + kScanAndEnd << true;
        QTest::newRow("comment and tables first")
            << kSoi + segment(0xFFFE, "hello") + segment(0xFFDB, QByteArray(65, '\x01')) + exifSegment(block) + kScanAndEnd
            << true;
        // The first APP1 segment decides: when it is not Exif the load fails, even though an Exif
        // segment follows.
        QTest::newRow("XMP before Exif")
            << kSoi + segment(0xFFE1, "http://ns.adobe.com/xap/1.0/\0<x/>") + exifSegment(block) + kScanAndEnd << false;
        QTest::newRow("no start of image") << segment(0xFFE0, kJfif) + exifSegment(block) << false;
        QTest::newRow("no APP1 before the end") << kSoi + segment(0xFFE0, kJfif) + kScanAndEnd << false;
        QTest::newRow("segment length past the end") << kSoi + segment(0xFFE0, kJfif).left(10) << false;
        // A length counts its own two bytes, so anything below 2 is impossible and must not leave
        // a reader stuck on the same segment.
        QTest::newRow("segment length zero") << kSoi + QByteArray("\xFF\xE0\x00\x00", 4) + exifSegment(block) << false;
        // Length 5 leaves three payload bytes, too few for the six-byte identifier. The literal is
        // split because the E of Exif would otherwise be read as another hex digit of the escape
        // before it.
        QTest::newRow("APP1 length below its identifier") << kSoi + QByteArray("\xFF\xE1\x00\x05" "Exif\0\0", 10) + block
                                                          << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("start of image only") << kSoi << false;
        const QByteArray whole = kSoi + exifSegment(block);
        // The segment's length promises ten bytes more than the stream has, so the load must fail.
        // The next row shows that nothing needs to follow a complete block.
        QTest::newRow("cut inside the Exif block") << whole.left(whole.size() - 10) << false;
        QTest::newRow("cut after the Exif block") << whole << true;
    }

    void loadFromJpegSegments()
    {
        QFETCH(QByteArray, stream);
        QFETCH(bool, loads);
        QExifImageHeader header;
        // A value set beforehand shows that a load replaces the content; it has to be gone whether
        // the load succeeds or not.
        header.setValue(Tag::Artist, QExifValue(QStringLiteral("left over")));
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(header.loadFromJpeg(&buffer), loads);
        if (loads) {
            QCOMPARE(header.value(Tag::ImageWidth).toLong(), quint32(3000));
            QCOMPARE(header.value(ExifTag::DateTimeOriginal).toDateTime(),
                     QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9)));
        } else {
            // A failed load leaves nothing of the earlier content.
            QVERIFY(header.imageTags().isEmpty());
            QVERIFY(header.extendedTags().isEmpty());
            QVERIFY(header.thumbnail().isNull());
        }
        QVERIFY(!header.contains(Tag::Artist));

        // The same bytes once more through a file, and through the constructor that takes a path,
        // which has to end up with the same tags as loadFromJpeg.
        const QString path = mDir->filePath(QStringLiteral("segments.jpg"));
        QVERIFY(writeBytes(path, stream));
        QExifImageHeader fromFile;
        QCOMPARE(fromFile.loadFromJpeg(path), loads);
        QCOMPARE(QExifImageHeader(path).imageTags(), fromFile.imageTags());
    }

    // Only the segment headers and the block are read, however large the photo.
    void loadReadsOnlySegmentHeadersAndBlock()
    {
        // Five segments stand before the block and 20 MB of noise behind it. Reading a single
        // payload or running on into the scan would push the byte count far beyond the exact sum
        // expected below.
        const QByteArray block = sampleBlock(SampleOptions{false, 6, {}, 3000, 2000, sampleThumbnail()});
        QByteArray stream = kSoi + segment(0xFFE0, kJfif);
        for (int i = 0; i < 4; ++i)
            stream += segment(0xFFE2, QByteArray(60000, char('a' + i)));
        stream += exifSegment(block);
        stream += segment(0xFFDA, QByteArray(10, '\0')) + noise(20 * 1024 * 1024);
        CountingDevice device(stream);
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QExifImageHeader header;
        QVERIFY(header.loadFromJpeg(&device));
        // FF D8, five segment headers, the APP1 header with its identifier, the block.
        QCOMPARE(device.bytesRead, qint64(2 + 5 * 4 + 4 + 6 + block.size()));
        // The 160x120 thumbnail trimmed to the photo's 3:2 shape is 160x107, then turned by
        // orientation 6.
        QCOMPARE(header.thumbnail().size(), QSize(107, 160));
    }

    // A photo without a block is read only up to where its header ends, not on through the scan data,
    // and a block-like pattern in the scan data is not taken for one.
    void headerWithoutBlockEndsAtScanOrDamage_data()
    {
        // The header column is the part that may be read, the rest column what has to stay
        // untouched. The test compares the bytes read with the size of the first.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("rest");

        const QByteArray tables = kSoi + segment(0xFFE0, kJfif) + segment(0xFFDB, QByteArray(65, '\x01'));
        // Scan data that, read as segments, would walk on through the file and end on a block.
        QByteArray walk;
        // Sixty-four segments of 60000 bytes make nearly 4 MB, so following them would show
        // clearly in the byte count.
        for (int i = 0; i < 64; ++i)
            walk += segment(0xFFE2, QByteArray(60000, char('a' + i % 26)));
        walk += exifSegment(sampleBlock());
        QTest::newRow("start of scan") << tables + QByteArray("\xFF\xDA", 2) << QByteArray("\x00\x0C", 2) + walk;
        QTest::newRow("end of image") << tables + QByteArray("\xFF\xD9", 2) << walk;
        QTest::newRow("byte pair that is no marker") << tables + QByteArray("\x12\x34", 2) << walk;
        QTest::newRow("cut in the tables") << tables.left(tables.size() - 20) << QByteArray();
    }

    void headerWithoutBlockEndsAtScanOrDamage()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, rest);
        // One header object serves both devices here; since the first load fails, it is empty when
        // the second begins.
        CountingDevice device(header + rest);
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QExifImageHeader loaded;
        QVERIFY(!loaded.loadFromJpeg(&device));
        QVERIFY(loaded.imageTags().isEmpty());
        // Segment payloads are skipped, so at most the header itself is read.
        QVERIFY2(device.bytesRead <= header.size(), qPrintable(QString::number(device.bytesRead)));
        // The position is checked as well as the count, because a seek past the header would not
        // appear in bytesRead.
        QVERIFY(device.pos() <= header.size());

        // The same bytes from a device that cannot seek must be refused too. Only the result is
        // compared, since passing over a payload there means reading it.
        CountingDevice stream(header + rest, true);
        QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QVERIFY(!loaded.loadFromJpeg(&stream));
    }

    // -- reading the block ----------------------------------------------------------------

    void bigEndianBlock()
    {
        // The height of 70000 does not fit in 16 bits, so a wrong element size or byte order
        // cannot give the right number by chance.
        Tiff tiff(true);
        tiff.directory({tiff.shorts(Tag::ImageWidth, {3000}), tiff.longs(Tag::ImageLength, {70000}),
                        Tiff::ascii(Tag::Model, QByteArray("Modell X\0", 9)),
                        Tiff::raw(QExifImageHeader::kExifIfdPointer, QExifValue::Long, 1, 0)});
        // The value field of the fourth entry: header 8, count 2, three entries of 12, then 8
        // bytes into the entry, which makes 54.
        tiff.put32(8 + 2 + 3 * 12 + 8, tiff.end());
        tiff.directory({Tiff::undefined(ExifTag::ExifVersion, "0230"), tiff.shorts(ExifTag::ColorSpace, {1, 2})});

        QExifImageHeader header;
        QVERIFY(readBlock(header, tiff.bytes));
        QCOMPARE(header.byteOrder(), QSysInfo::BigEndian);
        QCOMPARE(header.value(Tag::ImageWidth).toLong(), quint32(3000));
        QCOMPARE(header.value(Tag::ImageLength).toLong(), quint32(70000));
        QCOMPARE(header.value(Tag::Model).toString(), QStringLiteral("Modell X"));
        QCOMPARE(header.value(ExifTag::ExifVersion).toByteArray(), QByteArray("0230"));
        QCOMPARE(header.value(ExifTag::ColorSpace).toShortVector(), (QList<quint16>{1, 2}));
        // Written back in the order it was read.
        QVERIFY(writtenBlock(header).startsWith(QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8)));
    }

    void badTiffHeaders_data()
    {
        // Each block is wrong or cut within its first eight bytes. The first two rows keep a
        // complete directory behind the bad header, so the header alone must cause the refusal.
        QTest::addColumn<QByteArray>("block");
        QByteArray good = sampleBlock();
        QTest::newRow("identifier 43") << Tiff(false, 43).bytes + good.mid(8);
        QTest::newRow("byte order XX") << QByteArray("XX") + good.mid(2);
        QTest::newRow("byte order only") << QByteArray("II");
        QTest::newRow("identifier cut off") << QByteArray("MM\x00", 3);
        QTest::newRow("empty") << QByteArray();
    }

    void badTiffHeaders()
    {
        QFETCH(QByteArray, block);
        QExifImageHeader header;
        // A good block is loaded first, so the empty lists below prove that the failed read
        // cleared the header.
        QVERIFY(readBlock(header, sampleBlock()));
        QVERIFY(!readBlock(header, block));
        QVERIFY(header.imageTags().isEmpty());
        QVERIFY(header.gpsTags().isEmpty());
    }

    // The Exif and GPS pointers lead to their directories and then disappear: the lists hold only
    // real values. The interoperability pointer in the Exif directory is dropped as well, without
    // being followed into a tag group.
    void pointersAreConsumed()
    {
        QExifImageHeader header;
        QVERIFY(readBlock(header, sampleBlock()));
        QCOMPARE(header.imageTags(), (QList<Tag>{Tag::ImageWidth, Tag::ImageLength, Tag::Make, Tag::Orientation}));
        QCOMPARE(header.extendedTags(), (QList<ExifTag>{ExifTag::ExifVersion, ExifTag::DateTimeOriginal,
                                                         ExifTag::PixelXDimension, ExifTag::PixelYDimension}));
        QCOMPARE(header.gpsTags(), (QList<GpsTag>{GpsTag::GpsLatitudeRef, GpsTag::GpsLatitude}));
        QCOMPARE(header.value(GpsTag::GpsLatitude).toRationalVector(),
                 (QList<QPair<quint32, quint32>>{{47, 1}, {22, 1}, {1234, 100}}));
        QCOMPARE(header.value(Tag::Make).toString(), QStringLiteral("Kamera"));
        QVERIFY(!header.contains(ExifTag::InteroperabilityIFDPointer));
        QVERIFY(header.value(ExifTag::InteroperabilityIFDPointer).isNull());
    }

    void subDirectoryPointers_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("hasExif");

        // Builds IFD0 with one value and one pointer, followed by a small directory. Without a
        // target the pointer gets the right address, 8 + 2 + 24 + 4 = 38, so the rows with a wrong
        // type or count differ from the good one in that point alone.
        const auto withPointer = [](quint16 type, quint32 count, std::optional<quint32> target) {
            Tiff tiff;
            tiff.directory({tiff.shorts(Tag::ImageWidth, {7}),
                            Tiff::raw(QExifImageHeader::kExifIfdPointer, type, count, 0)});
            // The value field of the second entry, at 8 + 2 + 12 + 8 = 30.
            const quint32 field = 8 + 2 + 12 + 8;
            tiff.put32(field, target ? *target : tiff.end());
            tiff.directory({tiff.shorts(ExifTag::ColorSpace, {1})});
            return tiff.bytes;
        };
        QTest::newRow("pointer to the directory") << withPointer(QExifValue::Long, 1, {}) << true;
        QTest::newRow("pointer past the end") << withPointer(QExifValue::Long, 1, 5000) << false;
        QTest::newRow("pointer to the last byte") << withPointer(QExifValue::Long, 1, 51) << false;
        // Adding the 18 bytes of a one-entry directory to this offset in 32 bits gives 2, which
        // would look as if it lay inside the block.
        QTest::newRow("pointer wrapping around") << withPointer(QExifValue::Long, 1, 0xFFFFFFF0u) << false;
        QTest::newRow("pointer as a short") << withPointer(QExifValue::Short, 1, {}) << false;
        QTest::newRow("pointer of count 2") << withPointer(QExifValue::Long, 2, {}) << false;
    }

    void subDirectoryPointers()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, hasExif);
        QExifImageHeader header;
        // A pointer that cannot be used does not fail the read; the main values load and only the
        // directory behind it is missing.
        QVERIFY(readBlock(header, block));
        QCOMPARE(header.value(Tag::ImageWidth).toLong(), quint32(7));
        QCOMPARE(header.contains(ExifTag::ColorSpace), hasExif);
        QVERIFY(!header.contains(Tag(QExifImageHeader::kExifIfdPointer)));
    }

    // Entries whose data cannot lie within the block are dropped; the rest of the block loads.
    void hostileEntries_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("kept");

        // Four times this count wraps to 0xFFFFFFFC in 32 bits. In the next row eight times 2^31
        // wraps to 0, which would pass a size check made in 32 bits.
        QTest::newRow("long of count 2^32-1") << Tiff::raw(273, QExifValue::Long, 0xFFFFFFFFu, 60) << false;
        QTest::newRow("rational of count 2^31") << Tiff::raw(273, QExifValue::Rational, 0x80000000u, 60)
                                                << false;
        QTest::newRow("bytes past the end") << Tiff::raw(273, QExifValue::Byte, 100, 60) << false;
        QTest::newRow("offset past the end") << Tiff::raw(273, QExifValue::Ascii, 10, 1000000) << false;
        // In 32 bits the end of the data would be 0xFFFFFFFC + 16 = 12, apparently inside the
        // block.
        QTest::newRow("offset wrapping around") << Tiff::raw(273, QExifValue::Undefined, 16, 0xFFFFFFFCu)
                                                << false;
        // Four shorts at 50 end at 58, exactly the block's length, and are kept. One byte further
        // they would end at 59, and the entry is dropped.
        QTest::newRow("shorts up to the last byte") << Tiff::raw(273, QExifValue::Short, 4, 50) << true;
        QTest::newRow("shorts one byte past the last") << Tiff::raw(273, QExifValue::Short, 4, 51)
                                                       << false;
    }

    void hostileEntries()
    {
        QFETCH(Entry, entry);
        QFETCH(bool, kept);
        Tiff tiff;
        // The entry under test stands between two good ones, so the checks show that reading goes
        // on behind an entry that was dropped.
        tiff.directory({tiff.shorts(Tag::ImageWidth, {7}), entry, tiff.shorts(Tag::Orientation, {3})});
        // 8 + 2 + 36 + 4 = 50; eight bytes of data follow, so the block is 58 bytes long.
        tiff.bytes += QByteArray(8, '\x11');
        QCOMPARE(tiff.bytes.size(), 58);
        QExifImageHeader header;
        QVERIFY(readBlock(header, tiff.bytes));
        QCOMPARE(header.contains(Tag(entry.tag)), kept);
        QCOMPARE(header.value(Tag::ImageWidth).toLong(), quint32(7));
        QCOMPARE(header.value(Tag::Orientation).toShort(), quint16(3));
    }

    void entryForms_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("expected");

        // Every form is tried in both byte orders; the order goes into the row name, so a failing
        // row says which one it was. The Tiff here only encodes entries, and the test builds its
        // own block from them.
        for (bool big : {false, true}) {
            const Tiff t(big);
            const QByteArray order = big ? "MM " : "II ";
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow((order + name).constData()); };
            // Eight bytes are stored, yet the expected count is 6: five letters and one NUL.
            // Surplus NULs at the end are not kept.
            row("ascii with trailing NULs")
                << big << QList<Entry>{Tiff::ascii(Tag::Make, QByteArray("ABCDE\0\0\0", 8))} << "2:6:ABCDE";
            row("inline ascii") << big << QList<Entry>{Tiff::ascii(Tag::Make, QByteArray("ab\0", 3))}
                                                  << "2:3:ab";
            // A NUL within the text is left out and the letters behind it are kept, so nine stored
            // bytes become seven letters and a count of 8.
            row("ascii with inner NUL")
                << big << QList<Entry>{Tiff::ascii(Tag::Make, QByteArray("ab\0cdefg\0", 9))} << "2:8:abcdefg";
            row("inline bytes") << big << QList<Entry>{Entry{Tag::Make, QExifValue::Byte, 3, "\x01\x02\x03", {}}}
                                                  << "1:3:1,2,3";
            row("bytes out of line")
                << big << QList<Entry>{Entry{Tag::Make, QExifValue::Byte, 6, "\x01\x02\x03\x04\x05\x06", {}}}
                << "1:6:1,2,3,4,5,6";
            // Four bytes still fit in the value field. The next row needs six and therefore tests
            // the same type through an offset.
            row("two inline shorts") << big << QList<Entry>{t.shorts(Tag::Make, {65535, 2})}
                                                       << "3:2:65535,2";
            row("three shorts") << big << QList<Entry>{t.shorts(Tag::Make, {1, 2, 3})} << "3:3:1,2,3";
            // A count of 0 is a value without elements, not a missing one; its type survives.
            row("long of count 0") << big << QList<Entry>{t.longs(Tag::Make, {})} << "4:0:";
            row("two longs") << big << QList<Entry>{t.longs(Tag::Make, {1, 4000000000u})}
                                               << "4:2:1,4000000000";
            row("signed long") << big
                                                 << QList<Entry>{t.longs(Tag::Make, {quint32(-2)}, QExifValue::SignedLong)}
                                                 << "9:1:-2";
            // The five text bytes of the first entry start at 8 + 2 + 24 + 4 = 38, so the second
            // entry's data begins at 43.
            row("undefined out of line at an odd offset")
                << big
                << QList<Entry>{Tiff::ascii(Tag::Model, QByteArray("abcd\0", 5)), Tiff::undefined(Tag::Make, "0123456")}
                << "7:7:30313233343536";
            // The later of two entries with the same tag wins.
            row("repeated tag") << big
                                                  << QList<Entry>{t.shorts(Tag::Make, {1}), t.shorts(Tag::Make, {2})}
                                                  << "3:1:2";
        }
    }

    void entryForms()
    {
        QFETCH(bool, bigEndian);
        QFETCH(QList<Entry>, entries);
        Tiff tiff(bigEndian);
        tiff.directory(entries);
        QExifImageHeader header;
        QVERIFY(readBlock(header, tiff.bytes));
        QTEST(describe(header.value(Tag::Make)), "expected");
    }

    void invalidTypesAreNamedOncePerDirectory()
    {
        // Types 6 and 11 are both unknown to the reader and share a directory, so one message is
        // expected, naming the first. The Exif directory brings its own message for type 12.
        Tiff tiff;
        tiff.directory({Tiff::raw(Tag::Make, 6, 1, 0), Tiff::raw(Tag::Model, 11, 1, 0), tiff.shorts(Tag::Orientation, {8}),
                        Tiff::raw(QExifImageHeader::kExifIfdPointer, QExifValue::Long, 1, 0)});
        // The pointer is the fourth entry, so its value field is at 8 + 2 + 36 + 8 = 54.
        tiff.put32(8 + 2 + 36 + 8, tiff.end());
        tiff.directory({Tiff::raw(ExifTag::MakerNote, 12, 2, 0)});
        QExifImageHeader header;
        QVERIFY(readBlock(header, tiff.bytes));
        QCOMPARE(sLog, (QStringList{QStringLiteral("Invalid Ifd Type 6"), QStringLiteral("Invalid Ifd Type 12")}));
        // The tag is kept although its value could not be read, so contains() is true while the
        // value is null. Code that asks contains() first still has to expect a null value.
        QVERIFY(header.contains(Tag::Make));
        QVERIFY(header.value(Tag::Make).isNull());
        QVERIFY(header.value(ExifTag::MakerNote).isNull());
        QCOMPARE(header.value(Tag::Orientation).toShort(), quint16(8));

        // Written back as empty byte entries.
        const auto entries = directoryAt(writtenBlock(header), 8);
        // Make has the lowest tag number of those present, so it comes first in the written
        // directory.
        QCOMPARE(entries.first().first, quint16(Tag::Make));
        QCOMPARE(entries.first().second.type, quint16(QExifValue::Byte));
        QCOMPARE(entries.first().second.count, quint32(0));
    }

    void thumbnailDirectories_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("hasThumbnail");

        const QByteArray jpeg = sampleThumbnail();
        QTest::newRow("thumbnail") << sampleBlock(SampleOptions{false, 6, {}, 3000, 2000, jpeg}) << true;
        QTest::newRow("thumbnail big-endian") << sampleBlock(SampleOptions{true, 6, {}, 3000, 2000, jpeg}) << true;

        // Builds IFD0 with one entry, then IFD1 from the given entries, then the picture. The
        // delta changes the stated length without changing the picture.
        const auto ifd1 = [&](const QList<Entry>& entries, qint64 lengthDelta) {
            Tiff tiff;
            tiff.directory({tiff.shorts(Tag::ImageWidth, {7})}, 0);
            // The next-directory offset of a one-entry IFD0, at 8 + 2 + 12 = 22.
            tiff.put32(8 + 2 + 12, tiff.end());
            const Directory thumb = tiff.directory(entries);
            tiff.put32(thumb.fields.value(Tag::JPEGInterchangeFormat), tiff.end());
            // Only patched when the row has a length entry. Otherwise fields.value would give 0,
            // and the patch would overwrite the block's first four bytes.
            if (thumb.fields.contains(Tag::JPEGInterchangeFormatLength))
                tiff.put32(thumb.fields.value(Tag::JPEGInterchangeFormatLength), quint32(jpeg.size() + lengthDelta));
            tiff.bytes += jpeg;
            return tiff.bytes;
        };
        const Entry offsetLong = Tiff::raw(Tag::JPEGInterchangeFormat, QExifValue::Long, 1, 0);
        const Entry lengthLong = Tiff::raw(Tag::JPEGInterchangeFormatLength, QExifValue::Long, 1, 0);
        QTest::newRow("both as longs") << ifd1({offsetLong, lengthLong}, 0) << true;
        QTest::newRow("offset as a short") << ifd1({Tiff::raw(Tag::JPEGInterchangeFormat, QExifValue::Short, 1, 0), lengthLong}, 0)
                                           << false;
        QTest::newRow("no length") << ifd1({offsetLong}, 0) << false;
        // The picture is the last thing in the block, so one byte more already reaches past the
        // end.
        QTest::newRow("length one past the end") << ifd1({offsetLong, lengthLong}, 1) << false;
        // The delta is chosen so that the sum is exactly 0xFFFFFFFF. Added to any offset above 0
        // in 32 bits, that length would wrap around.
        QTest::newRow("length 2^32-1") << ifd1({offsetLong, lengthLong}, 0xFFFFFFFFLL - jpeg.size())
                                       << false;
        QTest::newRow("next directory past the end") << [] {
            Tiff tiff;
            tiff.directory({tiff.shorts(Tag::ImageWidth, {7})}, 9999);
            return tiff.bytes;
        }() << false;
    }

    void thumbnailDirectories()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, hasThumbnail);
        QExifImageHeader header;
        QVERIFY(readBlock(header, block));
        // A thumbnail that cannot be used leaves the read successful; only the picture is null,
        // and the main directory is still there.
        QCOMPARE(header.thumbnail().isNull(), !hasThumbnail);
        QVERIFY(header.contains(Tag::ImageWidth));
        // Without a thumbnail nothing of the second directory is written back either.
        quint32 next = 0;
        const QByteArray written = writtenBlock(header);
        directoryAt(written, 8, &next);
        QCOMPARE(next != 0, hasThumbnail);
    }

    // Damaged blocks load what they can, never reading or allocating past the block.
    void randomDamage_data()
    {
        // Fixed seeds make a failure repeatable: the row name is the seed, and the message adds
        // the round.
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u, 377u, 610u, 987u, 1597u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void randomDamage()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QByteArray thumbnail = sampleThumbnail(QSize(40, 30));
        for (int round = 0; round < 200; ++round) {
            // Odd rounds use a big-endian block, even rounds a little-endian one. The small
            // thumbnail keeps 200 rounds per seed quick.
            QByteArray block = sampleBlock(SampleOptions{bool(round % 2), 6, 6, 3000, 2000, thumbnail});
            // One to eight bytes are replaced. About three in four positions fall in the first 300
            // bytes, the others anywhere in the block, picture included.
            const int changes = 1 + int(random.bounded(8));
            for (int i = 0; i < changes; ++i) {
                // Mostly the directories, where the numbers are.
                const int at = int(random.bounded(random.bounded(4) ? 300 : block.size()));
                block[at] = char(random.bounded(256));
            }
            QExifImageHeader header;
            // The result is not checked, because damage to the first bytes may rightly refuse the
            // whole block. The header is then empty, and the checks below must hold for that too.
            readBlock(header, block);
            qint64 held = 0;
            // A text counts one more than its characters for the NUL, which need not have come
            // from the block, so it is taken off before the total is compared.
            for (const QExifValue& value : valuesOf(header))
                held += value.type() == QExifValue::Ascii ? value.count() - 1 : value.count();
            QVERIFY2(held <= block.size(), qPrintable(QStringLiteral("round %1 holds %2").arg(round).arg(held)));
            // Called only to run the decoding, trimming and turning on damaged data; what it
            // returns does not matter here.
            header.thumbnail();
            const QByteArray written = writtenBlock(header);
            QCOMPARE(qint64(written.size()), header.size());
            // Texts that are not Latin-1 change once on writing; after that the block is stable.
            QExifImageHeader again;
            QVERIFY(readBlock(again, written));
            QExifImageHeader third;
            QVERIFY(readBlock(third, writtenBlock(again)));
            QCOMPARE(describeAll(third), describeAll(again));
            // Values may change in the first write, but no tag may be lost or added, so only the
            // keys are compared with the damaged original.
            QCOMPARE(describeAll(again).keys(), describeAll(header).keys());
        }
    }

    // -- writing the block ----------------------------------------------------------------

    void writtenLayouts_data()
    {
        // An empty header still writes an Exif directory: 8 for the TIFF header, 2 + 12 + 4 for
        // IFD0 with its one pointer and 2 + 4 for an Exif directory without entries, 32 in all.
        // One inline value adds an entry of 12, giving 44.
        QTest::addColumn<bool>("orientation");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty header") << false
                                      << QByteArray("II\x2A\0\x08\0\0\0"
                                                    "\x01\0" "\x69\x87\x04\0\x01\0\0\0\x1A\0\0\0" "\0\0\0\0"
                                                    "\0\0" "\0\0\0\0",
                                                    32);
        QTest::newRow("orientation 1") << true
                                       << QByteArray("II\x2A\0\x08\0\0\0"
                                                     "\x02\0" "\x12\x01\x03\0\x01\0\0\0\x01\0\0\0"
                                                     "\x69\x87\x04\0\x01\0\0\0\x26\0\0\0" "\0\0\0\0"
                                                     "\0\0" "\0\0\0\0",
                                                     44);
    }

    void writtenLayouts()
    {
        QFETCH(bool, orientation);
        QFETCH(QByteArray, expected);
        QExifImageHeader header;
        if (orientation)
            header.setValue(Tag::Orientation, QExifValue(quint16(1)));
        // The size is asked before and after writing: it must be known in advance, and writing
        // must not alter it.
        QCOMPARE(header.size(), qint64(expected.size()));
        // Compared as spaced hex so that a failure shows which byte differs.
        QCOMPARE(writtenBlock(header).toHex(' '), expected.toHex(' '));
        QCOMPARE(header.size(), qint64(expected.size()));
    }

    void writeReadRoundTrip_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << false;
        QTest::newRow("big-endian") << true;
    }

    // Covers each value type, inline and out of line, and empty values, then compares three ways:
    // the values read back, a second write byte for byte, and the raw directories taken apart by
    // directoryAt.
    void writeReadRoundTrip()
    {
        QFETCH(bool, bigEndian);
        QExifImageHeader header;
        // Reading sets the byte order; the values are then replaced one by one.
        QVERIFY(readBlock(header, sampleBlock(SampleOptions{bigEndian, 6, {}, 3000, 2000, {}})));
        header.setValue(Tag::Make, QExifValue(QStringLiteral("Kamera")));
        header.setValue(Tag::Model, QExifValue(QStringLiteral("ab")));
        // Values without content are set on purpose here and for ISOSpeedRatings and GpsAltitude
        // below: they must come back as present and empty rather than vanish.
        header.setValue(Tag::Artist, QExifValue(QString()));
        header.setValue(Tag::BitsPerSample, QExifValue(QList<quint16>{8, 8, 8}));
        header.setValue(Tag::XResolution, QExifValue(qMakePair(quint32(300), quint32(1))));
        header.setValue(Tag::SamplesPerPixel, QExifValue(QList<quint8>{1, 2, 3, 4, 5}));
        header.setValue(ExifTag::ExposureBiasValue, QExifValue(QList<QPair<qint32, qint32>>{{-1, 3}, {2, -5}}));
        header.setValue(ExifTag::UserComment, QExifValue(QStringLiteral("Am See"), QExifValue::EncodingAscii));
        header.setValue(ExifTag::SubSecTime, QExifValue(QList<qint32>{-1, 7}));
        header.setValue(ExifTag::ISOSpeedRatings, QExifValue(QList<quint32>{}));
        header.setValue(ExifTag::ComponentsConfiguration, QExifValue(QByteArray("\x01\x02\x03\x00", 4)));
        header.setValue(GpsTag::GpsAltitude, QExifValue(QList<QPair<quint32, quint32>>{}));
        header.setThumbnail(patternImage(QSize(160, 120)));
        // Taken before writing and compared twice, with the header after the write and with the
        // copy read back, so write() may not change the values it writes.
        const QMap<int, QString> before = describeAll(header);

        const qint64 expectedSize = header.size();
        const QByteArray block = writtenBlock(header);
        QCOMPARE(qint64(block.size()), expectedSize);
        QCOMPARE(block.left(2), QByteArray(bigEndian ? "MM" : "II"));
        QCOMPARE(describeAll(header), before);

        QExifImageHeader again;
        QVERIFY(readBlock(again, block));
        QCOMPARE(describeAll(again), before);
        QCOMPARE(again.byteOrder(), bigEndian ? QSysInfo::BigEndian : QSysInfo::LittleEndian);
        // The written thumbnail orientation 0 is no orientation: the thumbnail still turns.
        QCOMPARE(again.thumbnail().size(), QSize(107, 160));
        // Writing what was read must give the same bytes, so loading and saving repeatedly does
        // not let a block grow or drift.
        QCOMPARE(writtenBlock(again), block);

        // IFD0's entries ascend; IFD1 has its seven entries with the defaults.
        quint32 next = 0;
        const auto ifd0 = directoryAt(block, 8, &next);
        for (int i = 1; i < ifd0.size(); ++i)
            QVERIFY(ifd0.at(i - 1).first < ifd0.at(i).first);
        QVERIFY(next > 8);
        QHash<quint16, WrittenEntry> ifd1;
        // Starts at 1 so that the 0 expected below must have come from the block. IFD1 has to be
        // the last directory in the chain.
        quint32 after = 1;
        for (const auto& entry : directoryAt(block, next, &after))
            ifd1.insert(entry.first, entry.second);
        QCOMPARE(after, quint32(0));
        QCOMPARE(ifd1.keys().size(), 7);
        QCOMPARE(ifd1.value(259).type, quint16(QExifValue::Short));
        QCOMPARE(ifd1.value(296).type, quint16(QExifValue::Short));
        QCOMPARE(ifd1.value(274).count, quint32(1));
        // The inline form of a short: two value bytes in the block's order, then two zero bytes.
        // It is built with Tiff so that it fits both rows.
        const QByteArray two = Tiff(bigEndian).u16(2) + QByteArray(2, '\0');
        QCOMPARE(ifd1.value(296).fieldBytes, two);
        QCOMPARE(ifd1.value(274).fieldBytes, QByteArray(4, '\0'));
        QCOMPARE(ifd1.value(282).type, quint16(QExifValue::Rational));
        const quint32 thumbnailOffset = ifd1.value(513).field;
        // IFD1 takes 2 bytes for the count, 7 entries of 12 and 4 for the next offset. Its two
        // resolutions follow with 8 bytes each, and then the picture starts.
        QCOMPARE(thumbnailOffset, next + 2 + 84 + 4 + 16);
        QCOMPARE(block.mid(thumbnailOffset, 2), kSoi);
        // The picture is the last thing in the block, so its offset and length together must reach
        // the block's end exactly.
        QCOMPARE(qint64(thumbnailOffset) + ifd1.value(514).field, qint64(block.size()));
        // The resolutions start behind the directory, at 2 + 84 + 4 = 90 bytes from its beginning.
        // No resolution was set for the thumbnail, so the default of 72/1 is expected.
        QDataStream resolutions(block.mid(next + 90, 16));
        resolutions.setByteOrder(bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian);
        quint32 numerator = 0;
        quint32 denominator = 0;
        resolutions >> numerator >> denominator;
        QCOMPARE(numerator, quint32(72));
        QCOMPARE(denominator, quint32(1));
    }

    // The block writes its own pointers; stored ones with the same numbers would make two.
    void storedPointersAreNotWrittenTwice()
    {
        QExifImageHeader header;
        header.setValue(Tag(QExifImageHeader::kExifIfdPointer), QExifValue(quint32(4)));
        header.setValue(Tag(QExifImageHeader::kGpsInfoIfdPointer), QExifValue(quint32(4)));
        header.setValue(ExifTag::ColorSpace, QExifValue(quint16(1)));
        const QByteArray block = writtenBlock(header);
        QCOMPARE(qint64(block.size()), header.size());
        // Only the Exif pointer remains. The GPS pointer is not written even though one was
        // stored, because the header has no GPS values to point to.
        QCOMPARE(directoryAt(block, 8).size(), 1);
        QExifImageHeader again;
        QVERIFY(readBlock(again, block));
        // Shows that the remaining pointer is the one computed by write() and not the stored 4,
        // which would not lead to this value.
        QCOMPARE(again.value(ExifTag::ColorSpace).toShort(), quint16(1));
    }

    // Stored thumbnail units and orientations that need more than their entry are left out.
    void thumbnailValuesThatDoNotFit()
    {
        const QByteArray jpeg = sampleThumbnail();
        Tiff tiff;
        tiff.directory({tiff.shorts(Tag::ImageWidth, {7})}, 0);
        tiff.put32(8 + 2 + 12, tiff.end());
        // Two longs need eight bytes and three shorts need six, while the value field holds four.
        // The resolution is an ordinary value beside them and has to be kept as a rational.
        const Directory thumb = tiff.directory({tiff.longs(Tag::ResolutionUnit, {3, 3}), tiff.shorts(Tag::Orientation, {1, 2, 3}),
                                                tiff.rationals(Tag::YResolution, {{96, 1}}),
                                                Tiff::raw(Tag::JPEGInterchangeFormat, QExifValue::Long, 1, 0),
                                                tiff.longs(Tag::JPEGInterchangeFormatLength, {quint32(jpeg.size())})});
        tiff.put32(thumb.fields.value(Tag::JPEGInterchangeFormat), tiff.end());
        tiff.bytes += jpeg;
        QExifImageHeader header;
        QVERIFY(readBlock(header, tiff.bytes));
        const QByteArray block = writtenBlock(header);
        quint32 next = 0;
        directoryAt(block, 8, &next);
        QHash<quint16, WrittenEntry> ifd1;
        for (const auto& entry : directoryAt(block, next))
            ifd1.insert(entry.first, entry.second);
        // The default takes the place of the value that did not fit: a single short 2, and
        // orientation 0 with count 1 below. The block is little-endian, so the 2 comes first in
        // the field.
        QCOMPARE(ifd1.value(296).type, quint16(QExifValue::Short));
        QCOMPARE(ifd1.value(296).fieldBytes, QByteArray("\x02\0\0\0", 4));
        QCOMPARE(ifd1.value(274).fieldBytes, QByteArray(4, '\0'));
        QCOMPARE(ifd1.value(274).count, quint32(1));
        QCOMPARE(ifd1.value(283).type, quint16(QExifValue::Rational));
        QExifImageHeader again;
        QVERIFY(readBlock(again, block));
        // This block has neither a main orientation nor a pixel size, so the picture is neither
        // turned nor trimmed.
        QCOMPARE(again.thumbnail().size(), QSize(160, 120));
    }

    void sizeFollowsChanges()
    {
        QExifImageHeader header;
        QCOMPARE(header.size(), qint64(32));
        header.setValue(Tag::Make, QExifValue(QStringLiteral("Kamera")));
        // A new entry of 12, plus Kamera and its NUL, 7 bytes, behind the directory. Odd lengths
        // are not padded.
        QCOMPARE(header.size(), qint64(32 + 12 + 7));
        header.setValue(GpsTag::GpsLatitudeRef, QExifValue(QStringLiteral("N")));
        // The first GPS value adds a pointer entry of 12 to IFD0, an empty directory of 2 + 4 and
        // its own entry of 12. The N and its NUL fit inline and add nothing.
        QCOMPARE(header.size(), qint64(32 + 12 + 7 + 12 + 6 + 12));
        header.setThumbnail(patternImage(QSize(16, 12)));
        const qint64 withThumbnail = header.size();
        QCOMPARE(qint64(writtenBlock(header).size()), withThumbnail);
        header.setThumbnail(QImage());
        // Removing the thumbnail must give back its directory as well as the picture; the
        // next-directory offset read below has to be 0 again.
        QCOMPARE(header.size(), qint64(32 + 12 + 7 + 12 + 6 + 12));
        quint32 next = 1;
        directoryAt(writtenBlock(header), 8, &next);
        QCOMPARE(next, quint32(0));
        header.remove(GpsTag::GpsLatitudeRef);
        header.remove(Tag::Make);
        // Removing the last GPS value also takes away the GPS directory and its pointer, so the
        // size returns to that of an empty header.
        QCOMPARE(header.size(), qint64(32));
        header.setValue(Tag::Make, QExifValue(QStringLiteral("x")));
        header.clear();
        QCOMPARE(header.size(), qint64(32));
        QVERIFY(header.imageTags().isEmpty());
    }

    // -- saving into a JPEG stream --------------------------------------------------------

    void saveIntoStreams_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("head");     // kept from the old stream in front of the block
        QTest::addColumn<QByteArray>("tail");     // kept from the old stream after the block
        QTest::addColumn<int>("oldPayload");      // length of an old Exif payload, 0 when none

        // The tables and the scan must come through unchanged behind the new block; each row
        // differs only in what stands in front of them.
        const QByteArray tables = segment(0xFFDB, QByteArray(65, '\x02')) + kScanAndEnd;
        const QByteArray jfif = segment(0xFFE0, kJfif);
        // The identifier's six bytes and 994 more make a payload of 1000, larger than the 600 the
        // new block needs.
        const QByteArray oldExif = exifSegment(QByteArray(994, '\x07'));
        QTest::newRow("quantisation table first") << kSoi + tables << QByteArray() << tables << 0;
        QTest::newRow("JFIF then tables") << kSoi + jfif + tables << jfif << tables << 0;
        QTest::newRow("old Exif of 1000") << kSoi + oldExif + tables << QByteArray() << tables << 1000;
        QTest::newRow("JFIF then old Exif of 1000") << kSoi + jfif + oldExif + tables << jfif << tables << 1000;
        // The old payload has 8 bytes, too few to reuse. Its length is given as 0 here because the
        // expected segment then has just the new size, without padding.
        QTest::newRow("old Exif shorter than the new one") << kSoi + exifSegment("II") + tables << QByteArray() << tables
                                                           << 0;
    }

    void saveIntoStreams()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QFETCH(int, oldPayload);

        QExifImageHeader header;
        // Chosen for a round payload: 32 for an empty header, 12 for the entry and 549 + 1 for the
        // text make 594, and the identifier brings it to 600.
        header.setValue(Tag::Make, QExifValue(QString(549, QLatin1Char('m'))));
        const QByteArray block = writtenBlock(header);
        QByteArray payload = QByteArray("Exif\0\0", 6) + block;
        QCOMPARE(payload.size(), 600);
        // A larger old segment keeps its length and the new block is filled up with zeros, so the
        // rest of the photo stays where it was.
        if (oldPayload > payload.size())
            payload += QByteArray(oldPayload - payload.size(), '\0');

        CountingDevice device(before);
        QVERIFY(device.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        QVERIFY(header.saveToJpeg(&device));
        // The block belongs directly behind the start of the image, or behind the JFIF segment
        // when there is one.
        const QByteArray expected = kSoi + head + segment(0xFFE1, payload) + tail;
        QCOMPARE(device.mBytes.toHex(' '), expected.toHex(' '));
        if (oldPayload == 1000) {
            // 0x03EA is 1002: the old payload of 1000 and the two bytes of the length itself.
            QCOMPARE(device.mBytes.mid(kSoi.size() + head.size() + 2, 2), QByteArray("\x03\xEA", 2));
            QCOMPARE(device.mBytes.mid(kSoi.size() + head.size() + 4 + 600, 400), QByteArray(400, '\0'));
        }

        // Loads the result again, which also shows that zeros behind the block do not disturb a
        // reader.
        QBuffer reread(&device.mBytes);
        reread.open(QIODevice::ReadOnly);
        QExifImageHeader loaded;
        QVERIFY(loaded.loadFromJpeg(&reread));
        QCOMPARE(loaded.value(Tag::Make).toString(), QString(549, QLatin1Char('m')));
    }

    void refusedSaves_data()
    {
        // A blockBytes of 0 means the small default block; otherwise the header is filled up to
        // that size. Apart from the size rows and the sequential one, the photo itself is the
        // reason for the refusal.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<int>("blockBytes");

        const QByteArray photo = kSoi + segment(0xFFE0, kJfif) + segment(0xFFDB, QByteArray(65, '\x02')) + kScanAndEnd;
        QTest::newRow("sequential device") << photo << true << 0;
        QTest::newRow("block of 70000 bytes") << photo << false << 70000;
        // A segment length is 16-bit and also counts the identifier and itself: 65528 + 6 + 2 =
        // 65536, one more than fits.
        QTest::newRow("block one byte over") << photo << false << 65528;
        QTest::newRow("APP0 that is not JFIF") << kSoi + segment(0xFFE0, "JFXX\0\x10") + kScanAndEnd << false << 0;
        QTest::newRow("APP1 that is not Exif") << kSoi + segment(0xFFE1, "http://ns.adobe.com/xap/1.0/\0") + kScanAndEnd
                                               << false << 0;
        QTest::newRow("APP1 after JFIF not Exif")
            << kSoi + segment(0xFFE0, kJfif) + segment(0xFFE1, "XMP") + kScanAndEnd << false << 0;
        QTest::newRow("no start of image") << photo.mid(2) << false << 0;
        QTest::newRow("start of image only") << kSoi << false << 0;
        // The segment is 4 + 6 + 100 = 110 bytes long but is cut after 60, so its stated length
        // points past the end of the stream.
        QTest::newRow("APP1 longer than the stream") << kSoi + exifSegment(QByteArray(100, '\0')).left(60) << false << 0;
        QTest::newRow("APP0 longer than the stream") << kSoi + segment(0xFFE0, kJfif).left(12) << false << 0;
        QTest::newRow("APP0 with length 1") << kSoi + QByteArray("\xFF\xE0\x00\x01JFIF", 8) << false << 0;
        // There is no further segment to put the block in front of, so the save is refused
        // although the JFIF part is sound.
        QTest::newRow("JFIF and nothing after") << kSoi + segment(0xFFE0, kJfif) << false << 0;
    }

    void refusedSaves()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, sequential);
        QFETCH(int, blockBytes);

        QExifImageHeader header;
        header.setValue(Tag::Orientation, QExifValue(quint16(6)));
        // Each entry adds 12 bytes to the 44 of the block; the last is sized to make the total.
        if (blockBytes > 0)
            header.setValue(ExifTag::MakerNote, QExifValue(QByteArray(blockBytes - 44 - 12, 'x')));
        if (blockBytes > 0)
            QCOMPARE(header.size(), qint64(blockBytes));

        CountingDevice device(before, sequential);
        QVERIFY(device.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        QVERIFY(!header.saveToJpeg(&device));
        QCOMPARE(device.mBytes, before);
        // Unchanged bytes alone would also fit a write that was undone. No write may have been
        // tried at all, so the decision has to fall before the first one.
        QCOMPARE(device.bytesWritten, qint64(0));
        // A sequential device is to be turned down before anything is taken from it, as bytes once
        // read could not be put back.
        if (sequential)
            QCOMPARE(device.bytesRead, qint64(0));

        // Through a file: refused, the photo's bytes as they were, nothing left beside it.
        QTemporaryDir folder(mDir->filePath(QStringLiteral("refused-XXXXXX")));
        const QString path = folder.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(writeBytes(path, before));
        // Left out for the sequential row: the refusal there is due to the device, and the same
        // photo in a file could be saved.
        if (!sequential)
            QVERIFY(!header.saveToJpeg(path));
        QCOMPARE(fileBytes(path), before);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("photo.jpg")});
    }

    void blockOfTheLargestSizeIsSaved()
    {
        QExifImageHeader header;
        header.setValue(Tag::Orientation, QExifValue(quint16(6)));
        // The MakerNote makes up the difference: 44 for the header with its orientation, 12 for
        // this entry and 65471 bytes of data are 65527, the largest block that fits.
        header.setValue(ExifTag::MakerNote, QExifValue(QByteArray(65527 - 44 - 12, 'x')));
        QCOMPARE(header.size(), qint64(65527));
        QByteArray photo = kSoi + segment(0xFFDB, QByteArray(65, '\x02')) + kScanAndEnd;
        QBuffer buffer(&photo);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        QVERIFY(header.saveToJpeg(&buffer));
        // 65527 + 6 + 2 = 65535, so the length field is FF FF. The photo has no JFIF segment, so
        // the block directly follows the first two bytes.
        QCOMPARE(photo.mid(2, 4), QByteArray("\xFF\xE1\xFF\xFF", 4));
    }

    // A real photo, saved into and read back by an independent reader.
    void savedPhotoReadByExiftool()
    {
        // A missing exiftool fails the test rather than skipping it, so the check against another
        // reader cannot silently drop out.
        const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        QVERIFY2(!exiftool.isEmpty(), "exiftool (libimage-exiftool-perl) is missing");
        const QString path = mDir->filePath(QStringLiteral("photo.jpg"));
        const QImage photo = patternImage(QSize(300, 200));
        QVERIFY(writeBytes(path, encodedImage(photo)));
        // An unusual set of permissions, read back from the file system for comparison, shows
        // whether saving restores them; a replaced file would otherwise get default ones.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QFile::Permissions permissions = QFile::permissions(path);

        QExifImageHeader header;
        header.setValue(Tag::Make, QExifValue(QStringLiteral("Kamera")));
        header.setValue(Tag::Orientation, QExifValue(quint16(6)));
        header.setValue(Tag::XResolution, QExifValue(qMakePair(quint32(300), quint32(1))));
        header.setValue(ExifTag::DateTimeOriginal, QExifValue(QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9))));
        // The width is set as a long and the height as a short; both forms have to be readable as
        // a photo size.
        header.setValue(ExifTag::PixelXDimension, QExifValue(quint32(300)));
        header.setValue(ExifTag::PixelYDimension, QExifValue(quint16(200)));
        header.setValue(ExifTag::UserComment, QExifValue(QStringLiteral("Am See"), QExifValue::EncodingAscii));
        header.setValue(GpsTag::GpsLatitudeRef, QExifValue(QStringLiteral("N")));
        header.setValue(GpsTag::GpsLatitude,
                        QExifValue(QList<QPair<quint32, quint32>>{{47, 1}, {30, 1}, {0, 1}}));
        header.setThumbnail(patternImage(QSize(160, 120)));
        QVERIFY(header.saveToJpeg(path));

        QProcess process;
        // The options ask for JSON, plain numbers, the directory's name in front of each tag and
        // repeated tags too. Keys therefore look like IFD0:Make, and a value in the wrong
        // directory would not be found under its key.
        process.start(exiftool, {QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G1"),
                                 QStringLiteral("-a"), path});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray report = process.readAllStandardOutput();
        const QJsonObject tags = QJsonDocument::fromJson(report).array().first().toObject();
        QCOMPARE(tags.value("IFD0:Make").toString(), QStringLiteral("Kamera"));
        QCOMPARE(tags.value("IFD0:Orientation").toInt(), 6);
        QCOMPARE(tags.value("IFD0:XResolution").toInt(), 300);
        QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QStringLiteral("2019:07:14 16:05:09"));
        QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 300);
        QCOMPARE(tags.value("ExifIFD:ExifImageHeight").toInt(), 200);
        QCOMPARE(tags.value("ExifIFD:UserComment").toString(), QStringLiteral("Am See"));
        QCOMPARE(tags.value("GPS:GPSLatitudeRef").toString(), QStringLiteral("N"));
        // 47 degrees and 30 minutes are 47 + 30/60 = 47.5.
        QCOMPARE(tags.value("GPS:GPSLatitude").toDouble(), 47.5);
        QCOMPARE(tags.value("IFD1:Compression").toInt(), 6);
        // Resolution and unit were not set for the thumbnail, so these are the defaults, while
        // IFD0 holds the 300 set above.
        QCOMPARE(tags.value("IFD1:XResolution").toInt(), 72);
        QCOMPARE(tags.value("IFD1:ResolutionUnit").toInt(), 2);
        QCOMPARE(tags.value("IFD1:ThumbnailLength").toInt(), int(encodedImage(patternImage(QSize(160, 120))).size()));
        QCOMPARE(tags.value("File:ImageWidth").toInt(), 300);
        // Warnings count as failures, since exiftool can report a damaged structure and still
        // deliver the values.
        QVERIFY2(!tags.contains("ExifTool:Warning"), qPrintable(tags.value("ExifTool:Warning").toString()));
        QVERIFY2(!tags.contains("ExifTool:Error"), qPrintable(tags.value("ExifTool:Error").toString()));

        QProcess thumbnail;
        thumbnail.start(exiftool, {QStringLiteral("-b"), QStringLiteral("-ThumbnailImage"), path});
        QVERIFY(thumbnail.waitForFinished(60000));
        // The stored picture is neither trimmed nor turned. That happens only in thumbnail(),
        // which gives 107x160 for the same data at the end of this test.
        QCOMPARE(QImage::fromData(thumbnail.readAllStandardOutput()).size(), QSize(160, 120));

        // The photo itself still decodes; the file keeps its permissions and stands alone.
        QCOMPARE(QImage(path).size(), QSize(300, 200));
        QCOMPARE(QFile::permissions(path), permissions);
        QExifImageHeader loaded(path);
        QCOMPARE(loaded.value(ExifTag::DateTimeOriginal).toDateTime(), QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9)));
        QCOMPARE(loaded.thumbnail().size(), QSize(107, 160));
    }

    void saveIntoMissingFile()
    {
        const QString path = mDir->filePath(QStringLiteral("missing.jpg"));
        QExifImageHeader header;
        // Saving needs an existing photo to put the block into; a missing one is refused and no
        // file is created in its place.
        QVERIFY(!header.saveToJpeg(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!header.loadFromJpeg(path));
    }

    // A folder the user cannot write: refused, the photo as it was, no temporary file left.
    void saveInFolderTheUserCannotWrite()
    {
        const QString folder = mDir->filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/photo.jpg");
        const QByteArray before = encodedImage(patternImage(QSize(30, 20)));
        QVERIFY(writeBytes(path, before));
        // The photo itself may be written by others, so a refusal can only come from the folder,
        // where no new file can be made.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        makeReachable(folder);

        QProcess process;
        // Starts this same program again; main sees --helper and hands the remaining arguments to
        // runHelper.
        startAsUnprivilegedUser(process, QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--helper"), QStringLiteral("save"), path});
        QVERIFY(process.waitForFinished(30000));
        // The exit code proves that the helper really ran, so that result=0 means a refused save
        // and not a child that failed to start.
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("result=0"));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("photo.jpg")});

        // The same save where the folder may be written succeeds.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The counterpart in the test's own process: the same photo and value are accepted once
        // the folder allows writing, so the refusal was not due to the photo.
        QExifImageHeader header;
        header.setValue(Tag::Orientation, QExifValue(quint16(3)));
        QVERIFY(header.saveToJpeg(path));
        QCOMPARE(QExifImageHeader(path).value(Tag::Orientation).toShort(), quint16(3));
    }

    // -- orientation and thumbnail --------------------------------------------------------

    void transformFromOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        // The values 0, 9 and 65535 lie outside the defined 1 to 8 and must give the identity, as
        // 1 does.
        for (int orientation : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 65535})
            QTest::newRow(qPrintable(QString::number(orientation))) << orientation;
    }

    void transformFromOrientation()
    {
        QFETCH(int, orientation);
        // Three by two pixels, so a quarter turn changes the size, and each pixel has its own
        // colour. Red rises in steps of 40 and green in steps of 100, far more than the tolerance
        // of 2 used below.
        QImage stored(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                stored.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
        const int w = stored.width();
        const int h = stored.height();
        // Where each shown pixel comes from, for the eight ways a camera can store a photo.
        const auto source = [&](int x, int y) -> QPoint {
            // Maps a shown pixel back to the stored one. With orientation 6, shown (1, 0) comes
            // from stored (0, 0): the top left corner moves to the top right, a clockwise turn.
            switch (orientation) {
            case 2: return {w - 1 - x, y};
            case 3: return {w - 1 - x, h - 1 - y};
            case 4: return {x, h - 1 - y};
            case 5: return {y, x};
            case 6: return {y, h - 1 - x};
            case 7: return {w - 1 - y, h - 1 - x};
            case 8: return {w - 1 - y, x};
            default: return {x, y};
            }
        };
        const bool turned = orientation >= 5 && orientation <= 8;
        const QExifImageHeader header;
        const QTransform transform = header.transformFromOrientation(quint16(orientation));
        // Tested on the matrix itself, since a transform that only comes close to the identity
        // would pass the pixel comparison.
        QCOMPARE(transform.isIdentity(), orientation < 2 || orientation > 8);
        const QImage shown = stored.transformed(transform, Qt::SmoothTransformation);
        QCOMPARE(shown.size(), turned ? QSize(h, w) : QSize(w, h));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Smooth mirroring may be off by a step of rounding.
                const QColor got(shown.pixel(x, y));
                const QColor want(stored.pixel(source(x, y)));
                // Blue is 7 in every stored pixel and must match exactly, so background blended in
                // at the edges would be noticed.
                QVERIFY2(qAbs(got.red() - want.red()) <= 2 && qAbs(got.green() - want.green()) <= 2
                             && got.blue() == want.blue(),
                         qPrintable(QStringLiteral("%1,%2: %3 for %4").arg(x).arg(y).arg(got.name(), want.name())));
            }
    }

    void thumbnailOrientation_data()
    {
        QTest::addColumn<int>("mainOrientation");      // -1: none
        QTest::addColumn<int>("thumbnailOrientation"); // -1: none
        QTest::addColumn<bool>("turned");
        // The thumbnail turns with the photo when it has no orientation of its own or the same
        // one. With a different one, or without a main orientation, it stays as stored.
        QTest::newRow("main 6, thumbnail none") << 6 << -1 << true;
        QTest::newRow("main 6, thumbnail 1") << 6 << 1 << false;
        QTest::newRow("main none, thumbnail 6") << -1 << 6 << false;
        QTest::newRow("main 6, thumbnail 6") << 6 << 6 << true;
        QTest::newRow("main 8, thumbnail 8") << 8 << 8 << true;
        QTest::newRow("main none, thumbnail none") << -1 << -1 << false;
        QTest::newRow("main 1, thumbnail none") << 1 << -1 << false;
    }

    void thumbnailOrientation()
    {
        QFETCH(int, mainOrientation);
        QFETCH(int, thumbnailOrientation);
        QFETCH(bool, turned);
        SampleOptions options;
        // The sample's default is 6, so the main orientation has to be removed explicitly for the
        // rows that have none.
        options.mainOrientation.reset();
        if (mainOrientation >= 0)
            options.mainOrientation = quint16(mainOrientation);
        if (thumbnailOrientation >= 0)
            options.thumbnailOrientation = quint16(thumbnailOrientation);
        // Without the photo's width there is no shape to trim to, so the thumbnail keeps its full
        // 160x120 and only the turn shows.
        options.pixelX.reset();
        options.thumbnail = sampleThumbnail();
        QExifImageHeader header;
        QVERIFY(readBlock(header, sampleBlock(options)));
        const QImage thumbnail = header.thumbnail();
        QCOMPARE(thumbnail.size(), turned ? QSize(120, 160) : QSize(160, 120));
        // The red quadrant goes from the top left to the top right by a clockwise turn.
        const QPoint red = mainOrientation == 8 ? QPoint(20, 140) : turned ? QPoint(100, 20) : QPoint(20, 20);
        // Limits rather than exact colours, because the picture went through lossy JPEG. The low
        // blue rules out the white quadrants, where red is high as well.
        QVERIFY(QColor(thumbnail.pixel(red)).red() > 200);
        QVERIFY(QColor(thumbnail.pixel(red)).blue() < 60);
    }

    void thumbnailAspectCrop_data()
    {
        QTest::addColumn<QSize>("thumbnailSize");
        QTest::addColumn<qint64>("pixelX"); // -1: missing
        QTest::addColumn<qint64>("pixelY");
        QTest::addColumn<QRect>("crop");   // within the decoded thumbnail

        // The width stays and the height becomes 160 / 1.5 = 106.7, expected as 107. The 13 rows
        // left over are split with 6 above and 7 below.
        QTest::newRow("160x120 of 3000x2000") << QSize(160, 120) << qint64(3000) << qint64(2000) << QRect(0, 6, 160, 107);
        QTest::newRow("120x160 of 2000x3000") << QSize(120, 160) << qint64(2000) << qint64(3000) << QRect(6, 0, 108, 160);
        QTest::newRow("160x120 of 4000x3000") << QSize(160, 120) << qint64(4000) << qint64(3000) << QRect(0, 0, 160, 120);
        // A size that is missing or 0 gives no usable ratio, so the thumbnail stays whole and
        // nothing is divided by zero.
        QTest::newRow("height missing") << QSize(160, 120) << qint64(3000) << qint64(-1) << QRect(0, 0, 160, 120);
        QTest::newRow("height 0") << QSize(160, 120) << qint64(3000) << qint64(0) << QRect(0, 0, 160, 120);
        QTest::newRow("width 0") << QSize(160, 120) << qint64(0) << qint64(2000) << QRect(0, 0, 160, 120);
        // A ratio of 4 leaves 100 / 4 = 25 rows. Half of the remaining 75 is 37.5, and the top
        // edge is rounded down to 37.
        QTest::newRow("square of a panorama") << QSize(100, 100) << qint64(4000) << qint64(1000) << QRect(0, 37, 100, 25);
        // A ratio that rounds to 0.00 or one no camera writes leaves the thumbnail as it is.
        QTest::newRow("ratio rounding to zero") << QSize(160, 120) << qint64(1) << qint64(4000000000) << QRect(0, 0, 160, 120);
        QTest::newRow("ratio of 4e9") << QSize(120, 160) << qint64(4000000000) << qint64(1) << QRect(0, 0, 120, 160);
    }

    void thumbnailAspectCrop()
    {
        QFETCH(QSize, thumbnailSize);
        QFETCH(qint64, pixelX);
        QFETCH(qint64, pixelY);
        QFETCH(QRect, crop);
        SampleOptions options;
        // Without a main orientation nothing is turned, so the crop can be compared in the
        // coordinates of the decoded picture.
        options.mainOrientation.reset();
        options.pixelX.reset();
        options.pixelY.reset();
        if (pixelX >= 0)
            options.pixelX = quint32(pixelX);
        if (pixelY >= 0)
            options.pixelY = quint32(pixelY);
        options.thumbnail = sampleThumbnail(thumbnailSize);
        QExifImageHeader header;
        QVERIFY(readBlock(header, sampleBlock(options)));
        // Kept to show that asking for the thumbnail reads the photo's size without adding or
        // removing Exif tags.
        const QList<ExifTag> tags = header.extendedTags();
        const QImage thumbnail = header.thumbnail();
        QCOMPARE(header.extendedTags(), tags);
        QCOMPARE(thumbnail.size(), crop.size());
        // Decodes the same JPEG bytes and cuts out the expected part, so the comparison can be
        // exact despite lossy compression. The format is matched first because QImage compares it
        // too.
        const QImage decoded = QImage::fromData(options.thumbnail).copy(crop).convertToFormat(thumbnail.format());
        QCOMPARE(thumbnail, decoded);
    }

    void setThumbnail()
    {
        SampleOptions options;
        options.thumbnail = sampleThumbnail();
        // An orientation of 1 for the thumbnail overrides the photo's 6, so the first size is
        // trimmed to 160x107 but not turned.
        options.thumbnailOrientation = 1;
        QExifImageHeader header;
        QVERIFY(readBlock(header, sampleBlock(options)));
        QCOMPARE(header.thumbnail().size(), QSize(160, 107));

        // A new thumbnail turns like the photo: the stored thumbnail orientation is dropped.
        header.setThumbnail(patternImage(QSize(150, 100)));
        // 150x100 already has the photo's 3:2 shape, so nothing is trimmed and only the turn by
        // orientation 6 is left.
        QCOMPARE(header.thumbnail().size(), QSize(100, 150));
        QExifImageHeader again;
        QVERIFY(readBlock(again, writtenBlock(header)));
        QCOMPARE(again.thumbnail().size(), QSize(100, 150));

        // A null image removes the thumbnail, and the written block then ends its chain at IFD0;
        // next starts at 1 so that the 0 must have been read.
        header.setThumbnail(QImage());
        QVERIFY(header.thumbnail().isNull());
        quint32 next = 1;
        directoryAt(writtenBlock(header), 8, &next);
        QCOMPARE(next, quint32(0));
    }

private:
    // Seeded, so each run gets the same bytes. The size should be a multiple of four: the
    // generator fills whole 32-bit words, and a remainder would stay uninitialised.
    static QByteArray noise(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        return bytes;
    }

    // Gathers the values of all three groups, so that randomDamage can add up what a header holds
    // without caring where each value came from.
    static QList<QExifValue> valuesOf(const QExifImageHeader& header)
    {
        QList<QExifValue> values;
        for (Tag tag : header.imageTags())
            values << header.value(tag);
        for (ExifTag tag : header.extendedTags())
            values << header.value(tag);
        for (GpsTag tag : header.gpsTags())
            values << header.value(tag);
        return values;
    }

    // Created in initTestCase, not in a constructor, and removed with its contents when the test
    // object is destroyed at the end of main.
    QScopedPointer<QTemporaryDir> mDir;
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Has to come before qExec, which would take --helper for one of its own options. Without
    // arguments value(1) is an empty string, and the tests run as usual.
    if (args.value(1) == QLatin1String("--helper"))
        return runHelper(args.mid(2));
    TestExifHeader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exifheader.moc"
