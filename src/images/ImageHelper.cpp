#include "images/ImageHelper.h"

#include <QTileRules>
#include <QList>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct Fragments {
    QList<QRectF> targets;
    QList<QRectF> sources;

    void add(const QRectF& target, const QRectF& source)
    {
        if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0)
            return;
        targets.append(target);
        sources.append(source);
    }
};

// Boundaries of the columns (or rows) of one direction: outer edge, margin, the centre tiles,
// margin, outer edge. The last tile of the repeat rule is cut to what is left.
QList<double> boundaries(double start, double end, double startMargin, double endMargin, double sourceCentre,
                         Qt::TileRule rule, QList<double>* sourceLengths)
{
    const double targetCentre = end - endMargin - (start + startMargin);
    int count = 3;
    if (rule != Qt::StretchTile && sourceCentre > 0 && targetCentre > 0)
        count = std::max(3, 2 + int(std::ceil(targetCentre / sourceCentre)));
    double step = targetCentre;
    if (rule == Qt::RepeatTile)
        step = sourceCentre;
    else if (rule == Qt::RoundTile)
        step = targetCentre / (count - 2);

    QList<double> result{start, start + startMargin};
    for (int i = 2; i < count - 1; ++i)
        result.append(result.last() + step);
    result.append(end - endMargin);
    result.append(end);
    for (int i = 1; i < count - 1; ++i) {
        double length = sourceCentre;
        if (rule == Qt::RepeatTile && i == count - 2)
            length = std::min(sourceCentre, result.at(i + 1) - result.at(i));
        sourceLengths->append(length);
    }
    return result;
}

QImage::Format outputFormat(const QImage& image)
{
    // A painter cannot draw into palette or mono images, and an image without alpha could not
    // leave a frame's centre transparent.
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return image.hasAlphaChannel() ? image.format() : QImage::Format_ARGB32_Premultiplied;
    }
}

double marginFor(int margin, double extent)
{
    if (margin == -1)
        return extent / 2.0;
    return std::clamp(double(margin), 0.0, extent);
}

} // namespace

QImage ImageHelper::stretchedImage(const QImage& image, const QMargins& margins, const QRectF& target,
                                   double sourceScale, double targetScale, bool withoutCentre)
{
    if (image.isNull())
        return QImage();
    if (!(sourceScale > 0) || !(targetScale > 0) || !std::isfinite(sourceScale) || !std::isfinite(targetScale))
        return QImage();
    const MarginsF m{marginFor(margins.left(), image.width()), marginFor(margins.top(), image.height()),
                     marginFor(margins.right(), image.width()), marginFor(margins.bottom(), image.height())};

    // The picture is the same wherever the target lies, so it is drawn at the origin: callers
    // paint it at their rectangle, and equal sizes share one rendering.
    const QSize outputSize = QRectF(QPointF(0, 0), target.size() * targetScale).toAlignedRect().size();
    if (outputSize.isEmpty())
        return QImage();
    const double ratio = targetScale / sourceScale;

    QImage result(outputSize, outputFormat(image));
    if (result.isNull())
        return QImage();
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(ratio, ratio);
    _drawBorderImage(&painter, QRectF(QPointF(0, 0), QSizeF(outputSize) / ratio), m, image, QRectF(image.rect()), m,
                     QTileRules(Qt::RoundTile), withoutCentre);
    painter.end();
    return result;
}

