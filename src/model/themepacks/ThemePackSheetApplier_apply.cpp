// Applying a chosen layout: boxes reused or cloned, photos placed by orientation.

#include "model/themepacks/ThemePackSheetApplier.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/styles/ItemStyle.h"
#include "model/page/LineItem.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "sources/AssetInformationList.h"
#include "view/dragdrop/ApplicationClipboard.h"

#include <QSet>
#include <QTextFormat>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Area type for operations on the sheet as one piece. A pair is laid out first with this value and
// then with a right-hand type for its second template sheet.
const auto kWholeSheet = ThemePack::ThemePackElementType(255);

// Keeps the order of listForThemepackPage. copyUserLayerItems depends on that, since it matches
// boxes to template boxes by index.
template <class T>
QList<T*> itemsOfArea(const Sheet* sheet, ThemePack::ThemePackElementType type, const QString& className)
{
    QList<T*> found;
    for (Item* item : sheet->listForThemepackPage(type, className)) {
        if (T* match = qobject_cast<T*>(item))
            found.append(match);
    }
    return found;
}

// Takes an item off the sheet. Through the undo stack the command keeps it for undo; with the
// stack locked nothing would, so it is deleted.
void removeFromSheet(Item* item)
{
    // An item without a parent, or a null one, is left as it is.
    Item* parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return;
    // Read before removeItem so that the choice below follows the lock state under which the
    // removal ran.
    const bool locked = parent->undoStackIsLocked();
    parent->removeItem(item);
    if (locked)
        delete item;
}

// The part of a sheet a layout covers: its trim, on a canvas the front face inside the wrap.
QRectF layoutArea(const Sheet* sheet)
{
    const QRectF trim = sheet->cropBox();
    if (const auto* canvas = qobject_cast<const CanvasSheet*>(sheet)) {
        const double wrap = canvas->frameWidth();
        // Both sides must exceed twice the wrap, or the inset would leave an empty or inverted
        // rectangle. A 400 x 300 trim with a wrap of 20 gives a face of 360 x 260; with a wrap of
        // 150 the height fails the test (300 > 300) and the full trim is used.
        if (wrap > 0.0 && trim.width() > 2.0 * wrap && trim.height() > 2.0 * wrap)
            return trim.adjusted(wrap, wrap, -wrap, -wrap);
    }
    return trim;
}

bool isPhotoStripProject(const Project* project)
{
    return project && project->product() && project->product()->isPhotoStrip();
}

// Area type for the second template sheet of a pair. Both possible results make copyUserLayerItems
// mirror the boxes it places.
ThemePack::ThemePackElementType rightAreaOf(const ThemePackSheetApplier::SheetCombination* combination)
{
    return combination->isCover ? ThemePack::CoverRightLayout : ThemePack::RightPageLayout;
}

} // namespace

// Call it before applyAssets, which takes entries off the list and with them the only route to
// their styles. Assets without a style add a null entry.
QList<ItemStyle*> ThemePackSheetApplier::stylesOf(const AssetInformationList& assets)
{
    QList<ItemStyle*> styles;
    for (const AssetInformation& asset : assets)
        styles.append(asset.itemStyle());
    return styles;
}

// Belongs after applyAssets: the parent is what tells a style that a box took over from one left
// behind, and before the placing no such difference exists.
void ThemePackSheetApplier::deleteUnplacedStyles(const QList<ItemStyle*>& styles)
{
    QSet<ItemStyle*> seen;
    for (ItemStyle* style : styles) {
        if (style && !style->parent() && !seen.contains(style)) {
            seen.insert(style);
            delete style;
        }
    }
}

