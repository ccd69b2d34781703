/*
 * Turns a property list, XML or binary, into nested QVariants: maps, lists, strings, numbers,
 * booleans, dates and byte arrays. readFile limits the size and hands the bytes to readBytes,
 * which picks the reader by the leading "bplist". Both readers descend recursively from the root
 * value to a limited depth. An invalid QVariant is the one failure signal, and a container that
 * meets an invalid child becomes invalid itself, so the caller gets the whole tree or nothing.
 */
#include "platform/PropertyListReader.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <cstring>

namespace {

// Nesting this deep is no album list; it would only run the stack out.
constexpr int kMaxDepth = 64;

// Both forms count time from the start of 2001, UTC.
QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// ---- XML form ----

class XmlReader
{
public:
    explicit XmlReader(const QByteArray &bytes) : mXml(bytes) {}

    QVariant read()
    {
        QVariant result;
        bool seenRoot = false;
        while (!mXml.atEnd()) {
            const QXmlStreamReader::TokenType token = mXml.readNext();
            if (token == QXmlStreamReader::DTD) {
                // Entities are never expanded: a list that declares any is refused.
                if (!mXml.entityDeclarations().isEmpty())
                    return QVariant();
            } else if (token == QXmlStreamReader::EntityReference) {
                return QVariant();
            } else if (token == QXmlStreamReader::StartElement) {
                if (seenRoot)
                    return QVariant();
                seenRoot = true;
                // A bare value without the <plist> wrapper is accepted too, and counts as depth 0;
                // inside the wrapper the value starts at depth 1.
                if (mXml.name() == QLatin1String("plist")) {
                    result = readPlistBody();
                } else {
                    result = readValue(0);
                }
                if (!result.isValid())
                    return QVariant();
            }
        }
        // Reading goes on past the root to the end of the document, so malformed content after it
        // discards a result that was already complete.
        if (mXml.hasError())
            return QVariant();
        return result;
    }

private:
    // The <plist> element holds exactly one value.
    QVariant readPlistBody()
    {
        QVariant value;
        while (nextChild()) {
            if (value.isValid())
                return QVariant();
            value = readValue(1);
            if (!value.isValid())
                return QVariant();
        }
        return mXml.hasError() ? QVariant() : value;
    }

    // Moves to the next child element; false at the end of the current one or on an error.
    bool nextChild()
    {
        // Comments and white space match none of the tests and are skipped. False has two meanings
        // here, a closing tag or an error, so callers check hasError() after their loop before
        // they trust what they collected.
        while (!mXml.atEnd()) {
            const QXmlStreamReader::TokenType token = mXml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::EntityReference) {
                mXml.raiseError(QStringLiteral("entity reference"));
                return false;
            }
            if (token == QXmlStreamReader::Characters && !mXml.isWhitespace()) {
                mXml.raiseError(QStringLiteral("text between elements"));
                return false;
            }
        }
        return false;
    }

    QString text()
    {
        // Reads through the closing tag, which leaves the reader where nextChild() can find the
        // next sibling. A child element inside the text raises an error.
        return mXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }

