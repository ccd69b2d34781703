#pragma once

#include "app/DataTypes.h"

// Decides whether a tab bar may follow the user's click to a tab.
class SideBarToolBarDelegate
{
public:
    virtual ~SideBarToolBarDelegate() = default;
    virtual bool toolbarSwitchAllowed(DataTypes::ActivatedTab tab) const = 0;
};
