#include "order/PdfCreationNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/CartDialog.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/PdfRenderRunner.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/ErrorWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QSizeF kThumbnailSize(720.0, 340.0);

} // namespace

PdfCreationNavigationPage::PdfCreationNavigationPage(const PdfRenderInfo& info, CartDialog* dialog,
                                                     NavigationWidget* stack, NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mRenderInfo(info)
    , mCartDialog(dialog)
{
    mRenderInfo.thumbnailSize = kThumbnailSize;

    mThumbnailLabel = new QLabel(this);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setMinimum(0);
    mProgressBar->setMaximum(mRenderInfo.project ? int(mRenderInfo.project->sheets().size()) : 0);
    mProgressBar->setFixedWidth(300);
    mProgressBar->setTextVisible(false);
    mStatusLabel = new QLabel(this);
    mErrorWidget = new ErrorWidget(this);
    mCancelButton = new FlatImageButton(tr("Cancel"), this);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto* upper = new QVBoxLayout;
    upper->addStretch();
    upper->addWidget(mThumbnailLabel, 0, Qt::AlignBottom | Qt::AlignHCenter);
    auto* lower = new QVBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(mProgressBar), static_cast<QWidget*>(mStatusLabel),
                            static_cast<QWidget*>(mErrorWidget), static_cast<QWidget*>(mCancelButton)})
        lower->addWidget(widget, 0, Qt::AlignTop | Qt::AlignHCenter);
    lower->addStretch();
    layout->addLayout(upper, 3);
    layout->addLayout(lower, 1);
    mContentLayout->insertLayout(0, layout);

    toolBar->leftButton->hide();
    connect(mCancelButton, &QAbstractButton::clicked, this, &PdfCreationNavigationPage::onCancel);
    setDialogMode(Preparing);
}

PdfCreationNavigationPage::~PdfCreationNavigationPage()
{
    onCancel();
}

PdfRenderInfo PdfCreationNavigationPage::defaultRenderInfo(Project* project)
{
    PdfRenderInfo info;
    info.project = project;
    info.renderType = PdfRenderInfo::Print;
    info.error = PdfRenderInfo::NoError;
    info.flags = PdfRenderInfo::CreateThumbnail;
    if (ApplicationDefault::encryptPdfs())
        info.flags |= PdfRenderInfo::EncryptFiles;
    info.outputDirectory = ApplicationDirectories::cartDirectory();
    info.guid = createGuid(true);
    return info;
}

QString PdfCreationNavigationPage::title() const
{
    return isPreview() ? tr("Your Preview PDF will be created...") : tr("Your project is being prepared for ordering...");
}

bool PdfCreationNavigationPage::backButtonEnabled() const
{
    return false;
}

void PdfCreationNavigationPage::fullyShown()
{
    NavigationPage::fullyShown();
    if (mDialogMode == Preparing)
        start();
}

void PdfCreationNavigationPage::start()
{
    // One render at a time: a second one would write the same files beside the first.
    if (!mRenderInfo.project || mRunner)
        return;
    PdfRenderPayload payload(this, SLOT(onFinished(PdfRenderPayload)), SLOT(onSheetRendered(Sheet*, QImage)));
    payload.info = mRenderInfo;
    mRunner = mRenderInfo.project->renderPdf(payload);
}

