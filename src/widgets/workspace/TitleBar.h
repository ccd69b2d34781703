#pragma once

#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>

// The workspace wires the controls itself, so their classes come with this header.
class EmptyHelpWidget;
class Project;
class ProjectWidget;
class Sheet;

// The strip above the drawing view. It builds its controls and keeps the page box in step with
// the project; the workspace reaches the controls directly to show, enable and wire them.
class TitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TitleBar(ProjectWidget* projectWidget);
    ~TitleBar() override;

    // Shows whether the preview drawing mode is on in the preview button's caption and state.
    void setPreviewButtonActive(bool active);

    HighlightArrowButton* overviewButton() const { return mOverviewButton; }
    HighlightButton* applyButton() const { return mApplyButton; }
    SecondaryButton* newProjectButton() const { return mNewProjectButton; }
    HighlightButton* previewButton() const { return mPreviewButton; }
    HighlightArrowButton* cancelButton() const { return mCancelButton; }
    SvgImageButton* nextPageButton() const { return mNextPageButton; }
    SvgImageButton* prevPageButton() const { return mPrevPageButton; }
    // The entries are filled in when the box is shown or asked for: the overview hides it.
    ComboBox* pageBox() const;
    // Shows or hides the page box; a hidden box is not filled for it.
    void setPageBoxVisible(bool visible);
    // Hidden unless shown by its user; made when first asked for.
    TransparentWidget* filler() const;

Q_SIGNALS:
    void sheetChanged(Sheet* sheet);

public Q_SLOTS:
    void onSheetComboBoxChanged(int index);
    void updateSheetComboBoxContent();
    void updateSheetComboBoxCurrentIndex();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the page box if its entries were put off.
    void fillPageBoxIfStale();
    void fillPageBox();
    void makeFiller();

    HighlightArrowButton* mOverviewButton = nullptr;
    HighlightButton* mApplyButton = nullptr;
    SecondaryButton* mNewProjectButton = nullptr;
    HighlightButton* mPreviewButton = nullptr;
    HighlightArrowButton* mCancelButton = nullptr;
    SvgImageButton* mNextPageButton = nullptr;
    SvgImageButton* mPrevPageButton = nullptr;
    ComboBox* mPageBox = nullptr;
    bool mPageBoxStale = false;
    QPointer<Project> mProject;
    TransparentWidget* mFiller = nullptr;
    EmptyHelpWidget* mLogoLabel = nullptr;
};
