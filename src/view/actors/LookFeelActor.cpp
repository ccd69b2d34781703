/*
 * Paints the bleed, the look and the barcode of a sheet either straight onto the scene's painter
 * or by way of a picture rendered first. paint chooses by the scene's paint context and zoom;
 * paintCached maps the sheet's area to device pixels, then renders a preview page afresh or looks
 * the picture up in mCache by a hash of the sheet's settings and pixel size. paintDirect and
 * renderLook run the same three steps in the same order and must stay alike, or cached and direct
 * pictures would differ.
 */
#include "view/actors/LookFeelActor.h"

#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QDataStream>
#include <QIODevice>
#include <QHash>
#include <QImage>
#include <QPainter>

// All instances share this cache, so two sheets with equal keys show the same pixmap.
GuardedPixmapCache LookFeelActor::mCache;

LookFeelActor::LookFeelActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
}

LookFeelActor::~LookFeelActor() = default;

void LookFeelActor::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics* view = sheetGraphics();
    if (!view || !painter)
        return;
    const GraphicsScene* scene = graphicsScene();
    if (!scene) {
        paintDirect(painter, option, widget);
        return;
    }
    if (scene->isAnimationRunning())
        return;
    const Sheet* sheet = view->sheet();
    switch (scene->paintContextType()) {
    case PaintContextPrintPdf:
        // The print file gets the barcode step only.
        if (sheet && sheet->needsToDrawBarcode())
            view->paintBarcode(painter, option, widget);
        return;
    case PaintContextPreviewPdf:
    case PaintContextThumbnail:
    case PaintContextUnused:
    case PaintContextThemePackThumbnail: {
        // A look cached at one zoom would be resampled at another: only zoom 1 is cached.
        const Project* project = sheet ? sheet->project() : nullptr;
        const DrawingView* drawingView = scene->drawingView();
        // The comparison is exact: at zoom 0.5 or 1.01, or while the view is scaling, the look is
        // drawn directly. A scene without a view counts as zoom 1.
        if (!(project && project->isDrawingViewScaling()) && (!drawingView || drawingView->editZoomScale() == 1.0)) {
            paintCached(painter, option, widget);
            return;
        }
        break;
    }
    default:
        break;
    }
    paintDirect(painter, option, widget);
}

void LookFeelActor::paintDirect(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics* view = sheetGraphics();
    view->paintCropBoxBleed(painter, option, widget);
    view->paintLookAndFeel(painter, option, widget);
    const Sheet* sheet = view->sheet();
    if (sheet && sheet->needsToDrawBarcode())
        view->paintBarcode(painter, option, widget);
}

QRectF LookFeelActor::cachedSheetRect(const SheetGraphics* view)
{
    const Sheet* sheet = view ? view->sheet() : nullptr;
    if (!sheet)
        return QRectF();
    switch (sheet->type()) {
    case Sheet::CalenderCover:
    case Sheet::CalenderPage:
        // Hooks and rings stand out of the sheet.
        return view->boundingRectThumbnail().united(view->boundingRect());
    case Sheet::Canvas:
        return view->shape().boundingRect();
    default:
        return view->boundingRect();
    }
}

