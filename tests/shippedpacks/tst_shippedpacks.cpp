/*
 * Loads the product catalogue and the built theme packs through their two managers, then checks
 * the packs against the catalogue, against a second run of the generator and against the layout
 * code that uses them. Pack tests read projects, sheets, items and stored images directly. Layout
 * tests make a project from a master template, give ThemePackSheetApplier or the sheet itself
 * photos that exist as an id and a size, and measure the boxes that result. The managers are
 * shared by the whole run, so loading the catalogue in initTestCase comes before everything else.
 * Catalogue, template and applier meet in the theme pack key, which several products can share.
 */
#include "app/Cryptography.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CanvasSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackPreset.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "model/themepacks/AutoFillSettings.h"
#include "sources/AssetInformationList.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Opens a pack directly from its file, past the manager, so a test can hold two builds of one pack
// side by side. The caller owns the result, and the callers here put it in a unique_ptr. A null
// result means that the file did not open or is not a theme pack.
ThemePack* openPack(const QString& path)
{
    QString error;
    Document* document = Document::createFromFile(path, &error);
    ThemePack* pack = Document::toThemePack(document);
    if (!pack) {
        // On success the pack stands for the document. On failure nobody else holds the document,
        // so it is deleted here, and deleting a null pointer does nothing.
        qWarning() << "cannot open" << path << error;
        delete document;
    }
    return pack;
}

// The distinct theme pack keys of the catalogue. Products that share a key collapse into one entry
// and products without a key are left out, so the set can be compared directly with the keys of a
// pack's records.
QSet<QString> catalogueKeys()
{
    QSet<QString> keys;
    for (const Product* product : ProductManager::instance()->products()) {
        if (!product->themePackKey().isEmpty())
            keys.insert(product->themePackKey());
    }
    return keys;
}

// Writes each project record as id, a bar and the theme pack key. The list keeps the order of the
// records, so comparing two of them also catches records that merely changed places.
QStringList recordTexts(const ThemePack* pack)
{
    QStringList texts;
    for (const ThemePack::ProjectInfo* info : pack->projectInfos())
        texts.append(info->id + QLatin1Char('|') + info->themePackKey);
    return texts;
}

// "<class>/<sheet type>" of every sheet of the project.
QSet<QString> sheetForms(const Project* project)
{
    // As a set this tells which forms occur, not how many sheets have them. A CoverSheet whose
    // type has the value 11 gives "CoverSheet/11", the notation of the forms column in the data
    // tables.
    QSet<QString> forms;
    for (const Sheet* sheet : project->sheets())
        forms.insert(QStringLiteral("%1/%2").arg(QLatin1String(sheet->metaObject()->className())).arg(int(sheet->type())));
    return forms;
}

