/*
 * Paints a calendar grid through its item style, either straight to the painter or, in the
 * editor's overview, by way of a pixmap. paint makes the checks and picks the way; paintCached
 * fills the pixmap when it is null or has the wrong size. The change handlers empty the pixmap and
 * ask for a repaint. Anything else that comes to affect the grid's look must do both, or the
 * overview goes on showing the old picture.
 */
#include "view/sheets/CalendarItemGraphics.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarItem.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"

#include <QLineF>
#include <QPainter>

#include <cmath>

CalendarItemGraphics::CalendarItemGraphics(CalendarItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
{
    // Only views in the editor context follow a change of theme pack, and only if the item already
    // belongs to a project.
    if (scene && scene->paintContextType() == PaintContextEditor && item && item->project())
        connect(item->project(), &Project::thempackChanged, this, &CalendarItemGraphics::onThempackChanged);
}

CalendarItemGraphics::~CalendarItemGraphics() = default;

CalendarItem* CalendarItemGraphics::calendarItem() const
{
    return qobject_cast<CalendarItem*>(item());
}

QPainterPath CalendarItemGraphics::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CalendarItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const CalendarItem* grid = calendarItem();
    const Calendar* calendar = grid ? grid->calendar() : nullptr;
    if (!painter || !calendar || !calendar->isActive())
        return;
    const GraphicsScene* scene = graphicsScene();
    // The grid stays unpainted while an animation runs; the change of animation state reported to
    // onPropertyDidChange brings the repaint.
    if (scene && scene->isAnimationRunning())
        return;
    const PaintContext context(this, painter, option, widget);
    if (!context.canPaint() || !context.itemStyle)
        return;
    if (context.contextType == PaintContextEditor && scene && scene->displayMode() == DisplayModeOverview) {
        paintCached(painter, option, widget);
        return;
    }
    // Styles leave opacity, clip and composition mode as they need them; the next view starts clean.
    painter->save();
    context.itemStyle->paint(context);
    painter->restore();
}

// Relies on paint having checked that the calendar item exists, as the last line uses it
// unchecked.
void CalendarItemGraphics::paintCached(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF bounds = boundingRect();
    if (!(bounds.width() > 0.0) || !(bounds.height() > 0.0))
        return;
    // Measuring the mapped edges gives the size on the device even when the view is rotated, where
    // the width and height of an upright box would be too large.
    const QTransform& world = painter->worldTransform();
    const QPointF topLeft = world.map(bounds.topLeft());
    const double deviceWidth = qMin(QLineF(topLeft, world.map(bounds.topRight())).length(), double(kMaxCacheSide));
    const double deviceHeight =
        qMin(QLineF(topLeft, world.map(bounds.bottomLeft())).length(), double(kMaxCacheSide));
    // Restores the proportions after the cap. For a scene rectangle of 2 to 1, a device size of
    // 6000 by 3000 is first cut to 4000 by 3000 and then fitted to 4000 by 2000.
    const QSizeF fitted = sceneBoundingRect().size().scaled(QSizeF(deviceWidth, deviceHeight), Qt::KeepAspectRatio);
    const QSize cacheSize(int(std::lround(fitted.width())), int(std::lround(fitted.height())));
    if (cacheSize.isEmpty())
        return;

    // A change of zoom shows up as another size and so rebuilds the pixmap; at the same zoom it is
    // only drawn.
    if (mPixmapCache.isNull() || mPixmapCache.size() != cacheSize) {
        QPixmap pixmap(cacheSize);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is stored, because copying a
            // pixmap that is still being painted on makes a deep copy.
            QPainter cachePainter(&pixmap);
            // Points are moved first and scaled second. With bounds of 50 by 25 at (10, 20) and a
            // cache of 200 by 100, the corner (60, 45) becomes (50, 25) and then (200, 100).
            cachePainter.scale(cacheSize.width() / bounds.width(), cacheSize.height() / bounds.height());
            cachePainter.translate(-bounds.topLeft());
            cachePainter.setRenderHint(QPainter::Antialiasing, true);
            cachePainter.setRenderHint(QPainter::TextAntialiasing, true);
            const PaintContext context(this, &cachePainter, option, widget);
            if (context.itemStyle)
                context.itemStyle->paint(context);
        }
        mPixmapCache = pixmap;
    }
    painter->drawPixmap(calendarItem()->boundingRect(), mPixmapCache, QRectF(mPixmapCache.rect()));
}

// Climbs from the observer through its parents until it meets the calendar; a null observer or a
// chain without the calendar gives false.
bool CalendarItemGraphics::isCalendarObserver(const PropertyObserver* observer) const
{
    const CalendarItem* grid = calendarItem();
    const Calendar* calendar = grid ? grid->calendar() : nullptr;
    if (!calendar)
        return false;
    // Holiday sets and holidays belong to the calendar and change its grid too.
    for (const PropertyObserver* step = observer; step; step = step->parentObserver()) {
        if (step == calendar)
            return true;
    }
    return false;
}

void CalendarItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                               QVariant newValue)
{
    Q_UNUSED(oldValue);
    CalendarItem* grid = calendarItem();
    if (!grid)
        return;
    const Project* project = grid->project();
    const bool fromProject = project && observer == static_cast<const PropertyObserver*>(project);
    // Both the start and the end of an animation need a repaint, since paint draws nothing in
    // between.
    if (fromProject && key == PropertyKeys::animationStateChanged) {
        mPixmapCache = QPixmap();
        update();
    }
    if (isCalendarObserver(observer)) {
        mPixmapCache = QPixmap();
        update();
        return;
    }
    if (fromProject && key == PropertyKeys::attribute
        && newValue.value<AttributeValue>().kind() == AttributeName::CalendarStyle) {
        mPixmapCache = QPixmap();
        // Another calendar style can go with another place for the grid, so the position is read
        // from the item again and the scene is told beforehand.
        prepareGeometryChange();
        setPos(grid->pos());
        update();
    }
}

void CalendarItemGraphics::onThempackChanged()
{
    // The pixmap still shows the old theme pack, and update() alone would draw it again.
    mPixmapCache = QPixmap();
    update();
}
