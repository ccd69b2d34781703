/*
 * Checks how temporary file names are handed out, recorded in the settings and removed again, and
 * when the per-user folder for them is accepted. Before each test init() empties the settings and
 * removes that folder, so the recorded list starts empty and no test builds on another. The tests
 * then compare the returned name with the list in the settings and with what lies on disk.
 */
#include "app/TempFileManager.h"
#include "app/UserDefault.h"
#include "platform/PrivateTempDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the expected path from the user id on its own, so the tests don't ask the code under test
// where its folder is. With /tmp as temp path and user id 1000 this gives /tmp/Tessaravond-1000.
QString privateFolderPath()
{
    return QDir::tempPath() + QStringLiteral("/Tessaravond-") + QString::number(::getuid());
}

int modeOf(const QString& path)
{
    // lstat describes a link itself, not its target, and the mask 07777 drops the file type bits.
    // The -1 for a failed call equals no real mode, so a missing folder fails a comparison with
    // 0700.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool create(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestTempFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void defaultNameIsFreeAndRecorded();
    void namesFromFolderAndPattern_data();
    void namesFromFolderAndPattern();
    void namesAreRemovedAtNextStart();
    void unusableFolderGivesEmptyName();
    void privateFolderRefusesForeignOrLinkedFolder_data();
    void privateFolderRefusesForeignOrLinkedFolder();
    void privateFolderModeIsRestored();
};

void TestTempFiles::initTestCase()
{
    // Both names select the file a plain QSettings works on, so they must be set before the first
    // init(), which clears that file.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
}

void TestTempFiles::init()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    const QString folder = privateFolderPath();
    const QFileInfo info(folder);
    // A link must be removed as a link: removeRecursively() on its path would empty the folder it
    // points to. isSymLink() is also true for a link whose target is gone, as the "link" row
    // leaves behind.
    if (info.isSymLink() || info.isFile())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

void TestTempFiles::defaultNameIsFreeAndRecorded()
{
    const QString name = TempFileManager::createTempFileName(QString(), QString());
    QVERIFY(!name.isEmpty());
    QCOMPARE(QFileInfo(name).absolutePath(), privateFolderPath());
    QVERIFY(QFileInfo(name).fileName().startsWith(QStringLiteral("Tessaravond.")));
    QVERIFY(name.startsWith(QDir::tempPath() + QLatin1Char('/')));
    // A name is handed out with no file behind it; creating the file is up to the caller.
    QVERIFY(!QFile::exists(name));
    QCOMPARE(modeOf(privateFolderPath()), 0700);
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList{name});

    const QString second = TempFileManager::createTempFileName(QString(), QString());
    // No file was created under the first name, so the two must differ without one on disk to keep
    // them apart.
    QVERIFY(second != name);
    QCOMPARE(UserDefault::lastUsedTempFiles(), (QStringList{name, second}));
}

void TestTempFiles::namesFromFolderAndPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("namePattern");
    QTest::newRow("extension after the random part") << "XXXXXX.jpg" << "^[A-Za-z0-9]{6}\\.jpg$";
    QTest::newRow("longer run of X is replaced whole") << "img_XXXXXXXX.png" << "^img_[A-Za-z0-9]{8}\\.png$";
    QTest::newRow("no run gets a suffix") << "image.tif" << "^image\\.tif\\.[A-Za-z0-9]{6}$";
    // With two runs of six the first stays literal: XXXXXX_XXXXXX may become XXXXXX_a1B2c3.
    QTest::newRow("only the last run") << "XXXXXX_XXXXXX" << "^XXXXXX_[A-Za-z0-9]{6}$";
}

void TestTempFiles::namesFromFolderAndPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, namePattern);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = TempFileManager::createTempFileName(dir.path(), pattern);
    QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QString fileName = QFileInfo(name).fileName();
    QVERIFY2(QRegularExpression(namePattern).match(fileName).hasMatch(), qPrintable(fileName));
    QVERIFY(!QFile::exists(name));
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList{name});
}

void TestTempFiles::namesAreRemovedAtNextStart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList names;
    // One name lies in the private folder and two in a folder of the caller's, so removal has to
    // go by the recorded paths and not by clearing a single folder.
    names << TempFileManager::createTempFileName(QString(), QString())
          << TempFileManager::createTempFileName(dir.path(), QStringLiteral("XXXXXX.jpg"))
          << TempFileManager::createTempFileName(dir.path(), QStringLiteral("XXXXXX.png"));
    for (const QString& name : names)
        QVERIFY(create(name));
    const QString unrelated = dir.filePath(QStringLiteral("keep.jpg"));
    QVERIFY(create(unrelated));
    // A recorded name that was never used is skipped quietly.
    UserDefault::saveRequestedTempFile(dir.filePath(QStringLiteral("never-created")));

    TempFileManager::deleteLastUsedTempFiles();
    for (const QString& name : names)
        QVERIFY2(!QFile::exists(name), qPrintable(name));
    QVERIFY(QFile::exists(unrelated));
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList());
    // The key itself must be gone; an empty list left in the settings would pass the check before
    // this one but not this.
    QVERIFY(!QSettings().contains(QStringLiteral("lastUsedTempFiles")));
}

void TestTempFiles::unusableFolderGivesEmptyName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The message has to be announced before the call, and the test also fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg, "TempFileManager::createTempFileName: can not create temp file!");
    QCOMPARE(TempFileManager::createTempFileName(dir.filePath(QStringLiteral("missing")), QStringLiteral("XXXXXX")),
             QString());
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList());
}

void TestTempFiles::privateFolderRefusesForeignOrLinkedFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to another folder") << "link";
    QTest::newRow("plain file in its place") << "file";
    QTest::newRow("folder of another user") << "foreign";
}

void TestTempFiles::privateFolderRefusesForeignOrLinkedFolder()
{
    QFETCH(QString, kind);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString folder = privateFolderPath();
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else if (kind == QLatin1String("file")) {
        QVERIFY(create(folder));
    } else {
        // Skips just this data row; the link and file rows run for any user.
        if (::getuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    }

    QString error;
    QCOMPARE(PrivateTempDirectory::path(&error), QString());
    QVERIFY(!error.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "TempFileManager::createTempFileName: can not create temp file!");
    // The path is escaped because characters such as a dot in it would otherwise act as regular
    // expression syntax.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(folder)));
    QCOMPARE(TempFileManager::createTempFileName(QString(), QString()), QString());
    // For the link row this shows that nothing was written through the link into its target.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList());
    if (kind == QLatin1String("foreign"))
        QVERIFY(QDir(folder).removeRecursively());
}

void TestTempFiles::privateFolderModeIsRestored()
{
    const QString folder = privateFolderPath();
    QVERIFY(QDir().mkdir(folder));
    // The mode is set by a separate chmod because the umask can take bits away from the one a new
    // folder gets.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QCOMPARE(PrivateTempDirectory::path(), folder);
    QCOMPARE(modeOf(folder), 0700);
}

QTEST_GUILESS_MAIN(TestTempFiles)
#include "tst_tempfiles.moc"
