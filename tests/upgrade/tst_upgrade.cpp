/*
 * Checks how project data of older versions is brought up to date when it is loaded. The tests
 * build a fresh book or canvas project, turn it into XML, lower the version attribute in that XML
 * and load the result, either from memory through readProject or from a container file through
 * Document::createFromFile. What is compared afterwards is the version reached and the trace a
 * step leaves, such as a hashed photo id or a converted album. The file tests also compare the
 * bytes on disk to see whether the upgrade was written back. The catalogue has to be loaded before
 * any fixture is built, which initTestCase does.
 */
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/persistence/Document.h"
#include "model/page/ImageItem.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/page/Pagination.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "platform/PhotosManager.h"
#include "sources/AlbumLinksList.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ElementChange = std::function<void(QDomElement&)>;

// The project's element as a document, with the time of the save taken out.
QByteArray projectXml(const Project& project)
{
    QByteArray data;
    project.saveToData(data, Storable::SaveModeDocument);
    QString text = QString::fromUtf8(data);
    // The pattern stops at the next quote, so the attributes after it stay. Every match is
    // removed, not just the first.
    text.replace(QRegularExpression(QStringLiteral("lastModificationDate=\"[^\"]*\"")), QString());
    return text.toUtf8();
}

// Edits a serialised copy, so the project itself keeps its state and can serve for several
// versions in one test. XML that cannot be parsed gives an empty array.
QByteArray changedXml(const Project& project, const ElementChange& change)
{
    QDomDocument document;
    if (!document.setContent(projectXml(project)))
        return QByteArray();
    QDomElement root = document.documentElement();
    // QDomElement is a handle to a node of the document, so what the change does to root shows up
    // in the text written below.
    change(root);
    return document.toByteArray();
}

// Builds a change that sets the version first and then runs the optional extra change on the same
// root. Both arguments are captured by value, because the returned function is called after they
// are gone.
ElementChange atVersion(const QString& version, const ElementChange& more = {})
{
    return [version, more](QDomElement& root) {
        root.setAttribute(QStringLiteral("version"), version);
        // An empty std::function throws when it is called, so the default argument has to be
        // skipped.
        if (more)
            more(root);
    };
}

// Returns null when the data is refused, so callers check before use. A pack makes the project a
// template of that pack; it is passed as a plain pointer and has to outlive the project.
std::unique_ptr<Project> readProject(const QByteArray& data, ThemePack* pack = nullptr)
{
    auto project = std::make_unique<Project>(pack);
    if (!project->initFromData(data, Storable::SaveModeDocument))
        return nullptr;
    return project;
}

// Puts the item on the current layer of the third sheet, so the project needs at least three
// sheets; fixtureBook checks this before its first call.
void addItem(Project& project, Item* item)
{
    project.lockUndoStack();
    project.sheets().at(2)->currentLayer()->appendItem(item);
    project.unlockUndoStack();
}

// Produces the HTML that Qt itself writes for one word in a single character format. No alignment
// is set, so the paragraph stays at the default one.
QString htmlWith(const QString& family, bool bold, bool italic)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    cursor.insertText(QStringLiteral("Hello"), format);
    return document.toHtml();
}

// The distinct character formats of the text, as the font repair sees them.
QList<QTextCharFormat> charFormats(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    QList<QTextCharFormat> formats;
    // QTextCursor::charFormat describes the character before the cursor, hence the start at 1.
    // characterCount includes the closing paragraph separator: "Hello" counts 6, so positions 1 to
    // 5 cover its five letters.
    for (int position = 1; position < document.characterCount(); ++position) {
        cursor.setPosition(position);
        if (!formats.contains(cursor.charFormat()))
            formats.append(cursor.charFormat());
    }
    return formats;
}

