/*
 * Runs album keys, links and the shared link cache against JPEG folders in a temporary directory
 * and against a library object that only pretends to hold photos. LinkCache is one instance for
 * the process, so init installs a new library and empties the cache before each test, and cleanup
 * empties it again before the library goes away. Tests write photos or name library albums,
 * refresh them through the cache and read the links back with a query. The library's counters show
 * how often it was read, and its semaphores hold a reader inside while other threads carry on.
 */
#include <QtTest>

#include <QImage>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <atomic>
#include <memory>
#include <thread>

#include "app/AsyncWatcher.h"
#include "images/QExifImageHeader.h"
#include "model/project/Project.h"
#include "platform/PhotosManager.h"
#include "sources/AlbumGroupTypeRefreshPayload.h"
#include "sources/AlbumLinksList.h"
#include "sources/AlbumRefreshPayload.h"
#include "sources/AssetInformationList.h"
#include "sources/LinkCache.h"
#include "sources/LinkInformationSorting.h"
#include "sources/LinkInformationsRefreshPayload.h"

#include "TestSupport.h"

// Album keys and links, the process-wide link cache over folders and a stand-in photo library,
// the filters and orders of link queries, its locking, and the three background refreshes.
namespace {

LinkInformation linkNamed(const QString& name, const QSize& size = QSize(-1, -1))
{
    LinkInformation link;
    link.highRes = QUrl(QStringLiteral("file:///photos/") + (name.isNull() ? QStringLiteral("null") : name));
    link.thumb = link.highRes;
    link.name = name;
    link.size = size;
    return link;
}

// Fields other than the text and the kind keep their defaults, so lastKnownSize is 0. A library
// album that has not been loaded needs -1 there, which callers set themselves.
AlbumKey keyOf(const QString& text, AlbumDataTypes::Type type)
{
    AlbumKey key;
    key.key = text;
    key.type = type;
    return key;
}

// A photo library that lists synthetic albums, counts its readers and can hold them on a gate,
// so that tests see which reads overlap.
class StandInLibrary : public PhotosManager
{
public:
    bool newPhotosApiAvailable() const override { return false; }

    // Of the readers here, only this one passes through enter() and leave(), so it is the only one
    // the gate can hold and the only one that inside and maxInside measure. The other readers just
    // count their calls.
    void getPhotosAlbumsAndLinks(AlbumLinksList* list, bool) override
    {
        enter();
        for (const QString& id : std::as_const(albums)) {
            AlbumKey key = keyOf(id, AlbumDataTypes::ApplePhotos);
            // With -1 stored, the list answers getAlbum with the size and cover of the key that
            // was asked for, until the links are loaded. libraryAlbumReportsAskedSizeAndCover
            // checks this.
            key.lastKnownSize = -1;
            list->apendAlbumAndLinks(key, {}, QString());
        }
        leave();
    }
    void getPhotosUserAlbumsAndLinks(AlbumLinksList* list, bool) override
    {
        ++userReads;
        AlbumKey key = keyOf(QStringLiteral("user-album"), AlbumDataTypes::ApplePhotos);
        key.lastKnownSize = -1;
        list->apendAlbumAndLinks(key, {}, QString());
    }
    // One call can fill both lists and still counts as a single read;
    // ensureAlbumsReadsEachLibraryOnce relies on that. Either list may be null and is then left
    // out.
    void getIPhotoAlbumsAndLinks(AlbumLinksList* rolls, AlbumLinksList* albumList) override
    {
        ++iPhotoReads;
        if (rolls)
            rolls->apendAlbumAndLinks(keyOf(QStringLiteral("roll"), AlbumDataTypes::IPhotoEvent),
                                      {linkNamed(QStringLiteral("r1"))}, QString());
        if (albumList)
            albumList->apendAlbumAndLinks(keyOf(QStringLiteral("trip"), AlbumDataTypes::IPhotoAlbum),
                                          {linkNamed(QStringLiteral("t1"))}, QString());
    }
    QList<LinkInformation> getAlbumLinks(const AlbumKey& album) override
    {
        ++linkReads;
        // The link ending in -b comes first on purpose: a result in library order starts with -b,
        // a result sorted by name would start with -a. It also makes -b the cover once the links
        // are loaded.
        return {linkNamed(album.key + QStringLiteral("-b")), linkNamed(album.key + QStringLiteral("-a"))};
    }

    void enter()
    {
        // The count includes the caller, so a value of 2 means that two threads are in the library
        // at the same moment.
        const int now = ++inside;
        int seen = maxInside.load();
        // Raises maxInside to now without a lock. A failed exchange loads the present value into
        // seen, so with now at 2 the loop stores 2 over 1, but stops without storing if another
        // thread has already put 3 there.
        while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
        }
        ++libraryReads;
        // Released before the wait at the gate, so a test that acquires entered knows a reader is
        // inside and held. Released after the gate, the test would wait for a reader that itself
        // waits for the test.
        entered.release();
        if (holdReaders)
            gate.acquire();
    }
    void leave() { --inside; }

    QStringList albums{QStringLiteral("album-1"), QStringLiteral("album-2")};
    // Goes back to 0 only if each enter() is matched by a leave(); a return between the two would
    // spoil the overlap checks for the rest of the test.
    std::atomic_int inside{0};
    std::atomic_int maxInside{0};
    std::atomic_int libraryReads{0};
    std::atomic_int userReads{0};
    std::atomic_int iPhotoReads{0};
    std::atomic_int linkReads{0};
    // Has to be set before the background refresh starts, since a reader looks at it just once on
    // its way in. Each test gets a new library, so the flag never carries over.
    std::atomic_bool holdReaders{false};
    // Starts without permits. A held reader takes one permit, so a test has to release as many as
    // there are reads to let through.
    QSemaphore gate;
    // Gains one permit per library read, held or not.
    QSemaphore entered;
};

// Receives the refresh answers as the photo browser does, noting the thread of each.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<AlbumRefreshPayload> albums;
    QList<AlbumGroupTypeRefreshPayload> groups;
    QList<LinkInformationsRefreshPayload> links;
    bool allOnGuiThread = true;

public Q_SLOTS:
    // The slots are named in SLOT() strings by the tests, so a changed name or parameter type
    // still compiles and only shows at run time, as an answer that does not arrive.
    void onAlbum(AlbumRefreshPayload payload)
    {
        note();
        albums.append(payload);
    }
    void onGroup(AlbumGroupTypeRefreshPayload payload)
    {
        note();
        groups.append(payload);
    }
    void onLinks(LinkInformationsRefreshPayload payload)
    {
        note();
        links.append(payload);
    }

