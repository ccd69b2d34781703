#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <optional>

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

    // Makes the document host on the first activation and opens both hosts on the photos tab.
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
    // Null before the first activation; made on first ask after it, in the state it would have
    // had if made then.
    EffectSideBarWidget* effectSideBar() const;
    QStackedWidget* hostStack() const { return mHostStack; }

Q_SIGNALS:
    void applyEffect();

private:
    EffectSideBarWidget* makeEffectSideBar();
    void noteTabRequest(DataTypes::ActivatedTab tab);

    DrawingProjectWidget* mWorkspace = nullptr;
    PixelWidget* mLeftBorder = nullptr;
    QStackedWidget* mHostStack = nullptr;
    DocumentSideBarWidget* mDocumentSideBar = nullptr;
    EffectSideBarWidget* mEffectSideBar = nullptr;
    // The tab requests since the last activation, while the effect host is not made yet: the
    // last one, and the last that turns a page (the design tab has no page there).
    std::optional<DataTypes::ActivatedTab> mRequestedTab;
    std::optional<DataTypes::ActivatedTab> mRequestedPageTab;
    QMetaObject::Connection mTabRequests;
    QString mEffectImageToolTip;
    QString mEffectDetailToolTip;
    double mCustomWidth = 0.0;
};
