/*
 * Reads, edits and writes the EXIF block of a JPEG, holding image, Exif and GPS values in three
 * maps next to an embedded thumbnail. Loading goes from extractExif, which finds the block among
 * the JPEG segments, to read, which collects the entries of a directory and then follows their
 * offsets to the values. Saving goes the other way: write lays out the directories and saveToJpeg
 * splices the block into the stream. Offsets are written before the data they name, so the size
 * helpers must agree exactly with what the writing helpers emit. The value budget and the cached
 * size change even in const methods, so const calls on one object still share mutable state.
 */
#include "images/QExifImageHeader.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cmath>

// One directory entry as read: the value field is kept in the three forms an entry may use.
struct ExifIfdHeader {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    // The whole field as one 32-bit number: the position of out-of-line data, or the value itself
    // for a single Long or SignedLong.
    quint32 offset = 0;
    quint8 offsetBytes[4] = {0, 0, 0, 0};
    quint16 offsetShorts[2] = {0, 0};
};

namespace {

constexpr quint16 kInteroperabilityPointer = QExifImageHeader::InteroperabilityIFDPointer;
constexpr quint16 kThumbnailOffsetTag = QExifImageHeader::JPEGInterchangeFormat;
constexpr quint16 kThumbnailLengthTag = QExifImageHeader::JPEGInterchangeFormatLength;
// Tag (2), type (2), count (4) and value field (4).
constexpr qint64 kEntrySize = 12;
// The APP1 length field counts itself and "Exif\0\0" besides the block.
constexpr qint64 kMaximumJpegBlockSize = 65535 - 2 - 6;
// The explicit length keeps both zero bytes; built from the bare literal, the array would end at
// the first one.
const QByteArray kExifIdentifier("Exif\0\0", 6);

// Other types have no known element size, so readDirectoryValues must sort them out before it
// measures or reads anything.
bool isKnownType(quint16 type)
{
    switch (type) {
    case QExifValue::Byte:
    case QExifValue::Ascii:
    case QExifValue::Short:
    case QExifValue::Long:
    case QExifValue::Rational:
    case QExifValue::Undefined:
    case QExifValue::SignedLong:
    case QExifValue::SignedRational:
        return true;
    default:
        return false;
    }
}

// The one-byte default covers Byte, Ascii and Undefined. Both the bounds checks and the written
// layout rest on these sizes, so a new type needs its size here as well as in isKnownType.
qint64 elementSize(quint16 type)
{
    switch (type) {
    case QExifValue::Short:
        return 2;
    case QExifValue::Long:
    case QExifValue::SignedLong:
        return 4;
    case QExifValue::Rational:
    case QExifValue::SignedRational:
        return 8;
    default:
        return 1;
    }
}

// Whether a value of this type and count sits inside its entry's four bytes.
bool fitsInEntry(quint16 type, quint32 count)
{
    // One pair already takes eight bytes, so only an empty list of pairs counts as inline.
    if (type == QExifValue::Rational || type == QExifValue::SignedRational)
        return count == 0;
    // Two Shorts (4 bytes) fit, three (6 bytes) do not. The product is taken in 64 bits: in 32
    // bits a Short count of 0x80000001 would wrap to 2 and pass for inline.
    return qint64(count) * elementSize(type) <= 4;
}

// Bytes a value needs outside its entry.
quint32 outOfLineSize(const QExifValue &value)
{
    if (fitsInEntry(value.type(), value.count()))
        return 0;
    return quint32(qint64(value.count()) * elementSize(value.type()));
}

// Positions inside the block wrap like the 32-bit offsets that name them.
quint32 blockPosition(quint32 start, quint32 offset)
{
    return quint32(start + offset);
}

// Moves to a position of the block when `length` bytes from there lie within the device.
bool seekWithin(QIODevice *device, quint32 position, qint64 length)
{
    // The sum is 64-bit, so a position near the top of the 32-bit range cannot wrap past this
    // check. The caller may then read `length` bytes without meeting the end of the device.
    if (length < 0 || qint64(position) + length > device->size())
        return false;
    return device->pos() == qint64(position) || device->seek(position);
}

QDataStream::ByteOrder streamOrder(QSysInfo::Endian order)
{
    return order == QSysInfo::BigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian;
}

// Every branch consumes exactly four bytes of value field, which keeps the stream aligned on the
// next 12-byte entry whatever the type.
QDataStream &operator>>(QDataStream &stream, ExifIfdHeader &header)
{
    stream >> header.tag >> header.type >> header.count;
    const bool bytes = header.type == QExifValue::Byte || header.type == QExifValue::Ascii
        || header.type == QExifValue::Undefined;
    // Raw bytes have no byte order, so they are copied as they lie; reading them as a number would
    // reverse them in a little-endian block.
    if (bytes && header.count <= 4) {
        stream.readRawData(reinterpret_cast<char *>(header.offsetBytes), 4);
    } else if (header.type == QExifValue::Short && header.count <= 2) {
        // Shorts fill the field from its first byte. Big-endian 00 06 00 00 gives 6 here, while a
        // single 32-bit read would give 0x00060000.
        stream >> header.offsetShorts[0] >> header.offsetShorts[1];
    } else {
        stream >> header.offset;
    }
    return stream;
}

// The stream's byte order applies to each element. Callers check that the data lies within the
// device first, so `count` is bounded before reserve() allocates for it.
template <typename T>
QList<T> readNumbers(QDataStream &stream, quint32 count)
{
    QList<T> values;
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        T value;
        stream >> value;
        values.append(value);
    }
    return values;
}