    QVariant readValue(int depth)
    {
        if (depth > kMaxDepth)
            return QVariant();
        // The view refers to the reader's current token, so every comparison with it has to come
        // before text() moves the reader on.
        const QStringView name = mXml.name();
        if (name == QLatin1String("dict"))
            return readDict(depth);
        if (name == QLatin1String("array"))
            return readArray(depth);
        if (name == QLatin1String("string")) {
            const QString value = text();
            // An empty element is a valid, empty string, so the reader's error state is what tells
            // a failure from it.
            return mXml.hasError() ? QVariant() : QVariant(value);
        }
        if (name == QLatin1String("integer"))
            return integer(text().trimmed());
        if (name == QLatin1String("real")) {
            bool ok = false;
            const double value = text().trimmed().toDouble(&ok);
            return ok && !mXml.hasError() ? QVariant(value) : QVariant();
        }
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            const bool value = name == QLatin1String("true");
            return text().isEmpty() && !mXml.hasError() ? QVariant(value) : QVariant();
        }
        if (name == QLatin1String("date")) {
            // A date ending in Z is read as UTC; one without a zone is taken as local time and
            // converted below.
            QDateTime value = QDateTime::fromString(text().trimmed(), Qt::ISODate);
            if (!value.isValid() || mXml.hasError())
                return QVariant();
            return value.toUTC();
        }
        if (name == QLatin1String("data")) {
            const QByteArray encoded = text().toLatin1();
            // Strict decoding refuses white space, yet long data is usually wrapped and indented:
            // simplified() reduces each run to one space and replace() removes those.
            auto decoded = QByteArray::fromBase64Encoding(encoded.simplified().replace(' ', QByteArray()),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || mXml.hasError())
                return QVariant();
            return *decoded;
        }
        return QVariant();
    }

    QVariant integer(const QString &digits)
    {
        if (mXml.hasError())
            return QVariant();
        bool ok = false;
        // Hexadecimal goes through the unsigned parse, so 0xFFFFFFFFFFFFFFFF becomes -1. The
        // decimal 18446744073709551615 overflows the signed parse, and the unsigned retry below
        // gives the same -1.
        qint64 value = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                           ? qint64(digits.mid(2).toULongLong(&ok, 16))
                           : digits.toLongLong(&ok);
        // Values past the signed range keep their bits, as in the binary form.
        if (!ok)
            value = qint64(digits.toULongLong(&ok));
        return ok ? QVariant(value) : QVariant();
    }

    QVariant readArray(int depth)
    {
        QVariantList list;
        while (nextChild()) {
            const QVariant value = readValue(depth + 1);
            if (!value.isValid())
                return QVariant();
            list.append(value);
        }
        return mXml.hasError() ? QVariant() : QVariant(list);
    }

    QVariant readDict(int depth)
    {
        QVariantMap map;
        while (nextChild()) {
            if (mXml.name() != QLatin1String("key"))
                return QVariant();
            // Keys and values must alternate: text() consumes the key, and nextChild() then has to
            // find its value. A key at the end of the dictionary refuses the list.
            const QString key = text();
            if (mXml.hasError() || !nextChild())
                return QVariant();
            const QVariant value = readValue(depth + 1);
            if (!value.isValid())
                return QVariant();
            // A repeated key replaces the earlier value, and the map sorts by key, so the
            // document's order is lost.
            map.insert(key, value);
        }
        return mXml.hasError() ? QVariant() : QVariant(map);
    }

    QXmlStreamReader mXml;
};

// ---- Binary form ----

class BinaryReader
{
public:
    // Keeps a pointer into the caller's bytes, which must outlive the reader. Decoded strings and
    // data are copies and do not depend on them.
    explicit BinaryReader(const QByteArray &bytes)
        : mData(reinterpret_cast<const uchar *>(bytes.constData())), mSize(quint64(bytes.size()))
    {
    }

    QVariant read()
    {
        constexpr quint64 kHeader = 8;
        constexpr quint64 kTrailer = 32;
        // Must come before the trailer's offset is computed: the sizes are unsigned, and the
        // subtraction would wrap for input shorter than 32 bytes.
        if (mSize < kHeader + kTrailer || std::memcmp(mData, "bplist00", kHeader) != 0)
            return QVariant();
        const quint64 trailer = mSize - kTrailer;
        // The trailer holds the width of a table entry at byte 6 and of an object reference at
        // byte 7, then three eight-byte numbers: the object count, the root's index and the
        // table's offset.
        mOffsetSize = mData[trailer + 6];
        mRefSize = mData[trailer + 7];
        mObjectCount = bigEndian(trailer + 8, 8);
        const quint64 top = bigEndian(trailer + 16, 8);
        mTableOffset = bigEndian(trailer + 24, 8);
        if (mOffsetSize < 1 || mOffsetSize > 8 || mRefSize < 1 || mRefSize > 8)
            return QVariant();
        // The table lies between the objects and the trailer.
        if (mObjectCount == 0 || top >= mObjectCount || mTableOffset < kHeader || mTableOffset > trailer
            || mObjectCount > (trailer - mTableOffset) / mOffsetSize)
            return QVariant();
        // The count has been checked against the room for the table, so a wrong one cannot ask for
        // more entries than the input holds: 100 bytes of two-byte entries allow at most 50.
        mCache.resize(qsizetype(mObjectCount));
        mState.resize(qsizetype(mObjectCount));
        return object(top, 0);
    }

private:
    // Unread has to stay zero, because resize() fills mState with zeros.
    enum State : quint8 { Unread, Reading, Read };

