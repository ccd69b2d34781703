/*
 * Draws the pictures of each described pack and writes it as a theme pack file with one template
 * project per theme-pack key. run() takes the packs in turn; writePack() stores the pictures
 * first, then has appendTemplate() build the sheets, and adds presets and thumbnail last, because
 * sheets refer to stored picture ids and presets take their elements from the finished templates.
 * The kinds of layout a key needs come from the sheets its products really create, and each sheet
 * built is compared with the kinds it would be filed under. Ids are hashes of names, so they stay
 * the same from run to run.
 */
#include "ThemePackGenerator.h"

#include "app/DataTypes.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>
#include <QTextCharFormat>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

using Type = Product::ProductType;

bool isOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Products whose every sheet is laid out as one whole sheet: the single sheets of wall pictures
// and gifts included, whose layouts the applier fits to each product's own size.
bool usesWholeSheets(int productType)
{
    return isOneOf(productType, {Product::Flyer, Product::PhotoCard, Product::PhotoPrint, Product::PhotoPrintWood,
                                 Product::PhotoStrip, Product::AdventCalendar, Product::Canvas, Product::Poster,
                                 Product::Acryl, Product::AluDibond, Product::Forex, Product::Gallery,
                                 Product::Cup});
}

// The layout kinds a template sheet is filed under for a template of that product type; the
// generator checks every sheet it builds against them.
QSet<int> filedKinds(const Sheet* sheet, int productType)
{
    // Covers are settled by the sheet type alone, before the product type is looked at. A cover of
    // a Poster, for example, is filed as a cover and not as a full sheet.
    switch (sheet->type()) {
    case Sheet::CoverSheet:
    case Sheet::CalenderCover:
    case Sheet::FirstAndLast:
        return {ThemePack::CoverLayout};
    case Sheet::BackCoverSheet:
        return {ThemePack::BackCoverLayout};
    case Sheet::SingleCoverSheet:
        return {ThemePack::CoverLeftLayout, ThemePack::CoverRightLayout};
    default:
        break;
    }
    // Stands before the casts below, so a leaf sheet is settled here even if its class would match
    // one of them too. Of the leaf sheets only a LastPage serves as a page layout, for the left
    // and the right side alike.
    if (qobject_cast<const BookEndLeafSheet*>(sheet)) {
        if (sheet->type() == Sheet::LastPage)
            return {ThemePack::LeftPageLayout, ThemePack::RightPageLayout};
        return {};
    }
    if (isOneOf(productType, {Product::Wired, Product::Booklet}) && sheet->type() == Sheet::LastPage)
        return {ThemePack::LeftPageLayout, ThemePack::RightPageLayout};
    if (qobject_cast<const CalendarPageSheet*>(sheet) || qobject_cast<const DoublePageSheet*>(sheet))
        return {ThemePack::FullSheetLayout};
    if (usesWholeSheets(productType))
        return {ThemePack::FullSheetLayout};
    // An empty set equals no result of kindsOfDescription(), so createLayoutSheet() refuses a
    // sheet that ends up here.
    return {};
}

// The counterpart to filedKinds(): the two sets must be equal for a sheet to be accepted. The
// kinds spread, calendarpage and full have no test of their own and share the last return.
QSet<int> kindsOfDescription(const QString& kind)
{
    if (kind == QLatin1String("page"))
        return {ThemePack::LeftPageLayout, ThemePack::RightPageLayout};
    if (kind == QLatin1String("cover") || kind == QLatin1String("calendarcover"))
        return {ThemePack::CoverLayout};
    if (kind == QLatin1String("coverhalf"))
        return {ThemePack::CoverLeftLayout, ThemePack::CoverRightLayout};
    if (kind == QLatin1String("backcover"))
        return {ThemePack::BackCoverLayout};
    return {ThemePack::FullSheetLayout};
}

