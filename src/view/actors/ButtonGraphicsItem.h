#pragma once

#include "app/DataTypes.h"
#include "view/actors/HoverGraphics.h"

#include <QGraphicsObject>

class ControlActor;
class DescGraphicsItem;
class Project;
class Sheet;

// The layout switcher of one side of a sheet; a click opens the workspace's layout choice for
// the side's layout kind.
class ButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    ButtonGraphicsItem(ControlActor* actor, DataTypes::Location side);
    ~ButtonGraphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setHovering(bool hovering, bool* changed) override;
    bool overwriteHoverCursor(QCursor& cursor) override;

    void updatePosition();
    QPixmap pixmapToDraw() const;

    DataTypes::Location side() const { return mSide; }
    int layoutKind() const { return mLayoutKind; }
    DescGraphicsItem* caption() const { return mCaption; }
    // Asks the workspace for the layout choice of this button, as a click does.
    void openLayoutSwitcher();

    // The layout kind a side of the sheet is laid out with. Only the switcher of a wired cover
    // whose product's pack key is "CAR" opens the whole-sheet choice instead.
    static int layoutKindFor(const Sheet* sheet, DataTypes::Location side, bool forSwitcher);
    static QString tooltipFor(const Sheet* sheet, DataTypes::Location side);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ControlActor* mActor;
    bool mHovered = false;
    DataTypes::Location mSide;
    int mLayoutKind = 0;
    DescGraphicsItem* mCaption = nullptr;
    double mWidth = -1.0;
    double mHeight = -1.0;
};
