#include "order/PdfPreviewCreationDialog.h"

#include "model/project/Project.h"
#include "order/PdfRenderRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

PdfPreviewCreationDialog::PdfPreviewCreationDialog(Project* project, const QString& path, QWidget* parent)
    : QDialog(parent)
    , mProject(project)
    , mPath(path)
{
    setObjectName(QStringLiteral("PdfPreviewCreationDialog"));
    setModal(true);
    setWindowTitle(tr("Create Preview PDF"));
    auto* layout = new QVBoxLayout(this);
    mText = new QLabel(tr("The preview PDF is being created..."), this);
    mText->setObjectName(QStringLiteral("PdfPreviewCreationDialogText"));
    layout->addWidget(mText);
    auto* row = new QHBoxLayout;
    row->addStretch();
    mCancelButton = new QPushButton(tr("Cancel"), this);
    connect(mCancelButton, &QPushButton::clicked, this, &PdfPreviewCreationDialog::reject);
    row->addWidget(mCancelButton);
    layout->addLayout(row);
}

PdfPreviewCreationDialog::~PdfPreviewCreationDialog()
{
    // The runner reports to this dialog; it must not outlive it unasked.
    if (mRunner)
        mRunner->cancelRequested();
}

void PdfPreviewCreationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!mStarted) {
        mStarted = true;
        // After the dialog is up, so that a render that fails at once still closes it.
        QMetaObject::invokeMethod(this, &PdfPreviewCreationDialog::startRender, Qt::QueuedConnection);
    }
}

void PdfPreviewCreationDialog::startRender()
{
    if (!mProject) {
        mRenderError = PdfRenderInfo::GeneralError;
        QDialog::reject();
        return;
    }
    PdfRenderPayload payload(this, SLOT(onRenderFinished(PdfRenderPayload)),
                             SLOT(onSheetRendered(Sheet*, QImage)));
    payload.info.renderType = PdfRenderInfo::Preview;
    payload.info.previewFilePath = mPath;
    mRunner = mProject->renderPdf(payload);
}

void PdfPreviewCreationDialog::onSheetRendered(Sheet* sheet, QImage thumbnail)
{
    Q_UNUSED(sheet);
    Q_UNUSED(thumbnail);
    ++mRenderedSheets;
    mText->setText(tr("The preview PDF is being created... (page %1)").arg(mRenderedSheets));
}

void PdfPreviewCreationDialog::onRenderFinished(PdfRenderPayload payload)
{
    mRunner.clear();
    mRenderError = payload.info.error;
    if (mRenderError == PdfRenderInfo::NoError) {
        accept();
        return;
    }
    if (mRenderError != PdfRenderInfo::RenderCanceled)
        QMessageBox::warning(this, tr("Create Preview PDF"),
                             tr("The preview PDF could not be created:\n%1").arg(mPath));
    QDialog::reject();
}

void PdfPreviewCreationDialog::reject()
{
    // The dialog closes when the render has stopped, so the file is never half written.
    if (mRunner) {
        mCancelButton->setEnabled(false);
        mRunner->cancelRequested();
        return;
    }
    QDialog::reject();
}
