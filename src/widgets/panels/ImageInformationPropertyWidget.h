#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QPointer>

class ImageItem;
class QLabel;
class SideBarContainerWidget;

// "Image Information": the print resolution and pixel size of the one selected photo, the
// resolution marked when it is below the product's minimum.
class ImageInformationPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ImageInformationPropertyWidget(QWidget* parent = nullptr);

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void refresh();

    QLabel* resolutionLabel() const { return mResolutionLabel; }
    QLabel* sizeLabel() const { return mSizeLabel; }

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    QPointer<ImageItem> mItem;
    SideBarContainerWidget* mContainer = nullptr;
    QLabel* mResolutionLabel = nullptr;
    QLabel* mSizeLabel = nullptr;
};
