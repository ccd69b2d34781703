/*
 * Lays a half-transparent overlay with a central panel over the visible area while a process runs.
 * A step of zero means the progress is unknown and the spinning indicator shows; a positive step
 * replaces it with a bar. Geometry is taken from the drawing view and refreshed when its visible
 * area changes. Painting reads the panel's rectangle, so adjustGeometry() has to run before the
 * panel has a place.
 */
#include "view/scene/ShowProgressDisplayGraphics.h"

#include "app/Utilities.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/ProgressIndicator.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QStyle>

#include <cmath>

ShowProgressDisplayGraphics::ShowProgressDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
    , mDescription(QStringLiteral("Lorem ipsum"))
{
    // Invisible itself: it carries the indicator and the panel's rectangle, while paint() draws
    // the background.
    mPanel = new QGraphicsRectItem(this);
    mPanel->setBrush(Qt::transparent);
    mPanel->setPen(Qt::NoPen);
    // Has two parents, the panel as an item and this object as a QObject; deleting it through one
    // removes it from the other.
    mIndicator = new ProgressIndicator(mPanel, this);
    mIndicator->setScale(0.25);
    mIndicator->show();

    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Sends the events of child items through sceneEventFilter() first.
    setFiltersChildEvents(true);
    if (DrawingView* view = scene ? scene->drawingView() : nullptr)
        connect(view, &DrawingView::visibleAreaChanged, this, &ShowProgressDisplayGraphics::onVisibleAreaChanged);
}

ShowProgressDisplayGraphics::~ShowProgressDisplayGraphics() = default;

// Ignores both arguments and measures the view itself, which is why onVisibleAreaChanged() can
// pass mere placeholders.
void ShowProgressDisplayGraphics::adjustGeometry(const QSize&, const double&)
{
    GraphicsScene* scene = graphicsScene();
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    if (!view)
        return;
    const QSize viewport = view->viewport()->size();
    const QPointF topLeft = view->mapToScene(QPoint(0, 0)) - QPointF(10.0, 10.0);
    // A viewport corner at (100.7, 50.2) moves out to (90.7, 40.2) and is cut to (90, 40). The 20
    // added to the size below makes up for that shift of 10.
    const QPointF origin(std::trunc(topLeft.x()), std::trunc(topLeft.y()));
    const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const QRectF bounds(origin, QSizeF(viewport.width() + 20.0 - extent, viewport.height() + 20.0));
    setRect(bounds);
    const QPointF panelTopLeft = bounds.center() - QPointF(kPanelWidth / 2.0, kPanelHeight / 2.0);
    mPanel->setRect(QRectF(panelTopLeft, QSizeF(kPanelWidth, kPanelHeight)));
    // One third down the panel, where the progress bar runs.
    mIndicator->setPos(panelTopLeft.x() + kPanelWidth / 2.0, panelTopLeft.y() + kPanelHeight / 3.0);
    update();
}

QRectF ShowProgressDisplayGraphics::trackRect() const
{
    if (mStep <= 0.0)
        return QRectF();
    const QRectF panel = mPanel->rect();
    // A 300x150 panel at the origin gives a track at (10, 40), 270 wide and 20 high, centred on
    // the height of the indicator at 50.
    return QRectF(panel.x() + 10.0, panel.y() + panel.height() / 3.0 - 10.0, panel.width() - 30.0, 20.0);
}

QRectF ShowProgressDisplayGraphics::barRect() const
{
    QRectF bar = trackRect();
    // The step is a fraction: 0.5 fills 135 of a 270 wide track. It is not clamped, so callers
    // must stay within 1.
    bar.setWidth(bar.width() * mStep);
    return bar;
}

void ShowProgressDisplayGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!painter)
        return;
    const QColor dark(QStringLiteral("#333"));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setOpacity(0.5);
    painter->fillRect(rect(), dark);
    // Only the backdrop is see-through; the panel, bar and text are opaque.
    painter->setOpacity(1.0);
    const QRectF panel = mPanel->rect();
    painter->setBrush(dark);
    painter->drawRoundedRect(panel, 10.0, 10.0);
    if (mStep > 0.0) {
        painter->setBrush(QColor(QStringLiteral("#555")));
        painter->drawRoundedRect(trackRect(), 10.0, 10.0);
        painter->setBrush(QColor(QStringLiteral("#FF6014")));
        painter->drawRoundedRect(barRect(), 10.0, 10.0);
    }
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(14.0));
    painter->setFont(font);
    painter->setPen(QPen(Qt::white, 1.0));
    const QRectF lowerHalf(panel.x(), panel.y() + panel.height() / 2.0, panel.width(), panel.height() / 2.0);
    painter->drawText(lowerHalf, Qt::AlignCenter, mDescription);
    painter->restore();
}

void ShowProgressDisplayGraphics::setDescription(const QString& description)
{
    // Only stored; it appears with the next repaint, such as the one setStep() requests.
    mDescription = description;
}

void ShowProgressDisplayGraphics::setStep(double step)
{
    mStep = step;
    // Going back to zero does not bring the indicator back; cleanup() does that.
    if (mStep > 0.0 && mIndicator->isVisible())
        mIndicator->setVisible(false);
    update();
}

// Returns to the spinning state for the next process; the description is kept.
void ShowProgressDisplayGraphics::cleanup()
{
    mStep = 0.0;
    mIndicator->setVisible(true);
    update();
}

bool ShowProgressDisplayGraphics::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // Nothing under the overlay may be clicked while the process runs.
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
        // Returning true keeps the event from the watched child, and accepting it stops it from
        // travelling on to items below.
        event->accept();
        return true;
    default:
        return DisplayGraphics::sceneEventFilter(watched, event);
    }
}

void ShowProgressDisplayGraphics::onVisibleAreaChanged()
{
    adjustGeometry(QSize(-1, -1), 1.0);
}
