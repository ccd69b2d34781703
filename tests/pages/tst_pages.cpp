/*
 * Checks which page addresses the program gives out for the German, French, Italian and English
 * interface, and how a downloaded link list changes them. The executable plays two parts: main()
 * either prints one language's addresses and ends, or runs the tests, which start a copy of the
 * executable in print mode and parse its lines. initTestCase() gathers one table per language this
 * way, and pageTable() compares it with the expected paths. The link list tests work inside the
 * test process, which is set to French, and share its one link loader, so the order of the test
 * methods matters. The upload page test starts a fresh child for every row, after laying out the
 * page files that child will find.
 */
#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "online/ExternalLinkLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

// The interface language is decided once per process, so each language is looked at in a child
// process of this executable started in print mode.
static const char* const kPrintMode = "--print-pages";

namespace {

using PageValues = QHash<QString, QString>;

// Print mode: sets the language before anything reads it and prints "name=value" lines.
int printPages(const QString& language)
{
    QString lan = language;
    UserDefault::setUserLanguage(lan);
    QTextStream out(stdout);
    // The names printed here are the keys run() files the values under, and pageTable() looks them
    // up by getter name. A renamed line has to be renamed in the test rows too.
    out << "lanId=" << LocalisationUtilities::lanId() << '\n';
    out << "websiteAddress=" << ApplicationDefault::websiteAddress() << '\n';
    out << "updateServerBase=" << ApplicationDefault::updateServerBase() << '\n';
    out << "webviewDirectory=" << ApplicationDirectories::webviewDirectory() << '\n';
    out << "dataProtectionUrl=" << ApplicationDefault::dataProtectionUrl() << '\n';
    out << "tutorialsUrlTopNavigation=" << ApplicationDefault::tutorialsUrlTopNavigation() << '\n';
    out << "tutorialsUrlSidebar=" << ApplicationDefault::tutorialsUrlSidebar() << '\n';
    out << "faqUrl=" << ApplicationDefault::faqUrl().toString() << '\n';
    out << "faqUrlSidebar=" << ApplicationDefault::faqUrlSidebar().toString() << '\n';
    out << "contactUrl=" << ApplicationDefault::contactUrl().toString() << '\n';
    out << "downloadUrl=" << ApplicationDefault::downloadUrl() << '\n';
    out << "newsPageUrl=" << ApplicationDefault::newsPageUrl() << '\n';
    out << "newsPageUrlUploadPage=" << ApplicationDefault::newsPageUrlUploadPage() << '\n';
    out << "uploadWebviewUrl=" << ApplicationDefault::uploadWebviewUrl().toString() << '\n';
    // Printed last on purpose of the check: the answer then covers the calls above, so "no" means
    // that none of them created the loader.
    out << "loaderCreated=" << (ExternalLinkLoader::isInitialized() ? "yes" : "no") << '\n';
    return 0;
}

// A copy of this executable in a folder of its own, so that its resource folder (and with it the
// upload pages) belongs to the test alone.
class IsolatedCopy
{
public:
    // Has to succeed before run() is called, since it sets the path that run() starts. The program
    // goes into "bin", and uploadFolder() lies in "Resources" beside it, which is where the copy
    // is expected to look.
    bool prepare()
    {
        if (!mRoot.isValid() || !QDir().mkpath(mRoot.filePath("bin")))
            return false;
        mExecutable = mRoot.filePath("bin/tst_pages");
        const QString self = QCoreApplication::applicationFilePath();
        // A hard link is instant; another file system needs a copy.
        if (::link(QFile::encodeName(self).constData(), QFile::encodeName(mExecutable).constData()) != 0
            && !QFile::copy(self, mExecutable))
            return false;
        // With a hard link both names stand for the same file and this changes nothing. After a
        // copy it makes sure that the new file can be executed like the first one.
        return QFile::setPermissions(mExecutable, QFile::permissions(self));
    }

    QString uploadFolder() const { return mRoot.filePath("Resources/webviews/upload/home"); }

    // Leaves exactly one page file for each given language. The folder is removed first, so pages
    // of an earlier row cannot satisfy a later one; an empty list leaves an empty folder. The
    // tests look at addresses, so the content of a page plays no part.
    void setUploadPages(const QStringList& languages) const
    {
        QDir(uploadFolder()).removeRecursively();
        QDir().mkpath(uploadFolder());
        for (const QString& language : languages) {
            QFile page(uploadFolder() + "/index_" + language + ".html");
            page.open(QIODevice::WriteOnly);
            page.write("<html></html>");
        }
    }

