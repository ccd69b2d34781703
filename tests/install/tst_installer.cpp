/*
 * Tests the way from a downloaded disk image to a replaced program on real trees inside a
 * temporary folder. makeTree builds program trees, the code under test unpacks or installs them,
 * and sameTree compares the result with an untouched twin by content, links and modes. Failures
 * are staged with strace or another user: the binary starts itself again with --install-child, and
 * main then runs the installation step alone and reports through its exit status. init points
 * PlatformAnswers into the temporary folder and clears the shared log sLog; cleanup undoes this,
 * so a test has to set its own platform answers after init.
 */
#include "UpdateTestSupport.h"

#include "platform/FileOperations.h"
#include "platform/Installer.h"
#include "platform/InstallerApp.h"
#include "platform/InstallerInternals.h"
#include "platform/PlatformAnswers.h"
#include "platform/Unarchiver.h"
#include "platform/UnarchiverDmg.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The version goes in between the tags as it is, without escaping, so it must not hold characters
// such as < or &. Blanks at its ends stay, which the version " 5.2 (1)!!" relies on.
QByteArray infoPlist(const QString &version)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>CFBundleVersion</key><string>")
           + version.toUtf8() + QByteArrayLiteral("</string></dict></plist>\n");
}

// A program tree: bin/ with an executable, Resources/, a link inside and the version file.
bool makeTree(const QString &root, const QByteArray &marker, const QString &version = QString())
{
    // The modes come to 0755, so another user can read and run the file. The marker goes into both
    // files, which makes an "old" and a "new" tree differ in content and size. The link is made
    // last because bin/ must exist by then, and its relative target stays inside the tree wherever
    // the tree is moved.
    bool ok = writeFileMakingFolders(root + QStringLiteral("/bin/tessaravond"), "#!/bin/sh\necho " + marker + "\n",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                            | QFile::ReadOther | QFile::ExeOther)
              && writeFileMakingFolders(root + QStringLiteral("/Resources/data.txt"), marker + QByteArray(4000, 'x'))
              && QFile::link(QStringLiteral("../Resources/data.txt"), root + QStringLiteral("/bin/data-link"));
    // Tests for null, not for empty: leaving the argument out gives a tree without Contents/,
    // while an empty but non-null version would still write the file.
    if (ok && !version.isNull())
        ok = writeFileMakingFolders(root + QStringLiteral("/Contents/Info.plist"), infoPlist(version));
    return ok;
}

// Trees equal in content, links and modes.
bool sameTree(const QString &a, const QString &b, QByteArray *difference)
{
    // The first diff compares contents, taking links as links. It does not look at modes, so the
    // shell then lists mode, path and link target of both trees and compares the lists. After sh
    // -c the arguments start at $0: $0 is a, $1 is b and $2 the listing file. Both lists are
    // sorted because find gives no fixed order. The second cd starts from inside a, so b must be
    // an absolute path.
    return runTool(QStringLiteral("diff"), {QStringLiteral("-r"), QStringLiteral("--no-dereference"), a, b}, difference) == 0
           && runTool(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("cd \"$0\" && find . -printf '%M %p %l\\n' | sort > \"$2\" && "
                                                        "cd \"$1\" && find . -printf '%M %p %l\\n' | sort | diff \"$2\" -"),
                   a, b, QDir::tempPath() + QStringLiteral("/tst_installer_modes.txt")},
                  difference)
                  == 0;
}

// Hidden and System are included so that dot folders and dangling links left behind show up too. A
// folder that does not exist gives an empty list, the same as an empty one.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets the attribute on the path itself and does not follow a link. The flags value 0 creates or
// replaces it. False is a normal answer where the file system takes no such attributes, so callers
// must not treat it as a failed test.
bool setTags(const QString &path, const QByteArray &value)
{
    return ::lsetxattr(QFile::encodeName(path).constData(), InstallerInternals::kTagsAttribute, value.constData(),
                       size_t(value.size()), 0)
           == 0;
}

// A missing attribute and one longer than 256 bytes both give an empty array, because lgetxattr
// answers -1 for either. The tests store "blue,work", 9 bytes.
QByteArray tags(const QString &path)
{
    char buffer[256];
    const ssize_t size = ::lgetxattr(QFile::encodeName(path).constData(), InstallerInternals::kTagsAttribute, buffer,
                                     sizeof buffer);
    return size < 0 ? QByteArray() : QByteArray(buffer, int(size));
}

