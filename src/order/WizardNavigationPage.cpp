#include "order/WizardNavigationPage.h"

#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QVBoxLayout>

WizardNavigationPage::WizardNavigationPage(NavigationWidget* stack, NavigationPage* previous)
    : NavigationPage(stack, previous)
{
    toolBar = new WizardNavigationToolBar(this);
    mContentLayout->addWidget(toolBar);
    connect(toolBar->nextButton, &QAbstractButton::clicked, this, &WizardNavigationPage::onNextButtonClicked);
}

WizardNavigationPage::~WizardNavigationPage() = default;

void WizardNavigationPage::onNextButtonClicked()
{
}

void WizardNavigationPage::showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
