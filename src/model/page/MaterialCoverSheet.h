#pragma once

#include "model/page/CoverSheet.h"

#include <QList>
#include <QRectF>

// A cover made of a material (fabric, leather) instead of a printed picture. It keeps the whole
// geometry of a cover but hides the printed spine text and background, takes no stickers, no
// barcode and no layouts, and carries embossed texts; its spine text is one embossed on the spine.
class MaterialCoverSheet : public CoverSheet
{
    Q_OBJECT

public:
    explicit MaterialCoverSheet(QObject* parent = nullptr);
    ~MaterialCoverSheet() override;

    void setupCustomObservations() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    bool canAddStickers() const override;
    bool needsToDrawBarcode() const override;
    bool canChangeThemePack(int type) const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    using CoverSheet::init;
    void init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine, const double& spineWidth) override;
    // Adds one embossed text on the spine holding text; an existing one stays as it is.
    void setSpineText(const QString& text, DefaultTextItemStyle* style) override;

    // Where embossed text may stand: the back and front grid areas, 6 inside their edges.
    QList<QRectF> allowedEmbossingRects() const;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;
};