    // Starts the copy for one language, waits up to 20 seconds and returns its printed values by
    // name. A child that does not start, does not finish in time or returns another code than 0
    // gives an empty table, which callers notice because "lanId" is then empty. A child still
    // running at that point is killed when the process object goes out of scope.
    PageValues run(const QString& language) const
    {
        QProcess child;
        child.start(mExecutable, {QString::fromLatin1(kPrintMode), language});
        PageValues values;
        if (!child.waitForFinished(20000) || child.exitCode() != 0)
            return values;
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            // Splits at the first equals sign, so a value may contain more of them: "name=a=b"
            // gives the name "name" and the value "a=b".
            const int equals = line.indexOf('=');
            values.insert(line.left(equals), line.mid(equals + 1));
        }
        return values;
    }

private:
    // Created with the object and deleted with everything in it when the object goes, which is
    // after the last test.
    QTemporaryDir mRoot;
    QString mExecutable;
};

// Builds a link list in which all six keys carry the same attributes. The word KEY in the
// addresses becomes the key of the entry, so every entry gets an address of its own and a mix-up
// between two keys shows in the comparison. Both texts go in unescaped and have to be valid XML
// already.
QByteArray linkList(const QString& entryAttributes, const QString& addresses)
{
    const QStringList keys = {ExternalLinkKey::DataProtection, ExternalLinkKey::TutorialsTopNavigation,
                              ExternalLinkKey::TutorialsSidebar, ExternalLinkKey::Faq,
                              ExternalLinkKey::FaqSidebar, ExternalLinkKey::Contact};
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<links>";
    for (const QString& key : keys)
        xml += QString("<link key=\"%1\" %2>%3</link>").arg(key, entryAttributes, QString(addresses).replace("KEY", key));
    xml += "</links>";
    return xml.toUtf8();
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in "_data"
// supplies the rows for the slot of the same name. If initTestCase() fails, none of the others
// run, so they can rely on the copy and the tables being there.
class PagesTest : public QObject
{
    Q_OBJECT

private:
    IsolatedCopy mCopy;
    // Language id to the values printed by the child for that language. Filled once in
    // initTestCase() and read by pageTable().
    QHash<QString, PageValues> mByLanguage;

    // The six pages the downloaded list may replace, as this process sees them.
    static QStringList linkedPages()
    {
        // The position in this list identifies the page. builtInFrenchPages() and the key list in
        // downloadedLinks() follow the same order, and linkOfAnotherKey() counts on faqUrl being
        // at index 3, so a change here has to be made in all of them.
        return {ApplicationDefault::dataProtectionUrl(),
                ApplicationDefault::tutorialsUrlTopNavigation(),
                ApplicationDefault::tutorialsUrlSidebar(),
                ApplicationDefault::faqUrl().toString(),
                ApplicationDefault::faqUrlSidebar().toString(),
                ApplicationDefault::contactUrl().toString()};
    }

    static QStringList builtInFrenchPages()
    {
        // The site address is taken from the program, so a comparison with this list tests the
        // paths; pageTable() looks at the start of the address itself. Tutorials and FAQ appear
        // twice because the top navigation and the side bar share a built-in page while having
        // separate keys in the link list.
        const QString site = ApplicationDefault::websiteAddress();
        return {site + "/fr/cgv-protection-des-donnees", site + "/fr/tutorials", site + "/fr/tutorials",
                site + "/fr/faqs", site + "/fr/faqs", site + "/fr/contact"};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This process shows French pages; the table of all languages comes from child processes.
        QString french = QStringLiteral("fr");
        UserDefault::setUserLanguage(french);
        QCOMPARE(LocalisationUtilities::lanId(), QStringLiteral("fr"));
        QVERIFY(mCopy.prepare());
        // The folder is left without pages, as the page table does not look at the upload address.
        mCopy.setUploadPages({});
        for (const QString& language : {"de", "fr", "it", "en"}) {
            const PageValues values = mCopy.run(language);
            // This also catches a child that failed: its table is empty, and an empty id differs
            // from the language asked for.
            QCOMPARE(values.value("lanId"), language);
            mByLanguage.insert(language, values);
        }
    }

    void pageTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("base");   // "site" or "news"
        QTest::addColumn<QString>("expected");

        // Whole paths are listed per language because they follow no single pattern: German has
        // "/tutorials" without a language part but "/de/faqs" with one. The column "other" serves
        // Italian and English alike, so an Italian interface is expected to get the English pages.
        struct Row { const char* getter; const char* base; const char* de; const char* fr; const char* other; };
        const Row rows[] = {
            {"dataProtectionUrl", "site", "/agbs-datenschutz", "/fr/cgv-protection-des-donnees", "/en/gtc-privacy-policy"},
            {"tutorialsUrlTopNavigation", "site", "/tutorials", "/fr/tutorials", "/en/tutorials"},
            {"tutorialsUrlSidebar", "site", "/tutorials", "/fr/tutorials", "/en/tutorials"},
            {"faqUrl", "site", "/de/faqs", "/fr/faqs", "/en/faqs"},
            {"faqUrlSidebar", "site", "/de/faqs", "/fr/faqs", "/en/faqs"},
            {"contactUrl", "site", "/kontakt", "/fr/contact", "/en/contact"},
            {"downloadUrl", "site", "/de/downloads", "/fr/downloads", "/en/downloads"},
            {"newsPageUrl", "news", "newspage_full/newspage_de.html", "newspage_full/newspage_fr.html",
             "newspage_full/newspage_en.html"},
            {"newsPageUrlUploadPage", "news", "newspage_upload/newspage_upload_de.html",
             "newspage_upload/newspage_upload_fr.html", "newspage_upload/newspage_upload_en.html"},
        };
        for (const Row& row : rows) {
            for (const char* language : {"de", "fr", "it", "en"}) {
                const char* path = !std::strcmp(language, "de") ? row.de : !std::strcmp(language, "fr") ? row.fr : row.other;
                // Nine getters times four languages make 36 rows, named like "faqUrl it". The C
                // strings end up as QString, matching the columns declared above.
                QTest::addRow("%s %s", row.getter, language) << language << row.getter << row.base << path;
            }
        }
    }

    void pageTable()
    {
        QFETCH(QString, language);
        QFETCH(QString, getter);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const PageValues values = mByLanguage.value(language);
        QVERIFY(!values.isEmpty());
        // Base and path are joined as they are. Site paths bring their own leading slash and news
        // paths have none, so a slash between the parts has to come from the update server base in
        // the second case.
        const QString prefix = base == "site" ? values.value("websiteAddress") : values.value("updateServerBase");
        QVERIFY(prefix.startsWith("https://"));
        QCOMPARE(values.value(getter), prefix + expected);
        // Asking for a page never starts the link loader.
        QCOMPARE(values.value("loaderCreated"), QStringLiteral("no"));
    }

    // Must run before any test creates the loader.
    void builtInPagesWithoutLoader()
    {
        // The check before the call proves that the precondition holds, the one after it that
        // reading the six pages did not create the loader.
        QVERIFY(!ExternalLinkLoader::isInitialized());
        QCOMPARE(linkedPages(), builtInFrenchPages());
        QVERIFY(!ExternalLinkLoader::isInitialized());
    }

    void downloadedLinks_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("addresses");
        QTest::addColumn<QString>("expected"); // with KEY for the link's key; empty: the built-in pages

        // The French tag is in upper case, so the first row also shows that the case of the tag
        // does not matter. The rows that expect the built-in pages reuse this text, which leaves
        // the attribute as the sole reason for refusing it.
        const QString three = "<de>https://links.example/de/KEY</de><FR>https://links.example/fr/KEY</FR>"
                              "<en>https://links.example/en/KEY</en>";
        QTest::newRow("available, upper-case language tag") << "available=\"1\"" << three << "https://links.example/fr/KEY";
        QTest::newRow("plain http") << "available=\"1\"" << "<fr>http://links.example/fr/KEY</fr>" << "http://links.example/fr/KEY";
        QTest::newRow("switched off") << "available=\"0\"" << three << "";
        QTest::newRow("no available attribute") << "" << three << "";
        QTest::newRow("available not a number") << "available=\"yes\"" << three << "";
        // German and English addresses are no substitute for a missing French one: the built-in
        // French page is expected.
        QTest::newRow("no address for the language") << "available=\"1\""
            << "<de>https://links.example/de/KEY</de><en>https://links.example/en/KEY</en>" << "";
        QTest::newRow("empty address") << "available=\"1\"" << "<fr></fr>" << "";
        // This row and the three after it have "available" set and a French entry present, so the
        // form of the address alone decides. Absolute http and https addresses are accepted in the
        // first rows; a file, a script, another scheme and a relative path are not.
        QTest::newRow("local file") << "available=\"1\"" << "<fr>file:///etc/passwd</fr>" << "";
        QTest::newRow("script") << "available=\"1\"" << "<fr>javascript:alert(1)</fr>" << "";
        QTest::newRow("other scheme") << "available=\"1\"" << "<fr>ftp://links.example/fr/KEY</fr>" << "";
        QTest::newRow("relative address") << "available=\"1\"" << "<fr>/fr/KEY</fr>" << "";
    }

    void downloadedLinks()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, addresses);
        QFETCH(QString, expected);

        // The list is handed to the loader directly, without a download. The loader stays the same
        // from row to row, so a new list has to replace the previous one: "switched off" comes
        // right after "plain http" and must bring the built-in pages back.
        ExternalLinkLoader::instance()->loadLinkList(linkList(attributes, addresses));
        QStringList expectedPages = builtInFrenchPages();
        if (!expected.isEmpty()) {
            const QStringList keys = {ExternalLinkKey::DataProtection, ExternalLinkKey::TutorialsTopNavigation,
                                      ExternalLinkKey::TutorialsSidebar, ExternalLinkKey::Faq,
                                      ExternalLinkKey::FaqSidebar, ExternalLinkKey::Contact};
            for (int i = 0; i < keys.size(); ++i)
                expectedPages[i] = QString(expected).replace("KEY", keys.at(i));
        }
        QCOMPARE(linkedPages(), expectedPages);
        // The download page and the news pages never come from the list.
        QCOMPARE(ApplicationDefault::downloadUrl(), ApplicationDefault::websiteAddress() + "/fr/downloads");
        QCOMPARE(ApplicationDefault::newsPageUrl(),
                 ApplicationDefault::updateServerBase() + "newspage_full/newspage_fr.html");
    }

    // Each page looks up its own key only.
    void linkOfAnotherKey()
    {
        // With an entry for "faq" alone, the side bar's FAQ page has to stay built in, although
        // both pages have the same built-in address.
        ExternalLinkLoader::instance()->loadLinkList(
            "<links><link key=\"faq\" available=\"1\"><fr>https://links.example/faq</fr></link></links>");
        QStringList expected = builtInFrenchPages();
        expected[3] = "https://links.example/faq";
        QCOMPARE(linkedPages(), expected);
    }

    void uploadPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("expected");

        // The language, the pages that exist and the language whose page is expected. A page is
        // taken when its file exists and the id is two lower-case letters; otherwise the German
        // address is given, even when the German file is missing as well. In the rows "FR" and
        // "fra" a matching file does exist, so the form of the id must be what rules it out.
        QTest::newRow("page of the language") << "fr" << QStringList{"de", "fr"} << "fr";
        QTest::newRow("other stored language with its page") << "it" << QStringList{"de", "it"} << "it";
        QTest::newRow("page missing") << "fr" << QStringList{"de"} << "de";
        QTest::newRow("German page missing too") << "fr" << QStringList{} << "de";
        QTest::newRow("upper-case id") << "FR" << QStringList{"de", "FR"} << "de";
        QTest::newRow("three letters") << "fra" << QStringList{"de", "fra"} << "de";
        QTest::newRow("path characters") << "f/" << QStringList{"de"} << "de";
    }

    void uploadPage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, pages);
        QFETCH(QString, expected);

        QStringList created;
        for (const QString& page : pages) {
            if (!page.contains('/'))
                created << page;
        }
        mCopy.setUploadPages(created);
        const PageValues values = mCopy.run(language);
        // The id itself comes back as it was set, for example "FR". Falling back to German
        // concerns the upload address alone.
        QCOMPARE(values.value("lanId"), language);
        const QString page = values.value("webviewDirectory") + "/upload/home/index_" + expected + ".html";
        QCOMPARE(values.value("uploadWebviewUrl"), QUrl::fromLocalFile(page).toString());
        // Shows that the child looked in the folder prepared for it and not in the resources of
        // the installed or built program. Both paths are cleaned first, so that a ".." in one of
        // them does not spoil the comparison.
        QVERIFY(QDir::cleanPath(page).startsWith(QDir::cleanPath(mCopy.uploadFolder())));
    }
};

int main(int argc, char** argv)
{
    // The application object and its names come before the branch, so that both modes run under
    // the same names.
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    // Exactly one argument has to follow the mode name. Any other command line goes to Qt Test,
    // which keeps its own options usable.
    if (argc == 3 && !std::strcmp(argv[1], kPrintMode))
        return printPages(QString::fromLocal8Bit(argv[2]));
    PagesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pages.moc"
