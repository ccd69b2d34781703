#include "order/PdfCreationOptionNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/NextOrderPage.h"
#include "order/PdfRenderInfo.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

PdfCreationOptionNavigationPage::PdfCreationOptionNavigationPage(Project* project, CartDialog* dialog,
                                                                 NavigationWidget* stack, NavigationPage* previous,
                                                                 bool showBackButton)
    : WizardNavigationPage(stack, previous)
    , mProject(project)
    , mCartDialog(dialog)
    , mShowBackButton(showBackButton)
{
    QWidget* row = nullptr;
    mKeepImagesCheckBox =
        createOptionCheckBox(tr("I already optimzed my images. Please do not touch these."), this, &row);

    auto* description = new QLabel(tr("Your images will be automatically optimzed by data transfer."), this);
    description->setObjectName(QStringLiteral("aeWidgetDescription"));

    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setSpacing(10);
    pictures->addStretch();
    for (const QString& path : {QStringLiteral(":/images/autoenhancement_2.png"),
                                QStringLiteral(":/images/autoenhancement_1.png")}) {
        auto* picture = new QLabel(this);
        picture->setPixmap(cachedPixmapFromFile(path));
        pictures->addWidget(picture);
        if (pictures->count() == 2)
            pictures->addSpacing(10);
    }
    pictures->addStretch();

    auto* hint = new QLabel(tr("Please disable optimization only when... %1.")
                                .arg(QStringLiteral("<strong style=\"color: #FF6014;\">%1</strong>")
                                         .arg(tr("contrast and brightness will be adjusted by 12%"))),
                            this);
    hint->setObjectName(QStringLiteral("aeWidgetSubDescription"));
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(80);
    layout->addWidget(description, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addLayout(pictures);
    layout->addSpacing(20);
    layout->addWidget(hint, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(row, 0, Qt::AlignBottom);
    layout->addSpacing(80);
    mContentLayout->insertLayout(0, layout);

    toolBar->leftButton->hide();
    toolBar->nextButton->setText(tr("Next"));
    toolBar->nextButton->show();
}

QString PdfCreationOptionNavigationPage::title() const
{
    return tr("Image Optimization");
}

bool PdfCreationOptionNavigationPage::backButtonEnabled() const
{
    return mShowBackButton;
}

void PdfCreationOptionNavigationPage::onNextButtonClicked()
{
    const bool keep = mKeepImagesCheckBox->isChecked();
    if (QMessageBox::question(this, tr("Images"),
                              keep ? tr("Your Images will NOT be optimzed. Do you want to proceed?")
                                   : tr("Your Images will be optimzed. Do you want to proceed?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::Project, keep ? QStringLiteral("DoNotAutoEnhancement") : QStringLiteral("ChooseAutoEnhancement"),
        QString(), -1);

    PdfRenderInfo record;
    record.project = mProject;
    record.renderType = PdfRenderInfo::Print;
    record.flags = (keep ? 0 : (PdfRenderInfo::AutoEnhancement | PdfRenderInfo::AutoBrightness)) | PdfRenderInfo::CreateThumbnail;
    if (ApplicationDefault::encryptPdfs())
        record.flags |= PdfRenderInfo::EncryptFiles;
    record.outputDirectory = ApplicationDirectories::cartDirectory();
    record.guid = createGuid(true);

    NavigationPage* next =
        nextOrderPage(OrderStep::PdfCreationOptions, mProject, record, mCartDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
    trackTimeElapsed(QStringLiteral("SpendTimeAutoEnhancementChooser"));
}
