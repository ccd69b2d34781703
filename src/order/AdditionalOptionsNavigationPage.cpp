#include "order/AdditionalOptionsNavigationPage.h"

#include "app/Utilities.h"
#include "model/project/Project.h"
#include "order/NextOrderPage.h"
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
    QWidget* row = nullptr;
    mCheckBox = createCheckBox(tr("Yes I want a giftbox."), &row);
    row->setEnabled(project && project->canAddGiftBox());

    auto* title = new QLabel(tr("So you want a giftbox ?"), this);
    auto* first = new QLabel(tr("Die exklusive Geschenkverpackung zum Fotobuch."), this);
    first->setObjectName(QStringLiteral("aeWidgetSubDescription"));
    auto* second = new QLabel(
        tr("Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm."), this);
    auto* third =
        new QLabel(tr("Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box."), this);
    for (QLabel* label : {second, third})
        label->setObjectName(QStringLiteral("aeWidgetSubDescriptionNewLine"));

    insertOptionContent(QStringLiteral(":/images/giftbox.jpg"), title, {first, second, third}, row);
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
    applyOptionFlag(mRenderInfo.flags, PdfRenderInfo::GiftBox, mCheckBox->isChecked());
    NavigationPage* next =
        nextOrderPage(OrderStep::AdditionalOptions, mProject, mRenderInfo, mDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
}
