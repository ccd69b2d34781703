#include "widgets/panels/ImageInformationPropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/GuiBase.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

ImageInformationPropertyWidget::ImageInformationPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mContainer = new SideBarContainerWidget(tr("Image Information"), this);
    setSideBarContainer(mContainer);
    mResolutionLabel = new QLabel(this);
    mResolutionLabel->setObjectName(QStringLiteral("imageInformationResolution"));
    mSizeLabel = new QLabel(this);
    mSizeLabel->setObjectName(QStringLiteral("imageInformationSize"));
    mContainer->addWidget(mContainer->createHorizontalLine(tr("Print Resolution:"), mResolutionLabel));
    mContainer->addWidget(mContainer->createHorizontalLine(tr("Size:"), mSizeLabel));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

void ImageInformationPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mItem.clear();
    for (Item* item : info.selection.objectsOfType<Item>()) {
        if (item && QLatin1String(item->metaObject()->className()) == QLatin1String("ImageItem")) {
            mItem = static_cast<ImageItem*>(item);
            break;
        }
    }
    refresh();
}

void ImageInformationPropertyWidget::refresh()
{
    ImageItem* item = mItem.data();
    Project* owner = item ? item->project() : nullptr;
    if (!owner)
        return;
    refreshGuarded([this, item, owner] {
        // std::round takes halves away from zero.
        const double dpi = std::round(item->printDpi());
        mResolutionLabel->setText(tr("%1 dpi").arg(dpi, 0, 'g', QLocale::FloatingPointShortest));
        const Product* product = owner->product();
        const bool tooLow = product && std::isfinite(dpi) && int(product->minImageResolution()) > dpi;
        mResolutionLabel->setProperty("resolutionError", tooLow);
        GuiBase::repolish(mResolutionLabel);
        const QSize pixels = item->originalImageSize();
        mSizeLabel->setText(tr("%1x%2 px").arg(pixels.width()).arg(pixels.height()));
    });
}

void ImageInformationPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                         const QVariant& oldValue, const QVariant& newValue)
{
    PropertyWidget::onPropertyDidChange(observer, key, oldValue, newValue);
    // The picture's size in millimetres follows the box and the scale as well.
    if (isShownChange(observer, key, {PropertyKeys::imageSize, PropertyKeys::size, PropertyKeys::imageScale},
                      QList<QPointer<ImageItem>>{mItem}))
        refresh();
}