// Numerator and denominator are stored in that order, and a zero denominator is passed on
// unchanged.
template <typename T>
QList<QPair<T, T>> readPairs(QDataStream &stream, quint32 count)
{
    QList<QPair<T, T>> values;
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        T numerator;
        T denominator;
        stream >> numerator >> denominator;
        values.append(qMakePair(numerator, denominator));
    }
    return values;
}

QExifValue asciiValue(const QByteArray &bytes)
{
    // All zero bytes go, not just the terminator: "AB\0CD\0" becomes "ABCD". writeElements adds
    // one terminator back.
    QString text = QString::fromLocal8Bit(bytes);
    text.remove(QChar(0));
    return QExifValue(text);
}

template <typename T>
void writeNumbers(QDataStream &stream, const QList<T> &values)
{
    for (const T &value : values)
        stream << value;
}

template <typename T>
void writePairs(QDataStream &stream, const QList<QPair<T, T>> &values)
{
    for (const auto &pair : values)
        stream << pair.first << pair.second;
}

// The elements of a value as they are stored, inline or out of line.
void writeElements(QDataStream &stream, const QExifValue &value)
{
    // Numbers follow the stream's byte order, while text and undefined bytes are written raw. The
    // bytes emitted must match outOfLineSize, or every later offset in the block is off.
    switch (value.type()) {
    case QExifValue::Byte: {
        const QList<quint8> bytes = value.toByteVector();
        writeNumbers(stream, bytes);
        break;
    }
    case QExifValue::Ascii: {
        const QByteArray text = value.toByteArray() + '\0';
        stream.writeRawData(text.constData(), int(text.size()));
        break;
    }
    case QExifValue::Undefined: {
        const QByteArray bytes = value.toByteArray();
        stream.writeRawData(bytes.constData(), int(bytes.size()));
        break;
    }
    case QExifValue::Short:
        writeNumbers(stream, value.toShortVector());
        break;
    case QExifValue::Long:
        writeNumbers(stream, value.toLongVector());
        break;
    case QExifValue::SignedLong:
        writeNumbers(stream, value.toSignedLongVector());
        break;
    case QExifValue::Rational:
        writePairs(stream, value.toRationalVector());
        break;
    case QExifValue::SignedRational:
        writePairs(stream, value.toSignedRationalVector());
        break;
    default:
        break;
    }
}

// Plain numbers as keys let write() add the pointer tags to the image values, and the map then
// sorts them all into the ascending order a directory needs.
template <typename Tag>
QMap<quint16, QExifValue> numberedValues(const QMap<Tag, QExifValue> &values)
{
    QMap<quint16, QExifValue> numbered;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        numbered.insert(quint16(it.key()), it.value());
    return numbered;
}

} // namespace

QExifImageHeader::QExifImageHeader() = default;

// A file that cannot be opened or holds no block leaves the header empty; the constructor reports
// nothing, unlike loadFromJpeg.
QExifImageHeader::QExifImageHeader(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        loadFromJpeg(&file);
}

bool QExifImageHeader::loadFromJpeg(const QString &fileName)
{
    // Cleared before the open, so a failure does not leave the values of a previously loaded photo
    // in place.
    clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadFromJpeg(&file);
}

// The block is copied out first, so read() sees a device that starts at the byte-order mark and
// ends with the block. Its bounds checks then stop at the block's end instead of running into the
// image data.
bool QExifImageHeader::loadFromJpeg(QIODevice *device)
{
    clear();
    QByteArray block = extractExif(device);
    if (block.isEmpty())
        return false;
    QBuffer buffer(&block);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    return read(&buffer);
}

