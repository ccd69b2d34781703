/*
 * Runs the last step of an order: a click on start commits the order, the commit's answer leads to
 * a list of unsent files, and the uploader works through that list. Progress and status texts flow
 * back into the transfer widget. Success, or having nothing left to send, opens the confirmation
 * page; failure brings the start button back. While the commit or the upload runs, the page
 * refuses to be left.
 */
#include "order/UploadNavigationPage.h"

#include "online/GoogleAnalyticsManager.h"
#include "order/CartItem.h"
#include "order/CartItemFile.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/OrderConfirmationNavigationPage.h"
#include "order/PrestaHandler.h"
#include "order/TransferProgressWidget.h"
#include "order/UploadInfo.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QDebug>
#include <QVBoxLayout>

// Client and uploader are children of the page and are destroyed with it, so their signals need no
// disconnecting here.
UploadNavigationPage::UploadNavigationPage(NavigationWidget* stack, NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mClient(new PrestaHandler(this))
    , mUploader(new Uploader(this))
{
    mTransferWidget = new TransferProgressWidget({{TransferProgressWidget::StartButtonText, tr("Start upload")}}, this);
    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->insertWidget(0, mTransferWidget, 1);
    // The start button inside the transfer widget takes the place of the next button, and the page
    // moves on by itself in showConfirmation.
    toolBar->nextButton->hide();
    mTransferWidget->setCanStart();

    connect(mTransferWidget, &TransferProgressWidget::start, this, &UploadNavigationPage::onStartUploadClicked);
    connect(mClient, &PrestaHandler::commitOrderFinished, this, &UploadNavigationPage::onCommitOrderFinished);
    connect(mClient, &PrestaHandler::commitOrderStatusChanged, this, &UploadNavigationPage::onCommitOrderStatusChanged);
    connect(mUploader, &Uploader::progressChanged, this, &UploadNavigationPage::onUploadProgressChanged);
    connect(mUploader, &Uploader::finished, this, &UploadNavigationPage::onUploadFinished);
    // Each mark is kept at once: an upload cut off by a crash or a kill resumes with the next file.
    connect(mUploader, &Uploader::fileSent, this, [] { CartManager::sharedCartManager()->cartOrder()->save(); });
}

QString UploadNavigationPage::title() const
{
    return tr("Upload");
}

// Two conditions are needed because the work has two phases: mCommitRunning covers the wait for
// the shop's answer, isUploading the transfer after it. Asking has a visible effect, as each
// refusal shows the warning.
bool UploadNavigationPage::allowsPop() const
{
    if (mUploader->isUploading() || mCommitRunning) {
        showPlainMessage(QMessageBox::Warning, tr("Warning"), tr("Upload is in progress. You can not go back."));
        return false;
    }
    return true;
}

// Closing follows the same rule as going back and shows the same warning.
bool UploadNavigationPage::allowsClose() const
{
    return allowsPop();
}

void UploadNavigationPage::onStartUploadClicked()
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Cart, QStringLiteral("Submit"), QString(), -1);
    mTransferWidget->setProcessing(Uploader::Progress(), tr("Prepare upload..."));
    mClient->commitOrder();
    mCommitRunning = true;
}

void UploadNavigationPage::onCommitOrderStatusChanged(QString status)
{
    mTransferWidget->setProcessing(Uploader::Progress(), status);
}

