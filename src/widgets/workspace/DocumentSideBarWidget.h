#pragma once

#include "widgets/workspace/ToolbarNavigationWidget.h"

// The workspace's own tab host: the active document's photos and designs and the workspace's
// Details navigator, with the cart strip on top.
class DocumentSideBarWidget : public ToolbarNavigationWidget
{
    Q_OBJECT

public:
    explicit DocumentSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent = nullptr);

public Q_SLOTS:
    NavigationWidget* obtainImageNavigator() const override;
    NavigationWidget* obtainDetailNavigator() const override;
    NavigationWidget* obtainBackgroundNavigator() const override;
};
