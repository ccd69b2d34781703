#pragma once

#include "model/page/Sheet.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

class DefaultTextItemStyle;
class SpineBackgroundImageItem;
class SpineTextItem;

// The cover of a book: back cover, spine and front cover on one sheet whose width grows with the
// spine. The sheet's own size and crop box are the product's cover plus the spine. The spine
// carries a text and a background that follow every change of the spine width.
class CoverSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutSpine READ sizeWithoutSpine WRITE setSizeWithoutSpine)
    Q_PROPERTY(QRectF cropBoxWithoutSpine READ cropBoxWithoutSpine WRITE setCropBoxWithoutSpine)
    Q_PROPERTY(double spineWidth READ spineWidth WRITE setSpineWidth)
    Q_PROPERTY(bool spineTextRotatedBy180 READ spineTextRotatedBy180 WRITE setSpineTextRotatedBy180)

public:
    explicit CoverSheet(QObject* parent = nullptr);
    ~CoverSheet() override;

    void setupCustomObservations() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    void setProject(Project* project) override;
    int pageCount() const override;
    QString pageNumberString() const override;
    QMap<DataTypes::Location, QString> pageDescriptions() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    bool needsToDrawBarcode() const override;
    QImage createThumbnail(const QSizeF& aspectSize, PaintContextType context, const ThumbnailCanvas& canvas) override;
    using Sheet::createThumbnail;
    bool canChangeThemePack(int type) const override;
    QHash<int, QRectF> magneticGridsBoundingRects() const override;
    QList<QRectF> magneticGridAdditionalSheetRects() const override;
    void setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    QSizeF sizeWithoutSpine() const { return mSizeWithoutSpine; }
    virtual void setSizeWithoutSpine(const QSizeF& size) { mSizeWithoutSpine = size; }
    QRectF cropBoxWithoutSpine() const { return mCropBoxWithoutSpine; }
    virtual void setCropBoxWithoutSpine(const QRectF& cropBox) { mCropBoxWithoutSpine = cropBox; }
    virtual double spineWidth() const { return mSpineWidth; }
    virtual void setSpineWidth(double width);
    virtual bool spineTextRotatedBy180() const { return mSpineTextRotatedBy180; }
    virtual void setSpineTextRotatedBy180(bool rotated);

    using Sheet::init;
    virtual void init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine, const double& spineWidth);
    // Replaces the spine text, in the alignment and character format of style when given.
    virtual void setSpineText(const QString& text, DefaultTextItemStyle* style);

    // The cover widened by the spine; the crop box keeps its origin and height.
    QSizeF sizeWithSpine() const;
    QRectF cropBoxWithSpine() const;
    // The hinge allowance on each side of the spine: 7 for soft covers, else 9.
    double additionalSpineWidth() const;
    // Hinge, spine and hinge over the full height.
    QRectF spineRect() const;
    SpineTextItem* spineTextItem() const;
    // The picture of the project's coating, from the resource folder or else the product-update
    // folder; empty when there is no coating, its texture is no plain file name or no file exists.
    QString coatingTexturePath() const;
    SpineBackgroundImageItem* spineBackgroundItem() const;
    // The spine text as plain text into text, and the style it is set in.
    DefaultTextItemStyle* spineText(QString* text) const;
    // Moves the front cover's items (those at or right of the middle) by delta.
    void adjustItemPositionsAfterSpineWidthChanged(double delta);
    void adjustSpineTextItemGeometry();

public Q_SLOTS:
    // Recomputes the spine from the project's pages and paper; the delta for the front cover's
    // items is taken against themePackSpineWidth when one is given.
    void calculateAndSetSpineWidth(double themePackSpineWidth);
    void calculateAndSetSpineWidth();

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

private:
    void findSpineItemsAfterReading();

    QSizeF mSizeWithoutSpine = QSizeF(-1.0, -1.0);
    QRectF mCropBoxWithoutSpine = QRectF(0.0, 0.0, 0.0, 0.0);
    double mSpineWidth = 0.0;
    bool mSpineTextRotatedBy180 = false;
    // The layers own both items.
    QPointer<Item> mSpineTextItem;
    QPointer<Item> mSpineBackgroundItem;
    // A new cover is laid out before it knows its product's hinge.
    bool mHingeLayoutPending = false;
};
