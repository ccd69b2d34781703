// Sheets carried into another format, and page areas stored as new layout sheets.

#include "model/themepacks/ThemePackSheetApplier.h"

#include "images/ImageManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/styles/ItemStyle.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "text/TextHelper.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The largest point size a text grows to: the largest size offered.
constexpr double kLargestPointSize = 288.0;

SpineBackgroundColorStyle* spineBackgroundOf(Sheet* sheet)
{
    auto* cover = qobject_cast<CoverSheet*>(sheet);
    SpineTextItem* spine = cover ? cover->spineTextItem() : nullptr;
    return spine ? spine->spineBackgroundStyle() : nullptr;
}

void copySpineBackgroundColour(Sheet* source, Sheet* target)
{
    SpineBackgroundColorStyle* from = spineBackgroundOf(source);
    SpineBackgroundColorStyle* to = spineBackgroundOf(target);
    if (from && to) {
        to->setColor(from->color());
        to->setOriginalColor(from->color());
    }
}

// Every text of the box, and its style, at that point size.
void setPointSize(TextItem* text, DefaultTextItemStyle* style, double pointSize)
{
    // The format holds nothing but the size, so merging it leaves family, weight and colour alone;
    // a complete format would overwrite them.
    QTextCharFormat size;
    size.setProperty(QTextFormat::FontPointSize, pointSize);
    QTextCharFormat format = style->format();
    format.merge(size);
    style->setFormat(format);
    QTextDocument document;
    document.setHtml(text->htmlString());
    QTextCursor cursor(&document);
    // mergeCharFormat changes existing text just within a selection, so the whole document is
    // selected first.
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(size);
    text->setHtmlString(document.toHtml());
}

// Grows the text of a box that became wider, one point at a time, until its characters fill the
// box in the same share as before; never smaller.
void growText(TextItem* clone, const Item* source)
{
    auto* style = clone->textItemStyle();
    if (!style || source->size().width() <= 0.0 || clone->size().width() <= 0.0)
        return;
    QFont font = TextHelper::withoutHinting(style->format().font());
    // The share to keep is average character width over box width. With 6 in a box of 100 it is
    // 0.06; in a box of 150 the loop ends once the average reaches 9, at about one and a half
    // times the old size. In a narrower box the share is larger from the start and the loop does
    // not run.
    const double r0 = QFontMetricsF(font).averageCharWidth() / source->size().width();
    // pointSizeF is -1 for a font whose size was set in pixels; counting then starts at 12.
    const double start = font.pointSizeF() > 0.0 ? font.pointSizeF() : 12.0;
    double pointSize = start;
    font.setPointSizeF(pointSize);
    // The limit is tested before a point is added, so a start of 12.5 can end at 288.5, and a text
    // already above 288 keeps its size.
    while (pointSize < kLargestPointSize && QFontMetricsF(font).averageCharWidth() / clone->size().width() < r0) {
        pointSize += 1.0;
        font.setPointSizeF(pointSize);
    }
    if (pointSize != start)
        setPointSize(clone, style, pointSize);
}

} // namespace

ThemePackSheetApplier::SheetBackgroundInfo::SheetBackgroundInfo(Sheet* sheet)
    : sheet(sheet)
{
    if (!sheet)
        return;
    project = sheet->project();
    type = sheet->type();
    mode = sheet->mode();
    backgroundColorMode = sheet->backgroundColorMode();
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        // These are the sheet's own items, not copies, so the pointers hold just as long as the
        // sheet keeps them.
        items.insert(position, sheet->backgroundItem(position));
        colours.insert(position, sheet->backgroundColor(position));
    }
    singleBackground = mode == Sheet::SingleBackgroundMode;
    singleColour = backgroundColorMode == 1;
}

void ThemePackSheetApplier::clone(Sheet* source, Sheet* target, Project* sourceProject)
{
    if (!source || !target)
        return;
    // A material cover keeps its own backgrounds.
    if (!qobject_cast<MaterialCoverSheet*>(target))
        applyBackgrounds(source, target, sourceProject);
    // The target comes first in this call, the reverse of the one above.
    cloneUserLayerItems(target, source, sourceProject);
}