// The installation step alone, for runs in a child process under strace or another user.
int runInstallChild(const char *installation, const char *newBundle)
{
    // The arguments arrive as raw file-name bytes and are decoded here. The host is read from the
    // installed tree before the step starts, while the old version file is still in place.
    const QString installationPath = QFile::decodeName(installation);
    const InstallerInternals::Host host = InstallerInternals::hostForBundle(installationPath);
    QString error;
    const bool ok = InstallerInternals().performInstallationToURL(installationPath, QFile::decodeName(newBundle), host,
                                                                  QStringLiteral("test"), {}, &error);
    // The parent tests for exactly 3, so a tool that could not start, or a child that was killed,
    // does not pass for a refused installation.
    return ok ? 0 : 3;
}

} // namespace

class tst_Installer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row as well as around every plain test
    // function, so rows share no files.
    void init();
    void cleanup();

    void unarchiverForSuffix_data();
    void unarchiverForSuffix();
    void installerFindsBundle_data();
    void installerFindsBundle();
    void versionForFolderName_data();
    void versionForFolderName();

    void unpacksImageBesideItself();
    void unpackFailures_data();
    void unpackFailures();

    void installsInPlace();
    void failedInstallLeavesTreeIntact_data();
    void failedInstallLeavesTreeIntact();
    void killAtEveryFileCallLeavesAWholeTree();

private:
    bool makeImage(const QString &content, const QString &image);
    // The caller owns the returned object. Null means that no unarchiver fits the name or that the
    // finished signal did not come exactly once in time; hasError is then left as it was.
    Unarchiver *unpack(const QString &image, bool *hasError);

    std::unique_ptr<QTemporaryDir> mDir;
    // Lies inside mDir but is not created by init. The tests expect it to be empty or missing
    // after an unpacking.
    QString mMountRoot;
};

void tst_Installer::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    // QTemporaryDir makes its folder for the owner alone. The read-only row starts its child as
    // another user, who could not even reach the trees without these wider modes.
    QVERIFY(QFile::setPermissions(mDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    mMountRoot = mDir->filePath(QStringLiteral("volumes"));
    PlatformAnswers::current().mountRoot = mMountRoot;
    // sLog outlives a test function, and unpackFailures counts matching messages, so entries of an
    // earlier row would spoil the count.
    sLog.clear();
}

void tst_Installer::cleanup()
{
    // A failed QVERIFY returns from the test at once and can leave captureMessage installed. Null
    // brings back Qt's own handler, and cleanup runs after a failed test too.
    qInstallMessageHandler(nullptr);
    PlatformAnswers::reset();
    // Deletes the folder with everything in it. The platform answers are reset before this, so
    // they no longer point into a folder that is gone.
    mDir.reset();
}

bool tst_Installer::makeImage(const QString &content, const QString &image)
{
    // Without the tool no image is tried. Callers take false as a reason to skip.
    return hasXorriso() && makeDiskImage(content, image);
}

Unarchiver *tst_Installer::unpack(const QString &image, bool *hasError)
{
    Unarchiver *unarchiver = Unarchiver::createUnarchiver(image);
    if (!unarchiver)
        return nullptr;
    // The spy must exist before start. wait counts only signals that arrive while it waits, so
    // finished has to come from the event loop after start has returned, within 60 seconds.
    QSignalSpy finished(unarchiver, &Unarchiver::finished);
    unarchiver->start();
    if (!finished.wait(60000) || finished.size() != 1)
        return nullptr;
    *hasError = finished.first().at(1).toBool();
    // The flag was taken from the second argument of finished; the unarchiver stays alive so that
    // the caller decides when it goes.
    return unarchiver;
}

void tst_Installer::unarchiverForSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskImage");
    QTest::newRow("upper-case DMG") << QStringLiteral("X.DMG") << true;
    QTest::newRow("lower-case dmg") << QStringLiteral("x.dmg") << true;
    QTest::newRow("zip") << QStringLiteral("x.zip") << false;
    // Only the last suffix counts: "x.dmg.zip" is a zip, and "dmg" without a dot has no suffix at
    // all.
    QTest::newRow("dmg inside the name") << QStringLiteral("x.dmg.zip") << false;
    QTest::newRow("no suffix") << QStringLiteral("dmg") << false;
}

