/*
 * Drives theme packs, their presets and the pack manager through real container files: a test
 * builds a pack from catalogue products, saves it, opens it again and compares objects, database
 * rows or whole file bytes. Small helpers at the top write packs, replace their stored XML and
 * read rows through a separate SQLite connection, so results are checked in the file and not just
 * in memory. Tests share process-wide state (the manager instance, the resource folder and the
 * edition overrides), which must be set before the manager is first asked for and is undone after
 * each test. Two tests start this same program again as a child process under another user; main
 * recognises those calls by their arguments before the test run begins.
 */
#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "images/ImageRegisterPayload.h"
#include "controller/DocumentManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackCategory.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackDefinition.h"
#include "model/themepacks/ThemePackElement.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackPreset.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QProcess>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Aborts the program through qFatal when the id is unknown, so callers use the result without a
// null check. It depends on the catalogue that initTestCase loads; the product stays with the
// ProductManager and must not be deleted.
Product* catalogueProduct(const QString& id)
{
    Product* product = ProductManager::instance()->productForId(id);
    if (!product)
        qFatal("catalogue product %s missing", qPrintable(id));
    return product;
}

// Returns null after a warning when the file cannot be opened or holds a document that is no theme
// pack. On success the document is not deleted here, and callers put the returned pack into a
// unique_ptr, whose reset or end of scope must come before they open the same path afresh.
ThemePack* openPack(const QString& path)
{
    QString error;
    Document* document = Document::createFromFile(path, &error);
    ThemePack* pack = Document::toThemePack(document);
    if (!pack) {
        qWarning() << "cannot open" << path << error;
        // Reached with a null document when opening failed, where delete does nothing, or with a
        // document of another kind, which would leak without this.
        delete document;
    }
    return pack;
}

// The inner rectangle leaves 5 units on each side of the 200 by 100 page: 5 + 190 = 195 and 5 + 90
// = 95. Each call allocates a new sheet, which callers hand straight to appendSheets and do not
// delete.
Sheet* makeSheet()
{
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(200, 100), QRectF(5, 5, 190, 90));
    return sheet;
}

// A template project of the product with three sheets, its record under the product's key.
Project* addTemplate(ThemePack* pack, const QString& productId)
{
    Product* product = catalogueProduct(productId);
    QString error;
    // The source project is only a pattern. appendProject puts a project with an id of its own
    // into the pack, as removeProject checks, so the source may be destroyed here while the
    // returned project lives on in the pack.
    std::unique_ptr<Project> source(Project::projectFromProduct(product, false, &error));
    Project* added = source ? pack->appendProject(source.get()) : nullptr;
    if (!added)
        return nullptr;
    added->setProduct(product);
    added->appendSheets({makeSheet(), makeSheet(), makeSheet()});
    // Relies on appendProject adding its record at the end of the list. The key is set by hand on
    // that last record; projectsForProduct and the export find a template by this key, so a helper
    // that inserted elsewhere would label the wrong record.
    pack->projectInfos().last()->themePackKey = product->themePackKey();
    return added;
}

// A pack file at path with one template project per product id, in that order.
QStringList writePackFile(const QString& path, const QStringList& productIds)
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    // The returned list starts with the pack's id and then holds one project id per product, so
    // the project of productIds[i] is at i + 1. An empty product list gives a pack without
    // template projects and a list of one id.
    QStringList ids;
    for (const QString& productId : productIds) {
        Project* added = addTemplate(pack.get(), productId);
        if (!added)
            qFatal("template project not added: %s", qPrintable(error));
        ids.append(added->documentId());
    }
    if (!pack->saveAs(path, &error))
        qFatal("pack not saved: %s", qPrintable(error));
    ids.prepend(pack->documentId());
    return ids;
}

// doc_id of every row of a table, read through a connection of our own.
QStringList documentIds(const QString& path, const QString& table)
{
    // An empty list means an empty table, but also a file that could not be opened or a query that
    // failed; callers therefore compare with expected ids or first check that rows are there.
    QStringList ids;
    const QString name = QStringLiteral("tst_themepack_read");
    {
        // The connection handle and the query live in a block of their own because removeDatabase
        // must run after both are destroyed; otherwise Qt warns that the connection is still in
        // use. Removing it also frees the fixed name for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // A bound parameter can stand for a value but not for a table name, so the name is put
            // into the text. Callers pass literal table names.
            query.exec(QStringLiteral("select doc_id from %1").arg(table));
            while (query.next())
                ids.append(query.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // SQLite promises no row order without an "order by", so the ids are sorted and callers sort
    // their expected list the same way.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Fetches the stored bytes of one document from the file itself. Comparing them before and after a
// save shows whether that row was rewritten, which the pack object in memory could not tell.
QByteArray documentRow(const QString& path, const QString& id)
{
    return storedValue(path, QStringLiteral("select doc_data from document where doc_id = :id"), id);
}

// Runs one statement on a container behind the back of the classes under test, for instance to
// plant a trigger. It returns false when opening or executing fails.
bool executeOn(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("tst_themepack_exec");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // The query is a temporary that dies at the end of this statement, before the connection
        // is closed and removed, and it is not run at all if open fails.
        ok = db.open() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}


// Sets the value as plain text, which setColor cannot do. That allows contents no colour would
// produce, such as "blue" or "gone", and a value that differs from the original value as after a
// designer's change. The caller owns the element until it passes it to a preset with setElements.
ThemePackChangeElement* makeElement(ThemePackChangeElement::ThemePackChangeElementType type, const QString& value,
                                    const QString& originalValue)
{
    auto* element = new ThemePackChangeElement();
    element->setType(type);
    element->setValue(value);
    element->setOriginalValue(originalValue);
    return element;
}

// Lists the elements in the preset's own order, so a comparison checks order and contents at once.
// With original set it gives the keys that link an element to the templates instead of the values
// shown now.
QStringList values(const ThemePackPreset* preset, bool original = false)
{
    QStringList found;
    for (const ThemePackChangeElement* element : preset->elements())
        found.append(original ? element->originalValue() : element->value());
    return found;
}


// A saved pack "Summer Pack.themepack" in folder with two records of one key and one of
// another, a thumbnail and two presets, one of them without colours.
QString writeExportPack(const QString& folder)
{
    // The capital letters and the blank in the file name matter: the export tests expect
    // lower-case output names such as "summer pack.xml" with the blank kept.
    const QString path = folder + QStringLiteral("/Summer Pack.themepack");
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    // The repeated book_a4 and the order are chosen for the export: three records must come out
    // there as two keys, sorted, with book-30x30 ahead of book-a4.
    for (const QString& productId : {QStringLiteral("book_a4"), QStringLiteral("book_30x30"), QStringLiteral("book_a4")})
        addTemplate(pack.get(), productId);
    pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
    pack->setTitleDE(QStringLiteral("Sommer"));
    auto* colours = new ThemePackPreset();
    colours->setIdentifier(QStringLiteral("warm"));
    colours->addColor(Qt::red);
    // The sticker sits between the two colours so that the exported preset can show that it lists
    // colours alone and keeps their order, red before blue.
    colours->addSticker(QStringLiteral("s1"));
    colours->addColor(Qt::blue);
    pack->addPreset(colours);
    auto* images = new ThemePackPreset();
    images->setIdentifier(QStringLiteral("pictures"));
    images->addBackground(QStringLiteral("b1"));
    pack->addPreset(images);
    if (!pack->saveAs(path, &error))
        qFatal("export pack not saved: %s", qPrintable(error));
    return path;
}

// Hidden entries are included so that a temporary file left behind by an export shows up. An empty
// folder name lists the current directory, which exportRefusals uses to see that nothing was
// written there.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A PNG whose size can be read but whose pixels cannot.
QByteArray undecodablePng()
{
    QByteArray bytes = pngBytes(Qt::magenta, QSize(40, 30));
    // The width and height of a PNG are in its header chunk, ahead of "IDAT". The cut keeps the 4
    // letters of that chunk name and 4 bytes of its compressed data, so the size can be read while
    // the pixel data ends almost at once.
    const int data = bytes.indexOf("IDAT");
    return bytes.left(data + 8);
}


// Starts this test program as the unprivileged user, with home as its every folder.
void startChild(QProcess& child, const QString& home, const QStringList& arguments)
{
    // The child runs as another user, who has no use of this user's folders. Pointing the home,
    // temporary and XDG variables at one prepared folder gives it a place to write, and the
    // inherited runtime folder is dropped because it belongs to the parent's user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(variable), home);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    // The child is this very executable; main looks at the arguments and runs the matching child
    // function instead of the tests.
    startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), arguments);
}

// The child of exportAsUnprivilegedUser: exports the pack and prints the result and message.
int exportChild(const QString& path, const QString& folder, bool includePack)
{
    // Prints two lines that exportAsUnprivilegedUser reads by position: "true" or "false", then
    // the error text. A refused export still ends with exit code 0, because the refusal is the
    // expected answer; code 2 is kept for a pack that could not be opened at all.
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(path, &error));
    ThemePack* pack = Document::toThemePack(document.get());
    if (!pack) {
        QTextStream(stdout) << "open failed: " << error << Qt::endl;
        return 2;
    }
    const bool exported = pack->exportToPath(folder, includePack, &error);
    QTextStream(stdout) << (exported ? "true" : "false") << '\n' << error << Qt::endl;
    return 0;
}


// Replaces the stored pack XML of the container at path, leaving its template projects alone.
void setPackXml(const QString& path, const QString& xml)
{
    // The text goes into the pack's row as it is, without passing through the ThemePack class.
    // This is how the tests get old or incomplete schemas that saving a pack would not produce. A
    // container without a theme pack ends the program.
    DbFile file;
    QString error;
    if (file.open(path, &error) != DbFile::DocumentTypeThemePack)
        qFatal("no pack at %s: %s", qPrintable(path), qPrintable(error));
    if (!file.setDocumentData(file.uniqueDocumentId(), DbFile::DocumentTypeThemePack, xml.toUtf8()))
        qFatal("pack XML not written to %s", qPrintable(path));
    // Closed before returning so that the caller's next openPack, or its read of the file's bytes,
    // meets a file nobody here still holds.
    file.close();
}

// The pack's "ThemePack" element as it writes it now.
QDomElement packElement(const ThemePack* pack)
{
    // Serialises in memory only; the file and its row are not touched. A test can thus see what a
    // save would write without saving.
    QByteArray data;
    pack->saveToData(data, Storable::SaveModeDocument);
    QDomDocument document;
    document.setContent(data);
    return document.documentElement();
}

QString keyOf(const QString& productId)
{
    return catalogueProduct(productId)->themePackKey();
}

// A pack file whose stored XML names version, with the records of its two template projects
// and one further preset. Returns the pack's and the projects' ids.
QStringList writeVersionedPack(const QString& path, const QString& version)
{
    // The container is written normally first, so both template rows exist, and only then is the
    // pack's XML exchanged for one that names their ids. No mobile versions are given, which lets
    // versionGates check that they follow the plain ones.
    const QStringList ids = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30")});
    // The marker %1 occurs twice, so one version text fills both minVersion and version. The ids
    // in the records come from positions 1 and 2 of the list, because position 0 is the pack's own
    // id.
    setPackXml(path, QStringLiteral("<ThemePack titleEN=\"E\" minVersion=\"%1\" version=\"%1\">"
                                    "<projects projectInfos=\"%2|%3,%4|%5\"/>"
                                    "<ThemePackPreset isMainPreset=\"0\" identifier=\"other\"/></ThemePack>")
                         .arg(version, ids.at(1), keyOf(QStringLiteral("book_a4")), ids.at(2),
                              keyOf(QStringLiteral("book_30x30"))));
    return ids;
}

// The child of masterFromReadOnlyFile: loads the packs of folder and prints what it found.
int readOnlyMasterChild(const QString& folder)
{
    // The override must come before instance(), since the manager reads the packs of the resource
    // folder as it is created.
    ApplicationDirectories::overrideThemePackDirectoryResource(folder);
    ThemePackManager* manager = ThemePackManager::instance();
    const ThemePack* master = manager->masterThemePack();
    QTextStream out(stdout);
    if (!master) {
        out << "no master" << Qt::endl;
        return 2;
    }
    // One value per line, read by position in masterFromReadOnlyFile: the read-only flag, the
    // document name, the path of the source file and the number of ordinary packs.
    out << master->dbFile()->isReadOnly() << '\n'
        << master->documentName() << '\n'
        << master->dbFile()->sourceFilePath() << '\n'
        << manager->themePacks().size() << Qt::endl;
    return 0;
}

} // namespace

// Takes the result of a registration job.
class RegistrationReceiver : public QObject
{
    Q_OBJECT

public:
    // The payloads arrive through a slot call whose moment the test does not control, so the size
    // of this list is polled instead of read right after the request.
    QList<ImageRegisterPayload> results;

public Q_SLOTS:
    // The string in SLOT(onRegistered(ImageRegisterPayload)) is matched against this signature at
    // run time. Renaming the slot or changing its parameter would still compile, but the result
    // would no longer arrive.
    void onRegistered(ImageRegisterPayload payload) { results << payload; }
};