// Product types named in neither the cases nor the loop get the default-constructed settings. A
// poster, for instance, reaches the default branch, matches in the loop and gets an image count of
// 1, while cycleLayouts keeps its default.
AutoFillSettings ThemePackSheetApplier::fillSettings(int productType)
{
    AutoFillSettings settings;
    switch (productType) {
    case Product::PhotoCard:
    case Product::PhotoPrint:
    case Product::PhotoPrintWood:
    case Product::PhotoStrip:
        settings.imageCount = 1.0;
        settings.cycleLayouts = true;
        break;
    // Shares only the cycling with the group above; the image count stays at its default.
    case Product::CardFolded:
        settings.cycleLayouts = true;
        break;
    default:
        // A picture or a month made without photos offers one box that the first photo fills.
        for (int single : {Product::Canvas, Product::Poster, Product::Acryl, Product::AluDibond, Product::Forex,
                           Product::Gallery, Product::Cup, Product::Calendar, Product::RealPhotoCalendar,
                           Product::MonthlyPlannerCalendar, Product::DeskCalendar, Product::FamilyPlannerCalendar,
                           Product::StyleCalendar}) {
            if (productType == single)
                settings.imageCount = 1.0;
        }
        break;
    }
    return settings;
}

// The empty list steers the choice through the settings alone and later makes fillWithCombination
// skip the photo step. When no candidate is found, it returns before any layout step has run.
bool ThemePackSheetApplier::fill(Sheet* sheet)
{
    AssetInformationList none;
    SheetCombination* combination = findBestCombination(sheet, none, fillSettings(productType()));
    if (!combination)
        return false;
    fillWithCombination(sheet, combination, none);
    return true;
}

// Because assets is changed in place, a caller can pass the same list for sheet after sheet and
// each call goes on with the photos still left.
bool ThemePackSheetApplier::fill(Sheet* sheet, AssetInformationList& assets, const AutoFillSettings& settings)
{
    SheetCombination* combination = findBestCombination(sheet, assets, settings);
    if (!combination)
        return false;
    fillWithCombination(sheet, combination, assets);
    return true;
}

// The order matters: the boxes must stand before applyAssets can deal photos into them. The
// whole-sheet pass must also precede the right-hand one, as it trims and reuses boxes across the
// sheet and would otherwise take the right half's boxes for the first template sheet.
void ThemePackSheetApplier::fillWithCombination(Sheet* sheet, SheetCombination* combination,
                                                AssetInformationList& assets)
{
    applyBackgrounds(sheet, combination, false);
    copyUserLayerItems(sheet, combination->sheet, kWholeSheet, false, false);
    if (combination->isPair)
        copyUserLayerItems(sheet, combination->secondSheet, rightAreaOf(combination), false, false);
    // Covers are never filled with photos.
    if (!assets.isEmpty() && !combination->isCover)
        applyAssets(sheet, assets, kWholeSheet);
}

// Unlike fill, this leaves the backgrounds alone and passes keepItemStyles as true, so reused
// boxes keep their own styles and the stickers stay. Photos go only into boxes of the given area.
bool ThemePackSheetApplier::fillAutoLayout(Sheet* sheet, ThemePack::ThemePackElementType type,
                                           AssetInformationList& assets)
{
    SheetCombination* combination = findBestCombinationForAutoLayout(sheet, assets, type);
    if (!combination || !sheet)
        return false;
    copyUserLayerItems(sheet, combination->sheet, type, true, false);
    if (combination->isPair)
        copyUserLayerItems(sheet, combination->secondSheet, rightAreaOf(combination), true, false);
    if (!assets.isEmpty() && !combination->isCover)
        applyAssets(sheet, assets, type);
    return true;
}

