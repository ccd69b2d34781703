/*
 * Stores and paints the box of an item in the order fill, content, border, with an optional
 * stencil masking the first two. init() and initFromNode() write the fields directly, while the
 * setters here go through changeProperty(). Border values are read through borderSource(), so a
 * box can show the border of the project's design style while its own fields hold something else.
 * Fill, opacities and stencil come straight from the fields. paint() relies on paintStencil()
 * leaving a composition mode behind, and so calls it only inside a saved painter state.
 */
#include "model/styles/DefaultItemStyle.h"

#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "text/ResourceFactory.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/PaintContext.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace {

// The limits apply on reading: an unreadable width counts as 0 and becomes 0.5, a stored 25
// becomes 10.
constexpr double kMinimumReadBorderWidth = 0.5;
constexpr double kMaximumReadBorderWidth = 10.0;

// The stroke is centred on the path, so half of the width lies on each side. The miter join keeps
// corners sharp.
QPainterPath closedStroke(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath stroke = stroker.createStroke(path);
    stroke.closeSubpath();
    return stroke;
}

bool isImageItemGraphics(const PaintContext& context)
{
    return context.imageView && context.itemGraphics;
}

} // namespace

DefaultItemStyle::DefaultItemStyle(QObject* parent)
    : ItemStyle(parent)
{
}

DefaultItemStyle::~DefaultItemStyle() = default;

// NoPen with a width of 1 means that a fresh style has no border of its own, yet setting a line
// type is enough to give it one.
void DefaultItemStyle::init()
{
    ItemStyle::init();
    mFillColor = Qt::transparent;
    mOriginalFillColor = Qt::transparent;
    mBorderLineType = Qt::NoPen;
    mBorderWidth = 1.0;
    mBorderColor = Qt::black;
    mOriginalBorderColor = Qt::black;
    mOpacity = 1.0;
    mBackgroundOpacity = 1.0;
    mStencilId.clear();
}

void DefaultItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mFillColor = loadColorFromElement(element, QStringLiteral("fillColor"), Qt::white);
    // Falls back to the fill colour just read, so it must stay after that line. The border colour
    // pair below works the same way.
    mOriginalFillColor = loadColorFromElement(element, QStringLiteral("originalFillColor"), mFillColor);
    // 0 is Qt::NoPen, so a missing or unreadable line type means no border.
    mBorderLineType = intAttribute(element, QStringLiteral("borderLineType"), QStringLiteral("0"));
    // Widths outside what the border panel offers come only from damaged or foreign files.
    mBorderWidth = std::clamp(doubleAttribute(element, QStringLiteral("borderWidth"), QStringLiteral("1.0")),
                              kMinimumReadBorderWidth, kMaximumReadBorderWidth);
    mBorderColor = loadColorFromElement(element, QStringLiteral("borderColor"), Qt::white);
    mOriginalBorderColor = loadColorFromElement(element, QStringLiteral("originalBorderColor"), mBorderColor);
    // A missing opacity means 1.0, but text that is no number gives 0.0: doubleAttribute() uses
    // the default only for an absent attribute.
    mOpacity = doubleAttribute(element, QStringLiteral("opacity"), QStringLiteral("1.0"));
    mBackgroundOpacity = doubleAttribute(element, QStringLiteral("backgroundOpacity"), QStringLiteral("1.0"));
    mStencilId = element.attribute(QStringLiteral("stencilId"));
}

// Writes the stored fields, not what the getters answer, so a border taken from the design style
// is not frozen into the item's own data.
void DefaultItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ItemStyle::saveToNode(element, mode);
    saveColorToElement(element, mFillColor, QStringLiteral("fillColor"));
    saveColorToElement(element, mOriginalFillColor, QStringLiteral("originalFillColor"));
    element.setAttribute(QStringLiteral("borderLineType"), mBorderLineType);
    element.setAttribute(QStringLiteral("borderWidth"), doubleText(mBorderWidth));
    saveColorToElement(element, mBorderColor, QStringLiteral("borderColor"));
    saveColorToElement(element, mOriginalBorderColor, QStringLiteral("originalBorderColor"));
    element.setAttribute(QStringLiteral("opacity"), doubleText(mOpacity));
    element.setAttribute(QStringLiteral("backgroundOpacity"), doubleText(mBackgroundOpacity));
    element.setAttribute(QStringLiteral("stencilId"), mStencilId);
}