// A catalogue book with a photo box under a worn border, a right-aligned text in a family the
// font table lacks, and an italic text in a family without italic faces.
std::unique_ptr<Project> fixtureBook()
{
    Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    std::unique_ptr<Project> project(Project::projectFromProduct(book, false, nullptr));
    // addItem uses sheet index 2, so a book with fewer than three sheets is given up here as null.
    if (!project || project->sheets().size() < 3)
        return nullptr;
    auto* image = new ImageItem();
    image->init(QPointF(10, 10), QSizeF(40, 30));
    addItem(*project, image);
    project->lockUndoStack();
    // The id is stored in its plain form. After the 3.3.0 step versionSteps expects the hashed
    // form of "abc" in its place.
    image->setImageUniqueId(QStringLiteral("abc"));
    auto* border = new BorderImageItemStyle();
    // A project from before 2.0.4 loses this border style on loading, a later one keeps it.
    // versionSteps tells the two apart by the class of the item's style.
    border->setBorderId(QStringLiteral("grunge_2"));
    image->setItemStyle(border);
    project->unlockUndoStack();

    // The order matters: versionSteps takes the first text found as the one with the unknown
    // family and expects Arial there. Both texts are italic.
    for (const QString& family : {QStringLiteral("No Such Family"), QStringLiteral("Andika")}) {
        auto* text = new TextItem();
        text->init(QPointF(60, 10), QSizeF(50, 20));
        addItem(*project, text);
        project->lockUndoStack();
        if (!text->textItemStyle())
            text->setItemStyle(ItemStyleFactory::createDefaultStyle(text));
        DefaultTextItemStyle* style = text->textItemStyle();
        QTextCharFormat format = style->format();
        // The family goes into the style's format here and into the HTML below, because the font
        // repair is checked in both places.
        format.setFontFamilies(QStringList{family});
        style->setFormat(format);
        // Only the style is right-aligned, the HTML is not. Right alignment found in the HTML
        // after loading therefore comes from the upgrade step.
        style->setAlignment(Qt::AlignRight);
        text->setHtmlString(htmlWith(family, false, true));
        project->unlockUndoStack();
    }
    return project;
}

// An old library album and the photo library's own albums, as a platform with one gives them.
class LibraryDouble : public PhotosManager
{
public:
    bool newPhotosApiAvailable() const override { return true; }
    void getPhotosAlbumsAndLinks(AlbumLinksList* list, bool) override
    {
        // Two albums share the name "Trip", so a lookup by name has to choose. photoLibraryKeys
        // expects the later one, lib-3.
        for (const auto& album : {qMakePair(QStringLiteral("lib-1"), QStringLiteral("Trip")),
                                  qMakePair(QStringLiteral("lib-2"), QStringLiteral("Home")),
                                  qMakePair(QStringLiteral("lib-3"), QStringLiteral("Trip"))}) {
            AlbumKey key;
            key.key = album.first;
            key.lastUsedName = album.second;
            key.type = AlbumDataTypes::ApplePhotos;
            list->apendAlbumAndLinks(key, {}, QString());
        }
    }
};

} // namespace

class tst_Upgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void versionSteps_data();
    void versionSteps();
    void upgradeNotSavedOverUnsafeFiles_data();
    void upgradeNotSavedOverUnsafeFiles();
    void oldAlbumsOfOrdinaryProjectsOnly_data();
    void oldAlbumsOfOrdinaryProjectsOnly();
    void canvasOrientation_data();
    void canvasOrientation();
    void photoLibraryKeys();
    void pageNumbering_data();
    void pageNumbering();

private:
    // Made anew by init and removed by cleanup, so no test finds the files of another.
    std::unique_ptr<QTemporaryDir> mHomeDir;
};