// Lays one given template sheet onto an area without choosing among candidates. The photos the
// sheet holds are then dealt out anew, since a reused box may have changed from portrait to
// landscape when it took its template place.
void ThemePackSheetApplier::fillWithSheet(Sheet* sheet, Sheet* templateSheet, ThemePack::ThemePackElementType type,
                                          bool keepItemStyles, bool useTemplateStyle)
{
    if (!sheet || !templateSheet)
        return;
    applyFromThemePack(type, templateSheet, sheet, useTemplateStyle);
    copyUserLayerItems(sheet, templateSheet, type, keepItemStyles, useTemplateStyle);
    AssetInformationList contents = sheet->assetsForThemePackType(type);
    // Collected now because applyAssets empties the front of contents.
    const QList<ItemStyle*> styles = stylesOf(contents);
    if (!contents.isEmpty())
        applyAssets(sheet, contents, type);
    // Catches the styles of entries that got no box, such as text assets, which applyAssets passes
    // over.
    deleteUnplacedStyles(styles);
    Project* owner = sheet->project();
    // Only a layout for a full sheet or a full cover updates the design style at sheet level; for
    // the other areas just the placed boxes were updated, in copyUserLayerItems.
    if (!useTemplateStyle && (type == ThemePack::FullSheetLayout || type == ThemePack::CoverLayout) && owner
        && owner->designStyle())
        sheet->updateProjectDesignStyle(owner->designStyle(), true);
}

// Two separate routes. Without keepLayout the boxes are rebuilt from the combination and the
// sheet's photos dealt out again. With it, geometry and photos stay and only styles change, taken
// from the first image box and the first text box of the template.
void ThemePackSheetApplier::exchangeLayout(SheetInfo* info, SheetCombination* combination, bool keepLayout)
{
    if (!info || !info->sheet || !combination)
        return;
    Sheet* sheet = info->sheet;
    applyBackgrounds(sheet, combination, keepLayout);
    if (!keepLayout) {
        copyUserLayerItems(sheet, combination->sheet, kWholeSheet, false, false);
        if (combination->isPair)
            copyUserLayerItems(sheet, combination->secondSheet, rightAreaOf(combination), false, false);
        AssetInformationList contents = sheet->assetsForThemePackType(kWholeSheet);
        const QList<ItemStyle*> styles = stylesOf(contents);
        // A cover gets no photos dealt out, but the style copies gathered with its contents still
        // have to be deleted below.
        if (!contents.isEmpty() && !combination->isCover)
            applyAssets(sheet, contents, kWholeSheet);
        deleteUnplacedStyles(styles);
        return;
    }

    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    const QList<ImageItem*> templateImages = imageBoxes(combination->sheet);
    QList<TextItem*> templateTexts = textBoxes(combination->sheet);
    // Texts may come from the second half of a pair when the first has none. Images have no such
    // fallback: without an image box on the first sheet, the image styles stay as they are.
    if (templateTexts.isEmpty() && combination->isPair)
        templateTexts = textBoxes(combination->secondSheet);
    ItemStyle* imageStyle = templateImages.isEmpty() ? nullptr : templateImages.first()->itemStyle();
    auto* textStyle = templateTexts.isEmpty() ? nullptr
                                              : qobject_cast<DefaultTextItemStyle*>(templateTexts.first()->itemStyle());
    // The clipboard keeps no style: it gets copies, deleted once it has committed them.
    std::unique_ptr<ItemStyle> imageCopy;
    // Both copies live until the end of the function and thus beyond the commit that reads them.
    std::unique_ptr<ItemStyle> textCopy;
    if (imageStyle) {
        imageCopy.reset(Storable::clone<ItemStyle>(imageStyle));
        clipboard->setImageStyle(imageCopy.get());
        // Each box gets a clone of its own, because a box takes over the style it is given.
        for (ImageItem* box : imageBoxes(sheet))
            box->setItemStyle(Storable::clone<ItemStyle>(imageStyle));
    }
    if (textStyle) {
        textCopy.reset(Storable::clone<ItemStyle>(textStyle));
        clipboard->setTextStyle(textCopy.get());
        for (TextItem* box : textBoxes(sheet)) {
            auto* copy = Storable::clone<DefaultTextItemStyle>(textStyle);
            if (!copy)
                continue;
            // Written text keeps its typeface.
            if (box->hasContent() && box->textItemStyle()) {
                // The family is read from the old style, so this must come before setItemStyle
                // replaces it. Boxes without content take the template's format whole, typeface
                // included.
                QTextCharFormat format = copy->format();
                format.setProperty(QTextFormat::FontFamilies,
                                   box->textItemStyle()->format().property(QTextFormat::FontFamilies));
                // The copy belongs to no box yet, so the change needs no undo step of its own;
                // setItemStyle below brings in the finished style at once.
                copy->setFormatNoUndo(format);
            }
            box->setItemStyle(copy);
        }
        auto* cover = qobject_cast<CoverSheet*>(sheet);
        SpineTextItem* spine = cover ? cover->spineTextItem() : nullptr;
        if (combination->isCover && spine) {
            // The spine keeps its own style apart from the text colour, which follows the
            // template's first text box. A clone is changed and then set, instead of altering the
            // style in use.
            if (auto* spineCopy = Storable::clone<DefaultTextItemStyle>(spine->itemStyle())) {
                QTextCharFormat format = spineCopy->format();
                format.setProperty(QTextFormat::ForegroundBrush,
                                   textStyle->format().property(QTextFormat::ForegroundBrush));
                spineCopy->setFormatNoUndo(format);
                spine->setItemStyle(spineCopy);
            }
        }
    }
    clipboard->commit();
}

