#pragma once

#include "view/actors/GraphicsObject.h"

#include "model/catalogue/Product.h"
#include "model/persistence/PropertyObserver.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTransform>
#include <QVariant>

class FirstPageHintItem;
class GraphicsScene;
class LookFeelActor;
class Sheet;
class SheetOrbit;

// The view of a sheet; its children are the views of the sheet's layers. Everything outside its
// shape (the crop box in render scenes) is clipped away.
class SheetGraphics : public GraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double mPixmapOpacy READ pixmapOpacy WRITE setPixmapOpacy)

public:
    enum { Type = UserType + 4 };

    SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SheetGraphics() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    // The part of the sheet thumbnails show: the trimmed page.
    virtual QRectF boundingRectThumbnail() const;
    QPainterPath shape() const override;
    virtual void setParentForLookAndFeelActorItems(LookFeelActor* actor);
    // The text of the first-page hint; kinds without a hint give none.
    virtual QString firstPageHint() const;
    virtual void paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    // The bleed as a translucent ring around the trimmed page, in the single-sheet editor only.
    virtual void paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void paintBarcode(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    // The page numbers of the sheet in the project's page-number style; the foreground layer's
    // view calls it, so that the numbers lie above the items.
    virtual void paintPagination(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void setupBarcode();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Sheet* sheet() const;
    GraphicsScene* graphicsScene() const;
    Product::ProductType productType() const;
    SheetOrbit* orbit() const;
    // Called by the orbit; the editor's device scale follows the orbit's scale from then on.
    void setOrbit(SheetOrbit* orbit);

    // The common test of every editor-only marking on a sheet: the single-sheet editor, at rest,
    // outside the preview drawing mode.
    bool shouldPaintCropBoxBleed() const;
    // The rectangle, in item coordinates, that every paint of this view covers with opaque
    // paper before anything else; empty where the paper is not one opaque rectangle.
    QRectF opaquePaperRect() const;

    // Device pixels per millimetre in the scene's paint context.
    double deviceScale() const;
    // Written by off-screen renderers before rendering: target device width / rendered width.
    void setDeviceScale(double scale) { mDeviceScale = scale; }

    double pixmapOpacy() const { return mPixmapOpacy; }
    void setPixmapOpacy(double value);
    FirstPageHintItem* firstPageHintItem() const { return mFirstPageHint; }
    bool isFirstPageHintDismissed() const { return mFirstPageHintDismissed; }

Q_SIGNALS:
    void scaleChanged(double scale);

protected:
    // Marks of a part of the sheet that is never printed (a glued end leaf, the back of a
    // one-sided cover), in the editor outside the preview drawing mode: a light-grey hatch of the
    // same size in device pixels at every zoom, and the reason in the middle half of the part.
    bool isEditorOutsidePreview() const;
    void paintUnprintableHatch(QPainter* painter, const QRectF& rect) const;
    void paintUnprintableText(QPainter* painter, const QRectF& rect, const QString& text, const QColor& color) const;
    // The bleed's translucent ring between outer and inner, outlined.
    void paintBleedRing(QPainter* painter, const QRectF& outer, const QRectF& inner);

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                     const QVariant& newValue);
    void onScaleChanged();
    void onPreviewDrawingModeChanged();

private Q_SLOTS:
    void onAnimationFinished();
    void startAnimation(double startValue, double endValue);

private:
    QPointer<GraphicsScene> mScene;
    QPointer<Sheet> mSheet;
    // The orbit may die before its sheet view (while the scene goes down).
    QPointer<SheetOrbit> mOrbit;
    double mDeviceScale = 1.0;
    double mPixmapOpacy = 0.01;
    bool mAnimationRunning = false;
    FirstPageHintItem* mFirstPageHint = nullptr;
    bool mFirstPageHintDismissed = false;

    // The ring's fill as device pixels, made for one placement on the device and copied while it
    // stays: filled directly, Qt hands each long strip of the thin ring to its thread pool.
    // Where it can be, the outline is kept in them too; outlined tells whether it was.
    struct BleedPiece {
        QPoint at;
        QImage pixels;
    };
    bool paintKeptBleedFill(QPainter* painter, const QPainterPath& ring, const QRectF& outer, const QRectF& inner,
                            bool* outlined);
    QList<BleedPiece> mBleedPieces;
    QTransform mBleedTransform;
    QRectF mBleedOuter;
    QRectF mBleedInner;
    bool mBleedAntialiased = false;
    bool mBleedOutlined = false;
    bool mBleedKept = false;
};
