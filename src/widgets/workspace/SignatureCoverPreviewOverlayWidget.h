#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QImage>
#include <QList>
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

    // Spine pixels for a front cover image frontWidth pixels wide: the spine's share of the sheet
    // width, rounded up; 0 without a usable width.
    static int spinePixelWidth(int frontWidth, double spineMillimetres, double sheetWidthMillimetres);
    // The x of each leaf line in a spread: one per leaf (half the page count, rounded up), each
    // centred in its step across the spine.
    static QList<double> spineLineColumns(int backWidth, int spinePixels, int pageCount);
    // Back cover at the left, the spine, the front cover at the right, all at their pixel sizes;
    // as high as the front image. Reads only its arguments, so any thread may call it.
    static QImage composeSpread(const QImage& back, const QImage& front, int spinePixels, int pageCount);

public Q_SLOTS:
    // The overlay has slid in: the spread may be rendered now.
    void onFullyShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One cover per event-loop pass on the GUI thread, which owns the project; the indicator
    // turns in between.
    void renderFrontCover();
    void renderBackCover();
    // Only the picture work leaves the GUI thread.
    void startComposition();
    void showSpread(QImage spread);

    EmptyHelpWidget* mImageWidget = nullptr;
    QPointer<Project> mProject;
    QProgressIndicator* mProgressIndicator = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    QImage mFront;
    QImage mBack;
    bool mStarted = false;
};
