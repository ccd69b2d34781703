/*
 * Builds typed EXIF values and reads them back. Each constructor picks a record subclass that
 * fixes the field type, and the value holds a counted pointer to that record, so copies share it.
 * The getters ask recordOf whether the record has a type they can read; if not, they give zero, an
 * empty list or an empty text instead of an error. A caller who must tell a stored 0 from a
 * mismatch checks type() and count() first. Text is stored either as a plain Ascii record or as
 * Undefined bytes behind an 8-byte character code.
 */
#include "images/QExifValue.h"

#include <QSharedData>
#include <QTextCodec>

// The shared record of a value: type and count, with the elements in one subclass per type.
class QExifValuePrivate : public QSharedData
{
public:
    QExifValuePrivate(quint16 type, quint32 count)
        : type(type)
        , count(count)
    {
    }
    // Virtual because the shared pointer deletes records through this base class; without it the
    // list, text or bytes of the subclass would not be released.
    virtual ~QExifValuePrivate() = default;

    // Both are const: a record may be shared by many values, so a change here would show in all of
    // them.
    const quint16 type;
    const quint32 count;
};

namespace {

// One body for the six number types. The type number is a template argument, so a record's
// elements and its type cannot disagree.
template <typename T, quint16 Type>
class QExifListValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifListValuePrivate(const QList<T> &values)
        : QExifValuePrivate(Type, quint32(values.size()))
        , values(values)
    {
    }

    const QList<T> values;
};

} // namespace

using QExifByteValuePrivate = QExifListValuePrivate<quint8, QExifValue::Byte>;
using QExifShortValuePrivate = QExifListValuePrivate<quint16, QExifValue::Short>;
using QExifLongValuePrivate = QExifListValuePrivate<quint32, QExifValue::Long>;
using QExifRationalValuePrivate = QExifListValuePrivate<QPair<quint32, quint32>, QExifValue::Rational>;
using QExifSignedLongValuePrivate = QExifListValuePrivate<qint32, QExifValue::SignedLong>;
using QExifSignedRationalValuePrivate =
    QExifListValuePrivate<QPair<qint32, qint32>, QExifValue::SignedRational>;

// The count includes the terminating zero that EXIF stores after a text, while the text itself is
// kept without it: "abc" has a count of 4, and an empty text a count of 1.
class QExifAsciiValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifAsciiValuePrivate(const QString &text)
        : QExifValuePrivate(QExifValue::Ascii, quint32(text.size() + 1))
        , text(text)
    {
    }

    const QString text;
};

// Raw bytes with no terminator, so the count is the byte length, including the 8-byte prefix when
// the bytes hold an encoded text.
class QExifUndefinedValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifUndefinedValuePrivate(const QByteArray &bytes)
        : QExifValuePrivate(QExifValue::Undefined, quint32(bytes.size()))
        , bytes(bytes)
    {
    }

    const QByteArray bytes;
};

namespace {

constexpr int kPrefixSize = 8;

const char kAsciiPrefix[kPrefixSize] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
const char kJisPrefix[kPrefixSize] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
const char kUnicodePrefix[kPrefixSize] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
const char kUndefinedPrefix[kPrefixSize] = {0, 0, 0, 0, 0, 0, 0, 0};

QByteArray prefix(const char (&bytes)[kPrefixSize])
{
    // The length is given explicitly because the arrays contain zeros; the one-argument
    // constructor would stop at the first and lose the padding that encoding() compares.
    return QByteArray(bytes, kPrefixSize);
}

// Held for the whole run: every default value refers to it, from any thread.
QExifValuePrivate *nullRecord()
{
    // A local static is initialised once, even when several threads make their first default value
    // at the same time.
    static QExifValuePrivate *const record = [] {
        QExifValuePrivate *made = new QExifByteValuePrivate(QList<quint8>());
        // This extra reference belongs to no value, so the count cannot fall to zero and the
        // record is not deleted when the last default value goes.
        made->ref.ref();
        return made;
    }();
    return record;
}

// The type number decides the cast. That holds because each number is set by exactly one subclass;
// a second subclass with the same number would make the static_cast wrong.
template <typename Record>
const Record *recordOf(const QExifValuePrivate *d, quint16 type)
{
    return d->type == type ? static_cast<const Record *>(d) : nullptr;
}

} // namespace

// A null value is still a readable record, an empty Byte list, so the getters need no null check
// on the pointer.
QExifValue::QExifValue()
    : d(nullRecord())
{
}

// A single number is stored as a list of one. The argument's C++ type selects the field type:
// quint8 gives Byte, quint16 Short, quint32 Long, so a bare literal may need a cast to get the
// intended one.
QExifValue::QExifValue(quint8 value)
    : QExifValue(QList<quint8>{value})
{
}

QExifValue::QExifValue(const QList<quint8> &values)
    : d(new QExifByteValuePrivate(values))
{
}

QExifValue::QExifValue(quint16 value)
    : QExifValue(QList<quint16>{value})
{
}

QExifValue::QExifValue(const QList<quint16> &values)
    : d(new QExifShortValuePrivate(values))
{
}

