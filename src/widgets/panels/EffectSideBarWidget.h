#pragma once

#include "widgets/workspace/ToolbarNavigationWidget.h"

#include <QPointer>

class ImageItem;

// The tab host of the image-effect editor: preset effects on the image tab, the own effects on
// the detail tab, no design tab. It owns its two navigators.
class EffectSideBarWidget : public ToolbarNavigationWidget
{
    Q_OBJECT

public:
    explicit EffectSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent = nullptr);
    ~EffectSideBarWidget() override;

    void setEffectImageItem(ImageItem* item);
    ImageItem* effectImageItem() const { return mEffectImageItem.data(); }
    void refreshAll();
    int refreshCount() const { return mRefreshCount; }
    void popToFirstPage(bool animated);

Q_SIGNALS:
    void applyEffect();

public Q_SLOTS:
    NavigationWidget* obtainImageNavigator() const override;
    NavigationWidget* obtainDetailNavigator() const override;

private:
    NavigationWidget* mImageNavigator = nullptr;
    NavigationWidget* mDetailNavigator = nullptr;
    QPointer<ImageItem> mEffectImageItem;
    int mRefreshCount = 0;
};
