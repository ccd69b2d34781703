#pragma once

#include "widgets/toolkit/GridDelegateItem.h"

#include <QPixmap>
#include <QSize>

class Document;
class ProgressIndicator;

// A grid cell that shows a pixmap, loaded by the subclass for the cell's device size on every
// paint (the image cache keeps the pixmaps, not the cell), with a busy indicator while none is
// at hand, an error look once loading failed, and an optional badge telling how often the image
// is used in the project. It tells when it scrolls out of view so pending loads for it can stop.
class PixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // Any other number counts as none.
    enum RatingType : int { RatingNone = 0, RatingCount = 1, RatingCheckMark = 2 };

    PixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                   RatingType rating, QGraphicsItem *parent = nullptr);

    double gridAspectRatio() const override { return mAspectRatio; }
    QPixmap gridDragThumbnail(int size) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    virtual bool usesDevicePixelRatio() const { return true; }
    // The size in device pixels a cell of these bounds asks its pixmap at.
    static QSize pixmapRequestSize(const QSizeF &bounds, bool devicePixelRatio);
    // The pixmap for a size in device pixels; null while it is still loading or unavailable.
    virtual QPixmap loadPixmap(const QSize &size) = 0;
    // Taken only while the ratio is open; closes it.
    virtual void updateAspectRatio(double aspectRatio);
    // The id the project's usage and favourite lists know the image by.
    virtual QString imageUniqueId() const { return QString(); }
    virtual void updateRatings();

    // The outcome of a background load; cancelled and superseded loads only repaint.
    void didLoad(bool cancelled, bool succeeded, double aspectRatio, bool superseded);
    void showLoadingIndicator();
    void hideLoadingIndicator();

    Document *document() const { return mDocument; }
    ProgressIndicator *loadingIndicator() const { return mLoadingIndicator; }
    double aspectRatio() const { return mAspectRatio; }
    bool aspectRatioIsOpen() const { return mState.aspectRatioOpen; }
    bool hasPixmapError() const { return mState.pixmapError; }
    RatingType ratingType() const;
    unsigned useCount() const { return mState.useCount; }

Q_SIGNALS:
    void itemGetsInvisible();

public Q_SLOTS:
    void triggerRatingUpdate();
    void scrollValueChanged(int value);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void setUseCount(unsigned count);

private:
    void paintErrorLook(QPainter *painter, const QRectF &bounds) const;
    void paintBadge(QPainter *painter, const QRectF &bounds) const;

    Document *mDocument = nullptr;
    ProgressIndicator *mLoadingIndicator = nullptr;
    double mAspectRatio = 1.0;
    struct State {
        unsigned pixmapError : 1;
        unsigned ratingCount : 1;
        unsigned ratingCheckMark : 1;
        unsigned aspectRatioOpen : 1;
        unsigned ratingsStale : 1;
        unsigned useCount : 25;
    } mState;
    bool mVisibleInView = false;
};