QExifValue::QExifValue(quint32 value)
    : QExifValue(QList<quint32>{value})
{
}

QExifValue::QExifValue(const QList<quint32> &values)
    : d(new QExifLongValuePrivate(values))
{
}

QExifValue::QExifValue(const QPair<quint32, quint32> &value)
    : QExifValue(QList<QPair<quint32, quint32>>{value})
{
}

QExifValue::QExifValue(const QList<QPair<quint32, quint32>> &values)
    : d(new QExifRationalValuePrivate(values))
{
}

QExifValue::QExifValue(qint32 value)
    : QExifValue(QList<qint32>{value})
{
}

QExifValue::QExifValue(const QList<qint32> &values)
    : d(new QExifSignedLongValuePrivate(values))
{
}

QExifValue::QExifValue(const QPair<qint32, qint32> &value)
    : QExifValue(QList<QPair<qint32, qint32>>{value})
{
}

QExifValue::QExifValue(const QList<QPair<qint32, qint32>> &values)
    : d(new QExifSignedRationalValuePrivate(values))
{
}

QExifValue::QExifValue(const QByteArray &bytes)
    : d(new QExifUndefinedValuePrivate(bytes))
{
}

// Starts as the null value and stays so when the codec for JIS or UTF-16 is not available; callers
// can find that out with isNull().
QExifValue::QExifValue(const QString &text, TextEncoding encoding)
    : d(nullRecord())
{
    switch (encoding) {
    case EncodingAscii:
        // Characters outside Latin-1 are lost in this conversion; the Unicode encoding keeps them.
        d = new QExifUndefinedValuePrivate(prefix(kAsciiPrefix) + text.toLatin1());
        break;
    case EncodingJis:
        if (QTextCodec *codec = QTextCodec::codecForName("JIS X 0208"))
            d = new QExifUndefinedValuePrivate(prefix(kJisPrefix) + codec->fromUnicode(text));
        break;
    case EncodingUnicode:
        if (QTextCodec *codec = QTextCodec::codecForName("UTF-16"))
            d = new QExifUndefinedValuePrivate(prefix(kUnicodePrefix) + codec->fromUnicode(text));
        break;
    case EncodingUndefined:
        d = new QExifUndefinedValuePrivate(prefix(kUndefinedPrefix) + text.toLocal8Bit());
        break;
    // EncodingNone ends up here and gives an Ascii value without a prefix, unlike EncodingAscii,
    // which gives an Undefined value with one.
    default:
        d = new QExifAsciiValuePrivate(text);
        break;
    }
}

// A valid date with a four-digit year gives 19 characters, so the count is 20 with the terminator.
// An invalid date gives an empty text and a count of 1.
QExifValue::QExifValue(const QDateTime &dateTime)
    : d(new QExifAsciiValuePrivate(dateTime.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))))
{
}

QExifValue::QExifValue(const QExifValue &other) = default;

QExifValue &QExifValue::operator=(const QExifValue &other) = default;

QExifValue::~QExifValue() = default;

// Compares the records' addresses, not their contents. A copy equals its source, while two values
// built separately from the same number are different.
bool QExifValue::operator==(const QExifValue &other) const
{
    return d == other.d;
}

// Goes by identity as well: a value built from an empty Byte list has the same type and count as
// the null value but is not null.
bool QExifValue::isNull() const
{
    return d.data() == nullRecord();
}

quint16 QExifValue::type() const
{
    return d->type;
}

quint32 QExifValue::count() const
{
    return d->count;
}

QExifValue::TextEncoding QExifValue::encoding() const
{
    // A prefix with nothing behind it counts as no encoding: 8 bytes give EncodingNone, 9 bytes
    // are looked at.
    if (d->type != Undefined || d->count <= quint32(kPrefixSize))
        return EncodingNone;
    const QByteArray head = static_cast<const QExifUndefinedValuePrivate *>(d.data())->bytes.left(kPrefixSize);
    if (head == prefix(kAsciiPrefix))
        return EncodingAscii;
    if (head == prefix(kJisPrefix))
        return EncodingJis;
    if (head == prefix(kUnicodePrefix))
        return EncodingUnicode;
    if (head == prefix(kUndefinedPrefix))
        return EncodingUndefined;
    return EncodingNone;
}

// Gives 0 unless the record holds exactly one Byte; the count check also keeps first() from
// running on an empty list.
quint8 QExifValue::toByte() const
{
    const auto *record = recordOf<QExifByteValuePrivate>(d.data(), Byte);
    return record && record->count == 1 ? record->values.first() : 0;
}

QList<quint8> QExifValue::toByteVector() const
{
    const auto *record = recordOf<QExifByteValuePrivate>(d.data(), Byte);
    return record ? record->values : QList<quint8>();
}

// Accepts the narrower Byte as well, but not Long, which might not fit: a single Long of 5 gives 0
// here and 5 from toLong().
quint16 QExifValue::toShort() const
{
    if (d->count != 1)
        return 0;
    if (const auto *record = recordOf<QExifShortValuePrivate>(d.data(), Short))
        return record->values.first();
    if (const auto *record = recordOf<QExifByteValuePrivate>(d.data(), Byte))
        return record->values.first();
    return 0;
}

