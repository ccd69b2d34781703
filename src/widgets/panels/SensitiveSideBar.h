#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QHash>
#include <QPointer>

class DrawingProjectWidget;
class NavigationWidget;
class PropertyWidget;
class QTimer;
struct DrawingProjectWidgetInfo;

// The Details side bar: the panels for the workspace's current selection, rebuilt shortly after
// the selection settles.
class SensitiveSideBar : public NavigationPage
{
    Q_OBJECT

public:
    SensitiveSideBar(DrawingProjectWidget* workspace, NavigationWidget* stack, NavigationPage* parentPage = nullptr);
    ~SensitiveSideBar() override;

    // Restarts the timer after which the panels for the selection are rebuilt.
    void updateSelection();
    bool isUpdatePending() const;

    // The panel of that class, made and set up once, filled for the selection on every call;
    // null for a class it does not know.
    PropertyWidget* widgetForClassName(const QString& className, const DrawingProjectWidgetInfo& info);
    PropertyWidget* cachedWidget(const QString& className) const { return mPanels.value(className); }

private:
    void rebuild();

    QPointer<DrawingProjectWidget> mWorkspace;
    QTimer* mTimer = nullptr;
    QHash<QString, PropertyWidget*> mPanels;
};
