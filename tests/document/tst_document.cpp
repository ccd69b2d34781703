/*
 * Exercises documents kept in SQLite container files from creation through save, save-as and
 * reopening to recovery from a backup, along with limits on XML nesting, album lists, thumbnails
 * and the signals of the document manager. Tests build containers with writePack or writePackData,
 * tamper with them through runSql, open them with Document::createFromFile and compare file
 * digests and backup counts before and after. main has two further modes in which the executable
 * opens a single file as a child process, for a run under other deployment settings or another
 * user. The slot that expects no document manager has to be declared first, because Qt Test runs
 * slots in declaration order and later ones create the manager.
 */
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "images/ImageHelper.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "online/HolidayListLoader.h"
#include "online/ProductUpdate.h"
#include "platform/DeploymentSettings.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUndoStack>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <memory>

#include <unistd.h>

namespace {

// Marks a step of the stored history that is not a readable document.
const QString kCorrupt = QStringLiteral("#corrupt");

// Runs SQL on a container file through a connection of its own, as another program would.
QVariant runSql(const QString &path, const QString &sql)
{
    // Stays an invalid QVariant when the statement fails or yields no row, as an update or a
    // create trigger does; toInt() then gives 0 and toString() an empty string.
    QVariant result;
    const QString name = QStringLiteral("tst_document_external");
    {
        // The connection and its query live in a scope of their own, because removeDatabase below
        // must find no object still using the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                result = query.value(0);
            else if (query.lastError().isValid())
                qWarning() << "external SQL failed:" << sql << query.lastError().text();
        }
        db.close();
    }
    // Dropping the name lets the next call register a connection under the same one.
    QSqlDatabase::removeDatabase(name);
    return result;
}

// A theme-pack container at path whose stored history is the given versions, in order; kCorrupt
// stores bytes that do not parse. Each step is one save, so one backup.
bool writePack(const QString &path, const QStringList &history)
{
    // The container is created first and then placed at path by copyOpen, so the saves below land
    // in the file the caller asked for. It is closed when this object goes out of scope, before
    // the caller touches the file.
    DbFile file;
    QString error;
    if (!file.create(DbFile::DocumentTypeThemePack, &error) || !file.copyOpen(path, &error)) {
        qWarning() << "cannot prepare" << path << error;
        return false;
    }
    // One id for the whole history, so the steps become successive versions of one document rather
    // than several documents.
    const QString id = createGuid(false);
    for (const QString &step : history) {
        // The text breaks off inside an attribute value, so it is not well-formed XML. A kCorrupt
        // step stores it as it stands; other steps hand the buffer to saveToData first.
        QByteArray data("<ThemePack version=\"9");
        if (step != kCorrupt) {
            ThemePack pack;
            pack.setVersion(Version(step));
            pack.saveToData(data, Storable::SaveModeDocument);
        }
        if (!file.setDocumentData(id, DbFile::DocumentTypeThemePack, data))
            return false;
    }
    return true;
}

// A theme pack whose stored history is the given document texts, in order, one save each.
bool writePackData(const QString &path, const QList<QByteArray> &history)
{
    // Differs from writePack in that the bytes are stored untouched, which allows texts that
    // ThemePack itself would not write.
    DbFile file;
    QString error;
    if (!file.create(DbFile::DocumentTypeThemePack, &error) || !file.copyOpen(path, &error)) {
        qWarning() << "cannot prepare" << path << error;
        return false;
    }
    const QString id = createGuid(false);
    for (const QByteArray &data : history) {
        if (!file.setDocumentData(id, DbFile::DocumentTypeThemePack, data))
            return false;
    }
    return true;
}

// A theme pack document whose root holds elements nested to the given depth (the root counts).
QByteArray nestedPack(int depth)
{
    // With depth 3 the result is the root around <a><a></a></a>; with depth 1 the loops add
    // nothing and the root stands alone.
    QByteArray data("<?xml version=\"1.0\"?><!DOCTYPE Storable><ThemePack version=\"4.5\">");
    // Each level below the root costs 7 bytes, 3 for its start tag and 4 for its end tag; the
    // extra 100 covers the prolog and the root's own tags.
    data.reserve(depth * 7 + 100);
    for (int i = 1; i < depth; ++i)
        data += "<a>";
    for (int i = 1; i < depth; ++i)
        data += "</a>";
    data += "</ThemePack>";
    return data;
}

// Equal digests before and after a step show that the step left the file's content alone.
QString fileDigest(const QString &path)
{
    return md5hashForFile(path);
}

// A failed query also comes out as 0. The counts expected in these tests are 1 or more, so such a
// failure cannot pass for a match.
int backupCount(const QString &path)
{
    return runSql(path, QStringLiteral("select count(*) from document_backup")).toInt();
}

} // namespace

// One object runs the whole list of slots, so the temporary folder and the process-wide
// DocumentManager carry over from slot to slot. A new test should use file names of its own and
// leave the manager without a dangling active project.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: no test before it has made the document manager.
    void dirtyingBuildsNoManagerOrWindow();
    void newDocumentIsNamedAndDirty_data();
    void newDocumentIsNamedAndDirty();
    void openingRecoversFromBackup_data();
    void openingRecoversFromBackup();
    void openingRefusesWhatIsNoDocument();
    void failedOpenLeavesTheFileAsItWas();
    void unreadableRowIsKeptAtTheNextSave();
    void deeplyNestedDocumentsAreRefusedAtOnce_data();
    void deeplyNestedDocumentsAreRefusedAtOnce();
    void deeplyNestedOutsideXmlIsRefused_data();
    void deeplyNestedOutsideXmlIsRefused();
    void nestingIsCountedAsTheParserSeesIt_data();
    void nestingIsCountedAsTheParserSeesIt();
    void nestingCheckAgreesWithTheParserOnMixedMarkup();
    void saveFailureKeepsTheDirtyFlag_data();
    void saveFailureKeepsTheDirtyFlag();
    void saveAsFailureKeepsTheDocumentWhereItWas();
    void saveAsIntoAFolderThatFillsUpSaysWhy();
    void leftoversOfACutOffSaveAs_data();
    void leftoversOfACutOffSaveAs();
    void dirtyFlagTellsTheControllerOnChangesOnly();
    void activeProjectIsAnnouncedOncePerChange();
    void albumKeys();
    void thumbnail_data();
    void thumbnail();
    void nameWithSaveFlags();

