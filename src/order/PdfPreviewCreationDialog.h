#pragma once

#include "order/PdfRenderPayload.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>

class PdfRenderRunner;
class Project;
class QLabel;
class QPushButton;
class Sheet;

// Renders the preview PDF of a project to a path while it is shown: accepted when the file was
// written, rejected when the render failed or was cancelled (an existing file then stays as it was).
class PdfPreviewCreationDialog : public QDialog
{
    Q_OBJECT

public:
    PdfPreviewCreationDialog(Project* project, const QString& path, QWidget* parent = nullptr);
    ~PdfPreviewCreationDialog() override;

    QString path() const { return mPath; }
    // PdfRenderInfo::PdfRenderError of the finished render; -1 while none has finished.
    int renderError() const { return mRenderError; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private Q_SLOTS:
    void onRenderFinished(PdfRenderPayload payload);
    void onSheetRendered(Sheet* sheet, QImage thumbnail);

private:
    void startRender();

    QPointer<Project> mProject;
    QString mPath;
    QPointer<PdfRenderRunner> mRunner;
    QLabel* mText = nullptr;
    QPushButton* mCancelButton = nullptr;
    int mRenderedSheets = 0;
    int mRenderError = -1;
    bool mStarted = false;
};