void tst_Installer::unarchiverForSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, diskImage);
    // No file of this name exists in the fresh folder, so the choice has to rest on the name
    // alone.
    std::unique_ptr<Unarchiver> unarchiver(Unarchiver::createUnarchiver(mDir->filePath(name)));
    QCOMPARE(bool(qobject_cast<UnarchiverDmg *>(unarchiver.get())), diskImage);
    // Together with the line above this also rules out that a zip gets some other kind of
    // unarchiver: where no disk image is expected, nothing may be created.
    QCOMPARE(bool(unarchiver), diskImage);
}

void tst_Installer::installerFindsBundle_data()
{
    // An empty expected path means that no installer may be made. The others are relative to the
    // download folder.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the top") << QStringList{"Tessaravond.app/bin"} << QStringList() << QString()
                                << QStringLiteral("Tessaravond.app");
    QTest::newRow("one level down") << QStringList{"Volume/Tessaravond.app/bin"} << QStringList() << QString()
                                    << QStringLiteral("Volume/Tessaravond.app");
    // The search covers the download folder and the folders directly in it. a/b/Tessaravond.app
    // lies one level deeper and must stay unfound.
    QTest::newRow("two levels down") << QStringList{"a/b/Tessaravond.app"} << QStringList() << QString() << QString();
    QTest::newRow("a link named like a bundle") << QStringList{"plain"} << QStringList() << QStringLiteral("Y.app")
                                                << QString();
    QTest::newRow("a file named like a bundle") << QStringList() << QStringList{"Z.app"} << QString() << QString();
    QTest::newRow("a hidden bundle") << QStringList{".Hidden.app"} << QStringList() << QString() << QString();
    // Unlike the image suffix, where X.DMG is accepted, the bundle suffix is matched with its
    // case.
    QTest::newRow("upper-case suffix") << QStringList{"Tessaravond.APP"} << QStringList() << QString() << QString();
}

void tst_Installer::installerFindsBundle()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, link);
    QFETCH(QString, expected);
    const QString download = mDir->filePath(QStringLiteral("download"));
    // mkpath makes the parents too, so the first folder or file of a row also creates the download
    // folder. A row with a link makes it again on its own, which does no harm when it is there.
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(download + QLatin1Char('/') + folder));
    for (const QString &file : files)
        QVERIFY(writeFileMakingFolders(download + QLatin1Char('/') + file, "x"));
    if (!link.isEmpty()) {
        // The real bundle behind the link lies outside the download folder.
        QVERIFY(QDir().mkpath(mDir->filePath(QStringLiteral("outside/Real.app"))));
        QVERIFY(QDir().mkpath(download));
        QVERIFY(QFile::link(mDir->filePath(QStringLiteral("outside/Real.app")), download + QLatin1Char('/') + link));
    }
    std::unique_ptr<Installer> installer(Installer::createInstaller(download));
    // One comparison covers both outcomes: no installer counts as an empty path, which equals the
    // empty expectation of the rows where nothing may be found.
    QCOMPARE(installer ? installer->itemPath() : QString(), expected.isEmpty() ? QString() : download + QLatin1Char('/') + expected);
    if (installer) {
        QVERIFY(qobject_cast<InstallerApp *>(installer.get()));
        // The relaunch flag is already set on a new installer, before start is called.
        QVERIFY(installer->relaunchFlag());
    }
}

void tst_Installer::versionForFolderName_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    // Only the ends are trimmed. From " 5.2 (1)!!" the leading blank and the two exclamation marks
    // go, while the inner blank and both brackets stay. If nothing but symbols is given, the
    // result is empty.
    QTest::newRow("symbols and blanks at the ends") << QStringLiteral(" 5.2 (1)!!") << QStringLiteral("5.2 (1)");
    QTest::newRow("plain") << QStringLiteral("6.0.1") << QStringLiteral("6.0.1");
    QTest::newRow("only symbols") << QStringLiteral(" !! ") << QString();
    QTest::newRow("none") << QString() << QString();
}

