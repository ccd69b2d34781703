#pragma once

#include "widgets/toolkit/TransparentWidget.h"

// The list of the open projects above the workspace; made by the document manager without a
// parent.
class ProjectSelector : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ProjectSelector(QWidget* parent = nullptr);

    // Moves the selector into another widget (the active title bar or the main window),
    // keeping whether it is shown.
    void setParentWidget(QWidget* parent);
};
