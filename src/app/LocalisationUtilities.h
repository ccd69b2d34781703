#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// The interface language, the offered languages, the display texts of product, group and
// attribute keys, and byte-size texts. Everything it translates lives in its own context.
class LocalisationUtilities : public QObject
{
    Q_OBJECT

public:
    struct ApplicationLanguage
    {
        QLocale::Language language = QLocale::AnyLanguage;
        QString name; // in the interface language
        QString code; // two lower-case letters
    };
    using ApplicationLanguageList = QList<ApplicationLanguage>;

    static LocalisationUtilities *instance();

    QString translatedProductString(const QString &key) const;

    // Decided on the first call of the process and stored as the user language.
    static QString lanId();
    static QLocale lanLocale();
    static ApplicationLanguageList applicationLanguages();

    static QString humanReadableByteSize(quint64 bytes, int *decimals = nullptr, double *divisor = nullptr);
    static QString humanReadableByteProgress(quint64 done, quint64 total, quint64 bytesPerSecond);

private:
    LocalisationUtilities();
    void fillProductTranslations();

    QHash<QString, QString> mProductTranslations;
};