private:
    // The user's files live outside the temporary folder, where new documents are kept.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_document-XXXXXX")};
    // Only composes a name and creates nothing, so a test may also use it for a file that must not
    // exist.
    QString path(const QString &name) const { return mDir.filePath(name); }
};

void TestDocument::newDocumentIsNamedAndDirty_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("savedName");

    QTest::newRow("theme pack") << false << "Winter";
    QTest::newRow("project") << true << "Holiday";
}

// Takes one document from creation through save-as to reopening, once as a theme pack and once as
// a project, and checks name, id, type and dirty flag on the way.
void TestDocument::newDocumentIsNamedAndDirty()
{
    QFETCH(bool, project);
    QFETCH(QString, savedName);

    std::unique_ptr<Document> document;
    QString error;
    if (project) {
        // A project is made for a product; a document without one is not opened again.
        ProductManager::instance()->loadProducts();
        Product *book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QVERIFY(book);
        // The unique_ptr takes over the raw pointer; a null result carries its reason in error.
        document.reset(Project::projectFromProduct(book, true, &error));
        QVERIFY2(document, qPrintable(error));
    } else {
        document = std::make_unique<ThemePack>();
        QVERIFY2(document->createFile(&error), qPrintable(error));
    }
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(document->documentId()).hasMatch());
    // A new document is dirty before anyone edits it, since nothing of it has been saved in a file
    // of the user's.
    QVERIFY(document->isDirty());
    QCOMPARE(document->dbFile()->documentType(),
             project ? DbFile::DocumentTypeProject : DbFile::DocumentTypeThemePack);
    if (!project)
        QCOMPARE(document->documentName(), QStringLiteral("New ThemePack"));

    // Saved in a file of the user's, the document is named after the file and clean.
    const QString target = path(savedName + QStringLiteral(".v2.") + (project ? "tsv" : "themepack"));
    QVERIFY2(document->saveAs(target, &error), qPrintable(error));
    // The name ends at the first dot of the file name: Winter.v2.themepack gives Winter, not
    // Winter.v2.
    QCOMPARE(document->documentName(), savedName);
    QVERIFY(!document->isDirty());
    QCOMPARE(document->dbFile()->filePath(), target);

    // The id is copied before the document is destroyed, and the document is destroyed before the
    // file is opened again, so the values checked below come from the file.
    const QString id = document->documentId();
    document.reset();
    QString openError;
    std::unique_ptr<Document> reopened(Document::createFromFile(target, &openError));
    QVERIFY2(reopened, qPrintable(openError));
    QCOMPARE(reopened->documentId(), id);
    QCOMPARE(reopened->documentName(), savedName);
    QVERIFY(!reopened->isDirty());
    // Exactly one of the two conversions may succeed, which shows that createFromFile chose the
    // class from the container's content.
    QCOMPARE(Document::toProject(reopened.get()) != nullptr, project);
    QCOMPARE(Document::toThemePack(reopened.get()) != nullptr, !project);
}

void TestDocument::openingRecoversFromBackup_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("backupsAfter");

    // Each step of a history leaves one backup, so the last column equals the length of the
    // history: two saves give 2, whether or not they can be read.
    QTest::newRow("readable document") << QStringList{"1.0", "2.0"} << true << "2.0" << false << 2;
    // The newest backup is a copy of the corrupt save and no help. Recovery has to pass over it
    // and take the next older one, 2.0.
    QTest::newRow("corrupt document, good backup before it")
        << QStringList{"1.0", "2.0", kCorrupt} << true << "2.0" << true << 3;
    // Here two backups in a row are unreadable, so the search must go on until it reaches 1.0.
    QTest::newRow("corrupt document, newest readable backup is the oldest")
        << QStringList{"1.0", kCorrupt, kCorrupt} << true << "1.0" << true << 3;
    QTest::newRow("corrupt document and backups") << QStringList{kCorrupt, kCorrupt} << false << "" << false << 2;
    // The only backup is a copy of the corrupt save itself, so nothing is left to recover from.
    QTest::newRow("corrupt document, no older backup") << QStringList{kCorrupt} << false << "" << false << 1;
}

void TestDocument::openingRecoversFromBackup()
{
    QFETCH(QStringList, history);
    QFETCH(bool, opens);
    QFETCH(QString, version);
    QFETCH(bool, restored);
    QFETCH(int, backupsAfter);

    // The row's tag names the file, so each row works on a fresh container.
    const QString file = path(QStringLiteral("%1.themepack").arg(QTest::currentDataTag()));
    QVERIFY(writePack(file, history));

    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    // QCOMPARE leaves the function on a mismatch, so wherever opens is true below the document is
    // not null.
    QCOMPARE(document != nullptr, opens);
    if (opens) {
        QVERIFY(error.isEmpty());
        QCOMPARE(Document::toThemePack(document.get())->version().toString(), version);
        QCOMPARE(document->dbFile()->wasRestored(), restored);
        // Recovery does not count as a change by the user, so a restored document starts out
        // clean.
        QVERIFY(!document->isDirty());
        // The document lets go of the container before backupCount opens it through a second
        // connection.
        document.reset();
    } else {
        QCOMPARE(error, QStringLiteral("The document has not a valid format."));
    }
    // Opening only reads: every backup is still there.
    QCOMPARE(backupCount(file), backupsAfter);
}

void TestDocument::openingRefusesWhatIsNoDocument()
{
    // No file at all: the container's own message.
    QString error;
    QVERIFY(!Document::createFromFile(path("missing.themepack"), &error));
    QVERIFY(!error.isEmpty());
    // Callers may pass no error string; the refusal must then come back as a plain null pointer.
    QVERIFY(!Document::createFromFile(path("missing.themepack"), nullptr));

    // A container that was never saved holds no document.
    const QString empty = path("never-saved.themepack");
    {
        // The inner scope ends the life of this DbFile, so the container is no longer held open
        // when createFromFile tries it.
        DbFile file;
        QVERIFY(file.create(DbFile::DocumentTypeThemePack, &error));
        QVERIFY2(file.copyOpen(empty, &error), qPrintable(error));
    }
    // The text of the earlier refusal is wiped, so the comparison below can only succeed on a
    // message set by this call.
    error.clear();
    QVERIFY(!Document::createFromFile(empty, &error));
    QCOMPARE(error, QStringLiteral("The document has not a valid format."));
}

