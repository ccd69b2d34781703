#pragma once

#include <QGraphicsItem>
#include <QString>

// The speech bubble that tells the user the first page can be printed. It lies in sheet
// coordinates but paints in device pixels, so its text stays crisp at any zoom.
class FirstPageHintItem : public QGraphicsItem
{
public:
    explicit FirstPageHintItem(const QString& text, QGraphicsItem* parent = nullptr);
    ~FirstPageHintItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString text() const { return mText; }
    bool fadeOutRequested() const { return mFadeOutRequested; }
    bool removeWhenTransparent() const { return mRemoveWhenTransparent; }
    // Both flags go together: the first starts the fade-out, the second stops any fade-in and
    // lets the fade-out delete the hint.
    void requestFadeOut();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString mText;
    bool mFadeOutRequested = false;
    bool mRemoveWhenTransparent = false;
};
