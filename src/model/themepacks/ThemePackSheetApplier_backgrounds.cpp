// Background images and colours that a layout brings along.

#include "model/themepacks/ThemePackSheetApplier.h"

#include "model/styles/BackgroundColorItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineTextItem.h"

namespace {

Document* documentOf(Project* project)
{
    return project;
}

Document* documentOf(const Sheet* sheet)
{
    return sheet ? sheet->project() : nullptr;
}

void clearBackground(Sheet* sheet, DataTypes::BackgroundPosition position)
{
    BackgroundImageItem* item = sheet->backgroundItem(position);
    if (item && item->hasContent())
        item->clearContents();
}

// A template page's colour: its whole-sheet colour, or its left page's when that is white.
QColor pageColour(const Sheet* templateSheet)
{
    const QColor full = templateSheet->backgroundColor(DataTypes::FullPage);
    // The comparison is exact: opaque white hands over to the left page, and another colour is
    // returned as it stands. Full white with left red gives red; full blue with left red gives
    // blue.
    if (full == QColor(Qt::white))
        return templateSheet->backgroundColor(DataTypes::LeftPage);
    return full;
}

// Gives null as soon as one link from sheet to cover, spine text and style is missing, so one test
// on the result is enough.
SpineBackgroundColorStyle* spineBackground(Sheet* sheet)
{
    auto* cover = qobject_cast<CoverSheet*>(sheet);
    SpineTextItem* spine = cover ? cover->spineTextItem() : nullptr;
    return spine ? spine->spineBackgroundStyle() : nullptr;
}

} // namespace

// Collects what is needed to place a background again elsewhere. An empty hash in the result means
// that there is no image, and callers test for that.
BackgroundImageInfo ThemePackSheetApplier::backgroundImageHash(Sheet* sheet, DataTypes::BackgroundPosition position,
                                                               bool useThemePackBackground)
{
    BackgroundImageInfo info;
    BackgroundImageItem* item = sheet ? sheet->backgroundItem(position) : nullptr;
    if (!item)
        return info;
    info.imageHash = item->imageHash();
    if (useThemePackBackground) {
        // The pack's background can replace an image that is already there; a position without one
        // stays empty even when the file has backgrounds stored.
        if (info.imageHash.isEmpty())
            return info;
        DbFile* file = sheet->project() ? sheet->project()->dbFile() : nullptr;
        const QStringList stored = file ? file->imageIds(DbFile::ImageTypeBackground) : QStringList();
        // The first stored id wins: an item with image a in a file listing b and c yields b, while
        // an empty list leaves a. Size, position, scale and alpha below still come from the item.
        if (!stored.isEmpty())
            info.imageHash = stored.first();
    }
    if (!info.imageHash.isEmpty()) {
        info.imageSize = item->imageSize();
        info.imagePos = item->imagePos();
        info.imageScale = item->imageScale();
        if (auto* style = qobject_cast<BackgroundColorItemStyle*>(item->itemStyle()))
            info.backgroundAlpha = style->backgroundAlpha();
    }
    return info;
}

// Places the image, then puts its stored placement and alpha on the item that comes out. An empty
// hash is an instruction too: it clears the position. True is returned just when an image item was
// obtained.
bool ThemePackSheetApplier::applyBackgroundIfExists(Sheet* sheet, DataTypes::BackgroundPosition position,
                                                    BackgroundImageInfo info, Document* source, Document* target)
{
    if (!sheet)
        return false;
    if (info.imageHash.isEmpty()) {
        clearBackground(sheet, position);
        return false;
    }
    Sheet::BackgroundApplyType request;
    request.position = position;
    request.imageId = info.imageHash;
    request.holdingDocument = source;
    request.receivingDocument = target;
    request.async = false;
    ImageItem* item = sheet->applyBackgroundImage(request);
    if (!item)
        return false;
    // Read back from the item and not taken from info, so the original hash agrees with what the
    // item now holds.
    item->setOriginalImageHash(item->imageHash());
    // A negative size means that no placement is to be restored: the cloning code sends -1 by -1,
    // and the item keeps what applyBackgroundImage gave it. A size of 0 by 0 does pass the test.
    if (info.imageSize.width() >= 0.0 && info.imageSize.height() >= 0.0) {
        item->setImageScaleDirect(info.imageScale);
        item->setImageSize(info.imageSize);
        item->setImagePos(info.imagePos);
    }
    // This stands outside the size test, so the alpha carries over even when the placement does
    // not.
    if (auto* style = qobject_cast<BackgroundColorItemStyle*>(item->itemStyle()))
        style->setBackgroundAlpha(info.backgroundAlpha);
    return true;
}

bool ThemePackSheetApplier::applyBackgroundIfExists(Sheet* sheet, DataTypes::BackgroundPosition position,
                                                    BackgroundImageInfo info)
{
    return applyBackgroundIfExists(sheet, position, info, documentOf(mThemePackProject), documentOf(mTargetProject));
}

