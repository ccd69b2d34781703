#include "widgets/panels/PropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/project/Project.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

PropertyWidget::PropertyWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
}

PropertyWidget::~PropertyWidget() = default;

void PropertyWidget::init(const DrawingProjectWidgetInfo& info)
{
    mDrawingProjectWidget = info.widget;
    setupConnections();
}

void PropertyWidget::setupConnections()
{
    Project* project = mDrawingProjectWidget ? mDrawingProjectWidget->project() : nullptr;
    if (project)
        connect(project, &PropertyObserver::propertyDidChange, this, &PropertyWidget::onPropertyDidChange,
                Qt::UniqueConnection);
}

void PropertyWidget::onPropertyDidChange(PropertyObserver*, PropertyKeyType, const QVariant&, const QVariant&)
{
}

void PropertyWidget::triggerAnimation()
{
    // Both after the current call chain, when the panel's new height is known.
    if (!mSideBarContainer) {
        QMetaObject::invokeMethod(this, &PropertyWidget::animationTriggered, Qt::QueuedConnection);
        return;
    }
    if (!mSideBarContainer->isCollapsed())
        QMetaObject::invokeMethod(mSideBarContainer.data(), &SideBarContainerWidget::triggerAnimation,
                                  Qt::QueuedConnection);
}

SideBarContainerWidget* PropertyWidget::sideBarContainer() const
{
    return mSideBarContainer.data();
}

void PropertyWidget::setSideBarContainer(SideBarContainerWidget* container)
{
    mSideBarContainer = container;
}
