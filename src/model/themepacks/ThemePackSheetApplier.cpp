/*
 * Chooses, for a sheet of the target project, the layout from a theme pack project that suits it
 * best, either for a set of photos or for the boxes the sheet already has. Construction sorts the
 * theme pack's sheets by layout kind; combinationList turns these lists into candidates of one or
 * two layout sheets and caches them per sheet type. Filling scores candidates by how photo and box
 * orientations match, exchanging compares box counts, and auto layout builds its own candidates
 * straight from the lists. A filter by element id therefore has to run before the first fill or
 * exchange choice. The applier owns the combinations, so pointers to them must not outlive it.
 */
#include "model/themepacks/ThemePackSheetApplier.h"

#include "model/themepacks/AutoFillSettings.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "sources/AssetInformationList.h"

#include <QDebug>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool isOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Products whose candidates are whole-sheet layouts whatever the target sheet: the single
// sheets of wall pictures and cups too, which a half-page layout would leave half empty.
bool takesFullSheetCandidates(int productType)
{
    return isOneOf(productType, {Product::Flyer, Product::PhotoCard, Product::PhotoPrint, Product::PhotoPrintWood,
                                 Product::PhotoStrip, Product::AdventCalendar, Product::Canvas, Product::Poster,
                                 Product::Acryl, Product::AluDibond, Product::Forex, Product::Gallery,
                                 Product::Cup});
}

// Products that may always take layouts with text boxes.
bool allowsTextLayouts(int productType)
{
    return isOneOf(productType,
                   {Product::Flyer, Product::PhotoCard, Product::PhotoPrint, Product::PhotoPrintWood, Product::PhotoStrip});
}

bool isCalendarProduct(int productType)
{
    return isOneOf(productType, {Product::Calendar, Product::MonthlyPlannerCalendar, Product::DeskCalendar,
                                 Product::FamilyPlannerCalendar, Product::StyleCalendar});
}

// The first n photos of the list, classed into the value's counts.
void countAssets(ThemePackSheetApplier::FillSortValue* value, const AssetInformationList& assets, int n,
                 bool skipTexts)
{
    int counted = 0;
    for (const AssetInformation& asset : assets) {
        if (counted >= n)
            break;
        // Skipped texts do not use up n. With skipTexts false a text entry is classed by its
        // aspect ratio and counted like a photo.
        if (skipTexts && asset.type() == AssetInformation::Text)
            continue;
        switch (ThemePackSheetApplier::orientationOfAsset(asset.aspectRatio())) {
        case ThemePackSheetApplier::Square:
            ++value->squareAssets;
            break;
        case ThemePackSheetApplier::Portrait:
            ++value->portraitAssets;
            break;
        case ThemePackSheetApplier::Landscape:
            ++value->landscapeAssets;
            break;
        }
        ++counted;
    }
}

// Moves min(photos, slotCount) from both and adds it to the matched sum.
void match(int& photos, int& slotCount, int& matched)
{
    // Both counts shrink, so a photo or box matched in one call is gone for the next: 3 photos and
    // 2 boxes add 2 to matched and leave 1 photo and 0 boxes.
    const int m = std::min(photos, slotCount);
    photos -= m;
    slotCount -= m;
    matched += m;
}

} // namespace

// --- Records --------------------------------------------------------------------------------

ThemePackSheetApplier::SheetCombination::SheetCombination(Sheet* sheet, bool isCover)
    : isPair(false)
    , sheet(sheet)
    , isCover(isCover)
{
    setup();
}

ThemePackSheetApplier::SheetCombination::SheetCombination(Sheet* sheet, Sheet* secondSheet, bool isCover)
    : isPair(true)
    , sheet(sheet)
    , secondSheet(secondSheet)
    , isCover(isCover)
{
    setup();
}

void ThemePackSheetApplier::SheetCombination::setup()
{
    // The counts are a snapshot of the sheets at this moment; boxes added to a layout later do not
    // show until setup runs again. Resetting first keeps a second run from adding up.
    portraitSlots = landscapeSlots = squareSlots = textSlots = 0;
    QList<Sheet*> sheets{sheet};
    if (isPair)
        sheets.append(secondSheet);
    for (Sheet* each : sheets) {
        // A null sheet adds no slots. A pair made of the same sheet twice counts its boxes twice,
        // as both halves get filled.
        if (!each)
            continue;
        textSlots += textBoxes(each).size();
        for (ImageItem* box : imageBoxes(each)) {
            switch (orientationOfBox(box->size())) {
            case Square:
                ++squareSlots;
                break;
            case Landscape:
                ++landscapeSlots;
                break;
            case Portrait:
                ++portraitSlots;
                break;
            }
        }
    }
}