// On success, sorts the cart into lines to leave out and files to send, then picks one of three
// ways on. On failure the start button returns, and a message appears only if there is an error
// text.
void UploadNavigationPage::onCommitOrderFinished(bool isOk, bool showError, QString error)
{
    Q_UNUSED(showError);
    if (isOk) {
        qDebug() << "starting upload";
        // A line the shop does not take is named and left out; the others go all the same.
        QStringList leftOut;
        QList<CartItemFile*> files;
        for (CartItem* item : CartManager::sharedCartManager()->cartOrder()->items()) {
            if (!CartOrder::isOrderable(item)) {
                // An item that was already ordered is skipped without a word; only the others are
                // named in the message.
                if (!item->ordered())
                    leftOut << QStringLiteral("\u2022 ") + item->title();
                continue;
            }
            for (CartItemFile* file : item->cartFiles()) {
                // Marked files are skipped, which is what makes a repeated attempt resume: of five
                // files with two marked, three are collected. A file without a remote project id
                // is not collected either.
                if (!file->itemUploaded() && !file->remoteProjectId().isEmpty())
                    files << file;
            }
        }
        if (!leftOut.isEmpty()) {
            showPlainMessage(QMessageBox::Warning, tr("Not part of this order"),
                             tr("These items cannot be ordered because their product is no longer offered. They "
                                "stay in your cart:\n%1")
                                 .arg(leftOut.join(QLatin1Char('\n'))));
        }
        QList<UploadInfo*> list;
        // The uploader is the parent of each UploadInfo and so owns it.
        for (CartItemFile* file : std::as_const(files))
            list << new UploadInfo(file, mUploader);
        // If every item was left out, the file list is empty too, and without this test that would
        // look like a finished upload and open the confirmation. With three items and three left
        // out the start button returns; with one left out, the files of the other two go ahead.
        if (!leftOut.isEmpty() && leftOut.size() == CartManager::sharedCartManager()->cartOrder()->items().size()) {
            mTransferWidget->setCanStart();
        } else if (!list.isEmpty()) {
            // An empty list at this point means that no collected item has a file left to send, so
            // the order can be confirmed without starting the uploader.
            mUploader->start(list);
        } else {
            showConfirmation();
        }
    } else {
        mTransferWidget->setCanStart();
        if (!error.isEmpty())
            showPlainMessage(QMessageBox::Critical, tr("Upload failed!"), error);
    }
    // Cleared last, so leaving is refused during the whole slot, including the time its messages
    // are shown and until the uploader has been started.
    mCommitRunning = false;
}

// Only the headline is chosen here; the record itself goes on unchanged, and the widget derives
// bar and byte line from it. A kind not listed gives an empty headline.
void UploadNavigationPage::onUploadProgressChanged(Uploader::Progress progress)
{
    QString headline;
    switch (progress.kind) {
    case Uploader::Progress::Failed:
        headline = tr("Upload failed!");
        break;
    case Uploader::Progress::Completed:
        headline = tr("Upload completed successfully.");
        break;
    case Uploader::Progress::NotStarted:
        headline = tr("Upload not started.");
        break;
    case Uploader::Progress::Preparing:
        headline = tr("Prepare upload...");
        break;
    case Uploader::Progress::Finalizing:
        headline = tr("Finalize upload...");
        break;
    case Uploader::Progress::Verifying:
        headline = tr("Verifying...");
        break;
    case Uploader::Progress::Transferring:
        // The range matches the one the widget uses for its bar, so a percentage is named only
        // when the bar shows one: 0.5 reads as 50 %, while -1 gives the text without numbers.
        headline = progress.fraction >= 0 && progress.fraction <= 1
                       ? tr("Your Project Data is being transfered: %1 % (%2)")
                             .arg(int(progress.fraction * 100))
                             .arg(progress.rateText)
                       : tr("Your Project Data is being transfered.");
        break;
    default:
        break;
    }
    mTransferWidget->setProcessing(progress, headline);
}

void UploadNavigationPage::onUploadFinished(bool success)
{
    // Saved either way, so the files already sent stay marked across a restart.
    CartManager::sharedCartManager()->cartOrder()->save();
    if (success) {
        showConfirmation();
        return;
    }
    // The next click commits the order again and then collects only the files that are still
    // unmarked.
    mTransferWidget->setCanStart();
    showPlainMessage(QMessageBox::Critical, tr("Upload failed!"),
                     tr("An Error occoured while uploading your order. Please try again later."));
}

// Reached after a successful upload and also straight from the commit when no file was left to
// send, so it sets the final headline itself instead of relying on a progress report.
void UploadNavigationPage::showConfirmation()
{
    mTransferWidget->setProcessing(Uploader::Progress(), tr("Finalize upload..."));
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Cart, QStringLiteral("UploadFinished"),
                                                  QString(), -1);
    pushNewWidgetToNavigationStack(new OrderConfirmationNavigationPage(CartOrder::UploadTransfer, navigationWidget(), this),
                                   true);
}
