/*
 * Checks how an EXIF value stores numbers, fractions, texts, raw bytes and dates, and what its
 * readers return when asked for something else. A slot ending in _data fills the table of rows
 * that the slot of the same name without that ending runs through. A reader that does not fit the
 * stored type or count answers with zero, an empty list, a null text or an invalid date, and these
 * fallbacks are tested like the matches.
 */
#include <QtTest>

#include <QTextCodec>
#include <QtConcurrent>

#include "images/QExifValue.h"

Q_DECLARE_METATYPE(QExifValue)

namespace {

using Rational = QPair<quint32, quint32>;
using SignedRational = QPair<qint32, qint32>;

// Expected stored form of an encoded text. The prefix must have at least eight readable bytes.
QByteArray prefixed(const char* prefix, const QByteArray& text)
{
    // The explicit length keeps the zero bytes; without it the copy would stop at the first one
    // and "ASCII\0\0\0" would shrink from 8 bytes to 5.
    return QByteArray(prefix, 8) + text;
}

} // namespace

class TestExifValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The null value is known by isNull(), not by type or count, since Byte with a count of 0 also
    // describes an empty byte list.
    void defaultValueIsTheNullValue()
    {
        const QExifValue value;
        QVERIFY(value.isNull());
        QCOMPARE(value.type(), quint16(QExifValue::Byte));
        QCOMPARE(value.count(), quint32(0));
        QCOMPARE(value.toLong(), quint32(0));
        QVERIFY(value.toString().isNull());
        QVERIFY(!value.toDateTime().isValid());
        QVERIFY(value.toByteVector().isEmpty());
        // Every default value shares the one null record; an empty byte list is a value of its own.
        QVERIFY(QExifValue() == value);
        // With parentheses in place of the braces this line would declare a function, not a value.
        const QExifValue emptyBytes{QList<quint8>()};
        QVERIFY(!emptyBytes.isNull());
        QCOMPARE(emptyBytes.count(), quint32(0));
        QVERIFY(emptyBytes != value);
    }

    // Unsigned values widen, so byte 200 reads as 200 everywhere, but a narrower reader gives 0
    // even when the number would fit, as short 6 does for toByte.
    void numberConversions_data()
    {
        QTest::addColumn<QExifValue>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("toByte");
        QTest::addColumn<int>("toShort");
        QTest::addColumn<quint32>("toLong");
        QTest::addColumn<qint32>("toSignedLong");

        QTest::newRow("byte 200") << QExifValue(quint8(200)) << int(QExifValue::Byte) << 1 << 200 << 200 << 200u << 200;
        QTest::newRow("short 6") << QExifValue(quint16(6)) << int(QExifValue::Short) << 1 << 0 << 6 << 6u << 6;
        QTest::newRow("short 65535 zero-extended") << QExifValue(quint16(65535)) << int(QExifValue::Short) << 1 << 0
                                                    << 65535 << 65535u << 65535;
        // A single-number reader needs a count of exactly 1: two shorts read as 0, not as the
        // first one.
        QTest::newRow("short list of two") << QExifValue(QList<quint16>{3, 4}) << int(QExifValue::Short) << 2 << 0
                                           << 0 << 0u << 0;
        QTest::newRow("long 70000") << QExifValue(quint32(70000)) << int(QExifValue::Long) << 1 << 0 << 0 << 70000u
                                    << 70000;
        // The same 32 bits are read two ways: 0xFFFFFFFF is 4294967295 unsigned and -1 signed.
        QTest::newRow("signed long -1 bit for bit") << QExifValue(qint32(-1)) << int(QExifValue::SignedLong) << 1 << 0
                                                    << 0 << 4294967295u << -1;
        QTest::newRow("long list of one") << QExifValue(QList<quint32>{9}) << int(QExifValue::Long) << 1 << 0 << 0
                                          << 9u << 9;
        QTest::newRow("empty long list") << QExifValue(QList<quint32>()) << int(QExifValue::Long) << 0 << 0 << 0 << 0u
                                         << 0;
        QTest::newRow("rational") << QExifValue(Rational(72, 1)) << int(QExifValue::Rational) << 1 << 0 << 0 << 0u << 0;
        QTest::newRow("ascii") << QExifValue(QStringLiteral("7")) << int(QExifValue::Ascii) << 2 << 0 << 0 << 0u << 0;
        QTest::newRow("undefined of one byte") << QExifValue(QByteArray("\x05", 1)) << int(QExifValue::Undefined) << 1
                                               << 0 << 0 << 0u << 0;
    }

    void numberConversions()
    {
        QFETCH(QExifValue, value);
        QFETCH(int, type);
        QFETCH(int, count);
        QCOMPARE(value.type(), quint16(type));
        QCOMPARE(value.count(), quint32(count));
        // QTEST fetches the column with the type of its first argument, which must match the type
        // given to addColumn, hence the casts to int.
        QTEST(int(value.toByte()), "toByte");
        QTEST(int(value.toShort()), "toShort");
        QTEST(value.toLong(), "toLong");
        QTEST(value.toSignedLong(), "toSignedLong");
        QVERIFY(!value.isNull());
    }

    // A vector reader does not convert, not even between signed and unsigned of one width.
    // Single-value readers refuse a list of two, so toRational gives (0, 0).
    void vectorsOnlyOfTheirOwnType()
    {
        const QExifValue shorts(QList<quint16>{3, 4});
        QCOMPARE(shorts.toShortVector(), (QList<quint16>{3, 4}));
        QVERIFY(shorts.toLongVector().isEmpty());
        QVERIFY(shorts.toByteVector().isEmpty());

        const QExifValue bytes(QList<quint8>{1, 2, 3});
        QCOMPARE(bytes.toByteVector(), (QList<quint8>{1, 2, 3}));
        QVERIFY(bytes.toShortVector().isEmpty());
        QVERIFY(bytes.toByteArray().isEmpty());

        const QExifValue rationals(QList<Rational>{{1, 2}, {3, 4}});
        QCOMPARE(rationals.toRationalVector(), (QList<Rational>{{1, 2}, {3, 4}}));
        QCOMPARE(rationals.toRational(), Rational(0, 0));
        QCOMPARE(QExifValue(Rational(300, 7)).toRational(), Rational(300, 7));

        const QExifValue signedRational(SignedRational(-1, 3));
        QCOMPARE(signedRational.type(), quint16(QExifValue::SignedRational));
        QCOMPARE(signedRational.toSignedRational(), SignedRational(-1, 3));
        QVERIFY(signedRational.toRationalVector().isEmpty());

        const QExifValue signedLongs(QList<qint32>{-5, 5});
        QCOMPARE(signedLongs.toSignedLongVector(), (QList<qint32>{-5, 5}));
        QVERIFY(signedLongs.toLongVector().isEmpty());
        QCOMPARE(signedLongs.toSignedLong(), 0);
    }

    // Without an encoding the text is Ascii and counts a terminator, 3 + 1 = 4 for "abc". With one
    // it is Undefined and counts the prefix but no terminator, 8 + 3 = 11.
    void texts_data()
    {
        QTest::addColumn<QExifValue>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("no encoding") << QExifValue(QStringLiteral("abc")) << int(QExifValue::Ascii) << 4
                                     << int(QExifValue::EncodingNone) << QStringLiteral("abc") << QByteArray("abc");
        QTest::newRow("empty text") << QExifValue(QString()) << int(QExifValue::Ascii) << 1
                                    << int(QExifValue::EncodingNone) << QString() << QByteArray();
        QTest::newRow("unknown encoding number") << QExifValue(QStringLiteral("xy"), QExifValue::TextEncoding(5))
                                                 << int(QExifValue::Ascii) << 3 << int(QExifValue::EncodingNone)
                                                 << QStringLiteral("xy") << QByteArray("xy");
        QTest::newRow("ascii prefix") << QExifValue(QStringLiteral("abc"), QExifValue::EncodingAscii)
                                      << int(QExifValue::Undefined) << 11 << int(QExifValue::EncodingAscii)
                                      << QStringLiteral("abc") << prefixed("ASCII\0\0\0", "abc");
        // The text is stored as Latin-1 with one byte for ä, giving 8 + 4 = 12; UTF-8 would take
        // two and give 13.
        QTest::newRow("latin-1 text with ascii prefix")
            << QExifValue(QStringLiteral("Bärn"), QExifValue::EncodingAscii) << int(QExifValue::Undefined) << 12
            << int(QExifValue::EncodingAscii) << QStringLiteral("Bärn") << prefixed("ASCII\0\0\0", "B\xE4rn");
        QTest::newRow("undefined prefix") << QExifValue(QStringLiteral("abc"), QExifValue::EncodingUndefined)
                                          << int(QExifValue::Undefined) << 11 << int(QExifValue::EncodingUndefined)
                                          << QStringLiteral("abc") << prefixed("\0\0\0\0\0\0\0\0", "abc");
        // Eight bytes with no text behind them do not count as an encoded text, yet the raw bytes
        // still come back whole.
        QTest::newRow("prefix alone") << QExifValue(QByteArray("ASCII\0\0\0", 8)) << int(QExifValue::Undefined) << 8
                                      << int(QExifValue::EncodingNone) << QString() << QByteArray("ASCII\0\0\0", 8);
        QTest::newRow("unknown prefix") << QExifValue(prefixed("EBCDIC\0\0", "abc")) << int(QExifValue::Undefined)
                                        << 11 << int(QExifValue::EncodingNone) << QString()
                                        << prefixed("EBCDIC\0\0", "abc");
    }

    void texts()
    {
        QFETCH(QExifValue, value);
        QFETCH(QString, text);
        QTEST(int(value.type()), "type");
        QTEST(int(value.count()), "count");
        QTEST(int(value.encoding()), "encoding");
        QCOMPARE(value.toString(), text);
        // QCOMPARE treats a null and an empty QString as equal, so nullness needs a check of its
        // own.
        QCOMPARE(value.toString().isNull(), text.isNull());
        QTEST(value.toByteArray(), "bytes");
        QVERIFY(!value.toDateTime().isValid());
    }

    void unicodeTextRoundTrips()
    {
        const QString text = QStringLiteral("Fête 東京");
        const QExifValue value(text, QExifValue::EncodingUnicode);
        QTextCodec* codec = QTextCodec::codecForName("UTF-16");
        QVERIFY(codec);
        QCOMPARE(value.type(), quint16(QExifValue::Undefined));
        QCOMPARE(value.encoding(), QExifValue::EncodingUnicode);
        // The expected bytes come from the codec itself, so any byte order mark it writes is part
        // of the comparison.
        QCOMPARE(value.toByteArray(), prefixed("UNICODE\0", codec->fromUnicode(text)));
        QCOMPARE(value.toString(), text);
    }

    // Whether the codec exists depends on how Qt was built, so both outcomes are accepted. Without
    // it the constructor yields the null value, not a damaged text.
    void jisTextFollowsTheCodecs()
    {
        const QString text = QStringLiteral("東京");
        const QExifValue value(text, QExifValue::EncodingJis);
        if (!QTextCodec::codecForName("JIS X 0208")) {
            QVERIFY(value.isNull());
            // Stored JIS text cannot be decoded either.
            QVERIFY(QExifValue(prefixed("JIS\0\0\0\0\0", "\x45\x6c")).toString().isNull());
            return;
        }
        QCOMPARE(value.encoding(), QExifValue::EncodingJis);
        QCOMPARE(value.toString(), text);
    }

    // The stored type matters as well as the characters: the number 20190714 is not read as a
    // date, nor is a well-formed date stored as Undefined bytes.
    void dates_data()
    {
        QTest::addColumn<QExifValue>("value");
        QTest::addColumn<QDateTime>("expected");

        const QDateTime july(QDate(2019, 7, 14), QTime(16, 5, 9));
        QTest::newRow("exif form") << QExifValue(QStringLiteral("2019:07:14 16:05:09")) << july;
        QTest::newRow("iso") << QExifValue(QStringLiteral("2019-07-14T16:05:09")) << july;
        QTest::newRow("iso with milliseconds") << QExifValue(QStringLiteral("2019-07-14T16:05:09.250"))
                                               << july.addMSecs(250);
        QTest::newRow("text date") << QExifValue(july.toString(Qt::TextDate)) << july;
        QTest::newRow("no date") << QExifValue(QStringLiteral("yesterday")) << QDateTime();
        QTest::newRow("blank camera date") << QExifValue(QStringLiteral("    :  :     :  :  ")) << QDateTime();
        QTest::newRow("month 13") << QExifValue(QStringLiteral("2019:13:14 16:05:09")) << QDateTime();
        QTest::newRow("long") << QExifValue(quint32(20190714)) << QDateTime();
        QTest::newRow("date as undefined bytes") << QExifValue(QByteArray("2019:07:14 16:05:09")) << QDateTime();
    }

    void dates()
    {
        QFETCH(QExifValue, value);
        QFETCH(QDateTime, expected);
        QCOMPARE(value.toDateTime().isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value.toDateTime(), expected);
    }

    void dateValueIsTheExifForm()
    {
        const QDateTime july(QDate(2019, 7, 14), QTime(16, 5, 9));
        const QExifValue value(july);
        QCOMPARE(value.type(), quint16(QExifValue::Ascii));
        // Date, space and time take 10 + 1 + 8 = 19 characters, and the terminator makes 20.
        QCOMPARE(value.count(), quint32(20));
        QCOMPARE(value.toString(), QStringLiteral("2019:07:14 16:05:09"));
        QCOMPARE(value.toDateTime(), july);
    }

    // Copying or assigning shares the record, while building 5 twice gives two unequal values. To
    // compare contents, go through the readers.
    void equalityIsByRecord()
    {
        const QExifValue five(quint32(5));
        const QExifValue copy = five;
        QVERIFY(copy == five);
        QVERIFY(QExifValue(quint32(5)) != QExifValue(quint32(5)));
        QExifValue assigned(QStringLiteral("other"));
        assigned = five;
        QVERIFY(assigned == five);
        QCOMPARE(assigned.toLong(), quint32(5));
    }

    // Values are made and read on worker threads; the null record is made once for all of them.
    void valuesAcrossThreads()
    {
        const QExifValue shared(QList<quint32>{1, 2, 3});
        QList<int> rounds(16);
        std::iota(rounds.begin(), rounds.end(), 0);
        const QList<bool> results = QtConcurrent::blockingMapped(rounds, [shared](int round) {
            // Failures are gathered in a flag because QVERIFY returns without a value, which a
            // lambda returning bool cannot do. The test thread checks the results.
            bool ok = true;
            for (int i = 0; i < 2000; ++i) {
                QExifValue copy = shared;
                QExifValue empty;
                ok = ok && empty.isNull() && copy == shared && copy.toLongVector().size() == 3;
                // Replacing the copy must leave the shared value intact: the next pass copies it
                // again and expects three elements.
                copy = QExifValue(quint16(round));
                ok = ok && copy.toShort() == quint16(round);
            }
            return ok;
        });
        QVERIFY(!results.contains(false));
    }
};

QTEST_GUILESS_MAIN(TestExifValue)

#include "tst_exifvalue.moc"
