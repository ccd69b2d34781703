#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class EmptyHelpWidget;
class Project;
class QLabel;
class QProgressIndicator;

// The cover spread of an open-spine book (back cover, spine, front cover) with an explanation,
// shown instead of the print preview while a cover sheet is displayed.
class SignatureCoverPreviewOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The project is not owned.
    SignatureCoverPreviewOverlayWidget(Project* project, QWidget* parent);

    Project* project() const { return mProject.data(); }
    EmptyHelpWidget* imageWidget() const { return mImageWidget; }
    QProgressIndicator* progressIndicator() const { return mProgressIndicator; }
    QLabel* descriptionLabel() const { return mDescriptionLabel; }

public Q_SLOTS:
    // The overlay has slid in: the spread may be rendered now.
    void onFullyShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EmptyHelpWidget* mImageWidget = nullptr;
    QPointer<Project> mProject;
    QProgressIndicator* mProgressIndicator = nullptr;
    QLabel* mDescriptionLabel = nullptr;
};
