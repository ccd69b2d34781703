#pragma once

#include "model/styles/ItemStyle.h"

#include <QColor>
#include <QString>

class QRectF;

// The box style of an item: fill with its own opacity, a border inside the outline, the
// content's opacity and an optional stencil through which fill and content show.
class DefaultItemStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor originalFillColor READ originalFillColor WRITE setOriginalFillColor)
    Q_PROPERTY(int borderLineType READ borderLineType WRITE setBorderLineType)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor originalBorderColor READ originalBorderColor WRITE setOriginalBorderColor)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(QString stencilId READ stencilId WRITE setStencilId)

public:
    explicit DefaultItemStyle(QObject* parent = nullptr);
    ~DefaultItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool hasFillColor() const override;
    void paint(const PaintContext& context) const override;
    bool paintRestoresPainter(const PaintContext& context) const override;
    void applyWithProjectDesignStyle(ItemStyle* other) override;

    virtual QColor fillColor() const { return mFillColor; }
    virtual void setFillColor(const QColor& color);
    virtual void setOriginalFillColor(const QColor& color) { mOriginalFillColor = color; }
    QColor originalFillColor() const { return mOriginalFillColor; }
    // The border values follow the project design style unless their own-value flag is set.
    virtual int borderLineType() const;
    virtual void setBorderLineType(int lineType);
    virtual double borderWidth() const;
    virtual void setBorderWidth(double width);
    virtual QColor borderColor() const;
    virtual void setBorderColor(const QColor& color);
    virtual void setOriginalBorderColor(const QColor& color) { mOriginalBorderColor = color; }
    QColor originalBorderColor() const { return mOriginalBorderColor; }
    virtual double opacity() const { return mOpacity; }
    virtual void setOpacity(double opacity);
    virtual double backgroundOpacity() const { return mBackgroundOpacity; }
    virtual void setBackgroundOpacity(double opacity);
    virtual QString stencilId() const { return mStencilId; }
    virtual void setStencilId(const QString& stencilId);

    bool hasBorder() const;
    // The same, with the project of an item already at hand (see valueSource).
    bool hasBorder(const Item* knownItem, const Project* knownProject) const;
    // Draws the stencil mask into rect and leaves the painter in source-in, so that what is
    // painted next in the same state shows only through the mask.
    void paintStencil(const PaintContext& context, const QRectF& rect) const;

    void setBorderLineType_useOwn(int lineType);
    void setBorderWidth_useOwn(double width);
    void setBorderColor_useOwn(const QColor& color);

private:
    // The style whose stored value answers for the flag; with an item and its project at hand
    // (see valueSource) no lookup is repeated.
    const DefaultItemStyle* borderSource(UseOwnPropertyEnum flag, const Item* knownItem = nullptr,
                                         const Project* knownProject = nullptr) const;

    QColor mFillColor = Qt::transparent;
    QColor mOriginalFillColor = Qt::transparent;
    int mBorderLineType = Qt::NoPen;
    double mBorderWidth = 1.0;
    QColor mBorderColor = Qt::black;
    QColor mOriginalBorderColor = Qt::black;
    double mOpacity = 1.0;
    double mBackgroundOpacity = 1.0;
    QString mStencilId;
};
