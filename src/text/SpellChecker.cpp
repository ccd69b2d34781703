/*
 * Checks spelling and offers corrections with Hunspell, using one shared checker for the user's
 * language. spell() and suggest() create that checker on demand from the stored setting,
 * changeLanguage() replaces it, and one mutex is held throughout so that it cannot be deleted
 * during a check. The list of languages, built from the dictionary files found on disk, decides
 * which checkers can be made. Words are converted to the dictionary's own encoding on the way in,
 * and suggestions are converted back.
 */
#include "text/SpellChecker.h"

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

#include <mutex>
#include <string>
#include <vector>

SpellChecker* SpellChecker::_instance = nullptr;
QList<SpellChecker::LanguageDefinition> SpellChecker::_supportedLanguages;

namespace {
// Guards the process-wide checker and the language list. Recursive, because making the checker
// for the user's language may ask for the default language, which reads the list. A standard
// mutex, so the thread checker sees it too.
std::recursive_mutex& checkerMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
} // namespace

QString SpellChecker::LanguageDefinition::dictFileName() const
{
    // For de_DE this gives "de_DE/de_DE.dic" under the dictionaries folder; no separator is added
    // before the code, so the folder must already end with one.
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
    // An early return leaves all three members null, which checkSpell() answers with "correct" and
    // checkSuggest() with an empty list.
    LanguageDefinition definition;
    // None is valid but has no files: a library object over missing files would refuse every word.
    if (!isLanguageValid(language, &definition) || definition.code.isEmpty())
        return;
    // Named locals keep the path bytes alive while the Hunspell constructor reads them through
    // plain char pointers.
    const QByteArray aff = definition.affFileName().toLocal8Bit();
    const QByteArray dic = definition.dictFileName().toLocal8Bit();
    mHunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    const std::string& encoding = mHunspell->get_dict_encoding();
    // Stateless: every word is converted on its own, a broken byte never carries over.
    mEncoder = std::make_unique<QStringEncoder>(encoding.c_str(), QStringConverter::Flag::Stateless);
    mDecoder = std::make_unique<QStringDecoder>(encoding.c_str(), QStringConverter::Flag::Stateless);
    if (!mEncoder->isValid() || !mDecoder->isValid())
        qWarning() << "Spellcheck dictionary encoding is not supported, every word counts as correct:"
                   << encoding.c_str() << definition.affFileName();
}

SpellChecker::~SpellChecker() = default;

QList<SpellChecker::LanguageDefinition> SpellChecker::supportedLanguages()
{
    const std::lock_guard<std::recursive_mutex> locker(checkerMutex());
    // Empty means "not built yet". None is appended even when no dictionary is installed, so a
    // finished list is not empty and the files are not looked up again.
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
    // The loop runs over a returned copy, so the lock is not held here. None is found like an
    // installed language, and on failure the caller's definition stays untouched.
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
    // A French system without the French dictionary gets English if that is installed, otherwise
    // None.
    if (isLanguageValid(language))
        return language;
    return isLanguageValid(English) ? English : None;
}

void SpellChecker::changeLanguage(Language language)
{
    const std::lock_guard<std::recursive_mutex> locker(checkerMutex());
    // The old checker goes first and the pointer is cleared, so None, an uninstalled language or a
    // throwing constructor leaves no dangling instance.
    delete _instance;
    _instance = nullptr;
    if (language != None && isLanguageValid(language))
        _instance = new SpellChecker(language);
}

bool SpellChecker::spell(const QString& word)
{
    const std::lock_guard<std::recursive_mutex> locker(checkerMutex());
    // changeLanguage() takes the same mutex again, which the recursive type permits. With None
    // stored there is still no checker afterwards, so the next call asks for the setting again.
    if (!_instance)
        changeLanguage(UserDefault::instance()->_spellCheckLanguage());
    if (!_instance)
        return true;
    return _instance->checkSpell(word);
}

QStringList SpellChecker::suggest(const QString& word)
{
    const std::lock_guard<std::recursive_mutex> locker(checkerMutex());
    if (!_instance)
        changeLanguage(UserDefault::instance()->_spellCheckLanguage());
    // Corrections are looked up only for a refused word; a correct one returns an empty list.
    if (!_instance || _instance->checkSpell(word))
        return {};
    return _instance->checkSuggest(word);
}

bool SpellChecker::checkSpell(const QString& word)
{
    if (!mHunspell || !mEncoder || !mEncoder->isValid())
        return true;
    // Assigning to a QByteArray performs the conversion, which encode() itself only prepares. The
    // explicit length below keeps a word with an embedded zero byte whole.
    const QByteArray encoded = mEncoder->encode(word);
    return mHunspell->spell(std::string(encoded.constData(), size_t(encoded.size())));
}

QStringList SpellChecker::checkSuggest(const QString& word)
{
    if (!mHunspell || !mEncoder || !mEncoder->isValid() || !mDecoder || !mDecoder->isValid())
        return {};
    const QByteArray encoded = mEncoder->encode(word);
    const std::vector<std::string> found = mHunspell->suggest(std::string(encoded.constData(), size_t(encoded.size())));
    QStringList suggestions;
    suggestions.reserve(qsizetype(found.size()));
    // Hunspell's order is kept in the result.
    for (const std::string& suggestion : found)
        suggestions.append(mDecoder->decode(QByteArrayView(suggestion.data(), qsizetype(suggestion.size()))));
    return suggestions;
}

void SpellChecker::forgetSupportedLanguages()
{
    const std::lock_guard<std::recursive_mutex> locker(checkerMutex());
    // Only the list is dropped; a checker already running keeps its dictionary until
    // changeLanguage() is called.
    _supportedLanguages.clear();
}