// Central step of every layout: surplus boxes go, remaining ones move to the template's places in
// order, and missing ones are cloned. Reused image boxes keep their photos on the way.
// keepItemStyles preserves the styles of reused boxes and the stickers; useTemplateStyle leaves
// out the project's design style and the clipboard's text style.
void ThemePackSheetApplier::copyUserLayerItems(Sheet* sheet, Sheet* templateSheet,
                                               ThemePack::ThemePackElementType type, bool keepItemStyles,
                                               bool useTemplateStyle)
{
    if (!sheet || !templateSheet)
        return;
    // Recorded before the layer check, so the sheet names its template even if it has no current
    // layer and nothing is placed.
    sheet->setThemePackSheetId(type, templateSheet->sheetId());
    Layer* layer = sheet->currentLayer();
    if (!layer)
        return;
    Project* owner = sheet->project();
    ProjectDesignStyle* designStyle = owner ? owner->designStyle() : nullptr;

    QList<ImageItem*> images = itemsOfArea<ImageItem>(sheet, type, QStringLiteral("ImageItem"));
    QList<TextItem*> texts = itemsOfArea<TextItem>(sheet, type, QStringLiteral("TextItem"));
    const QList<TextItem*> areaTexts = texts;
    const QList<Item*> lines = sheet->listForThemepackPage(type, QStringLiteral("LineItem"));
    const QList<ImageItem*> templateImages = imageBoxes(templateSheet);
    const QList<TextItem*> templateTexts = textBoxes(templateSheet);

    // Boxes go from the end, so the first ones stay and are reused. With five boxes and a template
    // of three, the last two are removed; with a template of six, all five are reused and one is
    // cloned.
    while (images.size() > templateImages.size())
        removeFromSheet(images.takeLast());
    while (texts.size() > templateTexts.size())
        removeFromSheet(texts.takeLast());
    // Lines are not matched by index: the old ones all go and the template's are cloned further
    // down.
    for (Item* line : lines)
        removeFromSheet(line);

    // Right-hand areas and a first page take the template's arrangement flipped left to right.
    const bool mirror = type == ThemePack::RightPageLayout || type == ThemePack::CoverRightLayout
                        || sheet->type() == Sheet::FirstPage;
    // A layout shared by products of several sizes is fitted to this sheet.
    const QTransform map = layoutMap(templateSheet, sheet);

    // The sheet's own boxes take the template's places in order; the rest are new clones, which
    // prepareNew may style before they join the layer.
    const auto placeBoxes = [&](const auto& sources, const auto& boxes, const auto& prepareNew) {
        for (int i = 0; i < sources.size(); ++i) {
            Item* source = sources.at(i);
            Item* box = nullptr;
            if (i < boxes.size()) {
                box = boxes.at(i);
                // Reused boxes get a clone, so the template keeps its own style. A template box
                // without a style leaves the present one in place.
                if (!keepItemStyles && source->itemStyle())
                    box->setItemStyle(Storable::clone<ItemStyle>(source->itemStyle()));
                // For a reused box this sets geometry only; its content is not touched.
                createClonedItem(sheet, mirror, source, box, map);
            } else {
                box = createClonedItem(sheet, mirror, source, nullptr, map);
                if (!box)
                    continue;
                prepareNew(box);
                layer->appendItem(box);
            }
            // Comes last in the loop, after any template or clipboard style has been set. Done
            // earlier, its result would be replaced along with the old style.
            if (!useTemplateStyle && designStyle)
                box->updateProjectDesignStyle(designStyle);
        }
    };

    // New image boxes need no preparation: the clone brings the template's style with it.
    placeBoxes(templateImages, images, [](Item*) {});

    // Border pictures are numbered by position from the top, and the boxes have just moved.
    // applyAssets numbers them again after it has set the styles of the photos.
    if (isPhotoStripProject(mTargetProject))
        reorderPhotoStripBorders(sheet, type);

    if (!keepItemStyles) {
        for (Item* sticker : sheet->listForThemepackPage(type, QStringLiteral("StickerItem")))
            removeFromSheet(sticker);
        // The template sheet's own project is preferred as the source of the pictures; the
        // applier's template project stands in when the sheet has none.
        Project* source = templateSheet->project() ? templateSheet->project() : mThemePackProject;
        DbFile* sourceFile = source ? source->dbFile() : nullptr;
        DbFile* targetFile = owner ? owner->dbFile() : nullptr;
        for (StickerItem* sticker : templateSheet->itemsOfType<StickerItem>(QStringLiteral("StickerItem"))) {
            // A sticker refers to its picture by hash, so the bytes have to be brought into the
            // target project's file as well as the item onto the sheet.
            const QByteArray bytes = sourceFile ? sourceFile->imageData(sticker->imageHash()) : QByteArray();
            // Never an empty image row: a sticker the template lacks bytes for is placed unstored.
            if (!bytes.isEmpty() && targetFile)
                targetFile->addImage(bytes, DbFile::ImageTypeImage, QString());
            if (Item* clone = createClonedItem(sheet, mirror, sticker, nullptr, map))
                layer->appendItem(clone);
        }
    }

    for (LineItem* line : templateSheet->itemsOfType<LineItem>(QStringLiteral("LineItem"))) {
        if (Item* clone = Storable::clone<Item>(line))
            layer->appendItem(clone);
    }

    // Only newly cloned boxes pass through this step, and embossing texts keep the style cloned
    // from the template. If the clipboard supplies no style, the cloned one stays too.
    placeBoxes(templateTexts, texts, [useTemplateStyle](Item* box) {
        if (!useTemplateStyle && qobject_cast<TextItem*>(box) && !qobject_cast<EmbossingTextItem*>(box)) {
            // The box is in no project yet: its style is set without an undo step.
            if (ItemStyle* style = ApplicationClipboard::instance()->createTextStyle())
                box->setItemStyle(style);
        }
    });

    for (TextItem* text : areaTexts) {
        if (auto* group = qobject_cast<ItemGroup*>(text->parentItem()))
            text->setZValue(int(group->items().size()) - 1);
    }

    // The spine is a single item outside the matching by index, so it is handled apart, and only
    // for a layout of the full cover.
    if (type == ThemePack::CoverLayout)
        copySpineStyle(templateSheet, sheet);
}

