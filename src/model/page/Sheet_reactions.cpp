// How a sheet keeps itself consistent: its reactions to changes of its size and of its project's
// orientation, background transfers and the switch between portrait and landscape.

#include "model/page/Sheet.h"

#include "images/ImageManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"

#include <cmath>

namespace {

enum Orientation { Portrait, Square, Landscape };

Orientation orientationOf(double width, double height)
{
    // A side that is not positive gives no direction: such a box counts as square.
    const double ratio = width > 0.0 && height > 0.0 ? width / height : 1.0;
    if (std::abs(ratio - 1.0) * 1e12 <= std::min(std::abs(ratio), 1.0))
        return Square;
    return ratio > 1.0 ? Landscape : Portrait;
}

} // namespace

void Sheet::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue)
{
    if (observer == this && key == PropertyKeys::size) {
        const Orientation crop = orientationOf(mCropBox.width(), mCropBox.height());
        if (crop != orientationOf(size().width(), size().height()))
            setCropBox(transposedRect(mCropBox));
        return;
    }
    Project* owner = project();
    if (!owner || observer != owner || key != PropertyKeys::attribute
        || newValue.value<AttributeValue>().kind() != AttributeName::Orientation)
        return;
    // Every sheet hears the change; one turn of the grid is what the project needs.
    if (sheetIndex() != 0)
        return;
    MagneticGridDefinition grid = owner->magneticGridForSheet(this);
    std::swap(grid.columns, grid.rows);
    owner->updateUserMagneticGridDefinition(grid, false);
    Q_EMIT owner->orientationChanged();
}

void Sheet::onLongRunningProcessFinished()
{
    for (Layer* layer : std::as_const(mLayers)) {
        addChildItemToAllItems(layer);
        layer->ensureGraphicsItems();
    }
}

ImageItem* Sheet::applyBackgroundImage(const Sheet::BackgroundApplyType& request)
{
    if (!project())
        return nullptr;
    DataTypes::BackgroundPosition position = request.position;
    const Product::ProductType kind = productType();
    // Wired books and booklets have real left and right pages on their first and last sheets.
    if (kind != Product::Wired && kind != Product::Booklet) {
        if ((position == DataTypes::LeftPage && mType == LastPage)
            || (position == DataTypes::RightPage && mType == FirstPage))
            position = DataTypes::FullPage;
    }
    BackgroundImageItem* item = backgroundItem(position);
    if (!item)
        return nullptr;
    const bool byDocument = !request.imageId.isEmpty() && request.holdingDocument;
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty() && !byDocument)
        return nullptr;

    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()) {
        if (request.async)
            item->registerImageFromDocumentAsync(request.imageId, request.holdingDocument, false,
                                                 request.receivingDocument);
        else
            item->registerImageFromDocument(request.imageId, request.holdingDocument, false,
                                            request.receivingDocument);
    } else if (request.async) {
        if (!request.onlinePhotoId.isEmpty())
            item->registerImageFlickrIdAsync(request.onlinePhotoId);
        else
            item->registerImageUrlAsync(request.url, false, false);
    } else {
        if (!request.onlinePhotoId.isEmpty())
            item->registerImageFlickrId(request.onlinePhotoId, false, false);
        else
            item->registerImageUrl(request.url, false, false);
    }
    return item;
}

void Sheet::copyBackground(Sheet* other)
{
    if (!other || other == this)
        return;
    setBackgroundColorMode(other->backgroundColorMode());
    setBackgroundColor(other->backgroundColor());
    setMode(other->mode());
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        BackgroundImageItem* mine = backgroundItem(position);
        const BackgroundImageItem* theirs = other->backgroundItem(position);
        if (!mine || !theirs)
            continue;
        if (!theirs->hasContent()) {
            mine->clearContents();
            continue;
        }
        mine->registerImageFromDocument(theirs->imageHash(), other->project(), false, project());
        auto* myStyle = qobject_cast<BackgroundColorItemStyle*>(mine->itemStyle());
        const auto* theirStyle = qobject_cast<const BackgroundColorItemStyle*>(theirs->itemStyle());
        if (myStyle && theirStyle)
            myStyle->setBackgroundAlpha(theirStyle->backgroundAlpha());
    }
}

void Sheet::switchSheetOrientation()
{
    setSize(QSizeF(size().height(), size().width()));
    const Project* owner = project();
    const ImageManager* manager = owner ? owner->imageManager() : nullptr;
    // Group members move with their group; the foreground keeps its place.
    for (Layer* layer : {mBackgroundLayer.data(), mCurrentLayer.data()}) {
        if (!layer)
            continue;
        const bool current = layer == mCurrentLayer;
        for (Item* item : layer->items()) {
            item->setSize(item->size().transposed());
            item->setPos(QPointF(item->pos().y(), item->pos().x()));
            auto* image = qobject_cast<ImageItem*>(item);
            if (!image || !image->hasContent())
                continue;
            const QSize pixels = manager ? manager->imageSize(image->imageHash()) : QSize(-1, -1);
            const QSizeF frame = image->size();
            const QSizeF cover = ImageItem::coverSize(pixels, frame);
            // Without a known pixel size there is nothing to place by; the placement stays.
            if (!cover.isEmpty()) {
                image->setImageScale(1.0);
                image->setImageRotation(0.0);
                image->setImagePos(
                    QPointF((frame.width() - cover.width()) / 2.0, (frame.height() - cover.height()) / 2.0));
                image->setImageSize(cover);
            }
            if (current)
                image->doFaceDetection(false);
        }
    }
}

bool Sheet::shouldShowFirstPageHint() const
{
    const Project* owner = project();
    const DbFile* file = owner ? owner->dbFile() : nullptr;
    if (!file)
        return false;
    switch (productType()) {
    case Product::RealPhoto:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
    case Product::SignatureFlat:
        break;
    default:
        return false;
    }
    if (sheetIndex() != 1)
        return false;
    // In practice: a new project that was never saved. Asked last: it resolves paths on disk,
    // and every sheet view of a book asks at its creation and paint.
    return file->isTempFile() || file->isWorkingCopy() || DbFile::isTempFilePath(file->filePath());
}
