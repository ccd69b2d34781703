#include "text/ShapePath.h"

#include "model/page/Item.h"
#include "model/styles/ItemStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "text/SvgShapePath.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>

#include <cmath>

namespace {

// The picker's files that stand for parametric outlines.
const QHash<QString, QString>& shapeIdTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("basic_00.svg"), QStringLiteral("EllipsePath")},
        {QStringLiteral("various_00.svg"), QStringLiteral("ArrowPath")},
        {QStringLiteral("basic_01.svg"), QStringLiteral("RoundedRectPath")},
    };
    return table;
}

bool sameControlPoints(const QList<QPointF>& a, const QList<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!PropertyObserver::isSameValue(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

bool isUsableExtent(double extent)
{
    return std::isfinite(extent) && extent > 0;
}

const QString kControlPointCount = QStringLiteral("controlPointCount");

QString controlPointName(qsizetype index)
{
    return QStringLiteral("controlPoint%1").arg(index);
}

} // namespace

ShapePath::ShapePath(QObject* parent)
    : PropertyObserver(parent)
{
}

ShapePath::~ShapePath() = default;

ShapePath* ShapePath::create(const QString& shapeId)
{
    QString className;
    if (shapeId.isEmpty() || shapeId == QLatin1String("RectPath"))
        className = QStringLiteral("RectPath");
    else
        className = shapeIdTable().value(shapeId);

    ShapePath* shape = nullptr;
    if (!className.isEmpty()) {
        Storable* made = Storable::construct(className);
        shape = dynamic_cast<ShapePath*>(made);
        if (!shape) {
            delete made;
            qDebug() << "ShapePath::create(): can not create ShapePath for shapeId:" << shapeId;
            return nullptr;
        }
    } else {
        // Whether the file exists is not checked: an unknown file simply has no outline.
        auto* svg = new SvgShapePath();
        svg->setFileName(shapeId);
        shape = svg;
    }
    shape->init();
    return shape;
}

QList<QPointF> ShapePath::controlPoints() const
{
    return mControlPoints;
}

void ShapePath::setControlPoints(const QList<QPointF>& controlPoints)
{
    if (sameControlPoints(mControlPoints, controlPoints))
        return;
    if (undoStackIsLocked()) {
        const QList<QPointF> old = mControlPoints;
        mControlPoints = controlPoints;
        trackPropertyChange(this, PropertyKeys::controlPoints, QVariant::fromValue(old),
                            QVariant::fromValue(mControlPoints));
        return;
    }
    pushPropertyUndoCommand(PropertyKeys::controlPoints, QVariant::fromValue(mControlPoints),
                            QVariant::fromValue(controlPoints), tr("shape content changed"));
}

void ShapePath::init()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

void ShapePath::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    bool ok = false;
    qsizetype count = element.attribute(kControlPointCount).toLongLong(&ok);
    if (!ok || count < 0)
        count = 0;
    // The count comes from the document: it cannot name more points than the element has
    // attributes, so a damaged count never allocates beyond the file's own size.
    count = qMin(count, qsizetype(element.attributes().count()));
    mControlPoints.clear();
    for (qsizetype i = 0; i < count; ++i)
        mControlPoints.append(Storable::loadPointFFromElement(element, controlPointName(i)));
}

void ShapePath::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    for (qsizetype i = 0; i < mControlPoints.size(); ++i)
        Storable::savePointFToElement(element, mControlPoints.at(i), controlPointName(i));
    element.setAttribute(kControlPointCount, QString::number(mControlPoints.size()));
}

QString ShapePath::shapeId() const
{
    const QString name = className();
    const QHash<QString, QString>& table = shapeIdTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return name;
}

QPointF ShapePath::validateControlPoint(unsigned int index, const QPointF& point) const
{
    return point;
}

void ShapePath::updateControlPoint(unsigned int index, const QPointF& point)
{
    if (index >= unsigned(mControlPoints.size()))
        return;
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    // The point is in the item's current coordinates, which may have changed since the outline
    // was last built.
    if (Item* owner = item())
        mSize = owner->size();
    const QPointF stored = mControlPoints.at(index);
    // Along an extent of zero or an unknown one the relative coordinate cannot be recovered;
    // it keeps its stored value instead of becoming NaN.
    const QPointF relative(isUsableExtent(mSize.width()) ? point.x() / mSize.width() : stored.x(),
                           isUsableExtent(mSize.height()) ? point.y() / mSize.height() : stored.y());
    if (PropertyObserver::isSameValue(relative, stored))
        return;
    QList<QPointF> points = mControlPoints;
    points[index] = relative;
    setControlPoints(points);
}

QPainterPath ShapePath::recreatePainterPath()
{
    // Asked for on every paint of the box: the last rectangle serves while the size stays the same.
    if (mRectangleSize && mRectangleSize->width() == mSize.width() && mRectangleSize->height() == mSize.height())
        return mPainterPath;
    QPainterPath path;
    mRectangleSize.reset();
    if (mSize.width() >= 0 && mSize.height() >= 0) {
        path.addRect(QRectF(QPointF(0, 0), mSize));
        mRectangleSize = mSize;
    }
    // The bounds are worked out now, before copies share the path's data.
    path.boundingRect();
    path.controlPointRect();
    mPainterPath = path;
    return path;
}

void ShapePath::setItemStyle(ItemStyle* itemStyle)
{
    setParentObserver(itemStyle);
}

ItemStyle* ShapePath::itemStyle() const
{
    // A style is an observer itself: one cast of the parent says all.
    return qobject_cast<ItemStyle*>(parent());
}

Item* ShapePath::item() const
{
    ItemStyle* style = itemStyle();
    if (!style) {
        qDebug() << "Item *ShapePath::item() const" << style << "itemStyle() is null";
        return nullptr;
    }
    return style->item();
}

QPainterPath ShapePath::path()
{
    return path(item());
}

QPainterPath ShapePath::path(Item* owner)
{
    if (owner) {
        // The kept rectangle of this very size has nothing to clamp or rebuild.
        const QSizeF size = owner->size();
        if (mControlPoints.isEmpty() && mRectangleSize && mSize.width() == size.width()
            && mSize.height() == size.height() && mRectangleSize->width() == size.width()
            && mRectangleSize->height() == size.height())
            return mPainterPath;
        mSize = size;
        // Clamping follows from painting, not from a user action: it is written back like a
        // locked setter, so it adds no undo step (which would clear the redo history).
        if (!mControlPoints.isEmpty() && isUsableExtent(mSize.width()) && isUsableExtent(mSize.height())) {
            lockUndoStack();
            for (qsizetype i = 0; i < mControlPoints.size(); ++i) {
                const QPointF relative = mControlPoints.at(i);
                const QPointF absolute(relative.x() * mSize.width(), relative.y() * mSize.height());
                updateControlPoint(unsigned(i), validateControlPoint(unsigned(i), absolute));
            }
            unlockUndoStack();
        }
    }
    mPainterPath = recreatePainterPath();
    return mPainterPath;
}

QList<QPointF> ShapePath::absolutControlPoints()
{
    path();
    QList<QPointF> points;
    points.reserve(mControlPoints.size());
    for (const QPointF& point : std::as_const(mControlPoints))
        points.append(QPointF(point.x() * mSize.width(), point.y() * mSize.height()));
    return points;
}

QSizeF ShapePath::size() const
{
    return mSize;
}

QPointF ShapePath::firstControlPoint(const QPointF& defaultPoint) const
{
    return mControlPoints.isEmpty() ? defaultPoint : mControlPoints.first();
}