// The first of the product's own sheets of one of the types; the caller owns it.
Sheet* ownSheet(const Product* product, std::initializer_list<int> types)
{
    QList<Sheet*> sheets = product->createSheetsHelper(product->pageCountDefault());
    Sheet* found = nullptr;
    // createSheetsHelper() hands over a whole set of new sheets. The first match is kept and the
    // others are deleted in the same pass, so a later sheet of a fitting type goes too. The result
    // is null when no type fits.
    for (Sheet* sheet : sheets) {
        if (!found && isOneOf(sheet->type(), types))
            found = sheet;
        else
            delete sheet;
    }
    return found;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Corners alternate between the outer and the inner radius. On a rectangle 224 wide, 5 points with
// a ratio of 0.45 give ten corners 36 degrees apart, at radius 112 for even i and 50.4 for odd i.
// The radius comes from the width alone, so the rectangle is expected to be square.
QPainterPath starPath(const QRectF& rect, int points, double innerRatio)
{
    QPainterPath path;
    const QPointF centre = rect.center();
    const double outer = rect.width() / 2.0;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = (i % 2) ? outer * innerRatio : outer;
        // Starts at -90 degrees, which is straight up because y grows downwards, so the first tip
        // is at the top.
        const double angle = -M_PI / 2.0 + i * M_PI / points;
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QImage drawSticker(const ThemePackDescription::Picture& picture)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(picture.color.darker(130), 6));
    painter.setBrush(picture.color);
    // The 16 pixels left on each side give the outline, which reaches 3 pixels beyond the shape,
    // room within the image.
    const QRectF area(16, 16, 224, 224);
    if (picture.shape == QLatin1String("star")) {
        painter.drawPath(starPath(area, 5, 0.45));
    } else if (picture.shape == QLatin1String("sun")) {
        painter.drawPath(starPath(area, 12, 0.75));
        painter.setBrush(picture.color.lighter(120));
        painter.drawEllipse(area.adjusted(56, 56, -56, -56));
    } else if (picture.shape == QLatin1String("wave")) {
        QPainterPath path;
        path.moveTo(16, 160);
        // Four arcs of 56 pixels run from x 16 to 16 + 4 * 56 = 240. Their control points
        // alternate between y 100 and y 200 around the line at 160, which makes crests and
        // troughs; the lines after the loop close the shape at the bottom.
        for (int i = 0; i < 4; ++i)
            path.quadTo(16 + i * 56 + 28, i % 2 ? 200 : 100, 16 + (i + 1) * 56, 160);
        path.lineTo(240, 240);
        path.lineTo(16, 240);
        path.closeSubpath();
        painter.drawPath(path);
    } else {
        painter.drawEllipse(area);
    }
    return image;
}

QImage drawBackground(const ThemePackDescription::Picture& picture)
{
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(picture.color);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An absent patternColor is invalid, so a description with a main colour alone still gets a
    // visible pattern.
    const QColor pattern = picture.patternColor.isValid() ? picture.patternColor : picture.color.darker(110);
    if (picture.pattern == QLatin1String("dots")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pattern);
        // Every second row is shifted by half the spacing: y 16 gives row 0 and starts at x 16, y
        // 48 gives row 1 and starts at x 32.
        for (int y = 16; y < 512; y += 32)
            for (int x = (y / 32) % 2 ? 32 : 16; x < 512; x += 32)
                painter.drawEllipse(QPointF(x, y), 5, 5);
    } else if (picture.pattern == QLatin1String("stripes")) {
        painter.setPen(QPen(pattern, 12));
        // Each line climbs from the bottom edge at x to the top edge at x + 512. Starting at 0
        // would leave the upper left half bare, hence the start at -512.
        for (int x = -512; x < 512; x += 48)
            painter.drawLine(x, 512, x + 512, 0);
    } else if (picture.pattern == QLatin1String("waves")) {
        painter.setPen(QPen(pattern, 6));
        painter.setBrush(Qt::NoBrush);
        // Each row is made of eight arcs of 64 pixels whose control points lie 16 above and 16
        // below the row in turn, so the curve runs on from edge to edge.
        for (int y = 24; y < 512; y += 48) {
            QPainterPath path;
            path.moveTo(0, y);
            for (int x = 0; x < 512; x += 64)
                path.quadTo(x + 32, y + ((x / 64) % 2 ? 16 : -16), x + 64, y);
            painter.drawPath(path);
        }
    }
    return image;
}

