#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class DrawingProjectWidget;
class EffectSideBarWidget;
class ImageItem;
class QStackedWidget;
class ToolbarCartWidget;

// The side bar of the workspace with its tabs. Its width is animatable, so that the preview
// transition can fold it away.
class DrawingProjectWidgetSideBar : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    explicit DrawingProjectWidgetSideBar(QWidget* parent = nullptr);
    ~DrawingProjectWidgetSideBar() override;

    double customWidth() const { return mCustomWidth; }
    // Fixes the bar's width.
    void setCustomWidth(double width);

    // Selects a tab; the first is the details tab.
    void setActiveButton(DataTypes::ActivatedTab tab);
    DataTypes::ActivatedTab activeButton() const { return mActiveTab; }

    // The image box whose effects the effect tabs edit; null when none.
    void setEffectImageItem(ImageItem* item);
    ImageItem* effectImageItem() const;

    // Creates the document and effect hosts once; run by every activation of the workspace.
    void setup();
    // The effect host in effect display mode, else the document host.
    void displayChanged();

    EffectSideBarWidget* effectSideBar() const { return mEffectSideBar; }
    QWidget* documentSideBar() const { return mDocumentSideBar; }
    ToolbarCartWidget* cartWidget() const { return mCartWidget; }

Q_SIGNALS:
    void applyEffect();

private:
    DrawingProjectWidget* workspace() const;

    double mCustomWidth = 0.0;
    DataTypes::ActivatedTab mActiveTab = DataTypes::TabDetails;
    QPointer<ImageItem> mEffectImageItem;
    QStackedWidget* mHostStack = nullptr;
    QWidget* mDocumentSideBar = nullptr;
    ToolbarCartWidget* mCartWidget = nullptr;
    EffectSideBarWidget* mEffectSideBar = nullptr;
};