void tst_Installer::versionForFolderName()
{
    QFETCH(QString, version);
    QFETCH(QString, expected);
    InstallerInternals::Host host;
    // The version is the one field filled in; the rest of the host keeps its defaults, so the
    // result depends on the version alone.
    host.bundleVersion = version;
    QCOMPARE(InstallerInternals().bundleVersionAppropriateForFilenameFromHost(host), expected);
}

void tst_Installer::unpacksImageBesideItself()
{
    const QString content = mDir->filePath(QStringLiteral("content"));
    QVERIFY(makeTree(content + QStringLiteral("/Tessaravond.app"), "new", QStringLiteral("7.1")));
    QVERIFY(writeFileMakingFolders(content + QStringLiteral("/.hidden-note"), "hidden"));
    const QString download = mDir->filePath(QStringLiteral("download"));
    QVERIFY(QDir().mkpath(download));
    // The upper-case suffix takes the image through the same choice as the "X.DMG" row, this time
    // with a real file.
    const QString image = download + QStringLiteral("/Tessaravond-7.1.DMG");
    if (!makeImage(content, image))
        QSKIP("xorriso is not installed");

    // Starts as true, so a flag that unpack leaves unset fails the test. unpackFailures starts
    // from false for the same reason.
    bool hasError = true;
    std::unique_ptr<Unarchiver> unarchiver(unpack(image, &hasError));
    QVERIFY(unarchiver);
    QVERIFY(!hasError);
    QByteArray difference;
    QVERIFY2(sameTree(content + QStringLiteral("/Tessaravond.app"), download + QStringLiteral("/Tessaravond.app"), &difference),
             difference.constData());
    // The hidden file lies beside the bundle in the image, so this shows that items whose names
    // begin with a dot are copied as well.
    QVERIFY(QFileInfo(download + QStringLiteral("/.hidden-note")).exists());
    QVERIFY(QFileInfo(download + QStringLiteral("/Tessaravond.app/bin/data-link")).isSymLink());
    // The unpacking folder under the mount root must be gone after a success too.
    QCOMPARE(entries(mMountRoot), QStringList());
}

void tst_Installer::unpackFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("logged");
    // The text checks two things at once: the exit code 1 and the tool's own output "boom", both
    // in one message.
    QTest::newRow("the tool fails") << QStringLiteral("tool") << QStringLiteral("failed with code: 1 data: <<boom");
    QTest::newRow("the item exists beside the image") << QStringLiteral("exists") << QStringLiteral("copyItemAtPath Error:");
    QTest::newRow("not an image") << QStringLiteral("garbage") << QStringLiteral("failed with code: 1");
}

void tst_Installer::unpackFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, logged);
    const QString content = mDir->filePath(QStringLiteral("content"));
    QVERIFY(makeTree(content + QStringLiteral("/Tessaravond.app"), "new"));
    const QString download = mDir->filePath(QStringLiteral("download"));
    QVERIFY(QDir().mkpath(download));
    const QString image = download + QStringLiteral("/update.dmg");
    // The garbage row needs no real image, so a machine without xorriso does not skip it here.
    if (failure == QLatin1String("garbage")) {
        QVERIFY(writeFileMakingFolders(image, QByteArray(70000, 'g')));
    } else if (!makeImage(content, image)) {
        QSKIP("xorriso is not installed");
    }
    // The image holds an item of the same name, Tessaravond.app, so this folder collides with it
    // when the items are copied out.
    const QString before = download + QStringLiteral("/Tessaravond.app/marker");
    if (failure == QLatin1String("exists"))
        QVERIFY(writeFileMakingFolders(before, "kept"));
    if (failure == QLatin1String("tool")) {
        const QString tool = mDir->filePath(QStringLiteral("failing-tool"));
        QVERIFY(writeFileMakingFolders(tool, "#!/bin/sh\necho boom\nexit 1\n", QFile::ReadOwner | QFile::ExeOwner));
        // The image itself is good in this row; the failure comes from the replaced tool alone. It
        // must be set before unpack starts the work.
        PlatformAnswers::current().diskImageTool = tool;
    }

    // Capturing spans the unpacking alone, so the log holds no messages from building the fixture.
    qInstallMessageHandler(captureMessage);
    bool hasError = false;
    std::unique_ptr<Unarchiver> unarchiver(unpack(image, &hasError));
    qInstallMessageHandler(nullptr);
    QVERIFY(unarchiver);
    QVERIFY(hasError);
    // Exactly one matching message: none would mean a silent failure, two that it was reported
    // twice.
    QVERIFY2(sLog.filter(logged).size() == 1, qPrintable(sLog.join(QLatin1Char('\n'))));
    // The unpacking folder goes on every path; what was beside the image stays as it was.
    QCOMPARE(entries(mMountRoot), QStringList());
    // The folder that was in the way has neither been replaced nor filled up with files from the
    // image.
    if (failure == QLatin1String("exists"))
        QCOMPARE(entries(download + QStringLiteral("/Tessaravond.app")), QStringList{QStringLiteral("marker")});
}