// The generator run on a description into folder; exit code and standard error.
int runGenerator(const QString& description, const QString& folder, QString* errors)
{
    // The process object is local, so a generator still running after the time limit is killed
    // when the object is destroyed on return.
    QProcess generator;
    generator.start(QStringLiteral(TESSARAVOND_THEMEPACK_GENERATOR), {description, folder});
    // The limit is 120 seconds. A program that never started also ends up here, and in either case
    // errors keeps whatever it held before the call.
    if (!generator.waitForFinished(120000))
        return -1;
    *errors = QString::fromUtf8(generator.readAllStandardError());
    // A crash has no meaningful exit code, so it is reported as -1 like a timeout. That keeps it
    // apart from the 0 of a good run and the 1 that aFailedRunLeavesNoPack expects.
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

// The stored bytes of an image row as they lie in the file.
QByteArray rawImage(const QString& path, const QString& id)
{
    // Reads the column by SQL instead of through DbFile::imageData, so that
    // picturesAreStoredByType can compare what lies on disk with what the program gets to see.
    return storedValue(path, QStringLiteral("select img_data from image where img_id = :id"), id);
}

// A photo already known by id: placing it only sets the box's image id.
AssetInformation knownPhoto(const QString& id, double ratio)
{
    // The height is fixed at 1000 pixels and the width follows from the ratio: 1.5 gives 1500 by
    // 1000, 0.66 gives 660 by 1000. No image file stands behind the id, so tests can use ids such
    // as "p0" freely.
    ImageItemContent content;
    content.imageHash = id;
    content.pixelSize = QSize(qRound(1000.0 * ratio), 1000);
    return AssetInformation(content);
}

// Compares position and size with an absolute tolerance. The mirrored rectangles it is used on
// come from floating point subtractions and need not match to the last bit.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

// Gives 32 lower-case hexadecimal digits, the form in which the packs write their image ids, so
// the result can be compared with an id as it stands.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A project of the product made from its master template, as the start page makes it.
std::unique_ptr<Project> madeFromMaster(Product* product, bool forAutoFill)
{
    // The template belongs to the manager's pack and is only borrowed, while the project made from
    // it belongs to the caller. A product without a template yields null, and the warning then has
    // an empty error text because projectFromThemePackProject was never called.
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QString error;
    std::unique_ptr<Project> made(
        templ ? Project::projectFromThemePackProject(product, templ, forAutoFill, -1, -1, nullptr, &error) : nullptr);
    if (!made)
        qWarning() << "cannot make a project of" << product->productId() << error;
    return made;
}

// Where a sheet's layouts go: its trim, on a canvas the front face inside the wrap.
QRectF frontOf(const Sheet* sheet)
{
    // The frame width comes off all four sides. With a frame of 20, a trim of 440 by 340 leaves a
    // front of 400 by 300 that starts 20 further in. Other sheets keep their whole trim.
    QRectF area = sheet->cropBox();
    if (const auto* canvas = qobject_cast<const CanvasSheet*>(sheet))
        area.adjust(canvas->frameWidth(), canvas->frameWidth(), -canvas->frameWidth(), -canvas->frameWidth());
    return area;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. A slot ending in _data fills the table for the test of the same name,
// which then runs once for each row. The names must therefore match exactly, or a test finds no
// data to fetch.
class tst_ShippedPacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void masterLoadedByTheManager();
    void theOrdinaryPack();
    void templatesHoldTheKindsTheirProductsNeed_data();
    void templatesHoldTheKindsTheirProductsNeed();
    void styledLayoutsMatchTheCatalogue_data();
    void styledLayoutsMatchTheCatalogue();
    void everyBoxInsideItsSheet();
    void picturesAreStoredByType();
    void presets();
    void twoBuildsGiveTheSameIds();
    void aFailedRunLeavesNoPack();
    void typedSheetsListTheKindsTheSheetsNeed_data();
    void typedSheetsListTheKindsTheSheetsNeed();
    void aBookFilledFromTheMaster();
    void aPhotoDroppedOnAPictureFillsIt_data();
    void aPhotoDroppedOnAPictureFillsIt();
    void layoutsRankForThePhotosAspect_data();
    void layoutsRankForThePhotosAspect();
    void everyProductsLayoutsFitItsSheets_data();
    void everyProductsLayoutsFitItsSheets();

private:
    // Asks the manager anew at each call instead of keeping a pointer, so no member can outlast
    // the reset in cleanupTestCase. The pack stays the manager's and must not be deleted.
    ThemePack* master() const { return ThemePackManager::instance()->masterThemePack(); }
    QList<ThemePack*> allPacks() const;
};

void tst_ShippedPacks::initTestCase()
{
    // The catalogue has to be there first: later tests look products up by id, and one data
    // function builds its rows from the product list. If the check for the master fails here, Qt
    // Test runs none of the test functions, so they may use master() without testing it.
    ProductManager::instance()->loadProducts();
    QVERIFY2(master(), "the build's master pack did not load");
}

void tst_ShippedPacks::cleanupTestCase()
{
    // Runs inside qExec, while the application object in main still exists. Pointers taken from
    // the manager earlier, to packs, templates or their sheets, must not be used after this.
    ThemePackManager::resetInstanceForTesting();
}

QList<ThemePack*> tst_ShippedPacks::allPacks() const
{
    // The manager's list holds the ordinary packs without the master, as theOrdinaryPack checks,
    // so the master has to be appended for tests that cover both kinds.
    return ThemePackManager::instance()->themePacks() << master();
}

void tst_ShippedPacks::masterLoadedByTheManager()
{
    ThemePack* pack = master();
    QVERIFY(pack->isMasterThemePack());
    QCOMPARE(pack->version().toString(), QStringLiteral(TESSARAVOND_VERSION));
    QCOMPARE(pack->minVersionIos().toString(), QStringLiteral(TESSARAVOND_VERSION));
    // A record must look like 32 lower-case hexadecimal digits, a bar and a key of at least one
    // character. A record with an empty key fails here, before the keys are compared.
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}\\|.+$"));
    QSet<QString> keys;
    for (const QString& text : recordTexts(pack))
        QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
    // A key may occur once in a pack, since the key alone decides which template a product gets.
    // The duplicate has to be caught in this loop because the set compared at the end would hide
    // it.
    for (const ThemePack::ProjectInfo* info : pack->projectInfos()) {
        QVERIFY2(!keys.contains(info->themePackKey), qPrintable(info->themePackKey));
        keys.insert(info->themePackKey);
        // Each record names a stored project of a product with that key.
        Project* project = pack->project(info->id);
        QVERIFY2(project, qPrintable(info->id));
        QCOMPARE(project->product()->themePackKey(), info->themePackKey);
        QVERIFY(!project->sheets().isEmpty());
    }
    // Equality works in both directions: a catalogue key without a template fails, and so does a
    // template whose key no product uses.
    QCOMPARE(keys, catalogueKeys());
}

void tst_ShippedPacks::theOrdinaryPack()
{
    const QList<ThemePack*> packs = ThemePackManager::instance()->themePacks();
    // The exact size also guards the call to first() that follows, which must not be made on an
    // empty list.
    QCOMPARE(packs.size(), 1);
    ThemePack* holiday = packs.first();
    QVERIFY(!holiday->isMasterThemePack() && !holiday->isLayoutThemePack());
    QCOMPARE(holiday->category(), QStringLiteral("holiday"));
    QCOMPARE(holiday->titleDE(), QStringLiteral("Urlaub"));
    QVERIFY(!holiday->dbFile()->thumbnailImageId(holiday->documentId()).isEmpty());
    QVERIFY(holiday->hasStickers() && holiday->hasBackgrounds());
    // The same keys as the master, with pictures of its own.
    QStringList keys;
    for (const ThemePack::ProjectInfo* info : holiday->projectInfos())
        keys.append(info->themePackKey);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), catalogueKeys());
    // Image ids are the MD5 of the picture's bytes, as picturesAreStoredByType verifies, so two
    // packs without a common id have no sticker picture in common.
    QSet<QString> masterStickers;
    for (const QString& id : master()->dbFile()->imageIds(DbFile::ImageTypeSticker))
        masterStickers.insert(id);
    for (const QString& id : holiday->dbFile()->imageIds(DbFile::ImageTypeSticker))
        QVERIFY(!masterStickers.contains(id));
    QVERIFY(holiday->documentId() != master()->documentId());
}

