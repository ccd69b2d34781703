#pragma once

#include "model/project/OrientationChangePayload.h"
#include "widgets/panels/PropertyWidget.h"

class FlatImageButton;
class ProjectInformationWidget;
class QLabel;
class SideBarContainerWidget;
class SvgImageButton;

// "Project Functions", shown while no items are selected: the project information and the
// project-wide commands (product options, preview PDF, image export, format and orientation
// change, layouts for all double, left or right pages), each shown only where it applies.
class ProjectFunctionsPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectFunctionsPropertyWidget(QWidget* parent = nullptr);
    ~ProjectFunctionsPropertyWidget() override;

    void init(const DrawingProjectWidgetInfo& info) override;
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    SideBarContainerWidget* section() const { return mSection; }
    ProjectInformationWidget* informationWidget() const { return mInformation; }
    SvgImageButton* productOptionsButton() const { return mProductOptionsButton; }
    FlatImageButton* previewPdfButton() const { return mPreviewPdfButton; }
    FlatImageButton* exportImagesButton() const { return mExportImagesButton; }
    FlatImageButton* formatChangeButton() const { return mFormatChangeButton; }
    FlatImageButton* orientationChangeButton() const { return mOrientationChangeButton; }
    QLabel* layoutCaption() const { return mLayoutCaption; }
    FlatImageButton* doublePagesButton() const { return mDoublePagesButton; }
    FlatImageButton* leftPagesButton() const { return mLeftPagesButton; }
    FlatImageButton* rightPagesButton() const { return mRightPagesButton; }
    // The row that shows or hides the control with it.
    QWidget* rowOf(const QWidget* control) const;

public Q_SLOTS:
    // The orientation runner names these two; the end refreshes the rows.
    void onOrientationChangeFinished(OrientationChangePayload payload);
    void onOrientationPercentDone(qreal percent);

protected:
    void setupConnections() override;

private Q_SLOTS:
    void startOrientationChange();

private:
    QWidget* addRow(QWidget* control);

    SideBarContainerWidget* mSection = nullptr;
    ProjectInformationWidget* mInformation = nullptr;
    SvgImageButton* mProductOptionsButton = nullptr;
    FlatImageButton* mPreviewPdfButton = nullptr;
    FlatImageButton* mExportImagesButton = nullptr;
    FlatImageButton* mFormatChangeButton = nullptr;
    FlatImageButton* mOrientationChangeButton = nullptr;
    QLabel* mLayoutCaption = nullptr;
    FlatImageButton* mDoublePagesButton = nullptr;
    FlatImageButton* mLeftPagesButton = nullptr;
    FlatImageButton* mRightPagesButton = nullptr;
    QHash<const QWidget*, QWidget*> mRows;
    bool mProductOptionsHidden = false;
};
