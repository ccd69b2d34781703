#pragma once

#include "text/ShapePath.h"

// A block arrow pointing right. Point 0 gives where the head begins (x) and the distance of the
// shaft from the top and bottom edges (y), relative to the item.
class ArrowPath : public ShapePath
{
    Q_OBJECT

public:
    explicit ArrowPath(QObject* parent = nullptr);
    ~ArrowPath() override;

    static QPointF defaultControlPoint();

    void init() override;
    QPointF validateControlPoint(unsigned int index, const QPointF& point) const override;
    QPainterPath recreatePainterPath() override;
};
