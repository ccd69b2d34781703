#include "order/PdfCreationNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/project/Project.h"
#include "order/CartDialog.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

PdfCreationNavigationPage::PdfCreationNavigationPage(const PdfRenderInfo& info, CartDialog* dialog,
                                                     NavigationWidget* stack, NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mRenderInfo(info)
    , mCartDialog(dialog)
{
    mRenderInfo.thumbnailSize = QSizeF(720, 340);
    toolBar->nextButton->hide();
}

PdfRenderInfo PdfCreationNavigationPage::defaultRenderInfo(Project* project)
{
    PdfRenderInfo info;
    info.project = project;
    info.renderType = PdfRenderInfo::Print;
    info.flags = PdfRenderInfo::CreateThumbnail;
    if (ApplicationDefault::encryptPdfs())
        info.flags |= PdfRenderInfo::EncryptFiles;
    info.outputDirectory = ApplicationDirectories::cartDirectory();
    info.guid = createGuid(true);
    return info;
}

QString PdfCreationNavigationPage::title() const
{
    return tr("Your project is being prepared for ordering...");
}

bool PdfCreationNavigationPage::backButtonEnabled() const
{
    return false;
}