// Returns the block without its "Exif\0\0" identifier, or an empty array on any failure.
// QDataStream does not buffer, so its reads can be mixed with direct reads from the device.
QByteArray QExifImageHeader::extractExif(QIODevice *device) const
{
    if (!device || !device->isReadable())
        return QByteArray();
    QDataStream stream(device);
    stream.setByteOrder(QDataStream::BigEndian);
    if (device->read(2) != QByteArray("\xFF\xD8", 2))
        return QByteArray();

    // Only the segment headers are read; payloads before the block are skipped.
    for (;;) {
        quint16 marker = 0;
        stream >> marker;
        if (stream.status() != QDataStream::Ok)
            return QByteArray();
        // The header ends at the start of scan or the end of image; what follows is entropy-coded
        // data, and a byte pair that is no marker means the header is damaged: reading on would
        // take image bytes for lengths and walk the whole file.
        if ((marker & 0xFF00) != 0xFF00 || marker == 0xFFDA || marker == 0xFFD9)
            return QByteArray();
        // The first APP1 segment decides: this branch returns in every case, and later segments
        // are not searched.
        if (marker == 0xFFE1) {
            quint16 length = 0;
            stream >> length;
            // Eight is the two length bytes plus the six of the identifier. The conditions also
            // consume the identifier in order, leaving the device at the block, whose size is the
            // length minus 8.
            if (stream.status() != QDataStream::Ok || length < 8 || device->read(4) != "Exif"
                || device->read(2).size() != 2)
                return QByteArray();
            // A file cut inside the block has lost what the block declares: no block at all.
            QByteArray block = device->read(length - 8);
            return block.size() == length - 8 ? block : QByteArray();
        }
        if (device->atEnd())
            return QByteArray();
        quint16 length = 0;
        stream >> length;
        // A length that does not even count itself leaves no way to the next segment.
        if (stream.status() != QDataStream::Ok || length < 2)
            return QByteArray();
        const qint64 skip = qint64(length) - 2;
        // A sequential device cannot seek, so the payload is read past; a short skip means the
        // data ended.
        if (device->isSequential()) {
            if (device->skip(skip) != skip)
                return QByteArray();
            continue;
        }
        const qint64 next = device->pos() + skip;
        // Some devices accept a seek beyond their end, so the size is compared first. A segment
        // that ends exactly at the end of the device has no successor and stops the search too.
        if (next >= device->size() || !device->seek(next))
            return QByteArray();
    }
}

// Offsets in the block count from the byte-order mark, which is wherever the device stands on
// entry. Once the eight-byte header is accepted, the method returns true even if directories are
// damaged; those simply yield fewer values.
bool QExifImageHeader::read(QIODevice *device)
{
    clear();
    if (!device || !device->isReadable())
        return false;
    const quint32 start = quint32(device->pos());

    const QByteArray mark = device->read(2);
    QSysInfo::Endian order;
    if (mark == "II")
        order = QSysInfo::LittleEndian;
    else if (mark == "MM")
        order = QSysInfo::BigEndian;
    else
        return false;

    QDataStream stream(device);
    stream.setByteOrder(streamOrder(order));
    quint16 identifier = 0;
    quint32 ifd0Offset = 0;
    stream >> identifier >> ifd0Offset;
    if (stream.status() != QDataStream::Ok || identifier != 42)
        return false;
    mByteOrder = order;
    // Sum of elements that all values together may hold. An element takes at least one byte, so
    // values that do not overlap stay within the block's size.
    mValueBudget = qMax<qint64>(0, device->size() - qint64(start));

    QList<ExifIfdHeader> ifd0;
    quint32 nextDirectory = 0;
    // The two bytes asked for are the entry count; readIfdHeaders does its own check for the
    // entries.
    if (seekWithin(device, blockPosition(start, ifd0Offset), 2)) {
        ifd0 = readIfdHeaders(stream);
        // The link to the next directory follows the last entry, so it must be read before
        // readDirectoryValues moves the device to out-of-line data.
        stream >> nextDirectory;
        if (stream.status() != QDataStream::Ok)
            nextDirectory = 0;
    }
    readDirectoryValues(stream, int(start), ifd0, &mImageIfdValues);

    const auto readSubDirectory = [&](quint16 pointerTag, auto *values) {
        // take() removes the pointer from the map: it is an offset into the block being read and
        // means nothing in a block written later.
        const QExifValue pointer = mImageIfdValues.take(ImageTag(pointerTag));
        if (pointer.type() != QExifValue::Long || pointer.count() != 1)
            return;
        // A failed status sticks to the stream; without the reset, one bad value earlier would
        // make readIfdHeaders return an empty list here.
        stream.resetStatus();
        if (!seekWithin(device, blockPosition(start, pointer.toLong()), 2))
            return;
        readDirectoryValues(stream, int(start), readIfdHeaders(stream), values);
    };
    readSubDirectory(kExifIfdPointer, &mExifIfdValues);
    readSubDirectory(kGpsInfoIfdPointer, &mGpsIfdValues);
    // This pointer names a directory that is not loaded and that write() does not produce, so a
    // kept offset would lead to unrelated bytes.
    mExifIfdValues.remove(ExifExtendedTag(kInteroperabilityPointer));

    stream.resetStatus();
    if (nextDirectory != 0 && seekWithin(device, blockPosition(start, nextDirectory), 2)) {
        // The second directory goes to a local map: just the thumbnail and four of its values are
        // kept, and those only when offset and length are single Longs and the whole thumbnail
        // lies within the device.
        QMap<quint16, QExifValue> ifd1;
        readDirectoryValues(stream, int(start), readIfdHeaders(stream), &ifd1);
        const QExifValue offset = ifd1.value(kThumbnailOffsetTag);
        const QExifValue length = ifd1.value(kThumbnailLengthTag);
        if (offset.type() == QExifValue::Long && offset.count() == 1 && length.type() == QExifValue::Long
            && length.count() == 1
            && seekWithin(device, blockPosition(start, offset.toLong()), qint64(length.toLong()))) {
            mThumbnailData = device->read(qint64(length.toLong()));
            mThumbnailXResolution = ifd1.value(XResolution);
            mThumbnailYResolution = ifd1.value(YResolution);
            mThumbnailResolutionUnit = ifd1.value(ResolutionUnit);
            mThumbnailOrientation = ifd1.value(Orientation);
        }
    }
    return true;
}