QTransform ThemePackSheetApplier::layoutMap(const Sheet* templateSheet, const Sheet* sheet)
{
    if (!templateSheet || !sheet)
        return QTransform();
    // A layout made for this very product is taken as it stands (a cover of another spine width
    // follows the spine itself).
    const Project* templateOwner = templateSheet->project();
    const Project* owner = sheet->project();
    // The products are compared by pointer. A sheet without a project also yields the identity, as
    // there is nothing to compare.
    if (!templateOwner || !owner || templateOwner->product() == owner->product())
        return QTransform();
    const QRectF from = layoutArea(templateSheet);
    QRectF to = layoutArea(sheet);
    // The turn of a switched project comes after the map, so the map aims at the unturned trim.
    if ( owner->attributeHash().contains(AttributeName::Orientation)
        && owner->attribute(AttributeName::Orientation).isOrientationSwitched())
        to = QRectF(to.y(), to.x(), to.height(), to.width());
    // Rules out a division by zero below and skips the arithmetic for equal areas.
    if (from.isEmpty() || to.isEmpty() || from == to)
        return QTransform();
    // Width and height scale independently, so a layout may be stretched. From a 200 x 100 area at
    // (5, 5) to a 400 x 300 area at (10, 10), sx is 2, sy is 3 and the shift is (0, -5): corner
    // (5, 5) lands on (10, 10) and corner (205, 105) on (410, 310).
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    return QTransform(sx, 0.0, 0.0, sy, to.left() - from.left() * sx, to.top() - from.top() * sy);
}

