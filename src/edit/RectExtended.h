#pragma once

#include "edit/GeometryChangeConstraints.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

// The rectangle of one geometry change with the constraints it must keep.
class RectExtended : public QRectF
{
public:
    enum RectPoint : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8, Center = 16 };

    // Result bits of change().
    enum ChangeResult : unsigned {
        HeldMinimumWidth = 1,
        HeldMinimumHeight = 2,
        CenterReplaced = 4,
        InnerBoundsLimited = 8,
        // A move by (0, 0), or a scale without a handle line or without an area.
        NothingToDo = 16
    };

    RectExtended() = default;
    RectExtended(const QRectF& rect, const GeometryChangeConstraints& constraints);

    static QPointF point(const QRectF& rect, unsigned pointId);
    static unsigned oppositeRectPoint(unsigned pointId);
    static unsigned horizontalOppositeRectPoint(unsigned pointId);
    static unsigned vericalOppositeRectPoint(unsigned pointId);
    static unsigned nextClockWiseRectPoint(unsigned pointId);
    static QLineF handleLine(const QRectF& rect, unsigned pointId);
    static QRectF scale(const QRectF& rect, unsigned pointId, double factor);

    // Resize and scale take the grabbed handle's new place (any point, the origin too), move
    // takes the displacement.
    unsigned change(unsigned action, unsigned pointId, const QPointF& point);
    bool tryChange(unsigned action, unsigned pointId, const QPointF& point) const;

    QPolygonF innerBounds;
    QPolygonF centerArea;
    double minimumHeight = 0.0;
    double minimumWidth = 0.0;

private:
    unsigned resize(unsigned pointId, const QPointF& point);
    unsigned scaleTo(unsigned pointId, const QPointF& point);
    unsigned move(const QPointF& displacement);
};