void _drawBorderImage(QPainter* painter, const QRectF& targetRect, const MarginsF& targetMargins, const QImage& image,
                      const QRectF& sourceRect, const MarginsF& sourceMargins, const QTileRules& rules,
                      bool withoutCentre)
{
    const QRectF sourceCentre(QPointF(sourceRect.left() + sourceMargins.left, sourceRect.top() + sourceMargins.top),
                              QPointF(sourceRect.right() - sourceMargins.right,
                                      sourceRect.bottom() - sourceMargins.bottom));
    const QRectF targetCentre(QPointF(targetRect.left() + targetMargins.left, targetRect.top() + targetMargins.top),
                              QPointF(targetRect.right() - targetMargins.right,
                                      targetRect.bottom() - targetMargins.bottom));

    QList<double> sourceWidths;
    QList<double> sourceHeights;
    const QList<double> x = boundaries(targetRect.left(), targetRect.right(), targetMargins.left, targetMargins.right,
                                       sourceCentre.width(), rules.horizontal, &sourceWidths);
    const QList<double> y = boundaries(targetRect.top(), targetRect.bottom(), targetMargins.top, targetMargins.bottom,
                                       sourceCentre.height(), rules.vertical, &sourceHeights);
    const qsizetype columns = x.size() - 1;
    const qsizetype rows = y.size() - 1;

    Fragments fragments;
    auto cell = [&](qsizetype column, qsizetype row) {
        return QRectF(QPointF(x.at(column), y.at(row)), QPointF(x.at(column + 1), y.at(row + 1)));
    };
    // Corners.
    fragments.add(cell(0, 0), QRectF(sourceRect.topLeft(), QSizeF(sourceMargins.left, sourceMargins.top)));
    fragments.add(cell(columns - 1, 0), QRectF(QPointF(sourceCentre.right(), sourceRect.top()),
                                               QSizeF(sourceMargins.right, sourceMargins.top)));
    fragments.add(cell(0, rows - 1), QRectF(QPointF(sourceRect.left(), sourceCentre.bottom()),
                                            QSizeF(sourceMargins.left, sourceMargins.bottom)));
    fragments.add(cell(columns - 1, rows - 1),
                  QRectF(sourceCentre.bottomRight(), QSizeF(sourceMargins.right, sourceMargins.bottom)));
    // Top and bottom edges.
    for (qsizetype column = 1; column < columns - 1; ++column) {
        const double width = sourceWidths.at(column - 1);
        fragments.add(cell(column, 0),
                      QRectF(QPointF(sourceCentre.left(), sourceRect.top()), QSizeF(width, sourceMargins.top)));
        fragments.add(cell(column, rows - 1),
                      QRectF(QPointF(sourceCentre.left(), sourceCentre.bottom()), QSizeF(width, sourceMargins.bottom)));
    }
    // Left and right edges.
    for (qsizetype row = 1; row < rows - 1; ++row) {
        const double height = sourceHeights.at(row - 1);
        fragments.add(cell(0, row),
                      QRectF(QPointF(sourceRect.left(), sourceCentre.top()), QSizeF(sourceMargins.left, height)));
        fragments.add(cell(columns - 1, row),
                      QRectF(QPointF(sourceCentre.right(), sourceCentre.top()), QSizeF(sourceMargins.right, height)));
    }
    if (!withoutCentre && targetCentre.width() > 0 && targetCentre.height() > 0 && sourceCentre.width() > 0
        && sourceCentre.height() > 0) {
        for (qsizetype column = 1; column < columns - 1; ++column) {
            for (qsizetype row = 1; row < rows - 1; ++row)
                fragments.add(cell(column, row), QRectF(sourceCentre.topLeft(), QSizeF(sourceWidths.at(column - 1),
                                                                                         sourceHeights.at(row - 1))));
        }
    }

    // Antialiased edges of adjacent tiles would leave hairline seams under a transform.
    const bool antialiasing = painter->testRenderHint(QPainter::Antialiasing);
    const bool switchOff = antialiasing && painter->paintEngine()
        && painter->paintEngine()->type() != QPaintEngine::OpenGL && painter->paintEngine()->type() != QPaintEngine::OpenGL2
        && !painter->combinedTransform().isIdentity();
    if (switchOff)
        painter->setRenderHint(QPainter::Antialiasing, false);
    _drawImageFragments(painter, fragments.targets.constData(), fragments.sources.constData(),
                        int(fragments.targets.size()), image);
    if (switchOff)
        painter->setRenderHint(QPainter::Antialiasing, true);
}

void _drawImageFragments(QPainter* painter, const QRectF* targets, const QRectF* sources, int count,
                         const QImage& image)
{
    for (int i = 0; i < count; ++i) {
        if (sources)
            painter->drawImage(targets[i], image, sources[i]);
        else
            painter->drawImage(targets[i], image);
    }
}
