// Spell checking: every word of a text of 100 000 words (words of the English dictionary, a
// tenth of them with one letter changed), the checker made within the measured part, against
// the hunspell command listing the misspelt words of the same text file with the same
// dictionary.
#include "BenchSupport.h"

#include "app/ApplicationDirectories.h"
#include "text/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kWords = 100000;

// The same words in two forms: a list for the checker and a file with one word per line for the
// command. An empty list means that no dictionary words could be read, and both benchmarks test
// for that.
struct Text {
    QStringList words;
    QString file;
    QString dictionary;
};

const Text& text()
{
    // Declared before the text, so the folder exists when the lambda writes into it and stays
    // until the program ends.
    static QTemporaryDir folder;
    static const Text made = [] {
        Text t;
        // The path has no suffix: the command takes it in this form for -d, and .dic is added here
        // only to read the words.
        t.dictionary = ApplicationDirectories::dictionariesDirectory() + QStringLiteral("en_GB/en_GB");
        QFile dic(t.dictionary + QStringLiteral(".dic"));
        QStringList known;
        if (dic.open(QIODevice::ReadOnly)) {
            // The first line of a .dic file holds the number of entries, not a word.
            dic.readLine();
            while (!dic.atEnd()) {
                // An entry may carry affix flags after a slash: "walk/DG" gives "walk".
                const QString word = QString::fromUtf8(dic.readLine()).trimmed().section(QLatin1Char('/'), 0, 0);
                // Letters only, so the command splits the text into the same words.
                if (!word.isEmpty() && std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
                    known.append(word);
            }
        }
        if (known.isEmpty())
            return t;
        // A fixed seed, so every run checks the same text.
        QRandomGenerator generator(53);
        for (int i = 0; i < kWords; ++i) {
            QString word = known.at(int(generator.bounded(quint32(known.size()))));
            // Indices 9, 19, 29 and so on, which makes 10 000 of the 100 000 words.
            if (i % 10 == 9) {
                const int at = int(generator.bounded(quint32(word.size())));
                QChar letter;
                // Drawn again until it differs from the letter it replaces, or the word could stay
                // as it was. The changed word can still happen to be a real one, so the misspelt
                // count need not be exactly 10 000.
                do
                    letter = QChar(u'a' + char16_t(generator.bounded(26)));
                while (letter == word.at(at));
                word[at] = letter;
            }
            t.words.append(word);
        }
        t.file = folder.filePath(QStringLiteral("words.txt"));
        QFile out(t.file);
        if (out.open(QIODevice::WriteOnly))
            out.write(t.words.join(QLatin1Char('\n')).toUtf8() + '\n');
        std::printf("%lld words from %lld dictionary words\n", static_cast<long long>(t.words.size()),
                    static_cast<long long>(known.size()));
        return t;
    }();
    return made;
}

void spellWords(benchmark::State& state)
{
    const Text& t = text();
    if (t.words.isEmpty()) {
        state.SkipWithError("the English dictionary is not in the resource folder");
        return;
    }
    qint64 misspelt = 0;
    for (auto _ : state) {
        SpellChecker::changeLanguage(SpellChecker::English);
        // Reset in each pass, so the counter reports one reading of the text however many passes
        // run.
        misspelt = 0;
        for (const QString& word : t.words)
            misspelt += SpellChecker::spell(word) ? 0 : 1;
        // Leaves English at the end of the pass, so that the next one has to change to it again
        // within the timing.
        SpellChecker::changeLanguage(SpellChecker::None);
    }
    state.counters["misspelt"] = double(misspelt);
}

void hunspellCommand(benchmark::State& state)
{
    const Text& t = text();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (t.words.isEmpty() || program.isEmpty()) {
        state.SkipWithError("the hunspell command or the English dictionary is missing");
        return;
    }
    qint64 misspelt = 0;
    for (auto _ : state) {
        // A new process each time, so its start and its loading of the dictionary are timed as
        // well.
        QProcess command;
        command.start(program, {QStringLiteral("-l"), QStringLiteral("-d"), t.dictionary, t.file});
        // Waits up to ten minutes; a timeout or a non-zero exit code ends the benchmark with an
        // error.
        if (!command.waitForFinished(600000) || command.exitCode() != 0) {
            state.SkipWithError("the hunspell command failed");
            break;
        }
        // With -l the command prints each misspelt word on its own line, so the newlines give a
        // count to compare with that of spellWords.
        misspelt = command.readAllStandardOutput().count('\n');
    }
    state.counters["misspelt"] = double(misspelt);
}

} // namespace

BENCHMARK(spellWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(hunspellCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"spellWords", "hunspellCommand", "SpellChecker::spell (100 000 words) / hunspell -l"}});
}
