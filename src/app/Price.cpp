#include "app/Price.h"

#include "app/UserDefault.h"

#include <QStringList>
#include <QtDebug>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// Reserved by the shop client for an item whose shop project could not be created.
constexpr double kApiErrorAmount = -999.0;

void logInvalidPriceText(const QString &text, int check)
{
    const QString line = QStringLiteral("%1 -> \"%2\" is invalid!!!!!! CHECK%3")
                             .arg(QStringLiteral("void Price::setXmlPrice(const QString &, bool)"), text,
                                  QString::number(check));
    qDebug("%s", qUtf8Printable(line));
}

} // namespace

Price::CurrencyTable &Price::_allowedCurrencys()
{
    static CurrencyTable table;
    return table;
}

Price::Price()
{
    setup();
}

Price::Price(double amount)
{
    setup();
    QString text;
    const CurrencyTable &table = _allowedCurrencys();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char(';');
        // 'g' with six digits writes what the C format "%g" writes, always with a '.'.
        text += QStringLiteral("%1@%2").arg(QString::number(amount, 'g', 6), it.key());
    }
    setXmlPrice(text, false);
}

void Price::setup()
{
    // The table is read from any thread once filled; call_once keeps the first fill race-free.
    static std::once_flag filled;
    std::call_once(filled, [] {
        CurrencyTable &table = _allowedCurrencys();
        table.insert(QStringLiteral("EUR"), qMakePair(QStringLiteral("\u20AC"), QStringLiteral("%1,%2 \u20AC")));
        table.insert(QStringLiteral("CHF"), qMakePair(QStringLiteral("CHF"), QStringLiteral("CHF %1.%2")));
    });
}

void Price::setXmlPrice(const QString &text, bool optional)
{
    mOptional = optional;
    if (text.isEmpty()) {
        if (!mOptional)
            logInvalidPriceText(text, 0);
        return;
    }

    const QStringList entries = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (entries.size() != _allowedCurrencys().size()) {
        logInvalidPriceText(text, 2);
        return;
    }

    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('@'), Qt::KeepEmptyParts);
        if (parts.size() != 2) {
            logInvalidPriceText(text, 3);
            return;
        }
        const QString &amountText = parts.at(0);
        const QString &currencyId = parts.at(1);
        if (amountText.isEmpty() || currencyId.isEmpty()) {
            logInvalidPriceText(text, 4);
            return;
        }
        if (!isCurrencyAllowedStatic(currencyId)) {
            logInvalidPriceText(text, 5);
            return;
        }
        bool ok = false;
        const double amount = amountText.toDouble(&ok); // C locale, no group separators
        // "nan" and "inf" parse, but are no amounts.
        if (!ok || !std::isfinite(amount)) {
            logInvalidPriceText(text, 6);
            return;
        }
        mValues.insert(currencyId, amount);
    }
}

double Price::value() const
{
    return mValues.value(UserDefault::currentCurrencyId(), 0.0);
}

QString Price::valueForHumans() const
{
    const double v = value();
    if (v == kApiErrorAmount)
        return QStringLiteral("API ERROR");

    const QString format = currencyFormat();
    if (format.isEmpty())
        return QString();

    // Past the range of 64-bit hundredths a double holds no hundredths any more; rounding there
    // would overflow, so such an amount shows its whole units.
    const double scaled = v * 100.0;
    if (!(std::fabs(scaled) < 9.0e18)) {
        QString whole = QString::number(std::fabs(v), 'f', 0);
        if (v < 0)
            whole.prepend(QLatin1Char('-'));
        return format.arg(whole, QStringLiteral("00"));
    }

    // Hundredths, half away from zero; 64 bits so that large amounts cannot overflow.
    const long long hundredths = std::llround(scaled);
    long long shown = std::llabs(hundredths);
    if (shown % 5 != 0)
        shown += 5 - shown % 5;

    QString whole = QString::number(shown / 100);
    if (hundredths < 0)
        whole.prepend(QLatin1Char('-'));
    const QString cents = QStringLiteral("%1").arg(shown % 100, 2, 10, QLatin1Char('0'));
    return format.arg(whole, cents);
}

QString Price::currencyFormat() const
{
    return _allowedCurrencys().value(UserDefault::currentCurrencyId()).second;
}

QString Price::currencySign() const
{
    return _allowedCurrencys().value(UserDefault::currentCurrencyId()).first;
}

bool Price::isCurrencyAllowed(const QString &currencyId, bool) const
{
    return _allowedCurrencys().contains(currencyId);
}

bool Price::isCurrencyAllowedStatic(const QString &currencyId)
{
    setup();
    return _allowedCurrencys().contains(currencyId);
}

bool Price::isValid() const
{
    return !mValues.isEmpty();
}
