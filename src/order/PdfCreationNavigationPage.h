#pragma once

#include "order/PdfRenderInfo.h"
#include "order/PdfRenderPayload.h"
#include "order/WizardNavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QImage>
#include <QPointer>

class CartDialog;
class ErrorWidget;
class FlatImageButton;
class PdfRenderRunner;
class Project;
class QLabel;
class QProgressBar;
class Sheet;

// The wizard page that renders a project's print files or its preview PDF: a thumbnail of each
// rendered sheet, progress, Cancel and the error texts; a finished order goes into the cart.
class PdfCreationNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    enum DialogMode {
        Preparing = 0,
        Rendering = 1,
        Canceling = 2,
        Error = 3,
        Canceled = 4,
        Finished = 5
    };
    Q_ENUM(DialogMode)

    // dialog is the order wizard, null for a preview.
    PdfCreationNavigationPage(const PdfRenderInfo& info, CartDialog* dialog, NavigationWidget* stack,
                              NavigationPage* previous = nullptr);
    // Cancels a render that still runs.
    ~PdfCreationNavigationPage() override;

    // The print record of an order whose options were not asked for.
    static PdfRenderInfo defaultRenderInfo(Project* project);

    DialogMode dialogMode() const { return mDialogMode; }
    PdfRenderInfo renderInfo() const { return mRenderInfo; }

    void start();
    void setDialogMode(DialogMode mode, const QString& title = QString(), const QString& text = QString());
    void setDialogError(PdfRenderInfo::PdfRenderError error);

public Q_SLOTS:
    QString title() const override;
    bool backButtonEnabled() const override;
    void fullyShown() override;

    void onCancel();
    void onFinished(PdfRenderPayload payload);
    void onSheetRendered(Sheet* sheet, QImage thumbnail);
    void onClosedClicked();

Q_SIGNALS:
    void closeDialog();

protected Q_SLOTS:
    void onNextButtonClicked() override;

private:
    bool isPreview() const { return mRenderInfo.renderType == PdfRenderInfo::Preview; }
    // Where a finished order goes on; the cart pages come with the order wizard.
    void showCheckCart();

    DialogMode mDialogMode = Preparing;
    PdfRenderInfo mRenderInfo;
    QPointer<CartDialog> mCartDialog;
    QProgressBar* mProgressBar = nullptr;
    QLabel* mStatusLabel = nullptr;
    QLabel* mThumbnailLabel = nullptr;
    FlatImageButton* mCancelButton = nullptr;
    ErrorWidget* mErrorWidget = nullptr;
    // The runner deletes itself after its finished report.
    QPointer<PdfRenderRunner> mRunner;
};
