#include "text/SpellChecker.h"

#include "app/ApplicationDirectories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

SpellChecker* SpellChecker::_instance = nullptr;
QList<SpellChecker::LanguageDefinition> SpellChecker::_supportedLanguages;

namespace {
QMutex& languagesMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

QString SpellChecker::LanguageDefinition::dictFileName() const
{
    return ApplicationDirectories::dictionariesDirectory() + code + QLatin1Char('/') + code + QStringLiteral(".dic");
}

QString SpellChecker::LanguageDefinition::affFileName() const
{
    return ApplicationDirectories::dictionariesDirectory() + code + QLatin1Char('/') + code + QStringLiteral(".aff");
}

bool SpellChecker::LanguageDefinition::isValid() const
{
    for (const QString& file : {dictFileName(), affFileName()}) {
        if (!QFile::exists(file)) {
            qDebug() << "Spellcheck file is missing:" << file;
            return false;
        }
    }
    return true;
}

SpellChecker::SpellChecker(Language language)
{
    LanguageDefinition definition;
    if (!isLanguageValid(language, &definition))
        return;
    const QByteArray aff = definition.affFileName().toLocal8Bit();
    const QByteArray dic = definition.dictFileName().toLocal8Bit();
    mHunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    const QString encoding = QString::fromStdString(mHunspell->get_dict_encoding());
    mEncoder = std::make_unique<QStringEncoder>(encoding.toLatin1().constData());
    mDecoder = std::make_unique<QStringDecoder>(encoding.toLatin1().constData());
}

SpellChecker::~SpellChecker() = default;

QList<SpellChecker::LanguageDefinition> SpellChecker::supportedLanguages()
{
    QMutexLocker locker(&languagesMutex());
    if (_supportedLanguages.isEmpty()) {
        const struct
        {
            Language language;
            const char* name;
            const char* code;
        } candidates[] = {{SwissGerman, QT_TRANSLATE_NOOP("QObject", "Swiss German"), "de_CH"},
                          {German, QT_TRANSLATE_NOOP("QObject", "German"), "de_DE"},
                          {English, QT_TRANSLATE_NOOP("QObject", "English"), "en_GB"},
                          {Italian, QT_TRANSLATE_NOOP("QObject", "Italian"), "it_IT"},
                          {French, QT_TRANSLATE_NOOP("QObject", "French"), "fr_FR"}};
        for (const auto& candidate : candidates) {
            LanguageDefinition definition{candidate.language, QCoreApplication::translate("QObject", candidate.name),
                                          QString::fromLatin1(candidate.code)};
            if (definition.isValid())
                _supportedLanguages.append(definition);
        }
        _supportedLanguages.append(LanguageDefinition{None, QCoreApplication::translate("QObject", "None"), QString()});
    }
    return _supportedLanguages;
}

bool SpellChecker::isLanguageValid(Language language, LanguageDefinition* out)
{
    for (const LanguageDefinition& definition : supportedLanguages()) {
        if (definition.language == language) {
            if (out)
                *out = definition;
            return true;
        }
    }
    return false;
}

SpellChecker::Language SpellChecker::defaultLanguage()
{
    Language language = English;
    switch (QLocale::system().language()) {
    case QLocale::French:
        language = French;
        break;
    case QLocale::German:
        language = German;
        break;
    case QLocale::Italian:
        language = Italian;
        break;
    case QLocale::SwissGerman:
        language = SwissGerman;
        break;
    default:
        break;
    }
    if (isLanguageValid(language))
        return language;
    return isLanguageValid(English) ? English : None;
}

void SpellChecker::changeLanguage(Language language)
{
    delete _instance;
    _instance = nullptr;
    if (language != None && isLanguageValid(language))
        _instance = new SpellChecker(language);
}
