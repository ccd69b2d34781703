/*
 * Draws a strip whose dark background fades in and out behind a chevron of constant opacity. Hover
 * events only start timers; when these fire, they run one of two animations, which write the
 * mOpacity property and so repaint through setOpacity. The mHovering flag is read when the fade-in
 * timer fires, so clearing it from outside cancels a fade-in that is still waiting.
 */
#include "view/scene/SwitchPageGraphicsItem.h"

#include "app/Utilities.h"
#include "view/scene/GraphicsScene.h"

#include <QCursor>
#include <QEasingCurve>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

SwitchPageGraphicsItem::SwitchPageGraphicsItem(GraphicsScene* scene, bool isNext, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mScene(scene)
    , mIsNext(isNext)
{
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
    mPixmap = cachedPixmapFromFile(isNext ? QStringLiteral(":/images/chevron_right.png")
                                          : QStringLiteral(":/images/chevron_left.png"));

    // Animates the class's own mOpacity property by name. The inherited opacity property would
    // fade the chevron along with the background.
    mFadeIn = new QPropertyAnimation(this, "mOpacity", this);
    mFadeIn->setDuration(kFadeDuration);
    mFadeIn->setStartValue(0.0);
    mFadeIn->setEndValue(kHoverOpacity);
    mFadeIn->setEasingCurve(QEasingCurve::OutCubic);

    mFadeOut = new QPropertyAnimation(this, "mOpacity", this);
    mFadeOut->setDuration(kFadeDuration);
    // These are only first values: startFade sets both ends again before each run.
    mFadeOut->setStartValue(mOpacity);
    mFadeOut->setEndValue(0.0);
    mFadeOut->setEasingCurve(QEasingCurve::OutCubic);
}

SwitchPageGraphicsItem::~SwitchPageGraphicsItem() = default;

QRectF SwitchPageGraphicsItem::boundingRect() const
{
    return QRectF(0.0, 0.0, mSize.width(), mSize.height());
}

void SwitchPageGraphicsItem::setOpacity(double opacity)
{
    mOpacity = opacity;
    update();
}

void SwitchPageGraphicsItem::setSize(const QSizeF& size)
{
    // The scene must hear of the change while boundingRect still gives the old size, or its index
    // and the area to repaint go stale.
    if (size != mSize)
        prepareGeometryChange();
    mSize = size;
    update();
}

void SwitchPageGraphicsItem::setHovering(bool hovering)
{
    mHovering = hovering;
    update();
}

void SwitchPageGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The initial size of -1 by -1 counts as empty, so nothing is drawn before setSize has been
    // called.
    const QRectF bounds = boundingRect();
    if (!painter || bounds.isEmpty())
        return;
    painter->save();
    painter->setOpacity(mOpacity);
    painter->fillRect(bounds, QColor(QStringLiteral("#1C1C1C")));
    painter->setOpacity(1.0);
    if (!mPixmap.isNull()) {
        // The image is drawn at half its pixel size, so 64 by 64 pixels cover 32 by 32 units in
        // the middle of the strip.
        const QSizeF half(mPixmap.width() / 2.0, mPixmap.height() / 2.0);
        QRectF target(QPointF(0.0, 0.0), half);
        target.moveCenter(bounds.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(target, mPixmap, QRectF(mPixmap.rect()));
    }
    painter->restore();
}

// Starts from the present opacity, so a fade that was cut short goes on without a jump: at 0.25 a
// fade-out runs from 0.25 to 0. The duration stays the same however short the way is.
void SwitchPageGraphicsItem::startFade(QPropertyAnimation* animation, double to)
{
    animation->stop();
    animation->setStartValue(mOpacity);
    animation->setEndValue(to);
    animation->start();
}

void SwitchPageGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverEnterEvent(event);
    mHovering = true;
    // Holds the background at its present level until the delayed fade-in takes over from there.
    mFadeOut->stop();
    // A pointer only passing over the strip does not light it up at once.
    QTimer::singleShot(kFadeInDelay, this, [this] {
        if (mHovering)
            startFade(mFadeIn, kHoverOpacity);
    });
    update();
}

void SwitchPageGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverLeaveEvent(event);
    // The strip is the timer's context object, so a strip deleted meanwhile gets no call. Until
    // the timer fires, isHovering() still returns true.
    QTimer::singleShot(kFadeOutDelay, this, [this] {
        mHovering = false;
        mFadeIn->stop();
        startFade(mFadeOut, 0.0);
        update();
    });
}

void SwitchPageGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The scene switches the sheet before the press reaches any item.
    QGraphicsObject::mousePressEvent(event);
}

void SwitchPageGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt's default handler passes a double click on to mousePressEvent, so the second press of a
    // quick pair is handled like the first.
    QGraphicsObject::mouseDoubleClickEvent(event);
}
