#pragma once

#include "images/HashPixmapLoadPayload.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DisplayMode.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class ImageItem;
class ImageManager;
class ProgressIndicator;
class QGraphicsSceneMouseEvent;

// The view of an image box: the photo inside the box's frame. The photo has its own rectangle,
// position and rotation inside the frame (the content transform) and is clipped by the frame.
class ImageItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    // Shared with the background and sticker views: tell them apart with qobject_cast.
    enum { Type = UserType + 2 };

    ImageItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ImageItemGraphics() override;

    int type() const override { return Type; }
    ImageItem* imageItem() const;
    // Whether the view was made to show a busy indicator while its picture loads (editor only).
    bool withIndicator() const { return mWithIndicator; }
    // Made when first shown or asked for: most boxes never load in sight. Null without one.
    ProgressIndicator* loadingIndicator() const;
    // Makes the indicators that paints showed while the event painting them went on.
    static void makeHeldLoadingIndicators();

    QTransform contentTransform() const;
    QPointF contentMapToParent(const QPointF& point) const;
    QPointF contentMapFromScene(const QPointF& point) const;

    // A pixmap to draw now, possibly null; asks for the exact one in the background.
    QPixmap loadPixmap(QSize size);
    // The same with the registry already at hand, as a paint has it.
    QPixmap loadPixmap(QSize size, ImageManager* manager);
    void showLoadingIndicator() const;
    void hideLoadingIndicator() const;
    void drawLoadingErrorIfNeeded(const PaintContext& context) const;
    void drawResolutionWarningIfNeeded(const PaintContext& context) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool canDoSpecialContentMove() const override;
    bool handleMouseMoveGeometryChange(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event) override;
    void beginGeometryChanges(GeometryChanger* changer) override;
    int geometryChangeAction(GeometryChanger* changer) const override;
    GeometryChangeConstraints geometryChangeConstraints(GeometryChanger* changer) const override;
    QPointF geometryChangeVector(GeometryChanger* changer) const override;
    QRectF geometryChangeRect(GeometryChanger* changer) const override;
    void applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect) override;
    void paintContent(const PaintContext& context) override;
    void paintWarning(const PaintContext& context) const override;
    bool paintItemHovering() const override;
    void clearItemEffectCache() override;

    virtual void paintEmptyImage(const PaintContext& context);
    bool overwriteHoverCursor(QCursor& cursor) override;

public Q_SLOTS:
    void setEditing(bool editing, const QPointF& hitPos = QPointF(), bool doubleClick = false) override;
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;
    void onLongRunningProcessFinished() override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private Q_SLOTS:
    // Lists the warning overlay in the scene's item walks only where it takes hits of its own.
    void updateWarningOverlayListing();
    void onDidLoadHiResPixmap(HashPixmapLoadPayload payload);
    void onImageItemChangingImage(bool starting);

private:
    bool isEdited() const;
    bool warningsShown() const;
    void requestPixmap(const HashPixmapLoadPayload& payload) const;
    void repaintSheet() const;
    // Shows the indicator and sets the item's loading flag, once. A paint's first one is held:
    // the box paints it in its place and it is made once the painting event is over.
    void markLoading(bool fromPaint = false) const;
    bool holdLoadingIndicator() const;
    // The held indicators of the boxes a scene's mode change or a project's long process reaches,
    // made as that signal would have found them.
    static void makeHeldLoadingIndicatorsOf(const QObject* source, bool modeChange, DisplayMode mode);
    // Under the box's transform, hints, opacity and composition as the scene set them for the box.
    void paintHeldLoadingIndicator(QPainter* painter, const QTransform& world, QPainter::RenderHints hints,
                                   double opacity, QPainter::CompositionMode composition);
    // The indicator, made (shown or hidden) if there is none yet; null without one. A held one
    // is made shown, as it was when the paint held it.
    ProgressIndicator* madeLoadingIndicator(bool shown) const;
    void paintRenderedImage(const PaintContext& context, const QRectF& contentRect, const QSize& renderSize,
                            const QTransform& flip);

    bool mWithIndicator = false;
    ProgressIndicator* mLoadingIndicator = nullptr;
    // A shown indicator not made yet, with the display mode and place it was shown in.
    bool mIndicatorHeld = false;
    DisplayMode mHeldMode = DisplayModeOverview;
    QPointF mHeldPos;
    // The key of the last pixmap size asked for; any change in the project may change the
    // picture's effects, so every property change forgets it.
    ImageCacheKey mPixmapKey;
    QSize mPixmapKeySize;
};