ThemePackSheetApplier::SheetInfo::SheetInfo(Sheet* sheet)
    : sheet(sheet)
{
    if (!sheet)
        return;
    textItems = textBoxes(sheet);
    QList<ImageItem*> boxes = imageBoxes(sheet);
    // Sorting before the split leaves each of the three orientation lists in aspect ratio order,
    // with equal ratios in the order of the sheet.
    std::stable_sort(boxes.begin(), boxes.end(), Item::aspectRatioSorter);
    for (ImageItem* box : boxes) {
        if (!box->imageManager())
            qDebug() << "oh oh";
        switch (orientationOfBox(box->size())) {
        case Square:
            squareItems.append(box);
            break;
        case Landscape:
            landscapeItems.append(box);
            break;
        case Portrait:
            portraitItems.append(box);
            break;
        }
    }
}

ThemePackSheetApplier::FillSortValue::FillSortValue(SheetCombination* combination)
    : combination(combination)
{
}

// Rates how well the counted photos suit the boxes of the combination, from 0 to 1 as long as no
// more photos are counted than there are boxes. The counts must be set before the call, and the
// result has to stay fixed while values are being sorted.
void ThemePackSheetApplier::FillSortValue::calculate()
{
    const int assets = portraitAssets + landscapeAssets + squareAssets;
    const int slotCount = combination ? combination->imageSlots() : 0;
    // Without slotCount there is nothing to match; 0 keeps the ordering strict.
    if (slotCount <= 0) {
        ratio = 0.0;
        score = 0.0;
        return;
    }
    ratio = double(assets) / double(slotCount);
    if (ratio <= 0.0) {
        // With boxes but no photos every layout suits equally well, so a random score from 0.00 to
        // 0.99 varies the choice. It is drawn once per value here and not in the comparison, which
        // would otherwise contradict itself during a sort.
        score = double(std::rand() % 100) / 100.0;
        return;
    }
    // The matching uses up its counts, so it works on copies.
    int portrait = portraitAssets;
    int landscape = landscapeAssets;
    int square = squareAssets;
    int portraitBoxes = combination->portraitSlots;
    int landscapeBoxes = combination->landscapeSlots;
    int squareBoxes = combination->squareSlots;
    int exact = 0;
    int near = 0;
    int far = 0;
    // Exact matches have to come first, then those with a square on one side, then portrait
    // against landscape; in another order a poor match could take the box that an exact one needs.
    match(landscape, landscapeBoxes, exact);
    match(square, squareBoxes, exact);
    match(portrait, portraitBoxes, exact);
    match(landscape, squareBoxes, near);
    match(portrait, squareBoxes, near);
    match(square, landscapeBoxes, near);
    match(square, portraitBoxes, near);
    match(landscape, portraitBoxes, far);
    match(portrait, landscapeBoxes, far);
    // The divisor is above zero, since a ratio of 0 has returned already. Two landscape photos and
    // one portrait on one landscape and two square boxes give 1 exact and 2 near matches: (1 + 0.8
    // * 2) / 3, about 0.87.
    score = (exact + 0.8 * near + 0.6 * far) / double(assets);
}

bool ThemePackSheetApplier::FillSortValue::bestCombinationSorter(const FillSortValue* first,
                                                                 const FillSortValue* second)
{
    // The comparison is strict, as std::stable_sort requires; equal scores keep the order of the
    // candidates.
    return first->score > second->score;
}

ThemePackSheetApplier::ExchangeSortValue::ExchangeSortValue(SheetCombination* combination, SheetInfo* sheetInfo)
    : combination(combination)
    , sheetInfo(sheetInfo)
{
}

void ThemePackSheetApplier::ExchangeSortValue::calculate()
{
    imageDifference = sheetInfo->imageItemCount() - combination->imageSlots();
    textDifference = sheetInfo->textItems.size() - combination->textSlots;
    fits = imageDifference + textDifference == 0;
}

