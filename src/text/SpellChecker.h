#pragma once

#include <QList>
#include <QString>

#include <memory>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

// One process-wide checker for the user's spell-check language, over the dictionaries
// installed beside the application.
class SpellChecker
{
public:
    // Stored as an int under "spellCheckLanguage"; the numbers never change.
    enum Language {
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

    // The installed languages, then None; built once per process.
    static QList<LanguageDefinition> supportedLanguages();
    static bool isLanguageValid(Language language, LanguageDefinition* out = nullptr);
    static Language defaultLanguage();
    // Replaces the process-wide checker; None or an uninstalled language leaves none.
    static void changeLanguage(Language language);

private:
    std::unique_ptr<Hunspell> mHunspell;
    std::unique_ptr<QStringEncoder> mEncoder;
    std::unique_ptr<QStringDecoder> mDecoder;

    static SpellChecker* _instance;
    static QList<LanguageDefinition> _supportedLanguages;
};