QImage drawThumbnail(const ThemePackDescription::Pack& pack)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(pack.thumbnailColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pack.thumbnailAccent);
    // An open book: two pages with a photo frame each.
    painter.drawRect(QRectF(60, 60, 136, 180));
    // The pages span x 60 to 196 and 204 to 340, which leaves 60 pixels on either side and a gap
    // of 8 as the fold. The frames start 16 pixels inside their page.
    painter.drawRect(QRectF(204, 60, 136, 180));
    painter.setBrush(pack.thumbnailColor.lighter(140));
    painter.drawRect(QRectF(76, 76, 104, 104));
    painter.drawRect(QRectF(220, 76, 104, 148));
    return image;
}

QRectF leftHalf(const QRectF& rect)
{
    return QRectF(rect.left(), rect.top(), rect.width() / 2.0, rect.height());
}

QRectF rightHalf(const QRectF& rect)
{
    return QRectF(rect.center().x(), rect.top(), rect.width() / 2.0, rect.height());
}

// A box of the page area, kept inside the sheet against rounding.
QRectF boxIn(const QRectF& area, const QRectF& fraction, const QSizeF& sheetSize)
{
    // With an area that starts at x 5 and is 200 wide, a fraction of x 0.1 and width 0.5 gives a
    // box from x 25 that is 100 wide.
    QRectF box(area.left() + fraction.left() * area.width(), area.top() + fraction.top() * area.height(),
               fraction.width() * area.width(), fraction.height() * area.height());
    return box.intersected(QRectF(QPointF(0, 0), sheetSize));
}

} // namespace

ThemePackGenerator::ThemePackGenerator(const ThemePackDescription& description, const QString& folder)
    : mDescription(description)
    , mFolder(folder)
{
    // Several products can share a key, so a set gathers them. Products without a key get no
    // template.
    QSet<QString> keys;
    for (const Product* product : ProductManager::instance()->products()) {
        if (!product->themePackKey().isEmpty())
            keys.insert(product->themePackKey());
    }
    mKeys = QStringList(keys.begin(), keys.end());
    // A QSet has no dependable order. Sorting makes writePack() append the templates in the same
    // order on each run.
    mKeys.sort();
}

// The same parts in the same order always give the same 32 hex digits. A pack is named by its
// name, a template by pack and key, and a sheet by pack, key and layout, so layouts of one key
// need different names to get different ids. Renaming any of them changes the id.
QString ThemePackGenerator::stableId(const QStringList& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Md5).toHex());
}

QStringList ThemePackGenerator::fileNames(const ThemePackDescription& description)
{
    QStringList names;
    for (const ThemePackDescription::Pack& pack : description.packs)
        names.append(pack.name + QStringLiteral(".themepack"));
    return names;
}