bool DefaultItemStyle::hasFillColor() const
{
    static const QColor transparent(Qt::transparent);
    return mFillColor != transparent && mBackgroundOpacity > 0.0;
}

const DefaultItemStyle* DefaultItemStyle::borderSource(UseOwnPropertyEnum flag, const Item* knownItem,
                                                      const Project* knownProject) const
{
    const ItemStyle* answering = valueSource(flag, knownItem, knownProject);
    if (answering == this)
        return this;
    // The design style need not be a box style. If the cast fails, this style answers itself, so
    // the result is never null.
    const auto* source = qobject_cast<const DefaultItemStyle*>(answering);
    return source ? source : this;
}

void DefaultItemStyle::setFillColor(const QColor& color)
{
    changeProperty(mFillColor, color, PropertyKeys::fillColor, tr("fill color changed"));
}

int DefaultItemStyle::borderLineType() const
{
    return borderSource(OverrideBorderLineType)->mBorderLineType;
}

// Stores the value without raising the own-value flag, so on a box that follows the design style
// borderLineType() can still give the design's. setBorderLineType_useOwn() does both; width and
// colour have the same pairs.
void DefaultItemStyle::setBorderLineType(int lineType)
{
    changeProperty(mBorderLineType, lineType, PropertyKeys::borderLineType, tr("Border line type changed"));
}

double DefaultItemStyle::borderWidth() const
{
    return borderSource(OverrideBorderWidth)->mBorderWidth;
}

void DefaultItemStyle::setBorderWidth(double width)
{
    changeProperty(mBorderWidth, width, PropertyKeys::borderWidth, tr("Border width changed"));
}

QColor DefaultItemStyle::borderColor() const
{
    return borderSource(OverrideBorderColor)->mBorderColor;
}

void DefaultItemStyle::setBorderColor(const QColor& color)
{
    changeProperty(mBorderColor, color, PropertyKeys::borderColor, tr("Border color changed"));
}

void DefaultItemStyle::setOpacity(double opacity)
{
    changeProperty(mOpacity, opacity, PropertyKeys::opacity, tr("Opacity changed"));
}

void DefaultItemStyle::setBackgroundOpacity(double opacity)
{
    changeProperty(mBackgroundOpacity, opacity, PropertyKeys::backgroundOpacity, tr("background Opacity changed"));
}

void DefaultItemStyle::setStencilId(const QString& stencilId)
{
    changeProperty(mStencilId, stencilId, PropertyKeys::stencilId, tr("Stencil changed"));
}

bool DefaultItemStyle::hasBorder() const
{
    return hasBorder(nullptr, nullptr);
}

// Line type and width are resolved separately, so one can be the box's own and the other the
// design's. An own solid line with a design width of 0 gives no border.
bool DefaultItemStyle::hasBorder(const Item* knownItem, const Project* knownProject) const
{
    return borderSource(OverrideBorderLineType, knownItem, knownProject)->mBorderLineType != Qt::NoPen
        && borderSource(OverrideBorderWidth, knownItem, knownProject)->mBorderWidth > 0.0;
}

void DefaultItemStyle::setBorderLineType_useOwn(int lineType)
{
    changeOwnValue(OverrideBorderLineType, tr("Border line type changed"), [&] { setBorderLineType(lineType); });
}

void DefaultItemStyle::setBorderWidth_useOwn(double width)
{
    changeOwnValue(OverrideBorderWidth, tr("Border width changed"), [&] { setBorderWidth(width); });
}

void DefaultItemStyle::setBorderColor_useOwn(const QColor& color)
{
    changeOwnValue(OverrideBorderColor, tr("Border color changed"), [&] { setBorderColor(color); });
}

void DefaultItemStyle::applyWithProjectDesignStyle(ItemStyle* other)
{
    ItemStyle::applyWithProjectDesignStyle(other);
    const auto* box = qobject_cast<const DefaultItemStyle*>(other);
    if (!box)
        return;
    // The getters give the border the other style shows, resolved through its own flags. Each call
    // stores one value here and raises its flag, so the border stops following the design style.
    // Fill, opacities and stencil stay as they are.
    setBorderLineType_useOwn(box->borderLineType());
    setBorderWidth_useOwn(box->borderWidth());
    setBorderColor_useOwn(box->borderColor());
}

