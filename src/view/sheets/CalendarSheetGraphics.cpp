/*
 * Hangs a calendar on a hook with wire rings, or marks the two perforations of a style calendar.
 * setup() fixes the hook positions and builds a container for the pictures; shape() cuts a hole at
 * each position. The container starts as a top-level scene item and moves under the look-and-feel
 * actor once setParentForLookAndFeelActorItems() finds one. The perforations are not items:
 * paintLookAndFeel() draws them straight onto the sheet.
 */
#include "view/sheets/CalendarSheetGraphics.h"

#include "images/ImageHelper.h"
#include "model/page/Sheet.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/RepeatingGraphicsSvgItem.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>

#include <limits>

namespace {

// The hook's top lies 16 - 6 = 10 above the crop's top edge, exactly what kThumbnailHeadroom adds,
// so a change to the hook's height or drop has to be carried over there.
constexpr double kHookHeight = 16.0;
// The hook reaches this far below the point it hangs from.
constexpr double kHookDrop = 6.0;
constexpr double kRingHeight = 8.0;
constexpr double kRingGap = 1.5;
constexpr double kRingSpacing = 1.0;
constexpr double kHoleDiameter = 20.0;
constexpr double kThumbnailHeadroom = 10.0;
constexpr double kPerforationSide = 5.0;
constexpr double kPerforationFromCentre = 124.0;
constexpr double kPerforationBelowTop = 10.0;
constexpr double kHardwareZ = 999999.0;

const QString kHookPicture = QStringLiteral(":/images/hook_8mm_calendar.svg");
const QString kRingPicture = QStringLiteral(":/images/ring_8mm_calendar.svg");
const QString kPerforationPicture = QStringLiteral(":/images/suspension_perforation.svg");

bool isPrint(const GraphicsScene* scene)
{
    return scene && scene->paintContextType() == PaintContextPrintPdf;
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return qFuzzyIsNull(a.x() - b.x()) && qFuzzyIsNull(a.y() - b.y());
}

// The new item belongs to parent. A negative length, as when hooks stand too close together, gives
// an empty run.
RepeatingGraphicsSvgItem* ringRun(QSvgRenderer* renderer, const QPointF& pos, double length, bool reversed,
                                  QGraphicsItem* parent)
{
    auto* rings = new RepeatingGraphicsSvgItem();
    rings->mSize = QSizeF(qMax(0.0, length), kRingHeight);
    rings->mReversed = reversed;
    rings->mSpacing = kRingSpacing;
    rings->setSharedRenderer(renderer);
    rings->setZValue(kHardwareZ);
    rings->setAcceptedMouseButtons(Qt::NoButton);
    rings->setPos(pos);
    rings->setParentItem(parent);
    return rings;
}

} // namespace

CalendarSheetGraphics::CalendarSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
    // Children are clipped to shape(), so the hook's hole is cut out of the sheet's content too.
    setFlag(ItemClipsChildrenToShape, true);
    const Product::ProductType type = productType();
    if (!isPrint(scene) && type != Product::DeskCalendar && type != Product::StyleCalendar)
        setup(1);
}

CalendarSheetGraphics::~CalendarSheetGraphics() = default;

