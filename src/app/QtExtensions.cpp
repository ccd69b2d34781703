/*
 * Turns SVG outline data into painter paths. A small reader cuts path data and point lists into
 * numbers, flags and command letters; pathFromSvgPathData() replays the commands as absolute
 * drawing calls, with arcs converted to cubics. singlePathFromSvgData() collects the direct
 * children of the root element, builds the outline from them and moves its bounds to the origin.
 * Malformed path data keeps the part drawn before the error, whereas an XML error or an outline
 * that is too large gives an empty path.
 */
#include "app/QtExtensions.h"

#include <QDebug>
#include <QFile>
#include <QList>
#include <QPolygonF>
#include <QStringView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// Outlines are small hand-made files; anything much larger is not one of them.
constexpr qint64 kMaxSvgFileSize = 8 * 1024 * 1024;
// Largest width or height of a finished outline; singlePathFromSvgData() returns an empty path
// beyond it.
constexpr double kMaxExtent = 1e12;


// A cursor over path data or a point list. It holds only a view, so the text must outlive the
// reader. Whitespace and commas are skipped alike before a token, so "1,2" and "1 2" read the
// same. A failed number() or flag() leaves the cursor on the offending token.
class PathDataReader
{
public:
    explicit PathDataReader(QStringView data)
        : mData(data)
    {
    }

    bool atEnd()
    {
        skipSeparators();
        return mPos >= mData.size();
    }

    // The next command letter, or a null character when a number follows instead.
    QChar peekCommand()
    {
        skipSeparators();
        if (mPos >= mData.size())
            return QChar();
        const QChar c = mData.at(mPos);
        // An e belongs to an exponent and so never counts as a command. A stray one comes back as
        // null, like a digit, and the number() call that follows then refuses it, which ends the
        // parse as malformed.
        return c.isLetter() && c != QLatin1Char('e') && c != QLatin1Char('E') ? c : QChar();
    }

    // Call it only after peekCommand() has returned a letter: that call leaves the cursor on the
    // letter, and there is no bounds check here.
    void takeCommand() { ++mPos; }

    bool hasNumber()
    {
        skipSeparators();
        if (mPos >= mData.size())
            return false;
        const QChar c = mData.at(mPos);
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }

    // Finds the end of the number by hand, because path data may run numbers together: "1.5.5-2"
    // reads as 1.5, .5 and -2. The value and the cursor's place on the token change only on
    // success.
    bool number(double* value)
    {
        skipSeparators();
        const qsizetype start = mPos;
        qsizetype pos = mPos;
        const qsizetype size = mData.size();
        // Gives a null character past the end, which matches none of the tests below, so the scan
        // needs no bounds checks of its own.
        auto at = [&](qsizetype i) { return i < size ? mData.at(i) : QChar(); };
        if (at(pos) == QLatin1Char('-') || at(pos) == QLatin1Char('+'))
            ++pos;
        bool digits = false;
        while (at(pos).isDigit()) {
            ++pos;
            digits = true;
        }
        if (at(pos) == QLatin1Char('.')) {
            ++pos;
            while (at(pos).isDigit()) {
                ++pos;
                digits = true;
            }
        }
        if (!digits)
            return false;
        // The exponent is taken only if a digit follows it; otherwise the number ends before the
        // e, and "3e" reads as 3 with the e left over.
        if (at(pos) == QLatin1Char('e') || at(pos) == QLatin1Char('E')) {
            qsizetype exponent = pos + 1;
            if (at(exponent) == QLatin1Char('-') || at(exponent) == QLatin1Char('+'))
                ++exponent;
            if (at(exponent).isDigit()) {
                while (at(exponent).isDigit())
                    ++exponent;
                pos = exponent;
            }
        }
        bool ok = false;
        const double parsed = mData.mid(start, pos - start).toDouble(&ok);
        // Text such as "1e999" has the form of a number but no finite value; it is refused before
        // the cursor moves.
        if (!ok || !std::isfinite(parsed))
            return false;
        mPos = pos;
        *value = parsed;
        return true;
    }

    // Arc flags are single digits and may be written without separators ("a1 1 0 01 1 1").
    bool flag(bool* value)
    {
        skipSeparators();
        if (mPos >= mData.size())
            return false;
        const QChar c = mData.at(mPos);
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
        *value = c == QLatin1Char('1');
        ++mPos;
        return true;
    }