// Finds the kinds by creating the product's default sheets and looking at their types; the sheets
// are deleted again before the return. A Book whose sheets include a CoverSheet and a DoublePage
// needs cover, coverhalf, page and spread, which makes four. The names must match those in
// ThemePackDescription::kinds(), since appendTemplate() compares them as text.
QSet<QString> ThemePackGenerator::neededKinds(const Product* product)
{
    QSet<QString> kinds;
    const int type = product->productType();
    const QList<Sheet*> sheets = product->createSheetsHelper(product->pageCountDefault());
    for (const Sheet* sheet : sheets) {
        switch (sheet->type()) {
        case Sheet::CoverSheet:
            // Material covers are not laid out.
            if (isOneOf(type, {Product::MaterialCoverBook, Product::RealPhotoPlus, Product::FlatBookPlus}))
                break;
            kinds << QStringLiteral("cover");
            if (isOneOf(type, {Product::Book, Product::SoftCoverBook, Product::RealPhoto, Product::FlatBook}))
                kinds << QStringLiteral("coverhalf");
            break;
        case Sheet::FirstAndLast:
            kinds << QStringLiteral("cover");
            break;
        case Sheet::CalenderCover:
            kinds << QStringLiteral("calendarcover");
            break;
        case Sheet::BackCoverSheet:
            kinds << QStringLiteral("backcover");
            break;
        default:
            if (usesWholeSheets(type))
                kinds << QStringLiteral("full");
            else if (sheet->type() == Sheet::DoublePage)
                kinds << QStringLiteral("page") << QStringLiteral("spread");
            else if (sheet->type() == Sheet::CalenderPage)
                kinds << QStringLiteral("calendarpage");
            else
                kinds << QStringLiteral("page");
        }
    }
    qDeleteAll(sheets);
    return kinds;
}

Product* ThemePackGenerator::templateProduct(const QString& key) const
{
    // The product asking for the most kinds, the first by id among equals.
    QList<Product*> products;
    for (Product* product : ProductManager::instance()->products()) {
        if (product->themePackKey() == key)
            products.append(product);
    }
    // Sorting by id first, together with the strict comparison below, settles ties: with counts of
    // 2, 4 and 4 the second product wins. Without the sort the choice would hang on the
    // catalogue's order.
    std::sort(products.begin(), products.end(),
              [](const Product* a, const Product* b) { return a->productId() < b->productId(); });
    Product* best = nullptr;
    // Starting below zero lets a product that needs no kind at all still be chosen, so null means
    // that no product has the key.
    int most = -1;
    for (Product* product : std::as_const(products)) {
        const int count = neededKinds(product).size();
        if (count > most) {
            best = product;
            most = count;
        }
    }
    return best;
}

// Catches a mistyped key, which would otherwise just match nothing in appendTemplate() and
// silently leave the layout out.
bool ThemePackGenerator::checkLayoutKeys(QString* error) const
{
    for (const ThemePackDescription::Layout& layout : mDescription.layouts) {
        for (const QString& key : layout.keys) {
            if (!mKeys.contains(key)) {
                *error = QStringLiteral("%1 names the theme-pack key \"%2\", which no product has")
                             .arg(layout.entryText(), key);
                return false;
            }
        }
    }
    return true;
}

// Either all packs are written or none stay: when one fails, those finished earlier in the same
// run are removed again. The error text must be empty on entry, because an empty text after a
// failure is read as a failed rename.
bool ThemePackGenerator::run(QString* error)
{
    if (!QDir().mkpath(mFolder)) {
        *error = QStringLiteral("cannot create %1").arg(mFolder);
        return false;
    }
    const QStringList names = fileNames(mDescription);
    // Packs of an earlier run go first, so a failure leaves none behind.
    for (const QString& name : names)
        QFile::remove(QDir(mFolder).filePath(name));

    QStringList written;
    for (const ThemePackDescription::Pack& pack : mDescription.packs) {
        const QString target = QDir(mFolder).filePath(pack.name + QStringLiteral(".themepack"));
        // The pack grows under another name and gets its real one only when complete, so a file
        // with the .themepack ending is never a half-written one. A .part left by an interrupted
        // run is removed first.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        // The ThemePack object is local to writePack() and is destroyed before the rename.
        // QFile::rename() does not replace an existing file, so it needs the earlier removal of
        // the targets, and two packs of the same name make the run fail.
        const bool ok = writePack(pack, part, error) && QFile::rename(part, target);
        if (!ok) {
            if (error->isEmpty())
                *error = QStringLiteral("cannot rename %1 to %2").arg(part, target);
            *error = QStringLiteral("%1: %2").arg(pack.name, *error);
            QFile::remove(part);
            for (const QString& path : std::as_const(written))
                QFile::remove(path);
            return false;
        }
        written.append(target);
    }
    return true;
}