void tst_Installer::installsInPlace()
{
    const QString place = mDir->filePath(QStringLiteral("opt"));
    const QString installed = place + QStringLiteral("/Tessaravond");
    // The old version holds characters that the folder-name rule strips, so the installation also
    // runs with a version that cannot go into a name unchanged.
    QVERIFY(makeTree(installed, "old", QStringLiteral(" 5.2 (1)!!")));
    const bool tagged = setTags(installed, "blue,work");
    const QString download = mDir->filePath(QStringLiteral("download"));
    QVERIFY(makeTree(download + QStringLiteral("/Tessaravond.app"), "new", QStringLiteral("6.0")));
    const QString expected = mDir->filePath(QStringLiteral("expected"));
    // A second copy of the new tree serves as the measure, because the one in the download folder
    // is gone after the installation.
    QVERIFY(makeTree(expected, "new", QStringLiteral("6.0")));
    // Names the installed program to be replaced. Without it the installer would not be aimed at
    // the tree in the temporary folder.
    PlatformAnswers::current().bundlePath = installed;

    qInstallMessageHandler(captureMessage);
    std::unique_ptr<Installer> installer(Installer::createInstaller(download));
    QVERIFY(installer);
    QSignalSpy finished(installer.get(), &Installer::finished);
    installer->start(false);
    // As in unpack, the spy is made before start and the signal has to arrive from the event loop,
    // here within 30 seconds.
    QVERIFY(finished.wait(30000));
    qInstallMessageHandler(nullptr);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QVERIFY(installer->relaunchFlag());

    QByteArray difference;
    QVERIFY2(sameTree(expected, installed, &difference), difference.constData());
    // No temporary folder may stay beside the program, hidden ones included. The download folder
    // must be empty as well, so the new tree has left it.
    QCOMPARE(entries(place), QStringList{QStringLiteral("Tessaravond")});
    QCOMPARE(entries(download), QStringList());
    QVERIFY(sLog.contains(QStringLiteral("Result is 1")));
    // The new tree was made without tags, so finding them at the path means they were carried over
    // from the old one. Where they could not be set at the start, there is nothing to compare.
    if (tagged)
        QCOMPARE(tags(installed), QByteArray("blue,work"));
}

void tst_Installer::failedInstallLeavesTreeIntact_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("logged");
    // The logged texts tell the branches apart. All rows end with the same status and the same
    // intact tree, so without the text a row could pass by failing at the wrong step.
    QTest::newRow("the exchange fails") << QStringLiteral("exchange") << QStringLiteral("Failed to exchange the new app");
    // Where the file system cannot exchange, the trees move one after the other.
    QTest::newRow("no exchange, the final move fails")
        << QStringLiteral("final move") << QStringLiteral("Failed to move new app at");
    QTest::newRow("no exchange, moving the old tree away fails")
        << QStringLiteral("old move") << QStringLiteral("Failed to move the old app at");
    QTest::newRow("the installation place is read-only")
        << QStringLiteral("read-only") << QStringLiteral("Failed to make new temp directory");
}