void TestDocument::dirtyingBuildsNoManagerOrWindow()
{
    // A precondition as much as a check: if something had already made the manager, the same check
    // at the end would say nothing about the theme pack.
    QVERIFY(!DocumentManager::isInitialized());
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(&error));
    QVERIFY(pack.isDirty());
    // createFile left the pack dirty. Without clearing the flag, the later check would pass even
    // if addAlbum did not set it.
    pack.setIsDirty(false);
    AlbumKey album;
    album.key = QStringLiteral("a");
    pack.addAlbum(album);
    QVERIFY(pack.isDirty());
    QVERIFY(!DocumentManager::isInitialized());
    // Changing a document must not bring up a window as a side effect, which matters to code that
    // handles documents without a user interface.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Body of the child process started by failedOpenLeavesTheFileAsItWas. It prints one line,
// "opened" or "refused:" with the error, and returns 0 in both cases, so the parent judges by the
// output and not by the exit code.
static int openWithDeployment(const QString &ini, const QString &file)
{
    // The settings file is named before the document is opened, so the open already runs under it.
    DeploymentSettings::setSourceFile(ini);
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    printf("%s\n", document ? "opened" : qPrintable(QStringLiteral("refused:") + error));
    return 0;
}

void TestDocument::failedOpenLeavesTheFileAsItWas()
{
    const QString file = path("other-key.themepack");
    QVERIFY(writePack(file, {"1.0", "2.0", "3.0"}));
    // Taken once writePack has returned and closed its container, so no pending write can change
    // the digest later.
    const QString before = fileDigest(file);

    // Another deployment's key reads none of the stored versions.
    const QString ini = path("other-key.ini");
    QVERIFY(writeBytes(ini, "[cipher]\ncontainerPassPhrase = 0fabf4db4fc9e28984e52b5d08b5f9df\n"));
    QProcess child;
    // The open runs in a process of its own, so the other settings never reach this one, which
    // needs its own again for the second half of the test.
    child.start(QCoreApplication::applicationFilePath(), {"--open-with-deployment", ini, file});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QStringLiteral("refused:The document has not a valid format."));
    // The digest covers the whole file, so even a bookkeeping write during the refused open would
    // show.
    QCOMPARE(fileDigest(file), before);
    QCOMPARE(backupCount(file), 3);

    // Opened again under the right key, it is all there.
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    QVERIFY2(document, qPrintable(error));
    QCOMPARE(Document::toThemePack(document.get())->version().toString(), QStringLiteral("3.0"));
    QVERIFY(!document->dbFile()->wasRestored());
    document.reset();
    // A successful open must not write to the file either.
    QCOMPARE(fileDigest(file), before);
}

void TestDocument::unreadableRowIsKeptAtTheNextSave()
{
    const QString file = path("damaged-row.themepack");
    QVERIFY(writePack(file, {"1.0", "2.0", "3.0"}));
    // Only the current row is overwritten; the three backups stay readable, so the next open has
    // to fall back on one of them.
    runSql(file, QStringLiteral("update document set doc_data = randomblob(333)"));
    const QString damagedRow = runSql(file, QStringLiteral("select hex(doc_data) from document")).toString();
    // 333 bytes written as two hex digits each make 666 characters. This also confirms that the
    // update took effect, since runSql returns nothing for it.
    QCOMPARE(damagedRow.size(), 666);
    // The baseline is the damaged file, because the open must not repair it on disk.
    const QString before = fileDigest(file);

    // The newest backup is a copy of the last save: it loads, and the file is not written.
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    QVERIFY2(document, qPrintable(error));
    QCOMPARE(Document::toThemePack(document.get())->version().toString(), QStringLiteral("3.0"));
    // The version alone cannot reveal the recovery, as the newest backup holds 3.0 just like the
    // lost row; this flag can.
    QVERIFY(document->dbFile()->wasRestored());
    document.reset();
    QCOMPARE(fileDigest(file), before);

    // A list of recent files opened at every start changes none of them either.
    for (int i = 0; i < 3; ++i)
        delete Document::createFromFile(file, &error);
    QCOMPARE(fileDigest(file), before);

    // The user's save writes the document and keeps the row that did not read.
    document.reset(Document::createFromFile(file, &error));
    QVERIFY2(document, qPrintable(error));
    Document::toThemePack(document.get())->setVersion(Version("4.0"));
    QVERIFY(document->save());
    document.reset();
    // Finds the damaged row by its content, wherever it was put among the backups. The text is
    // kept because the same query runs again after the next save.
    const QString kept = QStringLiteral("select count(*) from document_backup where hex(doc_data) = '%1'").arg(damagedRow);
    QCOMPARE(runSql(file, kept).toInt(), 1);
    // Three backups from the history, the damaged row kept by the save, and the save of 4.0 itself
    // make 5.
    QCOMPARE(backupCount(file), 5);

    document.reset(Document::createFromFile(file, &error));
    QVERIFY2(document, qPrintable(error));
    QCOMPARE(Document::toThemePack(document.get())->version().toString(), QStringLiteral("4.0"));
    QVERIFY(!document->dbFile()->wasRestored());
    // Kept once: a later save does not add it again.
    QVERIFY(document->save());
    document.reset();
    // Still 1 after a second save, so the row is set aside only by the save that replaces it.
    QCOMPARE(runSql(file, kept).toInt(), 1);
}

void TestDocument::deeplyNestedDocumentsAreRefusedAtOnce_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("opens");

    QTest::newRow("flat") << 1 << true;
    // The limit is inclusive: a depth equal to kMaxXmlNestingDepth opens and one more is refused.
    // The two rows together pin the boundary.
    QTest::newRow("at the limit") << kMaxXmlNestingDepth << true;
    QTest::newRow("one past the limit") << kMaxXmlNestingDepth + 1 << false;
    QTest::newRow("600 deep") << 600 << false;
    QTest::newRow("100000 deep") << 100000 << false;
}

