#pragma once

#include "app/DataTypes.h"

#include <QFont>
#include <QGraphicsItem>

class ControlActor;

// A page caption just above its side of the sheet; it keeps its pixel size at every zoom.
class SheetDescGraphicsItem : public QGraphicsItem
{
public:
    SheetDescGraphicsItem(ControlActor* actor, DataTypes::Location side, const QString& text);
    ~SheetDescGraphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    DataTypes::Location side() const { return mSide; }
    QString text() const { return mText; }
    QFont font() const { return mFont; }

private:
    DataTypes::Location mSide;
    QString mText;
    double mWidth = 0.0;
    double mHeight = 0.0;
    QFont mFont;
};