// Qt Test runs the private slots in the order of their declaration, and a slot with a partner
// ending in _data once per row of that partner. init and cleanup surround each of these runs, so
// every row starts with a new folder and a manager not yet created.
class tst_ThemePack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void categories_data();
    void categories();
    void elementIdRoundTrip_data();
    void elementIdRoundTrip();
    void definitionsPutTheMasterFirst();
    void projectInfoFromText_data();
    void projectInfoFromText();
    void newPackDefaults();
    void projectsForProductByKey();
    void layoutPackHidesSomeKinds();
    void workerThreadLoadsNothing();
    void removeProject();
    void applyDefaultLayoutName();
    void saveWithoutLoadedProjects();
    void changeDocumentIds();
    void changeDocumentIdsFailureKeepsTheFile_data();
    void changeDocumentIdsFailureKeepsTheFile();
    void createLayoutThemePack();
    void createMasterThemePackNeedsAPack();
    void imagesOfTheContainer();
    void thumbnailThroughReceiver();

    void colorKeys_data();
    void colorKeys();
    void elementColor_data();
    void elementColor();
    void addElements();
    void elementForKey();
    void presetXmlAndClone();
    void elementTypeFromXml_data();
    void elementTypeFromXml();
    void reloadPresetList();
    void elementSorterWithoutManager();

    void exportRefusals_data();
    void exportRefusals();
    void exportWritesThePublishingFiles();
    void exportWithoutPackIntoItsOwnFolder();
    void exportReplacesOnlyWithACompleteSet();
    void exportImagesNumbersTheFiles();
    void exportImagesToPath();
    void exportAsUnprivilegedUser_data();
    void exportAsUnprivilegedUser();

    // XML and migration
    void readingDefaultsAndOldForms_data();
    void readingDefaultsAndOldForms();
    void theLastMainPresetWins();
    void versionGates_data();
    void versionGates();
    void oldDocumentIdsScheme_data();
    void oldDocumentIdsScheme();
    void masterEditionSkipsUnknownKeys();

    // Manager
    void clearUserFolder();
    void emptyResourceFolder();
    void editions_data();
    void editions();
    void tooOldPacksAreRefused_data();
    void tooOldPacksAreRefused();
    void unreadablePacks();
    void templateProjectLookup();
    void createNewThemePack();
    void masterFromReadOnlyFile();

private:
    // The folder of the running test row. Replacing or resetting the pointer deletes the folder
    // and what is in it, so packs opened from it should be gone by then; the tests hold theirs in
    // local unique_ptrs for that reason.
    std::unique_ptr<QTemporaryDir> mDir;
};

// Runs once, ahead of all tests. catalogueProduct and keyOf depend on it, and it is not repeated
// for each row because cleanup leaves the ProductManager alone.
void tst_ThemePack::initTestCase()
{
    ProductManager::instance()->loadProducts(); // the embedded catalogue
}

void tst_ThemePack::init()
{
    // Not in the temporary folder, where every pack counts as a new one.
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/packs-XXXXXX"));
    // When a check fails in init, Qt Test skips the body of the test, so the tests can use mDir
    // without looking at it again.
    QVERIFY(mDir->isValid());
}

// Runs after each row, also after a failed one, and takes back everything a test may have changed
// outside its own folder. createLayoutThemePack, for example, begins by requiring that no layout
// pack file exists, which an earlier test's leftovers would break.
void tst_ThemePack::cleanup()
{
    // Goes first because the manager holds packs opened from the folders that are removed below.
    ThemePackManager::resetInstanceForTesting();
    ApplicationDirectories::overrideThemePackDirectoryResource(QString());
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    removeDirRecursive(ApplicationDirectories::themePackDirectoryUser());
    removeDirRecursive(ThemePackManager::unreadableThemePackDirectory());
    mDir.reset();
}

// ---------------------------------------------------------------------------------------------
// Categories, definitions, element ids

void tst_ThemePack::categories_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("imagePath");

    const ThemePackCategory layout = ThemePackManager::layoutCategory();
    QTest::newRow("layout") << layout.name << layout.title << layout.imageUrl.toLocalFile();
    // The mixed-case name must reach the image path unchanged: the expected file is
    // ":/themepack_category_images/Family.png". Lower-casing the name would break the lookup,
    // since resource paths are case sensitive.
    const ThemePackCategory family(QStringLiteral("Family"), QStringLiteral("Familie"));
    QTest::newRow("name unchanged") << family.name << family.title << family.imageUrl.toLocalFile();
}

void tst_ThemePack::categories()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, imagePath);
    QCOMPARE(imagePath, QStringLiteral(":/themepack_category_images/%1.png").arg(name));
    if (name == QLatin1String("layout"))
        QCOMPARE(title, QStringLiteral("My Layouts"));
    QCOMPARE(ThemePackManager::defaultCategory(), QStringLiteral("holiday"));
}

// One row without the attribute and one with it. A null QString compares equal to an empty one, so
// the first row expects an empty id after reading and no attribute after writing.
void tst_ThemePack::elementIdRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hasAttribute");

    QTest::newRow("no id") << QString() << false;
    QTest::newRow("an id") << QStringLiteral("Layout 3") << true;
}

void tst_ThemePack::elementIdRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(bool, hasAttribute);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Sheet"));
    if (hasAttribute)
        element.setAttribute(QStringLiteral("themePackElementId"), stored);
    ThemePackElement read;
    // An old value is planted so that reading an element without the attribute has to clear it.
    // Were the id only set when the attribute exists, "left over" would survive.
    read.setThemePackElementId(QStringLiteral("left over"));
    read.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(read.themePackElementId(), stored);

    // Written into a fresh element, so an attribute found there can only come from saveToNode. An
    // empty id must leave no attribute at all, not an empty one.
    QDomElement saved = document.createElement(QStringLiteral("Sheet"));
    read.saveToNode(saved, Storable::SaveModeDocument);
    QCOMPARE(saved.hasAttribute(QStringLiteral("themePackElementId")), hasAttribute);
    QCOMPARE(saved.attribute(QStringLiteral("themePackElementId")), stored);
}

// What makes a pack the master here is its file name alone; both files are otherwise written
// alike, without template projects.
void tst_ThemePack::definitionsPutTheMasterFirst()
{
    const QString masterPath = mDir->filePath(ApplicationDefault::masterThemePackFileName());
    const QString otherPath = mDir->filePath(QStringLiteral("Other.themepack"));
    writePackFile(masterPath, {});
    writePackFile(otherPath, {});
    std::unique_ptr<ThemePack> master(openPack(masterPath));
    std::unique_ptr<ThemePack> other(openPack(otherPath));
    std::unique_ptr<ThemePack> layout(ThemePack::createLayoutThemePack());
    QVERIFY(master && other && layout);
    QVERIFY(master->isMasterThemePack());

    ThemePackDefinition otherDefinition(other.get());
    ThemePackDefinition masterDefinition(master.get());
    ThemePackDefinition layoutDefinition(layout.get());
    QVERIFY(!layoutDefinition.isMaster());
    QCOMPARE(layoutDefinition.id(), layout->documentId());
    QCOMPARE(masterDefinition.id(), master->documentId());

    // The master stands third and a null pointer last. The sorter has to take null on either side,
    // because std::sort may hand it any pair, and null must end up behind all definitions.
    QList<ThemePackDefinition*> definitions{&otherDefinition, &layoutDefinition, &masterDefinition, nullptr};
    std::sort(definitions.begin(), definitions.end(), _themePackDefinitionSorter);
    QCOMPARE(definitions.first(), &masterDefinition);
    QCOMPARE(definitions.last(), nullptr);
    // An entry must not count as less than itself. std::sort needs this strict order, and a sorter
    // that answered true here would make its behaviour undefined.
    QVERIFY(!_themePackDefinitionSorter(&masterDefinition, &masterDefinition));
}

// ---------------------------------------------------------------------------------------------
// Records and template projects

void tst_ThemePack::projectInfoFromText_data()
{
    // Exactly two parts around "|" are accepted. "a|b|c" splits into three and "abc" into one, and
    // both leave id and key empty, whereas "id2|" has two parts, of which the second is empty, and
    // keeps its id.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("key");

    QTest::newRow("id and key") << QStringLiteral("id1|book") << QStringLiteral("id1") << QStringLiteral("book");
    QTest::newRow("three parts") << QStringLiteral("a|b|c") << QString() << QString();
    QTest::newRow("no separator") << QStringLiteral("abc") << QString() << QString();
    QTest::newRow("empty key") << QStringLiteral("id2|") << QStringLiteral("id2") << QString();
}

void tst_ThemePack::projectInfoFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(QString, key);
    const ThemePack::ProjectInfo info(text);
    QCOMPARE(info.id, id);
    QCOMPARE(info.themePackKey, key);
    QCOMPARE(info.project, nullptr);
}

// Checks the values of a pack nobody has edited yet, then that they survive a save and a new read.
// The main preset is held apart from presets(), which is why the pack has a main preset although
// that list is empty.
void tst_ThemePack::newPackDefaults()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    QVERIFY2(pack, qPrintable(error));
    QCOMPARE(pack->titleEN(), QStringLiteral("New ThemePack (EN)"));
    QCOMPARE(pack->titleIT(), QStringLiteral("New ThemePack (IT)"));
    QCOMPARE(pack->category(), QStringLiteral("holiday"));
    QCOMPARE(pack->versionIos().toString(), Version::applicationVersion().toString());
    QCOMPARE(pack->documentName(), QStringLiteral("New ThemePack"));
    QVERIFY(pack->mainPreset() && pack->mainPreset()->isMainPreset());
    QVERIFY(pack->presets().isEmpty() && pack->projectInfos().isEmpty());
    QCOMPARE(pack->documentId().size(), 32);

    // Reading the stored pack gives the same values; the name follows the file.
    const QString path = mDir->filePath(QStringLiteral("Summer.themepack"));
    pack->setDescription(QStringLiteral("sun"));
    QVERIFY(pack->saveAs(path, &error));
    // Closes the first pack before the file is opened again, so the values compared below come
    // from the file and not from the object that wrote it. The document name changes to "Summer"
    // by this, after the file Summer.themepack.
    pack.reset();
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->titleDE(), QStringLiteral("New ThemePack (DE)"));
    QCOMPARE(read->description(), QStringLiteral("sun"));
    QCOMPARE(read->documentName(), QStringLiteral("Summer"));
    QVERIFY(!read->isMasterThemePack() && !read->isLayoutThemePack());
}

// Template projects are read on demand, by key. The records are book_a4, book_30x30 and book_a4,
// and their ids are at positions 1, 2 and 3 of the list, so asking for book_a4 must give ids 1 and
// 3 and leave the record between them unread.
void tst_ThemePack::projectsForProductByKey()
{
    const QString path = mDir->filePath(QStringLiteral("Keys.themepack"));
    const QStringList ids = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30"),
                                                 QStringLiteral("book_a4")});
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    QCOMPARE(pack->projectInfos().size(), 3);
    for (const ThemePack::ProjectInfo* info : pack->projectInfos())
        QCOMPARE(info->project, nullptr); // opening reads only the pack

    const QList<Project*> books = pack->projectsForProduct(catalogueProduct(QStringLiteral("book_a4")));
    QCOMPARE(books.size(), 2);
    QCOMPARE(books.at(0)->documentId(), ids.at(1));
    QCOMPARE(books.at(1)->documentId(), ids.at(3));
    QCOMPARE(books.at(0)->owningThemePack(), pack.get());
    QCOMPARE(books.at(0)->parent(), pack.get());
    QCOMPARE(pack->projectInfos().at(1)->project, nullptr); // the other key stays unread

    // No key, no template, even beside a record without key.
    pack->projectInfos().at(1)->themePackKey.clear();
    // A product built from its own XML, with neither a key nor a place in the catalogue. Its empty
    // key must not match the record whose key was just cleared; a plain comparison of keys would
    // take the two empty texts as equal and load that project.
    QDomDocument productXml;
    QVERIFY(productXml.setContent(QStringLiteral("<product id=\"nokey\" type=\"book\"/>")));
    Product withoutKey(productXml.documentElement(), QStringLiteral("test"));
    QVERIFY(withoutKey.themePackKey().isEmpty());
    QVERIFY(pack->projectsForProduct(&withoutKey).isEmpty());
    QVERIFY(pack->projectsForProduct(nullptr).isEmpty());
    QCOMPARE(pack->projectInfos().at(1)->project, nullptr);

    // Asking by id loads the project whatever its key is, so the record with the cleared key is
    // found here too. An unknown id gives null.
    QCOMPARE(pack->project(ids.at(2))->documentId(), ids.at(2));
    QCOMPARE(pack->project(QStringLiteral("unknown")), nullptr);
    QCOMPARE(pack->ensureProjects().size(), 3);
}

// A layout pack withholds projects of certain products from its callers. The realphoto_a4 project
// is stored first and must stay in its record, while project() answers null for it.
void tst_ThemePack::layoutPackHidesSomeKinds()
{
    std::unique_ptr<ThemePack> pack(ThemePack::createLayoutThemePack());
    QVERIFY(pack);
    Project* hidden = addTemplate(pack.get(), QStringLiteral("realphoto_a4"));
    Project* shown = addTemplate(pack.get(), QStringLiteral("book_a4"));
    QVERIFY(hidden && shown);

    // Hidden on every request, yet kept and owned by the pack.
    for (int request = 0; request < 2; ++request) {
        // Asked twice on purpose: a first request that dropped the project from its record, or a
        // second that let it through, would show in the second round.
        QCOMPARE(pack->project(hidden->documentId()), nullptr);
        QCOMPARE(pack->projectInfos().first()->project, hidden);
    }
    QCOMPARE(pack->project(shown->documentId()), shown);
    QCOMPARE(pack->projectsForProduct(catalogueProduct(QStringLiteral("book_a4"))), QList<Project*>{shown});
}