void ThemePackSheetApplier::applyBackgrounds(Sheet* source, Sheet* target, Project* sourceProject)
{
    if (!source || !target)
        return;
    const SheetBackgroundInfo from(source);
    const QColor full = source->backgroundColor(DataTypes::FullPage);
    // A whole-sheet colour that is not transparent is taken as the one in use, and it becomes the
    // target's original too. Otherwise the two pages are copied, each with its own original
    // colour.
    if (full != QColor(Qt::transparent)) {
        target->setOriginalBackgroundColor(DataTypes::FullPage, full);
        target->setBackgroundColor(DataTypes::FullPage, full, false);
    } else {
        for (DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage})
            target->setBackgroundColor(position, source->backgroundColor(position), false);
        for (DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage})
            target->setOriginalBackgroundColor(position, source->originalBackgroundColor(position));
    }
    target->setBackgroundColorMode(source->backgroundColorMode());

    QList<DataTypes::BackgroundPosition> positions{DataTypes::LeftPage, DataTypes::RightPage};
    if (from.singleBackground)
        positions = {DataTypes::FullPage};
    for (DataTypes::BackgroundPosition position : positions) {
        // An empty hash is passed on like any other, and applyBackgroundIfExists then clears that
        // position in the target. The size is overridden below, while the alpha read here still
        // carries over.
        BackgroundImageInfo info = backgroundImageHash(source, position, false);
        // The target fits the image anew.
        info.imageSize = QSizeF(-1.0, -1.0);
        applyBackgroundIfExists(target, position, info, sourceProject, mTargetProject);
        applyBackgroundFilter(info, source, target, position);
    }
    if (qobject_cast<CoverSheet*>(source) && qobject_cast<CoverSheet*>(target))
        copySpineBackgroundColour(source, target);
}

// Scales each copied item from the old sheet size to the new. Both sheets need a current layer; an
// item that cannot be cloned is reported and skipped, and the rest still go across.
void ThemePackSheetApplier::cloneUserLayerItems(Sheet* target, Sheet* source, Project* sourceProject)
{
    if (!target || !source || !source->currentLayer() || !target->currentLayer())
        return;
    const QSizeF from = source->size();
    const QSizeF to = target->size();
    // The source size is a divisor for the items below, so a sheet without extent stops here.
    if (from.width() <= 0.0 || from.height() <= 0.0)
        return;
    ImageManager* images = mTargetProject ? mTargetProject->imageManager() : nullptr;
    for (Item* item : source->currentLayer()->items()) {
        auto* embossing = qobject_cast<EmbossingTextItem*>(item);
        // Embossed text on the spine stays out of this copy; copySpineStyleFormatChange deals with
        // spine text.
        if (embossing && embossing->isOnSpine())
            continue;
        Item* clone = createClonedItem(target, false, item, nullptr);
        if (!clone) {
            qDebug() << "could not create a cloned item";
            continue;
        }
        target->currentLayer()->appendItem(clone);

        // Width and height scale independently. From a 200 by 100 sheet to 300 by 100, an item of
        // 40 by 40 at (20, 10) becomes 60 by 40 at (30, 10).
        const QSizeF scaled(to.width() * clone->size().width() / from.width(),
                            to.height() * clone->size().height() / from.height());
        const QPointF moved(to.width() * clone->pos().x() / from.width(),
                            to.height() * clone->pos().y() / from.height());
        if (qobject_cast<StickerItem*>(clone)) {
            // A sticker keeps its proportions, centred in its scaled box.
            const QSizeF fitted = clone->size().scaled(scaled, Qt::KeepAspectRatio);
            // With the numbers above, the sticker fits as 40 by 40 into the 60 by 40 box. That
            // leaves 20 free in width, so it moves 10 to the right, to x = 40.
            const double freeWidth = scaled.width() - fitted.width();
            const double freeHeight = scaled.height() - fitted.height();
            clone->setSize(fitted);
            clone->setPos(moved + QPointF(freeWidth > 0.0 ? freeWidth / 2.0 : 0.0,
                                          freeHeight > 0.0 ? freeHeight / 2.0 : 0.0));
        } else {
            clone->setSize(scaled);
            clone->setPos(moved);
        }

        if (auto* box = qobject_cast<ImageItem*>(clone)) {
            // The photo is registered with the target's image manager before its pixel size is
            // asked for. With an empty id the size stays invalid and the new placement is skipped.
            const QString id = images && !box->imageHash().isEmpty()
                                   ? images->registerImageFromDoc(box->imageHash(), sourceProject)
                                   : QString();
            const QSize pixels = id.isEmpty() ? QSize() : images->imageSize(id);
            // A photo the target could not take keeps its old placement.
            if (pixels.width() > 0 && pixels.height() > 0) {
                // The box has its new size by now. A photo of 400 by 300 pixels in a box of 100 by
                // 100 becomes about 133 by 100 at x = -16.7, so the overhang is equal on both
                // sides.
                const QSizeF cover = QSizeF(pixels).scaled(box->size(), Qt::KeepAspectRatioByExpanding);
                box->setImageScale(1.0);
                box->setImageRotation(0.0);
                box->setImagePos(QPointF((box->size().width() - cover.width()) * 0.5,
                                         (box->size().height() - cover.height()) * 0.5));
                box->setImageSize(cover);
                box->doFaceDetection(false);
            }
        }
        auto* text = qobject_cast<TextItem*>(clone);
        // Growth compares the clone's new width with that of the original item, so this has to
        // come after the resizing. Embossed texts keep their size.
        if (text && !qobject_cast<EmbossingTextItem*>(clone) && text->hasContent())
            growText(text, item);
    }
}

