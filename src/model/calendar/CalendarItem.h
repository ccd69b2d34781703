#pragma once

#include "model/page/Item.h"

class Calendar;
class CalendarPageSheet;
class CalendarStyle;

// The month grid of a calendar page: a locked item without content whose area and look come from
// the calendar's style.
class CalendarItem : public Item
{
    Q_OBJECT

public:
    explicit CalendarItem(QObject* parent = nullptr);
    ~CalendarItem() override;

    // The style's rectangle; the stored geometry only while the item is on no calendar page of a
    // project whose calendar has a style.
    QPointF pos() const override;
    QSizeF size() const override;
    // The calendar's style; the item keeps none of its own.
    ItemStyle* itemStyle() const override;
    void init(const QPointF& pos, const QSizeF& size) override;
    bool isHitTestRelevant() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    CalendarPageSheet* calendarSheet() const;
    Calendar* calendar() const;

private:
    CalendarStyle* calendarStyle() const;
};