// ensureProject loads a template only on the GUI thread; from another thread it warns and returns
// null, and the record stays unloaded, so a later call on the GUI thread still works.
void tst_ThemePack::workerThreadLoadsNothing()
{
    const QString path = mDir->filePath(QStringLiteral("Thread.themepack"));
    writePackFile(path, {QStringLiteral("book_a4")});
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    ThemePack::ProjectInfo* info = pack->projectInfos().first();

    // A pointer value that is neither null nor ever dereferenced. Only a lambda that really ran
    // and stored null can turn it into the expected result.
    Project* fromWorker = reinterpret_cast<Project*>(1);
    // Announced before the thread starts. Qt Test also fails the test if the announced message
    // does not come, so this checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not loaded off the GUI thread")));
    std::unique_ptr<QThread> worker(QThread::create([&] { fromWorker = info->ensureProject(pack.get()); }));
    worker->start();
    // wait returns true only once the thread has finished, so fromWorker can be read afterwards
    // without a race.
    QVERIFY(worker->wait(10000));
    QCOMPARE(fromWorker, nullptr);
    QCOMPARE(info->project, nullptr);
    QVERIFY(info->ensureProject(pack.get()));
}

void tst_ThemePack::removeProject()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    std::unique_ptr<Project> source(Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), false, &error));
    // Cleared so that the check below sees the flag set by appendProject and not one left from
    // creating the pack.
    pack->setIsDirty(false);
    Project* added = pack->appendProject(source.get());
    QVERIFY(added);
    QVERIFY(pack->isDirty());
    QCOMPARE(pack->projectInfos().size(), 1);
    QCOMPARE(pack->projectInfos().first()->id, added->documentId());
    QVERIFY(added->documentId() != source->documentId());

    pack->setIsDirty(false);
    // A colour no template uses, planted as a probe. Removing a project that is not in the pack
    // returns null and leaves the pack clean, yet the main preset is rebuilt from the templates,
    // and with that the probe disappears.
    pack->mainPreset()->addColor(QColor(1, 2, 3)); // not in any template
    QCOMPARE(pack->removeProject(source.get()), nullptr);
    QVERIFY(!pack->isDirty());
    QVERIFY(!pack->mainPreset()->containsColor(QColor(1, 2, 3))); // rebuilt anyway
    QCOMPARE(pack->projectInfos().size(), 1);

    // The removed project has no parent any more and belongs to the caller, so the test must
    // delete it; the unique_ptr does so.
    std::unique_ptr<Project> removed(pack->removeProject(added));
    QCOMPARE(removed.get(), added);
    QCOMPARE(removed->parent(), nullptr);
    QVERIFY(pack->isDirty());
    QVERIFY(pack->projectInfos().isEmpty());
}

// The default name is "Layout" for the first sheet and then "Layout" with a number. With "Layout"
// and "Layout 1" taken, the third sheet becomes "Layout 2".
void tst_ThemePack::applyDefaultLayoutName()
{
    QString error;
    std::unique_ptr<ThemePack> layoutPack(ThemePack::createLayoutThemePack());
    QVERIFY(layoutPack && layoutPack->isLayoutThemePack());
    Project* layouts = addTemplate(layoutPack.get(), QStringLiteral("book_a4"));
    std::unique_ptr<Project> source(Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), false, &error));
    source->appendSheets({makeSheet(), makeSheet(), makeSheet()});
    const SheetList sheets = layouts->sheets();
    sheets.at(0)->setThemePackElementId(QStringLiteral("Layout"));
    sheets.at(1)->setThemePackElementId(QStringLiteral("Layout 1"));
    layoutPack->applyDefaultLayoutName(sheets.at(2));
    QCOMPARE(sheets.at(2)->layoutName(), QStringLiteral("Layout 2"));
    // A sheet of another project stays as it is.
    layoutPack->applyDefaultLayoutName(source->sheets().at(2));
    QCOMPARE(source->sheets().at(2)->layoutName(), QString());

    // Naming is limited to the layout pack: the same starting position in an ordinary pack leaves
    // the third sheet without a name.
    std::unique_ptr<ThemePack> plainPack(ThemePack::createEmptyThemePack(&error));
    Project* plain = addTemplate(plainPack.get(), QStringLiteral("book_a4"));
    plain->sheets().at(0)->setThemePackElementId(QStringLiteral("Layout"));
    plainPack->applyDefaultLayoutName(plain->sheets().at(2));
    QCOMPARE(plain->sheets().at(2)->layoutName(), QString());
    layoutPack->applyDefaultLayoutName(nullptr);
}

// Saving a pack whose templates were never read must rewrite only the pack's own row. The
// template's stored bytes have to stay identical, since its project is not in memory and could not
// be written from there.
void tst_ThemePack::saveWithoutLoadedProjects()
{
    const QString path = mDir->filePath(QStringLiteral("Lazy.themepack"));
    const QStringList ids = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30")});
    const QByteArray templateRow = documentRow(path, ids.at(1));
    const QByteArray packRow = documentRow(path, ids.at(0));
    QVERIFY(!templateRow.isEmpty() && !packRow.isEmpty());

    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    pack->setTitleEN(QStringLiteral("Changed"));
    QVERIFY(pack->save());
    QCOMPARE(documentRow(path, ids.at(1)), templateRow);
    QVERIFY(documentRow(path, ids.at(0)) != packRow);
    // The save must not have loaded the project either; loading all templates for a changed title
    // would make the lazy reading pointless.
    QCOMPARE(pack->projectInfos().at(0)->project, nullptr);
    pack.reset();
    std::unique_ptr<ThemePack> read(openPack(path));
    QCOMPARE(read->titleEN(), QStringLiteral("Changed"));
}

// New ids have to agree in four places: the project objects, the pack's records, the rows of the
// document and backup tables, and the reference of the thumbnail. Each is compared here, the
// tables through a connection outside the pack.
void tst_ThemePack::changeDocumentIds()
{
    const QString path = mDir->filePath(QStringLiteral("Ids.themepack"));
    const QStringList oldIds = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30")});
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    // Stores a thumbnail under the old pack id so that there is a reference to move. The next line
    // makes sure the backup table has rows, as the check on it further down would pass with an
    // empty table.
    QVERIFY(pack->dbFile()->setThumbnail(pngBytes(Qt::blue), pack->documentId()).size() > 0);
    QVERIFY(!documentIds(path, QStringLiteral("document_backup")).isEmpty());

    QVERIFY(pack->changeDocumentIds());
    QStringList newIds{pack->documentId()};
    for (const ThemePack::ProjectInfo* info : pack->projectInfos()) {
        QCOMPARE(info->project->documentId(), info->id);
        newIds.append(info->id);
    }
    // Only ids change; the key of a record must survive, or the template would no longer be found
    // for its product.
    QCOMPARE(pack->projectInfos().at(1)->themePackKey, QStringLiteral("book-30x30"));
    for (const QString& id : newIds) {
        QCOMPARE(id.size(), 32);
        QVERIFY(!oldIds.contains(id));
    }
    QStringList sortedNew = newIds;
    std::sort(sortedNew.begin(), sortedNew.end());
    QCOMPARE(documentIds(path, QStringLiteral("document")), sortedNew);
    for (const QString& backupId : documentIds(path, QStringLiteral("document_backup")))
        QVERIFY2(newIds.contains(backupId), qPrintable(backupId));
    // The change is written to the file at once, so the pack does not count as dirty afterwards
    // and needs no further save.
    QVERIFY(!pack->isDirty());
    QCOMPARE(pack->dbFile()->thumbnailImageId(pack->documentId()), pack->thumbnailImageId());
    QVERIFY(!pack->thumbnailImageId().isEmpty());

    // The stored record list names the new ids.
    pack.reset();
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->documentId(), newIds.at(0));
    QCOMPARE(read->ensureProjects().size(), 2);
    QCOMPARE(read->projectInfos().at(1)->id, newIds.at(2));
}

// Two points of failure: in the middle, when template rows already carry new ids inside the open
// transaction, and at the very end, when all steps went well but the commit does not.
void tst_ThemePack::changeDocumentIdsFailureKeepsTheFile_data()
{
    QTest::addColumn<bool>("failCommit");

    QTest::newRow("a step fails half way") << false;
    QTest::newRow("the commit fails") << true;
}

void tst_ThemePack::changeDocumentIdsFailureKeepsTheFile()
{
    QFETCH(bool, failCommit);

    const QString path = mDir->filePath(QStringLiteral("Fail.themepack"));
    const QStringList ids = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30")});
    if (!failCommit) {
        // The pack's own row refuses its new id, after the template rows were renamed.
        QVERIFY(executeOn(path, QStringLiteral("create trigger refuse before update of doc_id on document "
                                               "when old.doc_id = '%1' begin select raise(abort, 'refused'); end")
                                    .arg(ids.at(0))));
    }
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    // Loads both projects beforehand, so that there are objects whose ids must be set back as well
    // as rows.
    QCOMPARE(pack->ensureProjects().size(), 2);
    // Taken after the trigger was planted and the pack opened, so that any difference found later
    // can only come from changeDocumentIds.
    const QByteArray before = fileBytes(path);
    std::unique_ptr<ForeignReadLock> lock;
    if (failCommit) {
        // Held just for the length of the call, so it is the commit that fails. It is released
        // before the bytes are compared and before the save further down, which has to succeed.
        lock = std::make_unique<ForeignReadLock>(path);
        QVERIFY(lock->isLocked());
    }

    QVERIFY(!pack->changeDocumentIds());
    lock.reset();
    // The whole file must be the same byte for byte, not only the ids in it. The objects in memory
    // are compared next, since a rolled back database with renamed objects would write to rows
    // that do not exist.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(pack->documentId(), ids.at(0));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(pack->projectInfos().at(i)->id, ids.at(i + 1));
        QCOMPARE(pack->projectInfos().at(i)->project->documentId(), ids.at(i + 1));
    }
    // The pack still works on its file.
    QVERIFY(pack->save());
    pack.reset();
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->ensureProjects().size(), 2);
}

void tst_ThemePack::createLayoutThemePack()
{
    const QString path = ApplicationDefault::layoutThemePackFilePath();
    // States the precondition that cleanup provides. createLayoutThemePack refuses to work when
    // the file exists, as the end of this test shows.
    QVERIFY(!QFileInfo::exists(path));
    std::unique_ptr<ThemePack> pack(ThemePack::createLayoutThemePack());
    QVERIFY(pack);
    QVERIFY(pack->isLayoutThemePack());
    QCOMPARE(pack->category(), QStringLiteral("layout"));
    QCOMPARE(pack->dbFile()->filePath(), path);
    const QStringList thumbnails = pack->dbFile()->imageIds(DbFile::ImageTypeThumbnail);
    QCOMPARE(thumbnails.size(), 1);
    QCOMPARE(pack->dbFile()->thumbnailImageId(pack->documentId()), thumbnails.first());
    QFile resource(QStringLiteral(":/images/themepack_layouts_thumbnail.png"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // The image is stored with exactly the bytes of the resource, not encoded anew. The thumbnail
    // id list is kept to check that opening the pack again neither adds a second image nor changes
    // the id.
    QCOMPARE(pack->dbFile()->imageData(thumbnails.first()), resource.readAll());
    pack.reset();

    // The file says so from its first save, before any layout is added.
    {
        std::unique_ptr<ThemePack> created(openPack(path));
        QVERIFY(created);
        QCOMPARE(created->category(), QStringLiteral("layout"));
        QCOMPARE(created->dbFile()->imageIds(DbFile::ImageTypeThumbnail), thumbnails);
        QVERIFY(created->save());
    }

    // Read again, the file's name makes it the layout pack.
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read && read->isLayoutThemePack());
    QCOMPARE(read->category(), QStringLiteral("layout"));
    read.reset();

    // A layout pack that is there is never replaced by a new one.
    const QByteArray bytes = fileBytes(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("can not create")));
    // The existing file wins: the call warns and returns null, and the bytes stay the same.
    // Otherwise a user's layouts could be lost to an empty pack.
    QCOMPARE(ThemePack::createLayoutThemePack(), nullptr);
    QCOMPARE(fileBytes(path), bytes);
}

void tst_ThemePack::createMasterThemePackNeedsAPack()
{
    // An empty resource folder in place of the build's, which holds the shipped master.
    const QString folder = mDir->filePath(QStringLiteral("no-packs")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    ApplicationDirectories::overrideThemePackDirectoryResource(folder);
    // Confirms that the master's path follows the overridden folder; if it did not, the shipped
    // master could be found and the null result below would say nothing.
    QVERIFY(!QFileInfo::exists(ApplicationDefault::masterThemePackFilePath()));
    QCOMPARE(ThemePack::createMasterThemePack(), nullptr);

}

void tst_ThemePack::imagesOfTheContainer()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    // Both answers follow the images stored in the container by type, so adding a sticker turns on
    // only the first and a background the second.
    QVERIFY(!pack->hasStickers() && !pack->hasBackgrounds());
    QVERIFY(!pack->dbFile()->addImage(pngBytes(Qt::green), DbFile::ImageTypeSticker, QString()).isEmpty());
    QVERIFY(pack->hasStickers() && !pack->hasBackgrounds());
    QVERIFY(!pack->dbFile()->addImage(pngBytes(Qt::yellow), DbFile::ImageTypeBackground, QString()).isEmpty());
    QVERIFY(pack->hasBackgrounds());

    // A thumbnail that cannot be read leaves the stored one.
    pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
    const QString thumbnail = pack->thumbnailImageId();
    QVERIFY(!thumbnail.isEmpty());
    // A path inside the test folder where no file exists. The call reports nothing to its caller,
    // so the unchanged thumbnail id is the only sign that the stored image was kept.
    pack->setThemePackThumbnail(QUrl::fromLocalFile(mDir->filePath(QStringLiteral("missing.png"))));
    QCOMPARE(pack->thumbnailImageId(), thumbnail);
}

