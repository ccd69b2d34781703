#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

class DocumentSideBarWidget;
class DrawingProjectWidget;
class EffectSideBarWidget;
class ImageItem;
class PixelWidget;
class QStackedWidget;

// The right-hand side bar of the workspace: the document's tab host, or the effect editor's
// while the scene edits effects. Its width is animatable, so that the preview transition can fold
// it away.
class DrawingProjectWidgetSideBar : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    explicit DrawingProjectWidgetSideBar(DrawingProjectWidget* workspace = nullptr);
    ~DrawingProjectWidgetSideBar() override;

    double customWidth() const { return mCustomWidth; }
    // Fixes the bar's width.
    void setCustomWidth(double width);

    // Makes both hosts on the first activation and opens both on the photos tab.
    void setup();
    // Shows the effect host in effect mode, else the document host.
    void displayChanged();
    // Turns the tab bar of the host shown; the first tab is the details tab.
    void setActiveButton(DataTypes::ActivatedTab tab);
    // The tab of the host shown; the details tab while no host is shown.
    DataTypes::ActivatedTab activeButton() const;

    // The image box whose effects the effect tabs edit; null when none.
    void setEffectImageItem(ImageItem* item);
    ImageItem* effectImageItem() const;

    DocumentSideBarWidget* documentSideBar() const { return mDocumentSideBar; }
    EffectSideBarWidget* effectSideBar() const { return mEffectSideBar; }
    QStackedWidget* hostStack() const { return mHostStack; }

Q_SIGNALS:
    void applyEffect();

private:
    DrawingProjectWidget* mWorkspace = nullptr;
    PixelWidget* mLeftBorder = nullptr;
    QStackedWidget* mHostStack = nullptr;
    DocumentSideBarWidget* mDocumentSideBar = nullptr;
    EffectSideBarWidget* mEffectSideBar = nullptr;
    double mCustomWidth = 0.0;
};