    // Does no bounds check of its own; callers make sure first that the bytes exist. The bytes 01
    // 02 give 258.
    quint64 bigEndian(quint64 offset, unsigned size) const
    {
        quint64 value = 0;
        for (unsigned i = 0; i < size; ++i)
            value = (value << 8) | mData[offset + i];
        return value;
    }

    // True when [offset, offset + count * unit) lies inside the objects' region.
    bool fits(quint64 offset, quint64 count, quint64 unit) const
    {
        // The region ends where the offset table starts. Dividing the remaining room avoids a
        // product that could overflow: with the table at 100, offset 90 and unit 2, up to 5 items
        // fit.
        return offset <= mTableOffset && (unit == 0 || count <= (mTableOffset - offset) / unit);
    }

    QVariant object(quint64 index, int depth)
    {
        if (index >= mObjectCount || depth > kMaxDepth)
            return QVariant();
        const qsizetype i = qsizetype(index);
        // An object may be referenced from many places. Decoding it once keeps lists that name the
        // same child twice on each level from doubling the work per level.
        if (mState[i] == Read)
            return mCache[i];
        if (mState[i] == Reading)
            return QVariant(); // a reference cycle
        // Set before decoding, so that a container which reaches itself through its children finds
        // the mark and fails instead of recursing.
        mState[i] = Reading;
        // With the table at 200 and two-byte entries, object 3 has its offset stored at 206.
        const quint64 offset = bigEndian(mTableOffset + index * mOffsetSize, mOffsetSize);
        const QVariant value = decode(offset, depth);
        mCache[i] = value;
        mState[i] = Read;
        return value;
    }

    // The length held in a marker's low nibble, or in the integer object that follows it.
    bool length(quint64 *offset, quint8 marker, quint64 *count) const
    {
        *count = marker & 0x0f;
        // Fifteen in the nibble is an escape, so a length of exactly 15 needs the integer form as
        // well. For the bytes 5F 10 14 the count is 20, and the offset moves two bytes on to the
        // first character.
        if (*count != 0x0f)
            return true;
        if (!fits(*offset, 1, 1))
            return false;
        const quint8 intMarker = mData[*offset];
        if ((intMarker & 0xf0) != 0x10 || (intMarker & 0x0f) > 3)
            return false;
        const unsigned size = 1u << (intMarker & 0x0f);
        if (!fits(*offset + 1, 1, size))
            return false;
        *count = bigEndian(*offset + 1, size);
        *offset += 1 + size;
        return true;
    }

