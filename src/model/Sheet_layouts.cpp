// The sheet's share of laying out: page areas of the layout kinds, the photos and texts of an
// area, and background images put in from a document.

#include "model/Sheet.h"

#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Project.h"
#include "model/TextItem.h"
#include "sources/AssetInformationList.h"

#include <QTransform>

#include <cmath>

namespace {

// Cover pages share the areas of the inner pages; a type that names no single side covers the full
// page.
DataTypes::BackgroundPosition areaOfType(ThemePack::ThemePackElementType type)
{
    switch (int(type)) {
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

} // namespace

// Collects the items of a class that lie at least half over the type's page area, judged by
// horizontal extent alone. An item centred on the border of two pages is found for both: with
// areas 0 to 100 and 100 to 200, a box from 80 to 120 has half 20 and reaches exactly 20 into
// each.
QList<Item*> Sheet::listForThemepackPage(ThemePack::ThemePackElementType type, const QString& className) const
{
    const QRectF area = backgroundRect(areaOfType(type));
    const int areaLeft = int(area.left());
    const int areaRight = int(area.left() + area.width());
    QList<Item*> found;
    for (Item* item : itemsOfType<Item>(className)) {
        QPointF pos = item->pos();
        // The position of a grouped item is relative to its group, so the group's position is
        // added to compare it with the page area.
        if (auto* group = qobject_cast<ItemGroup*>(item->parentItem()))
            pos += group->pos();
        // The item turns about its own top-left corner, so the turn is applied at the origin and
        // the position added afterwards. A 40 by 20 item at 90 degrees spans x from -20 to 0 and y
        // from 0 to 40 before it is moved.
        QTransform turn;
        turn.rotate(item->rotation());
        const QRectF box = turn.mapRect(QRectF(QPointF(0.0, 0.0), item->size())).translated(pos);
        // Edges are cut to whole units, as those of the area are, so fractions do not decide a
        // border case.
        const int left = int(box.left());
        const int right = int(box.left() + box.width());
        const int half = int(box.width() / 2.0);
        if (areaRight - left >= half && right - areaLeft >= half && areaLeft <= right && left <= areaRight)
            found.append(item);
    }
    return found;
}

// Lists the photos of the area first and its texts after them, each group in the order
// listForThemepackPage() finds it.
AssetInformationList Sheet::assetsForThemePackType(ThemePack::ThemePackElementType type) const
{
    AssetInformationList assets;
    for (Item* item : listForThemepackPage(type, QStringLiteral("ImageItem"))) {
        if (auto* box = qobject_cast<ImageItem*>(item))
            assets.appendAsset(AssetInformation(box));
    }
    for (Item* item : listForThemepackPage(type, QStringLiteral("TextItem"))) {
        if (auto* box = qobject_cast<TextItem*>(item))
            assets.appendAsset(AssetInformation(box));
    }
    return assets;
}

// Resolves the page side first, because the side decides which background item receives the image.
// The early returns leave the background items without a new image.
ImageItem* Sheet::applyBackgroundImage(const BackgroundApplyType& request)
{
    Project* owner = project();
    if (!owner)
        return nullptr;
    DataTypes::BackgroundPosition position = request.position;
    const int pt = owner->product() ? owner->product()->productType() : Product::Unknown;
    if (pt != Product::Wired && pt != Product::Booklet) {
        if ((position == DataTypes::LeftPage && mType == LastPage)
            || (position == DataTypes::RightPage && mType == FirstPage))
            position = DataTypes::FullPage;
    }
    BackgroundImageItem* item = backgroundItem(position);
    if (!item)
        return nullptr;
    // Rejects a request without a URL, an online photo id or a complete pair of image id and
    // source document.
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()
        && (request.imageId.isEmpty() || !request.sourceDocument))
        return nullptr;
    // The document is used only when both online sources are empty; after that the photo id goes
    // before the URL.
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()) {
        if (request.async)
            item->registerImageFromDocumentAsync(request.imageId, request.sourceDocument, false,
                                                 request.targetDocument);
        else
            item->registerImageFromDocument(request.imageId, request.sourceDocument, false, request.targetDocument);
    } else if (request.async) {
        if (!request.onlinePhotoId.isEmpty())
            item->registerImageFlickrIdAsync(request.onlinePhotoId);
        else
            item->registerImageUrlAsync(request.url, false, false);
    } else if (!request.onlinePhotoId.isEmpty()) {
        item->registerImageFlickrId(request.onlinePhotoId, false, false);
    } else {
        item->registerImageUrl(request.url, false, false);
    }
    return item;
}
