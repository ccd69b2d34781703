#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QPair>
#include <QString>

class QExifValuePrivate;

// The value of one tag of an EXIF block: a typed list of numbers, a text or a byte string, with
// the field type it is stored as. Values never change after construction; copies share one
// record, so they can be passed between threads freely.
class QExifValue
{
public:
    enum ValueType : quint16 {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedLong = 9,
        SignedRational = 10
    };

    // Character code of a text stored as an Undefined value, as an 8-byte prefix.
    enum TextEncoding {
        EncodingNone = 0,
        EncodingAscii = 1,
        EncodingJis = 2,
        EncodingUnicode = 3,
        EncodingUndefined = 4
    };

    QExifValue();
    explicit QExifValue(quint8 value);
    explicit QExifValue(const QList<quint8> &values);
    explicit QExifValue(quint16 value);
    explicit QExifValue(const QList<quint16> &values);
    explicit QExifValue(quint32 value);
    explicit QExifValue(const QList<quint32> &values);
    explicit QExifValue(const QPair<quint32, quint32> &value);
    explicit QExifValue(const QList<QPair<quint32, quint32>> &values);
    explicit QExifValue(qint32 value);
    explicit QExifValue(const QList<qint32> &values);
    explicit QExifValue(const QPair<qint32, qint32> &value);
    explicit QExifValue(const QList<QPair<qint32, qint32>> &values);
    explicit QExifValue(const QByteArray &bytes);
    explicit QExifValue(const QString &text, TextEncoding encoding = EncodingNone);
    explicit QExifValue(const QDateTime &dateTime);
    QExifValue(const QExifValue &other);
    QExifValue &operator=(const QExifValue &other);
    ~QExifValue();

    bool operator==(const QExifValue &other) const;
    bool operator!=(const QExifValue &other) const { return !(*this == other); }

    bool isNull() const;
    quint16 type() const;
    quint32 count() const;
    TextEncoding encoding() const;

    quint8 toByte() const;
    QList<quint8> toByteVector() const;
    quint16 toShort() const;
    QList<quint16> toShortVector() const;
    quint32 toLong() const;
    QList<quint32> toLongVector() const;
    QPair<quint32, quint32> toRational() const;
    QList<QPair<quint32, quint32>> toRationalVector() const;
    qint32 toSignedLong() const;
    QList<qint32> toSignedLongVector() const;
    QPair<qint32, qint32> toSignedRational() const;
    QList<QPair<qint32, qint32>> toSignedRationalVector() const;
    QByteArray toByteArray() const;
    QString toString() const;
    QDateTime toDateTime() const;

private:
    QExplicitlySharedDataPointer<QExifValuePrivate> d;
};