void tst_Upgrade::initTestCase()
{
    ProductManager::instance()->loadProducts();
    // A failure here makes Qt Test skip the test functions, which could not build their fixtures
    // without this product.
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void tst_Upgrade::init()
{
    // Containers here count as the user's files: the home folder lies outside the temporary folder.
    mHomeDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/upgrade-XXXXXX"));
    QVERIFY(mHomeDir->isValid());
    // An upgraded project in the temporary folder is not written back. If the home folder lay
    // there, versionSteps would wait in vain for a changed file.
    QVERIFY(!DbFile::isTempFilePath(mHomeDir->path()));
}

void tst_Upgrade::cleanup()
{
    // Deletes the folder with its files. Qt Test calls this after a failed test too.
    mHomeDir.reset();
}

void tst_Upgrade::versionSteps_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    // Which steps ran: the album conversion and alignment (0.0.13, 1.1.3), the worn borders
    // (2.0.4), the hashed photo ids (3.3.0).
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("borders");
    QTest::addColumn<bool>("hashed");

    QTest::newRow("0.0.10") << "0.0.10" << "3.3.0" << true << true << true;
    // 2.2.8 lies above 2.0.4 and below 3.3.0, so of the three groups only the hashing runs.
    QTest::newRow("2.2.8") << "2.2.8" << "3.3.0" << false << false << true;
    QTest::newRow("3.2") << "3.2" << "3.3.0" << false << false << true;
    QTest::newRow("3.3.0") << "3.3.0" << "3.3.0" << false << false << false;
    // A version above the last step is kept as it is and not lowered to 3.3.0.
    QTest::newRow("newer than every step") << "4.1" << "4.1" << false << false << false;
}

void tst_Upgrade::versionSteps()
{
    QFETCH(QString, version);
    QFETCH(QString, expected);
    QFETCH(bool, early);
    QFETCH(bool, borders);
    QFETCH(bool, hashed);

    std::unique_ptr<Project> project = fixtureBook();
    QVERIFY(project);
    const QString path = mHomeDir->filePath(QStringLiteral("old.tsv"));
    QString error;
    // The save creates the container whose document data is replaced by the old XML below.
    QVERIFY(project->saveAs(path, &error));
    const QString id = project->documentId();
    const QByteArray old = changedXml(*project, atVersion(version, [](QDomElement& root) {
        // An album in the old notation: the checks below look for aid as the key and size as
        // lastKnownSize.
        QDomElement album = root.ownerDocument().createElement(QStringLiteral("Album"));
        album.setAttribute(QStringLiteral("aid"), QStringLiteral("old-album"));
        album.setAttribute(QStringLiteral("name"), QStringLiteral("Summer"));
        album.setAttribute(QStringLiteral("type"), QStringLiteral("1"));
        album.setAttribute(QStringLiteral("size"), QStringLiteral("5"));
        root.appendChild(album);
    }));
    QVERIFY(project->dbFile()->setDocumentData(id, DbFile::DocumentTypeProject, old));
    // The project and its hold on the file end before the bytes are taken, so the comparison below
    // sees only what the loading does.
    project.reset();
    const QByteArray before = fileBytes(path);

    std::unique_ptr<Document> opened(Document::createFromFile(path, &error));
    QVERIFY2(opened, qPrintable(error));
    Project* read = Document::toProject(opened.get());
    QVERIFY(read);
    QCOMPARE(read->version().toString(), expected);

    const QList<ImageItem*> images = read->itemsOfType<ImageItem>(QStringLiteral("ImageItem"));
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first()->imageUniqueId(),
             hashed ? QStringLiteral("900150983cd24fb0d6963f7d28e17f72") : QStringLiteral("abc"));
    // Both sides are booleans: the border style has to be gone exactly when the border step ran.
    QCOMPARE(qobject_cast<BorderImageItemStyle*>(images.first()->itemStyle()) == nullptr, borders);
    // Searches the whole list instead of counting, so other albums in the project do not disturb
    // the check. For later versions the old element must not turn into an album.
    bool albumFound = false;
    for (const AlbumKey& key : read->albums())
        albumFound = albumFound || (key.key == QLatin1String("old-album") && key.lastKnownSize == 5);
    QCOMPARE(albumFound, early);

    // Fonts are repaired on every load: an unknown family becomes the fallback, italic goes
    // where the family has none.
    const QList<TextItem*> texts = read->itemsOfType<TextItem>(QStringLiteral("TextItem"));
    QCOMPARE(texts.size(), 2);
    QCOMPARE(textFontFamily(texts.at(0)->textItemStyle()->format().fontFamilies()), QStringLiteral("Arial"));
    for (TextItem* text : texts) {
        for (const QTextCharFormat& format : charFormats(text->htmlString())) {
            const QString family = textFontFamily(format.fontFamilies());
            // Italic may survive only in the text that fell back to Arial; the Andika text must
            // have lost it.
            QVERIFY2(!format.fontItalic() || family == QLatin1String("Arial"), qPrintable(family));
            QVERIFY(family != QLatin1String("No Such Family"));
        }
        QTextDocument document;
        document.setHtml(text->htmlString());
        QCOMPARE(bool(document.firstBlock().blockFormat().alignment() & Qt::AlignRight), early);
    }

    // Only a project that some step changed is written, once, as it is in memory then.
    const bool saved = expected != version;
    QCOMPARE(fileBytes(path) != before, saved);
    QVERIFY(!read->isDirty() || !saved);
    if (!saved)
        return;
    const QByteArray stored = read->dbFile()->documentData(id, true);
    QVERIFY(stored.contains("version=\"3.3.0\""));
    // This ends the loaded project. From here on read and the pointers in images must not be
    // followed; only the list's size is still asked for.
    opened.reset();
    const QByteArray after = fileBytes(path);
    std::unique_ptr<Document> again(Document::createFromFile(path, &error));
    QVERIFY2(again, qPrintable(error));
    QCOMPARE(Document::toProject(again.get())->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).first()->imageUniqueId(),
             images.isEmpty() ? QString() : QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    again.reset();
    // The second load finds version 3.3.0 and has no step to make, so it must not write again.
    QCOMPARE(fileBytes(path), after);
}