// Takes effect once: an existing container makes later calls return. If a picture cannot be
// loaded, the positions and an empty container stay, and shape() still cuts its holes.
void CalendarSheetGraphics::setup(int hookCount)
{
    GraphicsScene* scene = graphicsScene();
    if (!sheet() || !scene || hookCount < 1 || mHookContainer)
        return;
    const QRectF crop = sheet()->cropBox();
    const double width = sheet()->size().width();
    // Dividing by hookCount + 1 leaves equal spaces at the ends: on a sheet 300 wide one hook
    // hangs at 150, two hang at 100 and 200.
    for (int i = 1; i <= hookCount; ++i)
        mHookPositions.append(QPointF(width * i / (hookCount + 1), crop.y()));

    mHookContainer = new QGraphicsRectItem(boundingRect());
    mHookContainer->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    mHookContainer->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    mHookContainer->setPen(Qt::NoPen);
    // Decoration only: presses go to the sheet and its boxes below.
    mHookContainer->setAcceptedMouseButtons(Qt::NoButton);
    scene->addItem(mHookContainer);

    QSvgRenderer* hookRenderer = ImageHelper::cachedSvgRendererFromFile(kHookPicture);
    QSvgRenderer* ringRenderer = ImageHelper::cachedSvgRendererFromFile(kRingPicture);
    if (!hookRenderer || !hookRenderer->isValid() || !ringRenderer || !ringRenderer->isValid())
        return;

    double previousRight = 0.0;
    for (const QPointF& position : std::as_const(mHookPositions)) {
        auto* hook = new QGraphicsSvgItem(mHookContainer);
        hook->setSharedRenderer(hookRenderer);
        hook->setZValue(kHardwareZ);
        hook->setAcceptedMouseButtons(Qt::NoButton);
        const QSizeF natural = hook->boundingRect().size();
        if (!(natural.width() > 0.0) || !(natural.height() > 0.0))
            continue;
        // Only the height limits the result: a picture of 20 by 32 becomes 10 by 16 and is drawn
        // at scale 0.5.
        const QSizeF size =
            natural.scaled(QSizeF(std::numeric_limits<float>::max(), kHookHeight), Qt::KeepAspectRatio);
        hook->setScale(kHookHeight / natural.height());
        const QPointF hookPos(position.x() - size.width() / 2.0, position.y() + kHookDrop - kHookHeight);
        hook->setPos(hookPos);

        // For one hook 10 wide on a sheet of 306 with its crop from 3 to 303, hookPos.x() is 148
        // and gap 148 - 0 - 3 - 1.5 = 143.5. The left run starts at 148 - 143.5 - 1.5 = 3, the
        // right one ends at 159.5 + 143.5 = 303, so the rings reach both crop edges.
        const double gap = hookPos.x() - previousRight - crop.x() - kRingGap;
        const double ringY = position.y() + kHookDrop - kRingHeight;
        ringRun(ringRenderer, QPointF(hookPos.x() - gap - kRingGap, ringY), gap, true, mHookContainer);
        if (samePoint(position, mHookPositions.last()))
            ringRun(ringRenderer, QPointF(hookPos.x() + size.width() + kRingGap, ringY), gap, false, mHookContainer);
        previousRight = hookPos.x() + size.width();
    }
}

QRectF CalendarSheetGraphics::boundingRectThumbnail() const
{
    if (!sheet())
        return QRectF();
    const QRectF crop = sheet()->cropBox();
    return QRectF(crop.x(), crop.y() - kThumbnailHeadroom, crop.width(), crop.height() + kThumbnailHeadroom);
}

// The holes are centred on the crop's top edge, so half of each circle cuts into the page and half
// into the bleed. Print output keeps the whole outline.
QPainterPath CalendarSheetGraphics::shape() const
{
    QPainterPath path = SheetGraphics::shape();
    if (isPrint(graphicsScene()) || mHookPositions.isEmpty())
        return path;
    QPainterPath holes;
    const double radius = kHoleDiameter / 2.0;
    for (const QPointF& position : mHookPositions)
        holes.addEllipse(QRectF(position.x() - radius, position.y() - radius, kHoleDiameter, kHoleDiameter));
    return path.subtracted(holes);
}

// A given actor takes precedence over the orbit's own; with neither, the container stays where it
// is.
void CalendarSheetGraphics::setParentForLookAndFeelActorItems(LookFeelActor* actor)
{
    SheetGraphics::setParentForLookAndFeelActorItems(actor);
    if (!mHookContainer)
        return;
    QGraphicsItem* holder = actor;
    if (!holder && orbit())
        holder = orbit()->lookFeelActor();
    if (holder)
        mHookContainer->setParentItem(holder);
}

// The squares mirror each other about the crop's centre. With a crop from 3 and a width of 300 the
// centre is 153: the left one spans 24 to 29, the right one 277 to 282.
QList<QRectF> CalendarSheetGraphics::perforationRects() const
{
    if (!sheet() || productType() != Product::StyleCalendar)
        return {};
    const QRectF crop = sheet()->cropBox();
    const double centre = crop.x() + crop.width() / 2.0;
    const double top = crop.y() + kPerforationBelowTop;
    return {QRectF(centre - kPerforationFromCentre - kPerforationSide, top, kPerforationSide, kPerforationSide),
            QRectF(centre + kPerforationFromCentre, top, kPerforationSide, kPerforationSide)};
}

void CalendarSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                             QWidget* widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    const QList<QRectF> holes = perforationRects();
    if (!painter || holes.isEmpty())
        return;
    QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(kPerforationPicture);
    if (!renderer || !renderer->isValid())
        return;
    painter->save();
    for (const QRectF& hole : holes)
        renderer->render(painter, hole);
    painter->restore();
}