bool ThemePackSheetApplier::ExchangeSortValue::bestCombinationSorter(const ExchangeSortValue* first,
                                                                     const ExchangeSortValue* second)
{
    return first->fits && !second->fits;
}

// --- Typed sheet lists ----------------------------------------------------------------------

ThemePackSheetApplier::ThemePackSheetApplier(Project* themePackProject, Project* project)
    : mTargetProject(project)
    , mThemePackProject(themePackProject)
{
    // Only the theme pack project is read here. The target project is asked later, for its product
    // type and for the position of a sheet.
    setupSheetLists();
}

ThemePackSheetApplier::~ThemePackSheetApplier()
{
    // Frees the combinations of all sheet types. Each cache entry holds objects of its own, even
    // where two types use the same layout sheets, so none is deleted twice.
    for (const QList<SheetCombination*>& combinations : std::as_const(mCombinationCache))
        qDeleteAll(combinations);
}

ThemePackSheetApplier::TypedSheetHash ThemePackSheetApplier::createTypedSheets(Project* project)
{
    if (!project)
        return {};
    return createTypedSheets(project->sheets(), project->product());
}

ThemePackSheetApplier::TypedSheetHash ThemePackSheetApplier::createTypedSheets(const SheetList& sheets,
                                                                               Product* product)
{
    // Without a product the sheets are sorted by their type and class alone.
    const int pt = product ? product->productType() : Product::Unknown;
    TypedSheetHash hash;
    for (Sheet* sheet : sheets) {
        if (!sheet)
            continue;
        // Cover types are settled before class and product are looked at, so a cover never ends up
        // among the full-sheet layouts.
        switch (sheet->type()) {
        case Sheet::CoverSheet:
        case Sheet::CalenderCover:
        case Sheet::FirstAndLast:
            hash[ThemePack::CoverLayout].append(sheet);
            continue;
        case Sheet::BackCoverSheet:
            hash[ThemePack::BackCoverLayout].append(sheet);
            continue;
        case Sheet::SingleCoverSheet:
            // A single cover can serve on either side and goes into both lists. Pairing them later
            // also yields a sheet paired with itself: two such covers give four pairs.
            hash[ThemePack::CoverLeftLayout].append(sheet);
            hash[ThemePack::CoverRightLayout].append(sheet);
            continue;
        default:
            break;
        }
        // This test has to precede the full-sheet test below, which for products such as Flyer
        // accepts a sheet of any class and would let first-page leaves in.
        if (qobject_cast<BookEndLeafSheet*>(sheet)) {
            // End leaves serve as single pages only as last pages; first-page leaves are not layouts.
            if (sheet->type() == Sheet::LastPage) {
                hash[ThemePack::LeftPageLayout].append(sheet);
                hash[ThemePack::RightPageLayout].append(sheet);
            }
            continue;
        }
        if ((pt == Product::Wired || pt == Product::Booklet) && sheet->type() == Sheet::LastPage) {
            hash[ThemePack::LeftPageLayout].append(sheet);
            hash[ThemePack::RightPageLayout].append(sheet);
            continue;
        }
        if (qobject_cast<CalendarPageSheet*>(sheet) || qobject_cast<DoublePageSheet*>(sheet)
            || takesFullSheetCandidates(pt)) {
            hash[ThemePack::FullSheetLayout].append(sheet);
            continue;
        }
        qDebug() << "static ThemePackSheetApplier::TypedSheetHash ThemePackSheetApplier::createTypedSheets(const "
                    "SheetList &, Product *)"
                 << "don't know how to use sheet for autofill or ThemePack switching" << sheet->debug();
    }
    return hash;
}

void ThemePackSheetApplier::setupSheetLists()
{
    if (!mThemePackProject)
        return;
    mTypedSheets = createTypedSheets(mThemePackProject);
    // Left pages stand for right ones as well, because createTypedSheets puts the same sheets into
    // both lists.
    for (ThemePack::ThemePackElementType kind : {ThemePack::LeftPageLayout, ThemePack::FullSheetLayout}) {
        for (Sheet* sheet : mTypedSheets.value(kind)) {
            int count = imageBoxes(sheet).size();
            // A whole-sheet layout spans two pages.
            if (kind == ThemePack::FullSheetLayout)
                count = int(count * 0.5);
            if (count > 0 && count > mMaxImagesPerPage)
                mMaxImagesPerPage = count;
        }
    }
}

