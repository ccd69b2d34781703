// Writes the generated seeds into a corpus folder: containers in the states the opening code
// repairs or refuses (corpus/container), saved text styles (corpus/savedtextstyle), small
// images (corpus/imagehelper), projects of catalogue products as the program saves them
// (corpus/document) and the document XML of the theme packs the build generates, also in the
// old form that lists template projects by id only (corpus/themepack), and for each XML reader a
// document nested 100,000 levels deep.
// Usage: make_container_seed <corpus folder>.
// Containers get 512-byte pages, so that each seed stays a few kilobytes.
#include "FuzzApplication.h"

#include "app/ApplicationDirectories.h"
#include "app/Cryptography.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "text/SavedTextStyle.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// All documents in the generated containers share this id, so repeated setDocumentData() calls
// save new states of one document, and the thumbnail is attached to that same document.
const QString kDocumentId = QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}");

// Encodes an image of one colour in memory. Colours are 0xAARRGGBB: 0xff336699 is opaque, while
// 0x80336699 has alpha 128 of 255, which ARGB32 keeps up to the encoder.
QByteArray imageBytes(int width, int height, QRgb color, const char* format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The save number is both the attribute and the count of empty sheets, so successive saves differ
// in content and length: 2 gives save="2" and two <Sheet/> elements, 0 would give none.
QByteArray projectXml(int save)
{
    QByteArray sheets;
    for (int i = 0; i < save; ++i)
        sheets += "<Sheet/>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project save=\"" + QByteArray::number(save) + "\">" + sheets
           + "</Project>\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, like an error result of -1. The folder must exist
    // already, since opening a file does not create its directories.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A real container of the program: saves documents (each earlier one kept as a backup), one
// image and a thumbnail.
bool makeContainer(const QString& target, int saves)
{
    DbFile container;
    QString error;
    // create() is given no target path. The container is built where DbFile puts it, and
    // filePath() tells where that is.
    if (!container.create(DbFile::DocumentTypeProject, &error)) {
        std::fprintf(stderr, "create: %s\n", qPrintable(error));
        return false;
    }
    // Counting starts at 1, so with saves = 3 the current document is save 3, and saves 1 and 2
    // came before it.
    for (int save = 1; save <= saves; ++save) {
        if (!container.setDocumentData(kDocumentId, DbFile::DocumentTypeProject, projectXml(save)))
            return false;
    }
    if (container.addImage(imageBytes(3, 2, 0xff336699, "PNG"), DbFile::ImageTypeImage, QString()).isEmpty()
        || container.setThumbnail(imageBytes(1, 1, 0xff000000, "PNG"), kDocumentId).isEmpty())
        return false;
    const QString made = container.filePath();
    // Closed before the copy, so that no connection is still writing to the file while it is
    // duplicated.
    container.close();
    // QFile::copy() refuses to overwrite, so a seed left by an earlier run has to go first.
    QFile::remove(target);
    const bool copied = QFile::copy(made, target);
    // The original is removed whether or not the copy worked; only the result of the copy is
    // reported.
    QFile::remove(made);
    return copied;
}

// Runs the statements on the file, then gives it small pages.
bool changeContainer(const QString& path, const QStringList& statements,
                     const std::function<bool(QSqlQuery&)>& more = nullptr)
{
    bool ok = true;
    {
        // The inner block is needed: db and query must be destroyed before removeDatabase(), or Qt
        // warns that the connection is still in use. The connection name is reused by each call,
        // so it has to be free again afterwards.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // The first failing statement makes ok false and the rest are skipped, without an early
        // return, so that the connection is still closed and removed.
        for (const QString& statement : statements)
            ok = ok && query.exec(statement);
        // Runs after the statements and on the same query, so it can fill a table they have just
        // created.
        if (ok && more)
            ok = more(query);
        // SQLite applies a new page size to an existing file only when VACUUM rebuilds it, so the
        // order matters. The rebuild also gives back the pages freed by dropped tables. It runs
        // even when the statement list is empty.
        ok = ok && query.exec(QStringLiteral("PRAGMA page_size = 512")) && query.exec(QStringLiteral("VACUUM"));
        // Releases the last statement, so that it does not hold the database when db is closed.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return ok;
}

// The file format before the document tables: one "files" table of documents and images.
bool makeLegacyContainer(const QString& path)
{
    // Opening an SQLite database creates a missing file. An old one would already hold the "files"
    // table, and "create table" would fail.
    QFile::remove(path);
    const QByteArray image = imageBytes(2, 2, 0xffcc0000, "PNG");
    // The image's row id comes from its content: the MD5 of the encoded bytes as 32 hex digits.
    const QString imageId = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
    return changeContainer(path,
                           {QStringLiteral("create table files (file_id TEXT PRIMARY KEY, file_type INTEGER, "
                                           "file_name TEXT, file_data BLOB)")},
                           [&](QSqlQuery& query) {
                               // Prepared once and bound again for each row. The values are
                               // positional, so they must be added in column order: id, type,
                               // name, data.
                               query.prepare(QStringLiteral("insert into files values (?, ?, ?, ?)"));
                               // The image bytes are stored as they are, while the project XML
                               // goes through encrypt() twice.
                               for (const auto& row : {qMakePair(imageId, image),
                                                       qMakePair(QStringLiteral("legacydoc"),
                                                                 Cryptography::encrypt(Cryptography::encrypt(projectXml(2))))}) {
                                   query.addBindValue(row.first);
                                   // The two rows are told apart by id: the image gets type 1, the
                                   // document type 0.
                                   query.addBindValue(row.first == imageId ? 1 : 0);
                                   query.addBindValue(QStringLiteral("name"));
                                   query.addBindValue(row.second);
                                   if (!query.exec())
                                       return false;
                               }
                               return true;
                           });
}

QByteArray savedStyleEntry(const QString& name, const std::function<void(DefaultTextItemStyle&)>& shape)
{
    DefaultTextItemStyle style;
    style.init();
    // Applied after init(), so that its changes come on top of the initial values. A null function
    // leaves the style as init() made it.
    if (shape)
        shape(style);
    SavedTextStyle saved;
    saved.name = name;
    saved.data = SavedTextStyle::styleToData(&style);
    QByteArray bytes;
    // Neither this stream nor the one in the saved text style target sets a version, so both use
    // the default of the Qt they are built with.
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << saved;
    return bytes;
}

// A new project of that catalogue product with a text on its first sheet, as the program saves it.
bool writeProject(const QString& path, const QString& productId)
{
    QString error;
    // Needs the catalogue loaded by main(). A project without sheets is refused as well, because
    // the text goes on the first one.
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(productId), false, &error));
    if (!project || project->sheets().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(productId), qPrintable(error));
        return false;
    }
    Sheet* first = project->sheets().first();
    // Everything up to unlockUndoStack() edits with the stack locked. The two calls must stay
    // paired, so no return may be put between them.
    project->lockUndoStack();
    // A material cover gets a spine text and an embossing item; other sheets get an ordinary text
    // item instead.
    if (auto* cover = qobject_cast<MaterialCoverSheet*>(first)) {
        cover->setSpineText(QStringLiteral("Summer"), nullptr);
        auto* front = new EmbossingTextItem();
        front->init(QPointF(250.0, 60.0), QSizeF(100.0, 20.0));
        front->setHtmlString(QStringLiteral("Anna & Paul"));
        first->currentLayer()->appendItem(front);
    } else if (Layer* layer = first->currentLayer()) {
        // A first sheet without a current layer gets no text, but its project is still written.
        auto* text = new TextItem();
        text->init(QPointF(20.0, 20.0), QSizeF(100.0, 30.0));
        text->setHtmlString(QStringLiteral("<p>Hello</p>"));
        layer->appendItem(text);
    }
    project->unlockUndoStack();
    QByteArray data;
    project->saveToData(data, Storable::SaveModeDocument);
    return writeFile(path, data);
}

