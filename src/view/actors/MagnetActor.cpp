/*
 * Draws magnetic grid cells and up to two red snap lines over a sheet. setMagnetDefinition copies
 * the lines and works out the grid paths while a geometry change runs, and null clears them; paint
 * reads this state together with the user's settings. A settings or grid change can raise a
 * temporary flag, each paint with the flag set restarts a timer, and its timeout clears the flag
 * and repaints. In grid mode a stored path is drawn whatever the show flags say.
 */
#include "view/actors/MagnetActor.h"

#include "app/UserDefault.h"
#include "edit/MagnetDefinition.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "view/sheets/SheetGraphics.h"

#include <QPainter>
#include <QTimer>

namespace {

// Width 0 is the cosmetic pen: one device pixel at any zoom.
int penWidthFor(double deviceScale)
{
    // Cut to a whole number: scale 0.25 gives 4, scale 0.4 gives 2, and a scale above 1 gives 0.
    return deviceScale > 0.0 ? int(1.0 / deviceScale) : 0;
}

} // namespace

MagnetActor::MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
    , mGridAlwaysOn(UserDefault::magnetGridAlwaysOn())
{
    connect(UserDefault::instance(), &UserDefault::magnetSettingsChanged, this, &MagnetActor::onMagnetsChanged);
    if (Sheet* sheet = sheetView ? sheetView->sheet() : nullptr)
        connect(sheet, &Sheet::magneticGridDefinitionChanged, this, &MagnetActor::onMagnetsChanged);
}

MagnetActor::~MagnetActor() = default;

QPainterPath MagnetActor::painterPathForPosition(DataTypes::BackgroundPosition position, QRectF rect) const
{
    QPainterPath path;
    const SheetGraphics* sheetView = sheetGraphics();
    const Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    if (!sheet)
        return path;
    if (!(rect.width() > 0.0 && rect.height() > 0.0)) {
        // The bleed around the part belongs to it.
        const QPointF bleed = sheet->cropBox().topLeft();
        // With a crop box starting at (3, 3), a part spanning 0 to 100 grows to -3 to 103 on each
        // axis.
        rect = sheet->backgroundRect(position).adjusted(-bleed.x(), -bleed.y(), bleed.x(), bleed.y());
    }
    const QList<QRectF> cells = sheet->magneticGridRects(true, 1, 1);
    for (const QRectF& cell : cells) {
        if (rect.contains(cell))
            path.addRect(cell);
    }
    return path;
}

void MagnetActor::paintPath(QPainter* painter, const QPainterPath& path, DataTypes::BackgroundPosition position,
                            double deviceScale, bool showGrid) const
{
    QPainterPath drawn = path;
    // The fallback is worked out for this paint and not stored, so a sheet at rest with its grid
    // shown follows the current grid definition.
    if (drawn.isEmpty() && showGrid)
        drawn = painterPathForPosition(position, QRectF());
    const SheetGraphics* sheetView = sheetGraphics();
    const Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    if (drawn.isEmpty() || !sheet)
        return;
    QPen pen(sheet->magneticGridColor());
    pen.setWidth(penWidthFor(deviceScale));
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(drawn);
}