    // When y is missing, x has already been consumed, so a caller cannot retry from the same
    // place; the callers here stop reading instead.
    bool point(QPointF* value)
    {
        double x = 0;
        double y = 0;
        if (!number(&x) || !number(&y))
            return false;
        *value = QPointF(x, y);
        return true;
    }

private:
    void skipSeparators()
    {
        while (mPos < mData.size() && (mData.at(mPos).isSpace() || mData.at(mPos) == QLatin1Char(',')))
            ++mPos;
    }

    QStringView mData;
    qsizetype mPos = 0;
};

// Signed angle from u to v in radians, between -pi and pi, from their cross and dot products; the
// vectors need not have unit length. From (1, 0) to (0, 1) it is atan2(1, 0), a quarter turn.
double vectorAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// Outlines are drawn in small units; the toolkit drops points far beyond these (with a warning).
constexpr double kMaxCoordinate = 1e12;

bool isUsableCoordinate(double value)
{
    return std::isfinite(value) && std::abs(value) <= kMaxCoordinate;
}

bool isFinitePoint(const QPointF& point)
{
    return isUsableCoordinate(point.x()) && isUsableCoordinate(point.y());
}

// An elliptical arc from the current point, as cubic segments of at most a quarter turn. False,
// adding nothing, when the numbers overflow.
bool arcTo(QPainterPath& path, const QPointF& from, double rx, double ry, double rotationDegrees, bool largeArc,
           bool sweep, const QPointF& to)
{
    if (from == to)
        return true;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An ellipse without width or height cannot be divided by below; the arc becomes a straight
    // line.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return true;
    }
    const double phi = rotationDegrees * M_PI / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    // Half the chord, then turned into the ellipse's own axes. In that frame the start is (x1, y1)
    // and the end (-x1, -y1), which makes finding the centre symmetric.
    const double dx2 = (from.x() - to.x()) / 2.0;
    const double dy2 = (from.y() - to.y()) / 2.0;
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;

    // Above 1 the radii are too small to reach both points, and both grow by the same factor until
    // they just do. From (0, 0) to (10, 0) with radii of 1, x1 is -5 and lambda 25, so the radii
    // become 5.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // With radii that only just reach, the numerator is zero apart from rounding and may come out
    // slightly negative; the clamp keeps the square root real.
    double coefficient = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    // Two ellipses of this size pass through both points, with centres on opposite sides of the
    // chord; the two flags together choose the side.
    if (largeArc == sweep)
        coefficient = -coefficient;
    const double cx1 = coefficient * rx * y1 / ry;
    const double cy1 = -coefficient * ry * x1 / rx;
    // The centre is turned back into the drawing's axes and shifted by the middle of the chord,
    // which was the origin of the turned frame.
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2.0;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2.0;

    const double ux = (x1 - cx1) / rx;
    const double uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx;
    const double vy = (-y1 - cy1) / ry;
    const double startAngle = vectorAngle(1, 0, ux, uy);
    double sweepAngle = vectorAngle(ux, uy, vx, vy);
    // The angle found is the short way round, whichever direction that is. The sweep flag demands
    // a direction, so a wrong sign is corrected by a full turn: -90 degrees with sweep set becomes
    // 270.
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * M_PI;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * M_PI;

    // Takes a point of the unit circle to the ellipse: scale by the radii, rotate, move to the
    // centre.
    auto map = [&](double x, double y) {
        return QPointF(cx + rx * cosPhi * x - ry * sinPhi * y, cy + rx * sinPhi * x + ry * cosPhi * y);
    };
    // Must come before the segment count, since converting a NaN to int is undefined.
    if (!std::isfinite(sweepAngle) || !std::isfinite(startAngle) || !std::isfinite(cx) || !std::isfinite(cy))
        return false;
    // The small subtraction keeps rounding noise from adding a segment: a half turn that comes out
    // as 2.0000000001 quarters still makes two.
    const int segments = std::clamp(int(std::ceil(std::abs(sweepAngle) / (M_PI / 2.0) - 1e-9)), 1, 4);
    const double delta = sweepAngle / segments;
    // Length of the control handles on the unit circle that makes a cubic follow the arc closely,
    // about 0.5523 for a quarter turn. It is negative for a negative sweep, which turns the
    // handles round as well.
    const double t = 4.0 / 3.0 * std::tan(delta / 4.0);
    QList<QPointF> points;
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        const double next = angle + delta;
        const double c0 = std::cos(angle);
        const double s0 = std::sin(angle);
        const double c1 = std::cos(next);
        const double s1 = std::sin(next);
        // Two controls and an end point for each segment. The last end is the given point itself
        // rather than a computed one, so rounding leaves no gap before the next command.
        points << map(c0 - t * s0, s0 + t * c0) << map(c1 + t * s1, s1 - t * c1)
               << (i == segments - 1 ? to : map(c1, s1));
        angle = next;
    }
    // A pass of its own before any drawing, so that a bad later segment cannot leave earlier ones
    // in the path.
    for (const QPointF& point : std::as_const(points)) {
        if (!isFinitePoint(point))
            return false;
    }
    for (qsizetype i = 0; i + 2 < points.size(); i += 3)
        path.cubicTo(points.at(i), points.at(i + 1), points.at(i + 2));
    return true;
}

