#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

// One process-wide checker for the user's spell-check language, over the dictionaries
// installed beside the application. Scenes rendered away from the GUI thread check spelling
// too, so creating, replacing and using the checker are serialised.
class SpellChecker
{
public:
    // Stored as an int under "spellCheckLanguage"; the numbers never change.
    enum Language : int {
        None = 0,
        SwissGerman = 1,
        German = 2,
        English = 3,
        Italian = 4,
        French = 5
    };

    struct LanguageDefinition
    {
        Language language = None;
        QString displayName;
        QString code;

        QString dictFileName() const;
        QString affFileName() const;
        bool isValid() const;
    };

    explicit SpellChecker(Language language);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The installed languages, then None; built once per process.
    static QList<LanguageDefinition> supportedLanguages();
    static bool isLanguageValid(Language language, LanguageDefinition* out = nullptr);
    static Language defaultLanguage();
    // Replaces the process-wide checker; None or an uninstalled language leaves none.
    static void changeLanguage(Language language);

    // Through the process-wide checker, made for the user's language when there is none. A word
    // that cannot be checked counts as correct and has no suggestions.
    static bool spell(const QString& word);
    static QStringList suggest(const QString& word);

    // This checker alone, unlocked: the caller keeps it to one thread at a time.
    bool checkSpell(const QString& word);
    QStringList checkSuggest(const QString& word);

    // For tests that install or remove dictionaries: the list is built again at the next use.
    static void forgetSupportedLanguages();

private:
    std::unique_ptr<Hunspell> mHunspell;
    std::unique_ptr<QStringEncoder> mEncoder;
    std::unique_ptr<QStringDecoder> mDecoder;

    static SpellChecker* _instance;
    static QList<LanguageDefinition> _supportedLanguages;
};