Item* ThemePackSheetApplier::createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target)
{
    return createClonedItem(sheet, mirror, source, target, QTransform());
}

// A given target only receives geometry and is returned; otherwise the returned clone is new and
// the caller must add it to a layer. A null source returns target unchanged.
Item* ThemePackSheetApplier::createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target,
                                              const QTransform& map)
{
    if (!source)
        return target;
    // Read before target changes: source and target may be the same item.
    const double rotation = source->rotation();
    const QPointF pos = map.map(source->pos());
    // Only the diagonal factors are read, so the map has to be a plain scale and shift, as
    // layoutMap builds it.
    const QSizeF size(source->size().width() * map.m11(), source->size().height() * map.m22());
    const QRectF relative = map.mapRect(source->relativeBoundingRect());

    Item* result = target ? target : Storable::clone<Item>(source);
    if (!result)
        return nullptr;
    // A fresh clone already has the source's geometry, so it needs setting only if the map changes
    // something.
    if (!target && !map.isIdentity()) {
        result->setPos(pos);
        result->setSize(size);
    }
    if (!mirror || !sheet) {
        if (target) {
            target->setRotation(rotation);
            target->setPos(pos);
            target->setSize(size);
        }
    } else {
        const double sheetWidth = sheet->size().width();
        // The remainder keeps the sign of the rotation.
        const double angle = std::fmod(rotation, 360.0);
        // Also true for full turns such as 360, which need no corner arithmetic.
        if (angle == 0.0) {
            if (target) {
                target->setRotation(rotation);
                target->setPos(pos);
                target->setSize(size);
            }
            // The right edge becomes the left one. On a sheet 600 wide, a box reaching from 20 to
            // 120 moves to 600 - 120 = 480 and keeps its top.
            result->setPos(QPointF(sheetWidth - relative.right(), relative.top()));
        } else {
            const double width = size.width();
            // The angle within its quarter turn. a and b are the legs that the top edge spans, and
            // the branches below choose their axis and sign by quarter.
            const double phi = qDegreesToRadians(std::fmod(angle, 90.0));
            const double a = std::abs(std::sin(phi) * width);
            const double b = std::abs(std::cos(phi) * width);
            // Where the source's top right corner lies after the turn about pos; mirrored, that
            // corner becomes the new top left. For 120 degrees, a width of 100 and pos (300, 100),
            // phi is 30, a is 50 and b about 86.6, so the corner is (250, 186.6).
            QPointF corner;
            if (angle >= 0.0 && angle < 90.0)
                corner = QPointF(pos.x() + b, pos.y() + a);
            else if (angle >= 90.0 && angle < 180.0)
                corner = QPointF(pos.x() - a, pos.y() + b);
            else if (angle >= 180.0 && angle < 270.0)
                corner = QPointF(pos.x() - b, pos.y() - a);
            else
                corner = QPointF(pos.x() + a, pos.y() - b);
            if (target)
                target->setSize(size);
            // Mirroring reverses the sense of the turn. The example above becomes 240 degrees at
            // (350, 186.6) on a sheet 600 wide.
            result->setRotation(360.0 - angle);
            result->setPos(QPointF(sheetWidth - corner.x(), corner.y()));
        }
    }

    Project* owner = sheet ? sheet->project() : nullptr;
    if (owner && owner->attributeHash().contains(AttributeName::Orientation)
        && owner->attribute(AttributeName::Orientation).isOrientationSwitched()) {
        // Swaps the axes: a 100 x 50 box at (20, 10) becomes 50 x 100 at (10, 20). With one item
        // as both source and target, each call swaps again, so a second call would undo the first.
        const QPointF now = result->pos();
        const QSizeF sizeNow = result->size();
        result->setPos(QPointF(now.y(), now.x()));
        result->setSize(sizeNow.transposed());
    }
    return result;
}