void TestDocument::deeplyNestedDocumentsAreRefusedAtOnce()
{
    QFETCH(int, depth);
    QFETCH(bool, opens);

    const QString file = path(QStringLiteral("nested-%1.themepack").arg(depth));
    QVERIFY(writePackData(file, {nestedPack(depth)}));
    // The clock starts after the file is written, so only the open is timed. The bound of 3000 ms
    // holds for the row of 100000 levels too, which must be turned down without long work.
    QElapsedTimer timer;
    timer.start();
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(document != nullptr, opens);
    if (opens)
        QCOMPARE(Document::toThemePack(document.get())->version().toString(), QStringLiteral("4.5"));
    else
        QCOMPARE(error, QStringLiteral("The document has not a valid format."));
}

// Each reader of XML from outside, given a document it reads with a branch nested below its root
// element: one just within the limit is read, a 100,000-deep one (1 MB) refused like bad XML.
void TestDocument::deeplyNestedOutsideXmlIsRefused_data()
{
    // head holds the start of the root element with content the reader accepts, and tail closes
    // the root. The test puts its nested branch between the two.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");

    QTest::newRow("holiday list") << "holidays"
                                  << QByteArray("<holidays><result><de><name><en>Germany</en></name><dates><d1>"
                                                "<value>20261003</value><en>Unity Day</en></d1></dates></de></result>")
                                  << QByteArray("</holidays>");
    QTest::newRow("product update") << "update"
                                    << QByteArray("<productupdate updateVersion=\"2.1\" minAppVersion=\"0.0.0\" "
                                                  "maxAppVersion=\"999.0.0\" dataFileName=\"update.bin\" "
                                                  "dataFileHash=\"00\" dataFileSize=\"3\">")
                                    << QByteArray("</productupdate>");
    // Exactly one container, because the reader counts as successful only when its list has one
    // entry.
    QTest::newRow("effect presets") << "presets" << QByteArray("<Presets><ImageEffectContainer name=\"Plain\"/>")
                                    << QByteArray("</Presets>");
    QTest::newRow("svg image") << "svg"
                               << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">")
                               << QByteArray("</svg>");
}

void TestDocument::deeplyNestedOutsideXmlIsRefused()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);

    // Brings four unlike interfaces down to one yes or no. A name that matches none of the first
    // three falls through to the image check.
    const auto reads = [&reader](const QByteArray& data) {
        if (reader == QLatin1String("holidays"))
            return HolidayListLoader().loadHolidayList(data);
        if (reader == QLatin1String("update"))
            return ProductUpdate(data).isConsistent();
        if (reader == QLatin1String("presets"))
            return ImageEffectFactory::loadEffectContainerList(data, false, false).size() == 1;
        return ImageHelper::isSvgImageData(data) && ImageHelper::isValidImageData(data)
            && !ImageHelper::imageFromData(data).isNull();
    };
    // The root is a level too, so nested(n) reaches a depth of n + 1: kMaxXmlNestingDepth - 1
    // levels just touch the limit and kMaxXmlNestingDepth levels pass it by one.
    const auto nested = [&head, &tail](int levels) {
        return head + QByteArray("<g>").repeated(levels) + QByteArray("</g>").repeated(levels) + tail;
    };
    // Shows first that the plain document is readable; otherwise the refusals below could come
    // from a bad head or tail instead of the depth.
    QVERIFY(reads(head + tail));
    QVERIFY(reads(nested(kMaxXmlNestingDepth - 1)));
    QVERIFY(!reads(nested(kMaxXmlNestingDepth)));
    QVERIFY(!reads(nested(100000)));
}

// Markup that hides end tags or tag ends where only a parser knows they are none, read with a
// limit of 2: each text nests 3 deep (or stops the parser before that) as the parser reads it.
void TestDocument::nestingIsCountedAsTheParserSeesIt_data()
{
    // within is the expected verdict for a limit of 2: true when no element the parser reports
    // lies deeper than that.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("within");

    // Siblings do not add up: each of the three b elements closes before the next one opens, so
    // the depth returns to 1 in between.
    QTest::newRow("two deep") << "<a><b/><b x=\"1\"/><b></b></a>" << true;
    QTest::newRow("three deep") << "<a><b><c/></b></a>" << false;
    // A count that took the commented end tags as real would go from 1 down to -1, put c at depth
    // 1 and wrongly accept the text.
    QTest::newRow("end tags in a comment") << "<a><!-- </a></a> --><b><c/></b></a>" << false;
    QTest::newRow("end tags in character data") << "<a><![CDATA[</a></a>]]><b><c/></b></a>" << false;
    QTest::newRow("end tags in an instruction") << "<?xml version=\"1.0\"?><a><?p </a></a>?><b><c/></b></a>"
                                                << false;
    // The quoted "/>" is no tag end. Taken as one, it would make a and b look like empty elements
    // and c would seem to lie at depth 1 instead of 3.
    QTest::newRow("tag ends in quoted values") << "<a x=\"/>\"><b y='/>' z=\">\"><c/></b></a>" << false;
    // A quote of the other kind inside a value is plain text, so the scan has to remember which
    // quote opened the value.
    QTest::newRow("quote in the other quotes") << "<a x=\"'/>\"><b y='\"/>'><c/></b></a>" << false;
    // Outside a tag these characters are text, so "/>" must not be taken for the end of an
    // element.
    QTest::newRow("tag ends in text") << "<a>/> &gt; ></a>" << true;
    // The text itself shows only one element; b and c appear when the parser expands the entity,
    // and they bring the depth to 3.
    QTest::newRow("entity of markup") << "<!DOCTYPE a [<!ENTITY e \"<b><c/></b>\">]><a>&e;</a>" << false;
    QTest::newRow("plain document type") << "<!DOCTYPE a><a><b/></a>" << true;
    // The ">" belongs to the quoted file name, so the document type does not end there and the
    // elements behind it have to be counted.
    QTest::newRow("document type naming a file") << "<!DOCTYPE a SYSTEM \"x>y\"><a><b><c/></b></a>" << false;
    QTest::newRow("entity behind a named file")
        << "<!DOCTYPE a SYSTEM \"x>\" [<!ENTITY e \"<b><c/></b>\">]><a>&e;</a>" << false;
    // The mismatched </a> stops the parser at depth 2. What follows is never reached, so it must
    // not count although it is deeper.
    QTest::newRow("deep after an error") << "<a><b></a><c><d><e/></d></c>" << true;
    // The comment never closes, so the elements inside it are not elements to the parser and the
    // depth stays at 2.
    QTest::newRow("unclosed comment") << "<a><b/><!-- <c><d><e/>" << true;
    // In UTF-16 big-endian these characters are the bytes "</" and ">".
    QTest::newRow("markup bytes inside characters")
        << QStringLiteral("<a>") + QStringLiteral("\u3C2F\u3E00").repeated(20) + QStringLiteral("<b><c/></b></a>") << false;
}