void tst_ShippedPacks::templatesHoldTheKindsTheirProductsNeed_data()
{
    QTest::addColumn<QString>("productId");
    // The number after the slash is the numeric value of the sheet's type. If those values are
    // ever renumbered, this table has to change with them.
    QTest::addColumn<QStringList>("forms"); // "<sheet class>/<sheet type>" the template must hold

    // Books: whole covers and cover halves, double pages, and last pages for single pages.
    const QStringList book{"CoverSheet/0", "CoverSheet/11", "DoublePageSheet/2", "BookEndLeafSheet/3"};
    QTest::newRow("hardcover book") << "book_a4" << book;
    QTest::newRow("softcover book, same key") << "softcover_a4" << book;
    QTest::newRow("flat book, same key") << "flatbook_a4" << book;
    QTest::newRow("square book") << "book_30x30" << book;
    QTest::newRow("flat book plus") << "flatbookplus_a4" << QStringList{"DoublePageSheet/2", "BookEndLeafSheet/3"};
    QTest::newRow("wired book") << "wired_a4"
                                << QStringList{"WiredDoublePageSheet/6", "WiredDoublePageSheet/2", "BookEndLeafSheet/3"};
    QTest::newRow("booklet") << "booklet_a5"
                             << QStringList{"WiredDoublePageSheet/6", "WiredDoublePageSheet/2", "BookEndLeafSheet/3"};
    // Flat signatures: front and back covers of their own.
    QTest::newRow("flat signature") << "signature_flat_a4"
                                    << QStringList{"PosterSheet/0", "PosterSheet/10", "DoublePageSheet/2",
                                                   "BookEndLeafSheet/3"};
    QTest::newRow("flat cube") << "cube_flat_20x20"
                               << QStringList{"PosterSheet/0", "PosterSheet/10", "DoublePageSheet/2",
                                              "BookEndLeafSheet/3"};
    const QStringList calendar{"CalendarCoverSheet/4", "CalendarPageSheet/5"};
    QTest::newRow("wall calendar") << "calendar_a3" << calendar;
    QTest::newRow("desk calendar") << "deskcalendar_a5" << calendar;
    QTest::newRow("family planner") << "familyplanner_a3" << calendar;
    QTest::newRow("monthly planner") << "monthlyplanner_a3" << calendar;
    QTest::newRow("style calendar") << "stylecalendar_a4" << calendar;
    QTest::newRow("photo calendar") << "realphotocalendar_a4" << calendar;
    // Folded and photo cards share a key: the card's sheets, and whole double pages for photo cards.
    const QStringList card{"WiredDoublePageSheet/6", "WiredDoublePageSheet/2", "BookEndLeafSheet/3"};
    QTest::newRow("folded card") << "card_folded_a6" << card;
    QTest::newRow("photo card") << "photocard_a6" << card;
    QTest::newRow("flyer") << "flyer_a5" << QStringList{"PosterSheet/8"};
    QTest::newRow("advent calendar") << "adventcalendar_a3" << QStringList{"PosterSheet/8"};
    QTest::newRow("photo print") << "photoprint_10x15" << QStringList{"PosterSheet/8"};
    QTest::newRow("photo strip") << "photostrip_5x15" << QStringList{"PosterSheet/8"};
    // Wall pictures and cups: whole-sheet layouts on a sheet of their own kind.
    QTest::newRow("aluminium picture") << "aludibond_40x30" << QStringList{"AcrylSheet/9"};
    QTest::newRow("canvas, same key") << "canvas_40x30" << QStringList{"AcrylSheet/9"};
    QTest::newRow("cup") << "cup_standard" << QStringList{"PosterSheet/8"};
}

void tst_ShippedPacks::templatesHoldTheKindsTheirProductsNeed()
{
    QFETCH(QString, productId);
    QFETCH(QStringList, forms);

    Product* product = ProductManager::instance()->productForId(productId);
    QVERIFY(product);
    // Each row is checked in the ordinary pack as well as in the master, so a form added to one
    // pack alone still fails.
    for (ThemePack* pack : allPacks()) {
        const QList<Project*> templates = pack->projectsForProduct(product);
        // Exactly one template may answer to a product. With none, first() below would have
        // nothing to return, and with two the choice between them would be open.
        QCOMPARE(templates.size(), 1);
        const QSet<QString> held = sheetForms(templates.first());
        for (const QString& form : forms)
            QVERIFY2(held.contains(form), qPrintable(form + QStringLiteral(" in ") + pack->titleEN()));
        // Every template sheet offers a photo box.
        for (const Sheet* sheet : templates.first()->sheets())
            QVERIFY(!sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).isEmpty());
    }
}

void tst_ShippedPacks::styledLayoutsMatchTheCatalogue_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("attribute");
    // Tells whether the photo boxes must carry a border image style. It holds for a whole row, so
    // a product whose layouts mix framed and plain boxes would fail.
    QTest::addColumn<bool>("framed");

    QTest::newRow("photo print") << "photoprint_10x15" << "photoPrintStyle" << false;
    QTest::newRow("wooden photo print") << "photoprint_wood_10x10" << "photoPrintStyle" << false;
    QTest::newRow("photo strip") << "photostrip_5x15" << "photoStripStyle" << true;
}

void tst_ShippedPacks::styledLayoutsMatchTheCatalogue()
{
    QFETCH(QString, productId);
    QFETCH(QString, attribute);
    QFETCH(bool, framed);

    Product* product = ProductManager::instance()->productForId(productId);
    // The data table can only carry text, so the name is mapped to the constant here. Anything
    // other than photoPrintStyle is read as the strip style, and a third attribute would need a
    // case of its own.
    const char* kind = attribute == QLatin1String("photoPrintStyle") ? AttributeName::PhotoPrintStyle
                                                                      : AttributeName::PhotoStripStyle;
    QSet<QString> styles;
    for (const AttributeValue& value : product->attributeValues(kind))
        styles.insert(value.text(AttributeValue::kIdKey));
    // Without this check an attribute missing from the catalogue could go unnoticed, because two
    // empty sets compare equal at the end.
    QVERIFY(!styles.isEmpty());

    Project* project = master()->projectsForProduct(product).first();
    QSet<QString> used;
    for (const Sheet* sheet : project->sheets()) {
        // The element id of a template sheet is the id of the style it belongs to. That link is
        // what lets the sets be compared, so renaming a style in the catalogue alone breaks the
        // match.
        used.insert(sheet->themePackElementId());
        const QList<ImageItem*> boxes = sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"));
        for (const ImageItem* box : boxes) {
            const auto* frame = qobject_cast<const BorderImageItemStyle*>(box->itemStyle());
            // A cast to BorderImageItemStyle that gives null means a plain box. The comparison
            // therefore fails both for a missing frame on a strip and for an unexpected one on a
            // print.
            QCOMPARE(bool(frame), framed);
            if (frame)
                QVERIFY2(QRegularExpression(QStringLiteral("^photostrip0[1-4]\\.png$")).match(frame->borderId()).hasMatch(),
                         qPrintable(frame->borderId()));
        }
    }
    // Every style of the catalogue has its layout, and no layout a style the catalogue lacks.
    QCOMPARE(used, styles);
}