void PdfCreationNavigationPage::setDialogMode(DialogMode mode, const QString& title, const QString& text)
{
    if (mode == Preparing)
        onSheetRendered(nullptr, QImage());
    RedShapedProgressButton* next = toolBar->nextButton;
    next->setText(isPreview() ? tr("Close") : tr("Next"));
    const auto status = [this](bool shown, const QString& statusText) {
        if (!statusText.isEmpty())
            mStatusLabel->setText(statusText);
        mStatusLabel->setVisible(shown);
    };
    switch (mode) {
    case Preparing:
        next->setEnabled(false);
        mCancelButton->setEnabled(false);
        mCancelButton->hide();
        status(true, tr("Preparing..."));
        mProgressBar->show();
        break;
    case Rendering:
        next->setEnabled(false);
        mCancelButton->setEnabled(true);
        mCancelButton->show();
        status(true, QString());
        mProgressBar->show();
        break;
    case Canceling:
        next->setEnabled(false);
        next->setText(tr("Close"));
        mCancelButton->setEnabled(false);
        mCancelButton->show();
        status(true, tr("Canceling..."));
        mProgressBar->show();
        break;
    case Error:
        next->setEnabled(true);
        next->setText(tr("Close"));
        mCancelButton->setEnabled(false);
        mCancelButton->hide();
        status(false, QString());
        mProgressBar->setValue(0);
        mProgressBar->hide();
        break;
    case Canceled:
        next->setEnabled(true);
        next->setText(tr("Close"));
        mCancelButton->setEnabled(false);
        mCancelButton->hide();
        status(true, tr("Canceled"));
        mProgressBar->setValue(0);
        mProgressBar->hide();
        break;
    case Finished:
        mCancelButton->setEnabled(false);
        mCancelButton->hide();
        if (isPreview()) {
            next->setEnabled(true);
            next->setText(tr("Close"));
            status(true, tr("Your Preview PDF has been saved successfully."));
            mProgressBar->hide();
        } else {
            next->setEnabled(false);
            next->setText(tr("Next"));
            status(false, QString());
            mProgressBar->show();
        }
        break;
    }
    mDialogMode = mode;
    if (mode != Error) {
        mErrorWidget->hide();
        return;
    }
    mErrorWidget->setError(title, text);
    mErrorWidget->show();
    MessageBox::warning(GuiBase::topLevelWidget(), QString(), title + QLatin1Char('\n') + text, QMessageBox::Ok,
                        QMessageBox::Ok);
}

void PdfCreationNavigationPage::onSheetRendered(Sheet* sheet, QImage thumbnail)
{
    // A report still queued when the render was cancelled or ended changes nothing.
    if (mDialogMode != Preparing && mDialogMode != Rendering)
        return;
    const QList<Sheet*> sheets = mRenderInfo.project ? mRenderInfo.project->sheets() : QList<Sheet*>();
    int position = 0;
    if (sheet) {
        position = int(sheets.indexOf(sheet)) + 1;
    } else if (!sheets.isEmpty()) {
        thumbnail = sheets.first()->createThumbnail(kThumbnailSize, PaintContextThumbnail);
    }
    mProgressBar->setValue(position);
    const int percent = sheets.isEmpty() ? 0 : int(double(position) / double(sheets.size()) * 100.0);
    mStatusLabel->setText(tr("Progress %1%").arg(percent));
    mThumbnailLabel->setPixmap(QPixmap::fromImage(thumbnail));
    if (percent > 0 && mDialogMode == Preparing)
        setDialogMode(Rendering);
}

void PdfCreationNavigationPage::onCancel()
{
    if (!mRunner)
        return;
    // Also takes a runner that still waits in its queue out of it.
    mRunner->cancelRequested();
    if (mDialogMode != Canceling)
        setDialogMode(Canceling);
}

void PdfCreationNavigationPage::onFinished(PdfRenderPayload payload)
{
    mRunner = nullptr;
    mRenderInfo.coverFile = payload.info.coverFile;
    mRenderInfo.contentFile = payload.info.contentFile;
    mRenderInfo.thumbnailFile = payload.info.thumbnailFile;
    mRenderInfo.error = payload.info.error;
    if (!payload.success()) {
        if (payload.info.error == PdfRenderInfo::RenderCanceled)
            setDialogMode(Canceled);
        else
            setDialogError(PdfRenderInfo::PdfRenderError(payload.info.error));
        return;
    }
    setDialogMode(Finished);
    if (isPreview())
        return;
    if (GoogleAnalyticsManager::instance())
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("AddToUploadlist"),
                                                      QString(), -1);
    CartManager::sharedCartManager()->cartOrder()->addProject(payload.info);
    showCheckCart();
}

void PdfCreationNavigationPage::setDialogError(PdfRenderInfo::PdfRenderError error)
{
    const QString title = isPreview() ? tr("An error occurred while creating the Preview PDF.")
                                      : tr("An error occurred while creating the order file.");
    QString text;
    if (error == PdfRenderInfo::FileWriteError) {
        text = tr("Make sure you have enough free disk space.");
    } else {
        text = tr("Please restart the Software.");
        if (!isPreview())
            text += QLatin1Char(' ') + tr("Your shopping cart will remain unaffected.");
    }
    setDialogMode(Error, title, text);
}

void PdfCreationNavigationPage::onNextButtonClicked()
{
    onClosedClicked();
}

void PdfCreationNavigationPage::onClosedClicked()
{
    if (!isPreview() && mCartDialog)
        mCartDialog->reject();
    Q_EMIT closeDialog();
}
