#pragma once

#include "app/ImageRaw.h"
#include "edit/ImageItemContent.h"
#include "images/ImageCacheKey.h"
#include "images/ImageRegisterPayload.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/page/Item.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

class Document;
class ImageEnhancement;
class ImageManager;
class QThread;

// An image box: a frame on a sheet showing one photo, known by its image id (the MD5 of the
// image file's bytes in the project's image registry). Inside the frame the photo has its own
// position, size, rotation, flips and scale; the box also carries a correction effect, an
// ordered effect list, a label and the type number of theme-pack layouts.
class ImageItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString imageHash READ imageHash WRITE setImageHash)
    Q_PROPERTY(QString originalImageHash READ originalImageHash WRITE setOriginalImageHash)
    Q_PROPERTY(QString externalImageHash READ externalImageHash WRITE setExternalImageHash)
    Q_PROPERTY(QString imageUniqueId READ imageUniqueId WRITE setImageUniqueId)
    Q_PROPERTY(QPointF imagePos READ imagePos WRITE setImagePos)
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize)
    Q_PROPERTY(bool optimizeImageInPdf READ optimizeImageInPdf WRITE setOptimizeImageInPdf)
    Q_PROPERTY(bool imageFlipHorizontal READ imageFlipHorizontal WRITE setImageFlipHorizontal)
    Q_PROPERTY(bool imageFlipVertical READ imageFlipVertical WRITE setImageFlipVertical)
    Q_PROPERTY(double imageRotation READ imageRotation WRITE setImageRotation)
    Q_PROPERTY(double imageRotationDirect READ imageRotation WRITE setImageRotationDirect)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)
    Q_PROPERTY(QString imageLabel READ imageLabel WRITE setImageLabel)
    Q_PROPERTY(QString effectPresetName READ effectPresetName WRITE setEffectPresetName)
    Q_PROPERTY(double imageScale READ imageScale WRITE setImageScale)
    Q_PROPERTY(double imageScaleDirect READ imageScale WRITE setImageScaleDirect)
    Q_PROPERTY(ImageEffect* imageCorrectionEffect READ imageCorrectionEffect WRITE setImageCorrectionEffect)
    Q_PROPERTY(ImageEffectContainer imageEffects READ imageEffects WRITE setImageEffects)
    Q_PROPERTY(bool isImageScaling READ isImageScaling WRITE setIsImageScaling)
    Q_PROPERTY(bool isImagePartMoving READ isImagePartMoving WRITE setIsImagePartMoving)
    Q_PROPERTY(bool isImageRotating READ isImageRotating WRITE setIsImageRotating)

