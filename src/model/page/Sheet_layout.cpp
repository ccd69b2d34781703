// Which items belong to which layout area of a sheet, and the calls that lay areas out.

#include "model/page/Sheet.h"

#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/ItemGroup.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "sources/AssetInformationList.h"

#include <QDebug>
#include <QTransform>

#include <memory>

namespace {

DataTypes::BackgroundPosition pageAreaOf(int type)
{
    switch (type) {
    case ThemePack::LeftPageLayout:
    case ThemePack::CoverLeftLayout:
        return DataTypes::LeftPage;
    case ThemePack::RightPageLayout:
    case ThemePack::CoverRightLayout:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

// The item's turned box on the sheet; a group member is placed by the group's position too.
QRectF turnedBox(const Item* item)
{
    QPointF pos = item->pos();
    if (const auto* group = qobject_cast<const ItemGroup*>(item->parentItem()))
        pos += group->pos();
    // The calls act on a point in reverse order: the box is first turned about its own top-left
    // corner, then moved to pos. A 100 x 50 item at (200, 100) turned by 90 degrees covers x 150
    // to 200 and y 100 to 200. With the two calls swapped, the position itself would swing round
    // the sheet's origin.
    QTransform turn;
    turn.translate(pos.x(), pos.y());
    turn.rotate(item->rotation());
    return turn.mapRect(QRectF(QPointF(0.0, 0.0), item->size()));
}

bool isPageAreaType(int type)
{
    return type == ThemePack::LeftPageLayout || type == ThemePack::RightPageLayout
        || type == ThemePack::CoverLeftLayout || type == ThemePack::CoverRightLayout;
}

} // namespace

// The order matters: themepackTypeForItem returns the first area that matches, and applyAutoLayout
// works through the areas in this order.
QList<int> Sheet::possibleAutoLayoutTypes() const
{
    switch (type()) {
    case CoverSheet:
    case SingleCoverSheet:
        return {ThemePack::CoverLeftLayout, ThemePack::CoverRightLayout};
    case FirstPage:
        return {ThemePack::RightPageLayout};
    case DoublePage:
    case FirstAndLast:
        return {ThemePack::RightPageLayout, ThemePack::LeftPageLayout};
    case LastPage:
        return {ThemePack::LeftPageLayout};
    case BackCoverSheet:
        return {ThemePack::BackCoverLayout};
    case CalenderCover:
    case CalenderPage:
    case Canvas:
    case Poster:
    case Acryl:
        return {ThemePack::FullSheetLayout};
    }
    // An empty list lets applyAutoLayout() succeed without touching anything and makes
    // themepackTypeForItem answer FullSheetLayout.
    return {};
}

QList<Item*> Sheet::listForThemepackPage(int type, const QString& className) const
{
    const QRectF area = backgroundRect(pageAreaOf(type));
    const int areaLeft = int(area.left());
    const int areaRight = int(area.left() + area.width());
    QList<Item*> found;
    for (Item* item : itemsOfType<Item>(className)) {
        const QRectF box = turnedBox(item);
        const int left = int(box.left());
        const int right = int(box.left() + box.width());
        // With pages at 0 to 100 and 100 to 200, a box from 80 to 130 has half = 25: 20 units
        // reach into the left page and 30 into the right, so only the right page lists it. A box
        // from 75 to 125 has 25 on each side and is listed for both.
        const int half = int(box.width() / 2.0);
        // Only the horizontal extent counts: at least half the width lies over the page.
        if (areaRight - left >= half && right - areaLeft >= half && areaLeft <= right && left <= areaRight)
            found.append(item);
    }
    return found;
}

int Sheet::themepackTypeForItem(Item* item) const
{
    const QList<int> types = possibleAutoLayoutTypes();
    if (types.size() == 1)
        return types.first();
    // An item centred on the fold matches both pages and goes to the candidate listed first: the
    // right page on a double page, the left one on a cover.
    for (int candidate : types) {
        if (listForThemepackPage(candidate, QString()).contains(item))
            return candidate;
    }
    return ThemePack::FullSheetLayout;
}

// Cover areas answer FullPage here, although pageAreaOf gives them a side for measuring.
DataTypes::BackgroundPosition Sheet::backgroundPosForItem(Item* item) const
{
    switch (themepackTypeForItem(item)) {
    case ThemePack::LeftPageLayout:
        return DataTypes::LeftPage;
    case ThemePack::RightPageLayout:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

// Photos come before texts. An item centred on the fold can turn up in the assets of both pages.
AssetInformationList Sheet::assetsForThemePackType(int type)
{
    AssetInformationList assets;
    for (Item* item : listForThemepackPage(type, QStringLiteral("ImageItem"))) {
        if (auto* image = qobject_cast<ImageItem*>(item))
            assets.appendAsset(AssetInformation(image));
    }
    for (Item* item : listForThemepackPage(type, QStringLiteral("TextItem"))) {
        if (auto* text = qobject_cast<TextItem*>(item))
            assets.appendAsset(AssetInformation(text));
    }
    return assets;
}

void Sheet::destroyAllGroupsForThemepackType(int type)
{
    // Groups are gathered first and dissolved afterwards, because the search reads each item's
    // parent. The contains check keeps a group with several members from being destroyed twice.
    // One member on the area is enough for its whole group to go, members on the other page
    // included.
    QList<ItemGroup*> groups;
    for (Item* item : listForThemepackPage(type, QString())) {
        auto* group = qobject_cast<ItemGroup*>(item->parentItem());
        if (group && !groups.contains(group))
            groups.append(group);
    }
    for (ItemGroup* group : std::as_const(groups)) {
        // The members' places are computed from the model, which is where any scene draws them.
        lockUndoStack();
        ItemGroup::destroyGroup(group, nullptr);
        unlockUndoStack();
    }
}

// The caller owns the returned applier and must expect nullptr, both for a sheet without a project
// and for a product without a master theme pack project.
ThemePackSheetApplier* Sheet::createThemePackApplier() const
{
    Project* owner = project();
    if (!owner)
        return nullptr;
    Product* product = owner->product();
    Project* master = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    if (!master) {
        qInfo().noquote() << QStringLiteral("Creating sheet Applier for product failed ")
                                 + (product ? product->productId() : QString());
        return nullptr;
    }
    return new ThemePackSheetApplier(master, owner);
}

bool Sheet::applyLayout(Sheet* layoutSheet, int type, bool keepItemStyles, bool useTemplateStyle)
{
    // Without an applier the user's groups stay as they are.
    std::unique_ptr<ThemePackSheetApplier> applier(createThemePackApplier());
    if (!applier) {
        qInfo() << "Creating sheet Applier for product failed Sheet::applyLayout";
        return false;
    }
    // One undo step brings back the boxes and photos the layout removed.
    beginMacro(tr("Layout applied"));
    destroyAllGroupsForThemepackType(type);
    applier->fillWithSheet(this, layoutSheet, ThemePack::ThemePackElementType(type), keepItemStyles,
                           useTemplateStyle);
    endMacro();
    // True means that an applier existed and was given the layout; fillWithSheet's outcome is not
    // looked at.
    return true;
}

bool Sheet::applyAutoLayout()
{
    // Each area gets its own macro, so a double page makes two, right then left. The first failure
    // ends the loop, and areas done before it keep their new layout.
    for (int type : possibleAutoLayoutTypes()) {
        if (!applyAutoLayout(type, AssetInformationList()))
            return false;
    }
    return true;
}

bool Sheet::applyAutoLayout(int type, AssetInformationList assets)
{
    std::unique_ptr<ThemePackSheetApplier> applier(createThemePackApplier());
    // Checked before beginMacro, so that a failure leaves no macro open and no group dissolved.
    if (!applier) {
        qInfo() << "Creating sheet Applier for product failed Sheet::applyAutoLayout";
        return false;
    }
    beginMacro(tr("Automatic layout"));
    destroyAllGroupsForThemepackType(type);
    AssetInformationList all = autoLayoutAssets(type, assets);
    // The sheet's own assets carry style copies made here: those no box took over are ours to delete.
    const QList<ItemStyle*> ownStyles = ThemePackSheetApplier::stylesOf(all).mid(assets.count());
    const bool laidOut = all.isEmpty() || applier->fillAutoLayout(this, ThemePack::ThemePackElementType(type), all);
    // This has to follow the fill, since only then is it settled which styles a box has taken
    // over.
    ThemePackSheetApplier::deleteUnplacedStyles(ownStyles);
    endMacro();
    return laidOut;
}

AssetInformationList Sheet::autoLayoutAssets(int type, const AssetInformationList& assets)
{
    // Given assets come first and the sheet's own after them; applyAutoLayout relies on this when
    // it skips assets.count() styles to find its own.
    AssetInformationList all = assets;
    const AssetInformationList own = assetsForThemePackType(type);
    for (int i = 0; i < own.count(); ++i)
        all.appendAsset(own.at(i));
    // One asset for an area that has none yet, such as the first photo on an empty front cover,
    // can grow to two here: the photo and a text. The check below writes this->type() because the
    // parameter hides the method.
    const bool single = own.isEmpty() && assets.count() == 1;
    // A lone photo on a calendar cover or a front cover is laid out with a title box.
    if (single && (this->type() == CalenderCover || (this->type() == CoverSheet && type == ThemePack::CoverRightLayout)))
        all.appendAsset(AssetInformation(AssetInformation::Text));
    return all;
}

void Sheet::removeItemsAndApplyAutoLayout(QList<Item*> items)
{
    items.removeAll(nullptr);
    if (items.isEmpty())
        return;
    const int first = themepackTypeForItem(items.first());
    bool photoOrText = false;
    bool otherArea = false;
    for (Item* item : std::as_const(items)) {
        Layer* layer = item->layer();
        if (!layer)
            continue;
        // Deleting a photo together with a sticker must still close the photo's gap.
        const QString name = item->className();
        if (name == QLatin1String("ImageItem") || name == QLatin1String("TextItem"))
            photoOrText = true;
        // The area is read before removeItem, because themepackTypeForItem looks for the item
        // among those on the sheet; afterwards a sheet with two areas would answer
        // FullSheetLayout.
        const int area = themepackTypeForItem(item);
        layer->removeItem(item);
        if (area != first)
            otherArea = true;
    }
    if (!photoOrText)
        return;
    // If everything removed lay on one side, only that side is laid out again: deleting a photo on
    // the left of a double page leaves the right page alone. Otherwise every area of the sheet is
    // done.
    if (!otherArea && isPageAreaType(first))
        applyAutoLayout(first, AssetInformationList());
    else
        applyAutoLayout();
}

QString Sheet::layoutName() const
{
    const Project* owner = project();
    const ThemePack* pack = owner ? owner->owningThemePack() : nullptr;
    if (!pack)
        return QString();
    if (pack->isLayoutThemePack())
        return themePackElementId();
    const Product* product = owner->product();
    if (product && (product->isPhotoPrint() || product->isPhotoStrip()))
        return product->localizedAttributeName(themePackElementId());
    return QString();
}

QList<int> Sheet::layoutButtons() const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return {};
    // The product is asked before the sheet type: a folded card gives {1} for whatever sheet, and
    // the flat products below never reach the second switch.
    switch (product->productType()) {
    case Product::CardFolded:
        return {1};
    case Product::SignatureFlat:
    case Product::CubeFlat:
        if (type() == BackCoverSheet || type() == CoverSheet)
            return {1, 4};
        return {1, 3, 5, 2, 0};
    default:
        break;
    }
    if (qobject_cast<const MaterialCoverSheet*>(this))
        return {};
    switch (type()) {
    case CoverSheet:
    case DoublePage:
    case FirstAndLast:
        return {1, 3, 5, 2, 0};
    case CalenderCover:
    case CalenderPage:
    case Canvas:
    case Poster:
    case Acryl:
        return {1, 4};
    case FirstPage:
        return {2, 5};
    case LastPage:
        return {0, 3};
    case BackCoverSheet:
    case SingleCoverSheet:
        break;
    }
    return {};
}

QString Sheet::sheetTypeDescription() const
{
    static const char* const kNames[] = {"CoverSheet",   "FirstPage",    "DoublePage", "LastPage",
                                         "CalenderCover", "CalenderPage", "FirstAndLast", "Canvas",
                                         "Poster",       "Acryl",        "BackCoverSheet", "SingleCoverSheet"};
    // The enum's value is the index, so kNames must be kept in the enum's order; a type beyond the
    // table gives a null string instead of a read past its end.
    const int index = int(type());
    if (index < 0 || index >= int(std::size(kNames)))
        return QString();
    return QLatin1String(kNames[index]);
}
