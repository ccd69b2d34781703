#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"
#include "model/UseOwnPropertyEnum.h"
#include "text/ShapePath.h"

#include <QPainterPath>

#include <QColor>

class Item;

// Base of the styles of items. A style is owned by its item.
class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(ShapePath* shapePath READ shapePath WRITE setShapePath)

public:
    explicit ItemStyle(QObject* parent = nullptr);
    ~ItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Makes the item the style's parent observer and owner, then sets up the observations.
    virtual void setItem(Item* item);
    Item* item() const;

    virtual bool hasShadow() const { return mHasShadow; }
    virtual QColor shadowColor() const { return mShadowColor; }
    virtual void setShadowColor(const QColor& color);
    QColor originalShadowColor() const { return mOriginalShadowColor; }
    virtual bool hasFillColor() const;

    UseOwnPropertyEnum useOwnProperty() const { return mUseOwnProperty; }
    // The project design style applies to the item again.
    void resetUseOwn();

private:
    bool mHasShadow = false;
    QColor mShadowColor = Qt::black;
    QColor mOriginalShadowColor = Qt::black;
    UseOwnPropertyEnum mUseOwnProperty = UseOwnNothing;

public:
    // The outline of the item. Replaced shape paths stay children of the style, so undo can set
    // them again.
    ShapePath* shapePath() const;
    void setShapePath(ShapePath* shapePath);
    QString shapeId() const;
    void setShapeId(const QString& shapeId);
    QPainterPath shape() const;

private:
    ShapePath* mShapePath = nullptr;
};