void ThemePackSheetApplier::filterSheetsByThemePackElementId(const QString& id)
{
#ifndef QT_NO_DEBUG
    if (!mCombinationCache.isEmpty())
        qWarning() << "ThemePackSheetApplier: filtering after the first choice does not change the candidates";
#endif
    // The lists are narrowed in place and may end up empty. Candidates already cached per sheet
    // type stay as they are, while the auto layout functions read these lists on each call and
    // follow a later filter.
    for (auto it = mTypedSheets.begin(); it != mTypedSheets.end(); ++it) {
        QList<Sheet*> kept;
        for (Sheet* sheet : std::as_const(it.value())) {
            if (sheet->themePackElementId() == id)
                kept.append(sheet);
        }
        it.value() = kept;
    }
}

QList<ImageItem*> ThemePackSheetApplier::imageBoxes(const Sheet* sheet)
{
    if (!sheet)
        return {};
    return sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem"));
}

QList<TextItem*> ThemePackSheetApplier::textBoxes(const Sheet* sheet)
{
    if (!sheet)
        return {};
    return sheet->itemsOfType<TextItem>(QStringLiteral("TextItem"));
}

ThemePackSheetApplier::BoxOrientation ThemePackSheetApplier::orientationOfBox(const QSizeF& size)
{
    // Boxes count as square within a tolerance, both limits included: 110 x 100 gives 1.1 and is
    // square, 130 x 100 gives 1.3 and is landscape, 70 x 100 gives 0.7 and is portrait.
    const double ratio = size.width() / size.height();
    if (ratio >= 0.8 && ratio <= 1.2)
        return Square;
    if (ratio > 1.0)
        return Landscape;
    return Portrait;
}

ThemePackSheetApplier::BoxOrientation ThemePackSheetApplier::orientationOfAsset(double aspectRatio)
{
    // Photos get practically no tolerance, unlike boxes. A photo of ratio 1.1 is landscape
    // although a box of that shape is square, so the two meet as a near match and not as an exact
    // one.
    if (qFuzzyCompare(aspectRatio, 1.0))
        return Square;
    return aspectRatio <= 1.0 ? Portrait : Landscape;
}

int ThemePackSheetApplier::productType() const
{
    if (!mTargetProject || !mTargetProject->product())
        return Product::Unknown;
    return mTargetProject->product()->productType();
}

// --- Choice -----------------------------------------------------------------------------------

QList<ThemePackSheetApplier::SheetCombination*> ThemePackSheetApplier::combinationList(Sheet::Type type) const
{
    // The sheet type is the whole key. Product type and typed sheets enter when a type is first
    // asked for and are not looked at again for it.
    const auto cached = mCombinationCache.constFind(type);
    if (cached != mCombinationCache.constEnd())
        return cached.value();

    // The list is filled inside the cache entry itself, so an empty result is cached too,
    // including that of the early return for certain covers below.
    QList<SheetCombination*>& list = mCombinationCache[type];
    const int pt = productType();
    if (type == Sheet::CoverSheet
        && isOneOf(pt, {Product::MaterialCoverBook, Product::RealPhotoPlus, Product::FlatBookPlus}))
        return list;

    // Photo cards and advent calendars may take layouts without image boxes.
    const bool withoutImages = pt == Product::PhotoCard || pt == Product::AdventCalendar;
    auto hasImages = [withoutImages](Sheet* sheet) { return withoutImages || !imageBoxes(sheet).isEmpty(); };
    // Builds every combination of the two lists, so 3 left and 4 right layouts give 12 candidates.
    // Both halves must pass the image test on their own.
    auto addPairs = [&](ThemePack::ThemePackElementType left, ThemePack::ThemePackElementType right, bool isCover) {
        for (Sheet* a : mTypedSheets.value(left)) {
            if (!hasImages(a))
                continue;
            for (Sheet* b : mTypedSheets.value(right)) {
                if (hasImages(b))
                    list.append(new SheetCombination(a, b, isCover));
            }
        }
    };
    auto addSingles = [&](ThemePack::ThemePackElementType kind, bool isCover) {
        for (Sheet* sheet : mTypedSheets.value(kind)) {
            if (hasImages(sheet))
                list.append(new SheetCombination(sheet, isCover));
        }
    };

    switch (type) {
    case Sheet::CoverSheet:
    case Sheet::CalenderCover:
    case Sheet::FirstAndLast:
        // The order of the candidates matters: equal scores are settled by it and cycling walks
        // through it. Pairs come before single sheets here and for double pages.
        addPairs(ThemePack::CoverLeftLayout, ThemePack::CoverRightLayout, true);
        addSingles(ThemePack::CoverLayout, true);
        return list;
    case Sheet::BackCoverSheet:
        addSingles(ThemePack::BackCoverLayout, true);
        return list;
    default:
        break;
    }
    // Covers have returned by now, so products that take full sheets still get cover layouts for
    // their covers. For the other sheets this check overrides the choice by sheet type below.
    if (takesFullSheetCandidates(pt)) {
        addSingles(ThemePack::FullSheetLayout, false);
        return list;
    }
    switch (type) {
    case Sheet::DoublePage:
        addPairs(ThemePack::LeftPageLayout, ThemePack::RightPageLayout, false);
        addSingles(ThemePack::FullSheetLayout, false);
        break;
    // A last page is filled from the left layouts; sheet types without a case of their own take
    // the right ones.
    case Sheet::LastPage:
        addSingles(ThemePack::LeftPageLayout, false);
        break;
    case Sheet::CalenderPage:
        addSingles(ThemePack::FullSheetLayout, false);
        break;
    default:
        addSingles(ThemePack::RightPageLayout, false);
        break;
    }
    return list;
}