// An early return leaves the composition mode alone, and the caller then paints unmasked. The
// caller must have saved the painter, because hint and mode are not put back here.
void DefaultItemStyle::paintStencil(const PaintContext& context, const QRectF& rect) const
{
    if (mStencilId.isEmpty() || !context.item || context.item->isEditing())
        return;
    if (context.scene && context.scene->isItemEffectPaintingDisabled())
        return;
    const ResourceFactory::Definition* definition =
        ResourceFactory::instance()->definition(ResourceFactory::TypeStencil, mStencilId);
    const QImage mask = definition ? definition->sourceImage() : QImage();
    if (mask.isNull())
        return;
    QPainter* painter = context.painter;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(rect, mask);
    // Source-in multiplies what is painted next by the alpha already on the target: where that is
    // 0 nothing appears, where it is half the paint comes out at half strength.
    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    // Runs in source-in as well, so white replaces the mask's colours but keeps its alpha.
    if (isImageItemGraphics(context))
        painter->fillRect(rect, Qt::white);
}

bool DefaultItemStyle::paintRestoresPainter(const PaintContext& context) const
{
    // For an image view every step below saves or puts back what it changes; other views'
    // content and warning paints make no such promise.
    return isImageItemGraphics(context);
}

void DefaultItemStyle::paint(const PaintContext& context) const
{
    // The owner is dereferenced below with no other check than this one. canPaint() is asked again
    // before itemGraphics is used, as painting content runs code outside this class.
    if (!context.canPaint())
        return;
    QPainter* painter = context.painter;
    const Item* owner = context.item;

    // The saved state ends with the fill: its source-in mode and background opacity must not reach
    // the content, which sets up its own.
    if (hasFillColor()) {
        painter->save();
        paintStencil(context, owner->stencilboundingRect());
        painter->setOpacity(mBackgroundOpacity);
        painter->fillPath(context.shape, QBrush(mFillColor, Qt::SolidPattern));
        painter->restore();
    }

    const bool border = hasBorder(owner, context.project);
    if (owner->hasContent()) {
        const bool imageView = isImageItemGraphics(context);
        // An image view puts back what its content paint changes; without a border clip or a
        // stencil only the opacity is left to put back, which is cheaper than a saved state.
        const bool keepState = !imageView || border || !mStencilId.isEmpty();
        const double opacity = painter->opacity();
        if (keepState)
            painter->save();
        // setOpacity() replaces the painter's opacity and does not multiply it, so the earlier
        // value had to be read first.
        painter->setOpacity(mOpacity);
        // The photo of an edited image box shows in full so that it can be placed.
        const bool editedImageBox = owner->isEditing() && context.canPaint() && imageView;
        // A stroke of width 1 reaches 0.5 inside the outline, and the content is cut back by that
        // much. The border covers the seam, since the smallest width read from a file is also 0.5.
        if (border && !editedImageBox)
            painter->setClipPath(context.shape.subtracted(closedStroke(context.shape, 1.0)), Qt::IntersectClip);
        if (!mStencilId.isEmpty())
            paintStencil(context, owner->stencilboundingRect());
        if (context.canPaint())
            context.itemGraphics->paintContent(context);
        if (keepState)
            painter->restore();
        else
            painter->setOpacity(opacity);
    }

    // Painted after the content's state is restored, so the border lies on top and takes neither
    // the content's opacity nor its stencil. A width of 3 gives a stroke of 6, of which the clip
    // drops the outer 3.
    if (border) {
        // Twice the width, clipped to the outline: the visible half lies inside it.
        const QPainterPath stroke = closedStroke(context.shape, 2.0 * borderWidth());
        painter->save();
        painter->setClipPath(context.shape, Qt::IntersectClip);
        painter->fillPath(stroke, QBrush(borderColor(), Qt::SolidPattern));
        painter->restore();
    }

    // Comes last and outside the saved states, so opacity, stencil and border clip do not touch
    // the warning.
    if (context.canPaint())
        context.itemGraphics->paintWarning(context);
}