// With a receiver given, the outcome is delivered to a slot. The payload names the pack's document
// id as its reference and the new image id, which must be among the container's thumbnails.
void tst_ThemePack::thumbnailThroughReceiver()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    QVERIFY(pack);
    RegistrationReceiver receiver;
    pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")),
                                &receiver, SLOT(onRegistered(ImageRegisterPayload)));
    // Keeps the event loop running while it waits, for up to 10 seconds. A plain sleep would block
    // the delivery of a slot call that comes through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.results.size(), 1, 10000);
    const ImageRegisterPayload& result = receiver.results.first();
    QVERIFY(result.success());
    QCOMPARE(result.refId, pack->documentId());
    QVERIFY(pack->dbFile()->imageIds(DbFile::ImageTypeThumbnail).contains(result.imageId));
}

// ---------------------------------------------------------------------------------------------
// Presets and change elements

void tst_ThemePack::colorKeys_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("key");

    QTest::newRow("white") << QColor(Qt::white) << QStringLiteral("ffffffff");
    QTest::newRow("red") << QColor(Qt::red) << QStringLiteral("ffff0000");
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << QStringLiteral("0");
    QTest::newRow("red with alpha 0") << QColor(255, 0, 0, 0) << QStringLiteral("ff0000");
}

void tst_ThemePack::colorKeys()
{
    QFETCH(QColor, color);
    QFETCH(QString, key);
    ThemePackChangeElement element;
    element.setOriginalValue(QStringLiteral("kept"));
    element.setColor(color);
    QCOMPARE(element.value(), key);
    // setColor changes the value alone. The original value is what links the element to the main
    // preset and must stay, here a text that is no colour at all.
    QCOMPARE(element.originalValue(), QStringLiteral("kept"));
    QCOMPARE(element.color().rgba(), color.rgba());
    QCOMPARE(thempackPresetColorKey(color), key);
}

void tst_ThemePack::elementColor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("rgba");

    // For a colour element any text gives a valid QColor. Text that is no hexadecimal number, or
    // one like "1ffffffff" that needs 33 bits, reads as 0 and is not cut to its lower 32 bits.
    // Image elements give an invalid colour even where their value looks like one.
    QTest::newRow("colour") << 0 << QStringLiteral("80ff0000") << true << 0x80ff0000u;
    QTest::newRow("not hexadecimal") << 0 << QStringLiteral("blue") << true << 0u;
    QTest::newRow("over 32 bits") << 0 << QStringLiteral("1ffffffff") << true << 0u;
    QTest::newRow("background") << 1 << QStringLiteral("ffffffff") << false << 0u;
    QTest::newRow("sticker") << 2 << QStringLiteral("ffffffff") << false << 0u;
}

void tst_ThemePack::elementColor()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(uint, rgba);
    std::unique_ptr<ThemePackChangeElement> element(
        makeElement(ThemePackChangeElement::ThemePackChangeElementType(type), value, value));
    QCOMPARE(element->color().isValid(), valid);
    if (valid)
        QCOMPARE(uint(element->color().rgba()), rgba);
    element->setColor(Qt::green);
    // Green is written as "ff00ff00", which none of the rows starts with. The value therefore
    // changes exactly when the element is a colour, and an image element keeps its value.
    QCOMPARE(element->value() == value, type != 0);
}

// Of the nine calls four elements remain. Colours are compared by name without alpha, so
// half-transparent red repeats red; Qt::transparent is left out, while blue with alpha 0 is kept
// as "ff". An empty image id is left out, and "img1" as a sticker repeats the background "img1",
// as images share one set of ids whatever their type.
void tst_ThemePack::addElements()
{
    ThemePackPreset preset;
    QCOMPARE(preset.descriptionEN(), QStringLiteral("New ThemePack Preset (EN)"));
    QVERIFY(!preset.isMainPreset());
    preset.addColor(Qt::red);
    preset.addColor(Qt::red);
    preset.addColor(QColor(255, 0, 0, 128)); // same name as red
    preset.addColor(Qt::transparent);
    preset.addColor(QColor(0, 0, 255, 0)); // transparent, but not Qt::transparent
    preset.addBackground(QString());
    preset.addBackground(QStringLiteral("img1"));
    preset.addSticker(QStringLiteral("img1"));
    preset.addSticker(QStringLiteral("img2"));
    QCOMPARE(values(&preset), (QStringList{QStringLiteral("ffff0000"), QStringLiteral("ff"), QStringLiteral("img1"),
                                           QStringLiteral("img2")}));
    // A newly added element starts with its original value equal to its value; they only part when
    // the element is recoloured.
    QCOMPARE(values(&preset, true), values(&preset));
    const ThemePackChangeElementList elements = preset.elements();
    for (int i = 0; i < elements.size(); ++i)
        QCOMPARE(elements.at(i)->index(), i);
    QCOMPARE(elements.at(2)->type(), ThemePackChangeElement::BackgroundElement);
    QCOMPARE(elements.at(3)->type(), ThemePackChangeElement::StickerElement);
    // Alpha is ignored in this question as well. The line after it checks the other direction: the
    // text of a colour key is not taken for an image id.
    QVERIFY(preset.containsColor(QColor(255, 0, 0, 7)));
    QVERIFY(!preset.containsImage(QStringLiteral("ffff0000")));
}

// Without a main preset the key is compared with the original values, so "ffffffff" finds the
// recoloured element and its present value "ff00ff00" finds nothing. With one, the key is a
// present value of the main preset: "ff0000ff" leads to the main element whose original is
// "ffffffff", and that original leads to the preset's element.
void tst_ThemePack::elementForKey()
{
    ThemePackPreset main;
    main.setElements({makeElement(ThemePackChangeElement::ColorElement, QStringLiteral("ff0000ff"), QStringLiteral("ffffffff")),
                      makeElement(ThemePackChangeElement::StickerElement, QStringLiteral("s1"), QStringLiteral("s1"))});
    ThemePackPreset preset;
    ThemePackChangeElement* recoloured =
        makeElement(ThemePackChangeElement::ColorElement, QStringLiteral("ff00ff00"), QStringLiteral("ffffffff"));
    // Read as a background, linked to the main preset's sticker all the same.
    ThemePackChangeElement* image = makeElement(ThemePackChangeElement::BackgroundElement, QStringLiteral("s2"), QStringLiteral("s1"));
    preset.setElements({recoloured, image});

    QCOMPARE(preset.elementForKey(nullptr, QStringLiteral("ffffffff")), recoloured);
    QCOMPARE(preset.elementForKey(nullptr, QStringLiteral("ff00ff00")), nullptr);
    QCOMPARE(preset.elementForKey(&main, QStringLiteral("ff0000ff")), recoloured);
    QCOMPARE(preset.elementForKey(&main, QStringLiteral("ffffffff")), nullptr);
    QCOMPARE(preset.elementForKey(&main, QStringLiteral("s1")), image);
    // The form with a single argument looks at the preset's own present values, "s2" here, not at
    // the originals.
    QCOMPARE(preset.elementForKey(QStringLiteral("s2")), image);
}

void tst_ThemePack::presetXmlAndClone()
{
    ThemePackPreset preset;
    preset.setDescriptionDE(QStringLiteral("Sommer"));
    preset.setIdentifier(QStringLiteral("summer"));
    preset.setIsMainPreset(true);
    preset.addColor(Qt::red);
    preset.addSticker(QStringLiteral("s1"));
    // Recolouring makes value and original differ, "ff0000ff" against "ffff0000". A clone that
    // filled both from one of them would fail the comparisons below.
    preset.elements().first()->setColor(Qt::blue);

    std::unique_ptr<ThemePackPreset> copy(preset.clone());
    // The clone has no parent and is the caller's to delete. Its elements are new objects, as the
    // last check on it shows, so changing the clone does not change the source.
    QVERIFY(copy && !copy->parent());
    QCOMPARE(copy->descriptionDE(), QStringLiteral("Sommer"));
    QCOMPARE(copy->descriptionEN(), QStringLiteral("New ThemePack Preset (EN)"));
    QCOMPARE(copy->identifier(), QStringLiteral("summer"));
    QVERIFY(copy->isMainPreset());
    QCOMPARE(values(copy.get()), values(&preset));
    QCOMPARE(values(copy.get(), true), values(&preset, true));
    QCOMPARE(copy->elements().at(1)->type(), ThemePackChangeElement::StickerElement);
    QCOMPARE(copy->elements().at(1)->index(), 1);
    QVERIFY(copy->elements().first() != preset.elements().first());

    // Missing attributes read as empty, "index" as -1; other children are left out.
    QDomDocument document;
    // The text "true" does not make a main preset; the packs in this test use "1" and "0" for that
    // flag. The type "x" is no number and reads as a colour, and the missing descriptions replace
    // the default texts of a new preset with empty ones.
    QVERIFY(document.setContent(QStringLiteral("<ThemePackPreset isMainPreset=\"true\"><ThemePackChangeElement value=\"ff\"/>"
                                               "<Other/><ThemePackChangeElement type=\"x\" index=\"4\"/></ThemePackPreset>")));
    ThemePackPreset read;
    read.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    QCOMPARE(read.descriptionEN(), QString());
    QVERIFY(!read.isMainPreset());
    QCOMPARE(read.elements().size(), 2);
    QCOMPARE(read.elements().at(0)->index(), -1);
    QCOMPARE(read.elements().at(1)->index(), 4);
    QCOMPARE(read.elements().at(1)->type(), ThemePackChangeElement::ColorElement);
}

// A number that fits an int is kept even if the kind is unknown here, so that a pack from
// elsewhere can be written back without losing it. 2147483647 still fits; 2147483648 does not and
// reads as 0, as does text.
void tst_ThemePack::elementTypeFromXml_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");
    QTest::newRow("colour") << "0" << 0;
    QTest::newRow("sticker") << "2" << 2;
    QTest::newRow("kind unknown here") << "7" << 7;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("largest int") << "2147483647" << 2147483647;
    QTest::newRow("beyond int") << "2147483648" << 0;
    QTest::newRow("not a number") << "x" << 0;
}

void tst_ThemePack::elementTypeFromXml()
{
    QFETCH(QString, type);
    QFETCH(int, expected);
    QDomDocument document;
    QVERIFY(document.setContent(
        QStringLiteral("<ThemePackChangeElement index=\"1\" value=\"ff00ff00\" originalValue=\"ff00ff00\" type=\"%1\"/>")
            .arg(type)));
    ThemePackChangeElement read;
    read.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    QCOMPARE(int(read.type()), expected);
    // Any kind but a colour is an image: no colour, and a new colour leaves its value alone.
    QCOMPARE(read.color().isValid(), expected == 0);
    read.setColor(Qt::blue);
    // The stored value is green and the new colour blue, which would be "ff0000ff". Only for type
    // 0 may the value change.
    QCOMPARE(read.value() == QStringLiteral("ff00ff00"), expected != 0);

    // Writes the element and reads it once more: an unknown type such as 7 or -3 must come out as
    // the same number, not as the nearest known kind.
    QDomDocument out;
    QDomElement written = out.createElement(QStringLiteral("ThemePackChangeElement"));
    read.saveToNode(written, Storable::SaveModeDocument);
    QCOMPARE(written.attribute(QStringLiteral("type")), QString::number(expected));
    ThemePackChangeElement again;
    again.initFromNode(written, Storable::SaveModeDocument);
    QCOMPARE(again.type(), read.type());
}