// Expects the stream at a directory's entry count. All entries are read in one run before any
// value, because reading a value can move the device elsewhere.
QList<ExifIfdHeader> QExifImageHeader::readIfdHeaders(QDataStream &stream) const
{
    QList<ExifIfdHeader> headers;
    QIODevice *device = stream.device();
    quint16 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return headers;
    // A directory cut off by the end of the block keeps the entries that are whole.
    const qint64 whole = qMax<qint64>(0, (device->size() - device->pos()) / kEntrySize);
    const qint64 entries = qMin<qint64>(count, whole);
    headers.reserve(entries);
    for (qint64 i = 0; i < entries; ++i) {
        ExifIfdHeader header;
        stream >> header;
        if (stream.status() != QDataStream::Ok)
            break;
        headers.append(header);
    }
    return headers;
}

// Needs an entry whose type isKnownType accepts. `startPos` is the block's start passed as int,
// and the cast back to quint32 restores it. On false, `value` is left alone or must be ignored.
bool QExifImageHeader::readIfdValue(QDataStream &stream, int startPos, const ExifIfdHeader &header,
                                    QExifValue *value) const
{
    QIODevice *device = stream.device();
    const quint32 count = header.count;
    const bool inline_ = fitsInEntry(header.type, count);
    if (!inline_) {
        // The data must lie within the block before anything is allocated for it.
        const qint64 bytes = qint64(count) * elementSize(header.type);
        stream.resetStatus();
        if (!seekWithin(device, blockPosition(quint32(startPos), header.offset), bytes))
            return false;
    }
    // Meaningful for the three byte types, whose fields the entry reader put into offsetBytes; for
    // the others it goes unused.
    const QByteArray inlineBytes(reinterpret_cast<const char *>(header.offsetBytes), int(qMin<quint32>(count, 4)));

    switch (header.type) {
    case QExifValue::Byte: {
        // Inline bytes always number `count`, so the size check below matters for the device read,
        // which may come up short.
        const QByteArray bytes = inline_ ? inlineBytes : device->read(count);
        if (bytes.size() != qsizetype(count))
            return false;
        *value = QExifValue(QList<quint8>(bytes.cbegin(), bytes.cend()));
        return true;
    }
    case QExifValue::Ascii: {
        const QByteArray bytes = inline_ ? inlineBytes : device->read(count);
        if (bytes.size() != qsizetype(count))
            return false;
        *value = asciiValue(bytes);
        return true;
    }
    case QExifValue::Undefined: {
        const QByteArray bytes = inline_ ? inlineBytes : device->read(count);
        if (bytes.size() != qsizetype(count))
            return false;
        *value = QExifValue(bytes);
        return true;
    }
    case QExifValue::Short:
        // At most two Shorts are inline, so the loop stays within offsetShorts.
        if (inline_) {
            QList<quint16> shorts;
            for (quint32 i = 0; i < count; ++i)
                shorts.append(header.offsetShorts[i]);
            *value = QExifValue(shorts);
        } else {
            *value = QExifValue(readNumbers<quint16>(stream, count));
        }
        break;
    case QExifValue::Long:
        *value = QExifValue(inline_ ? (count ? QList<quint32>{header.offset} : QList<quint32>())
                                    : readNumbers<quint32>(stream, count));
        break;
    case QExifValue::SignedLong:
        *value = QExifValue(inline_ ? (count ? QList<qint32>{qint32(header.offset)} : QList<qint32>())
                                    : readNumbers<qint32>(stream, count));
        break;
    case QExifValue::Rational:
        *value = QExifValue(readPairs<quint32>(stream, count));
        break;
    case QExifValue::SignedRational:
        *value = QExifValue(readPairs<qint32>(stream, count));
        break;
    default:
        return false;
    }
    return stream.status() == QDataStream::Ok;
}