// The pack's document as its container stores it, and the same document in the form before
// template-project records ("documentIds" instead of "projectInfos").
bool writeThemePackSeeds(const QDir& folder, const QString& packPath)
{
    // The generated pack stays as it is: the container is opened from a copy.
    const QString copy = QDir::temp().filePath(QFileInfo(packPath).fileName());
    // A copy left by an interrupted run would make the next QFile::copy() fail.
    QFile::remove(copy);
    if (!QFile::copy(packPath, copy))
        return false;
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(copy, &error));
    ThemePack* pack = Document::toThemePack(document.get());
    // The XML is taken out while the document is still open, since pack is only a view of the
    // object that document owns.
    const QByteArray xml = pack ? pack->dbFile()->documentData(pack->documentId(), true) : QByteArray();
    // Lets go of the container before its file is deleted. From here on pack must not be used.
    document.reset();
    QFile::remove(copy);
    QDomDocument dom;
    if (xml.isEmpty() || !dom.setContent(xml)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(packPath), qPrintable(error));
        return false;
    }
    // Only the last suffix is cut: "a.b.themepack" gives "a.b.xml" and "a.b-documentids.xml".
    const QString base = QFileInfo(packPath).completeBaseName();
    // If the element is missing, the calls on the null element do nothing and the second seed
    // keeps the content of the first.
    QDomElement projects = dom.documentElement().firstChildElement(QStringLiteral("projects"));
    QStringList ids;
    // Records are separated by commas and their fields by "|", with the id first: "a|x,b|y"
    // becomes "a,b".
    for (const QString& record : projects.attribute(QStringLiteral("projectInfos")).split(QLatin1Char(',')))
        ids << record.section(QLatin1Char('|'), 0, 0);
    projects.removeAttribute(QStringLiteral("projectInfos"));
    projects.setAttribute(QStringLiteral("documentIds"), ids.join(QLatin1Char(',')));
    // The first seed is the stored bytes untouched by the DOM; only the second is serialised
    // again, with an indent of 4.
    return writeFile(folder.filePath(base + QStringLiteral(".xml")), xml)
           && writeFile(folder.filePath(base + QStringLiteral("-documentids.xml")), dom.toByteArray(4));
}

} // namespace