// The main preset is gathered from the loaded templates, and the other presets are then matched to
// it by original value. Elements whose key is still there keep their value, new keys are added and
// keys no template has are dropped.
void tst_ThemePack::reloadPresetList()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    Project* templateProject = addTemplate(pack.get(), QStringLiteral("book_a4"));
    QVERIFY(templateProject);
    const SheetList sheets = templateProject->sheets();
    // All sheets start out white and the first is then turned red, so the templates bring two
    // background colours, and the red is found first.
    for (Sheet* sheet : sheets) {
        sheet->setBackgroundColorMode(1);
        sheet->setBackgroundColor({{DataTypes::FullPage, QColor(Qt::white)}});
    }
    sheets.first()->setBackgroundColor({{DataTypes::FullPage, QColor(Qt::red)}});
    auto* sticker = new StickerItem();
    sticker->setImageHash(QStringLiteral("sticker1"));
    sheets.first()->currentLayer()->appendItem(sticker);

    // A designer's preset: white made blue, a colour no template has any more, an image element
    // read as background whose main counterpart is a sticker.
    auto* preset = new ThemePackPreset();
    // Given in another order than the templates use, so the result shows that the preset is put
    // into the main preset's order. "gone" belongs to a green no template has and must vanish; the
    // link to "sticker1" holds although the types differ.
    preset->setElements({makeElement(ThemePackChangeElement::ColorElement, QStringLiteral("gone"), QStringLiteral("ff00ff00")),
                         makeElement(ThemePackChangeElement::BackgroundElement, QStringLiteral("other"), QStringLiteral("sticker1")),
                         makeElement(ThemePackChangeElement::ColorElement, QStringLiteral("ff0000ff"), QStringLiteral("ffffffff"))});
    pack->addPreset(preset);
    QCOMPARE(preset->parent(), pack.get());

    pack->reloadPresetList();
    const QStringList mainKeys = values(pack->mainPreset());
    // The cover's spine items bring their black.
    QCOMPARE(mainKeys, (QStringList{QStringLiteral("ffff0000"), QStringLiteral("sticker1"), QStringLiteral("ff000000"),
                                    QStringLiteral("ffffffff")}));
    QCOMPARE(values(pack->mainPreset(), true), mainKeys);
    // One element per key, in the main preset's order; the designer's values kept.
    QCOMPARE(values(preset, true), mainKeys);
    // Red and black were not in the designer's preset and come in with their own colour. "other"
    // for the sticker and blue for white are the designer's choices and stay.
    QCOMPARE(values(preset), (QStringList{QStringLiteral("ffff0000"), QStringLiteral("other"), QStringLiteral("ff000000"),
                                          QStringLiteral("ff0000ff")}));
    // Each preset needs elements of its own; with a shared object, recolouring one preset would
    // recolour the main preset too.
    QVERIFY(preset->elements().first() != pack->mainPreset()->elements().first());

    // A template colour that goes is removed from every preset.
    sheets.first()->setBackgroundColor({{DataTypes::FullPage, QColor(Qt::white)}});
    pack->reloadPresetList();
    QCOMPARE(values(pack->mainPreset()),
             (QStringList{QStringLiteral("ffffffff"), QStringLiteral("sticker1"), QStringLiteral("ff000000")}));
    QCOMPARE(values(preset, true), values(pack->mainPreset()));
    QCOMPARE(values(preset),
             (QStringList{QStringLiteral("ff0000ff"), QStringLiteral("other"), QStringLiteral("ff000000")}));

    // Templates never loaded give nothing, and nothing is loaded.
    const QString path = mDir->filePath(QStringLiteral("Presets.themepack"));
    QVERIFY(pack->saveAs(path, &error));
    pack.reset();
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->presets().size(), 1);
    QCOMPARE(values(read->presets().first()),
             (QStringList{QStringLiteral("ff0000ff"), QStringLiteral("other"), QStringLiteral("ff000000")}));
    // Only templates in memory are gathered. Calling this on a freshly opened pack therefore
    // empties the main preset and the stored presets; load the templates with ensureProjects first
    // if the presets are to be kept.
    read->reloadPresetList();
    QVERIFY(read->mainPreset()->elements().isEmpty());
    QVERIFY(read->presets().first()->elements().isEmpty());
    QCOMPARE(read->projectInfos().first()->project, nullptr);
}

void tst_ThemePack::elementSorterWithoutManager()
{
    // Makes sure no other test has started the DocumentManager. The sorter must do without it: it
    // calls the two elements equal, by answering false both ways, and may neither create the
    // manager nor open a window.
    QVERIFY(!DocumentManager::isInitialized());
    ThemePackChangeElement first;
    ThemePackChangeElement second;
    QVERIFY(!ThemePackChangeElement::elementSorter(&first, &second));
    QVERIFY(!ThemePackChangeElement::elementSorter(&second, &first));
    QVERIFY(!DocumentManager::isInitialized());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    // Against a main preset: its order, elements without counterpart after, never both ways.
    ThemePackPreset main;
    main.addColor(Qt::red);
    main.addColor(Qt::blue);
    // These elements have an empty value, so the order can only come from their original values:
    // red is first in the main preset, blue second, and "1" has no counterpart there and goes
    // last.
    std::unique_ptr<ThemePackChangeElement> blue(makeElement(ThemePackChangeElement::ColorElement, QString(), QStringLiteral("ff0000ff")));
    std::unique_ptr<ThemePackChangeElement> red(makeElement(ThemePackChangeElement::ColorElement, QString(), QStringLiteral("ffff0000")));
    std::unique_ptr<ThemePackChangeElement> none(makeElement(ThemePackChangeElement::ColorElement, QString(), QStringLiteral("1")));
    QVERIFY(ThemePackChangeElement::elementSorterFor(&main, red.get(), blue.get()));
    QVERIFY(!ThemePackChangeElement::elementSorterFor(&main, blue.get(), red.get()));
    QVERIFY(ThemePackChangeElement::elementSorterFor(&main, blue.get(), none.get()));
    QVERIFY(!ThemePackChangeElement::elementSorterFor(&main, none.get(), blue.get()));
    // Two elements without a counterpart are equal, also when both are the same one. std::sort
    // depends on this just as it does for the definitions.
    QVERIFY(!ThemePackChangeElement::elementSorterFor(&main, none.get(), none.get()));
}


// ---------------------------------------------------------------------------------------------
// Export

void tst_ThemePack::exportRefusals_data()
{
    // Each row names a situation, which the test builds from that word, and the full message
    // expected for it. The messages are compared character for character, so a change of wording
    // in the export has to be made here too.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("no folder") << "no folder" << "No Export Path given.";
    QTest::newRow("no records") << "no records" << "No ThemePack Projects in Themepack.";
    QTest::newRow("no thumbnail") << "no thumbnail"
                                  << "You have to set a thumbnail before you can perform the export.";
    QTest::newRow("the pack itself") << "same" << "You must export to a location different to the orignal themepack.";
    QTest::newRow("another spelling") << "spelling"
                                      << "You must export to a location different to the orignal themepack.";
    QTest::newRow("through a link") << "link" << "You must export to a location different to the orignal themepack.";
    QTest::newRow("a folder in the way") << "in the way" << "Existing export File \"%1/lower.xml\" couldn't be deleted";
}

// Sets up one reason to refuse per row and leaves everything else in order, so that the message
// belongs to that reason. Afterwards the pack, its folder and the target folder must be exactly as
// they were.
void tst_ThemePack::exportRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString packFolder = mDir->filePath(QStringLiteral("packs"));
    QVERIFY(QDir().mkpath(packFolder));
    const QString path = packFolder + QStringLiteral("/lower.themepack");
    QString error;
    {
        std::unique_ptr<ThemePack> made(ThemePack::createEmptyThemePack(&error));
        if (kind != QLatin1String("no records"))
            addTemplate(made.get(), QStringLiteral("book_a4"));
        if (kind != QLatin1String("no thumbnail"))
            made->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
        QVERIFY(made->saveAs(path, &error));
    }
    QString folder = mDir->filePath(QStringLiteral("out"));
    // Three of the cases lead to the pack's own folder by different names: directly, through
    // "/../packs/." and through a symbolic link called "out". Comparing path texts would catch
    // only the first.
    if (kind == QLatin1String("no folder"))
        folder.clear();
    else if (kind == QLatin1String("same"))
        folder = packFolder;
    else if (kind == QLatin1String("spelling"))
        folder = packFolder + QStringLiteral("/../packs/.");
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(packFolder, folder));
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(folder));
    if (kind == QLatin1String("in the way")) {
        // An older thumbnail lies beside a folder that bears the name of the XML file. The folder
        // cannot be deleted like a file, so the export must refuse, and it must do so before it
        // has touched the older thumbnail.
        QVERIFY(writeBytes(folder + QStringLiteral("/lower.jpg"), "old"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/lower.xml")));
        message = message.arg(folder);
    }
    const QStringList outEntries = folderEntries(folder);

    // A stored pack always reads back with a record, so the one without is a new pack.
    std::unique_ptr<ThemePack> pack(kind == QLatin1String("no records") ? ThemePack::createEmptyThemePack(&error)
                                                                        : openPack(path));
    QVERIFY(pack);
    if (kind == QLatin1String("no records"))
        pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
    // Recorded after the pack is open, so that only what exportToPath does is measured. The preset
    // text "before" must be replaced by the message.
    const QStringList entries = folderEntries(packFolder);
    const QByteArray bytes = fileBytes(path);
    error = QStringLiteral("before");
    QVERIFY(!pack->exportToPath(folder, true, &error));
    QCOMPARE(error, message);
    QCOMPARE(folderEntries(packFolder), entries);
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(folderEntries(folder), outEntries);
    if (kind == QLatin1String("in the way"))
        QCOMPARE(fileBytes(folder + QStringLiteral("/lower.jpg")), QByteArray("old"));
}

// Exports the three files and reads each of them back: the copy byte for byte, the thumbnail by
// its size and the XML element by element. The output names are the pack's file name in lower
// case.
void tst_ThemePack::exportWritesThePublishingFiles()
{
    const QString path = writeExportPack(mDir->path());
    const QString out = mDir->filePath(QStringLiteral("Out Dir"));
    QVERIFY(QDir().mkpath(out));
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);

    QString error = QStringLiteral("untouched");
    QVERIFY2(pack->exportToPath(out, true, &error), qPrintable(error));
    // A successful export leaves the caller's error text as it was, so callers must go by the
    // returned bool and not by whether the text is empty.
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(folderEntries(out), (QStringList{QStringLiteral("summer pack.jpg"), QStringLiteral("summer pack.themepack"),
                                              QStringLiteral("summer pack.xml")}));
    const QString copy = out + QStringLiteral("/summer pack.themepack");
    QCOMPARE(fileBytes(copy), fileBytes(path));
    QCOMPARE(QImage(out + QStringLiteral("/summer pack.jpg")).size(), QSize(128, 96));

    const QByteArray xml = fileBytes(out + QStringLiteral("/summer pack.xml"));
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("themePack"));
    QCOMPARE(root.attribute(QStringLiteral("id")), pack->documentId());
    QCOMPARE(root.attribute(QStringLiteral("category")), QStringLiteral("holiday"));
    QCOMPARE(root.attribute(QStringLiteral("themePackVersion")), pack->version().toString());
    QCOMPARE(root.attribute(QStringLiteral("minAppVersionIos")), pack->minVersionIos().toString());

    // The digest and size of the copy, as the system's own tools see them.
    QProcess md5sum;
    // The digest is computed by a separate program, which reads the copy from the disk. md5sum
    // prints the digest as 32 hexadecimal digits followed by the file name, hence the cut at 32.
    md5sum.start(QStringLiteral("md5sum"), {copy});
    QVERIFY(md5sum.waitForFinished(10000));
    QCOMPARE(root.attribute(QStringLiteral("md5")), QString::fromLatin1(md5sum.readAllStandardOutput().left(32)));
    QCOMPARE(root.attribute(QStringLiteral("size")), QString::number(QFileInfo(copy).size()));

    QStringList children;
    // Folds each child into one line of tag, language and text, so that kind, number and order are
    // checked in a single comparison. Three records lead to two keys because book-a4 occurs twice.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child.tagName() + QLatin1Char(':') + child.attribute(QStringLiteral("lang")) + child.text());
    QCOMPARE(children, (QStringList{"image:", "themePackKey:book-30x30", "themePackKey:book-a4", "description:DE",
                                    "description:EN", "description:FR", "description:IT", "presets:"}));
    QCOMPARE(root.firstChildElement(QStringLiteral("image")).attribute(QStringLiteral("filename")),
             QStringLiteral("summer pack.jpg"));
    QCOMPARE(root.firstChildElement(QStringLiteral("description")).attribute(QStringLiteral("title")),
             QStringLiteral("Sommer"));
    const QDomElement presets = root.firstChildElement(QStringLiteral("presets"));
    QCOMPARE(presets.attribute(QStringLiteral("count")), QStringLiteral("2"));
    const QDomElement warm = presets.firstChildElement(QStringLiteral("preset"));
    QCOMPARE(warm.attribute(QStringLiteral("id")), QStringLiteral("warm"));
    QStringList colours;
    for (QDomElement color = warm.firstChildElement(); !color.isNull(); color = color.nextSiblingElement())
        colours.append(color.tagName() + QLatin1Char('=') + color.attribute(QStringLiteral("color")));
    // The preset "warm" holds red, a sticker and blue, and only the colours are published.
    // "pictures" has nothing but a background, so it appears as a preset without children and
    // still counts in "count".
    QCOMPARE(colours, (QStringList{"color=ffff0000", "color=ff0000ff"}));
    const QDomElement pictures = warm.nextSiblingElement(QStringLiteral("preset"));
    QCOMPARE(pictures.attribute(QStringLiteral("id")), QStringLiteral("pictures"));
    QVERIFY(pictures.firstChildElement().isNull());
}

