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
    // The same picture from covers already painted into their places of the spread on a
    // transparent ground: the back cover into the top left backPixels, the front cover into the
    // full-height columns right of the spine. Lays the spine's ground under them and draws the leaf
    // lines; reads only its arguments, so any thread may call it.
    static void finishSpreadInPlace(QImage& spread, const QSize& backPixels, int spinePixels, int pageCount);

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
    // The covers are painted straight into the spread, which saves a copy of each; the back cover
    // is expected to be as large as the front one and gets pixels of its own when it is not.
    QImage reserveSpread(const QSize& frontPixels, int spinePixels);
    QImage backCoverCanvas(const QSize& backPixels);
    bool paintedInSpread(const QImage& cover, int x) const;

    EmptyHelpWidget* mImageWidget = nullptr;
    QPointer<Project> mProject;
    QProgressIndicator* mProgressIndicator = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    QImage mFront;
    QImage mBack;
    QImage mSpread;
    int mSpinePixels = 0;
    int mPageCount = 0;
    bool mStarted = false;
};