template <typename Tag>
void QExifImageHeader::readDirectoryValues(QDataStream &stream, int startPos,
                                           const QList<ExifIfdHeader> &headers,
                                           QMap<Tag, QExifValue> *values) const
{
    bool warned = false;
    for (const ExifIfdHeader &header : headers) {
        // The tag stays in the map with a null value, and the remaining entries are still read.
        // `warned` limits the log to one message per directory, shared by both kinds of problem.
        if (!isKnownType(header.type)) {
            if (!warned)
                qWarning() << "Invalid Ifd Type" << header.type;
            warned = true;
            values->insert(Tag(header.tag), QExifValue());
            continue;
        }
        // Each value is checked against the block on its own, but many entries may name the same
        // bytes and so multiply the memory used. With a budget of 1000, counts of 600 and then 500
        // store the first and skip the second, while a later 300 still fits the remaining 400. The
        // budget runs on across all directories of one read.
        if (qint64(header.count) > mValueBudget) {
            if (!warned)
                qWarning() << "Exif values hold more than their block; skipping tag" << header.tag;
            warned = true;
            continue;
        }
        QExifValue value;
        if (readIfdValue(stream, startPos, header, &value)) {
            mValueBudget -= qint64(header.count);
            values->insert(Tag(header.tag), value);
        }
    }
}

// Computes the length write() would produce, without writing. An empty header gives 8 + (6 + 12) +
// 6 = 32 bytes: the header, an image directory holding the Exif pointer, and an empty Exif
// directory. The result is cached until a change sets mSize back to -1.
qint64 QExifImageHeader::size() const
{
    if (mSize >= 0)
        return mSize;
    const QMap<ImageTag, QExifValue> image = writtenImageValues();
    qint64 total = 8;
    // The stored pointers were taken out, so one entry is added for the Exif directory, and a
    // second for GPS when it has values.
    total += directorySize(image) + kEntrySize * (mGpsIfdValues.isEmpty() ? 1 : 2);
    total += directorySize(mExifIfdValues);
    if (!mGpsIfdValues.isEmpty())
        total += directorySize(mGpsIfdValues);
    // The start of the thumbnail directory changes an offset's value but not its size, so 0 will
    // do for measuring.
    if (!mThumbnailData.isEmpty())
        total += directorySize(thumbnailDirectory(0)) + mThumbnailData.size();
    mSize = total;
    return mSize;
}

// Writes the header, then image, Exif, GPS and thumbnail directories, and the thumbnail last. All
// offsets count from the first byte written here, not from the device's position, so the block can
// be placed anywhere in a file.
qint64 QExifImageHeader::write(QIODevice *device) const
{
    QDataStream stream(device);
    stream.setByteOrder(streamOrder(mByteOrder));
    if (mByteOrder == QSysInfo::BigEndian)
        stream.writeRawData("MM", 2);
    else
        stream.writeRawData("II", 2);
    stream << quint16(42) << quint32(8);

    const QMap<ImageTag, QExifValue> image = writtenImageValues();
    const bool hasGps = !mGpsIfdValues.isEmpty();
    const bool hasThumbnail = !mThumbnailData.isEmpty();

    QMap<quint16, QExifValue> ifd0 = numberedValues(image);
    // These starts are computed ahead because the image directory names directories that follow
    // it. With no image values but some GPS ones, Exif starts at 8 + 6 + 24 = 38. They must equal
    // the ends writeDirectory returns below.
    const quint32 exifStart = 8 + directorySize(image) + quint32(kEntrySize) * (hasGps ? 2 : 1);
    const quint32 gpsStart = exifStart + directorySize(mExifIfdValues);
    const quint32 thumbnailStart = gpsStart + (hasGps ? directorySize(mGpsIfdValues) : 0);
    ifd0.insert(kExifIfdPointer, QExifValue(exifStart));
    if (hasGps)
        ifd0.insert(kGpsInfoIfdPointer, QExifValue(gpsStart));

    quint32 end = writeDirectory(stream, 8, ifd0, hasThumbnail ? thumbnailStart : 0);
    end = writeDirectory(stream, end, mExifIfdValues, 0);
    if (hasGps)
        end = writeDirectory(stream, end, mGpsIfdValues, 0);
    if (hasThumbnail) {
        end = writeDirectory(stream, end, thumbnailDirectory(end), 0);
        stream.writeRawData(mThumbnailData.constData(), int(mThumbnailData.size()));
        end += quint32(mThumbnailData.size());
    }
    mSize = end;
    return end;
}

// Emits count, entries, link to the next directory, then out-of-line data, and returns the
// position after that data. With start 8 and two entries, the data begins at 8 + 2 + 24 + 4 = 38.
template <typename Tag>
quint32 QExifImageHeader::writeDirectory(QDataStream &stream, quint32 start,
                                         const QMap<Tag, QExifValue> &values, quint32 nextDirectory) const
{
    stream << quint16(values.size());
    quint32 offset = start + 2 + quint32(kEntrySize) * quint32(values.size()) + 4;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        offset = writeExifHeader(stream, quint16(it.key()), it.value(), offset);
    stream << nextDirectory;
    // The same map order as in the entry loop is essential: the offsets given out there assume the
    // data follows in that sequence.
    for (const QExifValue &value : values)
        writeExifValue(stream, value);
    return offset;
}

