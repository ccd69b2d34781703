/*
 * Has a Python script write property lists into a temporary folder and compares what the reader
 * makes of them with values built by hand. Lists under good/ exist as .xml and .bin and must give
 * the same value in both forms; each file under bad/ must give an invalid QVariant, which is how
 * the reader reports a refusal. The script runs in initTestCase, before any data function looks
 * into the folder.
 */
#include "platform/PropertyListReader.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

// Wraps the text in one list per level: nested(2) gives [["leaf"]], and nested(0) the bare text.
QVariant nested(int depth)
{
    QVariant value = QStringLiteral("leaf");
    for (int i = 0; i < depth; ++i)
        value = QVariantList{value};
    return value;
}

} // namespace

// The property-list reader over lists written by python's plistlib in both forms, and over
// damaged and hostile ones.
class tst_PropertyList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothForms_data();
    void bothForms();
    void refused_data();
    void refused();
    void sizeAndMissingFile();

private:
    // Lives as long as the test object, so the generated files are there for every test and are
    // deleted with it.
    QTemporaryDir mDir;
};

void tst_PropertyList::initTestCase()
{
    QVERIFY(mDir.isValid());
    QCOMPARE(QProcess::execute("python3", {QStringLiteral(TESSARAVOND_TEST_DATA "/make_property_lists.py"), mDir.path()}),
             0);
}

void tst_PropertyList::bothForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // The values sit on borders of the format. 2^40 + 3 = 1099511627779 does not fit into 32 bits,
    // the long name needs a separate length in the binary form, and the last character of
    // "unicode" takes two UTF-16 units.
    const QVariantMap scalars{{"small", qint64(7)},
                              {"negative", qint64(-42)},
                              {"large", qint64((qint64(1) << 40) + 3)},
                              {"real", 2.5},
                              {"yes", true},
                              {"no", false},
                              {"ascii", QStringLiteral("Summer 2009")},
                              {"long", QStringLiteral("a name longer than fifteen characters")},
                              {"unicode", QString::fromUtf8("Ferien été 日本 \xF0\x9F\x98\x80")},
                              {"empty", QString()}};
    QTest::newRow("scalars") << "scalars" << QVariant(scalars);
    QTest::newRow("date") << "date"
                          << QVariant(QVariantMap{
                                 {"when", QDateTime(QDate(2009, 7, 14), QTime(10, 30, 15), QTimeZone::utc())}});
    // The bytes 0 to 39 start with a zero byte, so data cut at a terminator would not match.
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes.append(char(i));
    QTest::newRow("data") << "data" << QVariant(QVariantMap{{"bytes", bytes}});
    QVariantList numbers;
    for (int i = 0; i < 20; ++i)
        numbers.append(qint64(i));
    const QVariantMap containers{
        {"list", numbers},
        {"emptyList", QVariantList()},
        {"emptyDict", QVariantMap()},
        {"inner", QVariantMap{{"names", QVariantList{"one", "two"}}, {"count", qint64(2)}}}};
    QTest::newRow("containers") << "containers" << QVariant(containers);
    // The binary writer stores the shared value once and refers to it twice: no cycle.
    QTest::newRow("shared") << "shared" << QVariant(QVariantMap{{"a", QVariantList{"same"}}, {"b", QVariantList{"same"}}});
    QTest::newRow("top-level list") << "toplist" << QVariant(QVariantList{"x", qint64(1), true});
    QTest::newRow("deep but bounded") << "deepEnough" << nested(60);
    QTest::newRow("hand-built") << "handBuilt" << QVariant(QVariantList{"a", "hello"});
}

void tst_PropertyList::bothForms()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    for (const char *suffix : {".xml", ".bin"}) {
        const QString path = mDir.filePath(QStringLiteral("good/") + name + QLatin1String(suffix));
        const QVariant value = PropertyListReader::readFile(path);
        // Checked before the comparison so that a refused list is reported with its path, which
        // tells the two forms apart.
        QVERIFY2(value.isValid(), qPrintable(path));
        QCOMPARE(value, expected);
    }
}

void tst_PropertyList::refused_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(mDir.filePath(QStringLiteral("bad"))).entryList(QDir::Files, QDir::Name);
    // The rows come from the folder's content. Without this bound an empty or half-written folder
    // would leave the refusals untested and nobody would notice.
    QVERIFY(names.size() > 20);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_PropertyList::refused()
{
    QFETCH(QString, name);
    QVERIFY(!PropertyListReader::readFile(mDir.filePath(QStringLiteral("bad/") + name)).isValid());
}

void tst_PropertyList::sizeAndMissingFile()
{
    QVERIFY(!PropertyListReader::readFile(mDir.filePath(QStringLiteral("missing.plist"))).isValid());
    QVERIFY(!PropertyListReader::readBytes(QByteArray()).isValid());
    // A list past the size bound is refused before it is parsed.
    QFile big(mDir.filePath(QStringLiteral("big.plist")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Gives the file its length without writing any content, one byte over the bound.
    QVERIFY(big.resize(PropertyListReader::kMaxSize + 1));
    big.close();
    QVERIFY(!PropertyListReader::readFile(big.fileName()).isValid());
}

QTEST_GUILESS_MAIN(tst_PropertyList)
#include "tst_propertylist.moc"