// The pack's own folder is refused only when the pack file is to be copied too. With includePack
// false the thumbnail and the XML are written beside the pack, which stays unchanged.
void tst_ThemePack::exportWithoutPackIntoItsOwnFolder()
{
    const QString folder = mDir->filePath(QStringLiteral("own"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Plain.themepack");
    QString error;
    {
        std::unique_ptr<ThemePack> made(ThemePack::createEmptyThemePack(&error));
        addTemplate(made.get(), QStringLiteral("book_a4"));
        addTemplate(made.get(), QStringLiteral("flatbook_a4")); // the same key
        made->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
        QVERIFY(made->saveAs(path, &error));
    }
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(pack->exportToPath(folder, false, &error), qPrintable(error));
    // Sorting by name puts capitals first, so the pack "Plain.themepack" stands before the two
    // lower-case files.
    QCOMPARE(folderEntries(folder), (QStringList{QStringLiteral("Plain.themepack"), QStringLiteral("plain.jpg"),
                                                 QStringLiteral("plain.xml")}));
    QCOMPARE(fileBytes(path), bytes);
    QDomDocument document;
    QVERIFY(document.setContent(fileBytes(folder + QStringLiteral("/plain.xml"))));
    const QDomElement root = document.documentElement();
    // Two different products with one key give a single themePackKey element. The presets element
    // is written even without presets, with a count of "0".
    QCOMPARE(root.elementsByTagName(QStringLiteral("themePackKey")).size(), 1);
    QCOMPARE(root.firstChildElement(QStringLiteral("presets")).attribute(QStringLiteral("count")), QStringLiteral("0"));
    QVERIFY(root.firstChildElement(QStringLiteral("presets")).firstChildElement().isNull());
}

// A later export may replace an earlier one, but only as a whole. When one of the new files cannot
// be made, the earlier files have to remain as they were, with nothing temporary beside them.
void tst_ThemePack::exportReplacesOnlyWithACompleteSet()
{
    const QString path = writeExportPack(mDir->path());
    const QString out = mDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    QString error;
    QVERIFY2(pack->exportToPath(out, true, &error), qPrintable(error));

    // Without the pack file an earlier export is replaced.
    pack->setTitleFR(QStringLiteral("Été"));
    QVERIFY2(pack->exportToPath(out, false, &error), qPrintable(error));
    QVERIFY(fileBytes(out + QStringLiteral("/summer pack.xml")).contains("Été"));

    // A thumbnail that cannot be written after the copy: the earlier files stay whole.
    QStringList names = folderEntries(out);
    QList<QByteArray> before;
    for (const QString& name : names)
        before.append(fileBytes(out + QLatin1Char('/') + name));
    // The size of this image can be read, so it is accepted as a thumbnail, but its pixels cannot
    // be decoded for the exported picture. The export therefore fails late, with the pack copy
    // already prepared.
    QVERIFY(!pack->dbFile()->setThumbnail(undecodablePng(), pack->documentId()).isEmpty());
    // Makes the new XML differ from the earlier one, so that an XML replaced before the failure
    // would be noticed.
    pack->setTitleFR(QStringLiteral("Automne"));
    pack->setIsDirty(true);
    error.clear();
    QVERIFY(!pack->exportToPath(out, true, &error));
    QCOMPARE(error, QStringLiteral("Can not export thumbnail \"%1\"").arg(out + QStringLiteral("/summer pack.jpg")));
    QCOMPARE(folderEntries(out), names); // no temporary file left
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(fileBytes(out + QLatin1Char('/') + names.at(i)), before.at(i));
}

void tst_ThemePack::exportImagesNumbersTheFiles()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    const QByteArray png = pngBytes(Qt::red);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG"));
    }
    const QString pngId = pack->dbFile()->addImage(png, DbFile::ImageTypeSticker, QString());
    const QString jpegId = pack->dbFile()->addImage(jpeg, DbFile::ImageTypeSticker, QString());
    QVERIFY(!pngId.isEmpty() && !jpegId.isEmpty());

    // 999 equal ids and one more inserted at index 12 make 1000 files. A file's number is its
    // index plus 1 with at least three digits: index 0 gives "001", index 12 "013", and index 999
    // "1000", which is not cut.
    QList<QString> ids(999, pngId);
    ids.insert(12, jpegId); // the 13th
    // Neither level of this folder exists yet; exportImages has to create both. The ending of each
    // file follows the format of its image, which is why there is a "013.jpg" but no "013.png".
    const QString folder = mDir->filePath(QStringLiteral("numbered/deeper"));
    QVERIFY2(pack->exportImages(ids, folder, &error), qPrintable(error));
    QCOMPARE(folderEntries(folder).size(), 1000);
    QCOMPARE(fileBytes(folder + QStringLiteral("/001.png")), png);
    QCOMPARE(fileBytes(folder + QStringLiteral("/013.jpg")), jpeg);
    QCOMPARE(fileBytes(folder + QStringLiteral("/1000.png")), png);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/013.png")));
}

void tst_ThemePack::exportImagesToPath()
{
    const QString path = mDir->filePath(QStringLiteral("Stickers Only.themepack"));
    QString error;
    {
        std::unique_ptr<ThemePack> made(ThemePack::createEmptyThemePack(&error));
        made->setTitleEN(QStringLiteral("Summer"));
        QVERIFY(made->saveAs(path, &error));
    }
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    const QString out = mDir->filePath(QStringLiteral("config"));
    // The caller collects titles from several packs in one object, so an entry already in it has
    // to survive the export of this one.
    QJsonObject titles{{QStringLiteral("other"), QStringLiteral("kept")}};

    QVERIFY(!pack->exportImagesToPath(QString(), &titles, &error));
    QCOMPARE(error, QStringLiteral("No Export Path given."));
    QVERIFY(!pack->exportImagesToPath(out, &titles, &error));
    QCOMPARE(error, QStringLiteral("No images to export."));
    // Neither refusal may leave a folder behind; the target is created only when there are images
    // to write.
    QVERIFY(!QFileInfo::exists(out));

    QVERIFY(!pack->dbFile()->addImage(pngBytes(Qt::green), DbFile::ImageTypeSticker, QString()).isEmpty());
    QVERIFY(!pack->dbFile()->addImage(pngBytes(Qt::blue), DbFile::ImageTypeSticker, QString()).isEmpty());
    QVERIFY2(pack->exportImagesToPath(out, &titles, &error), qPrintable(error));
    QCOMPARE(folderEntries(out), QStringList{QStringLiteral("stickers")});
    // The subfolder and the entry in the titles take the pack's file name in lower case, "stickers
    // only", and not its title "Summer". The entry holds German, English and French titles,
    // without the Italian one.
    QCOMPARE(folderEntries(out + QStringLiteral("/stickers/stickers only")),
             (QStringList{QStringLiteral("001.png"), QStringLiteral("002.png")}));
    QCOMPARE(titles.value(QStringLiteral("other")).toString(), QStringLiteral("kept"));
    const QJsonObject entry = titles.value(QStringLiteral("stickers only")).toObject();
    QCOMPARE(entry.keys(), (QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}));
    QCOMPARE(entry.value(QStringLiteral("en")).toString(), QStringLiteral("Summer"));
}

// In the first row the folder is empty and the user may not create files in it. In the second an
// earlier export by the test's own user is there, and the child may not delete it, so the failure
// is reported for the pack file.
void tst_ThemePack::exportAsUnprivilegedUser_data()
{
    QTest::addColumn<bool>("includePack");
    QTest::addColumn<QString>("message");

    QTest::newRow("a folder the user cannot write") << false << "Can not export thumbnail \"%1/summer pack.jpg\"";
    QTest::newRow("a target that cannot be replaced") << true
                                                      << "Existing export File \"%1/summer pack.themepack\" couldn't be deleted";
}

void tst_ThemePack::exportAsUnprivilegedUser()
{
    QFETCH(bool, includePack);
    QFETCH(QString, message);

    const QString path = writeExportPack(mDir->path());
    const QString out = mDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    if (includePack) {
        std::unique_ptr<ThemePack> pack(openPack(path));
        QString error;
        QVERIFY2(pack->exportToPath(out, true, &error), qPrintable(error));
    }
    // For the second row this is the earlier export, whose names and bytes must survive the
    // child's attempt; for the first row the list is empty and has to stay so.
    const QStringList names = folderEntries(out);
    QList<QByteArray> before;
    for (const QString& name : names)
        before.append(fileBytes(out + QLatin1Char('/') + name));

    // Readable by all, the folder writable only by its owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // In Qt's permission flags each hexadecimal digit is one group, from the left owner, current
    // user, group and others. 0x7755 thus lets others list and enter the folder but not write to
    // it, while 0x7777 below gives the child full use of its home and of the pack's folder.
    QFile::setPermissions(out, QFile::Permissions(0x7755));
    QTemporaryDir home(QDir::homePath() + QStringLiteral("/child-XXXXXX"));
    QVERIFY(home.isValid());
    QFile::setPermissions(home.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(mDir->path(), QFile::Permissions(0x7777));
    makeReachable(home.path());
    makeReachable(mDir->path());
    QProcess child;
    // These four arguments, together with the program name, give the count of 5 that main checks
    // for. Adding one here without changing main would start the whole test run in the child.
    startChild(child, home.path(),
               {QStringLiteral("--export-child"), path, out, includePack ? "1" : "0"});
    QVERIFY(child.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The exit code and the number of lines come before their contents, so a child that could not
    // start or open the pack is reported with its own output instead of a mere mismatch.
    QVERIFY2(child.exitCode() == 0 && lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|')) + child.readAllStandardError()));
    QCOMPARE(lines.at(0), QStringLiteral("false"));
    QCOMPARE(lines.at(1), message.arg(out));
    QCOMPARE(folderEntries(out), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(fileBytes(out + QLatin1Char('/') + names.at(i)), before.at(i));
}

// ---------------------------------------------------------------------------------------------
// XML and migration

void tst_ThemePack::readingDefaultsAndOldForms_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("versions"); // min, version, min mobile, mobile
    QTest::addColumn<QString>("writtenInfos");

    // An empty list names no template project, so none is written back.
    QTest::newRow("empty projectInfos, no mobile versions")
        << "<ThemePack titleEN=\"A\" minVersion=\"0.0.80\" version=\"0.0.90\"><projects projectInfos=\"\"/></ThemePack>"
        << QStringList{"A", "", "", ""} << "holiday" << QStringList{"0.0.80", "0.0.90", "0.0.80", "0.0.90"} << "";
    // Here the mobile versions are given and must be kept apart from the plain ones.
    QTest::newRow("mobile versions of their own")
        << "<ThemePack category=\"sport\" minVersion=\"1.0\" version=\"2.0\" minVersionIos=\"3.0\" versionIos=\"4.0\">"
           "<projects projectInfos=\"a|k1,b|k2\"/></ThemePack>"
        << QStringList{"", "", "", ""} << "sport" << QStringList{"1.0", "2.0", "3.0", "4.0"} << "a|k1,b|k2";
    // The old single title fills all four languages with the language in brackets, "T (EN)" and so
    // on, and takes precedence over titleEN and titleIT. An empty one, in the next row, counts as
    // absent.
    QTest::newRow("an old title beside titleEN wins")
        << "<ThemePack title=\"T\" titleEN=\"X\" titleIT=\"Y\" version=\"1.0\"><projects projectInfos=\"a|k\"/></ThemePack>"
        << QStringList{"T (EN)", "T (DE)", "T (FR)", "T (IT)"} << "holiday" << QStringList{"", "1.0", "", "1.0"}
        << "a|k";
    QTest::newRow("an empty old title is no title")
        << "<ThemePack title=\"\" titleEN=\"X\" version=\"1.0\"><projects projectInfos=\"a|k\"/></ThemePack>"
        << QStringList{"X", "", "", ""} << "holiday" << QStringList{"", "1.0", "", "1.0"} << "a|k";
    QTest::newRow("projects without a known form")
        << "<ThemePack version=\"1.0\"><projects/><unknown/></ThemePack>" << QStringList{"", "", "", ""} << "holiday"
        << QStringList{"", "1.0", "", "1.0"} << "";
}

void tst_ThemePack::readingDefaultsAndOldForms()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, titles);
    QFETCH(QString, category);
    QFETCH(QStringList, versions);
    QFETCH(QString, writtenInfos);

    const QString path = mDir->filePath(QStringLiteral("Read.themepack"));
    // A normal empty pack is written first, as the XML needs a valid container with a pack row to
    // go into.
    writePackFile(path, {});
    setPackXml(path, xml);
    // Announced for the one row that causes it. An announced message that does not appear fails
    // the test, so it cannot be set up for all rows.
    if (xml.contains(QLatin1String("<projects/>")))
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Error invalid ThemePack->Project saving schema")));
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    QCOMPARE((QStringList{pack->titleEN(), pack->titleDE(), pack->titleFR(), pack->titleIT()}), titles);
    QCOMPARE(pack->category(), category);
    QCOMPARE((QStringList{pack->minVersion().toString(), pack->version().toString(), pack->minVersionIos().toString(),
                          pack->versionIos().toString()}),
             versions);
    // Reading alone never loads a template project.
    for (const ThemePack::ProjectInfo* info : pack->projectInfos())
        QCOMPARE(info->project, nullptr);

    // Whatever form was read, one form is written: separate titles, mobile versions spelled out,
    // and records in projectInfos with neither the old title nor documentIds.
    const QDomElement written = packElement(pack.get());
    QCOMPARE(written.tagName(), QStringLiteral("ThemePack"));
    QCOMPARE(written.attribute(QStringLiteral("titleEN")), titles.at(0));
    QVERIFY(!written.hasAttribute(QStringLiteral("title")));
    QCOMPARE(written.attribute(QStringLiteral("minVersionIos")), versions.at(2));
    const QDomElement projects = written.firstChildElement(QStringLiteral("projects"));
    QVERIFY(!projects.isNull());
    QCOMPARE(projects.attribute(QStringLiteral("projectInfos")), writtenInfos);
    QVERIFY(!projects.hasAttribute(QStringLiteral("documentIds")));
    // The main preset follows the projects even though none of the XML texts contains one, so a
    // pack always has one after reading.
    QCOMPARE(projects.nextSiblingElement().tagName(), QStringLiteral("ThemePackPreset"));
    QCOMPARE(projects.nextSiblingElement().attribute(QStringLiteral("isMainPreset")), QStringLiteral("1"));
}

void tst_ThemePack::theLastMainPresetWins()
{
    const QString path = mDir->filePath(QStringLiteral("Presets.themepack"));
    writePackFile(path, {});
    // Two presets claim to be the main one. The second replaces the first, which does not turn up
    // among the ordinary presets either; a preset without the flag, like "b", is an ordinary one.
    setPackXml(path, QStringLiteral("<ThemePack version=\"1.0\"><projects projectInfos=\"\"/>"
                                    "<ThemePackPreset isMainPreset=\"1\" identifier=\"first\"/>"
                                    "<ThemePackPreset isMainPreset=\"0\" identifier=\"a\"/>"
                                    "<ThemePackPreset isMainPreset=\"1\" identifier=\"second\"/>"
                                    "<ThemePackPreset identifier=\"b\"/></ThemePack>"));
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack && pack->mainPreset());
    QCOMPARE(pack->mainPreset()->identifier(), QStringLiteral("second"));
    QCOMPARE(pack->presets().size(), 2);
    QCOMPARE(pack->presets().at(0)->identifier(), QStringLiteral("a"));
    QCOMPARE(pack->presets().at(1)->identifier(), QStringLiteral("b"));

    // Written back: the main preset first, then the others in order.
    QStringList identifiers;
    const QDomElement written = packElement(pack.get());
    for (QDomElement child = written.firstChildElement(QStringLiteral("ThemePackPreset")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("ThemePackPreset")))
        identifiers.append(child.attribute(QStringLiteral("identifier")));
    QCOMPARE(identifiers, (QStringList{"second", "a", "b"}));
}

