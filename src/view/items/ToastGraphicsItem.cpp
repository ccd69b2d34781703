/*
 * Veils one item and shows a message box on it for a limited time. The static entry point creates
 * the toast, sets its look and text, and starts the fade. When the fade group finishes, a timer
 * holds the message for the set duration, and its signal then schedules deletion. The opacity
 * setters request the repaints, and painting reads both opacities together with the geometry of
 * the invisible child rectangle.
 */
#include "view/items/ToastGraphicsItem.h"

#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "view/actors/ControlActor.h"
#include "view/items/ItemGraphics.h"
#include "view/items/WarningOverlayGraphics.h"
#include "view/scene/SheetOrbit.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

#include <cmath>


ToastGraphicsItem* ToastGraphicsItem::showToastWithDuration(ItemGraphics* view, const QString& text, double duration)
{
    SheetOrbit* orbit = view ? view->sheetOrbit() : nullptr;
    ControlActor* controls = orbit ? orbit->controlActor() : nullptr;
    if (!controls)
        return nullptr;
    auto* toast = new ToastGraphicsItem(view, controls);
    toast->setBrush(QBrush(Qt::black));
    toast->setBackgroundOpacity(0.3);
    toast->setDescription(text);
    toast->setDuration(duration);
    toast->startOpacityAnimation(1, 0.3, true);
    // Connecting after the start loses nothing, because the signal comes from a timer that is set
    // only once the fade ends. The toast emits it itself, so deletion waits for the event loop.
    connect(toast, &ToastGraphicsItem::animationFinished, toast, &QObject::deleteLater);
    return toast;
}

ToastGraphicsItem::ToastGraphicsItem(ItemGraphics* view, QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsRectItem(parent)
    , mItemGraphics(view)
{
    const Item* item = view ? view->item() : nullptr;
    if (item) {
        setPos(item->pos());
        setRotation(item->rotation());
    }
    // The child paints nothing, having a transparent brush and no pen; it only stores the message
    // rectangle that paint() reads.
    mMessageBox = new QGraphicsRectItem(this);
    mMessageBox->setBrush(QBrush(Qt::transparent));
    mMessageBox->setPen(Qt::NoPen);
    const Sheet* sheet = item ? item->sheet() : nullptr;
    const QSizeF sheetSize = sheet ? sheet->size() : QSizeF();
    // The box scales with the sheet's longer side, not with the item: a 1000 by 800 sheet gives
    // 170 by 50. On a 400 by 200 item, centred at (200, 100), it starts at (115, 75).
    const double s = std::max(sheetSize.width(), sheetSize.height());
    const QSizeF boxSize(s * 0.17, s * 0.05);
    const QPointF centre = boundingRect().center();
    mMessageBox->setRect(QRectF(centre - QPointF(boxSize.width() / 2.0, boxSize.height() / 2.0), boxSize));
}

ToastGraphicsItem::~ToastGraphicsItem() = default;

void ToastGraphicsItem::setDescription(const QString& description)
{
    mDescription = description;
}

void ToastGraphicsItem::setDuration(double duration)
{
    mDuration = duration;
}

void ToastGraphicsItem::setBackgroundOpacity(double opacity)
{
    mBackgroundOpacity = opacity;
    update();
}

void ToastGraphicsItem::setBoxOpacity(double opacity)
{
    mBoxOpacity = opacity;
    update();
}

QRectF ToastGraphicsItem::messageBoxRect() const
{
    return mMessageBox ? mMessageBox->rect() : QRectF();
}

QRectF ToastGraphicsItem::itemRect() const
{
    const Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    // The view is held by a QPointer, so once it is destroyed this rectangle, and with it the
    // bounds and the veil, becomes empty.
    return item ? QRectF(QPointF(0.0, 0.0), item->size()) : QRectF();
}

QRectF ToastGraphicsItem::boundingRect() const
{
    return itemRect();
}

QPainterPath ToastGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRect(itemRect());
    return path;
}

QParallelAnimationGroup* ToastGraphicsItem::startOpacityAnimation(double a, double from, bool start)
{
    auto* group = new QParallelAnimationGroup(this);
    if (a == 1.0) {
        // The name must match the Q_PROPERTY in the header, since the animation writes through
        // setBoxOpacity() by that name. The veil's opacity is not animated.
        auto* fade = new QPropertyAnimation(this, "mBoxOpacity", group);
        fade->setStartValue(from);
        fade->setEndValue(1.0);
        fade->setDuration(300);
        group->addAnimation(fade);
    }
    connect(group, &QAbstractAnimation::finished, this, &ToastGraphicsItem::onAnimationFinished);
    // A group started here deletes itself when it stops, so the returned pointer must not be kept
    // beyond that.
    if (start)
        group->start(QAbstractAnimation::DeleteWhenStopped);
    return group;
}

void ToastGraphicsItem::onAnimationFinished()
{
    // The duration is in milliseconds and counts from the end of the fade: 1000 after a 300 ms
    // fade makes about 1300 in total.
    QTimer::singleShot(int(std::lround(mDuration)), this, &ToastGraphicsItem::animationFinished);
}

int ToastGraphicsItem::messageFontSize(const QString& text, const QSizeF& box)
{
    // A 170 by 50 box starts the search at 40 pixels and shrinks the text until it is at most 136
    // wide.
    return WarningOverlayGraphics::fittingPixelSize(text, int(0.8 * box.height()), 0.8 * box.width());
}

void ToastGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    painter->save();
    painter->setOpacity(mBackgroundOpacity);
    painter->fillRect(itemRect(), brush());
    painter->setOpacity(mBoxOpacity);
    const QRectF box = messageBoxRect();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#333")));
    painter->drawRoundedRect(box, 0.2 * box.height(), 0.2 * box.height(), Qt::AbsoluteSize);
    if (!mDescription.isEmpty()) {
        const int size = messageFontSize(mDescription, box.size());
        painter->fillPath(WarningOverlayGraphics::centredTextPath(mDescription, size, box),
                          QBrush(Qt::white, Qt::SolidPattern));
    }
    painter->restore();
}
