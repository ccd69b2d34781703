#include "platform/PhotosManager.h"
#include "platform/PropertyListReader.h"
#include "sources/AlbumLinksList.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

QStringList names(const AlbumLinksList &list)
{
    QStringList result;
    for (const AlbumKey &key : list.getAlbums())
        result.append(key.lastUsedName);
    return result;
}

QList<LinkInformation> linksOf(const AlbumLinksList &list, const QString &name)
{
    for (const AlbumKey &key : list.getAlbums()) {
        if (key.lastUsedName == name) {
            QList<LinkInformation> links;
            list.getLinks(key, &links);
            return links;
        }
    }
    return {};
}

class LegacyManager : public PhotosManager
{
};

} // namespace

// The older photo libraries read from fixtures in a home folder of the test's own.
class tst_LegacyLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void presence();
    void iPhotoRollsAndAlbums();
    void apertureAlbums();
    void unreadableFiles();

private:
    QTemporaryDir mHome;
    QTemporaryDir mApplications;
    QString mLibrary;
};

void tst_LegacyLibraries::initTestCase()
{
    QVERIFY(mHome.isValid() && mApplications.isValid());
    qputenv("HOME", QFile::encodeName(mHome.path()));
    QCOMPARE(QDir::homePath(), mHome.path());
    QCOMPARE(QProcess::execute("python3", {QStringLiteral(TESSARAVOND_TEST_DATA "/make_legacy_library.py"), mHome.path()}), 0);
    mLibrary = mHome.filePath("Pictures/Library");
    PhotosManager::setApplicationsRoot(mApplications.path());
}

void tst_LegacyLibraries::presence()
{
    LegacyManager manager;
    // Preferences without the application folder.
    QVERIFY(!manager.checkIPhotoAvailable());
    QVERIFY(!manager.checkApertureAvailable());
    QVERIFY(QDir(mApplications.path()).mkdir("iPhoto.app"));
    QVERIFY(manager.checkIPhotoAvailable());
    QVERIFY(!manager.checkApertureAvailable());
    QVERIFY(QDir(mApplications.path()).mkdir("Aperture.app"));
    QVERIFY(manager.checkApertureAvailable());

    // The default place does not exist on this system.
    PhotosManager::setApplicationsRoot("/Applications");
    QVERIFY(!manager.checkIPhotoAvailable());
    PhotosManager::setApplicationsRoot(mApplications.path());
}

void tst_LegacyLibraries::iPhotoRollsAndAlbums()
{
    LegacyManager manager;
    AlbumLinksList rolls;
    AlbumLinksList albums;
    manager.getIPhotoAlbumsAndLinks(&rolls, &albums);

    // Sorted by name without regard to case; the movies-only roll is left out.
    QCOMPARE(names(rolls), QStringList({"Alpha", "beta", "gamma"}));
    const QList<AlbumKey> keys = rolls.getAlbums();
    QCOMPARE(keys.at(0).type, AlbumDataTypes::IPhotoEvent);
    QCOMPARE(keys.at(1).key, QStringLiteral("-7"));
    QCOMPARE(keys.at(2).key, QStringLiteral("42"));
    QCOMPARE(keys.at(2).fileWatcherPath, mLibrary);

    // A roll with an image and a movie gets one link.
    const QList<LinkInformation> gamma = linksOf(rolls, "gamma");
    QCOMPARE(gamma.size(), 1);
    QCOMPARE(gamma.first().highRes, QUrl::fromLocalFile(mLibrary + "/a.jpg"));
    QCOMPARE(gamma.first().thumb, QUrl::fromLocalFile(mLibrary + "/a_thumb.jpg"));
    QCOMPARE(gamma.first().fileSize, QFileInfo(mLibrary + "/a.jpg").size());
    QCOMPARE(gamma.first().modificationDate, QFileInfo(mLibrary + "/a.jpg").lastModified());
    QCOMPARE(gamma.first().name, QStringLiteral("a.jpg"));
    QCOMPARE(gamma.first().albumId, mLibrary);
    QCOMPARE(gamma.first().size, QSize(-1, -1));

    // A link whose file is gone is still listed, without file facts.
    const QList<LinkInformation> alpha = linksOf(rolls, "Alpha");
    QCOMPARE(alpha.size(), 2);
    QVERIFY(!alpha.at(1).modificationDate.isValid());
    QVERIFY(!alpha.at(1).creationDate.isValid());
    QCOMPARE(alpha.at(1).fileSize, qint64(0));

    // Only regular albums.
    QCOMPARE(names(albums), QStringList({"Trip"}));
    QCOMPARE(albums.getAlbums().first().type, AlbumDataTypes::IPhotoAlbum);
    QCOMPARE(linksOf(albums, "Trip").size(), 2);

    // A null rolls list reads only the albums.
    AlbumLinksList onlyAlbums;
    manager.getIPhotoAlbumsAndLinks(nullptr, &onlyAlbums);
    QCOMPARE(names(onlyAlbums), QStringList({"Trip"}));
}

void tst_LegacyLibraries::apertureAlbums()
{
    LegacyManager manager;
    AlbumLinksList albums;
    std::thread worker([&] { manager.getApertureAlbumsAndLinks(&albums); });
    worker.join();
    // Type 5 is skipped, an album of movies has no links and is left out.
    QCOMPARE(names(albums), QStringList({"Portfolio"}));
    const AlbumKey key = albums.getAlbums().first();
    QCOMPARE(key.type, AlbumDataTypes::Aperture);
    QCOMPARE(key.key, QStringLiteral("21"));
    const QList<LinkInformation> links = linksOf(albums, "Portfolio");
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.first().name, QStringLiteral("c.jpg"));

    QTest::ignoreMessage(QtInfoMsg, "This should no be called from main thread");
    AlbumLinksList again;
    manager.getApertureAlbumsAndLinks(&again);
    QCOMPARE(names(again), QStringList({"Portfolio"}));
}

void tst_LegacyLibraries::unreadableFiles()
{
    QCOMPARE(PropertyListReader::readBytes("not a property list").isValid(), false);
    QCOMPARE(PropertyListReader::readBytes(QByteArray()).isValid(), false);
    QVERIFY(!PropertyListReader::readFile(mHome.filePath("missing.plist")).isValid());

    // A preferences file that does not parse gives no albums and keeps the reader quiet.
    const QString prefs = mHome.filePath("Library/Preferences/com.apple.iPhoto.plist");
    QFile file(prefs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("bplist00 broken");
    file.close();
    LegacyManager manager;
    AlbumLinksList rolls;
    manager.getIPhotoAlbumsAndLinks(&rolls, nullptr);
    QVERIFY(rolls.isEmpty());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good);
}

QTEST_MAIN(tst_LegacyLibraries)
#include "tst_legacylibraries.moc"
