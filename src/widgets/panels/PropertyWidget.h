#pragma once

#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>
#include <QVariant>

class DrawingProjectWidget;
class SideBarContainerWidget;
struct DrawingProjectWidgetInfo;

// Base of the side-bar panels. While a panel refreshes its controls or writes to the model it
// sets the updating guard, so that refreshes do not write back and writes do not refresh.
class PropertyWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit PropertyWidget(QWidget* parent = nullptr);
    ~PropertyWidget() override;

    // Keeps the info's workspace and makes the panel's connections.
    virtual void init(const DrawingProjectWidgetInfo& info);
    // Fills the panel for the selection of the info.
    virtual void rowToMask(const DrawingProjectWidgetInfo& info) = 0;

    // Asks the container to take the panel's new height, or announces it without one.
    void triggerAnimation();
    void setSideBarContainer(SideBarContainerWidget* container);
    SideBarContainerWidget* sideBarContainer() const;

    bool isUpdating() const { return mUpdating; }
    DrawingProjectWidget* drawingProjectWidget() const { return mDrawingProjectWidget; }

Q_SIGNALS:
    void animationTriggered();
    // The side bar around the panel should repaint.
    void updateSideBar();

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                     const QVariant& newValue);

protected:
    // Connects the project's root observer to onPropertyDidChange.
    virtual void setupConnections();

    bool mUpdating = false;

private:
    QPointer<DrawingProjectWidget> mDrawingProjectWidget;
    QPointer<SideBarContainerWidget> mSideBarContainer;
};
