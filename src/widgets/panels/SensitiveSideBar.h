#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class DrawingProjectWidget;
class NavigationWidget;
class QTimer;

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

private:
    void rebuild();

    QPointer<DrawingProjectWidget> mWorkspace;
    QTimer* mTimer = nullptr;
};