void tst_ShippedPacks::everyBoxInsideItsSheet()
{
    for (ThemePack* pack : allPacks()) {
        // Starts afresh for each pack. A sheet id must be unique across all projects of one pack,
        // but nothing is asked here about the same id in two packs.
        QSet<QString> sheetIds;
        for (Project* project : pack->ensureProjects()) {
            for (const Sheet* sheet : project->sheets()) {
                QVERIFY(!sheetIds.contains(sheet->sheetId()));
                sheetIds.insert(sheet->sheetId());
                const QSizeF size = sheet->size();
                for (const Item* item : sheet->itemsOfType<Item>()) {
                    // The boxes of a layout; a sheet's own items (spine texts, month grids) are placed by it.
                    const QLatin1String kind(item->metaObject()->className());
                    if (kind != QLatin1String("ImageItem") && kind != QLatin1String("TextItem")
                        && kind != QLatin1String("StickerItem"))
                        continue;
                    // With no rotation, position and size describe the true outline. A rotated box
                    // could reach over the edge although its unrotated rectangle lies inside, and
                    // the checks below would miss it.
                    QCOMPARE(item->rotation(), 0.0);
                    const QRectF box(item->pos(), item->size());
                    const QString where = QStringLiteral("%1 on %2 of %3")
                                              .arg(QLatin1String(item->metaObject()->className()), sheet->sheetId(),
                                                   project->product()->productId());
                    // For a QRectF the right edge is left plus width, so a box at 10 with a width
                    // of 20 ends at 30 and may touch the sheet's edge exactly. The tolerance
                    // absorbs rounding in that sum.
                    QVERIFY2(box.left() >= -1e-6 && box.top() >= -1e-6, qPrintable(where));
                    QVERIFY2(box.right() <= size.width() + 1e-6 && box.bottom() <= size.height() + 1e-6,
                             qPrintable(where));
                    QVERIFY2(box.width() > 0 && box.height() > 0, qPrintable(where));
                }
            }
        }
    }
}

void tst_ShippedPacks::picturesAreStoredByType()
{
    for (ThemePack* pack : allPacks()) {
        DbFile* file = pack->dbFile();
        // The raw rows are read from a path, so the path must be that of the file really holding
        // them. For a file opened read-only that is sourceFilePath().
        const QString path = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
        const QStringList stickers = file->imageIds(DbFile::ImageTypeSticker);
        const QStringList backgrounds = file->imageIds(DbFile::ImageTypeBackground);
        QSet<QString> namedStickers;
        QSet<QString> namedBackgrounds;
        for (Project* project : pack->ensureProjects()) {
            for (const Sheet* sheet : project->sheets()) {
                for (const StickerItem* sticker : sheet->itemsOfType<StickerItem>())
                    namedStickers.insert(sticker->imageHash());
                for (const BackgroundImageItem* background : sheet->itemsOfType<BackgroundImageItem>()) {
                    // A sheet may have a background item without a picture. Its empty id names no
                    // image row and would fail the lookup below.
                    if (!background->imageHash().isEmpty())
                        namedBackgrounds.insert(background->imageHash());
                }
            }
        }
        // Without stickers and backgrounds in the layouts the two lookup loops would pass without
        // having checked anything.
        QVERIFY(!namedStickers.isEmpty() && !namedBackgrounds.isEmpty());
        for (const QString& id : namedStickers)
            QVERIFY2(stickers.contains(id), qPrintable(id));
        for (const QString& id : namedBackgrounds)
            QVERIFY2(backgrounds.contains(id), qPrintable(id));

        // The thumbnail lies in clear, stickers and backgrounds enciphered; each id is the MD5
        // of the picture's plain bytes.
        const QString thumbnail = file->thumbnailImageId(pack->documentId());
        QVERIFY(!thumbnail.isEmpty());
        QCOMPARE(rawImage(path, thumbnail), file->imageData(thumbnail));
        // A PNG file begins with the byte 0x89 followed by the letters PNG. The hexadecimal escape
        // ends by itself before the P, which is no hexadecimal digit, so the literal is the four
        // bytes intended.
        QVERIFY(rawImage(path, thumbnail).startsWith("\x89PNG"));
        for (const QString& id : stickers + backgrounds) {
            const QByteArray raw = rawImage(path, id);
            QVERIFY(!raw.startsWith("\x89PNG"));
            // Ties three views of a picture together: the stored bytes, deciphered, equal what
            // DbFile hands out, and the MD5 of those plain bytes is the id. Hashing the stored
            // bytes instead would give a different value.
            QCOMPARE(Cryptography::decrypt(raw), file->imageData(id));
            QCOMPARE(md5(file->imageData(id)), id);
        }
        QCOMPARE(md5(file->imageData(thumbnail)), thumbnail);
    }
}

void tst_ShippedPacks::presets()
{
    ThemePack* pack = master();
    const ThemePackPreset* main = pack->mainPreset();
    QVERIFY(main && main->isMainPreset());
    QVERIFY(!main->elements().isEmpty());
    // The main preset is the starting state of the pack, so none of its elements may differ from
    // its original value. The second preset is measured against this one.
    for (const ThemePackChangeElement* element : main->elements())
        QCOMPARE(element->value(), element->originalValue());

    QCOMPARE(pack->presets().size(), 1);
    const ThemePackPreset* second = pack->presets().first();
    QCOMPARE(second->identifier(), QStringLiteral("evening"));
    // The sizes must agree before the loop, which reads both lists with one index. Elements
    // correspond by position, so a preset has to list them in the order of the main preset.
    QCOMPARE(second->elements().size(), main->elements().size());
    // At least one element has to differ. A preset that repeated the original values throughout
    // would pass the checks in the loop and still change nothing.
    int recoloured = 0;
    for (int i = 0; i < main->elements().size(); ++i) {
        const ThemePackChangeElement* own = second->elements().at(i);
        QCOMPARE(own->originalValue(), main->elements().at(i)->originalValue());
        QCOMPARE(own->type(), main->elements().at(i)->type());
        if (own->value() != own->originalValue())
            ++recoloured;
    }
    QVERIFY(recoloured > 0);
}

