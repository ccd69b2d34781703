/*
 * Checks how a price is read from text, rounded, shown and tied to the current currency. Price and
 * UserDefault share that currency through QSettings, so each test starts by removing the stored
 * id, which makes CHF the current one. What the code reports goes to the debug log; the tests
 * catch it with DebugLines and compare it line by line, where an empty list means silence.
 */
#include "app/Price.h"
#include "app/UserDefault.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QtTest>

namespace {

// Collects the debug lines written while it exists.
class DebugLines
{
public:
    // Empties the shared list before the handler goes in, so a new collector starts without the
    // lines of the one before.
    DebugLines()
    {
        sLines.clear();
        mPrevious = qInstallMessageHandler(&DebugLines::handler);
    }
    // Puts the earlier handler back. Without this, later messages of the test run would still end
    // up in the list.
    ~DebugLines() { qInstallMessageHandler(mPrevious); }
    QStringList lines() const { return sLines; }

private:
    // Messages of other types are dropped and not passed on while the collector exists.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg)
            sLines << message;
    }
    // Static because a message handler is a plain function without an object, so two collectors
    // alive at once would share the list.
    static inline QStringList sLines;
    QtMessageHandler mPrevious = nullptr;
};

// Builds the line expected for a refused text, where the number after CHECK tells which check
// turned it down. The text goes in first, so a percent sign with a digit in it would be taken for
// a placeholder; the rows contain none.
QString checkLine(const QString &text, int check)
{
    return QStringLiteral("void Price::setXmlPrice(const QString &, bool) -> \"%1\" is invalid!!!!!! CHECK%2")
        .arg(text)
        .arg(check);
}

} // namespace

