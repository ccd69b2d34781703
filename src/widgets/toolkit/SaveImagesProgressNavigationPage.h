#pragma once

#include "images/ImageSavePayload.h"
#include "order/WizardNavigationPage.h"

#include <QPointer>
#include <QStringList>

class Document;
class QLabel;
class QProgressBar;
class QStackedWidget;
class SaveImagesDialog;

// Exports the photos of the active project into a folder, one save job at a time, showing each
// exported photo; "Close" ends the dialog once every photo was tried.
class SaveImagesProgressNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    SaveImagesProgressNavigationPage(const QString& targetFolder, bool addAsSource, SaveImagesDialog* dialog,
                                     NavigationWidget* stack, NavigationPage* previous = nullptr);
    ~SaveImagesProgressNavigationPage() override;

    // Starts the job of the next pending photo.
    void start();
    bool isFinished() const { return mFinished; }

Q_SIGNALS:
    void finished();

public Q_SLOTS:
    void onImageSaved(ImageSavePayload payload);
    void onCloseClicked();

private:
    void finish();

    QString mTargetFolder;
    QStringList mPendingImageIds;
    QPointer<SaveImagesDialog> mDialog;
    // The document the export started from; it stays open while the modal dialog is shown.
    Document* mDocument = nullptr;
    bool mAddAsSource = false;
    bool mFinished = false;
    QLabel* mPreview = nullptr;
    QProgressBar* mProgressBar = nullptr;
    QStackedWidget* mViews = nullptr;
};