public:
    explicit ImageItem(QObject* parent = nullptr);
    ~ImageItem() override;

    void init(const QPointF& pos, const QSizeF& size) override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QRectF stencilboundingRect() const override;
    bool hasContent() const override;
    QString emptyIndicatorPixmapName() const override;
    bool canSwitchToEditMode() const override;
    // A plain image box keeps its frame while automatic layout arranges the sheet.
    bool isResizeAble() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    virtual QString imageHash() const { return mImageHash; }
    virtual void setImageHash(const QString& hash);
    QString originalImageHash() const { return mOriginalImageHash; }
    virtual void setOriginalImageHash(const QString& hash) { mOriginalImageHash = hash; }
    virtual QString externalImageHash() const { return mExternalImageHash; }
    virtual void setExternalImageHash(const QString& hash);
    virtual QString imageUniqueId() const { return mImageUniqueId; }
    virtual void setImageUniqueId(const QString& id);
    virtual QPointF imagePos() const { return mImagePos; }
    virtual void setImagePos(const QPointF& pos);
    virtual QSizeF imageSize() const { return mImageSize; }
    virtual void setImageSize(const QSizeF& size);
    virtual bool optimizeImageInPdf() const { return mOptimizeImageInPdf; }
    virtual void setOptimizeImageInPdf(bool optimize);
    virtual bool imageFlipHorizontal() const { return mImageFlipHorizontal; }
    virtual void setImageFlipHorizontal(bool flip);
    virtual bool imageFlipVertical() const { return mImageFlipVertical; }
    virtual void setImageFlipVertical(bool flip);
    virtual int typeNumber() const { return mTypeNumber; }
    virtual void setTypeNumber(int number);
    virtual QString imageLabel() const { return mImageLabel; }
    virtual void setImageLabel(const QString& label);
    QString effectPresetName() const { return mEffectPresetName; }
    virtual void setEffectPresetName(const QString& name) { mEffectPresetName = name; }
    virtual ImageEffect* imageCorrectionEffect() const { return mImageCorrectionEffect; }
    // A copy: the box keeps its own list.
    virtual ImageEffectContainer imageEffects() const { return mImageEffects; }
    bool appendInitFromNodeChild(const QString& tagName, const QDomElement& element,
                                 Storable::SaveMode mode) override;
    bool appendInitFromNodeStorableChild(Storable* child) override;
    virtual void setImageEffects(const ImageEffectContainer& effects);

    // The photo turns about its centre; the size stays.
    void setImageRotation(double rotation);
    // Stores the angle only.
    void setImageRotationDirect(double rotation);
    double imageRotation() const { return mImageRotation; }
    // The photo grows about its centre by the ratio of the new to the old scale.
    void setImageScale(double scale);
    // Stores the number only.
    void setImageScaleDirect(double scale);
    double imageScale() const { return mImageScale; }

    // Each one undo step; nothing without content or a known pixel size.
    void fitImageToFrame();
    void fitFrameToImage();
    void rotate90Degrees();
    // The position that brings the given pixel, or the face at a point relative to the photo's
    // size, to the frame centre as far as the photo still covers the frame. Sizes that are not
    // positive fall back to the box's own.
    QPointF calcNewImagePositionForCenter(const QPointF& point, QSize pixelSize = QSize(),
                                          QSizeF imageSize = QSizeF()) const;
    QPointF calcNewImagePositionForFaceCenter(const QPointF& relativeCenter, QSize pixelSize = QSize(),
                                              QSizeF imageSize = QSizeF()) const;
    // The smallest size of the pixel size's aspect that covers the frame; empty when unknown.
    static QSizeF coverSize(const QSize& pixelSize, const QSizeF& frame);

    // Dots per inch of the photo at its size on the sheet; -1 without content.
    double printDpi() const;
    bool hasLowResolution() const;
    // The same for the item's project when that is already at hand (a paint looks it up once).
    virtual bool hasLowResolution(const Project* owner) const;
    bool needsFastScale() const;
    // Copies of the correction, list and style effects that change pixels, in that order.
    ImageEffectContainer renderImageEffects() const;
    bool renderImageCanBeClipped() const;
    // The pixel size to decode for an output of that device width; never above the photo's own.
    QSize renderImageSize(double deviceWidth, const QRectF& rect, bool oversample, bool capSize);
    // The same with the registry already at hand, as a paint has it.
    QSize renderImageSize(const ImageManager* manager, double deviceWidth, const QRectF& rect, bool oversample,
                          bool capSize);
    ImageCacheKey imageCacheKey(const QSize& size);
    QImage image(const QSize& size, const QRect& sourceRect) const;
    QImage imageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity) const;
    // The same for a thumbnail: small sizes come from the photo's preview.
    QImage thumbnailImageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity) const;
    // The automatically brightened and/or sharpened version of source, for the enhancement
    // preview; kept under the photo's "_enhanced" key when cache is set.
    QImage enhancedImageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity, const QImage& source,
                                  bool cache, bool brightness, bool enhance,
                                  const ImageEnhancement& enhancement) const;

    // Registration of a new photo; every path ends in onRegisterImageUrlAsyncFinished, one undo
    // step. The unnamed flags are accepted for the callers' sake and not used.
    void registerImageUrl(const QUrl& url, bool fitFrame = false, bool = false);
    void registerImageUrlAsync(const QUrl& url, bool fitFrame = false, bool = false);
    void registerImageFromDocument(const QString& imageId, Document* source, bool fitFrame = false,
                                   Document* target = nullptr);
    void registerImageFromDocumentAsync(const QString& imageId, Document* source, bool fitFrame = false,
                                        Document* target = nullptr);
    // The file an external editor saved for the shown photo.
    void registerExternalImage(const QUrl& url);
    void registerImageFlickrIdAsync(const QString& photoId);
    void registerImageFlickrId(const QString& photoId, bool fitFrame = false, bool = false);
    // An image the registry already stores, with a correction effect to copy.
    void registerImageRaw(const ImageRaw& raw, ImageEffect* correction);
    // Both boxes get the other's photo in a fresh placement, as one step; null or itself: nothing.
    void exchangeContent(ImageItem* other);
    void registerContent(const ImageItemContent& content);
    void clearContents() override;
    void applyDefaultImageEffect(const ImageEffectContainer& effects);
    bool hasPhotoStripBorder() const;
    // Moves the photo so that a detected face comes to the frame centre; false when none is known.
    bool doFaceDetection(bool force);

