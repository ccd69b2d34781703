#pragma once

#include "text/ShapePath.h"

// A rectangle outline with rounded corners; point 0 holds the corner radius as a fraction of the
// item's width.
class RoundedRectPath : public ShapePath
{
    Q_OBJECT

public:
    explicit RoundedRectPath(QObject* parent = nullptr);
    ~RoundedRectPath() override;

    static QPointF defaultControlPoint();

    void init() override;
    QPointF validateControlPoint(unsigned int index, const QPointF& point) const override;
    QPainterPath recreatePainterPath() override;
};