// The hash serves as a gate: with no image to go with them, the effects on the target stay as they
// are.
void ThemePackSheetApplier::applyBackgroundFilter(BackgroundImageInfo info, Sheet* source, Sheet* target,
                                                  DataTypes::BackgroundPosition position)
{
    if (info.imageHash.isEmpty() || !source || !target)
        return;
    BackgroundImageItem* from = source->backgroundItem(position);
    BackgroundImageItem* to = target->backgroundItem(position);
    if (from && to)
        to->setImageEffects(from->imageEffects());
}

// Unlike applyBackgroundIfExists, a source without an image leaves the target untouched and gives
// false. Callers build on that: they can try several source positions in turn, and they clear the
// target beforehand if the old image has to go.
bool ThemePackSheetApplier::copyBackground(Sheet* source, DataTypes::BackgroundPosition sourcePosition, Sheet* target,
                                           DataTypes::BackgroundPosition targetPosition)
{
    const BackgroundImageInfo info = backgroundImageHash(source, sourcePosition, false);
    if (info.imageHash.isEmpty())
        return false;
    return applyBackgroundIfExists(target, targetPosition, info, documentOf(source), documentOf(target));
}

// Runs in a fixed order: colours, removal of old images, new images, spine colour. In a pair, each
// of the two template sheets supplies one page.
void ThemePackSheetApplier::applyBackgrounds(Sheet* sheet, SheetCombination* combination,
                                             bool useThemePackBackground)
{
    if (!sheet || !combination || !combination->sheet)
        return;
    Sheet* first = combination->sheet;
    Sheet* second = combination->isPair ? combination->secondSheet : nullptr;
    // Checked before the first change, so an incomplete pair leaves the sheet as it was.
    if (combination->isPair && !second)
        return;

    if (second) {
        const QColor left = pageColour(first);
        sheet->setBackgroundColor(DataTypes::LeftPage, left, false);
        sheet->setOriginalBackgroundColor(DataTypes::LeftPage, left);
        const QColor right = pageColour(second);
        sheet->setBackgroundColor(DataTypes::RightPage, right, false);
        sheet->setOriginalBackgroundColor(DataTypes::RightPage, right);
        // A mode of 1 is read in this class as one colour for the whole sheet; the two page
        // colours set above need the other setting.
        sheet->setBackgroundColorMode(0);
    } else {
        // All three colours as the template has them, in one change: one position at a time, a
        // whole-sheet colour would clear the page colours just taken over.
        BackgroundColorMap colours = sheet->backgroundColor();
        // Starting from the sheet's own maps keeps entries for positions that the loop does not
        // replace.
        BackgroundColorMap originals = sheet->originalBackgroundColor();
        for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
            colours.insert(position, first->backgroundColor(position));
            originals.insert(position, first->backgroundColor(position));
        }
        sheet->setBackgroundColor(colours);
        sheet->setOriginalBackgroundColor(originals);
        sheet->setBackgroundColorMode(first->backgroundColorMode());
    }

    // The branches below fill one or two positions. Without emptying all three first, an old
    // whole-sheet image would stay behind when a pair brings two page images.
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage})
        clearBackground(sheet, position);

    if (second) {
        auto fullOrLeft = [useThemePackBackground](Sheet* templateSheet) {
            BackgroundImageInfo info = backgroundImageHash(templateSheet, DataTypes::FullPage, useThemePackBackground);
            if (info.imageHash.isEmpty())
                info = backgroundImageHash(templateSheet, DataTypes::LeftPage, useThemePackBackground);
            return info;
        };
        applyBackgroundIfExists(sheet, DataTypes::LeftPage, fullOrLeft(first));
        applyBackgroundIfExists(sheet, DataTypes::RightPage, fullOrLeft(second));
    } else if (first->mode() == Sheet::SingleBackgroundMode) {
        applyBackgroundIfExists(sheet, DataTypes::FullPage,
                                backgroundImageHash(first, DataTypes::FullPage, useThemePackBackground));
    } else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage) {
        // First and last sheets take one image over the full area, although this template keeps
        // its images by page: the left one, or the right one when the left is empty.
        BackgroundImageInfo info = backgroundImageHash(first, DataTypes::LeftPage, useThemePackBackground);
        if (info.imageHash.isEmpty())
            info = backgroundImageHash(first, DataTypes::RightPage, useThemePackBackground);
        applyBackgroundIfExists(sheet, DataTypes::FullPage, info);
    } else {
        applyBackgroundIfExists(sheet, DataTypes::LeftPage,
                                backgroundImageHash(first, DataTypes::LeftPage, useThemePackBackground));
        applyBackgroundIfExists(sheet, DataTypes::RightPage,
                                backgroundImageHash(first, DataTypes::RightPage, useThemePackBackground));
    }

    if (combination->isCover && qobject_cast<CoverSheet*>(sheet) && qobject_cast<CoverSheet*>(first)) {
        SpineBackgroundColorStyle* target = spineBackground(sheet);
        SpineBackgroundColorStyle* source = spineBackground(first);
        if (target && source) {
            target->setColor(source->color());
            target->setOriginalColor(source->color());
        }
    }
}