protected Q_SLOTS:
    virtual void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload);
    // The end of a background registration: assigned only while the box is where it was.
    void onRegisterImageAsyncArrived(ImageRegisterPayload payload);

public:

    // The old effect stays the box's child, so that undo can set it again.
    void setImageCorrectionEffect(ImageEffect* effect);
    // A new default correction effect.
    void initImageCorrection();

    bool isImageScaling() const { return mIsImageScaling; }
    void setIsImageScaling(bool scaling) { mIsImageScaling = scaling; }
    bool isImagePartMoving() const { return mIsImagePartMoving; }
    void setIsImagePartMoving(bool moving) { mIsImagePartMoving = moving; }
    bool isImageRotating() const { return mIsImageRotating; }
    void setIsImageRotating(bool rotating) { mIsImageRotating = rotating; }

    // The photo an external editor made, while there is one, else the photo itself.
    QString combinedImageHash() const;
    bool hasExternalContent() const { return !mExternalImageHash.isEmpty(); }
    // The project's image registry; null outside a project.
    ImageManager* imageManager() const;
    // The file format of the shown photo; empty without one.
    QString imageFormat() const;
    // Pixel size of the shown photo; (-1, -1) without photo or registry.
    QSize originalImageSize() const;
    QRectF imageBoundingRect() const;
    // The placeholder an empty box shows, drawn once from its sheet.
    QString emptyImageHash();
    bool hasLoadingError() const { return hasContent() && mLoadingError; }
    void setLoadingError(bool error) { mLoadingError = error; }

    // Announces the change of the flag, and only a change.
    void setIsChangingImage(bool changing);
    bool isChangingImage() const { return mIsChangingImage; }
    // Whether rendering includes the correction effect; a change is announced, never recorded.
    void setCorrectionEffectPreview(bool preview);
    bool correctionEffectPreview() const { return mCorrectionEffectPreview; }
    void ensureCorrectionEffectEnabled() { setCorrectionEffectPreview(true); }
    // Project runners move the effect list with the project to their worker and back.
    void moveImageEffectsToThread(QThread* thread);

    // Set while a view shows its busy indicator for this box; all views of the box share it.
    bool mLoading = false;

Q_SIGNALS:
    void changingImage(bool starting);

private:
    void resetCorrectionEffect();
    // Hands take every effect that changes pixels, in the order renderImageEffects() copies them.
    template <typename Take>
    void forEachRenderImageEffect(const Take& take) const;
    // The shown photo's pixel size as the registry gives it, or (-1, -1).
    QSize contentPixelSize(const ImageManager* manager) const;
    double printDpi(const QSize& pixels) const;
    // Made for this box: parented before it reads or sets itself up, so that it stays on the
    // box's thread even when a worker builds the box.
    ImageEffect* createOwnEffect(const QString& className);

    QString mImageHash;
    QString mOriginalImageHash;
    QString mExternalImageHash;
    QString mImageUniqueId;
    QPointF mImagePos;
    QSizeF mImageSize = QSizeF(-1.0, -1.0);
    bool mOptimizeImageInPdf = false;
    bool mImageFlipHorizontal = false;
    bool mImageFlipVertical = false;
    double mImageRotation = 0.0;
    int mTypeNumber = 1;
    QString mImageLabel;
    QString mEffectPresetName;
    double mImageScale = 1.0;
    QPointer<ImageEffect> mImageCorrectionEffect;
    ImageEffectContainer mImageEffects;
    bool mIsImageScaling = false;
    bool mIsImagePartMoving = false;
    bool mIsImageRotating = false;
    bool mIsChangingImage = false;
    // The box belonged to a project when its last background registration started.
    bool mRegisteringInProject = false;
    bool mLoadingError = false;
    bool mCorrectionEffectPreview = true;
    QString mEmptyImageHash;
    // A hash names the same pixels for good: the last size found serves every paint that
    // shows that photo again.
    mutable QString mKnownPixelsHash;
    mutable QSize mKnownPixels;
};