// An ordinary pack below 0.0.74 keeps its title and versions, but its records and presets are not
// read. The master has no such limit. The layout pack is read at any of these versions and is
// upgraded up to 1.0.3 but not from 1.0.4 on.
void tst_ThemePack::versionGates_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("readFully");
    QTest::addColumn<bool>("upgraded");

    QTest::newRow("an ordinary pack at 0.0.73") << "Old.themepack" << "0.0.73" << false << false;
    QTest::newRow("an ordinary pack at 0.0.74") << "Current.themepack" << "0.0.74" << true << false;
    QTest::newRow("the master at 0.0.1") << "MasterThemePack.themepack" << "0.0.1" << true << false;
    QTest::newRow("the layout pack at 0.0.5") << "LayoutThemePack.themepack" << "0.0.5" << true << true;
    QTest::newRow("the layout pack at 1.0.3") << "LayoutThemePack.themepack" << "1.0.3" << true << true;
    QTest::newRow("the layout pack at 1.0.4") << "LayoutThemePack.themepack" << "1.0.4" << true << false;
}

void tst_ThemePack::versionGates()
{
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    QFETCH(bool, readFully);
    QFETCH(bool, upgraded);

    const QString path = mDir->filePath(fileName);
    // The file name passed in decides which kind of pack this is; the contents are the same in all
    // rows.
    const QStringList ids = writeVersionedPack(path, version);
    const bool layoutPack = fileName == ApplicationDefault::layoutThemePackFileName();
    if (upgraded)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("adding layout sheet names to LayoutThemePack! performing upgrade!")));
    // Taken before opening, since the upgrade happens during opening and rewrites this row. In the
    // rows without an upgrade, opening must leave the row as it is.
    const QByteArray packRow = documentRow(path, ids.at(0));
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    QCOMPARE(pack->titleEN(), QStringLiteral("E"));
    QCOMPARE(pack->projectInfos().size(), readFully ? 2 : 0);
    QCOMPARE(pack->presets().size(), readFully ? 1 : 0);
    const QString expectedVersion = upgraded ? Version::applicationVersion().toString() : version;
    QCOMPARE(pack->minVersion().toString(), expectedVersion);
    QCOMPARE(pack->version().toString(), expectedVersion);
    QCOMPARE(pack->minVersionIos().toString(), expectedVersion);
    QCOMPARE(pack->versionIos().toString(), expectedVersion);
    QCOMPARE(documentRow(path, ids.at(0)) != packRow, upgraded);
    // The layout pack's thumbnail is stored again on every read.
    QCOMPARE(!pack->dbFile()->thumbnailImageId(pack->documentId()).isEmpty(), layoutPack);
    pack.reset();

    // What the upgrade did is in the file: the versions and the names of the sheets.
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->version().toString(), expectedVersion);
    if (layoutPack) {
        const QList<Project*> projects = read->ensureProjects();
        QCOMPARE(projects.size(), 2);
        QStringList names;
        QStringList expected;
        // The second project is examined, to see that the numbering starts anew in each project.
        // The expected name is made from the names collected so far: with none it is "Layout",
        // then "Layout 1" and "Layout 2". Without an upgrade all names stay empty.
        for (const Sheet* sheet : projects.at(1)->sheets()) {
            names.append(sheet->layoutName());
            if (!upgraded)
                expected.append(QString());
            else
                expected.append(expected.isEmpty() ? QStringLiteral("Layout") : QStringLiteral("Layout %1").arg(expected.size()));
        }
        QCOMPARE(names, expected);
    }
}

void tst_ThemePack::oldDocumentIdsScheme_data()
{
    QTest::addColumn<bool>("withMissingId");
    QTest::addColumn<bool>("withEmptyAndRepeatedIds");

    QTest::newRow("every project loads") << false << false;
    QTest::newRow("one id does not load") << true << false;
    // Neither names a further project: nothing is missing, and each project gets one record.
    QTest::newRow("empty and repeated ids") << false << true;
}

void tst_ThemePack::oldDocumentIdsScheme()
{
    QFETCH(bool, withMissingId);
    QFETCH(bool, withEmptyAndRepeatedIds);

    const QString path = mDir->filePath(QStringLiteral("Old Scheme.themepack"));
    const QStringList ids = writePackFile(path, {QStringLiteral("book_a4"), QStringLiteral("book_30x30")});
    // The old scheme lists only project ids, without keys. An upgrade must therefore load each
    // project to learn its key.
    QStringList listed{ids.at(1), ids.at(2)};
    // Puts an id that has no row between the two good ones, so the second project has to be found
    // after a failure.
    if (withMissingId)
        listed.insert(1, QStringLiteral("0123456789abcdef0123456789abcdef"));
    if (withEmptyAndRepeatedIds)
        listed = QStringList{QString(), ids.at(1), QString(), ids.at(1), ids.at(2), ids.at(1), QString()};
    setPackXml(path, QStringLiteral("<ThemePack title=\"Old\" version=\"0.0.80\"><projects documentIds=\"%1\"/></ThemePack>")
                         .arg(listed.join(QLatin1Char(','))));
    const QByteArray before = fileBytes(path);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("old thempack loading scheme detected! performing upgrade!")));
    if (withMissingId) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Error creating ThemPack->Project")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("its file stays")));
    }
    std::unique_ptr<ThemePack> pack(openPack(path));
    QVERIFY(pack);
    QCOMPARE(pack->titleEN(), QStringLiteral("Old (EN)"));
    // The loaded projects are in memory, with their keys, in listed order.
    QCOMPARE(pack->projectInfos().size(), 2);
    QCOMPARE(pack->projectInfos().at(0)->id, ids.at(1));
    QCOMPARE(pack->projectInfos().at(0)->themePackKey, keyOf(QStringLiteral("book_a4")));
    QCOMPARE(pack->projectInfos().at(1)->themePackKey, keyOf(QStringLiteral("book_30x30")));
    QVERIFY(pack->projectInfos().at(1)->project);
    pack.reset();

    // The upgrade is then kept in memory only. Writing it would store a record list without the id
    // that failed, and the file would lose its mention of that project.
    if (withMissingId) {
        // The missing project is not dropped from the file for good.
        QCOMPARE(fileBytes(path), before);
        return;
    }
    std::unique_ptr<ThemePack> read(openPack(path));
    QVERIFY(read);
    QCOMPARE(read->version().toString(), Version::applicationVersion().toString());
    QCOMPARE(read->minVersionIos().toString(), Version::applicationVersion().toString());
    // Read by a second pack, so this shows the stored form: each project once, in listed order,
    // with the key the upgrade found, and both versions raised to the application's.
    QCOMPARE(packElement(read.get()).firstChildElement(QStringLiteral("projects")).attribute(QStringLiteral("projectInfos")),
             QStringLiteral("%1|%2,%3|%4")
                 .arg(ids.at(1), keyOf(QStringLiteral("book_a4")), ids.at(2), keyOf(QStringLiteral("book_30x30"))));
    QCOMPARE(read->ensureProjects().size(), 2);
}

// Four records are given: a proper one, one with an unknown key, one without a separator and one
// with three parts. The standard edition keeps all four, the last two with empty id and key.
void tst_ThemePack::masterEditionSkipsUnknownKeys()
{
    const QString path = mDir->filePath(QStringLiteral("Keys.themepack"));
    writePackFile(path, {});
    const QString known = keyOf(QStringLiteral("book_a4"));
    setPackXml(path, QStringLiteral("<ThemePack version=\"1.0\"><projects projectInfos=\"a|%1,b|no-such-key,c,d|%1|x\"/>"
                                    "</ThemePack>")
                         .arg(known));

    // The standard edition takes every record as it stands.
    std::unique_ptr<ThemePack> standard(openPack(path));
    QCOMPARE(standard->projectInfos().size(), 4);
    QVERIFY(!standard->isDirty());
    standard.reset();

    ApplicationDefault::overrideThemePackEditions(0, 1);
    // Two warnings are expected for each dropped record: one quoting its text and one naming the
    // key. "c" and "d|...|x" both end with an empty key, so the same message is announced twice,
    // as one announcement covers one message.
    for (const char* part : {"b|no-such-key", "c", "d|"})
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("projectInfos: \"%1").arg(QRegularExpression::escape(QLatin1String(part)))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error product not found for themePackKey \"no-such-key\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error product not found for themePackKey \"\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error product not found for themePackKey \"\"")));
    std::unique_ptr<ThemePack> master(openPack(path));
    QVERIFY(master);
    QCOMPARE(master->projectInfos().size(), 1);
    QCOMPARE(master->projectInfos().at(0)->id, QStringLiteral("a"));
    // Dropping records makes the pack differ from its file, so it is marked dirty.
    QVERIFY(master->isDirty());
}

// ---------------------------------------------------------------------------------------------
// Manager

namespace {

// The resource folder of the manager under test, empty.
QString useResourceFolder(const QTemporaryDir& dir)
{
    // The slash at the end is needed because callers and the application add file names directly
    // to this text. It has to run before ThemePackManager::instance(), which looks into the folder
    // as it starts.
    const QString folder = dir.filePath(QStringLiteral("resources")) + QLatin1Char('/');
    QDir().mkpath(folder);
    ApplicationDirectories::overrideThemePackDirectoryResource(folder);
    return folder;
}

QStringList definitionIds(const ThemePackManager* manager)
{
    QStringList ids;
    for (const ThemePackDefinition* definition : manager->themePackDefinitions())
        ids.append(definition->id());
    return ids;
}

} // namespace

// On its first use the manager empties the user's pack folder, apart from the layout pack and
// hidden files. The test fills the folder with everything that might be kept or deleted by
// mistake.
void tst_ThemePack::clearUserFolder()
{
    useResourceFolder(*mDir);
    const QString user = ApplicationDirectories::themePackDirectoryUser();
    const QStringList layoutIds = writePackFile(user + ApplicationDefault::layoutThemePackFileName(), {});
    QVERIFY(writeBytes(user + QStringLiteral("Other.themepack"), "other"));
    // The name of the layout pack counts in its exact spelling; this file differs only in case and
    // must go.
    QVERIFY(writeBytes(user + QStringLiteral("layoutthemepack.themepack"), "same name, other case"));
    QVERIFY(QDir().mkpath(user + QStringLiteral("sub/deeper")));
    QVERIFY(writeBytes(user + QStringLiteral("sub/deeper/file"), "x"));
    QVERIFY(writeBytes(user + QStringLiteral(".hidden"), "kept"));
    const QString outside = mDir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeBytes(outside + QStringLiteral("/precious"), "keep me"));
    // The links themselves are to be removed and not what they point to. A deletion that walked
    // into the linked folder would destroy "precious".
    QVERIFY(QFile::link(outside, user + QStringLiteral("link")));
    QVERIFY(QFile::link(outside + QStringLiteral("/precious"), user + QStringLiteral("file link")));

    ThemePackManager* manager = ThemePackManager::instance();
    QCOMPARE(folderEntries(user), (QStringList{".hidden", "LayoutThemePack.themepack"}));
    QCOMPARE(fileBytes(outside + QStringLiteral("/precious")), QByteArray("keep me"));
    // The kept file is the user's layout pack, read as such.
    QVERIFY(manager->layoutThemePack());
    QCOMPARE(manager->layoutThemePack()->documentId(), layoutIds.at(0));
    QVERIFY(manager->layoutThemePack()->isLayoutThemePack());
}

// With no packs at all the manager has no master and no ordinary packs, but it creates the layout
// pack, which is then the only definition.
void tst_ThemePack::emptyResourceFolder()
{
    useResourceFolder(*mDir);
    QTest::ignoreMessage(QtInfoMsg, "Creating layout themepack");
    ThemePackManager* manager = ThemePackManager::instance();
    QCOMPARE(manager->masterThemePack(), nullptr);
    QVERIFY(manager->themePacks().isEmpty());
    ThemePack* layout = manager->layoutThemePack();
    QVERIFY(layout && layout->isLayoutThemePack());
    QVERIFY(QFileInfo::exists(ApplicationDefault::layoutThemePackFilePath()));
    QCOMPARE(definitionIds(manager), QStringList{layout->documentId()});
    QCOMPARE(manager->masterThemePackProjectForProduct(catalogueProduct(QStringLiteral("book_a4"))), nullptr);

    QStringList names;
    // The names are compared with their order, since callers show or index them by position; index
    // 3 is used for the title below.
    for (const ThemePackCategory& category : manager->categories(nullptr))
        names.append(category.name);
    QCOMPARE(names, (QStringList{"holiday", "sport", "Family", "festivals and parties", "photography", "seasons",
                                 "countries", "others", "moments"}));
    QCOMPARE(manager->categories(catalogueProduct(QStringLiteral("book_a4"))).size(), 9);
    QCOMPARE(manager->categories(nullptr).at(3).title, QStringLiteral("Festivals and Parties"));

    // No remote list and no downloads.
    manager->loadRemoteThemePackList();
    QCOMPARE(manager->downloadRemoteThemePack(manager->themePackDefinitions().first()), nullptr);
}