// Fills one pack in an order that matters: pictures before templates, templates before presets,
// and save() at the end. The unique_ptr releases the pack on every way out, while removing the
// file after a failure is left to run().
bool ThemePackGenerator::writePack(const ThemePackDescription::Pack& pack, const QString& path, QString* error)
{
    std::unique_ptr<ThemePack> themePack(ThemePack::createEmptyThemePack(error, stableId({pack.name})));
    if (!themePack)
        return false;
    themePack->setTitleEN(pack.titleEN);
    themePack->setTitleDE(pack.titleDE);
    themePack->setTitleFR(pack.titleFR);
    themePack->setTitleIT(pack.titleIT);
    themePack->setDescription(pack.description);
    themePack->setCategory(pack.category);
    // Placed in the folder now, so a failure from here on is one the run has to clean up.
    if (!themePack->saveAs(path, error))
        return false;

    // Maps each role to the id of its stored picture. It belongs to this pack alone, since the
    // picture ids come from this pack's own database.
    Pictures pictures;
    if (!checkLayoutKeys(error) || !storePictures(themePack.get(), pack, &pictures, error))
        return false;
    for (const QString& key : std::as_const(mKeys)) {
        if (!appendTemplate(themePack.get(), pack, key, pictures, error))
            return false;
    }
    addPresets(themePack.get(), pack);
    if (!setThumbnail(themePack.get(), pack, error))
        return false;
    if (!themePack->save()) {
        *error = QStringLiteral("cannot save %1").arg(path);
        return false;
    }
    return true;
}

// Draws each picture, stores it as PNG and notes the id under its role, where createLayoutSheet()
// looks it up. When a role is listed twice, both pictures are stored but the later one is used.
bool ThemePackGenerator::storePictures(ThemePack* themePack, const ThemePackDescription::Pack& pack,
                                       Pictures* pictures, QString* error) const
{
    DbFile* file = themePack->dbFile();
    for (const ThemePackDescription::Picture& sticker : pack.stickers) {
        const QString id = file->addImage(pngBytes(drawSticker(sticker)), DbFile::ImageTypeSticker, QString());
        if (id.isEmpty()) {
            *error = QStringLiteral("cannot store the sticker \"%1\"").arg(sticker.role);
            return false;
        }
        pictures->stickers.insert(sticker.role, id);
    }
    for (const ThemePackDescription::Picture& background : pack.backgrounds) {
        const QString id =
            file->addImage(pngBytes(drawBackground(background)), DbFile::ImageTypeBackground, QString());
        if (id.isEmpty()) {
            *error = QStringLiteral("cannot store the background \"%1\"").arg(background.role);
            return false;
        }
        pictures->backgrounds.insert(background.role, id);
    }
    return true;
}

