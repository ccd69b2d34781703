/*
 * Draws a box's drop shadow and, while the box has a shadow or a stencil, renders it through an
 * offscreen pixmap. The style is read into a fresh EffectProperties on each use, so a style change
 * takes part at the next read, but switching the effect on or off needs a call to triggerUpdate().
 * draw() grabs the view in device pixels, derives the shadow from that grab and paints the shadow
 * before the box. The grab, its offset and a text box's shadow are members, passed from step to
 * step within one draw().
 */
#include "view/items/ItemGraphicsEffect.h"

#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/styles/DefaultItemStyle.h"
#include "order/PdfDeviceExtensions.h"
#include "order/VekPdfEngine.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QDebug>
#include <QPainter>
#include <QTextDocument>

// Exported by Qt Widgets without a header; the signature is the one of Qt 6.4.2.
Q_DECL_IMPORT void qt_blurImage(QPainter* painter, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

// A null view leaves every default in place. An item whose style is not a DefaultItemStyle ends up
// with neither shadow nor stencil, which keeps the effect disabled.
ItemGraphicsEffect::EffectProperties::EffectProperties(ItemGraphics* view)
{
    if (!view)
        return;
    textItemGraphics = qobject_cast<TextItemGraphics*>(view);
    deviceScale = view->mmScaledToDevice(1.0);
    const Item* item = view->item();
    hasContent = item && item->hasContent();
    if (const auto* style = qobject_cast<const DefaultItemStyle*>(item ? item->itemStyle() : nullptr)) {
        hasShadow = style->hasShadow();
        if (hasShadow) {
            shadowColor = style->shadowColor();
            shadowOffsetX = style->shadowOffsetX();
            shadowOffsetY = style->shadowOffsetY();
            shadowBlurRadius = style->shadowBlurRadius();
            // The clamped opacity is folded into the colour, so painting needs only shadowColor:
            // alpha 0.8 with opacity 0.5 becomes 0.4.
            shadowOpacity = qBound(0.0, style->shadowOpacity(), 1.0);
            if (shadowOpacity < 1.0)
                shadowColor.setAlphaF(float(shadowColor.alphaF() * shadowOpacity));
        }
        stencilId = style->stencilId();
        hasStencil = !stencilId.isEmpty();
        if (hasStencil) {
            stencilDefinition = ResourceFactory::instance()->definition(ResourceFactory::TypeStencil, stencilId);
            // A stencil id that resolves to no definition counts as no stencil, so it cannot
            // enable the effect by itself.
            if (!stencilDefinition) {
                qDebug() << "can not get stenctil resource" << stencilId;
                hasStencil = false;
            }
        }
        // An empty box with a transparent fill skips the offscreen route; text boxes are exempt
        // from this test.
        if (!textItemGraphics && !hasContent)
            paintDirectly = style->fillColor() == QColor(Qt::transparent);
    }
    // The scene can force direct painting for its views, even those with a shadow; the effect then
    // stays enabled and draw() just passes the source through.
    if (!paintDirectly && view->graphicsScene())
        paintDirectly = view->graphicsScene()->isItemEffectPaintingDisabled();
}

ItemGraphicsEffect::ItemGraphicsEffect(ItemGraphics* view)
    : QGraphicsEffect(view)
    , mItemGraphics(view)
{
    const EffectProperties properties(view);
    setEnabled(properties.hasShadow || properties.hasStencil);
}

ItemGraphicsEffect::~ItemGraphicsEffect() = default;

// Call after a change to the shadow or stencil. A changed enabled state is applied through
// setEnabled(); if the effect was already on, the shadow's reach may still differ, so the bounding
// rectangle is announced anew.
void ItemGraphicsEffect::triggerUpdate()
{
    if (!mItemGraphics)
        return;
    const EffectProperties properties(mItemGraphics);
    const bool wanted = properties.hasShadow || properties.hasStencil;
    if (isEnabled() != wanted)
        setEnabled(wanted);
    else if (wanted)
        updateBoundingRect();
}

QRectF ItemGraphicsEffect::boundingRectFor(const QRectF& rect) const
{
    if (!mItemGraphics)
        return QRectF();
    const EffectProperties properties(mItemGraphics);
    if (!properties.hasShadow)
        return rect;
    // Offsets and blur are scaled to device units. With scale 2, offset 3/3 and blur 5, a 100 x 50
    // box at 0/0 gets a shadow from -4/-4 sized 120 x 70, and the union is that same rectangle.
    const double scale = properties.deviceScale;
    const double blur = properties.shadowBlurRadius * scale;
    const QRectF shadow(rect.x() + properties.shadowOffsetX * scale - blur,
                        rect.y() + properties.shadowOffsetY * scale - blur, rect.width() + 2.0 * blur,
                        rect.height() + 2.0 * blur);
    return rect.united(shadow);
}

void ItemGraphicsEffect::grabSource()
{
    // Grabbing can paint the view, which can ask isRenderingSource() meanwhile. The former value
    // is put back instead of false, so a nested grab does not clear the flag for the outer one.
    const bool wasRendering = mRenderingSource;
    mRenderingSource = true;
    // Padding to the effective bounding rectangle leaves room for the shadow, so the shadow image
    // can have the grab's size and share its offset.
    mSourcePixmap = sourcePixmap(Qt::DeviceCoordinates, &mSourceOffset, QGraphicsEffect::PadToEffectiveBoundingRect);
    mRenderingSource = wasRendering;
}

void ItemGraphicsEffect::draw(QPainter* painter)
{
    if (!mItemGraphics || !painter)
        return;
    const EffectProperties properties(mItemGraphics);
    if (properties.paintDirectly) {
        drawSource(painter);
        return;
    }
    if (TextItemGraphics* text = properties.textItemGraphics) {
        QTextDocument* document = text->document();
        // A text box is grabbed only to derive its shadow; without text or shadow it goes straight
        // to drawSource() below.
        if (document && !document->isEmpty() && properties.hasShadow) {
            grabSource();
            mShadowImage = drawShadowImage(mSourcePixmap, properties);
        }
    } else {
        grabSource();
    }

    // Grab and offset are in device coordinates, so they are painted without a world transform.
    // drawSource() needs the original one, hence it is restored before each such call.
    const QTransform transform = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    if (properties.textItemGraphics) {
        // Once grabbed, drawSource() paints the cached grab instead of the view, so the
        // shadow goes down here; it is cleared first so that a view painted afresh (the
        // cache gone) does not draw it a second time from its paint context.
        if (!mShadowImage.isNull()) {
            const QImage shadow = mShadowImage;
            mShadowImage = QImage();
            painter->drawImage(mSourceOffset, shadow);
        }
        painter->setWorldTransform(transform);
        drawSource(painter);
    } else if (mSourcePixmap.isNull()) {
        painter->setWorldTransform(transform);
        drawSource(painter);
    } else {
        if (properties.hasShadow)
            painter->drawImage(mSourceOffset, drawShadowImage(mSourcePixmap, properties));
        // The grab already matches the device pixels, so smoothing is turned off; save and restore
        // keep that hint from leaking to the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        VekPdfEngine* engine = qExt::getVekPdfEngine(painter);
        auto* imageView = qobject_cast<ImageItemGraphics*>(mItemGraphics.data());
        if (engine && imageView && imageView->imageItem()) {
            // The print file notes whether this picture may be optimised.
            engine->startImageOptimizationTracking(imageView->imageItem()->optimizeImageInPdf());
            painter->drawImage(mSourceOffset, mSourcePixmap.toImage());
            engine->endImageOptimizationTracking();
        } else {
            painter->drawPixmap(mSourceOffset, mSourcePixmap);
        }
        painter->restore();
    }
    painter->setWorldTransform(transform);
    // shadowImage() and sourceOffset() must not hand out leftovers after this draw.
    mShadowImage = QImage();
    mSourceOffset = QPoint();
}

// Builds the shadow in three passes: shift the grab, blur its alpha, then colour it. The result
// has the pixmap's size and device pixel ratio; a null pixmap gives a null image.
QImage ItemGraphicsEffect::drawShadowImage(const QPixmap& pixmap, const EffectProperties& properties)
{
    if (pixmap.isNull())
        return QImage();
    const double scale = properties.deviceScale;
    QImage shifted(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    shifted.setDevicePixelRatio(pixmap.devicePixelRatio());
    shifted.fill(0);
    {
        QPainter painter(&shifted);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QPointF(properties.shadowOffsetX * scale, properties.shadowOffsetY * scale), pixmap);
    }
    QImage blurred(shifted.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(shifted.devicePixelRatio());
    blurred.fill(0);
    {
        QPainter painter(&blurred);
        // Only the alpha is blurred, since the colours are replaced in the next pass. Each painter
        // has its own block so that it has finished before its image is used further.
        qt_blurImage(&painter, shifted, properties.shadowBlurRadius * scale, false, true);
    }
    {
        QPainter painter(&blurred);
        // SourceIn keeps the blurred alpha as a mask: where it is 0.5, a shadow colour of alpha
        // 0.4 ends up at 0.2.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(blurred.rect(), properties.shadowColor);
    }
    return blurred;
}