// Runs each text through the string overload and through the byte overload in several encodings;
// the verdict must not depend on how the text is stored.
void TestDocument::nestingIsCountedAsTheParserSeesIt()
{
    QFETCH(QString, xml);
    QFETCH(bool, within);

    QCOMPARE(isXmlNestingWithinLimit(xml, 2), within);
    QCOMPARE(isXmlNestingWithinLimit(xml.toUtf8(), 2), within);
    // Bytes in UTF-16, with and without a mark, and UTF-8 behind its mark.
    QStringEncoder withMark(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QCOMPARE(isXmlNestingWithinLimit(QByteArray(withMark(xml)), 2), within);
    // Without a mark the encoding has to be told from the bytes themselves: each of these texts
    // starts with "<", which is 00 3C in big-endian UTF-16.
    QStringEncoder bigEndian(QStringConverter::Utf16BE);
    QCOMPARE(isXmlNestingWithinLimit(QByteArray(bigEndian(xml)), 2), within);
    QCOMPARE(isXmlNestingWithinLimit(QByteArray("\xEF\xBB\xBF") + xml.toUtf8(), 2), within);
}

// Random texts of markup pieces, well-formed or not: the check says what counting the parser's
// elements says.
void TestDocument::nestingCheckAgreesWithTheParserOnMixedMarkup()
{
    // The pieces are cut so that tags, quotes, comments and sections can be left open or closed by
    // chance. For example, <c x=" becomes a start tag only if a later piece supplies the closing
    // quote and bracket.
    const QStringList pieces{"<a>", "</a>", "<b/>", "<c x=\"", "\">", "'", "\"", "/>", ">", "<!--", "-->",
                             "<![CDATA[", "]]>", "<?p ", "?>", "t", " ", "<d y='/>'>", "</d>", "&amp;"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(64);
    for (int round = 0; round < 20000; ++round) {
        QString xml;
        // bounded(24) yields 0 to 23, so a text has 1 to 24 pieces and is never empty.
        const int length = 1 + int(random.bounded(24u));
        for (int i = 0; i < length; ++i)
            xml += pieces.at(int(random.bounded(quint32(pieces.size()))));
        for (int limit : {1, 2, 3}) {
            // A fresh reader for each limit, because the previous one has been consumed or was
            // left in the middle of the text.
            QXmlStreamReader reader(xml);
            int depth = 0;
            bool within = true;
            // atEnd() is also true after a parse error, so an ill-formed text is counted as far as
            // the parser got. With limit 1, <a><b/> ends the loop at b, where the depth becomes 2.
            while (within && !reader.atEnd()) {
                const QXmlStreamReader::TokenType token = reader.readNext();
                if (token == QXmlStreamReader::StartElement)
                    within = ++depth <= limit;
                else if (token == QXmlStreamReader::EndElement)
                    --depth;
            }
            // The text itself is the failure message, since chance made it and no row name
            // identifies it.
            QVERIFY2(isXmlNestingWithinLimit(xml, limit) == within, qPrintable(xml));
            QVERIFY2(isXmlNestingWithinLimit(xml.toUtf8(), limit) == within, qPrintable(xml));
        }
    }
}

void TestDocument::saveFailureKeepsTheDirtyFlag_data()
{
    QTest::addColumn<bool>("containerCreated");

    QTest::newRow("container refuses the write") << true;
    QTest::newRow("container never created") << false;
}

void TestDocument::saveFailureKeepsTheDirtyFlag()
{
    QFETCH(bool, containerCreated);

    ThemePack pack;
    const QString file = path(QStringLiteral("%1.themepack").arg(QTest::currentDataTag()));
    QString error;
    // The triggers go in only after the save-as has succeeded, so the container is whole and the
    // later save is the first write they refuse.
    if (containerCreated) {
        QVERIFY(pack.createFile(&error));
        QVERIFY2(pack.saveAs(file, &error), qPrintable(error));
        for (const char *table : {"document", "document_backup"}) {
            for (const char *event : {"insert", "update"}) {
                // Four triggers result, such as refuse_insert_document and
                // refuse_update_document_backup. raise(abort) makes the statement fail and undoes
                // what it did.
                runSql(file, QStringLiteral("create trigger refuse_%1_%2 before %1 on %2 begin "
                                            "select raise(abort, 'refused'); end")
                                 .arg(QLatin1String(event), QLatin1String(table)));
            }
        }
    }
    // The save-as left the first row's pack clean, so the flag is set here to give both rows the
    // same start.
    pack.setIsDirty(true);

    // Has to be announced before the save. Qt Test then swallows the warning, and fails the test
    // if it does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Document::save\\(\\) - could not write the "
                                                           "document data to")));
    QVERIFY(!pack.save());
    QVERIFY(pack.isDirty());
}

void TestDocument::saveAsFailureKeepsTheDocumentWhereItWas()
{
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(&error));
    const QString file = path("kept.themepack");
    QVERIFY(pack.saveAs(file, &error));
    pack.setIsDirty(true);

    // The parent folder does not exist, so the copy cannot even be created.
    const QString unreachable = path("no-such-folder/copy.themepack");
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Document::saveAs\\(\\) - could not copy .*kept\\.themepack "
                                                           "to .*copy\\.themepack - ")));
    error.clear();
    QVERIFY(!pack.saveAs(unreachable, &error));
    QVERIFY(!error.isEmpty());
    // Path, name and dirty flag belong together: a failed save-as must move none of them to the
    // new place, or the next save would go to a file that is not there.
    QCOMPARE(pack.dbFile()->filePath(), file);
    QCOMPARE(pack.documentName(), QStringLiteral("kept"));
    QVERIFY(pack.isDirty());
    // Still usable where it was.
    QVERIFY(pack.save());
    QVERIFY(!pack.isDirty());
}