void MagnetActor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const SheetGraphics* sheetView = sheetGraphics();
    const Sheet* sheet = sheetView ? sheetView->sheet() : nullptr;
    const double scale = sheetView ? sheetView->deviceScale() : 1.0;
    const bool gridMode = UserDefault::magnetMode() == DataTypes::MagnetGrid;
    const bool showGrid = (UserDefault::magnetGridAlwaysOn() && gridMode) || mGridTemporarilyShown;

    painter->save();
    if (gridMode && sheet) {
        const Sheet::Type type = sheet->type();
        const Product::ProductType product = sheet->productType();
        // These sheets draw each half by its own position. For the rest both stored paths are
        // joined, and two empty ones fall back to the full page if the grid is to be shown.
        const bool pages = (type == Sheet::CoverSheet || type == Sheet::DoublePage || type == Sheet::FirstAndLast)
            && product != Product::SignatureFlat && product != Product::CubeFlat;
        if (pages) {
            paintPath(painter, mLeftGridPath, DataTypes::LeftPage, scale, showGrid);
            paintPath(painter, mRightGridPath, DataTypes::RightPage, scale, showGrid);
        } else {
            paintPath(painter, mLeftGridPath.united(mRightGridPath), DataTypes::FullPage, scale, showGrid);
        }
    }
    if (mHasFirstLine) {
        QPen pen(Qt::red);
        pen.setWidth(penWidthFor(scale));
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->drawLine(mFirstLine);
        if (mHasSecondLine)
            painter->drawLine(mSecondLine);
    }
    painter->restore();

    // A temporary grid goes 500 ms after the last paint; without one there is nothing to hide.
    if (mGridTemporarilyShown)
        hideTimer()->start();
    // Remembered so that onMagnetsChanged can tell a switch of this setting from other changes.
    mGridAlwaysOn = UserDefault::magnetGridAlwaysOn();
}

void MagnetActor::setMagnetDefinition(MagnetDefinition* definition)
{
    if (definition) {
        mLeftGridPath = painterPathForPosition(DataTypes::LeftPage, QRectF());
        mRightGridPath = painterPathForPosition(DataTypes::RightPage, QRectF());
        // When no cell fits the left page, the full page's cells go into the left path.
        if (mLeftGridPath.isEmpty())
            mLeftGridPath = painterPathForPosition(DataTypes::FullPage, QRectF());
        const MagnetDefinition::SnappedMagnet* first = definition->bestMagnet();
        mHasFirstLine = first && first->magnet;
        mFirstLine = mHasFirstLine ? first->magnet->line : QLineF();
        // A second line is looked for only after a first one, so mHasSecondLine implies
        // mHasFirstLine.
        if (mHasFirstLine) {
            const MagnetDefinition::SnappedMagnet* second = definition->secondMagnet();
            mHasSecondLine = second && second->magnet;
            mSecondLine = mHasSecondLine ? second->magnet->line : QLineF();
        } else {
            mHasSecondLine = false;
            mSecondLine = QLineF();
        }
    } else {
        mLeftGridPath = QPainterPath();
        mRightGridPath = QPainterPath();
        mHasFirstLine = false;
        mHasSecondLine = false;
        mFirstLine = QLineF();
        mSecondLine = QLineF();
        // Ending a change also takes back a temporary grid at once, without waiting for the timer.
        mGridTemporarilyShown = false;
    }
    update();
}

QList<QLineF> MagnetActor::snapLines() const
{
    QList<QLineF> lines;
    if (mHasFirstLine)
        lines.append(mFirstLine);
    if (mHasSecondLine)
        lines.append(mSecondLine);
    return lines;
}

// With always-on remembered as false, switching it on compares unequal and only repaints; a
// changed mode or grid compares equal and raises the temporary flag.
void MagnetActor::onMagnetsChanged()
{
    // A change of the always-on setting itself shows nothing for a moment; the next paint reads it.
    if (mGridAlwaysOn == UserDefault::magnetGridAlwaysOn())
        mGridTemporarilyShown = true;
    update();
}

QTimer* MagnetActor::hideTimer()
{
    // Most sheets never show a temporary grid: their timer is made with the first one.
    if (!mHideTimer) {
        mHideTimer = new QTimer(this);
        mHideTimer->setSingleShot(true);
        mHideTimer->setInterval(500);
        connect(mHideTimer, &QTimer::timeout, this, &MagnetActor::onTimerTimeout);
    }
    return mHideTimer;
}

void MagnetActor::onTimerTimeout()
{
    // With the flag down, the repaint does not start the timer again, which ends the cycle.
    mGridTemporarilyShown = false;
    update();
}