// Returns the offset for the next out-of-line value: moved on by this value's size, or unchanged
// when the value sits in the entry.
quint32 QExifImageHeader::writeExifHeader(QDataStream &stream, quint16 tag, const QExifValue &value,
                                          quint32 offset) const
{
    stream << tag << value.type() << value.count();
    const quint32 dataSize = outOfLineSize(value);
    if (dataSize > 0) {
        stream << offset;
        return offset + dataSize;
    }
    // Inline: the elements from the first byte on, the rest of the four bytes zero.
    QByteArray field;
    QBuffer buffer(&field);
    buffer.open(QIODevice::WriteOnly);
    QDataStream fieldStream(&buffer);
    // The inline field needs the block's byte order too: Short 6 becomes 00 06 00 00 in a
    // big-endian block and 06 00 00 00 in a little-endian one.
    fieldStream.setByteOrder(stream.byteOrder());
    writeElements(fieldStream, value);
    field = field.leftJustified(4, '\0', true);
    stream.writeRawData(field.constData(), 4);
    return offset;
}

void QExifImageHeader::writeExifValue(QDataStream &stream, const QExifValue &value) const
{
    if (outOfLineSize(value) > 0)
        writeElements(stream, value);
}

quint32 QExifImageHeader::sizeOf(const QExifValue &value) const
{
    return quint32(kEntrySize) + outOfLineSize(value);
}

template <typename Tag>
quint32 QExifImageHeader::directorySize(const QMap<Tag, QExifValue> &values) const
{
    // The entry count and the link to the next directory; sizeOf covers each entry with its
    // out-of-line data.
    quint32 total = 2 + 4;
    for (const QExifValue &value : values)
        total += sizeOf(value);
    return total;
}

QMap<QExifImageHeader::ImageTag, QExifValue> QExifImageHeader::writtenImageValues() const
{
    // The block's own pointers take the place of stored ones, so a directory never names two.
    QMap<ImageTag, QExifValue> values = mImageIfdValues;
    values.remove(ImageTag(kExifIfdPointer));
    values.remove(ImageTag(kGpsInfoIfdPointer));
    return values;
}

// Builds the directory describing the thumbnail, which is placed `start` bytes into the block.
// With the default resolutions it takes 2 + 84 + 4 + 16 = 106 bytes, so the thumbnail begins at
// start + 106.
QMap<quint16, QExifValue> QExifImageHeader::thumbnailDirectory(quint32 start) const
{
    const auto orDefault = [](const QExifValue &stored, const QExifValue &fallback, bool mustFit) {
        // The offset below counts out-of-line data for the two resolutions alone. A stored unit or
        // orientation too large for its entry would add more and shift the thumbnail, so the
        // fallback replaces it.
        if (stored.isNull() || (mustFit && !fitsInEntry(stored.type(), stored.count())))
            return fallback;
        return stored;
    };
    const QExifValue defaultResolution(qMakePair(quint32(72), quint32(1)));
    QMap<quint16, QExifValue> values;
    values.insert(Compression, QExifValue(quint16(6)));
    values.insert(XResolution, orDefault(mThumbnailXResolution, defaultResolution, false));
    values.insert(YResolution, orDefault(mThumbnailYResolution, defaultResolution, false));
    values.insert(ResolutionUnit, orDefault(mThumbnailResolutionUnit, QExifValue(quint16(2)), true));
    values.insert(Orientation, orDefault(mThumbnailOrientation, QExifValue(quint16(0)), true));
    // The resolutions are the only data of this directory; the thumbnail follows them.
    const quint32 thumbnailOffset = start + 2 + 7 * quint32(kEntrySize) + 4
        + outOfLineSize(values.value(XResolution)) + outOfLineSize(values.value(YResolution));
    // Added last because the offset depends on the resolutions chosen above; the 7 in its formula
    // already counts these two entries.
    values.insert(kThumbnailOffsetTag, QExifValue(thumbnailOffset));
    values.insert(kThumbnailLengthTag, QExifValue(quint32(mThumbnailData.size())));
    return values;
}

void QExifImageHeader::clear()
{
    mImageIfdValues.clear();
    mExifIfdValues.clear();
    mGpsIfdValues.clear();
    mThumbnailData.clear();
    mSize = -1;
}

// Replaces any value stored under the tag. Every setter and remover also drops the cached size, or
// size() would go on reporting the old layout.
void QExifImageHeader::setValue(ImageTag tag, const QExifValue &value)
{
    mImageIfdValues.insert(tag, value);
    mSize = -1;
}

void QExifImageHeader::setValue(ExifExtendedTag tag, const QExifValue &value)
{
    mExifIfdValues.insert(tag, value);
    mSize = -1;
}

void QExifImageHeader::setValue(GpsTag tag, const QExifValue &value)
{
    mGpsIfdValues.insert(tag, value);
    mSize = -1;
}

void QExifImageHeader::remove(ImageTag tag)
{
    mImageIfdValues.remove(tag);
    mSize = -1;
}

void QExifImageHeader::remove(ExifExtendedTag tag)
{
    mExifIfdValues.remove(tag);
    mSize = -1;
}

void QExifImageHeader::remove(GpsTag tag)
{
    mGpsIfdValues.remove(tag);
    mSize = -1;
}

