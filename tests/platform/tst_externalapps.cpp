/*
 * Checks how programs are found for a file type, remembered, turned into command lines and
 * started. The desktop's folders are pointed at a temporary tree once, before the manager is first
 * used. The manager is a single shared instance that adds to its list with every lookup, so init
 * empties it before each test and the order of lookups within a test decides the order of names.
 * Launches run real scripts, which leave their arguments in a file for the test to read.
 */
#include "app/UserDefault.h"
#include "platform/ExternalApplicationManager.h"

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates missing parent folders first. The text is on disk on return, as the QFile closes when it
// goes out of scope. The function returns void because QVERIFY leaves by a plain return.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Keeps the list's order, so comparisons with the result check order as well as content.
QStringList names(const QList<ExternalApplication> &applications)
{
    QStringList result;
    for (const ExternalApplication &application : applications)
        result.append(application.name);
    return result;
}

} // namespace

// The desktop's programs come from ".desktop" files of a test data folder; no program of the
// machine takes part.
class tst_ExternalApps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void programsPerFileType();
    void sameNameAndKnownLocation();
    void commandLines_data();
    void commandLines();
    void launchHandsTheFileOver();

private:
    QTemporaryDir mRoot;
    QString mApplications;
};

void tst_ExternalApps::initTestCase()
{
    QVERIFY(mRoot.isValid());
    // The type database is read from the system's data folders before they are pointed away.
    QCOMPARE(QMimeDatabase().mimeTypeForFile("x.png", QMimeDatabase::MatchExtension).name(), QStringLiteral("image/png"));
    // User and system folders both move into the temporary tree; leaving one in place would let
    // programs or defaults of the machine into the expected lists.
    qputenv("XDG_DATA_HOME", mRoot.filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", mRoot.filePath("system").toUtf8());
    qputenv("XDG_CONFIG_HOME", mRoot.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", mRoot.filePath("config-system").toUtf8());
    mApplications = mRoot.filePath("home/applications");
    writeFile(mApplications + "/viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=image-x-generic\nExec=/usr/bin/true %f\n"
              "MimeType=image/jpeg;image/png;\n");
    writeFile(mApplications + "/jpegonly.desktop",
              "[Desktop Entry]\nName=Jpeg Tool\nExec=/usr/bin/true %U\nMimeType=image/jpeg;\n");
    writeFile(mApplications + "/painter.desktop",
              "[Desktop Entry]\nName=Painter\nExec=/usr/bin/true --new %F\nMimeType=image/png;\n");
    // Claims PNG like the others, but NoDisplay keeps it out of every list expected below.
    writeFile(mApplications + "/hidden.desktop",
              "[Desktop Entry]\nName=Hidden\nNoDisplay=true\nExec=/usr/bin/true %f\nMimeType=image/png;\n");
    // Shares the display name Viewer with another entry but runs a different command, so the tests
    // can tell which of the two was kept.
    writeFile(mApplications + "/twin.desktop",
              "[Desktop Entry]\nName=Viewer\nExec=/usr/bin/false %f\nMimeType=image/png;\n");
    // The desktop's default for PNG comes first.
    writeFile(mRoot.filePath("config/mimeapps.list"), "[Default Applications]\nimage/png=painter.desktop;\n");
}

void tst_ExternalApps::init()
{
    ExternalApplicationManager::instance()->removeExternalApplications();
}

void tst_ExternalApps::programsPerFileType()
{
    ExternalApplicationManager *manager = ExternalApplicationManager::instance();
    QCOMPARE(names(manager->applicationsForExtension("jpg")), QStringList({"Jpeg Tool", "Viewer"}));
    // The second type adds its own; the list keeps the first type's programs.
    QCOMPARE(names(manager->applicationsForExtension("png")), QStringList({"Jpeg Tool", "Viewer", "Painter"}));
    // Index 1 is the Viewer from the JPEG lookup. Its path shows that the entry listed first keeps
    // the name, and twin.desktop did not replace it.
    const ExternalApplication viewer = manager->applicationsForExtension("png").at(1);
    QCOMPARE(viewer.path, QUrl::fromLocalFile(mApplications + "/viewer.desktop").toString());
    // Takes a plain path, although the record stores the location as a file URL.
    QVERIFY(manager->contains(mApplications + "/viewer.desktop"));

    // Forgetting empties the list; the next lookup lists what the desktop offers again.
    manager->removeExternalApplications();
    QVERIFY(UserDefault::externalApplications().isEmpty());
    // Starting from an empty list, PNG now gives the default program first and no Jpeg Tool, which
    // only the earlier JPEG lookup had brought in.
    QCOMPARE(names(manager->applicationsForExtension("png")), QStringList({"Painter", "Viewer"}));
    // An unknown type adds nothing and removes nothing, so the 2 programs of the lookup before
    // remain.
    QVERIFY(manager->applicationsForExtension("no-such-type").size() == 2);
}

void tst_ExternalApps::sameNameAndKnownLocation()
{
    QTemporaryDir folder;
    const QString first = folder.filePath("a/editor");
    const QString second = folder.filePath("b/editor");
    for (const QString &path : {first, second}) {
        writeFile(path, "#!/bin/sh\n");
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ExternalApplicationManager *manager = ExternalApplicationManager::instance();
    // A program given by its path, without a desktop entry, takes its file name as display name.
    // That makes both files "editor".
    QCOMPARE(manager->registerApplication(first).name, QStringLiteral("editor"));
    QCOMPARE(UserDefault::externalApplications(), QStringList({first}));

    // The same name elsewhere is neither listed nor stored.
    manager->registerApplication(second);
    QCOMPARE(UserDefault::externalApplications(), QStringList({first}));
    // The lookup adds the desktop's programs to the registered one without listing it twice.
    QCOMPARE(names(manager->applicationsForExtension("jpg")).count("editor"), 1);

    // Records are one per display name.
    QCOMPARE(ExternalApplicationManager::applicationForPath(first), ExternalApplicationManager::applicationForPath(second));

    // A known location again: an empty record, the settings unchanged.
    QVERIFY(manager->registerApplication(first).isEmpty());
    QCOMPARE(UserDefault::externalApplications(), QStringList({first}));
}

void tst_ExternalApps::commandLines_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QStringList>("expected");

    // The space in the path shows that the file stays one argument and is not split.
    const QString file = "/tmp/a b.jpg";
    QTest::newRow("file code") << QByteArray("/usr/bin/true %f") << QStringList({"/usr/bin/true", file});
    // Even the URL code receives the plain local path here.
    QTest::newRow("url list code") << QByteArray("/usr/bin/true %U") << QStringList({"/usr/bin/true", file});
    QTest::newRow("other codes dropped") << QByteArray("/usr/bin/true %i %c %k %F") << QStringList({"/usr/bin/true", file});
    QTest::newRow("quoted program") << QByteArray("\"/opt/my tools/edit\" --open %f")
                                    << QStringList({"/opt/my tools/edit", "--open", file});
    // Quotes only group words: the dollar sign, brackets and semicolon reach the program as text,
    // since no shell reads the line.
    QTest::newRow("shell text stays one word") << QByteArray("/usr/bin/true \"$(touch x); y\" %f")
                                               << QStringList({"/usr/bin/true", "$(touch x); y", file});
    QTest::newRow("literal percent") << QByteArray("/usr/bin/true 100%% %f") << QStringList({"/usr/bin/true", "100%", file});
    // A quote that is never closed gives an empty command line instead of a guess at where the
    // word ends.
    QTest::newRow("open quote") << QByteArray("\"/usr/bin/true %f") << QStringList();
}

void tst_ExternalApps::commandLines()
{
    QFETCH(QByteArray, exec);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    const QString entry = folder.filePath("tool.desktop");
    writeFile(entry, "[Desktop Entry]\nName=Tool\nExec=" + exec + "\n");
    QCOMPARE(ExternalApplicationManager::commandLineForFile(QUrl::fromLocalFile(entry).toString(), "/tmp/a b.jpg"),
             expected);
}

void tst_ExternalApps::launchHandsTheFileOver()
{
    QTemporaryDir folder;
    const QString record = folder.filePath("args.txt");
    const QString script = folder.filePath("record.sh");
    // Writes one argument per line under a temporary name and renames the file at the end. The
    // record therefore exists only once it is complete, and the test may read it as soon as it
    // appears.
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.toUtf8() + ".part\"\n"
                      "mv \"" + record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
    QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString entry = folder.filePath("recorder.desktop");
    writeFile(entry, "[Desktop Entry]\nName=Recorder\nExec=" + script.toUtf8() + " %f\n");
    const QString photo = folder.filePath("a b.jpg");
    writeFile(photo, "x");

    ExternalApplicationManager *manager = ExternalApplicationManager::instance();
    ExternalApplicationHandle first;
    first.url = QUrl::fromLocalFile(photo);
    first.application.path = QUrl::fromLocalFile(entry).toString();
    first.application.name = "Recorder";
    QVERIFY(manager->launchFileWithApplication(first));
    // The launch returns without waiting for the script, so the file is polled for.
    QTRY_VERIFY(QFile::exists(record));
    QFile written(record);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // A path split at its space would fill two lines instead of one.
    QCOMPARE(QString::fromUtf8(written.readAll()), photo + "\n");

    // A second launch for the path replaces the remembered handle.
    ExternalApplicationHandle second = first;
    // The two handles differ only in this value, which shows whose data the manager holds.
    second.md5 = "later";
    // Without this the wait below would be met by the first launch's file.
    QFile::remove(record);
    QVERIFY(manager->launchFileWithApplication(second));
    QCOMPARE(manager->externalApplicationHandle(photo)->md5, QByteArray("later"));
    QTRY_VERIFY(QFile::exists(record));
    // A path that was never launched has no handle, and the lookup gives null.
    QVERIFY(!manager->externalApplicationHandle(photo + "x"));
}

QTEST_MAIN(tst_ExternalApps)
#include "tst_externalapps.moc"