// Reads pairs until one fails: "0,0 10,0 10" gives two points.
QPolygonF polygonFromPoints(const QString& text)
{
    PathDataReader reader(text);
    QPolygonF polygon;
    QPointF point;
    // An odd number or a malformed value ends the list; the points before it still count.
    while (reader.point(&point))
        polygon.append(point);
    return polygon;
}

// qFuzzyCompare() is relative and practically never matches against zero, so a zero on either side
// switches to an absolute test of the difference.
bool fuzzyEqualComponent(double a, double b)
{
    return (a == 0.0 || b == 0.0) ? qFuzzyIsNull(a - b) : qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QPointF& a, const QPointF& b)
{
    return fuzzyEqualComponent(a.x(), b.x()) && fuzzyEqualComponent(a.y(), b.y());
}

// The parameters in (0, 1) where one coordinate of a cubic Bezier segment turns. The roots are
// taken in the form that keeps their precision when the curve is nearly quadratic.
QList<double> turningParameters(double p0, double p1, double p2, double p3)
{
    // The derivative over three: a t^2 + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    QList<double> roots;
    // Without a square term there is at most one turn. For 0, 10, 10, 0, a is 0, b is -20 and c is
    // 10, which gives t = 0.5. If b is 0 too, the coordinate never turns.
    if (a == 0) {
        if (b != 0)
            roots.append(-c / b);
    } else {
        const double discriminant = b * b - 4 * a * c;
        if (discriminant >= 0) {
            // Giving the root the sign of b adds two numbers of like sign instead of cancelling
            // them. The other root follows from the product of both, c / a. When q is 0, both
            // roots are 0 and would be dropped below anyway.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            roots.append(q / a);
            if (q != 0)
                roots.append(c / q);
        }
    }
    QList<double> inside;
    // The ends are left out because the caller includes the segment's end points itself.
    for (const double t : roots) {
        if (t > 0 && t < 1)
            inside.append(t);
    }
    return inside;
}

// One coordinate of the curve at t. For 0, 10, 10, 0 at t = 0.5 it is 7.5: the curve stays short
// of its controls at 10.
double cubicAt(double p0, double p1, double p2, double p3, double t)
{
    const double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

// A missing or different attribute value means winding fill. It has to be set explicitly, as a new
// QPainterPath uses odd-even fill.
void applyFillRule(QPainterPath& path, const QXmlStreamAttributes& attributes)
{
    path.setFillRule(attributes.value(QLatin1String("fill-rule")) == QLatin1String("evenodd") ? Qt::OddEvenFill
                                                                                             : Qt::WindingFill);
}

} // namespace