// The change is made on a copy in memory, so any failure in parsing or building leaves the photo
// on disk untouched. The inner scope closes the photo before it is replaced.
bool QExifImageHeader::saveToJpeg(const QString &fileName) const
{
    QByteArray bytes;
    {
        // Opened for writing as well, so a photo the user may not change is refused here.
        QFile file(fileName);
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            return false;
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadWrite) || !saveToJpeg(&buffer))
        return false;
    buffer.close();

    // The photo is replaced only once the whole new stream is on disk beside it.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        // After cancelWriting(), commit() discards the temporary file and keeps the photo as it
        // was.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// Puts the block into the APP1 segment right after the start marker, or after a leading JFIF
// segment. The new stream is assembled completely before the device is overwritten; only a failing
// write can leave the device partly changed.
bool QExifImageHeader::saveToJpeg(QIODevice *device) const
{
    if (!device || device->isSequential() || !device->isReadable() || !device->isWritable())
        return false;

    QByteArray payload = kExifIdentifier;
    {
        QByteArray block;
        QBuffer buffer(&block);
        if (!buffer.open(QIODevice::WriteOnly))
            return false;
        write(&buffer);
        // At the limit of 65527 bytes the payload is 65533 with its identifier, and the segment
        // length is 65535, the most its 16 bits can hold.
        if (block.size() > kMaximumJpegBlockSize) {
            qWarning() << "QExifImageHeader::saveToJpeg: EXIF block of" << block.size()
                       << "bytes does not fit in one segment";
            return false;
        }
        payload += block;
    }

    if (!device->seek(0))
        return false;
    const QByteArray old = device->readAll();
    if (!old.startsWith(QByteArray("\xFF\xD8", 2)))
        return false;

    // Every length read below is checked against the old stream before it is used.
    qsizetype position = 2;
    // Reads marker and length and moves `position` to the payload. Callers that decide to keep the
    // segment must step back by these four bytes.
    const auto readSegmentHeader = [&](quint16 *marker, quint16 *length) {
        if (old.size() - position < 4)
            return false;
        const auto byteAt = [&](qsizetype at) { return quint16(quint8(old.at(at))); };
        *marker = quint16(byteAt(position) << 8 | byteAt(position + 1));
        *length = quint16(byteAt(position + 2) << 8 | byteAt(position + 3));
        position += 4;
        return true;
    };
    const auto readPayload = [&](quint16 length, QByteArray *segment) {
        // The length includes its own two bytes, so a value below 2 is invalid and would make the
        // payload size negative.
        if (length < 2 || old.size() - position < qsizetype(length) - 2)
            return false;
        *segment = old.mid(position, length - 2);
        position += length - 2;
        return true;
    };
    const auto segment = [](quint16 marker, const QByteArray &content) {
        QByteArray bytes;
        bytes.append(char(marker >> 8)).append(char(marker & 0xFF));
        // The content must stay within 65533 bytes for this cast to hold. The block limit ensures
        // it for a new payload, and an old segment's own length for a padded one.
        const quint16 length = quint16(content.size() + 2);
        bytes.append(char(length >> 8)).append(char(length & 0xFF));
        return bytes + content;
    };
    // An old block is overwritten in place: the new one is padded to its length.
    const auto replaceExif = [&](quint16 length) {
        QByteArray oldPayload;
        // An APP1 segment holding something other than EXIF is not overwritten; the save is
        // refused.
        if (!readPayload(length, &oldPayload) || !oldPayload.startsWith("Exif"))
            return false;
        // The device is not truncated after writing, so a shorter stream would leave old bytes
        // behind its end. With the padding, the new stream is never shorter than the old one. The
        // zeros lie after the data that the directories refer to.
        if (oldPayload.size() > payload.size())
            payload.append(QByteArray(oldPayload.size() - payload.size(), '\0'));
        return true;
    };

    QByteArray stream("\xFF\xD8", 2);
    quint16 marker = 0;
    quint16 length = 0;
    if (!readSegmentHeader(&marker, &length))
        return false;
    if (marker == 0xFFE1) {
        if (!replaceExif(length))
            return false;
        stream += segment(0xFFE1, payload);
    } else if (marker == 0xFFE0) {
        // The JFIF segment stays first and is copied unchanged; the segment after it decides
        // between replacing and inserting.
        QByteArray jfif;
        if (!readPayload(length, &jfif) || !jfif.startsWith("JFIF"))
            return false;
        quint16 nextMarker = 0;
        quint16 nextLength = 0;
        if (!readSegmentHeader(&nextMarker, &nextLength))
            return false;
        stream += segment(0xFFE0, jfif);
        if (nextMarker == 0xFFE1) {
            if (!replaceExif(nextLength))
                return false;
            stream += segment(0xFFE1, payload);
        } else {
            stream += segment(0xFFE1, payload);
            // The header just read belongs to a segment that stays, so its four bytes must be
            // copied with the rest.
            position -= 4;
        }
    } else {
        stream += segment(0xFFE1, payload);
        // For a stream whose first segment is of another kind, position goes from 6 back to 2, so
        // everything after the start marker follows the new block.
        position -= 4;
    }
    stream += old.mid(position);

    // readAll() left the device at its end.
    if (!device->seek(0))
        return false;
    return device->write(stream) == stream.size();
}

