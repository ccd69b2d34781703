/*
 * Draws an image box in two layers, the photo clipped to the window of a border image and the
 * frame over it. The border id leads to a StretchImageDefinition, whose offsets give the window
 * and which supplies the frame picture for the item's size and the device scale. Without a
 * definition or an item size, nothing is painted.
 */
#include "model/styles/BorderImageItemStyle.h"

#include "app/Utilities.h"
#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "text/StretchImageDefinition.h"
#include "view/items/PaintContext.h"

#include <QDebug>
#include <QPainter>

namespace {

// Photo strips are cut along the frame's edge; the editor draws them a little larger so that no
// hairline of the photo shows beside the frame.
constexpr double kPhotoStripBleedDevicePixels = 0.75;

} // namespace

BorderImageItemStyle::BorderImageItemStyle(QObject* parent)
    : DefaultImageItemStyle(parent)
{
}

BorderImageItemStyle::~BorderImageItemStyle() = default;

void BorderImageItemStyle::init(const QString& borderId)
{
    DefaultImageItemStyle::init();
    mBorderId = borderId;
}

void BorderImageItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    // The older form names a border by group and number, which are converted to a border id. It
    // takes precedence if borderId is present as well. Saving writes borderId.
    if (element.hasAttribute(QStringLiteral("groupId"))) {
        const int group = intAttribute(element, QStringLiteral("groupId"), QStringLiteral("0"));
        const int id = intAttribute(element, QStringLiteral("currentId"), QStringLiteral("0"));
        mBorderId = StretchImageDefinition::_upgradedOldGroupAndIdToNewBorderId(group, id);
    } else {
        mBorderId = element.attribute(QStringLiteral("borderId"));
    }
}

void BorderImageItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    DefaultImageItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("borderId"), mBorderId);
}

void BorderImageItemStyle::setBorderId(const QString& borderId)
{
    changeProperty(mBorderId, borderId, PropertyKeys::borderId, tr("StyleGroup changed"));
}

const StretchImageDefinition* BorderImageItemStyle::borderDefinition() const
{
    return stretchImageDefinition(ResourceFactory::TypeBorder, mBorderId);
}

// Takes the definition's offsets off the item's size. An item of 200 by 100 with offsets of 10
// left, 20 right and 5 at top and bottom gives a window at (10, 5) of 170 by 90. The target is set
// even when the result is false; inner is then left untouched.
bool BorderImageItemStyle::innerArea(const StretchImageDefinition* definition, QRectF* target, QRectF* inner) const
{
    const Item* owner = item();
    const QSizeF size = owner ? owner->size() : QSizeF();
    *target = QRectF(QPointF(0.0, 0.0), size);
    if (!definition || !owner || !(size.width() > 0.0) || !(size.height() > 0.0))
        return false;
    *inner = QRectF(definition->offsetLeft, definition->offsetTop,
                    size.width() - definition->offsetLeft - definition->offsetRight,
                    size.height() - definition->offsetTop - definition->offsetBottom);
    return true;
}

void BorderImageItemStyle::adjustClip(const PaintContext& context, const QRectF& rect) const
{
    if (rect.width() > 0.0 && rect.height() > 0.0) {
        // Intersecting can only narrow a clip that is already set, never widen it. The clip stays
        // on the painter, so the caller has to save and restore around this call.
        context.painter->setClipRect(rect, Qt::IntersectClip);
        return;
    }
    const StretchImageDefinition* definition = borderDefinition();
    QRectF target;
    QRectF inner;
    if (!innerArea(definition, &target, &inner)) {
        qDebug() << "void BorderImageItemStyle::adjustClip(const PaintContext &, const QRectF &) const"
                 << "sanity check failed" << static_cast<const void*>(definition) << rect;
        return;
    }
    context.painter->setClipRect(inner, Qt::IntersectClip);
}

bool BorderImageItemStyle::paintRestoresPainter(const PaintContext& context) const
{
    return false;
}

void BorderImageItemStyle::paint(const PaintContext& context) const
{
    if (!context.canPaint())
        return;
    const StretchImageDefinition* definition = borderDefinition();
    QRectF target;
    QRectF inner;
    // Success also guarantees that definition and item() are not null, which the code below relies
    // on. The early return comes before save(), so the painter's state is unchanged.
    if (!innerArea(definition, &target, &inner)) {
        qDebug() << "virtual void BorderImageItemStyle::paint(const PaintContext &) const"
                 << "sanity check failed" << static_cast<const void*>(definition) << target;
        return;
    }

    QPainter* painter = context.painter;
    // Limits the window clip to the photo; without the restore below, the frame would be cut to
    // its own window and vanish.
    painter->save();
    // While the user places the photo, all of it shows under the frame.
    if (!item()->isEditing())
        adjustClip(context, inner);
    if (context.canPaint())
        context.itemGraphics->paintContent(context);
    painter->restore();

    // Read after the restore, so that nothing the content did to the painter affects the scale.
    const double scale = deviceScale(painter);
    // Outside the editor the frame is a QImage, which Qt allows to be painted off the GUI thread;
    // a QPixmap is meant for the screen.
    if (context.contextType != PaintContextEditor) {
        const QImage frame = definition->image(target, scale);
        if (!frame.isNull())
            painter->drawImage(target, frame, QRectF(0.0, 0.0, frame.width(), frame.height()));
    } else {
        const QPixmap frame = definition->pixmap(target, scale);
        if (!frame.isNull()) {
            QRectF destination = target;
            if (mBorderId.startsWith(QLatin1String("photostrip")) && scale > 0.0) {
                // Dividing by the scale turns device pixels into item units: at scale 2 the strip
                // grows by 0.375 on each side. The test for a positive scale above prevents a
                // division by zero.
                const double bleed = kPhotoStripBleedDevicePixels / scale;
                destination.adjust(-bleed, -bleed, bleed, bleed);
            }
            painter->drawPixmap(destination, frame, QRectF(frame.rect()));
        }
    }

    // Comes last so that the warning lies over the frame and is not clipped to the window.
    if (context.canPaint())
        context.itemGraphics->paintWarning(context);
}
