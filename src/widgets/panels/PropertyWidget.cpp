#include "widgets/panels/PropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/project/Project.h"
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
    // A panel in a container grows with it once the containers exist; alone it announces the
    // change after the current call chain, when its new height is known.
    if (!mSideBarContainer)
        QMetaObject::invokeMethod(this, &PropertyWidget::animationTriggered, Qt::QueuedConnection);
}

void PropertyWidget::setSideBarContainer(SideBarContainerWidget* container)
{
    mSideBarContainer = container;
}
