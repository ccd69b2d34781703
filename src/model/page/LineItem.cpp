/*
 * Holds the look of a line box and moves it between memory, XML attributes and the view. The init
 * methods assign the fields directly, while the setters pass the member, the new value, a property
 * key and a description to changeProperty. Pen and cap style are kept as plain ints, so a number
 * read from a file survives until it is saved again; penStyle() and capStyle() turn it into a
 * style that can be drawn.
 */
#include "model/page/LineItem.h"

#include "model/persistence/PropertyKeys.h"
#include "view/items/LineItemGraphics.h"

namespace {

int intAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    // Text that is no decimal int, or beyond the int range, reads as 0.
    return element.attribute(name, defaultText).toInt();
}

// The default text counts only when the attribute is missing. An attribute that is present but
// empty or no number reads as 0.0, so an empty lineHeight gives 0.0 and not 1.0. The decimal sign
// is a point in any locale: "1.5" reads as 1.5, "1,5" as 0.0.
double doubleAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    return element.attribute(name, defaultText).toDouble();
}

} // namespace

LineItem::LineItem(QObject* parent)
    : Item(parent)
{
}

LineItem::~LineItem() = default;

void LineItem::init(const QPointF& pos, const QSizeF& size)
{
    // Plain assignments, so setting up a new item does not pass through changeProperty for these
    // fields.
    mPenStyle = Qt::SolidLine;
    mLineHeight = 1.0;
    mLineColor = QColor(Qt::black);
    mHorizontalCount = 1;
    mVerticalCount = 1;
    mLineOpacity = 100.0;
    mLineTypeStart = QStringLiteral("");
    mLineTypeEnd = QStringLiteral("");
    mCapStyle = Qt::SquareCap;
    mHorizontalMargin = 0.0;
    mVerticalMargin = 0.0;
    Item::init(pos, size);
}

void LineItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // The read defaults differ from those of init on purpose: stored files rely on them.
    mPenStyle = intAttribute(element, QStringLiteral("penStyle"), QStringLiteral("0"));
    // A missing capStyle reads as 0, which is Qt::FlatCap, whereas init sets Qt::SquareCap.
    // Likewise a missing penStyle reads as 0, Qt::NoPen, and not as the solid line of init.
    mCapStyle = intAttribute(element, QStringLiteral("capStyle"), QStringLiteral("0"));
    mLineColor = loadColorFromElement(element, QStringLiteral("lineColor"), QColor(Qt::black));
    mLineHeight = doubleAttribute(element, QStringLiteral("lineHeight"), QStringLiteral("1.0"));
    mHorizontalMargin = doubleAttribute(element, QStringLiteral("horizontalMargin"), QStringLiteral("0.0"));
    mVerticalMargin = doubleAttribute(element, QStringLiteral("verticalMargin"), QStringLiteral("0.0"));
    mLineOpacity = doubleAttribute(element, QStringLiteral("lineOpacity"), QStringLiteral("1.0"));
    mVerticalCount = intAttribute(element, QStringLiteral("verticalCount"), QStringLiteral("1"));
    mHorizontalCount = intAttribute(element, QStringLiteral("horizontalCount"), QStringLiteral("1"));
    mLineTypeStart = element.attribute(QStringLiteral("lineTypeStart"), QStringLiteral(""));
    mLineTypeEnd = element.attribute(QStringLiteral("lineTypeEnd"), QStringLiteral(""));
    Item::initFromNode(element, mode);
}

void LineItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    // Values are taken through the getters, many of them virtual, so a subclass that overrides one
    // also changes what is stored.
    saveColorToElement(element, lineColor(), QStringLiteral("lineColor"));
    // The raw number is written here, not penStyle(), which would replace an unknown number by
    // that of the solid line and lose it on the first save.
    element.setAttribute(QStringLiteral("penStyle"), QString::number(penStyleNumber()));
    element.setAttribute(QStringLiteral("capStyle"), QString::number(capStyleNumber()));
    element.setAttribute(QStringLiteral("lineHeight"), lineHeight());
    element.setAttribute(QStringLiteral("lineOpacity"), lineOpacity());
    element.setAttribute(QStringLiteral("horizontalCount"), QString::number(horizontalCount()));
    element.setAttribute(QStringLiteral("verticalCount"), QString::number(verticalCount()));
    element.setAttribute(QStringLiteral("lineTypeStart"), lineTypeStart());
    element.setAttribute(QStringLiteral("lineTypeEnd"), lineTypeEnd());
    element.setAttribute(QStringLiteral("horizontalMargin"), horizontalMargin());
    element.setAttribute(QStringLiteral("verticalMargin"), verticalMargin());
    Item::saveToNode(element, mode);
}