// Builds the template project for one key. The sheets are made on a single product, but the kinds
// needed are those of all products with the key, so a kind that only a smaller product asks for is
// covered as well. Until they are handed to the project the sheets belong to this method, which is
// why each early return before that point deletes them.
bool ThemePackGenerator::appendTemplate(ThemePack* themePack, const ThemePackDescription::Pack& pack,
                                        const QString& key, const Pictures& pictures, QString* error) const
{
    Product* product = templateProduct(key);
    if (!product) {
        *error = QStringLiteral("no product of the theme-pack key \"%1\"").arg(key);
        return false;
    }
    QSet<QString> needed;
    for (const Product* each : ProductManager::instance()->products()) {
        if (each->themePackKey() == key)
            needed += neededKinds(each);
    }

    QList<Sheet*> sheets;
    QStringList sheetIds;
    QSet<QString> made;
    for (const ThemePackDescription::Layout& layout : mDescription.layouts) {
        // A layout whose kind no product of this key needs is skipped without a message, and so is
        // one that is limited to other keys.
        if (!needed.contains(layout.kind) || (!layout.keys.isEmpty() && !layout.keys.contains(key)))
            continue;
        Sheet* sheet = createLayoutSheet(layout, product, pack, key, pictures, error);
        if (!sheet) {
            qDeleteAll(sheets);
            return false;
        }
        sheets.append(sheet);
        // Appended in step with sheets, so entry i of both lists means the same layout. The loop
        // at the end relies on that.
        sheetIds.append(stableId({pack.name, key, layout.name}));
        made.insert(layout.kind);
    }
    // What is needed but not made: with page, spread and cover needed and page and cover made,
    // spread is left and the run fails. Sorting keeps the message the same from run to run, as the
    // order of a QSet may vary.
    QStringList missing(needed.begin(), needed.end());
    missing.erase(std::remove_if(missing.begin(), missing.end(), [&made](const QString& kind) { return made.contains(kind); }),
                  missing.end());
    if (!missing.isEmpty()) {
        missing.sort();
        qDeleteAll(sheets);
        *error = QStringLiteral("no layout of the kinds %1 for the theme-pack key \"%2\"")
                     .arg(missing.join(QLatin1String(", ")), key);
        return false;
    }

    std::unique_ptr<Project> source(Project::projectFromProduct(product, true, error));
    if (!source) {
        qDeleteAll(sheets);
        return false;
    }
    // From here on the sheets are the project's concern and are no longer deleted here.
    source->appendSheets(sheets);
    Project* added = themePack->appendProject(source.get(), stableId({pack.name, key}));
    // The ids below are assigned by position, so a differing number of sheets would put them on
    // the wrong ones or reach past the end of the list.
    if (!added || added->sheets().size() != sheetIds.size()) {
        *error = QStringLiteral("cannot add the template project of \"%1\"").arg(key);
        return false;
    }
    // The copy draws new sheet ids; the stored ones follow from the names.
    for (int i = 0; i < sheetIds.size(); ++i)
        added->sheets().at(i)->setSheetId(sheetIds.at(i));
    return true;
}