void TestDocument::saveAsIntoAFolderThatFillsUpSaysWhy()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(&error));
    pack.setVersion(Version("1.0"));
    const QString source = path("fills-up.themepack");
    QVERIFY2(pack.saveAs(source, &error), qPrintable(error));
    // Measured once the save-as is done, as the size of the small file system is worked out from
    // it.
    const qint64 sourceSize = QFileInfo(source).size();

    // Room for the copy, none for a much larger document.
    const QString folder = path("small-disk");
    QVERIFY(QDir().mkpath(folder));
    // The size of the copy plus 64 KB of room. A source of 40960 bytes, for instance, gives
    // size=104k: the copy takes 40 and the large document cannot fit in what remains.
    const QString size = QStringLiteral("size=%1k").arg(sourceSize / 1024 + 64);
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", size, "tmpfs", folder}), 0);
    // Whatever fails below, nothing of the pack stays open on the mount and the mount goes.
    struct Unmount {
        // Not owned. The guard is declared after the pack and so destroyed before it, which keeps
        // this pointer valid in the destructor.
        ThemePack *pack;
        QString folder;
        bool done = false;
        bool unmount()
        {
            // Set before the attempt, so the destructor does not try a second time after an
            // explicit call, even a failed one.
            done = true;
            // The pack is closed only if its container lies on the mount; one still open at the
            // source is left alone.
            if (DbFile *file = pack->dbFile(); file && file->filePath().startsWith(folder))
                file->close();
            // The -l option detaches the file system at once and finishes when its last user is
            // gone, so a busy file does not leave the mount behind.
            return QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder}) == 0;
        }
        // Covers the early returns of the checks below: each of them leaves the function, and the
        // temporary folder could not be removed with a file system still mounted in it.
        ~Unmount()
        {
            if (!done && !unmount())
                qCritical("the small file system at %s could not be unmounted", qPrintable(folder));
        }
    } unmount{&pack, folder};

    // Random letters carry a little under 5 bits per byte, so these 600 KB could not be squeezed
    // below some 350 KB and stay well beyond the room left on the mount.
    QByteArray large(qsizetype(600 * 1024), Qt::Uninitialized);
    for (char &c : large)
        c = char('a' + QRandomGenerator::global()->bounded(26));
    pack.setVersion(Version(QString::fromLatin1(large)));
    pack.setIsDirty(true);
    const QString target = folder + QStringLiteral("/copy.themepack");
    // The pattern accepts a warning of whatever text; what went wrong is checked through error
    // instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    error.clear();
    QVERIFY(!pack.saveAs(target, &error));
    // The first line names the target, and the reason follows after the line break.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot save the file: ") + target + QLatin1Char('\n')), qPrintable(error));
    // SQLite's own text for this case says that the database or disk is full, so the cause reaches
    // the user.
    QVERIFY2(error.contains(QStringLiteral("full")), qPrintable(error));
    QVERIFY(pack.isDirty());

    // Both files hold the last saved state, whole.
    for (const QString &file : {source, target}) {
        // The target reads as 1.0 as well: the container had been copied before the larger
        // document was refused, and that refusal did not harm the copy.
        std::unique_ptr<Document> reopened(Document::createFromFile(file, &error));
        QVERIFY2(reopened, qPrintable(file + QLatin1Char(' ') + error));
        QCOMPARE(Document::toThemePack(reopened.get())->version().toString(), QStringLiteral("1.0"));
    }
    // Called explicitly so that a failed unmount fails the test; the destructor could only log it.
    QVERIFY(unmount.unmount());
}

void TestDocument::leftoversOfACutOffSaveAs_data()
{
    QTest::addColumn<bool>("previousIsTheTarget");
    QTest::addColumn<bool>("targetReads");
    QTest::newRow("cut off after the rename") << false << true;
    QTest::newRow("cut off before the rename") << true << true;
    QTest::newRow("a target that does not read") << false << false;
}

// A save-as killed at its rename leaves the replaced file under ".qk-previous" (or a second name
// of the target, before the rename) and a whole copy under ".qk-part".
void TestDocument::leftoversOfACutOffSaveAs()
{
    QFETCH(bool, previousIsTheTarget);
    QFETCH(bool, targetReads);
    // Each row gets a folder of its own, because the test compares the complete list of files in
    // it.
    const QString folder = path(QStringLiteral("cut-off-%1-%2").arg(previousIsTheTarget).arg(targetReads));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/pack.themepack");
    const QString previous = target + QStringLiteral(".qk-previous");
    const QString part = target + QStringLiteral(".qk-part");
    // Shares the target's name as a prefix but is none of the leftovers, so it must survive the
    // open.
    const QString other = folder + QStringLiteral("/pack.themepack.notes");
    QString error;
    // When the previous file is to be a second name of the target, an empty entry takes its place
    // here and the link is made further down.
    for (const QString &file : {target, part, previousIsTheTarget ? QString() : previous}) {
        if (file.isEmpty())
            continue;
        ThemePack pack;
        QVERIFY(pack.createFile(&error));
        // Three different versions, so the one read later tells which file was opened: 2.0 can
        // only come from the target.
        pack.setVersion(Version(file == part ? "3.0" : file == target ? "2.0" : "1.0"));
        QVERIFY2(pack.saveAs(file, &error), qPrintable(error));
    }
    // A hard link, made once the target exists: both names then stand for one file, and removing
    // one leaves the content under the other.
    if (previousIsTheTarget)
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(previous).constData()), 0);
    // Damaging the row is not enough, since the open would recover from a backup; the backups are
    // deleted as well to make the target truly unreadable.
    if (!targetReads)
        runSql(target, QStringLiteral("update document set doc_data = randomblob(200)"));
    if (!targetReads)
        runSql(target, QStringLiteral("delete from document_backup"));
    QVERIFY(writeBytes(other, "the user's own"));
    // File names mapped to contents, taken after the last preparation, so a difference found later
    // stems from the open.
    QHash<QString, QByteArray> before;
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        before.insert(file, fileBytes(folder + QLatin1Char('/') + file));

    {
        // The log is shared, so it is emptied under its lock. The scope releases the lock before
        // the open whose messages are to be captured.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    // The handler is swapped only around the open and put back at once, so the output of Qt Test
    // takes its usual way again before the first check.
    const QtMessageHandler handler = qInstallMessageHandler(captureMessage);
    std::unique_ptr<Document> opened(Document::createFromFile(target, &error));
    qInstallMessageHandler(handler);
    QCOMPARE(opened != nullptr, targetReads);
    if (opened)
        QCOMPARE(Document::toThemePack(opened.get())->version().toString(), QStringLiteral("2.0"));
    // Closed before the folder is listed again, so the second snapshot sees the container in the
    // same state as the first.
    opened.reset();

    // Only the superseded file goes, and only once the target has read; nothing else changes.
    QHash<QString, QByteArray> after;
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        after.insert(file, fileBytes(folder + QLatin1Char('/') + file));
    // For a target that read, the expected state lacks just the superseded file. The ".qk-part"
    // copy is still expected, with its content unchanged.
    if (targetReads)
        before.remove(QFileInfo(previous).fileName());
    QCOMPARE(after, before);
    QMutexLocker locker(&sLogMutex);
    // The leftover copy is reported in one message when the target has read; a refused target says
    // nothing about it.
    QCOMPARE(sLog.filter(part).size(), targetReads ? 1 : 0);
}

