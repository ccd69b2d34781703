/*
 * Wraps one PDF creation page in a fixed-size dialog: the constructor fills a preview record with
 * the project and the target path, gives it to the page and pushes that onto a navigation stack.
 */
#include "order/PdfPreviewCreationDialog.h"

#include "order/PdfCreationNavigationPage.h"
#include "order/PdfRenderInfo.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QVBoxLayout>

PdfPreviewCreationDialog::PdfPreviewCreationDialog(Project* project, const QString& path, QWidget* parent)
    : QDialog(parent)
    , mPath(path)
{
    setFixedSize(825, 600);
    // The dialog is the stack's parent, so Qt deletes the stack together with the dialog.
    mStack = new NavigationWidget(this);
    mStack->setElidedTextWidth(120);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);

    PdfRenderInfo info;
    info.project = project;
    info.renderType = PdfRenderInfo::Preview;
    info.error = PdfRenderInfo::NoError;
    info.flags = 0;
    info.previewFilePath = path;
    mPage = new PdfCreationNavigationPage(info, nullptr, mStack, nullptr);
    mStack->push(mPage, true);
    connect(mPage, &PdfCreationNavigationPage::closeDialog, this, &QDialog::close);
}

// The stack deletes the page, which cancels a render that still runs.
PdfPreviewCreationDialog::~PdfPreviewCreationDialog() = default;