// Makes one sheet in three steps: create a sheet of the right class for the kind, check how it
// would be filed, then place background and boxes. The caller owns the result. On null the message
// is set and the unfinished sheet is already deleted.
Sheet* ThemePackGenerator::createLayoutSheet(const ThemePackDescription::Layout& layout, Product* product,
                                             const ThemePackDescription::Pack& pack, const QString& key,
                                             const Pictures& pictures, QString* error) const
{
    Sheet* sheet = nullptr;
    bool halfArea = false;
    bool frontHalf = false;
    const QString& kind = layout.kind;
    if (kind == QLatin1String("page")) {
        auto* leaf = new BookEndLeafSheet();
        // The leaf has the size of a whole double page, but its boxes go into the left half only.
        // With a crop box 400 wide starting at 0, a box at x 0.1 with width 0.8 covers x 20 to
        // 180.
        leaf->init(Sheet::LastPage, product->doublePageSheetSize(), product->doublePageSheetCropBox());
        sheet = leaf;
        halfArea = true;
    } else if (kind == QLatin1String("spread")) {
        Sheet* own = product->createDefaultSheet();
        // The product's own default sheet is used when it is a real double page; for other
        // products a plain spread of the product's double page size takes its place.
        if (qobject_cast<DoublePageSheet*>(own) && own->type() == Sheet::DoublePage) {
            sheet = own;
        } else {
            delete own;
            auto* spread = new DoublePageSheet();
            spread->init(Sheet::DoublePage, product->doublePageSheetSize(), product->doublePageSheetCropBox());
            sheet = spread;
        }
    } else if (kind == QLatin1String("cover")) {
        sheet = ownSheet(product, {Sheet::CoverSheet, Sheet::FirstAndLast});
    } else if (kind == QLatin1String("calendarcover")) {
        sheet = ownSheet(product, {Sheet::CalenderCover});
    } else if (kind == QLatin1String("coverhalf")) {
        sheet = product->createSingleCoverSheet();
        // The boxes are laid out on the right half of the crop box, although the layout is filed
        // for the left and the right cover alike.
        frontHalf = true;
    } else if (kind == QLatin1String("backcover")) {
        sheet = ownSheet(product, {Sheet::BackCoverSheet});
    } else if (kind == QLatin1String("calendarpage")) {
        sheet = ownSheet(product, {Sheet::CalenderPage});
    } else {
        // Only the kind full is left. A default sheet that filedKinds() does not count as a full
        // sheet is refused further down.
        sheet = product->createDefaultSheet();
    }
    if (!sheet) {
        *error = QStringLiteral("%1: the product \"%2\" of the key \"%3\" has no sheet for the kind \"%4\"")
                     .arg(layout.entryText(), product->productId(), key, kind);
        return nullptr;
    }
    // The sheet must be filed under the kinds the layout is meant for.
    if (filedKinds(sheet, product->productType()) != kindsOfDescription(kind)) {
        *error = QStringLiteral("%1: a %2 of \"%3\" would not be offered as a \"%4\" layout")
                     .arg(layout.entryText(), QString::fromLatin1(sheet->metaObject()->className()),
                          product->productId(), kind);
        delete sheet;
        return nullptr;
    }

    // Layouts with the same style share one element id; without a style the layout's name stands
    // for itself.
    sheet->setThemePackElementId(layout.style.isEmpty() ? layout.name : layout.style);
    // A role that is empty or unknown to the pack gives white and no error, unlike a background or
    // sticker role, which must exist.
    const QColor color = pack.colors.value(layout.colorRole, Qt::white);
    sheet->setBackgroundColor(DataTypes::FullPage, color, true);
    if (!layout.backgroundRole.isEmpty()) {
        const QString id = pictures.backgrounds.value(layout.backgroundRole);
        // Some sheets have no background item for the full page, so the one of the right page is
        // tried before giving up.
        BackgroundImageItem* background = sheet->backgroundItem(DataTypes::FullPage);
        if (!background)
            background = sheet->backgroundItem(DataTypes::RightPage);
        if (id.isEmpty() || !background) {
            *error = QStringLiteral("%1: no background \"%2\" for it").arg(layout.entryText(), layout.backgroundRole);
            delete sheet;
            return nullptr;
        }
        background->setImageHash(id);
    }

    const QRectF crop = sheet->cropBox();
    // Box fractions count from this area and not from the whole sheet, so the same numbers work
    // for a half and for a full sheet.
    const QRectF area = halfArea ? leftHalf(crop) : frontHalf ? rightHalf(crop) : crop;
    for (const ThemePackDescription::Box& box : layout.boxes) {
        const QRectF rect = boxIn(area, box.rect, sheet->size());
        Item* item = nullptr;
        if (box.kind == ThemePackDescription::Box::Image) {
            auto* image = new ImageItem();
            image->init(rect.topLeft(), rect.size());
            if (!box.borderId.isEmpty()) {
                auto* style = new BorderImageItemStyle();
                style->setBorderId(box.borderId);
                image->setItemStyle(style);
            }
            item = image;
        } else if (box.kind == ThemePackDescription::Box::Text) {
            auto* text = new TextItem();
            text->init(rect.topLeft(), rect.size());
            const QColor ink = pack.colors.value(box.colorRole, Qt::black);
            // The ink goes into the style's format as well as into the HTML below, so both name
            // the same colour. The style can be null, in which case the HTML alone carries it.
            if (DefaultTextItemStyle* style = text->textItemStyle()) {
                QTextCharFormat format = style->format();
                format.setForeground(ink);
                style->setFormatNoUndo(format);
            }
            // Escaping keeps characters such as < and & in the described text from being read as
            // markup.
            text->setHtmlStringNoUndo(QStringLiteral("<p style=\"color:%1\">%2</p>")
                                          .arg(ink.name(), box.text.toHtmlEscaped()));
            item = text;
        } else {
            // Looked up before the item is created, so a missing role leaves just the sheet to
            // delete.
            const QString id = pictures.stickers.value(box.stickerRole);
            if (id.isEmpty()) {
                *error = QStringLiteral("%1: no sticker \"%2\" for it").arg(layout.entryText(), box.stickerRole);
                delete sheet;
                return nullptr;
            }
            auto* sticker = new StickerItem();
            sticker->init(rect.topLeft(), rect.size());
            sticker->setImageHash(id);
            item = sticker;
        }
        (box.kind == ThemePackDescription::Box::Sticker ? sheet->forgroundLayer() : sheet->currentLayer())
            ->appendItem(item);
    }
    return sheet;
}

