#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"
#include "model/styles/UseOwnPropertyEnum.h"
#include "text/ShapePath.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <functional>

class Item;
class Project;
class StretchImageDefinition;
struct PaintContext;

// Base of the styles of items: the outline, the drop shadow and the mask of values the item keeps
// as its own instead of taking them from the project design style. A style is owned by its item.
class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ShapePath* shapePath READ shapePath WRITE setShapePath)
    Q_PROPERTY(QString shapeId READ shapeId WRITE setShapeId)
    Q_PROPERTY(bool hasShadow READ hasShadow WRITE setHasShadow)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(QColor originalShadowColor READ originalShadowColor WRITE setOriginalShadowColor)
    Q_PROPERTY(double shadowOffsetX READ shadowOffsetX WRITE setShadowOffsetX)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY)
    Q_PROPERTY(double shadowBlurRadius READ shadowBlurRadius WRITE setShadowBlurRadius)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity WRITE setShadowOpacity)
    Q_PROPERTY(UseOwnPropertyEnum useOwnProperty READ useOwnProperty WRITE setUseOwnProperty)

public:
    explicit ItemStyle(QObject* parent = nullptr);
    ~ItemStyle() override;

    void setupCustomObservations() override;

    // The outline of the item. Replaced shape paths stay children of the style, so undo can set
    // them again.
    virtual ShapePath* shapePath() const;
    void setShapePath(ShapePath* shapePath);
    QString shapeId() const;
    void setShapeId(const QString& shapeId);

    // Shadow values follow the project design style unless their own-value flag is set.
    virtual bool hasShadow() const;
    virtual void setHasShadow(bool hasShadow);
    virtual QColor shadowColor() const;
    virtual void setShadowColor(const QColor& color);
    virtual void setOriginalShadowColor(const QColor& color);
    QColor originalShadowColor() const { return mOriginalShadowColor; }
    virtual double shadowOffsetX() const;
    virtual void setShadowOffsetX(double offset);
    virtual double shadowOffsetY() const;
    virtual void setShadowOffsetY(double offset);
    virtual double shadowBlurRadius() const;
    virtual void setShadowBlurRadius(double radius);
    virtual double shadowOpacity() const;
    virtual void setShadowOpacity(double opacity);
    virtual UseOwnPropertyEnum useOwnProperty() const;
    virtual void setUseOwnProperty(UseOwnPropertyEnum flags);

    QPainterPath shape() const;
    // The same for an item the caller already holds, which answers as the owner while it is
    // the style's parent.
    QPainterPath shape(Item* knownItem) const;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Makes the item the style's parent observer and owner, then sets up the observations.
    virtual void setItem(Item* item);
    Item* item() const;
    // item(), told without a cast while the known item is the parent.
    Item* ownerItem(const Item* knownItem) const;

    virtual QRectF adjustedBoundingRect(const QRectF& rect) const;
    virtual bool hasFillColor() const;
    // Draws nothing itself but the view's content and warning, and only while it can paint.
    virtual void paint(const PaintContext& context) const;
    // Whether paint() hands the painter back as it found it, so that the view need not save
    // the state around it. A style that overrides paint() must answer for its own paint.
    virtual bool paintRestoresPainter(const PaintContext& context) const;

    // True when every given flag is set.
    virtual bool getUseOwn(UseOwnPropertyEnum flags) const;
    // Takes over the other style's look as this style's own values; null does nothing.
    virtual void applyWithProjectDesignStyle(ItemStyle* other);

    void setUseOwn(UseOwnPropertyEnum flags, bool on);
    // The project design style applies to the item again.
    void resetUseOwn();

    // Each marks the value as the item's own and sets it, as one undo step.
    void setHasShadow_useOwn(bool hasShadow);
    void setShadowColor_useOwn(const QColor& color);
    void setShadowOffsetX_useOwn(double offset);
    void setShadowOffsetY_useOwn(double offset);
    void setShadowBlurRadius_useOwn(double radius);
    void setShadowOpacity_useOwn(double opacity);

protected:
    // The style whose stored values answer for the flag: this one, or the design style of the
    // project of an image box.
    const ItemStyle* valueSource(UseOwnPropertyEnum flag) const;
    // The same, with the project of an item already at hand (a paint looks it up once); used
    // while that item is the owner.
    const ItemStyle* valueSource(UseOwnPropertyEnum flag, const Item* knownItem, const Project* knownProject) const;
    // One undo step that sets the flag in the mask and then makes the change.
    void changeOwnValue(UseOwnPropertyEnum flag, const QString& undoText, const std::function<void()>& change);

    // Attribute helpers of the style readers: text that is not a finite number reads as 0.
    static double doubleAttribute(const QDomElement& element, const QString& name, const QString& absent);
    static int intAttribute(const QDomElement& element, const QString& name, const QString& absent);
    static QString doubleText(double value);
    // The frame (type 0) or background (type 1) of that id, or null.
    static const StretchImageDefinition* stretchImageDefinition(int type, const QString& id);

private:
    void readShadowOffsets(const QDomElement& element);
    void readLegacyShadowOffsets(const QDomElement& element);

    ShapePath* mShapePath = nullptr;
    bool mHasShadow = false;
    QColor mShadowColor = Qt::black;
    QColor mOriginalShadowColor = Qt::black;
    double mShadowOffsetX = 0.0;
    double mShadowOffsetY = 0.0;
    double mShadowBlurRadius = 7.0;
    double mShadowOpacity = 1.0;
    UseOwnPropertyEnum mUseOwnProperty = UseOwnNothing;
};