void TestDocument::dirtyFlagTellsTheControllerOnChangesOnly()
{
    // Makes the pointer type known to the meta-object system, so the spy can record the argument
    // and hand it back.
    qRegisterMetaType<Document *>();
    ThemePack pack;
    QSignalSpy spy(DocumentManager::instance(), &DocumentManager::dirtyFlagChanged);
    pack.setIsDirty(true);
    pack.setIsDirty(true);
    // Two calls with the same value give one signal: only a change of the flag is announced.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<Document *>(), static_cast<Document *>(&pack));
    pack.setIsDirty(false);
    pack.setIsDirty(false);
    QCOMPARE(spy.size(), 2);

    // From another thread the manager hears of it on its own thread.
    std::unique_ptr<QThread> worker(QThread::create([&pack] { pack.setIsDirty(true); }));
    // The thread object is owned here and must have finished before it is destroyed, which the
    // wait below ensures.
    worker->start();
    QVERIFY(worker->wait(10000));
    // Still 2 although the worker is done: the notice is queued for the manager's thread, and
    // wait() does not run that thread's event loop.
    QCOMPARE(spy.size(), 2);
    // QTRY_COMPARE processes events while it waits, and that delivers the queued notice.
    QTRY_COMPARE(spy.size(), 3);
    QVERIFY(pack.isDirty());
}

void TestDocument::activeProjectIsAnnouncedOncePerChange()
{
    qRegisterMetaType<Project *>();
    DocumentManager *manager = DocumentManager::instance();
    QSignalSpy spy(manager, &DocumentManager::activeProjectChanged);
    // On the heap, unlike the second project, because the test destroys it while it is the active
    // one.
    auto first = std::make_unique<Project>();
    Project second;
    manager->setActiveProject(first.get());
    manager->setActiveProject(first.get());
    manager->setActiveProject(&second);
    manager->setActiveProject(nullptr);
    manager->setActiveProject(nullptr);
    // Five calls make three signals: first, second and null. Setting the project that is already
    // active is silent, and so is null after null.
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).value<Project *>(), first.get());
    QCOMPARE(spy.at(1).at(0).value<Project *>(), &second);
    QCOMPARE(spy.at(2).at(0).value<Project *>(), nullptr);

    // Undo-stack changes of the active project, and only of it, end its long-running process.
    manager->setActiveProject(first.get());
    first->setupUndoStack();
    second.setupUndoStack();
    QSignalSpy firstFinished(first.get(), &Project::longRunningProcessFinished);
    QSignalSpy secondFinished(&second, &Project::longRunningProcessFinished);
    // The undo stack takes ownership of the command.
    first->undoStack()->push(new QUndoCommand(QStringLiteral("step")));
    second.undoStack()->push(new QUndoCommand(QStringLiteral("step")));
    first->undoStack()->undo();
    // The push and the undo each count once. The push on the second project adds nothing, since
    // that project is not active.
    QCOMPARE(firstFinished.size(), 2);
    QCOMPARE(secondFinished.size(), 0);
    // Switching away must end the link to the first project; its redo below therefore leaves the
    // count at 2.
    manager->setActiveProject(&second);
    first->undoStack()->redo();
    QCOMPARE(firstFinished.size(), 2);
    // Made active again, so that the destruction below hits the active project.
    manager->setActiveProject(first.get());

    // A closed project is no longer the active one.
    first.reset();
    QCOMPARE(manager->activeProject(), nullptr);
    // Leaves the manager without an active project before the second one goes out of scope.
    manager->setActiveProject(nullptr);
}