void tst_Upgrade::upgradeNotSavedOverUnsafeFiles_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("temporary folder") << "temporary";
    QTest::newRow("unknown element") << "unknown";
    QTest::newRow("newest backup") << "backup";
}

void tst_Upgrade::upgradeNotSavedOverUnsafeFiles()
{
    QFETCH(QString, where);

    std::unique_ptr<Project> project = fixtureBook();
    QVERIFY(project);
    // Declared before opened, so the folder is removed only after the document in it has been
    // closed.
    QTemporaryDir temporary;
    QString path = mHomeDir->filePath(QStringLiteral("kept.tsv"));
    if (where == QLatin1String("temporary")) {
        path = temporary.filePath(QStringLiteral("kept.tsv"));
        QVERIFY(DbFile::isTempFilePath(path));
    }
    QString error;
    QVERIFY(project->saveAs(path, &error));
    const QString id = project->documentId();
    const QByteArray old = changedXml(*project, atVersion(QStringLiteral("0.0.10"), [where](QDomElement& root) {
        // An element the program does not know could be lost by writing the project back, so the
        // file has to stay as it is.
        if (where == QLatin1String("unknown"))
            root.appendChild(root.ownerDocument().createElement(QStringLiteral("FutureThing")));
    }));
    QVERIFY(project->dbFile()->setDocumentData(id, DbFile::DocumentTypeProject, old));
    // The old data is overwritten by XML that does not parse. Opening then has to fall back to the
    // backup, which holds the 0.0.10 project, and the upgrade must not be written over the file.
    if (where == QLatin1String("backup"))
        QVERIFY(project->dbFile()->setDocumentData(id, DbFile::DocumentTypeProject, "<Project"));
    project.reset();
    const QByteArray before = fileBytes(path);

    std::unique_ptr<Document> opened(Document::createFromFile(path, &error));
    QVERIFY2(opened, qPrintable(error));
    Project* read = Document::toProject(opened.get());
    QCOMPARE(read->version().toString(), QStringLiteral("3.3.0"));
    QCOMPARE(read->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).first()->imageUniqueId(),
             QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // The upgrade exists in memory only, so the project counts as changed while the file keeps its
    // bytes.
    QVERIFY(read->isDirty());
    QCOMPARE(fileBytes(path), before);
}

void tst_Upgrade::oldAlbumsOfOrdinaryProjectsOnly_data()
{
    QTest::addColumn<bool>("templateProject");
    QTest::newRow("ordinary") << false;
    QTest::newRow("template") << true;
}