// Takes the spine text over when a cover changes format. Both sheets must be covers; an empty old
// text leaves the new spine as it is.
void ThemePackSheetApplier::copySpineStyleFormatChange(Sheet* oldSheet, Sheet* newSheet, Project* oldProject)
{
    auto* oldCover = qobject_cast<CoverSheet*>(oldSheet);
    auto* newCover = qobject_cast<CoverSheet*>(newSheet);
    if (!oldCover || !newCover)
        return;
    QString text;
    DefaultTextItemStyle* style = oldCover->spineText(&text);
    if (text.isEmpty())
        return;
    const bool oldMaterial = qobject_cast<MaterialCoverSheet*>(oldCover);
    const bool newMaterial = qobject_cast<MaterialCoverSheet*>(newCover);
    // An embossing style does not carry over to a printed spine.
    if (oldMaterial && !newMaterial) {
        SpineTextItem* spine = newCover->spineTextItem();
        style = spine ? spine->textItemStyle() : nullptr;
    }
    // The embossing colour is an attribute of the project and does not travel with the style, so
    // it is copied from project to project.
    if (oldMaterial && newMaterial && mTargetProject && oldProject)
        mTargetProject->setAttribute(AttributeName::EmbossingColor, oldProject->attribute(AttributeName::EmbossingColor));
    newCover->setSpineText(text, style);
}

// Makes a new sheet for a layout type and hands it to the caller, who has to delete it. Some
// products build theirs directly; where that yields nothing, the general way at the end is tried.
// Null means that no sheet could be made.
Sheet* ThemePackSheetApplier::createSheet(ThemePack::ThemePackElementType type, Product* product)
{
    if (!product) {
        qDebug() << "can not create typed sheet";
        return nullptr;
    }
    const int pt = product->productType();
    const bool page = type == ThemePack::LeftPageLayout || type == ThemePack::RightPageLayout;
    Sheet* made = nullptr;
    if ((pt == Product::Wired || pt == Product::Booklet) && page) {
        made = product->createDefaultSheet();
        if (made)
            made->setType(Sheet::LastPage);
    } else if ((pt == Product::SignatureFlat || pt == Product::CubeFlat) && page) {
        // The default sheet is needed for its size and crop box alone; the unique_ptr deletes it
        // once the end leaf has been set up from them.
        std::unique_ptr<Sheet> frame(product->createDefaultSheet());
        if (frame) {
            made = new BookEndLeafSheet();
            made->init(Sheet::LastPage, frame->size(), frame->cropBox());
        }
    } else if (type == ThemePack::CoverLeftLayout || type == ThemePack::CoverRightLayout) {
        made = product->createSingleCoverSheet();
        if (made)
            made->setType(Sheet::SingleCoverSheet);
    }
    if (!made) {
        QList<Sheet*> sheets = product->createSheetsHelper(product->pageCountMin());
        const QList<Sheet*> typed = createTypedSheets(sheets, product).value(type);
        if (!typed.isEmpty()) {
            made = typed.first();
            // The chosen sheet must leave the list before qDeleteAll, or the caller would receive
            // a deleted object.
            sheets.removeAll(made);
        }
        qDeleteAll(sheets);
    }
    if (!made)
        qDebug() << "can not create typed sheet";
    return made;
}