class TestPrice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSettings finds its store by these two names, so they must be set before init first uses it.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    }

    // QtTest calls this before every data row too, so a currency set by one row cannot leak into
    // the next.
    void init()
    {
        QSettings().remove(QStringLiteral("currentCurrencyId"));
        QSettings().sync();
    }

    void priceText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QVariant>("chf");
        QTest::addColumn<QVariant>("eur");
        QTest::addColumn<int>("check"); // -1: no line

        // An invalid QVariant means that the currency must be absent from the price, which is not
        // the same as an amount of 0.
        const QVariant none;
        const QString held = QStringLiteral("1@CHF;2@EUR");
        QTest::newRow("both") << "" << "10@CHF;9.5@EUR" << false << QVariant(10.0) << QVariant(9.5) << -1;
        QTest::newRow("any order") << "" << "9.5@EUR;10@CHF" << false << QVariant(10.0) << QVariant(9.5) << -1;
        QTest::newRow("exponent and sign") << "" << "1.25e1@CHF;-3@EUR" << false << QVariant(12.5) << QVariant(-3.0) << -1;
        // A text with the wrong number of entries is refused as a whole: the held 1 and 2 stay,
        // although 10@CHF is readable by itself.
        QTest::newRow("one entry") << held << "10@CHF" << false << QVariant(1.0) << QVariant(2.0) << 2;
        QTest::newRow("three entries") << "" << "10@CHF;9.5@EUR;1@CHF" << false << none << none << 2;
        // Entries are taken one after the other and reading stops at the first bad one. Here CHF
        // 10 is stored before USD is refused; in the "wrong case" row the first entry fails, so
        // the good EUR entry is not taken either.
        QTest::newRow("unknown currency") << "" << "10@CHF;9.5@USD" << false << QVariant(10.0) << none << 5;
        QTest::newRow("unknown currency keeps held") << held << "10@CHF;9.5@USD" << false << QVariant(10.0) << QVariant(2.0) << 5;
        QTest::newRow("wrong case") << "" << "10@chf;1@EUR" << false << none << none << 5;
        // The later entry wins: CHF ends at 9.5, and EUR keeps its held 2 because the text does
        // not name it.
        QTest::newRow("same currency twice") << held << "10@CHF;9.5@CHF" << false << QVariant(9.5) << QVariant(2.0) << -1;
        QTest::newRow("not a number") << "" << "10@CHF;x@EUR" << false << QVariant(10.0) << none << 6;
        QTest::newRow("nan is no amount") << "" << "nan@CHF;1@EUR" << false << none << none << 6;
        QTest::newRow("comma is no decimal point") << "" << "1,5@CHF;1@EUR" << false << none << none << 6;
        QTest::newRow("at doubled") << "" << "10@@CHF;1@EUR" << false << none << none << 3;
        QTest::newRow("at missing") << "" << "10CHF;1@EUR" << false << none << none << 3;
        // The closing semicolon makes a second, empty entry. The count of two is therefore right,
        // and the missing @ is what gets reported, after CHF has been stored.
        QTest::newRow("empty piece") << "" << "10@CHF;" << false << QVariant(10.0) << none << 3;
        QTest::newRow("empty amount") << "" << "@CHF;1@EUR" << false << none << none << 4;
        QTest::newRow("empty currency") << "" << "10@;1@EUR" << false << none << none << 4;
        // Empty text never clears a held price. It is reported with check 0, unless the price is
        // marked optional.
        QTest::newRow("empty text") << held << "" << false << QVariant(1.0) << QVariant(2.0) << 0;
        QTest::newRow("empty optional text") << held << "" << true << QVariant(1.0) << QVariant(2.0) << -1;
    }

    void priceText()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(bool, optional);
        QFETCH(QVariant, chf);
        QFETCH(QVariant, eur);
        QFETCH(int, check);

        Price price;
        if (!before.isEmpty())
            price.setXmlPrice(before, false);

        // The lines are copied out before the collector goes. The call that sets up the held price
        // comes before it, so only the second call is judged.
        QStringList lines;
        {
            DebugLines log;
            price.setXmlPrice(text, optional);
            lines = log.lines();
        }

        const QStringList expectedLines = check < 0 ? QStringList() : QStringList{checkLine(text, check)};
        QCOMPARE(lines, expectedLines);

        const QMap<QString, double> values = price.values();
        // Presence is compared first, because value() on the map gives 0 for an absent currency
        // and would hide the difference.
        QCOMPARE(values.contains(QStringLiteral("CHF")), chf.isValid());
        QCOMPARE(values.contains(QStringLiteral("EUR")), eur.isValid());
        if (chf.isValid())
            QCOMPARE(values.value(QStringLiteral("CHF")), chf.toDouble());
        if (eur.isValid())
            QCOMPARE(values.value(QStringLiteral("EUR")), eur.toDouble());
        QCOMPARE(price.isValid(), chf.isValid() || eur.isValid());
        QCOMPARE(price.isOptional(), optional);
    }

    void fromNumber_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("held");

        QTest::newRow("exact") << 12.5 << 12.5;
        // Amounts are held to six significant digits: 1234.5678 becomes 1234.57, and 1234567
        // becomes 1234570.
        QTest::newRow("six significant digits") << 1234.5678 << 1234.57;
        QTest::newRow("large, exponent form") << 1234567.0 << 1234570.0;
        QTest::newRow("small, exponent form") << 0.0000123456 << 0.0000123456;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("api error") << -999.0 << -999.0;
    }

    void fromNumber()
    {
        QFETCH(double, amount);
        QFETCH(double, held);

        QStringList lines;
        Price *price = nullptr;
        {
            // Only the constructor runs under the collector. The price is made on the heap so that
            // it outlives this block.
            DebugLines log;
            price = new Price(amount);
            lines = log.lines();
        }
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        // One number fills both currencies with the same amount.
        QCOMPARE(price->values().keys(), QStringList({QStringLiteral("CHF"), QStringLiteral("EUR")}));
        QCOMPARE(price->values().value(QStringLiteral("CHF")), held);
        QCOMPARE(price->values().value(QStringLiteral("EUR")), held);
        QCOMPARE(price->value(), held);
        delete price;
    }

    void display_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");

        // Amounts go to hundredths first and then away from zero to the next 0.05: 12.31 gives
        // 12.35, 12.36 gives 12.40 and -12.34 gives -12.35. An amount of -0.004 is already zero in
        // hundredths, so it shows 0.00 without a sign.
        QTest::newRow("CHF on a step") << "CHF" << 12.30 << "CHF 12.30";
        QTest::newRow("CHF up to the step") << "CHF" << 12.31 << "CHF 12.35";
        QTest::newRow("CHF 12.34") << "CHF" << 12.34 << "CHF 12.35";
        QTest::newRow("CHF past the step") << "CHF" << 12.36 << "CHF 12.40";
        QTest::newRow("CHF into the next unit") << "CHF" << 12.97 << "CHF 13.00";
        QTest::newRow("CHF smallest") << "CHF" << 0.01 << "CHF 0.05";
        QTest::newRow("CHF zero") << "CHF" << 0.0 << "CHF 0.00";
        QTest::newRow("CHF negative on a step") << "CHF" << -0.5 << "CHF -0.50";
        QTest::newRow("CHF negative away from zero") << "CHF" << -12.34 << "CHF -12.35";
        QTest::newRow("CHF below a hundredth") << "CHF" << -0.004 << "CHF 0.00";
        // Two roundings meet here: 1234.5678 is held as 1234.57 and then shown as 1234.60.
        QTest::newRow("CHF six digits") << "CHF" << 1234.5678 << "CHF 1234.60";
        QTest::newRow("CHF api error") << "CHF" << -999.0 << "API ERROR";
        // In hundredths this is 10^22, more than a 64-bit integer holds.
        QTest::newRow("CHF past 64-bit hundredths") << "CHF" << 1e20 << "CHF 100000000000000000000.00";
        QTest::newRow("EUR") << "EUR" << 12.34 << QString::fromUtf8("12,35 \u20AC");
        QTest::newRow("EUR leading zero") << "EUR" << 3.02 << QString::fromUtf8("3,05 \u20AC");
        QTest::newRow("EUR negative") << "EUR" << -0.01 << QString::fromUtf8("-0,05 \u20AC");
        QTest::newRow("EUR api error") << "EUR" << -999.0 << "API ERROR";
        QTest::newRow("EUR negative past 64-bit hundredths") << "EUR" << -1e20
                                                             << QString::fromUtf8("-100000000000000000000,00 \u20AC");
    }

    void display()
    {
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QFETCH(QString, shown);

        UserDefault::setCurrentCurrencyId(currency);
        QCOMPARE(UserDefault::currentCurrencyId(), currency);
        QCOMPARE(Price(amount).valueForHumans(), shown);
    }

    void displayUsesCurrentCurrency()
    {
        Price price;
        price.setXmlPrice(QStringLiteral("10@CHF;8.01@EUR"));
        QCOMPARE(price.value(), 10.0);
        QCOMPARE(price.valueForHumans(), QStringLiteral("CHF 10.00"));
        QCOMPARE(price.currencySign(), QStringLiteral("CHF"));

        // The same price object follows the change: the currency is looked up when the value is
        // asked for, not when the price is made.
        UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
        QCOMPARE(price.value(), 8.01);
        QCOMPARE(price.valueForHumans(), QString::fromUtf8("8,05 \u20AC"));
        QCOMPARE(price.currencySign(), QString::fromUtf8("\u20AC"));

        // No amount for the current currency shows a zero.
        Price chfOnly;
        chfOnly.setXmlPrice(QStringLiteral("10@CHF;x@EUR"));
        QCOMPARE(chfOnly.value(), 0.0);
        QCOMPARE(chfOnly.valueForHumans(), QString::fromUtf8("0,00 \u20AC"));
        QVERIFY(!Price().isValid());
    }

    void currentCurrency_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("current");

        QTest::newRow("absent") << QVariant() << "CHF";
        QTest::newRow("EUR kept") << QVariant(QStringLiteral("EUR")) << "EUR";
        QTest::newRow("CHF kept") << QVariant(QStringLiteral("CHF")) << "CHF";
        QTest::newRow("unknown repaired") << QVariant(QStringLiteral("USD")) << "CHF";
        QTest::newRow("wrong case repaired") << QVariant(QStringLiteral("eur")) << "CHF";
        QTest::newRow("empty repaired") << QVariant(QString()) << "CHF";
    }

    void currentCurrency()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, current);

        // An invalid row value writes nothing, which leaves the key absent as init made it.
        if (stored.isValid()) {
            QSettings settings;
            settings.setValue(QStringLiteral("currentCurrencyId"), stored);
            settings.sync();
        }
        QCOMPARE(UserDefault::currentCurrencyId(), current);
        QSettings settings;
        // Reading also writes: after the call the store holds the answer, even where the key was
        // absent or held an unknown id.
        QCOMPARE(settings.value(QStringLiteral("currentCurrencyId")).toString(), current);
    }

    void setCurrentCurrencyRefusesUnknown()
    {
        // A refused id leaves the stored EUR alone. Falling back to CHF happens only when an
        // unknown id is read from the store, not when one is set. Case counts, so "chf" is unknown
        // too.
        UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
        QStringList lines;
        {
            DebugLines log;
            UserDefault::setCurrentCurrencyId(QStringLiteral("USD"));
            UserDefault::setCurrentCurrencyId(QStringLiteral("chf"));
            lines = log.lines();
        }
        QCOMPARE(lines, QStringList({QStringLiteral("currency id is not defined!! -> \"USD\""),
                                     QStringLiteral("currency id is not defined!! -> \"chf\"")}));
        QCOMPARE(QSettings().value(QStringLiteral("currentCurrencyId")).toString(), QStringLiteral("EUR"));
        QCOMPARE(UserDefault::currentCurrencyId(), QStringLiteral("EUR"));
    }
};

QTEST_GUILESS_MAIN(TestPrice)
#include "tst_price.moc"