void tst_Upgrade::oldAlbumsOfOrdinaryProjectsOnly()
{
    QFETCH(bool, templateProject);

    std::unique_ptr<Project> project = fixtureBook();
    QVERIFY(project);
    // 0.0.12 lies just below the album conversion of 0.0.13, so that step is due in both rows.
    const QByteArray old = changedXml(*project, atVersion(QStringLiteral("0.0.12"), [](QDomElement& root) {
        QDomElement album = root.ownerDocument().createElement(QStringLiteral("Album"));
        album.setAttribute(QStringLiteral("aid"), QStringLiteral("a1"));
        album.setAttribute(QStringLiteral("type"), QStringLiteral("7"));
        album.setAttribute(QStringLiteral("coverPicture"), QStringLiteral("https://127.0.0.1/c.jpg"));
        root.appendChild(album);
    }));
    // Declared before read, so the pack outlives the project that refers to it.
    ThemePack pack;
    QVERIFY(pack.createFile(nullptr));
    std::unique_ptr<Project> read = readProject(old, templateProject ? &pack : nullptr);
    QVERIFY(read);
    QCOMPARE(read->version().toString(), QStringLiteral("3.3.0"));
    QCOMPARE(read->albums().size(), templateProject ? 0 : 1);
    // The albums of a template are dropped, not handed on to its pack.
    QVERIFY(pack.albums().isEmpty());
    if (!templateProject) {
        QCOMPARE(read->albums().first().type, AlbumDataTypes::Flickr);
        QCOMPARE(read->albums().first().coverLink, QUrl(QStringLiteral("https://127.0.0.1/c.jpg")));
    }
}

void tst_Upgrade::canvasOrientation_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("orientation");

    QTest::newRow("before 1.1.5.4") << "1.1.5" << "landscape";
    QTest::newRow("at 1.1.5.4") << "1.1.5.4" << "portrait";
}

void tst_Upgrade::canvasOrientation()
{
    QFETCH(QString, version);
    QFETCH(QString, orientation);

    Product* canvas = ProductManager::instance()->productForId(QStringLiteral("canvas_40x30"));
    QVERIFY(canvas);
    std::unique_ptr<Project> project(Project::projectFromProduct(canvas, false, nullptr));
    QVERIFY(project);
    AttributeValue portrait;
    QVERIFY(canvas->attributeValueById(AttributeName::Orientation, QStringLiteral("portrait"), &portrait));
    project->setAttribute(AttributeName::Orientation, portrait);
    // A canvas id outside the turned pairs keeps its product.
    std::unique_ptr<Project> read = readProject(changedXml(*project, atVersion(version)));
    QVERIFY(read);
    QCOMPARE(read->product(), canvas);
    QCOMPARE(read->attribute(AttributeName::Orientation).text(AttributeValue::kIdKey), orientation);
}

