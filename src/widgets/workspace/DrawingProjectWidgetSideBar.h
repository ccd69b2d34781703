#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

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

private:
    double mCustomWidth = 0.0;
    DataTypes::ActivatedTab mActiveTab = DataTypes::TabDetails;
};