void TestDocument::albumKeys()
{
    ThemePack pack;
    QSignalSpy changed(&pack, &ThemePack::albumsChanged);
    auto key = [](const QString &id, AlbumDataTypes::Type type, const QString &name) {
        AlbumKey album;
        album.key = id;
        album.type = type;
        album.lastUsedName = name;
        return album;
    };
    // Reads the pack anew at each call, so it shows the order after the latest change.
    auto names = [&pack] {
        QStringList list;
        for (const AlbumKey &album : pack.albums())
            list << album.lastUsedName;
        return list;
    };

    pack.addAlbum(key("/photos/b", AlbumDataTypes::Local, "beach"));
    pack.addAlbum(key("fb-1", AlbumDataTypes::Facebook, "Zoo"));
    pack.addAlbum(key("/photos/a", AlbumDataTypes::Local, "alps"));
    // Sorted by name, case-sensitively: capitals first.
    QCOMPARE(names(), (QStringList{"Zoo", "alps", "beach"}));
    QCOMPARE(changed.size(), 3);
    QVERIFY(pack.isDirty());

    // The same album (id and source) again changes nothing, not even the dirty flag.
    pack.setIsDirty(false);
    // The new name is not taken over either: the list further down still shows "beach".
    pack.addAlbum(key("/photos/b", AlbumDataTypes::Local, "renamed"));
    QCOMPARE(changed.size(), 3);
    QVERIFY(!pack.isDirty());
    // The same id from another source is another album.
    pack.addAlbum(key("/photos/b", AlbumDataTypes::Dropbox, "beach box"));
    QCOMPARE(names(), (QStringList{"Zoo", "alps", "beach", "beach box"}));
    QCOMPARE(changed.size(), 4);

    // The pack holds four albums by now; the Dropbox one counts as local here, next to the two
    // from folders.
    QCOMPARE(pack.localAlbums().size(), 3); // the Facebook album loads lazily

    // Updating matches the id only and announces nothing.
    pack.setIsDirty(false);
    AlbumKey updated = key("fb-1", AlbumDataTypes::Facebook, "Zoo 2");
    updated.lastKnownSize = 12;
    // Refreshes stored details without marking the pack as changed, so a mere size update does not
    // ask the user to save.
    pack.updateAlbumKey(updated);
    // Still the first entry, as "Zoo 2" also sorts before "alps".
    QCOMPARE(pack.albums().first().lastKnownSize, 12);
    QCOMPARE(changed.size(), 4);
    QVERIFY(!pack.isDirty());

    // Removal needs id and source to match: fb-1 from another source finds nothing, so there is
    // neither a signal nor a dirty flag.
    pack.removeAlbum(key("fb-1", AlbumDataTypes::Instagram, ""));
    QCOMPARE(changed.size(), 4);
    QVERIFY(!pack.isDirty());
    // The name is left empty on purpose, as it plays no part in finding the album.
    pack.removeAlbum(key("fb-1", AlbumDataTypes::Facebook, ""));
    QCOMPARE(changed.size(), 5);
    QVERIFY(pack.isDirty());
    QCOMPARE(names(), (QStringList{"alps", "beach", "beach box"}));
}

void TestDocument::thumbnail_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<double>("size");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("no size asked: as stored") << QSize(200, 100) << 0.0 << QSize(200, 100);
    // The fraction is dropped, so 50.7 counts as 50. 200 by 100 fitted into 50 by 50 with its
    // proportions kept gives 50 by 25.
    QTest::newRow("fitted into a square") << QSize(200, 100) << 50.7 << QSize(50, 25);
    // The longer side decides: 120 shrinks to 30, a quarter, and 60 becomes 15.
    QTest::newRow("portrait fitted") << QSize(60, 120) << 30.0 << QSize(15, 30);
    // A default QSize is invalid; in the first column it means that nothing is stored, in the last
    // that a null pixmap is expected.
    QTest::newRow("no thumbnail") << QSize() << 50.0 << QSize();
}

void TestDocument::thumbnail()
{
    QFETCH(QSize, stored);
    QFETCH(double, size);
    QFETCH(QSize, expected);

    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(&error));
    if (stored.isValid())
        QVERIFY(!pack.dbFile()->setThumbnail(pngBytes(Qt::darkCyan, stored), pack.documentId()).isEmpty());
    const QPixmap pixmap = pack.thumbnail(size);
    QCOMPARE(pixmap.isNull(), !expected.isValid());
    if (expected.isValid())
        QCOMPARE(pixmap.size(), expected);
}

// Opens a read-only container in a process of an unprivileged user and prints its names.
static int printReadOnlyNames(const QString &file)
{
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(file, &error));
    if (!document) {
        // The reason goes to the error stream and the exit code to 1; the parent shows that text
        // when its check of the code fails.
        fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), qPrintable(error));
        return 1;
    }
    // The clean name is printed first and the dirty one second, the order in which the parent
    // compares them.
    printf("%s\n", qPrintable(document->documentNameWithSaveFlags()));
    document->setIsDirty(true);
    printf("%s\n", qPrintable(document->documentNameWithSaveFlags()));
    return 0;
}

void TestDocument::nameWithSaveFlags()
{
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(&error));
    const QString file = path("Garden.themepack");
    QVERIFY(pack.saveAs(file, &error));
    QCOMPARE(pack.documentNameWithSaveFlags(), QStringLiteral("Garden"));
    pack.setIsDirty(true);
    QCOMPARE(pack.documentNameWithSaveFlags(), QStringLiteral("Garden *"));
    QVERIFY(pack.save());

    // Root ignores file modes, so the read-only case runs as an unprivileged user.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QStringList names;
    // Without root rights the file mode already applies to this process, so no child is needed.
    if (geteuid() != 0) {
        std::unique_ptr<Document> document(Document::createFromFile(file, &error));
        QVERIFY2(document, qPrintable(error));
        names << document->documentNameWithSaveFlags();
        document->setIsDirty(true);
        names << document->documentNameWithSaveFlags();
    } else {
        // A home for the other user, who has no right to write in the folders of the user running
        // the test.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Qt keeps one hex digit each for owner, user, group and others; 7 is read, write and
        // execute together.
        const QFile::Permissions open = QFile::Permissions(0x7777);
        QFile::setPermissions(home.path(), open);
        QFile::setPermissions(mDir.path(), open);
        // The other user must reach both folders through this test's own private folders.
        makeReachable(home.path());
        makeReachable(mDir.path());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the child's home, temporary, data, settings and cache folders at the one it may
        // write to.
        for (const char *variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(variable), home.path());
        // The runtime folder belongs to the user running the test, so the child must not inherit
        // it.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(environment);
        startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), {"--print-read-only-names", file});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        // The output ends in a line break; skipping empty parts drops the empty string behind it
        // and leaves the two names.
        names = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The read-only note comes before the star, and both appear together on a changed document.
    QCOMPARE(names, (QStringList{"Garden (ReadOnly)", "Garden (ReadOnly) *"}));
}

int main(int argc, char **argv)
{
    // Created before the modes are told apart, since the child modes open documents under an
    // application object too.
    QApplication application(argc, argv);
    // As the program's start does; new containers record it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The child modes are handled before Qt Test sees the arguments, which it would not recognise.
    // argc includes the program name, so one file after the option makes 3.
    if (argc == 3 && qstrcmp(argv[1], "--print-read-only-names") == 0)
        return printReadOnlyNames(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--open-with-deployment") == 0)
        return openWithDeployment(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // Constructed only for a real test run: its member creates the temporary folder, which a child
    // process has no use for.
    TestDocument test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_document.moc"