private:
    // Keeps the former value in the condition, so one answer on a wrong thread stays on record
    // whatever comes after it.
    void note() { allOnGuiThread = allOnGuiThread && QThread::currentThread() == qApp->thread(); }
};

} // namespace

// The helpers sit in plain private sections because Qt Test runs the private slots as tests, apart
// from its reserved names and the _data functions.
class TestLinkCache : public QObject
{
    Q_OBJECT

private:
    // Returns the full path, or an empty string if a step failed, which callers check with
    // isEmpty(). The name may contain a folder, but that folder must exist already, as saving an
    // image does not create it.
    QString writeJpeg(const QString& name, const QSize& size, int orientation = 0,
                      const QDateTime& taken = QDateTime())
    {
        const QString path = QDir(mDir.path()).filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(path, "JPG"))
            return QString();
        // With orientation 0 and no valid date no header is written, so the file has no EXIF block
        // from here; the holiday photo in folderPhotos depends on that. The header goes into an
        // existing JPEG, so the picture must be saved first.
        if (orientation || taken.isValid()) {
            QExifImageHeader header;
            if (orientation)
                header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(orientation)));
            if (taken.isValid())
                header.setValue(QExifImageHeader::DateTimeOriginal, QExifValue(taken));
            if (!header.saveToJpeg(path))
                return QString();
        }
        return path;
    }

    // A folder that exists is kept with its photos, and the temporary directory lasts for the
    // whole run. Tests therefore use folder names of their own, so that their photo counts stay
    // right.
    QString makeFolder(const QString& name)
    {
        QDir(mDir.path()).mkpath(name);
        return QDir(mDir.path()).filePath(name);
    }

    // Groups are dropped by number, folder albums one by one through the keys recorded in
    // sLocalKeys. A test that caches a folder has to record its key, otherwise nothing here
    // removes that album by name.
    static void clearCache()
    {
        LinkCache* cache = LinkCache::instance();
        for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 11})
            cache->removeAlbumGroupFromCache(AlbumDataTypes::GroupType(group));
        for (const AlbumKey& key : std::as_const(sLocalKeys))
            cache->removeAlbumFromCache(key);
        sLocalKeys.clear();
    }

    // Filled by folderKey and also directly by albumRefreshResults, so despite its name it can
    // hold keys of service and favourites albums too.
    static inline QList<AlbumKey> sLocalKeys;

    // A folder album the cache knows, so that each test can drop it again.
    static AlbumKey folderKey(const QString& path)
    {
        AlbumKey key = keyOf(path, AlbumDataTypes::Local);
        sLocalKeys.append(key);
        return key;
    }

    QTemporaryDir mDir;
    // Owned by the test object: made in init and deleted in cleanup. PhotosManager is given the
    // same pointer in between.
    StandInLibrary* mLibrary = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Installed once for the whole run. init empties the log before each test, so a text
        // search sees only what was logged since then.
        qInstallMessageHandler(captureMessage);
        QVERIFY(mDir.isValid());
    }

    void init()
    {
        // A new library starts with its counters at 0 and does not hold readers, which lets tests
        // compare absolute read counts.
        mLibrary = new StandInLibrary;
        PhotosManager::setInstance(mLibrary);
        clearCache();
        // Worker threads can log as well, so the list is touched only under its mutex.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }

    void cleanup()
    {
        clearCache();
        // The instance pointer is taken back before the delete, so PhotosManager is not left with
        // a pointer to freed memory.
        PhotosManager::setInstance(nullptr);
        delete mLibrary;
        mLibrary = nullptr;
    }

    // The rows fix which text identifies a link: the address first, then the second id, then the
    // id. The last two rows compute the MD5 of the text that has to win, and the first shows that
    // a link with nothing set still gets a fixed digest.
    void uniqueIds_data()
    {
        QTest::addColumn<QString>("highRes");
        QTest::addColumn<QString>("alternateId");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("digest");
        QTest::newRow("nothing set") << QString() << QString() << QString() << "7bc3a60fbf38e98f6fef654afa26d270";
        QTest::newRow("only id") << QString() << QString() << "abc" << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("address wins over id")
            << "https://h/p.jpg" << QString() << "abc"
            << QString::fromLatin1(QCryptographicHash::hash("https://h/p.jpg", QCryptographicHash::Md5).toHex());
        QTest::newRow("second id before id")
            << QString() << "alt" << "abc"
            << QString::fromLatin1(QCryptographicHash::hash("alt", QCryptographicHash::Md5).toHex());
    }

    void uniqueIds()
    {
        QFETCH(QString, highRes);
        QFETCH(QString, alternateId);
        QFETCH(QString, id);
        QFETCH(QString, digest);
        LinkInformation link;
        link.highRes = QUrl(highRes);
        link.alternateId = alternateId;
        link.id = id;
        QCOMPARE(link.uniqueId(), digest);
        // A link that nobody measured has size -1 x -1 but file size 0, so the two unknowns are
        // marked differently.
        QCOMPARE(link.size, QSize(-1, -1));
        QCOMPARE(link.fileSize, qint64(0));
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("sign");
        QTest::newRow("numbers as numbers") << "img2" << "img10" << -1;
        // Equal here does not mean the same text: a01 and a1 compare as 0. Sorts over such names
        // need to be stable to give a repeatable order.
        QTest::newRow("leading zeros") << "a01" << "a1" << 0;
        QTest::newRow("text before number") << "b" << "a100" << 1;
        // The common x is followed by a number on one side and by text on the other, and the
        // number goes first.
        QTest::newRow("digit chunk against text chunk") << "x9" << "xa" << -1;
        // 12345678901 is larger than 2147483647, the highest 32-bit int, and the row expects such
        // a number to tie with 0.
        QTest::newRow("eleven digits count as zero") << "p12345678901" << "p0" << 0;
        QTest::newRow("non-empty after empty") << "a" << "" << 1;
        QTest::newRow("empty before non-empty") << "" << "a" << -1;
        // Null and empty are different cases: an empty name goes before "a", a null name ties with
        // it.
        QTest::newRow("null equals anything") << QString() << "a" << 0;
        // Digits of other scripts count as numbers too: 2 goes before 10. Compared character by
        // character the result would be the opposite, as the sign for 2 has a higher code than the
        // sign for 1.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("n\u0662") << QString::fromUtf8("n\u0661\u0660") << -1;
    }

    void naturalOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, sign);
        const int result = LinkInformationSorting::stringSort(first, second);
        // Only the sign is part of the contract, so any positive or negative result is reduced to
        // 1 or -1 first.
        QCOMPARE(result < 0 ? -1 : (result > 0 ? 1 : 0), sign);
    }

    void sortingByNameAndDate()
    {
        // The null name ties with the others, so where it ends up depends on where it starts; it
        // is first here and stays first. A10 has to follow a9, which needs numbers compared as
        // numbers and letters without regard to case.
        QList<LinkInformation> links{linkNamed(QString()), linkNamed(QStringLiteral("b")), linkNamed(QStringLiteral("")),
                                     linkNamed(QStringLiteral("A10")), linkNamed(QStringLiteral("a9"))};
        std::stable_sort(links.begin(), links.end(), LinkInformationSorting(AlbumDataTypes::NameAscending));
        QStringList names;
        for (const LinkInformation& link : std::as_const(links))
            names.append(link.name.isNull() ? QStringLiteral("<null>") : link.name);
        QCOMPARE(names, (QStringList{"<null>", "", "a9", "A10", "b"}));

        std::stable_sort(links.begin(), links.end(), LinkInformationSorting(AlbumDataTypes::NameDescending));
        QCOMPARE(links.first().name, QStringLiteral("b"));

        // The keyed sort the link cache uses orders as the comparator does, ties included.
        QList<LinkInformation> mixed;
        // Several of these names tie although their text differs, such as a01 with a1 and
        // p12345678901 with p0. Ties are where two sorting methods could drift apart.
        const QStringList tricky{"img10", "IMG2", "img2", "", "a01", "a1", "b", "a100", "x9", "xa", "p12345678901",
                                "p0", QString(), QString::fromUtf8("n\u0662"), QString::fromUtf8("n\u0661\u0660"),
                                "img2 copy", "img02", "Zed", "zed1"};
        for (int round = 0; round < 3; ++round) {
            for (const QString& name : tricky) {
                LinkInformation link = linkNamed(name);
                link.highRes = QUrl(QStringLiteral("file:///round%1/%2").arg(round).arg(mixed.size()));
                mixed.append(link);
            }
        }
        for (AlbumDataTypes::Sorting order : {AlbumDataTypes::NameAscending, AlbumDataTypes::NameDescending}) {
            QList<LinkInformation> expected = mixed;
            std::stable_sort(expected.begin(), expected.end(), LinkInformationSorting(order));
            QList<LinkInformation> keyed = mixed;
            LinkInformationSorting::sortLinks(&keyed, order);
            QStringList want;
            QStringList got;
            for (qsizetype i = 0; i < mixed.size(); ++i) {
                // The name alone would hide a swap between equal names, and a null name looks like
                // an empty one here; the address tells them apart.
                want.append(expected.at(i).name + QLatin1Char('|') + expected.at(i).highRes.toString());
                got.append(keyed.at(i).name + QLatin1Char('|') + keyed.at(i).highRes.toString());
            }
            QCOMPARE(got, want);
        }

        LinkInformation early = linkNamed(QStringLiteral("e"));
        early.creationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        LinkInformation late = linkNamed(QStringLiteral("l"));
        late.creationDate = QDateTime(QDate(2021, 1, 1), QTime(0, 0));
        QVERIFY(LinkInformationSorting(AlbumDataTypes::CreationDateAscending)(early, late));
        QVERIFY(LinkInformationSorting(AlbumDataTypes::CreationDateDescending)(late, early));
        // PhotosOrder does not put the earlier link ahead, in contrast to the ascending date order
        // above, so it is not a hidden sort by date.
        QVERIFY(!LinkInformationSorting(AlbumDataTypes::PhotosOrder)(early, late));
    }

    void albumIdentity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("lazy");
        QTest::addColumn<bool>("library");
        // The kinds are run through as numbers, so moving an entry of the enum to another value
        // can make a row fail. Kinds 0, 5, 7 and 10 load lazily, 8 and 9 belong to the photo
        // library.
        for (int type = 0; type <= 11; ++type)
            QTest::addRow("kind %d", type) << type << (type == 0 || type == 5 || type == 7 || type == 10)
                                           << (type == 8 || type == 9);
        // A number outside the enum has to answer false to both questions.
        QTest::newRow("out of range") << 42 << false << false;
    }

    void albumIdentity()
    {
        QFETCH(int, type);
        QFETCH(bool, lazy);
        QFETCH(bool, library);
        AlbumKey key = keyOf(QStringLiteral("k"), AlbumDataTypes::Type(type));
        QCOMPARE(key.isLazyLoadSource(), lazy);
        QCOMPARE(key.isApplePhotos(), library);

        // Name and size are only remembered facts about an album. They must stay out of comparison
        // and hash, or a key with an outdated size would no longer find its album in the cache.
        AlbumKey renamed = key;
        renamed.lastUsedName = QStringLiteral("other name");
        renamed.lastKnownSize = 7;
        QVERIFY(renamed == key);
        QCOMPARE(qHash(renamed), qHash(key));
        // Picks a kind that differs from the row's own: 6 for the row with kind 1, and 1 for the
        // others.
        AlbumKey otherKind = keyOf(QStringLiteral("k"), AlbumDataTypes::Type(type == 1 ? 6 : 1));
        QVERIFY(otherKind != key);
        // The hash covers the text alone. Two kinds with the same text share a hash value and are
        // told apart by the comparison only, which is allowed for hash keys.
        QCOMPARE(qHash(key), ::qHash(QStringLiteral("k"), 0));
    }

    void defaultsAndMetaTypes()
    {
        const AlbumKey key;
        // A key whose kind was never set counts as a Facebook album, so code that builds keys has
        // to set the kind.
        QCOMPARE(key.type, AlbumDataTypes::Facebook);
        QCOMPARE(key.lastKnownSize, 0);
        const LinkInformationsRefreshPayload payload;
        QCOMPARE(payload.filter, AlbumDataTypes::FilterAll);
        QCOMPARE(payload.sorting, AlbumDataTypes::NameAscending);

        AlbumDataTypes::registerMetaTypes();
        QByteArray bytes;
        {
            // The inner block ends the writing stream before the same bytes are opened for
            // reading.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << AlbumDataTypes::FilterLandscape << AlbumDataTypes::NameDescending;
        }
        QDataStream in(bytes);
        // Both variables start with values other than the ones written, so a read that changes
        // nothing fails the test.
        AlbumDataTypes::LinkFilter filter = AlbumDataTypes::FilterAll;
        AlbumDataTypes::Sorting sorting = AlbumDataTypes::NameAscending;
        in >> filter >> sorting;
        QCOMPARE(filter, AlbumDataTypes::FilterLandscape);
        QCOMPARE(sorting, AlbumDataTypes::NameDescending);
        // The settings store keeps the order as a variant.
        const QVariant stored = QVariant::fromValue(AlbumDataTypes::CreationDateDescending);
        QCOMPARE(stored.value<AlbumDataTypes::Sorting>(), AlbumDataTypes::CreationDateDescending);
        // Without an equality operator known to the meta-type system, two variants holding the
        // same link could not be compared by value.
        QVERIFY(QMetaType::fromType<LinkInformation>().isEqualityComparable());
    }

    // The rows hand over no links at all: an empty local folder stays out of the list, while
    // library and service albums are listed because their links may come later.
    void albumListEntries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("added");
        QTest::newRow("local folder") << int(AlbumDataTypes::Local) << false;
        QTest::newRow("photo library") << int(AlbumDataTypes::ApplePhotos) << true;
        QTest::newRow("paged service") << int(AlbumDataTypes::Facebook) << true;
    }

    void albumListEntries()
    {
        QFETCH(int, type);
        QFETCH(bool, added);
        AlbumLinksList list;
        // The return value tells whether links were added, not whether the album was listed; it is
        // false in all three rows although two of them list the album.
        QVERIFY(!list.apendAlbumAndLinks(keyOf(QStringLiteral("a"), AlbumDataTypes::Type(type)), {}, QStringLiteral("t")));
        QCOMPARE(list.getAlbums().size(), added ? 1 : 0);
        // The marker text shows that the token is left alone when the album is not in the list.
        QString token = QStringLiteral("unchanged");
        QCOMPARE(list.getNextPageToken(keyOf(QStringLiteral("a"), AlbumDataTypes::Type(type)), &token), added);
        QCOMPARE(token, added ? QStringLiteral("t") : QStringLiteral("unchanged"));
    }

    void albumListChanges()
    {
        AlbumLinksList list;
        const AlbumKey first = keyOf(QStringLiteral("f"), AlbumDataTypes::Facebook);
        const AlbumKey second = keyOf(QStringLiteral("/dir"), AlbumDataTypes::Local);
        QVERIFY(list.apendAlbumAndLinks(first, {linkNamed(QStringLiteral("p1"))}, QStringLiteral("page2")));
        QVERIFY(list.apendAlbumAndLinks(second, {linkNamed(QStringLiteral("x")), linkNamed(QStringLiteral("y"))}, QString()));
        AlbumKey stored;
        QVERIFY(list.getAlbum(second, &stored));
        // Size and cover come from the links handed over: two links, the first of which gives the
        // cover.
        QCOMPARE(stored.lastKnownSize, 2);
        QCOMPARE(stored.coverLink, linkNamed(QStringLiteral("x")).thumb);

        // A further page goes to the album, which moves to the end.
        list.appendLinks(first, {linkNamed(QStringLiteral("p2"))}, QString());
        QCOMPARE(list.getAlbums().last(), first);
        QList<LinkInformation> links;
        QVERIFY(list.getLinks(first, &links));
        QCOMPARE(links.size(), 2);
        // Starts non-empty to show that the last page replaces the old token "page2" with an empty
        // one.
        QString token = QStringLiteral("x");
        QVERIFY(list.getNextPageToken(first, &token));
        QVERIFY(token.isEmpty());

        // The favourites album sees every album's links.
        links.clear();
        QVERIFY(list.getLinks(keyOf(QString(), AlbumDataTypes::Favorites), &links));
        // Two links of the service album, p1 and p2, plus two of the folder, x and y.
        QCOMPARE(links.size(), 4);

        AlbumKey unknown = keyOf(QStringLiteral("nope"), AlbumDataTypes::Local);
        unknown.lastUsedName = QStringLiteral("asked");
        QVERIFY(!list.getAlbum(unknown, &stored));
        // For an unknown album the output becomes a copy of the key asked for. Only the return
        // value says whether the album was found.
        QCOMPARE(stored.lastUsedName, QStringLiteral("asked"));

        list.removeAlbumForType(AlbumDataTypes::Facebook);
        QCOMPARE(list.getAlbums(), QList<AlbumKey>{second});
        list.removeAlbum(second);
        QVERIFY(list.isEmpty());
    }

    void libraryAlbumReportsAskedSizeAndCover()
    {
        AlbumLinksList list;
        AlbumKey listed = keyOf(QStringLiteral("lib"), AlbumDataTypes::ApplePhotos);
        listed.lastKnownSize = -1;
        list.apendAlbumAndLinks(listed, {}, QString());
        AlbumKey asked = listed;
        asked.lastKnownSize = 12;
        asked.coverLink = QUrl(QStringLiteral("appleidentifier:cover"));
        AlbumKey out;
        QVERIFY(list.getAlbum(asked, &out));
        // The stored size is still -1, so the 12 and the cover of the asked key come back.
        QCOMPARE(out.lastKnownSize, 12);
        QCOMPARE(out.coverLink, asked.coverLink);

        // Loading the links sets size and cover from them.
        QVERIFY(list.loadLinks(listed, false));
        QVERIFY(list.getAlbum(listed, &out));
        // From now on the stored values count: two links were read, and the first one, lib-b,
        // gives the cover.
        QCOMPARE(out.lastKnownSize, 2);
        QCOMPARE(out.coverLink, linkNamed(QStringLiteral("lib-b")).thumb);
        // Links already loaded are not read again, so the counter stays at 1. Only the call with
        // true, the reload flag, brings it to 2.
        list.loadLinks(listed, false);
        QCOMPARE(mLibrary->linkReads.load(), 1);
        list.loadLinks(listed, true);
        QCOMPARE(mLibrary->linkReads.load(), 2);
    }

    void assetCounters()
    {
        AssetInformationList assets;
        assets.appendAsset(AssetInformation(AssetInformation::Image));
        assets.appendAsset(AssetInformation(AssetInformation::Text));
        assets.appendAsset(AssetInformation(AssetInformation::Link));
        // A link asset counts as an image: one Image and one Link make 2.
        QCOMPARE(assets.imageCount(), 2);
        QCOMPARE(assets.textCount(), 1);
        QVERIFY(assets.at(0).id() != assets.at(1).id());
        QVERIFY(assets.at(0).id().startsWith(QLatin1Char('{')));
    }

    void folderPhotos()
    {
        const QString folder = makeFolder(QStringLiteral("folder"));
        const QDateTime taken(QDate(2020, 1, 2), QTime(3, 4, 5));
        // Orientation 6 means the picture is shown turned by a quarter, so the stored 40 x 30 has
        // to be reported as 30 x 40.
        QVERIFY(!writeJpeg(QStringLiteral("folder/turned.jpg"), QSize(40, 30), 6, taken).isEmpty());
        // The doubled ending is deliberate: the link's name has to come out as "holiday", with
        // both endings removed.
        QVERIFY(!writeJpeg(QStringLiteral("folder/holiday.jpg.jpg"), QSize(20, 10)).isEmpty());
        const QString whole = writeJpeg(QStringLiteral("folder/whole.jpg"), QSize(16, 16), 1, taken);
        // The first 30 bytes of a good photo become cut.jpg, which starts like a JPEG but has no
        // picture in it. The whole photo is then removed, so that it does not count as a fourth
        // link.
        const QByteArray bytes = fileBytes(whole);
        QVERIFY(writeBytes(QDir(folder).filePath(QStringLiteral("cut.jpg")), bytes.left(30)));
        QFile::remove(whole);
        QVERIFY(writeBytes(QDir(folder).filePath(QStringLiteral("notes.txt")), "no photo"));

        // Called directly and not through an album, so there is no key to record for clearing.
        const QList<LinkInformation> links = LinkCache::readFolder(folder);
        // The text has to match the logged message letter for letter, its spelling included.
        QVERIFY(logLinesWithText(QStringLiteral("Could not load exif infromations from ")
                                 + QDir(folder).filePath(QStringLiteral("cut.jpg"))));
        // A photo that simply has no EXIF block is no damage.
        QVERIFY(!logLinesWithText(QStringLiteral("holiday")));
        // turned, holiday and cut; the text file is left out.
        QCOMPARE(links.size(), 3);
        // Looked up by name, so the test does not depend on the order in which the folder is
        // listed.
        QHash<QString, LinkInformation> byName;
        for (const LinkInformation& link : links)
            byName.insert(link.name, link);
        QVERIFY2(byName.contains(QStringLiteral("holiday")), qPrintable(byName.keys().join(',')));
        QVERIFY(byName.contains(QStringLiteral("cut")));

        const LinkInformation turned = byName.value(QStringLiteral("turned"));
        QCOMPARE(turned.size, QSize(30, 40));
        QCOMPARE(turned.creationDate, taken);
        QCOMPARE(turned.highRes, QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("turned.jpg"))));
        QCOMPARE(turned.thumb, turned.highRes);
        QCOMPARE(turned.albumId, folder);
        QCOMPARE(turned.fileSize, QFileInfo(turned.highRes.toLocalFile()).size());
        QVERIFY(turned.modificationDate.isValid());
        QCOMPARE(byName.value(QStringLiteral("holiday")).size, QSize(20, 10));
        // Nothing readable in the cut file: listed, size unknown, date from the file system.
        QCOMPARE(byName.value(QStringLiteral("cut")).size, QSize(-1, -1));
        QVERIFY(byName.value(QStringLiteral("cut")).creationDate.isValid());
    }

    // 1 stands for success in the other tests. Here 2 means that the album is not available, and 3
    // to 6 tell which service has no login or session.
    void albumRefreshResults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("missing folder") << int(AlbumDataTypes::Local) << mDir.filePath(QStringLiteral("absent")) << 2;
        // The temporary directory itself counts as a folder without photos only because tests put
        // their photos in subfolders. A JPEG written straight into it would break this row.
        QTest::newRow("folder without photos") << int(AlbumDataTypes::Dropbox) << mDir.path() << 2;
        QTest::newRow("favourites album") << int(AlbumDataTypes::Favorites) << QString() << 2;
        QTest::newRow("Facebook logged out") << int(AlbumDataTypes::Facebook) << "fb-1" << 3;
        QTest::newRow("Instagram logged out") << int(AlbumDataTypes::Instagram) << "me" << 4;
        QTest::newRow("Flickr logged out") << int(AlbumDataTypes::Flickr) << "set-1" << 5;
        QTest::newRow("picker without session") << int(AlbumDataTypes::GooglePhotos) << "picked" << 6;
    }

    void albumRefreshResults()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(int, result);
        const AlbumKey album = keyOf(key, AlbumDataTypes::Type(type));
        // Recorded whatever its kind, so that clearCache drops this key as well.
        sLocalKeys.append(album);
        AlbumKey out;
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString(), &out), result);
        // A failed refresh must not leave an empty group behind that later counts as cached; the
        // row with the Dropbox kind is the one that puts this to the test.
        QVERIFY(!LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupDropbox));
        QList<LinkInformation> links;
        LinkCache::instance()->appendLinks(album, AlbumDataTypes::FilterAll, AlbumDataTypes::NameAscending, {}, {},
                                           false, &links);
        QVERIFY(links.isEmpty());
    }

    void folderAlbumIsReadOnce()
    {
        const QString folder = makeFolder(QStringLiteral("once"));
        QVERIFY(!writeJpeg(QStringLiteral("once/a.jpg"), QSize(8, 8)).isEmpty());
        const AlbumKey album = folderKey(folder);
        LinkCache* cache = LinkCache::instance();
        // Asked with false, the cache answers null as long as it has no mutex for the album. The
        // first refresh below creates it.
        QCOMPARE(cache->mutex(album, false), nullptr);
        AlbumKey out;
        QCOMPARE(cache->refreshAlbum(album, false, QString(), &out), 1);
        QVERIFY(cache->mutex(album, false));
        QCOMPARE(out.lastKnownSize, 1);
        QCOMPARE(out.coverLink, QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("a.jpg"))));

        // Cached: neither a second refresh nor a page token reads the folder again.
        QVERIFY(!writeJpeg(QStringLiteral("once/b.jpg"), QSize(8, 8)).isEmpty());
        // b.jpg is on disk by now, yet the answer comes from the cache. The query below still
        // finds one link.
        QCOMPARE(cache->refreshAlbum(album, false, QString()), 1);
        QCOMPARE(cache->refreshAlbum(album, false, QStringLiteral("page-2")), 1);
        QList<LinkInformation> links;
        cache->appendLinks(album, AlbumDataTypes::FilterAll, AlbumDataTypes::NameAscending, {}, {}, false, &links);
        QCOMPARE(links.size(), 1);
        // Local folders never count as a cached group.
        QVERIFY(!cache->cachedAlbumGroups(AlbumDataTypes::GroupLocal));

        // The reload flag is what makes the cache look at the folder again, and now both photos
        // are counted.
        QCOMPARE(cache->refreshAlbum(album, true, QString(), &out), 1);
        QCOMPARE(out.lastKnownSize, 2);
        cache->removeAlbumFromCache(album);
        QVERIFY(!cache->cachedAlbumGroups(AlbumDataTypes::GroupLocal));
        links.clear();
        // A query does not read the folder itself: after the removal it finds nothing, although
        // both files are still there.
        cache->appendLinks(album, AlbumDataTypes::FilterAll, AlbumDataTypes::NameAscending, {}, {}, false, &links);
        QVERIFY(links.isEmpty());
    }

    void libraryGroups()
    {
        LinkCache* cache = LinkCache::instance();
        // Service groups read nothing; they answer what is cached.
        QVERIFY(!cache->refreshAlbumGroup(AlbumDataTypes::GroupFacebook, false));
        QCOMPARE(mLibrary->libraryReads.load(), 0);

        QList<AlbumKey> albums;
        QVERIFY(cache->refreshAlbumGroup(AlbumDataTypes::GroupPhotos, false, &albums));
        QCOMPARE(albums.size(), 2);
        // The second call without reload is answered from the cache, so the library counter stays
        // at 1.
        QVERIFY(cache->refreshAlbumGroup(AlbumDataTypes::GroupPhotos, false));
        QCOMPARE(mLibrary->libraryReads.load(), 1);

        // A library album's refresh reads its links; removing one album drops the library.
        AlbumKey out;
        QCOMPARE(cache->refreshAlbum(albums.first(), false, QString(), &out), 1);
        QList<LinkInformation> links;
        // Starts non-empty to show that the query clears the token when no further page exists.
        QString token = QStringLiteral("stale");
        cache->refreshLinkInformations({albums.first()}, AlbumDataTypes::FilterAll, AlbumDataTypes::PhotosOrder, {}, {},
                                       false, &token, &links);
        QCOMPARE(links.size(), 2);
        // PhotosOrder keeps the order of the library, in which -b precedes -a.
        QCOMPARE(links.first().name, QStringLiteral("album-1-b"));
        QVERIFY(token.isEmpty());
        cache->refreshAlbumGroup(AlbumDataTypes::GroupPhotosUser, false);
        QVERIFY(cache->cachedAlbumGroups(AlbumDataTypes::GroupPhotosUser));
        // The library groups are dropped together: removing one album also takes the user albums
        // out of the cache.
        cache->removeAlbumFromCache(albums.first());
        QVERIFY(!cache->cachedAlbumGroups(AlbumDataTypes::GroupPhotos));
        QVERIFY(!cache->cachedAlbumGroups(AlbumDataTypes::GroupPhotosUser));

        // An album the library no longer has is not available after the library was read again.
        mLibrary->albums = {QStringLiteral("album-2")};
        QCOMPARE(cache->refreshAlbum(albums.first(), true, QString()), 2);
        // album-2 was in the library when it was read again, so no further reload is needed.
        QCOMPARE(cache->refreshAlbum(albums.last(), false, QString()), 1);
    }

    void ensureAlbumsReadsEachLibraryOnce()
    {
        const QList<AlbumKey> keys{keyOf(QStringLiteral("roll"), AlbumDataTypes::IPhotoEvent),
                                   keyOf(QStringLiteral("trip"), AlbumDataTypes::IPhotoAlbum),
                                   keyOf(QStringLiteral("other"), AlbumDataTypes::IPhotoAlbum),
                                   keyOf(QStringLiteral("album-1"), AlbumDataTypes::ApplePhotos),
                                   keyOf(QStringLiteral("album-2"), AlbumDataTypes::ApplePhotosOld)};
        // Five keys with reload set lead to three reads. The roll and both iPhoto albums share one
        // call, and the two kinds of library key share one read of the library and one of the user
        // albums.
        LinkCache::instance()->ensureAlbums(keys, true, QString());
        QCOMPARE(mLibrary->iPhotoReads.load(), 1);
        QCOMPARE(mLibrary->libraryReads.load(), 1);
        QCOMPARE(mLibrary->userReads.load(), 1);
        QList<AlbumKey> iPhoto;
        QVERIFY(LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupIPhoto, &iPhoto));
        // Only roll and trip are there; asking for "other", which the library does not have, adds
        // no entry.
        QCOMPARE(iPhoto.size(), 2);
    }

    // The expected names are in alphabetical order because the test sorts what passed before it
    // compares.
    void linkFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("albumType");
        QTest::addColumn<QStringList>("usedNames");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("all") << int(AlbumDataTypes::FilterAll) << 1 << none << QStringList{"flat", "square", "tall", "unknown"};
        QTest::newRow("landscape") << int(AlbumDataTypes::FilterLandscape) << 1 << none << QStringList{"flat"};
        // The link of unknown size has two equal sides of -1 and still must not count as square.
        QTest::newRow("square") << int(AlbumDataTypes::FilterSquare) << 1 << none << QStringList{"square"};
        QTest::newRow("portrait") << int(AlbumDataTypes::FilterPortrait) << 1 << none << QStringList{"tall"};
        // With no photo used, this filter lets everything through, while the one for used photos
        // in the next row lets nothing through.
        QTest::newRow("unused, nothing used") << int(AlbumDataTypes::FilterUnused) << 1 << none
                                             << QStringList{"flat", "square", "tall", "unknown"};
        QTest::newRow("used, nothing used") << int(AlbumDataTypes::FilterUsed) << 1 << none << QStringList{};
        QTest::newRow("used") << int(AlbumDataTypes::FilterUsed) << 1 << QStringList{"tall"} << QStringList{"tall"};
        QTest::newRow("unused") << int(AlbumDataTypes::FilterUnused) << 1 << QStringList{"tall"}
                                << QStringList{"flat", "square", "unknown"};
        QTest::newRow("favourites") << int(AlbumDataTypes::FilterFavorites) << 1 << none << QStringList{"square"};
    }

    void linkFilters()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, usedNames);
        QFETCH(QStringList, expected);
        const QList<LinkInformation> links{linkNamed(QStringLiteral("tall"), QSize(1000, 2000)),
                                           linkNamed(QStringLiteral("flat"), QSize(2000, 1000)),
                                           linkNamed(QStringLiteral("square"), QSize(500, 500)),
                                           linkNamed(QStringLiteral("unknown"))};
        // The filter knows photos by unique id, not by name, so the names of the row are
        // translated first.
        QSet<QString> used;
        for (const LinkInformation& link : links) {
            if (usedNames.contains(link.name))
                used.insert(link.uniqueId());
        }
        // The favourite is the link at index 2, the square one, so reordering the list above
        // changes the expected result.
        const QSet<QString> favourites{links.at(2).uniqueId()};
        QStringList passed;
        for (const LinkInformation& link : links) {
            if (LinkCache::passesFilter(link, AlbumDataTypes::LinkFilter(filter), false, used, favourites))
                passed.append(link.name);
        }
        passed.sort();
        QCOMPARE(passed, expected);
    }

    // With the flag set, used photos are matched by the service's own id, 4711, and no longer by
    // the unique id. Favourites keep using the unique id either way, and the last two checks guard
    // that difference.
    void serviceIdsForFlickrUse()
    {
        LinkInformation photo = linkNamed(QStringLiteral("f"));
        photo.id = QStringLiteral("4711");
        QVERIFY(LinkCache::passesFilter(photo, AlbumDataTypes::FilterUsed, true, {QStringLiteral("4711")}, {}));
        QVERIFY(!LinkCache::passesFilter(photo, AlbumDataTypes::FilterUsed, true, {photo.uniqueId()}, {}));
        QVERIFY(LinkCache::passesFilter(photo, AlbumDataTypes::FilterFavorites, true, {}, {photo.uniqueId()}));
        QVERIFY(!LinkCache::passesFilter(photo, AlbumDataTypes::FilterFavorites, true, {}, {QStringLiteral("4711")}));
    }

    void favouritesAcrossAlbumsSortedAsOne()
    {
        const QString one = makeFolder(QStringLiteral("fav1"));
        const QString two = makeFolder(QStringLiteral("fav2"));
        QVERIFY(!writeJpeg(QStringLiteral("fav1/img10.jpg"), QSize(8, 8)).isEmpty());
        QVERIFY(!writeJpeg(QStringLiteral("fav1/img3.jpg"), QSize(8, 8)).isEmpty());
        QVERIFY(!writeJpeg(QStringLiteral("fav2/img2.jpg"), QSize(8, 8)).isEmpty());
        const QList<AlbumKey> keys{folderKey(one), folderKey(two)};
        QList<LinkInformation> all;
        QString token;
        LinkCache* cache = LinkCache::instance();
        QVERIFY(cache->refreshLinkInformations(keys, AlbumDataTypes::FilterAll, AlbumDataTypes::NameDescending, {}, {},
                                               false, &token, &all));
        // Each album sorted on its own, in the order of the albums.
        QStringList order;
        for (const LinkInformation& link : std::as_const(all))
            order.append(link.name);
        QCOMPARE(order, (QStringList{"img10", "img3", "img2"}));
        QSet<QString> favourites;
        for (const LinkInformation& link : std::as_const(all))
            favourites.insert(link.uniqueId());
        QList<LinkInformation> favouriteLinks;
        // A favourites key has no text of its own and collects matching links from the cached
        // albums, here both folders. Sorting each album separately would give img3, img10, img2,
        // so the expected order proves one sort over all of them.
        cache->appendLinks(keyOf(QString(), AlbumDataTypes::Favorites), AlbumDataTypes::FilterFavorites,
                           AlbumDataTypes::NameAscending, {}, favourites, false, &favouriteLinks);
        QStringList names;
        for (const LinkInformation& link : std::as_const(favouriteLinks))
            names.append(link.name);
        QCOMPARE(names, (QStringList{"img2", "img3", "img10"}));
    }

    void oneAlbumRefreshedOneAtATime()
    {
        mLibrary->holdReaders = true;
        const AlbumKey album = keyOf(QStringLiteral("album-1"), AlbumDataTypes::ApplePhotos);
        // Both refreshes ask for a reload, so the second cannot be satisfied by what the first one
        // read. Each has to enter the library itself.
        QFuture<int> first = QtConcurrent::run([album] { return LinkCache::instance()->refreshAlbum(album, true, QString()); });
        QFuture<int> second = QtConcurrent::run([album] { return LinkCache::instance()->refreshAlbum(album, true, QString()); });
        // Continues only when one refresh is inside the library and held there. The time limit
        // turns a refresh that never gets there into a failure.
        QVERIFY(mLibrary->entered.tryAcquire(1, 5000));

        // Meanwhile a folder refreshes: the cache itself is not held while the library is read.
        const QString folder = makeFolder(QStringLiteral("meanwhile"));
        QVERIFY(!writeJpeg(QStringLiteral("meanwhile/m.jpg"), QSize(8, 8)).isEmpty());
        const AlbumKey other = folderKey(folder);
        QFuture<int> folderRefresh = QtConcurrent::run([other] { return LinkCache::instance()->refreshAlbum(other, false, QString()); });
        // Returns while the gate is still shut. If the cache were locked during a library read,
        // this wait would not end.
        folderRefresh.waitForFinished();
        QCOMPARE(folderRefresh.result(), 1);
        // One refresh is held in the library and the other has not entered it.
        QCOMPARE(mLibrary->inside.load(), 1);

        // One permit for each of the two refreshes; with a single one the second would stay at the
        // gate.
        mLibrary->gate.release(2);
        first.waitForFinished();
        second.waitForFinished();
        QCOMPARE(first.result(), 1);
        QCOMPARE(second.result(), 1);
        // Together with the next check this shows that both refreshes did read the library, but
        // one after the other.
        QCOMPARE(mLibrary->maxInside.load(), 1);
        QCOMPARE(mLibrary->libraryReads.load(), 2);
    }

    void removalAndRefreshDoNotDeadlock()
    {
        const AlbumKey album = keyOf(QStringLiteral("album-1"), AlbumDataTypes::ApplePhotos);
        std::atomic_bool done{false};
        // The worker refreshes a group and an album while the main thread removes the same two, so
        // their locks are taken from both sides at once. Results are ignored, as a removal may
        // come between any two steps.
        QFuture<void> worker = QtConcurrent::run([&done, album] {
            for (int round = 0; round < 60; ++round) {
                LinkCache::instance()->refreshAlbumGroup(AlbumDataTypes::GroupPhotos, true);
                LinkCache::instance()->refreshAlbum(album, false, QString());
            }
            done = true;
        });
        for (int round = 0; round < 60; ++round) {
            LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupPhotos);
            LinkCache::instance()->removeAlbumFromCache(album);
            LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupPhotos);
        }
        // Polls a flag with a time limit, because waiting on the future straight away would hang
        // the run if the threads had locked each other out.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 20000);
        // The worker holds a reference to done, so it has to be over before the function is left.
        worker.waitForFinished();
    }

    void runnersAnswerOnceOnTheGuiThread()
    {
        const QString folder = makeFolder(QStringLiteral("async"));
        QVERIFY(!writeJpeg(QStringLiteral("async/b.jpg"), QSize(8, 6)).isEmpty());
        QVERIFY(!writeJpeg(QStringLiteral("async/a.jpg"), QSize(6, 8)).isEmpty());
        auto project = std::make_unique<Project>();
        Receiver receiver;

        AlbumRefreshPayload album(&receiver, SLOT(onAlbum(AlbumRefreshPayload)));
        album.albumKey = folderKey(folder);
        // Set after the key was recorded, which does no harm: the name takes no part in comparing
        // keys, so the recorded one still matches.
        album.albumKey.lastUsedName = QStringLiteral("given");
        LinkCache::refreshAlbumAsync(project.get(), album);

        AlbumRefreshPayload facebook(&receiver, SLOT(onAlbum(AlbumRefreshPayload)));
        facebook.albumKey = keyOf(QStringLiteral("fb"), AlbumDataTypes::Facebook);
        LinkCache::refreshAlbumAsync(project.get(), facebook);

        AlbumGroupTypeRefreshPayload group(&receiver, SLOT(onGroup(AlbumGroupTypeRefreshPayload)));
        group.groupType = AlbumDataTypes::GroupPhotos;
        LinkCache::refreshAlbumGroupAsync(project.get(), group);

        LinkInformationsRefreshPayload links(&receiver, SLOT(onLinks(LinkInformationsRefreshPayload)));
        // Asks for the same folder as the first refresh while that may still run, so either of
        // them can be the first to read it.
        links.albums = {album.albumKey};
        // a.jpg is 6 x 8 and b.jpg 8 x 6, so exactly one link, "a", passes.
        links.filter = AlbumDataTypes::FilterPortrait;
        links.nextPage = true;
        LinkCache::refreshLinkInformationsAsync(project.get(), links);

        // Nobody listens to this one; it still fills the cache.
        LinkInformationsRefreshPayload silent;
        silent.albums = {keyOf(QStringLiteral("album-2"), AlbumDataTypes::ApplePhotos)};
        LinkCache::refreshLinkInformationsAsync(project.get(), silent);

        QTRY_VERIFY_WITH_TIMEOUT(receiver.albums.size() == 2 && receiver.groups.size() == 1 && receiver.links.size() == 1,
                                 20000);
        // The refresh without a listener sends nothing to wait for, so its end shows only in the
        // project's list of runners.
        QTRY_VERIFY_WITH_TIMEOUT(project->watcher()->runners().isEmpty(), 20000);
        // Gives a surplus answer time to arrive; the counts are then checked once more to show
        // that each request was answered only once.
        QTest::qWait(50);
        QCOMPARE(receiver.albums.size(), 2);
        QCOMPARE(receiver.links.size(), 1);
        QVERIFY(receiver.allOnGuiThread);

        // The order of the answers is not fixed, so they are told apart by kind.
        for (const AlbumRefreshPayload& answer : std::as_const(receiver.albums)) {
            if (answer.albumKey.type == AlbumDataTypes::Local) {
                QVERIFY(answer.success());
                // albumKey comes back as it was sent, name included, while refreshedKey carries
                // what the cache found out.
                QCOMPARE(answer.albumKey.lastUsedName, QStringLiteral("given"));
                QCOMPARE(answer.refreshedKey.lastKnownSize, 2);
            } else {
                QCOMPARE(answer.result, 3);
                QVERIFY(!answer.success());
            }
        }
        QVERIFY(receiver.groups.first().success());
        QCOMPARE(receiver.groups.first().albums.size(), 2);
        const LinkInformationsRefreshPayload& answer = receiver.links.first();
        QVERIFY(answer.success());
        QVERIFY(answer.nextPage);
        QCOMPARE(answer.filter, AlbumDataTypes::FilterPortrait);
        QCOMPARE(answer.links.size(), 1);
        QCOMPARE(answer.links.first().name, QStringLiteral("a"));
        // The message ends with the number of the album's kind, which is 1 for a local folder.
        QVERIFY(logLinesWithText(QStringLiteral("Start refreshing Album with key ") + folder + QStringLiteral(" type 1")));
        QVERIFY(logLinesWithText(QStringLiteral("Finished refreshing Album with key ") + folder + QStringLiteral(" type 1")));

        // The unheard refresh read the library album's links.
        QVERIFY(mLibrary->linkReads.load() >= 1);
    }

    void closedDocumentGetsNoAnswer()
    {
        mLibrary->holdReaders = true;
        auto project = std::make_unique<Project>();
        Receiver receiver;
        AlbumRefreshPayload album(&receiver, SLOT(onAlbum(AlbumRefreshPayload)));
        album.albumKey = keyOf(QStringLiteral("album-1"), AlbumDataTypes::ApplePhotos);
        // Forces a read of the library, so the job is certain to stop at the gate.
        album.reload = true;
        LinkCache::refreshAlbumAsync(project.get(), album);
        // The project may only be closed once the job is inside the library; closed earlier, the
        // test could miss the case it is about.
        QVERIFY(mLibrary->entered.tryAcquire(1, 5000));
        // The document waits for its running job; the library answers a little later.
        std::thread opener([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            mLibrary->gate.release();
        });
        project.reset();
        opener.join();
        // Runs the event loop, so an answer still queued for the receiver would be delivered and
        // noticed.
        QTest::qWait(100);
        QVERIFY(receiver.albums.isEmpty());
        // The read was finished even though nobody was told, and its result stays in the cache.
        QVERIFY(LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupPhotos));
    }

private:
    // True if at least one logged line contains the text, anywhere in the line. The lock is needed
    // because jobs may log while the test searches.
    static bool logLinesWithText(const QString& text)
    {
        QMutexLocker locker(&sLogMutex);
        return !sLog.filter(text).isEmpty();
    }
};

// The moc output is included after this because Receiver and TestLinkCache declare Q_OBJECT in a
// source file and not in a header.
QTEST_MAIN(TestLinkCache)
#include "tst_linkcache.moc"