void tst_ShippedPacks::twoBuildsGiveTheSameIds()
{
    // Two separate folders keep the second run from finding or reusing anything of the first. They
    // are declared before the packs opened from them, so the packs are destroyed before the
    // folders are removed.
    QTemporaryDir first;
    QTemporaryDir second;
    QString errors;
    QCOMPARE(runGenerator(QStringLiteral(TESSARAVOND_THEMEPACK_DESCRIPTION), first.path(), &errors), 0);
    QCOMPARE(runGenerator(QStringLiteral(TESSARAVOND_THEMEPACK_DESCRIPTION), second.path(), &errors), 0);
    for (const QString& name : {QStringLiteral("MasterThemePack.themepack"), QStringLiteral("Holiday.themepack")}) {
        // These packs are opened from the files and owned here, unlike master(), which belongs to
        // the manager. Both close at the end of each round.
        std::unique_ptr<ThemePack> a(openPack(first.filePath(name)));
        std::unique_ptr<ThemePack> b(openPack(second.filePath(name)));
        QVERIFY(a && b);
        QCOMPARE(a->documentId(), b->documentId());
        QCOMPARE(recordTexts(a.get()), recordTexts(b.get()));
        const QList<Project*> aProjects = a->ensureProjects();
        const QList<Project*> bProjects = b->ensureProjects();
        QCOMPARE(aProjects.size(), bProjects.size());
        // Projects are compared by position and sheets by ordered list. A run that produced the
        // same ids in a different order therefore fails too.
        for (int i = 0; i < aProjects.size(); ++i) {
            QStringList aIds;
            QStringList bIds;
            for (const Sheet* sheet : aProjects.at(i)->sheets())
                aIds.append(sheet->sheetId());
            for (const Sheet* sheet : bProjects.at(i)->sheets())
                bIds.append(sheet->sheetId());
            QCOMPARE(aIds, bIds);
        }
    }
    // The build's own packs carry the same ids.
    std::unique_ptr<ThemePack> generated(openPack(first.filePath(QStringLiteral("MasterThemePack.themepack"))));
    QCOMPARE(recordTexts(generated.get()), recordTexts(master()));
    QCOMPARE(generated->documentId(), master()->documentId());
}

void tst_ShippedPacks::aFailedRunLeavesNoPack()
{
    QTemporaryDir dir;
    QByteArray description = fileBytes(QStringLiteral(TESSARAVOND_THEMEPACK_DESCRIPTION));
    const QByteArray entry = "<layout name=\"sheet four photos\" kind=\"full\" keys=\"";
    // The replacement below does nothing when its text is not found. This check keeps the test
    // from running the generator on an unchanged description after someone rewords that layout,
    // and it also fails if the description could not be read.
    QVERIFY(description.contains(entry));
    // The unknown key goes in front of the existing ones, so keys="a,b" becomes
    // keys="no-such-key,a,b". The description stays well-formed XML and the run can fail on the
    // key itself, not on the syntax.
    description.replace(entry, entry + "no-such-key,");
    const QString path = dir.filePath(QStringLiteral("themepacks.xml"));
    QVERIFY(writeBytes(path, description));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // A pack of an earlier run is not left standing beside a failed one.
    QVERIFY(writeBytes(out + QStringLiteral("/Holiday.themepack"), "earlier"));
    QVERIFY(writeBytes(out + QStringLiteral("/other.txt"), "not ours"));

    QString errors;
    // The value is compared with 1 exactly, because runGenerator returns -1 for a crash or a
    // timeout, and neither would show that the generator noticed the bad key.
    QCOMPARE(runGenerator(path, out, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("<layout name=\"sheet four photos\"")) && errors.contains(QStringLiteral("no-such-key")),
             qPrintable(errors));
    // Hidden files are listed as well, so a half-written file under a name with a leading dot
    // would show up. The foreign file must survive, which means the generator may clear away packs
    // but not empty the folder.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"other.txt"});
}

void tst_ShippedPacks::typedSheetsListTheKindsTheSheetsNeed_data()
{
    QTest::addColumn<QString>("productId");
    // The kinds are kept as plain integers, which Qt Test can store in a column, and are cast back
    // to the element type where they are used.
    QTest::addColumn<QList<int>>("kinds"); // layout kinds the template's typed lists must offer
    // False means that the applier must have no candidate at all for a sheet of type CoverSheet.
    // It does not loosen the check, it reverses it.
    QTest::addColumn<bool>("coverTakesLayouts");

    const QList<int> book{ThemePack::CoverLayout, ThemePack::CoverLeftLayout, ThemePack::CoverRightLayout,
                          ThemePack::LeftPageLayout, ThemePack::RightPageLayout, ThemePack::FullSheetLayout};
    QTest::newRow("hardcover book") << "book_a4" << book << true;
    QTest::newRow("square book") << "book_30x30" << book << true;
    // Covers that take no layouts: the pages still need theirs.
    const QList<int> pages{ThemePack::LeftPageLayout, ThemePack::RightPageLayout, ThemePack::FullSheetLayout};
    QTest::newRow("flat book plus") << "flatbookplus_a4" << pages << false;
    QTest::newRow("material cover book") << "materialcover_a4" << pages << false;
    const QList<int> wired{ThemePack::CoverLayout, ThemePack::LeftPageLayout, ThemePack::RightPageLayout,
                           ThemePack::FullSheetLayout};
    QTest::newRow("wired book") << "wired_a4" << wired << true;
    QTest::newRow("booklet") << "booklet_a5" << wired << true;
    QTest::newRow("folded card") << "card_folded_a6" << wired << true;
    const QList<int> signature{ThemePack::CoverLayout, ThemePack::BackCoverLayout, ThemePack::LeftPageLayout,
                               ThemePack::RightPageLayout, ThemePack::FullSheetLayout};
    QTest::newRow("flat signature") << "signature_flat_a4" << signature << true;
    QTest::newRow("flat cube") << "cube_flat_20x20" << signature << true;
    const QList<int> calendar{ThemePack::CoverLayout, ThemePack::FullSheetLayout};
    QTest::newRow("wall calendar") << "calendar_a3" << calendar << true;
    QTest::newRow("desk calendar") << "deskcalendar_a5" << calendar << true;
    QTest::newRow("photo calendar") << "realphotocalendar_a4" << calendar << true;
    const QList<int> full{ThemePack::FullSheetLayout};
    QTest::newRow("flyer") << "flyer_a5" << full << true;
    QTest::newRow("photo card") << "photocard_a6" << full << true;
    QTest::newRow("advent calendar") << "adventcalendar_a3" << full << true;
    QTest::newRow("photo print") << "photoprint_10x15" << full << true;
    QTest::newRow("photo strip") << "photostrip_5x15" << full << true;
    // Every wall picture and the cup take whole-sheet layouts, fitted to their own size.
    QTest::newRow("aluminium picture") << "aludibond_40x30" << full << true;
    QTest::newRow("cup") << "cup_standard" << full << true;
    QTest::newRow("canvas") << "canvas_40x30" << full << true;
    QTest::newRow("poster") << "poster_a2" << full << true;
    QTest::newRow("acrylic picture") << "acryl_40x30" << full << true;
    QTest::newRow("gallery picture") << "gallery_40x30" << full << true;
}