void ThemePackSheetApplier::applyFromThemePack(ThemePack::ThemePackElementType type, Sheet* templateSheet,
                                               Sheet* sheet, bool useTemplateColours)
{
    if (!templateSheet || !sheet)
        return;
    if (type == ThemePack::LeftPageLayout || type == ThemePack::RightPageLayout) {
        const auto side = type == ThemePack::LeftPageLayout ? DataTypes::LeftPage : DataTypes::RightPage;
        const auto other = type == ThemePack::LeftPageLayout ? DataTypes::RightPage : DataTypes::LeftPage;
        // The whole-sheet image goes too, because the new one is placed on one side. An image on
        // the other page is not touched.
        clearBackground(sheet, DataTypes::FullPage);
        clearBackground(sheet, side);
        // The order counts: whole-sheet image, same side, opposite side, stopping at the first
        // that succeeds. A template with nothing but a left image, used as a right page, fails
        // twice and then puts its left image on the right.
        if (!copyBackground(templateSheet, DataTypes::FullPage, sheet, side)
            && !copyBackground(templateSheet, side, sheet, side))
            copyBackground(templateSheet, other, sheet, side);

        if (!useTemplateColours) {
            // Without template colours the page goes back to the project's design colour. The
            // own-colour flag is cleared even if there is no design style.
            Project* owner = sheet->project();
            if (ProjectDesignStyle* design = owner ? owner->designStyle() : nullptr) {
                sheet->setBackgroundColor(side, design->backgroundColor(side), false);
                sheet->setOriginalBackgroundColor(side, design->backgroundColor(side));
            }
            sheet->setUseOwnBackgroundColor(side, false);
            return;
        }
        // White makes the template's page colour count. Transparent takes the sheet's own
        // whole-sheet colour and writes it to both pages: a transparent template on a blue sheet
        // gives two blue pages. Another colour is used directly.
        QColor colour = templateSheet->backgroundColor(DataTypes::FullPage);
        if (colour == QColor(Qt::white)) {
            colour = templateSheet->backgroundColor(side);
        } else if (colour == QColor(Qt::transparent)) {
            colour = sheet->backgroundColor(DataTypes::FullPage);
            if (colour != QColor(Qt::transparent))
                sheet->setBackgroundColor(other, colour, false);
        }
        sheet->setBackgroundColor(side, colour, false);
        sheet->setOriginalBackgroundColor(side, colour);
        sheet->setUseOwnBackgroundColor(side);
        return;
    }
    if (type != ThemePack::CoverLayout && type != ThemePack::FullSheetLayout)
        return;
    // For these types the flag decides over images as well as colours: when it is off, the sheet
    // is left alone.
    if (!useTemplateColours)
        return;
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage})
        clearBackground(sheet, position);
    // Images follow the template's sheet mode and colours its colour mode, two separate settings,
    // so one picture across the sheet can go together with two page colours.
    if (templateSheet->mode() == Sheet::SingleBackgroundMode) {
        copyBackground(templateSheet, DataTypes::FullPage, sheet, DataTypes::FullPage);
    } else {
        copyBackground(templateSheet, DataTypes::LeftPage, sheet, DataTypes::LeftPage);
        copyBackground(templateSheet, DataTypes::RightPage, sheet, DataTypes::RightPage);
    }
    if (templateSheet->backgroundColorMode() == 1) {
        const QColor colour = templateSheet->backgroundColor(DataTypes::FullPage);
        sheet->setBackgroundColor(DataTypes::FullPage, colour, false);
        sheet->setOriginalBackgroundColor(DataTypes::FullPage, colour);
        sheet->setUseOwnBackgroundColor(DataTypes::FullPage);
    } else {
        for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage}) {
            const QColor colour = templateSheet->backgroundColor(position);
            sheet->setBackgroundColor(position, colour, false);
            sheet->setOriginalBackgroundColor(position, colour);
            sheet->setUseOwnBackgroundColor(position);
        }
    }
    if (type == ThemePack::CoverLayout && qobject_cast<CoverSheet*>(templateSheet) && qobject_cast<CoverSheet*>(sheet)) {
        SpineBackgroundColorStyle* target = spineBackground(sheet);
        SpineBackgroundColorStyle* source = spineBackground(templateSheet);
        if (target && source)
            target->setColor(source->color());
    }
}
