#pragma once

#include "view/items/ItemGraphics.h"

#include <QPixmap>

class CalendarItem;

// The view of a month grid; the calendar's style paints it. The editor's overview draws many
// grids at once, so there each grid is painted once into a pixmap and drawn from it until the
// calendar, its style, the theme pack or the animation state changes.
class CalendarItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    // The largest side of the overview's cached grid, in device pixels.
    static constexpr int kMaxCacheSide = 4000;

    CalendarItemGraphics(CalendarItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarItemGraphics() override;

    CalendarItem* calendarItem() const;

    // The whole grid rectangle: the style has no shape of its own to clip to.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const QPixmap& pixmapCache() const { return mPixmapCache; }

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;
    virtual void onThempackChanged();

private:
    void paintCached(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    bool isCalendarObserver(const PropertyObserver* observer) const;

    QPixmap mPixmapCache;
};