// Picks the layout for filling a sheet with photos, or null when no candidate is left. Cycling
// goes by the position of the sheet alone; otherwise candidates are admitted by the settings,
// scored, and sorted. The result belongs to the cache and must not be deleted.
ThemePackSheetApplier::SheetCombination* ThemePackSheetApplier::findBestCombination(
    Sheet* sheet, const AssetInformationList& assets, const AutoFillSettings& settings) const
{
    if (!sheet)
        return nullptr;
    const QList<SheetCombination*> candidates = combinationList(sheet->type());
    if (candidates.isEmpty())
        return nullptr;
    const int pt = productType();

    // Looking at the first candidate is enough, as all candidates of one sheet type share the same
    // isCover value.
    if (settings.cycleLayouts && !candidates.first()->isCover && !isCalendarProduct(pt)) {
        // With 5 candidates the sheet at index 7 gets position 7 % 5 = 2. A sheet that is not in
        // the project, or a fixed position beyond the end of the list, falls back to the first
        // candidate.
        const int index = mTargetProject ? int(mTargetProject->sheets().indexOf(sheet)) : -1;
        int position = 0;
        if (pt == Product::CardFolded)
            position = 0;
        else if (pt == Product::PhotoCard && index == 1)
            position = 3;
        else if (index >= 0)
            position = index % int(candidates.size());
        if (index < 0 || position >= candidates.size())
            position = 0;
        return candidates.at(position);
    }

    const int photos = int(assets.size());
    std::vector<std::unique_ptr<FillSortValue>> values;
    // Candidates the wish per page turned away that would still take photos without an empty box.
    QList<SheetCombination*> standIns;
    bool admittedFits = false;
    for (SheetCombination* candidate : candidates) {
        const int slotCount = candidate->imageSlots();
        bool admitted = false;
        bool textSkipped = false;
        // Covers and a lone candidate skip the rules on text and image count, since there is
        // either no fill to plan or no choice to make.
        if (candidate->isCover || candidates.size() < 2) {
            admitted = true;
        } else if (candidate->textSlots > 0 && !settings.allowTextLayouts && !allowsTextLayouts(pt)) {
            textSkipped = true;
        } else if (settings.imageCount != -1.0 && (sheet->type() == Sheet::DoublePage || settings.imageCount <= 4.0)) {
            // An imageCount of -1 means no exact wish. A wish above 4 binds double pages only:
            // with 6, a single page goes by the rule per page below.
            admitted = double(slotCount) == settings.imageCount;
        } else {
            const double n = settings.useAssetCount ? double(assets.size())
                                                    : std::min(settings.imagesPerPage, double(mMaxImagesPerPage));
            // The wish is a lower limit for the boxes of the whole sheet: 2 images per page on a
            // sheet with a page count of 2 admit layouts with 4 boxes or more. Capping the wish at
            // mMaxImagesPerPage keeps it within what the theme pack's pages offer.
            admitted = slotCount != 0 && n * sheet->pageCount() <= slotCount;
        }
        if (!admitted) {
            if (!textSkipped && slotCount > 0 && slotCount <= photos)
                standIns.append(candidate);
            continue;
        }
        admittedFits = admittedFits || (slotCount > 0 && slotCount <= photos);
        auto value = std::make_unique<FillSortValue>(candidate);
        countAssets(value.get(), assets, std::min(int(assets.size()), slotCount), false);
        value->calculate();
        values.push_back(std::move(value));
    }
    // Short of photos, a sheet that others follow takes the largest layout it can fill rather
    // than one that keeps empty boxes; so does a last sheet that no layout takes all photos on.
    // An exact wish keeps its rule.
    const bool useStandIns = photos > 0 && !admittedFits && !standIns.isEmpty() && settings.imageCount == -1.0
                             && (!settings.useAssetCount || values.empty());
    // With 3 photos, a wish for 4 boxes and layouts of 2, 3 and 4 boxes, only the last is admitted
    // and it would keep one box empty. The other two join in, and the sort below puts the one with
    // 3 boxes first.
    if (useStandIns) {
        for (SheetCombination* candidate : std::as_const(standIns)) {
            auto value = std::make_unique<FillSortValue>(candidate);
            countAssets(value.get(), assets, candidate->imageSlots(), false);
            value->calculate();
            values.push_back(std::move(value));
        }
    }
    if (values.empty())
        return nullptr;
    // The score sees only the photos a candidate takes: one with more boxes than photos are left
    // would keep some empty, so it comes after those that take no more than there are.
    const auto leavesEmpty = [photos](const FillSortValue* value) {
        // Without photos this holds for no layout, which leaves the choice to the random scores.
        return photos > 0 && value->combination->imageSlots() > photos;
    };
    std::stable_sort(values.begin(), values.end(),
                     [&](const std::unique_ptr<FillSortValue>& first, const std::unique_ptr<FillSortValue>& second) {
                         const bool firstEmpty = leavesEmpty(first.get());
                         const bool secondEmpty = leavesEmpty(second.get());
                         if (firstEmpty != secondEmpty)
                             return secondEmpty;
                         if (firstEmpty && first->combination->imageSlots() != second->combination->imageSlots())
                             return first->combination->imageSlots() < second->combination->imageSlots();
                         if (useStandIns && first->combination->imageSlots() != second->combination->imageSlots())
                             return first->combination->imageSlots() > second->combination->imageSlots();
                         return FillSortValue::bestCombinationSorter(first.get(), second.get());
                     });
    return values.front()->combination;
}

