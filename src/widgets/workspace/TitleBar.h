#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class Project;
class ProjectWidget;
class QComboBox;
class QPushButton;
class Sheet;

// The strip above the drawing view. It builds its controls and keeps the page box in step with
// the project; the workspace decides what is shown and wires the clicks.
class TitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TitleBar(ProjectWidget* projectWidget);
    ~TitleBar() override;

    // Shows whether the preview drawing mode is on in the preview button's caption and state.
    void setPreviewButtonActive(bool active);
    QPushButton* previewButton() const { return mPreviewButton; }
    QPushButton* overviewButton() const { return mOverviewButton; }
    QPushButton* cancelButton() const { return mCancelButton; }
    QPushButton* newProjectButton() const { return mNewProjectButton; }
    QPushButton* applyButton() const { return mApplyButton; }
    QPushButton* prevPageButton() const { return mPrevPageButton; }
    QPushButton* nextPageButton() const { return mNextPageButton; }
    QComboBox* pageBox() const { return mPageBox; }

Q_SIGNALS:
    // The user chose a sheet in the page box, also the one already current.
    void sheetChanged(Sheet* sheet);

public Q_SLOTS:
    void onSheetComboBoxChanged(int index);
    void updateSheetComboBoxContent();
    void updateSheetComboBoxCurrentIndex();

private:
    QPushButton* mOverviewButton = nullptr;
    QPushButton* mApplyButton = nullptr;
    QPushButton* mNewProjectButton = nullptr;
    QPushButton* mPreviewButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mNextPageButton = nullptr;
    QPushButton* mPrevPageButton = nullptr;
    QComboBox* mPageBox = nullptr;
    QPointer<Project> mProject;
};
