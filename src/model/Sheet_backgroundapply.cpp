// Background images that a layout or a drop puts into a sheet from a document, a URL or a
// photo service.

#include "model/Sheet.h"

#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Project.h"

// Picks the background item for the requested page, then hands it one image source. Returns null
// when the sheet has no project, no item for the position or no usable source.
ImageItem* Sheet::applyBackgroundImage(const BackgroundApplyType& request)
{
    Project* owner = project();
    if (!owner)
        return nullptr;
    DataTypes::BackgroundPosition position = request.position;
    const int pt = owner->product() ? owner->product()->productType() : Product::Unknown;
    // Outside Wired and Booklet products, LeftPage on a LastPage sheet and RightPage on a
    // FirstPage sheet are redirected to the full-page item.
    if (pt != Product::Wired && pt != Product::Booklet) {
        if ((position == DataTypes::LeftPage && mType == LastPage)
            || (position == DataTypes::RightPage && mType == FirstPage))
            position = DataTypes::FullPage;
    }
    BackgroundImageItem* item = backgroundItem(position);
    if (!item)
        return nullptr;
    // An image id counts as a source only together with the document it is looked up in.
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()
        && (request.imageId.isEmpty() || !request.sourceDocument))
        return nullptr;
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()) {
        if (request.async)
            item->registerImageFromDocumentAsync(request.imageId, request.sourceDocument, false,
                                                 request.targetDocument);
        else
            item->registerImageFromDocument(request.imageId, request.sourceDocument, false, request.targetDocument);
    } else if (request.async) {
        // With both given, the online photo id wins over the URL.
        if (!request.onlinePhotoId.isEmpty())
            item->registerImageFlickrIdAsync(request.onlinePhotoId);
        else
            item->registerImageUrlAsync(request.url, false, false);
    } else if (!request.onlinePhotoId.isEmpty()) {
        item->registerImageFlickrId(request.onlinePhotoId, false, false);
    } else {
        item->registerImageUrl(request.url, false, false);
    }
    // A non-null result means a source was handed over, not that its image has loaded.
    return item;
}
