#pragma once

#include <QMap>
#include <QPair>
#include <QString>

// A money value: one amount per allowed currency, shown in the user's current currency.
class Price
{
public:
    Price();
    explicit Price(double amount);

    // Fills the table of allowed currencies once; every constructor calls it.
    static void setup();

    // Parses a text such as "12.5@CHF;11.9@EUR" (one entry per allowed currency, any order).
    // Amounts set before a bad entry stay; amounts of currencies the text does not reach are kept.
    void setXmlPrice(const QString &text, bool optional = false);

    double value() const;
    QString valueForHumans() const;
    QString currencyFormat() const;
    QString currencySign() const;
    bool isCurrencyAllowed(const QString &currencyId, bool unused = false) const;
    static bool isCurrencyAllowedStatic(const QString &currencyId);
    bool isValid() const;

    // The amounts by currency id.
    QMap<QString, double> values() const { return mValues; }
    bool isOptional() const { return mOptional; }

    // Currency id -> (sign, display format with %1 whole units and %2 two-digit hundredths).
    using CurrencyTable = QMap<QString, QPair<QString, QString>>;

private:
    QMap<QString, double> mValues;
    bool mOptional = false;

    // Process-wide; empty until setup() has run, never changed afterwards.
    static CurrencyTable &_allowedCurrencys();
};