// Stores the backgrounds of a whole sheet, or of one page, in a layout sheet. copyBackground
// clears nothing, so a position without a source image keeps what the target has.
void ThemePackSheetApplier::cloneBackgrounds(ThemePack::ThemePackElementType type, Sheet* source, Sheet* target)
{
    if (!source || !target)
        return;
    if (type == ThemePack::CoverLayout || type == ThemePack::FullSheetLayout) {
        QList<DataTypes::BackgroundPosition> positions{DataTypes::LeftPage, DataTypes::RightPage};
        if (source->backgroundColorMode() == 1)
            positions = {DataTypes::FullPage};
        for (DataTypes::BackgroundPosition position : positions) {
            target->setBackgroundColor(position, source->backgroundColor(position), false);
            target->setUseOwnBackgroundColor(position);
            target->setOriginalBackgroundColor(position, source->originalBackgroundColor(position));
        }
        if (source->mode() == Sheet::SingleBackgroundMode) {
            copyBackground(source, DataTypes::FullPage, target, DataTypes::FullPage);
        } else {
            copyBackground(source, DataTypes::LeftPage, target, DataTypes::LeftPage);
            copyBackground(source, DataTypes::RightPage, target, DataTypes::RightPage);
        }
        return;
    }
    if (type != ThemePack::LeftPageLayout && type != ThemePack::RightPageLayout)
        return;
    const auto side = type == ThemePack::LeftPageLayout ? DataTypes::LeftPage : DataTypes::RightPage;
    // Separate page colours count just on a double page whose colour mode is not 1. A right page
    // layout then reads the right page's colour; taken from a last page, it reads the whole-sheet
    // one.
    const bool pageColours = source->type() == Sheet::DoublePage && source->backgroundColorMode() != 1;
    const QColor colour = source->backgroundColor(pageColours ? side : DataTypes::FullPage);
    target->setBackgroundColor(DataTypes::FullPage, colour, false);
    target->setUseOwnBackgroundColor(DataTypes::FullPage);
    target->setOriginalBackgroundColor(DataTypes::FullPage, colour);
    // The layout sheet always receives the image on its left page.
    if (!copyBackground(source, DataTypes::FullPage, target, DataTypes::LeftPage))
        copyBackground(source, side, target, DataTypes::LeftPage);
}

// Fills the target in the order backgrounds, spine style, items. A missing sheet or target layer
// gives false; an item that cannot be cloned is skipped and the result is still true.
bool ThemePackSheetApplier::applyClonedLayout(ThemePack::ThemePackElementType type, Sheet* source, Sheet* target)
{
    if (!source || !target || !target->currentLayer()) {
        qDebug() << "either src or dest sheet is null";
        return false;
    }
    cloneBackgrounds(type, source, target);
    if (type == ThemePack::CoverLayout)
        copySpineStyle(source, target);

    // Items are gathered by kind, so the new layer receives images first, then texts, stickers and
    // lines, whatever their order in the source.
    QList<Item*> items;
    for (const QString& name : {QStringLiteral("ImageItem"), QStringLiteral("TextItem"), QStringLiteral("StickerItem"),
                                QStringLiteral("LineItem")})
        items += source->listForThemepackPage(type, name);
    // A right-hand area is stored as a left-hand layout.
    const bool mirror = type == ThemePack::RightPageLayout || type == ThemePack::CoverRightLayout;
    DbFile* sourceFile = source->project() ? source->project()->dbFile() : nullptr;
    DbFile* targetFile = target->project() ? target->project()->dbFile() : nullptr;
    for (Item* item : std::as_const(items)) {
        Item* clone = createClonedItem(source, mirror, item, nullptr);
        if (!clone)
            continue;
        // A sticker keeps its picture, so the bytes are added to the target's file when both files
        // are at hand. Other items are emptied and remain as placeholders.
        if (auto* sticker = qobject_cast<StickerItem*>(clone)) {
            const QByteArray bytes = sourceFile ? sourceFile->imageData(sticker->imageHash()) : QByteArray();
            if (!bytes.isEmpty() && targetFile)
                targetFile->addImage(bytes, DbFile::ImageTypeImage, QString());
        } else {
            clone->clearContents();
        }
        // Applied after the clearing, so clearContents cannot undo the style taken from the
        // original item.
        if (clone->itemStyle() && item->itemStyle())
            clone->itemStyle()->applyWithProjectDesignStyle(item->itemStyle());
        target->currentLayer()->appendItem(clone);
    }
    return true;
}
