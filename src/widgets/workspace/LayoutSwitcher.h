#pragma once

#include "model/themepacks/ThemePack.h"

#include <QPointer>
#include <QWidget>

class Project;

// The choice of layouts of one element type of the project's theme pack, shown in a popover
// at the element's control.
class LayoutSwitcher : public QWidget
{
    Q_OBJECT

public:
    LayoutSwitcher(Project* project, ThemePack::ThemePackElementType type, QWidget* parent = nullptr);
    ~LayoutSwitcher() override;

    Project* project() const { return mProject; }
    ThemePack::ThemePackElementType elementType() const { return mType; }

private:
    QPointer<Project> mProject;
    ThemePack::ThemePackElementType mType;
};
