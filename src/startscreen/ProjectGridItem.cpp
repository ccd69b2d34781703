/*
 * Draws a recent project as a white card with its thumbnail, shadow and outline above the document
 * name. paint() takes one rectangle from imageRect() and uses it for shadow, clip, picture and
 * border, so these stay aligned. The path is added only when RecentProjectsManager reports the
 * name as a duplicate.
 */
#include "startscreen/ProjectGridItem.h"

#include "app/RecentProjectsManager.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kImageMargin = 10.0;
constexpr double kTextSpace = 75.0;
constexpr double kRadius = 4.0;
}

ProjectGridItem::ProjectGridItem(const RecentProjectInfo& info, int index, GridGraphics* grid, QGraphicsItem* parent)
    : GridDelegateItem(index, grid, parent)
    , mInfo(info)
{
    setToolTip(info.path);
}

// Fits the thumbnail into the area above the text and centres it; smaller ones are enlarged too. A
// 200 x 250 card at the origin leaves 180 x 165 at (10, 10); an 800 x 400 thumbnail at ratio 2
// counts as 400 x 200, scales to 180 x 90 and lands at (10, 47.5). Without a thumbnail the whole
// area is returned.
QRectF ProjectGridItem::imageRect(const QRectF& card, const QPixmap& thumbnail, double pixelRatio)
{
    const QRectF area(card.x() + kImageMargin, card.y() + kImageMargin, card.width() - 2 * kImageMargin,
                      card.height() - kImageMargin - kTextSpace);
    if (thumbnail.isNull())
        return area;
    const QSize logical(qRound(thumbnail.width() / pixelRatio), qRound(thumbnail.height() / pixelRatio));
    const QSizeF size = QSizeF(logical.scaled(area.size().toSize(), Qt::KeepAspectRatio));
    return QRectF(area.topLeft() + QPointF((area.width() - size.width()) * 0.5, (area.height() - size.height()) * 0.5),
                  size);
}

void ProjectGridItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QRectF card = rect();
    painter->save();
    painter->fillRect(card, Qt::white);

    const double ratio = DocumentManager::devicePixmapRatio();
    QPixmap thumbnail = mInfo.thumbnail;
    // Set on the local copy, so the pixmap in mInfo keeps its own ratio.
    if (!thumbnail.isNull())
        thumbnail.setDevicePixelRatio(ratio);
    const QRectF image = imageRect(card, thumbnail, ratio);
    mPixmapRect = image;

    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const int alphas[] = {20, 15, 10, 5};
    // Each round draws a larger and fainter shape: at k = 4 it reaches 2 beyond the image at the
    // left and top and 6 at the right and bottom. The layers overlap, so the shadow is darkest
    // next to the image.
    for (int k = 1; k <= 4; ++k) {
        const double shift = k * 0.5 - k;
        const QRectF shadow = image.translated(shift, shift).adjusted(0, 0, 2.0 * k, 2.0 * k);
        painter->setBrush(QColor(0, 0, 0, alphas[k - 1]));
        painter->drawRoundedRect(shadow, k * 0.5 + kRadius, k * 0.5 + kRadius);
    }

    QPainterPath clip;
    clip.addRoundedRect(image, kRadius, kRadius);
    painter->setClipPath(clip, Qt::IntersectClip);
    if (thumbnail.isNull())
        painter->fillRect(image, Qt::white);
    else
        painter->drawPixmap(image.toRect(), thumbnail);
    // The outline is centred on the image's edge, so the clip would cut off its outer half.
    painter->setClipping(false);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::gray, 1));
    painter->drawRoundedRect(image, kRadius, kRadius);

    QFont name(QStringLiteral("Arial"));
    name.setPointSizeF(_platformFontSize(14));
    name.setWeight(QFont::Bold);
    painter->setFont(name);
    painter->setPen(QColor(QStringLiteral("#454545")));
    const QRectF textRect(card.x() + 20, card.y() + 20, card.width() - 40, card.height() - 40);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, mInfo.documentName);

    if (RecentProjectsManager::instance()->hasDupplicateDocumentName(mInfo)) {
        QFont small(QStringLiteral("Arial"));
        small.setPointSizeF(_platformFontSize(10));
        small.setWeight(QFont::Normal);
        painter->setFont(small);
        const double width = card.width() - 20;
        // Cut at the left, so the end of a long path stays readable.
        const QString path = QFontMetrics(small).elidedText(mInfo.path, Qt::ElideLeft, int(width));
        painter->drawText(QRectF(10, card.height() - 22, width, 20), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                          path);
    }
    painter->restore();
}
