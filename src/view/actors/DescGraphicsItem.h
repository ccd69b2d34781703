#pragma once

#include <QFont>
#include <QGraphicsItem>

// The caption beside a layout switcher: the button's tooltip, white while the button is hovered.
class DescGraphicsItem : public QGraphicsItem
{
public:
    DescGraphicsItem(const QString& text, QGraphicsItem* parent);
    ~DescGraphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString text() const { return mText; }
    QFont font() const { return mFont; }
    double width() const { return mWidth; }
    // The ascent of the font: the caption is placed by its baseline.
    double height() const { return mHeight; }

    bool isHovered() const { return mHovered; }
    // Written by the owning button.
    void setHovered(bool hovered) { mHovered = hovered; }

private:
    QString mText;
    double mWidth = 0.0;
    double mHeight = 0.0;
    double mDescent = 0.0;
    QFont mFont;
    bool mHovered = false;
};