void tst_Installer::failedInstallLeavesTreeIntact()
{
    QFETCH(QString, how);
    QFETCH(QString, logged);
    const QString place = mDir->filePath(QStringLiteral("opt"));
    const QString installed = place + QStringLiteral("/Tessaravond");
    QVERIFY(makeTree(installed, "old", QStringLiteral("5.2")));
    // A twin of the old tree, kept outside the installation place, to compare with after the
    // failure.
    const QString original = mDir->filePath(QStringLiteral("original"));
    QVERIFY(makeTree(original, "old", QStringLiteral("5.2")));
    const QString download = mDir->filePath(QStringLiteral("download"));
    QVERIFY(makeTree(download + QStringLiteral("/Tessaravond.app"), "new"));

    // The test binary is its own child: main sees --install-child and runs just the installation
    // step, so strace or setpriv wraps nothing else.
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList childArguments{QStringLiteral("--install-child"), installed, download + QStringLiteral("/Tessaravond.app")};
    // The child's exit status is the installer's answer; a leak report of a sanitizer build at
    // its exit would replace it.
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS") && !qgetenv("ASAN_OPTIONS").contains("detect_leaks=0"))
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    int status = 0;
    QByteArray output;
    if (how == QLatin1String("read-only")) {
        // Changing the user id needs root. Root is not held back by folder modes either, so the
        // step cannot simply run as the current user to meet a read-only place.
        if (::geteuid() != 0)
            QSKIP("needs root to run the step as another user");
        // Another user who may read everything but write nowhere here.
        QVERIFY(runTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a+rX"), mDir->path()}) == 0);
        // Clearing the groups matters as much as the ids: a supplementary group kept from root
        // could still grant access.
        status = runTool(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                            QStringLiteral("--clear-groups"), self}
                                                    + childArguments,
                     &output);
    } else {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
        // Renames in order: the new tree into its folder, the exchange; without it the old tree
        // away and the new tree in place.
        QStringList injections;
        if (how == QLatin1String("exchange")) {
            // EACCES is a refusal, not a sign that exchanging is unsupported, so the installer
            // must report it and not go on to the separate moves.
            injections << QStringLiteral("inject=renameat2:error=EACCES:when=1");
        } else {
            // EINVAL on the exchange leads to the separate moves. Rename 1 brings the new tree
            // into its folder, 2 moves the old tree away and 3 puts the new one in place, so
            // when=2 hits the old move and when=3 the final one. Just that one call fails; a later
            // rename that brings the old tree back gets through. If the installer gains or loses a
            // rename, these numbers must follow.
            injections << QStringLiteral("inject=renameat2:error=EINVAL:when=1")
                       << QStringLiteral("inject=rename,renameat:error=EACCES:when=")
                              + (how == QLatin1String("final move") ? QStringLiteral("3") : QStringLiteral("2"));
        }
        // The trace itself goes to /dev/null, which leaves the child's own messages in the output
        // searched below. -f extends the injection to processes the child starts.
        QStringList arguments{QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                              QStringLiteral("trace=rename,renameat,renameat2")};
        for (const QString &injection : injections)
            arguments << QStringLiteral("-e") << injection;
        status = runTool(QStringLiteral("strace"), arguments + QStringList{self} + childArguments, &output);
    }
    // strace passes on the exit status of the program it runs, so the 3 of runInstallChild arrives
    // here unchanged.
    QVERIFY2(status == 3, output.constData());
    QVERIFY2(output.contains(logged.toUtf8()), output.constData());
    QByteArray difference;
    QVERIFY2(sameTree(original, installed, &difference), difference.constData());
    // Both temporary folders are gone.
    QCOMPARE(entries(place), QStringList{QStringLiteral("Tessaravond")});
}