// Gives the highest number of image boxes a fill may use on this sheet type under the text
// setting, or 0 if no candidate qualifies.
int ThemePackSheetApplier::largestLayout(Sheet::Type type, const AutoFillSettings& settings) const
{
    const int pt = productType();
    int largest = 0;
    for (const SheetCombination* candidate : combinationList(type)) {
        // Covers take no photos of a fill.
        if (candidate->isCover
            || (candidate->textSlots > 0 && !settings.allowTextLayouts && !allowsTextLayouts(pt)))
            continue;
        largest = std::max(largest, candidate->imageSlots());
    }
    return largest;
}

// Lists the single-sheet layouts of one kind whose text and image boxes equal the counts in the
// assets exactly, best orientation match first. The caller has to delete the returned values, but
// not the combinations they point to.
QList<ThemePackSheetApplier::FillSortValue*> ThemePackSheetApplier::allCombinationsForAutoLayout(
    const AssetInformationList& assets, ThemePack::ThemePackElementType type) const
{
    QList<FillSortValue*> values;
    for (Sheet* sheet : mTypedSheets.value(type)) {
        auto candidate = std::make_unique<SheetCombination>(sheet, false);
        if (candidate->textSlots != assets.textCount() || candidate->imageSlots() != assets.imageCount())
            continue;
        auto* value = new FillSortValue(candidate.get());
        // Texts are skipped here because they go into text boxes and must not take the place of a
        // photo in the orientation match.
        countAssets(value, assets, candidate->imageSlots(), true);
        value->calculate();
        values.append(value);
        // Moving the pointer leaves the combination at its address, so value->combination stays
        // valid and outlives the value.
        mAutoLayoutCombinations.push_back(std::move(candidate));
    }
    std::stable_sort(values.begin(), values.end(), FillSortValue::bestCombinationSorter);
    return values;
}

