#include "order/AdditionalOptionsNavigationPage.h"

#include "app/Utilities.h"
#include "model/project/Project.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/SharedProjectOptionNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QVBoxLayout>

AdditionalOptionsNavigationPage::AdditionalOptionsNavigationPage(const PdfRenderInfo& info, Project* project,
                                                                 CartDialog* dialog, NavigationWidget* stack,
                                                                 NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mProject(project)
    , mDialog(dialog)
    , mRenderInfo(info)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("PdfAutomaticEnhancement"));
    picture->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/giftbox.jpg")));
    QWidget* row = nullptr;
    mCheckBox = createCheckBox(tr("Yes I want a giftbox."), &row);
    row->setEnabled(project && project->canAddGiftBox());

    auto* title = new QLabel(tr("So you want a giftbox ?"), this);
    title->setObjectName(QStringLiteral("aeWidgetDescription"));
    auto* first = new QLabel(tr("Die exklusive Geschenkverpackung zum Fotobuch."), this);
    first->setObjectName(QStringLiteral("aeWidgetSubDescription"));
    auto* second = new QLabel(
        tr("Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm."), this);
    auto* third =
        new QLabel(tr("Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box."), this);
    for (QLabel* label : {second, third})
        label->setObjectName(QStringLiteral("aeWidgetSubDescriptionNewLine"));

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 41, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* label : {first, second, third}) {
        label->setWordWrap(true);
        layout->addWidget(label, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    layout->addStretch();
    layout->addWidget(row, 0, Qt::AlignBottom);
    mContentLayout->insertLayout(0, layout);

    toolBar->leftButton->hide();
    toolBar->nextButton->setText(tr("Next"));
    toolBar->nextButton->show();
}

QString AdditionalOptionsNavigationPage::title() const
{
    return tr("Giftbox");
}

CheckBox* AdditionalOptionsNavigationPage::createCheckBox(const QString& text, QWidget** row) const
{
    return createOptionCheckBox(text, const_cast<AdditionalOptionsNavigationPage*>(this), row);
}

void AdditionalOptionsNavigationPage::onNextButtonClicked()
{
    if (mCheckBox->isChecked())
        mRenderInfo.flags |= PdfRenderInfo::GiftBox;
    else
        mRenderInfo.flags &= ~int(PdfRenderInfo::GiftBox);
    NavigationPage* next = nullptr;
    if (mProject && mProject->canAddSharedProjectOption())
        next = new SharedProjectOptionNavigationPage(mRenderInfo, mProject, mDialog, navigationWidget(), this);
    else
        next = new PdfCreationNavigationPage(mRenderInfo, mDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
}
