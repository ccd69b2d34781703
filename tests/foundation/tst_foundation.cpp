/*
 * Checks free helper functions, stream and enum registration, and version comparison against
 * literal results or against what Qt computes for the same input. Most tests are tables whose rows
 * hold input and expected output, with a short body that makes the call. Thread numbers last for
 * the whole process, so the test for them has to run before anything else asks for one. File tests
 * work in temporary folders of their own, which are deleted when the test ends. The question-box
 * responder, the working folder and the application version are shared by the process; the first
 * two are put back by the tests that change them.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <climits>
#include <cstring>

#include "app/DataTypes.h"
#include "app/ImageRaw.h"
#include "app/Utilities.h"
#include "app/Version.h"

#include "TestSupport.h"

namespace {

// Gives the same bytes on every run: 3, 10, 17 and so on, wrapping at 256. Since 7 and 256 have no
// common factor, each run of 256 bytes holds every byte value once, zero included (at index 219).
// The literal digests in the tables below belong to this formula and must be computed again if it
// changes.
QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 256);
    return bytes;
}

// Asks for the thread number on a new thread and returns it. wait() returns only after the lambda
// has ended, so id can be read without a lock. The caller owns a thread made by QThread::create,
// hence the delete. A result of -1 would mean that the lambda never ran.
int workerThreadId()
{
    int id = -1;
    QThread *thread = QThread::create([&id] { id = _threadId(); });
    thread->start();
    thread->wait();
    delete thread;
    return id;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order given here. A
// slot placed above threadNumbers that leads to a call of _threadId() would change the numbers
// expected there.
class TestFoundation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first, so no thread has a number yet.
    void threadNumbers();

    // Slots ending in _data fill the table for the slot of the same name and are not run as tests.
    void backgroundPositionTexts_data();
    void backgroundPositionTexts();
    void registeredEnumsTravelThroughVariantsAndStreams();
    void imageRawRoundTrip_data();
    void imageRawRoundTrip();
    void imageRawReadPastEnd();

    void digestsOfData_data();
    void digestsOfData();
    void digestOfFileAcrossBlocks_data();
    void digestOfFileAcrossBlocks();
    void digestOfUnreadableFile();
    void savedNumbersReadAsQtReadsThem_data();
    void savedNumbersReadAsQtReadsThem();
    void savedFlagsReadAsVariantsReadThem_data();
    void savedFlagsReadAsVariantsReadThem();
    void guidForms();
    void presetColorKeys_data();
    void presetColorKeys();

    void upRoundTable_data();
    void upRoundTable();
    void degreeNormalisation_data();
    void degreeNormalisation();
    void unitConversions_data();
    void unitConversions();
    void unitSuffixes_data();
    void unitSuffixes();
    void planeGeometry();
    void deviceScaleFollowsPainterTransform();
    void gradientFromMaskRow();

    void supportedFormatsWithoutPdf();
    void imageFilesOfFolder();
    void plainPixmapAtNormalResolution();

    void removeDirRecursiveTree();
    void removeDirRecursiveOnLinkRemovesLinkOnly();
    void removeDirRecursiveMissingOrEmptyPath();
    void ensureDirCreatesParentsAndLogsFailure();
    void pathIdentity_data();
    void pathIdentity();
    void pathIdentityThroughLinks();

    void labelColons_data();
    void labelColons();
    void uniqueNames_data();
    void uniqueNames();
    void smallTexts();
    void questionBoxAnswers_data();
    void questionBoxAnswers();

    void versionValidity_data();
    void versionValidity();
    void versionOrdering_data();
    void versionOrdering();
    void versionInVariantsAndApplication();
};

void TestFoundation::threadNumbers()
{
    // The worker asks before the main thread does and still gets 1, while the main thread gets 0
    // afterwards. Zero therefore belongs to the main thread and is not simply the first number
    // handed out.
    const int firstWorker = workerThreadId();
    QCOMPARE(firstWorker, 1);
    QCOMPARE(_threadId(), 0);
    QCOMPARE(_threadId(), 0);
    const int secondWorker = workerThreadId();
    // Only the order is checked, not the value 2. What matters is that the number of a finished
    // thread is not given out again.
    QVERIFY(secondWorker > firstWorker);

    // One thread keeps its number for all its calls.
    int a = -1, b = -1;
    QThread *thread = QThread::create([&] { a = _threadId(); b = _threadId(); });
    thread->start();
    thread->wait();
    delete thread;
    // Both values come from one thread, so this fails if each call took a new number.
    QCOMPARE(a, b);
    QVERIFY(a > secondWorker);
}

void TestFoundation::backgroundPositionTexts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole sheet") << 0 << "FullPage";
    QTest::newRow("left page") << 1 << "LeftPage";
    QTest::newRow("right page") << 2 << "RightPage";
    QTest::newRow("spine") << 3 << "Spine";
    // Values outside the enum are cast on purpose here and must give a null string.
    QTest::newRow("past the end") << 4 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestFoundation::backgroundPositionTexts()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    const QString result = DataTypes::BackgroundPositionToString(DataTypes::BackgroundPosition(position));
    QCOMPARE(result, text);
    // QCOMPARE treats a null and an empty string as equal, so the null state needs a check of its
    // own.
    QCOMPARE(result.isNull(), text.isNull());
}

void TestFoundation::registeredEnumsTravelThroughVariantsAndStreams()
{
    // Stored numbers must never move.
    QCOMPARE(int(DataTypes::Spine), 3);
    QCOMPARE(int(DataTypes::UnitDegree), 4);
    QCOMPARE(int(DataTypes::MagnetGrid), 2);
    QCOMPARE(int(DataTypes::LocationSheet), 2);
    QCOMPARE(int(DataTypes::TabDesign), 2);
    QCOMPARE(int(DataTypes::ContainerMove), 2);
    QCOMPARE(int(DataTypes::AdventNumbers), 2);

    const QVariant tab = QVariant::fromValue(DataTypes::TabImages);
    QCOMPARE(tab.value<DataTypes::ActivatedTab>(), DataTypes::TabImages);
    QVERIFY(tab == QVariant::fromValue(DataTypes::TabImages));
    QVERIFY(tab != QVariant::fromValue(DataTypes::TabDesign));
    // Comparing variants works on the stored numbers, so the images tab sorts before the design
    // tab.
    QCOMPARE(QVariant::compare(tab, QVariant::fromValue(DataTypes::TabDesign)), QPartialOrdering::Less);

    QByteArray bytes;
    {
        // The writer goes out of scope before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A variant of a custom type is stored with its type name, so reading it back works only
        // if the type can be found by that name. Renaming an enum would therefore make stored
        // variants unreadable even if its numbers stay.
        out << QVariant::fromValue(DataTypes::ContainerRemove) << QVariant::fromValue(DataTypes::LocationRight);
    }
    QDataStream in(bytes);
    QVariant command, location;
    in >> command >> location;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(command.value<DataTypes::ContainerModifyCommand>(), DataTypes::ContainerRemove);
    QCOMPARE(location.value<DataTypes::Location>(), DataTypes::LocationRight);

    // Queued signals need the types by name.
    QVERIFY(QMetaType::fromName("DataTypes::ActivatedTab").isValid());
    QVERIFY(QMetaType::fromName("DataTypes::ContainerModifyCommand").isValid());
    QVERIFY(QMetaType::fromName("DataTypes::Location").isValid());

    QString debugText;
    QDebug(&debugText) << DataTypes::TabDetails;
    // Looks for part of the text only, because Qt also prints the scope in front of the
    // enumerator's name.
    QVERIFY2(debugText.contains(QLatin1String("TabDetails")), qPrintable(debugText));
}

void TestFoundation::imageRawRoundTrip_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("uniqueId");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("streamVersion");
    // The length of 10 is given because the data holds a zero byte; without it the array would end
    // after eight bytes.
    QTest::newRow("full record") << "900150983cd24fb0d6963f7d28e17f72" << "file:///photos/a.jpg"
                                 << QByteArray("\x89PNG\r\n\x1a\n\0\1", 10) << int(QDataStream::Qt_6_4);
    QTest::newRow("empty unique id and data") << "d41d8cd98f00b204e9800998ecf8427e" << QString()
                                              << QByteArray() << int(QDataStream::Qt_6_4);
    // Writes with an older stream version, and with 3000 bytes that include zeros. The version is
    // not stored in the bytes, so reader and writer must agree on it.
    QTest::newRow("older stream version") << "9e107d9d372bb6826bd81d3542a419d6" << "{a-b}"
                                          << patternBytes(3000) << int(QDataStream::Qt_5_15);
}

void TestFoundation::imageRawRoundTrip()
{
    QFETCH(QString, hash);
    QFETCH(QString, uniqueId);
    QFETCH(QByteArray, data);
    QFETCH(int, streamVersion);

    const ImageRaw original{hash, uniqueId, data};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A new stream starts with the default version of the Qt in use, so each of the three
        // streams here sets the row's version itself.
        out.setVersion(streamVersion);
        out << original;
    }
    // Field order is part of the clipboard format: hash, unique id, data.
    {
        // Reads one string with a separate stream. A round trip alone would also pass if writer
        // and reader both changed the field order, and data already stored in the old order would
        // no longer load.
        QDataStream check(bytes);
        check.setVersion(streamVersion);
        QString firstText;
        check >> firstText;
        QCOMPARE(firstText, hash);
    }
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    ImageRaw copy;
    in >> copy;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Bytes left over would mean that the writer stores something the reader does not take, which
    // would shift whatever follows in the same stream.
    QVERIFY(in.atEnd());
    QCOMPARE(copy.imageHash, original.imageHash);
    QCOMPARE(copy.imageUniqueId, original.imageUniqueId);
    QCOMPARE(copy.data, original.data);
}

// A record cut off after its first field still fills that field and leaves the stream in the
// ReadPastEnd state. A caller has to look at the status, because a hash that is present does not
// show that the record is complete.
void TestFoundation::imageRawReadPastEnd()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QStringLiteral("only the hash");
    }
    QDataStream in(bytes);
    ImageRaw raw;
    in >> raw;
    QCOMPARE(raw.imageHash, QStringLiteral("only the hash"));
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

// The expected texts are MD5 digests as 32 lowercase hexadecimal digits. Empty input has a digest
// too, so an empty result is left free to mean failure, as digestOfUnreadableFile expects.
void TestFoundation::digestsOfData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("digest");
    QTest::newRow("no input") << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("sentence") << QByteArray("The quick brown fox jumps over the lazy dog")
                              << "9e107d9d372bb6826bd81d3542a419d6";
    // The pattern contains zero bytes, so code that took the data for a C string would stop early
    // and give another digest. The file test reuses this digest for the same 8193 bytes.
    QTest::newRow("binary with zero bytes") << patternBytes(8193) << "4240ffc639e2b72d71ab671c0c39cf7e";
}

void TestFoundation::digestsOfData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, digest);
    QCOMPARE(createHash(bytes), digest);
    // Both functions must agree, since digests made by one are compared with digests from the
    // other.
    QCOMPARE(md5hashForData(bytes), digest);
}

// The sizes lie just below, on and just above 8192 and 1048576 bytes, where a reading loop may
// lose the last part or read once too often. 20000 is two blocks of 8192 plus 3616 bytes, and
// 2621440 is two and a half of the larger ones.
void TestFoundation::digestOfFileAcrossBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty file") << 0 << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("one byte short of a block") << 8191 << "fc6c8718763831b0632d955e9c4edd7f";
    QTest::newRow("exactly one block") << 8192 << "e7d9befc38280c62a9fa40eae7633c90";
    QTest::newRow("one byte past a block") << 8193 << "4240ffc639e2b72d71ab671c0c39cf7e";
    QTest::newRow("several blocks") << 20000 << "6633ba8338d338dc3f3b642b440364ac";
    QTest::newRow("one byte short of a read block") << 1048575 << "e1c49947e808492f16194e951cde6051";
    QTest::newRow("exactly one read block") << 1048576 << "d8a469bb35fb5fad7156842ba2242434";
    QTest::newRow("one byte past a read block") << 1048577 << "94555923a3e58a9476e51e0b34f14f96";
    QTest::newRow("several read blocks") << 2621440 << "2066786b3eeee9db1c479c4d3497fa60";
}

void TestFoundation::digestOfFileAcrossBlocks()
{
    QFETCH(int, size);
    QFETCH(QString, digest);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    const QByteArray bytes = patternBytes(size);
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(md5hashForFile(path), digest);
    // Hashing the file must give the same result as hashing its bytes in memory, because a file
    // and in-memory data are matched by digest.
    QCOMPARE(md5hashForFile(path), createHash(bytes));
}

// A missing file, an empty path and a folder all give an empty string and not the digest of empty
// input. A caller can so tell an unreadable file from a file with no content.
void TestFoundation::digestOfUnreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(md5hashForFile(dir.filePath(QStringLiteral("missing.jpg"))).isEmpty());
    QVERIFY(md5hashForFile(QString()).isEmpty());
    QVERIFY(md5hashForFile(dir.path()).isEmpty());
}

// There is no column for the expected number: the body asks Qt's own conversion, so a row only has
// to supply the text. Valid and invalid texts are mixed, and for both the value and the ok flag
// must match.
void TestFoundation::savedNumbersReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("whole") << "80";
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("negative") << "-0.25";
    QTest::newRow("negative zero") << "-0";
    QTest::newRow("leading zeros") << "007";
    QTest::newRow("exponent") << "1.5e-07";
    QTest::newRow("exponent with sign, capital") << "2E+12";
    QTest::newRow("seventeen digits") << "0.30000000000000004";
    QTest::newRow("more digits than a double holds") << "3.14159265358979323846264338327950288";
    // This is 2^53 + 1, which a double cannot hold; its neighbours are 9007199254740992 and
    // 9007199254740994. Rounding has to choose the same one as Qt.
    QTest::newRow("halfway between two doubles") << "9007199254740993";
    QTest::newRow("smallest denormal") << "4.9406564584124654e-324";
    QTest::newRow("overflow") << "1e400";
    QTest::newRow("underflow") << "1e-400";
    QTest::newRow("leading plus") << "+5";
    QTest::newRow("leading point") << ".5";
    QTest::newRow("trailing point") << "5.";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("two minus signs") << "--1";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("inner minus") << "1-2";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("group separator") << "1,5";
    QTest::newRow("surrounding spaces") << " 5 ";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    // A digit outside ASCII, written as UTF-8 bytes. Code that looks only at '0' to '9' must still
    // end with Qt's answer.
    QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa3");
    // Seventy digits, to pass the length up to which a short text may be handled separately.
    QTest::newRow("longer than the quick path") << QString(70, QLatin1Char('1'));
}

void TestFoundation::savedNumbersReadAsQtReadsThem()
{
    QFETCH(QString, text);
    bool expectedOk = true;
    const double expected = QStringView(text).toDouble(&expectedOk);
    // Starts as the opposite of the expected flag, so a conversion that forgets to set it fails
    // the next check.
    bool ok = !expectedOk;
    const double value = textToDouble(text, &ok);
    QCOMPARE(ok, expectedOk);
    // Bit for bit: the sign of zero and every last digit count.
    quint64 expectedBits = 0;
    quint64 bits = 0;
    // The bits are compared because ordinary comparison is too loose or too strict here: 0.0
    // equals -0.0, a NaN does not equal itself, and QCOMPARE allows a small difference between
    // doubles.
    std::memcpy(&expectedBits, &expected, sizeof expected);
    std::memcpy(&bits, &value, sizeof value);
    QCOMPARE(bits, expectedBits);
}

// A variant holding text is false for empty text, "0" and "false" in any case, and true for
// everything else. So " 0", "00", "0.0" and "no" all count as true, which a more lenient reading
// would get wrong.
void TestFoundation::savedFlagsReadAsVariantsReadThem_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"", "0", "1", "false", "FALSE", "fAlSe", "true", " 0", "0 ", "00", "0.0", "no", "falsely"})
        QTest::newRow(text) << QString::fromLatin1(text);
    // The empty text in the loop becomes an empty but not null string, so null needs a row of its
    // own.
    QTest::newRow("null text") << QString();
}

void TestFoundation::savedFlagsReadAsVariantsReadThem()
{
    QFETCH(QString, text);
    QCOMPARE(textToBool(text), QVariant(text).toBool());
}

// With true the identifier has capitals and hyphens, with false it is 32 lowercase digits without
// separators.
void TestFoundation::guidForms()
{
    const QRegularExpression readable(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QRegularExpression compact(QStringLiteral("^[0-9a-f]{32}$"));
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString upper = createGuid(true);
        const QString lower = createGuid(false);
        QVERIFY2(readable.match(upper).hasMatch(), qPrintable(upper));
        QVERIFY2(compact.match(lower).hasMatch(), qPrintable(lower));
        // The readable form is reduced to the compact one first; otherwise two equal identifiers
        // in different forms would count as different. Twenty rounds with two each must leave 40
        // entries.
        seen << upper.toLower().remove(QLatin1Char('-')) << lower;
    }
    QCOMPARE(seen.size(), 40);
}

// The key is the colour's alpha, red, green and blue as one hexadecimal number without padding.
// Opaque colours start with "ff" and have eight digits, but an alpha of zero drops out:
// transparent white is "ffffff" and transparent black just "0". Padding the keys would make stored
// presets impossible to find.
void TestFoundation::presetColorKeys_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("key");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "ffff0000";
    QTest::newRow("small components keep their zeros") << QColor(1, 2, 3) << "ff010203";
    QTest::newRow("half transparent blue") << QColor(0, 0, 255, 128) << "800000ff";
    QTest::newRow("transparent black has no leading zeros") << QColor(0, 0, 0, 0) << "0";
    QTest::newRow("transparent white") << QColor(255, 255, 255, 0) << "ffffff";
}

void TestFoundation::presetColorKeys()
{
    QFETCH(QColor, color);
    QFETCH(QString, key);
    QCOMPARE(thempackPresetColorKey(color), key);
}

// Rounds away from zero to a multiple of the step: 10.2 / 0.5 is 20.4, which becomes 21 steps or
// 10.5, and -3 with step 2 becomes -4.
void TestFoundation::upRoundTable_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("up to next half") << 10.2 << 0.5 << 10.5;
    QTest::newRow("negative away from zero") << -10.2 << 0.5 << -10.5;
    QTest::newRow("already on a step") << 10.0 << 0.5 << 10.0;
    QTest::newRow("zero value") << 0.0 << 5.0 << 0.0;
    // A step of zero returns the value unchanged, so no division by zero shows in the result.
    QTest::newRow("zero step") << 3.0 << 0.0 << 3.0;
    QTest::newRow("negative whole steps") << -3.0 << 2.0 << -4.0;
    QTest::newRow("tiny positive") << 0.001 << 1.0 << 1.0;
    // Values too large for an int stop at INT_MAX, and on the negative side at -INT_MAX, not
    // INT_MIN.
    QTest::newRow("huge value saturates") << 1e300 << 1.0 << double(INT_MAX);
    QTest::newRow("huge negative saturates") << -1e300 << 1.0 << -double(INT_MAX);
}

void TestFoundation::upRoundTable()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, expected);
    QCOMPARE(upRound(value, step), expected);
}

void TestFoundation::degreeNormalisation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("-90") << -90.0 << 270.0;
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("359.5 rounds to 360") << 359.5 << 0.0;
    QTest::newRow("359.6") << 359.6 << 0.0;
    QTest::newRow("0.49") << 0.49 << 0.0;
    QTest::newRow("-0.4") << -0.4 << 0.0;
    QTest::newRow("-0.6") << -0.6 << 359.0;
    QTest::newRow("725") << 725.0 << 5.0;
    QTest::newRow("-725") << -725.0 << 355.0;
    QTest::newRow("45.5 half away from zero") << 45.5 << 46.0;
    // NaN and infinity have no angle and give 0, so a field never shows them.
    QTest::newRow("not a number shows 0") << qQNaN() << 0.0;
    QTest::newRow("infinity shows 0") << -qInf() << 0.0;
}

void TestFoundation::degreeNormalisation()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    const double shown = toDisplayUnit(DataTypes::UnitDegree, value);
    QCOMPARE(shown, expected);
    // Rounding -0.4 gives minus zero, which compares equal to 0 but would be displayed as "-0".
    QVERIFY(!std::signbit(shown));
    // For degrees both directions apply the same normalisation; no conversion factor is involved.
    QCOMPARE(fromDisplayUnit(DataTypes::UnitDegree, value), expected);
}

// The unit is stored as a number so that rows can hold values outside the enum. Such values are
// treated as millimetres, in both directions.
void TestFoundation::unitConversions_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<double>("shown");
    QTest::newRow("millimetre") << int(DataTypes::UnitMillimeter) << 123.4 << 123.4;
    QTest::newRow("centimetre") << int(DataTypes::UnitCentimeter) << 123.4 << 12.34;
    QTest::newRow("metre") << int(DataTypes::UnitMeter) << 1500.0 << 1.5;
    QTest::newRow("inch") << int(DataTypes::UnitInch) << 25.4 << 1.0;
    QTest::newRow("inch fraction") << int(DataTypes::UnitInch) << 12.7 << 0.5;
    QTest::newRow("unknown unit 5 is millimetres") << 5 << 77.7 << 77.7;
    QTest::newRow("negative unit is millimetres") << -1 << -3.5 << -3.5;
}

void TestFoundation::unitConversions()
{
    QFETCH(int, unit);
    QFETCH(double, millimetres);
    QFETCH(double, shown);
    const auto u = DataTypes::Unit(unit);
    QCOMPARE(toDisplayUnit(u, millimetres), shown);
    // The way back must give the original length: 123.4 mm is shown as 12.34 cm, and 12.34 cm is
    // stored as 123.4 mm.
    QCOMPARE(fromDisplayUnit(u, shown), millimetres);
}

// Each suffix begins with a blank, the degree sign included, so it can be appended directly to a
// number. An unknown unit gets " mm", matching the factor used for it in the conversion.
void TestFoundation::unitSuffixes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mm") << 0 << " mm";
    QTest::newRow("cm") << 1 << " cm";
    QTest::newRow("m") << 2 << " m";
    QTest::newRow("in") << 3 << " in";
    QTest::newRow("degree") << 4 << QString::fromUtf8(" \xC2\xB0");
    QTest::newRow("unknown") << 9 << " mm";
}

void TestFoundation::unitSuffixes()
{
    QFETCH(int, unit);
    QFETCH(QString, suffix);
    QCOMPARE(displayUnitSuffix(DataTypes::Unit(unit)), suffix);
}

void TestFoundation::planeGeometry()
{
    QCOMPARE(deg2rad(180.0), 3.141592653589793);
    QCOMPARE(rad2deg(3.141592653589793 / 2), 90.0);
    QCOMPARE(rad2deg(deg2rad(-37.25)), -37.25);

    // The first argument is the x position of a vertical axis: x becomes 2 * 10 - 3 = 17 and y
    // stays. A point on the axis maps to itself, as the next line checks.
    QCOMPARE(mirroredPoint(10.0, QPointF(3.0, 7.0)), QPointF(17.0, 7.0));
    QCOMPARE(mirroredPoint(-2.0, QPointF(-2.0, 1.0)), QPointF(-2.0, 1.0));

    // The normal keeps the line's length and starts at the point.
    const QLineF normal = perpendicularThroughPoint(QPointF(1, 1), QLineF(QPointF(0, 0), QPointF(4, 0)));
    QCOMPARE(normal.p1(), QPointF(1, 1));
    // The line's direction (4, 0) is turned to (0, -4) and set at (1, 1), so the end is (1, -3).
    // With y growing downwards this points up; turning the other way would give (1, 5).
    QCOMPARE(normal.p2(), QPointF(1, -3));
    const QLineF slanted(QPointF(2, 3), QPointF(5, 7));
    const QLineF slantedNormal = perpendicularThroughPoint(QPointF(0, 0), slanted);
    QCOMPARE(slantedNormal.length(), slanted.length());
    // The slanted line runs (3, 4) with length 5, and a vector at a right angle to it has a scalar
    // product of zero.
    QCOMPARE(slantedNormal.dx() * slanted.dx() + slantedNormal.dy() * slanted.dy(), 0.0);

    QCOMPARE(dpi(25.4, 300.0), 300.0);
    QCOMPARE(dpi(100.0, 1181.0), 1181.0 / (100.0 / 25.4));
    QCOMPARE(_platformFontSize(11.5), 11.5);
}

void TestFoundation::deviceScaleFollowsPainterTransform()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    QCOMPARE(deviceScale(&painter), 1.0);
    painter.scale(2.5, 4.0);
    // With different factors for the two axes the horizontal one is returned.
    QCOMPARE(deviceScale(&painter), 2.5);
    painter.resetTransform();
    painter.rotate(90);
    painter.scale(3.0, 3.0);
    // After a quarter turn the matrix entry for horizontal scale is about 0, since x is mapped
    // onto y. The expected 3.0 therefore needs the length of the transformed x direction, not that
    // one entry.
    QCOMPARE(deviceScale(&painter), 3.0);
}

// Each sampled pixel of the mask's first row becomes a black stop whose alpha is the inverse of
// its brightness: white gives 0, black 255, and 51 gives 255 - 51 = 204.
void TestFoundation::gradientFromMaskRow()
{
    QImage mask(4, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixelColor(1, 0, Qt::black);
    mask.setPixelColor(2, 0, Qt::black);
    mask.setPixelColor(3, 0, QColor(51, 51, 51));
    mask.setPixelColor(0, 1, Qt::black); // only the first row counts

    const QLinearGradient every = getGradientFromImage(QPointF(0, 0), QPointF(0, 100), mask, 1);
    QCOMPARE(every.start(), QPointF(0, 0));
    QCOMPARE(every.finalStop(), QPointF(0, 100));
    const QGradientStops stops = every.stops();
    QCOMPARE(stops.size(), 4);
    QCOMPARE(stops.at(0).first, 0.0);
    QCOMPARE(stops.at(0).second.alpha(), 0);
    // The position is the column divided by the width, 1 / 4 here. The last of four columns lands
    // on 0.75, so no stop lies at 1.0.
    QCOMPARE(stops.at(1).first, 0.25);
    QCOMPARE(stops.at(1).second.alpha(), 255);
    QCOMPARE(stops.at(3).first, 0.75);
    QCOMPARE(stops.at(3).second.alpha(), 204);
    for (const QGradientStop &stop : stops)
        QCOMPARE(stop.second.rgb(), qRgb(0, 0, 0));

    // A step of 2 samples columns 0 and 2, which gives positions 0 and 0.5. The step of 0 further
    // down is handled like 1 and gives all four stops.
    const QGradientStops everyOther = getGradientFromImage(QPointF(), QPointF(1, 0), mask, 2).stops();
    QCOMPARE(everyOther.size(), 2);
    QCOMPARE(everyOther.at(1).first, 0.5);
    QCOMPARE(everyOther.at(1).second.alpha(), 255);

    // A step that would never advance still ends.
    QCOMPARE(getGradientFromImage(QPointF(), QPointF(1, 0), mask, 0).stops().size(), 4);
}

void TestFoundation::supportedFormatsWithoutPdf()
{
    const QStringList formats = supportedImageFormats(false);
    const QStringList filters = supportedImageFormats(true);
    QVERIFY(formats.contains(QStringLiteral("png")));
    QVERIFY(formats.contains(QStringLiteral("jpg")));
    QVERIFY(!formats.contains(QStringLiteral("pdf")));
    QVERIFY(!filters.contains(QStringLiteral("*.pdf")));
    // The two lists run in parallel: entry i of the filters is "*." followed by entry i of the
    // formats, which are all in lower case.
    QCOMPARE(filters.size(), formats.size());
    for (int i = 0; i < formats.size(); ++i) {
        QCOMPARE(formats.at(i), formats.at(i).toLower());
        QCOMPARE(filters.at(i), QStringLiteral("*.") + formats.at(i));
    }
}

// The files hold a single byte and are no real images, so the choice rests on the file extension
// alone, with case ignored. A folder named like an image is left out, and subfolders are not
// searched.
void TestFoundation::imageFilesOfFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("b.PNG")), "x"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.jpg")), "x"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("c.txt")), "x"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("C.jpeg")), "x"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.png")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("sub/deep.png")), "x"));

    QStringList names;
    for (const QFileInfo &info : imageFilesFromPath(dir.path()))
        names << info.fileName();
    // The order is case-sensitive: capital "C" sorts before small "a".
    QCOMPARE(names, QStringList({"C.jpeg", "a.jpg", "b.PNG"}));

    // A missing folder gives an empty list and no error.
    QVERIFY(imageFilesFromPath(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

void TestFoundation::plainPixmapAtNormalResolution()
{
    // The offscreen screen has pixel ratio 1: "@2x" variants are not looked for.
    QTemporaryDir dir;
    // The two images differ in size and colour, so the size of the loaded pixmap tells which file
    // was read.
    QImage small(3, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    QImage large(6, 6, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QVERIFY(small.save(dir.filePath(QStringLiteral("icon.png"))));
    QVERIFY(large.save(dir.filePath(QStringLiteral("icon@2x.png"))));
    const QPixmap pixmap = cachedPixmapFromFile(dir.filePath(QStringLiteral("icon.png")));
    QCOMPARE(pixmap.size(), QSize(3, 3));
    // A file that cannot be loaded gives a null pixmap, which callers can test for.
    QVERIFY(cachedPixmapFromFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

void TestFoundation::removeDirRecursiveTree()
{
    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/a/b/c")));
    // Hidden entries are left out of a default folder listing. If they were missed, the folder
    // would not be empty at the end and could not be removed.
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/.hidden")));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeBytes(outside + QStringLiteral("/keep.txt"), "keep"));
    QVERIFY(writeBytes(tree + QStringLiteral("/a/b/c/file.txt"), "x"));
    QVERIFY(writeBytes(tree + QStringLiteral("/.hidden/.dot"), "x"));
    QVERIFY(writeBytes(tree + QStringLiteral("/top.txt"), "x"));
    // Following this link during the removal would delete "keep.txt" outside the tree.
    QVERIFY(QFile::link(outside, tree + QStringLiteral("/a/linkToOutside")));
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/fileLink")));
    // QFileInfo::exists is false for a link whose target is missing, so a removal that relied on
    // it would skip this entry and then fail on a folder that is not empty.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), tree + QStringLiteral("/dangling")));

    QVERIFY(removeDirRecursive(tree));
    QVERIFY(!QFileInfo::exists(tree));
    // Links inside were removed as links; what they point to stays.
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

void TestFoundation::removeDirRecursiveOnLinkRemovesLinkOnly()
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("target"));
    const QString link = root.filePath(QStringLiteral("link"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/inner")));
    QVERIFY(writeBytes(target + QStringLiteral("/inner/data.txt"), "data"));
    QVERIFY(QFile::link(target, link));

    QVERIFY(removeDirRecursive(link));
    // isSymLink looks at the link itself, while exists in the next line follows it to the target.
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(link));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/inner/data.txt")));
}

void TestFoundation::removeDirRecursiveMissingOrEmptyPath()
{
    QTemporaryDir root;
    // A folder that is already gone counts as success, so callers need no check beforehand.
    QVERIFY(removeDirRecursive(root.filePath(QStringLiteral("missing"))));

    // An empty path names no folder; it must not be taken for the working folder.
    const QString previous = QDir::currentPath();
    // QDir takes an empty path for the current folder. Moving into the temporary folder means that
    // a wrong removal would hit only the file made for this test.
    QVERIFY(QDir::setCurrent(root.path()));
    QVERIFY(writeBytes(root.filePath(QStringLiteral("survivor.txt")), "x"));
    QVERIFY(removeDirRecursive(QString()));
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("survivor.txt"))));
    // The working folder belongs to the whole process. It is put back before root goes out of
    // scope and deletes the folder.
    QVERIFY(QDir::setCurrent(previous));
}

void TestFoundation::ensureDirCreatesParentsAndLogsFailure()
{
    QTemporaryDir root;
    const QString deep = root.filePath(QStringLiteral("one/two/three"));
    // ensureDir returns nothing, so success shows only on the disk, with both missing parents
    // created on the way.
    ensureDir(deep);
    QVERIFY(QFileInfo(deep).isDir());
    ensureDir(deep); // existing: nothing happens, nothing is logged

    // A plain file where a parent folder should be makes creation impossible regardless of the
    // user's permissions.
    const QString blocker = root.filePath(QStringLiteral("plainfile"));
    QVERIFY(writeBytes(blocker, "x"));
    const QString impossible = blocker + QStringLiteral("/sub");
    // The whole message is compared, including the function's signature and the quotes that Qt's
    // debug output puts around a string. Changing the parameter list of ensureDir changes this
    // text.
    const QString expected = QStringLiteral("void ensureDir(const QString &) can not create directory: \"%1\"").arg(impossible);
    // Has to come before the call. It hides the message and also fails the test if the message
    // does not appear.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(expected));
    ensureDir(impossible);
    QVERIFY(!QFileInfo::exists(impossible));
}

void TestFoundation::pathIdentity_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // The same accented letter written in two ways: as one character, and as a plain "e" followed
    // by a combining accent. File systems may return either form for one name.
    const QString composed = QString::fromUtf8("/photos/caf\xC3\xA9.jpg");
    const QString decomposed = QString::fromUtf8("/photos/cafe\xCC\x81.jpg");
    QTest::newRow("dot-dot removed") << "/a/b/../c.txt" << "/a/c.txt" << true;
    QTest::newRow("dot and double separators") << "/a/./b//c.txt" << "/a/b/c.txt" << true;
    QTest::newRow("unicode composition") << composed << decomposed << true;
    QTest::newRow("case matters") << "/a/C.txt" << "/a/c.txt" << false;
    // Qt gives an empty canonical path for a file that does not exist. Comparing only those would
    // make any two missing files look the same, so the written paths must count as well.
    QTest::newRow("different missing files") << "/nowhere/a.txt" << "/nowhere/b.txt" << false;
    QTest::newRow("first empty") << "" << "/a" << false;
    QTest::newRow("second empty") << "/a" << "" << false;
    // An empty path names no file, so it does not even match another empty path.
    QTest::newRow("both empty") << "" << "" << false;
}

void TestFoundation::pathIdentity()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(isSameFilePath(a, b), same);
    // Swapping the arguments must not change the answer.
    QCOMPARE(isSameFilePath(b, a), same);
}

void TestFoundation::pathIdentityThroughLinks()
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("real.jpg"));
    const QString link = root.filePath(QStringLiteral("alias.jpg"));
    QVERIFY(writeBytes(file, "x"));
    QVERIFY(QFile::link(file, link));
    // The two names differ as text, so the match has to come from resolving the link.
    QVERIFY(isSameFilePath(link, file));
    QVERIFY(!isSameFilePath(root.filePath(QStringLiteral("ghost.jpg")), file));

    // The key is the cleaned path with combined characters: "/a/b/../c/" loses the detour and the
    // last slash. An empty path stays empty and does not turn into ".".
    QCOMPARE(filePathKey(QString()), QString());
    QCOMPARE(filePathKey(QStringLiteral("/a/b/../c/")), QStringLiteral("/a/c"));
    QCOMPARE(filePathKey(QString::fromUtf8("e\xCC\x81")), QString::fromUtf8("\xC3\xA9"));
    // A name that looks like a shortened one but does not exist here comes back unchanged.
    QCOMPARE(resolveLongFileName(QStringLiteral("/x/PROGRA~1")), QStringLiteral("/x/PROGRA~1"));
}

// "Double dot" in the function names means a colon. Adding looks only at the last character, so
// "a:b" still gets one, and removing takes off a single colon: "Size::" becomes "Size:".
void TestFoundation::labelColons_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("withColon");
    QTest::addColumn<QString>("withoutColon");
    QTest::newRow("plain") << "Size" << "Size:" << "Size";
    QTest::newRow("has colon") << "Size:" << "Size:" << "Size";
    QTest::newRow("two colons lose one") << "Size::" << "Size::" << "Size:";
    QTest::newRow("empty") << "" << ":" << "";
    QTest::newRow("colon inside") << "a:b" << "a:b:" << "a:b";
}

void TestFoundation::labelColons()
{
    QFETCH(QString, label);
    QFETCH(QString, withColon);
    QFETCH(QString, withoutColon);
    QCOMPARE(addDoubleDotIfNeeded(label), withColon);
    QCOMPARE(removeDoubleDotIfNeeded(label), withoutColon);
}

// A free name is returned as it is. Otherwise a blank and the smallest free number from 1 are
// added, so with "A" and "A 2" taken the result is "A 1".
void TestFoundation::uniqueNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("unique");
    QTest::newRow("free name") << "Layout" << QStringList{"Other"} << "Layout";
    QTest::newRow("empty set") << "Layout" << QStringList{} << "Layout";
    QTest::newRow("A and A 1 taken") << "A" << QStringList{"A", "A 1"} << "A 2";
    QTest::newRow("gap is filled") << "A" << QStringList{"A", "A 2"} << "A 1";
    // A number already in the name is not counted up; it is treated as part of the name.
    QTest::newRow("numbers are not nested") << "A 1" << QStringList{"A 1"} << "A 1 1";
}

void TestFoundation::uniqueNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, unique);
    QCOMPARE(calculateUniqueName(name, QSet<QString>(taken.begin(), taken.end())), unique);
}

void TestFoundation::smallTexts()
{
    // The text has the form of Qt's debug output, and negative sizes are kept as they are.
    QCOMPARE(sizeToString(QSize(640, -1)), QStringLiteral("QSize(640, -1)"));
    // The first family of the list is used. An empty list or an invalid variant gives an empty
    // name.
    QCOMPARE(textFontFamily(QVariant(QStringList{"Helvetica", "Arial"})), QStringLiteral("Helvetica"));
    QCOMPARE(textFontFamily(QVariant(QStringList{})), QString());
    QCOMPARE(textFontFamily(QVariant()), QString());
}

void TestFoundation::questionBoxAnswers_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("click"); // index into the box's buttons, -1 none
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::newRow("first button") << "Save" << "Discard" << 0 << 0 << QStringList{"Save", "Discard"};
    QTest::newRow("second button") << "Save" << "Discard" << 1 << 1 << QStringList{"Save", "Discard"};
    QTest::newRow("closed without a button") << "Save" << "Discard" << -1 << -1 << QStringList{"Save", "Discard"};
    // An empty first text is replaced by "OK", while an empty second text leaves that button out,
    // so the box always has at least one button.
    QTest::newRow("default first text") << "" << "" << 0 << 0 << QStringList{"OK"};
    QTest::newRow("no second button") << "Yes" << "" << -1 << -1 << QStringList{"Yes"};
}

void TestFoundation::questionBoxAnswers()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, click);
    QFETCH(int, result);
    QFETCH(QStringList, buttonTexts);

    QStringList seenTexts;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    bool accepts = false;
    // The responder receives the box in place of a user, so the test does not wait for input. It
    // copies what it needs into local variables, because the box may no longer exist once
    // questionMessageBox has returned.
    setQuestionMessageBoxResponder([&](QMessageBox *box) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons)
            seenTexts << button->text();
        // Asks for the role here, while the button still exists; the check itself follows at the
        // end.
        if (!buttons.isEmpty())
            accepts = box->buttonRole(buttons.first()) == QMessageBox::AcceptRole;
        // With -1 nothing is pressed, which stands for closing the box, and the answer must then
        // be -1 as well.
        if (click >= 0)
            buttons.at(click)->click();
    });
    const int answer = questionMessageBox(nullptr, QStringLiteral("Title"), QStringLiteral("Really?"), first, second);
    // The lambda refers to local variables of this function, so it must be removed before they go.
    // It is done ahead of the checks because a failing QCOMPARE leaves the function at once.
    setQuestionMessageBoxResponder({});

    QCOMPARE(answer, result);
    QCOMPARE(seenTexts, buttonTexts);
    QCOMPARE(seenTitle, QStringLiteral("Title"));
    QCOMPARE(seenText, QStringLiteral("Really?"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    QVERIFY(accepts);
}

// Valid means two to four parts made of digits only, without blanks or a suffix. Validity is
// stricter than comparison: "6.0.3-beta" is not valid, yet the ordering tests below compare texts
// of that kind.
void TestFoundation::versionValidity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("three parts") << "6.0.3" << true;
    QTest::newRow("four parts") << "1.2.3.4" << true;
    QTest::newRow("two parts") << "10.20" << true;
    QTest::newRow("one part") << "6" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("suffix") << "6.0.3-beta" << false;
    QTest::newRow("leading blank") << " 6.0.3" << false;
    QTest::newRow("trailing blank") << "6.0.3 " << false;
    QTest::newRow("empty part") << "6..3" << false;
    QTest::newRow("trailing dot") << "6.0." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "6.a.3" << false;
}

void TestFoundation::versionValidity()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Version(text).isValid(), valid);
}

void TestFoundation::versionOrdering_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("greater");
    QTest::newRow("extra part is newer") << "1.2" << "1.2.1" << true << false;
    QTest::newRow("extra part, reversed") << "1.2.1" << "1.2" << false << true;
    // The shorter version is filled up with zeros, so "1.2" is compared as 1.2.0.
    QTest::newRow("trailing zero equal") << "1.2" << "1.2.0" << false << false;
    QTest::newRow("numeric not textual") << "2.0" << "10.0" << true << false;
    QTest::newRow("numeric reversed") << "10.0" << "2.0" << false << true;
    QTest::newRow("1.10 after 1.9") << "1.9" << "1.10" << true << false;
    QTest::newRow("leading zero equal") << "01.2" << "1.2" << false << false;
    // A part that is not plain digits reads as 0.
    QTest::newRow("blank before a part") << "1. 2" << "1.2" << true << false;
    // "+2" would pass as 2 in Qt's number conversion, but here it counts as 0, which makes the
    // version 1.0 and so older than 1.2.
    QTest::newRow("sign before a part") << "1.+2" << "1.2" << true << false;
    QTest::newRow("blank after a part") << "1.2 " << "1.2" << true << false;
    QTest::newRow("minus sign reads as 0") << "1.-2" << "1.0" << false << false;
    QTest::newRow("letters read as 0") << "1.2a" << "1.0" << false << false;
    // With equal main parts the number after the suffix's dot decides, as a number: 2 comes before
    // 10.
    QTest::newRow("suffix numbers compared") << "6.0.3-beta.2" << "6.0.3-beta.10" << true << false;
    QTest::newRow("suffix numbers reversed") << "6.0.3-beta.10" << "6.0.3-beta.2" << false << true;
    // A suffix on one side only is ignored, so a beta is neither older nor newer than the plain
    // version.
    QTest::newRow("suffix against none") << "6.0.3-beta.2" << "6.0.3" << false << false;
    // Suffix numbers count only when the main texts are identical. "6.0" and "6.0.0" have equal
    // value but different text, so 1 and 2 are not compared.
    QTest::newRow("suffix on different main texts") << "6.0-beta.1" << "6.0.0-beta.2" << false << false;
    QTest::newRow("non-numeric suffixes") << "6.0.3-rc" << "6.0.3-beta" << false << false;
    QTest::newRow("second dash ignored") << "6.0.3-beta-7" << "6.0.3-beta.0" << false << false;
    QTest::newRow("main part beats suffix") << "6.0.2-beta.9" << "6.0.3-beta.1" << true << false;
    // The number does not fit into an int and is read as 0.
    QTest::newRow("too large part counts 0") << "1.99999999999" << "1.0" << false << false;
    QTest::newRow("non-numeric part counts 0") << "1.2a" << "1.0" << false << false;
    QTest::newRow("empty equals zero") << "" << "0" << false << false;
    QTest::newRow("empty older than 0.1") << "" << "0.1" << true << false;
}

void TestFoundation::versionOrdering()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, less);
    QFETCH(bool, greater);
    const Version va(a), vb(b);
    QCOMPARE(va < vb, less);
    QCOMPARE(va > vb, greater);
    // The relation is consistent both ways round.
    QCOMPARE(vb > va, less);
    QCOMPARE(vb < va, greater);
    // Equal means that neither side is newer, not that the texts match: "1.2" equals "1.2.0", and
    // "6.0.3-beta.2" equals "6.0.3".
    QCOMPARE(va == vb, !less && !greater);
    QCOMPARE(va != vb, less || greater);
}

void TestFoundation::versionInVariantsAndApplication()
{
    QCOMPARE(Version("6.0.3-beta.2").toString(), QStringLiteral("6.0.3-beta.2"));
    // A null pointer is accepted and gives a null string.
    QVERIFY(Version(static_cast<const char *>(nullptr)).toString().isNull());
    QVERIFY(Version().toString().isEmpty());

    // s starts with an entry so that the test can see whether the function clears the list.
    QList<int> a, b, s{42};
    Version("6.0-beta.3").prepareVersions(Version("6.0.1-x.4"), a, b, s);
    // The first list was filled up from two parts to three to match the other version.
    QCOMPARE(a, QList<int>({6, 0, 0}));
    QCOMPARE(b, QList<int>({6, 0, 1}));
    QCOMPARE(s, QList<int>({42})); // main texts differ: no suffix numbers, list not emptied

    const QVariant older = QVariant::fromValue(Version("1.2"));
    const QVariant same = QVariant::fromValue(Version("1.2.0"));
    const QVariant newer = QVariant::fromValue(Version("1.10"));
    // The variants hold different texts, so equality here shows that Version's own comparison is
    // used inside a variant.
    QVERIFY(older == same);
    // 1.10 is newer than 1.2 because 10 is greater than 2; a comparison as text would turn this
    // round.
    QCOMPARE(QVariant::compare(older, newer), QPartialOrdering::Less);

    // Version::applicationVersion() reads the value from the application object, so it has to be
    // set first.
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3"));
    QCOMPARE(Version::applicationVersion().toString(), QStringLiteral("6.0.3"));
    QVERIFY(Version::applicationVersion() > Version("6.0.2"));

    const QString os = Version::osVersion();
    // The name depends on the machine, so only the form is checked: text that does not begin with
    // a blank, then a blank and two numbers joined by a dot, such as "Name 12.3".
    QVERIFY2(QRegularExpression(QStringLiteral("^\\S.* \\d+\\.\\d+$")).match(os).hasMatch(), qPrintable(os));
}

// Creates the application object before the tests run; the pixmap, message box and application
// version tests need it.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
