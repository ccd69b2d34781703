#include "order/WizardNavigationPage.h"

WizardNavigationPage::WizardNavigationPage(QWidget* parent)
    : QWidget(parent)
{
}

WizardNavigationPage::~WizardNavigationPage() = default;