// The template of each key, sorted by kind, offers every kind a project of the product asks for:
// each sheet of a new project of the product finds a candidate (none for the wall pictures that
// take no layouts).
void tst_ShippedPacks::typedSheetsListTheKindsTheSheetsNeed()
{
    QFETCH(QString, productId);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, coverTakesLayouts);

    Product* product = ProductManager::instance()->productForId(productId);
    QVERIFY(product);
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    const ThemePackSheetApplier::TypedSheetHash typed = ThemePackSheetApplier::createTypedSheets(templ);
    // Looks at the sorted template alone, without a project, so a kind missing from the pack is
    // told apart from an applier that fails to offer it.
    for (int kind : kinds)
        QVERIFY2(!typed.value(ThemePack::ThemePackElementType(kind)).isEmpty(), qPrintable(QString::number(kind)));

    QString error;
    // This project comes from the bare product, not from the template, so its sheet types are
    // those the catalogue asks for and cannot simply mirror what the pack holds.
    std::unique_ptr<Project> made(Project::projectFromProduct(product, false, &error));
    QVERIFY2(made, qPrintable(error));
    QVERIFY(!made->sheets().isEmpty());
    ThemePackSheetApplier applier(templ, made.get());
    for (const Sheet* sheet : made->sheets()) {
        // Takes the flat book plus: for its cover sheet both halves of the or are false, so the
        // list must be empty. For a double page the type differs from CoverSheet, takes is true,
        // and the list must hold something.
        const bool takes = !kinds.isEmpty() && (coverTakesLayouts || sheet->type() != Sheet::CoverSheet);
        QVERIFY2(applier.combinationList(sheet->type()).isEmpty() != takes,
                 qPrintable(QStringLiteral("%1 of type %2").arg(QLatin1String(sheet->metaObject()->className())).arg(int(sheet->type()))));
    }
}

// A 24-page book filled from the master pack with 30 photos, as automatic filling does.
void tst_ShippedPacks::aBookFilledFromTheMaster()
{
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(product);
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    QString error;
    std::unique_ptr<Project> book(Project::projectFromThemePackProject(product, templ, true, 24, 0, nullptr, &error));
    QVERIFY2(book, qPrintable(error));
    QCOMPARE(Project::pageCount(book->sheets()), 24);
    AssetInformationList assets;
    // Every third photo, from p0 to p27, has the ratio 0.7, which makes 10 upright and 20
    // landscape photos. Both shapes are needed so that the applier has a real choice between
    // layouts.
    for (int i = 0; i < 30; ++i)
        assets.appendAsset(knownPhoto(QStringLiteral("p%1").arg(i), i % 3 ? 1.5 : 0.7));
    AutoFillSettings settings;
    // 30 photos on 24 pages are 1.25 per page. The literals are floating point, since an integer
    // division would give 1.
    settings.imagesPerPage = 30.0 / 24.0;

    ThemePackSheetApplier applier(templ, book.get());
    book->beginMacro(QStringLiteral("fill"));
    // One list is handed from sheet to sheet, and fill removes the photos it places. The sheets
    // must therefore be filled in order, and the list has to be empty after the last one.
    for (Sheet* sheet : book->sheets())
        applier.fill(sheet, assets, settings);
    book->endMacro();

    QVERIFY(assets.isEmpty());
    QSet<QString> templateIds;
    for (const Sheet* sheet : templ->sheets())
        templateIds.insert(sheet->sheetId());
    int placed = 0;
    int pairs = 0;
    for (Sheet* sheet : book->sheets()) {
        const QList<ImageItem*> boxes = ThemePackSheetApplier::imageBoxes(sheet);
        const QString where = QStringLiteral("sheet %1 of type %2").arg(book->sheets().indexOf(sheet)).arg(int(sheet->type()));
        QVERIFY2(!boxes.isEmpty(), qPrintable(where));
        const QRectF bounds(QPointF(0, 0), sheet->size());
        for (const ImageItem* box : boxes) {
            QVERIFY2(bounds.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QRectF(box->pos(), box->size())),
                     qPrintable(where));
            // Counts filled boxes only. Together with the check for an empty list, a total of 30
            // shows that no photo was dropped on the way and none was placed twice.
            placed += box->imageHash().isEmpty() ? 0 : 1;
        }
        // Every sheet records the template sheet it was laid out after (under the whole-sheet key).
        QVERIFY2(templateIds.contains(sheet->themePackSheetId(255)), qPrintable(where));
        if (sheet->type() != Sheet::DoublePage)
            continue;
        // A pair: each box of the right template lies mirrored about the sheet's centre line.
        const QString rightId = sheet->themePackSheetId(ThemePack::RightPageLayout);
        // Stays null when the double page was filled from one whole-sheet layout, which records no
        // right template. Such sheets are skipped, and the final check on pairs makes sure that at
        // least one sheet was really compared.
        Sheet* right = nullptr;
        for (Sheet* candidate : templ->sheets()) {
            if (!rightId.isEmpty() && candidate->sheetId() == rightId)
                right = candidate;
        }
        if (!right)
            continue;
        ++pairs;
        for (const ImageItem* source : ThemePackSheetApplier::imageBoxes(right)) {
            // On a sheet 400 wide, a template box at x 210 with a width of 100 must appear at 400
            // - 210 - 100 = 90. The vertical position and the size stay the same.
            const QRectF mirrored(sheet->size().width() - source->pos().x() - source->size().width(), source->pos().y(),
                                  source->size().width(), source->size().height());
            bool found = false;
            for (const ImageItem* box : boxes)
                found = found || sameRect(QRectF(box->pos(), box->size()), mirrored);
            QVERIFY2(found, qPrintable(where));
        }
    }
    QCOMPARE(placed, 30);
    QVERIFY(pairs > 0);
}

