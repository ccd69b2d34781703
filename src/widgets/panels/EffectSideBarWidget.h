#pragma once

#include "widgets/workspace/ToolbarNavigationWidget.h"

#include <QPointer>

class EffectListNavigationPage;
class EffectPresetsNavigationPage;
class ImageItem;

// The tab host of the image-effect editor: preset effects on the image tab, the own effects on
// the detail tab, no design tab. It owns its two navigators and their pages.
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

    EffectListNavigationPage* effectListPage() const;
    EffectPresetsNavigationPage* presetsPage() const;

Q_SIGNALS:
    void applyEffect();

public Q_SLOTS:
    bool toolbarSwitchAllowed(DataTypes::ActivatedTab tab) const override;
    void navigatorActivated(NavigationWidget* navigator) override;
    NavigationWidget* obtainImageNavigator() const override;
    NavigationWidget* obtainDetailNavigator() const override;
    void onRefreshPresetList();

private:
    // Every reader of the pages goes through their accessors, which make them on first use.
    void makePages() const;

    NavigationWidget* mImageNavigator = nullptr;
    NavigationWidget* mDetailNavigator = nullptr;
    mutable QPointer<EffectListNavigationPage> mEffectList;
    mutable QPointer<EffectPresetsNavigationPage> mPresets;
    mutable bool mPagesMade = false;
    QPointer<ImageItem> mEffectImageItem;
    bool mEffectImageItemGiven = false;
    int mRefreshCount = 0;
};