void tst_Upgrade::photoLibraryKeys()
{
    std::unique_ptr<Project> project = fixtureBook();
    QVERIFY(project);
    // Pairs of name and stored type number. The two "Trip" entries get the same key text and
    // differ in type alone; "Gone" has no album of that name in the library double.
    const QList<QPair<QString, int>> stored = {{QStringLiteral("Trip"), 8}, {QStringLiteral("Gone"), 8},
                                               {QStringLiteral("Trip"), 1}};
    for (const auto& entry : stored) {
        AlbumKey key;
        key.key = QStringLiteral("old-") + entry.first;
        key.lastUsedName = entry.first;
        key.type = AlbumDataTypes::Type(entry.second);
        project->addAlbum(key);
    }
    const QByteArray old = changedXml(*project, atVersion(QStringLiteral("2.2.7")));

    // This platform has no photo library: nothing moves, the version still rises.
    std::unique_ptr<Project> plain = readProject(old);
    QVERIFY(plain);
    QCOMPARE(plain->version().toString(), QStringLiteral("3.3.0"));

    LibraryDouble library;
    PhotosManager::setInstance(&library);
    std::unique_ptr<Project> moved = readProject(old);
    // The double lives on the stack, so the manager is reset before the function can end, and
    // before a QVERIFY that could leave early.
    PhotosManager::setInstance(nullptr);
    QVERIFY(moved);
    // The keys keep their order; a library key takes the last library album of its name.
    const QList<AlbumKey> keys = moved->albums();
    QCOMPARE(keys.size(), 3);
    const QList<AlbumKey> before = plain->albums();
    for (int i = 0; i < keys.size(); ++i) {
        const AlbumKey& key = keys.at(i);
        if (before.at(i).key == QLatin1String("old-Trip") && before.at(i).type == AlbumDataTypes::ApplePhotosOld) {
            QCOMPARE(key.key, QStringLiteral("lib-3"));
            QCOMPARE(key.type, AlbumDataTypes::ApplePhotos);
        } else {
            QCOMPARE(key.key, before.at(i).key);
            QCOMPARE(key.type, before.at(i).type);
        }
    }
    // Of the three stored keys exactly one moves. The other "Trip" has a different type and "Gone"
    // finds no match.
    QCOMPARE(std::count_if(keys.cbegin(), keys.cend(), [](const AlbumKey& key) { return key.key == QLatin1String("lib-3"); }), 1);
    // From 2.2.8 on the step is not made again.
    LibraryDouble again;
    PhotosManager::setInstance(&again);
    std::unique_ptr<Project> later = readProject(changedXml(*project, atVersion(QStringLiteral("2.2.8"))));
    PhotosManager::setInstance(nullptr);
    for (const AlbumKey& key : later->albums())
        QVERIFY(key.type != AlbumDataTypes::ApplePhotos);
}

void tst_Upgrade::pageNumbering_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("upgraded");

    QTest::newRow("1.0.9") << "1.0.9" << true;
    QTest::newRow("1.1.3.4") << "1.1.3.4" << false;
}

void tst_Upgrade::pageNumbering()
{
    QFETCH(QString, version);
    QFETCH(bool, upgraded);

    std::unique_ptr<Project> project = fixtureBook();
    QVERIFY(project);
    Pagination* pagination = project->pagination();
    QVERIFY(pagination);
    // The numbers of the first and last page are switched off in the pagination while the sheets
    // below keep both sides on. The old step has to carry the setting over to the sheets.
    pagination->setFirstPageVisible(false);
    pagination->setLastPageVisible(false);
    // A family without bold and italic faces.
    QTextCharFormat format = pagination->format();
    format.setFontFamilies(QStringList{QStringLiteral("Andika")});
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    format.setForeground(QColor(0x12, 0x34, 0x56));
    pagination->setFormat(format);
    const SheetList sheets = project->sheets();
    // The first page is the sheet at index 1, not 0. The checks after loading rely on this.
    QCOMPARE(sheets.at(1)->type(), Sheet::FirstPage);
    QCOMPARE(sheets.last()->type(), Sheet::LastPage);
    for (Sheet* sheet : sheets) {
        sheet->setLeftPaginationVisible(true);
        sheet->setRightPaginationVisible(true);
    }

    std::unique_ptr<Project> read = readProject(changedXml(*project, atVersion(version)));
    QVERIFY(read && read->pagination());
    const SheetList readSheets = read->sheets();
    // On the first page only the right side is switched off, on the last page only the left; the
    // opposite sides stay visible in both rows.
    QCOMPARE(readSheets.at(1)->rightPaginationVisible(), !upgraded);
    QVERIFY(readSheets.at(1)->leftPaginationVisible());
    QCOMPARE(readSheets.last()->leftPaginationVisible(), !upgraded);
    QVERIFY(readSheets.last()->rightPaginationVisible());
    // The step also copies the text colour of the pagination format to the sheets. Sheet 3 stands
    // for the ordinary pages.
    QCOMPARE(readSheets.at(3)->leftPaginationColor() == QColor(0x12, 0x34, 0x56), upgraded);
    const QTextCharFormat readFormat = read->pagination()->format();
    QCOMPARE(readFormat.fontWeight() == QFont::Bold, !upgraded);
    QCOMPARE(readFormat.fontItalic(), !upgraded);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The names and the version are set before the first test runs, because settings and stored
    // files may depend on them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Upgrade test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_upgrade.moc"