void tst_ThemePack::editions_data()
{
    QTest::addColumn<int>("designer");
    QTest::addColumn<int>("masterEdition");
    QTest::addColumn<bool>("masterLoaded");
    QTest::addColumn<int>("ordinaryPacks");
    QTest::addColumn<int>("categories");

    // The designer edition reads the master and the layout pack but not the ordinary pack, and has
    // two more categories. The master edition reads neither of the two files in the resource
    // folder. The layout pack is there in all three.
    QTest::newRow("standard") << 0 << 0 << true << 1 << 9;
    QTest::newRow("designer: the master and the layout pack only") << 1 << 0 << true << 0 << 11;
    QTest::newRow("master edition: no pack file read") << 0 << 1 << false << 0 << 9;
}

void tst_ThemePack::editions()
{
    QFETCH(int, designer);
    QFETCH(int, masterEdition);
    QFETCH(bool, masterLoaded);
    QFETCH(int, ordinaryPacks);
    QFETCH(int, categories);

    const QString folder = useResourceFolder(*mDir);
    writePackFile(folder + ApplicationDefault::masterThemePackFileName(), {});
    writePackFile(folder + QStringLiteral("Ordinary.themepack"), {});
    // Set before the manager is created, because it decides then which files to read. The files
    // themselves are the same in all rows.
    ApplicationDefault::overrideThemePackEditions(designer, masterEdition);
    ThemePackManager* manager = ThemePackManager::instance();
    QCOMPARE(bool(manager->masterThemePack()), masterLoaded);
    QCOMPARE(manager->themePacks().size(), ordinaryPacks);
    QVERIFY(manager->layoutThemePack());
    const QList<ThemePackCategory> found = manager->categories(nullptr);
    QCOMPARE(found.size(), categories);
    QCOMPARE(found.last().name, QStringLiteral("moments"));
    // The two further categories stand at positions 7 and 8, so "moments" remains the last one, as
    // checked above for all editions.
    if (designer) {
        QCOMPARE(found.at(7).name, QStringLiteral("colors"));
        QCOMPARE(found.at(8).name, QStringLiteral("pattern"));
    }
}

void tst_ThemePack::tooOldPacksAreRefused_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("0.0.73") << "0.0.73" << false;
    QTest::newRow("0.0.74") << "0.0.74" << true;
    QTest::newRow("0.0.74.0") << "0.0.74.0" << true;
    QTest::newRow("1.2") << "1.2" << true;
}

void tst_ThemePack::tooOldPacksAreRefused()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);

    const QString folder = useResourceFolder(*mDir);
    const QString path = folder + QStringLiteral("Aged.themepack");
    writeVersionedPack(path, version);
    const QByteArray before = fileBytes(path);
    if (!accepted)
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("cant load themePack: %1 themePack is too old: version:%2 $")
                                                               .arg(QRegularExpression::escape(path), QRegularExpression::escape(version))));
    ThemePackManager* manager = ThemePackManager::instance();
    QCOMPARE(manager->themePacks().size(), accepted ? 1 : 0);
    // The layout pack always has a definition, so there is one when the pack is refused and two
    // when it is taken.
    QCOMPARE(definitionIds(manager).size(), accepted ? 2 : 1);
    // A refused file of the resource folder stays as it is.
    QCOMPARE(fileBytes(path), before);
}

void tst_ThemePack::unreadablePacks()
{
    const QString folder = useResourceFolder(*mDir);
    const QString user = ApplicationDirectories::themePackDirectoryUser();
    const QByteArray broken("not a container at all");
    QVERIFY(writeBytes(folder + QStringLiteral("Broken.themepack"), broken));
    // The resource folder and the user's folder both get an unreadable file, since they are
    // treated differently: the first is left in place, the second is moved away.
    QVERIFY(writeBytes(user + ApplicationDefault::layoutThemePackFileName(), broken + " - my layouts"));
    // A project file is no theme pack.
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(catalogueProduct(QStringLiteral("book_a4")), false, &error));
    // A sound container with the right file ending but a project in it. The kind of the document
    // decides, not the name, so it must not turn up among the packs.
    QVERIFY2(project && project->saveAs(folder + QStringLiteral("Project.themepack"), &error), qPrintable(error));
    project.reset();
    const QByteArray projectBytes = fileBytes(folder + QStringLiteral("Project.themepack"));

    // Only the user's layout file is moved, so one warning is announced. The files in the resource
    // folder must still be there with the same bytes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("was moved to")));
    ThemePackManager* manager = ThemePackManager::instance();
    QVERIFY(manager->themePacks().isEmpty());
    QCOMPARE(fileBytes(folder + QStringLiteral("Broken.themepack")), broken);
    QCOMPARE(fileBytes(folder + QStringLiteral("Project.themepack")), projectBytes);

    // The user's unreadable layouts are set aside unchanged, and a new layout pack takes their place.
    const QDir aside(ThemePackManager::unreadableThemePackDirectory());
    const QStringList kept = aside.entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    // Compared by its ending, which allows the moved file to have something put before its name.
    QVERIFY(kept.first().endsWith(QStringLiteral("LayoutThemePack.themepack")));
    QCOMPARE(fileBytes(aside.filePath(kept.first())), broken + " - my layouts");
    QVERIFY(manager->layoutThemePack());
    QCOMPARE(manager->layoutThemePack()->dbFile()->filePath(), ApplicationDefault::layoutThemePackFilePath());

    // The folder that takes them is not cleared at the next start.
    ThemePackManager::resetInstanceForTesting();
    ThemePackManager::instance();
    QCOMPARE(QDir(ThemePackManager::unreadableThemePackDirectory()).entryList(QDir::Files), kept);
}

void tst_ThemePack::templateProjectLookup()
{
    const QString folder = useResourceFolder(*mDir);
    const QStringList ids = writePackFile(folder + QStringLiteral("A.themepack"), {QStringLiteral("book_a4")});
    // Copying the file gives two packs with the same document id and the same project ids. The
    // search has to settle on one, the pack whose file comes first by name, and must not load the
    // project of the other.
    QVERIFY(QFile::copy(folder + QStringLiteral("A.themepack"), folder + QStringLiteral("B.themepack")));
    const QStringList layoutIds =
        writePackFile(ApplicationDirectories::themePackDirectoryUser() + ApplicationDefault::layoutThemePackFileName(),
                      {QStringLiteral("book_30x30")});

    ThemePackManager* manager = ThemePackManager::instance();
    QCOMPARE(manager->themePacks().size(), 2);
    ThemePack* first = manager->themePacks().at(0);
    QVERIFY(first->dbFile()->filePath().endsWith(QStringLiteral("/A.themepack")));
    // One id in two packs: the pack first in name order answers.
    Project* found = manager->themePackProject(ids.at(1));
    QVERIFY(found);
    QCOMPARE(found->owningThemePack(), first);
    QCOMPARE(manager->themePacks().at(1)->projectInfos().at(0)->project, nullptr);
    // Two packs of one id share one definition, besides the layout pack's.
    QCOMPARE(definitionIds(manager).size(), 2);

    QCOMPARE(manager->themePackProject(QString()), nullptr);
    // The search by id covers the ordinary packs and not the layout pack; its projects are reached
    // only through the layout pack itself.
    QCOMPARE(manager->themePackProject(layoutIds.at(1)), nullptr);
    QVERIFY(manager->layoutThemePack()->project(layoutIds.at(1)));

    Product* book = catalogueProduct(QStringLiteral("book_a4"));
    // Returns the object that was loaded before, not a second copy. Without a product, without a
    // pack or without a record for the product's key the answer is null.
    QCOMPARE(manager->themePackProjectForProduct(book, first), found);
    QCOMPARE(manager->themePackProjectForProduct(nullptr, first), nullptr);
    QCOMPARE(manager->themePackProjectForProduct(book, nullptr), nullptr);
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(QStringLiteral("book_30x30")), first), nullptr);
}

void tst_ThemePack::createNewThemePack()
{
    const QString folder = useResourceFolder(*mDir);
    {
        ThemePackManager* manager = ThemePackManager::instance();
        std::unique_ptr<ThemePack> empty(manager->createNewThemePack());
        QVERIFY(empty);
        QVERIFY(empty->projectInfos().isEmpty());
        QVERIFY(!empty->hasStickers());
    }
    // The next instance() has to read the folder again, since the master is written only after
    // this point.
    ThemePackManager::resetInstanceForTesting();

    // A master with two template projects, a sticker and a background.
    const QString masterPath = folder + ApplicationDefault::masterThemePackFileName();
    const QStringList ids = writePackFile(masterPath, {QStringLiteral("book_30x30"), QStringLiteral("book_a4")});
    QString sticker;
    {
        // A further pack object opens the file just to add images, and the block closes it before
        // the manager opens the same file.
        std::unique_ptr<ThemePack> master(openPack(masterPath));
        sticker = master->dbFile()->addImage(pngBytes(Qt::red), DbFile::ImageTypeSticker, QString());
        QVERIFY(!sticker.isEmpty());
        QVERIFY(!master->dbFile()->addImage(pngBytes(Qt::green), DbFile::ImageTypeBackground, QString()).isEmpty());
    }

    ThemePackManager* manager = ThemePackManager::instance();
    QVERIFY(manager->masterThemePack());
    QCOMPARE(manager->masterThemePack()->documentId(), ids.at(0));
    QCOMPARE(manager->themePackDefinitions().first()->themePack(), manager->masterThemePack());
    std::unique_ptr<ThemePack> pack(manager->createNewThemePack());
    QVERIFY(pack);
    QVERIFY(pack->documentId() != ids.at(0));
    // The stickers are taken over with their ids, while the background is not. The projects are
    // taken over in order and with their keys but receive new ids.
    QCOMPARE(pack->dbFile()->imageIds(DbFile::ImageTypeSticker), QStringList{sticker});
    QVERIFY(!pack->hasBackgrounds());
    QCOMPARE(pack->projectInfos().size(), 2);
    QCOMPARE(pack->projectInfos().at(0)->themePackKey, keyOf(QStringLiteral("book_30x30")));
    QCOMPARE(pack->projectInfos().at(1)->themePackKey, keyOf(QStringLiteral("book_a4")));
    for (const ThemePack::ProjectInfo* info : pack->projectInfos())
        QVERIFY(!ids.contains(info->id));
    // The presets come from the copied projects: their sheets' background colours.
    QVERIFY(!pack->mainPreset()->elements().isEmpty());
    // The held master is not the copy that was read.
    QCOMPARE(manager->masterThemePack()->projectInfos().at(0)->project, nullptr);
}

// The child runs as a user who can read the master and its folder but write to neither. The pack
// must still load, report itself as read-only and name the real file as its source.
void tst_ThemePack::masterFromReadOnlyFile()
{
    const QString folder = useResourceFolder(*mDir);
    const QString masterPath = folder + ApplicationDefault::masterThemePackFileName();
    writeVersionedPack(masterPath, QStringLiteral("0.0.80"));
    const QByteArray before = fileBytes(masterPath);
    QFile::setPermissions(masterPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // 0x5555 gives read and enter rights without write rights to owner, group and others alike, so
    // no file can be created beside the master either.
    QFile::setPermissions(folder, QFile::Permissions(0x5555));

    QTemporaryDir home(QDir::homePath() + QStringLiteral("/child-XXXXXX"));
    QVERIFY(home.isValid());
    QFile::setPermissions(home.path(), QFile::Permissions(0x7777));
    makeReachable(home.path());
    makeReachable(folder);
    QProcess child;
    startChild(child, home.path(),
               {QStringLiteral("--read-only-master-child"), folder});
    QVERIFY(child.waitForFinished(60000));
    // Gives the owner write access back before the checks, which leave the function when they
    // fail; the temporary folder could not be deleted from otherwise.
    QFile::setPermissions(folder, QFile::Permissions(0x7755));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY2(child.exitCode() == 0 && lines.size() >= 4,
             qPrintable(lines.join(QLatin1Char('|')) + child.readAllStandardError()));
    QCOMPARE(lines.at(0), QStringLiteral("1"));
    QCOMPARE(lines.at(1), QStringLiteral("MasterThemePack"));
    QCOMPARE(lines.at(2), masterPath);
    QCOMPARE(lines.at(3), QStringLiteral("0"));
    // The master's bytes are compared from outside, after the child has ended.
    QCOMPARE(fileBytes(masterPath), before);
}

// The organisation and application names are set first of all, because Qt derives the user's data
// folders from them. Parent and child processes pass through the same lines and so use the same
// folder names.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The child calls are recognised by both the number of arguments and the first of them, and
    // return before qExec. Neither initTestCase nor init runs in a child, and Qt Test does not get
    // to see arguments it does not know.
    if (argc == 3 && qstrcmp(argv[1], "--read-only-master-child") == 0)
        return readOnlyMasterChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 5 && qstrcmp(argv[1], "--export-child") == 0)
        return exportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), qstrcmp(argv[4], "1") == 0);
    tst_ThemePack test;
    // Tells Qt Test where the sources lie, which its own main macros would do; this program needs
    // a main of its own for the child calls.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_themepack.moc"