// Cut off at each of its file-system calls in turn, the installation leaves the old or the new
// program, whole, at the path.
void tst_Installer::killAtEveryFileCallLeavesAWholeTree()
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed");
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS") && !qgetenv("ASAN_OPTIONS").contains("detect_leaks=0"))
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    const QString place = mDir->filePath(QStringLiteral("opt"));
    const QString installed = place + QStringLiteral("/Tessaravond");
    const QString download = mDir->filePath(QStringLiteral("download"));
    const QString oldTree = mDir->filePath(QStringLiteral("old"));
    const QString newTree = mDir->filePath(QStringLiteral("new"));
    QVERIFY(makeTree(oldTree, "old", QStringLiteral("5.2")));
    QVERIFY(makeTree(newTree, "new", QStringLiteral("6.0")));
    // Puts both places back to the state before the installation. removeRecursively also succeeds
    // on a folder that is not there, so the first call works before anything has been made.
    const auto reset = [&] {
        return QDir(place).removeRecursively() && QDir(download).removeRecursively()
               && makeTree(installed, "old", QStringLiteral("5.2"))
               && makeTree(download + QStringLiteral("/Tessaravond.app"), "new", QStringLiteral("6.0"));
    };
    const QStringList child{QCoreApplication::applicationFilePath(), QStringLiteral("--install-child"), installed,
                            download + QStringLiteral("/Tessaravond.app")};
    const QStringList traced{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                             QStringLiteral("trace=%file,unlink,rmdir")};

    // The calls of the child's own start come before the first one that reaches the trees.
    QVERIFY(reset());
    const QString log = mDir->filePath(QStringLiteral("calls.txt"));
    QByteArray output;
    // A run without any cut, which must succeed, records the calls. The later runs rely on the
    // child making the same calls in the same order.
    QVERIFY2(runTool(QStringLiteral("strace"), traced + QStringList{QStringLiteral("-o"), log} + child, &output) == 0,
             output.constData());
    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly));
    // strace counts each system call on its own: the Nth call of that name.
    const QByteArray root = QFile::encodeName(mDir->path());
    QHash<QByteArray, int> seen;
    QList<QPair<QByteArray, int>> cuts;
    // With -f and a log file a line starts with the process id, so "4711 rename(" gives "rename".
    // Lines about signals and exits do not match and are passed over.
    const QRegularExpression call(QStringLiteral("^\\d+ +([a-z0-9_]+)\\("));
    for (const QByteArray &line : calls.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromLatin1(line));
        if (!match.hasMatch())
            continue;
        const QByteArray name = match.captured(1).toLatin1();
        // Counted before the path is looked at, because when= counts the start-up calls too. If
        // the third openat is the first to name the test folder, the cut is openat with 3, not 1.
        const int ordinal = ++seen[name];
        // An execve line can hold the tree paths as mere arguments. Killing the child there would
        // end it before the installation starts and test nothing.
        if (name != "execve" && line.contains(root))
            cuts.append({name, ordinal});
    }
    // Guards the loop below: if the log could not be read as expected, there would be no cuts and
    // the test would pass without checking anything.
    QVERIFY(cuts.size() > 10);

    for (const auto &[name, ordinal] : std::as_const(cuts)) {
        // The previous cut may have left a half-done installation, so each round starts from fresh
        // trees.
        QVERIFY(reset());
        const int status =
            runTool(QStringLiteral("strace"),
                    traced
                        + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                      QStringLiteral("inject=%1:signal=KILL:when=%2").arg(QString::fromLatin1(name)).arg(ordinal)}
                        + child,
                    &output);
        // A child killed by the signal gives -1. A normal exit status means that the run did not
        // reach the chosen call and the tree check would prove nothing.
        QVERIFY2(status == -1, qPrintable(QStringLiteral("not cut off at %1 #%2: %3")
                                              .arg(QString::fromLatin1(name))
                                              .arg(ordinal)
                                              .arg(QString::fromLocal8Bit(output))));
        QByteArray asOld;
        QByteArray asNew;
        // Either program may stand at the path, depending on how far the run came, but not a
        // mixture and not a gap. Both differences are kept, since a failure can only be understood
        // against the two of them. Leftover temporary folders are not checked here.
        const bool whole = sameTree(oldTree, installed, &asOld) || sameTree(newTree, installed, &asNew);
        QVERIFY2(whole, qPrintable(QStringLiteral("cut off at %1 #%2:\n%3\n%4")
                                       .arg(QString::fromLatin1(name))
                                       .arg(ordinal)
                                       .arg(QString::fromLocal8Bit(asOld), QString::fromLocal8Bit(asNew))));
    }
}

int main(int argc, char **argv)
{
    // Handled before the application object is made and before Qt Test sees the arguments, which
    // would not know this option. Four arguments are the program, the option, the installed tree
    // and the new bundle.
    if (argc == 4 && qstrcmp(argv[1], "--install-child") == 0)
        return runInstallChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    tst_Installer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_installer.moc"