ThemePackSheetApplier::SheetCombination* ThemePackSheetApplier::findBestCombinationForAutoLayout(
    Sheet* sheet, const AssetInformationList& assets, ThemePack::ThemePackElementType type) const
{
    Q_UNUSED(sheet)
    const QList<FillSortValue*> values = allCombinationsForAutoLayout(assets, type);
    // The combination is read out before the values are deleted; it is held by
    // mAutoLayoutCombinations and survives them.
    SheetCombination* best = values.isEmpty() ? nullptr : values.first()->combination;
    qDeleteAll(values);
    return best;
}

// Returns the layout sheets themselves, best match first, and an empty list when no layout has
// exactly the right boxes.
QList<Sheet*> ThemePackSheetApplier::sortedTypedSheets(const AssetInformationList& assets,
                                                       ThemePack::ThemePackElementType type)
{
    const QList<FillSortValue*> values = allCombinationsForAutoLayout(assets, type);
    QList<Sheet*> sheets;
    for (const FillSortValue* value : values)
        sheets.append(value->combination->sheet);
    qDeleteAll(values);
    return sheets;
}

ThemePackSheetApplier::SheetCombination* ThemePackSheetApplier::findBestCombinationForExchange(SheetInfo* info) const
{
    if (!info || !info->sheet)
        return nullptr;
    std::vector<std::unique_ptr<ExchangeSortValue>> values;
    for (SheetCombination* candidate : combinationList(info->sheet->type())) {
        auto value = std::make_unique<ExchangeSortValue>(candidate, info);
        value->calculate();
        values.push_back(std::move(value));
    }
    if (values.empty())
        return nullptr;
    // The comparison knows only fitting and not fitting, and the stable sort keeps the candidate
    // order within both groups. The first fitting candidate wins, and if none fits, the first
    // candidate of all.
    std::stable_sort(values.begin(), values.end(),
                     [](const std::unique_ptr<ExchangeSortValue>& first,
                        const std::unique_ptr<ExchangeSortValue>& second) {
                         return ExchangeSortValue::bestCombinationSorter(first.get(), second.get());
                     });
    return values.front()->combination;
}

ThemePackSheetApplier::SheetCombination* ThemePackSheetApplier::combinationForExchange(SheetInfo* info,
                                                                                       bool keepLayout) const
{
    if (!info || !info->sheet)
        return nullptr;
    if (!keepLayout)
        return findBestCombinationForExchange(info);
    const QList<SheetCombination*> candidates = combinationList(info->sheet->type());
    // With keepLayout the box counts are not compared. The first candidate with a text box is
    // taken, on a double page only if it is a pair; failing that, the first candidate.
    for (SheetCombination* candidate : candidates) {
        if (candidate->textSlots > 0 && (info->sheet->type() != Sheet::DoublePage || candidate->isPair))
            return candidate;
    }
    return candidates.isEmpty() ? nullptr : candidates.first();
}

void ThemePackSheetApplier::exchange(Sheet* sheet, bool keepLayout)
{
    if (!sheet)
        return;
    // The info lives on the stack and is valid only during this call. Without a candidate for its
    // type the sheet stays unchanged.
    SheetInfo info(sheet);
    if (SheetCombination* candidate = combinationForExchange(&info, keepLayout))
        exchangeLayout(&info, candidate, keepLayout);
}

namespace {

ThemePackSheetApplier::Factory& applierFactory()
{
    // A local static is built on first use, so setFactory can be called even while other static
    // objects are still being initialised.
    static ThemePackSheetApplier::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ThemePackSheetApplier> ThemePackSheetApplier::create(Project* templateProject, Project* project)
{
    // An empty factory means the plain applier. The returned raw pointer passes into the
    // unique_ptr, so a factory must hand over a new object, and it must not call create itself,
    // which would call it again without end.
    if (const Factory& factory = applierFactory())
        return std::unique_ptr<ThemePackSheetApplier>(factory(templateProject, project));
    return std::make_unique<ThemePackSheetApplier>(templateProject, project);
}

void ThemePackSheetApplier::setFactory(Factory factory)
{
    // Affects later calls of create only; setting an empty factory brings the plain applier back.
    applierFactory() = std::move(factory);
}
