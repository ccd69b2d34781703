#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include "text/ResourceFactory.h"

class ItemGraphics;
class TextItemGraphics;

// The effect of plain image and text boxes: draws the style's drop shadow, and renders the box
// offscreen while it has a shadow or a stencil.
class ItemGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    // Read afresh from the view and its style whenever needed; the effect keeps none of it.
    struct EffectProperties {
        explicit EffectProperties(ItemGraphics* view);

        bool hasShadow = false;
        QColor shadowColor;
        double shadowOffsetX = 0.0;
        double shadowOffsetY = 0.0;
        double shadowBlurRadius = 0.0;
        double shadowOpacity = 0.0;
        bool hasStencil = false;
        QString stencilId;
        const ResourceFactory::Definition* stencilDefinition = nullptr;
        QPointer<TextItemGraphics> textItemGraphics;
        double deviceScale = 0.0;
        bool hasContent = false;
        bool paintDirectly = false;
    };

    explicit ItemGraphicsEffect(ItemGraphics* view);
    ~ItemGraphicsEffect() override;

    void triggerUpdate();
    QRectF boundingRectFor(const QRectF& rect) const override;
    QImage drawShadowImage(const QPixmap& pixmap, const EffectProperties& properties);

    bool isRenderingSource() const { return mRenderingSource; }
    QImage shadowImage() const { return mShadowImage; }
    QPoint sourceOffset() const { return mSourceOffset; }

protected:
    void draw(QPainter* painter) override;

private:
    void grabSource();

    QPointer<ItemGraphics> mItemGraphics;
    bool mRenderingSource = false;
    QImage mShadowImage;
    QPixmap mSourcePixmap;
    QPoint mSourceOffset;
};