QList<quint16> QExifValue::toShortVector() const
{
    const auto *record = recordOf<QExifShortValuePrivate>(d.data(), Short);
    return record ? record->values : QList<quint16>();
}

// Reads the four integer types, widening Byte and Short. Text, Undefined and rational values give
// 0 even with a count of 1.
quint32 QExifValue::toLong() const
{
    if (d->count != 1)
        return 0;
    if (const auto *record = recordOf<QExifByteValuePrivate>(d.data(), Byte))
        return record->values.first();
    if (const auto *record = recordOf<QExifShortValuePrivate>(d.data(), Short))
        return record->values.first();
    if (const auto *record = recordOf<QExifLongValuePrivate>(d.data(), Long))
        return record->values.first();
    // The bits are kept, so a stored -1 comes out as 4294967295 and toSignedLong() turns it back
    // into -1.
    if (const auto *record = recordOf<QExifSignedLongValuePrivate>(d.data(), SignedLong))
        return quint32(record->values.first());
    return 0;
}

QList<quint32> QExifValue::toLongVector() const
{
    const auto *record = recordOf<QExifLongValuePrivate>(d.data(), Long);
    return record ? record->values : QList<quint32>();
}

// The pair (0, 0) stands for a mismatch or for a count other than one, so check the second number
// before dividing.
QPair<quint32, quint32> QExifValue::toRational() const
{
    const auto *record = recordOf<QExifRationalValuePrivate>(d.data(), Rational);
    return record && record->count == 1 ? record->values.first() : QPair<quint32, quint32>(0, 0);
}

QList<QPair<quint32, quint32>> QExifValue::toRationalVector() const
{
    const auto *record = recordOf<QExifRationalValuePrivate>(d.data(), Rational);
    return record ? record->values : QList<QPair<quint32, quint32>>();
}

// Goes through toLong(), so Byte, Short and Long values are accepted too; a Long above 2147483647
// comes out negative.
qint32 QExifValue::toSignedLong() const
{
    return qint32(toLong());
}

QList<qint32> QExifValue::toSignedLongVector() const
{
    const auto *record = recordOf<QExifSignedLongValuePrivate>(d.data(), SignedLong);
    return record ? record->values : QList<qint32>();
}

QPair<qint32, qint32> QExifValue::toSignedRational() const
{
    const auto *record = recordOf<QExifSignedRationalValuePrivate>(d.data(), SignedRational);
    return record && record->count == 1 ? record->values.first() : QPair<qint32, qint32>(0, 0);
}

QList<QPair<qint32, qint32>> QExifValue::toSignedRationalVector() const
{
    const auto *record = recordOf<QExifSignedRationalValuePrivate>(d.data(), SignedRational);
    return record ? record->values : QList<QPair<qint32, qint32>>();
}

// Undefined bytes come back with their 8-byte prefix still in place; toString() is the getter that
// strips it. A text comes back without the terminator its count includes.
QByteArray QExifValue::toByteArray() const
{
    if (const auto *record = recordOf<QExifUndefinedValuePrivate>(d.data(), Undefined))
        return record->bytes;
    if (const auto *record = recordOf<QExifAsciiValuePrivate>(d.data(), Ascii))
        return record->text.toLatin1();
    return QByteArray();
}

QString QExifValue::toString() const
{
    if (const auto *record = recordOf<QExifAsciiValuePrivate>(d.data(), Ascii))
        return record->text;
    const auto *record = recordOf<QExifUndefinedValuePrivate>(d.data(), Undefined);
    if (!record)
        return QString();
    // Taken before the encoding is known; with fewer than 8 bytes this is simply empty, and
    // encoding() then says EncodingNone.
    const QByteArray text = record->bytes.mid(kPrefixSize);
    switch (encoding()) {
    case EncodingAscii:
        return QString::fromLatin1(text);
    case EncodingJis:
        if (QTextCodec *codec = QTextCodec::codecForName("JIS X 0208"))
            return codec->toUnicode(text);
        return QString();
    case EncodingUnicode:
        if (QTextCodec *codec = QTextCodec::codecForName("UTF-16"))
            return codec->toUnicode(text);
        return QString::fromLocal8Bit(text);
    case EncodingUndefined:
        return QString::fromLocal8Bit(text);
    // Undefined bytes without a known prefix, such as a version field, are not guessed to be text.
    default:
        return QString();
    }
}

QDateTime QExifValue::toDateTime() const
{
    const auto *record = recordOf<QExifAsciiValuePrivate>(d.data(), Ascii);
    if (!record)
        return QDateTime();
    // The first format that yields a valid date wins, so the order matters for a text that more
    // than one could read.
    for (Qt::DateFormat format : {Qt::TextDate, Qt::ISODate, Qt::ISODateWithMs}) {
        const QDateTime dateTime = QDateTime::fromString(record->text, format);
        if (dateTime.isValid())
            return dateTime;
    }
    // The form the block itself uses; it has four-digit years, so no base year comes in.
    return QDateTime::fromString(record->text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}
