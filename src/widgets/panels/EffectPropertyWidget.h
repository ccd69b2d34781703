#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QPointer>

class BackgroundClickLabel;
class ImageItem;
class NonHideAbleSideBarContainerWidget;
class SvgImageButton;

// The effect summary of the selected image box: the name of its effects over a preview, and the
// way into the effect editor.
class EffectPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EffectPropertyWidget(QWidget* parent = nullptr);
    ~EffectPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void refresh();

    ImageItem* imageItem() const { return mImageItem.data(); }
    BackgroundClickLabel* effectLabel() const { return mLabel; }
    SvgImageButton* button() const { return mButton; }

public Q_SLOTS:
    void onOpenEffectEditor();

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

protected:
    void setupConnections() override;

private:
    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
    BackgroundClickLabel* mLabel = nullptr;
    SvgImageButton* mButton = nullptr;
    // Weak: the box may be deleted while it is shown.
    QPointer<ImageItem> mImageItem;
};
