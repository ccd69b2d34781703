#pragma once

#include "model/project/AutoFillPayload.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

class AutoFillRunner;
class EmptyHelpWidget;
class FlatImageButton;
class Project;
class QLabel;
class QProgressBar;
class Sheet;

// Runs the automatic filling of a project in the background and shows each filled sheet with a
// progress bar, a status line and a way to cancel.
class AutoFillWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit AutoFillWidget(Project* project, QWidget* parent = nullptr);
    ~AutoFillWidget() override;

    // Cancels a running filling and blocks until its worker has stopped; later reports are
    // dropped.
    void prepareForHide();

    Project* project() const { return mProject.data(); }
    AutoFillRunner* runner() const;
    QLabel* statusLabel() const { return mStatusLabel; }
    QProgressBar* progressBar() const { return mProgressBar; }
    EmptyHelpWidget* preview() const { return mPreview; }
    FlatImageButton* cancelButton() const { return mCancelButton; }

Q_SIGNALS:
    void finished(bool success, bool wasCancelled);
    void requestStart();

public Q_SLOTS:
    void onCancelButtonClicked();
    void onSheetFilled(Sheet* sheet, QImage thumbnail);
    void onAutoFillFinished(AutoFillPayload payload);
    void start();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Holds the reports' paints back, or lets them go.
    void holdReportPaints(bool hold);
    // Ends the frame: what the reports left is drawn in the next pass.
    void showReportsNow();

    QPointer<Project> mProject;
    QLabel* mStatusLabel = nullptr;
    QProgressBar* mProgressBar = nullptr;
    EmptyHelpWidget* mPreview = nullptr;
    FlatImageButton* mCancelButton = nullptr;
    QPointer<AutoFillRunner> mRunner;
    bool mStarted = false;
    bool mCancelled = false;
    bool mFinished = false;
    // Runs for a frame after a report was drawn.
    QTimer mFrameTimer;
    bool mPaintsHeld = false;
};