// Returns 2 for a wrong call and 1 at the first seed that fails; seeds written before that stay in
// place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    startFuzzApplication(true);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    // Has to come before writeProject(), which looks its products up by id.
    ProductManager::instance()->loadProducts();
    // Made up front because neither writeFile() nor QFile::copy() creates folders.
    for (const char* folder : {"container", "savedtextstyle", "imagehelper", "document", "themepack"}) {
        if (!corpus.mkpath(QLatin1String(folder)))
            return 1;
    }
    const QDir containers(corpus.filePath(QStringLiteral("container")));
    auto seed = [&](const char* name) { return containers.filePath(QLatin1String(name) + QLatin1String(".tessaravond")); };

    // The name becomes the file name, saves is passed to makeContainer(), and the statements then
    // run on the finished file.
    struct State {
        const char* name;
        int saves;
        QStringList statements;
    };
    // Rows without statements still go through changeContainer() for the small pages.
    // "document-damaged" spoils only the current document, while "backups-damaged" spoils the
    // backups too, so no intact copy is left. "info-two-rows" copies the table into itself, which
    // turns one row into two.
    const QList<State> states{
        {"small", 2, {}},
        {"many-backups", 14, {}},
        {"no-image-no-backup", 2, {"DROP TABLE image", "DROP TABLE document_backup"}},
        {"no-document", 3, {"DROP TABLE document"}},
        {"no-info", 2, {"DROP TABLE info"}},
        {"info-garbage", 2, {"UPDATE info SET version = 'x.y', doc_type = 7"}},
        {"info-two-rows", 2, {"INSERT INTO info SELECT * FROM info"}},
        {"info-empty", 2, {"DELETE FROM info"}},
        {"newer-version", 2, {"UPDATE info SET version = '99.0.0'"}},
        {"document-damaged", 3, {"UPDATE document SET doc_data = X'3c50726f6a656374'"}},
        {"document-empty", 3, {"UPDATE document SET doc_data = X''"}},
        {"backups-damaged", 4, {"UPDATE document SET doc_data = X''", "UPDATE document_backup SET doc_data = X'00ff'"}},
        {"theme-pack-kind", 2, {"UPDATE info SET doc_type = 1", "UPDATE document SET doc_type = 1"}},
    };
    for (const State& state : states) {
        // makeContainer() replaces the file each time, so the statements never meet changes from
        // an earlier run.
        if (!makeContainer(seed(state.name), state.saves) || !changeContainer(seed(state.name), state.statements)) {
            std::fprintf(stderr, "could not make %s\n", state.name);
            return 1;
        }
    }
    if (!makeLegacyContainer(seed("legacy-files"))) {
        std::fprintf(stderr, "could not make the legacy container\n");
        return 1;
    }

    const QDir styles(corpus.filePath(QStringLiteral("savedtextstyle")));
    const bool stylesWritten =
        writeFile(styles.filePath(QStringLiteral("default.bin")), savedStyleEntry(QStringLiteral("Plain"), nullptr))
        && writeFile(styles.filePath(QStringLiteral("shaped.bin")),
                     savedStyleEntry(QStringLiteral("Headline"), [](DefaultTextItemStyle& style) {
                         style.setAlignment(Qt::AlignRight);
                         style.setVAlignment(Qt::AlignBottom);
                         style.setHorizontalMargin(4.0);
                         // format is a copy, so the changes reach the style only through
                         // setFormat().
                         QTextCharFormat format = style.format();
                         format.setFontPointSize(28.0);
                         format.setFontWeight(QFont::Bold);
                         style.setFormat(format);
                     }));

    const QDir images(corpus.filePath(QStringLiteral("imagehelper")));
    // Starts from the styles' result, so one failure skips all later writes and a single message
    // covers both groups.
    bool imagesWritten = stylesWritten;
    // The name selects the encoder and, in lower case, the suffix: "TIFF" gives small.tiff. PPM
    // has no alpha channel, so the half-transparent colour loses its alpha there.
    for (const char* format : {"PNG", "BMP", "TIFF", "PPM"}) {
        imagesWritten = imagesWritten
                        && writeFile(images.filePath(QStringLiteral("small.") + QString::fromLatin1(format).toLower()),
                                     imageBytes(5, 4, 0x80336699, format));
    }
    imagesWritten = imagesWritten
                    && writeFile(images.filePath(QStringLiteral("small.svg")),
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                 "<rect width=\"20\" height=\"10\" fill=\"#369\"/></svg>");
    if (!imagesWritten) {
        std::fprintf(stderr, "could not write the style and image seeds\n");
        return 1;
    }
    const QDir documents(corpus.filePath(QStringLiteral("document")));
    for (const char* product : {"materialcover_a4", "canvas_40x30", "poster_a2", "acryl_40x30", "signature_flat_a4"}) {
        if (!writeProject(documents.filePath(QStringLiteral("saved-%1.xml").arg(QLatin1String(product))),
                          QLatin1String(product)))
            return 1;
    }
    const QDir packs(ApplicationDirectories::themePackDirectoryResource());
    const QFileInfoList packFiles = packs.entryInfoList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Name);
    // An empty folder is an error, not an empty result: without the generated packs this corpus
    // would silently get no pack seeds.
    if (packFiles.isEmpty()) {
        std::fprintf(stderr, "no generated theme packs in %s\n", qPrintable(packs.path()));
        return 1;
    }
    for (const QFileInfo& packFile : packFiles) {
        if (!writeThemePackSeeds(corpus.filePath(QStringLiteral("themepack")), packFile.filePath()))
            return 1;
    }
    // One document per XML reader with a branch 100,000 levels deep below its root: the readers
    // must refuse it at once, where building its DOM would take many seconds.
    struct DeepSeed {
        // Relative to the corpus folder. The nested branch is placed between head and tail.
        const char* path;
        QByteArray head;
        QByteArray tail;
    };
    // Each tail closes what its head opens, in reverse order, so the document is well-formed and
    // its depth is what sets it apart. Some heads open two elements, which puts the branch one
    // level further down.
    const QList<DeepSeed> deepSeeds{
        {"document/deep.xml", "<?xml version=\"1.0\"?><!DOCTYPE Storable><Project>", "</Project>"},
        {"themepack/deep.xml", "<?xml version=\"1.0\"?><!DOCTYPE Storable><ThemePack version=\"4.5\">", "</ThemePack>"},
        {"product/deep.xml", "<?xml version=\"1.0\"?><product id=\"deep\" type=\"book\">", "</product>"},
        {"priceupdate/deep.xml", "<?xml version=\"1.0\"?><products><product id=\"book_30x30\">", "</product></products>"},
        {"effectpresets/deep.xml", "<Presets><ImageEffectContainer name=\"Deep\">", "</ImageEffectContainer></Presets>"},
        {"imagehelper/deep.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">", "</svg>"},
    };
    for (const DeepSeed& deep : deepSeeds) {
        constexpr int kLevels = 100000;
        const QString path = corpus.filePath(QLatin1String(deep.path));
        // Also creates the folders not made above, such as product and priceupdate. An opening tag
        // takes 3 bytes and a closing one 4, so each file is about 700,000 bytes plus head and
        // tail.
        if (!corpus.mkpath(QFileInfo(path).path())
            || !writeFile(path, deep.head + QByteArray("<g>").repeated(kLevels) + QByteArray("</g>").repeated(kLevels)
                                    + deep.tail)) {
            std::fprintf(stderr, "could not write %s\n", deep.path);
            return 1;
        }
    }
    // Lists whatever the container folder holds, including files from earlier runs, so that an
    // unexpectedly large seed shows.
    for (const QFileInfo& file : containers.entryInfoList(QDir::Files, QDir::Name))
        std::printf("%s: %lld bytes\n", qPrintable(file.fileName()), static_cast<long long>(file.size()));
    return 0;
}