namespace qExt {

// Runs the commands on an absolute current point. A letter stays in force until the next one, so
// "M0 0 10 0 10 10" is a move and two lines. The first bad item ends the loop with the earlier
// drawing kept and *ok false; ok may be null. Empty data gives an empty path and counts as
// complete.
QPainterPath pathFromSvgPathData(const QString& data, bool* ok)
{
    QPainterPath path;
    PathDataReader reader(data);
    QPointF current;
    QPointF subpathStart;
    QPointF lastCubicControl;
    QPointF lastQuadControl;
    QChar previous;
    QChar command;
    bool complete = true;

    while (!reader.atEnd()) {
        const QChar next = reader.peekCommand();
        if (!next.isNull()) {
            command = next;
            reader.takeCommand();
        } else if (command.isNull() || command == QLatin1Char('z') || command == QLatin1Char('Z')) {
            // Numbers without a command before them, or after a close.
            complete = false;
            break;
        }
        const bool relative = command.isLower();
        // Absolute commands get a zero origin, so origin + p serves both forms. It is fixed for
        // the whole command: all points of a relative curve count from where the curve starts.
        const QPointF origin = relative ? current : QPointF();
        const char kind = command.toUpper().toLatin1();
        bool good = true;

        switch (kind) {
        case 'M': {
            QPointF p;
            if (!(good = reader.point(&p)))
                break;
            // The tests come before any state changes, so a refused command leaves both the path
            // and the current point as they were.
            if (!(good = isFinitePoint(origin + p)))
                break;
            current = subpathStart = origin + p;
            path.moveTo(current);
            // Further pairs after a move are lines.
            command = relative ? QLatin1Char('l') : QLatin1Char('L');
            break;
        }
        case 'L': {
            QPointF p;
            if (!(good = reader.point(&p)))
                break;
            if (!(good = isFinitePoint(origin + p)))
                break;
            current = origin + p;
            path.lineTo(current);
            break;
        }
        case 'H': {
            double x = 0;
            if (!(good = reader.number(&x)))
                break;
            if (!(good = isUsableCoordinate(relative ? current.x() + x : x)))
                break;
            current.setX(relative ? current.x() + x : x);
            path.lineTo(current);
            break;
        }
        case 'V': {
            double y = 0;
            if (!(good = reader.number(&y)))
                break;
            if (!(good = isUsableCoordinate(relative ? current.y() + y : y)))
                break;
            current.setY(relative ? current.y() + y : y);
            path.lineTo(current);
            break;
        }
        case 'C': {
            QPointF c1, c2, p;
            if (!(good = reader.point(&c1) && reader.point(&c2) && reader.point(&p)
                         && isFinitePoint(origin + c1) && isFinitePoint(origin + c2) && isFinitePoint(origin + p)))
                break;
            lastCubicControl = origin + c2;
            current = origin + p;
            path.cubicTo(origin + c1, lastCubicControl, current);
            break;
        }
        case 'S': {
            QPointF c2, p;
            if (!(good = reader.point(&c2) && reader.point(&p)))
                break;
            const char before = previous.toUpper().toLatin1();
            // For a smooth join the first control mirrors the previous cubic's second one about
            // the current point: with the point at (10, 0) and that control at (8, 4) it is (12,
            // -4). After anything but a cubic there is nothing to mirror, and the current point
            // stands in.
            const QPointF c1 = (before == 'C' || before == 'S') ? 2 * current - lastCubicControl : current;
            if (!(good = isFinitePoint(c1) && isFinitePoint(origin + c2) && isFinitePoint(origin + p)))
                break;
            lastCubicControl = origin + c2;
            current = origin + p;
            path.cubicTo(c1, lastCubicControl, current);
            break;
        }
        case 'Q': {
            QPointF c, p;
            if (!(good = reader.point(&c) && reader.point(&p) && isFinitePoint(origin + c)
                         && isFinitePoint(origin + p)))
                break;
            lastQuadControl = origin + c;
            current = origin + p;
            path.quadTo(lastQuadControl, current);
            break;
        }
        case 'T': {
            QPointF p;
            if (!(good = reader.point(&p)))
                break;
            const char before = previous.toUpper().toLatin1();
            const QPointF control = (before == 'Q' || before == 'T') ? 2 * current - lastQuadControl : current;
            if (!(good = isFinitePoint(control) && isFinitePoint(origin + p)))
                break;
            // The derived control is stored like a written one, so that a run of T commands keeps
            // mirroring from one to the next.
            lastQuadControl = control;
            current = origin + p;
            path.quadTo(lastQuadControl, current);
            break;
        }
        case 'A': {
            double rx = 0, ry = 0, rotation = 0;
            bool largeArc = false, sweep = false;
            QPointF p;
            if (!(good = reader.number(&rx) && reader.number(&ry) && reader.number(&rotation)
                         && reader.flag(&largeArc) && reader.flag(&sweep) && reader.point(&p)))
                break;
            const QPointF end = origin + p;
            if (!(good = isFinitePoint(end) && isUsableCoordinate(rx) && isUsableCoordinate(ry)
                         && std::isfinite(rotation)))
                break;
            if (path.elementCount() == 0)
                path.moveTo(current);
            if (!(good = arcTo(path, current, rx, ry, rotation, largeArc, sweep, end)))
                break;
            current = end;
            break;
        }
        case 'Z':
            path.closeSubpath();
            // Closing returns the pen to the start of the subpath; a relative command that follows
            // counts from there.
            current = subpathStart;
            break;
        default:
            good = false;
            break;
        }
        if (!good) {
            complete = false;
            break;
        }
        // S and T look at this to decide whether a stored control may be mirrored. After a move it
        // holds the line command that replaced the move.
        previous = command;
    }
    if (ok)
        *ok = complete;
    return path;
}

QRectF exactBoundingRect(const QPainterPath& path)
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    bool any = false;
    const auto include = [&](double x, double y) {
        // The first point sets all four sides; starting from the zeros above would pull the origin
        // into every outline.
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // QPainterPath stores a cubic as three elements, two controls and the end; the extra step
        // of 2 below skips the ones read here.
        if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c1 = path.elementAt(i);
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            // Only x can reach a new extreme at these parameters, so it is paired with a y that is
            // already inside the bounds.
            for (const double t : turningParameters(current.x(), c1.x(), c2.x(), end.x()))
                include(cubicAt(current.x(), c1.x(), c2.x(), end.x(), t), current.y());
            for (const double t : turningParameters(current.y(), c1.y(), c2.y(), end.y()))
                include(current.x(), cubicAt(current.y(), c1.y(), c2.y(), end.y(), t));
            include(end.x(), end.y());
            current = end;
            i += 2;
        } else {
            current = element;
            include(current.x(), current.y());
        }
    }
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QPainterPath singlePathFromSvgData(const QByteArray& data, const QString& fileName)
{
    struct TopLevel {
        QString name;
        QXmlStreamAttributes attributes;
    };
    // Nodes are only collected while parsing, so an XML error late in the data yields an empty
    // path and not half an outline.
    QList<TopLevel> nodes;
    QXmlStreamReader xml(data);
    bool rootSeen = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0) {
                if (xml.name() != QLatin1String("svg")) {
                    // Raising an error on the reader sends a wrong root through the same log and
                    // return as broken XML.
                    xml.raiseError(QStringLiteral("root is not svg"));
                    break;
                }
                rootSeen = true;
            } else if (depth == 1) {
                // Direct children of the root only; a shape inside a group sits deeper and is not
                // collected.
                nodes.append({xml.name().toString(), xml.attributes()});
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    QPainterPath result;
    if (xml.hasError() || !rootSeen) {
        qDebug() << "qExt::singlePathFromSvg(): can not load svg file" << fileName << xml.errorString();
        return result;
    }

    for (const TopLevel& node : nodes) {
        // A path element replaces what earlier nodes built, while a polygon or polyline is added
        // to it.
        if (node.name == QLatin1String("path")) {
            bool complete = true;
            result = pathFromSvgPathData(node.attributes.value(QLatin1String("d")).toString(), &complete);
            applyFillRule(result, node.attributes);
            if (!complete)
                qDebug() << "qExt::singlePathFromSvg(): malformed path data, kept the part before the error! filename:"
                         << fileName;
        } else if (node.name == QLatin1String("polygon") || node.name == QLatin1String("polyline")) {
            QPolygonF polygon = polygonFromPoints(node.attributes.value(QLatin1String("points")).toString());
            if (polygon.isEmpty()) {
                qDebug() << "qExt::singlePathFromSvg(): empty polygon in svg! filename:" << fileName;
            } else {
                // Both kinds are closed by repeating the first point. The fuzzy test avoids a tiny
                // extra edge when the ends already meet apart from rounding.
                if (!fuzzyEqual(polygon.first(), polygon.last()))
                    polygon.append(polygon.first());
                result.addPolygon(polygon);
            }
        }
        // Measured before the move below; the move leaves width and height alone, so the range
        // check can still use these bounds.
        const QRectF bounds = exactBoundingRect(result);
        if (result.isEmpty()) {
            qDebug() << "qExt::singlePathFromSvg(): can not create a path from svg! filename:" << fileName;
        } else if (bounds.topLeft() != QPointF(0, 0)) {
            // An outline spanning (5, 3) to (15, 9) ends up at (0, 0) to (10, 6).
            result.translate(-bounds.topLeft());
        }
        // Coordinates near the limits of the number type would overflow when moved or scaled.
        if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height()) || bounds.width() > kMaxExtent
            || bounds.height() > kMaxExtent) {
            qDebug() << "qExt::singlePathFromSvg(): outline out of range in svg! filename:" << fileName;
            return QPainterPath();
        }
    }
    return result;
}

QPainterPath singlePathFromSvg(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSvgFileSize) {
        qDebug() << "qExt::singlePathFromSvg(): can not load svg file" << fileName;
        return QPainterPath();
    }
    // Pipes and device files can report size 0 and still deliver data, so the read itself is
    // capped too.
    return singlePathFromSvgData(file.read(kMaxSvgFileSize + 1), fileName);
}

} // namespace qExt