// Rotations by 180 degrees about the X or Y axis act as mirrors. Values without a case, including
// 0 and 1, give the identity.
QTransform QExifImageHeader::transformFromOrientation(quint16 orientation) const
{
    QTransform transform;
    switch (orientation) {
    case 2:
        transform.rotate(180, Qt::YAxis);
        break;
    case 3:
        transform.rotate(180, Qt::ZAxis);
        break;
    case 4:
        transform.rotate(180, Qt::XAxis);
        break;
    case 5:
        // QTransform applies the later call to the points first: the image is turned by 90 degrees
        // and then mirrored left to right. Swapping the two calls would give the result of case 7.
        transform.rotate(180, Qt::YAxis);
        transform.rotate(90, Qt::ZAxis);
        break;
    case 6:
        transform.rotate(90, Qt::ZAxis);
        break;
    case 7:
        transform.rotate(180, Qt::XAxis);
        transform.rotate(90, Qt::ZAxis);
        break;
    case 8:
        transform.rotate(270, Qt::ZAxis);
        break;
    default:
        break;
    }
    return transform;
}

// Decodes the thumbnail, cuts it to the photo's ratio and turns it upright last. The cut must
// precede the turn, since the pixel dimensions describe the photo as stored, before any rotation.
QImage QExifImageHeader::thumbnail() const
{
    if (mThumbnailData.isEmpty())
        return QImage();
    QImage image;
    if (!image.loadFromData(mThumbnailData) || image.isNull())
        return QImage();

    const QExifValue mainOrientation = mImageIfdValues.value(Orientation);
    const bool hasMain = mImageIfdValues.contains(Orientation);
    // The written default 0 names no orientation, so it counts as none given.
    const bool hasThumbnailOrientation = !mThumbnailOrientation.isNull() && mThumbnailOrientation.toShort() != 0;
    QTransform transform;
    // Without its own orientation the thumbnail follows the photo's, and if both agree it is
    // turned by that value. If they differ, say 1 against 6, or the photo has none, it is left as
    // it is.
    if (!hasThumbnailOrientation) {
        if (hasMain)
            transform = transformFromOrientation(mainOrientation.toShort());
    } else if (hasMain && mThumbnailOrientation.toShort() == mainOrientation.toShort()) {
        transform = transformFromOrientation(mThumbnailOrientation.toShort());
    }

    // Cameras pad thumbnails to a fixed ratio; cut them back to the photo's own.
    const quint32 pixelWidth = mExifIfdValues.value(PixelXDimension).toLong();
    const quint32 pixelHeight = mExifIfdValues.value(PixelYDimension).toLong();
    if (mExifIfdValues.contains(PixelXDimension) && mExifIfdValues.contains(PixelYDimension)
        && pixelWidth != 0 && pixelHeight != 0) {
        // Rounding hides small differences: a 4000x3008 photo (1.3298) and a 160x120 thumbnail
        // (1.3333) both give 1.33 and need no cut.
        const auto twoDecimals = [](double ratio) { return QString::number(ratio, 'f', 2).toDouble(); };
        const double imageRatio = twoDecimals(double(image.width()) / double(image.height()));
        const double photoRatio = twoDecimals(double(pixelWidth) / double(pixelHeight));
        if (imageRatio != photoRatio && photoRatio > 0) {
            // The longer side is kept and the other derived from it. For a 160x120 thumbnail of a
            // 3000x2000 photo, the height becomes ceil(160 / 1.5) = 107, and the copy starts at y
            // = 6 to stay centred.
            double width = image.width();
            double height = image.height();
            if (height > width)
                width = std::ceil(photoRatio * height);
            else
                height = std::ceil(width / photoRatio);
            // Ratios a camera never writes must not blow the thumbnail up.
            const double limit = 4.0 * qMax(image.width(), image.height());
            // Beyond the limit the thumbnail is left uncut. Below it the new side may still exceed
            // the old one; x or y is then negative, and QImage::copy fills the area outside the
            // image.
            if (width <= limit && height <= limit) {
                const int x = int((image.width() - width) * 0.5);
                const int y = int((image.height() - height) * 0.5);
                image = image.copy(x, y, int(width), int(height));
            }
        }
    }
    return image.transformed(transform, Qt::SmoothTransformation);
}

// A null image removes the thumbnail, while one that cannot be encoded leaves the previous
// thumbnail in place.
void QExifImageHeader::setThumbnail(const QImage &image)
{
    mSize = -1;
    if (image.isNull()) {
        mThumbnailData.clear();
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPG", -1))
        return;
    mThumbnailData = bytes;
    // The old orientation described the replaced picture. With none set, thumbnail() applies the
    // photo's orientation to the new one, so the image is expected unrotated, like the stored
    // photo.
    mThumbnailOrientation = QExifValue();
}
