#pragma once

#include "widgets/panels/PropertyWidget.h"

class BackgroundColorWidget;
class BackgroundImageWidget;
class ProjectDesignStyleWidget;
class SideBarContainerWidget;

// The "Project Design" section: background colours, background images and the design style of
// the selected sheets or, with none selected, of the whole project.
class ProjectDesignPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectDesignPropertyWidget(QWidget* parent = nullptr);
    ~ProjectDesignPropertyWidget() override;

    void init(const DrawingProjectWidgetInfo& info) override;
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    SideBarContainerWidget* section() const { return mSection; }
    BackgroundColorWidget* backgroundColorWidget() const { return mBackgroundColor; }
    BackgroundImageWidget* backgroundImageWidget() const { return mBackgroundImage; }
    ProjectDesignStyleWidget* designStyleWidget() const { return mDesignStyle; }

private:
    SideBarContainerWidget* mSection = nullptr;
    BackgroundColorWidget* mBackgroundColor = nullptr;
    BackgroundImageWidget* mBackgroundImage = nullptr;
    ProjectDesignStyleWidget* mDesignStyle = nullptr;
};