    QVariant decode(quint64 offset, int depth)
    {
        // The first eight bytes are the header, where no object can start. After the marker is
        // read, offset points at the object's content.
        if (offset < 8 || !fits(offset, 1, 1))
            return QVariant();
        const quint8 marker = mData[offset++];
        const quint8 low = marker & 0x0f;
        // The high nibble is the type; the low one holds a size exponent, a length or a fixed
        // value.
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return marker == 0x09;
            return QVariant();
        case 0x1: {
            if (low > 4)
                return QVariant();
            // Widths run from 1 to 16 bytes. Those below eight are not sign-extended: 10 FF is
            // 255, while eight bytes of FF are -1.
            const unsigned size = 1u << low;
            if (!fits(offset, 1, size))
                return QVariant();
            // Sixteen-byte integers hold values past the signed range; their low half keeps the bits.
            return qint64(bigEndian(offset + size - qMin(size, 8u), qMin(size, 8u)));
        }
        case 0x2: {
            if (low != 2 && low != 3)
                return QVariant();
            return real(offset, 1u << low);
        }
        case 0x3: {
            if (marker != 0x33)
                return QVariant();
            const QVariant seconds = real(offset, 8);
            if (!seconds.isValid())
                return QVariant();
            // NaN fails both comparisons below, so the negated test refuses it too, before the
            // cast to qint64, which is undefined for such values.
            const double value = seconds.toDouble();
            // Beyond some hundred million years a date means nothing and overflows milliseconds.
            if (!(value > -1e16 && value < 1e16))
                return QVariant();
            // A value of 86400 gives 2 January 2001; negative values give earlier dates, and
            // fractions below a millisecond are cut off.
            return referenceDate().addMSecs(qint64(value * 1000.0));
        }
        case 0x4: {
            quint64 count = 0;
            if (!length(&offset, marker, &count) || !fits(offset, count, 1))
                return QVariant();
            return QByteArray(reinterpret_cast<const char *>(mData + offset), qsizetype(count));
        }
        case 0x5: {
            quint64 count = 0;
            if (!length(&offset, marker, &count) || !fits(offset, count, 1))
                return QVariant();
            return QString::fromLatin1(reinterpret_cast<const char *>(mData + offset), qsizetype(count));
        }
        case 0x6: {
            quint64 count = 0;
            if (!length(&offset, marker, &count) || !fits(offset, count, 2))
                return QVariant();
            // The count is in UTF-16 units, not bytes: 3 units take 6 bytes, and a character
            // outside the basic plane takes two units.
            QString text(qsizetype(count), Qt::Uninitialized);
            for (quint64 i = 0; i < count; ++i)
                text[qsizetype(i)] = QChar(char16_t(bigEndian(offset + 2 * i, 2)));
            return text;
        }
        case 0xa: {
            quint64 count = 0;
            if (!length(&offset, marker, &count) || !fits(offset, count, mRefSize))
                return QVariant();
            QVariantList list;
            list.reserve(qsizetype(count));
            for (quint64 i = 0; i < count; ++i) {
                const QVariant value = object(bigEndian(offset + i * mRefSize, mRefSize), depth + 1);
                if (!value.isValid())
                    return QVariant();
                list.append(value);
            }
            return list;
        }
        case 0xd: {
            quint64 count = 0;
            // All key references come first, then all value references. Limiting count first keeps
            // 2 * count from overflowing. With 3 pairs and one-byte references, the key at offset
            // + 1 belongs to the value at offset + 4.
            if (!length(&offset, marker, &count) || count > mTableOffset || !fits(offset, 2 * count, mRefSize))
                return QVariant();
            QVariantMap map;
            for (quint64 i = 0; i < count; ++i) {
                const QVariant key = object(bigEndian(offset + i * mRefSize, mRefSize), depth + 1);
                // An invalid QVariant has another type as well, so this also catches a key that
                // could not be decoded.
                if (key.typeId() != QMetaType::QString)
                    return QVariant();
                const QVariant value = object(bigEndian(offset + (count + i) * mRefSize, mRefSize), depth + 1);
                if (!value.isValid())
                    return QVariant();
                map.insert(key.toString(), value);
            }
            return map;
        }
        default:
            // One unsupported object, such as a UID or a set, makes the whole list unreadable
            // instead of leaving a gap.
            return QVariant();
        }
    }

    QVariant real(quint64 offset, unsigned size) const
    {
        if (!fits(offset, 1, size))
            return QVariant();
        const quint64 bits = bigEndian(offset, size);
        if (size == 4) {
            // Narrowed first so that the copy takes the right four bytes on either byte order:
            // 0x3F800000 becomes 1.0.
            const quint32 narrow = quint32(bits);
            float value;
            std::memcpy(&value, &narrow, sizeof value);
            return double(value);
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    const uchar *mData;
    quint64 mSize;
    unsigned mOffsetSize = 0;
    unsigned mRefSize = 0;
    quint64 mObjectCount = 0;
    // Doubles as the end of the objects' region in fits(), so it must be set before anything is
    // decoded.
    quint64 mTableOffset = 0;
    QList<QVariant> mCache;
    QList<quint8> mState;
};

} // namespace

QVariant PropertyListReader::readBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxSize)
        return QVariant();
    // The prefix alone decides: another binary version also goes to BinaryReader, which refuses
    // it, and is not tried as XML.
    if (bytes.startsWith("bplist"))
        return BinaryReader(bytes).read();
    return XmlReader(bytes).read();
}

QVariant PropertyListReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.size() > kMaxSize || !file.open(QIODevice::ReadOnly))
        return QVariant();
    // Asks for one byte above the limit, so a file that grew since the size check is refused by
    // readBytes() rather than parsed cut short.
    return readBytes(file.read(kMaxSize + 1));
}
