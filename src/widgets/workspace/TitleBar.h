#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class Project;
class ProjectWidget;
class QPushButton;

// The strip above the drawing view. The workspace reaches its controls directly to wire them.
class TitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TitleBar(ProjectWidget* projectWidget);
    ~TitleBar() override;

    // Shows whether the preview drawing mode is on in the preview button's caption and state.
    void setPreviewButtonActive(bool active);
    QPushButton* previewButton() const { return mPreviewButton; }

private:
    QPushButton* mPreviewButton = nullptr;
    QPointer<Project> mProject;
};
