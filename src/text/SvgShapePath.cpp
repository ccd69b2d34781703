#include "text/SvgShapePath.h"

#include "app/QtExtensions.h"
#include "text/ResourceFactory.h"

#include <QDebug>
#include <QHash>
#include <QTransform>

namespace {

// Outlines by file name, parsed once per process. Shapes live on the GUI thread only.
QHash<QString, QPainterPath> _svgPathCache;

const QString kShapeId = QStringLiteral("shapeId");

} // namespace

SvgShapePath::SvgShapePath(QObject* parent)
    : ShapePath(parent)
{
}

SvgShapePath::~SvgShapePath() = default;

QString SvgShapePath::fileName() const
{
    return mFileName;
}

void SvgShapePath::setFileName(const QString& fileName)
{
    mFileName = fileName;
}

void SvgShapePath::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ShapePath::initFromNode(element, mode);
    mFileName = element.attribute(kShapeId);
}

void SvgShapePath::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ShapePath::saveToNode(element, mode);
    element.setAttribute(kShapeId, mFileName);
}

QString SvgShapePath::shapeId() const
{
    return mFileName;
}

QPainterPath SvgShapePath::ensurePath() const
{
    const auto cached = _svgPathCache.constFind(mFileName);
    if (cached != _svgPathCache.cend())
        return cached.value();
    // The id comes from a document: it is only ever looked up in the catalogue, never opened
    // as a path of its own.
    if (const ResourceFactory::Definition* definition =
            ResourceFactory::instance()->definition(ResourceFactory::TypeShapePath, mFileName)) {
        const QPainterPath outline = qExt::singlePathFromSvg(definition->fullFileName());
        if (!outline.isEmpty()) {
            _svgPathCache.insert(mFileName, outline);
            return outline;
        }
    }
    return QPainterPath();
}

QPainterPath SvgShapePath::recreatePainterPath()
{
    const QPainterPath outline = ensurePath();
    if (outline.isEmpty()) {
        qDebug() << "do not have path";
        return outline;
    }
    const QRectF bounds = outline.boundingRect();
    // An outline flat along one axis keeps its extent there rather than being divided by zero.
    const double sx = bounds.width() > 0 ? mSize.width() / bounds.width() : 1.0;
    const double sy = bounds.height() > 0 ? mSize.height() / bounds.height() : 1.0;
    return QTransform::fromScale(sx, sy).map(outline);
}