// Fields are written one after another without labels. Whatever else comes to influence the look
// has to be written here too, or the cache would go on serving a pixmap made before the change.
// Without a sheet the bytes stay empty.
QByteArray LookFeelActor::cacheKeyBytes(const SheetGraphics* view, const QSize& deviceSize)
{
    QByteArray bytes;
    const Sheet* sheet = view ? view->sheet() : nullptr;
    if (!sheet)
        return bytes;
    const Project* project = sheet->project();
    const auto attribute = [project](const char* kind) {
        return project ? project->attribute(kind) : AttributeValue();
    };
    const Product* product = project ? project->product() : nullptr;
    const Product::ProductType productType = product ? product->productType() : Product::Unknown;
    const Sheet::Type type = sheet->type();

    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The sheet type decides which attribute goes in first; writing the type itself further down
    // helps to keep these variants apart.
    switch (type) {
    case Sheet::FirstPage:
    case Sheet::LastPage:
        stream << attribute(AttributeName::Endleaf).color().name();
        break;
    case Sheet::CoverSheet:
    case Sheet::BackCoverSheet:
        stream << attribute(AttributeName::Coating).text(AttributeValue::kIdKey);
        break;
    case Sheet::Canvas:
        stream << attribute(AttributeName::FrameThickness).value(AttributeValue::kFrameWidthKey).toDouble();
        break;
    default:
        if (productType == Product::Booklet) {
            const bool thread =
                attribute(AttributeName::Binding).text(AttributeValue::kIdKey) == QLatin1String("thread");
            stream << quint8(thread ? 1 : 0);
        }
        break;
    }
    // The size in device pixels is part of the key: a sheet shown 200 pixels wide and one shown
    // 400 wide get a pixmap each.
    stream << deviceSize;
    stream << qint32(type);
    stream << quint8(sheet->needsToDrawBarcode() ? 1 : 0);
    stream << quint8(view->shouldPaintCropBoxBleed() ? 1 : 0);
    stream << quint8(UserDefault::instance()->_previewDrawingMode() ? 1 : 0);
    stream << quint8(0);
    const AttributeValue barcode = attribute(AttributeName::Barcode);
    if (!barcode.text(AttributeValue::kIdKey).isEmpty())
        stream << quint8(barcode.isNoBarcodeId() ? 1 : 0);
    if (productType == Product::AdventCalendar) {
        QString texture = attribute(AttributeName::AdventCalendarStyle).texture();
        // In mode 2 a texture name with _open in it is keyed with _closed instead, so this mode
        // gets its own entry.
        if (project && int(project->adventCalendarDisplayMode()) == 2)
            texture.replace(QLatin1String("_open"), QLatin1String("_closed"));
        stream << texture;
    }
    const ThemePack* pack = project ? project->usedThemePack() : nullptr;
    if (pack)
        stream << pack->documentId();
    else
        stream << "no_themepack";
    stream << qint32(sheet->sheetIndex());
    return bytes;
}

quint32 LookFeelActor::cacheKey(const SheetGraphics* view, const QSize& deviceSize)
{
    // With the seed fixed at 0, equal bytes give an equal key; the result is kept to 32 bits.
    return quint32(qHash(cacheKeyBytes(view, deviceSize), 0));
}

void LookFeelActor::renderLook(QPaintDevice* device, const QTransform& world, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    SheetGraphics* view = sheetGraphics();
    const Sheet* sheet = view->sheet();
    // This painter starts with default settings, so hints and transform are set anew. It ends when
    // the method returns, which leaves the device free for the caller to draw.
    QPainter look(device);
    look.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    look.setWorldTransform(world);
    view->paintCropBoxBleed(&look, option, widget);
    view->paintLookAndFeel(&look, option, widget);
    if (sheet && sheet->needsToDrawBarcode())
        view->paintBarcode(&look, option, widget);
}

void LookFeelActor::paintCached(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics* view = sheetGraphics();
    const QTransform world = painter->worldTransform();
    // The area is widened to whole pixels: a span from 10.3 to 110.6 becomes 10 to 111, which is
    // 101 pixels wide.
    const QRect device = world.mapRect(cachedSheetRect(view)).toAlignedRect();
    // Moves the area's corner to the picture's origin: with device at (120, 45), a point that
    // would land on (130, 50) lands on (10, 5).
    const QTransform onDevice = world * QTransform::fromTranslate(-device.x(), -device.y());

    if (graphicsScene()->paintContextType() == PaintContextPreviewPdf) {
        // Every preview page is rendered once; caching them would only push out the thumbnails.
        // The PDF engine takes this format as it is: converting a large image would wait for
        // the thread pool, whose threads may all be waiting for this very paint.
        QImage image;
        if (!device.isEmpty())
            image = QImage(device.size(), QImage::Format_ARGB32);
        // Null for an empty area, and also when the image's memory could not be allocated.
        if (image.isNull())
            return;
        // A new image holds undefined pixels; what the look leaves unpainted must stay see-through
        // for the items below.
        image.fill(Qt::transparent);
        renderLook(&image, onDevice, option, widget);
        painter->save();
        // The rectangle is already in device pixels, so the painter's own transform must not apply
        // a second time.
        painter->setWorldTransform(QTransform());
        painter->drawImage(device.topLeft(), image);
        painter->restore();
        return;
    }

    const quint32 key = cacheKey(view, device.size());
    QPixmap pixmap;
    if (!mCache.find(key, pixmap)) {
        // From here to insert nothing may return early: threads waiting for this key need it.
        if (!device.isEmpty())
            pixmap = QPixmap(device.size());
        // A null pixmap is passed to insert as well; only the drawing at the end is skipped.
        if (!pixmap.isNull()) {
            pixmap.fill(Qt::transparent);
            renderLook(&pixmap, onDevice, option, widget);
        }
        mCache.insert(key, pixmap, 1);
    }
    if (pixmap.isNull())
        return;
    // Drawn 1:1 on device pixels, without resampling.
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(device.topLeft(), pixmap);
    painter->restore();
}