void tst_ShippedPacks::aPhotoDroppedOnAPictureFillsIt_data()
{
    QTest::addColumn<QString>("productId");
    for (const char* id : {"canvas_40x30", "acryl_40x30", "aludibond_40x30", "forex_40x30", "gallery_40x30",
                           "poster_a2", "cup_standard"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// A wall picture starts empty under automatic layout; the first photo dropped on it is laid out
// in one box over its whole front (the frame of a canvas kept clear), a second beside it.
void tst_ShippedPacks::aPhotoDroppedOnAPictureFillsIt()
{
    QFETCH(QString, productId);
    std::unique_ptr<Project> made = madeFromMaster(ProductManager::instance()->productForId(productId), false);
    QVERIFY(made);
    QCOMPARE(made->sheets().size(), 1);
    Sheet* sheet = made->sheets().first();
    QVERIFY(made->autoLayoutActive());
    // The single whole-sheet type is also what the drops below pass to applyAutoLayout, so this
    // check must come before the call to first().
    const QList<int> types = sheet->possibleAutoLayoutTypes();
    QCOMPARE(types, QList<int>{ThemePack::FullSheetLayout});
    AssetInformationList dropped;
    dropped.appendAsset(knownPhoto(QStringLiteral("first"), 1.33));
    QVERIFY(sheet->applyAutoLayout(types.first(), dropped));
    QList<ImageItem*> boxes = ThemePackSheetApplier::imageBoxes(sheet);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->imageHash(), QStringLiteral("first"));
    const QRectF front = frontOf(sheet);
    const QRectF box(boxes.first()->pos(), boxes.first()->size());
    QVERIFY(front.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(box));
    // The box must cover more than nine tenths of the front: on a front of 400 by 300 that is over
    // 108000 of 120000. The check before it bounds the box from outside, and the two together
    // allow only a narrow margin.
    QVERIFY(box.width() * box.height() > 0.9 * front.width() * front.height());

    // A list of its own, holding just the new photo. The first photo has to be kept from the sheet
    // itself, which is what the second call is meant to show.
    AssetInformationList second;
    second.appendAsset(knownPhoto(QStringLiteral("second"), 0.75));
    QVERIFY(sheet->applyAutoLayout(types.first(), second));
    // The boxes are fetched again because the second layout may have replaced the items the
    // earlier list points to.
    boxes = ThemePackSheetApplier::imageBoxes(sheet);
    QCOMPARE(boxes.size(), 2);
    QSet<QString> shown;
    for (const ImageItem* each : boxes)
        shown.insert(each->imageHash());
    // Two boxes showing two different ids mean that each photo appears once. Counting boxes alone
    // would not notice the same photo in both.
    QCOMPARE(shown, (QSet<QString>{QStringLiteral("first"), QStringLiteral("second")}));
}

void tst_ShippedPacks::layoutsRankForThePhotosAspect_data()
{
    QTest::addColumn<QString>("productId");
    // A negative index counts from the end, so -1 is the last sheet however many sheets the
    // product has by default.
    QTest::addColumn<int>("sheetIndex");
    QTest::addColumn<double>("photoRatio");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("orientation"); // every chosen box's

    QTest::newRow("book spread, landscape") << "book_a4" << 2 << 1.5 << 4 << int(ThemePackSheetApplier::Landscape);
    QTest::newRow("book spread, upright") << "book_a4" << 2 << 0.66 << 4 << int(ThemePackSheetApplier::Portrait);
    QTest::newRow("book last page, landscape") << "book_a4" << -1 << 1.5 << 3 << int(ThemePackSheetApplier::Landscape);
    QTest::newRow("book last page, upright") << "book_a4" << -1 << 0.66 << 4 << int(ThemePackSheetApplier::Portrait);
    QTest::newRow("canvas, landscape") << "canvas_40x30" << 0 << 1.5 << 4 << int(ThemePackSheetApplier::Landscape);
    QTest::newRow("canvas, upright") << "canvas_40x30" << 0 << 0.66 << 2 << int(ThemePackSheetApplier::Portrait);
}

// The pack offers boxes of both orientations, and the applier's choice follows the photos.
void tst_ShippedPacks::layoutsRankForThePhotosAspect()
{
    QFETCH(QString, productId);
    QFETCH(int, sheetIndex);
    QFETCH(double, photoRatio);
    QFETCH(int, photos);
    QFETCH(int, orientation);

    Product* product = ProductManager::instance()->productForId(productId);
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    // Made for automatic filling, unlike the projects of the dropping test, because
    // findBestCombination is asked here the way filling asks it.
    std::unique_ptr<Project> made = madeFromMaster(product, true);
    QVERIFY(made);
    // With 14 sheets, an index of -1 becomes 13, while an index of 0 or more is used as it is.
    Sheet* sheet = made->sheets().at(sheetIndex < 0 ? made->sheets().size() + sheetIndex : sheetIndex);
    AssetInformationList assets;
    for (int i = 0; i < photos; ++i)
        assets.appendAsset(knownPhoto(QStringLiteral("q%1").arg(i), photoRatio));
    AutoFillSettings settings;
    // Four photos on a sheet of two pages give 2.0 per page. The cast matters for odd numbers:
    // three photos on two pages are 1.5, where an integer division would yield 1.
    settings.imagesPerPage = double(photos) / sheet->pageCount();
    settings.useAssetCount = sheetIndex < 0;
    ThemePackSheetApplier applier(templ, made.get());
    const ThemePackSheetApplier::SheetCombination* chosen = applier.findBestCombination(sheet, assets, settings);
    QVERIFY(chosen);
    // The number of slots is settled first. A layout with more or fewer boxes than photos would
    // make the orientation check say little about the ranking.
    QCOMPARE(chosen->imageSlots(), photos);
    QList<ImageItem*> boxes = ThemePackSheetApplier::imageBoxes(chosen->sheet);
    // A pair lays out a double page from two template sheets, and its boxes are spread over both.
    // The second sheet is read only for a pair.
    if (chosen->isPair)
        boxes += ThemePackSheetApplier::imageBoxes(chosen->secondSheet);
    for (const ImageItem* box : boxes)
        QCOMPARE(int(ThemePackSheetApplier::orientationOfBox(box->size())), orientation);
}

void tst_ShippedPacks::everyProductsLayoutsFitItsSheets_data()
{
    QTest::addColumn<QString>("productId");
    // The rows come from the loaded catalogue, so a new product is tested without a change here.
    // This relies on initTestCase having run before the data functions.
    for (const Product* product : ProductManager::instance()->products())
        QTest::newRow(qPrintable(product->productId())) << product->productId();
}

// A project made from the start page for each product has its sheets, and every layout the
// applier offers one of them puts its boxes inside the sheet's trim (the front face of a canvas).
void tst_ShippedPacks::everyProductsLayoutsFitItsSheets()
{
    QFETCH(QString, productId);
    Product* product = ProductManager::instance()->productForId(productId);
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    QVERIFY(templ);
    std::unique_ptr<Project> made = madeFromMaster(product, false);
    QVERIFY(made);
    // Gifts the catalogue offers by a link of the shop are not designed here: they make no sheets.
    if (product->numberOfSheetsForPageCount(product->pageCountDefault()) == 0)
        QSKIP("the catalogue gives this product no sheets");
    QVERIFY(!made->sheets().isEmpty());
    // Returns a bool instead of using QVERIFY inside, because a failing QVERIFY merely returns
    // from the function it stands in and would leave the lambda while the test went on. The
    // warning gives the offending box, and the caller's QVERIFY2 ends the test.
    const auto boxesFit = [](const Sheet* sheet, const QString& what) {
        const QRectF area = frontOf(sheet).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (const Item* item : sheet->itemsOfType<Item>()) {
            const QLatin1String kind(item->metaObject()->className());
            if (kind != QLatin1String("ImageItem") && kind != QLatin1String("TextItem") && kind != QLatin1String("StickerItem"))
                continue;
            const QRectF box(item->pos(), item->size());
            // An empty box, with a width or height of zero or less, is refused separately, since
            // it could lie inside the area and still show nothing.
            if (!area.contains(box) || box.isEmpty()) {
                qWarning() << what << kind << box << "outside" << area;
                return false;
            }
        }
        return true;
    };
    ThemePackSheetApplier applier(templ, made.get());
    for (const Sheet* sheet : made->sheets()) {
        const QString where = QStringLiteral("sheet %1 as made").arg(made->sheets().indexOf(sheet));
        QVERIFY2(boxesFit(sheet, where), qPrintable(where));
        const QList<ImageItem*> images = ThemePackSheetApplier::imageBoxes(sheet);
        // A cover that takes layouts starts with a photo box and a title; a month with its photo
        // place clear of the month grid.
        const Sheet::Type type = sheet->type();
        // Covers for which the applier has no layouts are left out, as they have nothing to start
        // from. Calendars are left out too, so their covers are not required to carry a title.
        if ((type == Sheet::CoverSheet || type == Sheet::FirstAndLast) && !applier.combinationList(type).isEmpty()
            && !product->isCalendar()) {
            QVERIFY2(!images.isEmpty() && !ThemePackSheetApplier::textBoxes(sheet).isEmpty(), qPrintable(where));
        }
        if (const auto* month = qobject_cast<const CalendarPageSheet*>(sheet)) {
            QVERIFY2(!images.isEmpty(), qPrintable(where));
            const CalendarItem* grid = month->calendarItem();
            QVERIFY(grid);
            // The grid is drawn in by 1 on each side before the test, so a photo may reach up to
            // that far into it. With a grid from 100 to 200, a photo ending at 100.5 passes and
            // one ending at 102 fails.
            const QRectF gridBox(grid->pos(), grid->size());
            for (const ImageItem* image : images)
                QVERIFY2(!QRectF(image->pos(), image->size()).intersects(gridBox.adjusted(1, 1, -1, -1)), qPrintable(where));
        }
    }
    made->beginMacro(QStringLiteral("layouts"));
    for (Sheet* sheet : made->sheets()) {
        // The layouts are tried one after another on the same sheet, so each also has to replace
        // whatever the one before it left behind.
        const QList<ThemePackSheetApplier::SheetCombination*> combinations = applier.combinationList(sheet->type());
        for (int i = 0; i < combinations.size(); ++i) {
            // Built anew for each layout, because the exchange before it has changed the sheet
            // that this information describes.
            ThemePackSheetApplier::SheetInfo info(sheet);
            applier.exchangeLayout(&info, combinations.at(i), false);
            // The message gives the layout's position, its element id and the sheet's index,
            // enough to find the layout in the pack when one product out of the catalogue fails.
            const QString where = QStringLiteral("layout %1 (%2) on sheet %3")
                                      .arg(i)
                                      .arg(combinations.at(i)->sheet->themePackElementId())
                                      .arg(made->sheets().indexOf(sheet));
            QVERIFY2(boxesFit(sheet, where), qPrintable(where));
        }
    }
    made->endMacro();
}

int main(int argc, char** argv)
{
    // The application object must exist before the tests touch fonts, images or graphics items,
    // and it has to outlive them.
    QApplication app(argc, argv);
    // Names and version are set before qExec, so they are in force when initTestCase first calls
    // the managers. Qt derives the standard data and settings locations from the organization and
    // application names.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Declared after the application and so destroyed before it. The result of qExec becomes the
    // exit code, which is 0 when no test has failed.
    tst_ShippedPacks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shippedpacks.moc"