// Deals the first photos of the list into the area's boxes, matching orientations where it can,
// and removes them from the list for the caller.
void ThemePackSheetApplier::applyAssets(Sheet* sheet, AssetInformationList& assets,
                                        ThemePack::ThemePackElementType type)
{
    if (!sheet)
        return;
    QList<ImageItem*> boxes = itemsOfArea<ImageItem>(sheet, type, QStringLiteral("ImageItem"));
    const int count = int(std::min(boxes.size(), assets.size()));
    // Taken before sorting, so the list order alone decides which photos this sheet gets. With
    // five photos and three boxes, the first three are used and two remain.
    QList<AssetInformation> taken = assets.mid(0, count);
    assets.remove(0, count);

    // Boxes and photos are both ordered by aspect ratio, so that pairs drawn from the same end of
    // two lists have similar shapes. The stable sort leaves equal ratios in their previous order.
    std::stable_sort(boxes.begin(), boxes.end(), Item::aspectRatioSorter);
    std::stable_sort(taken.begin(), taken.end(), AssetInformation::aspectRatioSorter);

    QList<ImageItem*> squareBoxes, portraitBoxes, landscapeBoxes;
    for (ImageItem* box : boxes) {
        switch (orientationOfBox(box->size())) {
        case Square:
            squareBoxes.append(box);
            break;
        case Portrait:
            portraitBoxes.append(box);
            break;
        case Landscape:
            landscapeBoxes.append(box);
            break;
        }
    }
    AssetInformationList portraits, squares, landscapes;
    for (const AssetInformation& asset : taken) {
        if (asset.type() == AssetInformation::Text)
            continue;
        // Nearly square photos count as square: 0.75 is portrait, 0.8 and 1.2 are still square,
        // 1.5 is landscape.
        const double r = asset.aspectRatio();
        if (r < 0.8)
            portraits.append(asset);
        else if (r <= 1.2)
            squares.append(asset);
        else
            landscapes.append(asset);
    }

    // Matching shapes come first, then pairings that involve a square, and opposite orientations
    // last. Each call uses up what it places, so the order sets the priority. With two landscape
    // photos and one portrait, against one landscape and two portrait boxes, the second landscape
    // photo is placed only by the call that puts landscapes into portrait boxes. Together the nine
    // calls try every pairing, so no photo is left over while a box is free.
    assign(landscapes, landscapeBoxes, false);
    assign(squares, squareBoxes, false);
    assign(portraits, portraitBoxes, true);
    assign(landscapes, squareBoxes, false);
    assign(portraits, squareBoxes, true);
    assign(squares, landscapeBoxes, false);
    assign(squares, portraitBoxes, true);
    assign(landscapes, portraitBoxes, false);
    assign(portraits, landscapeBoxes, true);

    if (isPhotoStripProject(mTargetProject))
        reorderPhotoStripBorders(sheet, type);
}

