#pragma once

#include "order/Uploader.h"
#include "order/WizardNavigationPage.h"

class PrestaHandler;
class TransferProgressWidget;

// "Start upload" commits the order through the page's own client and then sends every cart file
// not yet uploaded; Back and closing are refused while either runs.
class UploadNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    UploadNavigationPage(NavigationWidget* stack, NavigationPage* previous);

    QString title() const override;
    bool allowsPop() const override;
    bool allowsClose() const override;

    TransferProgressWidget* transferWidget() const { return mTransferWidget; }
    Uploader* uploader() const { return mUploader; }

private Q_SLOTS:
    void onStartUploadClicked();
    void onCommitOrderFinished(bool isOk, bool showError, QString error);
    void onCommitOrderStatusChanged(QString status);
    void onUploadProgressChanged(Uploader::Progress progress);
    void onUploadFinished(bool success);

private:
    void showConfirmation();

    bool mCommitRunning = false;
    PrestaHandler* mClient = nullptr;
    Uploader* mUploader = nullptr;
    TransferProgressWidget* mTransferWidget = nullptr;
};