// Works in two passes, because the presets have to be in the pack before reloadPresetList() gives
// them elements, and the colours can be set only on those elements. Descriptions name colours by
// role while elements hold plain values, so the role is found by comparing the element's colour
// with the pack's colours.
void ThemePackGenerator::addPresets(ThemePack* themePack, const ThemePackDescription::Pack& pack) const
{
    QList<QPair<ThemePackPreset*, const ThemePackDescription::Preset*>> added;
    for (const ThemePackDescription::Preset& described : pack.presets) {
        auto* preset = new ThemePackPreset();
        preset->setIdentifier(described.identifier);
        preset->setDescriptionEN(described.descriptionEN);
        preset->setDescriptionDE(described.descriptionDE);
        preset->setDescriptionFR(described.descriptionFR);
        themePack->addPreset(preset);
        // Points into pack.presets, which stays unchanged for the whole call.
        added.append({preset, &described});
    }
    // The main preset from the template projects; every preset takes one element per main element.
    themePack->reloadPresetList();
    for (const auto& [preset, described] : std::as_const(added)) {
        for (ThemePackChangeElement* element : preset->elements()) {
            if (element->type() != ThemePackChangeElement::ColorElement)
                continue;
            // If the pack's accent is red and the preset's accent is blue, each red element turns
            // blue. An element whose colour belongs to no role, or to a role that the preset does
            // not list, keeps its colour.
            for (auto it = pack.colors.constBegin(); it != pack.colors.constEnd(); ++it) {
                if (it.value().rgba() == element->color().rgba() && described->colors.contains(it.key())) {
                    element->setColor(described->colors.value(it.key()));
                    // Ends the search after one replacement; otherwise the new colour could match
                    // another role and be replaced again.
                    break;
                }
            }
        }
    }
}

// The thumbnail is handed over as a file URL, so the drawn image takes a detour through a
// temporary file. The file is removed when the function returns, after the lookup below has
// confirmed that the image is in the pack.
bool ThemePackGenerator::setThumbnail(ThemePack* themePack, const ThemePackDescription::Pack& pack,
                                      QString* error) const
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/thumbnail-XXXXXX.png"));
    // A result of 0 from write() means that no PNG bytes were produced, and a negative one that
    // writing failed. The flush matters because the file is opened again by its name while this
    // object still holds it.
    if (!file.open() || file.write(pngBytes(drawThumbnail(pack))) <= 0 || !file.flush()) {
        *error = QStringLiteral("cannot write the thumbnail");
        return false;
    }
    themePack->setThemePackThumbnail(QUrl::fromLocalFile(file.fileName()));
    // The setter's outcome is judged by its effect: without a stored image id the run fails.
    if (themePack->dbFile()->thumbnailImageId(themePack->documentId()).isEmpty()) {
        *error = QStringLiteral("cannot store the thumbnail");
        return false;
    }
    return true;
}