int ThemePackSheetApplier::assign(AssetInformationList& assets, QList<ImageItem*>& boxes, bool fromBack)
{
    int placed = 0;
    while (!assets.isEmpty() && !boxes.isEmpty()) {
        // Photo and box come from the same end, which keeps the two sorted lists in step.
        const AssetInformation asset = fromBack ? assets.takeLast() : assets.takeFirst();
        ImageItem* box = fromBack ? boxes.takeLast() : boxes.takeFirst();
        if (asset.type() == AssetInformation::Link) {
            box->registerImageUrl(asset.linkInfo().highRes, false, true);
        } else if (asset.type() == AssetInformation::Image) {
            box->registerContent(asset.itemContent());
            box->doFaceDetection(false);
        }
        // The asset's style itself is handed over, not a clone; this is how deleteUnplacedStyles
        // later finds it owned. Without one, the box's present style is reset in place, so nothing
        // remains of the former photo's settings.
        if (ItemStyle* style = asset.itemStyle())
            box->setItemStyle(style);
        else if (box->itemStyle())
            box->itemStyle()->init();
        ++placed;
    }
    return placed;
}

// Numbers the bordered boxes of an area from top to bottom and gives each the border picture of
// its place.
void ThemePackSheetApplier::reorderPhotoStripBorders(Sheet* sheet, ThemePack::ThemePackElementType type)
{
    if (!sheet)
        return;
    QList<ImageItem*> strips;
    for (ImageItem* box : itemsOfArea<ImageItem>(sheet, type, QStringLiteral("ImageItem"))) {
        if (box->hasPhotoStripBorder())
            strips.append(box);
    }
    auto top = [](const ImageItem* box) {
        double y = box->pos().y();
        // Inside a group the box's position is relative to the group, so the group's own offset is
        // added to make heights comparable.
        if (auto* group = qobject_cast<ItemGroup*>(box->parentItem()))
            y += group->pos().y();
        return y;
    };
    std::stable_sort(strips.begin(), strips.end(),
                     [&top](const ImageItem* first, const ImageItem* second) { return top(first) < top(second); });
    for (int k = 1; k <= strips.size(); ++k) {
        auto* style = qobject_cast<BorderImageItemStyle*>(strips.at(k - 1)->itemStyle());
        if (!style)
            continue;
        // The number has two digits and starts at 1: the topmost strip gets photostrip01.png, the
        // tenth photostrip10.png.
        const QString id = QStringLiteral("photostrip%1.png").arg(k, 2, 10, QLatin1Char('0'));
        // Set only on a difference, so a strip already in its place causes no change.
        if (style->borderId() != id)
            style->setBorderId(id);
    }
}

// Carries over the spine's background colour, text style and text direction, but not its text.
// Nothing happens unless both sheets are covers with a spine text.
void ThemePackSheetApplier::copySpineStyle(Sheet* templateSheet, Sheet* sheet)
{
    auto* templateCover = qobject_cast<CoverSheet*>(templateSheet);
    auto* cover = qobject_cast<CoverSheet*>(sheet);
    SpineTextItem* templateSpine = templateCover ? templateCover->spineTextItem() : nullptr;
    SpineTextItem* spine = cover ? cover->spineTextItem() : nullptr;
    if (!templateSpine || !spine)
        return;
    SpineBackgroundColorStyle* templateBackground = templateSpine->spineBackgroundStyle();
    SpineBackgroundColorStyle* background = spine->spineBackgroundStyle();
    if (templateBackground && background) {
        // Both colours get the template's current colour, so the template's own original colour is
        // not carried over.
        background->setColor(templateBackground->color());
        background->setOriginalColor(templateBackground->color());
    }
    // The clone becomes the target spine's own style, independent of the template project, which
    // may be gone later.
    if (ItemStyle* style = Storable::clone<ItemStyle>(templateSpine->itemStyle()))
        spine->setItemStyle(style);
    cover->setSpineTextRotatedBy180(templateCover->spineTextRotatedBy180());
}