bool LineItem::hasContent() const
{
    return true;
}

Qt::PenStyle LineItem::penStyle() const
{
    // Casts only numbers that name a Qt pen style. A stored 2 gives Qt::DashLine; a stored 9 gives
    // Qt::SolidLine, while penStyleNumber() still answers 9. 0 is a known style, Qt::NoPen, and
    // does not fall back to solid.
    switch (mPenStyle) {
    case Qt::NoPen:
    case Qt::SolidLine:
    case Qt::DashLine:
    case Qt::DotLine:
    case Qt::DashDotLine:
    case Qt::DashDotDotLine:
    case Qt::CustomDashLine:
        return Qt::PenStyle(mPenStyle);
    default:
        return Qt::SolidLine;
    }
}

void LineItem::setPenStyle(Qt::PenStyle style)
{
    setPenStyleNumber(int(style));
}

void LineItem::setPenStyleNumber(int style)
{
    // Takes any int unchecked, because the penStyle property is written through this method and
    // has to accept numbers that penStyle() does not know.
    changeProperty(mPenStyle, style, PropertyKeys::penStyle, tr("Pen Style changed"));
}

void LineItem::setLineHeight(double height)
{
    changeProperty(mLineHeight, height, PropertyKeys::lineHeight, tr("Line Height changed"));
}

void LineItem::setLineColor(const QColor& color)
{
    changeProperty(mLineColor, color, PropertyKeys::lineColor, tr("Line Color changed"));
}

void LineItem::setHorizontalCount(int count)
{
    changeProperty(mHorizontalCount, count, PropertyKeys::horizontalCount, tr("Horizontal Count changed"));
}

void LineItem::setVerticalCount(int count)
{
    changeProperty(mVerticalCount, count, PropertyKeys::verticalCount, tr("Vertical Count changed"));
}

void LineItem::setLineOpacity(double opacity)
{
    changeProperty(mLineOpacity, opacity, PropertyKeys::lineOpacity, tr("Line Opacity changed"));
}

void LineItem::setLineTypeStart(const QString& type)
{
    changeProperty(mLineTypeStart, type, PropertyKeys::lineTypeStart, tr("Line Type Start changed"));
}

void LineItem::setLineTypeEnd(const QString& type)
{
    changeProperty(mLineTypeEnd, type, PropertyKeys::lineTypeEnd, tr("Line Type End changed"));
}

Qt::PenCapStyle LineItem::capStyle() const
{
    // Qt's cap styles are not consecutive: flat is 0, square 16 and round 32. A stored 16 gives
    // the square cap, a stored 1 matches no case and gives the flat one.
    switch (mCapStyle) {
    case Qt::FlatCap:
    case Qt::SquareCap:
    case Qt::RoundCap:
        return Qt::PenCapStyle(mCapStyle);
    default:
        return Qt::FlatCap;
    }
}

void LineItem::setCapStyle(Qt::PenCapStyle style)
{
    setCapStyleNumber(int(style));
}

void LineItem::setCapStyleNumber(int style)
{
    changeProperty(mCapStyle, style, PropertyKeys::capStyle, tr("Cap Style changed"));
}

void LineItem::setHorizontalMargin(double margin)
{
    changeProperty(mHorizontalMargin, margin, PropertyKeys::horizontalMargin, tr("Horizontal Margin changed"));
}

void LineItem::setVerticalMargin(double margin)
{
    changeProperty(mVerticalMargin, margin, PropertyKeys::verticalMargin, tr("Vertical Margin changed"));
}

QGraphicsItem* LineItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    // The view starts without a parent item; Layer and ItemGroup attach their members' views to
    // their own.
    return new LineItemGraphics(this, scene, nullptr);
}
