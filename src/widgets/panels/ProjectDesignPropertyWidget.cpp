/*
 * Builds one collapsible section out of three sub-panels and passes project data on to them.
 * init() and rowToMask() each forward the same info to the colour, image and style panels in turn,
 * so a new sub-panel has to be added to both as well as to the constructor. This widget itself
 * only arranges the panels and relays their animation signal.
 */
#include "widgets/panels/ProjectDesignPropertyWidget.h"

#include "model/page/Sheet.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/ProjectDesignStyleWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"

#include <QVBoxLayout>

ProjectDesignPropertyWidget::ProjectDesignPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Project Design"), this);
    mSection->setIsCollapseable(true);
    mSection->collapse(false);
    setSideBarContainer(mSection);

    mBackgroundColor = new BackgroundColorWidget(mSection);
    mBackgroundImage = new BackgroundImageWidget(mSection);
    mDesignStyle = new ProjectDesignStyleWidget(mSection);
    // The casts give the braced list a single element type, which a range-for needs to deduce it
    // from three different classes.
    for (PropertyWidget* panel : {static_cast<PropertyWidget*>(mBackgroundColor),
                                  static_cast<PropertyWidget*>(mBackgroundImage),
                                  static_cast<PropertyWidget*>(mDesignStyle)}) {
        panel->setParentPropertyWidget(this);
        mSection->addWidgetWithoutSpace(panel);
        // A sub-panel has no section of its own: its height change resizes this one.
        connect(panel, &PropertyWidget::animationTriggered, this, &PropertyWidget::triggerAnimation);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

ProjectDesignPropertyWidget::~ProjectDesignPropertyWidget() = default;

void ProjectDesignPropertyWidget::init(const DrawingProjectWidgetInfo& info)
{
    PropertyWidget::init(info);
    mBackgroundColor->init(info);
    mBackgroundImage->init(info);
    mDesignStyle->init(info);
}

void ProjectDesignPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mBackgroundColor->rowToMask(info);
    mBackgroundImage->rowToMask(info);
    mDesignStyle->rowToMask(info);
}
