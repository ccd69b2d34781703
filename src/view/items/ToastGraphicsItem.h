#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>

class ItemGraphics;
class QParallelAnimationGroup;

// A short message over one box: the box is veiled, a dark rounded box with the message fades
// in, and after the given time the toast removes itself.
class ToastGraphicsItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double mBackgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(double mBoxOpacity READ boxOpacity WRITE setBoxOpacity)

public:
    // Lies in the control layer of the view's sheet, above the sheet's items; null when the view
    // is not shown on a sheet of the editor.
    static ToastGraphicsItem* showToastWithDuration(ItemGraphics* view, const QString& text, double duration);

    ToastGraphicsItem(ItemGraphics* view, QGraphicsItem* parent);
    ~ToastGraphicsItem() override;

    QString description() const { return mDescription; }
    void setDescription(const QString& description);
    double duration() const { return mDuration; }
    void setDuration(double duration);
    double backgroundOpacity() const { return mBackgroundOpacity; }
    void setBackgroundOpacity(double opacity);
    double boxOpacity() const { return mBoxOpacity; }
    void setBoxOpacity(double opacity);
    QRectF messageBoxRect() const;
    // The pixel size the message is drawn at: it fits 80 percent of the box's width.
    static int messageFontSize(const QString& text, const QSizeF& box);

    QParallelAnimationGroup* startOpacityAnimation(double a, double from, bool start);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void animationFinished();

public Q_SLOTS:
    void onAnimationFinished();

private:
    QRectF itemRect() const;

    QString mDescription;
    double mBackgroundOpacity = 1.0;
    double mBoxOpacity = 1.0;
    QPointer<ItemGraphics> mItemGraphics;
    double mDuration = 1000.0;
    QGraphicsRectItem* mMessageBox = nullptr;
};
